// The accrual reports, their export model and the zeroed accruals, as a person uses them: the rows
// of stored accruals printed and exported, the records of the export worked by hand, the zeroed
// month written whole or not at all.
#include <filesystem>
#include <iostream>

#include "CalculoGeralTest.h"
#include "calc/general/GeraRegitrosExportacao.h"
#include "calc/general/TfrProcessoProvisao13Salario.h"
#include "calc/general/TfrProcessoProvisao13Zerado.h"
#include "calc/general/TfrProcessoProvisaoFeriasZerado.h"
#include "calc/general/TfrRelatorioProvisao13.h"
#include "calc/general/TfrRelatorioProvisaoFerias.h"
#include "calc/general/TfrProporc13PBM.h"
#include "platform/paycontrols/calculo/TProporc13PBMMGR.h"
#include "platform/core/Texts.h"
#include "platform/screens/paycontrols/TEdit_Codigo_Search_Folha.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/paycontrols/verbas/TProvisao13MGR.h"
#include "platform/paycontrols/verbas/TProvisaoFeriasMGR.h"
#include "platform/report/ReportFiles.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TListaObj.h"
#include "platform/vekcontrols/TPackageUnit.h"
#include "support/ChildScreen.h"
#include "support/TestEngineLock.h"

namespace pm::test {
namespace local_calc_general_ProvisaoRelatorioTest {
namespace {

// A row of a stored accrual: the key and the amounts named.
using Valores = std::vector<std::pair<const char*, const char*>>;

std::string CollapseSpaces(const std::string& s) {
    std::string r;
    for (char c : s) {
        if (c == ' ' && !r.empty() && r.back() == ' ') continue;
        r += c;
    }
    return r;
}

class ProvisaoRelatorioTest : public CalculoGeralTest {
protected:
    ProvisaoRelatorioTest() {
        for (const char* c : {"TfrProcessoProvisao13Salario", "TfrProcessoProvisaoFerias", "TfrRelatorioProvisao13",
                              "TfrRelatorioProvisaoFerias", "TfrProcessoProvisao13Zerado", "TfrProcessoProvisaoFeriasZerado"})
            Grant(c, TPermissoes::Todas());
        pasta = MakeTempFolder();
    }
    ~ProvisaoRelatorioTest() override { std::filesystem::remove_all(pasta); }
    // A company of the reports with the rates its accrual needs.
    void Empresa(int empresa, int colaboradores) {
        CalculoGeralTest::Empresa(empresa, colaboradores);
        Taxas(empresa);
    }

    void Insere(const std::string& tabela, const std::vector<std::pair<std::string, DbValue>>& campos) {
        std::string colunas, marcas;
        DbParams valores;
        for (const auto& [c, v] : campos) {
            colunas += (colunas.empty() ? "" : ", ") + c;
            marcas += marcas.empty() ? "?" : ", ?";
            valores.push_back(v);
        }
        db.Execute("insert into " + tabela + " (" + colunas + ") values (" + marcas + ")", valores);
    }
    void Linha13(int empresa, int colaborador, int competencia, int linha, const Valores& valores) {
        std::vector<std::pair<std::string, DbValue>> campos{
            {"BDCODEMP", empresa}, {"BDCODCOL", colaborador}, {"BDREFP13", competencia}, {"BDLINHAP13", linha}};
        for (const auto& [c, v] : valores) campos.emplace_back(c, Currency::Parse(v));
        Insere("KPXF_EMP_TPROVISAO13", campos);
    }
    // Every measure of a line the same amount.
    static Valores Todas13(const char* v) {
        return {{"BDVLR13SALP13", v}, {"BDFGTSP13", v}, {"BDINSSP13", v}, {"BDTERCFPASP13", v}, {"BDCNAERATP13", v},
                {"BDRATAPOP13", v}, {"BDPISP13", v}, {"BDTOTP13", v}};
    }
    // Employee 1 of company 1 with a row of every line kind of the export; employee 2 with his
    // 13th and balance only; employee 7 of company 2 with his 13th and the month's twelfths.
    void FixtureExportacao() {
        Empresa(1, 2);
        Empresa(2, 7);
        Linha13(1, 1, kCompetencia, 0,
                {{"BDVLR13SALP13", "1000"}, {"BDFGTSP13", "80"}, {"BDINSSP13", "200"}, {"BDTERCFPASP13", "58"},
                 {"BDCNAERATP13", "20"}, {"BDRATAPOP13", "6"}, {"BDPISP13", "10"}, {"BDTOTP13", "1374"},
                 {"BDSALBASEP13", "3000"}, {"BDMEDIASP13", "120"}, {"BDPROPP13", "3"}});
        Linha13(1, 1, kCompetencia, 6,
                {{"BDVLR13SALP13", "250"}, {"BDFGTSP13", "20"}, {"BDINSSP13", "50"}, {"BDTERCFPASP13", "14,50"},
                 {"BDCNAERATP13", "5"}, {"BDRATAPOP13", "1,50"}, {"BDPISP13", "2,50"}, {"BDTOTP13", "343,50"}});
        for (int linha : {7, 8, 9, 19, 10, 11, 12}) Linha13(1, 1, kCompetencia, linha, Todas13("1"));
        Linha13(1, 1, kCompetencia, 1, Todas13("100"));
        Linha13(1, 1, kCompetencia, 13, Todas13("-100"));
        Linha13(1, 1, kCompetencia, 5, Todas13("999"));
        Linha13(1, 2, kCompetencia, 0, {{"BDVLR13SALP13", "500"}, {"BDTOTP13", "640"}});
        Linha13(1, 2, kCompetencia, 5, {{"BDVLR13SALP13", "500"}, {"BDTOTP13", "640"}});
        Linha13(2, 7, kCompetencia, 0, {{"BDVLR13SALP13", "300"}, {"BDTOTP13", "384"}});
        Linha13(2, 7, kCompetencia, 6, {{"BDVLR13SALP13", "100"}, {"BDTOTP13", "128"}});
    }
    void LinhaFerias(int empresa, int colaborador, int linha, const Valores& valores) {
        std::vector<std::pair<std::string, DbValue>> campos{
            {"BDCODEMP", empresa},   {"BDCODCOL", colaborador}, {"BDREFPFER", kCompetencia},
            {"BDLINHAPFER", linha},  {"BDREFPERAQUI", 202502},  {"BDINIPERAQUISPFER", TDateTime_VEK::FromYmd(2025, 2, 3)},
            {"BDORDEMCCPFER", 0}};
        for (const auto& [c, v] : valores) campos.emplace_back(c, Currency::Parse(v));
        Insere("KPXF_EMP_TPROVISAOFERIAS", campos);
    }
    static Valores TodasFerias(const char* v) {
        return {{"BDFERIASPFER", v}, {"BDUMTERCOPFER", v}, {"BDFGTSPFER", v},  {"BDINSSPFER", v}, {"BDTERCFPASPFER", v},
                {"BDCNAERATPFER", v}, {"BDRATAPOPFER", v},  {"BDPISPFER", v},   {"BDTOTPFER", v}};
    }
    // The vacation of the same employees (after FixtureExportacao): employee 1 with a row of every
    // line kind, each kind its own amount; employee 2 with his vacation and its twelfths only;
    // employee 7 of company 2 with his vacation and balance.
    void FixtureExportacaoFerias() {
        LinhaFerias(1, 1, 0,
                    {{"BDFERIASPFER", "900"}, {"BDUMTERCOPFER", "300"}, {"BDFGTSPFER", "96"}, {"BDINSSPFER", "240"},
                     {"BDTERCFPASPFER", "69,60"}, {"BDCNAERATPFER", "24"}, {"BDRATAPOPFER", "7,20"}, {"BDPISPFER", "12"},
                     {"BDTOTPFER", "1648,80"}, {"BDSALBASEPFER", "3600"}, {"BDADICIONAISPFER", "240"},
                     {"BDMEDIASPFER", "150"}, {"BDOUTRASBASESPFER", "10"}});
        const std::pair<int, const char*> outras[] = {{1, "11"}, {3, "33"}, {4, "44"}, {5, "55"},  {6, "66"},  {7, "77"},
                                                      {14, "14"}, {8, "88"}, {9, "99"}, {10, "10"}, {11, "-11"}};
        for (const auto& [linha, valor] : outras) LinhaFerias(1, 1, linha, TodasFerias(valor));
        LinhaFerias(1, 2, 0, {{"BDFERIASPFER", "450"}, {"BDUMTERCOPFER", "150"}, {"BDTOTPFER", "600"}});
        LinhaFerias(1, 2, 4, {{"BDFERIASPFER", "250"}, {"BDUMTERCOPFER", "83,33"}, {"BDTOTPFER", "333,33"}});
        LinhaFerias(2, 7, 0, {{"BDFERIASPFER", "300"}, {"BDUMTERCOPFER", "100"}, {"BDTOTPFER", "400"}});
        LinhaFerias(2, 7, 3, {{"BDFERIASPFER", "120"}, {"BDUMTERCOPFER", "40"}, {"BDTOTPFER", "160"}});
    }
    DbRows Selecao13() {
        TProvisao13MGR mgr(db.Context(), nullptr, false);
        TFiltroRelatorioProvisao f;
        f.competencia = kCompetencia;
        f.ordemExportacao = true;
        mgr.Select_Relatorio_Provisao(f);
        DbRows linhas;
        for (int i = 0; i < mgr.FieldCount(); ++i) linhas.columns.push_back(mgr.Column(i));
        for (mgr.First(); !mgr.Eof(); mgr.Next()) {
            DbRow& r = linhas.rows.emplace_back();
            for (const DbColumn& c : linhas.columns) r.push_back(mgr.FN(c.name).Value());
        }
        return linhas;
    }
    // The value of a record's column (company, employee, column number).
    static Currency ValorExp(const DbRows& linhas, int empresa, int colaborador, int coluna) {
        for (size_t i = 0; i < linhas.rows.size(); ++i)
            if (linhas.At(i, "BDCODEMP").AsInt32() == empresa && linhas.At(i, "BDCODCOL").AsInt32() == colaborador &&
                linhas.At(i, "BDORDEM").AsInt32() == coluna)
                return linhas.At(i, "BDVALOR").AsCurrency();
        throw Error("coluna " + std::to_string(coluna) + " sem valor");
    }
    static Currency Total(const DbRows& totais, int empresa, int coluna) {
        for (size_t i = 0; i < totais.rows.size(); ++i)
            if (totais.At(i, "BDCODEMP").AsInt32() == empresa && totais.At(i, "BDORDEM").AsInt32() == coluna)
                return totais.At(i, "BDVALORTOT").AsCurrency();
        throw Error("total " + std::to_string(coluna) + " ausente");
    }
    static std::string Titulo(const DbRows& titulos, int coluna) {
        for (size_t i = 0; i < titulos.rows.size(); ++i)
            if (titulos.At(i, "BDORDEM").AsInt32() == coluna) return titulos.At(i, "BDDESC").AsString();
        return {};
    }
    template <class T>
    T& Abre(const TListaObj& lista = {}) {
        auto* form = dynamic_cast<T*>(classes.CreateInstance(ClassNameOf<T>(), app.get()));
        if (form == nullptr) throw Error(ClassNameOf<T>() + " não abriu");
        form->SetListaObj(lista);
        form->Show();
        return *form;
    }
    // The vacation accrual report, or the 13th salary's.
    TfrRelatorioProvisao_Padrao& AbreRelatorio(bool ferias) {
        if (ferias) return Abre<TfrRelatorioProvisaoFerias>();
        return Abre<TfrRelatorioProvisao13>();
    }
    std::filesystem::path Exporta(FormDriver& d, const std::string& botao, const std::string& nome,
                                  const std::vector<std::string>& notas = {}) {
        d.Fill("edDiretorioExportacao", pasta.string());
        const auto arquivo = pasta / nome;
        if (!notas.empty()) dialogs.ExpectList(notas);
        dialogs.Expect(TMsgDlgType::mtInformation, "Arquivo gerado: " + arquivo.string());
        d.Click(botao);
        dialogs.VerifyAllShown();
        EXPECT_TRUE(std::filesystem::exists(arquivo)) << arquivo;
        return arquivo;
    }

    std::filesystem::path pasta;
};

Currency C(const char* v) { return Currency::Parse(v); }

// Worked by hand: every line kind of employee 1 reaches its column, the opening balances take the
// 13th and the movements of the month (the INSS with the special-retirement RAT), the bases come
// from his 13th-salary line; employee 2 has no rows of most kinds and exports zeros there, not
// another employee's values; each company has its own totals.
TEST_F(ProvisaoRelatorioTest, TheExportRecordsHoldEveryLineKindInItsColumnWithTheOpeningBalancesWorkedByHand) {
    FixtureExportacao();
    const TRegistrosExportacao r = GeraRegitrosExportacao(Selecao13(), DescritorExportacaoProvisao13(), false);
    ASSERT_EQ(r.dados.rows.size(), 3u);
    EXPECT_EQ(r.titulos.rows.size(), 105u);
    EXPECT_EQ(r.linhas.rows.size(), 3u * 105u);
    const struct {
        int coluna;
        const char* titulo;
        const char* valor;
    } casos[] = {
        {1, "PROV. Total", "1374"},            {13, "13º Salário", "1000"},      {16, "13º Salário 1/12", "250"},
        {40, "INSS 1/12", "50"},               {14, "13º Salário Pago", "100"},  {15, "13º Salário Saldo", "999"},
        {24, "13º Salário Pago mês", "-100"},  {8, "PROV. Total Ac.trib.", "1"}, {96, "PIS Pago mês", "-100"},
        {88, "PIS 1/12", "2,50"},              {97, "Saldo Inicial 13º", "843"}, {98, "Saldo Inicial FGTS", "153"},
        {99, "Saldo Inicial INSS", "585"},     {100, "Saldo Inicial PIS", "100,50"},
        {101, "Saldo Inicial TOTAL", "1681,50"}, {102, "Sal.Base", "3000"},     {104, "Médias", "120"},
        {105, "O.Bases", "0"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(Titulo(r.titulos, c.coluna), c.titulo) << c.coluna;
        EXPECT_EQ(ValorExp(r.linhas, 1, 1, c.coluna), C(c.valor)) << c.coluna;
    }
    // absent kinds: zeros; the opening balance is his 13th alone
    EXPECT_EQ(ValorExp(r.linhas, 1, 2, 16), Currency());
    EXPECT_EQ(ValorExp(r.linhas, 1, 2, 4), Currency());
    EXPECT_EQ(ValorExp(r.linhas, 1, 2, 97), C("500"));
    EXPECT_EQ(ValorExp(r.linhas, 2, 7, 97), C("200"));
    EXPECT_EQ(Total(r.totais, 1, 13), C("1500"));
    EXPECT_EQ(Total(r.totais, 1, 16), C("250"));
    EXPECT_EQ(Total(r.totais, 2, 13), C("300"));
    EXPECT_EQ(Total(r.totais, 2, 16), C("100"));
    EXPECT_EQ(r.totais.rows.size(), 2u * 105u);
}

// Each record's wide row holds its fields and, in column C<n>, the value of its per-column row n;
// leaving the per-column rows out keeps their columns and changes none of the other data sets, and
// the wide rows held compactly are the same rows.
TEST_F(ProvisaoRelatorioTest, TheWideRowsHoldThePerColumnValuesWithOrWithoutThePerColumnRows) {
    FixtureExportacao();
    const DbRows selecao = Selecao13();
    const TRegistrosExportacao todas = GeraRegitrosExportacao(selecao, DescritorExportacaoProvisao13(), true);
    const TRegistrosExportacao sem =
        GeraRegitrosExportacao(selecao, DescritorExportacaoProvisao13(), {.linhasPorColuna = false});
    ASSERT_EQ(todas.largas.rows.size(), 3u);
    ASSERT_EQ(todas.largas.columns.size(), todas.dados.columns.size() + 105u);
    EXPECT_EQ(todas.largas.columns[todas.dados.columns.size()].name, "C001");
    EXPECT_EQ(todas.largas.columns.back().name, "C105");
    const int ie = todas.largas.IndexOf("BDCODEMP"), ic = todas.largas.IndexOf("BDCODCOL");
    for (size_t i = 0; i < todas.largas.rows.size(); ++i) {
        const DbRow& larga = todas.largas.rows[i];
        for (size_t k = 0; k < todas.dados.columns.size(); ++k) EXPECT_EQ(larga[k], todas.dados.rows[i][k]) << i << " " << k;
        for (int c = 1; c <= 105; ++c)
            EXPECT_EQ(todas.largas.At(i, ColunaExportacao(c)).AsCurrency(),
                      ValorExp(todas.linhas, larga[static_cast<size_t>(ie)].AsInt32(), larga[static_cast<size_t>(ic)].AsInt32(), c))
                << i << " " << c;
    }
    EXPECT_TRUE(sem.linhas.rows.empty());
    ASSERT_EQ(sem.linhas.columns.size(), todas.linhas.columns.size());
    for (size_t k = 0; k < sem.linhas.columns.size(); ++k) EXPECT_EQ(sem.linhas.columns[k].name, todas.linhas.columns[k].name);
    EXPECT_EQ(sem.largas.rows, todas.largas.rows);
    EXPECT_EQ(sem.dados.rows, todas.dados.rows);
    EXPECT_EQ(sem.titulos.rows, todas.titulos.rows);
    EXPECT_EQ(sem.totais.rows, todas.totais.rows);

    const TRegistrosExportacao compactas = GeraRegitrosExportacao(
        selecao, DescritorExportacaoProvisao13(), {.linhasPorColuna = false, .largasCompactas = true});
    EXPECT_TRUE(compactas.largas.rows.empty());
    ASSERT_EQ(compactas.largasCompactas.RowCount(), todas.largas.rows.size());
    ASSERT_EQ(compactas.largasCompactas.ColumnCount(), todas.largas.columns.size());
    for (size_t k = 0; k < todas.largas.columns.size(); ++k)
        EXPECT_EQ(compactas.largasCompactas.Columns()[k].name, todas.largas.columns[k].name);
    for (size_t i = 0; i < todas.largas.rows.size(); ++i) EXPECT_EQ(compactas.largasCompactas.Row(i), todas.largas.rows[i]) << i;
    EXPECT_EQ(compactas.dados.rows, todas.dados.rows);
    EXPECT_EQ(compactas.totais.rows, todas.totais.rows);
}

// Leaving the record fields' own rows out keeps their columns and changes none of the other data
// sets: the wide rows begin with the same fields; and records the selection gives out of their
// order come out by company and code all the same.
TEST_F(ProvisaoRelatorioTest, TheRecordsWithoutTheFieldsOwnRowsHoldTheSameWideRows) {
    FixtureExportacao();
    const DbRows selecao = Selecao13();
    // the first record's rows after the others'
    DbRows invertida = selecao;
    const size_t ic = size_t(selecao.IndexOf("BDCODCOL"));
    size_t segundo = 1;
    while (segundo < selecao.rows.size() && selecao.rows[segundo][ic] == selecao.rows[0][ic]) ++segundo;
    std::rotate(invertida.rows.begin(), invertida.rows.begin() + long(segundo), invertida.rows.end());
    const TDescritorExportacaoProvisao& d = DescritorExportacaoProvisao13();
    const TRegistrosExportacao todas = GeraRegitrosExportacao(selecao, d, false);
    for (const DbRows* s : std::initializer_list<const DbRows*>{&selecao, &invertida}) {
        const TRegistrosExportacao sem = GeraRegitrosExportacao(*s, d, {.dados = false});
        EXPECT_TRUE(sem.dados.rows.empty());
        ASSERT_EQ(sem.dados.columns.size(), todas.dados.columns.size());
        for (size_t k = 0; k < sem.dados.columns.size(); ++k) EXPECT_EQ(sem.dados.columns[k].name, todas.dados.columns[k].name);
        ASSERT_EQ(todas.largas.rows.size(), 3u);
        EXPECT_EQ(sem.largas.rows, todas.largas.rows);
        EXPECT_EQ(sem.titulos.rows, todas.titulos.rows);
    }
    EXPECT_EQ(GeraRegitrosExportacao(selecao, d, {.dados = false}).totais.rows, todas.totais.rows);
}

// A per-column row carries the key fields of its group's row of the record (an employee's share
// paid from another centre), the other groups' and the columns after the groups those of the
// record's first row; so does the company total of a column that record reaches first.
TEST_F(ProvisaoRelatorioTest, EachPerColumnRowCarriesTheFieldsOfItsGroupsRow) {
    FixtureExportacao();
    DbRows selecao = Selecao13();
    const TDescritorExportacaoProvisao& d = DescritorExportacaoProvisao13();
    const size_t ic = size_t(selecao.IndexOf("BDCODCOL")), il = size_t(selecao.IndexOf("BDLINHAP13")),
                 it = size_t(selecao.IndexOf("BDCODTPCC"));
    // the second row of the first record with two, in another centre
    size_t outra = 0;
    for (size_t i = 1; i < selecao.rows.size() && outra == 0; ++i)
        if (selecao.rows[i][ic] == selecao.rows[i - 1][ic]) outra = i;
    ASSERT_GT(outra, 0u);
    const int colaborador = selecao.rows[outra][ic].AsInt32(), linha = selecao.rows[outra][il].AsInt32();
    const DbValue primeiro = selecao.rows[outra - 1][it], outro(int64_t(777));
    ASSERT_NE(primeiro, outro);
    selecao.rows[outra][it] = outro;
    const TRegistrosExportacao r = GeraRegitrosExportacao(selecao, d, false);
    const auto grupo = std::find_if(d.grupos.begin(), d.grupos.end(), [&](const auto& g) { return g.linha == linha; });
    ASSERT_NE(grupo, d.grupos.end());
    const size_t g = size_t(grupo - d.grupos.begin()), grupos = d.grupos.size(), colunas = grupos * d.medidas.size();
    size_t vistas = 0;
    for (size_t i = 0; i < r.linhas.rows.size(); ++i) {
        if (r.linhas.At(i, "BDCODCOL").AsInt32() != colaborador) continue;
        const size_t coluna = size_t(r.linhas.At(i, "BDORDEM").AsInt32()) - 1;
        EXPECT_EQ(r.linhas.At(i, "BDCODTPCC"), coluna < colunas && coluna % grupos == g ? outro : primeiro) << coluna + 1;
        ++vistas;
    }
    EXPECT_EQ(vistas, colunas + d.titulosSaldos.size() + d.bases.size());
    // the company's first record is the first in the selection
    if (outra == 1) {
        const DbValue empresa = selecao.rows[0][size_t(selecao.IndexOf("BDCODEMP"))];
        for (size_t i = 0; i < r.totais.rows.size(); ++i) {
            if (r.totais.At(i, "BDCODEMP") != empresa) continue;
            const size_t coluna = size_t(r.totais.At(i, "BDORDEM").AsInt32()) - 1;
            EXPECT_EQ(r.totais.At(i, "BDCODTPCC"), coluna < colunas && coluna % grupos == g ? outro : primeiro) << coluna + 1;
        }
    }
}

// A selection of only the columns the records are made of gives the same records, field types,
// titles and totals as a selection of every column, for the 13th and for the vacation.
TEST_F(ProvisaoRelatorioTest, TheRecordsOfTheColumnsTheyReadEqualThoseOfEveryColumn) {
    FixtureExportacao();
    FixtureExportacaoFerias();
    const auto selecao = [&](TProvisaoMGR& mgr, std::vector<std::string> colunas) {
        TFiltroRelatorioProvisao f;
        f.competencia = kCompetencia;
        f.ordemExportacao = true;
        f.colunas = std::move(colunas);
        return mgr.LinhasRelatorio(f);
    };
    const auto nomes = [](const std::vector<DbColumn>& colunas) {
        std::vector<std::string> n;
        for (const DbColumn& c : colunas) n.push_back(c.name + " " + std::to_string(static_cast<int>(c.type)) + " " +
                                                      std::to_string(c.length) + " " + std::to_string(c.scale));
        return n;
    };
    TProvisao13MGR mgr13(db.Context(), nullptr, false);
    TProvisaoFeriasMGR mgrFerias(db.Context(), nullptr, false);
    const struct {
        TProvisaoMGR* mgr;
        const TDescritorExportacaoProvisao& descritor;
    } casos[] = {{&mgr13, DescritorExportacaoProvisao13()}, {&mgrFerias, DescritorExportacaoProvisaoFerias()}};
    for (const auto& c : casos) {
        const DbRows todas = selecao(*c.mgr, {}), lidas = selecao(*c.mgr, ColunasLidas(c.descritor));
        SCOPED_TRACE(todas.columns.size());
        EXPECT_LT(lidas.columns.size(), todas.columns.size());
        const TRegistrosExportacao a = GeraRegitrosExportacao(todas, c.descritor, true),
                                   b = GeraRegitrosExportacao(lidas, c.descritor, true);
        ASSERT_EQ(a.largas.rows.size(), 3u);
        for (const auto& [x, y] : {std::pair{&a.dados, &b.dados}, {&a.titulos, &b.titulos}, {&a.linhas, &b.linhas},
                                   {&a.totais, &b.totais}, {&a.largas, &b.largas}}) {
            EXPECT_EQ(nomes(x->columns), nomes(y->columns));
            EXPECT_EQ(x->rows, y->rows);
        }
    }
}

// A selection of only the columns the model prints reads fewer columns still, and gives the same
// wide rows in the printed fields and every numbered column, and the same company totals, for the
// 13th and for the vacation; the record fields it does not print are null.
TEST_F(ProvisaoRelatorioTest, TheRecordsOfThePrintedColumnsPrintAsThoseOfEveryColumn) {
    FixtureExportacao();
    FixtureExportacaoFerias();
    TProvisao13MGR mgr13(db.Context(), nullptr, false);
    TProvisaoFeriasMGR mgrFerias(db.Context(), nullptr, false);
    const struct {
        TProvisaoMGR* mgr;
        const TDescritorExportacaoProvisao& descritor;
        std::vector<const char*> impressos;
        const char* naoImpresso;
    } casos[] = {{&mgr13, DescritorExportacaoProvisao13(), {"BDCODEMP", "BDCODCOL", "BDNOMCOL", "BDREFP13", "BDCODTPCC"}, "BDNOMCTA"},
                 {&mgrFerias, DescritorExportacaoProvisaoFerias(), {"BDCODEMP", "BDCODCOL", "BDNOMCOL", "BDREFPFER", "BDCODTPCC"},
                  "BDDATAVENCPFER"}};
    for (const auto& c : casos) {
        TFiltroRelatorioProvisao f;
        f.competencia = kCompetencia;
        f.ordemExportacao = true;
        f.colunas = ColunasLidas(c.descritor);
        const DbRows lidas = c.mgr->LinhasRelatorio(f);
        f.colunas = ColunasLidas(c.descritor, c.impressos);
        const DbRows impressas = c.mgr->LinhasRelatorio(f);
        SCOPED_TRACE(c.naoImpresso);
        EXPECT_LT(impressas.columns.size(), lidas.columns.size());
        EXPECT_LT(impressas.IndexOf(c.naoImpresso), 0);
        const TRegistrosExportacao a = GeraRegitrosExportacao(lidas, c.descritor, true),
                                   b = GeraRegitrosExportacao(impressas, c.descritor, true);
        ASSERT_EQ(a.largas.rows.size(), 3u);
        ASSERT_EQ(b.largas.rows.size(), a.largas.rows.size());
        const size_t campos = a.dados.columns.size();
        for (size_t r = 0; r < a.largas.rows.size(); ++r) {
            for (const char* campo : c.impressos) {
                const int i = a.largas.IndexOf(campo);
                ASSERT_GE(i, 0) << campo;
                EXPECT_EQ(b.largas.rows[r][size_t(i)], a.largas.rows[r][size_t(i)]) << campo;
            }
            const int naoImpresso = b.largas.IndexOf(c.naoImpresso);
            ASSERT_GE(naoImpresso, 0);
            EXPECT_TRUE(b.largas.rows[r][size_t(naoImpresso)].IsNull());
            EXPECT_EQ(std::vector<DbValue>(b.largas.rows[r].begin() + long(campos), b.largas.rows[r].end()),
                      std::vector<DbValue>(a.largas.rows[r].begin() + long(campos), a.largas.rows[r].end()));
        }
        const auto valores = [](const DbRows& totais) {
            std::vector<std::tuple<int64_t, int, Currency>> v;
            const int e = totais.IndexOf("BDCODEMP"), o = totais.IndexOf("BDORDEM"), t = totais.IndexOf("BDVALORTOT");
            for (const DbRow& l : totais.rows) v.emplace_back(l[size_t(e)].AsInt64(), l[size_t(o)].AsInt32(), l[size_t(t)].AsCurrency());
            return v;
        };
        EXPECT_EQ(valores(b.totais), valores(a.totais));
    }
}

// Each row carries its company's name and its employee's name of his latest register, whatever the
// order his registers were stored in: employee 1 renamed in February, employee 2 with an older
// register stored after his first.
TEST_F(ProvisaoRelatorioTest, EachRowCarriesTheNameOfItsEmployeesLatestRegister) {
    FixtureExportacao();
    db.Insert("KPX_EMP_TCOLCON_CAD", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFCOL", 202602}, {"BDNOMCOL", "Colaborador Um"}});
    db.Insert("KPX_EMP_TCOLCON_CAD", {{"BDCODEMP", 1}, {"BDCODCOL", 2}, {"BDREFCOL", 201901}, {"BDNOMCOL", "Nome Antigo"}});
    TProvisao13MGR mgr(db.Context(), nullptr, false);
    TFiltroRelatorioProvisao f;
    f.competencia = kCompetencia;
    const DbRows linhas = mgr.LinhasRelatorio(f);
    const std::map<std::pair<int, int>, std::string> esperados{
        {{1, 1}, "Colaborador Um"}, {{1, 2}, "Colaborador 2"}, {{2, 7}, "Colaborador 7"}};
    std::map<std::pair<int, int>, int> vistas;
    for (size_t i = 0; i < linhas.rows.size(); ++i) {
        const std::pair<int, int> quem{linhas.At(i, "BDCODEMP").AsInt32(), linhas.At(i, "BDCODCOL").AsInt32()};
        ++vistas[quem];
        EXPECT_EQ(linhas.At(i, "BDNOMCOL").AsString(), esperados.at(quem)) << quem.first << "/" << quem.second;
        EXPECT_EQ(linhas.At(i, "BDNOMEMP").AsString(), "Empresa " + std::to_string(quem.first));
    }
    EXPECT_EQ(vistas.size(), esperados.size());
    EXPECT_GT(vistas[std::pair(1, 1)], 1) << "every row of the employee, not only his first";
}

// The vacation's records are per acquisition period: 117 columns, the vacation balance with its
// one-third, the INSS without the special-retirement RAT.
TEST_F(ProvisaoRelatorioTest, TheVacationExportHas117ColumnsAndItsInssOpeningLeavesTheSpecialRatOut) {
    Empresa(1, 1);
    for (int linha : {0, 4}) {
        std::vector<std::pair<std::string, DbValue>> campos{
            {"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFPFER", kCompetencia}, {"BDLINHAPFER", linha}, {"BDREFPERAQUI", 202502},
            {"BDINIPERAQUISPFER", TDateTime_VEK::FromYmd(2025, 2, 3)}, {"BDORDEMCCPFER", 0}};
        const bool principal = linha == 0;
        for (const auto& [c, v] : Valores{{"BDFERIASPFER", principal ? "900" : "300"}, {"BDUMTERCOPFER", principal ? "300" : "100"},
                                          {"BDFGTSPFER", "96"}, {"BDINSSPFER", "100"}, {"BDTERCFPASPFER", "30"},
                                          {"BDCNAERATPFER", "10"}, {"BDRATAPOPFER", "5"}, {"BDPISPFER", "12"}})
            campos.emplace_back(c, Currency::Parse(v));
        Insere("KPXF_EMP_TPROVISAOFERIAS", campos);
    }
    TProvisaoFeriasMGR mgr(db.Context(), nullptr, false);
    TFiltroRelatorioProvisao f;
    f.competencia = kCompetencia;
    mgr.Select_Relatorio_Provisao(f);
    DbRows linhas;
    for (int i = 0; i < mgr.FieldCount(); ++i) linhas.columns.push_back(mgr.Column(i));
    for (mgr.First(); !mgr.Eof(); mgr.Next()) {
        DbRow& row = linhas.rows.emplace_back();
        for (const DbColumn& c : linhas.columns) row.push_back(mgr.FN(c.name).Value());
    }
    const TRegistrosExportacao r = GeraRegitrosExportacao(linhas, DescritorExportacaoProvisaoFerias(), false);
    ASSERT_EQ(r.dados.rows.size(), 1u);
    EXPECT_EQ(r.linhas.rows.size(), 117u);
    EXPECT_EQ(Titulo(r.titulos, 109), "Saldo Inicial Férias");
    EXPECT_EQ(Titulo(r.titulos, 117), "O.Bases");
    EXPECT_EQ(Titulo(r.titulos, 2 + 12 * 2), "AB.FÉR. Pago");
    EXPECT_EQ(ValorExp(r.linhas, 1, 1, 109), C("800"));  // 900 + 300 - (300 + 100)
    EXPECT_EQ(ValorExp(r.linhas, 1, 1, 111), C("0"));    // 140 - 140, the 5 of each RAT APO left out
    EXPECT_EQ(ValorExp(r.linhas, 1, 1, 113), C("800"));
}

// The export model as a person chooses it: print and PDF leave, the spreadsheet is written under
// the export name with the titles, a line per employee and the totals of each company.
TEST_F(ProvisaoRelatorioTest, TheExportModelWritesTheSpreadsheetOfTheRecordsAndHidesPrinting) {
    FixtureExportacao();
    auto& tela = Abre<TfrRelatorioProvisao13>();
    FormDriver d(tela);
    d.Fill("edCompetencia", "03/2026");
    EXPECT_TRUE(d.Visible("spPreviaImpressao"));
    d.Pick("cbModelo", "Provisão de 13º Exportação");
    EXPECT_TRUE(tela.ModeloExportacao());
    for (const char* oculto : {"spPreviaImpressao", "spExportaPDF"}) EXPECT_FALSE(d.Visible(oculto)) << oculto;
    for (const char* desligado : {"ckApenasTotais", "ckImprimirResumoContabil", "cbTipoImpressao", "ckDesconsiderarPagamentoAd13"})
        EXPECT_FALSE(d.Enabled(desligado)) << desligado;
    d.Pick("cbFormatoExportacao", "Texto separado por ponto e vírgula (CSV)");
    const std::string csv = ReadFile(Exporta(d, "spExportar", "EMPRESAS_PROVISAO13SALARIOEXP_032026.csv"));
    std::vector<std::string> linhas;
    for (size_t i = 0, j; i < csv.size(); i = j + 2) {
        j = csv.find("\r\n", i);
        if (j == std::string::npos) break;
        linhas.push_back(csv.substr(i, j - i));
    }
    ASSERT_EQ(linhas.size(), 6u) << csv;  // titles, two employees and a total, one employee and a total
    EXPECT_EQ(linhas[0].rfind("Empresa;Colaborador;Nome;Competência;Centro/tomador;PROV. Total;PROV. Total Pago;", 0), 0u)
        << linhas[0];
    EXPECT_NE(linhas[1].find("1;1;Colaborador 1;202603;"), std::string::npos) << linhas[1];
    EXPECT_EQ(linhas[3].rfind("Total da empresa;;1;;;2.014,00;", 0), 0u) << linhas[3];
    EXPECT_EQ(linhas[5].rfind("Total da empresa;;2;;;384,00;", 0), 0u) << linhas[5];

    d.Pick("cbFormatoExportacao", "Planilha (XLSX)");
    const auto celulas = XlsxCells(Exporta(d, "spExportar", "EMPRESAS_PROVISAO13SALARIOEXP_032026.xlsx"));
    // column 13 of the export (13th of the 13th-salary line) is the sheet's 18th: R
    EXPECT_EQ(celulas.at("R1"), "13º Salário");
    EXPECT_EQ(celulas.at("R2"), "1000");
    EXPECT_EQ(celulas.at("R3"), "500");
    EXPECT_EQ(celulas.at("R4"), "1500");
    EXPECT_EQ(celulas.at("R6"), "300");

    d.Pick("cbModelo", "Provisão de 13º");
    for (const char* visivel : {"spPreviaImpressao", "spExportaPDF"}) EXPECT_TRUE(d.Visible(visivel)) << visivel;
    EXPECT_TRUE(d.Enabled("ckApenasTotais"));
}

// The exports of the fixtures, CSV and XLSX, are the files kept with the tests: the CSV byte for
// byte, the spreadsheet cell by cell; every value of the three records, each company's totals.
TEST_F(ProvisaoRelatorioTest, TheExportsOfTheFixturesAreTheGoldenFiles) {
    FixtureExportacao();
    FixtureExportacaoFerias();
    const char* fonte = std::getenv("PM_SOURCE_DIR");
    const std::filesystem::path golden = std::filesystem::path(fonte ? fonte : ".") / "tests/fixtures/provisao";
    const struct {
        bool ferias;
        const char* modelo;
        const char* arquivo;
    } casos[] = {{false, "Provisão de 13º Exportação", "EMPRESAS_PROVISAO13SALARIOEXP_032026"},
                 {true, "Provisão de Férias Exportação", "EMPRESAS_PROVISAOFERIASEXP_032026"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.arquivo);
        TfrRelatorioProvisao_Padrao& tela = AbreRelatorio(c.ferias);
        FormDriver d(tela);
        d.Fill("edCompetencia", "03/2026");
        d.Pick("cbModelo", c.modelo);
        d.Pick("cbFormatoExportacao", "Texto separado por ponto e vírgula (CSV)");
        const std::string csv = std::string(c.arquivo) + ".csv", xlsx = std::string(c.arquivo) + ".xlsx";
        ASSERT_TRUE(std::filesystem::exists(golden / csv)) << golden / csv;
        EXPECT_EQ(ReadFile(Exporta(d, "spExportar", csv)), ReadFile(golden / csv));
        d.Pick("cbFormatoExportacao", "Planilha (XLSX)");
        ASSERT_TRUE(std::filesystem::exists(golden / xlsx)) << golden / xlsx;
        const auto esperadas = XlsxCells(golden / xlsx), celulas = XlsxCells(Exporta(d, "spExportar", xlsx));
        EXPECT_EQ(celulas.size(), esperadas.size());
        for (const auto& [celula, valor] : esperadas) {
            const auto achada = celulas.find(celula);
            EXPECT_TRUE(achada != celulas.end() && achada->second == valor)
                << celula << ": " << (achada != celulas.end() ? achada->second : "(vazia)") << " em vez de " << valor;
        }
        app->DestroyComponent(&tela);
    }
}

// The report of a competence run by the accrual: every employee's rows with the balance the month
// before left, the totals of the company, its file named by the company; an employee outside the
// accrual's categories is noted after the print.
TEST_F(ProvisaoRelatorioTest, TheReportPrintsTheStoredRowsWithTheBalanceBroughtForwardAndTheCategoryNotes) {
    FixtureExportacao();
    Linha13(1, 1, 202602, 5, {{"BDVLR13SALP13", "750,25"}, {"BDFGTSP13", "60"}, {"BDTOTP13", "810,25"}});
    db.Insert("KPXF_EMP_TCOLCON_FGTSGPS", {{"BDCODEMP", 1}, {"BDCODCOL", 2}, {"BDREFCOL", 202601}, {"BDCATEGORIAESOCIAL", 111}});
    auto& tela = Abre<TfrRelatorioProvisao13>();
    FormDriver d(tela);
    d.Fill("edCODEMP", "1").Fill("edCompetencia", "03/2026");
    const auto pdf = Exporta(d, "spExportaPDF", "E00001_PROVISAO13SALARIO_032026.pdf",
                             {"Empresa: 1. Colaborador: 2 - Colaborador 2. Para a categoria eSocial 111 (Intermitente) "
                              "não é realizado a apuração da provisão de 13º salário."});
    const std::string texto = PdfText(pdf, 0, false);
    for (const char* esperado : {"Relatório de provisão de 13º salário 03/2026", "Empresa: 1 - Empresa 1",
                                 "Colaborador: 1 - Colaborador 1", "Colaborador: 2 - Colaborador 2", "Saldo anterior",
                                 "750,25", "1/12 avos", "Baixa de pagto", "Acerto tributação", "1.374,00", "343,50",
                                 "Totais da empresa 1"})
        EXPECT_NE(texto.find(esperado), std::string::npos) << esperado << "\n" << texto;
    EXPECT_EQ(texto.find("Colaborador: 7"), std::string::npos);
    // the company's totals of the 13th line: both employees
    const std::string colunas = PdfText(pdf, 0, true);
    EXPECT_NE(colunas.find("1.500,00", colunas.find("Totais da empresa 1")), std::string::npos) << colunas;
}

// The situation chosen takes or leaves an employee with all his rows: employee 2, dismissed in
// February, is out of March's report of the active ones and in the report of all.
TEST_F(ProvisaoRelatorioTest, TheSituationChosenTakesOrLeavesEachEmployeeWithAllHisRows) {
    FixtureExportacao();
    db.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", 1},
                                    {"BDCODCOL", 2},
                                    {"BDDATARESCISAO", TDateTime_VEK::FromYmd(2026, 2, 20)},
                                    {"BDREFRESCISAO", 202602}});
    auto& tela = Abre<TfrRelatorioProvisao13>();
    FormDriver d(tela);
    d.Fill("edCODEMP", "1").Fill("edCompetencia", "03/2026");
    const std::string nome = "E00001_PROVISAO13SALARIO_032026.pdf";
    const std::string ativos = PdfText(Exporta(d, "spExportaPDF", nome), 0, false);
    EXPECT_NE(ativos.find("Colaborador: 1 - Colaborador 1"), std::string::npos) << ativos;
    EXPECT_NE(ativos.find("1.374,00"), std::string::npos) << ativos;
    EXPECT_EQ(ativos.find("Colaborador: 2 - "), std::string::npos) << ativos;
    d.Pick("cbSitFunc", "Todos");
    const std::string todos = PdfText(Exporta(d, "spExportaPDF", nome), 0, false);
    EXPECT_NE(todos.find("Colaborador: 1 - Colaborador 1"), std::string::npos) << todos;
    EXPECT_NE(todos.find("Colaborador: 2 - Colaborador 2"), std::string::npos) << todos;
    EXPECT_NE(todos.find("640,00"), std::string::npos) << todos;
}

// Each row carries its cost centre's name and accounting code and its service taker's name, from
// its own centre and taker; a row of an employee without a contract is left out. The print by
// cost centre heads each centre with the taker's name, else the centre's.
TEST_F(ProvisaoRelatorioTest, TheRowsCarryTheirCentresAndTakersNamesAndOnlyEmployeesWithAContract) {
    Empresa(1, 3);
    db.Insert("CENTROS_TPCC", {{"BDCODCENTRO", 4}, {"BDCODTPCC", 10}, {"BDNOMCTA", "Obra Norte"}, {"BDCTALON", "4.1.10"}});
    db.Insert("CENTROS_TPCC", {{"BDCODCENTRO", 4}, {"BDCODTPCC", 11}, {"BDNOMCTA", "Loja Sul"}, {"BDCTALON", "4.1.11"}});
    db.Insert("CENTROS_TPCC", {{"BDCODCENTRO", 5}, {"BDCODTPCC", 10}, {"BDNOMCTA", "Outro plano"}, {"BDCTALON", "5.1.10"}});
    db.Insert("KPX_BASE_TCUSTOM", {{"BDCODCENTRO", 4}, {"BDCODTPCC", 10}, {"BDNOMETOM", "Tomador Norte"}});
    const auto linha = [&](int colaborador, std::optional<int> centro, int tpcc, const char* valor) {
        std::vector<std::pair<std::string, DbValue>> campos{{"BDCODEMP", 1}, {"BDCODCOL", colaborador}, {"BDREFP13", kCompetencia},
                                                            {"BDLINHAP13", 0}, {"BDCODTPCC", tpcc},
                                                            {"BDVLR13SALP13", Currency::Parse(valor)}};
        if (centro) campos.emplace_back("BDCODCENTRO", *centro);
        Insere("KPXF_EMP_TPROVISAO13", campos);
    };
    linha(1, 4, 10, "100");
    linha(2, 4, 11, "200");
    linha(3, std::nullopt, 0, "300");
    linha(9, 4, 10, "900");  // no contract
    TProvisao13MGR mgr(db.Context(), nullptr, false);
    TFiltroRelatorioProvisao f;
    f.competencia = kCompetencia;
    mgr.Select_Relatorio_Provisao(f);
    const struct {
        int colaborador;
        const char *tomador, *centro, *conta;
    } casos[] = {{1, "Tomador Norte", "Obra Norte", "4.1.10"}, {2, nullptr, "Loja Sul", "4.1.11"}, {3, nullptr, nullptr, nullptr}};
    ASSERT_EQ(mgr.RecordCount(), std::size(casos));
    mgr.First();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.colaborador);
        EXPECT_EQ(mgr.FN("BDCODCOL").AsInteger(), c.colaborador);
        const auto confere = [&](const char* campo, const char* esperado) {
            const DbValue v = mgr.FN(campo).Value();
            if (esperado == nullptr)
                EXPECT_TRUE(v.IsNull()) << campo << ": " << v.AsString();
            else
                EXPECT_EQ(v.AsString(), esperado) << campo;
        };
        confere("BDNOMETOM", c.tomador);
        confere("BDNOMCTA", c.centro);
        confere("BDCTALON", c.conta);
        mgr.Next();
    }

    auto& tela = Abre<TfrRelatorioProvisao13>();
    FormDriver d(tela);
    d.Fill("edCODEMP", "1").Fill("edCompetencia", "03/2026").Pick("cbTipoImpressao", "Centro de custo");
    const std::string texto = PdfText(Exporta(d, "spExportaPDF", "E00001_PROVISAO13SALARIO_032026.pdf"), 0, false);
    for (const char* esperado : {"Centro de custo/tomador: 10 - Tomador Norte", "Centro de custo/tomador: 11 - Loja Sul",
                                 "Centro de custo/tomador: (Empresa) Empresa 1"})
        EXPECT_NE(texto.find(esperado), std::string::npos) << esperado << "\n" << texto;
    EXPECT_EQ(texto.find("900,00"), std::string::npos) << texto;
}

// The demo company's accruals of February and March run from their screens, then March printed:
// the section of each of two employees (one terminated in March, whose vacation periods the
// termination settles) has every row the run stored, each amount in its column, and the balance
// brought forward is February's stored balance.
TEST_F(ProvisaoRelatorioTest, TheReportsOfTheDemoAccrualsPrintTheStoredRowsAndBalancesOfTwoEmployees) {
    const TDemoResumo demo = Demo();
    const int tatiana = db.QueryValue("select BDCODCOL from VW_KPX_EMP_TCOLCON_CAD where BDCODEMP = ? and BDNOMCOL "
                                      "starting with 'Tatiana'",
                                      {demo.empresa})
                            .AsInt32();
    const struct {
        bool ferias;
        const char *processo, *tabela, *competencia, *linha, *arquivo;
        int saldo;
        std::vector<const char*> colunas;  // as printed; the first of the 13th (its share) has no balance
        const char* titulos;               // each apart from the next
    } casos[] = {
        {false, "TfrProcessoProvisao13Salario", "KPXF_EMP_TPROVISAO13", "BDREFP13", "BDLINHAP13", "_PROVISAO13SALARIO_032026.pdf", 5,
         {"BDPROPP13", "BDVLR13SALP13", "BDFGTSP13", "BDINSSP13", "BDTERCFPASP13", "BDCNAERATP13", "BDRATAPOP13", "BDPISP13",
          "BDTOTP13"},
         "Tipo Prop. 13º salário FGTS INSS Terceiros RAT RAT Apos. PIS Total"},
        {true, "TfrProcessoProvisaoFerias", "KPXF_EMP_TPROVISAOFERIAS", "BDREFPFER", "BDLINHAPFER", "_PROVISAOFERIAS_032026.pdf", 3,
         {"BDFERIASPFER", "BDUMTERCOPFER", "BDFGTSPFER", "BDINSSPFER", "BDTERCFPASPFER", "BDCNAERATPFER", "BDRATAPOPFER",
          "BDPISPFER", "BDTOTPFER"},
         "Per. aquis. Tipo Férias 1/3 FGTS INSS Terceiros RAT RAT Apos. PIS Total"},
    };
    const auto valor = [](const DbValue& v) { return v.IsNull() ? std::string("0,00") : v.AsCurrency().ToString(2, true); };
    const auto consulta = [&](const std::string& sql, const DbParams& params) {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        return t.Query(sql, params);
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.processo);
        for (const char* mes : {"02/2026", "03/2026"}) {
            auto* processo = dynamic_cast<TForm*>(classes.CreateInstance(c.processo, app.get()));
            ASSERT_NE(processo, nullptr);
            processo->Show();
            FormDriver p(*processo);
            p.Fill("edCODEMP", std::to_string(demo.empresa)).Fill("edReferencia", mes);
            dialogs.Expect(TMsgDlgType::mtInformation, "Processo realizado com sucesso!");
            p.Click("spOK");
            dialogs.VerifyAllShown();
            app->DestroyComponent(processo);
        }
        TfrRelatorioProvisao_Padrao& tela = AbreRelatorio(c.ferias);
        FormDriver d(tela);
        d.Fill("edCODEMP", std::to_string(demo.empresa)).Fill("edCompetencia", "03/2026");
        const std::string texto = CollapseSpaces(
            PdfText(Exporta(d, "spExportaPDF", "E" + PadLeft(std::to_string(demo.empresa), 5, '0') + c.arquivo), 0, true));

        std::string medidas;
        for (const char* coluna : c.colunas) medidas += std::string(", ") + coluna;
        for (const int colaborador : {tatiana, demo.demitido}) {
            SCOPED_TRACE(colaborador);
            // the employee's section: from his heading to the next employee's or the company totals
            const size_t inicio = texto.find("Colaborador: " + std::to_string(colaborador) + " - ");
            ASSERT_NE(inicio, std::string::npos) << texto;
            const size_t fim = std::min(texto.find("Colaborador: ", inicio + 1), texto.find("Totais da empresa", inicio));
            std::vector<std::string> linhas;
            for (size_t i = inicio, j; i < std::min(fim, texto.size()); i = j + 1) {
                j = std::min(texto.find('\n', i), texto.size());
                std::string l = texto.substr(i, j - i);
                while (!l.empty() && l.front() == ' ') l.erase(0, 1);
                while (!l.empty() && l.back() == ' ') l.pop_back();
                if (!l.empty()) linhas.push_back(l);
            }
            const auto impressa = [&](const std::string& esperada) {
                return std::find(linhas.begin(), linhas.end(), esperada) != linhas.end();
            };
            // every stored row of March, as a line of its own
            const DbRows guardadas = consulta(std::string("select ") + c.linha +
                                                  (c.ferias ? ", BDINIPERAQUISPFER" : "") + medidas + " from " + c.tabela +
                                                  " where BDCODEMP = ? and BDCODCOL = ? and " + c.competencia + " = 202603",
                                              {demo.empresa, colaborador});
            ASSERT_GE(guardadas.rows.size(), 3u);
            for (const DbRow& r : guardadas.rows) {
                std::string esperada = c.ferias ? r[1].AsDate().GetParseToStr(FmtDate) + " " : "";
                esperada += tela.UserFunctionRelMedias("GetDescricaoLinha", {r[0]})->AsString();
                for (size_t k = c.ferias ? 2 : 1; k < r.size(); ++k) esperada += " " + valor(r[k]);
                EXPECT_TRUE(impressa(esperada)) << esperada << "\n" << texto.substr(inicio, fim - inicio);
            }
            EXPECT_TRUE(impressa(c.titulos)) << texto.substr(inicio, fim - inicio);
            // and no other: the heading, the titles, the balance and the rows
            EXPECT_EQ(linhas.size(), 3 + guardadas.rows.size()) << texto.substr(inicio, fim - inicio);
            // the balance brought forward: February's balance (of every period of the vacation)
            std::string somas;
            for (size_t k = c.ferias ? 0 : 1; k < c.colunas.size(); ++k)
                somas += std::string(somas.empty() ? "" : ", ") + "coalesce(sum(" + c.colunas[k] + "), 0)";
            const DbRows fevereiro = consulta("select " + somas + " from " + c.tabela + " where BDCODEMP = ? and BDCODCOL = ? and " +
                                                  c.competencia + " = 202602 and " + c.linha + " = ?",
                                              {demo.empresa, colaborador, c.saldo});
            std::string saldo = "Saldo anterior";
            for (const DbValue& v : fevereiro.rows.at(0)) saldo += " " + valor(v);
            EXPECT_TRUE(impressa(saldo)) << saldo << "\n" << texto.substr(inicio, fim - inicio);
            EXPECT_NE(saldo.find_first_of("123456789"), std::string::npos) << "February left a balance";
        }
        app->DestroyComponent(&tela);
    }
}

// The employees of the categories without accrual (Verde e Amarelo 107 and 108, intermittent
// 111) are noted after either print, in code order; the others are not.
TEST_F(ProvisaoRelatorioTest, EitherPrintNotesTheEmployeesOfTheCategoriesWithoutAccrual) {
    Empresa(1, 4);
    for (const auto& [colaborador, categoria] : {std::pair(1, 107), std::pair(2, 108), std::pair(3, 111), std::pair(4, 101)})
        db.Insert("KPXF_EMP_TCOLCON_FGTSGPS",
                  {{"BDCODEMP", 1}, {"BDCODCOL", colaborador}, {"BDREFCOL", 202601}, {"BDCATEGORIAESOCIAL", categoria}});
    Linha13(1, 4, kCompetencia, 0, {{"BDVLR13SALP13", "750"}, {"BDTOTP13", "960"}});
    LinhaFerias(1, 4, 0, {{"BDFERIASPFER", "750"}, {"BDUMTERCOPFER", "250"}, {"BDTOTPFER", "1280"}});
    const struct {
        bool ferias;
        const char *arquivo, *provisao;
    } casos[] = {{false, "E00001_PROVISAO13SALARIO_032026.pdf", "13º salário"},
                 {true, "E00001_PROVISAOFERIAS_032026.pdf", "férias"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.arquivo);
        TfrRelatorioProvisao_Padrao& tela = AbreRelatorio(c.ferias);
        FormDriver d(tela);
        d.Fill("edCODEMP", "1").Fill("edCompetencia", "03/2026");
        const std::string verdeAmarelo = ". Para as categorias eSocial 107 e 108 (Contrato de trabalho Verde e Amarelo) não é "
                                         "realizado a apuração da provisão de " + std::string(c.provisao) + ".";
        Exporta(d, "spExportaPDF", c.arquivo,
                {"Empresa: 1. Colaborador: 1 - Colaborador 1" + verdeAmarelo,
                 "Empresa: 1. Colaborador: 2 - Colaborador 2" + verdeAmarelo,
                 "Empresa: 1. Colaborador: 3 - Colaborador 3. Para a categoria eSocial 111 (Intermitente) não é realizado "
                 "a apuração da provisão de " + std::string(c.provisao) + "."});
        app->DestroyComponent(&tela);
    }
}

// A company typed whose register lacks the FAP has no accrual stored: either report says what it
// lacks instead of only that there is nothing to print.
TEST_F(ProvisaoRelatorioTest, EitherReportNamesTheRateACompanyTypedLacks) {
    Empresa(1, 1);
    db.Execute("update KPXF_BASE_TEMPGPS set BDFAP = null where BDCODEMP = 1");
    for (bool ferias : {false, true}) {
        SCOPED_TRACE(ferias);
        TfrRelatorioProvisao_Padrao& tela = AbreRelatorio(ferias);
        FormDriver d(tela);
        d.Fill("edCODEMP", "1").Fill("edCompetencia", "03/2026").Fill("edDiretorioExportacao", pasta.string());
        dialogs.ExpectList({"Empresa 1: o FAP não está cadastrado na competência 03/2026 (Cadastro de empresas)."});
        d.Click("spExportaPDF");
        dialogs.VerifyAllShown();
        app->DestroyComponent(&tela);
    }
}

// The run's button goes off with the print's buttons and back on with them, and a key pressed on
// the screen gives it back; the host's task and protocol buttons stay out of sight.
TEST_F(ProvisaoRelatorioTest, TheRunsButtonFollowsThePrintsButtonsAndAKeyGivesItBack) {
    FixtureExportacao();
    auto& tela = Abre<TfrRelatorioProvisao13>();
    FormDriver d(tela);
    for (const char* oculto : {"spConfigBaixaTarefa", "spProtocolar"}) EXPECT_FALSE(d.Visible(oculto)) << oculto;
    EXPECT_TRUE(d.Enabled("spApuracao"));
    tela.SetStateButton(false);  // as while a print runs
    for (const char* b : {"spPreviaImpressao", "spApuracao", "spConfigBaixaTarefa", "spProtocolar"})
        EXPECT_FALSE(d.Enabled(b)) << b;
    d.KeyOn("edCompetencia", VK_RIGHT);
    for (const char* b : {"spApuracao", "spConfigBaixaTarefa", "spProtocolar"}) EXPECT_TRUE(d.Enabled(b)) << b;
    tela.SetStateButton(true);
    d.Fill("edCompetencia", "03/2026");
    Exporta(d, "spExportaPDF", "EMPRESAS_PROVISAO13SALARIO_032026.pdf");
    for (const char* b : {"spPreviaImpressao", "spApuracao"}) EXPECT_TRUE(d.Enabled(b)) << b;
}

// January brings no balance forward: the balance shown is the one the month's own rows open with.
TEST_F(ProvisaoRelatorioTest, JanuaryPrintsTheInitialBalanceOfTheMonthsOwnRows) {
    Empresa(1, 1);
    Linha13(1, 1, 202512, 5, Todas13("5000"));
    Linha13(1, 1, 202601, 0, {{"BDVLR13SALP13", "250"}, {"BDTOTP13", "320"}});
    Linha13(1, 1, 202601, 6, {{"BDVLR13SALP13", "250"}, {"BDTOTP13", "320"}});
    Linha13(1, 1, 202601, 5, {{"BDVLR13SALP13", "262,50"}, {"BDTOTP13", "336"}});
    auto& tela = Abre<TfrRelatorioProvisao13>();
    FormDriver d(tela);
    d.Fill("edCODEMP", "1").Fill("edCompetencia", "01/2026");
    const std::string texto = PdfText(Exporta(d, "spExportaPDF", "E00001_PROVISAO13SALARIO_012026.pdf"), 0, false);
    EXPECT_EQ(texto.find("5.000,00"), std::string::npos) << texto;
    // 262,50 at the end less the 250 the month's twelfths moved
    EXPECT_NE(texto.find("12,50"), std::string::npos) << texto;
    // the balance is handed once per print: asked again in it, it answers 0
    const auto saldo = [&] {
        return tela.UserFunctionRelMedias("GetSaldoProvisao", {DbValue(1), DbValue(1), DbValue("BDVLR13SALP13")})->AsCurrency();
    };
    EXPECT_EQ(saldo(), C("12,50"));
    EXPECT_EQ(saldo(), Currency());
}

// The accounting summary: the month's twelfths post on the debit of the expense and the credit of
// the liability; a negative adjustment moves to the other side of both; balance and payments post
// nothing.
TEST_F(ProvisaoRelatorioTest, TheAccountingSummaryMovesANegativeAdjustmentToTheOtherSideOfBothAccounts) {
    Empresa(1, 2);
    db.Execute("update TEMPRESAS_REF set BDCODPLAPADRAO = 7 where BDCODEMP = 1");
    for (const auto& [conta, classificacao, nome] : std::vector<std::tuple<int, const char*, const char*>>{
             {31, "3.1.01", "Despesa de 13º salário"}, {21, "2.1.05", "Provisão de 13º salário"}})
        db.Insert("PLANOS_TPLA", {{"BDCODPLAPADRAO", 7}, {"BDCODTPLA", conta}, {"BDCTALON", classificacao}, {"BDNOMCTA", nome}});
    db.Insert("TCONF_CONTAS_ONLINE", {{"BDCODEMP", 1}, {"BDSISTEMA", 2}, {"BDREFINICIAL", 202001}, {"BDFORMULA", "PROV13"},
                                      {"BDORDEM", 1}, {"BDCONTADEB", 31}, {"BDCONTACRED", 21}});
    Linha13(1, 1, kCompetencia, 6, {{"BDVLR13SALP13", "250"}});
    Linha13(1, 2, kCompetencia, 7, {{"BDVLR13SALP13", "-40"}});
    Linha13(1, 1, kCompetencia, 5, {{"BDVLR13SALP13", "999"}});
    Linha13(1, 1, kCompetencia, 13, {{"BDVLR13SALP13", "-100"}});
    auto& tela = Abre<TfrRelatorioProvisao13>();
    FormDriver d(tela);
    d.Fill("edCODEMP", "1").Fill("edCompetencia", "03/2026").Check("ckImprimirResumoContabil", true);
    const std::string texto = PdfText(Exporta(d, "spExportaPDF", "E00001_PROVISAO13SALARIO_032026.pdf"), 0, true);
    // each account's line as printed: classification, code, name, debit, credit
    const auto linha = [&](const std::string& nome) {
        const size_t i = texto.find(nome);
        if (i == std::string::npos) return std::string();
        const size_t ini = texto.rfind('\n', i) + 1;
        return std::string(Trim(texto.substr(ini, texto.find('\n', i) - ini)));
    };
    // expense: 250 on the debit, the adjustment's 40 on the credit; the liability the other way
    EXPECT_EQ(CollapseSpaces(linha("Despesa de 13º salário")), "3.1.01 31 Despesa de 13º salário 250,00 40,00") << texto;
    EXPECT_EQ(CollapseSpaces(linha("Provisão de 13º salário")), "2.1.05 21 Provisão de 13º salário 40,00 250,00") << texto;
    for (const char* esperado : {"Resumo contábil", "3.1.01", "Despesa de 13º salário", "2.1.05", "1/12 avos (+)", "Acerto (+)",
                                 "Devedor", "Credor"})
        EXPECT_NE(texto.find(esperado), std::string::npos) << esperado << "\n" << texto;
}

// ---------------------------------------------------------------------------------------------
// The zeroed accruals.

class ProvisaoZeradaTest : public ProvisaoRelatorioTest {
protected:
    // 25 employees of company 1 with February's accrual stored.
    void Fevereiro() {
        Empresa(1, 25);
        for (int c = 1; c <= 25; ++c) {
            Linha13(1, c, 202602, 0, {{"BDVLR13SALP13", "500"}, {"BDTOTP13", "640"}, {"BDPROPP13", "2"}});
            Linha13(1, c, 202602, 6, {{"BDVLR13SALP13", "250"}, {"BDTOTP13", "320"}});
            Linha13(1, c, 202602, 5, {{"BDVLR13SALP13", "500"}, {"BDTOTP13", "640"}});
        }
    }
    Currency SomaFevereiro() {
        return db.QueryValue("select coalesce(sum(abs(BDTOTP13)), 0) from KPXF_EMP_TPROVISAO13 where BDREFP13 = 202602").AsCurrency();
    }
    int LinhasFevereiro() {
        return db.QueryValue("select count(*) from KPXF_EMP_TPROVISAO13 where BDREFP13 = 202602").AsInt32();
    }
    // The dialog as the accrual run opens it: with the run's company, employee and competence.
    TfrProcessoProvisao13Zerado& AbreDoProcesso(const char* empresa, const char* competencia) {
        auto& processo = Abre<TfrProcessoProvisao13Salario>();
        FormDriver p(processo);
        p.Fill("edCODEMP", empresa).Fill("edReferencia", competencia);
        return Abre<TfrProcessoProvisao13Zerado>(TListaObj{processo.edCODEMP, processo.edCODCOL, processo.edReferencia});
    }
};

TEST_F(ProvisaoZeradaTest, OpenedByTheRunItTakesItsCompanyAndCompetence) {
    Fevereiro();
    auto& z = AbreDoProcesso("1", "03/2024");
    FormDriver d(z);
    EXPECT_EQ(d.Text("edCODEMP"), "1");
    EXPECT_EQ(d.Text("edCODCOL"), "");
    EXPECT_EQ(d.Text("edREFP13"), "03/2024");
    EXPECT_EQ(z.Caption(), "Inclusão de valores zerados - ^Provisão de 13º ^Salário");
    auto& poucos = Abre<TfrProcessoProvisaoFeriasZerado>(TListaObj{z.edCODEMP});
    EXPECT_EQ(FormDriver(poucos).Text("edCODEMP"), "");
    EXPECT_EQ(FormDriver(poucos).Text("edREFPFER"), "");
}

// 25 employees: February zeroed in one transaction, the progress shown after rows 1, 11 and 21;
// the March run then accrues the year's three twelfths as new.
TEST_F(ProvisaoZeradaTest, TheMonthBeforeIsZeroedWholeAndTheNextRunStartsAgainFromTheCompetence) {
    Fevereiro();
    auto& z = AbreDoProcesso("1", "03/2026");
    FormDriver d(z);
    dialogs.Expect(TMsgDlgType::mtInformation, "Processo realizado com sucesso!");
    d.Click("spConfirmar");
    dialogs.VerifyAllShown();
    EXPECT_EQ(z.AtualizacoesProgresso(), 3);
    EXPECT_EQ(LinhasFevereiro(), 50);
    EXPECT_EQ(SomaFevereiro(), Currency());
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_TPROVISAO13 where BDREFP13 = 202602 and BDLINHAP13 = 5").AsInt32(), 25);

    // March's run accrues the 750 of January to March as the month's twelfths, none as before
    {
        auto& processo = Abre<TfrProcessoProvisao13Salario>();
        FormDriver p(processo);
        p.Fill("edCODEMP", "1").Fill("edReferencia", "03/2026").Tick("clbGrupoClasses", "Não informado", true);
        dialogs.Expect(TMsgDlgType::mtInformation, "Processo realizado com sucesso!");
        p.Click("spOK");
        dialogs.VerifyAllShown();
    }
    EXPECT_EQ(db.QueryValue("select BDVLR13SALP13 from KPXF_EMP_TPROVISAO13 where BDCODEMP = 1 and BDCODCOL = 1 and "
                            "BDREFP13 = 202603 and BDLINHAP13 = 6")
                  .AsCurrency(),
              C("750"));
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_TPROVISAO13 where BDCODEMP = 1 and BDCODCOL = 1 and "
                            "BDREFP13 = 202603 and BDLINHAP13 = 7")
                  .AsInt32(),
              0);

    // zeroed again: nothing left to write, still told done
    auto& outra = AbreDoProcesso("1", "03/2026");
    dialogs.Expect(TMsgDlgType::mtInformation, "Processo realizado com sucesso!");
    FormDriver(outra).Click("spConfirmar");
    dialogs.VerifyAllShown();
    EXPECT_EQ(LinhasFevereiro(), 50);
}

// A statement that fails on the 20th employee writes nothing of the others and is told, with no
// success message; an empty company selection is confirmed as every company before anything.
TEST_F(ProvisaoZeradaTest, AFailedStatementWritesNothingAndEveryCompanyIsConfirmedFirst) {
    Fevereiro();
    db.Execute("create exception E_TESTE 'recusado pelo teste'");
    db.Execute("create trigger TR_TESTE for KPXF_EMP_TPROVISAO13 before insert as begin "
               "if (new.BDCODCOL = 20) then exception E_TESTE; end");
    const Currency antes = SomaFevereiro();
    auto& z = AbreDoProcesso("1", "03/2026");
    FormDriver d(z);
    dialogs.ExpectStart(TMsgDlgType::mtWarning, "Erro ao gravar provisão de 13º salário zerada: ");
    d.Click("spConfirmar");
    dialogs.VerifyAllShown();
    EXPECT_EQ(SomaFevereiro(), antes);
    EXPECT_EQ(LinhasFevereiro(), 75);
    EXPECT_NE(app->FindOpenForm("TfrProcessoProvisao13Zerado"), nullptr);

    db.Execute("drop trigger TR_TESTE");
    d.Fill("edCODEMP", "");
    dialogs.Expect(TMsgDlgType::mtConfirmation, TfrProcessoProvisaoZerado_Padrao::kTodasEmpresas, mrNo);
    d.Click("spConfirmar");
    dialogs.VerifyAllShown();
    EXPECT_EQ(SomaFevereiro(), antes);
    dialogs.Expect(TMsgDlgType::mtConfirmation, TfrProcessoProvisaoZerado_Padrao::kTodasEmpresas, mrYes);
    dialogs.Expect(TMsgDlgType::mtInformation, "Processo realizado com sucesso!");
    d.Click("spConfirmar");
    dialogs.VerifyAllShown();
    EXPECT_EQ(SomaFevereiro(), Currency());
}

}  // namespace
}  // namespace
}  // namespace pm::test

namespace pm::test {
namespace local_calc_general_ProvisaoRelatorioTest {
namespace {

// The employer's contribution under the relief worked by hand, to the cent: 20 % of the share
// outside the relief plus the year's relieved rate of the relieved share.
TEST(InssPatronalPBM, TheContributionIsProportionalToTheRevenueOutsideTheRelief) {
    const struct {
        const char* base;
        int ano;
        const char* total;
        const char* desonerada;
        const char* esperado;
    } casos[] = {
        {"3000", 2026, "1200000", "480000", "480,00"},   // 3000 x (20 % x 60 % + 10 % x 40 %)
        {"1234,57", 2026, "1200000", "480000", "197,53"}, // 197,5312
        {"3000", 2024, "1200000", "480000", "360,00"},   // the relieved share bears nothing
        {"3000", 2025, "1200000", "480000", "420,00"},   // 5 %
        {"3000", 2027, "1200000", "480000", "540,00"},   // 15 %
        {"3000", 2028, "1200000", "480000", "600,00"},   // the whole 20 %
        {"0,0313", 2026, "100", "40", "0,01"},           // 0,005008 up
        {"0,0312", 2026, "100", "40", "0,00"},           // 0,004992 down
        {"3000", 2026, "500000", "0", "600,00"},         // nothing relieved
    };
    for (const auto& c : casos)
        EXPECT_EQ(InssPatronalPBM(Currency::Parse(c.base), Currency::Parse(c.total), Currency::Parse(c.desonerada), c.ano),
                  Currency::Parse(c.esperado))
            << c.base << " " << c.ano;
    EXPECT_THROW(InssPatronalPBM(Currency::Parse("3000"), Currency(), Currency(), 2026), Error);
}

class Proporc13PBMTest : public ProvisaoRelatorioTest {
protected:
    void SetUp() override {
        Grant("TfrProporc13PBM", TPermissoes::Todas());
        Empresa(1, 3);
        // 2026: 40 % of the revenue relieved, month by month
        for (int mes = 1; mes <= 12; ++mes)
            db.Insert("KPX_EMP_TRECEITA_PBM", {{"BDCODEMP", 1}, {"BDREFRECEITA", 202600 + mes},
                                               {"BDRECEITATOTAL", C("100000")}, {"BDRECEITADESONERADA", C("40000")}});
        for (const auto& [col, base] : std::vector<std::pair<int, const char*>>{{1, "3000"}, {2, "1234,57"}, {3, "2500"}}) {
            db.Insert("KPXF_EMP_T13SAL", {{"BDCODEMP", 1}, {"BDCODCOL", col}, {"BDREF13", 202612}, {"BDBINSS13", C(base)}});
            db.Insert("KPXF_EMP_TC13SAL",
                      {{"BDCODEMP", 1}, {"BDCODCOL", col}, {"BDREF13", 202612}, {"BDREFC13", 202701}, {"BDBINSSC13", C(base)}});
        }
    }
    Currency Pbm(const char* tabela, const char* coluna, int col) {
        return db.QueryValue(std::string("select coalesce(") + coluna + ", -1) from " + tabela +
                                 " where BDCODEMP = 1 and BDCODCOL = ? and BDREF13 = 202612",
                             {col})
            .AsCurrency();
    }
    void Roda(const char* ano, int tipo, const std::vector<std::string>& lista) {
        auto& tela = Abre<TfrProporc13PBM>();
        FormDriver d(tela);
        d.Fill("edCODEMP", "1").Fill("edAno", ano).PickIndex("cbTipoCalc", tipo);
        dialogs.ExpectStart(TMsgDlgType::mtConfirmation, "A proporcionalidade do PBM será gravada", mrYes);
        dialogs.ExpectList(lista);
        d.Click("spOK");
        dialogs.VerifyAllShown();
    }
};

TEST_F(Proporc13PBMTest, TheYearsThirteenthAndComplementGetTheirProportionalContribution) {
    Roda("2026", 0, {"Proporcionalidade gravada em 3 cálculos."});
    EXPECT_EQ(Pbm("KPXF_EMP_T13SAL", "BDVALPBM13", 1), C("480,00"));
    EXPECT_EQ(Pbm("KPXF_EMP_T13SAL", "BDVALPBM13", 2), C("197,53"));
    EXPECT_EQ(Pbm("KPXF_EMP_T13SAL", "BDVALPBM13", 3), C("400,00"));
    EXPECT_EQ(Pbm("KPXF_EMP_TC13SAL", "BDVALPBMC13", 1), C("-1"));  // the complement untouched
    Roda("2026", 1, {"Proporcionalidade gravada em 3 cálculos."});
    EXPECT_EQ(Pbm("KPXF_EMP_TC13SAL", "BDVALPBMC13", 2), C("197,53"));
}

// The year is checked before anything; a failing update leaves every stored calculation as it was
// and is told; a company without revenue in the year is named and keeps its calculations.
TEST_F(Proporc13PBMTest, ABadYearIsRefusedAndAFailedUpdateWritesNothing) {
    auto& tela = Abre<TfrProporc13PBM>();
    FormDriver d(tela);
    d.Fill("edCODEMP", "1");
    dialogs.Expect(TMsgDlgType::mtInformation, TfrProporc13PBM::kSemAno);
    d.Click("spOK");
    d.Fill("edAno", "2009");
    dialogs.ExpectStart(TMsgDlgType::mtInformation, "Ano inválido: informe um ano de 2011 a ");
    d.Click("spOK");
    dialogs.VerifyAllShown();

    db.Execute("create exception E_TESTE 'recusado pelo teste'");
    db.Execute("create trigger TR_TESTE for KPXF_EMP_T13SAL before update as begin "
               "if (new.BDCODCOL = 3) then exception E_TESTE; end");
    // run by a task, so that the list with what the database said is read as the run's occurrences
    auto& outra = Abre<TfrProporc13PBM>();
    outra.SetAutomatico(true, [](const TDialogRequest&) { return mrYes; });
    FormDriver o(outra);
    o.Fill("edCODEMP", "1").Fill("edAno", "2026");
    o.Click("spOK");
    const std::vector<std::string> ocorrencias = outra.Inconsistencias->Textos();
    ASSERT_FALSE(ocorrencias.empty());
    EXPECT_EQ(ocorrencias.back().rfind("Não foi possivel gravar os dados:", 0), 0u) << ocorrencias.back();
    for (int col : {1, 2, 3}) EXPECT_EQ(Pbm("KPXF_EMP_T13SAL", "BDVALPBM13", col), C("-1")) << col;

    db.Execute("drop trigger TR_TESTE");
    db.Execute("delete from KPX_EMP_TRECEITA_PBM");
    Roda("2026", 0, {"Empresa: 1. Não há receita bruta informada no ano 2026: a proporcionalidade dos seus cálculos não foi "
                     "gravada."});
    EXPECT_EQ(Pbm("KPXF_EMP_T13SAL", "BDVALPBM13", 1), C("-1"));
}

// The child: with its database set, this binary writes the year's proportionality of company 1 on
// the screen, run by a task. It holds itself the row the update of employee 2 stops at, and tells
// once it got there: by then employee 1's calculation is updated in the run's transaction.
constexpr const char* kBancoDoFilhoPBM = "PM_PBM_BANCO";
constexpr const char* kPBMNoMeio = "pbm-pela-metade";
constexpr const char* kPBMFim = "pbm-concluida";

TEST(Proporc13PBMFilho, GravaAProporcionalidadeDoAno) {
    const char* banco = std::getenv(kBancoDoFilhoPBM);
    if (banco == nullptr) GTEST_SKIP() << "the child of the interruption test";
    ConnectionSettings settings;
    settings.database = banco;
    settings.lockTimeoutSeconds = 120;
    MidwayHold parada(settings, kPBMNoMeio);
    ChildScreenHost filho(settings, {.usuario = {1, "Tarefa", true}, .units = CalculoGeralUnits(), .empresa = 1,
                                     .referencia = 202612});
    auto* tela = dynamic_cast<TfrProporc13PBM*>(filho.classes.CreateInstance("TfrProporc13PBM", filho.app.get()));
    ASSERT_NE(tela, nullptr);
    tela->Show();
    tela->SetAutomatico(true, [](const TDialogRequest&) { return mrYes; });
    FormDriver d(*tela);
    d.Fill("edCODEMP", "1").Fill("edAno", "2026");
    d.Click("spOK");
    parada.Release();
    std::cout << kPBMFim << std::endl;
}

// A program killed in the middle of the update leaves every stored 13th salary as it was; run
// again, it writes them all.
TEST_F(Proporc13PBMTest, AProgramKilledMidUpdateLeavesEveryCalculationAsItWas) {
    MidwayHold::Prepare(db);
    db.Execute("create trigger T_ESPERA for KPXF_EMP_T13SAL before update as declare x bigint; begin "
               "if (new.BDCODCOL = 2) then begin x = gen_id(G_PROGRESSO, 1); update T_TRAVA set ID = ID; end end");
    db.CloseContext();
    {
        ChildProcess filho(std::filesystem::read_symlink("/proc/self/exe").string(), {"--gtest_filter=Proporc13PBMFilho.*"},
                           {{"HOME=" + db.Folder().string(), std::string(kBancoDoFilhoPBM) + "=" + db.Path(),
                             SeparateEngineLock()}});
        ASSERT_TRUE(MidwayHold::KillAt(filho, kPBMNoMeio, kPBMFim));
    }
    for (int col : {1, 2, 3}) EXPECT_EQ(Pbm("KPXF_EMP_T13SAL", "BDVALPBM13", col), C("-1")) << col;
    db.Execute("drop trigger T_ESPERA");
    Roda("2026", 0, {"Proporcionalidade gravada em 3 cálculos."});
    EXPECT_EQ(Pbm("KPXF_EMP_T13SAL", "BDVALPBM13", 1), C("480,00"));
    EXPECT_EQ(Pbm("KPXF_EMP_T13SAL", "BDVALPBM13", 2), C("197,53"));
    EXPECT_EQ(Pbm("KPXF_EMP_T13SAL", "BDVALPBM13", 3), C("400,00"));
}

}  // namespace
}  // namespace
}  // namespace pm::test
