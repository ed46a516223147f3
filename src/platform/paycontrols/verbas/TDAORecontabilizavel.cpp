/*
 * Turns stored calculations into pending accounting rows by reading verbas and headers as two
 * results in the same key order and merging them, one batch per key. A descriptor chosen by
 * payroll kind supplies the table and column names, so one loop serves all four kinds. What
 * decides whether an amount is posted is loaded into maps and sets before the merge. An
 * integration must be set before ReContabiliza runs; GetScriptDeleteIntermediarios only builds
 * statements and executes nothing.
 */
#include "platform/paycontrols/verbas/TDAORecontabilizavel.h"

#include <optional>
#include <map>
#include <set>
#include <tuple>

#include "platform/core/Error.h"
#include "platform/core/IListaProblemas.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/dao/TCONF_CONTAS_ONLINEMGR.h"
#include "platform/dao/TDAOFactory.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/ResultSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/model/TBasesResc.h"
#include "platform/paycontrols/model/TContabilizacaoMGR.h"

namespace pm {
namespace {

// Gives the termination's month as YYYYMM, from the date when BDREFRESCISAO is null: 15 March 2024
// gives 2024 * 100 + 3 = 202403. A query that embeds it must alias the termination table as R.
constexpr const char* kMesDaRescisao =
    "coalesce(R.BDREFRESCISAO, extract(year from R.BDDATARESCISAO) * 100 + extract(month from R.BDDATARESCISAO))";

int AnoMes(const TDateTime_VEK& d) { return d.IsEmpty() ? 0 : d.GetAnoMes(); }

// A payroll apportioned over service takers posts from the takers' calculations; the termination's
// fine goes with the employee's own calculation, the intermittent one's only without a normal one.
const TDescritorRecontabilizacao kDescritores[] = {
    {"KPXF_EMP_TFOLHANORMAL", "KPXF_EMP_TVERBAFN", "BDREFFN", "BDVALVFN", "BDFGTSFN", "BDFGTS13FN", false, false,
     "KPXF_EMP_TFOLHATOMADOR", true, nullptr, "Folha normal"},
    {"KPXF_EMP_TFOLHATOMADOR", "KPXF_EMP_TVERBATOMADOR", "BDREFTOMADOR", "BDVALVFT", nullptr, nullptr, false, true,
     nullptr, false, nullptr, "Folha normal por tomador"},
    {"KPXF_EMP_TFOLHAINT", "KPXF_EMP_TVERBAINT", "BDREFFN", "BDVALVFN", "BDFGTSFN", "BDFGTS13FN", true, false,
     "KPXF_EMP_TFOLHATOMINT", true, "KPXF_EMP_TFOLHANORMAL", "Folha normal intermitente"},
    {"KPXF_EMP_TFOLHATOMINT", "KPXF_EMP_TVERBATOMINT", "BDREFTOMADOR", "BDVALVFT", nullptr, nullptr, true, true,
     nullptr, false, nullptr, "Folha normal intermitente por tomador"},
};

}  // namespace

const TDescritorRecontabilizacao& DescritorRecontabilizacao(TFolhaRecontabilizada folha) {
    // The enum value is the index, so the entries of kDescritores must stay in the order of
    // TFolhaRecontabilizada.
    return kDescritores[static_cast<int>(folha)];
}

std::vector<SqlCommand> TDAORecontabilizavel::GetScriptDeleteIntermediarios(int, int empresa, const TDateTime_VEK& inicio,
                                                                           const TDateTime_VEK& fim) const {
    // The values follow the order of the marks in `onde`, and the same list serves both deletes.
    DbParams chave{empresa, std::string(descritor_.cabecalho), AnoMes(inicio), AnoMes(fim)};
    std::string onde = "BDCODEMP = ? and BDTABELA = ? and %REF% between ? and ?";
    if (colaborador_ > 0) {
        onde += " and BDCODCOL = ?";
        chave.push_back(colaborador_);
    }
    // Works on a copy of `onde`, since the two tables name the competence column differently; 5 is
    // the length of the mark %REF%.
    const auto troca = [&onde](const char* ref) {
        std::string s = onde;
        s.replace(s.find("%REF%"), 5, ref);
        return s;
    };
    return {{"delete from KQMB_EMP_TLAN_ONLINE where BDTIPOINT = 200 and BDTRANSACAO <> current_transaction and " + troca("BDREF"),
             chave},
            {"delete from KQMB_BASE_LINK_CONT_ONLINE where BDTIPOINT = 200 and BDTRANSACAO <> current_transaction and " +
                 troca("BDREFLINK"),
             chave}};
}

void TDAORecontabilizavel::ReContabiliza(int plano, int empresa, const TDateTime_VEK& inicio, const TDateTime_VEK& fim,
                                         const TCONF_CONTAS_ONLINEMGR& configuracao, IListaProblemas& problemas) {
    if (contabilizacao_ == nullptr) throw Error("recontabilização sem integração contábil");
    const TDescritorRecontabilizacao& d = descritor_;
    std::optional<Transaction> propria;
    // A transaction is opened here only when none was set; `leitura` then names whichever applies,
    // so the reads below share it.
    if (transacao_ == nullptr) propria.emplace(db_.Connection(), DbContext::ReadOptions());
    Transaction& leitura = transacao_ != nullptr ? *transacao_ : *propria;

    // The stored calculations' key in the order of their tables' primary keys, so that both reads
    // come in that order without a sort: employee, call, taker, competence.
    const std::string ref = d.referencia;
    // Key parts a payroll lacks are selected as null, so the key is at columns 0 to 3 and the
    // remaining columns start at 4 for every kind.
    const std::string chaves = std::string("X.BDCODCOL, ") + (d.contrato ? "X.BDCODCONTTI" : "cast(null as integer)") + ", " +
                               (d.tomador ? "X.BDORDEM" : "cast(null as integer)") + ", X." + ref;
    // Must sort like the comparison of Chave, part by part, because the merge below relies on it;
    // changing one order means changing the other.
    const std::string ordem = std::string(" order by X.BDCODCOL") + (d.contrato ? ", X.BDCODCONTTI" : "") +
                              (d.tomador ? ", X.BDORDEM" : "") + ", X." + ref;
    std::string onde = " where X.BDCODEMP = ? and X." + ref + " between ? and ?";
    // These parameters also serve the queries on takers and terminations, so each must keep its
    // marks in the order company, first month, last month, employee.
    DbParams params{empresa, AnoMes(inicio), AnoMes(fim)};
    if (colaborador_ > 0) {
        onde += " and X.BDCODCOL = ?";
        params.push_back(colaborador_);
    }
    using Chave = std::tuple<int, int, int, int>;  // employee, call, taker, competence (-1: none)
    const auto chaveDe = [](const DbRow& l) {
        // A null part becomes -1: employee 12 of the normal payroll in March 2024 has the key {12,
        // -1, -1, 202403}.
        return Chave{l[0].AsInt32(), l[1].IsNull() ? -1 : l[1].AsInt32(), l[2].IsNull() ? -1 : l[2].AsInt32(), l[3].AsInt32()};
    };

    // the verbas' descriptions and kinds, and the calculations posted elsewhere, read once
    std::map<int, std::pair<std::string, int>> verbas;
    for (const DbRow& l : leitura.Query("select BDCODVER, BDDESCVER, BDTIPOCODVER from KPX_BASE_TVERBAS").rows)
        verbas[l[0].AsInt32()] = {l[1].AsString(), l[2].AsInt32()};
    std::set<std::tuple<int, int, int>> rateados;  // employee, call, competence
    if (d.rateadoEm != nullptr)
        for (const DbRow& l : leitura.Query(std::string("select distinct X.BDCODCOL, ") +
                                                (d.contrato ? "X.BDCODCONTTI" : "cast(null as integer)") +
                                                ", X.BDREFTOMADOR from " + d.rateadoEm +
                                                " X where X.BDCODEMP = ? and X.BDREFTOMADOR between ? and ?" +
                                                (colaborador_ > 0 ? " and X.BDCODCOL = ?" : ""),
                                            params)
                                     .rows)
            rateados.insert({l[0].AsInt32(), l[1].IsNull() ? -1 : l[1].AsInt32(), l[2].AsInt32()});
    // the terminations of the period whose fine this payroll posts, by employee and month
    std::set<std::pair<int, int>> multas;
    if (d.multa) {
        const std::string mes = kMesDaRescisao;
        std::string sql = "select R.BDCODCOL, " + mes + " from KPX_EMP_TRESCISAO R where R.BDCODEMP = ? and " + mes +
                          " between ? and ?" + (colaborador_ > 0 ? " and R.BDCODCOL = ?" : "");
        if (d.multaEm != nullptr)
            sql += std::string(" and not exists (select 1 from ") + d.multaEm +
                   " N where N.BDCODEMP = R.BDCODEMP and N.BDCODCOL = R.BDCODCOL and N.BDREFFN = " + mes + ")";
        for (const DbRow& l : leitura.Query(sql, params).rows) multas.insert({l[0].AsInt32(), l[1].AsInt32()});
    }

    std::set<std::string> semContas;
    const auto posta = [&](const std::string& formula, int verba, const std::string& descricao, Currency valor,
                           const std::optional<int>& tomador) {
        // The end of the period goes to the account lookup and to the posting whatever the
        // calculation's month; the calculation's own competence is carried by its batch.
        const TCONF_CONTAS_ONLINEMGR::TContas contas = configuracao.getConfiguracao(formula, fim, 0, "", 0, "", false);
        if (contas.debito == 0 || contas.credito == 0) {
            // The insert succeeds only the first time, so a verba of many employees gives one
            // problem, while each of its amounts is still left out.
            if (semContas.insert(formula).second)
                problemas.Problema("Contabilização on-line: a fórmula " + formula + " (" + descricao +
                                   ") não tem conta de débito e de crédito configuradas; o valor não foi contabilizado.");
            return;
        }
        // a negative amount goes the other way round
        const bool inverte = valor.Sign() < 0;
        contabilizacao_->AddLancamento({nullptr, tomador, fim, plano, formula, verba, descricao,
                                        inverte ? contas.credito : contas.debito, inverte ? contas.debito : contas.credito,
                                        valor.Abs()});
        if (FonExecuteContabilizacaoManual) FonExecuteContabilizacaoManual();
    };

    // A null part counts as zero in the sum. Kinds without FGTS columns select a constant zero,
    // which keeps the header query at the same number of columns.
    const std::string fgts = d.fgts != nullptr ? std::string("coalesce(X.") + d.fgts + ", 0) + coalesce(X." + d.fgts13 + ", 0)"
                                               : std::string("cast(0 as numeric(18,4))");
    // The amount test drops null amounts as well as zeros. A calculation left with no verbas here
    // still gets its batch from its header row.
    ResultSet itens = leitura.Prepared("select " + chaves + ", X.BDCODVER, X." + d.valor + " from " + d.verbas + " X" + onde +
                                       " and X." + d.valor + " <> 0" + ordem + ", X.BDCODVER")
                          ->Open(params);
    ResultSet cabecalhos =
        leitura.Prepared("select " + chaves + ", X.BDLIQUIDO, " + fgts + " from " + d.cabecalho + " X" + onde + ordem)->Open(params);
    bool temItem = itens.Next(), temCabecalho = cabecalhos.Next();
    std::optional<Chave> atual;
    std::set<std::pair<int, int>> multaPostada;
    // Consumes one row per pass, always from the result with the lower key, verbas first on a tie.
    // With verbas A, A, B and headers A, B the order is verba A, verba A, header A, verba B,
    // header B.
    while (temItem || temCabecalho) {
        const Chave chaveItem = temItem ? chaveDe(itens.Row()) : Chave{};
        const Chave chaveCabecalho = temCabecalho ? chaveDe(cabecalhos.Row()) : Chave{};
        // a calculation's verbas come before its header's amounts
        const bool doItem = temItem && (!temCabecalho || chaveItem <= chaveCabecalho);
        const Chave chave = doItem ? chaveItem : chaveCabecalho;
        const auto [colaborador, contrato, tomador, referencia] = chave;
        const std::optional<int> ordemTomador = tomador < 0 ? std::nullopt : std::optional<int>(tomador);
        // Holds back the verbas and the net, which the taker payroll posts; the FGTS is posted
        // regardless, since the taker tables carry none.
        const bool rateado = rateados.count({colaborador, contrato, referencia}) > 0;
        // The batch must be opened before the first posting of a key. As equal keys arrive
        // together, verbas and header share one batch; it is opened even if nothing in it ends up
        // posted.
        if (!atual || *atual != chave) {
            atual = chave;
            contabilizacao_->NovoLote({d.cabecalho, empresa, colaborador, referencia,
                                       contrato < 0 ? std::nullopt : std::optional<int>(contrato),
                                       std::string(d.descricao) + " " + TReferencia_VEK(referencia).GetParseToStr(6), 0});
            if (progresso_) progresso_();
        }
        if (doItem) {
            const DbRow& l = itens.Row();
            const int codigo = l[4].AsInt32();
            const auto verba = verbas.find(codigo);
            // earnings and deductions post; informative items do not
            if (!rateado && verba != verbas.end() && (verba->second.second == 0 || verba->second.second == 1))
                posta(kFormulaVerba + std::to_string(codigo), codigo, verba->second.first, l[5].AsCurrency(), ordemTomador);
            temItem = itens.Next();
            continue;
        }
        const DbRow& l = cabecalhos.Row();
        const Currency liquido = l[4].IsNull() ? Currency() : l[4].AsCurrency();
        if (!rateado && !liquido.IsZero()) posta(kFormulaLiquido, 0, "Líquido a pagar", liquido, ordemTomador);
        if (d.fgts != nullptr && !l[5].AsCurrency().IsZero()) posta(kFormulaFGTS, 0, "FGTS do mês", l[5].AsCurrency(), ordemTomador);
        // the fine once per termination, with the first calculation of its month
        if (multas.count({colaborador, referencia}) && multaPostada.insert({colaborador, referencia}).second) {
            const Currency multa = TBasesResc::DaRescisao(leitura, empresa, colaborador, referencia).GetTotalFGTS40();
            if (!multa.IsZero()) posta(kFormulaMulta, 0, "Multa do FGTS", multa, ordemTomador);
        }
        temCabecalho = cabecalhos.Next();
    }
    itens.Close();
    cabecalhos.Close();
    // Only a transaction opened here is committed; one that was set is left for its owner to end.
    if (propria) propria->Commit();
}

}  // namespace pm
