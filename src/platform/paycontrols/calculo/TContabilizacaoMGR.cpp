/*
 * Derives the accounting entries of a calculation from its verbas, totals them per side, and reads
 * back entries already stored. Contabiliza adds the generated entries to the two running totals,
 * which grow from call to call until ClearContabilizacao, and Debito_Credito_Lote_OK compares
 * them.
 */
#include "platform/paycontrols/calculo/TContabilizacaoMGR.h"

#include "platform/dao/TContabilizacaoOnLine.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo/TVerbasCalc.h"

namespace pm {

TDateTime_VEK TContabilizacaoMGR::InicioContabilizacao(DbContext& db, int empresa) {
    return TContabilizacaoOnLine::InicioContabilizacao(db, empresa, kSistemaFolha);
}

std::vector<TLancamentoContabil> TContabilizacaoMGR::LancamentosGravados(DbContext& db, std::string_view sql,
                                                                       const DbParams& chave) {
    Transaction leitura(db.Connection(), DbContext::ReadOptions());
    const DbRows r = leitura.Query(sql, chave);
    leitura.Commit();
    std::vector<TLancamentoContabil> lancamentos;
    // Columns are read by position, so the caller's query must select verba, description, side and
    // amount in that order.
    for (const DbRow& l : r.rows)
        lancamentos.push_back({l[0].AsInt32(), l[1].IsNull() ? std::string() : l[1].AsString(), l[2].AsString() == "D",
                               l[3].AsCurrency()});
    return lancamentos;
}

void TContabilizacaoMGR::Contabiliza(const TVerbasCalc& verbas) {
    for (const TLancamentoContabil& l : ContabilizaLoteVerificacao(verbas)) (l.debito ? FValor_Debito : FValor_Credito) += l.valor;
}

std::vector<TLancamentoContabil> TContabilizacaoMGR::ContabilizaLoteVerificacao(const TVerbasCalc& verbas) {
    std::vector<TLancamentoContabil> lancamentos;
    Currency proventos, descontos;
    for (const TVerbaCalc& v : verbas.Itens()) {
        if (v.tipo == TTipoCodVerba::Informativo || v.valor.IsZero()) continue;
        const bool provento = v.tipo == TTipoCodVerba::Provento;
        (provento ? proventos : descontos) += v.valor;
        lancamentos.push_back({v.codigo, v.descricao, provento, v.valor});
    }
    const Currency liquido = proventos - descontos;
    // The net pay balances the entry: earnings of 3000 and deductions of 500 give 3000 debit
    // against 500 + 2500 credit. When deductions are larger the net is a negative credit: 100
    // against 150 - 50.
    if (!liquido.IsZero()) lancamentos.push_back({0, kLiquido, false, liquido});
    return lancamentos;
}

}  // namespace pm
