#pragma once
#include "platform/vekcontrols2/TevtTabelaZorel.h"

namespace pm {

// Generator of the processes table (S-1070): the company's administrative and judicial processes,
// each from its own start of validity, with the court and the suspensions it grants.
class TevtTabProcessoZorel : public TevtTabelaZorel {
public:
    using TevtTabelaZorel::TevtTabelaZorel;

    int FCodProcesso = 0;  // the process; 0: every one of the company

protected:
    const Leiaute& Descritor() const override;
    std::vector<ItemTabela> Itens(Transaction& t, const TEmpregadorESocial& empregador, int competencia) override;
    void Identificacao(TEventoXml::No& ide, const std::string& chave) const override;
};

}  // namespace pm
