#include "platform/paycontrols/tables/GravaTabelasCarga.h"

#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/tables/TTabelaCargaINSS.h"
#include "platform/paycontrols/tables/TTabelaCargaIR.h"
#include "platform/paycontrols/tables/TTabelaCargaIRRedutor.h"
#include "platform/paycontrols/tables/TTabelaCargaSF.h"
#include "platform/paycontrols/tables/TTabelaCargaSalarioMinimo.h"
#include "platform/paycontrols/tables/TTabelaCargaSelic.h"

namespace pm {

namespace {

// The minimum discount the IR rows of the download carry (the engines withhold nothing below it).
const Currency kDescontoMinimoIr = Currency::FromInteger(10);
// The calculation kinds a new reduction applies to, in the HR checklist's codes: the 13th salary
// (5) among them, whose exclusive withholding the reduction covers too.
constexpr int kTiposReducaoPadrao[] = {0, 1, 2, 3, 4, 5, 6, 15, 16};

bool Existe(Transaction& t, const char* sql, const DbParams& params) { return !t.Query(sql, params).rows.empty(); }

// The value of the first row's column, or nothing.
std::optional<int> CodigoGravado(Transaction& t, const char* sql, const DbParams& params, const char* coluna) {
    const DbRows rows = t.Query(sql, params);
    if (rows.rows.empty()) return std::nullopt;
    return rows.At(0, coluna).AsInt32();
}

}  // namespace

bool ExisteTabelaCarga(Transaction& t, int codigo, const TTabelaCargaINSS& tabela) {
    return Existe(t, "select 1 from KPXF_TABELAS_TINSSDADOS where BDCODINSS = ? and BDREFINSS = ?", {codigo, tabela.referencia});
}
bool ExisteTabelaCarga(Transaction& t, int codigo, const TTabelaCargaIR& tabela) {
    return Existe(t, "select 1 from KPXF_TABELAS_TIRDADOS where BDCODIR = ? and BDREFIR = ? and BDTIPOCALCFIR = 0",
                  {codigo, tabela.referencia});
}
bool ExisteTabelaCarga(Transaction& t, int codigo, const TTabelaCargaIRRedutor& tabela) {
    return Existe(t, "select 1 from KPXF_TABELAS_TIRREDUCAO where BDCODIR = ? and BDREFIR = ?", {codigo, tabela.referencia});
}
bool ExisteTabelaCarga(Transaction& t, int, const TTabelaCargaSF& tabela) {
    return Existe(t, "select 1 from KPXF_TABELAS_TSALFAM where BDREFSF = ?", {tabela.referencia});
}
bool ExisteTabelaCarga(Transaction& t, int, const TTabelaCargaSalarioMinimo& tabela) {
    return Existe(t, "select 1 from KPXF_TABELAS_TSALMIN where BDREFSM = ?", {tabela.referencia});
}
bool ExisteTabelaCarga(Transaction& t, int codigo, const TTabelaCargaSelic& tabela) {
    return Existe(t, "select 1 from KPXF_TABELAS_TSELIC where BDCODIND = ? and BDREFSELIC = ?", {codigo, tabela.referencia});
}

void GravaTabelaCarga(Transaction& t, int codigo, const TTabelaCargaINSS& tabela) {
    const int r = tabela.referencia;
    // The competence row takes its bands with it (trigger KPXF_TABELAS_TINSSDADOS_AD).
    t.Execute("delete from KPXF_TABELAS_TINSSDADOS where BDCODINSS = ? and BDREFINSS = ?", {codigo, r});
    t.Execute("insert into KPXF_TABELAS_TINSSDADOS (BDCODINSS, BDREFINSS, BDMINIMOGPS) values (?, ?, ?)",
              {codigo, r, tabela.minimoGps});
    int ordem = 0;
    for (const auto& f : tabela.faixas)
        t.Execute("insert into KPXF_TABELAS_TINSSFAIXAS (BDCODINSS, BDREFINSS, BDORDEM, BDFAIXAINSS, BDALIQINSS, "
                  "BDPARCELADEDUZIR) values (?, ?, ?, ?, ?, ?)",
                  {codigo, r, ++ordem, f.limite, f.aliquota, f.parcela});
}

void GravaTabelaCarga(Transaction& t, int codigo, const TTabelaCargaIR& tabela) {
    const int r = tabela.referencia;
    std::optional<int> coddir =
        CodigoGravado(t, "select BDCODDIR from KPXF_TABELAS_TIRDADOS where BDCODIR = ? and BDREFIR = ? and BDTIPOCALCFIR = 0",
               {codigo, r}, "BDCODDIR");
    if (coddir) {
        t.Execute("update KPXF_TABELAS_TIRDADOS set BDVALDEPIR = ?, BDDESCMINIR = ?, BDDESCONTOSIMPLIFICADO = ? "
                  "where BDCODIR = ? and BDCODDIR = ?",
                  {tabela.valorDependente, kDescontoMinimoIr, tabela.descontoSimplificado, codigo, *coddir});
        t.Execute("delete from KPXF_TABELAS_TIRFAIXAS where BDCODIR = ? and BDCODDIR = ?", {codigo, *coddir});
    } else {
        const DbRows novo = t.Query(
            "insert into KPXF_TABELAS_TIRDADOS (BDCODIR, BDCODDIR, BDREFIR, BDVALDEPIR, BDDESCMINIR, BDTIPOCALCFIR, "
            "BDDESCONTOSIMPLIFICADO) values (?, null, ?, ?, ?, 0, ?) returning BDCODDIR",
            {codigo, r, tabela.valorDependente, kDescontoMinimoIr, tabela.descontoSimplificado});
        coddir = novo.At(0, "BDCODDIR").AsInt32();
    }
    int ordem = 0;
    for (const auto& f : tabela.faixas) {
        if (f.faixaInicial <= Currency::Zero()) continue;  // the exempt band
        t.Execute("insert into KPXF_TABELAS_TIRFAIXAS (BDCODIR, BDREFIR, BDORDEMIR, BDFAIXAIR, BDALIQIR, BDPARCDEDIR, "
                  "BDCODDIR, BDTIPOCALCFIR) values (?, ?, ?, ?, ?, ?, ?, 0)",
                  {codigo, r, ++ordem, f.faixaInicial, f.aliquota, f.parcela, *coddir});
    }
}

void GravaTabelaCarga(Transaction& t, int codigo, const TTabelaCargaIRRedutor& tabela) {
    const int r = tabela.referencia;
    std::optional<int> codred = CodigoGravado(
        t, "select BDCODIRRED from KPXF_TABELAS_TIRREDUCAO where BDCODIR = ? and BDREFIR = ? order by BDCODIRRED",
        {codigo, r}, "BDCODIRRED");
    if (codred) {
        t.Execute("delete from KPXF_TABELAS_TIRREDFAIXAS where BDCODIR = ? and BDCODIRRED = ?", {codigo, *codred});
    } else {
        const DbRows nova = t.Query(
            "insert into KPXF_TABELAS_TIRREDUCAO (BDCODIR, BDREFIR) values (?, ?) returning BDCODIRRED", {codigo, r});
        codred = nova.At(0, "BDCODIRRED").AsInt32();
        for (int tipo : kTiposReducaoPadrao)
            t.Execute("insert into KPXF_TABELAS_TIRREDITENS (BDCODIR, BDCODIRRED, BDTIPOCALC) values (?, ?, ?)",
                      {codigo, *codred, tipo});
    }
    int ordem = 0;
    for (const auto& f : tabela.faixas)
        t.Execute("insert into KPXF_TABELAS_TIRREDFAIXAS (BDCODIR, BDCODIRRED, BDCODFAIXA, BDVALORATE, BDLIMITEDED, "
                  "BDINDICE) values (?, ?, ?, ?, ?, ?)",
                  {codigo, *codred, ++ordem, f.valorAte, f.valorRedutor, f.indice});
}

void GravaTabelaCarga(Transaction& t, int, const TTabelaCargaSF& tabela) {
    const int r = tabela.referencia;
    // The competence row leaves with the last band and comes back with the first (the table's
    // triggers), inside this transaction: it is never missing once it commits.
    t.Execute("delete from KPXF_TABELAS_TSALFAMFAIXAS where BDREFSF = ?", {r});
    int ordem = 0;
    for (const auto& f : tabela.faixas)
        t.Execute("insert into KPXF_TABELAS_TSALFAMFAIXAS (BDREFSF, BDBASESF, BDVALSF, BDORDEM) values (?, ?, ?, ?)",
                  {r, f.base, f.valor, ++ordem});
}

void GravaTabelaCarga(Transaction& t, int, const TTabelaCargaSalarioMinimo& tabela) {
    t.Execute("update or insert into KPXF_TABELAS_TSALMIN (BDREFSM, BDSALMIN) values (?, ?) matching (BDREFSM)",
              {tabela.referencia, tabela.valor});
}

void GravaTabelaCarga(Transaction& t, int codigo, const TTabelaCargaSelic& tabela) {
    t.Execute("update or insert into KPXF_TABELAS_TSELIC (BDCODIND, BDREFSELIC, BDTAXASELIC) values (?, ?, ?) "
              "matching (BDCODIND, BDREFSELIC)",
              {codigo, tabela.referencia, tabela.taxa});
}

void LeTabelasCarga(Transaction& t, int codigo, std::vector<TTabelaCargaINSS>& tabelas) {
    const DbRows dados = t.Query(
        "select BDREFINSS, BDMINIMOGPS from KPXF_TABELAS_TINSSDADOS where BDCODINSS = ? order by BDREFINSS", {codigo});
    for (size_t i = 0; i < dados.rows.size(); ++i) {
        TTabelaCargaINSS tabela{dados.At(i, "BDREFINSS").AsInt32(), dados.At(i, "BDMINIMOGPS").AsCurrency(), {}};
        const DbRows faixas = t.Query(
            "select BDFAIXAINSS, BDALIQINSS, BDPARCELADEDUZIR from KPXF_TABELAS_TINSSFAIXAS where BDCODINSS = ? and "
            "BDREFINSS = ? order by BDORDEM",
            {codigo, tabela.referencia});
        for (size_t j = 0; j < faixas.rows.size(); ++j)
            tabela.faixas.push_back({faixas.At(j, "BDFAIXAINSS").AsCurrency(), faixas.At(j, "BDALIQINSS").AsCurrency(),
                                     faixas.At(j, "BDPARCELADEDUZIR").AsCurrency()});
        tabelas.push_back(std::move(tabela));
    }
}

void LeTabelasCarga(Transaction& t, int codigo, std::vector<TTabelaCargaIR>& tabelas) {
    const DbRows dados = t.Query(
        "select BDCODDIR, BDREFIR, BDVALDEPIR, BDDESCONTOSIMPLIFICADO from KPXF_TABELAS_TIRDADOS where BDCODIR = ? and "
        "BDTIPOCALCFIR = 0 order by BDREFIR",
        {codigo});
    for (size_t i = 0; i < dados.rows.size(); ++i) {
        TTabelaCargaIR tabela{dados.At(i, "BDREFIR").AsInt32(), dados.At(i, "BDVALDEPIR").AsCurrency(),
                              dados.At(i, "BDDESCONTOSIMPLIFICADO").AsCurrency(), {}};
        // The exempt band is published too, from 0, as the services give it.
        tabela.faixas.push_back({Currency::Zero(), Currency::Zero(), Currency::Zero()});
        const DbRows faixas = t.Query(
            "select BDFAIXAIR, BDALIQIR, BDPARCDEDIR from KPXF_TABELAS_TIRFAIXAS where BDCODIR = ? and BDCODDIR = ? "
            "order by BDORDEMIR",
            {codigo, dados.At(i, "BDCODDIR")});
        for (size_t j = 0; j < faixas.rows.size(); ++j)
            tabela.faixas.push_back({faixas.At(j, "BDFAIXAIR").AsCurrency(), faixas.At(j, "BDALIQIR").AsCurrency(),
                                     faixas.At(j, "BDPARCDEDIR").AsCurrency()});
        tabelas.push_back(std::move(tabela));
    }
}

void LeTabelasCarga(Transaction& t, int codigo, std::vector<TTabelaCargaIRRedutor>& tabelas) {
    const DbRows reducoes = t.Query(
        "select BDCODIRRED, BDREFIR from KPXF_TABELAS_TIRREDUCAO where BDCODIR = ? order by BDREFIR, BDCODIRRED", {codigo});
    for (size_t i = 0; i < reducoes.rows.size(); ++i) {
        const int referencia = reducoes.At(i, "BDREFIR").AsInt32();
        if (!tabelas.empty() && tabelas.back().referencia == referencia) continue;  // the first of a competence
        TTabelaCargaIRRedutor tabela{referencia, {}};
        const DbRows faixas = t.Query(
            "select BDVALORATE, BDLIMITEDED, BDINDICE from KPXF_TABELAS_TIRREDFAIXAS where BDCODIR = ? and "
            "BDCODIRRED = ? order by BDCODFAIXA",
            {codigo, reducoes.At(i, "BDCODIRRED")});
        for (size_t j = 0; j < faixas.rows.size(); ++j)
            tabela.faixas.push_back({faixas.At(j, "BDVALORATE").AsCurrency(), faixas.At(j, "BDLIMITEDED").AsCurrency(),
                                     faixas.At(j, "BDINDICE").AsDecimal()});
        tabelas.push_back(std::move(tabela));
    }
}

void LeTabelasCarga(Transaction& t, int, std::vector<TTabelaCargaSF>& tabelas) {
    const DbRows faixas =
        t.Query("select BDREFSF, BDBASESF, BDVALSF from KPXF_TABELAS_TSALFAMFAIXAS order by BDREFSF, BDORDEM");
    for (size_t i = 0; i < faixas.rows.size(); ++i) {
        const int referencia = faixas.At(i, "BDREFSF").AsInt32();
        if (tabelas.empty() || tabelas.back().referencia != referencia) tabelas.push_back({referencia, {}});
        tabelas.back().faixas.push_back({faixas.At(i, "BDBASESF").AsCurrency(), faixas.At(i, "BDVALSF").AsCurrency()});
    }
}

void LeTabelasCarga(Transaction& t, int, std::vector<TTabelaCargaSalarioMinimo>& tabelas) {
    const DbRows rows = t.Query("select BDREFSM, BDSALMIN from KPXF_TABELAS_TSALMIN order by BDREFSM");
    for (size_t i = 0; i < rows.rows.size(); ++i)
        tabelas.push_back({rows.At(i, "BDREFSM").AsInt32(), rows.At(i, "BDSALMIN").AsCurrency()});
}

void LeTabelasCarga(Transaction& t, int codigo, std::vector<TTabelaCargaSelic>& tabelas) {
    const DbRows rows = t.Query(
        "select BDREFSELIC, BDTAXASELIC from KPXF_TABELAS_TSELIC where BDCODIND = ? order by BDREFSELIC", {codigo});
    for (size_t i = 0; i < rows.rows.size(); ++i)
        tabelas.push_back({rows.At(i, "BDREFSELIC").AsInt32(), rows.At(i, "BDTAXASELIC").AsCurrency()});
}

}  // namespace pm
