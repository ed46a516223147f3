#pragma once
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Error.h"
#include "platform/ui/TForm.h"
#include "platform/vekcontrols/TValoresDialogoSemTela.h"
#include "platform/vekmodule/TUnattendedRun.h"

namespace pm::test {

// How a run nobody watches ended: concluded, and what its refusal or its occurrences said (in
// order, a space between).
struct TExecucaoSemTela {
    bool concluido = false;
    std::string dito;
};

// The screen `classe` run unattended with the named values `valores` (JSON), `dados` handed to it
// before it is filled as the values of the dialog its work opens (none: not given).
inline TExecucaoSemTela ExecutaSemTela(TComponent& owner, std::string_view classe, const std::string& valores,
                                       const std::optional<std::string>& dados) {
    TExecucaoSemTela e;
    try {
        TUnattendedRun run(owner, TUnattendedRun::ReadParameters(valores, "teste"));
        TForm& tela = run.Open(classe);
        if (dados) dynamic_cast<TValoresDialogoSemTela&>(tela).SetValoresDialogo(nlohmann::ordered_json::parse(*dados));
        run.Fill();
        const TUnattendedOutcome outcome = run.Execute();
        e.concluido = outcome.concluded;
        for (const auto& o : outcome.occurrences) e.dito += (e.dito.empty() ? "" : " ") + o.texto;
    } catch (const Error& recusa) {
        e.dito = recusa.what();
    }
    return e;
}

}  // namespace pm::test
