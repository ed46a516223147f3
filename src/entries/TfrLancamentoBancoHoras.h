#pragma once
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TfrDigitacao_Padrao_VEK.h"

namespace pm {

class TEdit_Codigo_Search_VEK;
class TEdit_Competencia_VEK;
class TEdit_Ref_Horas;
class TKPXF_EMP_TLANBANCOHORASMGR;
class TLabel;
class TPanel;

// "Lançamento de banco de horas": per company, employee and competence the hours credited and
// debited in the month, with the balance before and after it as stored. When the company keeps
// its references in hours and minutes, 7,30 is seven hours and thirty minutes and a value whose
// minutes reach 60 is refused with a message, the record left unsaved.
class TfrLancamentoBancoHoras : public TfrDigitacao_Padrao_VEK {
public:
    explicit TfrLancamentoBancoHoras(TComponent* owner);

    TFieldsContainerFolha* fcLancamento;
    TLabel* lbCODEMP;
    TEdit_Codigo_Search_VEK* edCODEMP;
    TLabel* lbCODCOL;
    TEdit_Codigo_Search_VEK* edCODCOL;
    TLabel* lbREFERENCIA;
    TEdit_Competencia_VEK* edREFERENCIA;
    TLabel* lbCredito;
    TEdit_Ref_Horas* edCredito;
    TLabel* lbDebito;
    TEdit_Ref_Horas* edDebito;
    TLabel* lbSaldoInicial;
    TPanel* pnSaldoInicial;
    TLabel* lbSaldoFinal;
    TPanel* pnSaldoFinal;

protected:
    void FormCreate() override;
    // Starts on the company chosen at login, as the other entries do.
    void FormShow() override;

private:
    void CarregaSaldoInicial();
    void CarregaSaldoFinal();
    void fcLancamentoValidateOK(TObject* sender, bool& inconsistente);
    bool ChaveInformada() const;

    TKPXF_EMP_TLANBANCOHORASMGR* lancamentos_ = nullptr;
};

}  // namespace pm
