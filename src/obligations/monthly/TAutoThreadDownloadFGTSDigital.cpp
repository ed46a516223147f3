/*
 * Runs the FGTS Digital guide screen unattended. Execute checks the task's values, copies them
 * into the screen's controls as a person would fill them in, and starts the screen's own process.
 * The order of the steps matters, because the change and exit handlers called along the way act on
 * the same controls. When the process reports failure, the reasons the screen collected become the
 * exception that fails the task.
 */
#include "obligations/monthly/TAutoThreadDownloadFGTSDigital.h"

#include "obligations/monthly/TfrProcessoFGTSDigital.h"
#include "platform/core/EConvertError.h"
#include "platform/core/Error.h"
#include "platform/core/Texts.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TEdit_Diretorio_Padrao_VEK.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"

namespace pm {

namespace {

// The value is trimmed and upper-cased first, so " s " and "Sim" both count as true. Any other
// text, the empty one included, is false.
bool Sim(std::string_view valor) {
    const std::string v = ToUpper(std::string(Trim(valor)));
    return v == "TRUE" || v == "1" || v == "S" || v == "SIM";
}

}  // namespace

void TAutoThreadDownloadFGTSDigital::Execute() {
    TAutoThreadPushPadrao::Execute();
    const int empresa = GetParametroInteiro("cod_empresa");
    const std::string referenciaTexto(Trim(GetParametro("referencia")));
    const int referencia = GetParametroInteiro("referencia");
    if (empresa <= 0) throw EConvertError("\"cod_empresa\": '" + GetParametro("cod_empresa") + "' não é o código de uma empresa");
    // Checked before the date is built from it: 202413 leaves month 13 and 202400 month 0, and
    // both are refused.
    if (referencia < 190001 || referencia % 100 < 1 || referencia % 100 > 12)
        throw EConvertError("\"referencia\": '" + referenciaTexto + "' não é uma referência AAAAMM");
    const bool rescisorio = Sim(GetParametro("rescisorio"));
    // 202403 splits into 2024 and 3, giving 1 March 2024.
    const TDateTime_VEK mes = TDateTime_VEK::FromYmd(referencia / 100, referencia % 100, 1);

    auto* tela = Create<TfrProcessoFGTSDigital>(this);
    // Lives until Execute ends, so it covers the early return as well as the throw.
    const TLiberaAoFim libera{*this, tela};
    tela->SetAutomatico(true);
    // as a person would: the kind first (it clears the other kind's fields), then the company
    tela->cbTpDebitos->SetItemIndex(rescisorio ? 1 : 0);
    if (tela->cbTpDebitos->OnChange) tela->cbTpDebitos->OnChange(tela->cbTpDebitos);
    tela->edCODEMP->SetText(std::to_string(empresa));
    if (tela->edCODEMP->OnExit) tela->edCODEMP->OnExit(tela->edCODEMP);
    if (rescisorio) {
        // Terminations are searched by day: 202402 becomes 1 to 29 February 2024. The monthly
        // guide takes the same month as both ends.
        tela->edDataIni->SetData(mes);
        tela->edDataFim->SetData(mes.LastDayOfMonth());
    } else {
        tela->edRefIni->SetData_AnoMesBD(referencia);
        tela->edRefFim->SetData_AnoMesBD(referencia);
    }
    tela->ckFGTS_Baixar->SetChecked(true);
    tela->ckFGTS_VEKReport->SetChecked(Sim(GetParametro("vekreport")));
    tela->ckFGTS_Email->SetChecked(Sim(GetParametro("enviar_email")));
    // empty: the screen files into the program's "Tolve" folder, as it does for this task
    tela->edDiretorio->SetText(std::string(Trim(GetParametro("diretorio_rel"))));
    tela->FReferenciaTolve = mes;
    Log("Download das guias " + std::string(rescisorio ? "rescisórias" : "mensais") + " do FGTS Digital da empresa " +
        std::to_string(empresa) + ", referência " + mes.GetParseToStr(FmtMonthYear) + ".");
    if (tela->ExecutaProcesso()) return;
    // refused before it began (nothing filed in the centre) or stopped by a failure: the reasons
    std::string motivo;
    // One reason per line; the general message below steps in when the list is empty, so the error
    // has a text.
    for (const std::string& texto : tela->FListErroInconsTolve) motivo += (motivo.empty() ? "" : "\n") + texto;
    if (motivo.empty()) motivo = "O download das guias do FGTS Digital da empresa " + std::to_string(empresa) + " não foi concluído.";
    throw Error(motivo);
}

TParametrosExecucao TAutoThreadDownloadFGTSDigital::DeclaraParametros() const {
    TParametrosExecucao p = TAutoThreadPushPadrao::DeclaraParametros();
    p.Adiciona({"diretorio_rel", TTipoParametro::Pasta, "Pasta onde as guias são gravadas"});
    p.Adiciona({"rescisorio", TTipoParametro::Marcacao, "Busca as guias rescisórias do mês"});
    p.Adiciona({"vekreport", TTipoParametro::Marcacao, "Publica as guias no portal de relatórios"});
    return p;
}

}  // namespace pm
