#pragma once
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TfrDigitacao_Padrao_VEK.h"

namespace pm {

class TEdit_Codigo_Search_VEK;
class TEdit_Competencia_VEK;
class TEdit_Numerico_Padrao_VEK;
class TEdit_Ref_Horas;
class TEdit_Verba_Search;
class TGroupBox;
class TLabel;
class TPanel;
class TVerbasPrepFNMGR;

// "Planilha de lançamentos de verbas para centros de custos/tomadores": for a competence, the
// reference and value of a verba that one record of the employee's allocation history (a cost
// centre or taker) receives; the normal payroll of the competence takes them as that record's
// verbas. The chosen record's entry date, hour and centre are shown beside it.
class TfrLancamentoVerbasHistCol : public TfrDigitacao_Padrao_VEK {
public:
    explicit TfrLancamentoVerbasHistCol(TComponent* owner);

    TFieldsContainerFolha* ContainerFolha;
    TLabel* lbCODEMP;
    TEdit_Codigo_Search_VEK* edCODEMP;
    TLabel* lbCODCOL;
    TEdit_Codigo_Search_VEK* edCODCOL;
    TLabel* lbREFERENCIA;
    TEdit_Competencia_VEK* edREFERENCIA;
    TLabel* lbORDEM;
    TEdit_Codigo_Search_VEK* edORDEM;
    TLabel* lbCODVER;
    TEdit_Verba_Search* edCODVER;
    TLabel* lbREFVPFN;
    TEdit_Ref_Horas* edREFVPFN;
    TLabel* lbVALVPFN;
    TEdit_Numerico_Padrao_VEK* edVALVPFN;
    TGroupBox* gbHistorico;
    TLabel* lbDataEntrada;
    TPanel* pnDataEntrada;
    TLabel* lbHoraEntrada;
    TPanel* pnHoraEntrada;
    TLabel* lbCentroCusto;
    TPanel* pnCentroCusto;

protected:
    void FormCreate() override;
    // Starts on the company chosen at login, as the other entries do.
    void FormShow() override;

private:
    void ContainerFolhaAfterInsert(TObject* sender);
    void ContainerFolhaAfterLoadFields(TObject* sender);
    void ContainerFolhaBeforeApplyUpdates(TObject* sender);
    void edORDEMExit(TObject* sender);
    void edCODVERExit(TObject* sender);
    void edREFVPFNEnter(TObject* sender);
    // The three panels from the history record; its entry competence (0: none).
    int SetInfCaptionPanel();

    TVerbasPrepFNMGR* verbas_ = nullptr;
    std::pair<int, int> avisado_{};  // history order and competence already warned of
};

}  // namespace pm
