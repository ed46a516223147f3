/*
 * Shared ground of the invoice managers: the next key of a company, the consult that each manager
 * extends with its own columns and joins, and the names of the origin kinds. A lookup of the
 * company's cost-centre plan stands beside them as a free function.
 */
#include "platform/paycontrols/notas/TLancamentoPadraoNFRHMGR.h"

#include "platform/db/SqlIdentifier.h"
#include "platform/paycontrols/verbas/TTiposLancamentos.h"
#include "platform/dao/TSQLMGR.h"

namespace pm {

int TLancamentoPadraoNFRHMGR::GetChaveServidor(DbContext& db, const std::string& tabela, int empresa) {
    TSQLMGRHandle sql = TSQLMGR::getSQLMgr_do_Pool(db);
    // A company without invoices starts at 1. A table name cannot be bound, so it passes through
    // CheckedIdentifier before joining the text.
    sql->CommandText("select coalesce(max(BDCHAVE), 0) + 1 as CHAVE from " + std::string(CheckedIdentifier(tabela)) + " where BDCODEMP = ?",
                     CommandMode::Open, {empresa});
    return sql->FN("CHAVE").AsInteger();
}

int TLancamentoPadraoNFRHMGR::GetChaveServidor(int empresa) const { return GetChaveServidor(Db(), TableName(), empresa); }

void TLancamentoPadraoNFRHMGR::AbreConsulta(int empresa, const std::string& extra, const std::string& juncoes) {
    // The names of the origin kinds are the platform's catalogue, not a table: the consult gets
    // them as a literal list, every name bound.
    std::string tipos = "case N.BDTIPOLAN";
    // Binds follow the placeholders: kind and name pairs, the default name, then the company.
    // `extra` and `juncoes` sit between them, so they must hold no placeholders.
    DbParams params;
    for (int tipo : {100, 200, 300}) {
        // The casts give the parameters a type, which a bare placeholder in a select list lacks.
        tipos += " when cast(? as integer) then cast(? as varchar(100))";
        params.emplace_back(tipo);
        params.emplace_back(NomeTipoLancamentoNF(tipo));
    }
    tipos += " else cast(? as varchar(100)) end as BDDESCRICAO";
    // Every other kind, null included, shows the name of a typed entry.
    params.emplace_back(NomeTipoLancamentoNF(1));
    params.emplace_back(empresa);
    CommandText("select N.*, " + tipos + extra + " from " + std::string(CheckedIdentifier(TableName())) + " N " + juncoes +
                    " where N.BDCODEMP = ? order by N.BDCHAVE",
                CommandMode::Open, params);
}

std::string NomeTipoLancamentoNF(int tipo) {
    // Kinds 0 and 1 share the name of 1; 200 keeps its own.
    return TTiposLancamentos::getNomeTipoLancamento(TTipoLancamentoNF::Digitado(tipo) ? 1 : tipo);
}

}  // namespace pm

namespace pm {

int PlanoCentroCustoEmpresa(DbContext& db, int empresa, int competencia) {
    TSQLMGRHandle sql = TSQLMGR::getSQLMgr_do_Pool(db);
    // Competence 0 lifts the limit and takes the company's latest row.
    sql->CommandText("select first 1 BDCODCENTROS from TEMPRESAS_REF where BDCODEMP = ? and (BDREFEMP <= ? or ? = 0) "
                     "order by BDREFEMP desc",
                     CommandMode::Open, {empresa, competencia, competencia});
    // Also reached when the row found has no plan; only the earliest row is tried then.
    if (sql->IsEmpty() || sql->FN("BDCODCENTROS").IsNull()) {
        // A competence before the company's first row: its earliest plan.
        sql->CommandText("select first 1 BDCODCENTROS from TEMPRESAS_REF where BDCODEMP = ? order by BDREFEMP",
                         CommandMode::Open, {empresa});
        if (sql->IsEmpty() || sql->FN("BDCODCENTROS").IsNull()) return 0;
    }
    return sql->FN("BDCODCENTROS").AsInteger();
}

}  // namespace pm
