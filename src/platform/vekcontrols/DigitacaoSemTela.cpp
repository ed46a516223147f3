#include "platform/vekcontrols/DigitacaoSemTela.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/Error.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/core/Texts.h"
#include "platform/ui/EUserActionRefused.h"
#include "platform/ui/Events.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TMemo.h"
#include "platform/ui/TRadioGroup.h"

namespace pm {

namespace {

using nlohmann::ordered_json;

std::string Entre(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Every typed character is in the text, in order: what a mask adds (the slashes of a date) or a
// format puts around (thousands, decimals) does not count; the case the control gives does not either.
bool Contido(std::string_view typed, std::string_view text) {
    const std::u32string digitado = DecodeUtf8(ToUpper(typed));
    const std::u32string ficou = DecodeUtf8(ToUpper(text));
    size_t at = 0;
    for (char32_t c : digitado) {
        at = ficou.find(c, at);
        if (at == std::u32string::npos) return false;
        ++at;
    }
    return true;
}

// The item a person picks: by its text, or by its position from 0; -1 when there is none such.
int Item(const ordered_json& value, const TStrings& items) {
    if (value.is_number_integer()) {
        const long long index = value.get<long long>();
        return index < 0 || index >= items.Count() ? -1 : static_cast<int>(index);
    }
    return value.is_string() ? items.IndexOf(value.get<std::string>()) : -1;
}

// AAAAMM as a competence field shows it, "MM/AAAA"; the value as it is otherwise.
std::string ComoCompetencia(const std::string& typed) {
    if (typed.size() != 6 || OnlyDigits(typed) != typed) return typed;
    const std::optional<TReferencia_VEK> periodo = TReferencia_VEK::TryParse(typed.substr(4) + typed.substr(0, 4));
    return periodo && !periodo->IsEmpty() ? periodo->GetParseToStr(FmtMonthYear) : typed;
}

}  // namespace

std::string TextoDigitado(const std::string& nome, const ordered_json& valor) {
    if (valor.is_string()) return valor.get<std::string>();
    if (valor.is_number_integer()) return std::to_string(valor.get<long long>());
    if (valor.is_number()) {
        std::string text = valor.dump();
        std::replace(text.begin(), text.end(), '.', ',');
        return text;
    }
    throw Error("O valor de " + Entre(nome) + " deve ser um texto ou um número, não " + valor.dump());
}

std::optional<TRecusaDigitacao> DigitaValor(TForm& tela, TWinControl& controle, const std::string& nome, const ordered_json& valor,
                                            const std::string& onde) {
    const std::string quem = Entre(nome) + onde;
    try {
        if (auto* caixa = dynamic_cast<TCheckBox*>(&controle)) {
            const std::string texto = valor.is_string() ? ToUpper(valor.get<std::string>()) : std::string();
            if (!valor.is_boolean() && texto != "TRUE" && texto != "FALSE")
                return TRecusaDigitacao{quem + " (caixa de marcação) espera true ou false, não " + valor.dump()};
            const bool marcar = valor.is_boolean() ? valor.get<bool>() : texto == "TRUE";
            caixa->UserFocus();
            if (caixa->Checked() != marcar) caixa->UserClick();
        } else if (dynamic_cast<TComboBox*>(&controle) != nullptr || dynamic_cast<TRadioGroup*>(&controle) != nullptr) {
            auto* combo = dynamic_cast<TComboBox*>(&controle);
            auto* grupo = dynamic_cast<TRadioGroup*>(&controle);
            const TStrings& itens = combo != nullptr ? combo->Items() : grupo->Items();
            const int item = Item(valor, itens);
            if (item < 0) {
                std::string lista;
                for (int i = 0; i < itens.Count(); ++i) lista += (lista.empty() ? "" : ", ") + Entre(itens[i]);
                return TRecusaDigitacao{quem + " não tem o item " + valor.dump() + " (itens: " + lista + ")"};
            }
            if (combo != nullptr) combo->UserSelect(item);
            else grupo->UserSelect(item);
        } else if (dynamic_cast<TEdit*>(&controle) != nullptr || dynamic_cast<TMemo*>(&controle) != nullptr) {
            if (!valor.is_string() && !valor.is_number())
                return TRecusaDigitacao{quem + " espera um texto ou um número, não " + valor.dump()};
            std::string digitado = TextoDigitado(nome, valor);
            auto* data = dynamic_cast<TEdit_Date_Padrao_VEK*>(&controle);
            if (data != nullptr && data->Tipo() == TTipoData::tdCompetencia) digitado = ComoCompetencia(digitado);
            controle.UserType(digitado);
            // a character the control's filter or length dropped would change the value unseen
            if (!Contido(digitado, controle.Text()))
                return TRecusaDigitacao{quem + " não aceitou o que foi digitado: " + Entre(digitado) + " ficou " + Entre(controle.Text())};
        } else {
            return TRecusaDigitacao{"O controle " + quem + " (" + controle.ClassName() + ") não recebe valores"};
        }
        if (tela.FocusedControl() == &controle) controle.UserKey(VK_TAB);
    } catch (const EUserActionRefused& recusa) {
        return TRecusaDigitacao{"O valor de " + quem + " não pôde ser informado: " + recusa.what()};
    }
    // A check that refuses the value keeps the focus on the control (one that is the only control
    // to go to has nowhere else to go).
    const TWinControl* proximo = tela.FindNextControl(&controle, true);
    if (tela.FocusedControl() != &controle || proximo == nullptr || proximo == &controle) return std::nullopt;
    TRecusaDigitacao recusa{quem + " recusou o valor " + valor.dump(), true};
    // a date edit refuses by itself, marking the field rather than saying it in a box
    if (auto* data = dynamic_cast<TEdit_Date_Padrao_VEK*>(&controle); data != nullptr && data->Recusa() != nullptr)
        recusa.motivoDoCampo = data->Recusa();
    else
        recusa.motivoDoCampo = "(ficou " + Entre(controle.Text()) + ")";
    return recusa;
}

std::string TRecusaDigitacao::Texto(const std::string& dito) const {
    if (!ficouNoCampo) return texto;
    if (!dito.empty()) return texto + ": " + dito;
    return texto + (motivoDoCampo.starts_with("(") ? " " : ": ") + motivoDoCampo;
}

}  // namespace pm
