/*
 * Selects an intermittent worker's calls into the manager's own cursor, answers questions about
 * his category and stored payrolls, removes calls that a situation entry generated, and composes
 * the statement of the slips. The selections join shared condition fragments and go through
 * SelectWhere, which replaces the cursor's rows, so the getters then read the latest selection.
 * Placeholders are positional: a value has to be pushed in the order in which its question mark
 * appears in the final text.
 */
#include "platform/staff/events/TKPX_EMP_TINTERMITENTEMGR.h"

#include "platform/staff/events/TFiltrosReciboIntermitente.h"

#include "platform/core/Error.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbContext.h"
#include "platform/db/Transaction.h"
#include "platform/staff/events/InForce.h"
#include "platform/staff/events/TerminationSql.h"
#include "platform/dao/TSQLMGR.h"

namespace pm {
namespace {

const std::string kIntermittentEmployee = "INTER.BDCODEMP = ? and INTER.BDCODCOL = ?";
// Worked in the month [?, ?]: takes its last day, then its first.
const std::string kWorkedIn =
    "INTER.BDDATAINISERVTI <= ? and (INTER.BDDATAFIMSERVTI >= ? or INTER.BDDATAFIMSERVTI is null)";

// Appends the two dates kWorkedIn expects, the last day before the first. With competence 202404
// they are 30 April and 1 April, so a call from 28 March to 2 April counts: it started by the 30th
// and ended on or after the 1st. An empty month throws.
void AddMonth(DbParams& params, int competence) {
    const TReferencia_VEK month(competence);
    if (month.IsEmpty()) throw Error("a competência dos contratos intermitentes não foi informada");
    params.push_back(month.GetUltDiaToDate());
    params.push_back(month.GetPriDiaToDate());
}

}  // namespace

// The condition goes into the SQL as it is, written for the alias INTER, and leaves its values to
// params. The order puts an employee's earliest call first.
bool TKPX_EMP_TINTERMITENTEMGR::SelectWhere(const std::string& condition, const DbParams& params) {
    CommandText("select INTER.* from KPX_EMP_TINTERMITENTE INTER where " + condition +
                    " order by INTER.BDCODEMP, INTER.BDCODCOL, INTER.BDDATAINISERVTI, INTER.BDCODCONTTI",
                CommandMode::Open, params);
    return !IsEmpty();
}

bool TKPX_EMP_TINTERMITENTEMGR::IsIntermitente(int company, int employee, int competence) {
    // No month is later than 999999, so without a competence the latest data win.
    const int at = competence > 0 ? competence : 999999;
    auto sql = TSQLMGR::getSQLMgr_do_Pool(Db());
    // InForceOrder brings two placeholders of its own, both filled with the competence. As first 1
    // keeps a single row, a worker who had the category earlier but has another one in that row is
    // not intermittent.
    sql->CommandText("select first 1 F.BDCATEGORIAESOCIAL from KPXF_EMP_TCOLCON_FGTSGPS F"
                     " where F.BDCODEMP = ? and F.BDCODCOL = ?" +
                         InForceOrder("F.BDREFCOL"),
                     CommandMode::Open, {company, employee, at, at});
    return !sql->IsEmpty() && sql->FN("BDCATEGORIAESOCIAL").AsInteger() == kCategoriaIntermitente;
}

bool TKPX_EMP_TINTERMITENTEMGR::Select_ContratosNaReferencia(int company, int employee, int competence) {
    DbParams params{company, employee};
    AddMonth(params, competence);
    return SelectWhere(kIntermittentEmployee + " and " + kWorkedIn, params);
}

bool TKPX_EMP_TINTERMITENTEMGR::GetVerificaCalculoIntermitente(int company, int employee, int competence,
                                                               int contract) {
    DbParams params{company, employee};
    AddMonth(params, competence);
    // Using exists rather than a join keeps one row per call however many acceptances it has. An
    // acceptance row without its date does not count.
    std::string condition = kIntermittentEmployee + " and " + kWorkedIn +
                            " and exists (select 1 from KPX_EMP_TINTERMITENTE_ACEI A where A.BDCODEMP = INTER.BDCODEMP"
                            " and A.BDCODCOL = INTER.BDCODCOL and A.BDCODCONTTI = INTER.BDCODCONTTI"
                            " and A.BDDATAACEITETI is not null)";
    if (contract > 0) {
        condition += " and INTER.BDCODCONTTI = ?";
        params.push_back(contract);
    }
    return SelectWhere(condition, params);
}

// Without employees the filter covers the companies as a whole. Its parameters come ahead of the
// month's dates, as its text does. One row in total is needed to return a call: two calls of one
// worker, or one call for each of two workers, give 0.
int TKPX_EMP_TINTERMITENTEMGR::GerenciaContratosNaReferencia(const std::vector<int>& companies,
                                                             const std::vector<int>& employees, int competence) {
    Filter filter;
    filter.WhereIn("BDCODEMP", std::vector<DbValue>(companies.begin(), companies.end()));
    if (!employees.empty()) filter.WhereIn("BDCODCOL", std::vector<DbValue>(employees.begin(), employees.end()));
    Filter::Sql people = filter.Render(Db().Schema().Table(kTable), "INTER");
    DbParams params = people.params;
    AddMonth(params, competence);
    SelectWhere(people.text + " and " + kWorkedIn, params);
    return RecordCount() == 1 ? GetCODCONTTI() : 0;
}

bool TKPX_EMP_TINTERMITENTEMGR::Select_Edit(int company, int employee, int contract, int competence) {
    DbParams params{company, employee, contract};
    std::string condition = kIntermittentEmployee + " and INTER.BDCODCONTTI = ?";
    // AddMonth throws on an empty month, so it is called only when a competence was given;
    // otherwise the call is found by its key alone.
    if (competence > 0) {
        condition += " and " + kWorkedIn;
        AddMonth(params, competence);
    }
    return SelectWhere(condition, params);
}

// The subquery picks the call's number from the worker's terminations up to the competence. When
// there is none it yields null, the equality matches no call and the result is false.
bool TKPX_EMP_TINTERMITENTEMGR::Select_Calc_Ind_Rescisao(int company, int employee, int competence) {
    return SelectWhere(kIntermittentEmployee + " and INTER.BDCODCONTTI = (select " + TerminationCallSql("RESC") +
                           " from KPX_EMP_TRESCISAO RESC where RESC.BDCODEMP = INTER.BDCODEMP"
                           " and RESC.BDCODCOL = INTER.BDCODCOL and " + TerminationMonthSql("RESC") + " <= ?)",
                       {company, employee, competence});
}

// Payrolls are compared by month, so the days of the period do not matter: 20 March to 5 April
// looks at 202403 and 202404. An empty end becomes 999999, which leaves the period open.
bool TKPX_EMP_TINTERMITENTEMGR::TemFolhaNoPeriodo(int company, int employee, const TDateTime_VEK& start,
                                                  const TDateTime_VEK& end) {
    if (start.IsEmpty()) throw Error("a data inicial do período não foi informada");
    auto sql = TSQLMGR::getSQLMgr_do_Pool(Db());
    sql->CommandText("select first 1 F.BDREFFN from KPXF_EMP_TFOLHAINT F where F.BDCODEMP = ? and F.BDCODCOL = ?"
                     " and F.BDREFFN >= ? and F.BDREFFN <= ?",
                     CommandMode::Open, {company, employee, start.GetAnoMes(), end.IsEmpty() ? 999999 : end.GetAnoMes()});
    return !sql->IsEmpty();
}

// What counts is the day a call starts: one that began before the period stays, even if it runs
// into it.
void TKPX_EMP_TINTERMITENTEMGR::ExcluiContratoFolhaSituacao(Transaction& t, int company, int employee,
                                                            const TDateTime_VEK& start, const TDateTime_VEK& end) {
    if (start.IsEmpty()) throw Error("a data inicial do período não foi informada");
    const std::string daSituacao =
        "select I.BDCODCONTTI from KPX_EMP_TINTERMITENTE I where I.BDCODEMP = ? and I.BDCODCOL = ? and "
        "I.BDLANCSITUACAO = 'TRUE' and I.BDDATAINISERVTI >= ? and (cast(? as date) is null or I.BDDATAINISERVTI <= ?)";
    // The end goes in twice, for the null test and for the comparison.
    const DbParams params{company, employee, start, end, end};
    DbParams aceites{company, employee};
    aceites.insert(aceites.end(), params.begin(), params.end());
    // The acceptances go first because they are found through the calls; once those were deleted
    // the subquery would return nothing. The outer company and employee are bound before the
    // subquery's own.
    t.Execute("delete from KPX_EMP_TINTERMITENTE_ACEI A where A.BDCODEMP = ? and A.BDCODCOL = ? and A.BDCODCONTTI in (" +
                  daSituacao + ")",
              aceites);
    t.Execute("delete from KPX_EMP_TINTERMITENTE where BDCODEMP = ? and BDCODCOL = ? and BDLANCSITUACAO = 'TRUE' and "
              "BDDATAINISERVTI >= ? and (cast(? as date) is null or BDDATAINISERVTI <= ?)",
              params);
}

}  // namespace pm

namespace pm {
namespace {

// The row of a table kept per competence (BDREFCOL) in force in the calculation's competence, or
// the employee's first when he has none by then.
std::string JuncaoEmVigor(std::string_view tabela, std::string_view alias) {
    // With rows for 202301 and 202306, a payroll of 202304 takes 202301, the latest not after it,
    // and one of 202212 takes 202301 too, as the earliest there is. The left join keeps the
    // payroll when the employee has no row.
    const std::string t(tabela), a(alias);
    return " left join " + t + " " + a + " on " + a + ".BDCODEMP = F.BDCODEMP and " + a + ".BDCODCOL = F.BDCODCOL and " + a +
           ".BDREFCOL = coalesce((select max(X.BDREFCOL) from " + t +
           " X where X.BDCODEMP = F.BDCODEMP and X.BDCODCOL = F.BDCODCOL and X.BDREFCOL <= F.BDREFFN), (select min(X.BDREFCOL) "
           "from " + t + " X where X.BDCODEMP = F.BDCODEMP and X.BDCODCOL = F.BDCODCOL))";
}

// Adds a condition and its parameters in one step, so text and values stay aligned. The statement
// must already have a where clause; an empty condition adds nothing.
void E(SqlCommand& c, const SqlCommand& condicao) {
    if (condicao.sql.empty()) return;
    c.sql += " and " + condicao.sql;
    c.params.insert(c.params.end(), condicao.params.begin(), condicao.params.end());
}

}  // namespace

SqlCommand TKPX_EMP_TINTERMITENTEMGR::GetSQLReciboIntermitente(const TFiltrosReciboIntermitente& f) {
    // The complementary payroll keeps its own header and verbas, keyed also by its payment month.
    const bool fc = f.complementar;
    // The two payrolls differ in tables and column suffixes, but the columns come out under the
    // normal payroll's names: BDVALVFC is returned as BDVALVFN, so a reader of the rows needs no
    // distinction.
    const std::string sufixo = fc ? "FC" : "FN";
    const std::string vf = fc ? "VFC" : "VFN";
    SqlCommand c;
    c.sql =
        "select F.BDCODEMP, EMPREF.BDNOMEMP, EMP.BDCNPJEMP, EMPREF.BDLOGREMP, EMPREF.BDENDEMP, EMPREF.BDNUMEMP, EMPREF.BDCODCID, "
        "CID.BDNOMCID, COLCAD.BDNOMCOL, COL.BDCPFCOL, DOC.BDPISCOL, DOC.BDRGCOL, DOC.BDCTPSCOL, DOC.BDSERIECTPSCOL, "
        "cast(null as varchar(11)) BDDSERIECTPSCOL, FUNCAO.BDCODCBO, FUNCAO.BDDESCTFUC, F.BDSALBASE" + sufixo +
        " BDSALBASECOL, F.BDCODCONTTI, I.BDCOMUNICCONVTI BDDESCCONTRATOTI, I.BDDATACONVTI, I.BDHORACONVTI, I.BDDATAINISERVTI, "
        "I.BDDATAFIMSERVTI, I.BDDATAPAGTI, F.BDLIQUIDO, F.BDBINSS" + sufixo + " BDBINSSFN, F." +
        (fc ? "BDDATAPAGFC" : "BDDATAPGTOFN") + " BDDATAPGTOFN, F.BDFGTS" + sufixo + " BDFGTSFN, F.BDFGTS13" + sufixo +
        " BDFGTS13FN, F.BDCODCOL, V.BDCODVER, F.BDREFFN, V.BDREF" + vf + " BDREFVFN, V.BDREFAUX" + vf + " BDREFAUXVFN, V.BDVAL" +
        vf + " BDVALVFN, V.BDVALVI" + sufixo + " BDVALIFN, VR.BDDESCVER, VR.BDTIPOCODVER, VR.BDORDEMTIPOCODVER, VR.BDORDEMVER, "
        "VR.BDCLAVER, cast(case when I.BDLANCSITUACAO = 'TRUE' then 'Rescisão' else 'Convocação' end as varchar(20)) "
        "BDCONVRESCTI, CC.BDCODCENTRO, CC.BDCODTPCC, CC.BDNOMCTA, case when TOM.BDCODCENTRO is null then null else "
        "CC.BDCODCENTRO end BDCODTOM, TOM.BDNOMETOM BDNOMTOM, cast(null as varchar(2000)) BDTXTMENS from " +
        std::string(fc ? "KPXF_EMP_TFOLHACOMPINT" : "KPXF_EMP_TFOLHAINT") + " F join " +
        (fc ? "KPXF_EMP_TVERBAFCINT" : "KPXF_EMP_TVERBAINT") +
        " V on V.BDCODEMP = F.BDCODEMP and V.BDCODCOL = F.BDCODCOL and V.BDCODCONTTI = F.BDCODCONTTI and V.BDREFFN = F.BDREFFN" +
        (fc ? " and V.BDREFFC = F.BDREFFC" : "") +
        " join VW_TVERBAS_REF VR on VR.BDCODVER = V.BDCODVER"
        " join KPX_EMP_TCOLCON COL on COL.BDCODEMP = F.BDCODEMP and COL.BDCODCOL = F.BDCODCOL"
        " left join KPX_EMP_TINTERMITENTE I on I.BDCODEMP = F.BDCODEMP and I.BDCODCOL = F.BDCODCOL and I.BDCODCONTTI = "
        "F.BDCODCONTTI" +
        JuncaoEmVigor("KPX_EMP_TCOLCON_CAD", "COLCAD") + JuncaoEmVigor("KPX_EMP_TCOLCON_DOCREF", "DOC") +
        JuncaoEmVigor("KPX_EMP_TCOLCON_VINC", "COLCON_VINC") + JuncaoEmVigor("KPX_EMP_TCOL_VINC", "COL_VINC") +
        // The function and the allocation in force on the call's last day.
        " left join KPX_EMP_TCOL_VINCDIA VD on VD.BDCODEMP = F.BDCODEMP and VD.BDCODCOL = F.BDCODCOL and VD.BDDATACOL = "
        "(select max(X.BDDATACOL) from KPX_EMP_TCOL_VINCDIA X where X.BDCODEMP = F.BDCODEMP and X.BDCODCOL = F.BDCODCOL and "
        "X.BDDATACOL <= coalesce(I.BDDATAFIMSERVTI, current_date))"
        " left join KPX_FUNCOES_TFUC FUNCAO on FUNCAO.BDCODPLAFUC = VD.BDCODPLAFUC and FUNCAO.BDCODTFUC = VD.BDCODTFUC"
        " left join KPXF_EMP_TPREPFN CCAGRUPA on CCAGRUPA.BDCODEMP = F.BDCODEMP and CCAGRUPA.BDCODCOL = F.BDCODCOL and "
        "CCAGRUPA.BDORDEM = (select first 1 X.BDORDEM from KPXF_EMP_TPREPFN X where X.BDCODEMP = F.BDCODEMP and X.BDCODCOL = "
        "F.BDCODCOL and X.BDDATAENTRADA <= coalesce(I.BDDATAFIMSERVTI, current_date) order by X.BDDATAENTRADA desc, "
        "X.BDHORAENTRADA desc, X.BDORDEM desc)"
        " left join CENTROS_TPCC CC on CC.BDCODCENTRO = CCAGRUPA.BDCODCENTRO and CC.BDCODTPCC = CCAGRUPA.BDCODTPCC"
        " left join KPX_BASE_TCUSTOM TOM on TOM.BDCODCENTRO = CCAGRUPA.BDCODCENTRO and TOM.BDCODTPCC = CCAGRUPA.BDCODTPCC and "
        "trim(coalesce(TOM.BDNOMETOM, '')) <> ''"
        " left join TEMPRESAS EMP on EMP.BDCODEMP = F.BDCODEMP"
        " left join TEMPRESAS_REF EMPREF on EMPREF.BDCODEMP = F.BDCODEMP and EMPREF.BDREFEMP = coalesce((select "
        "max(X.BDREFEMP) from TEMPRESAS_REF X where X.BDCODEMP = F.BDCODEMP and X.BDREFEMP <= F.BDREFFN), (select "
        "min(X.BDREFEMP) from TEMPRESAS_REF X where X.BDCODEMP = F.BDCODEMP))"
        " left join TCIDADE CID on CID.BDCODCID = EMPREF.BDCODCID"
        " where 1 = 1";
    // The text so far has no placeholder, so the parameters start here. The conditions arrive as
    // ready text and have to fit the aliases of this statement.
    E(c, f.empresas);
    E(c, f.colaboradores);
    E(c, f.contratos);
    // The dates are reduced to their months: a start of 15 April takes the whole payroll of April.
    if (!f.inicio.IsEmpty()) {
        c.sql += " and F.BDREFFN >= ?";
        c.params.push_back(TReferencia_VEK::OfDate(f.inicio).GetAnoMesDB());
    }
    if (!f.fim.IsEmpty()) {
        c.sql += " and F.BDREFFN <= ?";
        c.params.push_back(TReferencia_VEK::OfDate(f.fim).GetAnoMesDB());
    }
    if (fc) {
        if (f.pagamentoInicio.IsEmpty() || f.pagamentoFim.IsEmpty())
            throw Error("o pagamento da folha complementar intermitente não foi informado");
        c.sql += " and F.BDDATAPAGFC between ? and ?";
        c.params.push_back(f.pagamentoInicio);
        c.params.push_back(f.pagamentoFim);
    }
    if (!f.verbasInformativas) c.sql += " and coalesce(VR.BDTIPOCODVER, 0) in (0, 1)";
    // The situation is judged at the first month of the period, so this condition needs a start.
    if (!f.inicio.IsEmpty()) E(c, CondicaoSituacao(f.situacao, "COL", TReferencia_VEK::OfDate(f.inicio).GetAnoMesDB()));
    E(c, f.centrosCusto);
    E(c, f.sindicatos);
    E(c, f.classes);
    E(c, f.funcoes);
    c.sql += " order by F.BDCODEMP, F.BDCODCOL, F.BDCODCONTTI, F.BDREFFN";
    // The payment month comes before the verbas, so that two complementary slips of the same call
    // and competence do not mix their rows.
    if (fc) c.sql += ", F.BDREFFC";
    c.sql += ", VR.BDORDEMTIPOCODVER, VR.BDORDEMVER, V.BDCODVER";
    return c;
}

// The rows carry the call's number and dates under the names the getters read, but not
// BDLANCSITUACAO, which the statement turns into BDCONVRESCTI; GetLANCSITUACAO_Bool has no column
// to read here.
bool TKPX_EMP_TINTERMITENTEMGR::SelectReciboIntermitente(const TFiltrosReciboIntermitente& filtros) {
    const SqlCommand c = GetSQLReciboIntermitente(filtros);
    CommandText(c.sql, CommandMode::Open, c.params);
    return !IsEmpty();
}

}  // namespace pm
