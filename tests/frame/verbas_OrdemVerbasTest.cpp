// The print order of the pay items, dragged and confirmed as a clerk does, and the automatic
// ordering by the ranges of the chart; a script that fails, or a program killed while it runs,
// leaves every order as it was.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>

#include "frame/verbas/TfrCadOrdemVerbas.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/ui/TListView.h"
#include "support/ChildProcess.h"
#include "support/ChildScreen.h"
#include "support/TestEngineLock.h"
#include "support/DbScreenTest.h"

namespace pm {
namespace local_frame_verbas_OrdemVerbasTest {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

// The chart of the tests: level rows, the 9-character classes (earnings and deductions) and pay
// items below them, each with its order.
struct Verba {
    int codigo;
    const char* classe;
    int tipo;
    int ordem;
};
constexpr Verba kVerbas[] = {
    {1000, "0", 0, 1},           {1001, "0.001", 0, 1},         {1002, "0.001.0", 0, 1},
    {1, "0.001.0.1", 0, 1},      {101, "0.001.0.1.001", 0, 1},  {2, "0.001.0.2", 0, 2},
    {102, "0.001.0.2.001", 0, 2}, {1006, "0.006", 0, 3},        {1007, "0.006.0", 0, 3},
    {3, "0.006.0.1", 0, 3},      {103, "0.006.0.1.001", 0, 3},  {1090, "9", 1, 4},
    {1091, "9.010", 1, 4},       {1092, "9.010.0", 1, 4},       {4, "9.010.0.1", 1, 4},
    {104, "9.010.0.1.001", 1, 4}, {5, "9.010.0.2", 1, 5},       {105, "9.010.0.2.001", 1, 5},
};

void CriaVerbas(test::TestDatabase& db, std::initializer_list<Verba> extras = {}) {
    auto insere = [&](const Verba& v) {
        db.Insert("KPX_BASE_TVERBAS", {{"BDCODVER", v.codigo},
                                       {"BDDESCVER", std::string("Verba ") + v.classe},
                                       {"BDCLAVER", v.classe},
                                       {"BDTIPOCODVER", v.tipo},
                                       {"BDORDEMVER", v.ordem}});
    };
    for (const Verba& v : kVerbas) insere(v);
    for (const Verba& v : extras) insere(v);
}

std::map<std::string, int> Ordens(DbContext& db) {
    Transaction t(db.Connection(), DbContext::ReadOptions());
    std::map<std::string, int> ordens;
    for (const DbRow& r : t.Query("select BDCLAVER, BDORDEMVER from KPX_BASE_TVERBAS").rows) ordens[r[0].AsString()] = r[1].AsInt32();
    t.Commit();
    return ordens;
}

std::vector<std::string> Classes(const TListView& lista) {
    std::vector<std::string> classes;
    for (int i = 0; i < lista.Count(); ++i) classes.push_back(lista.Items(i)->Caption());
    return classes;
}

class OrdemVerbasTest : public test::DbScreenTest {
protected:
    void SetUp() override { CriaVerbas(db); }
    std::map<std::string, int> Ordens() { return local_frame_verbas_OrdemVerbasTest::Ordens(db.Context()); }
    TListView& Proventos(FormDriver& d) { return d.Get<TListView>("lvVerbasProv"); }
    TListView& Descontos(FormDriver& d) { return d.Get<TListView>("lvverbasDesc"); }
};

TEST_F(OrdemVerbasTest, OnlyTheNineCharacterClassesAreListedEarningsApartFromDeductions) {
    FormDriver d(*Open<TfrCadOrdemVerbas>());
    EXPECT_EQ(d.Form().Caption(), "Ordenação das verbas na folha");
    EXPECT_THAT(Classes(Proventos(d)), ElementsAre("0.001.0.1", "0.001.0.2", "0.006.0.1"));
    EXPECT_THAT(Classes(Descontos(d)), ElementsAre("9.010.0.1", "9.010.0.2"));
    EXPECT_EQ(Proventos(d).Items(0)->SubItems()[0], "Verba 0.001.0.1");
    EXPECT_EQ(Proventos(d).FontColor(), clBlue);
    EXPECT_EQ(Descontos(d).FontColor(), clRed);
    EXPECT_EQ(d.FocusedName(), "lvVerbasProv");
    EXPECT_EQ(Proventos(d).ItemIndex(), 0);
    EXPECT_FALSE(d.Enabled("spOK"));
    EXPECT_EQ(d.Get("spCheckTreeView").Hint(), "Organização automática das verbas");
}

TEST_F(OrdemVerbasTest, ARowDraggedDownLandsAfterItsTargetAndUpBeforeAndConfirmNumbersTheClasses) {
    FormDriver d(*Open<TfrCadOrdemVerbas>());
    TListView& proventos = Proventos(d);
    proventos.UserDragDrop(0, proventos, 1);
    EXPECT_THAT(Classes(proventos), ElementsAre("0.001.0.2", "0.001.0.1", "0.006.0.1"));
    EXPECT_EQ(proventos.ItemIndex(), 1) << "the row dropped is selected";
    EXPECT_TRUE(d.Enabled("spOK"));
    TListView& descontos = Descontos(d);
    descontos.UserDragDrop(1, descontos, 0);
    EXPECT_THAT(Classes(descontos), ElementsAre("9.010.0.2", "9.010.0.1"));
    // A row is never dropped into the other list, nor on no row.
    proventos.UserDragDrop(0, descontos, 0);
    descontos.UserDragDrop(0, descontos, -1);
    EXPECT_THAT(Classes(descontos), ElementsAre("9.010.0.2", "9.010.0.1"));

    d.Key(VK_NEXT);
    EXPECT_FALSE(d.Enabled("spOK"));
    EXPECT_EQ(proventos.ItemIndex(), 0);
    const std::map<std::string, int> esperadas{
        {"0", 1},         {"0.001", 1}, {"0.001.0", 1}, {"0.001.0.2", 1}, {"0.001.0.2.001", 1}, {"0.001.0.1", 2},
        {"0.001.0.1.001", 2}, {"0.006", 3}, {"0.006.0", 3}, {"0.006.0.1", 3}, {"0.006.0.1.001", 3}, {"9", 4},
        {"9.010", 4},     {"9.010.0", 4}, {"9.010.0.2", 4}, {"9.010.0.2.001", 4}, {"9.010.0.1", 5}, {"9.010.0.1.001", 5}};
    EXPECT_EQ(Ordens(), esperadas);
    d.Close();
}

TEST_F(OrdemVerbasTest, ConfirmWithoutADropChangesNothingAndClosingAfterOneAsksFirst) {
    FormDriver d(*Open<TfrCadOrdemVerbas>());
    const auto antes = Ordens();
    d.Key(VK_NEXT);
    EXPECT_EQ(Ordens(), antes);
    Proventos(d).UserDragDrop(2, Proventos(d), 0);
    dialogs.Expect(TMsgDlgType::mtConfirmation, TfrCadOrdemVerbas::kAbandonar, mrNo);
    d.Close();
    EXPECT_TRUE(d.Form().Visible()) << "No keeps the screen open";
    dialogs.Expect(TMsgDlgType::mtConfirmation, TfrCadOrdemVerbas::kAbandonar, mrYes);
    d.Close();
    EXPECT_EQ(Ordens(), antes);
}

TEST_F(OrdemVerbasTest, TheAutomaticOrderingPutsTheClassesOf0800WhereRange5PlacesThem) {
    db.Execute("delete from KPX_BASE_TVERBAS");
    CriaVerbas(db, {{1800, "0.800", 0, 50},        {1801, "0.800.1", 0, 50},      {11, "0.800.1.1", 0, 50},
                    {111, "0.800.1.1.001", 0, 50}, {1807, "0.800.7", 0, 51},      {12, "0.800.7.1", 0, 51},
                    {112, "0.800.7.1.001", 0, 51}, {1990, "0.090", 0, 77}, {13, "0.090.0.1", 0, 77},
                    // A class the chart spells with a quote still takes its order: values are bound.
                    {14, "0.050'0.1", 0, 60}});
    FormDriver d(*Open<TfrCadOrdemVerbas>());
    dialogs.Expect(TMsgDlgType::mtConfirmation, TfrCadOrdemVerbas::kOrganizar, mrNo);
    d.Click("spCheckTreeView");
    EXPECT_EQ(Ordens().at("0.800.1.1"), 50);
    dialogs.Expect(TMsgDlgType::mtConfirmation, TfrCadOrdemVerbas::kOrganizar, mrYes);
    d.Click("spCheckTreeView");
    const auto o = Ordens();
    // range 1: 0.001.0.1 (1), 0.001.0.2 (2); range 2: 0.800.1.1 (3); range 4: 0.800.7.1 (4);
    // range 5 again: 0.800.1.1 (5), 0.800.7.1 (6); range 8: 0.006.0.1 (7); range 10: 0.050'0.1 (8);
    // range 12: 9.010.0.1 (9), 9.010.0.2 (10).
    EXPECT_EQ(o.at("0.001.0.1"), 1);
    EXPECT_EQ(o.at("0.001.0.2.001"), 2);
    EXPECT_EQ(o.at("0.800.1.1"), 5);
    EXPECT_EQ(o.at("0.800.1.1.001"), 5);
    EXPECT_EQ(o.at("0.800.7.1"), 6);
    EXPECT_EQ(o.at("0.800.7.1.001"), 6);
    EXPECT_EQ(o.at("0.800"), 3) << "a level keeps the order of its first appearance";
    EXPECT_EQ(o.at("0.800.1"), 3);
    EXPECT_EQ(o.at("0.800.7"), 4);
    EXPECT_EQ(o.at("0.006"), 7);
    EXPECT_EQ(o.at("0.006.0.1"), 7);
    EXPECT_EQ(o.at("0.050'0.1"), 8);
    EXPECT_EQ(o.at("9"), 9);
    EXPECT_EQ(o.at("9.010.0.2.001"), 10);
    EXPECT_EQ(o.at("0.090.0.1"), 77) << "a class in no range keeps its order";
    EXPECT_THAT(Classes(Proventos(d)), ElementsAre("0.001.0.1", "0.001.0.2", "0.800.1.1", "0.800.7.1", "0.006.0.1",
                                                   "0.050'0.1", "0.090.0.1"));
    EXPECT_EQ(Proventos(d).ItemIndex(), 0);
}

TEST_F(OrdemVerbasTest, AStatementThatFailsIsToldAndNoOrderChanges) {
    db.Execute("create exception E_ORDEM_RECUSADA 'ordem recusada'");
    db.Execute("create trigger T_ORDEM_RECUSADA for KPX_BASE_TVERBAS before update as begin "
               "if (new.BDCODVER = 5) then exception E_ORDEM_RECUSADA; end");
    const auto antes = Ordens();
    FormDriver d(*Open<TfrCadOrdemVerbas>());
    Proventos(d).UserDragDrop(0, Proventos(d), 2);
    dialogs.ExpectStart(TMsgDlgType::mtError, "A ordem das verbas não foi gravada; nenhuma verba mudou de ordem.\r");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Ordens(), antes);
    EXPECT_TRUE(d.Enabled("spOK")) << "the order dragged is still there to be confirmed";
    EXPECT_THAT(Classes(Proventos(d)), ElementsAre("0.001.0.2", "0.006.0.1", "0.001.0.1"));
}

// The child: with its database set, this binary confirms a new order there, as a clerk does. The
// engine opens a file for one process only, so the child itself holds the row its script stops
// at, and tells once the script got there; half of the order is written by then.
constexpr const char* kBancoDoFilho = "PM_ORDEM_VERBAS_BANCO";
constexpr const char* kNoMeio = "ordem-pela-metade";
constexpr const char* kFim = "ordem-gravada";

TEST(OrdemVerbasFilho, ConfirmaUmaNovaOrdem) {
    const char* banco = std::getenv(kBancoDoFilho);
    if (banco == nullptr) GTEST_SKIP() << "the child of the interruption test";
    const ConnectionSettings settings = test::ChildSettings(banco);
    test::MidwayHold parada(settings, kNoMeio);
    test::ChildScreenHost filho(settings, {});
    auto* tela = Create<TfrCadOrdemVerbas>(filho.app.get());
    tela->Show();
    FormDriver d(*tela);
    d.Get<TListView>("lvVerbasProv").UserDragDrop(2, d.Get<TListView>("lvVerbasProv"), 0);
    d.Click("spOK");
    parada.Release();
    std::cout << kFim << std::endl;
}

TEST_F(OrdemVerbasTest, AProgramKilledWhileItWritesTheOrderLeavesEveryOrderAsItWas) {
    // The child's script stops at the update of the first deduction class; the sequence, outside
    // any transaction, tells that it got there.
    test::MidwayHold::Prepare(db);
    db.Execute("create trigger T_ESPERA for KPX_BASE_TVERBAS before update as declare x bigint; begin "
               "if (new.BDCODVER = 4) then begin x = gen_id(G_PROGRESSO, 1); update T_TRAVA set ID = ID; end end");
    const auto antes = Ordens();
    db.CloseContext();
    // Killed while it waits inside the engine, with the file closed here: its locks are its own.
    test::ChildProcess filho(fs::read_symlink("/proc/self/exe").string(), {"--gtest_filter=OrdemVerbasFilho.*"},
                             {{"HOME=" + db.Folder().string(), std::string(kBancoDoFilho) + "=" + db.Path(),
                               test::SeparateEngineLock()}});
    ASSERT_TRUE(test::MidwayHold::KillAt(filho, kNoMeio, kFim));
    EXPECT_EQ(Ordens(), antes) << "no order of the killed script stays";
}

}  // namespace
}  // namespace
}  // namespace pm
