#pragma once
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TfrDigitacao_Padrao_VEK.h"

namespace pm {

class TCheckBox;
class TComboBox;
class TEdit_Codigo_Search_VEK;
class TEdit_Competencia_VEK;
class TEdit_Numerico_Padrao_VEK;
class TKPXF_EMP_TFIPENSAO_DEPMGR;
class TLabel;

// "Cadastro de pensão alimentícia": the alimony one row of the IR record sheet paid to each of the
// employee's beneficiaries, opened modal from the record entry with [the entry, company, employee,
// competence, kind position, alimony total, sheet code, kind code, payment reference]. Each save or
// deletion of a beneficiary's value sets the sheet row's alimony to their sum in the same
// transaction.
class TfrCadPensaoFichaIR : public TfrDigitacao_Padrao_VEK {
public:
    explicit TfrCadPensaoFichaIR(TComponent* owner);

    TFieldsContainerFolha* fcCadPensaoFF;
    TLabel* lbCODEMP;
    TEdit_Codigo_Search_VEK* edCODEMP;
    TLabel* lbCODCOL;
    TEdit_Codigo_Search_VEK* edCODCOL;
    TLabel* lbCOMPPEND;
    TEdit_Competencia_VEK* edCOMPPEND;
    TLabel* lbCODFIR;
    TEdit_Codigo_Search_VEK* edCODFIR;
    TLabel* lbCODBENEF;
    TEdit_Codigo_Search_VEK* edCODBENEF;
    TLabel* lbVALPEND;
    TEdit_Numerico_Padrao_VEK* edVALPEND;
    TCheckBox* ckFICHA;
    TLabel* lbTIPOPEND;
    TComboBox* cbTIPOPEND;

    void SetListaObj(const TListaObj& lista) override;

protected:
    void FormCreate() override;
    void FormShow() override;

private:
    void fcCadPensaoFFBeforePostClick(TObject* sender);

    TKPXF_EMP_TFIPENSAO_DEPMGR* FPensao = nullptr;
    TForm* FForm = nullptr;
    int FTipoCalcGravacao = 0;
    int FRefPag = 0;
};

}  // namespace pm
