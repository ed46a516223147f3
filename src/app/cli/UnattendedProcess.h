#pragma once
#include <chrono>
#include <iosfwd>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/ConnectionSettings.h"
#include "platform/vekmodule/TUnattendedOutcome.h"
#include "platform/veklink/SecretText.h"

namespace pm {
class THostContext;
}

namespace pm::cli {

// Who a run acts for and what proves it: his password, or his run key (read from `origem`).
struct TCredencialExecucao {
    enum class Prova { Senha, Chave };
    int usuario = 0;
    Prova prova = Prova::Senha;
    SecretText segredo;
    std::string origem;
};

// Runs the registered process `className` unattended on the database of `settings`, as a session
// at the desktop would hold it: the module's classes and data modules loaded, on behalf of the user
// the credential proves (none: an installation that keeps no users yet runs it as its
// administrator). `host` carries the settings file's host switches. Error when the database needs
// an upgrade, the user is unknown or inactive, his password or key does not prove him, or the run
// cannot start (see TUnattendedRun).
TUnattendedOutcome RunUnattended(const ConnectionSettings& settings, THostContext& host, const std::string& className,
                                 const nlohmann::ordered_json& parameters, const std::optional<TCredencialExecucao>& user);

// The help of `className` for `paymodule run CLASS --help`: its kind and caption, each named value
// it takes (kind, meaning, default, items) in the order they are applied, and the exit statuses.
// The screen is opened as a run opens it, with the company and competence of `parameters` (its
// defaults are theirs). Error for a class that is not registered or does not run unattended.
void DescribeUnattended(const ConnectionSettings& settings, THostContext& host, const std::string& className,
                        const nlohmann::ordered_json& parameters, const std::optional<TCredencialExecucao>& user,
                        std::ostream& out);

// Runs the tasks waiting in the queue (and those whose runner's lock passed) one by one, as the
// runner `runner`, each row held for `lockTimeout`; answers how many ran.
int RunQueue(const ConnectionSettings& settings, THostContext& host, const std::optional<TCredencialExecucao>& user,
             const std::string& runner, std::chrono::seconds lockTimeout);

// The report `className` opened and filled the same way, then each of its `outputs` pressed in
// turn (spExportaPDF, spExportaPDFColaborador ...): what each said and wrote.
std::vector<TUnattendedOutcome> RunUnattendedReport(const ConnectionSettings& settings, THostContext& host,
                                                    const std::string& className, const nlohmann::ordered_json& parameters,
                                                    const std::optional<TCredencialExecucao>& user,
                                                    const std::vector<std::string>& outputs);

// The run's occurrences, one a line ("Erro: ...", "Atenção: ...", "Informação: ..."), the line
// breaks of a message indented under it.
void PrintOccurrences(const TUnattendedOutcome& outcome, std::ostream& out);

}  // namespace pm::cli
