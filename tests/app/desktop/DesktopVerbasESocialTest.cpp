// The configuration of the pay items for eSocial, their mirrors and the verbas-não grid editor as
// the desktop shows them: each window within a 1366x768 screen, pictured for a person to look at.
#include <QTreeWidget>

#include "DesktopFixture.h"
#include "support/FormDriver.h"
#include "frame/verbas/espelhos/TfrCadVEspMembro.h"
#include "frame/verbas/nao/TfrCadVerbasNaoMembro.h"
#include "module/TPayModulePackage.h"
#include "platform/db/EmbeddedMigrations.h"
#include "platform/db/ReferenceData.h"
#include "platform/ui/TEdit_Codigo_Padrao.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "platform/vekcontrols/TfrSimples_VEK.h"

namespace pm::test {
namespace {

// Fills the database with the few rows the windows need, registers the module's classes and shows
// an origin screen whose code field carries the key for the lists.
class DesktopVerbasESocialTest : public DesktopTest {
protected:
    DesktopVerbasESocialTest() {
        LoadReferenceData(db.Context().Connection(), EmbeddedSeed());
        package.Initialize(classes);
        // Rebuilt after the package has registered its classes, so that TriggerMenuEntry can find
        // their entries.
        mainWindow->Rebuild();
        // One rubrica, key 1, with four pay items; the first test opens its list on "1".
        db.Insert("KPX_BASE_TRUBRICAESOCIAL", {{"BDCHAVE", 1}, {"BDDESCRICAO", "Remuneração"}});
        for (int verba : {1, 2, 40, 41}) db.Insert("KPX_BASE_TRUBRICAESOCIAL_VER", {{"BDCHAVE", 1}, {"BDCODVER", verba}});
        // Pay item 40 is paired with 50, and the list of negatives is opened on "40".
        db.Insert("KPX_BASE_TNEGATESOCIAL", {{"BDCODVER", 40}, {"BDCODVERNEG", 50}});
        db.Insert("KPX_BASE_TSINDTRAB", {{"BDCODSINTRAB", 5}, {"BDDESCSINTRAB", "Sindicato dos Comerciários"}});
        db.Insert("KPXF_BASE_TVNSIND",
                  {{"BDCODSINTRAB", 5}, {"BDCODVER", 50}, {"BDREFINIVNSIND", 202601}, {"BDFERIASVNSIND", "TRUE"},
                   {"BDDESCCONDSIND", "SALARIO > 1000"}});
        // This row matches what the mirrors test passes to TfrCadVEspCol: company 1, employee 10,
        // pay item 20, starting on day 1, month 3 of 2026. Change both together, or the tree loses
        // its one node.
        db.Insert("KPXF_EMP_TVSCOL_ESP", {{"BDCODCTP", 6}, {"BDCODCIT", 1}, {"BDCODVER", 20}, {"BDDIAINIVSCOL", 1},
                                          {"BDMESINIVSCOL", 3}, {"BDANOINIVSCOL", 2026}, {"BDCODEMP", 1}, {"BDCODCOL", 10},
                                          {"BDCODVERESP", 90400}});
        origem = Create<TfrSimples_VEK>(app.get());
        origem->SetCaption("Origem");
        edChave = origem->Add<TEdit_Codigo_Padrao>("edChave");
        screens->Person([this] { origem->Show(); });
    }
    // Closes the screens while package and the other members still exist, since members are
    // destroyed after this body.
    ~DesktopVerbasESocialTest() override { screens->CloseAll(); }

    // A list screen opened on `chave` as the screens outside the module open it.
    void AbreLista(const char* classe, const char* chave) {
        // The key travels inside the control: the list receives edChave itself, so its text must
        // be set before the call.
        edChave->SetText(chave);
        TListaObj lista;
        lista.Add(edChave);
        screens->Person([&] { TPackages_Padrao_VEK::CarregaFormParams(classe, origem, lista); });
    }
    // Pictured, and within the screen of a 1366x768 desktop.
    void Confere(const char* classe) {
        SCOPED_TRACE(classe);
        TQtFormView& janela = View(classe);
        // sizeHint is the size the layout asks for, so the check does not depend on how large the
        // window was made. These are EXPECTs, so a window that is too big is still pictured and
        // closed.
        EXPECT_LE(janela.sizeHint().width(), 1366);
        EXPECT_LE(janela.sizeHint().height(), 768);
        Screenshot(classe);
        Form(classe).Close();
    }

    TPayModulePackage package;
    TfrSimples_VEK* origem = nullptr;
    TEdit_Codigo_Padrao* edChave = nullptr;
};

// Each list is opened on a key of its own kind, and Confere closes it before the next one opens.
TEST_F(DesktopVerbasESocialTest, TheListsOfPayItemsForESocialFitTheScreen) {
    AbreLista("TfrCadVerbasRubricaseSocial", "1");
    Confere("TfrCadVerbasRubricaseSocial");
    AbreLista("TfrCadVerbasRubricaseSocialDomestica", "1000");
    Confere("TfrCadVerbasRubricaseSocialDomestica");
    AbreLista("TfrCadVerbasNegativasESocial", "40");
    Confere("TfrCadVerbasNegativasESocial");
}

TEST_F(DesktopVerbasESocialTest, TheDomesticRubricasRegisterAndConsultFitTheScreen) {
    for (const char* classe : {"TfrCadRubricaseSocialDomestica", "TfrConsRubricaseSocialDomestica"}) {
        // Stops the test if the entry is missing, since Confere needs the window open.
        ASSERT_TRUE(mainWindow->TriggerMenuEntry(classe)) << classe;
        Confere(classe);
    }
}

TEST_F(DesktopVerbasESocialTest, TheMirrorsTreeAndTheVerbasNaoGridFitTheScreen) {
    screens->Person([this] {
        Create<TfrCadVEspCol>(app.get(), 1, 10, "Maria da Silva", 20, 1, 3, 2026)->Show();
    });
    TForm& espelhos = Form("TfrCadVEspCol");
    screens->Person([&] {
        FormDriver d(espelhos);
        // Contract type 6 is the BDCODCTP of the seeded mirror, so the tree should then hold
        // exactly one top node.
        d.Fill("edCODCTP", "6");
    });
    auto* arvore = Widget<QTreeWidget>("TfrCadVEspCol", "tvEsp");
    ASSERT_NE(arvore, nullptr);
    EXPECT_EQ(arvore->topLevelItemCount(), 1);
    Confere("TfrCadVEspCol");

    // Union 5 is the one seeded with a verbas-não row, for pay item 50, so the grid has a line to
    // show.
    screens->Person([this] { Create<TfrCadVerbasNaoSind>(app.get(), 5, "Sindicato dos Comerciários")->Show(); });
    Confere("TfrCadVerbasNaoSind");
}

}  // namespace
}  // namespace pm::test
