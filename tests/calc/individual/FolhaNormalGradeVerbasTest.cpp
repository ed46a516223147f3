// A verba the month's entries lack, typed by the clerk on the grid's last row, and one taken out:
// F5 recalculates the month with them as if they were the month's entries.
#include "FolhaNormalIndividualTest.h"

#include "platform/ui/Events.h"

namespace pm::test {
namespace local_calc_individual_FolhaNormalGradeVerbasTest {
namespace {

using C = TStringGrid_Calculo;
constexpr const char* kAlteradoNaoGravado = "O cálculo foi alterado e ainda não foi gravado. O que fazer?";

class FolhaNormalGradeVerbasTest : public FolhaNormalIndividualTest {
protected:
    static int UltimaLinha(FormDriver& d) { return d.Get<TStringGrid>("sgVerbas").RowCount() - 1; }
    static Currency Celula(FormDriver& d, int verba, int col) {
        const int row = Linha(d, verba);
        return row < 0 || d.Cell("sgVerbas", col, row).empty() ? Currency() : Currency::Parse(d.Cell("sgVerbas", col, row));
    }
};

TEST_F(FolhaNormalGradeVerbasTest, AVerbaTypedOnTheLastRowIsCalculatedAsTheMonthsEntryWouldBe) {
    // Employee 21 has the same ten hours of overtime as an entry of the month: the reference.
    Grava(FolhaNormalFixture::Colaborador(21, "3000,00"));
    db.Insert("KPXF_EMP_TPLANLANC", {{"BDCODEMP", 1}, {"BDCODCOL", 21}, {"BDCODVER", verba::kHorasExtras50},
                                     {"BDDATALANC", TDateTime_VEK::FromYmd(2026, 3, 10)}, {"BDCOMPLANC", 202603},
                                     {"BDREFLANC", Currency::Parse("10")}});
    Currency extrasLancadas, liquidoLancado;
    {
        FormDriver r(Abre());
        Digita(r, "21");
        extrasLancadas = Celula(r, verba::kHorasExtras50, C::colProvento);
        liquidoLancado = Currency::Parse(r.Caption("pnLiquido"));
        r.Close();
    }
    ASSERT_GT(extrasLancadas, Currency());
    const std::string descricao =
        db.QueryValue("select BDDESCVER from KPX_BASE_TVERBAS where BDCODVER = ?", {verba::kHorasExtras50}).AsString();

    FormDriver d(Abre());
    Digita(d);
    ASSERT_EQ(Linha(d, verba::kHorasExtras50), -1);
    const int nova = UltimaLinha(d);
    EXPECT_EQ(d.Cell("sgVerbas", C::colCodigo, nova), "") << "the last row waits for a new verba";
    d.EditCell("sgVerbas", C::colCodigo, nova, std::to_string(verba::kHorasExtras50));
    EXPECT_EQ(Linha(d, verba::kHorasExtras50), nova);
    EXPECT_EQ(d.Cell("sgVerbas", C::colDescricao, nova), descricao);
    EXPECT_EQ(d.Cell("sgVerbas", C::colMarca, nova), "*");
    EXPECT_EQ(d.Cell("sgVerbas", C::colCodigo, UltimaLinha(d)), "") << "and a new empty row below it";
    d.EditCell("sgVerbas", C::colReferencia, nova, "10");
    d.Key(VK_F5);
    EXPECT_EQ(Celula(d, verba::kHorasExtras50, C::colProvento), extrasLancadas);
    EXPECT_EQ(Currency::Parse(d.Caption("pnLiquido")), liquidoLancado) << "INSS and IRRF follow the new verba";
    d.Key('S', ssCtrl);
    EXPECT_EQ(VerbaGravada(verba::kHorasExtras50), extrasLancadas);
    EXPECT_EQ(LiquidoGravado(), liquidoLancado);

    // Delete edits the cell's text, Esc puts it back: the verba stays.
    const int row = Linha(d, verba::kHorasExtras50);
    d.SelectCell("sgVerbas", C::colReferencia, row);
    d.Key(VK_DELETE).Esc();
    EXPECT_EQ(Linha(d, verba::kHorasExtras50), row);
    // Ctrl+Shift+Delete takes it out, once confirmed: the stored month loses it on the next save.
    dialogs.Expect(TMsgDlgType::mtConfirmation, "Deseja realmente excluir esse registro?", mrNo);
    d.Key(VK_DELETE, ssCtrl | ssShift);
    EXPECT_EQ(Linha(d, verba::kHorasExtras50), row) << "refused";
    dialogs.Expect(TMsgDlgType::mtConfirmation, "Deseja realmente excluir esse registro?", mrYes);
    d.Key(VK_DELETE, ssCtrl | ssShift);
    dialogs.VerifyAllShown();
    EXPECT_EQ(Linha(d, verba::kHorasExtras50), -1);
    EXPECT_TRUE(d.Get<TStringGrid_Calculo>("sgVerbas").FAlterouCalculo);
    d.Key(VK_F5);
    EXPECT_EQ(Linha(d, verba::kHorasExtras50), -1);
    EXPECT_EQ(d.Caption("pnLiquido"), "2.751,40");
    d.Key('S', ssCtrl);
    EXPECT_EQ(VerbaGravada(verba::kHorasExtras50), Currency());
    EXPECT_EQ(LiquidoGravado(), M("2751,40"));
    d.Close();
}

// The salary's cell edited as in a spreadsheet, key by key: after each step, the text the cell
// shows; at the end, what the grid holds. Each case starts from the month calculated again.
TEST_F(FolhaNormalGradeVerbasTest, ACellIsEditedAsInASpreadsheet) {
    FormDriver d(Abre());
    Digita(d);
    auto& grade = d.Get<TStringGrid_Calculo>("sgVerbas");
    const int verbas = grade.QuantidadeVerbas();
    const int salario = Linha(d, verba::kSalario);
    ASSERT_GT(salario, 0);
    ASSERT_EQ(d.Cell("sgVerbas", C::colProvento, salario), "3.000,00");
    struct Passo {
        const char* tecla;  // a text typed, or <BS>, <DEL>, <F2>, <ENTER>, <ESC>, <DOWN> (the next row), <TAB> (out of
                            // the grid), <CLICK> (the description cell of the next row)
        const char* mostra;  // the salary cell's text after it
    };
    struct Caso {
        const char* nome;
        std::vector<Passo> passos;
        bool alterou;  // the calculation is marked changed
    };
    const Caso casos[] = {
        {"the first key replaces the text", {{"8", "8"}, {"<ENTER>", "8,00"}}, true},
        {"Esc puts the text back", {{"8", "8"}, {"5", "85"}, {"<ESC>", "3.000,00"}}, false},
        {"Backspace starts from an empty text", {{"<BS>", ""}, {"2", "2"}, {"<ENTER>", "2,00"}}, true},
        {"Delete empties the text and keeps the verba", {{"<DEL>", ""}, {"<ESC>", "3.000,00"}}, false},
        {"Delete and Enter zero the value, the verba stays", {{"<DEL>", ""}, {"<ENTER>", ""}}, true},
        {"F2 goes on from the text held", {{"<F2>", "3.000,00"}, {"<BS>", "3.000,0"}, {"5", "3.000,05"}, {"<ENTER>", "3.000,05"}},
         true},
        {"decimals are typed", {{"1", "1"}, {"2", "12"}, {",", "12,"}, {"5", "12,5"}, {"<ENTER>", "12,50"}}, true},
        {"moving to the next row commits", {{"1", "1"}, {"5", "15"}, {"<DOWN>", "15,00"}}, true},
        {"a click on another cell commits", {{"9", "9"}, {"<CLICK>", "9,00"}}, true},
        {"leaving the grid commits", {{"7", "7"}, {"<TAB>", "7,00"}}, true},
        {"what is no amount is refused", {{"x", "x"}, {"<ENTER>", "3.000,00"}}, false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        d.SelectCell("sgVerbas", C::colCodigo, salario).Key(VK_F5, ssCtrl);
        ASSERT_EQ(d.Cell("sgVerbas", C::colProvento, salario), "3.000,00");
        d.SelectCell("sgVerbas", C::colProvento, salario);
        for (const Passo& passo : caso.passos) {
            const std::string tecla = passo.tecla;
            SCOPED_TRACE(tecla);
            if (tecla == "<BS>") d.Key(VK_BACK);
            else if (tecla == "<DEL>") d.Key(VK_DELETE);
            else if (tecla == "<F2>") d.Key(VK_F2);
            else if (tecla == "<ENTER>") d.Enter();
            else if (tecla == "<ESC>") d.Esc();
            else if (tecla == "<DOWN>") d.Down();
            else if (tecla == "<TAB>") d.Tab();
            else if (tecla == "<CLICK>") d.SelectCell("sgVerbas", C::colDescricao, salario + 1);
            else grade.UserType(tecla);
            EXPECT_EQ(grade.ShownText(C::colProvento, salario), passo.mostra);
        }
        EXPECT_FALSE(grade.Editing()) << "the edit ended";
        EXPECT_EQ(d.Cell("sgVerbas", C::colProvento, salario), caso.passos.back().mostra);
        EXPECT_EQ(grade.QuantidadeVerbas(), verbas) << "no verba went away";
        EXPECT_EQ(grade.FAlterouCalculo, caso.alterou);
        EXPECT_TRUE(d.Form().Visible()) << "Esc in the cell did not close the screen";
    }
    dialogs.Expect(TMsgDlgType::mtConfirmation, kAlteradoNaoGravado, mrNo);
    d.Close();
    dialogs.VerifyAllShown();
}

// A calculation the person changed and did not save is not lost on a close: he is asked, and
// Cancelar keeps the screen, "Fechar sem gravar" leaves the stored month as it was, "Gravar e
// fechar" saves it. One only looked at closes without a word.
TEST_F(FolhaNormalGradeVerbasTest, ClosingAChangedCalculationAsksFirst) {
    {
        FormDriver d(Abre());
        Digita(d);
        d.Close();
        EXPECT_FALSE(d.Form().Visible()) << "nothing changed: no question";
    }
    struct Caso {
        const char* nome;
        int resposta;
        bool fecha;
        const char* gravado;  // the salary stored afterwards
    };
    const Caso casos[] = {
        {"Cancelar keeps the screen open", mrCancel, false, ""},
        {"Fechar sem gravar discards", mrNo, true, ""},
        {"Gravar e fechar saves", mrYes, true, "1.000,00"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TForm& tela = Abre();
        TWeakRef<TForm> viva(&tela);
        FormDriver d(tela);
        Digita(d);
        d.SelectCell("sgVerbas", C::colProvento, Linha(d, verba::kSalario));
        d.Get<TStringGrid>("sgVerbas").UserType("1000");
        dialogs.Expect(TMsgDlgType::mtConfirmation, kAlteradoNaoGravado, caso.resposta);
        d.Close();
        dialogs.VerifyAllShown();
        EXPECT_EQ(viva.Get() != nullptr && viva.Get()->Visible(), !caso.fecha);
        EXPECT_EQ(VerbaGravada(verba::kSalario).IsZero() ? std::string() : VerbaGravada(verba::kSalario).ToString(2), caso.gravado);
        if (viva.Get() != nullptr && viva.Get()->Visible()) {
            d.Esc();  // the edit typed is put back: nothing left to ask
            EXPECT_FALSE(d.Get<TStringGrid>("sgVerbas").Editing());
            d.Close();
            EXPECT_FALSE(viva.Get() != nullptr && viva.Get()->Visible());
        }
    }
    // Recalculated (F5 or the recalculate button) counts as changed too.
    FormDriver d(Abre());
    Digita(d);
    d.Key(VK_F5);
    EXPECT_EQ(d.Get<TStatusBar>("sbStatus").SimpleText(), "Cálculo recalculado, ainda não gravado.");
    dialogs.Expect(TMsgDlgType::mtConfirmation, kAlteradoNaoGravado, mrNo);
    d.Close();
    dialogs.VerifyAllShown();
}

TEST_F(FolhaNormalGradeVerbasTest, ACodeThatIsNoVerbaToAddLeavesTheRowEmptyAndSaysWhy) {
    FormDriver d(Abre());
    Digita(d);
    struct Caso {
        const char* texto;
        const char* mensagem;  // empty: refused without a word
    };
    const Caso casos[] = {
        {"9999", "A verba 9999 não está cadastrada ou não está ativa."},
        {"1", "A verba 1 já está no cálculo."},
        {"abc", ""},
        {"-40", ""},
    };
    const int verbas = d.Get<TStringGrid_Calculo>("sgVerbas").QuantidadeVerbas();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.texto);
        if (*caso.mensagem) dialogs.Expect(TMsgDlgType::mtInformation, caso.mensagem);
        d.EditCell("sgVerbas", C::colCodigo, UltimaLinha(d), caso.texto);
        dialogs.VerifyAllShown();
        EXPECT_EQ(d.Cell("sgVerbas", C::colCodigo, UltimaLinha(d)), "");
        EXPECT_EQ(d.Get<TStringGrid_Calculo>("sgVerbas").QuantidadeVerbas(), verbas);
        EXPECT_FALSE(d.Get<TStringGrid_Calculo>("sgVerbas").FAlterouCalculo);
    }
    d.Close();
}

// A stored calculation a complementary payroll froze takes no new verba, and loses none.
TEST_F(FolhaNormalGradeVerbasTest, AFrozenCalculationTakesNoVerbaAndLosesNone) {
    SalvaMes();
    FolhaComplementarDoMes();
    FormDriver d(Abre());
    Digita(d);
    const int verbas = d.Get<TStringGrid_Calculo>("sgVerbas").QuantidadeVerbas();
    d.EditCell("sgVerbas", C::colCodigo, UltimaLinha(d), std::to_string(verba::kHorasExtras50));
    d.SelectCell("sgVerbas", C::colCodigo, Linha(d, verba::kSalario));
    d.Key(VK_DELETE, ssCtrl | ssShift);
    EXPECT_EQ(d.Get<TStringGrid_Calculo>("sgVerbas").QuantidadeVerbas(), verbas);
    EXPECT_GT(Linha(d, verba::kSalario), 0);
    EXPECT_EQ(Linha(d, verba::kHorasExtras50), -1);
    d.Close();
}

}  // namespace
}  // namespace
}  // namespace pm::test
