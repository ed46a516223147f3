/*
 * Answers who an employee is, under which kind of contract and on which days he rests, always from
 * the rows in force at a competence. Select_Adm, ExisteColaboradorRelatorio and
 * GetSQlRelVerbasAssociadas2 open the manager's own cursor; the other questions use pooled
 * queries, a separate manager or a read transaction. The questions about a whole company apply the
 * same criteria as those about one employee, in one pass. In the queries, the order of the
 * parameters must follow the order of the placeholders in the text.
 */
#include "platform/staff/managers/TRH_COLCONMGR.h"

#include <map>

#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/staff/contract/EmVigorPorColaborador.h"
#include "platform/staff/contract/RowInForce.h"
#include "platform/staff/contract/TipoContrato.h"
#include "platform/staff/managers/TRH_COLCON_VINCMGR.h"
#include "platform/dao/TSQLMGR.h"

namespace pm {

bool TRH_COLCONMGR::Select_Adm(int empresa, int colaborador) {
    return ExisteColaboradorRelatorio(empresa, colaborador, 0);
}

bool TRH_COLCONMGR::ExisteColaboradorRelatorio(int empresa, int colaborador, int competencia) {
    // The version condition sits in the join rather than in the where, so an employee without a
    // name row in force is still found, with null name and e-mail. Its placeholder therefore comes
    // first, and the competence leads the parameters.
    CommandText("select C.*, CAD.BDNOMCOL, CAD.BDEMAILCOL from KPX_EMP_TCOLCON C "
                "left join KPX_EMP_TCOLCON_CAD CAD on CAD.BDCODEMP = C.BDCODEMP and CAD.BDCODCOL = C.BDCODCOL and " +
                    RowInForce("KPX_EMP_TCOLCON_CAD", "CAD", {"BDCODEMP", "BDCODCOL"}, "BDREFCOL") +
                    " where C.BDCODEMP = ? and C.BDCODCOL = ?",
                CommandMode::Open, {CompetenciaDeBusca(competencia), empresa, colaborador});
    return !IsEmpty();
}

// Gives 0 when no row is in force; the contract questions then classify that 0 like any other
// category.
int TRH_COLCONMGR::CategoriaESocial(int empresa, int colaborador, int competencia) {
    TSQLMGRHandle sql = TSQLMGR::getSQLMgr_do_Pool(Db());
    sql->CommandText("select F.BDCATEGORIAESOCIAL from KPXF_EMP_TCOLCON_FGTSGPS F "
                     "where F.BDCODEMP = ? and F.BDCODCOL = ? and " +
                         RowInForce("KPXF_EMP_TCOLCON_FGTSGPS", "F", {"BDCODEMP", "BDCODCOL"}, "BDREFCOL"),
                     CommandMode::Open, {empresa, colaborador, CompetenciaDeBusca(competencia)});
    return sql->IsEmpty() ? 0 : sql->FN("BDCATEGORIAESOCIAL").AsInteger();
}

bool TRH_COLCONMGR::IsColaboradorVerdeAmarelo(int empresa, int colaborador, int competencia) {
    return TipoContratoDaCategoria(CategoriaESocial(empresa, colaborador, competencia)) == TTipoContrato::VerdeAmarelo;
}

bool TRH_COLCONMGR::IsIntermitente(int empresa, int colaborador, int competencia) {
    return TipoContratoDaCategoria(CategoriaESocial(empresa, colaborador, competencia)) == TTipoContrato::Intermitente;
}

bool TRH_COLCONMGR::IsContribuinteSocioCotista(int empresa, int colaborador, int competencia) {
    // A local manager does the lookup, so this object's cursor stays where it was. The class group
    // is read only after a row was found.
    TRH_COLCON_VINCMGR vinculo(Db(), Owner(), false);
    return vinculo.Select_CadFichaIR(empresa, colaborador, competencia) &&
           vinculo.GetGRUPOCLA() == kGrupoClasseSocioCotista;
}

// The same rows in force as the questions about one employee, the company read whole.
std::set<int> TRH_COLCONMGR::ColaboradoresVerdeAmarelo(int empresa, int competencia) {
    // Reads through its own transaction, and the rows are already in memory when it commits, so
    // the classification below needs no database.
    Transaction leitura(Db().Connection(), DbContext::ReadOptions());
    const auto categorias = EmVigorPorColaborador(leitura, "KPXF_EMP_TCOLCON_FGTSGPS", {"BDCATEGORIAESOCIAL"},
                                                  " where C.BDCODEMP = ?", {empresa}, CompetenciaDeBusca(competencia));
    leitura.Commit();
    std::set<int> verdeAmarelo;
    for (const auto& [colaborador, linha] : categorias)
        if (TipoContratoDaCategoria(linha[0].AsInt32()) == TTipoContrato::VerdeAmarelo) verdeAmarelo.insert(colaborador);
    return verdeAmarelo;
}

// Joins two reads in memory: the class in force of each employee and the set of classes in the
// partner group. Both run in the same transaction, before the commit.
std::set<int> TRH_COLCONMGR::ContribuintesSocioCotistas(int empresa, int competencia) {
    Transaction leitura(Db().Connection(), DbContext::ReadOptions());
    const auto classes = EmVigorPorColaborador(leitura, "KPX_EMP_TCOLCON_VINC", {"BDCODCLA"}, " where C.BDCODEMP = ?",
                                               {empresa}, CompetenciaDeBusca(competencia));
    std::set<int> classesSocios;
    for (const DbRow& r : leitura.Query("select BDCODCLA from KPX_BASE_TCLASSE where BDGRUPOCLA = ?", {kGrupoClasseSocioCotista}).rows)
        classesSocios.insert(r[0].AsInt32());
    leitura.Commit();
    std::set<int> socios;
    for (const auto& [colaborador, linha] : classes)
        if (!linha[0].IsNull() && classesSocios.count(linha[0].AsInt32())) socios.insert(colaborador);
    return socios;
}

// The schedule is chosen by the last day of the competence, so a change in mid-month counts for
// the whole month. A day is a rest day when it is flagged as such or has no timetable code.
TDiasDescanso TRH_COLCONMGR::GetDiasDeDescanco(int empresa, int colaborador, int competencia) {
    const TDateTime_VEK ultimoDia = TReferencia_VEK(competencia).GetUltDiaToDate();
    TSQLMGRHandle sql = TSQLMGR::getSQLMgr_do_Pool(Db());
    sql->CommandText("select D.BDDIASEMQH, D.BDCODQHH, D.BDDSR from KPX_EMP_TCOL_VINCDIA V "
                     "join KPX_BASE_TQH_DIAS D on D.BDCODPQUA = V.BDCODPQUA and D.BDCODQH = V.BDCODQH "
                     "where V.BDCODEMP = ? and V.BDCODCOL = ? and " +
                         RowInForce("KPX_EMP_TCOL_VINCDIA", "V", {"BDCODEMP", "BDCODCOL"}, "BDDATACOL") +
                         " order by D.BDDIASEMQH",
                     CommandMode::Open, {empresa, colaborador, ultimoDia});
    TDiasDescanso descanso;
    // Taken before the loop, because an empty list of days alone is ambiguous: with semHorario
    // false it means a schedule without rest days, with true that there are no timetable rows.
    descanso.semHorario = sql->IsEmpty();
    for (; !sql->Eof(); sql->Next())
        if (sql->FN("BDDSR").AsFlag() || sql->FN("BDCODQHH").IsNull())
            descanso.dias.push_back(sql->FN("BDDIASEMQH").AsInteger());
    return descanso;
}

std::map<int, TDiasDescanso> TRH_COLCONMGR::GetDiasDeDescancoEmpresa(int empresa, int competencia) {
    const TDateTime_VEK ultimoDia = TReferencia_VEK(competencia).GetUltDiaToDate();
    TSQLMGRHandle sql = TSQLMGR::getSQLMgr_do_Pool(Db());
    sql->CommandText("select V.BDCODCOL, D.BDDIASEMQH, D.BDCODQHH, D.BDDSR from KPX_EMP_TCOL_VINCDIA V "
                     "join KPX_BASE_TQH_DIAS D on D.BDCODPQUA = V.BDCODPQUA and D.BDCODQH = V.BDCODQH "
                     "where V.BDCODEMP = ? and " +
                         RowInForce("KPX_EMP_TCOL_VINCDIA", "V", {"BDCODEMP", "BDCODCOL"}, "BDDATACOL") +
                         " order by V.BDCODCOL, D.BDDIASEMQH",
                     CommandMode::Open, {empresa, ultimoDia});
    // An employee without rows is one without a timetable, as GetDiasDeDescanco tells.
    std::map<int, TDiasDescanso> descanso;
    for (; !sql->Eof(); sql->Next()) {
        // The entry is created for each row, even on a working day, so an employee with a
        // timetable but no rest days is present with an empty list. That keeps him apart from one
        // who is missing from the map.
        TDiasDescanso& d = descanso[sql->FN("BDCODCOL").AsInteger()];
        if (sql->FN("BDDSR").AsFlag() || sql->FN("BDCODQHH").IsNull()) d.dias.push_back(sql->FN("BDDIASEMQH").AsInteger());
    }
    return descanso;
}

// Builds one query from the filter, adding text and parameters side by side. The joins are left
// joins, so missing satellite data gives null columns instead of dropping the employee.
bool TRH_COLCONMGR::GetSQlRelVerbasAssociadas2(const TFiltrosColaboradores& f) {
    const int ref = CompetenciaDeBusca(f.competencia);
    DbParams params;
    // Each satellite at its row in force: one parameter, the competence, per join.
    auto emVigor = [&](std::string_view tabela, std::string_view alias, std::initializer_list<std::string_view> chaves,
                       std::string_view versao) {
        params.push_back(ref);
        return RowInForce(tabela, alias, chaves, versao);
    };
    // The job function of the competence's last day.
    auto funcaoEmVigor = [&] {
        // This table is versioned by date, not by competence, so it takes a date parameter.
        params.push_back(TReferencia_VEK(ref).GetUltDiaToDate());
        return RowInForce("KPX_EMP_TCOL_VINCDIA", "P", {"BDCODEMP", "BDCODCOL"}, "BDDATACOL");
    };
    // Each piece is appended in turn, so the parameters follow the text's order.
    std::string sql =
        "select C.BDCODEMP, ER.BDNOMEMP, C.BDCODCOL, CD.BDNOMCOL, C.BDDATAADMCOL, CV.BDCODSINTRAB, ST.BDDESCSINTRAB, "
        "VC.BDCODCLA, P.BDCODPLAFUC, P.BDCODTFUC, F.BDDESCTFUC from KPX_EMP_TCOLCON C "
        "left join TEMPRESAS_REF ER on ER.BDCODEMP = C.BDCODEMP and ";
    // The helper pushes its parameter as its text is appended. A join added or moved here must
    // keep its call at the same place as its placeholder.
    sql += emVigor("TEMPRESAS_REF", "ER", {"BDCODEMP"}, "BDREFEMP");
    sql += " left join KPX_EMP_TCOLCON_CAD CD on CD.BDCODEMP = C.BDCODEMP and CD.BDCODCOL = C.BDCODCOL and ";
    sql += emVigor("KPX_EMP_TCOLCON_CAD", "CD", {"BDCODEMP", "BDCODCOL"}, "BDREFCOL");
    sql += " left join KPX_EMP_TCOL_VINC CV on CV.BDCODEMP = C.BDCODEMP and CV.BDCODCOL = C.BDCODCOL and ";
    sql += emVigor("KPX_EMP_TCOL_VINC", "CV", {"BDCODEMP", "BDCODCOL"}, "BDREFCOL");
    sql += " left join KPX_BASE_TSINDTRAB ST on ST.BDCODSINTRAB = CV.BDCODSINTRAB";
    sql += " left join KPX_EMP_TCOLCON_VINC VC on VC.BDCODEMP = C.BDCODEMP and VC.BDCODCOL = C.BDCODCOL and ";
    sql += emVigor("KPX_EMP_TCOLCON_VINC", "VC", {"BDCODEMP", "BDCODCOL"}, "BDREFCOL");
    sql += " left join KPX_EMP_TCOL_VINCDIA P on P.BDCODEMP = C.BDCODEMP and P.BDCODCOL = C.BDCODCOL and ";
    sql += funcaoEmVigor();
    // The neutral condition lets each optional filter begin with "and", whichever of them are
    // present.
    sql += " left join KPX_FUNCOES_TFUC F on F.BDCODPLAFUC = P.BDCODPLAFUC and F.BDCODTFUC = P.BDCODTFUC where 1 = 1";
    // One placeholder per company: three companies give "in (?, ?, ?)". An empty list adds no
    // condition, since "in ()" is not valid SQL.
    if (!f.empresas.empty()) {
        sql += " and C.BDCODEMP in (";
        for (size_t i = 0; i < f.empresas.size(); ++i) {
            sql += i ? ", ?" : "?";
            params.push_back(f.empresas[i]);
        }
        sql += ")";
    }
    // Adds nothing when the value is not given. On a column of a left-joined table, the comparison
    // also drops employees without a row there, as null equals nothing.
    auto igual = [&](const char* coluna, const std::optional<int>& valor) {
        if (!valor) return;
        sql += std::string(" and ") + coluna + " = ?";
        params.push_back(*valor);
    };
    igual("C.BDCODCOL", f.colaborador);
    igual("CV.BDCODSINTRAB", f.sindicato);
    igual("VC.BDCODCLA", f.classe);
    igual("P.BDCODTFUC", f.funcao);
    // The situation is judged at a given competence, so with 0 this filter is skipped and
    // employees in any situation are listed.
    if (f.competencia > 0) {
        const SqlCommand situacao = CondicaoSituacao(f.situacao, "C", f.competencia);
        if (!situacao.sql.empty()) {
            sql += " and " + situacao.sql;
            // These parameters are appended together with their text, after those of the filters
            // above.
            params.insert(params.end(), situacao.params.begin(), situacao.params.end());
        }
    }
    // The employee code settles equal names, so the order stays the same between runs.
    sql += f.ordemAlfabetica ? " order by C.BDCODEMP, CD.BDNOMCOL, C.BDCODCOL" : " order by C.BDCODEMP, C.BDCODCOL";
    CommandText(sql, CommandMode::Open, params);
    return !IsEmpty();
}

}  // namespace pm
