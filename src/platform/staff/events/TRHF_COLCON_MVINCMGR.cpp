/*
 * Reads the entries that link an employee's contract to other contracts or to third parties, and
 * checks such a link before it is accepted. The Select methods open their rows in the manager
 * itself, for the caller to walk. The lookups and checks run on a query taken from the pool
 * instead, and so leave those open rows alone. An entry counts for a competence when its start and
 * end enclose it, a condition the calculation queries and the duplicate search share as one SQL
 * text.
 */
#include "platform/staff/events/TRHF_COLCON_MVINCMGR.h"

#include "platform/core/CpfCnpj.h"
#include "platform/core/Error.h"
#include "platform/dao/TSQLMGR.h"

namespace pm {
namespace {

// An end that is null or 0 means the entry is still open: one with BDREFCOL 202401 and BDREFFIM 0
// is in force from 202401 on, one ending in 202406 up to and including that competence. It takes
// the competence twice.
const std::string kVigente = "MV.BDREFCOL <= ? and (MV.BDREFFIM >= ? or coalesce(MV.BDREFFIM, 0) = 0)";
// Binds company, employee, competence, competence, in that order. It is built from kVigente when
// the program starts, so it has to stay below it.
const std::string kInForce = "MV.BDCODEMP = ? and MV.BDCODCOL = ? and " + kVigente;
// The entry's row with the INSS base of the linked contract's stored normal payroll of the
// competence (null when the entry links none, or it is not stored yet).
const std::string kComBaseVinculada =
    "select MV.*, " + TRHF_COLCON_MVINCMGR::BaseVinculadaSql("MV") + " as BDBINSSVINC from KPXF_EMP_TCOLCON_MVINC MV where ";

}  // namespace

// The expression holds one parameter, the competence of the linked payroll, which a caller must
// bind where the expression stands in its statement. A link to a third party, or none, gives null.
std::string TRHF_COLCON_MVINCMGR::BaseVinculadaSql(const std::string& alias) {
    const std::string& a = alias;
    return "(select F.BDBINSSFN from KPXF_EMP_TFOLHANORMAL F where F.BDCODEMP = " + a + ".BDCODEMPVINC and F.BDCODCOL = " + a +
           ".BDCODCOLVINC and F.BDREFFN = ? and " + a + ".BDCODCOLVINC > 0 and coalesce(" + a + ".BDCODTERVINC, 0) = 0)";
}

bool TRHF_COLCON_MVINCMGR::Select_Calc(int company, int employee, int competence, int kind) {
    std::string sql = kComBaseVinculada + kInForce;
    // The competence comes first for the subselect in the select list, then again twice for the
    // period in the where.
    DbParams params{competence, company, employee, competence, competence};
    // With kTodosTipos the entries of every kind come back; otherwise a null BDTIPOCALC is taken
    // as 0.
    if (kind != kTodosTipos) {
        sql += " and coalesce(MV.BDTIPOCALC, 0) = ?";
        params.push_back(kind);
    }
    CommandText(sql + " order by MV.BDCODMV", CommandMode::Open, params);
    return !IsEmpty();
}

// Same rows as Select_Calc for one kind, but for the whole company; ordering by employee keeps
// each employee's entries together.
void TRHF_COLCON_MVINCMGR::Select_CalcEmpresa(int company, int competence, int kind) {
    CommandText(kComBaseVinculada + "MV.BDCODEMP = ? and " + kVigente +
                    " and coalesce(MV.BDTIPOCALC, 0) = ? order by MV.BDCODCOL, MV.BDCODMV",
                CommandMode::Open, {competence, company, competence, competence, kind});
}

// Lists the linked contracts whose own calculation is not stored yet, each once even if several
// entries link it. Links to third parties are left out, since they have no employee code.
// `complement` matters only for kind 1, so its test must come before the plain kind 1 branch.
bool TRHF_COLCON_MVINCMGR::Select_VincSemCalc(int company, int employee, int kind, int competence, bool complement) {
    std::string stored;
    if (kind == 1 && complement)
        stored = "select 1 from KPXF_EMP_TC13SAL C where C.BDCODEMP = MV.BDCODEMPVINC"
                 " and C.BDCODCOL = MV.BDCODCOLVINC and C.BDREF13 = ? / 100 * 100 + 12";
    else if (kind == 0)
        stored = "select 1 from KPXF_EMP_TFOLHANORMAL C where C.BDCODEMP = MV.BDCODEMPVINC"
                 " and C.BDCODCOL = MV.BDCODCOLVINC and C.BDREFFN = ?";
    else if (kind == 1)
        stored = "select 1 from KPXF_EMP_T13SAL C where C.BDCODEMP = MV.BDCODEMPVINC"
                 " and C.BDCODCOL = MV.BDCODCOLVINC and C.BDANO13 = ? / 100";
    else
        throw Error("tipo de cálculo de múltiplos vínculos inválido: " + std::to_string(kind) +
                    " (0 folha normal, 1 13º salário)");
    // Each variant of the subquery holds exactly one parameter, filled by the last competence in
    // the list. The 13th salary variants derive their key by integer division: 202411 / 100 gives
    // the year 2024, and * 100 + 12 turns it into 202412.
    CommandText("select distinct MV.BDCODEMPVINC, MV.BDCODCOLVINC, MV.BDCODTERVINC from KPXF_EMP_TCOLCON_MVINC MV where " +
                    kInForce + " and coalesce(MV.BDTIPOCALC, 0) = ? and MV.BDCODEMPVINC > 0 and MV.BDCODCOLVINC > 0" +
                    " and not exists (" + stored + ") order by MV.BDCODEMPVINC, MV.BDCODCOLVINC",
                CommandMode::Open, {company, employee, competence, competence, kind, competence});
    return !IsEmpty();
}

// The ceiling does not depend on the company, so that argument is ignored.
Currency TRHF_COLCON_MVINCMGR::GetBaseTeto(int /*company*/, int competence) const { return TetoInss(Db(), competence); }

Currency TRHF_COLCON_MVINCMGR::TetoInss(DbContext& db, int competence) {
    // The ceiling is the principal INSS table's, the one the payroll engines take.
    TSQLMGRHandle sql = TSQLMGR::getSQLMgr_do_Pool(db);
    // A table flagged as principal sorts first; with none flagged the lowest code is taken, and
    // with no table at all code 1. Of that table the latest version not after the competence is
    // used, and its last range by BDORDEM gives the ceiling.
    sql->CommandText(
        "select first 1 F.BDFAIXAINSS from KPXF_TABELAS_TINSSFAIXAS F "
        "where F.BDCODINSS = coalesce((select first 1 T.BDCODINSS from KPXF_TABELAS_TINSS T "
        "order by iif(upper(T.BDPRINCIPAL) = 'TRUE', 0, 1), T.BDCODINSS), 1) "
        "and F.BDREFINSS = (select max(G.BDREFINSS) from KPXF_TABELAS_TINSSFAIXAS G "
        "where G.BDCODINSS = F.BDCODINSS and G.BDREFINSS <= ?) "
        "order by F.BDORDEM desc",
        CommandMode::Open, {competence});
    // No version up to the competence, or a null range, gives a default Currency instead of an
    // error.
    return sql->IsEmpty() || sql->FN("BDFAIXAINSS").IsNull() ? Currency() : sql->FN("BDFAIXAINSS").AsCurrency();
}

bool TRHF_COLCON_MVINCMGR::PodeVincular(int company, int employee, int empVinc, int colVinc, int terVinc,
                                        std::string& mensagem) const {
    mensagem.clear();
    // Only a link to an employee can point back at the entry's own contract: for employee 20 of
    // company 1, the link 1/20 is refused while 2/20 goes on to the general check.
    if (terVinc <= 0 && empVinc == company && colVinc == employee && colVinc > 0) {
        mensagem = "O lançamento não pode ser vinculado ao próprio colaborador.";
        return false;
    }
    return PodeVincularRegistro(Db(), empVinc, colVinc, terVinc, mensagem);
}

// Returns false with the reason in `mensagem`, which is left empty on success. It needs no
// employee of its own, so the link to oneself is caught only by PodeVincular.
bool TRHF_COLCON_MVINCMGR::PodeVincularRegistro(DbContext& db, int empVinc, int colVinc, int terVinc, std::string& mensagem) {
    mensagem.clear();
    // An entry without any link is valid.
    if (empVinc <= 0 && colVinc <= 0 && terVinc <= 0) return true;
    TSQLMGRHandle sql = TSQLMGR::getSQLMgr_do_Pool(db);
    if (terVinc > 0) {
        // Third party and employee exclude each other; a company code given along with a third
        // party is not looked at.
        if (colVinc > 0) {
            mensagem = "Informe o colaborador ou o terceiro vinculado, não os dois.";
            return false;
        }
        sql->CommandText("select count(*) as QTD from TTERCEIROS where BDCODTER = ?", CommandMode::Open, {terVinc});
        // A count always returns one row, so the field can be read without testing for an empty
        // result.
        if (sql->FN("QTD").AsInteger() == 0) {
            mensagem = "Terceiro " + std::to_string(terVinc) + " não cadastrado.";
            return false;
        }
        return true;
    }
    // Reached without a third party and with at least one code filled in, so here the company and
    // employee pair is incomplete.
    if (empVinc <= 0 || colVinc <= 0) {
        mensagem = "Informe a empresa e o colaborador vinculados, ou o terceiro vinculado.";
        return false;
    }
    sql->CommandText("select count(*) as QTD from KPX_EMP_TCOLCON where BDCODEMP = ? and BDCODCOL = ?", CommandMode::Open,
                     {empVinc, colVinc});
    if (sql->FN("QTD").AsInteger() == 0) {
        mensagem = "Colaborador " + std::to_string(colVinc) + " não cadastrado na empresa " + std::to_string(empVinc) + ".";
        return false;
    }
    return true;
}

void TRHF_COLCON_MVINCMGR::Select_Consulta(int company, int employee, int competence) {
    // The competence is set on the manager before the query opens; the where below does not filter
    // by it, so entries of every period are listed.
    SetCompentencia(competence);
    // A company or employee of 0 means all of them, which is why each is bound twice. The left
    // joins keep entries whose company, employee or category has no matching row.
    CommandText(
        "select MV.BDCODEMP, EMP.BDNOMEMP, MV.BDCODCOL, COL.BDNOMCOL, MV.BDCODMV, MV.BDREFCOL, MV.BDREFFIM, MV.BDTIPOCALC, "
        "MV.BDCNPJRESP, MV.BDCATEGORIAESOCIAL, CAT.BDDESCRICAO, MV.BDBASEINSSNCOL, MV.BDVALORINSSNCOL, "
        "MV.BDBASEIRRFNCOL, MV.BDVALORIRRFNCOL, MV.BDCODEMPVINC, MV.BDCODCOLVINC, MV.BDCODTERVINC "
        "from KPXF_EMP_TCOLCON_MVINC MV "
        "left join VW_TEMPRESAS_REF EMP on (EMP.BDCODEMP = MV.BDCODEMP) "
        "left join VW_KPX_EMP_TCOLCON_CAD COL on (COL.BDCODEMP = MV.BDCODEMP and COL.BDCODCOL = MV.BDCODCOL) "
        "left join KPX_ESOCIAL_TCATEGORIA CAT on (CAT.BDCODIGO = MV.BDCATEGORIAESOCIAL) "
        "where (? = 0 or MV.BDCODEMP = ?) and (? = 0 or MV.BDCODCOL = ?) "
        "order by MV.BDCODEMP, MV.BDCODCOL, MV.BDCODMV",
        CommandMode::Open, {company, company, employee, employee});
}

// Takes the latest record up to the competence. No record gives nullopt, while a record with a
// null field gives 0, so callers can tell the two apart.
std::optional<int> TRHF_COLCON_MVINCMGR::OcorrenciaAte(int company, int employee, int competence) const {
    TSQLMGRHandle sql = TSQLMGR::getSQLMgr_do_Pool(Db());
    sql->CommandText("select first 1 BDOCORRENCIACOL from KPXF_EMP_TCOLCON_FGTSGPS where BDCODEMP = ? and BDCODCOL = ? "
                     "and BDREFCOL <= ? order by BDREFCOL desc",
                     CommandMode::Open, {company, employee, competence});
    if (sql->IsEmpty()) return std::nullopt;
    return sql->FN("BDOCORRENCIACOL").IsNull() ? 0 : sql->FN("BDOCORRENCIACOL").AsInteger();
}

// Unlike OcorrenciaAte, a missing record and a null category both give -1.
int TRHF_COLCON_MVINCMGR::CategoriaAte(int company, int employee, int competence) const {
    TSQLMGRHandle sql = TSQLMGR::getSQLMgr_do_Pool(Db());
    sql->CommandText("select first 1 BDCATEGORIAESOCIAL from KPXF_EMP_TCOLCON_FGTSGPS where BDCODEMP = ? and BDCODCOL = ? "
                     "and BDREFCOL <= ? order by BDREFCOL desc",
                     CommandMode::Open, {company, employee, competence});
    return sql->IsEmpty() || sql->FN("BDCATEGORIAESOCIAL").IsNull() ? -1 : sql->FN("BDCATEGORIAESOCIAL").AsInteger();
}

// `cnpjDigitos` must already be without its mask, as only the stored side is stripped here. No
// entry is excluded, so one that is already stored finds its own code too.
std::vector<int> TRHF_COLCON_MVINCMGR::CodigosDuplicados(int company, int employee, int kind, int category, int competence,
                                                          const std::string& cnpjDigitos) const {
    TSQLMGRHandle sql = TSQLMGR::getSQLMgr_do_Pool(Db());
    sql->CommandText("select MV.BDCODMV, MV.BDCNPJRESP from KPXF_EMP_TCOLCON_MVINC MV where " + kInForce +
                         " and coalesce(MV.BDTIPOCALC, 0) = ? and MV.BDCATEGORIAESOCIAL = ? order by MV.BDCODMV",
                     CommandMode::Open, {company, employee, competence, competence, kind, category});
    // The document is compared by its digits: the same payer typed under another mask is the same.
    std::vector<int> codigos;
    // A null document compares as an empty one, so it matches when `cnpjDigitos` is empty.
    for (sql->First(); !sql->Eof(); sql->Next())
        if (StripDocumentMask(sql->FN("BDCNPJRESP").IsNull() ? std::string() : sql->FN("BDCNPJRESP").AsString()) == cnpjDigitos)
            codigos.push_back(sql->FN("BDCODMV").AsInteger());
    return codigos;
}

// Returns the number without its mask, the form CodigosDuplicados compares with; empty for an
// unknown company or a null field.
std::string TRHF_COLCON_MVINCMGR::CNPJEmpresa(int company) const {
    TSQLMGRHandle sql = TSQLMGR::getSQLMgr_do_Pool(Db());
    sql->CommandText("select BDCNPJEMP from TEMPRESAS where BDCODEMP = ?", CommandMode::Open, {company});
    return sql->IsEmpty() || sql->FN("BDCNPJEMP").IsNull() ? std::string() : StripDocumentMask(sql->FN("BDCNPJEMP").AsString());
}

}  // namespace pm
