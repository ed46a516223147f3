// A program killed (SIGKILL) in the middle of the deletion of a collective vacation of 500
// employees, its portal rows and the first vacations already removed in the transaction and the
// exclusion of a leave being validated, leaves every row and event as it was.
#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo_Fixture.h"
#include "platform/staff/employees/TEmployeeWriter.h"
#include "platform/ui/ScreenModel.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TTreeNode.h"
#include "platform/ui/TTreeView.h"
#include "platform/vekcontrols/TClassRegistry.h"
#include "platform/ui/TMenuItem.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"
#include "platform/veklink/THostContext.h"
#include "records/ConsultasCalculosUnits.h"
#include "records/TfrConsultaFeriasColetivas.h"
#include "support/ChildScreen.h"
#include "support/FormDriver.h"
#include "support/MataNaValidacao.h"
#include "support/ScriptedDialogs.h"

namespace pm::test {
namespace local_records_ConsultaFeriasColetivasInterrompidaTest {
namespace {

// Names the environment variable that carries the database path to the child process. Its presence
// is also the signal that the child's test should really run.
constexpr const char* kBancoDoFilho = "PM_FERIAS_COLETIVAS_BANCO";
// The number of employees seeded, and so the count expected afterwards in each table that gets one
// row per employee.
constexpr int kColaboradores = 500;

// The child: the whole start of the company deleted from the consult, as a clerk does.
TEST(ConsultaFeriasColetivasFilho, Exclui) {
    const char* banco = std::getenv(kBancoDoFilho);
    // In an ordinary run of the suite the variable is absent and this test is skipped; it does its
    // work only when started by the interruption test.
    if (banco == nullptr) GTEST_SKIP() << "the child of the interruption test";
    ConnectionSettings settings;
    settings.database = banco;
    ChildScreenHost filho(settings, {.usuario = {1, "Suporte", true}, .units = ConsultasCalculosUnits(), .empresa = 1});
    auto* tela = dynamic_cast<TfrConsultaFeriasColetivas*>(filho.classes.CreateInstance("TfrConsultaFeriasColetivas", filho.app.get()));
    ASSERT_NE(tela, nullptr);
    tela->Show();
    // Widens the scope to all months, so the vacation of July 2026 is listed whatever month the
    // screen starts on.
    tela->pmiTodosOsMeses->Click();
    TTreeNode* empresa = tela->tvGrupos->Items().GetFirstNode();
    ASSERT_NE(empresa, nullptr);
    tela->tvGrupos->UserExpandNode(empresa, true);
    // The node selected is the start of the vacation, directly under the company, so the deletion
    // covers all its employees and not a single one.
    tela->tvGrupos->UserSelectNode(empresa->GetFirstChild());
    // The answer is queued before the click, because the question is asked while the click is
    // still running.
    filho.dialogs.Expect("deseja realmente excluir estas férias coletivas?", mrYes);
    tela->spExcluir->Click();
    // Reached only if the deletion returns, which would mean the kill never happened.
    FAIL() << "the test kills the child before it gets here";
}

// Company 1 with 500 employees on the collective vacation of 20 days from 06/07/2026, each with
// his vacation, its verba, its portal row and its leave accepted by the government.
class ConsultaFeriasColetivasInterrompida : public ::testing::Test {
protected:
    ConsultaFeriasColetivasInterrompida() {
        EmpresaDeTeste(db, 1, "Empresa de teste");
        Transaction t(db.Context().Connection(), db.Context().WriteOptions());
        TEmployeeWriter escritor(t);
        // Both ends count: 6 to 25 July is 20 days, the figure written in the inserts below.
        const TDateTime_VEK inicio = TDateTime_VEK::FromYmd(2026, 7, 6), fim = TDateTime_VEK::FromYmd(2026, 7, 25);
        const TDateTime_VEK periodo = TDateTime_VEK::FromYmd(2025, 2, 3);
        for (int codigo = 1; codigo <= kColaboradores; ++codigo) {
            TColaboradorContrato c = FolhaNormalFixture::Colaborador(codigo, "3000,00");
            // The offset gives each employee a different CPF, from 1001 to 1500 before formatting.
            c.cpf = FolhaNormalFixture::Cpf(1000 + codigo);
            escritor.Write(c, TReferencia_VEK(202001));
            // Company, employee, start of the acquisition period and vacation number: the key that
            // ties the vacation to its collective, verba and portal rows.
            const DbParams chave{1, codigo, periodo, 1};
            t.Execute("insert into KPX_EMP_TFERIAS (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDFIMPERAQUISFE, "
                      "BDINIPERGOZOFE, BDFIMPERGOZOFE, BDQTDGOZOFE, BDCOLETIVASFE) values (?, ?, ?, ?, ?, ?, ?, 20, 'TRUE')",
                      {1, codigo, periodo, 1, TDateTime_VEK::FromYmd(2026, 2, 2), inicio, fim});
            t.Execute("insert into KPX_EMP_TFERIAS_COLETIVAS (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDINIFER, "
                      "BDQTDDIAS, BDFIMFER) values (?, ?, ?, ?, ?, 20, ?)",
                      {1, codigo, periodo, 1, inicio, fim});
            t.Execute("insert into KPXF_EMP_TVERBAFE (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDCODVER, BDVALVFE) "
                      "values (?, ?, ?, ?, 1, 2000)",
                      chave);
            t.Execute("insert into KPXF_EMP_NORDA_FERIAS (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE) values (?, ?, ?, ?)",
                      chave);
            // The receipt is "1.1." and 19 digits, the employee's code padded with zeros on the
            // left: code 7 gets 18 zeros before it, code 500 gets 16. Each event thus has its own
            // receipt.
            t.Execute("insert into KPX_ESOCIAL_TARQUIVO (BDCODEMP, BDCODIGO, BDCODTIPO, BDCODCOL, BDSTATUS, BDREFARQ, "
                      "BDDATAEVENTO, BDRECIBO) values (1, next value for GEN_KPX_ESOCIAL_TARQUIVO, ?, ?, ?, 202607, ?, ?)",
                      {kEvtS2230, codigo, kStatusEvtAceito, inicio, "1.1." + std::string(19 - std::to_string(codigo).size(), '0') +
                                                                        std::to_string(codigo)});
        }
        // The child is another process with its own connection, so it can see the rows only once
        // they are committed.
        t.Commit();
    }
    int Conta(const std::string& sql) { return db.QueryValue(sql).AsInt32(); }

    TestDatabase db{TestDatabase::Content::Seeded};
};

TEST_F(ConsultaFeriasColetivasInterrompida, KilledWhileDeletingLeavesEveryRowAndEventAsItWas) {
    // The child is started with the filter for its test and this database's path in its
    // environment. The schema named last, that of the exclusion event, marks the validation at
    // which it is killed, with the deletion's transaction still open.
    test::MataNaValidacao(db, "ConsultaFeriasColetivasFilho.*", {std::string(kBancoDoFilho) + "=" + db.Path()},
                          "evtExclusao.xsd");
    EXPECT_EQ(Conta("select count(*) from KPX_EMP_TFERIAS_COLETIVAS"), kColaboradores);
    EXPECT_EQ(Conta("select count(*) from KPX_EMP_TFERIAS"), kColaboradores);
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TVERBAFE"), kColaboradores);
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_NORDA_FERIAS"), kColaboradores) << "the portal rows went first";
    // An exclusion is an event of its own, so a request that survived the kill would raise this
    // count above 500.
    EXPECT_EQ(Conta("select count(*) from KPX_ESOCIAL_TARQUIVO"), kColaboradores) << "no exclusion requested";
    // The seeding writes no log entry, so one found here could come only from the interrupted
    // deletion.
    EXPECT_EQ(Conta("select count(*) from TLOG_EVENTOS"), 0);
}

}  // namespace
}  // namespace
}  // namespace pm::test
