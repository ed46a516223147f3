/*
 * Adds up an employee's credited and debited hours into one signed balance, in the notation the
 * company's parameters give for the competence. ReferenciaEmHoras picks the notation, Saldo runs
 * through the stored rows with Soma and Subtrai, and the public balance methods differ in whether
 * the month itself counts. These reads go through a pooled handle, so only the Select methods open
 * a result on the manager itself.
 */
#include "platform/paycontrols/verbas/TKPXF_EMP_TLANBANCOHORASMGR.h"

#include <cstdlib>

#include "platform/dao/TSQLMGR.h"
#include "platform/paycontrols/verbas/HorasMinutos.h"

namespace pm {

namespace {

// Signed hours and minutes to signed minutes and back (MinutosDeHoras reads a positive clock).
int64_t Minutos(Currency horas) {
    const int64_t m = MinutosDeHoras(horas.Sign() < 0 ? -horas : horas);
    return horas.Sign() < 0 ? -m : m;
}
Currency Horas(int64_t minutos) {
    const Currency h = HorasDeMinutos(std::llabs(minutos));
    return minutos < 0 ? -h : h;
}

}  // namespace

Currency TKPXF_EMP_TLANBANCOHORASMGR::Soma(Currency a, Currency b, bool emHoras) {
    if (!emHoras) return a + b;
    // In clock notation 7,30 + 1,45 goes through 450 + 105 = 555 minutes and gives 9,15, where a
    // plain sum would give 8,75. Subtrai comes here with `b` negated: 1,00 less 1,30 is 60 - 90 =
    // -30 minutes, so -0,30.
    return Horas(Minutos(a) + Minutos(b));
}

void TKPXF_EMP_TLANBANCOHORASMGR::SelectReferenciaEmHoras(int empresa, int competencia) {
    CommandText("select first 1 * from KPXF_BASE_TEMPCALC where BDCODEMP = ? and BDREFEMP <= ? order by BDREFEMP desc",
                CommandMode::Open, {empresa, competencia});
}

bool TKPXF_EMP_TLANBANCOHORASMGR::ReferenciaEmHoras(int empresa, int competencia) {
    TSQLMGRHandle sql = TSQLMGR::getSQLMgr_do_Pool(Db());
    sql->CommandText("select first 1 BDREFHOREMP from KPXF_BASE_TEMPCALC where BDCODEMP = ? and BDREFEMP <= ? order by "
                     "BDREFEMP desc",
                     CommandMode::Open, {empresa, competencia});
    // No parameter row, a null or any text but exactly "TRUE" means decimal hours.
    return !sql->IsEmpty() && !sql->FN("BDREFHOREMP").IsNull() && sql->FN("BDREFHOREMP").AsString() == "TRUE";
}

Currency TKPXF_EMP_TLANBANCOHORASMGR::Saldo(int empresa, int colaborador, int competencia, bool incluiMes) {
    // Read once, for the competence asked, and applied to the older months too.
    const bool emHoras = ReferenciaEmHoras(empresa, competencia);
    TSQLMGRHandle sql = TSQLMGR::getSQLMgr_do_Pool(Db());
    sql->CommandText(std::string("select BDCREDITO, BDDEBITO from KPXF_EMP_TLANBANCOHORAS where BDCODEMP = ? and BDCODCOL = ? "
                                 "and BDREFERENCIA ") +
                         (incluiMes ? "<=" : "<") + " ?",
                     CommandMode::Open, {empresa, colaborador, competencia});
    Currency saldo;
    for (sql->First(); !sql->Eof(); sql->Next()) {
        // A null side is skipped, so a row with only a credit or only a debit still counts.
        if (!sql->FN("BDCREDITO").IsNull()) saldo = Soma(saldo, sql->FN("BDCREDITO").AsCurrency(), emHoras);
        if (!sql->FN("BDDEBITO").IsNull()) saldo = Subtrai(saldo, sql->FN("BDDEBITO").AsCurrency(), emHoras);
    }
    return saldo;
}

Currency TKPXF_EMP_TLANBANCOHORASMGR::GetSaldoInicial(int empresa, int colaborador, int competencia) {
    return Saldo(empresa, colaborador, competencia, false);
}

void TKPXF_EMP_TLANBANCOHORASMGR::SelectSaldoCompetencia(int empresa, int colaborador, int competencia) {
    const Currency saldo = Saldo(empresa, colaborador, competencia, true);
    // RDB$DATABASE has a single row, so the left join returns the competence even when nothing is
    // stored for it. The key conditions must stay in the ON clause: in a WHERE they would drop
    // that row and the balance with it.
    CommandText("select cast(? as integer) as BDCODEMP, cast(? as integer) as BDCODCOL, cast(? as integer) as BDREFERENCIA, "
                "B.BDCREDITO, B.BDDEBITO, cast(? as numeric(18,4)) as BDSALDOFINAL from RDB$DATABASE "
                "left join KPXF_EMP_TLANBANCOHORAS B on B.BDCODEMP = ? and B.BDCODCOL = ? and B.BDREFERENCIA = ?",
                CommandMode::Open, {empresa, colaborador, competencia, saldo, empresa, colaborador, competencia});
}

void TKPXF_EMP_TLANBANCOHORASMGR::SelectConsulta(const SqlCommand& empresas, const SqlCommand& colaboradores) {
    std::string onde;
    DbParams params;
    for (const SqlCommand* c : {&empresas, &colaboradores}) {
        if (c->sql.empty()) continue;
        // Text and parameters are appended in the same pass, which keeps each ? matched to its
        // value.
        onde += (onde.empty() ? " where " : " and ") + c->sql;
        params.insert(params.end(), c->params.begin(), c->params.end());
    }
    CommandText("select bh.BDCODEMP, e.BDNOMEMP, bh.BDCODCOL, c.BDNOMCOL, bh.BDREFERENCIA, bh.BDCREDITO, bh.BDDEBITO, "
                "bh.BDCODTIPO, cast(null as varchar(100)) as BDDESCRICAO, (select first 1 k.BDREFHOREMP from KPXF_BASE_TEMPCALC k "
                "where k.BDCODEMP = bh.BDCODEMP and k.BDREFEMP <= bh.BDREFERENCIA order by k.BDREFEMP desc) as BDREFHOREMP "
                "from KPXF_EMP_TLANBANCOHORAS bh "
                "left join VW_TEMPRESAS_REF e on e.BDCODEMP = bh.BDCODEMP "
                "left join VW_COLABORADORES_REF_ATUAL c on c.BDCODEMP = bh.BDCODEMP and c.BDCODCOL = bh.BDCODCOL" +
                    onde + " order by bh.BDCODEMP, bh.BDCODCOL, bh.BDREFERENCIA",
                CommandMode::Open, params);
}

}  // namespace pm
