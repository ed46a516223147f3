#pragma once
#include "platform/vekcontrols2/TevtTabelaZorel.h"

namespace pm {

// Generator of the rubricas table (S-1010) from the pay items: their description, the nature and
// incidences of their eSocial rubrica. The pay items are the same for every company, so without a
// company set it declares them for every employer in eSocial.
class TevtTabRubricaZorel : public TevtTabelaZorel {
public:
    using TevtTabelaZorel::TevtTabelaZorel;

    int FCodVerba = 0;  // the pay item; 0: every active one

protected:
    const Leiaute& Descritor() const override;
    std::vector<ItemTabela> Itens(Transaction& t, const TEmpregadorESocial& empregador, int competencia) override;
    void Identificacao(TEventoXml::No& ide, const std::string& chave) const override;
    bool NoEscopo(const std::string& chave) const override;
    std::vector<int> Empresas(Transaction& t) const override;
};

}  // namespace pm
