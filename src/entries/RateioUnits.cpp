#include "entries/RateioUnits.h"

#include "entries/TfrConsultaLancamentoRateio.h"
#include "entries/TfrConsultaLancamentosBancoHoras.h"
#include "entries/TfrConsultaVerbasHistCol.h"
#include "entries/TfrLancamentoBancoHoras.h"
#include "entries/TfrLancamentoRateio.h"
#include "entries/TfrLancamentoVerbasHistCol.h"
#include "entries/TfrProcessoPlanoSaude.h"

namespace pm {

std::vector<TPackageUnit> RateioUnits() {
    std::vector<TPackageUnit> units = InGroup(
        "Lançamentos/Rateios",
        std::vector<TPackageUnit>{
            ClassUnit<TfrLancamentoRateio>("uLancamentoRateio", TClassKind::Screen,
                                           "Planilha de lançamentos para rateio de verbas"),
            UnderRightOf<TfrLancamentoRateio>(
                ClassUnit<TfrConsultaLancamentoRateio>("uConsultaLancamentoRateio", TClassKind::Consult, "Consulta de rateios")),
            ClassUnit<TfrLancamentoVerbasHistCol>("uLancamentoVerbasHistCol", TClassKind::Screen,
                                                  "Planilha de lançamentos de verbas para centros de custos/tomadores"),
            UnderRightOf<TfrLancamentoVerbasHistCol>(ClassUnit<TfrConsultaVerbasHistCol>(
                "uConsultaVerbasHistCol", TClassKind::Consult, "Consulta de verbas para o histórico do colaborador")),
            ClassUnit<TfrProcessoPlanoSaude>("uProcessoPlanoSaude", TClassKind::Process, "Convênios controlados por fórmulas"),
        });
    for (TPackageUnit& unit : InGroup(
             "Lançamentos/Banco de horas",
             std::vector<TPackageUnit>{
                 ClassUnit<TfrLancamentoBancoHoras>("uLancamentoBancoHoras", TClassKind::Screen, "Lançamento de banco de horas"),
                 UnderRightOf<TfrLancamentoBancoHoras>(ClassUnit<TfrConsultaLancamentosBancoHoras>(
                     "uConsultaLancamentosBancoHoras", TClassKind::Consult, "Consulta de lançamentos de banco de horas")),
             }))
        units.push_back(std::move(unit));
    return units;
}

}  // namespace pm
