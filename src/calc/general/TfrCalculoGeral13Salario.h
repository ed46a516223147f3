#pragma once
#include <string>
#include <vector>

#include "platform/screens/paycontrols/TfrPadraoCalculo_Geral.h"

namespace pm {

class TComboBox;
class TLabel;

// "Cálculo de 13º salário geral": the December 13th salary of every employee the filters select,
// by the general base's loop. What the 13th adds: only December; an employee with the year's
// complement stored is not calculated, one with an advance of a later competence is counted
// without a calculation (and the run's end reminds of those); one with the year's 13th stored, or
// 13th-salary values in the year's RAIS sheet, is recalculated as "Calculadas:" says, else counted
// as he is; each batch lands with the apportionment of its employees by cost centre.
class TfrCalculoGeral13Salario : public TfrPadraoCalculo_Geral {
public:
    explicit TfrCalculoGeral13Salario(TComponent* owner);

    TLabel* lbRecalcula;
    TComboBox* cbRecalcula;

    void edReferenciaExit(TObject* sender);

protected:
    bool TemVerbasCongeladas() override;
    TVerbasRecalculadas VerbasRecalculadas() const override;
    bool PodeIniciarProcesso() override;
    void InicioProcesso() override;
    TDecisaoCalculo Decide(const TColaboradorDoCalculo& atual) override;
    void JuntoDoLote(Transaction& transacao, const std::vector<TItemLote>& lote) override;
    std::vector<std::string> LinhasLogExclusao() const override;
    std::string AvisoFinal() const override;

private:
    bool adiantamentosPosteriores_ = false;
};

}  // namespace pm
