#include "platform/paycontrols/guias/TGuiasEmitidasMGR.h"

#include "platform/core/Error.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/staff/events/TUltimoDiaUtilAte.h"

namespace pm {
namespace {

std::string Flag(bool b) { return b ? "TRUE" : "FALSE"; }

// The small guides a guide takes in: the company's earlier ones of the same revenue code and key
// still unpaid, or already taken by this same guide when it is computed again.
constexpr const char* kPendentes =
    " where BDCODEMP = ? and BDCODREC = ? and BDCHAVEGUIA = ? and BDABAIXOMINIMO = 'TRUE' "
    "and BDREFERENCIA <= ? and BDREFABSORVIDA in (0, ?) and not (BDTIPOGUIA = ? and BDREFERENCIA = ?)";

DbParams ChavePendentes(const TGuiaEmitida& g) {
    return {g.empresa, g.codigoReceita, g.chave, g.referencia, g.referencia, static_cast<int>(g.tipo), g.referencia};
}

}  // namespace

TGuiasEmitidasMGR::~TGuiasEmitidasMGR() = default;

std::string TGuiasEmitidasMGR::CNPJEmpresa(Transaction& t, int empresa) {
    const DbRows r = t.Query("select BDCNPJEMP from TEMPRESAS where BDCODEMP = ?", {empresa});
    return r.rows.empty() || r.rows[0][0].IsNull() ? std::string() : r.rows[0][0].AsString();
}

void TGuiasEmitidasMGR::AcumulaPendentes(Transaction& t, TGuiaEmitida& g) {
    const DbRows r = t.Query(std::string("select coalesce(sum(BDTOTAL), 0) from TDARFPADRAO") + kPendentes, ChavePendentes(g));
    g.acumulado = r.rows.at(0).at(0).AsCurrency();
    g.total += g.acumulado;
}

const std::vector<TGuiaEmitida>& TGuiasEmitidasMGR::Calcular(const TFiltroGuia& filtro) {
    FGuias.clear();
    FInconsistencias.clear();
    if (filtro.referencia <= 0) throw Error("a competência da guia não foi informada");
    Transaction t(Db().Connection(), Db().ReadOptions());
    FGuias = CalculaGuias(t, filtro);
    TUltimoDiaUtilAte diaUtil(Db());
    for (TGuiaEmitida& g : FGuias) {
        // A due date off a working day moves back to the working day before it.
        // A due date the issuer typed (a union guide whose tax has no rule of its own) stands as typed.
        if (!filtro.vencimento.IsEmpty())
            g.vencimento = filtro.vencimento;
        else if (!g.vencimento.IsEmpty())
            g.vencimento = diaUtil.Data(g.empresa, 0, g.vencimento);
        g.pagamento = filtro.pagamento.IsEmpty() ? g.vencimento : filtro.pagamento;
        g.codigoImposto = filtro.codigoImposto;
        g.total = g.valor + g.outrasEntidades + g.multaJuros;
        if (TemValorMinimo()) {
            AcumulaPendentes(t, g);
            g.abaixoMinimo = g.total > Currency() && g.total < ValorMinimo(t, g.referencia);
        }
    }
    return FGuias;
}

TDateTime_VEK TGuiasEmitidasMGR::VencimentoDaGuia(int empresa, TTipoGuiaEmitida tipo, int referencia) {
    return TUltimoDiaUtilAte(Db()).Data(empresa, 0, VencimentoLegalGuia(tipo, referencia));
}

void TGuiasEmitidasMGR::Gravar() {
    if (FGuias.empty()) throw Error("não há guias calculadas para gravar");
    Transaction t(Db().Connection(), Db().WriteOptions());
    for (TGuiaEmitida& g : FGuias) {
        // The guide of the same key keeps its number; a new one takes the next.
        const DbRows existente = t.Query(
            "select first 1 BDCHAVEDARF from TDARFPADRAO where BDCODEMP = ? and BDTIPOGUIA = ? and BDREFERENCIA = ? and "
            "BDCODREC = ? and BDCHAVEGUIA = ?",
            {g.empresa, static_cast<int>(g.tipo), g.referencia, g.codigoReceita, g.chave});
        g.chaveDarf = existente.rows.empty()
                          ? t.Query("select gen_id(GEN_TDARFPADRAO, 1) from RDB$DATABASE").rows.at(0).at(0).AsInt32()
                          : existente.rows[0][0].AsInt32();
        t.Execute(
            "update or insert into TDARFPADRAO (BDCODEMP, BDCHAVEDARF, BDCODIMP, BDTIPOGUIA, BDREFERENCIA, BDCODREC, BDCHAVEGUIA, "
            "BDPERIODO, BDPAGAMENTO, BDVENCIMENTO, BDIDENTIFICADOR, BDBASE, BDVALOR, BDVLROUTENTIDADE, BDVLRMULTAJUROS, "
            "BDVALORRETENCAO, BDVALORCOMPENSACAO, BDVALORACUMULADO, BDTOTAL, BDABAIXOMINIMO, BDREFABSORVIDA, BDQUOTA, "
            "BDOBSERVACAO, BDEMITIDO) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, "
            "current_timestamp) matching (BDCODEMP, BDCHAVEDARF)",
            {g.empresa, g.chaveDarf, g.codigoImposto, static_cast<int>(g.tipo), g.referencia, g.codigoReceita, g.chave, g.periodo,
             g.pagamento, g.vencimento, g.identificador, g.base, g.valor, g.outrasEntidades, g.multaJuros, g.retencao, g.compensacao,
             g.acumulado, g.total, Flag(g.abaixoMinimo), g.quota, g.observacao});
        t.Execute("delete from KPX_LISTACOL_IMPOSTO where BDCODEMP = ? and BDCHAVEDARF = ?", {g.empresa, g.chaveDarf});
        int seq = 0;
        for (const TGuiaEmitida::Servico& s : g.servicos)
            t.Execute("insert into KPX_LISTACOL_IMPOSTO (BDCODEMP, BDCHAVEDARF, BDSEQ, BDCODTER, BDCODSERV) values (?, ?, ?, ?, ?)",
                      {g.empresa, g.chaveDarf, ++seq, s.terceiro, s.servico});
        if (TemValorMinimo()) {
            // What this guide took in is paid with it, or waits with it when it is small too.
            DbParams p = ChavePendentes(g);
            p.insert(p.begin(), DbValue(g.referencia));
            t.Execute(std::string("update TDARFPADRAO set BDREFABSORVIDA = ?") + kPendentes, p);
        }
        GravaComplemento(t, g);
    }
    t.Commit();
}

std::string TGuiasEmitidasMGR::DadoEmpresa(const char* coluna, int empresa, int referencia) {
    Transaction t(Db().Connection(), Db().ReadOptions());
    // The row in force at the competence, else the first one after it.
    const DbRows r = t.Query(
        std::string("select first 1 ") + coluna + " from TEMPRESAS_REF where BDCODEMP = ? order by iif(BDREFEMP <= ?, 0, 1), "
        "iif(BDREFEMP <= ?, -BDREFEMP, BDREFEMP)",
        {empresa, referencia, referencia});
    return r.rows.empty() || r.rows[0][0].IsNull() ? std::string() : r.rows[0][0].AsString();
}

std::vector<TGuiaEmitida> TGuiasEmitidasMGR::Emitidas(int empresa, int referencia, TTipoGuiaEmitida tipo) {
    Transaction t(Db().Connection(), Db().ReadOptions());
    const DbRows r = t.Query(
        "select BDCODEMP, BDREFERENCIA, BDCHAVEDARF, BDCODIMP, BDCODREC, BDCHAVEGUIA, BDPERIODO, BDPAGAMENTO, BDVENCIMENTO, BDIDENTIFICADOR, BDBASE, "
        "BDVALOR, BDVLROUTENTIDADE, BDVLRMULTAJUROS, BDVALORRETENCAO, BDVALORCOMPENSACAO, BDVALORACUMULADO, BDTOTAL, "
        "BDABAIXOMINIMO, coalesce(BDQUOTA, 0), coalesce(BDOBSERVACAO, '') from TDARFPADRAO where (? = 0 or BDCODEMP = ?) "
        "and BDREFERENCIA = ? and BDTIPOGUIA = ? order by BDCODEMP, BDCODREC, BDCHAVEGUIA",
        {empresa, empresa, referencia, static_cast<int>(tipo)});
    std::vector<TGuiaEmitida> guias;
    for (const DbRow& row : r.rows) {
        TGuiaEmitida g;
        g.empresa = row[0].AsInt32();
        g.tipo = tipo;
        g.referencia = row[1].AsInt32();
        g.chaveDarf = row[2].AsInt32();
        g.codigoImposto = row[3].AsInt32();
        g.codigoReceita = row[4].AsString();
        g.chave = row[5].AsString();
        g.periodo = row[6].AsDate();
        g.pagamento = row[7].AsDate();
        g.vencimento = row[8].AsDate();
        g.identificador = row[9].IsNull() ? "" : row[9].AsString();
        g.base = row[10].AsCurrency();
        g.valor = row[11].AsCurrency();
        g.outrasEntidades = row[12].AsCurrency();
        g.multaJuros = row[13].AsCurrency();
        g.retencao = row[14].AsCurrency();
        g.compensacao = row[15].AsCurrency();
        g.acumulado = row[16].AsCurrency();
        g.total = row[17].AsCurrency();
        g.abaixoMinimo = row[18].AsFlag();
        g.quota = row[19].AsInt32();
        g.observacao = row[20].AsString();
        guias.push_back(std::move(g));
    }
    return guias;
}

}  // namespace pm
