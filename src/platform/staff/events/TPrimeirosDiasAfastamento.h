#pragma once
#include <optional>
#include <vector>

#include "platform/core/TDateTime_VEK.h"

namespace pm {

// A leave (KPX_EMP_TSITCOL) as the calculations reckon its days.
struct TAfastamento {
    TDateTime_VEK inicio;          // BDDATAINISEFIP: the first day away
    TDateTime_VEK inicioSituacao;  // BDDATAINISIT: the situation's own start; empty: the first day away
    TDateTime_VEK fim;             // BDDATAFIMSIT: the last day away; empty: still away
    int carencia = 0;              // BDCARENSIT of its kind's rule in force on the first day away
};

// Some days of a leave, both ends included; `fim` empty: up to the leave's end, still open.
struct TDiasDoAfastamento {
    TDateTime_VEK inicio;
    TDateTime_VEK fim;
};

// The first days of a leave for illness or accident belong to the employer: during the first
// fifteen consecutive days away the company pays the employee his full salary, and the social
// security's benefit starts on the sixteenth (Lei 8.213/1991 art. 60 § 3; a work accident the
// same). Every calculation that counts the days of a leave asks this one rule which of them are
// salary and which are not.
class TPrimeirosDiasAfastamento {
public:
    // The days the employer pays: from the first day away up to the day before the situation's
    // own start, at most its kind's waiting days, never past the leave's end. None for a kind
    // without waiting days (maternity, unpaid leave ...) or a situation that starts on the first
    // day away (one continuing an earlier leave that reached the benefit).
    static std::optional<TDiasDoAfastamento> DoEmpregador(const TAfastamento& afastamento);

    // The days of the leave without salary (the benefit's, or all of an unpaid leave): those after
    // the employer's; none when the employer's days cover the whole leave.
    static std::optional<TDiasDoAfastamento> SemSalario(const TAfastamento& afastamento);

    // The situation's own start of a new leave first away on `inicio`, of a kind of `carencia`
    // waiting days. A leave for the same illness within 60 days of the end of earlier ones
    // (`anteriores`, the leaves it arises from) continues them (Decreto 3.048/1999 art. 75
    // §§ 3 to 5): the employer pays only what they left of the waiting days, the days add up;
    // none when one of them reached the benefit, which is then extended from the first day away.
    static TDateTime_VEK InicioDaSituacao(const TDateTime_VEK& inicio, int carencia,
                                          const std::vector<TAfastamento>& anteriores);
};

}  // namespace pm
