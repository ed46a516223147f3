// The individual termination preview driven as a person would: the termination entry it opens,
// the preview it calculates, saves, reloads and deletes, and its agreement with the real
// termination of the same data on the normal-payroll screen.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "calc/individual/FolhaNormalIndividualTest.h"
#include "termination/TerminationUnits.h"
#include "termination/TfrCalculoIndPrevResc.h"
#include "termination/TfrLancaRescisaoCalculo.h"

namespace pm::test {
namespace local_termination_PreviaRescisaoIndividualTest {
namespace {

class PreviaRescisaoIndividualTest : public FolhaNormalIndividualTest {
protected:
    static constexpr const char* kPrevia = "TfrCalculoIndPrevResc";
    static constexpr int kAvisoIndenizado = 700, kDecimo13 = 702;

    PreviaRescisaoIndividualTest() {
        for (const TPackageUnit& unit : TerminationUnits()) classes.RegisterUnit(unit);
        Grant(kPrevia, TPermissoes::Todas());
        Grant(TfrLancaRescisaoCalculo::kDireito, TPermissoes::Todas());
        Lotado();
    }

    TForm& AbrePrevia() {
        auto* form = dynamic_cast<TForm*>(classes.CreateInstance(kPrevia, app.get()));
        if (form == nullptr) throw Error("a prévia não abriu");
        form->Show();
        return *form;
    }

    static TfrLancaRescisaoCalculo* Entrada(FormDriver& tela) {
        for (int i = 0; i < tela.Form().ComponentCount(); ++i)
            if (auto* d = dynamic_cast<TfrLancaRescisaoCalculo*>(tela.Form().Components(i))) return d;
        return nullptr;
    }

    // A termination notified and ending on 13/03/2026 (by default a dismissal without cause), typed
    // on the entry.
    static void DigitaRescisao(TfrLancaRescisaoCalculo& entrada, const std::string& motivo = "1") {
        FormDriver d(entrada);
        d.Fill("edDATANOTIF", "13/03/2026").Fill("edCODPRES", motivo).Fill("edDATARESCISAO", "13/03/2026");
        d.Click("spConfirmar");
    }

    // The grid's verbas as shown: code, reference, earning and deduction of each row.
    static std::vector<std::vector<std::string>> Grade(FormDriver& tela) {
        auto& g = tela.Get<TStringGrid>("sgVerbas");
        std::vector<std::vector<std::string>> linhas;
        for (int row = 1; row < g.RowCount(); ++row) {
            if (g.Cells(TStringGrid_Calculo::colCodigo, row).empty()) continue;
            linhas.push_back({g.Cells(TStringGrid_Calculo::colCodigo, row), g.Cells(TStringGrid_Calculo::colReferencia, row),
                              g.Cells(TStringGrid_Calculo::colProvento, row), g.Cells(TStringGrid_Calculo::colDesconto, row)});
        }
        return linhas;
    }

    Currency Previsto(int verba) {
        return Valor("select BDVALVFN from KPXF_EMP_TVERBAFN_PREV_RESC where BDCODEMP = 1 and BDCODCOL = 20 and "
                     "BDREFFN = 202603 and BDCODVER = ?",
                     {verba});
    }
};

// No preview termination yet: entering the grid opens the entry and calculates nothing; its save
// calculates the preview, which OK stores in the preview tables only; reopened it is loaded, and
// deleted it is gone.
TEST_F(PreviaRescisaoIndividualTest, TheEntryOpensTheCalculatedPreviewIsSavedLoadedAndDeleted) {
    FormDriver tela(AbrePrevia());
    EXPECT_EQ(tela.Form().Caption(), "Prévia de cálculo de rescisão individual");
    EXPECT_FALSE(tela.Enabled("spRescisaoColaborador"));
    Digita(tela);
    TfrLancaRescisaoCalculo* entrada = Entrada(tela);
    ASSERT_NE(entrada, nullptr) << "the termination entry opens by itself";
    EXPECT_EQ(entrada->Caption(), "Prévia de rescisão");
    EXPECT_TRUE(Grade(tela).empty()) << "nothing is calculated before the termination";
    DigitaRescisao(*entrada);
    dialogs.VerifyAllShown();
    EXPECT_EQ(Conta("select count(*) from KPX_EMP_TRESCISAO_PREVIA where BDCODCOL = 20"), 1);
    ASSERT_FALSE(Grade(tela).empty());
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TFOLHANORMAL_PREV_RESC"), 0) << "not before OK";

    tela.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Previsto(kAvisoIndenizado), M("4.800,00")) << "3.000,00 x 48 / 30";
    EXPECT_EQ(Previsto(kDecimo13), M("1.000,00")) << "4/12 of 3.000,00";
    EXPECT_EQ(Previsto(verba::kSalario), M("1.300,00")) << "3.000,00 x 13 / 30";
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TFOLHANORMAL"), 0);
    EXPECT_EQ(Conta("select count(*) from KPX_EMP_TRESCISAO"), 0);
    const auto calculada = Grade(tela);
    tela.Close();

    FormDriver outra(AbrePrevia());
    Digita(outra);
    EXPECT_EQ(Entrada(outra), nullptr) << "the preview of the competence is there: no entry";
    EXPECT_EQ(Grade(outra), calculada);
    EXPECT_TRUE(outra.Enabled("spExcluir"));
    dialogs.Expect(TMsgDlgType::mtConfirmation, "Confirma a exclusão do cálculo gravado?", mrYes);
    outra.Click("spExcluir");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TFOLHANORMAL_PREV_RESC"), 0);
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TVERBAFN_PREV_RESC"), 0);
    EXPECT_EQ(Conta("select count(*) from KPX_EMP_TRESCISAO_PREVIA"), 1) << "the preview termination stays";
    outra.Close();
}

// The same termination entered as a preview and as the real one: the two screens show the same
// verbas and the same bases.
TEST_F(PreviaRescisaoIndividualTest, ThePreviewAgreesWithTheRealTerminationOfTheSameData) {
    FormDriver previa(AbrePrevia());
    Digita(previa);
    ASSERT_NE(Entrada(previa), nullptr);
    DigitaRescisao(*Entrada(previa));
    dialogs.VerifyAllShown();

    FormDriver real(Abre());
    Digita(real);
    real.KeyOn("sgVerbas", 'R', ssCtrl | ssShift);
    ASSERT_NE(Entrada(real), nullptr);
    DigitaRescisao(*Entrada(real));
    dialogs.VerifyAllShown();

    ASSERT_FALSE(Grade(previa).empty());
    EXPECT_EQ(Grade(previa), Grade(real));
    for (const char* base : {"pnBaseINSSN", "pnValorINSSN", "pnBaseFGTSN", "pnValorFGTSN", "pnBaseIRN", "pnValorIRN",
                             "pnValorSalFam", "pnBaseINSS13", "pnValorINSS13", "pnBaseGRRF", "pnValorGRRF"})
        EXPECT_EQ(previa.Caption(base), real.Caption(base)) << base;
    EXPECT_NE(previa.Caption("pnValorGRRF"), "0,00") << "a dismissal without cause owes the fine";
    FechaSemGravar(real);
    FechaSemGravar(previa);
}

// A reason that deposits no GRRF (a resignation) leaves the GRRF panels at zero.
TEST_F(PreviaRescisaoIndividualTest, AReasonWithoutGrrfLeavesTheGrrfPanelsAtZero) {
    FormDriver tela(AbrePrevia());
    Digita(tela);
    ASSERT_NE(Entrada(tela), nullptr);
    DigitaRescisao(*Entrada(tela), "3");
    dialogs.VerifyAllShown();
    ASSERT_FALSE(Grade(tela).empty());
    EXPECT_NE(tela.Caption("pnValorFGTSN"), "0,00");
    EXPECT_EQ(tela.Caption("pnBaseGRRF"), "0,00");
    EXPECT_EQ(tela.Caption("pnValorGRRF"), "0,00");
    FechaSemGravar(tela);
}

// Recalculating unchanged data shows the bases of the first calculation.
TEST_F(PreviaRescisaoIndividualTest, CalculateAndRecalculateFillTheBasesByOneRule) {
    FormDriver tela(AbrePrevia());
    Digita(tela);
    ASSERT_NE(Entrada(tela), nullptr);
    DigitaRescisao(*Entrada(tela));
    dialogs.VerifyAllShown();
    const char* bases[] = {"pnSalarioBase", "pnBaseINSSN", "pnValorINSSN", "pnBaseINSS13", "pnValorINSS13",
                           "pnValorSalFam", "pnBaseFGTSN", "pnBaseGRRF", "pnValorGRRF"};
    std::vector<std::string> primeira;
    for (const char* b : bases) primeira.push_back(tela.Caption(b));
    ASSERT_NE(primeira[1], "0,00");
    tela.KeyOn("sgVerbas", VK_F5);
    dialogs.VerifyAllShown();
    for (size_t i = 0; i < std::size(bases); ++i) EXPECT_EQ(tela.Caption(bases[i]), primeira[i]) << bases[i];
    FechaSemGravar(tela);
}

// Unattended, nobody is there to answer the entry: it opens only when the task presses the button,
// and it carries the task's key.
TEST_F(PreviaRescisaoIndividualTest, UnattendedTheEntryOpensOnlyFromTheButtonWithTheTasksKey) {
    FormDriver tela(AbrePrevia());
    auto& previa = dynamic_cast<TfrCalculoIndPrevResc&>(tela.Form());
    previa.FChaveProcAutoThread = 41;
    host.SetServiceZorel(true);
    Digita(tela);
    EXPECT_EQ(Entrada(tela), nullptr);
    ASSERT_TRUE(tela.Enabled("spRescisaoColaborador"));
    previa.spRescisaoColaboradorClick(&previa);
    TfrLancaRescisaoCalculo* entrada = Entrada(tela);
    host.SetServiceZorel(false);
    ASSERT_NE(entrada, nullptr);
    EXPECT_EQ(entrada->FChaveProcAutoThread, 41);
    FormDriver(*entrada).Close();
    tela.Close();
}

// An employee who left before the competence has nothing to preview.
TEST_F(PreviaRescisaoIndividualTest, AnEmployeeWhoLeftBeforeTheCompetenceIsRefused) {
    db.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDCODPRES", 1},
                                    {"BDDATARESCISAO", TDateTime_VEK::FromYmd(2026, 2, 10)}, {"BDREFRESCISAO", 202602}});
    FormDriver tela(AbrePrevia());
    dialogs.Expect(TMsgDlgType::mtInformation, "Colaborador/contribuinte possui data de baixa informada em 10/02/2026");
    Digita(tela);
    dialogs.VerifyAllShown();
    EXPECT_EQ(Entrada(tela), nullptr);
    EXPECT_TRUE(Grade(tela).empty());
    tela.Close();
}

}  // namespace
}  // namespace
}  // namespace pm::test
