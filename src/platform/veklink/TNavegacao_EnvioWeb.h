#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/TJsonOrdenado.h"

namespace pm {

class THostContext;

// The job of one run of the browser robot, the suite's outside program that fetches documents
// from the government portals. AntesExecuteSelenium writes the job ("job.json") into the run's
// folder FCaminhoDownload, starts the program named by the setting "robo.programa" with the job
// and the answer file ("retorno.json") as arguments, its output going to the run text file
// ("execucao.txt"), and waits for it up to FTempoLimite seconds ("robo.tempo_limite_segundos",
// 600 by default); a robot still running then is stopped (FTempoEsgotado). The run's private
// certificate store reaches the robot as PM_CERTIFICADOS; no secret goes into the job.
class TNavegacao_EnvioWeb {
public:
    static constexpr int kTempoLimitePadrao = 600;

    explicit TNavegacao_EnvioWeb(const THostContext& host);
    virtual ~TNavegacao_EnvioWeb() = default;

    virtual TJsonOrdenado GetJSONSelenium() const = 0;
    virtual TJsonOrdenado fDadosJson(bool prIntegraContador, bool prSomenteConsXMLDeclaracao) const;
    // Error when the robot is not configured or cannot be started; the robot's own failures are in
    // FRetorno, FRetornoJSON and the run text file.
    void AntesExecuteSelenium();

    void SetDocEmpresa(std::string doc) { FDocEmpresa = std::move(doc); }
    void SetCodEmpresa(int codigo) { FCodEmpresa = codigo; }
    void SetExibirBrowser(bool exibir) { FExibirBrowser = exibir; }
    void SetDocCertificado(std::string doc) { FDocCertificado = std::move(doc); }
    void SetCaminhoDownload(std::string pasta) { FCaminhoDownload = std::move(pasta); }
    void SetDeveTrocarPerfil(bool trocar) { FDeveTrocarPerfil = trocar; }
    void SetIsTolve(bool tolve) { FIsTolve = tolve; }

    int FVersaoNAV = 0;
    std::string FDocEmpresa;
    int FCodEmpresa = 0;
    int FCodColaborador = 0;
    std::string FCPFColaborador, FMatriculaColaborador;
    bool FExibirBrowser = false;
    std::string FSubjectCertificado;
    std::string FDocCertificado;
    std::string FCaminhoDownload;
    bool FDeveTrocarPerfil = false;
    bool FIsTolve = false;
    bool FDebugTxt = false;
    std::filesystem::path FCaminhoLog;
    std::vector<std::string> FArquivoLog;
    int FTempoLimite;
    // The run's private certificate store, handed to the robot.
    std::filesystem::path FPastaCertificados;

    // After the run.
    int FRetorno = 0;
    TJsonOrdenado FRetornoJSON = TJsonOrdenado::Objeto();
    std::string FCaminhoArqJson;
    bool FTempoEsgotado = false;
    // A fault of the answer file itself (not JSON), empty when it was read or there was none.
    std::string FErroRetorno;

protected:
    const THostContext& Host() const { return host_; }
    // Switches the run log on, in the program's folder + "TEMP/LogSelenium.txt".
    void LigaLog();

private:
    void Log(const std::string& linha);
    const THostContext& host_;
};

}  // namespace pm
