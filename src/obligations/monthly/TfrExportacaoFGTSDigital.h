/*
 * Declares the screen that exports remunerations for FGTS Digital on top of the base screen's
 * company, worker and folder fields. The overridden steps depend on their order: the start check
 * prepares the folder that the process step writes to.
 */
#pragma once
#include <string>

#include "platform/screens/paycontrols/TfrIntegracao_Empresa_Colaborador_Folha.h"

namespace pm {

class TComboBox;
class TEdit_Competencia_VEK;
class TEdit_Codigo_Search_VEK;
class TLabel;

// "Remuneração para fins rescisórios - ^FGTS ^Digital": writes into a folder the files of the
// workers' remunerations up to 02/2024 that the FGTS Digital portal takes for terminations.
class TfrExportacaoFGTSDigital : public TfrIntegracao_Empresa_Colaborador_Folha {
public:
    static constexpr const char* kAviso =
        "Remunerações para fins rescisórios no Portal do FGTS Digital - somente é necessário a geração do arquivo para "
        "atualização das remunerações para fins rescisórios quando o colaborador não possuir todo o histórico de "
        "remuneração informado no eSocial, se todo o período contratual do colaborador tiver no eSocial, então não se faz "
        "necessário essa exportação, ou seja, atualizar o histórico de remuneração no FGTS Digital.";

    explicit TfrExportacaoFGTSDigital(TComponent* owner);

    TLabel* lbCompetenciaInicial;
    TEdit_Competencia_VEK* edCompetenciaInicial;
    TLabel* lbCompetenciaFinal;
    TEdit_Competencia_VEK* edCompetenciaFinal;
    TLabel* lbCODTPCC;
    TEdit_Codigo_Search_VEK* edCODTPCC;
    TSpeedButton* spConsultaCodTPCC;
    TLabel* lbSitFunc;
    // The item position is the situation code itself, so items may not be sorted or inserted
    // freely.
    TComboBox* cbSitFunc;
    TLabel* lbFGTSDigital;

    void edCodEmpExit(TObject* sender);

protected:
    void FormShow() override;
    bool PodeIniciarProcesso() override;
    void Processo() override;

private:
    // Set by PodeIniciarProcesso, trimmed and ending in a slash, and read by Processo.
    std::string FDiretorio;
    // Company of the last month handed to the writer; 0 until a run has got that far.
    int FCodEmpAnt = 0;
};

}  // namespace pm
