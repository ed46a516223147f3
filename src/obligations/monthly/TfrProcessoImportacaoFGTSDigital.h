#pragma once
#include <memory>

#include "platform/vekcontrols/TfrProcesso_Padrao_VEK.h"

namespace pm {

class TCheckBox;
class TComboBox;
class TEdit;
class TEdit_ColCon;
class TEdit_Competencia_VEK;
class TEdit_Codigo_Search_VEK;
class TImportacaoFGTSDigitalCSVDBMgr;
class TLabel;

// "Comparativo FGTS ^Digital": imports the FGTS Digital portal's worker reports of a folder, opens
// the comparison of a competence with the payroll, the consult of what was imported and the
// portal's login page.
class TfrProcessoImportacaoFGTSDigital : public TfrProcesso_Padrao_VEK {
public:
    // The installation's setting with the portal's address (scheme and host).
    static constexpr const char* kConfiguracaoPortal = "fgtsdigital.portal_url";

    explicit TfrProcessoImportacaoFGTSDigital(TComponent* owner);
    ~TfrProcessoImportacaoFGTSDigital() override;

    TLabel* lbCompetencia;
    TEdit_Competencia_VEK* edCompetencia;
    TLabel* lbDiretorio;
    TEdit* edDiretorio;
    TSpeedButton* spDiretorio;
    TLabel* lbCODEMP;
    TEdit_Codigo_Search_VEK* edCODEMP;
    TLabel* lbCODCOLCON;
    TEdit_ColCon* edCODCOLCON;
    TCheckBox* ckPuxaFiliais;
    TLabel* lbOrdem;
    TComboBox* cbOrdem;
    TLabel* lbTipoFechamento;
    TComboBox* cbTipoFechamento;
    TCheckBox* ckMostraSomenteDiferenca;
    TSpeedButton* spPreviaImpressao;
    TSpeedButton* spConsulta;
    TSpeedButton* spCalcMultaFGTS;

    TImportacaoFGTSDigitalCSVDBMgr* Importacao() const { return FImportacao.get(); }
    bool EmpresaMatriz() const;

    void spPreviaImpressaoClick(TObject* sender);
    void spConsultaClick(TObject* sender);
    void spCalcMultaFGTSClick(TObject* sender);
    void spDiretorioClick(TObject* sender);
    void edCODEMPChange(TObject* sender);
    void edCODEMPExit(TObject* sender);

protected:
    bool PodeIniciarProcesso() override;
    void CreateDAO() override;
    void Processo() override;
    void FimProcesso() override;

private:
    // The comparison of the competence, offered once the run's list was shown.
    void OfereceComparacao();

    std::unique_ptr<TImportacaoFGTSDigitalCSVDBMgr> FImportacao;
    bool FComparar = false;
};

}  // namespace pm
