#pragma once
#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "obligations/monthly/SalariosAnterioresBEm.h"
#include "platform/screens/paycontrols/TfrIntegracao_Empresa_Colaborador_Folha.h"

namespace pm {

class TArquivoExportacao;
class TEdit_Date_Padrao_VEK;
class TExportacaoEmpregadorWebMgr;
class TGroupBox;
class TKPX_BASE_TEMPREGADORWEB_EXPMGR;
class TLeitorSalariosBEm;

// The worker values of the agreement being exported, as the portal's file takes them.
struct TTrabalhadorEmpregadorWeb {
    std::string TipoInscricao, CNPJ_CEI, CNO, DataAdmissao, CPFTrabalhador, PIS_PASEPTrabalhador, NomeTrabalhador,
        NomeMaeTrabalhador, DataNascimentoTrabalhador, TipoAdesao, DataAcordo, PercReducaoCargaHoraria, MesesDuracao,
        CodigoBanco, AgenciaBancaria, DVAgenciaBancaria, ContaBancaria, DVContaBancaria, TipoConta, UltimoSalario,
        PenultimoSalario, AntepenultimoSalario, DataAntecipacao;
};

// "Exportação ^Portal ^EmpregadorWeb": the files an employer imports into the government's
// employer portal for the emergency-programme agreements (BEm) started in one month, one file per
// company and a second one ("_2_") for a worker's further agreements. Each exported agreement is
// recorded so that a later run asks before sending it again; the records of a company are written
// only after its files are complete, so that no record stands for a file that was not written.
class TfrExportacaoEmpregadorWebPadrao : public TfrIntegracao_Empresa_Colaborador_Folha {
public:
    explicit TfrExportacaoEmpregadorWebPadrao(TComponent* owner);
    ~TfrExportacaoEmpregadorWebPadrao() override;

    TGroupBox* gbFiltro;
    TLabel* lbDataInicial;
    TEdit_Date_Padrao_VEK* edDataInicial;
    TLabel* lbDataFinal;
    TEdit_Date_Padrao_VEK* edDataFinal;

    void edCodEmpExit(TObject* sender);
    void edArquivoExit(TObject* sender);
    void edDataInicialExit(TObject* sender);
    void edDataFinalExit(TObject* sender);

    // The files the last run wrote, in order.
    const std::vector<std::string>& ArquivosGerados() const { return arquivosGerados_; }

protected:
    void FormShow() override;
    bool PodeIniciarProcesso() override;
    void SetCriaDao() override;
    void Processo() override;

    // Fills and validates the worker values of the current row and adds its line (the registered
    // screen knows the layouts); the base step clears the error flag.
    virtual void DadosTrabalhador();

    // The run itself: the agreements of the query, file by file.
    void ExportaArquivo();
    void Cabecalho();
    // The current worker's values in the order of the layout of the file kind.
    std::vector<std::string> Campos() const;
    std::string FormataStr() const;
    std::string GetMesesDuracao() const;
    // The last (`ordem` 0), penultimate (1) or antepenultimate (2) salary before the agreement,
    // as the file's digits; empty when there is none.
    std::string GetSalario(int ordem);
    void VerificaBanco();
    bool ExisteCPF() const;
    // An error of the current worker: "Colaborador: code - name." followed by the message.
    void ErroTrabalhador(const std::string& mensagem, bool avulsa = false);
    void Informativo(const std::string& grupo, const std::string& texto);
    std::string GetArrayFKInconsistencia(const std::string& grupo) const;
    void GravaEmpregadorWeb();

    int FTipoArquivo = 0;
    bool FExisteErro = false;
    int FReferenciaSalarioAnterior = 0;
    TTrabalhadorEmpregadorWeb FTrabalhador;
    std::vector<std::string> FListaRegistros, FListaRegistrosAux;
    std::set<std::string> FListaCPFCol;
    std::unique_ptr<TExportacaoEmpregadorWebMgr> FExportacao;
    std::unique_ptr<TKPX_BASE_TEMPREGADORWEB_EXPMGR> FDaoConsEmpregadorWeb, FDaoCadEmpregadorWeb;
    std::unique_ptr<TLeitorSalariosBEm> FSalarios;
    TArquivoExportacao* FArquivo;

private:
    void FechaEmpresa(int empresa);
    std::string Campo(const char* coluna) const;
    std::string NomeArquivo(int empresa, bool segundo) const;

    std::string arquivosTexto_;
    std::vector<std::string> arquivosGerados_;
    TSalariosBEm salarios_;
    // the moment of the run, which its records keep
    TDateTime_VEK dataExportacao_;
    std::chrono::microseconds horaExportacao_{};
};

}  // namespace pm
