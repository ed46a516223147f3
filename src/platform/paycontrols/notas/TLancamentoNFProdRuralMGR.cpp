/*
 * Serves the entry of rural-production invoices with keys, producer data and default rates, and
 * builds the rows of the FUNRURAL report. The lookups are static and use pooled queries, so they
 * need no open manager. The report opens its selection on the manager's own cursor, walks it once
 * to work out the operation, indicator and contributions of each invoice, and keeps the result in
 * relatorio_, which DadosRelatorio hands out. Select_Relatorio_FUNRURAL must therefore run before
 * DadosRelatorio, and a new selection replaces the rows of the last.
 */
#include "platform/paycontrols/notas/TLancamentoNFProdRuralMGR.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "platform/core/CpfCnpj.h"
#include "platform/core/RoundingRule.h"
#include "platform/dao/TSQLMGR.h"

namespace pm {

std::string SomenteAlfanumericos(std::string_view documento) {
    std::string texto;
    // Letters keep their case; characters outside these ASCII ranges are dropped, so a masked CNPJ
    // of 18 characters comes down to 14.
    for (char c : documento)
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) texto += c;
    return texto;
}

int TLancamentoNFProdRuralMGR::GetCHAVE_Servidor(DbContext& db, int empresa, int inicio) {
    TSQLMGRHandle sql = TSQLMGR::getSQLMgr_do_Pool(db);
    sql->CommandText("select max(BDCHAVE) as CHAVE from KPXF_EMP_TNFPRODRURAL where BDCODEMP = ?", CommandMode::Open, {empresa});
    // `inicio` is a floor even when the company has invoices: with `inicio` 100, a highest key of
    // 57 gives 100 and one of 120 gives 121.
    return sql->FN("CHAVE").IsNull() ? inicio : std::max(inicio, sql->FN("CHAVE").AsInteger() + 1);
}

void TLancamentoNFProdRuralMGR::getConsultaNFCont(int empresa) {
    AbreConsulta(empresa,
                 ", T.BDNOMTER, A.BDDESCAQUIRUR, iif(char_length(trim(coalesce(T.BDCPFCNPJTER, ''))) > 11, 1, 0) as BDTIPONF",
                 "left join TTERCEIROS T on T.BDCODTER = N.BDCODTER left join TAQUISICAO_RURAL A on "
                 "A.BDCODAQUIRUR = N.BDCODAQUIRUR");
}

std::string TLancamentoNFProdRuralMGR::NumeroInscricaoProdutor(DbContext& db, int terceiro) {
    TSQLMGRHandle sql = TSQLMGR::getSQLMgr_do_Pool(db);
    sql->CommandText("select BDCPFCNPJTER from TTERCEIROS where BDCODTER = ?", CommandMode::Open, {terceiro});
    return sql->IsEmpty() ? std::string() : SomenteAlfanumericos(sql->FN("BDCPFCNPJTER").AsString());
}

std::optional<int> TLancamentoNFProdRuralMGR::AquisicaoProdutor(DbContext& db, int terceiro, int competencia) {
    TSQLMGRHandle sql = TSQLMGR::getSQLMgr_do_Pool(db);
    // The latest row up to the competence is the one in force: with rows at 202301 and 202306,
    // competence 202305 takes 202301.
    sql->CommandText("select first 1 BDCODAQUIRUR from TTERCEIRO_REF where BDCODTER = ? and BDREFEMP <= ? "
                     "order by BDREFEMP desc",
                     CommandMode::Open, {terceiro, competencia});
    if (sql->IsEmpty()) return std::nullopt;
    // A row without a kind gives 0, which callers can tell from no row at all.
    return sql->FN("BDCODAQUIRUR").IsNull() ? 0 : sql->FN("BDCODAQUIRUR").AsInteger();
}

std::optional<TTaxasAquisicaoRural> TLancamentoNFProdRuralMGR::TaxasAquisicao(DbContext& db, int aquisicao) {
    TSQLMGRHandle sql = TSQLMGR::getSQLMgr_do_Pool(db);
    sql->CommandText("select BDINSSAQUIRUR, BDRATAQUIRUR, BDSENARAQUIRUR from TAQUISICAO_RURAL where BDCODAQUIRUR = ?",
                     CommandMode::Open, {aquisicao});
    if (sql->IsEmpty()) return std::nullopt;
    // A rate left null counts as zero, so a registered kind always yields all three.
    auto taxa = [&](const char* coluna) { return sql->FN(coluna).IsNull() ? Currency() : sql->FN(coluna).AsCurrency(); };
    return TTaxasAquisicaoRural{taxa("BDINSSAQUIRUR"), taxa("BDRATAQUIRUR"), taxa("BDSENARAQUIRUR")};
}

int TLancamentoNFProdRuralMGR::IndicativoAquisicaoS1250(int aquisicao, std::string_view inscricao) {
    if (aquisicao != 0) return aquisicao;
    // The registration may come masked or not, since only its alphanumeric characters are counted;
    // an empty one is declared as 1.
    return SomenteAlfanumericos(inscricao).size() == 14 ? 3 : 1;
}

Currency TLancamentoNFProdRuralMGR::ContribuicaoNota(Currency valor, Currency taxa) {
    // For example, 100.50 at 1 per cent is 1.005, which rounds to 1.01.
    return valor.Percent(taxa, 2, RoundingRule::HalfUp);
}

void TLancamentoNFProdRuralMGR::Select_Relatorio_FUNRURAL(const SqlCommand& empresas, int refIni, int refFim, int tipo,
                                                          bool filiais, const std::optional<std::vector<int>>& escolhidas) {
    // The company's name is the one in force at the invoice's competence, else its earliest. The
    // null casts reserve typed columns for what is worked out per row below, so that the report's
    // rows can take their columns straight from the cursor.
    std::string sql =
        "select N.BDCODEMP, coalesce((select first 1 R.BDNOMEMP from TEMPRESAS_REF R where R.BDCODEMP = N.BDCODEMP and "
        "R.BDREFEMP <= N.BDREFNF order by R.BDREFEMP desc), (select first 1 R.BDNOMEMP from TEMPRESAS_REF R where "
        "R.BDCODEMP = N.BDCODEMP order by R.BDREFEMP)) as BDNOMEMP, E.BDCNPJEMP, E.BDCODMATRIZ, N.BDCHAVE, N.BDREFNF, "
        "N.BDNOTAFISCAL, N.BDSERIENF, N.BDEMISSAONF, N.BDCODTER, T.BDNOMTER, T.BDCPFCNPJTER, N.BDCODAQUIRUR, N.BDVALNF, "
        "N.BDPERCFPASNF, N.BDPERCRAT, N.BDPERCTERC, N.BDTIPOLAN, cast(null as integer) as BDTIPOOPERACAO, "
        "cast(null as varchar(20)) as BDDESCOPERACAO, cast(null as varchar(20)) as BDNRINSC, cast(null as varchar(20)) as "
        "BDNRINSCEMP, cast(null as integer) as "
        "BDINDAQUIS, cast(null as varchar(500)) as BDDESCAQUIS, cast(null as numeric(18,4)) as BDVALINSS, cast(null as "
        "numeric(18,4)) as BDVALRAT, cast(null as numeric(18,4)) as BDVALSENAR, cast(null as numeric(18,4)) as BDVALTOTAL "
        "from KPXF_EMP_TNFPRODRURAL N join TEMPRESAS E on E.BDCODEMP = N.BDCODEMP left join TTERCEIROS T on T.BDCODTER = "
        "N.BDCODTER where N.BDREFNF between ? and ?";
    // Parameters are positional: each must be added in the order its placeholder enters the text,
    // starting with the two competences.
    DbParams params{refIni, refFim};
    // Without a condition every company is already listed, so `filiais` and `escolhidas` have no
    // effect.
    if (!empresas.sql.empty()) {
        // Adds the companies' condition as a subquery together with its parameters; used a second
        // time for the branches, it must bind them again.
        auto condicao = [&](const std::string& antes) {
            sql += antes + "(select BDCODEMP from TEMPRESAS where " + empresas.sql + ")";
            params.insert(params.end(), empresas.params.begin(), empresas.params.end());
        };
        condicao(" and (N.BDCODEMP in ");
        // The branches join the companies by "or" inside the parenthesis opened above, which keeps
        // the competence range binding on both. An empty `escolhidas` adds no branch, unlike one
        // not given, which adds all the branches of the companies selected.
        if (filiais && escolhidas) {
            for (int filial : *escolhidas) {
                sql += " or N.BDCODEMP = ?";
                params.push_back(filial);
            }
        } else if (filiais) {
            condicao(" or E.BDCODMATRIZ in ");
        }
        sql += ")";
    }
    // A null producer counts as 0, the same split that `compra` makes per row below; any other
    // `tipo` lists both operations.
    if (tipo == nfAquisicao || tipo == nfEventoS1250) sql += " and coalesce(N.BDCODTER, 0) > 0";
    if (tipo == nfComercializacao) sql += " and coalesce(N.BDCODTER, 0) = 0";
    sql += " order by N.BDCODEMP, N.BDREFNF, N.BDEMISSAONF, N.BDCHAVE";
    CommandText(sql, CommandMode::Open, params);

    // Descriptions are looked up by the declared indicator, which can differ from the kind stored
    // in the invoice (0 becomes 1 or 3), so a join on BDCODAQUIRUR would not find them.
    std::map<int, std::string> descricoes;
    {
        TSQLMGRHandle aquisicoes = TSQLMGR::getSQLMgr_do_Pool(Db());
        aquisicoes->CommandText("select BDCODAQUIRUR, BDDESCAQUIRUR from TAQUISICAO_RURAL", CommandMode::Open);
        for (aquisicoes->First(); !aquisicoes->Eof(); aquisicoes->Next())
            descricoes[aquisicoes->FN("BDCODAQUIRUR").AsInteger()] = aquisicoes->FN("BDDESCAQUIRUR").AsString();
    }
    relatorio_ = DbRows{};
    for (int i = 0; i < FieldCount(); ++i) relatorio_.columns.push_back(Column(i));
    // Each name asked for must be a column of the selection above, as the result indexes the row
    // without a check.
    auto coluna = [this](std::string_view nome) { return static_cast<size_t>(relatorio_.IndexOf(nome)); };
    auto taxa = [](const DbValue& v) { return v.IsNull() ? Currency() : v.AsCurrency(); };
    for (First(); !Eof(); Next()) {
        DbRow linha;
        for (const DbColumn& c : relatorio_.columns) linha.push_back(FN(c.name).Value());
        const bool compra = !FN("BDCODTER").IsNull() && FN("BDCODTER").AsInteger() > 0;
        const std::string inscricao = compra && !FN("BDCPFCNPJTER").IsNull() ? FN("BDCPFCNPJTER").AsString() : std::string();
        const int aquisicao = FN("BDCODAQUIRUR").IsNull() ? 0 : FN("BDCODAQUIRUR").AsInteger();
        // Only purchases get a declared indicator; a sale keeps its stored kind, null as 0.
        const int indicativo = compra ? IndicativoAquisicaoS1250(aquisicao, inscricao) : aquisicao;
        const Currency valor = taxa(FN("BDVALNF").Value());
        const Currency inss = ContribuicaoNota(valor, taxa(FN("BDPERCFPASNF").Value()));
        const Currency rat = ContribuicaoNota(valor, taxa(FN("BDPERCRAT").Value()));
        const Currency senar = ContribuicaoNota(valor, taxa(FN("BDPERCTERC").Value()));
        linha[coluna("BDTIPOOPERACAO")] = compra ? 1 : 2;
        linha[coluna("BDDESCOPERACAO")] = compra ? "Aquisição" : "Comercialização";
        linha[coluna("BDNRINSC")] = inscricao.empty() ? std::string() : MaskDocument(inscricao);
        linha[coluna("BDNRINSCEMP")] = FN("BDCNPJEMP").IsNull() ? std::string() : MaskDocument(FN("BDCNPJEMP").AsString());
        linha[coluna("BDINDAQUIS")] = indicativo;
        const auto descricao = descricoes.find(indicativo);
        linha[coluna("BDDESCAQUIS")] = descricao == descricoes.end() ? std::string() : descricao->second;
        linha[coluna("BDVALINSS")] = inss;
        linha[coluna("BDVALRAT")] = rat;
        linha[coluna("BDVALSENAR")] = senar;
        // The total adds the contributions already rounded, so it matches the printed columns:
        // 100.40 at 1.2, 0.1 and 0.2 per cent gives 1.20 + 0.10 + 0.20 = 1.50, where 1.5 per cent
        // in one step would give 1.51.
        linha[coluna("BDVALTOTAL")] = inss + rat + senar;
        relatorio_.rows.push_back(std::move(linha));
    }
    // The loop left the cursor at its end; callers that read it start from the first invoice.
    First();
    if (tipo != nfEventoS1250) return;
    // The event declares the purchases of a period by indicator, then by producer.
    const size_t e = coluna("BDCODEMP"), r = coluna("BDREFNF"), ia = coluna("BDINDAQUIS"), pr = coluna("BDCODTER");
    // Only the rows are reordered, not the cursor, so in this view the two no longer run in step.
    // The stable sort keeps the selection's order by issue date and key among equal rows; BDCODTER
    // is never null here, as the filter above asks for a producer.
    std::stable_sort(relatorio_.rows.begin(), relatorio_.rows.end(), [&](const DbRow& a, const DbRow& b) {
        return std::tuple(a[e].AsInt32(), a[r].AsInt32(), a[ia].AsInt32(), a[pr].AsInt32()) <
               std::tuple(b[e].AsInt32(), b[r].AsInt32(), b[ia].AsInt32(), b[pr].AsInt32());
    });
}

}  // namespace pm
