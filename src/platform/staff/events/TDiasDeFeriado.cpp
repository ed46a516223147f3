#include "platform/staff/events/TDiasDeFeriado.h"

#include <algorithm>

#include "platform/staff/events/TFeriadosMGR.h"

namespace pm {

TDiasDeFeriado::TDiasDeFeriado(DbContext& db) : feriados_(TFeriadosMGR::CreateMgr(db, nullptr)) {}

TDiasDeFeriado::~TDiasDeFeriado() = default;

std::vector<TDateTime_VEK> TDiasDeFeriado::Dias(int company, int employee, const TDateTime_VEK& first,
                                                const TDateTime_VEK& last) {
    auto periodo = periodos_.find({first, last});
    if (periodo == periodos_.end()) {
        feriados_->SelectFer(first, last);
        periodo = periodos_.emplace(std::pair(first, last), feriados_->GetFeriados()).first;
    }
    const std::pair chave(company, first.GetAnoMes());
    auto local = locais_.find(chave);
    if (local == locais_.end()) local = locais_.emplace(chave, feriados_->GetLocalFeriados(company, 0, first)).first;
    THolidayPlace lugar = local->second;
    // the employee's union decides only among union holidays: a period without any needs none
    const bool sindicais = std::any_of(periodo->second.begin(), periodo->second.end(),
                                       [](const THoliday& h) { return h.unionCode > 0; });
    if (employee > 0 && sindicais) lugar.unionCode = feriados_->GetSindicatoFeriados(company, employee, first);
    return GetDiasDeFeriado(periodo->second, lugar);
}

}  // namespace pm
