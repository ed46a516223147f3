// A program killed (SIGKILL) in the middle of the save or of the delete of a call's payroll, its
// rows already written or removed in the transaction and its eSocial event being validated, leaves
// the payroll and its events as they were.
#include <gtest/gtest.h>

#include <cstdlib>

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
#include "support/FormDriver.h"
#include "support/MataNaValidacao.h"
#include "support/ScriptedDialogs.h"

namespace pm::test {
namespace local_calc_individual_IntermitenteInterrompidaTest {
namespace {

// Two environment variables link the halves of the test. A fixture test prepares the database and
// hands the child's test filter, the variables and a schema name to test::MataNaValidacao; the
// child opens that same database, drives the real screen and dies while the event is validated
// against that schema. The parent then counts rows in its own database, so whatever it finds is
// what the killed process had committed.
constexpr const char* kBancoDoFilho = "PM_INTERMITENTE_BANCO";
constexpr const char* kAcaoDoFilho = "PM_INTERMITENTE_ACAO";

// The child: call 1 of March 2026 of employee 30 typed and saved, or deleted, as a clerk does.
TEST(IntermitenteFilho, GravaOuExclui) {
    const char* banco = std::getenv(kBancoDoFilho);
    const char* acao = std::getenv(kAcaoDoFilho);
    // In an ordinary run of the suite neither variable is set, so the child is skipped and touches
    // no database.
    if (banco == nullptr || acao == nullptr) GTEST_SKIP() << "the child of the interruption test";
    ConnectionSettings settings;
    settings.database = banco;
    ChildScreenHost filho(settings, {.usuario = {1, "Suporte", true}, .units = CalculoIndividualUnits(), .empresa = 1});
    // Fixes the program's date inside the competence, so the run does not depend on the machine's
    // clock.
    filho.host.SetWP_DATA_ATUAL(TDateTime_VEK::FromYmd(2026, 3, 20));
    auto* form = dynamic_cast<TForm*>(filho.classes.CreateInstance("TfrCalculoIndividualIntermitente", filho.app.get()));
    ASSERT_NE(form, nullptr);
    form->Show();
    FormDriver d(*form);
    // The payment date is the call's own BDDATAPAGTI; one before the call's end, 06/03, would be
    // refused and the grid kept closed.
    d.Fill("edCODEMP", "1").Fill("edCODCOL", "30").Fill("edREFFN", "03/2026").Fill("edCODCONTTI", "1").Fill("dtPagto",
                                                                                                           "10/03/2026");
    // Only "grava" saves; whatever else is given deletes.
    if (std::string(acao) == "grava") {
        d.Key('S', ssCtrl);
    } else {
        // The answer is queued before the click, because the question comes up while the click is
        // being handled.
        filho.dialogs.Expect("Confirma a exclusão do cálculo gravado?", mrYes);
        d.Click("spExcluir");
    }
    // Reached only if the kill did not happen: the child then fails instead of passing as if
    // interrupted.
    FAIL() << "the test kills the child before it gets here";
}

// Employee 30, intermittent, terminated on 10/03/2026, with his accepted call 1 from 02/03 to 06/03.
class IntermitenteInterrompida : public ::testing::Test {
protected:
    IntermitenteInterrompida() {
        EmpresaDeTeste(db, 1, "Empresa de teste");
        TColaboradorContrato c = FolhaNormalFixture::Colaborador(30, "60,00");
        // Hourly pay and category 111 make him intermittent; the screen turns other contracts away
        // at the employee field.
        c.tipoSalario = TTipoSalario::Horista;
        c.categoriaESocial = 111;
        Transaction t(db.Context().Connection(), db.Context().WriteOptions());
        TEmployeeWriter(t).Write(c, TReferencia_VEK(202001));
        // The employee is committed before the rows below that refer to him.
        t.Commit();
        db.Insert("KPX_EMP_TINTERMITENTE", {{"BDCODEMP", 1}, {"BDCODCOL", 30}, {"BDCODCONTTI", 1},
                                            {"BDDATAINISERVTI", TDateTime_VEK::FromYmd(2026, 3, 2)},
                                            {"BDDATAFIMSERVTI", TDateTime_VEK::FromYmd(2026, 3, 6)},
                                            {"BDDATAPAGTI", TDateTime_VEK::FromYmd(2026, 3, 10)}, {"BDHORASTI", M("40")}});
        db.Insert("KPX_EMP_TINTERMITENTE_ACEI", {{"BDCODEMP", 1}, {"BDCODCOL", 30}, {"BDCODCONTTI", 1}, {"BDCODACEITETI", 1},
                                                 {"BDDATAACEITETI", TDateTime_VEK::FromYmd(2026, 3, 1)}});
        // Terminated in the competence of the call, so saving its payroll also requests the
        // termination event, whose validation is the moment of the kill.
        db.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", 1}, {"BDCODCOL", 30}, {"BDCODPRES", 2},
                                        {"BDDATARESCISAO", TDateTime_VEK::FromYmd(2026, 3, 10)}, {"BDREFRESCISAO", 202603},
                                        {"BDDATAPAGRESCISAO", TDateTime_VEK::FromYmd(2026, 3, 10)}});
    }

    void MataNaValidacao(const char* acao, const char* esquema) {
        // Qualified with test:: because this member hides the function of the same name.
        test::MataNaValidacao(db, "IntermitenteFilho.*",
                              {std::string(kBancoDoFilho) + "=" + db.Path(), std::string(kAcaoDoFilho) + "=" + acao}, esquema);
    }
    int Conta(const std::string& sql) { return db.QueryValue(sql).AsInt32(); }

    // gtest builds a new fixture for each test, so the rows of one never reach the other.
    TestDatabase db{TestDatabase::Content::Seeded};
};

TEST_F(IntermitenteInterrompida, KilledWhileSavingLeavesNoPayrollAndNoEvent) {
    MataNaValidacao("grava", "evtDeslig.xsd");
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TFOLHAINT"), 0);
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TVERBAINT"), 0);
    EXPECT_EQ(Conta("select count(*) from KPX_ESOCIAL_TARQUIVO"), 0);
    EXPECT_EQ(Conta("select count(*) from TLOG_EVENTOS"), 0);
}

TEST_F(IntermitenteInterrompida, KilledWhileDeletingLeavesThePayrollAndItsEventWhole) {
    // With the termination gone, the S-1200 stored below is the worker's only event.
    db.Execute("delete from KPX_EMP_TRESCISAO");
    // Stored directly rather than through the screen, so the state before the kill is known
    // exactly: one payroll, one verba, one event.
    db.Insert("KPXF_EMP_TFOLHAINT", {{"BDCODEMP", 1}, {"BDCODCOL", 30}, {"BDCODCONTTI", 1}, {"BDREFFN", 202603},
                                     {"BDDATAPGTOFN", TDateTime_VEK::FromYmd(2026, 3, 10)}, {"BDIDDEMONSTRATIVO", "INT1"},
                                     {"BDLIQUIDO", M("3129,93")}});
    db.Insert("KPXF_EMP_TVERBAINT", {{"BDCODEMP", 1}, {"BDCODCOL", 30}, {"BDCODCONTTI", 1}, {"BDREFFN", 202603},
                                     {"BDCODVER", 2}, {"BDVALVFN", M("2400,00")}});
    // Accepted and carrying the payroll's statement id, INT1, so deleting the payroll asks for an
    // S-3000 against it, validated with evtExclusao.xsd.
    db.Insert("KPX_ESOCIAL_TARQUIVO", {{"BDCODEMP", 1}, {"BDCODIGO", 900}, {"BDCODTIPO", kEvtS1200}, {"BDCODCOL", 30},
                                       {"BDSTATUS", kStatusEvtAceito}, {"BDREFARQ", 202603},
                                       {"BDRECIBO", "1.1.0000000000000000900"}, {"BDIDDEMONSTRATIVO", "INT1"}});
    MataNaValidacao("exclui", "evtExclusao.xsd");
    // A delete that had gone through would leave 0 payrolls, 0 verbas and 2 events, the S-1200 and
    // its S-3000; 1, 1 and 1 show that it was undone as a whole.
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TFOLHAINT"), 1);
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TVERBAINT"), 1);
    EXPECT_EQ(Conta("select count(*) from KPX_ESOCIAL_TARQUIVO"), 1) << "no exclusion of a statement still stored";
    EXPECT_EQ(Conta("select count(*) from TLOG_EVENTOS"), 0);
}

}  // namespace
}  // namespace
}  // namespace pm::test
