/*
 * Checks how the standard domestic rubricas are protected and restored, while those of the
 * installation stay open to change and deletion. Whether a rubrica is standard is held in BDPADRAO
 * of KPX_BASE_TRUBRICAS_DOM, and its pay items are rows of KPX_BASE_TRUBRICAS_DOM_VER. The tests
 * work on rubricas that the fixture finds already stored, such as 1000 with pay items 1 and 2;
 * Personaliza bends that one out of shape for the restore tests. Register, pay-item list and
 * consult are driven as screens, and the two tables are then read back through Rubrica and Verbas.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ESocialVerbasTestHost.h"
#include "platform/ui/EAbort.h"
#include "platform/vekcontrols/TGrid_Padrao_VEK.h"

namespace pm {
namespace {

using ::testing::ElementsAre;

constexpr const char* kCadastro = "TfrCadRubricaseSocialDomestica";
constexpr const char* kConsulta = "TfrConsRubricaseSocialDomestica";
constexpr const char* kVerbas = "TfrCadVerbasRubricaseSocialDomestica";
// The same text is expected twice: as information when a standard rubrica is loaded, and as a
// warning when saving it is refused.
constexpr const char* kNaoAltera = "Rubricas padrões não podem ser alteradas!";

// The shipped standard rubricas, with the salary (1000: its two salaries, every base) among them.
class RubricasDomesticasTest : public test::ESocialVerbasTest {
protected:
    RubricasDomesticasTest() {
        for (const char* classe : {kCadastro, kVerbas}) Grant(classe, TPermissoes::Todas());
    }

    std::vector<int> Verbas(int rubrica) {
        return Codigos("select BDCODVER from KPX_BASE_TRUBRICAS_DOM_VER where BDCODIGO = ? order by BDCODVER", {rubrica});
    }
    // Gives name, INSS and standard flag in one text, such as "Salário|TRUE|TRUE". In SQL a null
    // makes the whole concatenation null, hence the coalesce around BDPADRAO.
    std::string Rubrica(int codigo) {
        return db
            .QueryValue("select BDNOME || '|' || BDINSS || '|' || coalesce(BDPADRAO, '') from KPX_BASE_TRUBRICAS_DOM where "
                        "BDCODIGO = ?",
                        {codigo})
            .AsString();
    }
    // The register, with rubrica `codigo` typed and loaded.
    FormDriver Cadastro(int codigo) {
        // Filling in the code loads the rubrica, and for a standard one that already raises a
        // notice. A caller must therefore queue the notice before calling this.
        auto* tela = dynamic_cast<TForm*>(classes.CreateInstance(kCadastro, app.get()));
        tela->Show();
        FormDriver d(*tela);
        d.Fill("edCODIGO", std::to_string(codigo));
        return d;
    }
    // The salary made the installation's own: renamed, out of its bases, with one pay item of its own.
    void Personaliza() {
        // BDPADRAO is cleared as well, so loading 1000 afterwards raises no notice and the restore
        // tests queue none. Pay items 1 and 2 give way to 10, which makes a restored list easy to
        // tell from a customised one.
        db.Execute("update KPX_BASE_TRUBRICAS_DOM set BDNOME = 'Salário base', BDINSS = 'FALSE', BDPADRAO = 'FALSE' where "
                   "BDCODIGO = 1000");
        db.Execute("delete from KPX_BASE_TRUBRICAS_DOM_VER where BDCODIGO = 1000");
        db.Insert("KPX_BASE_TRUBRICAS_DOM_VER", {{"BDCODIGO", 1000}, {"BDCODVER", 10}});
    }
};

TEST_F(RubricasDomesticasTest, AStandardRubricaCannotBeChangedOrDeletedButItsPayItemsCan) {
    dialogs.Expect(TMsgDlgType::mtInformation, kNaoAltera);
    FormDriver d = Cadastro(1000);
    EXPECT_EQ(d.Text("edNOME"), "Salário");
    EXPECT_EQ(d.FocusedName(), "edCODIGO");
    // The edit still takes the new name; it is Ctrl+S that refuses, leaving the table as it was.
    // Ctrl+Z then brings the stored name back to the screen.
    d.Fill("edNOME", "Salário alterado");
    dialogs.Expect(TMsgDlgType::mtWarning, kNaoAltera);
    d.Key('S', ssCtrl);
    EXPECT_EQ(Rubrica(1000), "Salário|TRUE|TRUE");
    d.Key('Z', ssCtrl);
    EXPECT_EQ(d.Text("edNOME"), "Salário");

    dialogs.Expect(TMsgDlgType::mtWarning, "Verbas padrões não podem ser excluidas!");
    d.Key(VK_DELETE, ssCtrl);
    EXPECT_EQ(Rubrica(1000), "Salário|TRUE|TRUE");

    // Its list offers only the pay items in every base of the rubrica, as the salary is.
    modals.On(kVerbas, [&](FormDriver& lista) {
        EXPECT_EQ(lista.Form().Caption(), "Configuração de verbas para rubrica do ^eSocial - ^Domésticos");
        auto& lv = lista.Get<TListView>("lvDados");
        ASSERT_EQ(lv.Count(), 2);
        EXPECT_EQ(lv.Items(0)->SubItems()[1], "Sim") << "INSS";
        // The handler for the inner selection is registered inside the outer one, before the F9
        // that opens it.
        modals.On("TfrConsultaVerbasCheck", [](FormDriver& s) {
            // An index of -1 means that the item is not offered. Pay item 60 is in the IRRF base
            // alone, which is not enough for a rubrica that is in all of them.
            const auto& itens = s.Get<TCheckListBox>("clVerbas").Items();
            EXPECT_EQ(itens.IndexOf("0.030.0.1.001  60 - Pensão alimentícia"), -1) << "in the IRRF base only";
            EXPECT_EQ(itens.IndexOf("0.007  90018 - Faltas e atrasos"), -1) << "a group is no pay item";
            s.Tick("clVerbas", "0.001.3.0.001  10 - Comissões", true);
            s.Click("btOK");
        });
        lista.KeyOn("lvDados", VK_F9);
        ASSERT_EQ(lv.Count(), 3);
        EXPECT_EQ(lv.Items(2)->SubItems()[3], "Sim") << "IRRF";
        lista.Click("spOK");
    });
    d.Click("spConfigVerbas");
    // Items 1 and 2 were there before, and 10 is the one ticked. It was stored although the
    // rubrica itself refuses changes.
    EXPECT_THAT(Verbas(1000), ElementsAre(1, 2, 10));
    dialogs.VerifyAllShown();
}

TEST_F(RubricasDomesticasTest, TheRestoreBringsBackTheStandardRubricaAndItsPayItemsWhole) {
    Personaliza();
    FormDriver d = Cadastro(1000);
    EXPECT_EQ(d.Text("edNOME"), "Salário base");
    dialogs.Expect("Deseja restaurar as configurações padrões da rubrica 1000?", mrYes);
    d.Click("spRestauraVerbaPadrao");
    EXPECT_EQ(Rubrica(1000), "Salário|TRUE|TRUE");
    // Item 10 is gone, so the restore replaces the list and does not merely add the missing
    // standard items.
    EXPECT_THAT(Verbas(1000), ElementsAre(1, 2));
    EXPECT_EQ(d.Text("edNOME"), "Salário") << "the register shows it restored";
    EXPECT_EQ(Conta("select count(*) from TLOG_EVENTOS where BDFORM = ? and BDDADOSPRINCIPAIS = 'BDCODIGO=1000'", {kCadastro}), 1);
}

TEST_F(RubricasDomesticasTest, ARestoreThatFailsChangesNothing) {
    Personaliza();
    db.Execute("create exception TESTE_FALHA 'falha de teste'");
    // Only item 2 is refused, so the restore breaks while it is writing pay items. The customised
    // name, flags and item 10 must all still be there afterwards, which requires the whole restore
    // to stand or fall together.
    db.Execute(
        "create trigger TESTE_FALHA_DOM for KPX_BASE_TRUBRICAS_DOM_VER before insert as begin if (new.BDCODVER = 2) then "
        "exception TESTE_FALHA; end");
    FormDriver d = Cadastro(1000);
    dialogs.Expect("Deseja restaurar as configurações padrões da rubrica 1000?", mrYes);
    dialogs.ExpectStart(TMsgDlgType::mtError, "");
    d.Click("spRestauraVerbaPadrao");
    EXPECT_EQ(Rubrica(1000), "Salário base|FALSE|FALSE");
    EXPECT_THAT(Verbas(1000), ElementsAre(10));
}

// Rubrica 1299 is not stored yet, so its pay items have nothing to belong to and the list must not
// open at all.
TEST_F(RubricasDomesticasTest, ARubricaWithoutStandardIsNotRestoredAndANewOneNeedsSavingBeforeItsPayItems) {
    FormDriver d = Cadastro(1299);
    dialogs.Expect(TMsgDlgType::mtInformation, "Grave a rubrica antes de selecionar as suas verbas!");
    d.Click("spConfigVerbas");
    EXPECT_EQ(modals.Runs(kVerbas), 0);
    d.Fill("edNOME", "Outras verbas salariais").Fill("mmDESCRICAO", "Verbas salariais sem natureza própria.");
    d.Check("ckMENSAL", true).Check("ckINSS", true);
    d.Key('S', ssCtrl);
    // The TRUE comes from ckINSS; the FALSE says that a rubrica saved by the user is not a
    // standard one, which fits the refusal to restore it.
    EXPECT_EQ(Rubrica(1299), "Outras verbas salariais|TRUE|FALSE");
    dialogs.Expect(TMsgDlgType::mtInformation, "Rubrica selecionada não tem configuração padrão.");
    d.Click("spRestauraVerbaPadrao");
    EXPECT_EQ(Rubrica(1299), "Outras verbas salariais|TRUE|FALSE");
}

TEST_F(RubricasDomesticasTest, TheConsultKeepsTheStandardRubricasAndDeletesTheOthers) {
    db.Insert("KPX_BASE_TRUBRICAS_DOM", {{"BDCODIGO", 1299}, {"BDNOME", "Outras"}, {"BDDESCRICAO", "Outras verbas"}});
    auto* consulta = dynamic_cast<TForm*>(classes.CreateInstance(kConsulta, app.get()));
    consulta->Show();
    FormDriver c(*consulta);
    EXPECT_EQ(consulta->Caption(), "Consulta de rubricas do ^eSocial - ^Domésticos");
    auto& grade = c.Get<TGrid_Padrao_VEK>("grGrid_Padrao_VEK");
    ASSERT_GE(grade.RegistroCount(), 13);
    EXPECT_EQ(c.Text("mmDESCRICAO"), "Salário contratual do empregado doméstico, mensal ou por hora.");
    // No record has been selected yet: the consult opens on the salary, as its description above
    // shows, so this click is aimed at 1000.
    dialogs.Expect(TMsgDlgType::mtWarning, "Verbas padrões não podem ser excluidas!");
    c.Click("spExcluir");
    EXPECT_EQ(Rubrica(1000), "Salário|TRUE|TRUE");
    // The position of 1299 in the grid is looked up by code. It stays -1 if the row is not listed,
    // and the assertion then stops the test before that index is used.
    int outra = -1;
    for (int r = 0; r < grade.RegistroCount(); ++r)
        if (grade.Valor(r, "BDCODIGO").AsInt32() == 1299) outra = r;
    ASSERT_GE(outra, 0);
    grade.SelecionaRegistro(outra);
    dialogs.Expect("Confirma a exclusão do registro?", mrYes);
    c.Click("spExcluir");
    EXPECT_EQ(Conta("select count(*) from KPX_BASE_TRUBRICAS_DOM where BDCODIGO = 1299"), 0);
}

// What the payroll carries to the next month is declared under rubricas of its own, outside every
// base: the rounding and the balance paid now, and their deduction the next month.
TEST_F(RubricasDomesticasTest, TheCarriedAmountsHaveStandardRubricasOutsideEveryBase) {
    EXPECT_THAT(Verbas(1099), ElementsAre(75, 76));
    EXPECT_THAT(Verbas(9299), ElementsAre(72, 73));
    // Rubrica reads BDINSS alone among the bases, so the FALSE here speaks for the INSS base.
    EXPECT_EQ(Rubrica(1099), "Outras verbas|FALSE|TRUE");
    EXPECT_EQ(Rubrica(9299), "Outros descontos|FALSE|TRUE");
}

}  // namespace
}  // namespace pm
