#pragma once
#include "platform/vekcontrols2/TevtTabelaZorel.h"

namespace pm {

// Generator of the employer's registration (S-1000): tax classification, payroll relief and
// electronic time records of the company in force at the event's competence.
class TevtInfoEmpregadorZorel : public TevtTabelaZorel {
public:
    using TevtTabelaZorel::TevtTabelaZorel;

protected:
    const Leiaute& Descritor() const override;
    std::vector<ItemTabela> Itens(Transaction& t, const TEmpregadorESocial& empregador, int competencia) override;
    void Identificacao(TEventoXml::No& ide, const std::string& chave) const override;
};

}  // namespace pm
