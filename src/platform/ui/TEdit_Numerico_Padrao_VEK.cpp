/*
 * Holds a number as formatted text. Parse reads the text under the edit's limits, and SetValor
 * writes a value with decimais_ places. The limits apply when the text is read, not while it is
 * typed; a forward exit asks Recusa, then aborts or shows the value formatted.
 */
#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"

#include "platform/core/EConvertError.h"
#include "platform/core/Error.h"
#include "platform/core/Texts.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EAbort.h"

namespace pm {

TEdit_Numerico_Padrao_VEK::TEdit_Numerico_Padrao_VEK(TComponent* owner) : TEdit(owner) {
    SetAlignment(TAlignment::taRightJustify);
    SetValor(Currency::Zero());
}

void TEdit_Numerico_Padrao_VEK::SetDecimais(int decimals) {
    if (decimals < 0 || decimals > 4) throw Error(Name() + ": casas decimais de 0 a 4");
    // Read under the old count: once decimais_ is 1, Parse would refuse "1,25". An invalid text
    // stays as it is.
    const auto value = Parse();
    decimais_ = decimals;
    if (value) SetValor(*value);
}

std::optional<Currency> TEdit_Numerico_Padrao_VEK::Parse() const {
    const std::string_view text = Trim(Text());
    if (text.empty()) return Currency::Zero();
    const auto comma = text.find(',');
    // Extra decimals are refused, not rounded: with 2 decimals, "1,234" has three after the comma.
    if (comma != std::string_view::npos && text.size() - comma - 1 > static_cast<size_t>(decimais_)) return std::nullopt;
    // Catches "12,", which passes the test above because no digit follows the comma.
    if (comma != std::string_view::npos && decimais_ == 0) return std::nullopt;
    auto value = Currency::TryParse(text);
    if (!value) return std::nullopt;
    if (value->Sign() < 0 && !aceitaNegativo_) return std::nullopt;
    // Integer digits beyond the edit's size are refused, not cut.
    if (digitos_ > 0 && digitos_ < 15) {
        int64_t limit = 1;
        // The limit is 10 to the power of digitos_: with 3 it is 1000, so 999 passes and 1000 does
        // not.
        for (int i = 0; i < digitos_; ++i) limit *= 10;
        if (value->Abs().IntegerPart() >= limit) return std::nullopt;
    }
    return value;
}

Currency TEdit_Numerico_Padrao_VEK::GetValor() const {
    auto value = Parse();
    if (!value) throw EConvertError("Valor inválido em " + Name() + ": \"" + Text() + "\"");
    return *value;
}

void TEdit_Numerico_Padrao_VEK::SetValor(Currency value) { SetText(value.ToString(decimais_, true)); }

std::string TEdit_Numerico_Padrao_VEK::Recusa() const {
    // Tested before Parse, which reads an empty text as zero.
    if (IsEmpty()) return aceitaVazio_ ? std::string() : "Informe o valor.";
    if (Parse()) return {};
    // The sample follows the decimals: "1.234,56" for 2, "1.234" for 0.
    const std::string exemplo = "1.234" + (decimais_ > 0 ? "," + std::string("5678").substr(0, static_cast<size_t>(decimais_)) : "");
    // Read without the edit's limits, to tell a number with an unwanted sign from other refused
    // texts.
    const auto numero = Currency::TryParse(Trim(Text()));
    const bool negativo = numero && numero->Sign() < 0 && !aceitaNegativo_;
    return "Valor inválido: \"" + std::string(Trim(Text())) + "\". Informe um número " + (negativo ? "sem sinal, " : "") +
           "como " + exemplo + ".";
}

void TEdit_Numerico_Padrao_VEK::DoExit() {
    if (!GetExitAcima()) {
        if (const std::string recusa = Recusa(); !recusa.empty()) {
            SetInconsistente(true);
            DlgWarOk(this, recusa);
            Abort();
        }
        SetInconsistente(false);
        // An accepted empty text parses as zero and is shown as such. An override of Recusa may
        // accept only texts that Parse can read, as the result is used directly.
        SetValor(*Parse());
    }
    TEdit::DoExit();
}

}  // namespace pm
