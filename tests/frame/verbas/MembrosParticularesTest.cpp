/*
 * Drives single entry screens of the verbas family and pins down where each departs from its
 * siblings: which key edit is enabled, which missing part is named, whether zero is a valid key,
 * how a duplicate is refused. A test opens a screen by class name with Abre, types through a
 * FormDriver and reads the outcome from focus, text, caption or a row count. Dialogs and modal
 * handlers have to be registered before the key that raises them, because the screen meets them
 * while that key is still being processed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "VerbasTestHost.h"
#include "frame/verbas/TfrLancVerbasEntidade.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"

namespace pm {
namespace {

// What single members of the family do besides the family's common behaviour.
class MembrosParticularesTest : public test::VerbasTest {};

// The company edit gates the employee edit and lbCODCOL: both start disabled, and filling in a
// company is what enables the employee edit.
TEST_F(MembrosParticularesTest, TheEmployeesVerbasSimTakeTheEmployeeOnlyOnceTheCompanyIsTypedAndNameItWhenMissing) {
    FormDriver d(Abre("TfrLancaVerbasSimCol"));
    EXPECT_FALSE(d.Enabled("edCODCOL"));
    EXPECT_FALSE(d.Enabled("lbCODCOL"));
    d.Fill("edCODEMP", "1");
    EXPECT_TRUE(d.Enabled("edCODCOL"));
    // The verba is filled in so that, of company, employee and verba, only the employee is
    // missing. The start date is empty too, yet the message expected is the employee's.
    d.Fill("edCODCOL", "").Fill("edCodVer", "20");
    dialogs.Expect(TMsgDlgType::mtInformation, "Colaborador não informado!");
    d.Key('S', ssCtrl);
    dialogs.VerifyAllShown();
    EXPECT_EQ(d.FocusedName(), "edCODCOL");
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TVSCOL"), 0);
}

// On the first Ctrl+S company, employee and verba are all empty, but one dialog alone is queued,
// so the check has to stop at the first gap in key order.
TEST_F(MembrosParticularesTest, TheEmployeesVerbasNaoNameOnlyTheFirstMissingKeyPart) {
    FormDriver d(Abre("TfrLancaVerbasNaoCol"));
    EXPECT_TRUE(d.Enabled("edCODCOL")) << "the employee edit stays enabled without a company";
    dialogs.Expect(TMsgDlgType::mtInformation, "Empresa não informada!");
    d.Key('S', ssCtrl);
    dialogs.VerifyAllShown();
    EXPECT_EQ(d.FocusedName(), "edCODEMP");
    // With company and employee given, the same shortcut gets as far as the verba and names that
    // instead.
    d.Fill("edCODEMP", "1").Fill("edCODCOL", "10");
    dialogs.Expect(TMsgDlgType::mtInformation, "Verba não informada!");
    d.Key('S', ssCtrl);
    dialogs.VerifyAllShown();
    EXPECT_EQ(d.FocusedName(), "edCodVer");
}

// The opener hands over its edits as a list, company first and employee second, and the new screen
// starts with their texts. The employee edit being enabled shows that the company passed in opens
// the gate just as a typed one does.
TEST_F(MembrosParticularesTest, AScreenOpenedWithTheOpenersEntityEditsStartsOnThatEntity) {
    FormDriver d(Abre("TfrLancaVerbasNaoCol"));
    d.Fill("edCODEMP", "1").Fill("edCODCOL", "10");
    TForm* aberta = TPackages_Padrao_VEK::CarregaFormParamsObj(
        "TfrLancaVerbasSimCol", app.get(), TListaObj{&d.Get<TControl>("edCODEMP"), &d.Get<TControl>("edCODCOL")});
    ASSERT_NE(aberta, nullptr);
    FormDriver sim(*aberta);
    EXPECT_EQ(sim.Text("edCODEMP"), "1");
    EXPECT_EQ(sim.Text("edCODCOL"), "10");
    EXPECT_TRUE(sim.Enabled("edCODCOL"));
    sim.Close();
    // An employee edit left empty fills only the company.
    d.Fill("edCODCOL", "");
    aberta = TPackages_Padrao_VEK::CarregaFormParamsObj(
        "TfrLancaVerbasSimCol", app.get(), TListaObj{&d.Get<TControl>("edCODEMP"), &d.Get<TControl>("edCODCOL")});
    FormDriver sim2(*aberta);
    EXPECT_EQ(sim2.Text("edCODEMP"), "1");
    EXPECT_EQ(sim2.Text("edCODCOL"), "");
}

// The consult's caption names what the entry screen typed, the names read from the registers
// whether or not the entity has rows; members without those captions keep their design caption.
TEST_F(MembrosParticularesTest, TheConsultCaptionNamesTheEntityTyped) {
    // Edit names and caption words cross over here: edCODCENTRO holds the plan (2) and edCODTPCC
    // the cost centre (1001), as the expected caption shows. This is the one case that gets a row
    // inserted by the test.
    db.Insert("KPXF_CUSTOS_TVNCUSTO", {{"BDCODCENTRO", 2}, {"BDCODTPCC", 1001}, {"BDCODVER", 20}});
    struct Caso {
        const char* tela;
        std::vector<std::pair<const char*, const char*>> digitado;
        const char* caption;
    };
    // The wording follows how much of the key is typed: nothing gives all employees of all
    // companies, company 1 gives its employees, company 1 with employee 10 gives that employee.
    // For TfrLancaVerbasSimFuc and TfrLancaVerbasSimEmp the typed key leaves no trace in the
    // caption, and an autônomo left empty ends it at the colon.
    const Caso casos[] = {
        {"TfrLancaVerbasNaoCol", {}, "Consulta de Verbas Não de Todos os Colaboradores de Todas as Empresas"},
        {"TfrLancaVerbasSimCol",
         {{"edCODEMP", "1"}},
         "Consulta de Verbas Sim de Todos os Colaboradores da Empresa: 1 - ^Alfa ^Comércio ^Ltda"},
        {"TfrLancaVerbasSimCol",
         {{"edCODEMP", "1"}, {"edCODCOL", "10"}},
         "Consulta de Verbas Sim do Colaborador: 10 - ^Maria ^da ^Silva da Empresa: 1 - ^Alfa ^Comércio ^Ltda"},
        {"TfrLancaVerbasNaoCusto",
         {{"edCODCENTRO", "2"}, {"edCODTPCC", "1001"}},
         "Consulta de Verbas Não do Centro de Custo: 1001 - ^Administração do Plano: 2 - ^Plano ^geral"},
        {"TfrLancaVerbasSimSind",
         {{"edCodSinTrab", "5"}},
         "Consulta de Verbas Sim do Sindicato: 5 - ^Sindicato ^dos ^Comerciários"},
        {"TfrLancaVerbasSimFuc",
         {{"edCODPLAFUC", "3"}, {"edCODTFUC", "7"}},
         "Consulta de lançamentos das verbas de funções"},
        {"TfrLancaVerbasSimEmp", {{"edCODEMP", "2"}}, "Consulta de Verbas Sim de Todas as Empresas"},
        {"TfrLancamentoVerbasSimAutonomos", {}, "Consulta de verbas sim do autônomo:"},
        {"TfrLancamentoVerbasNaoAutonomos",
         {{"edCODTER", "200"}},
         "Consulta de verbas não do autônomo: 200 - ^João ^Pereira"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.caption);
        const TDescritorVerbas& d = DescritorVerbas(caso.tela);
        FormDriver tela(Abre(caso.tela));
        for (const auto& [edit, texto] : caso.digitado) tela.Fill(edit, texto);
        // Starts empty for each case, so a consult that never opens fails the comparison instead
        // of passing on the previous caption.
        std::string caption;
        modals.On(d.consulta, [&](FormDriver& consulta) {
            caption = consulta.Form().Caption();
            consulta.Esc();
        });
        // F9 is pressed in edChave for members numbered by a sequence, and in the last key edit of
        // the descriptor for the others.
        tela.Focus(d.sequencia ? "edChave" : d.chaves.back().edit).Key(VK_F9);
        EXPECT_EQ(caption, caso.caption);
        dynamic_cast<TfrLancVerbasEntidade&>(tela.Form()).Container->Cancela();
        tela.Close();
    }
}

// The same zero is tried on both screens. Focus moving on to the verba shows that it was accepted;
// focus staying on the union, after a warning, shows that it was refused.
TEST_F(MembrosParticularesTest, TheUnionsVerbasNaoTakeUnionZeroWhichItsVerbasSimRefuse) {
    FormDriver nao(Abre("TfrLancaVerbasNaoSind"));
    nao.Fill("edCodSinTrab", "0");
    EXPECT_EQ(nao.FocusedName(), "edCodVer");
    nao.Fill("edCodVer", "20").Fill("edDiaInicial", "1").Fill("edMesInicial", "1").Fill("edAnoInicial", "2026");
    nao.Key('S', ssCtrl);
    EXPECT_EQ(Conta("select count(*) from KPXF_BASE_TVNSIND where BDCODSINTRAB = 0"), 1);

    FormDriver sim(Abre("TfrLancaVerbasSimSind"));
    dialogs.Expect(TMsgDlgType::mtWarning, "O código não pode ser zero.");
    sim.Fill("edCodSinTrab", "0");
    dialogs.VerifyAllShown();
    EXPECT_EQ(sim.FocusedName(), "edCodSinTrab");
}

TEST_F(MembrosParticularesTest, AKeyTypedAndAClickStraightIntoAFormulaLoadTheStoredRow) {
    db.Insert("KPXF_EMP_TVSCOL", {{"BDCODEMP", 1},
                                  {"BDCODCOL", 10},
                                  {"BDCODVER", 20},
                                  {"BDDIAINIVSCOL", 1},
                                  {"BDMESINIVSCOL", 3},
                                  {"BDANOINIVSCOL", 2026},
                                  {"BDFORMULAVALCOL", "V(1) * 2"}});
    TForm& tela = Abre("TfrLancaVerbasSimCol");
    FormDriver d(tela);
    d.Fill("edCODEMP", "1").Fill("edCODCOL", "10").Fill("edCodVer", "20").Fill("edDiaInicial", "1");
    // The last key part is entered with Type and focus then jumps to the formula, so leaving the
    // year edit this way must be enough to look the row up.
    d.Fill("edMesInicial", "3").Type("edAnoInicial", "2026").Focus("edFormulaValor");
    // Alteracao means that the stored row was found and is being edited, not that a new one was
    // begun under the same key.
    EXPECT_EQ(dynamic_cast<TfrLancVerbasEntidade&>(tela).Container->Estado(), TEstadoRegistro::Alteracao);
    EXPECT_EQ(d.Text("edFormulaValor"), "V(1) * 2");
}

// Rows are keyed by contributor and edChave, but a second rule forbids two rows with the same
// verba and start date. The second entry therefore has a free key, 2, and is still refused.
TEST_F(MembrosParticularesTest, AContributorsSecondRowOfOneVerbaWithTheSameStartIsDroppedAndSaid) {
    FormDriver d(Abre("TfrLancamentoVerbasSimAutonomos"));
    d.Fill("edCODTER", "200").Fill("edChave", "");
    EXPECT_EQ(d.Text("edChave"), "1") << "a new row takes the contributor's next number";
    d.Fill("edCodVer", "20").Fill("edDiaInicial", "1").Fill("edMesInicial", "3").Fill("edAnoInicial", "2026");
    d.Fill("edFormulaValor", "100").Key('S', ssCtrl);

    d.Key('N', ssCtrl);
    EXPECT_EQ(d.Text("edChave"), "2");
    d.Fill("edCodVer", "20").Fill("edDiaInicial", "1").Fill("edMesInicial", "3").Fill("edAnoInicial", "2026");
    dialogs.Expect(TMsgDlgType::mtWarning,
                   "A verba 20 já está lançada para este autônomo com a mesma data inicial (chave 1): o lançamento não "
                   "foi gravado.");
    d.Key('S', ssCtrl);
    dialogs.VerifyAllShown();
    EXPECT_EQ(Conta("select count(*) from KPXF_BASE_TVSTER where BDCODTER = 200"), 1);
    EXPECT_EQ(d.FocusedName(), "edCodVer");

    // Moving the start day from 1 to 2 is enough to make the row distinct. It is stored under
    // number 2, so the refused attempt did not use that number up.
    d.Fill("edCodVer", "20").Fill("edDiaInicial", "2").Key('S', ssCtrl);
    EXPECT_EQ(Conta("select count(*) from KPXF_BASE_TVSTER where BDCODTER = 200 and BDCHAVE = 2 and BDDIAINI = 2"), 1);
    // Saving a stored row again is no duplicate of itself.
    d.Fill("edChave", "1").Fill("edFormulaValor", "150").Key('S', ssCtrl);
    EXPECT_EQ(Conta("select count(*) from KPXF_BASE_TVSTER where BDCHAVE = 1 and BDFORMULAVALOR = '150'"), 1);
}

}  // namespace
}  // namespace pm
