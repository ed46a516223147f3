#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "calculo_Fixture.h"
#include "platform/db/DbRows.h"
#include "platform/paycontrols/calculo/TCalculo_AdiantamentoSalario.h"

namespace pm {
namespace local_platform_paycontrols_calculo_AdiantamentoTest {
namespace {

using namespace test;
using namespace test::verba;

// The seeded chart's advance item, and the normal payroll's deduction of it.
constexpr int kAdiantamento = 92010, kDescontoAdiantamento = 70;

TDateTime_VEK D(const char* text) { return TDateTime_VEK::Parse(text); }

class CalculoAdiantamentoTest : public ::testing::Test, public FolhaNormalFixture {
protected:
    static constexpr int kColaborador = 7;
    int colaborador = kColaborador;

    // The engine of the advance of the dates (the employees', the contributors'), recalculating,
    // with the employees `colaboradores` selected.
    std::unique_ptr<TCalculo_AdiantamentoSalario> Motor(const std::vector<int64_t>& colaboradores, int forma,
                                                        const char* valor, const char* data, const char* dataContr) {
        auto motor = TCalculo_AdiantamentoSalario::Create(db.Context(), nullptr, "dmRHEmpresaConsulta", "tbColCon_RH",
                                                          "KPX_EMP_TCOLCON", 0, 0);
        motor->pGravaCalculo(false);
        motor->SetInconsistencia(inconsistencias);
        motor->SetDataAd(D(data));
        motor->SetDataAdContr(D(dataContr));
        motor->SetFormaAd(forma);
        motor->SetValorAd(M(valor));
        TParCalculo par;
        par.wRecalcula = true;
        Seleciona(*motor, colaboradores, par);
        return motor;
    }

    // The advance of 15/03/2026 as the individual screen runs it.
    std::unique_ptr<TCalculo_AdiantamentoSalario> Adianta(int forma, const char* valor, const char* data = "15/03/2026") {
        auto motor = Motor({colaborador}, forma, valor, data, data);
        motor->Execute();
        return motor;
    }

    Currency Armazenado(const char* coluna) {
        return db.QueryValue(std::string("select ") + coluna + " from KPXF_EMP_TADSAL where BDCODEMP = ? and BDCODCOL = ?",
                             {kEmpresa, colaborador})
            .AsCurrency();
    }
    Currency VerbaAdiantamento() {
        return db.QueryValue("select coalesce(sum(BDVALVAD), 0) from KPXF_EMP_TVERBAAD where BDCODEMP = ? and BDCODCOL = ? "
                             "and BDCODVER = ?",
                             {kEmpresa, colaborador, kAdiantamento})
            .AsCurrency();
    }
};

struct CasoAdiantamento {
    const char* caso;
    const char* salario;
    const char* admissao;  // nullptr: long before the month
    int forma;
    const char* valor;
    const char* fixo;  // KPXF_EMP_TADSAL_FIXO from 02/2026, nullptr: none
    const char* esperado;
    int dias;
    TFormaAdiantamento formaAplicada;
};

const CasoAdiantamento kCasos[] = {
    {"40 % de 3.000,00", "3000,00", nullptr, 0, "40", nullptr, "1200,00", 30, TFormaAdiantamento::Percentual},
    {"valor informado", "3000,00", nullptr, 1, "750,00", nullptr, "750,00", 30, TFormaAdiantamento::Valor},
    // the fixed amount of the employee wins over the form and the percentage typed
    {"valor fixo do colaborador", "3000,00", nullptr, 0, "40", "500,00", "500,00", 30, TFormaAdiantamento::Valor},
    // admitted on 10/03: 21 days of the commercial month, 3.000,00 x 40 % x 21/30 = 840,00
    {"percentual proporcional, admissão no dia 10", "3000,00", "10/03/2026", 2, "40", nullptr, "840,00", 21,
     TFormaAdiantamento::PercentualProporcional},
    // the plain percentage pays the whole 40 % whatever the admission
    {"percentual com admissão no dia 10", "3000,00", "10/03/2026", 0, "40", nullptr, "1200,00", 21, TFormaAdiantamento::Percentual},
    // 3.333,33 x 40 % = 1.333,332 -> 1.333,33
    {"centavos arredondados", "3333,33", nullptr, 0, "40", nullptr, "1333,33", 30, TFormaAdiantamento::Percentual},
    // admitted on 11/03: 2.345,67 x 35 % x 20/30 = 547,323 -> 547,32
    {"proporcional arredondado uma vez", "2345,67", "11/03/2026", 2, "35", nullptr, "547,32", 20,
     TFormaAdiantamento::PercentualProporcional},
};

TEST_F(CalculoAdiantamentoTest, WorkedCasesAreStoredToTheCent) {
    for (const CasoAdiantamento& caso : kCasos) {
        SCOPED_TRACE(caso.caso);
        ++colaborador;
        TColaboradorContrato c = Colaborador(colaborador, caso.salario);
        if (caso.admissao) c.admissao = D(caso.admissao);
        Grava(c);
        if (caso.fixo) {
            db.Insert("KPXF_EMP_TADSAL_FIXO", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", colaborador}, {"BDREFADSAL", 202602},
                                               {"BDVALORADSAL", M(caso.fixo)}});
            // one from a later competence does not hold yet
            db.Insert("KPXF_EMP_TADSAL_FIXO", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", colaborador}, {"BDREFADSAL", 202604},
                                               {"BDVALORADSAL", M("900,00")}});
        }
        auto motor = Adianta(caso.forma, caso.valor);
        ASSERT_THAT(inconsistencias.Textos(), ::testing::IsEmpty());
        EXPECT_EQ(motor->GetLiquido(), M(caso.esperado));
        EXPECT_EQ(motor->GetDiasTrab(), caso.dias);
        EXPECT_EQ(motor->GetFormaAplicada(), caso.formaAplicada);
        // pending until the commit
        EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_TADSAL where BDCODCOL = ?", {colaborador}).AsInt32(), 0);
        motor->CommitCalculo();
        EXPECT_EQ(Armazenado("BDLIQUIDO"), M(caso.esperado));
        EXPECT_EQ(Armazenado("BDREFAD"), Currency::FromInteger(202603));
        EXPECT_EQ(Armazenado("BDTIPOAD"), Currency::FromInteger(static_cast<int>(caso.formaAplicada)));
        EXPECT_EQ(VerbaAdiantamento(), M(caso.esperado));
    }
}

// The advance is paid on the active item of the lowest code under its classification, whatever
// else the register holds (the engine reads only that classification's items).
TEST_F(CalculoAdiantamentoTest, TheAdvanceIsPaidOnTheFirstActiveItemOfItsClassification) {
    Grava(Colaborador(colaborador, "3000,00"));
    const auto item = [&](int codigo, const char* classificacao, bool ativo) {
        db.Insert("KPX_BASE_TVERBAS", {{"BDCODVER", codigo}, {"BDDESCVER", "Item " + std::to_string(codigo)},
                                       {"BDCLAVER", classificacao}, {"BDTIPOCODVER", 0}, {"BDORDEMVER", codigo},
                                       {"BDATIVOVER", ativo}});
    };
    const auto pagaEm = [&] {
        Adianta(0, "40")->CommitCalculo();
        return db.QueryValue("select list(BDCODVER) from KPXF_EMP_TVERBAAD where BDCODEMP = ? and BDCODCOL = ?",
                             {kEmpresa, colaborador})
            .AsString();
    };
    item(92004, "2.001.0.0.002", false);  // under it, but inactive
    item(91990, "2.002.0.0.001", true);   // a lower code of another classification
    item(91991, "1.001.0.0.001", true);
    EXPECT_EQ(pagaEm(), std::to_string(kAdiantamento));
    item(92006, "2.001.0.0.003", true);
    EXPECT_EQ(pagaEm(), "92006") << "the lowest active code under the classification";
    ASSERT_THAT(inconsistencias.Textos(), ::testing::IsEmpty());
}

TEST_F(CalculoAdiantamentoTest, OwnConfigurationGivesTheAmountWhenTheRunTypesNone) {
    TColaboradorContrato c = Colaborador(kColaborador, "3000,00");
    Grava(c);
    db.Execute("update KPXF_EMP_TCOL_CALC set BDPERCADISAL = 30 where BDCODEMP = ? and BDCODCOL = ?", {kEmpresa, kColaborador});
    // no value typed: the registered 30 %
    EXPECT_EQ(Adianta(0, "0")->GetLiquido(), M("900,00"));
    // an entry of the advance worksheet at the date adds to the fixed amount, and both are a value
    db.Insert("KPXF_EMP_TADSAL_FIXO",
              {{"BDCODEMP", kEmpresa}, {"BDCODCOL", kColaborador}, {"BDREFADSAL", 202601}, {"BDVALORADSAL", M("400,00")}});
    db.Insert("KPXF_EMP_TPLANLANC_ADSAL", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", kColaborador}, {"BDCODVER", kAdiantamento},
                                           {"BDDATALANC", D("15/03/2026")}, {"BDCOMPLANC", kCompetencia},
                                           {"BDVALLANC", M("150,00")}});
    auto motor = Adianta(0, "40");
    EXPECT_EQ(motor->GetLiquido(), M("550,00"));
    EXPECT_EQ(motor->GetFormaAplicada(), TFormaAdiantamento::Valor);
    // with its own configuration off the run's form and value apply
    motor->SetConfiguracaoPropria(false);
    motor->First();
    motor->Execute();
    EXPECT_EQ(motor->GetLiquido(), M("1200,00"));
    EXPECT_EQ(motor->Pendentes(), 1);
    ASSERT_THAT(inconsistencias.Textos(), ::testing::IsEmpty());
}

TEST_F(CalculoAdiantamentoTest, AnAdvanceOutsideTheContractIsRefusedAndNothingPending) {
    TColaboradorContrato c = Colaborador(kColaborador, "3000,00");
    c.admissao = D("20/03/2026");
    Grava(c);
    auto antes = Adianta(0, "40");
    EXPECT_EQ(antes->Pendentes(), 0);
    EXPECT_THAT(inconsistencias.Textos(),
                ::testing::ElementsAre("Colaborador 7 - Colaborador 7: a admissão (20/03/2026) é posterior à data do "
                                       "adiantamento (15/03/2026)."));

    inconsistencias.Clear();
    c.admissao = D("03/02/2020");
    Grava(c);
    db.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", kColaborador}, {"BDCODPRES", 2},
                                    {"BDDATARESCISAO", D("10/03/2026")}, {"BDREFRESCISAO", 202603}});
    auto depois = Adianta(0, "40");
    EXPECT_EQ(depois->Pendentes(), 0);
    depois->CommitCalculo();
    EXPECT_EQ(Conta("KPXF_EMP_TADSAL"), 0);
    EXPECT_THAT(inconsistencias.Textos(),
                ::testing::ElementsAre("Colaborador 7 - Colaborador 7: a data do adiantamento (15/03/2026) é posterior à "
                                       "rescisão (10/03/2026)."));
    // on the termination day itself it is still paid, for the days up to it
    inconsistencias.Clear();
    auto noDia = Adianta(2, "40", "10/03/2026");
    EXPECT_THAT(inconsistencias.Textos(), ::testing::IsEmpty());
    EXPECT_EQ(noDia->GetLiquido(), M("400,00"));
}

// Days worked count the leaves as the month's payroll does, from their first day away (these
// leaves' situations started before it, so none of their days is the employer's): on
// sick leave the whole of March, 0 days (below any minimum of the company, so no advance by days
// worked; the proportional form pays nothing); on leave from 21/03, 20 days, and the proportional
// 40 % of 3.000,00 pays 3.000,00 x 40 % x 20/30 = 800,00. A leave that ended in February counts
// for nothing.
TEST_F(CalculoAdiantamentoTest, AnAdvanceDuringALeaveCountsTheDaysWorked) {
    struct Caso {
        const char* nome;
        const char* inicio;
        const char* fim;  // nullptr: still away
        int dias;
        const char* proporcional;
    };
    const Caso casos[] = {
        {"afastado o mês inteiro", "01/03/2026", nullptr, 0, "0"},
        {"afastado desde 21/03", "21/03/2026", nullptr, 20, "800,00"},
        {"afastamento de fevereiro", "01/02/2026", "28/02/2026", 30, "1200,00"},
    };
    Grava(Colaborador(kColaborador, "3000,00"));
    db.Execute("update or insert into KPXF_BASE_TEMPPROP (BDCODEMP, BDREFEMP, BDDIASTRABADI) values (1, 202601, 15) "
               "matching (BDCODEMP, BDREFEMP)");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db.Execute("delete from KPX_EMP_TSITCOL");
        db.Insert("KPX_EMP_TSITCOL", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", kColaborador}, {"BDCODSIT", 1},
                                      {"BDDATAINISIT", D(c.inicio).AddDays(-15)}, {"BDDATAINISEFIP", D(c.inicio)},
                                      {"BDDATAFIMSIT", c.fim ? DbValue(D(c.fim)) : DbValue()}});
        auto percentual = Adianta(0, "40");
        EXPECT_EQ(percentual->GetDiasTrab(), c.dias);
        EXPECT_EQ(percentual->GetLiquido(), M("1200,00")) << "the plain percentage does not follow the days";
        EXPECT_EQ(percentual->GetDiasTrab() < TCalculo_AdiantamentoSalario::DiasMinimosEmpresa(db.Context(), kEmpresa,
                                                                                          TReferencia_VEK(kCompetencia)),
                  c.dias < 15);
        EXPECT_EQ(Adianta(2, "40")->GetLiquido(), M(c.proporcional));
        ASSERT_THAT(inconsistencias.Textos(), ::testing::IsEmpty());
    }
}

// The employer's first days of a sick leave are salary (Lei 8.213/1991 art. 60 § 3), so days of
// work for the advance; only the days of the benefit, or of a kind without waiting days, are not.
// 40 % of 2.917,80 = 1.167,12 for the whole month, by the proportional form 1.167,12 / 30 a day:
//   ill on 03/03, benefit from 18/03 (the 15 days 03 to 17 the employer's): 2 + 15 = 17 days,
//     1.167,12 x 17 / 30 = 661,368 -> 661,37 (not the 2 days' 77,81);
//   a certificate of 02/03 to 06/03 (situation from 17/03): all 30 days, 1.167,12;
//   away from 20/03, benefit from 04/04: 19 days and 11 of the employer, 30, 1.167,12;
//   an unpaid leave from 11/03 (kind 6, no waiting days) whose situation was stored from 16/03:
//     10 days, 1.167,12 x 10 / 30 = 389,04.
TEST_F(CalculoAdiantamentoTest, TheEmployersDaysOfASickLeaveCountAsDaysWorked) {
    struct Caso {
        const char* nome;
        int codSit;
        const char* inicio;
        const char* inicioSituacao;
        const char* fim;  // nullptr: still away
        int dias;
        const char* proporcional;
    };
    const Caso casos[] = {
        {"doente em 03/03, benefício de 18/03", 1, "03/03/2026", "18/03/2026", nullptr, 17, "661,37"},
        {"atestado de 02/03 a 06/03", 1, "02/03/2026", "17/03/2026", "06/03/2026", 30, "1167,12"},
        {"afastado de 20/03 ao mês seguinte", 1, "20/03/2026", "04/04/2026", nullptr, 30, "1167,12"},
        {"licença não remunerada de 11/03", 6, "11/03/2026", "16/03/2026", nullptr, 10, "389,04"},
    };
    Grava(Colaborador(kColaborador, "2917,80"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db.Execute("delete from KPX_EMP_TSITCOL");
        db.Insert("KPX_EMP_TSITCOL", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", kColaborador}, {"BDCODSIT", c.codSit},
                                      {"BDDATAINISEFIP", D(c.inicio)}, {"BDDATAINISIT", D(c.inicioSituacao)},
                                      {"BDDATAFIMSIT", c.fim ? DbValue(D(c.fim)) : DbValue()}});
        auto motor = Adianta(2, "40");
        ASSERT_THAT(inconsistencias.Textos(), ::testing::IsEmpty());
        EXPECT_EQ(motor->GetDiasTrab(), c.dias);
        EXPECT_EQ(motor->GetLiquido(), M(c.proporcional));
    }
}

// The stored advances, as rows of their tables in key order.
std::vector<std::string> Armazenados(TestDatabase& db) {
    std::vector<std::string> linhas;
    Transaction t(db.Context().Connection(), DbContext::ReadOptions());
    for (const char* sql : {"select * from KPXF_EMP_TADSAL order by BDCODEMP, BDCODCOL, BDDATAAD",
                            "select * from KPXF_EMP_TVERBAAD order by BDCODEMP, BDCODCOL, BDDATAAD, BDCODVER"})
        for (const DbRow& r : t.Query(sql).rows) {
            std::string linha;
            for (const DbValue& v : r) linha += (v.IsNull() ? std::string("null") : v.AsString()) + "; ";
            linhas.push_back(linha);
        }
    t.Commit();
    return linhas;
}

// A company's employees calculated together, their situations and own configurations read for all
// of them at once, store what each of them calculated alone stores: registered percentages with a
// history, fixed amounts (one from a later competence), worksheet entries at the employees' and at
// the contributors' dates, leaves of the month and of the month before, an admission in the month,
// and employees with none of them; the proportional form, with the run's value and without.
TEST_F(CalculoAdiantamentoTest, ACompanyCalculatedTogetherStoresWhatEachEmployeeAloneStores) {
    constexpr int kColaboradores = 12;
    for (int codigo = 1; codigo <= kColaboradores; ++codigo) {
        TColaboradorContrato c = Colaborador(codigo, codigo % 2 ? "3000,00" : "2345,67");
        if (codigo == 5) c.admissao = D("10/03/2026");
        Grava(c);
    }
    for (int codigo : {2, 3, 4}) {
        db.Execute("update KPXF_EMP_TCOL_CALC set BDPERCADISAL = ? where BDCODEMP = 1 and BDCODCOL = ?", {20 + codigo, codigo});
        db.Execute("update or insert into KPXF_EMP_TCOL_CALC (BDCODEMP, BDCODCOL, BDREFCOL, BDPERCADISAL) values (1, ?, "
                   "202602, ?) matching (BDCODEMP, BDCODCOL, BDREFCOL)",
                   {codigo, 30 + codigo});
    }
    for (const auto& [codigo, ref, valor] : {std::tuple(3, 202602, "500,00"), std::tuple(3, 202604, "900,00"),
                                             std::tuple(6, 202601, "400,00"), std::tuple(8, 202604, "700,00")})
        db.Insert("KPXF_EMP_TADSAL_FIXO",
                  {{"BDCODEMP", kEmpresa}, {"BDCODCOL", codigo}, {"BDREFADSAL", ref}, {"BDVALORADSAL", M(valor)}});
    const auto lanca = [&](int codigo, int verba, const char* dia, const char* valor) {
        db.Insert("KPXF_EMP_TPLANLANC_ADSAL", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", codigo}, {"BDCODVER", verba},
                                               {"BDDATALANC", D(dia)}, {"BDCOMPLANC", kCompetencia}, {"BDVALLANC", M(valor)}});
    };
    lanca(6, kAdiantamento, "15/03/2026", "150,00");
    lanca(7, kAdiantamento, "20/03/2026", "250,00");
    lanca(9, kAdiantamento, "20/03/2026", "350,00");
    lanca(9, kAdiantamento, "15/03/2026", "450,00");
    lanca(9, kDescontoAdiantamento, "15/03/2026", "550,00");
    const auto afasta = [&](int codigo, const char* inicio, const char* fim) {
        db.Insert("KPX_EMP_TSITCOL", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", codigo}, {"BDCODSIT", 1},
                                      {"BDDATAINISIT", D(inicio).AddDays(-15)}, {"BDDATAINISEFIP", D(inicio)},
                                      {"BDDATAFIMSIT", fim ? DbValue(D(fim)) : DbValue()}});
    };
    afasta(10, "21/03/2026", nullptr);
    afasta(11, "01/02/2026", "28/02/2026");
    afasta(11, "05/03/2026", "09/03/2026");
    afasta(4, "01/03/2026", nullptr);

    for (const char* valor : {"0", "40"}) {
        SCOPED_TRACE(std::string("valor do cálculo ") + valor);
        const auto motor = [&](const std::vector<int64_t>& colaboradores) {
            return Motor(colaboradores, 2, valor, "15/03/2026", "20/03/2026");
        };
        db.Execute("delete from KPXF_EMP_TVERBAAD");
        db.Execute("delete from KPXF_EMP_TADSAL");
        for (int codigo = 1; codigo <= kColaboradores; ++codigo) {
            auto m = motor({codigo});
            m->Execute();
            m->CommitCalculo();
        }
        const std::vector<std::string> sozinhos = Armazenados(db);
        db.Execute("delete from KPXF_EMP_TVERBAAD");
        db.Execute("delete from KPXF_EMP_TADSAL");
        auto todos = motor({});
        ASSERT_EQ(todos->RecordCount(), kColaboradores);
        todos->ExecuteTodos();
        todos->CommitCalculo();
        ASSERT_THAT(inconsistencias.Textos(), ::testing::IsEmpty());
        EXPECT_EQ(Armazenados(db), sozinhos);
    }
    // what the inputs gave (the run's value 40 % proportional): 2.345,67 x 40 % x 20/30 = 625,512 =
    // 625,51 for the leave from 21/03; 3.000,00 x 40 % x 25/30 = 1.000,00 for five days away in
    // March; the fixed amount of 02/2026 (500,00) and the entries (150,00 with 400,00 fixed; 550,00
    // of the employees' date, the lowest item first; 250,00 of the contributors' date) as values
    const std::pair<int, const char*> esperados[] = {{10, "625,51"}, {11, "1000,00"}, {3, "500,00"},
                                                     {6, "550,00"},  {9, "550,00"},   {7, "250,00"}};
    for (const auto& [codigo, liquido] : esperados) {
        colaborador = codigo;
        EXPECT_EQ(Armazenado("BDLIQUIDO"), M(liquido)) << codigo;
    }
}

// Calculated again, an advance keeps only its new verbas: the old verbas and alimony rows of its
// date go, those of a header removed by hand too; the same employee's advance of another date and
// another employee's rows stay as they were, and a first calculation beside them deletes nothing
// of theirs.
TEST_F(CalculoAdiantamentoTest, CalculatingAgainReplacesOnlyTheRowsOfTheAdvancesDate) {
    for (int codigo : {1, 2, 3}) Grava(Colaborador(codigo, "3000,00"));
    const auto motor = [&](const char* valor) {
        auto m = Motor({1, 2, 4}, 0, valor, "15/03/2026", "15/03/2026");
        m->ExecuteTodos();
        m->CommitCalculo();
    };
    motor("40");
    const auto linha = [&](const char* tabela, int codigo, const char* data, int verba) {
        DbParams chave{kEmpresa, codigo, D(data), verba};
        if (std::string(tabela) == "KPXF_EMP_TVERBAAD")
            db.Execute("insert into KPXF_EMP_TVERBAAD (BDCODEMP, BDCODCOL, BDDATAAD, BDCODVER, BDVALVAD) values (?, ?, ?, ?, 1)",
                       chave);
        else
            db.Execute("insert into KPXF_EMP_TADSALPENSAO_DEP (BDCODEMP, BDCODCOL, BDDATAAD, BDCODVER, BDCODDPN, BDVALOR) "
                       "values (?, ?, ?, ?, 1, 1)",
                       chave);
    };
    linha("KPXF_EMP_TVERBAAD", 1, "15/03/2026", 99001);          // a verba the new calculation does not give
    linha("KPXF_EMP_TADSALPENSAO_DEP", 1, "15/03/2026", kAdiantamento);
    // employee 2's advance removed as the consult removes it: he is calculated anew
    TCalculo_AdiantamentoSalario::ExcluiCalc(db.Context(), kEmpresa, 2, D("15/03/2026"));
    linha("KPXF_EMP_TVERBAAD", 2, "28/02/2026", 99001);          // his advance of another date
    // employee 4's header removed by hand, its verbas and alimony left behind under the key
    Grava(Colaborador(4, "3000,00"));
    auto quarto = Motor({4}, 0, "40", "15/03/2026", "15/03/2026");
    quarto->Execute();
    quarto->CommitCalculo();
    linha("KPXF_EMP_TADSALPENSAO_DEP", 4, "15/03/2026", kAdiantamento);
    db.Execute("delete from KPXF_EMP_TADSAL where BDCODEMP = ? and BDCODCOL = 4", {kEmpresa});
    linha("KPXF_EMP_TVERBAAD", 1, "28/02/2026", 99001);          // his advance of another date
    linha("KPXF_EMP_TADSALPENSAO_DEP", 1, "28/02/2026", kAdiantamento);
    linha("KPXF_EMP_TVERBAAD", 3, "15/03/2026", 99001);          // an employee outside the selection
    motor("50");
    const auto conta = [&](const char* tabela, int codigo, const char* data) {
        return db.QueryValue(std::string("select count(*) from ") + tabela + " where BDCODEMP = ? and BDCODCOL = ? and BDDATAAD = ?",
                             {kEmpresa, codigo, D(data)})
            .AsInt32();
    };
    ASSERT_THAT(inconsistencias.Textos(), ::testing::IsEmpty());
    for (int codigo : {1, 2, 4}) {
        SCOPED_TRACE(codigo);
        colaborador = codigo;
        EXPECT_EQ(VerbaAdiantamento(), M("1500,00")) << "50 % of 3.000,00, written once";
        EXPECT_EQ(conta("KPXF_EMP_TVERBAAD", codigo, "15/03/2026"), 1);
        EXPECT_EQ(conta("KPXF_EMP_TADSALPENSAO_DEP", codigo, "15/03/2026"), 0);
    }
    EXPECT_EQ(conta("KPXF_EMP_TVERBAAD", 1, "28/02/2026"), 1);
    EXPECT_EQ(conta("KPXF_EMP_TADSALPENSAO_DEP", 1, "28/02/2026"), 1);
    EXPECT_EQ(conta("KPXF_EMP_TVERBAAD", 2, "28/02/2026"), 1);
    EXPECT_EQ(conta("KPXF_EMP_TVERBAAD", 3, "15/03/2026"), 1);
}

// Another hand stores the employee's advance after this calculation read his company (none had
// one): the save replaces that header, keeping what the eSocial sending wrote on it, and its
// verbas, instead of failing on the key or leaving the other's verba beside its own.
TEST_F(CalculoAdiantamentoTest, AnAdvanceStoredMeanwhileByAnotherHandIsReplacedOnSave) {
    Grava(Colaborador(kColaborador, "3000,00"));
    auto motor = Adianta(0, "40");
    ASSERT_FALSE(motor->DadosEmpresa(kEmpresa).armazenados.contains(kColaborador));
    Adianta(0, "50")->CommitCalculo();
    db.Execute("update KPXF_EMP_TADSAL set BDIDDEMONSTRATIVO = 'ADI-7-1' where BDCODCOL = ?", {kColaborador});
    db.Execute("insert into KPXF_EMP_TVERBAAD (BDCODEMP, BDCODCOL, BDDATAAD, BDCODVER, BDVALVAD) values (?, ?, ?, 99001, 1)",
               {kEmpresa, kColaborador, D("15/03/2026")});
    motor->CommitCalculo();
    EXPECT_EQ(Conta("KPXF_EMP_TADSAL"), 1);
    EXPECT_EQ(Armazenado("BDLIQUIDO"), M("1200,00"));
    EXPECT_EQ(db.QueryValue("select BDIDDEMONSTRATIVO from KPXF_EMP_TADSAL where BDCODCOL = ?", {kColaborador}).AsString(),
              "ADI-7-1");
    EXPECT_EQ(VerbaAdiantamento(), M("1200,00")) << "this calculation's verba alone";
    EXPECT_EQ(Conta("KPXF_EMP_TVERBAAD"), 1);
}

// Salary 3.000,00, advance 40 % = 1.200,00 on 15/03. March's payroll pays the whole salary, INSS on
// 3.000,00: 236,9406 + 97,16 x 12 % = 11,6592 -> 248,5998 = 248,60; IRRF none (the 2026 reduction
// takes it all); the advance deducted as paid: net 3.000,00 - 248,60 - 1.200,00 = 1.551,40. FGTS
// on 3.000,00: 240,00.
TEST_F(CalculoAdiantamentoTest, TheMonthsPayrollDeductsTheStoredAdvance) {
    Grava(Colaborador(kColaborador, "3000,00"));
    Adianta(0, "40")->CommitCalculo();
    CalculaEmpresa();
    ASSERT_THAT(inconsistencias.Textos(), ::testing::IsEmpty());
    EXPECT_EQ(Verba(kColaborador, kSalario), M("3000,00"));
    EXPECT_EQ(Verba(kColaborador, kInss), M("248,60"));
    EXPECT_EQ(Verba(kColaborador, kIrrf), M("0"));
    EXPECT_EQ(Verba(kColaborador, kDescontoAdiantamento), M("1200,00"));
    EXPECT_EQ(Verba(kColaborador, kFgts), M("240,00"));
    EXPECT_EQ(Cabecalho(kColaborador, "BDBINSSFN"), M("3000,00"));
    EXPECT_EQ(Cabecalho(kColaborador, "BDLIQUIDO"), M("1551,40"));

    // an entry of the deduction fixes it by hand instead
    Lanca(kColaborador, kDescontoAdiantamento, nullptr, "1000,00");
    CalculaEmpresa();
    EXPECT_EQ(Verba(kColaborador, kDescontoAdiantamento), M("1000,00"));
    EXPECT_EQ(Cabecalho(kColaborador, "BDLIQUIDO"), M("1751,40"));

    // the deletion takes the advance out of the next payroll
    db.Execute("delete from KPXF_EMP_TPLANLANC");
    TCalculo_AdiantamentoSalario::ExcluiCalc(db.Context(), kEmpresa, kColaborador, D("15/03/2026"));
    EXPECT_EQ(Conta("KPXF_EMP_TADSAL") + Conta("KPXF_EMP_TVERBAAD"), 0);
    CalculaEmpresa();
    EXPECT_EQ(Verba(kColaborador, kDescontoAdiantamento), M("0"));
    EXPECT_EQ(Cabecalho(kColaborador, "BDLIQUIDO"), M("2751,40"));
}

}  // namespace
}  // namespace
}  // namespace pm
