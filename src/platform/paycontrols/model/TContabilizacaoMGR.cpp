/*
 * Queues on-line postings by batch and builds the inserts that store them, and also derives the
 * debit and credit entries of a calculation from its verbas. A batch must be opened before its
 * postings, which share the batch object, so the key it gets while the statements are built
 * reaches them too. Building neither runs the statements nor empties the queues; the caller does
 * both. The preview works from the verbas alone and needs no database.
 */
#include "platform/paycontrols/model/TContabilizacaoMGR.h"

#include "platform/core/Error.h"
#include "platform/dao/TContabilizacaoOnLine.h"
#include "platform/dao/TDAOFactory.h"
#include "platform/db/SchemaCache.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/model/TVerbasCalc.h"

namespace pm {

namespace {

// Reserves `quantos` keys of a generator in one step (a generator is outside every transaction:
// the keys stay taken whatever `t` becomes); the first of them.
int64_t ReservaChaves(DbContext& db, Transaction* t, const char* gerador, size_t quantos) {
    // gen_id gives the generator's value after the step, which is the last key reserved: from 100,
    // three keys give 103, and 103 - 3 + 1 = 101 is the first.
    const std::string sql = std::string("select gen_id(") + gerador + ", " + std::to_string(quantos) + ") from RDB$DATABASE";
    if (t != nullptr) return t->Query(sql).rows.front()[0].AsInt64() - static_cast<int64_t>(quantos) + 1;
    Transaction propria(db.Connection(), db.WriteOptions());
    const int64_t ultimo = propria.Query(sql).rows.front()[0].AsInt64();
    propria.Commit();
    return ultimo - static_cast<int64_t>(quantos) + 1;
}

// An absent contract or taker goes in as an empty value, not as code 0.
DbValue Opcional(const std::optional<int>& v) { return v ? DbValue(*v) : DbValue(); }

}  // namespace

std::unique_ptr<TContabilizacaoMGR> TContabilizacaoMGR::Criar_Contabilizacao(DbContext& db, int tipo) {
    auto c = std::make_unique<TContabilizacaoMGR>();
    // An instance made by the default constructor has no database: it can preview and queue, but
    // GetListaInsertContabilizacao throws.
    c->db_ = &db;
    c->tipoIntegracao_ = tipo;
    return c;
}

void TContabilizacaoMGR::NovoLote(TLoteOnLine lote) {
    // Held apart from the queue as well, so that postings can still join this batch after a
    // callback has cleared FLotesPendentes.
    loteAtual_ = std::make_shared<TLoteOnLine>(std::move(lote));
    FLotesPendentes.push_back(loteAtual_);
    if (FDeveExistirContabilizacaoLote) FDeveExistirContabilizacaoLote();
}

void TContabilizacaoMGR::AddLancamento(TLancamentoOnLine lancamento) {
    // A posting takes its company, employee, competence and link key from its batch, so it cannot
    // be written without one.
    if (!loteAtual_) throw Error("lançamento contábil sem lote");
    lancamento.lote = loteAtual_;
    FLancamentosPendentes.push_back(std::move(lancamento));
    if (FDeveExistirContabilizacao) FDeveExistirContabilizacao();
}

std::vector<SqlCommand> TContabilizacaoMGR::GetListaInsertContabilizacao(Transaction* t) {
    if (db_ == nullptr) throw Error("integração contábil sem banco de dados");
    std::vector<SqlCommand> script;
    script.reserve(FLotesPendentes.size() + FLancamentosPendentes.size());
    size_t semCodigo = 0;
    // Only batches still without a key are counted, so calling again before the queues are cleared
    // keeps the batch keys, while the postings take new ones.
    for (const auto& l : FLotesPendentes) semCodigo += l->codigo == 0 ? 1 : 0;
    if (semCodigo > 0) {
        int64_t proximo = ReservaChaves(*db_, t, "GEN_KQMB_BASE_LINK_CONT_ONLINE", semCodigo);
        for (const auto& l : FLotesPendentes)
            if (l->codigo == 0) l->codigo = static_cast<int>(proximo++);
    }
    // The batches go before the postings, so that run in order each link row precedes the postings
    // that name its key.
    for (const auto& l : FLotesPendentes)
        script.push_back({"insert into KQMB_BASE_LINK_CONT_ONLINE (BDCODLINK, BDCODEMP, BDCODCOL, BDREFLINK, BDDESCRICAO, "
                          "BDTIPOINT, BDTABELA, BDCODCONTTI, BDTRANSACAO) values (?, ?, ?, ?, ?, ?, ?, ?, current_transaction)",
                          {l->codigo, l->empresa, l->colaborador, l->referencia, l->descricao, tipoIntegracao_, l->tabela,
                           Opcional(l->contrato)}});
    if (!FLancamentosPendentes.empty()) {
        int64_t chave = ReservaChaves(*db_, t, "GEN_KQMB_EMP_TLAN_ONLINE", FLancamentosPendentes.size());
        for (const TLancamentoOnLine& p : FLancamentosPendentes) {
            // Read through the posting's own pointer, so the batch may have left FLotesPendentes,
            // provided an earlier call gave it its key; otherwise the link would be 0.
            const TLoteOnLine& l = *p.lote;
            script.push_back({"insert into KQMB_EMP_TLAN_ONLINE (BDCODEMP, BDCHAVE, BDTIPOINT, BDCODLINK, BDTABELA, BDCODCOL, "
                              "BDREF, BDCODCONTTI, BDORDEMTOM, BDDATA, BDCODPLANO, BDFORMULA, BDCODVER, BDDESCRICAO, BDCONTADEB, "
                              "BDCONTACRED, BDVALOR, BDTRANSACAO) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                              "current_transaction)",
                              {l.empresa, chave++, tipoIntegracao_, l.codigo, l.tabela, l.colaborador, l.referencia,
                               Opcional(l.contrato), Opcional(p.ordemTomador), p.data.IsEmpty() ? DbValue() : DbValue(p.data),
                               p.plano, p.formula, p.codigoVerba, p.descricao, p.contaDebito, p.contaCredito, p.valor}});
        }
    }
    return script;
}

SqlCommand TContabilizacaoMGR::GetSqlConsultaContabilizacaoSQL(DbContext& db, int tipo, std::string_view view,
                                                              std::string_view alias, const Filter& filtro, int,
                                                              std::string_view campoEmpresa) {
    (void)tipo;  // the view holds the integration's postings only
    // Only the filter's values are bound; the view, the alias and campoEmpresa become SQL text as
    // they stand.
    const Filter::Sql where = filtro.Render(db.Schema().Table(view), alias);
    const std::string a(alias);
    SqlCommand c{"select " + a + "." + std::string(campoEmpresa) + ", " + a + ".BDCODCOL, " + a + ".BDREF, " + a + ".BDDATA, " + a +
                     ".BDFORMULA, " + a + ".BDCODVER, " + a + ".BDDESCVER, " + a + ".BDCONTADEB, " + a + ".BDCONTACRED, " + a +
                     ".BDVALOR from " + std::string(view) + " " + a + (where.text.empty() ? "" : " where " + where.text) +
                     " order by " + a + ".BDTABELA, " + a + ".BDCODVER, " + a + ".BDFORMULA",
                 where.params};
    return c;
}

TDateTime_VEK TContabilizacaoMGR::InicioContabilizacao(DbContext& db, int empresa) {
    return TContabilizacaoOnLine::InicioContabilizacao(db, empresa, kSistemaFolha);
}

std::vector<TLancamentoContabil> TContabilizacaoMGR::LancamentosGravados(DbContext& db, std::string_view sql,
                                                                       const DbParams& chave) {
    Transaction leitura(db.Connection(), DbContext::ReadOptions());
    const DbRows r = leitura.Query(sql, chave);
    leitura.Commit();
    std::vector<TLancamentoContabil> lancamentos;
    // Columns are read by position: verba, description, side, amount. A null description becomes
    // empty text, and a side other than D counts as credit.
    for (const DbRow& l : r.rows)
        lancamentos.push_back({l[0].AsInt32(), l[1].IsNull() ? std::string() : l[1].AsString(), l[2].AsString() == "D",
                               l[3].AsCurrency()});
    return lancamentos;
}

void TContabilizacaoMGR::Contabiliza(const TVerbasCalc& verbas) {
    // Adds to the totals without resetting them, so the calculations of a run accumulate until
    // ClearContabilizacao.
    for (const TLancamentoContabil& l : ContabilizaLoteVerificacao(verbas)) (l.debito ? FValor_Debito : FValor_Credito) += l.valor;
}

std::vector<TLancamentoContabil> TContabilizacaoMGR::ContabilizaLoteVerificacao(const TVerbasCalc& verbas) {
    std::vector<TLancamentoContabil> lancamentos;
    Currency proventos, descontos;
    for (const TVerbaCalc& v : verbas.Itens()) {
        // Skipped items stay out of the net pay too, since the sums below see only what is posted.
        if (v.tipo == TTipoCodVerba::Informativo || v.valor.IsZero()) continue;
        const bool provento = v.tipo == TTipoCodVerba::Provento;
        (provento ? proventos : descontos) += v.valor;
        lancamentos.push_back({v.codigo, v.descricao, provento, v.valor});
    }
    // The net pay closes the entry: earnings of 3000.00 and deductions of 500.00 give credits of
    // 500.00 + 2500.00. With deductions of 150.00 over earnings of 100.00 it is a credit of
    // -50.00, and both sides still come to 100.00.
    const Currency liquido = proventos - descontos;
    if (!liquido.IsZero()) lancamentos.push_back({0, kLiquido, false, liquido});
    return lancamentos;
}

}  // namespace pm
