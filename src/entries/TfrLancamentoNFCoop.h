#pragma once
#include "entries/TfrLancamentoPadraoNF.h"

namespace pm {

// "Lançamento de notas fiscais de cooperativas para a GPS": invoices of work cooperatives, with
// the rate and the amount the GPS reads as "Valor líquido" (value × rate / 100), kept right
// whichever of the two is typed last.
class TfrLancamentoNFCoop : public TfrLancamentoPadraoNF {
public:
    explicit TfrLancamentoNFCoop(TComponent* owner);

    TLabel* lbPERCRETNF;
    TEdit_Numerico_Padrao_VEK* edPERCRETNF;
    TLabel* lbVALLIQNF;
    TEdit_Numerico_Padrao_VEK* edVALLIQNF;

protected:
    void FormCreate() override;

private:
    void CalculaLiquido(TObject* sender);
    void fcNotaFiscalBeforeApplyUpdates(TObject* sender);
};

}  // namespace pm
