#include "platform/paycontrols/verbas/TAd13SalarioMGR.h"

#include <string>

#include "platform/core/TReferencia_VEK.h"

namespace pm {

bool TAd13SalarioMGR::Select_Calculo_FolhaNormal(int codEmp, int codCol, int competencia, bool mesAnterior) {
    const int anterior = mesAnterior ? TReferencia_VEK(competencia).AddMonths(-1).GetAnoMesDB() : competencia;
    const std::string mesPago =
        "coalesce(extract(year from A.BDDATAPGTOA13) * 100 + extract(month from A.BDDATAPGTOA13), A.BDREFA13)";
    CommandText("select A.*, iif(" + mesPago + " = ?, 0, 1) as BDTIPO, A.BDFGTSA13 as BDFGTS from " + kTable +
                    " A where A.BDCODEMP = ? and A.BDCODCOL = ? and " + mesPago + " in (?, ?) order by A.BDREFA13",
                CommandMode::Open, {competencia, codEmp, codCol, competencia, anterior});
    return !IsEmpty();
}

}  // namespace pm
