/*
 * Reads what the SEFIP export needs: companies with or without payroll, accountants, supplementary
 * payroll kinds and the customers of service invoices. Some views take their competence from a
 * session variable instead of a parameter, so several methods open their own transaction, set the
 * variable and then query. The company selection is one shared statement, used as it is or
 * negated. Its helpers append to the caller's parameter list, so they have to run in the order
 * their text appears.
 */
#include "obligations/monthly/TConsultaSefip.h"

#include "platform/db/DbContext.h"
#include "platform/db/ReadRows.h"
#include "platform/db/Transaction.h"

namespace pm {
namespace {

// The views of data in force read the competence from the session's W_ANOMES.
void DefineCompetenciaSessaoSefip(Transaction& t, int competencia) {
    // The variable belongs to the session, not to the statement, so it has to be set on the same
    // connection before the view is read. The competence is passed as text.
    t.Query("select rdb$set_context('USER_SESSION', 'W_ANOMES', ?) from rdb$database", {DbValue(std::to_string(competencia))});
}

// " and (<condition>)" of a selection over the column, nothing when nothing is selected; its
// values join the parameters.
std::string CondicaoSefip(const TSelecaoCodigos& selecao, std::string_view coluna, DbParams& params) {
    // Call it only when the earlier marks of the statement already have their values, since the
    // selection's are appended at the end.
    const SqlCommand c = selecao.Condicao(coluna);
    if (c.sql.empty()) return {};
    params.insert(params.end(), c.params.begin(), c.params.end());
    return " and (" + c.sql + ")";
}

// The companies, with their data of the competence, that have (or have not) payroll in it; the
// parameters of the statement join `params`.
std::string SelecaoEmpresasSefip(bool comMovimento, const TConsultaSefip::FiltroEmpresas& f, DbParams& params) {
    const int comp = f.competencia;
    // The order follows the marks: four competences for the BDREFEMP bounds of the column list,
    // one for the normal payroll, the 13th salary switch, its year, and one for BDREFINSSSERV. For
    // 202312 the year is 202312 / 100 = 2023. With the switch at 0 the test "? = 1" fails, so the
    // 13th salary does not count as payroll.
    params.insert(params.end(), {comp, comp, comp, comp, comp, f.decimo ? 1 : 0, comp / 100, comp});
    // The "not" covers the whole bracket, so a company without movement has none of the three
    // kinds of record. Each BDREFEMP subquery takes the newest row up to the competence and gives
    // null when there is none.
    return "select E.BDCODEMP, E.BDNOMREDUZEMP, E.BDSITEMP, E.BDCNPJEMP, E.BDCEPEMP, E.BDBAIEMP, E.BDLOGREMP, E.BDENDEMP, "
           "E.BDNUMEMP, E.BDDDDEMP, E.BDFONEEMP, E.BDCODCNAE, C.BDNOMCID, U.BDSIGLAUF, "
           "(select first 1 F.BDFPAS from KPXF_BASE_TEMPGPS G join KPX_BASE_TFPAS_TERCEIROS F on F.BDCODFPASTERC = G.BDCODFPASTERC "
           " where G.BDCODEMP = E.BDCODEMP and G.BDREFEMP <= ? order by G.BDREFEMP desc) BDCODFPAS, "
           "(select first 1 G.BDFAP from KPXF_BASE_TEMPGPS G where G.BDCODEMP = E.BDCODEMP and G.BDREFEMP <= ? order by G.BDREFEMP desc) BDFAP, "
           "(select first 1 G.BDALIQRAT from KPXF_BASE_TEMPGPS G where G.BDCODEMP = E.BDCODEMP and G.BDREFEMP <= ? order by G.BDREFEMP desc) BDTAXACNAE, "
           "(select first 1 G.BDSIMPLESGPS from KPXF_BASE_TEMPGPS G where G.BDCODEMP = E.BDCODEMP and G.BDREFEMP <= ? order by G.BDREFEMP desc) BDSIMPLESGPS "
           "from VW_TEMPRESAS_REF E left join TCIDADE C on C.BDCODCID = E.BDCODCID left join TUF U on U.BDCODUF = C.BDCODUF "
           "where " + std::string(comMovimento ? "" : "not ") +
           "(exists (select 1 from KPXF_EMP_TFOLHANORMAL N where N.BDCODEMP = E.BDCODEMP and N.BDREFFN = ?) "
           " or exists (select 1 from KPXF_EMP_T13SAL D where D.BDCODEMP = E.BDCODEMP and ? = 1 and D.BDANO13 = ?) "
           " or exists (select 1 from KPXF_BASE_CALC_TERC S where S.BDCODEMP = E.BDCODEMP and S.BDREFINSSSERV = ?))" +
           CondicaoSefip(f.empresas, "E.BDCODEMP", params);
}

}  // namespace

int TConsultaSefip::ContadorDaEmpresa(DbContext& db, int empresa, int competencia) {
    Transaction t(db.Connection(), DbContext::ReadOptions());
    // Competence 0 leaves the session's value as it stands, and the view answers for that one.
    if (competencia != 0) DefineCompetenciaSessaoSefip(t, competencia);
    // BDCODCONTRH wins over BDCODCONT when it is filled in. A missing company and a code that is
    // not positive both give 0.
    const DbRows r = t.Query("select coalesce(BDCODCONTRH, BDCODCONT) BDCODCONT from VW_TEMPRESAS_REF where BDCODEMP = ?", {empresa});
    if (r.rows.empty()) return 0;
    const int contador = r.At(0, "BDCODCONT").AsInt32();
    return contador > 0 ? contador : 0;
}

// Each entry starts with its code, as in "2 - " and the description, sorted by the number and not
// by the text.
std::vector<std::string> TConsultaSefip::TiposFolhaComplementar(DbContext& db, bool semTipo1) {
    const DbRows r = ReadRows(db, std::string("select BDCODTIPOFC, BDDESCRICAO from KPX_BASE_TTIPOFOLHACOMP ") +
                                  (semTipo1 ? "where BDCODTIPOFC <> 1 " : "") + "order by BDCODTIPOFC");
    std::vector<std::string> tipos;
    for (size_t i = 0; i < r.rows.size(); ++i)
        tipos.push_back(std::to_string(r.At(i, "BDCODTIPOFC").AsInt32()) + " - " + r.At(i, "BDDESCRICAO").AsString());
    return tipos;
}

bool TConsultaSefip::AlgumaEmpresaMEI(DbContext& db, const std::vector<int>& empresas, int competencia) {
    Transaction t(db.Connection(), DbContext::ReadOptions());
    // Set once, as the competence is the same for the whole loop. The search stops at the first
    // company whose BDCODENQFED is 4; companies without a row are passed over, and an empty list
    // gives false.
    DefineCompetenciaSessaoSefip(t, competencia);
    for (int codigo : empresas) {
        const DbRows r = t.Query("select BDCODENQFED from VW_TENQFED where BDCODEMP = ?", {codigo});
        if (!r.rows.empty() && r.At(0, "BDCODENQFED").AsInt32() == 4) return true;
    }
    return false;
}

DbRows TConsultaSefip::EmpresasSemMovimento(DbContext& db, const FiltroEmpresas& filtro) {
    DbParams p;
    // Domestic employers (FPAS 868) are never exported.
    const std::string sql =
        "select * from (" + SelecaoEmpresasSefip(false, filtro, p) + ") X where coalesce(X.BDCODFPAS, 0) <> 868 order by X.BDCODEMP";
    Transaction t(db.Connection(), DbContext::ReadOptions());
    DefineCompetenciaSessaoSefip(t, filtro.competencia);
    return t.Query(sql, p);
}

// The complement of EmpresasSemMovimento within the same selection: companies without payroll but
// with FPAS 868, plus those with payroll. No company fits both halves, so "union all" repeats
// none.
DbRows TConsultaSefip::EmpresasForaDoSemMovimento(DbContext& db, const FiltroEmpresas& filtro) {
    DbParams p;
    std::string sql = "select * from (" + SelecaoEmpresasSefip(false, filtro, p) + ") X where coalesce(X.BDCODFPAS, 0) = 868 union all ";
    // Kept as a statement of its own: each call appends its values to p, and within a single
    // expression the order of the two calls would not be guaranteed. "order by 1" sorts the union
    // by BDCODEMP.
    sql += "select * from (" + SelecaoEmpresasSefip(true, filtro, p) + ") Y order by 1";
    return ReadRows(db, sql, p);
}

DbRows TConsultaSefip::Contador(DbContext& db, int contador) {
    // The left joins keep an accountant whose city or state is not registered.
    return ReadRows(db, "select K.*, C.BDNOMCID, U.BDSIGLAUF from KPX_BASE_TCONTADOR K left join TCIDADE C on C.BDCODCID = K.BDCODCID "
                        "left join TUF U on U.BDCODUF = C.BDCODUF where K.BDCODCONT = ?",
                        {contador});
}

DbRows TConsultaSefip::TomadoresRetencao(DbContext& db, int empresa, int competencia, const TSelecaoCodigos& tomadores) {
    // Company and competence select the invoices, and the second competence is the argument of the
    // stored procedure. The chosen customers' values come last, as their condition closes the
    // "where".
    DbParams p{empresa, competencia, competencia};
    const std::string escolhidos = CondicaoSefip(tomadores, "NOTA.BDCODTPCC", p);
    Transaction t(db.Connection(), DbContext::ReadOptions());
    DefineCompetenciaSessaoSefip(t, competencia);
    // Gives one row per customer with its BDVALDESCNF added up, so invoices of 100 and 50 come out
    // as 150. The "not exists" leaves out a customer that the procedure returns for an employee of
    // the company at that competence. A customer without an address still appears, as the address
    // is left-joined. A column added to the list must also go into the "group by".
    return t.Query(
        "select NOTA.BDCODCENTRO, NOTA.BDCODTPCC, T.BDNOMETOM, T.BDCNPJTOM, A.BDLOGRTOM, A.BDENDTOM, A.BDNUMCTOM, A.BDBAITOM, "
        "A.BDCEPTOM, A.BDCOMPLTOM, A.BDDDDTOM, A.BDFONETOM, C.BDNOMCID, U.BDSIGLAUF, sum(NOTA.BDVALDESCNF) BDVALDESCNF "
        "from KPXF_EMP_TNOTASFISCAIS NOTA "
        "join VW_TEMPRESAS_REF E on E.BDCODEMP = NOTA.BDCODEMP and E.BDCODCENTROS = NOTA.BDCODCENTRO "
        "join KPX_BASE_TCUSTOM T on T.BDCODCENTRO = NOTA.BDCODCENTRO and T.BDCODTPCC = NOTA.BDCODTPCC "
        "left join VW_KPX_BASE_TCUSTOM_END A on A.BDCODCENTRO = NOTA.BDCODCENTRO and A.BDCODTPCC = NOTA.BDCODTPCC "
        "left join TCIDADE C on C.BDCODCID = A.BDCODCID left join TUF U on U.BDCODUF = C.BDCODUF "
        "where NOTA.BDCODEMP = ? and NOTA.BDREFNF = ? and not exists (select 1 from (select distinct P.BDCODEMP, P.BDCODCOL "
        "from KPXF_EMP_TPREPFN P where P.BDCODEMP = NOTA.BDCODEMP) F cross join KPXF_SP_TPREPFN_CC_REF(?, F.BDCODEMP, F.BDCODCOL) H "
        "where H.BDCODCENTRO = NOTA.BDCODCENTRO and H.BDCODTPCC = NOTA.BDCODTPCC)" +
            escolhidos +
            " group by NOTA.BDCODCENTRO, NOTA.BDCODTPCC, T.BDNOMETOM, T.BDCNPJTOM, A.BDLOGRTOM, A.BDENDTOM, A.BDNUMCTOM, "
            "A.BDBAITOM, A.BDCEPTOM, A.BDCOMPLTOM, A.BDDDDTOM, A.BDFONETOM, C.BDNOMCID, U.BDSIGLAUF "
            "order by NOTA.BDCODCENTRO, NOTA.BDCODTPCC",
        p);
}

}  // namespace pm
