/*
 * Holds one task's named values and gives its code typed reads of them, log lines tied to its
 * queue row and a wait that keeps the application alive. SetParametros has to come before Execute,
 * since the reads and the log use the values and queue code it stores. DeclaraParametros uses
 * neither, so it can be asked of a task that was only created.
 */
#include "platform/vekmodule/TAutoThreadPadrao.h"

#include <thread>

#include "platform/core/Error.h"
#include "platform/core/Texts.h"
#include "platform/ui/TApplication.h"
#include "platform/vekcontrols/GravarLogTolve.h"
#include "platform/vekcontrols/TControleUsuario.h"
#include "platform/veklink/THostContext.h"

namespace pm {

TAutoThreadPadrao::TAutoThreadPadrao(TComponent* owner) : TComponent(owner) {}

// An override replaces this list, so one that still takes these values has to start from the
// inherited result.
TParametrosExecucao TAutoThreadPadrao::DeclaraParametros() const {
    return TParametrosExecucao({
        {"cod_empresa", TTipoParametro::Inteiro, "Empresa da tarefa"},
        {"referencia", TTipoParametro::Competencia, "Competência da tarefa"},
        {"cod_processo", TTipoParametro::Inteiro, "Processo do agendador que a tarefa integra"},
        {"codthread_processo", TTipoParametro::Inteiro, "Execução do processo do agendador"},
        {"cod_plano", TTipoParametro::Inteiro, "Plano do agendador"},
        {"enviar_email", TTipoParametro::Marcacao, "Envia o resultado por e-mail"},
    });
}

void TAutoThreadPadrao::SetParametros(nlohmann::ordered_json parametros, int codFila) {
    if (!parametros.is_object()) throw Error("os parâmetros da tarefa " + ClassName() + " não são um objeto JSON");
    parametros_ = std::move(parametros);
    codFila_ = codFila;
}

std::string TAutoThreadPadrao::GetParametro(std::string_view nome) const {
    const auto it = parametros_.find(std::string(nome));
    if (it == parametros_.end() || it->is_null()) return {};
    if (it->is_string()) return it->get<std::string>();
    // A JSON flag becomes "TRUE" or "FALSE", while a text "true" has already been returned as
    // written, so a caller testing a flag can meet both spellings.
    if (it->is_boolean()) return it->get<bool>() ? "TRUE" : "FALSE";
    return it->dump();
}

int TAutoThreadPadrao::GetParametroInteiro(std::string_view nome, int padrao) const {
    const std::string texto(Trim(GetParametro(nome)));
    std::string digitos = texto.size() > 1 && texto[0] == '-' ? texto.substr(1) : texto;
    // Nine digits fit an int, so stoi cannot overflow: "-15" gives -15, while "1234567890", "12.5"
    // and a lone "-" give padrao.
    if (digitos.empty() || digitos.size() > 9 || OnlyDigits(digitos) != digitos) return padrao;
    return std::stoi(texto);
}

DbContext& TAutoThreadPadrao::Db() const { return HostOf(*this).Servico<DbContext>("a tarefa " + ClassName()); }

void TAutoThreadPadrao::Log(std::string_view texto) { GravarLogTolve(Db(), codFila_, ClassName(), texto); }

bool TAutoThreadPadrao::EsperaAte(const std::function<bool()>& pronto, std::chrono::milliseconds limite) {
    const auto fim = std::chrono::steady_clock::now() + limite;
    TApplication* app = Application();
    while (!pronto()) {
        // The clock is read only after pronto said no, so a limit of zero still asks once.
        if (std::chrono::steady_clock::now() >= fim) return false;
        // what the screen posted runs (and a desktop repaints); then a short yield, never a spin
        if (app != nullptr) app->KeepAlive();
        // Asked again because the messages just run may have made it ready.
        if (!pronto()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace pm
