#include "platform/paycontrols/autonomo/TTerc_FgtsGpsMGR.h"

#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"

namespace pm {

TTerc_FgtsGps TTerc_FgtsGpsMGR::Select_Calc(int terceiro, int competencia) const {
    Transaction leitura(db_.Connection(), DbContext::ReadOptions());
    const DbRows linhas = leitura.Query(
        "select first 1 BDCATEGORIATER, BDPERTRANSPINSSTER, BDPERTRANSPIRTER from KPXF_BASE_TTERC_FGTSGPS "
        "where BDCODTER = ? and BDREFTER <= ? order by BDREFTER desc",
        {terceiro, competencia});
    leitura.Commit();
    TTerc_FgtsGps r;
    if (linhas.rows.empty()) return r;
    const DbRow& l = linhas.rows.front();
    r.categoria = l[0].IsNull() ? 0 : l[0].AsInt32();
    r.GetPERTRANSPINSSTER = l[1].IsNull() ? Currency() : l[1].AsCurrency();
    r.GetPERTRANSPIRTER = l[2].IsNull() ? Currency() : l[2].AsCurrency();
    return r;
}

}  // namespace pm
