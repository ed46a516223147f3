#pragma once
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TfrDigitacao_Padrao_VEK.h"

namespace pm {

class TEdit_Codigo_Search_VEK;
class TEdit_Numerico_Padrao_VEK;
class TEdit_Ref_Horas;
class TEdit_Verba_Search;
class TGroupBox;
class TKPX_BASE_TPLA_TCONTRATOMGR;
class TLabel;
class TPanel;

// "Planilha de lançamento para intermitentes": the verbas a convocation of an intermittent
// contract pays or discounts beyond what its calculation derives, with reference and value. Rows
// typed here are marked as this module's (201); rows another module placed keep their type.
// Opened from an intermittent calculation with company, employee and contract fixed.
class TfrLancamentoVerbasContrato : public TfrDigitacao_Padrao_VEK {
public:
    explicit TfrLancamentoVerbasContrato(TComponent* owner);

    TFieldsContainerFolha* fcVerbasContrato;
    TLabel* lbCodEmp;
    TEdit_Codigo_Search_VEK* edCodEmp;
    TLabel* lbCodCol;
    TEdit_Codigo_Search_VEK* edCodCol;
    TLabel* lbCodCont;
    TEdit_Codigo_Search_VEK* edCodCont;
    TLabel* lbCodVer;
    TEdit_Verba_Search* edCodVer;
    TLabel* lbReferencia;
    TEdit_Ref_Horas* edReferencia;
    TLabel* lbValor;
    TEdit_Numerico_Padrao_VEK* edValor;
    TGroupBox* gbContrato;
    TPanel* pnDataConv;
    TPanel* pnHoraConv;
    TPanel* pnDescricao;
    TPanel* pnDataIni;
    TPanel* pnDataFim;

    // Company, employee and the contract (a text): the header fixed on them.
    void SetListaObj(const TListaObj& lista) override;
    bool Alterou() const { return alterou_; }
    bool AbertoPeloCalculo() const { return doCalculo_; }

protected:
    void FormCreate() override;

private:
    void CarregaPanel();
    TKPX_BASE_TPLA_TCONTRATOMGR* lancamentos_ = nullptr;
    bool alterou_ = false;
    bool doCalculo_ = false;
};

}  // namespace pm
