#include "calc/individual/TConsultaCalculoIndividual.h"

#include "platform/db/ReadRows.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"

namespace pm {
std::string TConsultaCalculoIndividual::IdDemonstrativoFolhaNormal(Transaction& transacao, int competencia) const {
    const DbRows linhas = transacao.Query(
        "select first 1 coalesce(C.BDIDDEMONSTRATIVO, T.BDIDDEMONSTRATIVO) from KPX_EMP_TCOLCON COLCON "
        "left join KPXF_EMP_TFOLHANORMAL C on C.BDCODEMP = COLCON.BDCODEMP and C.BDCODCOL = COLCON.BDCODCOL "
        "and C.BDREFFN = ? "
        "left join KPXF_EMP_TFOLHATOMADOR T on T.BDCODEMP = COLCON.BDCODEMP and T.BDCODCOL = COLCON.BDCODCOL "
        "and T.BDREFTOMADOR = ? "
        "where COLCON.BDCODEMP = ? and COLCON.BDCODCOL = ?",
        {competencia, competencia, empresa_, colaborador_});
    return linhas.rows.empty() ? std::string() : linhas.rows.front()[0].AsString();
}

bool TConsultaCalculoIndividual::ContribuinteForaDosSocios() const {
    const DbRows linhas =
        ReadRows(db_,
                       "select first 1 C.BDCONTRCOL, CLA.BDGRUPOCLA from KPX_EMP_TCOLCON C "
                       "left join VW_KPX_EMP_TCOLCON_VINC V on V.BDCODEMP = C.BDCODEMP and V.BDCODCOL = C.BDCODCOL "
                       "left join KPX_BASE_TCLASSE CLA on CLA.BDCODCLA = V.BDCODCLA where C.BDCODEMP = ? and C.BDCODCOL = ?",
                       {empresa_, colaborador_});
    const bool contribuinte = !linhas.rows.empty() && !linhas.rows.front()[0].IsNull() && linhas.rows.front()[0].AsInt32() == 1;
    const bool socio = !linhas.rows.empty() && !linhas.rows.front()[1].IsNull() && linhas.rows.front()[1].AsInt32() == 12;
    return contribuinte && !socio;
}

bool TConsultaCalculoIndividual::SituacaoTerminaNoMes(int competencia) const {
    const DbRows linhas = ReadRows(
        db_,
        "select first 1 S.BDDATAFIMSIT from KPX_EMP_TSITCOL S join KPX_EMP_TINTERMITENTE I on I.BDCODEMP = S.BDCODEMP and "
        "I.BDCODCOL = S.BDCODCOL and I.BDLANCSITUACAO = 'TRUE' where S.BDCODEMP = ? and S.BDCODCOL = ? and "
        "extract(year from S.BDDATAINISEFIP) * 100 + extract(month from S.BDDATAINISEFIP) <= ? and "
        "(S.BDDATAFIMSIT is null or extract(year from S.BDDATAFIMSIT) * 100 + extract(month from S.BDDATAFIMSIT) >= ?) "
        "order by S.BDDATAINISEFIP",
        {empresa_, colaborador_, competencia, competencia});
    const int fim = linhas.rows.empty() || linhas.rows.front()[0].IsNull() ? 0 : linhas.rows.front()[0].AsDate().GetAnoMes();
    return !linhas.rows.empty() && fim == competencia;
}

bool TConsultaCalculoIndividual::AdiantamentoComValor(const TDateTime_VEK& data) const {
    const DbRows armazenado =
        ReadRows(db_, "select BDVALPERCAD from KPXF_EMP_TADSAL where BDCODEMP = ? and BDCODCOL = ? and BDDATAAD = ?",
                       {empresa_, colaborador_, data});
    return !armazenado.rows.empty() && armazenado.rows.front()[0].AsCurrency() > Currency();
}

std::vector<TDateTime_VEK> TConsultaCalculoIndividual::OutrosAdiantamentosDoMes(const TDateTime_VEK& data) const {
    const DbRows outros = ReadRows(
        db_,
        "select BDDATAAD from KPXF_EMP_TADSAL where BDCODEMP = ? and BDCODCOL = ? and BDREFAD = ? and BDDATAAD <> ? "
        "order by BDDATAAD",
        {empresa_, colaborador_, data.GetAnoMes(), data});
    std::vector<TDateTime_VEK> datas;
    for (const DbRow& r : outros.rows) datas.push_back(r[0].AsDate());
    return datas;
}

}  // namespace pm
