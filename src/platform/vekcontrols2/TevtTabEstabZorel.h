#pragma once
#include "platform/vekcontrols2/TevtTabelaZorel.h"

namespace pm {

// Generator of the establishments table (S-1005): the head office and its branches, each by its
// CNPJ (or CAEPF), with the CNAE and the FAP in force at the event's competence.
class TevtTabEstabZorel : public TevtTabelaZorel {
public:
    using TevtTabelaZorel::TevtTabelaZorel;

    int FCodEstabelecimento = 0;  // the company of the establishment; 0: every one of the employer

protected:
    const Leiaute& Descritor() const override;
    std::vector<ItemTabela> Itens(Transaction& t, const TEmpregadorESocial& empregador, int competencia) override;
    void Identificacao(TEventoXml::No& ide, const std::string& chave) const override;
};

}  // namespace pm
