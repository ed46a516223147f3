// The general calculation's list of problems opens the employee's individual calculation on the
// month, where the person fixes what the engine refused.
#include "calc/general/CalculoGeralTest.h"
#include "calc/individual/CalculoIndividualUnits.h"
#include "platform/ui/TApplication.h"

namespace pm::test {
namespace {

class FolhaNormalDoCalculoGeralTest : public CalculoGeralTest {
protected:
    FolhaNormalDoCalculoGeralTest() {
        for (const TPackageUnit& unit : CalculoIndividualUnits()) classes.RegisterUnit(unit);
        Grant("TfrCalculoIndividualFolhaNormal", TPermissoes::Todas());
    }
};

TEST_F(FolhaNormalDoCalculoGeralTest, AnEmployeeOfTheListOpensOnHisIndividualMonth) {
    Empresa(1, 3);
    VerbaNaoCadastrada(0);
    TfrCalculoGeralFolhaNormal& tela = Abre();
    FormDriver d(tela);
    Digita(d, "1");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    TForm* individual = nullptr;
    for (TForm* f : app->OpenForms())
        if (f->ClassName() == "TfrCalculoIndividualFolhaNormal") individual = f;
    ASSERT_NE(individual, nullptr) << "the item opened the individual calculation";
    FormDriver i(*individual);
    EXPECT_EQ(i.Text("edCODEMP"), "1");
    EXPECT_EQ(i.Text("edCODCOL"), "2");
    EXPECT_EQ(i.Text("edREFFN"), "03/2026");
    EXPECT_EQ(i.FocusedName(), "edREFFN") << "leaving the competence calculates the month";
    // The engine still refuses the entry: the individual run tells the same.
    dialogs.ExpectList({kVerbaRecusada});
    i.Tab();
    dialogs.VerifyAllShown();
    i.Close();
}

}  // namespace
}  // namespace pm::test
