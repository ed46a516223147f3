#pragma once
#include "platform/vekcontrols2/TevtTabelaZorel.h"

namespace pm {

// Generator of the tax lotações table (S-1020): the cost centres of the company's plan that carry
// a lotação code, with their kind, the service taker or contractor they stand for and the FPAS and
// other-entities code of the company.
class TevtTabLotacaoZorel : public TevtTabelaZorel {
public:
    using TevtTabelaZorel::TevtTabelaZorel;

    int FCodCentroCusto = 0;  // the cost-centre plan; 0: the company's at the competence
    int FCodTpcc = 0;         // the cost centre (service taker); 0: every one of the plan

protected:
    const Leiaute& Descritor() const override;
    std::vector<ItemTabela> Itens(Transaction& t, const TEmpregadorESocial& empregador, int competencia) override;
    void Identificacao(TEventoXml::No& ide, const std::string& chave) const override;
};

}  // namespace pm
