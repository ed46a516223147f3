// A verba the month's entries lack, typed by the clerk on the grid's last row, and one taken out:
// F5 recalculates the month with them as if they were the month's entries.
#include "FolhaNormalIndividualTest.h"

#include "platform/ui/Events.h"

namespace pm::test {
namespace {

using C = TStringGrid_Calculo;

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

    // Taken out again: the stored month loses it on the next save.
    const int row = Linha(d, verba::kHorasExtras50);
    d.SelectCell("sgVerbas", C::colCodigo, row);
    d.Key(VK_DELETE);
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
    d.Key(VK_DELETE);
    EXPECT_EQ(d.Get<TStringGrid_Calculo>("sgVerbas").QuantidadeVerbas(), verbas);
    EXPECT_GT(Linha(d, verba::kSalario), 0);
    EXPECT_EQ(Linha(d, verba::kHorasExtras50), -1);
    d.Close();
}

}  // namespace
}  // namespace pm::test
