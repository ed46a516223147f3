/*
 * Registers a company's reports with the portal and reports failures to a problem list. The status
 * window is optional: when given, its first text shows this step and is put back afterwards.
 * TextoCodigos builds a quoted list of codes.
 */
#include "platform/vekcontrols/TQTZ_trelatorios_empMGR.h"

#include <memory>

#include "platform/core/Error.h"
#include "platform/core/IListaProblemas.h"
#include "platform/vekcontrols/TGestaoWebZorel.h"
#include "platform/vekcontrols/TfrStatusProcesso.h"

namespace pm {

bool TQTZ_trelatorios_empMGR::EnviarConfiguracoesRelatorios(IListaProblemas& mensagens, TfrStatusProcesso* status, int empresa,
                                                             const std::string& codigos) const {
    // Common start of both failure messages; the cause is appended to it.
    const std::string falha = "Não foi possível registrar os relatórios " + codigos + " da empresa " + std::to_string(empresa) +
                              " no Vek Report: ";
    // the window tells this step meanwhile and then what it told before
    struct Passo {
        TfrStatusProcesso* status;
        std::string anterior;
        // Runs on every way out, including an exception from the sending step.
        ~Passo() {
            if (status != nullptr) status->SetTexto(0, anterior);
        }
    } passo{status, status != nullptr ? status->Texto(0) : std::string()};
    if (status != nullptr) {
        status->SetTexto(0, "Registrando os relatórios da empresa " + std::to_string(empresa) + " no Vek Report...");
        status->Update();
    }
    std::unique_ptr<TGestaoWebZorel> portal;
    // Only the portal's construction is guarded; an exception thrown while sending goes on to the
    // caller.
    try {
        portal = std::make_unique<TGestaoWebZorel>(owner_);
    } catch (const Error& e) {
        // the portal's settings missing or unreadable: the installation's to mend, told to the person
        mensagens.Problema(falha + e.what());
        return false;
    }
    // The company is set before sending.
    portal->FCodEmp = empresa;
    const bool registrado = portal->EnviaConfiguracoesRelatorios(codigos);
    // A refused registration does not throw: the portal's own message is passed on and the result
    // is false.
    if (!registrado) mensagens.Problema(falha + portal->FMensagem);
    return registrado;
}

// Quotes each code and separates them with commas: A1 and B2 give 'A1', 'B2'. No codes give an
// empty text.
std::string TQTZ_trelatorios_empMGR::TextoCodigos(std::initializer_list<std::string_view> codigos) {
    std::string texto;
    for (const std::string_view codigo : codigos) {
        if (!texto.empty()) texto += ", ";
        texto += "'";
        texto += codigo;
        texto += "'";
    }
    return texto;
}

}  // namespace pm
