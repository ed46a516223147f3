#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "platform/vekmodule/TParametrosExecucao.h"
#include "platform/vekmodule/TUnattendedOutcome.h"

namespace pm {

class TComponent;
class TForm;

// Runs a registered process as an automated task does, nobody watching: opens it by class name
// (with the user's rights, as a menu opens it), fills its controls from named values as a person
// types them, presses spOK and collects its occurrences. The named values are a JSON object:
//
//   cod_empresa   the run's company (the host's company when it is a code) typed into edCODEMP
//   referencia    the run's competence YYYYMM (the host's competence), typed into edReferencia
//                 (a report's edREFFN)
//   respostas     the answers to the screen's questions: {"question as shown": "button caption"}
//   diretorio_rel the folder a report writes its files into
//   cod_processo, codthread_processo, cod_plano, enviar_email
//                 values of the scheduler for the tasks that read them; no control takes them
//   any other     the control of that name: an edit typed (text or integer), a check box (true,
//                 false, "TRUE", "FALSE"), a combo box or radio group (item text, or its position
//                 from 0); each is then left forwards (Tab), so its checks run
//
// The values go in the object's order, after cod_empresa and referencia. Error names the problem
// for an unknown class, a class the user may not open or that is no process, a value for a
// control the screen lacks or that takes no value, a value a control refuses (with the screen's
// message) and a question the values do not answer; what goes wrong while the process runs is in
// the outcome's occurrences. A report screen runs with no dialog and writes its PDF instead of
// showing it; a calculation screen enters its grid (calculating) and saves. A screen whose
// competence field is hidden (the vacation's) takes `referencia` as the host's competence. The host's company, competence and dialog service are the run's
// while it lasts and come back afterwards.
class TUnattendedRun {
public:
    // The screen is owned by `owner` (the host's application, or the task); its host context
    // gives the user, the class registry and the database.
    TUnattendedRun(TComponent& owner, const nlohmann::ordered_json& parameters);
    // Closes the screen and gives the host back its company, competence and dialog service.
    ~TUnattendedRun();
    TUnattendedRun(const TUnattendedRun&) = delete;
    TUnattendedRun& operator=(const TUnattendedRun&) = delete;

    // The named values of a text (a task's parameter column, a file): Error naming `origin` and
    // where the text stops being JSON, or that it holds no object.
    static nlohmann::ordered_json ReadParameters(const std::string& text, std::string_view origin);

    // Open, Fill and Execute.
    TUnattendedOutcome Run(std::string_view className);

    // The steps, for a task that drives a screen further itself: the screen opened (shown, a
    // process or a report set unattended), its controls filled, its spOK (a report's spExportaPDF)
    // pressed.
    TForm& Open(std::string_view className);
    void Fill();
    TUnattendedOutcome Execute();
    // Another output of a report (spExportaPDFColaborador ...): the button pressed, what the
    // report said and the files it wrote. Error for a screen that is no report or lacks it.
    TUnattendedOutcome Press(std::string_view button);
    TForm* Screen() const;
    // A scheduler's value as text ("" when not given).
    std::string Parameter(std::string_view name) const;
    // The named values the opened screen takes (Open declares them and checks the run's against them).
    const TParametrosExecucao& Parametros() const;

private:
    struct TState;
    std::unique_ptr<TState> state_;
};

}  // namespace pm
