#pragma once
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TfrDigitacao_Padrao_VEK.h"

namespace pm {

class TEdit_Codigo_Search_VEK;
class TEdit_Numerico_Padrao_VEK;
class TEdit_Ref_Horas;
class TEdit_Verba_Search;
class TGroupBox;
class TLabel;
class TLancamentoVerbasServicosMGR;
class TPanel;

// "Planilha de lançamento para autônomos": the further verbas of a contributor's service (a
// bonus, a reimbursement, a discount) with reference and value, which its calculation includes.
// Opened from the self-employed calculation with company and contributor fixed. The engine's own
// withholdings (classes 9.010.0 and 9.010.1) are not typed here.
class TfrLancamentoVerbasServ : public TfrDigitacao_Padrao_VEK {
public:
    explicit TfrLancamentoVerbasServ(TComponent* owner);

    TFieldsContainerFolha* fcVerbasServ;
    TLabel* lbCODEMP;
    TEdit_Codigo_Search_VEK* edCODEMP;
    TLabel* lbCODTER;
    TEdit_Codigo_Search_VEK* edCODTER;
    TLabel* lbCODSERV;
    TEdit_Codigo_Search_VEK* edCODSERV;
    TLabel* lbCODVER;
    TEdit_Verba_Search* edCODVER;
    TLabel* lbREFERENCIA;
    TEdit_Ref_Horas* edREFERENCIA;
    TLabel* lbVALOR;
    TEdit_Numerico_Padrao_VEK* edVALOR;
    TGroupBox* gbServico;
    TPanel* pnDataServ;
    TPanel* pnHoraServ;
    TPanel* pnDataPagServ;
    TPanel* pnTipoServ;
    TPanel* pnCentro;

    // Company, contributor and the calculation's third object: the header fixed on them.
    void SetListaObj(const TListaObj& lista) override;
    // A verba saved or deleted since the screen opened.
    bool Alterou() const { return alterou_; }

protected:
    void FormCreate() override;

private:
    void CarregaPanel();
    TLancamentoVerbasServicosMGR* verbas_ = nullptr;
    bool alterou_ = false;
};

}  // namespace pm
