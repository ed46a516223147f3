#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/vekcontrols/TExecutavelSemTela.h"
#include "platform/vekcontrols/TfrSimples_VEK.h"

namespace pm {

class TCheckBox;
class TComboBox;
class TEdit_Codigo_Search_VEK;
class TEdit_ColCon;
class TEdit_Date_Padrao_VEK;
class TEdit_Diretorio_Padrao_VEK;
class TExportacaoSefipDBMGR;
class TInconsistencias_VEK;
class TLabel;
class TLogEvent;
class TSpeedButton;
struct TParametrosSefip;

// "Exportação para Sefip": the file "sefip.re" of the chosen companies, tax code and competence,
// one file per file key below the folder typed + "VEK.SEFIP" (B\[Emp.]\Cont.\Rec.\Mod.\sefip.re).
// The new tree is written beside the earlier one and takes its place only when complete.
// A person exports by leaving the folder field (or with Confirmar); an unattended run fills the
// fields and exports with ExecutaSemTela, the messages and the list of inconsistencies
// (Inconsistencias_Sefip) reaching it through the dialog service as a person sees them.
class TfrExportacaoSefip : public TfrSimples_VEK, public TExecutavelSemTela {
public:
    explicit TfrExportacaoSefip(TComponent* owner);
    ~TfrExportacaoSefip() override;

    TLabel* lbCodImp;
    TEdit_Codigo_Search_VEK* edCodImp;
    TLabel* lbCodEmp;
    TEdit_Codigo_Search_VEK* edCodEmp;
    TEdit_ColCon* edCODCOL;
    TLabel* lbCodAut;
    TEdit_ColCon* edCodAut;
    TLabel* lbReferencia;
    TEdit_Date_Padrao_VEK* edReferencia;
    TCheckBox* ck13;
    TLabel* lbTipo;
    TComboBox* cbTipo;
    TLabel* lbModalidade;
    TComboBox* cbModalidade;
    TLabel* lbDeposito;
    TComboBox* cbDeposito;
    TLabel* lbIndRecINSS;
    TComboBox* cbIndRecINSS;
    TLabel* lbPagFGTS;
    TEdit_Date_Padrao_VEK* edPagFGTS;
    TLabel* lbPagINSS;
    TEdit_Date_Padrao_VEK* edPagINSS;
    TLabel* lbRefPagamento;
    TEdit_Date_Padrao_VEK* edRefPagamento;
    TLabel* lbTipoFC;
    TComboBox* cbTipoFC;
    TLabel* lbRefIni;
    TEdit_Date_Padrao_VEK* edRefIni;
    TLabel* lbRefFim;
    TEdit_Date_Padrao_VEK* edRefFim;
    TLabel* lbCodCont;
    TEdit_Codigo_Search_VEK* edCodCont;
    TCheckBox* ckRespEmpresa;
    TCheckBox* ckArqPorEmpresas;
    TLabel* lbArquivo;
    TEdit_Diretorio_Padrao_VEK* edArquivo;
    TLabel* lbCTPSDigital;
    TSpeedButton* spConfirmar;
    TSpeedButton* spConsulta;
    TInconsistencias_VEK* Inconsistencias_Sefip;

    // The judicial-process data, kept while the screen is open.
    std::string FProcesso;
    int FAno = 0;
    std::string FVara;
    bool FPodeContinuarExportacao = false;
    // The folders that received a "sefip.re" in the last run, in order of writing.
    std::vector<std::string> FListaArquivos;

    // Handlers, in the order a person (or the automated task) meets them.
    void edCodImpExit(TObject* sender);
    void edCodEmpExit(TObject* sender);
    void edCODCOLEnter(TObject* sender);
    void cbTipoChange(TObject* sender);
    void cbTipoExit(TObject* sender);
    void ck13Click(TObject* sender);
    void cbDepositoChange(TObject* sender);
    void cbIndRecINSSChange(TObject* sender);
    void edArquivoExit(TObject* sender);
    void spConsultaClick(TObject* sender);
    void spConfirmarClick(TObject* sender);

    // Confirmar pressed: true when the tree of files was written whole and took its place.
    bool ExecutaSemTela() override;

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(uint16_t& key, TShiftState shift) override;
    bool PodeFecharForm() override;

private:
    int CodigoRecolhimento() const;
    int Competencia() const;
    int ModalidadeCodigo() const;
    void pDadosFolhaComplementar();
    void ValidaCodigoReceita();
    bool fVerificaPermissaoPasta();
    bool EmpresaMEI(int competencia) const;
    bool DadosProcesso();
    TParametrosSefip Parametros(int codRec) const;
    void Exporta(int codRec, std::string& mensagem, std::string& erro, bool& finalDevido);
    void GravaLog(const std::string& mensagem, const std::string& erro);

    std::unique_ptr<TExportacaoSefipDBMGR> FExportacao;
    // The last confirmation wrote its files whole and recorded no error.
    bool FUltimaExportacaoConcluida = false;
    TLogEvent* FLogEvent = nullptr;
};

}  // namespace pm
