#include "platform/vekmodule/TUnattendedOutcome.h"

#include <algorithm>

namespace pm {

int TUnattendedOutcome::Count(TTipoInconsistencia tipo) const {
    return static_cast<int>(
        std::count_if(occurrences.begin(), occurrences.end(), [tipo](const Occurrence& o) { return o.tipo == tipo; }));
}

TDesfechoExecucao TUnattendedOutcome::Desfecho() const {
    if (failed) return TDesfechoExecucao::Falhou;
    if (!concluded) return TDesfechoExecucao::Recusado;
    const bool anotado = Count(TTipoInconsistencia::Erro) > 0 || Count(TTipoInconsistencia::Atencao) > 0;
    return anotado ? TDesfechoExecucao::ConcluidoComInconsistencias : TDesfechoExecucao::Concluido;
}

int TUnattendedOutcome::ExitStatus() const {
    switch (Desfecho()) {
        case TDesfechoExecucao::Concluido:
        case TDesfechoExecucao::ConcluidoComInconsistencias: return 0;
        case TDesfechoExecucao::Recusado: return 1;
        case TDesfechoExecucao::Falhou: return 2;
    }
    return 2;
}

std::string TUnattendedOutcome::Resumo(const std::string& classe) const {
    const auto quantas = [this](TTipoInconsistencia tipo, const char* um, const char* varios) {
        const int n = Count(tipo);
        return n == 0 ? std::string() : std::to_string(n) + " " + (n == 1 ? um : varios);
    };
    switch (Desfecho()) {
        case TDesfechoExecucao::Concluido: return "Processo " + classe + " concluído.";
        case TDesfechoExecucao::ConcluidoComInconsistencias: {
            std::string lista = quantas(TTipoInconsistencia::Erro, "erro", "erros");
            const std::string avisos = quantas(TTipoInconsistencia::Atencao, "aviso", "avisos");
            if (!avisos.empty()) lista += (lista.empty() ? "" : " e ") + avisos;
            return "Processo " + classe + " concluído com inconsistências (" + lista + ").";
        }
        case TDesfechoExecucao::Recusado:
            return "O processo " + classe + " não foi concluído" + (motivo.empty() ? "." : ": " + motivo);
        case TDesfechoExecucao::Falhou:
            return "O processo " + classe + " falhou" + (motivo.empty() ? "." : ": " + motivo);
    }
    return {};
}

}  // namespace pm
