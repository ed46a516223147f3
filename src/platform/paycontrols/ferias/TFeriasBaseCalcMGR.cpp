/*
 * Reads back what a stored vacation was calculated on, both queries keyed by company, employee,
 * acquisition start and vacation code. The monthly rows stay in the manager, where the getters
 * read them after a selection; the text rows come from another table through a static method with
 * a read transaction of its own.
 */
#include "platform/paycontrols/ferias/TFeriasBaseCalcMGR.h"

#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"

namespace pm {

bool TFeriasBaseCalcMGR::Select_Calc(int company, int employee, const TDateTime_VEK& iniPerAquis, int codFe) {
    Select(Filter().Where("BDCODEMP", company).Where("BDCODCOL", employee).Where("BDINIPERAQUISFE", iniPerAquis).Where("BDCODFE", codFe),
           {"BDREFFE"});
    return !IsEmpty();
}

TFeriasBaseCalcTextos TFeriasBaseCalcMGR::Textos(DbContext& db, int company, int employee, const TDateTime_VEK& iniPerAquis,
                                                int codFe) {
    Transaction leitura(db.Connection(), DbContext::ReadOptions());
    const DbRows linhas = leitura.Query(
        "select BDDESCFEBC from KPXF_EMP_TFERIASBASECALC where BDCODEMP = ? and BDCODCOL = ? and BDINIPERAQUISFE = ? "
        "and BDCODFE = ? order by BDITEMFEBC",
        {company, employee, iniPerAquis, codFe});
    leitura.Commit();
    TFeriasBaseCalcTextos textos;
    for (const DbRow& l : linhas.rows) textos.linhas.push_back(l[0].AsString());
    return textos;
}

}  // namespace pm
