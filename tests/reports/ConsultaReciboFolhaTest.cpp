/*
 * Checks the payroll slip query by comparing its rows with what lies in the payroll tables. The
 * first suite lets the engine calculate and store a month for two employees, then holds the
 * query's rows, their compact form and the slip lines made from them against the stored verbas and
 * headers. The second writes eight employees' payrolls directly, alike but for one trait or so
 * each, and compares the set of employees each filter leaves. In both, SetUp must finish storing
 * before a query runs, and the tests start from filters holding the fixture's competence and one
 * slip model.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/paycontrols/calculo_Fixture.h"
#include "platform/dao/TSQLMGR.h"
#include "reports/TConsultaReciboFolha.h"
#include "reports/TFontesViasRecibo.h"
#include "reports/TViasReciboFolha.h"

namespace pm {
namespace {

using test::M;

// The slip rows of a month the engine calculated and stored, against what it stored.
class ConsultaReciboFolha : public ::testing::Test, public test::FolhaNormalFixture {
protected:
    void SetUp() override {
        Grava(Colaborador(1, "3000,00"));
        // The second employee differs in salary, children and overtime, so rows or bases mixed up
        // between the two would show as different amounts.
        auto segundo = Colaborador(2, "7800,00");
        Filhos(segundo, 2, 0);
        Grava(segundo);
        Lanca(2, test::verba::kHorasExtras50, "10,00", nullptr);
        // Comes last: the month is calculated from the employees and entries already stored, and
        // the tests compare against its result.
        CalculaEmpresa();
    }
    // Everything not set here keeps its default, which includes informative verbas and leaves out
    // employees gone before the month. Tests change a copy.
    TFiltrosReciboFolha Filtros() const {
        TFiltrosReciboFolha f;
        f.competencia = kCompetencia;
        f.modelo = "RECIBO FOLHA";
        return f;
    }
    // The defaulted comparison lets two whole maps be compared in one expectation, both sides of
    // each verba included.
    struct Valores {
        Currency provento, desconto;
        bool operator==(const Valores&) const = default;
    };
    // Per verba, what the stored calculation says the slip prints on each side.
    std::map<int, Valores> Armazenado(int colaborador) {
        std::map<int, Valores> out;
        TSQLMGR q(db.Context());
        q.CommandText("select BDCODVER, BDVALVFN, BDTIPOCODVFN from KPXF_EMP_TVERBAFN where BDCODEMP = ? and BDCODCOL = ? "
                      "and BDREFFN = ?",
                      CommandMode::Open, {kEmpresa, colaborador, kCompetencia});
        for (q.First(); !q.Eof(); q.Next()) {
            const Currency v = q.FN("BDVALVFN").AsCurrency();
            const int tipo = q.FN("BDTIPOCODVFN").AsInteger();
            // Type 0 is an earning and type 1 a deduction. Type 2 is printed in the earnings
            // column too, yet it does not count towards the net; any other type goes in the
            // deductions column. A verba of type 2 worth 50,00 thus gives {50,00; 0,00}.
            out[q.FN("BDCODVER").AsInteger()] = tipo == 0 || tipo == 2 ? Valores{v, Currency()} : Valores{Currency(), v};
        }
        return out;
    }
    // The reference the engine stored on a verba.
    Currency Referencia(int colaborador, int verba) {
        return db.QueryValue("select BDREFVFN from KPXF_EMP_TVERBAFN where BDCODEMP = ? and BDCODCOL = ? and BDREFFN = ? "
                             "and BDCODVER = ?",
                             {kEmpresa, colaborador, kCompetencia, verba})
            .AsCurrency();
    }
    // Builds the same map as Armazenado from the query's rows, dropping the other employees. Being
    // keyed by verba, it keeps the last row of a repeated one, so row counts have to be checked by
    // other means.
    static std::map<int, Valores> DaConsulta(const DbRows& r, int colaborador) {
        std::map<int, Valores> out;
        for (size_t i = 0; i < r.rows.size(); ++i)
            if (r.At(i, "Codigo_Colaborador").AsInt32() == colaborador)
                out[r.At(i, "Codigo_Verba").AsInt32()] = {r.At(i, "Proventos_Folha").AsCurrency(),
                                                          r.At(i, "Descontos_Folha").AsCurrency()};
        return out;
    }
};

TEST_F(ConsultaReciboFolha, EachEmployeesVerbasAndBasesAreThoseTheCalculationStored) {
    const DbRows r = TConsultaReciboFolha::Executa(db.Context(), Filtros(), kEmpresa);
    for (int colaborador : {1, 2}) {
        SCOPED_TRACE("employee " + std::to_string(colaborador));
        const auto armazenado = Armazenado(colaborador);
        // Without this minimum, an employee with nothing stored and nothing returned would pass as
        // two equal empty maps.
        ASSERT_GE(armazenado.size(), 3u) << "salary, INSS and FGTS at least";
        EXPECT_EQ(DaConsulta(r, colaborador), armazenado);
        // Summed over the rows and not over the map, so an earning or deduction returned twice,
        // which the map would hide, still throws the net off.
        Currency liquido;
        for (size_t i = 0; i < r.rows.size(); ++i) {
            if (r.At(i, "Codigo_Colaborador").AsInt32() != colaborador) continue;
            // The header's values are repeated on each row of the employee, so each row is
            // checked. Mind the pairing: Inss_Folha and IRRF_Folha are compared with BDBINSSFN and
            // BDBIRRFFN, just as Base_Fgts is with BDBFGTSFN, while FGTS_Folha is compared with
            // BDFGTSFN.
            EXPECT_EQ(r.At(i, "Inss_Folha").AsCurrency(), Cabecalho(colaborador, "BDBINSSFN"));
            EXPECT_EQ(r.At(i, "Base_Fgts").AsCurrency(), Cabecalho(colaborador, "BDBFGTSFN"));
            EXPECT_EQ(r.At(i, "FGTS_Folha").AsCurrency(), Cabecalho(colaborador, "BDFGTSFN"));
            EXPECT_EQ(r.At(i, "IRRF_Folha").AsCurrency(), Cabecalho(colaborador, "BDBIRRFFN"));
            EXPECT_EQ(r.At(i, "Salario_Base").AsCurrency(), Cabecalho(colaborador, "BDSALBASEFN"));
            EXPECT_EQ(r.At(i, "Nome_Colaborador").AsString(), "Colaborador " + std::to_string(colaborador));
            EXPECT_EQ(r.At(i, "Cpf_Colaborador").AsString(), Cpf(colaborador));
            EXPECT_EQ(r.At(i, "Nome_Empresa").AsString(), "Empresa de teste");
            const int tipo = r.At(i, "Tipo_Codigo_Verba").AsInt32();
            if (tipo == 0) liquido = liquido + r.At(i, "Proventos_Folha").AsCurrency();
            if (tipo == 1) liquido = liquido - r.At(i, "Descontos_Folha").AsCurrency();
        }
        EXPECT_EQ(liquido, Cabecalho(colaborador, "BDLIQUIDO")) << "earnings less deductions, informative lines apart";
    }
}

TEST_F(ConsultaReciboFolha, RowsComeByEmployeeThenKindOfVerbaAndFollowTheFilters) {
    DbRows r = TConsultaReciboFolha::Executa(db.Context(), Filtros(), kEmpresa);
    // Both start below any real value, so the first row passes. The kind is compared only within
    // one employee, since it starts again from earnings at the next; the order of verbas inside a
    // kind is not checked.
    int anterior = -1, tipoAnterior = -1;
    for (size_t i = 0; i < r.rows.size(); ++i) {
        const int col = r.At(i, "Codigo_Colaborador").AsInt32(), tipo = r.At(i, "BDORDEMTIPOCODVER").AsInt32();
        ASSERT_GE(col, anterior);
        if (col == anterior) {
            EXPECT_GE(tipo, tipoAnterior) << "earnings, deductions, then informative lines";
        }
        anterior = col;
        tipoAnterior = tipo;
    }

    TFiltrosReciboFolha f = Filtros();
    // Naming employee 2 must leave that employee's verbas complete as well as remove employee 1.
    f.colaboradores = {2};
    r = TConsultaReciboFolha::Executa(db.Context(), f, kEmpresa);
    EXPECT_EQ(DaConsulta(r, 2), Armazenado(2));
    EXPECT_TRUE(DaConsulta(r, 1).empty());

    f = Filtros();
    f.verbasInformativas = false;
    r = TConsultaReciboFolha::Executa(db.Context(), f, kEmpresa);
    // The loop below would pass on an empty result, so rows are required first.
    ASSERT_FALSE(r.rows.empty());
    bool temFgts = false;
    for (size_t i = 0; i < r.rows.size(); ++i) {
        EXPECT_LE(r.At(i, "Tipo_Codigo_Verba").AsInt32(), 1);
        temFgts = temFgts || r.At(i, "Codigo_Verba").AsInt32() == test::verba::kFgts;
    }
    EXPECT_FALSE(temFgts) << "FGTS is an informative line";

    f = Filtros();
    // A month that was never calculated gives no rows, not an error.
    f.competencia = 202604;
    EXPECT_TRUE(TConsultaReciboFolha::Executa(db.Context(), f, kEmpresa).rows.empty());
    // The reset matters: with the competence still 202604, both sides of the next comparison would
    // have zero rows and agree for the wrong reason.
    f = Filtros();
    EXPECT_EQ(TConsultaReciboFolha::Executa(db.Context(), f, 0).rows.size(),
              TConsultaReciboFolha::Executa(db.Context(), f, kEmpresa).rows.size())
        << "company 0: every company, here the only one";
    EXPECT_TRUE(TConsultaReciboFolha::Executa(db.Context(), f, 2).rows.empty());
}

// The rows held compactly, as the screen reads a large run, are the same rows: each column, each
// value of its kind, in the same order; with no row, the columns all the same.
TEST_F(ConsultaReciboFolha, TheCompactRowsAreTheQuerysRows) {
    TFiltrosReciboFolha f = Filtros();
    // The list is built once, before the body changes f.competencia, so the loop runs the
    // calculated month and then 202604. The second has no rows and leaves just the columns to
    // compare.
    for (int competencia : {f.competencia, 202604}) {
        SCOPED_TRACE(competencia);
        f.competencia = competencia;
        const DbRows r = TConsultaReciboFolha::Executa(db.Context(), f, kEmpresa);
        const report::CompactRows c = TConsultaReciboFolha::ExecutaCompacta(db.Context(), f, kEmpresa);
        // The column and row counts are asserted because the loops below index the compact rows by
        // the sizes of the query's result.
        ASSERT_EQ(c.ColumnCount(), r.columns.size());
        for (size_t k = 0; k < r.columns.size(); ++k) EXPECT_EQ(c.Columns()[k].name, r.columns[k].name);
        ASSERT_EQ(c.RowCount(), r.rows.size());
        for (size_t i = 0; i < r.rows.size(); ++i)
            for (size_t k = 0; k < r.columns.size(); ++k) {
                // The kind is compared apart from the value, so the test does not depend on how
                // values of different kinds compare with each other.
                ASSERT_EQ(c.KindAt(i, k), r.rows[i][k].GetKind()) << r.columns[k].name;
                ASSERT_EQ(c.Value(i, k), r.rows[i][k]) << r.columns[k].name;
            }
    }
}

TEST_F(ConsultaReciboFolha, TheStoredInssLineGetsItsEffectiveRate) {
    const DbRows r = TConsultaReciboFolha::Executa(db.Context(), Filtros(), kEmpresa);
    TFontesViasRecibo fontes(db.Context());
    TViasReciboFolha vias(fontes, "RECIBO FOLHA", 1, false, false);
    // CriaLinhas prepares the row set from the query's result and GerarVias then fills it, so they
    // must run in this order.
    DbRows linhas = TViasReciboFolha::CriaLinhas(r);
    vias.GerarVias(r, 2, linhas);
    // Two copies are asked for, so each query row appears twice: 8 rows would give 16 lines.
    EXPECT_EQ(linhas.rows.size(), 2 * r.rows.size());
    for (size_t i = 0; i < linhas.rows.size(); ++i) {
        // Both copies pass through here, so each employee's INSS line is checked once per copy.
        if (linhas.At(i, "Codigo_Verba").AsInt32() != test::verba::kInss) continue;
        const int col = linhas.At(i, "Codigo_Colaborador").AsInt32();
        // The engine keeps the rate on the line and no base beside it: the slip shows that rate.
        ASSERT_TRUE(linhas.At(i, "Referencia_Auxiliar_Verba").IsNull() ||
                    linhas.At(i, "Referencia_Auxiliar_Verba").AsCurrency().IsZero());
        const Currency taxa = Referencia(col, test::verba::kInss);
        // A rate of zero would let a slip showing an empty rate agree with a missing one, so the
        // engine must have stored a real rate.
        ASSERT_GT(taxa, Currency());
        EXPECT_EQ(linhas.At(i, "Aliquota_Efetiva_INSS").AsString(), taxa.ToString(4) + "%") << "employee " << col;
    }
    EXPECT_TRUE(vias.Avisos().empty());
}

// A stored month whose employees differ in one thing each (union, class, function, cost centre,
// what happened to the contract in the month), and the employees each filter keeps.
class FiltrosReciboFolha : public ::testing::Test, public test::FolhaNormalFixture {
protected:
    // An unusual number on purpose: the last check looks for it in the statement's text, where a
    // code such as 1 could turn up by chance.
    static constexpr int kOutro = 987;  // the union, class, function and centre of employee 2 alone

    void SetUp() override {
        for (int codigo = 1; codigo <= 8; ++codigo) {
            auto c = Colaborador(codigo, "3000,00");
            const int outro = codigo == 2 ? kOutro : 1;
            c.sindicato = outro;
            c.classe = outro;
            c.planoFuncao = 1;
            c.funcao = outro;
            c.planoCentro = 1;
            c.centroCusto = outro;
            // The second day of the month makes employee 5 the only one admitted in it.
            if (codigo == 5) c.admissao = TDateTime_VEK::FromYmd(2026, 3, 2);
            Grava(c);
            // The header and one salary verba are written directly, without running the engine.
            // Each employee then has a row to return, so one who is missing from a result was
            // removed by the filter.
            db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", codigo}, {"BDREFFN", kCompetencia},
                                                {"BDSALBASEFN", M("3000,00")}, {"BDLIQUIDO", M("3000,00")}});
            db.Insert("KPXF_EMP_TVERBAFN", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", codigo}, {"BDREFFN", kCompetencia},
                                            {"BDCODVER", test::verba::kSalario}, {"BDVALVFN", M("3000,00")},
                                            {"BDTIPOCODVFN", 0}});
        }
        // Takes the month before the day, always in 2026: data(3, 15) is 15/03/2026.
        const auto data = [](int mes, int dia) { return TDateTime_VEK::FromYmd(2026, mes, dia); };
        // Employee 3 leaves inside the month and employee 4 on 10/02, before it. Employee 4 keeps
        // a payroll in the month all the same, so only the situation filter can leave it out.
        db.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 3}, {"BDDATARESCISAO", data(3, 15)}});
        db.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 4}, {"BDDATARESCISAO", data(2, 10)}});
        // A transfer counts as leaving in the month but not as a dismissal, which is what
        // separates the two filters that drop the dismissed: only one of them keeps employee 6.
        db.Insert("KPX_EMP_TTRANSCOL", {{"BDCODEMPORIG", kEmpresa}, {"BDCODCOLORIG", 6}, {"BDDATATRF", data(3, 20)}});
        // 7 on leave since January, with no end yet; 8 for a week of the month.
        db.Insert("KPX_EMP_TSITCOL", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 7}, {"BDDATAINISEFIP", data(1, 10)},
                                      {"BDDATAINISIT", data(1, 10)}});
        db.Insert("KPX_EMP_TSITCOL", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 8}, {"BDDATAINISEFIP", data(3, 5)},
                                      {"BDDATAINISIT", data(3, 5)}, {"BDDATAFIMSIT", data(3, 12)}});
        // 3 worked for the other centre before its admission's allocation; 8 moves to it in the month.
        const auto aloca = [&](int colaborador, const TDateTime_VEK& quando) {
            db.Insert("KPXF_EMP_TPREPFN", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", colaborador}, {"BDORDEM", 0},
                                           {"BDDATAENTRADA", quando}, {"BDCODCENTRO", 1}, {"BDCODTPCC", kOutro}, {"BDCODTIPO", 1}});
        };
        // The allocation of 2019 is no longer in force in the month, so employee 3 must be found
        // under centre 1 and not under kOutro.
        aloca(3, TDateTime_VEK::FromYmd(2019, 5, 1));
        // Employee 8 is in centre 1 until 19/03 and in kOutro from 20/03, so the filter for either
        // centre must return it.
        aloca(8, data(3, 20));
    }
    // A set, because an employee has one row per verba and only who is present matters here.
    std::set<int> Colaboradores(const TFiltrosReciboFolha& f) {
        std::set<int> codigos;
        const DbRows r = TConsultaReciboFolha::Executa(db.Context(), f, kEmpresa);
        for (size_t i = 0; i < r.rows.size(); ++i) codigos.insert(r.At(i, "Codigo_Colaborador").AsInt32());
        return codigos;
    }
};

TEST_F(FiltrosReciboFolha, EachFilterKeepsTheEmployeesItNames) {
    using S = TSituacaoFuncionario;
    // Each case changes the filters through a lambda without captures, which converts to the plain
    // function pointer, and lists who must remain. The default drops only employee 4, gone on
    // 10/02; employee 3, gone on 15/03, still belongs to the month. For leave, employee 7 is away
    // from 10/01 with no end and covers the whole month, while employee 8, away from 05/03 to
    // 12/03, does not.
    struct Caso {
        const char* filtro;
        void (*aplica)(TFiltrosReciboFolha&);
        std::set<int> esperado;
    } casos[] = {
        {"active (the default): not gone before the month", [](TFiltrosReciboFolha&) {}, {1, 2, 3, 5, 6, 7, 8}},
        {"everyone", [](TFiltrosReciboFolha& f) { f.situacao = S::tcTodosFuncionarios; }, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"admitted in the month", [](TFiltrosReciboFolha& f) { f.situacao = S::tcSomenteAdmMes; }, {5}},
        {"dismissed in the month", [](TFiltrosReciboFolha& f) { f.situacao = S::tcSomenteDemMes; }, {3}},
        {"dismissed by the month's end", [](TFiltrosReciboFolha& f) { f.situacao = S::tcSomenteDemitidos; }, {3, 4}},
        {"active without those who left in the month",
         [](TFiltrosReciboFolha& f) { f.situacao = S::tcAtivosSemDemitidosMes; }, {1, 2, 5, 7, 8}},
        {"active without the dismissed, the transferred kept",
         [](TFiltrosReciboFolha& f) { f.situacao = S::tcAtivosSemDemComTransf; }, {1, 2, 5, 6, 7, 8}},
        {"active without those on leave the whole month",
         [](TFiltrosReciboFolha& f) { f.situacao = S::tcAtivosSemAfastMesInteiro; }, {1, 2, 3, 5, 6, 8}},
        {"on leave the whole month", [](TFiltrosReciboFolha& f) { f.situacao = S::tcAfastadosMesInteiro; }, {7}},
        {"union", [](TFiltrosReciboFolha& f) { f.sindicato = {kOutro}; }, {2}},
        {"class", [](TFiltrosReciboFolha& f) { f.classe = {kOutro}; }, {2}},
        {"function", [](TFiltrosReciboFolha& f) { f.funcao = {kOutro}; }, {2}},
        {"cost centre: those allocated to it in the month", [](TFiltrosReciboFolha& f) { f.tipoCentroCusto = {kOutro}; },
         {2, 8}},
        {"the other cost centre", [](TFiltrosReciboFolha& f) { f.tipoCentroCusto = {1}; }, {1, 3, 5, 6, 7, 8}},
        {"union of the others, everyone",
         [](TFiltrosReciboFolha& f) {
             f.sindicato = {1};
             // Needed to get employee 4 back, whom the default situation would drop although its
             // union matches.
             f.situacao = S::tcTodosFuncionarios;
         },
         {1, 3, 4, 5, 6, 7, 8}},
        {"filters together", [](TFiltrosReciboFolha& f) {
             // Filters add up: the union leaves only employee 2, whose function is kOutro and not
             // 1, so nobody passes both.
             f.sindicato = {kOutro};
             f.funcao = {1};
         },
         {}},
        {"employee and situation", [](TFiltrosReciboFolha& f) {
             // Naming employees does not override the situation: 3 left in the month and 4 before
             // it, so both still go.
             f.colaboradores = {3, 4};
             f.situacao = S::tcAtivosSemDemitidosMes;
         },
         {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.filtro);
        // A new object for each case, so one case's filters never reach the next.
        TFiltrosReciboFolha f;
        f.competencia = kCompetencia;
        f.modelo = "RECIBO FOLHA";
        // Applied after the common fields are set, so a case states only what it changes.
        c.aplica(f);
        EXPECT_EQ(Colaboradores(f), c.esperado);
        // The codes reach the engine as parameters, never as text of the statement.
        EXPECT_EQ(TConsultaReciboFolha::Monta(f, kEmpresa).sql.find(std::to_string(kOutro)), std::string::npos);
    }
}

}  // namespace
}  // namespace pm
