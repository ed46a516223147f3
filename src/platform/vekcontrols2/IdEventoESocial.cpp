#include "platform/vekcontrols2/IdEventoESocial.h"

#include <fmt/format.h>

#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/vekcontrols2/TEmpregadorESocial.h"

namespace pm {

std::string MontaIdEvento(int tpInsc, std::string_view nrInsc, DbTimestamp momento, int64_t sequencia) {
    const auto dia = std::chrono::floor<std::chrono::days>(momento);
    const std::chrono::year_month_day ymd{dia};
    const std::chrono::hh_mm_ss hora{std::chrono::floor<std::chrono::seconds>(momento - dia)};
    std::string inscricao(nrInsc.substr(0, 14));
    inscricao.resize(14, '0');
    return fmt::format("ID{}{}{:04}{:02}{:02}{:02}{:02}{:02}{:05}", tpInsc, inscricao, static_cast<int>(ymd.year()),
                       static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), hora.hours().count(),
                       hora.minutes().count(), hora.seconds().count(), sequencia % 100000);
}

std::string NovoIdEvento(Transaction& t, const TEmpregadorESocial& empregador) {
    const DbRows r = t.Query("select next value for GEN_KPX_ESOCIAL_IDEVENTO, current_timestamp from RDB$DATABASE");
    return MontaIdEvento(empregador.tpInsc, empregador.nrInsc, r.rows[0][1].AsTimestamp(), r.rows[0][0].AsInt64());
}

}  // namespace pm
