#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/ui/IModalRunner.h"

namespace pm {

class TApplication;
class TWinControl;

// An unattended run's hand at the modal dialog its screen opens (see TValoresDialogoSemTela):
// while it lives it is the application's modal runner. The dialog shown, it types the values into
// the dialog's controls in the dialog's tab order, each left forwards so its check runs, and
// presses the button `confirmar`. A name the dialog lacks, a value of the wrong kind or one a
// control refuses, and a confirmation the dialog refuses leave the dialog cancelled, the reason
// told through the dialog service after the dialog's own message; given no values it is cancelled
// naming the controls the dialog takes. Any other modal screen opened meanwhile is a fault.
class TDialogoSemTela : public IModalRunner {
public:
    // `nomeValores`: the run's name of the values, as the messages tell it.
    TDialogoSemTela(TApplication& app, std::string nomeValores, std::optional<nlohmann::ordered_json> valores,
                    std::string confirmar);
    ~TDialogoSemTela() override;
    TDialogoSemTela(const TDialogoSemTela&) = delete;
    TDialogoSemTela& operator=(const TDialogoSemTela&) = delete;

    void RunModal(TForm& dialogo) override;

private:
    // False when the control refused the value, the reason told.
    bool Digita(TForm& dialogo, TWinControl& controle, const std::string& nome, const nlohmann::ordered_json& valor);
    void Recusa(TForm& dialogo, const std::string& motivo);

    TApplication& app_;
    IModalRunner* anterior_;
    std::string nomeValores_;
    std::optional<nlohmann::ordered_json> valores_;
    std::string confirmar_;
    TForm* dialogo_ = nullptr;
};

}  // namespace pm
