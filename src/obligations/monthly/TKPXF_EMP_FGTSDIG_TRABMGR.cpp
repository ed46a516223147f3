/*
 * Reads the imported FGTS Digital rows, either raw or as a consult, and deletes what the user sees
 * as one consult row. When a termination also pays the previous month, the consult adds that
 * month's monthly rows to the termination row and hides them. The delete repeats the same test, so
 * that it removes the hidden rows too. The conditions for merging, hiding and deleting must
 * therefore change together.
 */
#include "obligations/monthly/TKPXF_EMP_FGTSDIG_TRABMGR.h"

#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"

namespace pm {

namespace {

// The previous competence in SQL, as CompetenciaAnterior.
constexpr const char* kAnteriorSql = "iif(mod(%s, 100) = 1, %s - 89, %s - 1)";

// Pastes the column or expression into each "%s" of the template, one per pass. The text passed in
// must not contain "%s" itself, or the loop would never end. Competence 202401 gives 202401 - 89 =
// 202312, and 202405 gives 202404.
std::string Anterior(const std::string& coluna) {
    std::string sql = kAnteriorSql;
    for (size_t pos; (pos = sql.find("%s")) != std::string::npos;) sql.replace(pos, 2, coluna);
    return sql;
}

// The monthly rows: neither the annual 13th nor the termination.
constexpr const char* kMensal = "BDTIPODEP not in ('13º', 'Rescisão')";

// Whether the consult shows a row with the previous competence's monthly row merged into it: the
// termination row of the termination's competence of an employee whose termination pays that month.
std::string MesclaAnterior(const std::string& alias) {
    return "(R.BDCALCFGTSMESANT = 'TRUE' and " + alias + ".BDTIPODEP = 'Rescisão' and " + alias +
           ".BDCOMPAPU = coalesce(R.BDREFRESCISAO, extract(year from R.BDDATARESCISAO) * 100 + extract(month from "
           "R.BDDATARESCISAO)))";
}

// Competence of the termination, for queries that name KPX_EMP_TRESCISAO as R. The stored
// reference wins; without it the date decides, so 15/03/2024 gives 2024 * 100 + 3 = 202403.
// MesclaAnterior spells out the same expression, and the two must agree or a row could be hidden
// without being added elsewhere.
std::string RefRescisao() {
    return "coalesce(R.BDREFRESCISAO, extract(year from R.BDDATARESCISAO) * 100 + extract(month from R.BDDATARESCISAO))";
}

}  // namespace

// Loads the rows as stored, with each base and FGTS value in its own column and nothing merged or
// hidden.
void TKPXF_EMP_FGTSDIG_TRABMGR::CarregarRegistros() {
    CommandText("select BDCODEMP, BDCNPJEMP, BDNOMEMP, BDCODCOL, BDNOMECOL, BDMATCOL, BDCATEGORIA, BDDATAADM, BDTOMADOR, "
                "BDCOMPAPU, BDCOMPREF, BDVCTODEB, BDTIPODEP, BDBASEREMUNTOTAL, BDBASEREMUNTOTAL_RES, BDBASEREMUNTOTAL_13, "
                "BDBASEFGTS_IND, BDVALORFGTS, BDVALORFGTS_RES, BDVALORFGTS_13, BDVALORFGTS_IND, BDJUROS, BDATUALMONET, "
                "BDMULTA, BDMULTA40, BDBMULTA40, BDTOTAL, BDORIGEM, BDCPFCOL from KPXF_EMP_FGTSDIG_TRAB "
                "order by BDCNPJEMP, BDCODCOL, BDCOMPAPU desc",
                CommandMode::Open);
}

// Here BDBASEREMUNTOTAL and BDVALORFGTS are the sums of the four stored parts, plus the previous
// month's amount on a merged row, unlike the same names in CarregarRegistros.
void TKPXF_EMP_FGTSDIG_TRABMGR::SelectConsulta() {
    // Sums the previous competence's monthly rows of the same document, CPF and employee; the
    // outer coalesce gives 0 when there are none.
    const std::string anterior =
        "(select coalesce(sum(P.BDBASEREMUNTOTAL), 0) from KPXF_EMP_FGTSDIG_TRAB P where P.BDCNPJEMP = T.BDCNPJEMP and "
        "P.BDCPFCOL = T.BDCPFCOL and P.BDCODCOL = T.BDCODCOL and P." + std::string(kMensal) + " and P.BDCOMPAPU = " +
        Anterior("T.BDCOMPAPU") + ")";
    const std::string anteriorValor =
        "(select coalesce(sum(P.BDVALORFGTS), 0) from KPXF_EMP_FGTSDIG_TRAB P where P.BDCNPJEMP = T.BDCNPJEMP and "
        "P.BDCPFCOL = T.BDCPFCOL and P.BDCODCOL = T.BDCODCOL and P." + std::string(kMensal) + " and P.BDCOMPAPU = " +
        Anterior("T.BDCOMPAPU") + ")";
    const std::string mescla = MesclaAnterior("T");
    // A monthly row is hidden only if its termination row exists, otherwise its amounts would
    // vanish from the consult. Employees without a termination record, and those with code 0, get
    // nulls from the left join: the exists then finds nothing, which makes the condition false and
    // keeps the row. BDCOMPMMAA shows 202403 as 03/2024.
    CommandText(
        "select T.BDCODEMP, T.BDCNPJEMP, T.BDNOMEMP, T.BDCODCOL, T.BDNOMECOL, T.BDMATCOL, T.BDCATEGORIA, T.BDDATAADM, "
        "T.BDTOMADOR, T.BDCOMPAPU, "
        "substring(lpad(T.BDCOMPAPU, 6, '0') from 5 for 2) || '/' || substring(lpad(T.BDCOMPAPU, 6, '0') from 1 for 4) "
        "as BDCOMPMMAA, T.BDCOMPREF, T.BDVCTODEB, T.BDTIPODEP, "
        "coalesce(T.BDBASEREMUNTOTAL, 0) + coalesce(T.BDBASEREMUNTOTAL_RES, 0) + coalesce(T.BDBASEREMUNTOTAL_13, 0) + "
        "coalesce(T.BDBASEFGTS_IND, 0) + iif(" + mescla + ", " + anterior + ", 0) as BDBASEREMUNTOTAL, "
        "coalesce(T.BDVALORFGTS, 0) + coalesce(T.BDVALORFGTS_RES, 0) + coalesce(T.BDVALORFGTS_13, 0) + "
        "coalesce(T.BDVALORFGTS_IND, 0) + iif(" + mescla + ", " + anteriorValor + ", 0) as BDVALORFGTS, "
        "T.BDJUROS, T.BDATUALMONET, T.BDMULTA, T.BDMULTA40, T.BDBMULTA40, T.BDTOTAL, T.BDORIGEM, T.BDCPFCOL "
        "from KPXF_EMP_FGTSDIG_TRAB T "
        "left join KPX_EMP_TRESCISAO R on R.BDCODEMP = T.BDCODEMP and R.BDCODCOL = T.BDCODCOL and T.BDCODCOL <> 0 "
        "where not (R.BDCALCFGTSMESANT = 'TRUE' and T." + std::string(kMensal) + " and T.BDCOMPAPU = " +
        Anterior(RefRescisao()) + " and exists (select 1 from KPXF_EMP_FGTSDIG_TRAB X where X.BDCNPJEMP = T.BDCNPJEMP "
        "and X.BDCPFCOL = T.BDCPFCOL and X.BDCODCOL = T.BDCODCOL and X.BDTIPODEP = 'Rescisão' and X.BDCOMPAPU = " +
        RefRescisao() + ")) "
        "order by T.BDCNPJEMP, T.BDCODCOL, T.BDCOMPAPU desc, T.BDTIPODEP",
        CommandMode::Open);
}

// Needs an open result positioned on a row; both selects above return these five fields.
TChaveFGTSDigTrab TKPXF_EMP_FGTSDIG_TRABMGR::ChaveAtual() const {
    return {FN("BDCNPJEMP").AsString(), FN("BDCPFCOL").AsString(), FN("BDCODCOL").AsInteger(),
            FN("BDCOMPAPU").AsInteger(), FN("BDTIPODEP").AsString()};
}

// Deletes the row of the key and, for a merged termination row, the monthly rows shown inside it,
// in one transaction. The merge test runs before the deletes because it takes the company code
// from the stored rows.
int TKPXF_EMP_FGTSDIG_TRABMGR::ExcluirItens(const TChaveFGTSDigTrab& chave) {
    Transaction t(Db().Connection(), Db().WriteOptions());
    const DbParams chaveRow{chave.documento, chave.cpf, chave.colaborador};
    // Whether the consult showed the previous competence's monthly row inside this one.
    const DbRows mescla =
        t.Query("select count(*) from KPX_EMP_TRESCISAO R where R.BDCODEMP = (select first 1 T.BDCODEMP from "
                "KPXF_EMP_FGTSDIG_TRAB T where T.BDCNPJEMP = ? and T.BDCPFCOL = ? and T.BDCODCOL = ?) and "
                "R.BDCODCOL = ? and ? <> 0 and R.BDCALCFGTSMESANT = 'TRUE' and ? = 'Rescisão' and ? = " + RefRescisao(),
                {chave.documento, chave.cpf, chave.colaborador, chave.colaborador, chave.colaborador, chave.tipo,
                 chave.competencia});
    uint64_t apagadas = t.Execute("delete from KPXF_EMP_FGTSDIG_TRAB where BDCNPJEMP = ? and BDCPFCOL = ? and "
                                  "BDCODCOL = ? and BDCOMPAPU = ? and BDTIPODEP = ?",
                                  {chave.documento, chave.cpf, chave.colaborador, chave.competencia, chave.tipo});
    // The count is 0 for code 0 and for types other than 'Rescisão', so those delete their own key
    // only. For a merged termination of 202403, the monthly rows of 202402 go as well; left
    // behind, they would reappear in the consult as a row of their own.
    if (mescla.rows.at(0).at(0).AsInt32() > 0) {
        DbParams p = chaveRow;
        p.push_back(CompetenciaAnterior(chave.competencia));
        apagadas += t.Execute("delete from KPXF_EMP_FGTSDIG_TRAB where BDCNPJEMP = ? and BDCPFCOL = ? and BDCODCOL = ? "
                              "and BDCOMPAPU = ? and " + std::string(kMensal),
                              p);
    }
    t.Commit();
    // Counts the stored rows of both deletes, so one consult row can give more than 1.
    return static_cast<int>(apagadas);
}

}  // namespace pm
