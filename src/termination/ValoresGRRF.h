#pragma once
#include <string>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"

namespace pm {

// Which GRRF report a termination's values are for: a preview, or a real termination (whose
// 13th salary and vacation count only when its month's payroll had them in its FGTS base).
enum class TRelatorioGRRF { Previa, Real };

// A pay item of the termination's month: its classification and value.
struct TVerbaGRRF {
    std::string classificacao;
    Currency valor;
};

// The base of the FGTS of the indemnified notice the GRRF deposits: the indemnified notice, and
// the 13th salary and the proportional vacation with its third of the termination (in the real
// report only when `baseFGTS13` and `baseFGTSMes` of the month's payroll are above zero).
Currency BaseAvisoIndenizadoGRRF(const std::vector<TVerbaGRRF>& verbas, TRelatorioGRRF relatorio, Currency baseFGTSMes,
                                 Currency baseFGTS13);
// Its FGTS: the base times the employee's rate, truncated to the cent.
Currency FGTSAvisoIndenizadoGRRF(Currency base, Currency percentual);
// The company deposits on FGTS Digital in the competence YYYYMM: its start given and not after it.
bool NoFGTSDigital(const TDateTime_VEK& inicio, int competencia);

// Where each pay item of a receipt falls: its page group within the employee (1 for the first 34
// items, 2 for the next 34 ...) and whether it is the employee's last.
struct TPaginaRecibo {
    int flag = 0;
    bool ultima = false;
    bool operator==(const TPaginaRecibo&) const = default;
};
inline constexpr int kItensPorPaginaRecibo = 34;
// `donos`: the employee of each item, in print order (company and employee as one key).
std::vector<TPaginaRecibo> PaginasRecibo(const std::vector<long long>& donos);

}  // namespace pm
