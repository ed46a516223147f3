#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/core/Error.h"

namespace pm {

// A screen whose work opens a modal dialog that a person completes before the work goes on (the
// additional data of a new complementary payroll). Nobody is there in an unattended run: the run
// hands the screen, before it executes, the values it holds under NomeValoresDialogo(), an object
// of the dialog's control names and their values as a person gives them (an edit a text or an
// integer, a check box true or false, a combo box or radio group its item's text or its position
// from 0; {} confirms the dialog as it opens). When the dialog opens the screen types them in the
// dialog's tab order, each control left forwards so its check runs, and presses the dialog's
// confirmation (TDialogoSemTela). A value or a confirmation the dialog refuses stops the work with
// the dialog's message; run unattended without the values, the work stops naming them.
class TValoresDialogoSemTela {
public:
    virtual ~TValoresDialogoSemTela() = default;

    // The name of the run's value that holds the dialog's values.
    virtual std::string NomeValoresDialogo() const = 0;

    // Error when they are no object: nothing of them could be typed.
    void SetValoresDialogo(nlohmann::ordered_json valores) {
        if (!valores.is_object())
            throw Error("\"" + NomeValoresDialogo() + "\" deve ser um objeto: {\"controle da janela\": valor, ...}, não " +
                        valores.dump());
        valores_ = std::move(valores);
    }
    // Nothing when the run gave none.
    const std::optional<nlohmann::ordered_json>& ValoresDialogo() const { return valores_; }

private:
    std::optional<nlohmann::ordered_json> valores_;
};

}  // namespace pm
