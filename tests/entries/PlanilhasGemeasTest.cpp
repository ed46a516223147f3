// The loose-payroll and salary-advance worksheets: what they do unlike the normal one.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PlanilhaTestHost.h"

namespace pm::test {
namespace {

// The seeded chart's salary-advance item.
constexpr int kAdiantamento = 92010;

class PlanilhasGemeasTest : public PlanilhaTest {
protected:
    PlanilhasGemeasTest() {
        db.Insert("KPX_BASE_TTIPOCALCAVUL", {{"BDCODTCA", 1}, {"BDDESCTCA", "Participação nos lucros"}});
        db.Insert("KPX_BASE_TTIPOCALCAVUL", {{"BDCODTCA", 2}, {"BDDESCTCA", "Prêmio"}});
        // Verba 40 is exempt from IRRF only for employees (incidence 14).
        db.Insert("KPX_BASE_TVERBAS_REF", {{"BDCODVER", 40}, {"BDREFVER", 202001}, {"BDCODINCIDIRRF", 14}});
        Colaborador(2, 18, "Gil Moreira", TDateTime_VEK::FromYmd(2022, 5, 2), "3000,00", 701);
    }
    std::string LinhaFA(int colaborador) {
        return Linha(colaborador, "KPXF_EMP_TPLANLANC_FA", "BDDATALANCFA", "BDREFVFA", "BDVALVFA");
    }
    std::string LinhaAdSal(int colaborador) { return Linha(colaborador, "KPXF_EMP_TPLANLANC_ADSAL"); }
};

TEST_F(PlanilhasGemeasTest, TheLooseWorksheetOfType1RefusesIrrfExemptRubricasOutsideCategory1XX) {
    struct Caso {
        int empresa;
        int colaborador;
        const char* tipo;
        const char* aviso;  // nullptr: the row is written
    };
    const Caso casos[] = {
        {1, 11, "1", nullptr},  // category 101
        {2, 18, "1",
         "Empresa: 2, Colaborador: 18. Não é permitido lançamento de rubricas com incidência de IRRF iguais à [14, 34, "
         "54, 94, 9024, 9034, 9054, 9834] para categoria diferente de 1XX."},
        {2, 18, "2", nullptr},  // only type 1 has the rule
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::to_string(caso.colaborador) + " tipo " + caso.tipo);
        db.Execute("delete from KPXF_EMP_TPLANLANC_FA");
        FormDriver d(Abre(kFA));
        EXPECT_EQ(d.Form().Caption(), "Planilha de lançamentos para folha avulsa");
        d.Fill("edCODEMP", std::to_string(caso.empresa)).Fill("edCODCOL", std::to_string(caso.colaborador));
        d.Fill("edDATALANC", "05032026").Fill("edCODTCA", caso.tipo).Fill("edCODVERBA", "40").Fill("edVALLANC", "500");
        if (caso.aviso != nullptr) dialogs.ExpectList({caso.aviso});
        dialogs.Expect(TMsgDlgType::mtInformation, kSucesso);
        d.Click("spOK");
        dialogs.VerifyAllShown();
        EXPECT_EQ(LinhaFA(caso.colaborador), caso.aviso != nullptr ? "" : "05/03 0.0000 500.0000");
        for (const char* campo : {"edDATALANC", "edCODTCA", "edCODVERBA"})
            EXPECT_EQ(d.Text(campo), "") << campo << ": cleared after every run";
        d.Close();
    }
}

TEST_F(PlanilhasGemeasTest, TheLooseWorksheetNeedsItsTypeAndAsksWithoutAnOriginLine) {
    FormDriver d(Abre(kFA));
    d.Fill("edCODEMP", "1").Fill("edCODCOL", "11").Fill("edDATALANC", "05032026").Fill("edCODVERBA", "40");
    d.Fill("edREFLANC", "2");
    dialogs.Expect(TMsgDlgType::mtInformation, "Informe o tipo de folha avulsa");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(d.FocusedName(), "edCODTCA");

    db.Insert("KPXF_EMP_TPLANLANC_FA", {{"BDCODEMP", 1}, {"BDCODCOL", 11}, {"BDCODVER", 40}, {"BDCODTCA", 2},
                                         {"BDDATALANCFA", TDateTime_VEK::FromYmd(2026, 3, 5)}, {"BDCOMPFA", 202603},
                                         {"BDREFVFA", Currency::FromInteger(3)}, {"BDVALVFA", Currency()}});
    d.Fill("edCODTCA", "2");
    dialogs.Expect(TMsgDlgType::mtConfirmation,
                   Pergunta(11, "Ana Souza", "com a referência 3,00", ""), mrYes);
    dialogs.Expect(TMsgDlgType::mtInformation, kSucesso);
    d.Click("spOK");
    EXPECT_EQ(LinhaFA(11), "05/03 5.0000 0.0000") << "references of the loose payroll are plain sums";
    EXPECT_THAT(Log(1), ::testing::HasSubstr("\nTipo folha avulsa: 2 - Prêmio\n"));
    EXPECT_THAT(Log(1), ::testing::Not(::testing::HasSubstr("Zerar verba")));
}

TEST_F(PlanilhasGemeasTest, TheAdvanceWorksheetWritesNothingForAnEmployeeTerminatedBeforeTheDate) {
    FormDriver d(Abre(kAdSal));
    EXPECT_EQ(d.Form().Caption(), "Planilha de lançamentos para adiantamento salarial");
    d.Fill("edCODEMP", "2").Fill("edCODCOL", "16").Fill("edDATALANC", "05032026").Fill("edCODVERBA", std::to_string(kAdiantamento));
    d.Fill("edVALLANC", "800");
    dialogs.Expect(TMsgDlgType::mtInformation, "A data do lançamento é posterior à data de rescisão (02/03/2026).");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(LinhaAdSal(16), "");
    EXPECT_EQ(Log(2), "");

    // Its verbas are those of the advance: an overtime verba is not one of them.
    d.Fill("edCODEMP", "1").Fill("edCODCOL", "11").Fill("edDATALANC", "05032026");
    dialogs.Expect(TMsgDlgType::mtWarning,
                   "A verba 40 não pode ser lançada por esta planilha: escolha uma verba das classificações 2, 9.001.");
    d.Fill("edCODVERBA", "40");
    dialogs.VerifyAllShown();
    d.Fill("edCODVERBA", std::to_string(kAdiantamento)).Fill("edVALLANC", "800");
    dialogs.Expect(TMsgDlgType::mtInformation, kSucesso);
    d.Click("spOK");
    EXPECT_EQ(LinhaAdSal(11), "05/03 0.0000 800.0000");
    EXPECT_EQ(d.Text("edCODVERBA"), "") << "the advance's fields are cleared after every run";
}

}  // namespace
}  // namespace pm::test
