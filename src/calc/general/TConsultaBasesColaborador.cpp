/*
 * Reads single facts about an employee, a company or a payroll type with parameterised queries and
 * returns them as plain values. Each method creates its own query object from the context, so they
 * share no result set and can be called in any order. When nothing is found the answer is an empty
 * list, false, 0 or an empty optional, depending on the method. Only the IR table lookup runs two
 * queries, the second fed by the first.
 */
#include "calc/general/TConsultaBasesColaborador.h"

#include <algorithm>
#include <string>

#include "platform/dao/TSQLMGR.h"

namespace pm {

// Joins each transfer to the payroll row of the contract left behind, in the month of the
// transfer. The join is an inner one, so a transfer without such a payroll row does not appear.
std::vector<TConsultaBasesColaborador::TTransferencia> TConsultaBasesColaborador::Transferencias(DbContext& db, int codEmp,
                                                                                               int codCol, int competencia) {
    auto sql = TSQLMGR::CreateMgr(db);
    sql->CommandText(
        "select T.BDDATATRF, T.BDCODEMPORIG, F.BDBINSSFN, F.BDBINSSFEFOLFN, F.BDINSSFN, F.BDINSSFEFOLFN, F.BDBIRRFFN, "
        "F.BDDEPFN, F.BDIRRFFN from KPX_EMP_TTRANSCOL T join KPXF_EMP_TFOLHANORMAL F on F.BDCODEMP = T.BDCODEMPORIG "
        "and F.BDCODCOL = T.BDCODCOLORIG and F.BDREFFN = T.BDREFTRF where T.BDCODEMPDEST = ? and T.BDCODCOLDEST = ? "
        "and T.BDREFTRF = ? order by T.BDDATATRF, T.BDCODEMPORIG, T.BDCODCOLORIG",
        CommandMode::Open, {codEmp, codCol, competencia});
    std::vector<TTransferencia> t;
    // A null amount counts as zero, so a sum of two columns keeps the one that is filled.
    auto valor = [&](const char* c) { return sql->FN(c).IsNull() ? Currency() : sql->FN(c).AsCurrency(); };
    for (sql->First(); !sql->Eof(); sql->Next())
        t.push_back({valor("BDBINSSFN") + valor("BDBINSSFEFOLFN"), valor("BDINSSFN") + valor("BDINSSFEFOLFN"),
                     valor("BDBIRRFFN"), valor("BDDEPFN"), valor("BDIRRFFN"), sql->FN("BDDATATRF").AsDate(),
                     sql->FN("BDCODEMPORIG").AsInteger()});
    return t;
}

bool TConsultaBasesColaborador::MesmaRaizCnpj(DbContext& db, int empresaOrigem, int empresaDestino) {
    auto sql = TSQLMGR::CreateMgr(db);
    sql->CommandText("select O.BDCNPJEMP, D.BDCNPJEMP from TEMPRESAS O, TEMPRESAS D where O.BDCODEMP = ? and D.BDCODEMP = ?",
                     CommandMode::Open, {empresaOrigem, empresaDestino});
    // The query yields a row only when both companies exist, so an unknown code means false.
    if (sql->Eof()) return false;
    const std::string origem = sql->FN("BDCNPJEMP").AsString();
    const std::string destino = sql->Column(1).name.empty() ? std::string() : sql->FN(sql->Column(1).name).AsString();
    // An origin shorter than eight characters never matches, which keeps two blank numbers from
    // counting as one employer. 12345678000100 and 12345678000200 agree, as both begin with
    // 12345678.
    return origem.size() >= 8 && origem.substr(0, 8) == destino.substr(0, std::min<size_t>(8, destino.size()));
}

int TConsultaBasesColaborador::CategoriaColaborador(DbContext& db, int codEmp, int codCol) {
    auto sql = TSQLMGR::CreateMgr(db);
    // Nulls are filtered out in the query, so a row that comes back has a category and only its
    // absence gives 0.
    sql->CommandText("select first 1 FGTS.BDCATEGORIAESOCIAL from KPXF_EMP_TCOLCON_FGTSGPS FGTS where BDCODEMP = ? and "
                     "BDCODCOL = ? and BDCATEGORIAESOCIAL is not null order by BDCATEGORIAESOCIAL desc",
                     CommandMode::Open, {codEmp, codCol});
    return sql->Eof() ? 0 : sql->FN("BDCATEGORIAESOCIAL").AsInteger();
}

int TConsultaBasesColaborador::CategoriaTerceiro(DbContext& db, int codTer) {
    auto sql = TSQLMGR::CreateMgr(db);
    sql->CommandText("select first 1 FGTSTER.BDCATEGORIAESOCIAL from KPXF_BASE_TTERC_FGTSGPS FGTSTER where FGTSTER.BDCODTER = ? "
                     "order by BDCATEGORIAESOCIAL desc",
                     CommandMode::Open, {codTer});
    // This query lets null categories through, so a null in the row found is also turned into 0.
    return sql->Eof() || sql->FN("BDCATEGORIAESOCIAL").IsNull() ? 0 : sql->FN("BDCATEGORIAESOCIAL").AsInteger();
}

std::vector<TConsultaBasesColaborador::TVinculo> TConsultaBasesColaborador::Vinculos(DbContext& db, int codEmp, int codCol,
                                                                                   int tipoCalc, int competencia) {
    auto sql = TSQLMGR::CreateMgr(db);
    // An end of 0 means the link is still open. A link from 10 to 12 counts at 12 but not at 13.
    // The competence is passed twice, once for each bound.
    sql->CommandText("select BDCATEGORIAESOCIAL, BDBASEINSSNCOL from KPXF_EMP_TCOLCON_MVINC where BDCODEMP = ? and "
                     "BDCODCOL = ? and BDTIPOCALC = ? and BDREFCOL <= ? and (BDREFFIM >= ? or BDREFFIM = 0)",
                     CommandMode::Open, {codEmp, codCol, tipoCalc, competencia, competencia});
    std::vector<TVinculo> vinculos;
    for (sql->First(); !sql->Eof(); sql->Next()) {
        TVinculo v;
        // Nulls leave the optional empty, so a link with a base of zero stays distinct from one
        // without a base.
        if (!sql->FN("BDCATEGORIAESOCIAL").IsNull()) v.categoria = sql->FN("BDCATEGORIAESOCIAL").AsInteger();
        if (!sql->FN("BDBASEINSSNCOL").IsNull()) v.baseINSS = sql->FN("BDBASEINSSNCOL").AsCurrency();
        vinculos.push_back(v);
    }
    return vinculos;
}

bool TConsultaBasesColaborador::TemRescisaoAte(DbContext& db, int codEmp, int codCol, int competencia) {
    auto sql = TSQLMGR::CreateMgr(db);
    sql->CommandText("select BDCODEMP, BDCODCOL from KPX_EMP_TRESCISAO where BDCODEMP = ? and BDCODCOL = ? and BDREFRESCISAO <= ?",
                     CommandMode::Open, {codEmp, codCol, competencia});
    // Only the existence of a row matters, so none of its columns is read.
    return !sql->Eof();
}

std::optional<int> TConsultaBasesColaborador::TipoCalculoAvulsa(DbContext& db, int codTca) {
    auto sql = TSQLMGR::CreateMgr(db);
    sql->CommandText("select BDCODCTP from KPX_BASE_TTIPOCALCAVUL CALCAVUL where CALCAVUL.BDCODTCA = ?", CommandMode::Open,
                     {codTca});
    // An empty optional lets the caller tell a missing kind from one stored as 0.
    if (sql->Eof() || sql->FN("BDCODCTP").IsNull()) return std::nullopt;
    return sql->FN("BDCODCTP").AsInteger();
}

TConsultaBasesColaborador::TTabelaIR TConsultaBasesColaborador::TabelaIR(DbContext& db, int codEmp, int competencia) {
    auto sql = TSQLMGR::CreateMgr(db);
    // the company's links are a view of the rows in force at the executor's competence
    sql->SetCompentencia(competencia);
    sql->CommandText("select BDCODIR from VW_KPXF_BASE_TEMPVINC where BDCODEMP = ?", CommandMode::Open, {codEmp});
    TTabelaIR t;
    // The table code must be taken before the next CommandText, which reuses the same query object
    // and is filtered by it.
    t.tabela = sql->Eof() || sql->FN("BDCODIR").IsNull() ? 0 : sql->FN("BDCODIR").AsInteger();
    // Takes the latest bands that start no later than the competence: with starts at 10 and 15,
    // competence 12 gets those of 10.
    sql->CommandText("select first 1 BDCODDIR from KPXF_TABELAS_TIRFAIXAS where BDCODIR = ? and BDREFIR <= ? and "
                     "BDTIPOCALCFIR = 0 order by BDREFIR desc",
                     CommandMode::Open, {t.tabela, competencia});
    t.faixas = sql->Eof() ? 0 : sql->FN("BDCODDIR").AsInteger();
    return t;
}

}  // namespace pm
