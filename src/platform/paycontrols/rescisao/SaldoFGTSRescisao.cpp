#include "platform/paycontrols/rescisao/SaldoFGTSRescisao.h"

#include <set>

#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"

namespace pm {
namespace {

std::string MesDe(const char* data) {
    return std::string("extract(year from ") + data + ") * 100 + extract(month from " + data + ")";
}

std::string MesAno(int referencia) { return TReferencia_VEK(referencia).GetParseToStr(FmtMonthYear); }

}  // namespace

const std::vector<std::string>& ConsultasSaldoFGTS(bool daEmpresa) {
    static const auto monta = [](bool empresa) {
        const std::string col = empresa ? "" : " and BDCODCOL = ?", colF = empresa ? "" : " and F.BDCODCOL = ?";
        const std::string grupo = " group by BDCODCOL";
        return std::vector<std::string>{
            "select BDCODCOL, coalesce(sum(coalesce(BDFGTSFN, 0) + coalesce(BDFGTS13FN, 0)), 0) from KPXF_EMP_TFOLHANORMAL "
            "where BDCODEMP = ?" + col + " and BDREFFN < ?" + grupo,
            "select BDCODCOL, coalesce(sum(BDFGTS13), 0) from KPXF_EMP_T13SAL where BDCODEMP = ?" + col + " and " +
                MesDe("BDDATAPGTO13") + " < ?" + grupo,
            "select BDCODCOL, coalesce(sum(BDFGTSA13), 0) from KPXF_EMP_TA13SAL where BDCODEMP = ?" + col +
                " and BDREFA13 < ?" + grupo,
            "select BDCODCOL, coalesce(sum(BDFGTSC13), 0) from KPXF_EMP_TC13SAL where BDCODEMP = ?" + col + " and " +
                MesDe("BDDATAPGTOC13") + " < ?" + grupo,
            // the sheet holds what was deposited before the payrolls kept here
            "select F.BDCODCOL, coalesce(sum(F.BDFGTS_FFGTS), 0) from KPXF_EMP_TFICHAFGTS F where F.BDCODEMP = ?" + colF +
                " and F.BDREF_FFGTS < ? and not exists (select 1 from KPXF_EMP_TFOLHANORMAL N where N.BDCODEMP = "
                "F.BDCODEMP and N.BDCODCOL = F.BDCODCOL and N.BDREFFN = F.BDREF_FFGTS) group by F.BDCODCOL"};
    };
    static const std::vector<std::string> doColaborador = monta(false), daEmpresaToda = monta(true);
    return daEmpresa ? daEmpresaToda : doColaborador;
}

std::vector<int> CompetenciasSemFGTS(Transaction& t, int empresa, int colaborador, const TDateTime_VEK& admissao, int antes) {
    std::vector<int> faltam;
    if (admissao.IsEmpty()) return faltam;
    const int inicio = admissao.GetAnoMes();
    if (inicio >= antes) return faltam;
    std::set<int> guardadas;
    for (const DbRow& r : t.Query("select BDREFFN from KPXF_EMP_TFOLHANORMAL where BDCODEMP = ? and BDCODCOL = ? and "
                                  "BDREFFN >= ? and BDREFFN < ? union select BDREF_FFGTS from KPXF_EMP_TFICHAFGTS where "
                                  "BDCODEMP = ? and BDCODCOL = ? and BDREF_FFGTS >= ? and BDREF_FFGTS < ?",
                                  {empresa, colaborador, inicio, antes, empresa, colaborador, inicio, antes})
                              .rows)
        guardadas.insert(r[0].AsInt32());
    for (TReferencia_VEK mes(inicio); mes.GetAnoMesDB() < antes; mes.IncMes())
        if (!guardadas.contains(mes.GetAnoMesDB())) faltam.push_back(mes.GetAnoMesDB());
    return faltam;
}

std::string DescreveCompetencias(const std::vector<int>& competencias) {
    std::string texto;
    for (size_t i = 0; i < competencias.size();) {
        size_t fim = i;
        while (fim + 1 < competencias.size() &&
               TReferencia_VEK(competencias[fim]).AddMonths(1).GetAnoMesDB() == competencias[fim + 1])
            ++fim;
        texto += (texto.empty() ? "" : ", ") + MesAno(competencias[i]);
        if (fim > i) texto += " a " + MesAno(competencias[fim]);
        i = fim + 1;
    }
    return texto;
}

}  // namespace pm
