#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/TDateTime_VEK.h"

namespace pm {

class DbContext;

// The day of a recurring service in a competence: its day of the month (the month's last day when
// the month is shorter). Kept to working days (Monday to Friday and no holiday of `feriados`), a
// day off moves to the working day before when `antecipa`, else after; never out of the month,
// so a move that would leave it goes the other way.
TDateTime_VEK DataServicoPeriodico(int competencia, int dia, bool apenasUteis, bool antecipa,
                                   const std::vector<TDateTime_VEK>& feriados);
// Its payment `dias` days after the service; kept to working days, a day off moves the same way
// (never before the service).
TDateTime_VEK DataPagamentoServicoPeriodico(const TDateTime_VEK& servico, int dias, bool apenasUteis, bool antecipa,
                                            const std::vector<TDateTime_VEK>& feriados);

// The recurring services of the contributors (KPX_BASE_TSERV_PERIODO): each gives one service
// entry (KPX_BASE_TSERVTERC) a month from its first competence to its last (0: open), generated
// up to the working competence.
class TLancamentoServicoPeriodoMGR {
public:
    struct Resultado {
        int gerados = 0;
        // The recurring services that could not give their entries, with why.
        std::vector<std::string> recusados;
    };

    // `competenciaAtual` (YYYYMM): the month an open generation goes up to.
    TLancamentoServicoPeriodoMGR(DbContext& db, int competenciaAtual) : db_(db), competenciaAtual_(competenciaAtual) {}

    // Generates the entries of the contributor's recurring services at the company (`sequencia` 0:
    // all of them) for the months from `inicio` to `fim` (empty: from the recurring service's first
    // month, up to the working competence) that none was generated for yet, in one transaction.
    // A month once generated is not generated again, even when its entry was deleted since.
    Resultado LancaServicos(int empresa, int terceiro, int sequencia, const TDateTime_VEK& inicio, const TDateTime_VEK& fim);
    // The same for every contributor with recurring services at the companies and of the
    // contributors given (empty: all), for the month `competencia` (YYYYMM).
    Resultado LancaServicos(const std::vector<int64_t>& empresas, const std::vector<int64_t>& terceiros, int competencia);

private:
    DbContext& db_;
    int competenciaAtual_;
};

}  // namespace pm
