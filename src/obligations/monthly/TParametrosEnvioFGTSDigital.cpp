/*
 * Turns the settings of an FGTS Digital guide run into the robot's JSON job. The caller fills the
 * public fields, here and in the base class, before asking for it.
 */
#include "obligations/monthly/TParametrosEnvioFGTSDigital.h"

namespace pm {

TParametrosEnvioFGTSDigital::TParametrosEnvioFGTSDigital(const THostContext& host) : TNavegacao_EnvioWeb(host) { LigaLog(); }

TJsonOrdenado TParametrosEnvioFGTSDigital::GetJSONSelenium() const {
    using J = TJsonOrdenado;
    J job = J::Objeto();
    // Codes and the issue reference go out as text, while "jsonVer" stays a number. A member
    // without a value is still written, as empty text: "codColaborador" for a code of 0 or below,
    // and "vencimentoGuia" unless the flag is set and a date is present.
    job.Add("caminhoDownload", J::Texto(FCaminhoDownload))
        .Add("exibirBrowser", J::Booleano(FExibirBrowser))
        .Add("rotina", J::Texto("fgts_digital"))
        .Add("subjectCertificado", J::Texto(FSubjectCertificado))
        .Add("codEmpresa", J::Texto(std::to_string(FCodEmpresa)))
        .Add("docEmpresa", J::Texto(FDocEmpresa))
        .Add("perfilAcesso", J::Texto(FPerfilAcesso))
        .Add("refEmissao", J::Texto(std::to_string(FRefEmissao)))
        .Add("refIni", J::Texto(FRefIni))
        .Add("refFim", J::Texto(FRefFim))
        .Add("tipoDebito", J::Texto(FTipoDebito))
        .Add("codColaborador", J::Texto(FCodColaborador > 0 ? std::to_string(FCodColaborador) : std::string()))
        .Add("cpfColaborador", J::Texto(FCPFColaborador))
        .Add("matriculaColaborador", J::Texto(FMatriculaColaborador))
        // one fixed day-first form, whatever the workstation's short date is
        .Add("vencimentoGuia", J::Texto(FInformaDataVencimentoGuia && !FVencimentoGuia.IsEmpty()
                                            ? FVencimentoGuia.ToString()
                                            : std::string()))
        .Add("jsonVer", J::Numero(FJSONVer));
    return job;
}

}  // namespace pm
