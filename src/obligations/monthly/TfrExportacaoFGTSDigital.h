#pragma once
#include <string>

#include "platform/vekcontrols/TfrProcesso_Padrao_VEK.h"

namespace pm {

class TComboBox;
class TEdit;
class TEdit_ColCon;
class TEdit_Competencia_VEK;
class TEdit_Codigo_Search_VEK;
class TLabel;

// "Remuneração para fins rescisórios - ^FGTS ^Digital": writes into a folder the files of the
// workers' remunerations up to 02/2024 that the FGTS Digital portal takes for terminations.
class TfrExportacaoFGTSDigital : public TfrProcesso_Padrao_VEK {
public:
    static constexpr const char* kAviso =
        "Remunerações para fins rescisórios no Portal do FGTS Digital - somente é necessário a geração do arquivo para "
        "atualização das remunerações para fins rescisórios quando o colaborador não possuir todo o histórico de "
        "remuneração informado no eSocial, se todo o período contratual do colaborador tiver no eSocial, então não se faz "
        "necessário essa exportação, ou seja, atualizar o histórico de remuneração no FGTS Digital.";

    explicit TfrExportacaoFGTSDigital(TComponent* owner);

    TLabel* lbArquivo;
    TEdit* edArquivo;
    TSpeedButton* spArquivo;
    TLabel* lbCodEmp;
    TEdit_Codigo_Search_VEK* edCodEmp;
    TLabel* lbCODCOL;
    TEdit_ColCon* edCODCOL;
    TLabel* lbCompetenciaInicial;
    TEdit_Competencia_VEK* edCompetenciaInicial;
    TLabel* lbCompetenciaFinal;
    TEdit_Competencia_VEK* edCompetenciaFinal;
    TLabel* lbCODTPCC;
    TEdit_Codigo_Search_VEK* edCODTPCC;
    TSpeedButton* spConsultaCodTPCC;
    TLabel* lbSitFunc;
    TComboBox* cbSitFunc;
    TLabel* lbFGTSDigital;

    void spConfirmarClick(TObject* sender);
    void spArquivoClick(TObject* sender);
    void edCodEmpExit(TObject* sender);

protected:
    void FormShow() override;

private:
    void ExecuteProcesso();

    std::string FDiretorio;
    int FCodEmpAnt = 0;
};

}  // namespace pm
