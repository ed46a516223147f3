#pragma once
#include "frame/tables/TableDownloadOffer.h"
#include "platform/paycontrols/tables/TIrDadosMGR.h"
#include "platform/screens/staff/TComboBox_TipoCalculos_RH.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TfrDigitacao_Padrao_VEK.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"

namespace pm {

// "Cadastro de tabelas de ^IR": the data of an IR table per competence code: competence,
// calculation kind (with the loose-payroll type for the loose payroll), value per dependant,
// minimum and simplified discounts. A new competence may be downloaded instead of typed.
class TfrCadTabIrrfDados : public TfrDigitacao_Padrao_VEK {
public:
    explicit TfrCadTabIrrfDados(TComponent* owner);

    TSpeedButton* spAtuTabela;
    TLabel* lbCODIR;
    TEdit_Codigo_Search_VEK* edCODIR;
    TLabel* lbCODDIR;
    TEdit_Codigo_Search_VEK* edCODDIR;
    TLabel* lbREFIR;
    TEdit_Competencia_VEK* edREFIR;
    TLabel* lbTIPOCALCFIR;
    TComboBox_TipoCalculos_RH* cbTIPOCALCFIR;
    TLabel* lbVALDEPIR;
    TEdit_Numerico_Padrao_VEK* edVALDEPIR;
    TLabel* lbDESCMINIR;
    TEdit_Numerico_Padrao_VEK* edDESCMINIR;
    TLabel* lbCODTCA;
    TEdit_Codigo_Search_VEK* edCODTCA;
    TLabel* lbDescontoSimplificado;
    TEdit_Numerico_Padrao_VEK* edDescontoSimplificado;
    TFieldsContainerFolha* fcDadosIr;

    void cbTIPOCALCFIRChange(TObject* sender);
    void fcDadosIrAfterLoadFields(TObject* sender);
    void fcDadosIrAfterInsert(TObject* sender);
    void fcDadosIrBeforeConfirmation(TObject* sender);
    void edREFIRExit(TObject* sender);
    void spAtuTabelaClick(TObject* sender);

protected:
    void FormCreate() override;

private:
    // The loose-payroll type belongs to the loose-payroll kind only.
    void AplicaTipoAvulsa();

    TIrDadosMGR* dados_ = nullptr;
    bool ofereceuDownload_ = false;
    TableDownloadOffer oferta_;
};

}  // namespace pm
