/*
 * Runs the DCTFWeb download screen unattended with the scheduler's values. These are split in two:
 * the names in kDaTarefa reach the screen through its setters, and the remaining ones are left for
 * the run to fill in. The screen is opened first, then given its values, filled and executed; its
 * own DCTFWebOK decides whether the task succeeded.
 */
#include "obligations/monthly/TAutoThreadDownloadDCTFWeb.h"

#include <nlohmann/json.hpp>

#include "obligations/monthly/TfrProcessoDCTFWeb.h"
#include "platform/core/Error.h"
#include "platform/core/Texts.h"
#include "platform/vekmodule/TUnattendedRun.h"

namespace pm {

namespace {

// The scheduler's values, which no control of the screen takes.
constexpr const char* kDaTarefa[] = {"email_esc_darf",      "email_esc_recibo",     "email_esc_declaracao", "email_escritorio",
                                     "cod_agen_tolve",      "cod_status_ic",        "integra_contador",     "possui_inconsistencia",
                                     "cod_agendamento",     "cod_empresa_processo", "cod_plano_tolve",      "ordem_agendamento"};

}  // namespace

void TAutoThreadDownloadDCTFWeb::Execute() {
    TAutoThreadPushPadrao::Execute();
    // Works on a copy, so the names erased from it can still be read through GetParametro below.
    // Erasing a name that is absent does nothing.
    nlohmann::ordered_json tela = Parametros();
    for (const char* nome : kDaTarefa) tela.erase(nome);
    // Only "true", in upper or lower case, counts as yes; "1" or "S" gives false.
    const auto sim = [this](const char* nome) { return ToUpper(GetParametro(nome)) == "TRUE"; };
    TUnattendedRun run(*this, tela);
    auto* dctf = dynamic_cast<TfrProcessoDCTFWeb*>(&run.Open("TfrProcessoDCTFWeb"));
    if (dctf == nullptr) throw Error("A tela TfrProcessoDCTFWeb não abriu");
    dctf->SetEmailEsc_DARF(sim("email_esc_darf"));
    dctf->SetEmailEsc_Recibo(sim("email_esc_recibo"));
    dctf->SetEmailEsc_Declaracao(sim("email_esc_declaracao"));
    dctf->SetEmailEscritorio(GetParametro("email_escritorio"));
    dctf->SetCodAgenTolve(GetParametroInteiro("cod_agen_tolve"));
    dctf->SetCodStatusIC(GetParametroInteiro("cod_status_ic"));
    dctf->SetIsIntegraContador(sim("integra_contador"));
    dctf->SetPossuiInconsistencia(sim("possui_inconsistencia"));
    dctf->SetAgendamento({GetParametroInteiro("cod_agendamento"), GetParametroInteiro("cod_empresa_processo"),
                          GetParametroInteiro("cod_plano_tolve"), GetParametroInteiro("ordem_agendamento")});
    run.Fill();
    const TUnattendedOutcome resultado = run.Execute();
    if (!dctf->DCTFWebOK()) {
        std::string erro = dctf->LastError();
        // Used only when the screen has no error text: goes from the last occurrence backwards to
        // the first one with text, so "A" followed by an empty text gives "A".
        for (auto it = resultado.occurrences.rbegin(); erro.empty() && it != resultado.occurrences.rend(); ++it) erro = it->texto;
        throw Error(erro.empty() ? "O download da DCTFWeb não foi concluído." : erro);
    }
    Log("Download da DCTFWeb concluído.");
}

TParametrosExecucao TAutoThreadDownloadDCTFWeb::DeclaraParametros() const {
    TParametrosExecucao p = TAutoThreadPushPadrao::DeclaraParametros();
    // A name added to kDaTarefa is declared here and kept from the controls in Execute, but still
    // needs its setter call there.
    for (const char* nome : kDaTarefa) p.Adiciona({nome, TTipoParametro::Texto, "Valor do agendador da DCTFWeb"});
    p.RepassaOutrosPara("TfrProcessoDCTFWeb");
    return p;
}

}  // namespace pm
