#pragma once
#include <functional>
#include <memory>
#include <string>

#include "obligations/monthly/TConsultaSefip.h"
#include "platform/db/DbRows.h"
#include "platform/vekcontrols/TfrProcesso_Padrao_VEK.h"

namespace pm {

class TComboBox;
class TEdit_Codigo_Search_VEK;
class TEdit_Date_Padrao_VEK;
class TExportaSefipBanco;
class TKPX_BASE_TSEFIPSMMGR;
class TLabel;
class TSpeedButton;

// "Exportação para ^Sefip - ausência de fato gerador (sem movimento)": the companies without
// movement in a competence handed to the writer of the SEFIP program's database, and recorded in
// KPX_BASE_TSEFIPSM. The SEFIP program exists only on Windows: without a writer the screen says
// the program must be installed and closes.
class TfrProcessoSefipSemMovimento : public TfrProcesso_Padrao_VEK {
public:
    explicit TfrProcessoSefipSemMovimento(TComponent* owner);
    ~TfrProcessoSefipSemMovimento() override;

    TLabel* lbCodEmp;
    TEdit_Codigo_Search_VEK* edCodEmp;
    TLabel* lbReferencia;
    TEdit_Date_Padrao_VEK* edReferencia;
    TLabel* lbCodCont;
    TEdit_Codigo_Search_VEK* edCodCont;
    TLabel* lbCodImp;
    TEdit_Codigo_Search_VEK* edCodImp;
    TLabel* lbTipo;
    TComboBox* cbTipo;
    TLabel* lbCodTom;
    TEdit_Codigo_Search_VEK* edCodTom;
    TSpeedButton* spConsulta;

    void spConsultaClick(TObject* sender);

    static constexpr const char* kInstalacao =
        "Para fazer a exportação de empresas sem movimentação o programa da ^Sefip precisa estar instalado e deve estar informado no plano de programas (^Planos/^Planos de programas/^Programas).\r^Além disso, o plano de programas deve estar registrado nesse computador (^Configurações/^Registro de configuração).";
    static std::string ClassNameAuxiliar() { return "TfrExportacaoSefip"; }

    void cbTipoSelect(TObject* sender);
    void cbTipoExit(TObject* sender);
    void edCodImpExit(TObject* sender);
    void edReferenciaExit(TObject* sender);

    // Whether a program "Sefip.exe" runs on this computer (any case).
    static bool SefipEmExecucao();

protected:
    void FormCreate() override;
    void FormShow() override;
    bool PodeIniciarProcesso() override;
    void SelectProcesso() override;
    void Processo() override;
    void FimProcesso() override;

    // The writer of the SEFIP program's database of this computer; none where the program cannot run.
    virtual std::unique_ptr<TExportaSefipBanco> CriaEscritor();
    // How the end looks for the running SEFIP program and how long it waits for it to close.
    std::function<bool()> FSefipAberta = &TfrProcessoSefipSemMovimento::SefipEmExecucao;
    int FEsperaMinimaMs = 3000;
    int FEsperaMaximaMs = 60000;

private:
    int CodigoRecolhimento() const;
    int GetCompetencia() const;
    // What the fields say of the companies of the run.
    TConsultaSefip::FiltroEmpresas Filtro() const;
    bool Retencao() const;
    // The service takers of the company's own plan with the retention of its invoices of the
    // competence (the chosen ones only, when any), less those an employee of the company is
    // allocated to in the competence.
    DbRows Tomadores(int empresa) const;
    void HabilitaCampoTomador();
    void PreparaEscritor();

    std::unique_ptr<TExportaSefipBanco> FSefipBanco;
    std::unique_ptr<TKPX_BASE_TSEFIPSMMGR> FDAOSefipSM;
    DbRows empresas_;
    DbRows contador_;
};

}  // namespace pm
