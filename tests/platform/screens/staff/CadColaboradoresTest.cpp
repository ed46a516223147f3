/*
 * Drives the employee register as a user would, typing into fields and pressing keys, then
 * compares the screen with the rows and audit entries left in the database. The fixture prepares
 * permissions, companies and lookup codes; Valor and Log read the outcome back, and Colaborador
 * stores an employee without going through the screen. Dialog answers and the consult's handler
 * are set up before the action that triggers them. Two tests hold a table to make a save fail
 * halfway and check that nothing of it remains.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include <string>
#include <vector>

#include "platform/db/DbContext.h"
#include "platform/db/Transaction.h"
#include "platform/screens/staff/TfrCadColaboradores.h"
#include "platform/screens/staff/TfrConsultaColCon.h"
#include "platform/staff/employees/TEmployeeWriter.h"
#include "support/DbScreenTest.h"
#include "support/HeldTable.h"
#include "platform/db/DbRows.h"

namespace pm {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

const TPermissoes kTodas{TPrivilegio::Inclusao, TPrivilegio::Alteracao, TPrivilegio::Exclusao, TPrivilegio::Consulta};

class CadColaboradoresTest : public test::DbScreenTest {
protected:
    // The lookup rows give the category and kinship codes typed in the tests a description to
    // show. Companies 1 and 2 exist and 9 does not, which the refusal test relies on.
    void SetUp() override {
        Grant("TfrCadColaboradores", kTodas);
        // F9 on the employee code opens this class, so it has to be registered before a screen
        // asks for it.
        classes.RegisterUnit(ClassUnit<TfrConsultaColCon>("uConsultaColCon", TClassKind::Consult, "Consulta de colaboradores"));
        for (int empresa : {1, 2}) db.Insert("TEMPRESAS", {{"BDCODEMP", empresa}});
        db.Insert("KPX_ESOCIAL_TCATEGORIA", {{"BDCODIGO", 101}, {"BDDESCRICAO", "Empregado - Geral"}, {"BDCATEGORIACOL", 1}});
        db.Insert("KPX_TTIPO_DEP_ESOCIAL", {{"BDCODTIPODEP", 3}, {"BDCODESOCIAL", 3}, {"BDDESCTIPODEP", "Filho(a) ou enteado(a)"}});
    }
    // Null becomes a visible marker, so a failed comparison tells it apart from an empty text.
    std::string Valor(const std::string& sql) {
        DbValue v = db.QueryValue(sql);
        return v.IsNull() ? "<null>" : v.AsString();
    }
    // Returns one "type text" string per audit entry on the employee table, oldest first, so tests
    // can compare by position.
    std::vector<std::string> Log() {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        DbRows rows = t.Query("select BDTIPOACAO, BDTEXTO from TLOG_EVENTOS where BDTABELA = 'KPX_EMP_TCOLCON' order by BDCODLOG");
        std::vector<std::string> out;
        for (const auto& row : rows.rows) out.push_back(row[0].AsString() + " " + row[1].AsString());
        return out;
    }
    // Stores an employee through the writer, admitted on 4 August 2025 and with reference 202508,
    // the same month. The code is unique only within a company.
    void Colaborador(int empresa, int codigo, const char* nome, const char* cpf) {
        TColaboradorContrato c;
        c.empresa = empresa;
        c.codigo = codigo;
        c.nome = nome;
        c.cpf = cpf;
        c.admissao = TDateTime_VEK::FromYmd(2025, 8, 4);
        c.salario = Currency::FromInteger(1800);
        Transaction t(db.Context().Connection(), db.Context().WriteOptions());
        TEmployeeWriter(t).Write(c, TReferencia_VEK(202508));
        // The writer works inside the caller's transaction, so the rows reach the screen's own
        // transactions only after this commit.
        t.Commit();
    }
};

// Follows one employee through creation, a raise in the next month and a first dependant, each
// step building on the rows of the one before.
TEST_F(CadColaboradoresTest, ANewEmployeeIsTypedCheckedSavedChangedLaterAndGetsADependant) {
    auto* tela = Open<TfrCadColaboradores>();
    FormDriver d(*tela);
    EXPECT_EQ(tela->Caption(), "Cadastro de colaboradores");
    EXPECT_EQ(d.Text("edCODEMP"), "1") << "the host's company";
    d.Fill("edCODEMP", "1").Fill("edCODCOL", "12");
    // Code 12 is not stored for company 1, so the screen goes into inclusion.
    EXPECT_EQ(tela->fcColaborador->Estado(), TEstadoRegistro::Inclusao);
    d.Fill("edNOMCOL", "Joana Prado Siqueira");

    // A wrong check digit is refused naming the CPF, and the CPF keeps the focus.
    dialogs.Expect(TMsgDlgType::mtWarning, "O CPF 529.982.247-26 é inválido: confira os dígitos verificadores.");
    // The digits 529982247 call for 25: with the first check digit 2, the second weighted sum is
    // 347, 347 mod 11 is 6, and 11 - 6 = 5. Hence 26 fails on its last digit alone.
    d.Fill("edCPFCOL", "52998224726");
    EXPECT_EQ(d.FocusedName(), "edCPFCOL");
    // The number is accepted with its punctuation too, and the date is typed as day, month and
    // year without separators: 2 March 2026.
    d.Fill("edCPFCOL", "529.982.247-25").Fill("dtDATAADMCOL", "02032026").Fill("edSALBASECOL", "1621");
    d.Pick("cbTIPOCOL", "Mensalista").Fill("edHORASSEMANAISCOL", "44").Fill("edCATEGORIAESOCIAL", "101");
    EXPECT_EQ(tela->edCATEGORIAESOCIAL->Descricao(), "Empregado - Geral");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    // Once saved, the record exists, so another save would be a change and not a second inclusion.
    EXPECT_EQ(tela->fcColaborador->Estado(), TEstadoRegistro::Alteracao);
    EXPECT_EQ(Valor("select BDCPFCOL from KPX_EMP_TCOLCON where BDCODEMP = 1 and BDCODCOL = 12"), "52998224725");
    EXPECT_EQ(Valor("select BDNOMCOL from KPX_EMP_TCOLCON_CAD where BDCODCOL = 12 and BDREFCOL = 202603"), "Joana Prado Siqueira");
    // The salary is dated from the admission day, while the name above is kept by month.
    EXPECT_EQ(Valor("select BDSALBASECOL from KPX_EMP_TCOLCON_CALCDIA where BDCODCOL = 12 and BDDATACOL = '2026-03-02'"), "1621");
    // The 44 hours a week are stored as 220 a month, five times as many.
    EXPECT_EQ(Valor("select BDHORASMENSAISCOL from KPXF_EMP_TCOL_CALC where BDCODCOL = 12"), "220") << "44 weekly hours";
    d.Close();

    // A month later: the record comes back as stored and a raise holds from April on.
    host.SetWP_REFERENCIA(202604);
    // The earlier form is closed, so both the form and its driver are new; the working reference
    // was moved on before opening.
    tela = Open<TfrCadColaboradores>();
    FormDriver d2(*tela);
    d2.Fill("edCODEMP", "1").Fill("edCODCOL", "12");
    EXPECT_EQ(tela->fcColaborador->Estado(), TEstadoRegistro::Alteracao);
    EXPECT_EQ(d2.Text("edNOMCOL"), "Joana Prado Siqueira");
    EXPECT_EQ(d2.Text("edCPFCOL"), "529.982.247-25") << "stored as digits, shown as the document is written";
    EXPECT_EQ(tela->edCATEGORIAESOCIAL->Descricao(), "Empregado - Geral") << "a code loaded shows its description";
    EXPECT_EQ(d2.Text("edSALBASECOL"), "1.621,00");
    EXPECT_EQ(d2.Text("dtDATAADMCOL"), "02/03/2026");
    d2.Fill("edSALBASECOL", "2000").Key('S', ssCtrl);
    // The raise is dated from the first day of the working month, 202604, and not from the
    // admission.
    EXPECT_EQ(Valor("select BDSALBASECOL from KPX_EMP_TCOLCON_CALCDIA where BDCODCOL = 12 and BDDATACOL = '2026-04-01'"), "2000");
    // Joined to text inside the SQL, the amounts keep four decimals; read alone through Valor, the
    // same kind of value comes out as "2000".
    EXPECT_EQ(Valor("select BDSALBASEANTHAUM || ' -> ' || BDSALBASEHAUM from KPX_EMP_THIST_AUM where BDCODCOL = 12"),
              "1621.0000 -> 2000.0000");
    // One row for 202603, from the admission, and one for 202604, from the raise.
    EXPECT_EQ(Valor("select count(*) from KPX_EMP_TCOLCON_REF where BDCODCOL = 12"), "2");
    const auto log = Log();
    // An assertion that stops the test, because the next lines index both entries.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_THAT(log[0], HasSubstr("[Inclusão] Nome: Joana Prado Siqueira"));
    // A change lists the changed field alone, with the old and new values as the screen formats
    // them.
    EXPECT_EQ(log[1], "1 [Alteração] Salário: 1.621,00 -> 2.000,00");

    // A dependant in the grid below.
    d2.Focus("edCODDPN").Tab();
    // Leaving the empty code field fills in the next number, which is 1 as there are no dependants
    // yet.
    EXPECT_EQ(d2.Text("edCODDPN"), "1") << "the next code";
    d2.Fill("edNOMEDPN", "Caio Siqueira").Fill("dtDATANASCDPN", "15062018").Fill("edPARENESCODPN", "3");
    EXPECT_EQ(tela->edPARENESCODPN->Descricao(), "Filho(a) ou enteado(a)");
    d2.Check("ckDEPIRDPN", true).Check("ckSALFAMDPN", true);
    d2.Click("spOK");
    // The disability flag was never ticked and must be stored as FALSE, not left null, since a
    // null would make the whole joined text null.
    EXPECT_EQ(Valor("select BDNOMEDPN || ' ' || BDDEPIRDPN || ' ' || BDSALFAMDPN || ' ' || BDINVALIDODPN from KPX_EMP_TDEP_REF "
                    "where BDCODCOL = 12 and BDCODDPN = 1 and BDREFDPN = 202604"),
              "Caio Siqueira TRUE TRUE FALSE");
    EXPECT_EQ(Valor("select BDDATAENTREDPN from KPX_EMP_TDEP where BDCODCOL = 12 and BDCODDPN = 1"), "15/06/2018");
    ASSERT_EQ(tela->grGridCad->LinhasExibidas(), 1);
    EXPECT_EQ(d2.Cell("grGridCad", 0, 1), "1");
    EXPECT_EQ(d2.Cell("grGridCad", 1, 1), "Caio Siqueira");
    // Flags read Sim/Não, the kinship shows its description.
    std::map<std::string, std::string> linha;
    // Row 0 holds the column titles and row 1 the dependant. Keying the values by title keeps the
    // checks independent of the column order.
    for (int col = 0; col < tela->grGridCad->ColCount(); ++col) linha[d2.Cell("grGridCad", col, 0)] = d2.Cell("grGridCad", col, 1);
    EXPECT_EQ(linha["IRRF"], "Sim");
    EXPECT_EQ(linha["Inválido"], "Não");
}

// Joana, typed whole and saved.
void TypeAndSaveJoana(FormDriver& d) {
    // Company and code go first, as they decide whether the screen includes or changes a record.
    // The call ends with the save, so any dialog it raises must be expected beforehand.
    d.Fill("edCODEMP", "1").Fill("edCODCOL", "12").Fill("edNOMCOL", "Joana Prado Siqueira").Fill("edCPFCOL", "529.982.247-25");
    d.Fill("dtDATAADMCOL", "02032026").Fill("edSALBASECOL", "1621").Pick("cbTIPOCOL", "Mensalista").Fill("edHORASSEMANAISCOL", "44");
    d.Click("spOK");
}

TEST_F(CadColaboradoresTest, AnEmployeeWhoseAuditEntryFailsIsNotSavedAtAll) {
    // The audit table stays held while this object lives, so it has to outlast the save attempted
    // below.
    test::HeldTable preso(db, host, "TLOG_EVENTOS");
    auto* tela = Open<TfrCadColaboradores>();
    FormDriver d(*tela);
    dialogs.Expect(TMsgDlgType::mtError, "O registro não foi gravado: o log de auditoria falhou: " + test::HeldTable::AuditEntryFailure(1));
    TypeAndSaveJoana(d);
    EXPECT_EQ(Valor("select count(*) from KPX_EMP_TCOLCON"), "0") << "the employee lands with the entry or not at all";
    EXPECT_EQ(Valor("select count(*) from KPX_EMP_TCOLCON_CAD"), "0");
    // The screen stays in inclusion with the typed data, so nothing has to be entered again for
    // another try.
    EXPECT_EQ(tela->fcColaborador->Estado(), TEstadoRegistro::Inclusao);
    EXPECT_EQ(d.Text("edNOMCOL"), "Joana Prado Siqueira");
    // The record is still unsaved, so the form is freed directly and not closed through the
    // driver.
    tela->Free();
}

TEST_F(CadColaboradoresTest, AnEmployeeWhoseScriptFailsIsReportedWithTheStatementAndNotSavedAtAll) {
    // The held table is written by a later statement of the script, so earlier ones have already
    // run when the failure comes; the empty employee table below shows that they were undone.
    test::HeldTable preso(db, host, "KPX_EMP_TCOLCON_CAD");
    auto* tela = Open<TfrCadColaboradores>();
    FormDriver d(*tela);
    // The message gives the position of the failing statement, the start of its text cut off with
    // dots, and the reason.
    dialogs.Expect(TMsgDlgType::mtError,
                   "O registro não foi gravado: comando 6: merge into KPX_EMP_TCOLCON_CAD T using (select R.BDREFCOL as REF "
                   "from KPX_EMP_TCOLCON_REF R where R.BDCODEMP = ? and R.B...: registro em uso por outro usuário");
    TypeAndSaveJoana(d);
    EXPECT_EQ(Valor("select count(*) from KPX_EMP_TCOLCON"), "0");
    EXPECT_THAT(Log(), ElementsAre());
    tela->Free();
}

TEST_F(CadColaboradoresTest, AnEmployeeIsNotDeletedAndAnUnknownCompanyIsRefused) {
    Colaborador(1, 3, "Rui Barreto", "52998224725");
    auto* tela = Open<TfrCadColaboradores>();
    FormDriver d(*tela);
    dialogs.Expect(TMsgDlgType::mtWarning, "A empresa 9 não está cadastrada.");
    d.Fill("edCODEMP", "9");
    // The refused company keeps the focus, so it has to be replaced before the employee code can
    // be typed.
    EXPECT_EQ(d.FocusedName(), "edCODEMP");
    d.Fill("edCODEMP", "1").Fill("edCODCOL", "3");
    // Two dialogs in this order: the user confirms the deletion, and only then does the screen
    // refuse it.
    dialogs.Expect(TMsgDlgType::mtConfirmation, "Confirma a exclusão do registro?", mrYes);
    dialogs.Expect(TMsgDlgType::mtWarning, "Um colaborador não é excluído: os cálculos e o eSocial guardam a sua história. "
                                           "Registre a rescisão para encerrar o contrato.");
    d.Key(VK_DELETE, ssCtrl);
    EXPECT_EQ(Valor("select count(*) from KPX_EMP_TCOLCON"), "1");
    EXPECT_EQ(d.Text("edNOMCOL"), "Rui Barreto");
}

// F9 on the employee lists the employees of the company typed and brings the chosen one back.
TEST_F(CadColaboradoresTest, TheConsultIsNarrowedToTheCompanyAndReturnsTheCode) {
    // Company 1 has an employee with the same code 5, who must not appear in the list of company
    // 2.
    Colaborador(1, 5, "Outro Colaborador", "11144477735");
    Colaborador(2, 5, "Bento Figueira", "52998224725");
    Colaborador(2, 8, "Clara Macedo", "39053344705");
    auto* tela = Open<TfrCadColaboradores>();
    FormDriver d(*tela);
    modals.On("TfrConsultaColCon", [](FormDriver& consulta) {
        EXPECT_EQ(consulta.Form().Caption(), "Consulta de colaboradores");
        auto& grade = consulta.Get<TGrid_Padrao_VEK>("grGrid_Padrao_VEK");
        // Stops just this handler if the count is wrong; the test body goes on and its own checks
        // follow.
        ASSERT_EQ(grade.LinhasExibidas(), 2);
        std::vector<std::string> linhas;
        // Data rows start at 1, below the titles. The columns read are code, name, CPF and
        // admission.
        for (int row = 1; row <= 2; ++row)
            linhas.push_back(consulta.Cell("grGrid_Padrao_VEK", 0, row) + " " + consulta.Cell("grGrid_Padrao_VEK", 1, row) + " " +
                             consulta.Cell("grGrid_Padrao_VEK", 2, row) + " " + consulta.Cell("grGrid_Padrao_VEK", 3, row));
        EXPECT_THAT(linhas, ElementsAre("5 Bento Figueira 529.982.247-25 04/08/2025", "8 Clara Macedo 390.533.447-05 04/08/2025"));
        // Chooses the second employee, code 8, so that a consult returning merely the first row
        // would be noticed.
        consulta.SelectCell("grGrid_Padrao_VEK", 0, 2).Enter();
    });
    d.Fill("edCODEMP", "2").Focus("edCODCOL").Key(VK_F9);
    app->ProcessMessages();
    // Shows that the handler ran exactly once; without it, the expectations inside could be
    // skipped unnoticed.
    EXPECT_EQ(modals.Runs("TfrConsultaColCon"), 1);
    EXPECT_EQ(d.Text("edCODCOL"), "8");
    EXPECT_EQ(d.Text("edNOMCOL"), "Clara Macedo");
    EXPECT_EQ(tela->fcColaborador->Estado(), TEstadoRegistro::Alteracao);
}

}  // namespace
}  // namespace pm
