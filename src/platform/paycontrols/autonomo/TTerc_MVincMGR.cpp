/*
 * Reads and checks the entries that tell what a contributor's other links paid in INSS and IRRF.
 * For the calculation, it gives the links in force with their bases and the totals of these; for
 * data entry, it tells whether a link is allowed and whether a payer is already entered. It also
 * finds links whose linked record has no stored calculation for the month. Most lookups use a
 * pooled query of their own, but Select_Consulta opens its rows on this object, where the Get
 * methods read the current one.
 */
#include "platform/paycontrols/autonomo/TTerc_MVincMGR.h"

#include "platform/core/CpfCnpj.h"
#include "platform/core/Texts.h"
#include "platform/dao/TSQLMGR.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/staff/events/TRHF_COLCON_MVINCMGR.h"

namespace pm {

namespace {

// Takes the competence twice. An entry from 202401 to 202403 holds in 202402 but not in 202404;
// with an end of 0 or null it holds from its start onwards. The table must carry the alias MV.
const std::string kVigente = "MV.BDREFTERC <= ? and (MV.BDREFTERCFIM >= ? or coalesce(MV.BDREFTERCFIM, 0) = 0)";

}  // namespace

std::vector<TTerc_MVinc> TTerc_MVincMGR::Select_Calc(int empresa, int terceiro, int competencia) const {
    std::vector<TTerc_MVinc> vinculos;
    // Company, contributor and competence are all required here: unlike in the other lookups, a
    // company of 0 does not mean any company, it gives an empty list.
    if (empresa <= 0 || terceiro <= 0 || competencia <= 0) return vinculos;
    // the company and employee names are those in force in the competence
    TSQLMGRHandle sql = TSQLMGR::getSQLMgr_do_Pool(Db());
    sql->SetCompentencia(competencia);
    // The parameters follow the order of the placeholders in the text: the first competence
    // belongs to the BaseVinculadaSql fragment in the select list, and the other three values are
    // the arguments of the procedure. Moving that column after the from clause, or adding a
    // placeholder before it, would shift them. The left joins keep links that point to no company
    // or employee of this database, with empty names.
    sql->CommandText(
        "select MVTERC.BDCATEGORIAESOCIAL, CATEG.BDDESCRICAO, MVTERC.BDBASEINSSNTER, MVTERC.BDVALORINSSNTER, "
        "MVTERC.BDBASEIRRFNTER, MVTERC.BDVALORIRRFNTER, MVTERC.BDCODEMPVINC, EMP.BDNOMEMP, MVTERC.BDCODCOLVINC, "
        "COL.BDNOMCOL, MVTERC.BDCODTERVINC, MVTERC.BDCNPJRESP, " +
            TRHF_COLCON_MVINCMGR::BaseVinculadaSql("MVTERC") +
            " as BDBINSSVINC "
            "from SP_KPXF_BASE_TTERC_MVINC_CALC(?, ?, ?) MVTERC "
        "left join KPX_ESOCIAL_TCATEGORIA CATEG on (CATEG.BDCODIGO = MVTERC.BDCATEGORIAESOCIAL) "
        "left join VW_TEMPRESAS_REF EMP on (EMP.BDCODEMP = MVTERC.BDCODEMPVINC) "
        "left join VW_KPX_EMP_TCOLCON_CAD COL on (COL.BDCODEMP = MVTERC.BDCODEMPVINC and COL.BDCODCOL = MVTERC.BDCODCOLVINC) "
        "order by MVTERC.BDCATEGORIAESOCIAL asc",
        CommandMode::Open, {competencia, empresa, terceiro, competencia});
    auto texto = [&](const char* c) { return sql->FN(c).IsNull() ? std::string() : std::string(Trim(sql->FN(c).AsString())); };
    auto inteiro = [&](const char* c) { return sql->FN(c).IsNull() ? 0 : sql->FN(c).AsInteger(); };
    for (sql->First(); !sql->Eof(); sql->Next())
        vinculos.push_back(TTerc_MVinc{.categoria = inteiro("BDCATEGORIAESOCIAL"),
                                       .descricaoCategoria = texto("BDDESCRICAO"),
                                       // a link to a contract counts what its stored payroll took
                                       .baseInss = sql->FN("BDBINSSVINC").IsNull() ? sql->FN("BDBASEINSSNTER").AsCurrency()
                                                                                   : sql->FN("BDBINSSVINC").AsCurrency(),
                                       .valorInss = sql->FN("BDVALORINSSNTER").AsCurrency(),
                                       .baseIrrf = sql->FN("BDBASEIRRFNTER").AsCurrency(),
                                       .empresa = inteiro("BDCODEMPVINC"),
                                       .nomeEmpresa = texto("BDNOMEMP"),
                                       .colaborador = inteiro("BDCODCOLVINC"),
                                       .nomeColaborador = texto("BDNOMCOL"),
                                       .cnpjResponsavel = texto("BDCNPJRESP"),
                                       .valorIrrf = sql->FN("BDVALORIRRFNTER").AsCurrency(),
                                       .terceiro = inteiro("BDCODTERVINC")});
    return vinculos;
}

// The validity period is not looked at, so being in the set does not mean having a link in force
// in a given month; Select_Calc settles that. `onde` becomes part of the SQL and `params` fills
// its placeholders.
std::set<int> TTerc_MVincMGR::ComVinculos(Transaction& leitura, std::string_view onde, const DbParams& params) {
    std::set<int> terceiros;
    for (const DbRow& l :
         leitura.Query("select distinct BDCODTER from KPXF_BASE_TTERC_MVINC where BDCODTER in (" + std::string(onde) + ")", params)
             .rows)
        terceiros.insert(l[0].AsInt32());
    return terceiros;
}

// Sums the bases as Select_Calc chose them: a link with a payroll base of 800 and a typed base of
// 500 adds 800.
Currency TTerc_MVincMGR::GetBASEINSSNTER(const std::vector<TTerc_MVinc>& vinculos) {
    Currency total;
    for (const TTerc_MVinc& v : vinculos) total += v.baseInss;
    return total;
}

// For IRRF the entry's own base is summed, as no payroll figure replaces it.
Currency TTerc_MVincMGR::GetBASEIRRFNTER(const std::vector<TTerc_MVinc>& vinculos) {
    Currency total;
    for (const TTerc_MVinc& v : vinculos) total += v.baseIrrf;
    return total;
}

// The ceiling depends on the competence alone; the company is not used.
Currency TTerc_MVincMGR::GetBaseTeto(int /*empresa*/, int competencia) const {
    return TRHF_COLCON_MVINCMGR::TetoInss(Db(), competencia);
}

bool TTerc_MVincMGR::PodeVincular(int /*empresa*/, int terceiro, int empVinc, int colVinc, int terVinc,
                                  std::string& mensagem) const {
    // The link to oneself is refused here only when no employee is given. Anything else goes on to
    // the check shared with the employees' links, which receives `mensagem` too.
    if (terVinc > 0 && terVinc == terceiro && colVinc <= 0) {
        mensagem = "O lançamento não pode ser vinculado ao próprio terceiro.";
        return false;
    }
    return TRHF_COLCON_MVINCMGR::PodeVincularRegistro(Db(), empVinc, colVinc, terVinc, mensagem);
}

void TTerc_MVincMGR::Select_Consulta(FiltroEmpresa filtro, int empresa, int terceiro, int competencia) {
    // Has to come before CommandText, which opens the query at once.
    SetCompentencia(competencia);
    std::string where = "(? = 0 or MV.BDCODTER = ?)";
    // The contributor is passed twice, once for the test of 0 and once for the comparison. The
    // company, when filtered, is appended last to match its place in the text.
    DbParams params{terceiro, terceiro};
    if (filtro == FiltroEmpresa::SoTodasEmpresas) {
        where += " and MV.BDCODEMP is null";
    } else if (filtro == FiltroEmpresa::Uma) {
        where += " and MV.BDCODEMP = ?";
        // One company means its own entries alone; those for every company have a null BDCODEMP
        // and are not listed with it. Todas adds no condition and brings both kinds.
        params.push_back(empresa);
    }
    CommandText("select MV.BDCODEMP, EMP.BDNOMEMP, MV.BDCODTER, TER.BDNOMTER, MV.BDREFTERC, MV.BDCNPJRESP, "
                "MV.BDCATEGORIAESOCIAL, MV.BDBASEINSSNTER, MV.BDVALORINSSNTER, MV.BDBASEIRRFNTER, MV.BDVALORIRRFNTER, "
                "MV.BDCODMV, MV.BDREFTERCFIM, MV.BDCODEMPVINC, MV.BDCODCOLVINC, MV.BDCODTERVINC, MV.BDIDEMP "
                "from KPXF_BASE_TTERC_MVINC MV "
                "left join VW_TEMPRESAS_REF EMP on (EMP.BDCODEMP = MV.BDCODEMP) "
                "left join TTERCEIROS TER on (TER.BDCODTER = MV.BDCODTER) "
                "where " + where + " order by MV.BDCODTER, MV.BDIDEMP, MV.BDCODMV",
                CommandMode::Open, params);
}

std::optional<int> TTerc_MVincMGR::OcorrenciaAte(int terceiro, int competencia) const {
    TSQLMGRHandle sql = TSQLMGR::getSQLMgr_do_Pool(Db());
    sql->CommandText("select first 1 BDOCORRENCIATER from KPXF_BASE_TTERC_FGTSGPS where BDCODTER = ? and BDREFTER <= ? "
                     "order by BDREFTER desc",
                     CommandMode::Open, {terceiro, competencia});
    // No row and a row with an empty occurrence are told apart: the first gives no value, the
    // second gives 0.
    if (sql->IsEmpty()) return std::nullopt;
    return sql->FN("BDOCORRENCIATER").IsNull() ? 0 : sql->FN("BDOCORRENCIATER").AsInteger();
}

int TTerc_MVincMGR::CategoriaAte(int terceiro, int competencia) const {
    TSQLMGRHandle sql = TSQLMGR::getSQLMgr_do_Pool(Db());
    sql->CommandText("select first 1 BDCATEGORIAESOCIAL from KPXF_BASE_TTERC_FGTSGPS where BDCODTER = ? and BDREFTER <= ? "
                     "order by BDREFTER desc",
                     CommandMode::Open, {terceiro, competencia});
    // Here a missing row and an empty category both give -1. Only the latest row is examined, so
    // an empty category there is not filled from an older one.
    return sql->IsEmpty() || sql->FN("BDCATEGORIAESOCIAL").IsNull() ? -1 : sql->FN("BDCATEGORIAESOCIAL").AsInteger();
}

std::optional<int> TTerc_MVincMGR::EmpresaDuplicada(int terceiro, int empresa, int categoria, int competencia,
                                                    const std::string& cnpjDigitos) const {
    TSQLMGRHandle sql = TSQLMGR::getSQLMgr_do_Pool(Db());
    // The two competences feed kVigente; the company's condition comes after it, so its parameter
    // is pushed last.
    std::string where = "MV.BDCODTER = ? and MV.BDCATEGORIAESOCIAL = ? and " + kVigente;
    DbParams params{terceiro, categoria, competencia, competencia};
    if (empresa > 0) {
        where += " and (MV.BDCODEMP = ? or MV.BDCODEMP is null)";
        params.push_back(empresa);
    }
    // The order makes the answer repeatable when several entries match: the one with the lowest
    // BDIDEMP, then the lowest BDCODMV, is returned. A result of 0 is still a match, so callers
    // must test for a value and not for a code above zero.
    sql->CommandText("select MV.BDCODEMP, MV.BDCNPJRESP from KPXF_BASE_TTERC_MVINC MV where " + where +
                         " order by MV.BDIDEMP, MV.BDCODMV",
                     CommandMode::Open, params);
    // The document is compared by its digits: the same payer typed under another mask is the same.
    for (sql->First(); !sql->Eof(); sql->Next())
        if (StripDocumentMask(sql->FN("BDCNPJRESP").IsNull() ? std::string() : sql->FN("BDCNPJRESP").AsString()) == cnpjDigitos)
            return sql->FN("BDCODEMP").IsNull() ? 0 : sql->FN("BDCODEMP").AsInteger();
    return std::nullopt;
}

bool TTerc_MVincMGR::TemCalculoServicos(int terceiro, int competencia, int empresa) const {
    TSQLMGRHandle sql = TSQLMGR::getSQLMgr_do_Pool(Db());
    // The month is matched on the INSS reference, not on the payment month used for IR.
    sql->CommandText("select first 1 BDCODSERV from KPXF_BASE_CALC_TERC where BDCODTER = ? and BDREFINSSSERV = ? "
                     "and (? = 0 or BDCODEMP = ?)",
                     CommandMode::Open, {terceiro, competencia, empresa, empresa});
    return !sql->IsEmpty();
}

std::vector<TTerc_MVincMGR::TVinculoMes> TTerc_MVincMGR::Select_VincMes(int terceiro, int competencia) const {
    std::vector<TVinculoMes> vinculos;
    TSQLMGRHandle sql = TSQLMGR::getSQLMgr_do_Pool(Db());
    // The first competence goes to the payroll subquery, ahead of the contributor. Several entries
    // pointing to the same record come out once through distinct, and entries that point to no
    // contributor or employee are left out. BDSEMFOLHA is 1 for a link to a contributor without an
    // employee too, since no payroll matches it; SemCalculo therefore ignores it when there is a
    // linked contributor.
    sql->CommandText(
        "select distinct coalesce(MV.BDCODTERVINC, 0) as BDCODTERVINC, coalesce(MV.BDCODEMPVINC, 0) as BDCODEMPVINC, "
        "coalesce(MV.BDCODCOLVINC, 0) as BDCODCOLVINC, case when exists (select 1 from KPXF_EMP_TFOLHANORMAL F where "
        "F.BDCODEMP = MV.BDCODEMPVINC and F.BDCODCOL = MV.BDCODCOLVINC and F.BDREFFN = ?) then 0 else 1 end as BDSEMFOLHA "
        "from KPXF_BASE_TTERC_MVINC MV where MV.BDCODTER = ? and MV.BDREFTERC <= ? and (coalesce(MV.BDREFTERCFIM, 0) = 0 or "
        "MV.BDREFTERCFIM >= ?) and (coalesce(MV.BDCODTERVINC, 0) > 0 or coalesce(MV.BDCODCOLVINC, 0) > 0) order by 1, 2, 3",
        CommandMode::Open, {competencia, terceiro, competencia, competencia});
    for (sql->First(); !sql->Eof(); sql->Next())
        vinculos.push_back({sql->FN("BDCODTERVINC").AsInteger(), sql->FN("BDCODEMPVINC").AsInteger(),
                            sql->FN("BDCODCOLVINC").AsInteger(), sql->FN("BDSEMFOLHA").AsInteger() == 1});
    return vinculos;
}

std::vector<TTerc_MVincMGR::TVinculoSemCalculo> TTerc_MVincMGR::SemCalculo(const std::vector<TVinculoMes>& vinculos,
                                                                           const std::function<bool(int)>& servicoCalculado) {
    std::vector<TVinculoSemCalculo> semCalculo;
    // The linked contributor takes precedence over the employee. A link to contributor 7 is listed
    // when servicoCalculado(7) is false, whatever semFolha says; a link to employee 15 of company
    // 2 is listed when semFolha is true.
    for (const TVinculoMes& v : vinculos)
        if (v.terceiro > 0 ? !servicoCalculado(v.terceiro) : v.semFolha) semCalculo.push_back({v.terceiro, v.empresa, v.colaborador});
    return semCalculo;
}

std::vector<TTerc_MVincMGR::TVinculoSemCalculo> TTerc_MVincMGR::Select_VincSemCalc(int terceiro, int competencia) const {
    // Each linked contributor costs one query, and the 0 accepts a calculation at any company. A
    // caller that already knows the answers can pass its own function to SemCalculo instead.
    return SemCalculo(Select_VincMes(terceiro, competencia),
                      [&](int vinculado) { return TemCalculoServicos(vinculado, competencia, 0); });
}

}  // namespace pm
