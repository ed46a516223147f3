/*
 * Drives the screen that edits the list of pay items stored under one key in
 * KPX_BASE_TRUBRICAESOCIAL_VER, and checks what OK stores, which S-1010 events it asks for and
 * what it logs. The fixture seeds two keys; a test then queues its selections and dialogs, acts
 * through FormDriver and reads the tables back by SQL. Selections and expected dialogs must be
 * queued before the key or click that raises them. The last two tests form a pair:
 * RubricasInterrompidas runs RubricasFilho as a child process on its own database and kills it
 * while it stores.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>

#include "ESocialVerbasTestHost.h"
#include "platform/vekcontrols/TControleUsuario.h"
#include "support/ChildProcess.h"
#include "support/ChildScreen.h"
#include "support/MataNaValidacao.h"
#include "support/TestEngineLock.h"
#include "platform/ui/EAbort.h"
#include "platform/vekcontrols/TLogEvent.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"

namespace pm {
namespace local_frame_verbas_RubricasESocialTest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Serves three ends that must agree: the class the screen is opened by, the name the rights are
// granted on, and the BDFORM value its log entries are found by.
constexpr const char* kGeral = "TfrCadVerbasRubricaseSocial";
constexpr const char* kExclui = "Deseja realmente excluir esse registro?";

// Key 1 holds the monthly salary; key 2 the absences, so that they answer for themselves.
class RubricasESocialTest : public test::ESocialVerbasTest {
protected:
    RubricasESocialTest() {
        Grant(kGeral, TPermissoes::Todas());
        db.Insert("KPX_BASE_TRUBRICAESOCIAL", {{"BDCHAVE", 1}, {"BDDESCRICAO", "Remuneração"}});
        db.Insert("KPX_BASE_TRUBRICAESOCIAL", {{"BDCHAVE", 2}, {"BDDESCRICAO", "Faltas"}});
        db.Insert("KPX_BASE_TRUBRICAESOCIAL_VER", {{"BDCHAVE", 1}, {"BDCODVER", 1}});
        // Code 50 under key 2 is what keeps the absences out of the events when group 90018
        // changes under key 1. Without this row, the tests that expect 51 and 52 alone would have
        // to expect 50 too.
        db.Insert("KPX_BASE_TRUBRICAESOCIAL_VER", {{"BDCHAVE", 2}, {"BDCODVER", 50}});
    }

    // Reads the stored rows and not the list on the screen, so a test can tell an edit from a
    // store. Sorted by code, the result does not depend on the order in which rows were inserted.
    std::vector<int> DaChave(int chave) {
        return Codigos("select BDCODVER from KPX_BASE_TRUBRICAESOCIAL_VER where BDCHAVE = ? order by BDCODVER", {chave});
    }
    // The S-1010 events asked for, by pay item, with their state.
    std::vector<std::string> Rubricas() {
        // Sorted by the event's own BDCODIGO and not by pay item, so the expectations also fix the
        // order of the events: the test that removes a group expects 51 and 52 before 41.
        return Textos("select BDCHAVE || ':' || BDSTATUS from KPX_ESOCIAL_TARQUIVO where BDCODTIPO = ? order by BDCODIGO",
                      {kEvtS1010});
    }
    // Builds the text Rubricas() gives for an event in the generated state, so an event in another
    // state fails the comparison just as a missing one does.
    static std::string Gerada(int verba) { return std::to_string(verba) + ":" + std::to_string(kStatusEvtGerado); }
    std::vector<std::string> Auditoria() {
        // Restricted to entries of type taAlteracao for this screen, so an empty result says that
        // no change of the list was logged, not that the log is empty.
        return Textos("select BDTEXTO from TLOG_EVENTOS where BDFORM = ? and BDTIPOACAO = ? order by BDCODLOG",
                      {kGeral, static_cast<int>(taAlteracao)});
    }
};

TEST_F(RubricasESocialTest, APayItemAndAGroupAddedAndOneRemovedAskTheRubricasOfExactlyThePayItemsChanged) {
    TForm* tela = AbreLista(kGeral, "1");
    ASSERT_NE(tela, nullptr);
    FormDriver d(*tela);
    EXPECT_EQ(tela->Caption(), "Configuração de verbas para rubrica do ^eSocial");
    auto& lista = d.Get<TListView>("lvDados");
    ASSERT_EQ(lista.Count(), 1);
    EXPECT_EQ(lista.Items(0)->Caption(), "1");
    EXPECT_EQ(lista.Items(0)->SubItems()[0], "Salário mensal");

    // The group of absences stands for the absences and the delays; the absences answer for
    // themselves under key 2.
    Seleciona({"0.006.0.0.001  40 - Horas extras 50%", "0.007  90018 - Faltas e atrasos"});
    // The selection queued above is consumed here. The chosen items go after the salary, which
    // makes three rows with the first new one at index 1.
    d.KeyOn("lvDados", VK_F9);
    ASSERT_EQ(lista.Count(), 3);
    EXPECT_EQ(lista.ItemIndex(), 1) << "the first pay item chosen is selected";
    // Adding moved the selection to row 1, so the salary has to be selected again; otherwise
    // Delete would act on the overtime.
    d.SelectItem("lvDados", 0);
    dialogs.Expect(kExclui, mrYes);
    d.KeyOn("lvDados", VK_DELETE);
    ASSERT_EQ(lista.Count(), 2);
    EXPECT_EQ(lista.Items(0)->Caption(), "40");
    EXPECT_THAT(DaChave(1), ElementsAre(1)) << "nothing is stored before OK";

    d.Click("spOK");
    EXPECT_EQ(app->FindOpenForm(kGeral), nullptr) << "the screen closes once the list is stored";
    EXPECT_THAT(DaChave(1), ElementsAre(40, 90018));
    // Worked out from the difference between the stored and the edited list: 1 was removed, 40 and
    // 90018 were added. The group gives way to its pay items 50, 51 and 52, and 50 drops out
    // because key 2 holds it, which leaves 1, 40, 51 and 52.
    EXPECT_THAT(Rubricas(), ElementsAre(Gerada(1), Gerada(40), Gerada(51), Gerada(52)))
        << "the removed salary, the overtime, the delays and the rest lost by absences of the group; never the "
           "group or the absences";
    // One entry carries both lists, removed before added, with the code right-aligned in 15
    // columns. Unlike the events, the log names the group by its own code, 90018, and not by its
    // pay items.
    EXPECT_THAT(Auditoria(), ElementsAre("Lista de verbas excluídas\n"
                                         "Chave de configuração - 1\n"
                                         "Código da verba - Descrição da verba\n"
                                         "              1 - Salário mensal\n"
                                         "Lista de verbas incluídas\n"
                                         "Chave de configuração - 1\n"
                                         "Código da verba - Descrição da verba\n"
                                         "             40 - Horas extras 50%\n"
                                         "          90018 - Faltas e atrasos"));
}

TEST_F(RubricasESocialTest, RemovingAGroupAsksItsPayItemsWithoutKeysOfTheirOwnAndEachPayItemOnce) {
    // Written before the screen opens, so the group counts as stored and taking it out is a
    // removal rather than the undoing of an edit.
    db.Insert("KPX_BASE_TRUBRICAESOCIAL_VER", {{"BDCHAVE", 1}, {"BDCODVER", 90018}});
    // The overtime group has a key of its own: a pay item under it is still asked once.
    db.Insert("KPX_BASE_TRUBRICAESOCIAL_VER", {{"BDCHAVE", 2}, {"BDCODVER", 90014}});
    FormDriver d(*AbreLista(kGeral, "1"));
    ASSERT_EQ(d.Get<TListView>("lvDados").Count(), 2);
    // Row 0 is the salary and row 1 the group, the same order as their codes 1 and 90018.
    d.SelectItem("lvDados", 1);
    dialogs.Expect(kExclui, mrYes);
    d.Click("spExcluir");
    Seleciona({"0.006.0.0.002  41 - Horas extras 100%"});
    d.Click("spConsulta");
    d.Click("spOK");
    EXPECT_THAT(DaChave(1), ElementsAre(1, 41));
    // The removed group gives 51 and 52, again without 50, and the added overtime gives 41. A
    // second 41 would mean that the group under key 2 had been followed as well.
    EXPECT_THAT(Rubricas(), ElementsAre(Gerada(51), Gerada(52), Gerada(41)));
}

TEST_F(RubricasESocialTest, AnUnchangedListIsNeitherRewrittenNorLoggedNorAsked) {
    db.Execute("create table TESTE_ESCRITAS (BDCODVER integer)");
    // A deleted row has no new values and an inserted one no old values, so coalesce picks
    // whichever code exists and both kinds of write leave a row in TESTE_ESCRITAS.
    db.Execute(
        "create trigger TESTE_ESCRITAS_RUB for KPX_BASE_TRUBRICAESOCIAL_VER after insert or delete as begin insert into "
        "TESTE_ESCRITAS values (coalesce(new.BDCODVER, old.BDCODVER)); end");
    FormDriver d(*AbreLista(kGeral, "1"));
    // Removed and chosen again is the same list.
    d.SelectItem("lvDados", 0);
    dialogs.Expect(kExclui, mrYes);
    d.KeyOn("lvDados", VK_DELETE);
    Seleciona({"0.001.1.0.001  1 - Salário mensal"});
    d.KeyOn("lvDados", VK_F9);
    d.Click("spOK");
    EXPECT_EQ(app->FindOpenForm(kGeral), nullptr);
    // This count is the real proof: a delete followed by an insert of the same code would leave
    // DaChave(1) equal to {1} as well.
    EXPECT_EQ(Conta("select count(*) from TESTE_ESCRITAS"), 0);
    EXPECT_THAT(Rubricas(), IsEmpty());
    EXPECT_THAT(Auditoria(), IsEmpty());
    EXPECT_THAT(DaChave(1), ElementsAre(1));
}

TEST_F(RubricasESocialTest, AFailureAfterTheDeleteLeavesTheStoredListNoEventAndTheListAsEdited) {
    db.Execute("create exception TESTE_FALHA 'falha de teste'");
    // Fires before insert and refuses code 41 alone, so 40 can still be written and the store
    // breaks in the middle of its work.
    db.Execute(
        "create trigger TESTE_FALHA_RUB for KPX_BASE_TRUBRICAESOCIAL_VER before insert as begin if (new.BDCODVER = 41) "
        "then exception TESTE_FALHA; end");
    FormDriver d(*AbreLista(kGeral, "1"));
    Seleciona({"0.006.0.0.001  40 - Horas extras 50%", "0.006.0.0.002  41 - Horas extras 100%"});
    d.KeyOn("lvDados", VK_F9);
    dialogs.ExpectStart(TMsgDlgType::mtError, "");
    d.Click("spOK");
    // The error shown must carry the text of the database exception created above, which ties the
    // failure to the trigger and not to some other cause.
    EXPECT_THAT(dialogs.History().back().text, ::testing::HasSubstr("falha de teste"));
    ASSERT_NE(app->FindOpenForm(kGeral), nullptr) << "the screen stays open with what the person did";
    // The screen still holds 1, 40 and 41 while the table is back to 1: the rollback undoes the
    // store but not the edit.
    EXPECT_EQ(d.Get<TListView>("lvDados").Count(), 3);
    EXPECT_THAT(DaChave(1), ElementsAre(1));
    EXPECT_THAT(Rubricas(), IsEmpty());
    EXPECT_THAT(Auditoria(), IsEmpty());
}

TEST_F(RubricasESocialTest, WithoutAKeyTheScreenTellsSoAndDoesNotOpen) {
    dialogs.Expect(TMsgDlgType::mtInformation, "Não existe código de rubrica informado!");
    // The message is shown during the opening itself, which then ends in EAbort; that is why the
    // dialog is expected before the call and no open form may be found after it.
    EXPECT_THROW(AbreLista(kGeral, ""), EAbort);
    EXPECT_EQ(app->FindOpenForm(kGeral), nullptr);
}

TEST_F(RubricasESocialTest, TheSelectionOffersWhatTheListDoesNotHoldAndAddsNothingOnCancel) {
    FormDriver d(*AbreLista(kGeral, "1"));
    // Runs inside the click on spConsulta further down, while the selection is open, so its checks
    // see the list as it is offered to the person.
    modals.On("TfrConsultaVerbasCheck", [](FormDriver& s) {
        const auto& itens = s.Get<TCheckListBox>("clVerbas").Items();
        EXPECT_EQ(itens.IndexOf("0.001.1.0.001  1 - Salário mensal"), -1) << "already in the list";
        EXPECT_GE(itens.IndexOf("0.001.1.0.002  2 - Salário horista"), 0);
        EXPECT_GE(itens.IndexOf("0.007  90018 - Faltas e atrasos"), 0) << "a group stands for its pay items";
        // Ticking an item before Cancel is what gives the final count its meaning: with nothing
        // ticked, the list would stay at one row even if Cancel added the choice.
        s.Tick("clVerbas", "0.001.1.0.002  2 - Salário horista", true);
        s.Click("btCancelar");
    });
    d.Click("spConsulta");
    EXPECT_EQ(d.Get<TListView>("lvDados").Count(), 1);
}

// The child's database and schema folder: set, this binary stores a list of key 1 on it unattended.
constexpr const char* kBancoDoFilho = "PM_RUBRICAS_BANCO";

// Has no fixture, so it builds its own host, modal scripts and calling form around the database
// named in the environment. In an ordinary run the variable is unset and the test skips itself.
TEST(RubricasFilho, GravaAListaDaChave) {
    const char* banco = std::getenv(kBancoDoFilho);
    if (banco == nullptr) GTEST_SKIP() << "the child of the interruption test";
    ConnectionSettings settings;
    settings.database = banco;
    std::vector<TPackageUnit> unidades = VerbasUnits();
    for (const TPackageUnit& unit : StaffVerbaUnits()) unidades.push_back(unit);
    test::ChildScreenHost filho(settings,
                                {.usuario = {1, "Suporte", true}, .units = unidades, .empresa = 1, .referencia = 0, .rights = false});
    TOwnedPtr<TApplication>& app = filho.app;
    ModalScripts modals(*app);
    modals.On("TfrConsultaVerbasCheck", [](FormDriver& s) {
        s.Tick("clVerbas", "0.006.0.0.001  40 - Horas extras 50%", true).Click("btOK");
    });
    // Stands for the screen that calls the list: the key travels as the text of the edit edChave,
    // handed over in the list of controls given to CarregaFormParams.
    auto* origem = Create<TfrSimples_VEK>(app.get());
    origem->Show();
    auto* chave = origem->Add<TEdit_Codigo_Padrao>("edChave");
    chave->SetText("1");
    TListaObj lista;
    lista.Add(chave);
    FormDriver d(*TPackages_Padrao_VEK::CarregaFormParams(kGeral, origem, lista));
    d.KeyOn("lvDados", VK_F9).Click("spOK");
}

// Killed while its list is being stored (the pay items already replaced in its transaction, the
// first S-1010 being validated), the program leaves the list as it was and no event.
TEST(RubricasInterrompidas, AStoreKilledInTheMiddleLeavesTheStoredListAndNoEvent) {
    namespace fs = std::filesystem;
    test::TestDatabase db(test::TestDatabase::Content::Seeded);
    {
        // The block ends the transaction and commits the demonstration data before the context is
        // closed below.
        Transaction t(db.Context().Connection(), db.Context().WriteOptions());
        TDemoOpcoes opcoes;
        opcoes.colaboradores = kMinimoColaboradoresDemo;
        opcoes.competencia = TReferencia_VEK(202603);
        GeraDadosDemonstracao(t, opcoes);
        t.Commit();
    }
    db.Insert("KPX_BASE_TRUBRICAESOCIAL", {{"BDCHAVE", 1}});
    db.Insert("KPX_BASE_TRUBRICAESOCIAL_VER", {{"BDCHAVE", 1}, {"BDCODVER", 1}});
    // The child has to open this same database file, so the test lets go of its own connection
    // first; db.Context() opens it again after the kill.
    db.CloseContext();
    // The schema of the rubricas is a pipe: the child waits on it until this test has killed it.
    test::MataNaValidacao(db, "RubricasFilho.*", {std::string(kBancoDoFilho) + "=" + db.Path()}, "evtTabRubrica.xsd");
    // A fatal assertion in a helper returns from the helper alone. Without this check the test
    // would go on to read a database whose child may not have been killed at the intended point.
    if (HasFatalFailure()) return;

    DbContext& depois = db.Context();
    Transaction t(depois.Connection(), DbContext::ReadOptions());
    // The child was adding 40 to the list, so a result other than "1" would show that part of its
    // transaction had stayed.
    EXPECT_EQ(t.Query("select list(BDCODVER) from KPX_BASE_TRUBRICAESOCIAL_VER where BDCHAVE = 1").rows[0][0].AsString(), "1");
    EXPECT_EQ(t.Query("select count(*) from KPX_ESOCIAL_TARQUIVO where BDCODTIPO = ?", {kEvtS1010}).rows[0][0].AsInt32(), 0);
    EXPECT_EQ(t.Query("select count(*) from TLOG_EVENTOS where BDFORM = ?", {kGeral}).rows[0][0].AsInt32(), 0);
    t.Commit();
}

}  // namespace
}  // namespace
}  // namespace pm
