#include "platform/paycontrols/verbas/T13SalarioMGR.h"

#include <string>

namespace pm {

bool T13SalarioMGR::Select_CalculoIndividualFolhaNormal(int codEmp, int codCol, int competencia) {
    CommandText(std::string("select T.*, T.BDBINSS13 as BASEINSS13, T.BDBIRRF13 as BASEIR13 from ") + kTable +
                    " T where T.BDCODEMP = ? and T.BDCODCOL = ? and coalesce(extract(year from T.BDDATAPGTO13) * 100 +"
                    " extract(month from T.BDDATAPGTO13), T.BDREF13) = ? order by T.BDREF13",
                CommandMode::Open, {codEmp, codCol, competencia});
    return !IsEmpty();
}

bool T13SalarioMGR::Select_Calculo13DoAno(int codEmp, int codCol, int ano) {
    CommandText(std::string("select T.*, T.BDBINSS13 as BASEINSS13, T.BDBIRRF13 as BASEIR13, T.BDINSS13 as BDVALORINSS13, "
                            "coalesce(extract(year from T.BDDATAPGTO13) * 100 + extract(month from T.BDDATAPGTO13), T.BDREF13) "
                            "as REF13 from ") +
                    kTable + " T where T.BDCODEMP = ? and T.BDCODCOL = ? and T.BDREF13 = ?",
                CommandMode::Open, {codEmp, codCol, ano * 100 + 12});
    return !IsEmpty();
}

bool T13SalarioMGR::SelectCalculo_Ano(const Filter& filtro, int ano) {
    Select(Filter(filtro).Where("BDREF13", ano * 100 + 12), {"BDCODEMP", "BDCODCOL"});
    return !IsEmpty();
}

}  // namespace pm
