#pragma once
#include <string>
#include <vector>

#include "platform/vekcontrols/TInconsistencias_VEK.h"

namespace pm {

// How an unattended run ended: its exit status follows it (0 for the first two).
enum class TDesfechoExecucao {
    Concluido,                    // went to its end, nothing to note
    ConcluidoComInconsistencias,  // went to its end; errors or warnings listed
    Recusado,                     // did not start or stopped: a value, a datum or the rules refused it
    Falhou,                       // a fault stopped it
};

// What an unattended run of a process left: whether it went to its end, its occurrences (the
// messages of the screen, as it would have shown them, in order) and the files it wrote.
struct TUnattendedOutcome {
    struct Occurrence {
        TTipoInconsistencia tipo = TTipoInconsistencia::Erro;
        std::string texto;
    };

    bool concluded = false;
    // The run was stopped by a fault (not by the screen's own refusal).
    bool failed = false;
    // Why it was refused or failed, when no occurrence says it.
    std::string motivo;
    std::vector<Occurrence> occurrences;
    std::vector<std::string> arquivos;

    int Count(TTipoInconsistencia tipo) const;
    TDesfechoExecucao Desfecho() const;
    // 0 when the run went to its end (with or without inconsistencies), 1 refused, 2 failed.
    int ExitStatus() const;
    // Went to its end and recorded no error.
    bool Succeeded() const { return concluded && Count(TTipoInconsistencia::Erro) == 0; }
    // The sentence that closes the run's output: "Processo X concluído." and the like.
    std::string Resumo(const std::string& classe) const;
};

}  // namespace pm
