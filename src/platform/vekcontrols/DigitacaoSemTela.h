#pragma once
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace pm {

class TForm;
class TWinControl;

// Why a control did not take the value an unattended run gave it.
struct TRecusaDigitacao {
    std::string texto;
    // The control's own check kept the focus on it: what the screen said meanwhile is the reason,
    // else what the field itself marks (a date edit's "Data inválida!"), else what it holds now.
    bool ficouNoCampo = false;
    std::string motivoDoCampo{};
    // The reason as the run tells it, `dito` what the screen said meanwhile.
    std::string Texto(const std::string& dito = {}) const;
};

// A value as a person gives it, typed into `controle` of `tela` and the control left forwards so
// that its check runs: a check box takes true or false ("TRUE", "FALSE"), a combo box or radio
// group its item's text or its position from 0, an edit or memo a text or a whole number (a number
// with decimals as typed, "12,5"; a competence field also AAAAMM). Nothing when the control took
// it and let the focus go on (a control that is the only one to go to keeps it); else why, the
// control named as `nome` followed by `onde` (" da janela ...", or nothing).
std::optional<TRecusaDigitacao> DigitaValor(TForm& tela, TWinControl& controle, const std::string& nome,
                                            const nlohmann::ordered_json& valor, const std::string& onde = {});

// The value as the characters a person types: a text as it is, a whole number in digits, a number
// with decimals with its decimal comma. Error naming `nome` for any other kind.
std::string TextoDigitado(const std::string& nome, const nlohmann::ordered_json& valor);

}  // namespace pm
