// The worksheet consults opened from the worksheets themselves, as a clerk opens them (F9 in the
// date field): the stored entry chosen comes back into the worksheet, which then asks about it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PlanilhaTestHost.h"
#include "entries/ConsultaPlanilhaUnits.h"
#include "entries/TfrConsultaPlanLanc.h"

namespace pm::test {
namespace {

class ConsultaNaPlanilhaTest : public PlanilhaTest {
protected:
    ConsultaNaPlanilhaTest() {
        for (const TPackageUnit& unit : ConsultaPlanilhaUnits()) classes.RegisterUnit(unit);
        db.Execute("update or insert into KPX_BASE_TTIPOCALCAVUL (BDCODTCA, BDDESCTCA) values (1, 'Participação nos lucros') "
                   "matching (BDCODTCA)");
    }

    static TfrConsultaPlanLanc* Aberta(FormDriver& planilha) {
        TControl& colaborador = planilha.Get("edCODCOL");
        for (int i = 0; i < colaborador.ComponentCount(); ++i) {
            auto* consulta = dynamic_cast<TfrConsultaPlanLanc*>(colaborador.Components(i));
            if (consulta != nullptr && !consulta->Destroying()) return consulta;
        }
        return nullptr;
    }
};

TEST_F(ConsultaNaPlanilhaTest, TheNormalWorksheetTakesTheChosenEntryBackAndAsksAboutItWhenRunAgain) {
    Armazena(11, "3");
    Armazena(12, "1");
    // Ana's time-card row of February is not the worksheet's month.
    db.Insert("KPXF_EMP_TPLANLANC", {{"BDCODEMP", 1},
                                      {"BDCODCOL", 11},
                                      {"BDCODVER", 41},
                                      {"BDDATALANC", TDateTime_VEK::FromYmd(2026, 2, 5)},
                                      {"BDCOMPLANC", 202602},
                                      {"BDREFLANC", Currency::Parse("4")},
                                      {"BDVALLANC", Currency()},
                                      {"BDORIGEMLANC", 8}});
    FormDriver d(Abre(kNormal));
    d.Fill("edCODEMP", "1").Fill("edCODCOL", "11").Fill("edDATALANC", "20032026").KeyOn("edDATALANC", VK_F9);
    TfrConsultaPlanLanc* consulta = Aberta(d);
    ASSERT_NE(consulta, nullptr);
    EXPECT_EQ(consulta->Caption(),
              "Consulta planilha de lançamentos da empresa 1 - Alfa Comércio Ltda. Colaborador/Contribuinte 11 - Ana "
              "Souza. Competência 03/2026");
    ASSERT_EQ(consulta->grGrid_Padrao_VEK->LinhasExibidas(), 1) << "Ana's entry of March only";
    EXPECT_EQ(consulta->grGrid_Padrao_VEK->Texto(0, "BDDESCRICAO"), "Lançamento manual");

    FormDriver c(*consulta);
    c.SelectCell("grGrid_Padrao_VEK", 0, 1).DblClick("grGrid_Padrao_VEK");
    EXPECT_EQ(Aberta(d), nullptr);
    EXPECT_EQ(d.Text("edDATALANC"), "05/03/2026");
    EXPECT_EQ(d.Text("edCODVERBA"), "40");
    EXPECT_EQ(d.Text("edREFLANC"), "3,00");
    EXPECT_TRUE(d.Enabled("edCODCOL"));

    d.Fill("edREFLANC", "2,00");
    dialogs.Expect(TMsgDlgType::mtConfirmation, Pergunta(11, "Ana Souza", "com a referência 3,00"), mrYes);
    dialogs.Expect(TMsgDlgType::mtInformation, kSucesso);
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_THAT(dialogs.History().front().buttons, ::testing::ElementsAre("Somar", "Substituir", "Ignorar", "Cancelar"));
    EXPECT_EQ(Linha(11), "05/03 5.0000 0.0000|05/02 4.0000 0.0000");
    EXPECT_EQ(Linha(12), "05/03 1.0000 0.0000");
}

TEST_F(ConsultaNaPlanilhaTest, TheTimeCardsEntryCannotBeDeletedFromTheWorksheetsConsult) {
    Armazena(11, "3", "0", 5, 8);
    Armazena(11, "2", "0", 6);
    FormDriver d(Abre(kNormal));
    d.Fill("edCODEMP", "1").Fill("edCODCOL", "11").Fill("edDATALANC", "20032026").KeyOn("edDATALANC", VK_F9);
    TfrConsultaPlanLanc* consulta = Aberta(d);
    ASSERT_NE(consulta, nullptr);
    dialogs.Expect(TMsgDlgType::mtConfirmation, "Confirma a exclusão do registro?", mrYes);
    dialogs.Expect(TMsgDlgType::mtWarning,
                   "Os registros abaixo não foram excluídos:\nCódigo empresa 1, Código colaborador 11, Código verba 40, "
                   "Data lançamento 05/03/2026 - Este lançamento tem origem de um cartão ponto, e não pode ser excluído.");
    FormDriver(*consulta).Click("spExcluirTodos");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Linha(11), "05/03 3.0000 0.0000");
}

TEST_F(ConsultaNaPlanilhaTest, TheLooseWorksheetTakesTheTypeBackAndItsVerbaClasses) {
    // Type 2 takes the verbas of the 13th salary, which the loose worksheet does not offer by itself.
    db.Execute("insert into KPX_BASE_TTIPOCALCAVUL (BDCODTCA, BDDESCTCA, BDCLAVER) values (2, 'Décimo terceiro', '5.001')");
    db.Insert("KPXF_EMP_TPLANLANC_FA", {{"BDCODEMP", 1},
                                        {"BDCODCOL", 12},
                                        {"BDCODVER", 110},
                                        {"BDCODTCA", 2},
                                        {"BDDATALANCFA", TDateTime_VEK::FromYmd(2026, 3, 9)},
                                        {"BDCOMPFA", 202603},
                                        {"BDREFVFA", Currency::Parse("1,5")},
                                        {"BDVALVFA", Currency::Parse("120")}});
    FormDriver d(Abre(kFA));
    d.Fill("edCODEMP", "1").Fill("edCODCOL", "12").Fill("edDATALANC", "20032026").KeyOn("edDATALANC", VK_F9);
    TfrConsultaPlanLanc* consulta = Aberta(d);
    ASSERT_NE(consulta, nullptr);
    EXPECT_EQ(consulta->ClassName(), "TfrConsultaPlanLancFA");
    FormDriver c(*consulta);
    c.SelectCell("grGrid_Padrao_VEK", 0, 1).Enter();
    EXPECT_EQ(Aberta(d), nullptr);
    EXPECT_EQ(d.Text("edCODTCA"), "2");
    EXPECT_EQ(d.Text("edDATALANC"), "09/03/2026");
    EXPECT_EQ(d.Text("edCODVERBA"), "110");
    EXPECT_EQ(d.Text("edREFLANC"), "1,50");
    EXPECT_EQ(d.Text("edVALLANC"), "120,00");
    // The verba is one of the type's classes: leaving it asks nothing.
    d.Focus("edCODVERBA").Tab();
    dialogs.VerifyAllShown();
    EXPECT_FALSE(d.Get<TEdit>("edCODVERBA").Inconsistente());
}

}  // namespace
}  // namespace pm::test
