#pragma once
#include <chrono>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/ui/TComponent.h"
#include "platform/vekmodule/TParametrosExecucao.h"

namespace pm {

class DbContext;

// The base of the automated tasks of the scheduler: a registered class (kind Task) created by
// name, given its named values (a JSON object) and executed. Runs from `paymodule run` and from
// the task queue (TFilaAutoThread); what it tells goes to the task log.
class TAutoThreadPadrao : public TComponent {
public:
    explicit TAutoThreadPadrao(TComponent* owner);

    void SetParametros(nlohmann::ordered_json parametros, int codFila = 0);
    // A named value as text: a text as it is, a number or flag as written, "" when not given.
    std::string GetParametro(std::string_view nome) const;
    // The named value as a whole number, or `padrao` when it is not one.
    int GetParametroInteiro(std::string_view nome, int padrao = 0) const;
    int CodFila() const { return codFila_; }
    const nlohmann::ordered_json& Parametros() const { return parametros_; }

    // The named values the task takes: the scheduler's (company, competence, process codes) and
    // its own. The executor checks a run's values against them before the task starts.
    virtual TParametrosExecucao DeclaraParametros() const;

    // The task runs on the main loop (it drives screens) rather than beside it.
    virtual bool DeveSincronizarThread() const { return false; }
    virtual void Execute() = 0;

    // A line of the task log.
    void Log(std::string_view texto);
    DbContext& Db() const;

    // Waits, the main loop running, until `pronto` answers true or `limite` passed; answers
    // whether it became ready. Never a sleep that holds the loop.
    bool EsperaAte(const std::function<bool()>& pronto, std::chrono::milliseconds limite);

protected:
    // Frees what the task made (the screen it drives) when the step ends, also after an error.
    struct TLiberaAoFim {
        TComponent& dono;
        TComponent* componente;
        ~TLiberaAoFim() { dono.DestroyComponent(componente); }
    };

private:
    nlohmann::ordered_json parametros_ = nlohmann::ordered_json::object();
    int codFila_ = 0;
};

}  // namespace pm
