#pragma once
#include <string>
#include <string_view>

#include "platform/core/TDateTime_VEK.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/ui/TEdit.h"

namespace pm {

// What a date edit holds: a day "DD/MM/YYYY", a competence "MM/YYYY" or a year "YYYY".
enum class TTipoData { tdData, tdCompetencia, tdAno };

// The suite's date edit. Digits only, the slashes of the mask come by themselves; F2 brings the
// host's current date (or competence, or year), the space bar empties it. Left forwards, a value
// that is not a date of its kind is refused with "Data inválida!" (the edit keeps the focus and
// is marked inconsistent); left upwards nothing is checked (GetExitAcima).
class TEdit_Date_Padrao_VEK : public TEdit {
public:
    explicit TEdit_Date_Padrao_VEK(TComponent* owner);

    TTipoData Tipo() const { return tipo_; }
    void SetTipo(TTipoData tipo);
    bool AceitaVazio() const { return aceitaVazio_; }
    void SetAceitaVazio(bool accept) { aceitaVazio_ = accept; }
    // A date of zeros ("00/00/0000") stands for the empty date.
    bool AceitaZero() const { return aceitaZero_; }
    void SetAceitaZero(bool accept) { aceitaZero_ = accept; }
    // A day of the week-end is refused when left forwards, told as kSomenteSegundaASexta.
    bool SegundaASexta() const { return segundaASexta_; }
    void SetSegundaASexta(bool only) { segundaASexta_ = only; }
    static constexpr const char* kSomenteSegundaASexta = "Data inválida! Informe um dia de segunda a sexta-feira.";

    // No digit typed (or only zeros, when AceitaZero).
    bool IsEmpty() const;
    // The text is a value of the edit's kind, or empty.
    bool ValidaData() const;
    // What leaving it forwards would refuse it with ("Data inválida!", "Informe a data." when
    // empty and not accepted as such...), or nullptr when it holds an acceptable value.
    const char* Recusa() const;
    // The date; a competence gives its first day, a year its 1st of January. Empty when the
    // edit is empty; EConvertError naming the text when it is not a valid value.
    TDateTime_VEK GetData() const;
    void SetData(const TDateTime_VEK& date);
    TReferencia_VEK GetReferencia() const { return TReferencia_VEK::OfDate(GetData()); }

    // YYYYMM (a year edit gives December of the year, under which annual values are kept);
    // 0 when empty or invalid.
    int GetData_AnoMesBD() const;
    void SetData_AnoMesBD(int yyyymm);
    // Text YYYYMM.
    void SetData_AnoMes(std::string_view yyyymm);
    // YYYYMMDD; 0 when empty or invalid.
    int GetData_AnoMesDia() const;
    // "MMYYYY"; "" when empty or invalid.
    std::string GetData_MesAno() const;
    // "MM/DD/YYYY" for the text arguments of the managers; "" when empty or invalid.
    std::string GetData_Americano() const;
    int GetData_Ano() const;
    void SetData_Ano(std::string_view year);

    bool HandleKey(uint16_t key, TShiftState shift) override;
    void TypeChar(char32_t ch) override;
    void DoExit() override;

private:
    // The value of the text, or nullopt when it is not one; the empty date when blank.
    std::optional<TDateTime_VEK> Parse() const;
    std::string Format(const TDateTime_VEK& date) const;
    std::string WithMask(std::string_view digits) const;
    size_t MaxDigits() const;

    TTipoData tipo_ = TTipoData::tdData;
    bool aceitaVazio_ = true;
    bool aceitaZero_ = false;
    bool segundaASexta_ = false;
};

}  // namespace pm
