#pragma once
#include <memory>

#include "platform/vekcontrols/TfrProcesso_Empresa_Padrao_VEK.h"

namespace pm {

class TEdit;
class TEdit_Codigo_Search_Folha;
class TEdit_Competencia_VEK;
class TRescisaoMGR;

// "Exportação para o ^HomologNet": the employees dismissed in a competence (or the one employee
// typed, whose competence is then his termination's), each handed to the HomologNet exporter; an
// employee exported without error writes off the company's HomologNet obligation and service, and
// a run without errors opens the consult of what was exported.
class TfrProcessoExportacaoHomologNet : public TfrProcesso_Empresa_Padrao_VEK {
public:
    static constexpr int kObrigacao = 19;
    static constexpr const char* kConsulta = "TfrConsultaExportacaoHomologNet";

    explicit TfrProcessoExportacaoHomologNet(TComponent* owner);
    ~TfrProcessoExportacaoHomologNet() override;

    TLabel* lbCODCOL;
    TEdit_Codigo_Search_Folha* edCODCOL;
    TLabel* lbVersao;
    TEdit* edVersao;
    TLabel* lbDiretorio;
    TEdit* edDiretorio;
    TSpeedButton* spDiretorio;
    TLabel* lbRefExp;
    TEdit_Competencia_VEK* edRefExp;
    TLabel* lbCTPS;

    void edCODCOLValidar(TObject* sender);
    void spDiretorioClick(TObject* sender);
    void spConsultaClick(TObject* sender);

protected:
    void FormShow() override;
    bool PodeIniciarProcesso() override;
    // The screen writes off per employee exported; the base writes off nothing.
    bool ExecutaBaixaTarefa() override { return false; }
    void InicioProcesso() override;
    void CreateDAO() override;
    void SelectProcesso() override;
    void Processo() override;
    void FimProcesso() override;

private:
    std::unique_ptr<TRescisaoMGR> FDaoListaCol;
    bool FPodeAbrirConsulta = false;
    bool concluiu_ = false;
};

}  // namespace pm
