/*
 * Works the holiday register through its keys and fields, then reads the saved rows back with
 * plain SQL, so that what is shown and what is stored are checked apart. The fixture prepares the
 * classes, the rights and the place and union rows before a test opens the screen. Each test
 * drives the form with a FormDriver; warnings are announced to the scripted dialogs before the
 * step that raises them. The first test also asks the holiday manager for a company's days off,
 * which ties the typed rows to the calendar.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/screens/staff/StaffModuleClasses.h"
#include "platform/screens/staff/TfrCadFeriados.h"
#include "platform/staff/events/TFeriadosMGR.h"
#include "support/DbScreenTest.h"

namespace pm {
namespace {

using ::testing::ElementsAre;

// The holiday register on a database with the shipped national holidays (codes 1 to 22), the state
// of São Paulo, the city of Campinas and a union.
class CadFeriadosTest : public test::DbScreenTest {
protected:
    CadFeriadosTest() : DbScreenTest(test::TestDatabase::Content::Seeded) {}
    void SetUp() override {
        for (const TPackageUnit& unit : StaffHolidayUnits()) classes.RegisterUnit(unit);
        Grant("TfrCadFeriados", TPermissoes::Todas());
        // The codes form a chain: company 1 has city 3509502 in its competence row, and that city
        // has state 35. It is this chain that lets a holiday of the state and one of the city both
        // count for the company.
        db.Insert("TUF", {{"BDCODUF", 35}, {"BDSIGLAUF", "SP"}, {"BDDESCUF", "São Paulo"}});
        db.Insert("TCIDADE", {{"BDCODCID", 3509502}, {"BDNOMCID", "Campinas"}, {"BDCODUF", 35}});
        db.Insert("KPX_BASE_TSINDTRAB", {{"BDCODSINTRAB", 5}, {"BDDESCSINTRAB", "Sindicato dos comerciários"}});
        db.Insert("TEMPRESAS", {{"BDCODEMP", 1}});
        db.Insert("TEMPRESAS_REF", {{"BDCODEMP", 1}, {"BDREFEMP", 202001}, {"BDNOMEMP", "Loja"}, {"BDCODCID", 3509502}});
    }
    std::string Linha(int codigo) {
        // A missing row is answered apart, so that a refused save reads as "<nenhum>" and can't be
        // mistaken for a row of empty values.
        if (db.QueryValue("select count(*) from TFERIADOSNOVO where BDCODFERI = ?", {codigo}).AsInt32() == 0) return "<nenhum>";
        // Joining a null with || gives null for the whole text in SQL, hence a coalesce around
        // each optional column: codes become 0 and dates an empty part.
        const DbValue v = db.QueryValue(
            "select BDDESCFERI || '|' || coalesce(cast(BDDATAFERI as varchar(10)), '') || '|' || coalesce(BDMESDIAFERI, '') "
            "|| '|' || coalesce(BDCODUF, 0) || '|' || coalesce(BDCODCID, 0) || '|' || coalesce(BDCODSINTRAB, 0) || '|' || "
            "BDFERIBANC from TFERIADOSNOVO where BDCODFERI = ?",
            {codigo});
        return v.AsString();
    }
    // Gives a whole grid row as text; row 0 holds the column titles, so the data starts at row 1.
    static std::vector<std::string> Celulas(FormDriver& d, int row) {
        auto& g = d.Get<TGrid_Padrao_VEK>("grGrid_Padrao_VEK");
        std::vector<std::string> textos;
        for (int col = 0; col < g.ColCount(); ++col) textos.push_back(g.Cells(col, row));
        return textos;
    }
};

TEST_F(CadFeriadosTest, AStateAndACityHolidayAreTypedAndTheCompanysCalendarHasThem) {
    auto* tela = Open<TfrCadFeriados>();
    FormDriver d(*tela);
    EXPECT_EQ(tela->Caption(), "Cadastro de feriados");
    d.Key('N', ssCtrl);
    EXPECT_EQ(d.Text("edCODFERI"), "23") << "after the national holidays";
    // The yearly form is day first: "0907" is 9 July, as the calendar check at the end confirms.
    // The date stays empty because a holiday takes one of the two.
    d.Fill("edDESCFERI", "Revolução Constitucionalista").Fill("edDATAFERI", "").Fill("edMESDIAFERI", "0907");
    d.Fill("edCODUF", "35");
    EXPECT_EQ(d.Text("pnUF"), "SP - São Paulo");
    d.Key('S', ssCtrl);
    dialogs.VerifyAllShown();
    EXPECT_EQ(Linha(23), "Revolução Constitucionalista||0907|35|0|0|FALSE");

    d.Key('N', ssCtrl);
    d.Fill("edDESCFERI", "Aniversário de Campinas").Fill("edDATAFERI", "14/07/2026");
    d.Focus("edCODCID").Fill("edCODCID", "3509502");
    EXPECT_EQ(d.Text("pnCIDADE"), "Campinas - SP");
    d.Key('S', ssCtrl);
    dialogs.VerifyAllShown();
    // The panel showed the state next to the city, but the row keeps just the city's code: the
    // state column reads 0.
    EXPECT_EQ(Linha(24), "Aniversário de Campinas|2026-07-14||0|3509502|0|FALSE");

    // The company of Campinas, in São Paulo, has both off besides the national days of July (none).
    EXPECT_THAT(TFeriadosMGR::CreateMgr(db.Context(), nullptr)
                    ->GetDiasDeFeriado(1, 0, TDateTime_VEK::FromYmd(2026, 7, 1), TDateTime_VEK::FromYmd(2026, 7, 31)),
                ElementsAre(TDateTime_VEK::FromYmd(2026, 7, 9), TDateTime_VEK::FromYmd(2026, 7, 14)));
}

TEST_F(CadFeriadosTest, AHolidayNeedsOneDateAValidDayAndMonthAndCodesThatExist) {
    auto* tela = Open<TfrCadFeriados>();
    FormDriver d(*tela);
    d.Key('N', ssCtrl);
    d.Fill("edDESCFERI", "Dia do comerciário");

    // With neither a date nor a day and month the save stops, and the focus lands on the first of
    // the two fields.
    dialogs.Expect(TMsgDlgType::mtWarning, "Informe a data do feriado ou o dia e o mês em que ele se repete todo ano.");
    d.Key('S', ssCtrl);
    dialogs.VerifyAllShown();
    EXPECT_EQ(d.FocusedName(), "edDATAFERI");

    // The warning is announced before the Fill because leaving a bad value is enough to raise it;
    // no save key is pressed here. "3102" reads as day 31 of month 02.
    dialogs.Expect(TMsgDlgType::mtWarning,
                   "Dia e mês inválidos: informe os quatro algarismos do dia e do mês, como 2512 para 25 de dezembro.");
    d.Fill("edDATAFERI", "").Fill("edMESDIAFERI", "3102");
    dialogs.VerifyAllShown();
    EXPECT_EQ(d.FocusedName(), "edMESDIAFERI") << "31 February is no day";
    d.Fill("edMESDIAFERI", "2902");  // a leap day is a day

    // An unknown union is also refused at the field, which keeps the focus until a code that
    // exists, 5, is typed.
    dialogs.Expect(TMsgDlgType::mtWarning, "Sindicato não cadastrado!");
    d.Focus("edCODSINTRAB").Fill("edCODSINTRAB", "9");
    dialogs.VerifyAllShown();
    EXPECT_EQ(d.FocusedName(), "edCODSINTRAB");
    d.Fill("edCODSINTRAB", "5");
    EXPECT_EQ(d.Text("pnSINDICATO"), "Sindicato dos comerciários");

    dialogs.Expect(TMsgDlgType::mtWarning,
                   "Informe a data do feriado ou o dia e o mês em que ele se repete todo ano, não os dois.");
    // The field for day and month still holds "2902" from above, so adding a date gives the
    // holiday both forms and the save is refused.
    d.Focus("edDATAFERI").Fill("edDATAFERI", "20/10/2026");
    d.Key('S', ssCtrl);
    dialogs.VerifyAllShown();
    EXPECT_EQ(Linha(23), "<nenhum>");

    // Emptying the day and month leaves the date alone, and the same entry now goes in. It still
    // gets code 23, so the refused saves used up no number.
    d.Focus("edMESDIAFERI").Fill("edMESDIAFERI", "");
    d.Key('S', ssCtrl);
    dialogs.VerifyAllShown();
    EXPECT_EQ(Linha(23), "Dia do comerciário|2026-10-20||0|0|5|FALSE");
}

TEST_F(CadFeriadosTest, TheConsultListsTheNationalHolidaysAndBringsTheChosenOneBack) {
    auto* tela = Open<TfrCadFeriados>();
    FormDriver d(*tela);
    // The handler has to be in place before F9 is pressed, since the consult runs and closes
    // within that key press.
    modals.On("TfrConsultaFeriados", [](FormDriver& consulta) {
        EXPECT_EQ(consulta.Form().Caption(), "Consulta de feriados");
        EXPECT_THAT(Celulas(consulta, 0), ElementsAre("Código", "Descrição", "Data", "Todo ano", "Abrangência", "Estado",
                                                      "Cidade", "Sindicato", "Bancário"));
        EXPECT_THAT(Celulas(consulta, 1),
                    ElementsAre("1", "Confraternização Universal", "", "01/01", "Nacional", "", "", "", "Não"));
        EXPECT_THAT(Celulas(consulta, 10), ElementsAre("10", "Paixão de Cristo", "18/04/2025", "", "Nacional", "", "", "", "Não"));
        // Column 0, row 8: under the title row, this is the holiday with code 8, which the
        // register then loads for editing.
        consulta.SelectCell("grGrid_Padrao_VEK", 0, 8).Enter();
    });
    d.Focus("edCODFERI").Key(VK_F9);
    EXPECT_EQ(modals.Runs("TfrConsultaFeriados"), 1);
    EXPECT_EQ(d.Text("edCODFERI"), "8");
    EXPECT_EQ(d.Text("edDESCFERI"), "Natal");
    EXPECT_EQ(d.Text("edMESDIAFERI"), "2512");
    EXPECT_EQ(tela->sbStatus->SimpleText(), "Alteração");
}

}  // namespace
}  // namespace pm
