#pragma once
#include <string>
#include <vector>

#include "platform/vekcontrols/TInconsistencias_VEK.h"

namespace pm {

// What an unattended run of a process left: whether it went to its end, its occurrences (the
// messages of the screen, as it would have shown them, in order) and the files a report wrote.
struct TUnattendedOutcome {
    struct Occurrence {
        TTipoInconsistencia tipo = TTipoInconsistencia::Erro;
        std::string texto;
    };

    bool concluded = false;
    std::vector<Occurrence> occurrences;
    std::vector<std::string> arquivos;

    int Count(TTipoInconsistencia tipo) const;
    // Went to its end and recorded no error.
    bool Succeeded() const { return concluded && Count(TTipoInconsistencia::Erro) == 0; }
};

}  // namespace pm
