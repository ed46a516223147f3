// A program killed (SIGKILL) in the middle of the save or of the delete of an agreement's
// complement over several competences, its rows already written or removed in the transaction and
// its eSocial event being validated, leaves every competence of the complement as it was.
#include <cstdlib>

#include <gtest/gtest.h>

#include "calc/individual/CalculoIndividualUnits.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo_Fixture.h"
#include "platform/ui/Events.h"
#include "platform/ui/ScreenModel.h"
#include "platform/vekcontrols/TClassRegistry.h"
#include "platform/vekcontrols/TControleUsuario.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"
#include "platform/veklink/THostContext.h"
#include "support/ChildScreen.h"
#include "support/MataNaValidacao.h"
#include "support/FormDriver.h"
#include "support/ScriptedDialogs.h"

namespace pm::test {
namespace local_calc_individual_FolhaComplementarAgrupadaInterrompidaTest {
namespace {

// Each interruption test prepares a database and has the child test run on it in a process of its
// own, with the database path and the action passed in environment variables. The child works the
// screen as far as the save or the delete and is killed there, while the parent then counts rows
// over its own connection. What the child wrote without committing must not show in those counts.
// The fixture's rows therefore have to be in place before the child starts, and the counts make
// sense only after it has died.
constexpr const char* kBancoDoFilho = "PM_FOLHA_COMP_AGRUPADA_BANCO";
constexpr const char* kAcaoDoFilho = "PM_FOLHA_COMP_AGRUPADA_ACAO";

// The child: agreement 7 of employee 20 (11/2025 to 12/2025, paid on 20/12/2025) typed, its dialog
// confirmed and saved, or deleted, as a clerk does.
TEST(FolhaComplementarAgrupadaFilho, GravaOuExclui) {
    const char* banco = std::getenv(kBancoDoFilho);
    const char* acao = std::getenv(kAcaoDoFilho);
    // In an ordinary run of the whole suite neither variable is set, so this test skips itself
    // instead of touching a database.
    if (banco == nullptr || acao == nullptr) GTEST_SKIP() << "the child of the interruption test";
    ConnectionSettings settings;
    settings.database = banco;
    ChildScreenHost filho(settings, {.usuario = {1, "Suporte", true}, .units = CalculoIndividualUnits(), .empresa = 1});
    filho.host.SetWP_DATA_ATUAL(TDateTime_VEK::FromYmd(2025, 12, 20));
    ScriptedDialogs& dialogs = filho.dialogs;
    TOwnedPtr<TApplication>& app = filho.app;
    ModalScripts modals(*app);
    // The script is registered before any field is filled, because the dialog opens during the
    // typing and has to find its answer ready.
    modals.On("TfrDadosFolhaComplementar", [](FormDriver& m) { m.Click("spConfirmar"); });
    auto* form = dynamic_cast<TForm*>(filho.classes.CreateInstance("TfrCalculoIndividualFolhaComp", app.get()));
    ASSERT_NE(form, nullptr);
    form->Show();
    FormDriver d(*form);
    // No competence or payment date is typed: the row of agreement 7 written by the fixture holds
    // both, 11/2025 to 12/2025 and 20/12/2025.
    d.Fill("edCODEMP", "1").Fill("edCODCOL", "20").PickIndex("cbTipoFC", 1).Fill("edCODACCONV", "7");
    if (std::string(acao) == "grava") {
        d.Key('S', ssCtrl);
    } else {
        // The answer is queued before the click that raises the question. Any action other than
        // "grava" takes this branch.
        dialogs.Expect("Confirma a exclusão do cálculo gravado?", mrYes);
        d.Click("spExcluir");
    }
    // Reached only when the kill did not happen, so a save or delete that ran to its end cannot
    // pass for an interrupted one.
    FAIL() << "the test kills the child before it gets here";
}

class FolhaComplementarAgrupadaInterrompida : public ::testing::Test {
protected:
    FolhaComplementarAgrupadaInterrompida() {
        EmpresaDeTeste(db, 1, "Empresa de teste");
        // The employee has to be committed, since the child reads the database through another
        // connection.
        Transaction t(db.Context().Connection(), db.Context().WriteOptions());
        TEmployeeWriter(t).Write(FolhaNormalFixture::Colaborador(20, "3000,00"), TReferencia_VEK(202001));
        t.Commit();
        // The termination of 10/12/2025 falls in 12/2025, the last competence of the agreement,
        // which is what makes the save ask for a termination event, the one whose schema the
        // saving test waits for.
        db.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDCODPRES", 2},
                                        {"BDDATARESCISAO", TDateTime_VEK::FromYmd(2025, 12, 10)}, {"BDREFRESCISAO", 202512}});
        db.Insert("KPX_EMP_TACCONV", {{"BDCODEMP", 1}, {"BDCODACCONV", 7}, {"BDDESCACCONV", "Dissídio"}, {"BDTIPOFC", 3},
                                      {"BDCODTPACCONV", 1}, {"BDDTACCONV", TDateTime_VEK::FromYmd(2025, 12, 1)},
                                      {"BDDTEFACCONV", TDateTime_VEK::FromYmd(2025, 11, 1)},
                                      {"BDDTEFACCONVFIM", TDateTime_VEK::FromYmd(2025, 12, 1)},
                                      {"BDCOMPACCONV", TDateTime_VEK::FromYmd(2025, 12, 20)}, {"BDPAGAMENTO", 3}});
    }

    void MataNaValidacao(const char* acao, const char* esquema) {
        // The qualifier is required: inside the class the bare name finds this two-argument
        // member, which hides the support function.
        test::MataNaValidacao(db, "FolhaComplementarAgrupadaFilho.*",
                              {std::string(kBancoDoFilho) + "=" + db.Path(), std::string(kAcaoDoFilho) + "=" + acao}, esquema);
    }
    int Conta(const std::string& sql, const DbParams& params = {}) { return db.QueryValue(sql, params).AsInt32(); }

    // Although declared last, it is built before the constructor body that uses it, and each test
    // gets a new one.
    TestDatabase db{TestDatabase::Content::Seeded};
};

TEST_F(FolhaComplementarAgrupadaInterrompida, KilledWhileSavingLeavesNoCompetenceAndNoEvent) {
    MataNaValidacao("grava", "evtDeslig.xsd");
    // The tables held no complement before, so one competence left behind would already give 1
    // here.
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TFOLHACOMP"), 0);
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TVERBAFC"), 0);
    EXPECT_EQ(Conta("select count(*) from KPX_ESOCIAL_TARQUIVO"), 0);
    EXPECT_EQ(Conta("select count(*) from TLOG_EVENTOS"), 0);
}

TEST_F(FolhaComplementarAgrupadaInterrompida, KilledWhileDeletingLeavesEveryCompetenceAndTheEventWhole) {
    // The deletion is to be stopped at the exclusion of a remuneration event, so the fixture's
    // termination goes first.
    db.Execute("delete from KPX_EMP_TRESCISAO");
    // Both competences share the payment key 20251220 and the range 202511 to 202512, which makes
    // them one complement: two headers and two verba rows.
    for (int mes : {202511, 202512}) {
        db.Insert("KPXF_EMP_TFOLHACOMP", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDREFFN", mes}, {"BDREFFC", 20251220},
                                          {"BDDATAPAGFC", TDateTime_VEK::FromYmd(2025, 12, 20)}, {"BDREFFNINI", 202511},
                                          {"BDREFFNFIM", 202512}, {"BDCODTIPOFC", 3}, {"BDCODACCONV", 7},
                                          {"BDIDDEMONSTRATIVO", "FC20251220"}, {"BDLIQUIDO", M("158,40")}});
        db.Insert("KPXF_EMP_TVERBAFC", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDREFFN", mes}, {"BDREFFC", 20251220},
                                        {"BDCODVER", verba::kSalario}, {"BDVALVFC", M("180,00")}});
    }
    // The event is stored as accepted, with a receipt and the statement FC20251220 of the headers,
    // so deleting the complement has something to exclude.
    db.Insert("KPX_ESOCIAL_TARQUIVO", {{"BDCODEMP", 1}, {"BDCODIGO", 900}, {"BDCODTIPO", kEvtS1200}, {"BDCODCOL", 20},
                                       {"BDSTATUS", kStatusEvtAceito}, {"BDREFARQ", 202512},
                                       {"BDRECIBO", "1.1.0000000000000000900"}, {"BDIDDEMONSTRATIVO", "FC20251220"}});
    MataNaValidacao("exclui", "evtExclusao.xsd");
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TFOLHACOMP"), 2);
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TVERBAFC"), 2);
    // The accepted event alone remains; an exclusion event that outlived the kill would make it 2.
    EXPECT_EQ(Conta("select count(*) from KPX_ESOCIAL_TARQUIVO"), 1);
    EXPECT_EQ(Conta("select count(*) from TLOG_EVENTOS"), 0);
}

}  // namespace
}  // namespace
}  // namespace pm::test
