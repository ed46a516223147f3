#pragma once
#include "entries/TfrLancamentoPadraoNF.h"

namespace pm {

class TKPXF_EMP_TNOTASFISCAISMGR;

// "Lançamento de notas fiscais de produtos/serviços": invoices with INSS retention; the amount
// retained (value × rate / 100) is what the GPS reads, kept right whichever of the two is typed
// last. An entry an integration placed may only have its cost centre changed and is not deleted
// here; nor is any entry of a company whose retentions go to the fiscal books. A typed invoice's
// retention is posted to the accounting online as it is saved (its manager's online accounting).
class TfrLancamentoNotasFiscais : public TfrLancamentoPadraoNF {
public:
    explicit TfrLancamentoNotasFiscais(TComponent* owner);

    TLabel* lbPERCRETENCAONF;
    TEdit_Numerico_Padrao_VEK* edPERCRETENCAONF;
    TLabel* lbVALDESCNF;
    TEdit_Numerico_Padrao_VEK* edVALDESCNF;

protected:
    void FormCreate() override;

private:
    void edCHAVEEnter(TObject* sender);
    void edREFNFEnter(TObject* sender);
    void edREFNFExit(TObject* sender);
    void CalculaRetencao(TObject* sender);
    void fcNotaFiscalAfterLoadFields(TObject* sender);
    void fcNotaFiscalAfterInsert(TObject* sender);
    void fcNotaFiscalValidateOK(TObject* sender, bool& inconsistente);
    void fcNotaFiscalBeforeApplyUpdates(TObject* sender);
    void fcNotaFiscalAfterConfirmation(TObject* sender);
    void fcNotaFiscalBeforeDelete(TObject* sender);
    void HabilitaCampos(bool habilita);

    TKPXF_EMP_TNOTASFISCAISMGR* FDAONotas = nullptr;  // the screen's manager, with the online accounting
    TKPXF_EMP_TNOTASFISCAISMGR* FDAOUltimaNota = nullptr;
    int referenciaAvisada_ = 0;  // the competence the EFD-Reinf notice was given for
};

}  // namespace pm
