// The normal payroll of one employee as a clerk works it: typed keys, the grid calculating, an
// edited verba recalculated with F5, the save, the stored calculation reopened and deleted.
#include "FolhaNormalIndividualTest.h"

#include <gmock/gmock.h>

#include "platform/ui/Events.h"

namespace pm::test {
namespace local_calc_individual_FolhaNormalIndividualTest {
namespace {

using ::testing::HasSubstr;
using C = TStringGrid_Calculo;

// The first screen lives in its own block, so it is closed and gone before the second one opens.
// What the second shows can then only come from the tables, which is what makes the reopening a
// real check of the save.
TEST_F(FolhaNormalIndividualTest, AClerkCalculatesEditsSavesReopensAndDeletesTheMonth) {
    {
        FormDriver d(Abre());
        Digita(d);
        EXPECT_EQ(d.FocusedName(), "sgVerbas");
        // Linha gives -1 for a verba the grid lacks, as the check after the deletion shows, so a
        // row above zero proves that the verba is there.
        const int salario = Linha(d, verba::kSalario);
        ASSERT_GT(salario, 0) << "the engine calculated the month on entering the grid";
        EXPECT_EQ(d.Cell("sgVerbas", C::colProvento, salario), "3.000,00");
        EXPECT_EQ(d.Cell("sgVerbas", C::colDescricao, Linha(d, verba::kInss)), "INSS");
        EXPECT_EQ(d.Caption("pnLiquido"), "2.751,40");
        // The net follows from the two figures: 3.000,00 less 248,60 of INSS is 2.751,40.
        EXPECT_EQ(d.Caption("pnValorINSSN"), "248,60");
        EXPECT_EQ(d.Caption("pnSalarioBase"), "3.000,00");
        EXPECT_TRUE(d.Enabled("spOK"));
        EXPECT_FALSE(d.Enabled("spExcluir")) << "nothing stored yet";
        EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TFOLHANORMAL"), 0) << "a calculation is stored only by the save";

        // Half of the salary typed over the calculated one, then F5.
        d.EditCell("sgVerbas", C::colProvento, salario, "1500");
        // The mark appears as soon as the cell is edited, before F5 recalculates anything.
        EXPECT_EQ(d.Cell("sgVerbas", C::colMarca, salario), "*");
        d.Key(VK_F5);
        EXPECT_EQ(d.Cell("sgVerbas", C::colProvento, Linha(d, verba::kSalario)), "1.500,00");
        // Kept before the save, so that the stored net can be compared with what the clerk saw on
        // the screen.
        const std::string liquido = d.Caption("pnLiquido");
        const Currency inss = Currency::Parse(d.Cell("sgVerbas", C::colDesconto, Linha(d, verba::kInss)));
        EXPECT_LT(inss, M("248,60"));
        // The exact INSS is not fixed here. The net must equal 1.500,00 less whatever INSS the
        // grid shows, so any other deduction slipping in would break the equality.
        EXPECT_EQ(Currency::Parse(liquido), M("1500,00") - inss);

        d.Key('S', ssCtrl);
        EXPECT_EQ(VerbaGravada(verba::kSalario), M("1500,00"));
        EXPECT_EQ(LiquidoGravado(), Currency::Parse(liquido));
        // A verba stored without its detail row, or a detail left over, would make the two counts
        // differ.
        EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TVERBAFN_DET where BDCODCOL = 20"),
                  Conta("select count(*) from KPXF_EMP_TVERBAFN where BDCODCOL = 20"));
        EXPECT_TRUE(d.Enabled("spExcluir")) << "the screen now shows the stored calculation";
        d.Close();
    }
    // Calculating and pressing F5 leave no entry: the single one comes from the save.
    auto log = Log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].tipo, 0);
    EXPECT_EQ(log[0].dados, "BDCODEMP=1; BDCODCOL=20");
    // Matched as a substring because the net's value follows the last label.
    EXPECT_THAT(log[0].texto, HasSubstr("[Inclusão] Cálculo de folha normal individual\nEmpresa: 1 - Empresa de teste\n"
                                        "Colaborador: 20 - Colaborador 20\nCompetência: 03/2026\nLíquido: "));

    FormDriver d(Abre());
    Digita(d);
    // The edited 1.500,00 tells the two sources apart: a fresh run would give 3.000,00, the salary
    // first calculated.
    EXPECT_EQ(d.Cell("sgVerbas", C::colProvento, Linha(d, verba::kSalario)), "1.500,00") << "the stored one, not a new run";
    EXPECT_EQ(Currency::Parse(d.Caption("pnLiquido")), LiquidoGravado());
    EXPECT_EQ(d.Get<TStatusBar>("sbStatus").SimpleText(), "Cálculo gravado.");
    // The answer has to be queued before the key that raises the question. Both ways of deleting,
    // Ctrl+Delete and the button, ask for confirmation.
    dialogs.Expect("Confirma a exclusão do cálculo gravado?", mrNo);
    d.Key(VK_DELETE, ssCtrl);
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TFOLHANORMAL"), 1) << "no: nothing deleted";
    dialogs.Expect("Confirma a exclusão do cálculo gravado?", mrYes);
    d.Click("spExcluir");
    // The verbas and their details must go along with the payroll row, or orphans would stay
    // behind.
    for (const char* tabela : {"KPXF_EMP_TFOLHANORMAL", "KPXF_EMP_TVERBAFN", "KPXF_EMP_TVERBAFN_DET"})
        EXPECT_EQ(Conta(std::string("select count(*) from ") + tabela), 0) << tabela;
    // After the deletion the grid is left without the calculation, and with nothing to save the
    // button is off.
    EXPECT_EQ(Linha(d, verba::kSalario), -1);
    EXPECT_FALSE(d.Enabled("spOK"));
    log = Log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1].tipo, 2);
    EXPECT_EQ(log[1].texto, "[Exclusão] Cálculo de folha normal individual\nEmpresa: 1 - Empresa de teste\n"
                            "Colaborador: 20 - Colaborador 20\nCompetência: 03/2026");
    d.Close();
}

}  // namespace
}  // namespace
}  // namespace pm::test

namespace pm::test {
namespace local_calc_individual_FolhaNormalIndividualTest {
namespace {

// The grid tells the verbas apart as the pay slip does: earnings and deductions in their columns,
// the informative ones grey; only references and the verba's own value take what is typed.
TEST_F(FolhaNormalIndividualTest, TheGridShowsEachVerbaInItsColumnAndTakesOnlyWhatMayBeEdited) {
    FormDriver d(Abre());
    Digita(d);
    auto& grade = d.Get<TStringGrid>("sgVerbas");
    const int fgts = Linha(d, verba::kFgts), inss = Linha(d, verba::kInss), salario = Linha(d, verba::kSalario);
    EXPECT_EQ(grade.CellStyle(C::colProvento, fgts).fontColor, clGray);
    EXPECT_NE(grade.CellStyle(C::colProvento, salario).fontColor, clGray);
    EXPECT_EQ(d.Cell("sgVerbas", C::colDesconto, inss), "248,60");
    EXPECT_EQ(d.Cell("sgVerbas", C::colProvento, inss), "");
    struct Caso {
        const char* o_que;
        int col;
        const char* texto;
        const char* fica;  // what the cell shows afterwards
    };
    // Each text must be refused and the cell keep what it had, so every case starts from the same
    // untouched row. The -5 is a readable number and is still turned down.
    const Caso casos[] = {
        {"a descrição não se digita", C::colDescricao, "Outra", "Salário mensal"},
        {"o desconto de um provento não se digita", C::colDesconto, "10", ""},
        {"um texto que não é valor", C::colProvento, "abc", "3.000,00"},
        {"um valor negativo", C::colProvento, "-5", "3.000,00"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.o_que);
        d.EditCell("sgVerbas", caso.col, salario, caso.texto);
        EXPECT_EQ(d.Cell("sgVerbas", caso.col, salario), caso.fica);
        // Checked inside the loop, since a flag set by one refused edit would otherwise be blamed
        // on a later case.
        EXPECT_FALSE(d.Get<TStringGrid_Calculo>("sgVerbas").FAlterouCalculo);
    }
    // Unlike the cases above, this edit is accepted and sets the flag. Typing 15 as the reference
    // brings the salary from 3.000,00 down to half, without the value itself being typed.
    d.EditCell("sgVerbas", C::colReferencia, salario, "15");
    EXPECT_TRUE(d.Get<TStringGrid_Calculo>("sgVerbas").FAlterouCalculo);
    d.Key(VK_F5);
    EXPECT_EQ(d.Cell("sgVerbas", C::colProvento, Linha(d, verba::kSalario)), "1.500,00")
        << "a changed reference recalculates the value by the formula";
    // F5 does not save, so closing still asks. Answering no leaves the screen without storing the
    // calculation.
    dialogs.Expect(TMsgDlgType::mtConfirmation, "O cálculo foi alterado e ainda não foi gravado. O que fazer?", mrNo);
    d.Close();
    dialogs.VerifyAllShown();
}

}  // namespace
}  // namespace
}  // namespace pm::test
