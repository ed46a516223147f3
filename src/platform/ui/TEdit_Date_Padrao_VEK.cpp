/*
 * Edits a day, a month or a year as masked text. The text is the only store of the value: Parse
 * reads it as a date and Format writes it back, both by tipo_, and the getters build on Parse.
 * Typing strips the mask, changes the digits and builds the mask again. A forward exit asks
 * Recusa, then either aborts or rewrites the text in full form before the base exit.
 */
#include "platform/ui/TEdit_Date_Padrao_VEK.h"

#include "platform/core/EConvertError.h"
#include "platform/core/Texts.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EAbort.h"

namespace pm {

namespace {

// What differs between the kinds: the most digits typed and the two refusal messages. The messages
// are string literals, so Recusa can return their pointers after this struct is gone.
struct KindInfo {
    size_t digits;
    const char* invalid;
    const char* missing;
};

KindInfo Info(TTipoData tipo) {
    switch (tipo) {
        case TTipoData::tdData: return {8, "Data inválida!", "Informe a data."};
        case TTipoData::tdCompetencia: return {6, "Competência inválida!", "Informe a competência."};
        case TTipoData::tdAno: return {4, "Ano inválido!", "Informe o ano."};
    }
    // Reached only by a value outside the enumeration, which is treated as a day.
    return {8, "Data inválida!", "Informe a data."};
}

}  // namespace

TEdit_Date_Padrao_VEK::TEdit_Date_Padrao_VEK(TComponent* owner) : TEdit(owner) {}

void TEdit_Date_Padrao_VEK::SetTipo(TTipoData tipo) {
    tipo_ = tipo;
    // The old text would be read by the rules of the new kind, so it is dropped; set the kind
    // before the value.
    SetText("");
}

size_t TEdit_Date_Padrao_VEK::MaxDigits() const { return Info(tipo_).digits; }

std::string TEdit_Date_Padrao_VEK::WithMask(std::string_view digits) const {
    std::string text;
    for (size_t i = 0; i < digits.size(); ++i) {
        // The slash goes in before the digit at these positions, so it shows up with the digit
        // after it: a day "05" stays "05", "050" becomes "05/0" and "05032024" becomes
        // "05/03/2024".
        const bool slash = tipo_ == TTipoData::tdData ? (i == 2 || i == 4) : (tipo_ == TTipoData::tdCompetencia && i == 2);
        if (slash) text += '/';
        text += digits[i];
    }
    return text;
}

bool TEdit_Date_Padrao_VEK::IsEmpty() const {
    const std::string digits = OnlyDigits(Text());
    // A text without digits, such as "//", counts as empty and not as invalid.
    if (digits.empty()) return true;
    return aceitaZero_ && digits.find_first_not_of('0') == std::string::npos;
}

std::optional<TDateTime_VEK> TEdit_Date_Padrao_VEK::Parse() const {
    // The empty date is a valid result, distinct from nullopt, so callers test both before they
    // use the year or month.
    if (IsEmpty()) return TDateTime_VEK();
    const std::string_view text = Trim(Text());
    const bool onlyDigits = OnlyDigits(text).size() == text.size();
    switch (tipo_) {
        case TTipoData::tdData: {
            // Typed without the mask ("05032024") or with it ("5/3/2024", "05/03/2024").
            const std::string masked = onlyDigits && text.size() == 8 ? WithMask(text) : std::string(text);
            return TDateTime_VEK::TryParse(masked);
        }
        case TTipoData::tdCompetencia: {
            auto ref = TReferencia_VEK::TryParse(text);
            // An empty edit has already returned above, so an empty reference here comes from
            // digits that name no month and is invalid.
            if (!ref || ref->IsEmpty()) return std::nullopt;
            return ref->GetPriDiaToDate();
        }
        case TTipoData::tdAno: {
            // Four digits exactly: "24" is refused, not completed, and the conversion below cannot
            // overflow.
            if (!onlyDigits || text.size() != 4) return std::nullopt;
            return TDateTime_VEK::TryFromYmd(std::stoi(std::string(text)), 1, 1);
        }
    }
    return std::nullopt;
}

std::string TEdit_Date_Padrao_VEK::Format(const TDateTime_VEK& date) const {
    if (date.IsEmpty()) return {};
    switch (tipo_) {
        case TTipoData::tdData: return date.ToString();
        case TTipoData::tdCompetencia: return date.GetParseToStr(FmtMonthYear);
        case TTipoData::tdAno: return date.GetParseToStr(FmtYear);
    }
    return {};
}

bool TEdit_Date_Padrao_VEK::ValidaData() const { return Parse().has_value(); }

TDateTime_VEK TEdit_Date_Padrao_VEK::GetData() const {
    auto date = Parse();
    if (!date) throw EConvertError(std::string(Info(tipo_).invalid) + " " + Name() + ": \"" + Text() + "\"");
    return *date;
}

// The text keeps just what the kind shows: 15/03/2024 set in a competence edit becomes "03/2024",
// and GetData then gives 01/03/2024. An empty date clears the edit.
void TEdit_Date_Padrao_VEK::SetData(const TDateTime_VEK& date) { SetText(Format(date)); }

int TEdit_Date_Padrao_VEK::GetData_AnoMesBD() const {
    auto date = Parse();
    if (!date || date->IsEmpty()) return 0;
    // Parse gives January for a year edit, so the month is put in by hand: 2024 * 100 + 12 =
    // 202412.
    return tipo_ == TTipoData::tdAno ? date->Year() * 100 + 12 : date->GetAnoMes();
}

void TEdit_Date_Padrao_VEK::SetData_AnoMesBD(int yyyymm) {
    // Zero clears the edit; 202405 becomes 1 May 2024, which a competence edit shows as "05/2024".
    SetData(yyyymm == 0 ? TDateTime_VEK() : TReferencia_VEK(yyyymm).GetPriDiaToDate());
}

void TEdit_Date_Padrao_VEK::SetData_AnoMes(std::string_view yyyymm) {
    const std::string digits(Trim(yyyymm));
    if (digits.empty()) {
        SetText("");
        return;
    }
    // Tested before the conversion, since stoi stops at the first other character and would read
    // "2024/05" as 2024.
    if (OnlyDigits(digits).size() != digits.size()) throw EConvertError("Competência AAAAMM inválida: \"" + digits + "\"");
    SetData_AnoMesBD(std::stoi(digits));
}

int TEdit_Date_Padrao_VEK::GetData_AnoMesDia() const {
    auto date = Parse();
    return date ? date->ToInt() : 0;
}

std::string TEdit_Date_Padrao_VEK::GetData_MesAno() const {
    auto date = Parse();
    return date ? date->GetParseToStr(FmtMonthYearDigits) : std::string();
}

std::string TEdit_Date_Padrao_VEK::GetData_Americano() const {
    auto date = Parse();
    return date ? date->GetDataFormatoAmericano() : std::string();
}

int TEdit_Date_Padrao_VEK::GetData_Ano() const {
    auto date = Parse();
    return date && !date->IsEmpty() ? date->Year() : 0;
}

void TEdit_Date_Padrao_VEK::SetData_Ano(std::string_view year) {
    const std::string digits(Trim(year));
    if (digits.empty()) {
        SetText("");
        return;
    }
    // A year edit uses January, the other kinds December: "2024" shows as "12/2024" in a
    // competence edit and "01/12/2024" in a day edit.
    auto date = TDateTime_VEK::TryFromYmd(std::stoi(digits), tipo_ == TTipoData::tdAno ? 1 : 12, 1);
    if (OnlyDigits(digits).size() != digits.size() || !date) throw EConvertError("Ano inválido: \"" + digits + "\"");
    SetData(*date);
}

bool TEdit_Date_Padrao_VEK::HandleKey(uint16_t key, TShiftState shift) {
    if (key == VK_F2 && shift.Empty() && !ReadOnly()) {
        TApplication& app = TApplication::For(*this);
        // A competence edit takes the application's current reference; the other kinds take its
        // current date, of which a year edit shows the year.
        SetData(tipo_ == TTipoData::tdCompetencia ? TReferencia_VEK(app.CurrentReference()).GetPriDiaToDate() : app.CurrentDate());
        return true;
    }
    return TEdit::HandleKey(key, shift);
}

void TEdit_Date_Padrao_VEK::TypeChar(char32_t ch) {
    if (ReadOnly()) return;
    // Editing works on the bare digits, so Backspace does not stop at a slash: "05/0" loses its
    // last digit and becomes "05". TEdit::TypeChar is not called, so AcceptChar, the length limit
    // and the character case play no part here.
    std::string digits = OnlyDigits(Text());
    if (ch == U' ') {
        SetText("");
        return;
    }
    if (ch == 8) {
        if (!digits.empty()) digits.pop_back();
    } else if (ch >= U'0' && ch <= U'9' && digits.size() < MaxDigits()) {
        digits += static_cast<char>(ch);
    } else {
        return;
    }
    SetText(WithMask(digits));
}

const char* TEdit_Date_Padrao_VEK::Recusa() const {
    const KindInfo info = Info(tipo_);
    const auto date = Parse();
    // Comes first because the tests below read the date, which an invalid text does not have.
    if (!date) return info.invalid;
    if (date->IsEmpty() && !aceitaVazio_) return info.missing;
    // Days 1 and 7 are the week-end. The empty date has no weekday to test and passes here.
    if (segundaASexta_ && tipo_ == TTipoData::tdData && !date->IsEmpty() &&
        (date->GetDiaDaSemana() == 1 || date->GetDiaDaSemana() == 7))
        return kSomenteSegundaASexta;
    return nullptr;
}

void TEdit_Date_Padrao_VEK::DoExit() {
    // Upward exits neither check nor reformat the text, and leave the inconsistency mark alone.
    if (!GetExitAcima()) {
        if (const char* refusal = Recusa()) {
            SetInconsistente(true);
            DlgWarOk(this, refusal);
            Abort();
        }
        SetInconsistente(false);
        // Recusa found no fault, so Parse has a value to read here. Writing it back completes the
        // text, "5/3/2024" becoming "05/03/2024"; an empty value leaves the text as it is.
        if (const auto date = Parse(); !date->IsEmpty()) SetText(Format(*date));
    }
    TEdit::DoExit();
}

}  // namespace pm
