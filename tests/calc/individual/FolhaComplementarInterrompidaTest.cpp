// A program killed (SIGKILL) in the middle of the save or of the delete of a complementary payroll,
// its rows already written or removed in the transaction and its eSocial event being validated,
// leaves the complement and its events as they were.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>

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
namespace local_calc_individual_FolhaComplementarInterrompidaTest {
namespace {

// Names of the environment variables that carry the database path and the action into the child.
// The fixture sends them as name=value strings built from these same constants, so both sides stay
// in step.
constexpr const char* kBancoDoFilho = "PM_FOLHA_COMP_BANCO";
constexpr const char* kAcaoDoFilho = "PM_FOLHA_COMP_ACAO";

// The child: the complement of 02/2026 of employee 20 paid on 10/04/2026 typed, its dialog
// confirmed and saved, or deleted, as a clerk does.
TEST(FolhaComplementarFilho, GravaOuExclui) {
    // An ordinary run of the suite also picks up this test. Without both variables it skips before
    // opening a database, so it does its work only when the fixture launches it.
    const char* banco = std::getenv(kBancoDoFilho);
    const char* acao = std::getenv(kAcaoDoFilho);
    if (banco == nullptr || acao == nullptr) GTEST_SKIP() << "the child of the interruption test";
    ConnectionSettings settings;
    settings.database = banco;
    ChildScreenHost filho(settings, {.usuario = {1, "Suporte", true}, .units = CalculoIndividualUnits(), .empresa = 1});
    // The working date is pinned so the result does not depend on the clock: on 20/03/2026 the
    // reference 02/2026 is the previous month and the payment of 10/04/2026 is still ahead.
    filho.host.SetWP_DATA_ATUAL(TDateTime_VEK::FromYmd(2026, 3, 20));
    ScriptedDialogs& dialogs = filho.dialogs;
    TClassRegistry& classes = filho.classes;
    TOwnedPtr<TApplication>& app = filho.app;
    ModalScripts modals(*app);
    // Registered before the form exists, so the confirmation is already scripted when the
    // complement's dialog opens.
    modals.On("TfrDadosFolhaComplementar", [](FormDriver& m) { m.Click("spConfirmar"); });
    auto* form = dynamic_cast<TForm*>(classes.CreateInstance("TfrCalculoIndividualFolhaCompAntigo", app.get()));
    ASSERT_NE(form, nullptr);
    form->Show();
    FormDriver d(*form);
    // Only "grava" saves; any other value takes the delete branch, which the fixture reaches with
    // "exclui".
    if (std::string(acao) == "grava") {
        // The fixture stores no regular payroll for 02/2026, hence this question. Its answer is
        // queued before the typing and Ctrl+S, since nobody is there to reply.
        dialogs.Expect("Não existe folha normal calculada em 02/2026.\r\rDeseja continuar?", mrYes);
        d.Fill("edCODEMP", "1").Fill("edCODCOL", "20").Fill("edREFFN", "02/2026").Fill("edDataPagFolhaComp", "10/04/2026");
        d.Key('S', ssCtrl);
    } else {
        d.Fill("edCODEMP", "1").Fill("edCODCOL", "20").Fill("edREFFN", "02/2026").Fill("edDataPagFolhaComp", "10/04/2026");
        dialogs.Expect("Confirma a exclusão do cálculo gravado?", mrYes);
        d.Click("spExcluir");
    }
    // The kill should land inside the key press or the click above, so returning from either one
    // is a failure.
    FAIL() << "the test kills the child before it gets here";
}

class FolhaComplementarInterrompida : public ::testing::Test {
protected:
    // The child is a separate process and sees only committed data, so the employee's transaction
    // is committed here, before a test body can launch it. The termination of 20/02/2026 falls in
    // the reference being paid, and the save test waits for the termination event's schema; the
    // delete test removes this row first.
    FolhaComplementarInterrompida() {
        EmpresaDeTeste(db, 1, "Empresa de teste");
        Transaction t(db.Context().Connection(), db.Context().WriteOptions());
        TEmployeeWriter(t).Write(FolhaNormalFixture::Colaborador(20, "3000,00"), TReferencia_VEK(202001));
        t.Commit();
        db.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDCODPRES", 2},
                                        {"BDDATARESCISAO", TDateTime_VEK::FromYmd(2026, 2, 20)}, {"BDREFRESCISAO", 202602}});
    }

    // The child run with `acao` until it opens the schema `esquema` to validate its event, then killed.
    void MataNaValidacao(const char* acao, const char* esquema) {
        // The test:: qualifier is required: this member has the same name and would hide the free
        // function. The filter selects just the child test, and db.Path() makes it work on the
        // very database the fixture later counts.
        test::MataNaValidacao(db, "FolhaComplementarFilho.*", {std::string(kBancoDoFilho) + "=" + db.Path(), std::string(kAcaoDoFilho) + "=" + acao},
                              esquema);
    }
    int Conta(const std::string& sql, const DbParams& params = {}) { return db.QueryValue(sql, params).AsInt32(); }

    // Built before the constructor body that fills it, and new for each test because GoogleTest
    // creates a fixture object per test.
    TestDatabase db{TestDatabase::Content::Seeded};
};

TEST_F(FolhaComplementarInterrompida, KilledWhileSavingLeavesNoComplementAndNoEvent) {
    MataNaValidacao("grava", "evtDeslig.xsd");
    // The counts cover whole tables, so a single row left by the child's uncommitted transaction
    // would show.
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TFOLHACOMP"), 0);
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TVERBAFC"), 0);
    EXPECT_EQ(Conta("select count(*) from KPX_ESOCIAL_TARQUIVO"), 0);
    EXPECT_EQ(Conta("select count(*) from TLOG_EVENTOS"), 0);
}

TEST_F(FolhaComplementarInterrompida, KilledWhileDeletingLeavesTheComplementAndItsEventWhole) {
    // stored, with the remuneration statement that declared it sent
    db.Execute("delete from KPX_EMP_TRESCISAO");
    // The keys must match what the child types: 02/2026 becomes 202602, and the payment date
    // 10/04/2026 becomes 20260410, which also ends the statement identifier FC20260410.
    db.Insert("KPXF_EMP_TFOLHACOMP", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDREFFN", 202602}, {"BDREFFC", 20260410},
                                      {"BDDATAPAGFC", TDateTime_VEK::FromYmd(2026, 4, 10)}, {"BDIDDEMONSTRATIVO", "FC20260410"},
                                      {"BDLIQUIDO", M("264,00")}});
    db.Insert("KPXF_EMP_TVERBAFC", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDREFFN", 202602}, {"BDREFFC", 20260410},
                                    {"BDCODVER", verba::kSalario}, {"BDVALVFC", M("300,00")}});
    // Accepted and holding a receipt, with the complement's own statement identifier, so deleting
    // the complement calls for an exclusion event; that is the schema awaited below.
    db.Insert("KPX_ESOCIAL_TARQUIVO", {{"BDCODEMP", 1}, {"BDCODIGO", 900}, {"BDCODTIPO", kEvtS1200}, {"BDCODCOL", 20},
                                       {"BDSTATUS", kStatusEvtAceito}, {"BDREFARQ", 202602},
                                       {"BDRECIBO", "1.1.0000000000000000900"}, {"BDIDDEMONSTRATIVO", "FC20260410"}});
    MataNaValidacao("exclui", "evtExclusao.xsd");
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TFOLHACOMP"), 1);
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TVERBAFC"), 1);
    // The one row is the event inserted above; a second would be an exclusion that outlived the
    // rolled-back delete.
    EXPECT_EQ(Conta("select count(*) from KPX_ESOCIAL_TARQUIVO"), 1) << "no exclusion of a statement still stored";
    EXPECT_EQ(Conta("select count(*) from TLOG_EVENTOS"), 0);
}

}  // namespace
}  // namespace
}  // namespace pm::test
