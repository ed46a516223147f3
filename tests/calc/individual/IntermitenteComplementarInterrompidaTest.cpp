// A program killed (SIGKILL) in the middle of the save or of the delete of an intermittent call's
// complement, its rows already written or removed in the transaction and its eSocial event being
// validated, leaves the complement and its events as they were.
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
#include "platform/vekcontrols2/TipoEventoESocial.h"
#include "platform/veklink/THostContext.h"
#include "support/ChildScreen.h"
#include "support/FormDriver.h"
#include "support/MataNaValidacao.h"
#include "support/ScriptedDialogs.h"

namespace pm::test {
namespace local_calc_individual_IntermitenteComplementarInterrompidaTest {
namespace {

// These names are the whole contract between the parent test and its child process: the fixture
// joins them with "=" to the database path and the action, and the child reads them back with
// getenv, so both sides must go through these constants.
constexpr const char* kBancoDoFilho = "PM_COMP_INTERMITENTE_BANCO";
constexpr const char* kAcaoDoFilho = "PM_COMP_INTERMITENTE_ACAO";

// The child: the complement of call 1 of 03/2026 of employee 30 paid on 10/04/2026 typed, its
// dialog confirmed and saved, or deleted, as a clerk does.
TEST(ComplementarIntermitenteFilho, GravaOuExclui) {
    // Both variables are set only when the fixture starts this test as a child. In an ordinary run
    // of the test program one or both are null and the test skips, because it has no database to
    // work on.
    const char* banco = std::getenv(kBancoDoFilho);
    const char* acao = std::getenv(kAcaoDoFilho);
    if (banco == nullptr || acao == nullptr) GTEST_SKIP() << "the child of the interruption test";
    ConnectionSettings settings;
    settings.database = banco;
    ChildScreenHost filho(settings, {.usuario = {1, "Suporte", true}, .units = CalculoIndividualUnits(), .empresa = 1});
    filho.host.SetWP_DATA_ATUAL(TDateTime_VEK::FromYmd(2026, 4, 10));
    ModalScripts modals(*filho.app);
    // The script is registered before the fields are filled because the dialog can come up while
    // they are being typed. Kind 1 is confirmed without an agreement code, which kind 3 would
    // demand.
    modals.On("TfrDadosFolhaComplementarIntermitente", [](FormDriver& m) {
        m.Pick("cbTipoFC", "1 - Complementar");
        m.Click("spConfirmar");
    });
    auto* form = dynamic_cast<TForm*>(filho.classes.CreateInstance("TfrCalculoIndFolhaCompInterm", filho.app.get()));
    ASSERT_NE(form, nullptr);
    form->Show();
    FormDriver d(*form);
    d.Fill("edCODEMP", "1").Fill("edCODCOL", "30").Fill("edREFFN", "03/2026").Fill("edDataPagFolhaComp", "10/04/2026");
    d.Fill("edCODCONTTI", "1");
    if (std::string(acao) == "grava") {
        d.Key('S', ssCtrl);
    } else {
        // The answer is queued before the click, since the question is asked while the click is
        // still being handled.
        filho.dialogs.Expect("Confirma a exclusão do cálculo gravado?", mrYes);
        d.Click("spExcluir");
    }
    // Reached only when the save or the delete ran to its end, so a kill that never came shows as
    // a failure of the child and not as a quiet pass.
    FAIL() << "the test kills the child before it gets here";
}

// Employee 30, intermittent, terminated on 10/03/2026, his call 1 of 02/03 to 06/03 paid in its
// stored payroll.
class ComplementarIntermitenteInterrompida : public ::testing::Test {
protected:
    // Builds the state that the killed child must leave untouched. The rows are inserted directly,
    // without running a calculation, so nothing here writes events or log entries and the tests
    // can expect exact counts.
    ComplementarIntermitenteInterrompida() {
        EmpresaDeTeste(db, 1, "Empresa de teste");
        TColaboradorContrato c = FolhaNormalFixture::Colaborador(30, "60,00");
        // Hourly pay makes the fixture's 60,00 a rate per hour and not a monthly salary.
        c.tipoSalario = TTipoSalario::Horista;
        c.categoriaESocial = 111;
        Transaction t(db.Context().Connection(), db.Context().WriteOptions());
        TEmployeeWriter(t).Write(c, TReferencia_VEK(202001));
        t.Commit();
        db.Insert("KPX_EMP_TINTERMITENTE", {{"BDCODEMP", 1}, {"BDCODCOL", 30}, {"BDCODCONTTI", 1},
                                            {"BDDATAINISERVTI", TDateTime_VEK::FromYmd(2026, 3, 2)},
                                            {"BDDATAFIMSERVTI", TDateTime_VEK::FromYmd(2026, 3, 6)},
                                            {"BDDATAPAGTI", TDateTime_VEK::FromYmd(2026, 3, 10)}, {"BDHORASTI", M("40")}});
        db.Insert("KPX_EMP_TINTERMITENTE_ACEI", {{"BDCODEMP", 1}, {"BDCODCOL", 30}, {"BDCODCONTTI", 1}, {"BDCODACEITETI", 1},
                                                 {"BDDATAACEITETI", TDateTime_VEK::FromYmd(2026, 3, 1)}});
        // The termination falls in 202603, the competence being complemented, so saving the
        // complement also declares it. That declaration is the evtDeslig.xsd validation at which
        // the first test kills the child.
        db.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", 1}, {"BDCODCOL", 30}, {"BDCODPRES", 2},
                                        {"BDDATARESCISAO", TDateTime_VEK::FromYmd(2026, 3, 10)}, {"BDREFRESCISAO", 202603},
                                        {"BDDATAPAGRESCISAO", TDateTime_VEK::FromYmd(2026, 3, 10)}});
        // The screen refuses a complement when the competence has no stored payroll for the call,
        // so this header and its verba must exist before the child types anything.
        db.Insert("KPXF_EMP_TFOLHAINT", {{"BDCODEMP", 1}, {"BDCODCOL", 30}, {"BDCODCONTTI", 1}, {"BDREFFN", 202603},
                                         {"BDDATAPGTOFN", TDateTime_VEK::FromYmd(2026, 3, 10)}, {"BDLIQUIDO", M("2200,00")}});
        db.Insert("KPXF_EMP_TVERBAINT", {{"BDCODEMP", 1}, {"BDCODCOL", 30}, {"BDCODCONTTI", 1}, {"BDREFFN", 202603},
                                         {"BDCODVER", verba::kSalarioHorista}, {"BDVALVFN", M("2000,00")}});
    }

    // Runs the child test against this fixture's database file and has it killed when the given
    // schema is validated. The test:: prefix is needed because the unqualified name would find
    // this member and hide the support function.
    void MataNaValidacao(const char* acao, const char* esquema) {
        test::MataNaValidacao(db, "ComplementarIntermitenteFilho.*",
                              {std::string(kBancoDoFilho) + "=" + db.Path(), std::string(kAcaoDoFilho) + "=" + acao}, esquema);
    }
    int Conta(const std::string& sql) { return db.QueryValue(sql).AsInt32(); }

    // Member initialisation precedes the constructor's body, so the database is ready when the
    // rows are inserted. Each test gets a fixture, and so a database, of its own.
    TestDatabase db{TestDatabase::Content::Seeded};
};

TEST_F(ComplementarIntermitenteInterrompida, KilledWhileSavingLeavesNoComplementAndNoEvent) {
    MataNaValidacao("grava", "evtDeslig.xsd");
    // The fixture stores no row in any of these five tables, so zero means that the header,
    // verbas, details, event and log entry of the interrupted save all vanished together.
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TFOLHACOMPINT"), 0);
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TVERBAFCINT"), 0);
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TVERBAFCINT_DET"), 0);
    EXPECT_EQ(Conta("select count(*) from KPX_ESOCIAL_TARQUIVO"), 0);
    EXPECT_EQ(Conta("select count(*) from TLOG_EVENTOS"), 0);
}

TEST_F(ComplementarIntermitenteInterrompida, KilledWhileDeletingLeavesTheComplementAndItsEventWhole) {
    // This scenario has a kEvtS1200 already accepted for the complement, so the fixture's
    // termination, which would bring a termination event of its own, is taken out.
    db.Execute("delete from KPX_EMP_TRESCISAO");
    db.Insert("KPXF_EMP_TFOLHACOMPINT", {{"BDCODEMP", 1}, {"BDCODCOL", 30}, {"BDCODCONTTI", 1}, {"BDREFFN", 202603},
                                         {"BDREFFC", 20260410}, {"BDDATAPAGFC", TDateTime_VEK::FromYmd(2026, 4, 10)},
                                         {"BDCODTIPOFC", 1}, {"BDIDDEMONSTRATIVO", "FCI20260410"}, {"BDLIQUIDO", M("200,00")}});
    db.Insert("KPXF_EMP_TVERBAFCINT", {{"BDCODEMP", 1}, {"BDCODCOL", 30}, {"BDCODCONTTI", 1}, {"BDREFFN", 202603},
                                       {"BDREFFC", 20260410}, {"BDCODVER", verba::kSalarioHorista}, {"BDVALVFC", M("200,00")}});
    // The event is accepted, has a receipt and bears the same BDIDDEMONSTRATIVO as the complement.
    // Deleting the complement therefore has to produce an exclusion event, and its evtExclusao.xsd
    // validation is where the child is killed.
    db.Insert("KPX_ESOCIAL_TARQUIVO", {{"BDCODEMP", 1}, {"BDCODIGO", 900}, {"BDCODTIPO", kEvtS1200}, {"BDCODCOL", 30},
                                       {"BDSTATUS", kStatusEvtAceito}, {"BDREFARQ", 202603},
                                       {"BDRECIBO", "1.1.0000000000000000900"}, {"BDIDDEMONSTRATIVO", "FCI20260410"}});
    MataNaValidacao("exclui", "evtExclusao.xsd");
    // One row in each table proves both halves: the complement's removed rows are back, and no
    // exclusion event was left beside the accepted one, which would make the event count 2.
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TFOLHACOMPINT"), 1);
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TVERBAFCINT"), 1);
    EXPECT_EQ(Conta("select count(*) from KPX_ESOCIAL_TARQUIVO"), 1) << "no exclusion of a statement still stored";
    EXPECT_EQ(Conta("select count(*) from TLOG_EVENTOS"), 0);
}

}  // namespace
}  // namespace
}  // namespace pm::test
