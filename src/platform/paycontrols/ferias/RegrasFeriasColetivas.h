#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"

namespace pm {

// The labour-law rules on the dates of a collective vacation, as pure functions: the payment date
// proposed from the start (CLT art. 145), the start-day checks of the screen and the notes of the
// run (art. 134, §§ 1 and 3). Whose holidays and rest days count is the caller's answer.

using TPerguntaDia = std::function<bool(const TDateTime_VEK&)>;

// "Atenção!" box of the screen and its part in the run's notes (art. 134, § 3).
extern const char* const C_AVISO_DOIS_DIAS_TELA;
extern const char* const C_REFORMA_ART134_P1;

// `dias` days back from `dia` (not counting it), counting only Monday to Friday that are not
// `feriado` (none given: weekdays only).
TDateTime_VEK DiaUtilAntes(const TDateTime_VEK& dia, int dias, const TPerguntaDia& feriado = {});

// The payment date shown before a start is typed: the second weekday before it, holidays aside.
TDateTime_VEK DataPagamentoInicialColetivas(const TDateTime_VEK& inicio);
// The payment proposed when the start is left: two working days before it (company holidays
// skipped), a Monday start counting itself, so that it is paid on the Friday before.
TDateTime_VEK PropoeDataPagamentoColetivas(const TDateTime_VEK& inicio, const TPerguntaDia& feriadoEmpresa);

// What the screen shows when the start is left: the "Atenção!" box once per day that breaks the
// two-day rule, then, on a holiday start, the question with the working days before and after.
struct TVerificacaoInicioColetivas {
    int avisos = 0;
    bool feriado = false;
    TDateTime_VEK diaUtilAnterior;  // filled when `feriado`
    TDateTime_VEK diaUtilSeguinte;
};
// `descanso`: a weekly rest day of the typed employee; `feriado`: a holiday of the typed company
// (or of his union); `diaUtil`: a working day for the alternatives of a holiday start.
TVerificacaoInicioColetivas VerificaInicioColetivas(const TDateTime_VEK& inicio, const TPerguntaDia& descanso,
                                                    const TPerguntaDia& feriado, const TPerguntaDia& diaUtil);

// A rule of the split broken: its text (" ficou com ..."), and whether the vacation may not be
// given at all, being a fourth enjoyment of the period (art. 134, § 1: up to three).
struct TRegraParcelamento {
    std::string texto;
    bool impede = false;
};
// The split of the 2017 reform for a collective vacation of `dias` days in a period whose earlier
// enjoyments were `concedidos`: the rule broken, nothing when kept.
std::optional<TRegraParcelamento> RegraParcelamentoColetivas(Currency dias, const std::vector<Currency>& concedidos);
// The run's note of that rule: `quem` is "Empresa: 00001. Colaborador: 000002 - Nome".
std::string NotaParcelamentoColetivas(const std::string& quem, const std::string& iniPerAquis,
                                      const std::string& fimPerAquis, const std::string& regra);

// The run's notes of the two-day rule for one employee: `descanso` answers the rest days of the
// day's month (nullopt: he has no timetable, told once); `feriado` the company's holidays.
std::vector<std::string> NotasDoisDiasColetivas(const std::string& quem, const TDateTime_VEK& inicio,
                                                const std::function<std::optional<bool>(const TDateTime_VEK&)>& descanso,
                                                const TPerguntaDia& feriado);

}  // namespace pm
