#pragma once
#include <vector>

#include "entries/TfrLancamentoPadraoNF.h"

namespace pm {

class TComboBox;
struct SqlCommand;

// "Lançamento de notas fiscais participantes/contratantes": invoices of a participant or of a
// cost centre of the company, which the GPS of participants reads; a saved one is announced to the
// task utility for that GPS. One invoice (competence, number, type, participant, plan and cost
// centre) is entered once.
class TfrLancamentoNFCont : public TfrLancamentoPadraoNF {
public:
    explicit TfrLancamentoNFCont(TComponent* owner);

    TLabel* lbTipoNF;
    TComboBox* cbTipoNF;
    TLabel* lbCODTER;
    TEdit_Codigo_Search_VEK* edCODTER;

protected:
    void FormCreate() override;

private:
    void edCHAVEEnter(TObject* sender);
    void edREFNFEnter(TObject* sender);
    void cbTipoNFChange(TObject* sender);
    void edCODTERExit(TObject* sender);
    void edCODTPCCExit(TObject* sender);
    void fcNotaFiscalAfterLoadFields(TObject* sender);
    void fcNotaFiscalValidateOK(TObject* sender, bool& inconsistente);
    void fcNotaFiscalBeforeApplyUpdates(TObject* sender);
    void fcNotaFiscalAfterConfirmation(TObject* sender);
    void fcNotaFiscalLogGravacao(TObject* sender, std::vector<SqlCommand>& comandos);
    void fcNotaFiscalBeforeDelete(TObject* sender);
    // The participant group for type 0, the cost-centre group for type 1.
    void AplicaTipo(bool limpa);
    int Tipo() const;
    // Another entry holds the same invoice: warned, the focus on the competence.
    bool Duplicada();
};

}  // namespace pm
