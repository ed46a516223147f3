#pragma once
#include <string>
#include <vector>

#include "platform/screens/paycontrols/TfrPadraoCalculo_Geral.h"

namespace pm {

class TCheckBox;

// "Cálculo de Complemento 13º Salário geral": the complement of the 13th salary of every employee
// the filters select, for a year (every key it hands on is December of the year), by the general
// base's loop. An employee with the year's complement stored is passed over unless "Recalcula folhas
// já gravadas no mês" is checked; a complement the engine refuses (no 13th, a net that is not
// positive) is told and named among those not stored.
class TfrCalculoGeralComp13Salario : public TfrPadraoCalculo_Geral {
public:
    explicit TfrCalculoGeralComp13Salario(TComponent* owner);

    TCheckBox* ckRecalculaFolhas;

    void edCODEMPExit(TObject* sender);

protected:
    bool TemVerbasCongeladas() override;
    TVerbasRecalculadas VerbasRecalculadas() const override;
    bool PodeIniciarProcesso() override;
    void SelectProcesso() override;
    TParCalculo Parametros(bool exclusao) const override;
    bool PulaAntesDasVerificacoes(const TColaboradorDoCalculo& atual) override;
    TPeriodoBloqueio PeriodoBloqueio(const TColaboradorDoCalculo& atual) const override;
    TDecisaoCalculo Decide(const TColaboradorDoCalculo& atual) override;
    void ExecutaMotor(const TColaboradorDoCalculo& atual) override;
    std::vector<std::string> LinhasLogCalculo() const override { return LinhasLogExclusao(); }
    std::vector<std::string> LinhasLogExclusao() const override;
    std::string BloqueioExclusao(int empresa) override;
};

}  // namespace pm
