/*
 * Answers small lookups for the registers: the principal INSS and IR tables, and whether an
 * eSocial category exists. The two table lookups share one helper, which expects a statement that
 * names its column CODIGO.
 */
#include "platform/screens/staff/TConsultaDescricoes.h"

#include "platform/dao/TSQLMGR.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"

namespace pm {
namespace {

int TabelaPrincipalDoCadastro(DbContext& db, const char* sql) {
    TSQLMGRHandle consulta = TSQLMGR::getSQLMgr_do_Pool(db);
    consulta->CommandText(sql, CommandMode::Open);
    // With no table marked as principal the answer is 1, without checking that table 1 exists.
    return consulta->IsEmpty() ? 1 : consulta->FN("CODIGO").AsInteger();
}

}  // namespace

int TConsultaDescricoes::TabelaInssPrincipal(DbContext& db) {
    return TabelaPrincipalDoCadastro(db,
                                     "select first 1 BDCODINSS as CODIGO from KPXF_TABELAS_TINSS where upper(BDPRINCIPAL) = 'TRUE'");
}

int TConsultaDescricoes::TabelaIrPrincipal(DbContext& db) {
    return TabelaPrincipalDoCadastro(db, "select first 1 BDCODIR as CODIGO from KPXF_TABELAS_TIR where upper(BDPRINCIPAL) = 'TRUE'");
}

bool TConsultaDescricoes::CategoriaESocialExiste(DbContext& db, int categoria) {
    Transaction leitura(db.Connection(), DbContext::ReadOptions());
    // The constant 1 is selected because only the presence of a row matters.
    const bool existe = !leitura.Query("select 1 from KPX_ESOCIAL_TCATEGORIA where BDCODIGO = ?", {categoria}).rows.empty();
    leitura.Commit();
    return existe;
}

}  // namespace pm
