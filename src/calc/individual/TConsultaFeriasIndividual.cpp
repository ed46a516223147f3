#include "calc/individual/TConsultaFeriasIndividual.h"

#include "platform/db/ReadRows.h"

namespace pm {

std::optional<TConsultaFeriasIndividual::TFeriasGravada> TConsultaFeriasIndividual::Gravada(const TDateTime_VEK& iniPerAquis,
                                                                                            int codigo) const {
    const DbRows linhas =
        ReadRows(db_,
                       "select BDFIMPERAQUISFE, BDINIPERGOZOFE, BDFIMPERGOZOFE, BDREFPAGABOFE from KPX_EMP_TFERIAS "
                       "where BDCODEMP = ? and BDCODCOL = ? and BDINIPERAQUISFE = ? and BDCODFE = ?",
                       {empresa_, colaborador_, iniPerAquis, codigo});
    if (linhas.rows.empty()) return std::nullopt;
    const DbRow& f = linhas.rows.front();
    return TFeriasGravada{f[0].AsDate(), f[1].AsDate(), f[2].AsDate(), f[3].IsNull() ? 0 : f[3].AsInt32()};
}

std::vector<TAbonoDado> TConsultaFeriasIndividual::AbonosDasOutras(const TDateTime_VEK& iniPerAquis, int codigo) const {
    const DbRows linhas =
        ReadRows(db_,
                       "select BDREFPAGABOFE, BDQTDABONOFE from KPX_EMP_TFERIAS where BDCODEMP = ? and BDCODCOL = ? and "
                       "BDINIPERAQUISFE = ? and BDCODFE <> ? and BDQTDABONOFE > 0 order by BDCODFE",
                       {empresa_, colaborador_, iniPerAquis, codigo});
    std::vector<TAbonoDado> outros;
    for (const DbRow& r : linhas.rows) outros.push_back({r[0].AsInt32(), r[1].AsCurrency()});
    return outros;
}

bool TConsultaFeriasIndividual::TemAdiantamento13NoMes(int mes) const {
    const DbRows linhas =
        ReadRows(db_, "select count(*) from KPXF_EMP_TA13SAL where BDCODEMP = ? and BDCODCOL = ? and BDREFA13 = ?",
                       {empresa_, colaborador_, mes});
    return linhas.rows.front()[0].AsInt32() > 0;
}

}  // namespace pm
