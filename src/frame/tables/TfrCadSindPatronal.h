#pragma once
#include "platform/staff/registers/TSindPatronalMGR.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TfrCadastro_Padrao_VEK.h"

namespace pm {

class TCheckBox;
class TComboBox;
class TDadosContribuinteOnline;
class TEdit;
class TEdit_Codigo_Padrao;
class TEdit_Codigo_Search_VEK;
class TEdit_CpfCnpj;
class TInconsistencias_VEK;
class TLabel;
class TPanel;
class TSearchCEP;

// "Cadastro de sindicatos patronais": a patronal union with its address (found from the CNPJ in
// the federal revenue's data, or from the postal code), contacts, bank, data-base month,
// contribution table and whether it is inactive. A union that a company's GRCS settings use may
// not be made inactive.
class TfrCadSindPatronal : public TfrCadastro_Padrao_VEK {
public:
    static constexpr const char* kNaoInativa =
        "Este sindicato patronal não pode ser inativado, pois as empresas listadas abaixo o utilizam: ";

    explicit TfrCadSindPatronal(TComponent* owner);

    TLabel* lbCODSINPAT;
    TEdit_Codigo_Padrao* edCODSINPAT;
    TLabel* lbDESCSINPAT;
    TEdit* edDESCSINPAT;
    TLabel* lbAPELIDOSINPAT;
    TEdit* edAPELIDOSINPAT;
    TLabel* lbENTSINPAT;
    TEdit* edENTSINPAT;
    TLabel* lbCNPJSINPAT;
    TEdit_CpfCnpj* edCNPJSINPAT;
    TLabel* lbLOGRESINPAT;
    TComboBox* cbLOGRESINPAT;
    TEdit* edENDSINPAT;
    TLabel* lbNUMSINPAT;
    TEdit* edNUMSINPAT;
    TLabel* lbCOMPLSINPAT;
    TEdit* edCOMPLSINPAT;
    TLabel* lbBAISINPAT;
    TEdit* edBAISINPAT;
    TLabel* lbCEPSINPAT;
    TEdit* edCEPSINPAT;
    TSpeedButton* spCEPSearchButton;
    TLabel* lbCODCID;
    TEdit_Codigo_Search_VEK* edCODCID;
    TSpeedButton* spConsultaCidade;
    TPanel* pnUFCID;
    TLabel* lbCODCONTRSIND;
    TEdit_Codigo_Search_VEK* edCODCONTRSIND;
    TSpeedButton* spConsultaTabela;
    TLabel* lbDDDSINPAT;
    TEdit_Codigo_Padrao* edDDDSINPAT;
    TEdit* edFONESINPAT;
    TLabel* lbDDDFAXSINPAT;
    TEdit_Codigo_Padrao* edDDDFAXSINPAT;
    TEdit* edFAXSINPAT;
    TLabel* lbDDDCELULARSINDPAT;
    TEdit_Codigo_Padrao* edDDDCELULARSINDPAT;
    TEdit* edCELULARSINDPAT;
    TLabel* lbSITESINPAT;
    TEdit* edSITESINPAT;
    TLabel* lbEMAILSINPAT;
    TEdit* edEMAILSINPAT;
    TLabel* lbCALCCODBARRASINPAT;
    TEdit* edCALCCODBARRASINPAT;
    TLabel* lbCODCEDENTESINPAT;
    TEdit* edCODCEDENTESINPAT;
    TLabel* lbCODBAN;
    TEdit_Codigo_Search_VEK* edCODBAN;
    TSpeedButton* spConsultaBanco;
    TLabel* lbCODAG;
    TEdit_Codigo_Search_VEK* edCODAG;
    TSpeedButton* spConsultaAgencia;
    TCheckBox* ckINATIVO;
    TLabel* lbDATABASESINPAT;
    TComboBox* cbDATABASESINPAT;
    TSpeedButton* spDadosContribuinteOnline;
    TFieldsContainerFolha* ContainerFolha;
    TSearchCEP* SearchCEP;
    TInconsistencias_VEK* Inconsistencias;

    void ContainerFolhaAfterLoadFields(TObject* sender);
    void ContainerFolhaAfterInsert(TObject* sender);
    void edCNPJSINPATExit(TObject* sender);
    void edCODCIDExit(TObject* sender);
    void ckINATIVOClick(TObject* sender);
    void spDadosContribuinteOnlineClick(TObject* sender);

protected:
    void FormCreate() override;

private:
    void pAbreDadosReceita(bool confirmar);
    void SetCamposBuscaDadosContribuinte();
    // The state of the city shown, and its area codes when the city changed.
    void AtualizaCidade(bool trocaDDD);

    TSindPatronalMGR* sindicatos_ = nullptr;
    TDadosContribuinteOnline* dadosContribuinte_ = nullptr;
    int FCodCidade = 0;
    bool FInativo = false;
};

}  // namespace pm
