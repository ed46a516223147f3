/*
 * Drives a master/detail typing screen and its lookup against a test database, with INSS
 * competences as master rows and their contribution bands as details. Two small forms are built on
 * the platform's base classes: the entry screen and the consult that F9 opens from it. The tests
 * fill named edits through FormDriver, then compare row counts, grid texts, record states, focus
 * and the event log. Expected dialogs are queued before the keystroke that raises them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/db/DbRows.h"
#include "platform/db/DbContext.h"
#include "platform/db/Filter.h"
#include "platform/db/Transaction.h"
#include "platform/vekcontrols/TfrConsulta_Padrao_VEK.h"
#include "platform/vekcontrols/TfrDigitacao_Padrao_Grid_Detalhe_VEK.h"
#include "support/DbScreenTest.h"
#include "support/TestScreens.h"

namespace pm {
namespace local_platform_vekcontrols_forms_DigitacaoTest {
namespace {

using ::testing::ElementsAre;
using test::TTabelaMGR;

// The bands of an INSS table per competence: the competence row is the master record, its bands
// the details, typed one after the other.
class TfrCadTabInssDadosTeste : public TfrDigitacao_Padrao_Grid_Detalhe_VEK {
public:
    explicit TfrCadTabInssDadosTeste(TComponent* owner) : TfrDigitacao_Padrao_Grid_Detalhe_VEK(owner) {
        SetCaption("Tabela de cálculo do INSS (faixas)");
        lbCODINSS = Add<TLabel>("lbCODINSS");
        lbCODINSS->SetCaption("Tabela:");
        edCODINSS = Add<TEdit_Codigo_Padrao>("edCODINSS");
        lbREFINSS = Add<TLabel>("lbREFINSS");
        lbREFINSS->SetCaption("Competência:");
        dtREFINSS = Add<TEdit_Competencia_VEK>("dtREFINSS");
        lbOrdem = Add<TLabel>("lbOrdem");
        lbOrdem->SetCaption("Ordem:");
        edOrdem = Add<TEdit_Codigo_Padrao>("edOrdem");
        lbFaixa = Add<TLabel>("lbFaixa");
        lbFaixa->SetCaption("Base (até):");
        edFaixa = Add<TEdit_Numerico_Padrao_VEK>("edFaixa");
        lbAliquota = Add<TLabel>("lbAliquota");
        lbAliquota->SetCaption("Alíquota:");
        edAliquota = Add<TEdit_Numerico_Padrao_VEK>("edAliquota");

        fieldsContainerINSS = Add<TFieldsContainerFolha>("fieldsContainerINSS");
        // The column spelling given here is what the event log repeats, as in "BDCODINSS=1;
        // bdREFINSS=202603", so changing its case breaks the expected log texts.
        fieldsContainerINSS->Add("BDCODINSS", edCODINSS, lbCODINSS).SetChave().SetObrigatorio();
        fieldsContainerINSS->Add("bdREFINSS", dtREFINSS, lbREFINSS).SetChave().SetObrigatorio();
        fieldsContainerINSSFaixas = Add<TFieldsContainerFolha>("fieldsContainerINSSFaixas");
        // The two master edits are bound a second time as the leading keys of a band, so a band
        // takes its parent's key from the same controls. Hiding them leaves the grid with three
        // columns, yet both values still appear in the log entry of each band.
        fieldsContainerINSSFaixas->Add("bdCODINSS", edCODINSS, lbCODINSS).SetChave().SetVisivel(false);
        fieldsContainerINSSFaixas->Add("bdREFINSS", dtREFINSS, lbREFINSS).SetChave().SetVisivel(false);
        // The order number completes the key: bands 1 and 2 of table 1, competence 202603, differ
        // only here.
        fieldsContainerINSSFaixas->Add("bdORDEM", edOrdem, lbOrdem).SetChave();
        fieldsContainerINSSFaixas->Add("bdFAIXAINSS", edFaixa, lbFaixa).SetObrigatorio();
        fieldsContainerINSSFaixas->Add("bdALIQINSS", edAliquota, lbAliquota);
        grGridCad->SetTitulo(" Faixas");
        // The suffix is added to the displayed text only: the grid shows "7,50 %" while the log
        // keeps "7,50". The column must be compared in the spelling used when it was bound, and an
        // empty rate stays empty instead of becoming a lone " %".
        grGridCad->OnMostraDado = [](TObject*, const std::string& coluna, const DbValue&, std::string& texto) {
            if (coluna == "bdALIQINSS" && !texto.empty()) texto += " %";
        };
    }
    TLabel* lbCODINSS;
    TEdit_Codigo_Padrao* edCODINSS;
    TLabel* lbREFINSS;
    TEdit_Competencia_VEK* dtREFINSS;
    TLabel* lbOrdem;
    TEdit_Codigo_Padrao* edOrdem;
    TLabel* lbFaixa;
    TEdit_Numerico_Padrao_VEK* edFaixa;
    TLabel* lbAliquota;
    TEdit_Numerico_Padrao_VEK* edAliquota;
    TFieldsContainerFolha* fieldsContainerINSS;
    TFieldsContainerFolha* fieldsContainerINSSFaixas;

protected:
    // The base class gets a manager on the bands table that is separate from faixas_, which
    // FormCreate makes on the same table for the detail fields.
    TDAOFactory* SetDAOFactory() override {
        grade_ = Possui(std::make_unique<TTabelaMGR>(Servico<DbContext>(), this, false, "KPXF_TABELAS_TINSSFAIXAS"));
        return grade_;
    }
    // The managers have to exist before the containers are bound, because both are dereferenced in
    // the calls that bind them.
    void FormCreate() override {
        TfrDigitacao_Padrao_Grid_Detalhe_VEK::FormCreate();
        dados_ = Possui(std::make_unique<TTabelaMGR>(Servico<DbContext>(), this, true, "KPXF_TABELAS_TINSSDADOS"));
        faixas_ = Possui(std::make_unique<TTabelaMGR>(Servico<DbContext>(), this, true, "KPXF_TABELAS_TINSSFAIXAS"));
        // Filling the last band field is then enough to store the band; the tests never press a
        // save button.
        SetAutoPostDetalhe(true);
        SetFieldsContainer(*dados_, *fieldsContainerINSS);
        SetFieldsContainerDetalhe(*faixas_, *fieldsContainerINSSFaixas);
        // The name must match the consult class registered in the fixture's SetUp, since the
        // search refers to it only by this text.
        fieldsContainerINSS->SetSearch("TfrConsultaInssDadosTeste");
    }

private:
    // These pointers do not own anything: each manager is handed to Possui as a unique_ptr, and
    // they are null until the overrides above have run.
    TTabelaMGR* grade_ = nullptr;
    TTabelaMGR* dados_ = nullptr;
    TTabelaMGR* faixas_ = nullptr;
};

// The consult of the competences the data field opens (F9): its rows carry both keys.
class TfrConsultaInssDadosTeste : public TfrConsulta_Padrao_VEK {
public:
    explicit TfrConsultaInssDadosTeste(TComponent* owner) : TfrConsulta_Padrao_VEK(owner) {
        auto* fc = Add<TFieldsContainerFolha>("fcDados");
        fc->AddColuna("BDCODINSS", "Tabela").SetChave();
        // SetCompetencia turns the stored number into month and year for display, so 202602 reads
        // "02/2026" in the grid.
        fc->AddColuna("BDREFINSS", "Referência").SetChave().SetCompetencia();
        // The consult answers to the rights of the entry screen, which is why the fixture grants
        // rights for that one name only.
        fc->SetPrivilegioForm("TfrCadTabInssDadosTeste");
        fc->SetGrid(grGrid_Padrao_VEK);
    }

protected:
    TDAOFactory* SetDAOFactory() override {
        dados_ = Possui(std::make_unique<TTabelaMGR>(Servico<DbContext>(), this, false, "KPXF_TABELAS_TINSSDADOS"));
        return dados_;
    }
    // dados_ is used without a check, so SetDAOFactory must have been called by the time the base
    // FormCreate returns. The empty filter lists the competences of all tables, and only the two
    // key columns are read.
    void FormCreate() override {
        TfrConsulta_Padrao_VEK::FormCreate();
        dados_->Select(Filter(), {"BDCODINSS", "BDREFINSS"});
    }

private:
    TTabelaMGR* dados_ = nullptr;
};

const TPermissoes kTodas{TPrivilegio::Inclusao, TPrivilegio::Alteracao, TPrivilegio::Exclusao, TPrivilegio::Consulta};

class DigitacaoTest : public test::DbScreenTest {
protected:
    void SetUp() override {
        Grant("TfrCadTabInssDadosTeste", kTodas);
        classes.RegisterUnit(ClassUnit<TfrConsultaInssDadosTeste>("uConsultaInssDadosTeste", TClassKind::Consult,
                                                                  "Consulta de faixas do INSS"));
    }
    int Conta(const char* tabela) { return db.QueryValue(std::string("select count(*) from ") + tabela).AsInt32(); }
    // Returns the texts of one grid row as displayed. Row 0 holds the column titles, so the first
    // band is row 1.
    static std::vector<std::string> Linha(FormDriver& d, int row) {
        auto& g = d.Get<TGrid_Padrao_VEK>("grGridCad");
        std::vector<std::string> textos;
        for (int col = 0; col < g.ColCount(); ++col) textos.push_back(g.Cells(col, row));
        return textos;
    }
    // Reads the event log in the order of its codes and flattens each entry to "type table keys |
    // text". In the entries expected below, type 0 goes with an inclusion and type 2 with an
    // exclusion.
    std::vector<std::string> Log() {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        DbRows rows = t.Query("select BDTIPOACAO, BDTABELA, BDDADOSPRINCIPAIS, BDTEXTO from TLOG_EVENTOS order by BDCODLOG");
        std::vector<std::string> out;
        for (size_t i = 0; i < rows.rows.size(); ++i)
            out.push_back(rows.At(i, "BDTIPOACAO").AsString() + " " + rows.At(i, "BDTABELA").AsString() + " " +
                          rows.At(i, "BDDADOSPRINCIPAIS").AsString() + " | " + rows.At(i, "BDTEXTO").AsString());
        return out;
    }
};

TEST_F(DigitacaoTest, BandsAreTypedOneAfterTheOtherUnderANewCompetenceThatLandsWithTheFirst) {
    auto* tela = Open<TfrCadTabInssDadosTeste>();
    FormDriver d(*tela);
    // The competence is typed as month then year, "032026", and stored as 202603. With both keys
    // filled and no such row found, the screen goes into inclusion and moves on to the band, but
    // nothing is written yet.
    d.Fill("edCODINSS", "1").Fill("dtREFINSS", "032026");
    EXPECT_EQ(tela->fieldsContainerINSS->Estado(), TEstadoRegistro::Inclusao);
    EXPECT_EQ(d.FocusedName(), "edOrdem");
    EXPECT_EQ(tela->grGridCad->LinhasExibidas(), 0);
    EXPECT_THAT(Linha(d, 0), ElementsAre("Ordem", "Base (até)", "Alíquota"));

    // Leaving the rate, the last field, saves the new competence and the band together, then
    // clears the band fields while the master's keys stay for the next one.
    d.Fill("edOrdem", "1").Fill("edFaixa", "1518").Fill("edAliquota", "7,5");
    EXPECT_EQ(Conta("KPXF_TABELAS_TINSSDADOS"), 1) << "the competence landed with its first band";
    EXPECT_EQ(Conta("KPXF_TABELAS_TINSSFAIXAS"), 1);
    EXPECT_EQ(d.FocusedName(), "edOrdem") << "ready for the next band";
    EXPECT_EQ(d.Text("edOrdem"), "");
    // A cleared numeric edit shows a formatted zero, unlike the code edit above, which goes blank.
    EXPECT_EQ(d.Text("edFaixa"), "0,00");
    d.Fill("edOrdem", "2").Fill("edFaixa", "2793,88").Fill("edAliquota", "9");
    EXPECT_EQ(Conta("KPXF_TABELAS_TINSSFAIXAS"), 2);
    EXPECT_EQ(tela->grGridCad->LinhasExibidas(), 2);
    EXPECT_THAT(Linha(d, 1), ElementsAre("1", "1.518,00", "7,50 %"));
    EXPECT_THAT(Linha(d, 2), ElementsAre("2", "2.793,88", "9,00 %"));

    // A band clicked in the grid comes back to the fields; Delete on the grid removes it.
    d.SelectCell("grGridCad", 0, 2);
    // SelectCell takes the column before the row, so (0, 2) is the second band under the title
    // row.
    EXPECT_EQ(d.Text("edOrdem"), "2");
    EXPECT_EQ(d.Text("edFaixa"), "2.793,88");
    dialogs.Expect(TMsgDlgType::mtConfirmation, "Confirma a exclusão do registro?", mrYes);
    // Plain Delete with the grid in focus removes the selected band; the competence and its first
    // band remain.
    d.Key(VK_DELETE);
    EXPECT_EQ(Conta("KPXF_TABELAS_TINSSFAIXAS"), 1);
    EXPECT_EQ(tela->grGridCad->LinhasExibidas(), 1);

    // The competence is logged once, ahead of its first band. The second band adds only its own
    // entry, because by then the master row is already stored.
    EXPECT_THAT(Log(), ElementsAre(
        "0 KPXF_TABELAS_TINSSDADOS BDCODINSS=1; bdREFINSS=202603 | [Inclusão] Tabela: 1\n[Inclusão] Competência: 03/2026",
        "0 KPXF_TABELAS_TINSSFAIXAS bdCODINSS=1; bdREFINSS=202603; bdORDEM=1 | [Inclusão] Tabela: 1\n[Inclusão] Competência: 03/2026\n"
        "[Inclusão] Ordem: 1\n[Inclusão] Base (até): 1.518,00\n[Inclusão] Alíquota: 7,50",
        "0 KPXF_TABELAS_TINSSFAIXAS bdCODINSS=1; bdREFINSS=202603; bdORDEM=2 | [Inclusão] Tabela: 1\n[Inclusão] Competência: 03/2026\n"
        "[Inclusão] Ordem: 2\n[Inclusão] Base (até): 2.793,88\n[Inclusão] Alíquota: 9,00",
        "2 KPXF_TABELAS_TINSSFAIXAS bdCODINSS=1; bdREFINSS=202603; bdORDEM=2 | [Exclusão] Tabela: 1\n[Exclusão] Competência: 03/2026\n"
        "[Exclusão] Ordem: 2\n[Exclusão] Base (até): 2.793,88\n[Exclusão] Alíquota: 9,00"));
}

TEST_F(DigitacaoTest, ABandThatCannotBeSavedTakesItsNewCompetenceBackWithIt) {
    auto* tela = Open<TfrCadTabInssDadosTeste>();
    FormDriver d(*tela);
    d.Fill("edCODINSS", "1").Fill("dtREFINSS", "032026").Fill("edOrdem", "1").Fill("edFaixa", "1518");
    // Another workstation stores the same band meanwhile.
    db.Insert("KPXF_TABELAS_TINSSFAIXAS", {{"BDCODINSS", 1}, {"BDREFINSS", 202603}, {"BDORDEM", 1}});
    // Order 1 was still free when it was typed, so the clash shows up only when the band is saved.
    // The row inserted directly has no competence row beside it, which is why a count of 0 below
    // proves that the screen's own master insert was undone.
    dialogs.Expect(TMsgDlgType::mtWarning, "Já existe um registro com esta chave!");
    d.Fill("edAliquota", "7,5");
    EXPECT_EQ(Conta("KPXF_TABELAS_TINSSDADOS"), 0) << "the competence row went back with the band";
    EXPECT_EQ(d.FocusedName(), "edAliquota");
    // The master must return to inclusion as well; otherwise the next attempt would treat a row
    // that was rolled back as stored.
    EXPECT_EQ(tela->fieldsContainerINSS->Estado(), TEstadoRegistro::Inclusao);

    // A required band field names itself and takes the focus.
    dialogs.Expect(TMsgDlgType::mtConfirmation, "O registro foi alterado. Deseja gravar as alterações?", mrNo);
    // Typing another order while band 1 still holds unsaved values raises the question first;
    // answering No drops them and goes on with order 2.
    d.Fill("edOrdem", "2");
    d.Get<TEdit>("edFaixa").SetText("");
    // The message takes the caption of the field's label without its closing colon.
    dialogs.Expect(TMsgDlgType::mtWarning, "O campo ^Base (até) é obrigatório!");
    d.Fill("edAliquota", "9");
    EXPECT_EQ(d.FocusedName(), "edFaixa");
    // The one row left is the other workstation's, so neither attempt of this screen stored a
    // band.
    EXPECT_EQ(Conta("KPXF_TABELAS_TINSSFAIXAS"), 1);
}

TEST_F(DigitacaoTest, TheCompetenceConsultReturnsBothKeysAndTheScreenLoadsThem) {
    for (int ref : {202601, 202602}) db.Insert("KPXF_TABELAS_TINSSDADOS", {{"BDCODINSS", 1}, {"BDREFINSS", ref}});
    // The band has no rate on purpose, to reach the empty case of the grid's display handler.
    db.Insert("KPXF_TABELAS_TINSSFAIXAS", {{"BDCODINSS", 1}, {"BDREFINSS", 202602}, {"BDORDEM", 1}, {"BDFAIXAINSS", Currency::FromInteger(1600)}});
    auto* tela = Open<TfrCadTabInssDadosTeste>();
    FormDriver d(*tela);
    // The handler has to be registered before F9, as it acts for the person inside the modal
    // consult. Row 2 is 202602, after the titles and 202601, and Enter returns it.
    modals.On("TfrConsultaInssDadosTeste", [](FormDriver& consulta) {
        EXPECT_EQ(consulta.Cell("grGrid_Padrao_VEK", 1, 2), "02/2026");
        consulta.SelectCell("grGrid_Padrao_VEK", 0, 2).Enter();
    });
    // F9 is pressed in the competence, yet the table code is filled too, because the consult marks
    // both columns as keys.
    d.Focus("dtREFINSS").Key(VK_F9);
    EXPECT_EQ(d.Text("edCODINSS"), "1");
    EXPECT_EQ(d.Text("dtREFINSS"), "02/2026");
    // The returned keys are looked up as if typed: the row exists, so the state is alteration and
    // its bands are loaded.
    EXPECT_EQ(tela->fieldsContainerINSS->Estado(), TEstadoRegistro::Alteracao);
    EXPECT_EQ(d.FocusedName(), "edOrdem");
    EXPECT_THAT(Linha(d, 1), ElementsAre("1", "1.600,00", ""));
}

}  // namespace
}  // namespace
}  // namespace pm

namespace pm {
namespace local_platform_vekcontrols_forms_DigitacaoTest {
namespace {

TEST_F(DigitacaoTest, DeletingACompetenceDeletesItsBandsWithIt) {
    db.Insert("KPXF_TABELAS_TINSSDADOS", {{"BDCODINSS", 1}, {"BDREFINSS", 202603}});
    // The second competence, with one band of its own, shows that the deletion stays within the
    // full key and does not reach everything of table 1.
    db.Insert("KPXF_TABELAS_TINSSDADOS", {{"BDCODINSS", 1}, {"BDREFINSS", 202604}});
    for (int ordem : {1, 2}) db.Insert("KPXF_TABELAS_TINSSFAIXAS", {{"BDCODINSS", 1}, {"BDREFINSS", 202603}, {"BDORDEM", ordem}});
    db.Insert("KPXF_TABELAS_TINSSFAIXAS", {{"BDCODINSS", 1}, {"BDREFINSS", 202604}, {"BDORDEM", 1}});
    auto* tela = Open<TfrCadTabInssDadosTeste>();
    FormDriver d(*tela);
    d.Fill("edCODINSS", "1").Fill("dtREFINSS", "032026");
    EXPECT_EQ(tela->grGridCad->LinhasExibidas(), 2);
    // The toolbar works on the record whose fields the person is in: here the competence.
    dialogs.Expect(TMsgDlgType::mtWarning, "Não há registro gravado para excluir!");
    // The focus has moved on to the band fields, where no band is loaded, so the toolbar's delete
    // finds nothing to remove.
    d.Key(VK_DELETE, ssCtrl);
    dialogs.Expect(TMsgDlgType::mtConfirmation, "Confirma a exclusão do registro?", mrYes);
    // Back in a master field, the same shortcut deletes the competence and both its bands.
    d.Focus("dtREFINSS").Key(VK_DELETE, ssCtrl);
    EXPECT_EQ(Conta("KPXF_TABELAS_TINSSDADOS"), 1);
    EXPECT_EQ(Conta("KPXF_TABELAS_TINSSFAIXAS"), 1) << "the bands of the other competence stay";
    EXPECT_EQ(tela->grGridCad->LinhasExibidas(), 0);
    // The whole deletion makes one log entry, on the master; the bands appear in it only as the
    // count 2.
    EXPECT_THAT(Log(), ElementsAre("2 KPXF_TABELAS_TINSSDADOS BDCODINSS=1; bdREFINSS=202603 | [Exclusão] Tabela: 1\n"
                                   "[Exclusão] Competência: 03/2026\n[Exclusão] Itens excluídos com o registro: 2"));
}

}  // namespace
}  // namespace
}  // namespace pm

namespace pm {
namespace local_platform_vekcontrols_forms_DigitacaoTest {
namespace {

TEST_F(DigitacaoTest, ADetailKeyLooksItsMasterUpWhenTheMastersKeysWereNotLeft) {
    db.Insert("KPXF_TABELAS_TINSSDADOS", {{"BDCODINSS", 1}, {"BDREFINSS", 202603}});
    db.Insert("KPXF_TABELAS_TINSSFAIXAS", {{"BDCODINSS", 1}, {"BDREFINSS", 202603}, {"BDORDEM", 2}, {"BDFAIXAINSS", Currency::FromInteger(3000)}});
    auto* tela = Open<TfrCadTabInssDadosTeste>();
    FormDriver d(*tela);
    // An opener handed the master's keys; the person goes straight to the band.
    tela->edCODINSS->SetText("1");
    // This setter takes the stored year and month form, 202603. Keys set from code do not fire the
    // lookup that leaving the field would, so the master is still not loaded here.
    tela->dtREFINSS->SetData_AnoMesBD(202603);
    // Leaving the order first loads the master from its keys and then the band, so both containers
    // end in alteration.
    d.Fill("edOrdem", "2");
    EXPECT_EQ(tela->fieldsContainerINSS->Estado(), TEstadoRegistro::Alteracao);
    EXPECT_EQ(tela->fieldsContainerINSSFaixas->Estado(), TEstadoRegistro::Alteracao);
    EXPECT_EQ(d.Text("edFaixa"), "3.000,00");

    // Now the master has a code but no competence. Half a key identifies no record, so the band
    // stays empty although order 2 exists in the table.
    tela->dtREFINSS->SetText("");
    tela->fieldsContainerINSS->Limpa();
    tela->edCODINSS->SetText("1");
    d.Fill("edOrdem", "2");
    EXPECT_EQ(tela->fieldsContainerINSSFaixas->Estado(), TEstadoRegistro::Vazio) << "without the competence, no band";
}

}  // namespace
}  // namespace
}  // namespace pm
