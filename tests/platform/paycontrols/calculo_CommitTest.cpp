/*
 * Checks what the normal payroll engine writes when a calculated month is saved, and which
 * employees a run takes or refuses. The usual path is to store employees and entries, select them
 * in an engine, execute, and commit; the result stays pending in the engine until a commit
 * succeeds or FreeCalc drops it. The tests then query the tables directly, so they prove what was
 * stored and not what the engine holds in memory. CalculaEmpresa is the short way to calculate and
 * store the company's month, and the problems met on the way are collected in inconsistencias.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "calculo_Fixture.h"
#include "platform/core/Error.h"
#include "platform/paycontrols/verbas/TFolhaNormalMGR.h"

namespace pm {
namespace {

using namespace test;
using namespace test::verba;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class FolhaNormalGravacao : public ::testing::Test, protected FolhaNormalFixture {
protected:
    // Three employees with the same salary, so whatever differs between them in a result comes
    // from what the test adds.
    void TresColaboradores() {
        for (int col = 1; col <= 3; ++col) Grava(Colaborador(col, "3000,00"));
    }
};

// A run is stored whole or not at all, and a failed commit does not lose the calculation.
TEST_F(FolhaNormalGravacao, ACommitThatFailsHalfwayStoresNothingOfTheRun) {
    TresColaboradores();
    db.Execute("create exception E_TESTE 'falha no meio da gravação'");
    // The trigger refuses employee 3's items only. Whatever the commit had already written for the
    // others must disappear with the failure, which is what the zero counts below show.
    db.Execute("create trigger TG_TESTE for KPXF_EMP_TVERBAFN before insert as begin "
               "if (new.BDCODCOL = 3) then exception E_TESTE; end");
    auto motor = Motor();
    Seleciona(*motor);
    motor->ExecuteTodos();
    // The database's own exception has to reach the caller as the platform's Error.
    EXPECT_THROW(motor->CommitCalculo(), Error);
    for (const char* tabela : {"KPXF_EMP_TFOLHANORMAL", "KPXF_EMP_TVERBAFN", "KPXF_EMP_TVERBAFN_DET"})
        EXPECT_EQ(Conta(tabela), 0) << tabela;

    EXPECT_EQ(motor->Pendentes(), 3) << "what failed stays pending";
    db.Execute("drop trigger TG_TESTE");
    // The same engine commits again without a new Execute, so the three months stored here come
    // from the calculation kept pending.
    motor->CommitCalculo();
    EXPECT_EQ(Conta("KPXF_EMP_TFOLHANORMAL"), 3);
    EXPECT_EQ(motor->Pendentes(), 0);
}

// A screen's save writes the engine's calculation together with its own rows: when the
// caller's transaction is rolled back nothing of the calculation is stored and it can be written
// again; after the caller's commit it is there, and FreeCalc ends the pending state.
TEST_F(FolhaNormalGravacao, ACommitInTheCallersTransactionLandsOrFailsWithIt) {
    TresColaboradores();
    auto motor = Motor();
    Seleciona(*motor, {2});
    motor->Execute();
    {
        Transaction t(db.Context().Connection(), db.Context().WriteOptions());
        // Given a transaction, the engine writes in it but leaves the commit to the caller, so the
        // payroll and the caller's log row share one fate.
        motor->CommitCalculo(t);
        t.Execute("insert into TLOG_EVENTOS (BDCODUSU, BDFORM, BDTIPOACAO) values (7, 'Teste', 0)");
        t.Rollback();
    }
    EXPECT_EQ(Conta("KPXF_EMP_TFOLHANORMAL"), 0);
    EXPECT_EQ(Conta("TLOG_EVENTOS"), 0);
    // An ASSERT, because the second attempt below has nothing to write unless the calculation is
    // still held.
    ASSERT_EQ(motor->Pendentes(), 1) << "what the caller did not commit stays pending";
    {
        Transaction t(db.Context().Connection(), db.Context().WriteOptions());
        motor->CommitCalculo(t);
        t.Execute("insert into TLOG_EVENTOS (BDCODUSU, BDFORM, BDTIPOACAO) values (7, 'Teste', 0)");
        t.Commit();
    }
    EXPECT_EQ(Conta("KPXF_EMP_TFOLHANORMAL"), 1);
    EXPECT_EQ(Conta("TLOG_EVENTOS"), 1);
    // 3.000,00 less the INSS of 248,60, with no income tax withheld.
    EXPECT_EQ(Cabecalho(2, "BDLIQUIDO"), M("2751,40"));
    // The caller ends the pending state itself, and only after its own commit: had it done so
    // before a rollback, nothing would be left to write again.
    motor->FreeCalc();
    EXPECT_EQ(motor->Pendentes(), 0);
}

// Two full runs with different entries. The second must leave no trace of the first in headers,
// items or details.
TEST_F(FolhaNormalGravacao, ASecondCommitOfTheMonthReplacesTheFirst) {
    TresColaboradores();
    // Ten hours are given as the reference and the value is left null for the engine to calculate.
    // At time and a half they count as 15 hours of the 220.
    Lanca(2, kHorasExtras50, "10", nullptr);
    CalculaEmpresa();
    // 3.000,00 x 15 / 220 = 204,5454... -> 204,55
    EXPECT_EQ(Verba(2, kHorasExtras50), M("204,55"));

    // Removes the overtime entry, which would otherwise be calculated again in the second run and
    // hide whether the old item was replaced.
    db.Execute("delete from KPXF_EMP_TPLANLANC");
    Lanca(2, kFaltas, "1", nullptr);
    CalculaEmpresa();
    EXPECT_EQ(Conta("KPXF_EMP_TFOLHANORMAL"), 3);
    EXPECT_EQ(Verba(2, kHorasExtras50), Currency()) << "the first run's items are gone";
    EXPECT_EQ(Verba(2, kDsrHorasExtras), Currency());
    // One day of absence is 3.000,00 / 30 = 100,00, and the lost weekly rest costs another 100,00,
    // which brings the INSS base down to 2.800,00.
    EXPECT_EQ(Verba(2, kFaltas), M("100,00"));
    EXPECT_EQ(Verba(2, kDsrFaltas), M("100,00")) << "the week's Sunday 15/03";
    // 2.800,00: INSS 121,575 + 1.179,00 x 9 % = 227,685 -> 227,69
    EXPECT_EQ(Cabecalho(2, "BDINSSFN"), M("227,69"));
    // Equal counts show that no detail of a replaced item was left behind.
    EXPECT_EQ(Conta("KPXF_EMP_TVERBAFN_DET"), Conta("KPXF_EMP_TVERBAFN"));
}

// A batch replaces what it finds stored of its employees' month and inserts the rest: the stored
// header keeps what others wrote on it, the month's row in the IR sheet is replaced (with the
// alimony typed on it) also where no header was stored, and the rows typed by hand and those of
// other months stay. Employees near in code are looked up together, far apart one by one.
TEST_F(FolhaNormalGravacao, ABatchReplacesWhatItFindsStoredOfTheMonthAndInsertsTheRest) {
    const struct {
        const char* caso;
        int guardado, soFicha, novo;  // stored before; only a row of the month in the IR sheet; nothing
    } casos[] = {{"codes near each other", 1, 2, 3}, {"codes far apart", 11, 12, 90}};
    // The condition is joined into the SQL as it stands, so callers pass a complete comparison on
    // columns of the IR sheet.
    const auto linhasIR = [&](int colaborador, const char* condicao) {
        return db.QueryValue(std::string("select count(*) from KPXF_EMP_TFICHAIRRF where BDCODEMP = ? and BDCODCOL = ? and ") +
                                 condicao,
                             {kEmpresa, colaborador})
            .AsInt32();
    };
    // Reads the base of the row that belongs to the calculation, type 0 in the month. The type
    // 9000 rows and those of other months are outside this query.
    const auto baseIR = [&](int colaborador) {
        return db.QueryValue("select BDBASEIRFIR from KPXF_EMP_TFICHAIRRF where BDCODEMP = ? and BDCODCOL = ? and "
                             "BDTIPOCALCFIR = 0 and BDREFFIR = ?",
                             {kEmpresa, colaborador, kCompetencia})
            .AsCurrency();
    };
    // The second case runs on top of the rows left by the first, which is why its employee codes
    // are different ones.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        for (int col : {c.guardado, c.soFicha, c.novo}) Grava(Colaborador(col, "3000,00"));
        // This first engine stores one employee only, so the batch below meets one stored month,
        // one with just an IR row and one with neither.
        auto primeiro = Motor();
        Seleciona(*primeiro, {c.guardado});
        primeiro->ExecuteTodos();
        primeiro->CommitCalculo();
        // Stands for something written on the header after the calculation. It must survive, so
        // the batch cannot simply delete the header and insert a new one without it.
        db.Execute("update KPXF_EMP_TFOLHANORMAL set BDIDDEMONSTRATIVO = 'S1200-ACEITO' where BDCODCOL = ?", {c.guardado});
        // The alimony row hangs on the IR row through BDCODFIR, so the code is looked up from the
        // row just stored. It has to go when that row is replaced.
        db.Insert("KPXF_EMP_TFIPENSAO_DEP",
                  {{"BDCODEMP", kEmpresa}, {"BDCODCOL", c.guardado}, {"BDCOMPPEND", kCompetencia},
                   {"BDCODFIR", db.QueryValue("select BDCODFIR from KPXF_EMP_TFICHAIRRF where BDCODCOL = ?", {c.guardado})},
                   {"BDCODBENEF", 1}, {"BDVALPEND", M("10,00")}});
        // The base of 999,99 is a marker: a row that still shows it was not written by the
        // calculation. The month is taken apart by division, 202602 / 100 = 2026 and 202602 % 100
        // = 2.
        const auto linhaIR = [&](int colaborador, int codigo, int tipo, int referencia) {
            db.Insert("KPXF_EMP_TFICHAIRRF", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", colaborador}, {"BDCODFIR", codigo},
                                              {"BDTIPOCALCFIR", tipo}, {"BDREFFIR", referencia}, {"BDREFIRFIR", referencia},
                                              {"BDDATAFIR", TDateTime_VEK::FromYmd(referencia / 100, referencia % 100, 5)},
                                              {"BDBASEIRFIR", M("999,99")}, {"BDCODCONTTI", 0}});
        };
        // The first of these rows has the type and month of the calculation and must be replaced.
        // The other two differ from it, one in type and one in month, and must stay.
        linhaIR(c.soFicha, 1, 0, kCompetencia);
        linhaIR(c.novo, 1, 9000, kCompetencia);
        linhaIR(c.novo, 2, 0, 202602);
        // The overtime makes the second calculation differ from the stored one, so an item row
        // left unreplaced would be noticed.
        Lanca(c.guardado, kHorasExtras50, "10", nullptr);

        auto motor = Motor();
        Seleciona(*motor, {c.guardado, c.soFicha, c.novo});
        motor->ExecuteTodos();
        ASSERT_EQ(motor->Pendentes(), 3);
        motor->CommitCalculo();

        for (int col : {c.guardado, c.soFicha, c.novo}) {
            EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_TFOLHANORMAL where BDCODCOL = ?", {col}).AsInt32(), 1) << col;
            EXPECT_EQ(linhasIR(col, "BDTIPOCALCFIR = 0 and BDREFFIR = 202603"), 1) << col;
        }
        EXPECT_EQ(db.QueryValue("select BDIDDEMONSTRATIVO from KPXF_EMP_TFOLHANORMAL where BDCODCOL = ?", {c.guardado}).AsString(),
                  "S1200-ACEITO");
        // 3.000,00 x 15 / 220 = 204,5454... -> 204,55
        EXPECT_EQ(Verba(c.guardado, kHorasExtras50), M("204,55"));
        // A replaced month holds the salary once; a second row would mean that the new items were
        // added to the old.
        EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_TVERBAFN where BDCODCOL = ? and BDCODVER = ?",
                                {c.guardado, kSalario})
                      .AsInt32(),
                  1);
        EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_TFIPENSAO_DEP where BDCODCOL = ?", {c.guardado}).AsInt32(), 0);
        // Both employees earn the same, so equal bases mean that the row already there was
        // recalculated. The check after it rules out that both merely show the marker.
        EXPECT_EQ(baseIR(c.soFicha), baseIR(c.novo)) << "the row of the month left without its payroll is the calculation's";
        EXPECT_NE(baseIR(c.novo), M("999,99"));
        EXPECT_EQ(linhasIR(c.novo, "BDTIPOCALCFIR = 9000"), 1);
        EXPECT_EQ(linhasIR(c.novo, "BDREFFIR = 202602"), 1);
    }
    EXPECT_EQ(Conta("KPXF_EMP_TVERBAFN_DET"), Conta("KPXF_EMP_TVERBAFN"));
}

// The mark is kept for each employee's month and follows the last save, not the first.
TEST_F(FolhaNormalGravacao, TheAutomatedRunMarksWhatItStores) {
    TresColaboradores();
    auto motor = Motor();
    // Set before the run is executed and committed, since the mark is stored with the calculation.
    motor->SetFolhaAutomatica(true);
    Seleciona(*motor);
    motor->ExecuteTodos();
    motor->CommitCalculo();
    TFolhaNormalMGR folha(db.Context(), nullptr, true);
    EXPECT_TRUE(folha.IsFolhaAutomaticaNoMes(kEmpresa, 2, kCompetencia));

    // Saved again by hand, the calculation is no longer the run's.
    auto manual = Motor();
    Seleciona(*manual, {2});
    manual->ExecuteTodos();
    manual->CommitCalculo();
    EXPECT_FALSE(folha.IsFolhaAutomaticaNoMes(kEmpresa, 2, kCompetencia));
    // Employee 1 was not in the manual selection, so his month is still the automated run's.
    EXPECT_TRUE(folha.IsFolhaAutomaticaNoMes(kEmpresa, 1, kCompetencia));
}

// The payment date stored with the month: the calculation screen's date when it gives one,
// otherwise the company's rule, in the month or by the fifth working day of the next.
TEST_F(FolhaNormalGravacao, TheMonthIsStoredWithItsPaymentDate) {
    Grava(Colaborador(1, "3000,00"));
    // An empty regra means that no rule is stored at all, and an empty daTela that the engine is
    // never given a date. For the first case the days counted are April 1, 2, 4, 6 and 7.
    const struct {
        const char* caso;
        std::optional<int> regra;  // KPXF_BASE_TEMPCALC.BDPAGEMP
        std::optional<TDateTime_VEK> daTela;
        TDateTime_VEK esperada;
    } casos[] = {
        {"no rule: the fifth working day of April, Good Friday 03 off and Saturday 04 counted", std::nullopt,
         std::nullopt, TDateTime_VEK::FromYmd(2026, 4, 7)},
        {"paid in the month: its last working day", 1, std::nullopt, TDateTime_VEK::FromYmd(2026, 3, 31)},
        {"the screen's date wins", 1, TDateTime_VEK::FromYmd(2026, 3, 20), TDateTime_VEK::FromYmd(2026, 3, 20)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Clears the rule of the case before, which would otherwise still apply to this one.
        db.Execute("delete from KPXF_BASE_TEMPCALC");
        if (c.regra) db.Insert("KPXF_BASE_TEMPCALC", {{"BDCODEMP", kEmpresa}, {"BDREFEMP", 202001}, {"BDPAGEMP", *c.regra}});
        auto motor = Motor();
        if (c.daTela) motor->SetDataPagamento(*c.daTela);
        Seleciona(*motor);
        motor->ExecuteTodos();
        motor->CommitCalculo();
        // The dates are compared as formatted text, so a failure prints them readably. Each case
        // saves the same month again over the previous one.
        EXPECT_EQ(db.QueryValue("select BDDATAPGTOFN from KPXF_EMP_TFOLHANORMAL where BDCODEMP = ? and BDCODCOL = 1 and "
                                "BDREFFN = ?",
                                {kEmpresa, kCompetencia})
                      .AsDate()
                      .GetParseToStr(FmtDate),
                  c.esperada.GetParseToStr(FmtDate));
    }
}

// What the consigned-loan deduction paid of each instalment due in the month, in the order the
// loans were taken: a deduction short of the instalments leaves the later one partly or wholly
// unpaid, and a month without the deduction pays none.
TEST_F(FolhaNormalGravacao, TheConsignedDeductionIsStoredOnTheInstalmentsItPays) {
    constexpr int kConsignado = 61;  // the seeded chart's consigned loan
    Grava(Colaborador(1, "3000,00"));
    // The loan codes run against the dates: loan 2 was taken before loan 1, so paying in code
    // order would fail. Loan 3 is the oldest but not consigned, and must be passed over rather
    // than paid first.
    const struct {
        int parcela;
        TDateTime_VEK inicio;
        bool consignado;
        const char* valor;
    } emprestimos[] = {{2, TDateTime_VEK::FromYmd(2026, 1, 10), true, "300,00"},
                      {1, TDateTime_VEK::FromYmd(2026, 2, 10), true, "200,00"},
                      {3, TDateTime_VEK::FromYmd(2025, 12, 10), false, "90,00"}};
    for (const auto& e : emprestimos) {
        db.Insert("KPX_EMP_TPARCELAMENTOS", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 1}, {"BDCODPARC", e.parcela},
                                             {"BDECONSIGNADO", e.consignado ? "TRUE" : "FALSE"},
                                             {"BDDATAINI", e.inicio}, {"BDTOTALPAR", 24}});
        db.Insert("KPX_EMP_TPARCELAMENTOS_ITENS", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 1}, {"BDCODPARC", e.parcela},
                                                   {"BDREFPI", kCompetencia}, {"BDPARCELAPI", 3}, {"BDVALORPI", M(e.valor)}});
    }
    // Keeps NULL apart from zero: 0,00 is an instalment the run looked at and did not pay, null
    // one it never touched.
    auto descontado = [&](int parcela) {
        const DbValue v = db.QueryValue("select BDVALORDESC from KPX_EMP_TPARCELAMENTOS_ITENS where BDCODPARC = ?", {parcela});
        return v.IsNull() ? std::string("null") : v.AsCurrency().ToString(2);
    };
    // The deduction fills the instalments in turn: 380,00 pays the 300,00 whole and leaves 80,00
    // of the 200,00, while 250,00 does not cover even the first. The last case also shows that the
    // amount stored by the case before is reset to 0,00.
    const struct {
        const char* lancado;  // the month's consigned deduction; null: none
        const char* primeira;
        const char* segunda;
    } casos[] = {{"500,00", "300,00", "200,00"}, {"380,00", "300,00", "80,00"}, {"250,00", "250,00", "0,00"},
                 {nullptr, "0,00", "0,00"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.lancado ? c.lancado : "no deduction");
        db.Execute("delete from KPXF_EMP_TPLANLANC");
        if (c.lancado) Lanca(1, kConsignado, nullptr, c.lancado);
        CalculaEmpresa();
        // Stops here when the deduction itself is wrong, since its distribution over the loans
        // would then mean nothing.
        ASSERT_EQ(Verba(1, kConsignado), c.lancado ? M(c.lancado) : Currency());
        EXPECT_EQ(descontado(2), c.primeira) << "the loan taken first";
        EXPECT_EQ(descontado(1), c.segunda);
        EXPECT_EQ(descontado(3), "null") << "not a consigned loan";
    }
}

// Employees 1 and 3 both have a loan with code 1, so matching the instalments by loan code alone
// would mix them up. Employee 2 has none.
TEST_F(FolhaNormalGravacao, EachEmployeeOfARunPaysOnlyHisOwnConsignedInstalments) {
    constexpr int kConsignado = 61;  // the seeded chart's consigned loan
    struct Emprestimo {
        int colaborador, parcela;
        const char* valor;
    };
    // The loan's code serves as its starting day in January, so here loan 1 is also the one taken
    // first.
    auto empresta = [&](const Emprestimo& e) {
        db.Insert("KPX_EMP_TPARCELAMENTOS", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", e.colaborador}, {"BDCODPARC", e.parcela},
                                             {"BDECONSIGNADO", "TRUE"}, {"BDDATAINI", TDateTime_VEK::FromYmd(2026, 1, e.parcela)},
                                             {"BDTOTALPAR", 12}});
        db.Insert("KPX_EMP_TPARCELAMENTOS_ITENS", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", e.colaborador}, {"BDCODPARC", e.parcela},
                                                   {"BDREFPI", kCompetencia}, {"BDPARCELAPI", 1}, {"BDVALORPI", M(e.valor)}});
    };
    auto descontado = [&](int colaborador, int parcela) {
        const DbValue v = db.QueryValue("select BDVALORDESC from KPX_EMP_TPARCELAMENTOS_ITENS where BDCODCOL = ? and "
                                        "BDCODPARC = ?", {colaborador, parcela});
        return v.IsNull() ? std::string("null") : v.AsCurrency().ToString(2);
    };
    for (int col : {1, 2, 3}) Grava(Colaborador(col, "3000,00"));
    for (const Emprestimo& e : {Emprestimo{1, 1, "300,00"}, Emprestimo{1, 2, "200,00"}, Emprestimo{3, 1, "150,00"}}) empresta(e);
    // 400,00 pays the 300,00 and leaves 100,00 for the second loan; employee 3's 100,00 falls
    // short of his 150,00 and nothing is carried over from employee 1.
    Lanca(1, kConsignado, nullptr, "400,00");
    Lanca(3, kConsignado, nullptr, "100,00");
    CalculaEmpresa();
    EXPECT_EQ(descontado(1, 1), "300,00");
    EXPECT_EQ(descontado(1, 2), "100,00");
    EXPECT_EQ(descontado(3, 1), "100,00");

    // employees far apart in code are read one by one, with the same result
    Grava(Colaborador(40, "3000,00"));
    empresta({40, 1, "80,00"});
    Lanca(40, kConsignado, nullptr, "80,00");
    // Wipes the amounts of the first run, so the checks below can pass only on what the second run
    // writes.
    db.Execute("update KPX_EMP_TPARCELAMENTOS_ITENS set BDVALORDESC = null");
    CalculaEmpresa();
    EXPECT_EQ(descontado(1, 1), "300,00");
    EXPECT_EQ(descontado(1, 2), "100,00");
    EXPECT_EQ(descontado(3, 1), "100,00");
    EXPECT_EQ(descontado(40, 1), "80,00");
}

TEST_F(FolhaNormalGravacao, TheSelectionTakesExactlyTheCodesItIsGiven) {
    TresColaboradores();
    auto motor = Motor();
    // The selection leaves the engine on its first record; Next moves on, and moving past the last
    // one sets Eof.
    Seleciona(*motor, {1, 3});
    EXPECT_EQ(motor->RecordCount(), 2);
    EXPECT_EQ(motor->GetCodCol(), 1);
    motor->Next();
    EXPECT_EQ(motor->GetCodCol(), 3);
    motor->Next();
    EXPECT_TRUE(motor->Eof());
    // Selecting narrows the engine's records and leaves the employees in the table alone.
    EXPECT_EQ(Conta("KPX_EMP_TCOLCON"), 3);

    // Selects again on the same engine and reads from wherever that leaves it to the end, so a
    // selection must start at its first record whatever was read before.
    auto selecionados = [&](const TSelecaoCalculo& selecao) {
        TParCalculo par = ParametrosIndividual();
        motor->Select_Calc(selecao, tabelas, par);
        std::vector<int> codigos;
        for (; !motor->Eof(); motor->Next()) codigos.push_back(motor->GetCodCol());
        return codigos;
    };
    const TSelecaoCalculo empresa = TSelecaoCalculo::DaEmpresa(competencia, kEmpresa);
    EXPECT_EQ(selecionados(empresa), (std::vector<int>{1, 2, 3})) << "no list of employees: all of them";
    // A list given empty takes no one, whichever code it lists; the run parameters' lists, which
    // take an empty one for all, are not what the selection means.
    for (TCodigosSelecao TSelecaoCalculo::*lista :
         {&TSelecaoCalculo::empresas, &TSelecaoCalculo::colaboradores, &TSelecaoCalculo::sindicatos,
          &TSelecaoCalculo::classes, &TSelecaoCalculo::funcoes, &TSelecaoCalculo::centrosCusto}) {
        // Each of the six lists is emptied in turn on a fresh copy of the company's selection. A
        // list that is present but empty differs from an absent one, which sets no limit.
        TSelecaoCalculo vazia = empresa;
        vazia.*lista = std::vector<int64_t>{};
        EXPECT_THAT(selecionados(vazia), IsEmpty());
    }
    // Lists longer than the database takes in one query (more than 100 codes) keep to exactly those
    // codes: 1 and 3 among 203 employees' codes, the company among 201.
    TSelecaoCalculo longa = empresa;
    // Given out of order on purpose: the records still come back as 1, 3.
    longa.colaboradores = std::vector<int64_t>{3, 1};
    longa.empresas = std::vector<int64_t>{kEmpresa};
    // Adds 201 codes to each list, which match no stored employee or company. The 1000 added keeps
    // the company codes apart from the employee ones.
    for (int64_t codigo = 10; codigo < 211; ++codigo) {
        longa.colaboradores->push_back(codigo);
        longa.empresas->push_back(codigo + 1000);
    }
    EXPECT_EQ(selecionados(longa), (std::vector<int>{1, 3}));
    // The real company was put in first, so erasing the first element leaves only codes that match
    // nothing.
    longa.empresas->erase(longa.empresas->begin());
    EXPECT_THAT(selecionados(longa), IsEmpty()) << "the company is not among the codes";
}

// Membership is judged against the whole month: someone who leaves or goes on leave during March
// is still paid for the days before it.
TEST_F(FolhaNormalGravacao, TheCompanyRunTakesWhoIsInTheMonth) {
    TresColaboradores();
    TColaboradorContrato depois = Colaborador(4, "2000,00");
    // Admitted on the day after the month ends, the nearest date that must be left out.
    depois.admissao = TDateTime_VEK::FromYmd(2026, 4, 1);
    Grava(depois);
    // Gone on 27/02, before the month begins, while employee 3 below leaves within it and stays in
    // the run.
    db.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 2}, {"BDCODPRES", 2},
                                    {"BDDATARESCISAO", TDateTime_VEK::FromYmd(2026, 2, 27)}, {"BDREFRESCISAO", 202602}});
    db.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 3}, {"BDCODPRES", 2},
                                    {"BDDATARESCISAO", TDateTime_VEK::FromYmd(2026, 3, 10)}, {"BDREFRESCISAO", 202603}});
    // The two start dates differ so that the test shows which one stops the salary: 20 days are
    // paid, so it is BDDATAINISEFIP, the 21st, and not the 5th.
    db.Insert("KPX_EMP_TSITCOL", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 1}, {"BDCODSIT", 10},
                                  {"BDDATAINISIT", TDateTime_VEK::FromYmd(2026, 3, 5)},
                                  {"BDDATAINISEFIP", TDateTime_VEK::FromYmd(2026, 3, 21)},
                                  {"BDDATAFIMSIT", TDateTime_VEK::FromYmd(2026, 4, 30)}});
    CalculaEmpresa();
    // Leaving someone out of the month is no inconsistency and gives no message.
    EXPECT_THAT(inconsistencias.Textos(), IsEmpty());
    EXPECT_EQ(Conta("KPXF_EMP_TFOLHANORMAL"), 2) << "not the one admitted later nor the one gone before";
    EXPECT_EQ(Verba(3, kSalario), M("1000,00")) << "terminated on the 10th: 3.000,00 x 10 / 30";
    EXPECT_EQ(Verba(1, kSalario), M("2000,00")) << "on leave from the 21st: 3.000,00 x 20 / 30";
}

// The general run's filters, as its check boxes leave them unchecked: without the employees on
// leave in the month and without who was transferred out of the company by its end.
TEST_F(FolhaNormalGravacao, TheRunParametersLeaveOutTheTransferredAndThoseOnLeave) {
    TresColaboradores();
    // The leave has no end date, so it is still running when the month closes.
    db.Insert("KPX_EMP_TSITCOL", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 1}, {"BDCODSIT", 10},
                                  {"BDDATAINISIT", TDateTime_VEK::FromYmd(2026, 3, 5)},
                                  {"BDDATAINISEFIP", TDateTime_VEK::FromYmd(2026, 3, 20)}});
    db.Insert("KPX_EMP_TTRANSCOL", {{"BDCODEMPORIG", kEmpresa}, {"BDCODCOLORIG", 2}, {"BDCODEMPDEST", 2},
                                    {"BDCODCOLDEST", 2}, {"BDDATATRF", TDateTime_VEK::FromYmd(2026, 3, 10)},
                                    {"BDREFTRF", 202603}});
    // Starts from the individual screen's parameters and changes the four filters alone, so the
    // different selection comes from them.
    TParCalculo geral = ParametrosIndividual();
    geral.wFiltraRescisoes = 3;
    geral.wFiltraTransferencias = 3;
    geral.wFiltraSituacoes = 1;
    geral.wFiltraFerias = 1;
    auto motor = Motor();
    // With no codes given the whole company is selected, and the filters leave only employee 3.
    Seleciona(*motor, {}, geral);
    ASSERT_EQ(motor->RecordCount(), 1);
    EXPECT_EQ(motor->GetCodCol(), 3);

    // The same engine and the same rows with the filters off: the employees were skipped by the
    // parameters, not by their data.
    Seleciona(*motor, {}, ParametrosIndividual());
    EXPECT_EQ(motor->RecordCount(), 3) << "the individual screen's parameters filter neither";
}

// What the user must fix keeps the employee's month from being stored, with a message that
// names it; the other employees of the run are calculated.
class FolhaNormalInconsistencias : public FolhaNormalGravacao {
protected:
    // Registers an item in the chart with the formula that gives its value. This overload hides
    // the inherited Verba that reads a stored amount, so the using declaration below is needed to
    // keep both callable.
    void Verba(int codigo, const char* descricao, const char* classificacao, const char* formulaValor) {
        db.Insert("KPX_BASE_TVERBAS", {{"BDCODVER", codigo}, {"BDDESCVER", descricao}, {"BDCLAVER", classificacao},
                                       {"BDFORMULAVALVER", formulaValor}});
    }
    // Gives an item to one employee as a standing one. Being in the chart is not enough: item 500
    // is an error for employee 2 only.
    void VerbaSim(int colaborador, int codigo) {
        db.Insert("KPXF_EMP_TVSCOL", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", colaborador}, {"BDCODVER", codigo}});
    }
    using FolhaNormalGravacao::Verba;
};

// Employees 2 to 5 carry one different mistake apiece and employee 1 none, so the run has to
// report four and still store one month.
TEST_F(FolhaNormalInconsistencias, AnEmployeesDataErrorNamesWhatIsWrong) {
    for (int col = 1; col <= 5; ++col) Grava(Colaborador(col, "3000,00"));
    // The closing parenthesis is left out, so this formula cannot be read.
    Verba(500, "Prêmio", "0.002.0.0.900", "SALARIO * (0,1");
    VerbaSim(2, 500);
    // The two items need each other's value. Both go to employee 3, and the cycle must give one
    // message, not one for each item.
    Verba(501, "Gratificação A", "0.002.0.0.901", "V(502) + 1");
    Verba(502, "Gratificação B", "0.002.0.0.902", "V(501) * 2");
    VerbaSim(3, 501);
    VerbaSim(3, 502);
    // An entry typed for an item that is not in the chart, while the item added next exists but
    // its formula asks for one the message has to name.
    Lanca(4, 999, nullptr, "10,00");
    Verba(503, "Bônus", "0.002.0.0.903", "V(998) + 10");
    VerbaSim(5, 503);
    CalculaEmpresa();

    const auto textos = inconsistencias.Textos();
    // Checked with ASSERT because the texts are then read by position, in the order of the
    // employees.
    ASSERT_EQ(textos.size(), 4u) << ::testing::PrintToString(textos);
    EXPECT_THAT(textos[0], HasSubstr("Colaborador 2 - Colaborador 2: Verba 500 (Prêmio), fórmula do valor:"));
    EXPECT_THAT(textos[1], HasSubstr("Colaborador 3 - Colaborador 3: Verbas em ciclo, uma depende da outra: 501 -> 502 -> 501"));
    EXPECT_THAT(textos[2], HasSubstr("Colaborador 4 - Colaborador 4: A verba 999 informada para o colaborador não está cadastrada."));
    EXPECT_THAT(textos[3], HasSubstr("Verba 503 (Bônus), fórmula do valor:"));
    EXPECT_THAT(textos[3], HasSubstr("998"));
    EXPECT_TRUE(inconsistencias.TemErros());
    EXPECT_EQ(Conta("KPXF_EMP_TFOLHANORMAL"), 1) << "only employee 1 is stored";
    // 3.000,00 - INSS 248,60 (121,575 + 115,3656 + 97,16 x 12 % = 248,5998)
    EXPECT_EQ(Cabecalho(1, "BDLIQUIDO"), M("2751,40"));
}

// A fault in the tables concerns the whole run, so unlike an employee's own mistake it lets nobody
// be stored.
TEST_F(FolhaNormalInconsistencias, StatutoryTablesThatCannotBeUsedStopTheWholeRun) {
    struct Caso {
        const char* problema;
        const char* sql;
        const char* mensagem;
    };
    // In the second case the third band's limit falls to 1.000, below that of the band before it.
    // The third case alters the income tax table of 05/2025, which is the one still in force in
    // 03/2026.
    const Caso casos[] = {
        {"sem tabela de INSS na competência", "delete from KPXF_TABELAS_TINSSFAIXAS",
         "Tabela de INSS 1 não cadastrada para a competência 03/2026."},
        {"limites fora de ordem", "update KPXF_TABELAS_TINSSFAIXAS set BDFAIXAINSS = 1000 where BDREFINSS = 202601 and BDORDEM = 3",
         "Tabela de INSS 1 de 01/2026: a faixa 3"},
        {"alíquota acima de 100 %", "update KPXF_TABELAS_TIRFAIXAS set BDALIQIR = 150 where BDREFIR = 202505 and BDORDEMIR = 2",
         "150"},
        {"sem tabela de salário-família", "delete from KPXF_TABELAS_TSALFAMFAIXAS",
         "Tabela de salário-família não cadastrada para a competência 03/2026."},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.problema);
        // Each case damages the tables of its own database, so it builds a fixture here instead of
        // using the inherited one.
        FolhaNormalFixture f;
        f.Grava(Colaborador(1, "3000,00"));
        f.Grava(Colaborador(2, "4000,00"));
        f.db.Execute(caso.sql);
        f.CalculaEmpresa();
        // Two employees but a single message: the problem is reported once for the run, not once
        // for each of them. The ASSERT also guards the reading of the first item below.
        ASSERT_EQ(f.inconsistencias.Count(), 1) << ::testing::PrintToString(f.inconsistencias.Textos());
        EXPECT_THAT(f.inconsistencias.GetItem(0).texto, HasSubstr(caso.mensagem));
        EXPECT_EQ(f.Conta("KPXF_EMP_TFOLHANORMAL"), 0);
    }
}

// The company gives the item to everybody, and an exception with a condition takes it away where
// that condition holds.
TEST_F(FolhaNormalInconsistencias, AVerbaNaoWhoseConditionHoldsDropsTheStandingItem) {
    Grava(Colaborador(1, "3000,00"));
    TColaboradorContrato novo = Colaborador(2, "3000,00");
    // From the 16th he works 15 days of the 30-day month, which meets DIAS_TRABALHADOS < 30.
    // Employee 1 has the full 30, and 30 < 30 is false, so he keeps the 100,00.
    novo.admissao = TDateTime_VEK::FromYmd(2026, 3, 16);
    Grava(novo);
    Verba(510, "Prêmio assiduidade", "0.002.0.0.910", "100");
    // The first row makes item 510 standing for the whole company; the second holds the exception,
    // whose condition is evaluated for each employee.
    db.Insert("KPXF_EMP_TVSEMP", {{"BDCODEMP", kEmpresa}, {"BDCODVER", 510}});
    db.Insert("KPXF_EMP_TVNEMP", {{"BDCODEMP", kEmpresa}, {"BDCODVER", 510}, {"BDDESCCONDEMP", "DIAS_TRABALHADOS < 30"}});
    CalculaEmpresa();
    // Dropping an item through its condition is a normal result and must not be reported as a
    // problem.
    EXPECT_THAT(inconsistencias.Textos(), IsEmpty());
    EXPECT_EQ(Verba(1, 510), M("100,00"));
    EXPECT_EQ(Verba(2, 510), Currency()) << "admitted on the 16th: 15 days, the condition holds";
}

}  // namespace
}  // namespace pm
