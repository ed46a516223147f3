/*
 * Opens small consult screens, built on the platform's list, master-detail and tree bases, on a
 * test database and operates them as a user would. A consult builds its columns in the
 * constructor, obtains its data manager from the SetDAOFactory overrides and runs its query in
 * FormCreate; the tests then type, select and click through FormDriver and read the grid texts
 * back. Modal consults are scripted through modals before the key that opens them, and message
 * boxes are announced through dialogs before the action that raises them, so that order matters in
 * these tests. Deletions are checked both in the grid and in the tables, audit log included. The
 * last test works on bare grids and compares two ways of formatting the same rows.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/Filter.h"
#include "platform/vekcontrols/TfrConsulta_Padrao_VEK.h"
#include "platform/vekcontrols/TfrConsulta_Padrao_Grid.h"
#include "platform/vekcontrols/TfrConsulta_Padrao_TreeView_VEK.h"
#include "platform/vekcontrols/TFieldsContainer.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "platform/dao/TMensagensMGR.h"
#include "platform/dao/TSQLMGR.h"
#include "platform/vekcontrols/TGrid_Padrao_VEK.h"
#include "support/DbScreenTest.h"
#include "support/HeldTable.h"
#include "support/TestScreens.h"

namespace pm {
namespace local_platform_vekcontrols_forms_ConsultaTest {
namespace {

using ::testing::ElementsAre;
using test::TfrCadMensagemTeste;
using test::TTabelaMGR;

// A plain consult, as the module writes them: its manager from SetDAOFactory, the list opened in
// FormCreate, the columns from the container bound to the grid.
class TfrConsultaMensagensTeste : public TfrConsulta_Padrao_VEK {
public:
    // The order of AddColuna fixes the grid's column indexes, and the tests address cells by them:
    // 0 is the code, 1 the description. The column marked with SetChave is the one a chosen row
    // brings back to the opener, as the F9 test shows with "9".
    explicit TfrConsultaMensagensTeste(TComponent* owner) : TfrConsulta_Padrao_VEK(owner) {
        SetCaption("Consulta de mensagens");
        fcMensagens = Add<TFieldsContainerFolha>("fcMensagens");
        fcMensagens->AddColuna("BDCODMEN", "Código").SetChave();
        fcMensagens->AddColuna("BDDESCMEN", "Descrição");
        fcMensagens->SetGrid(grGrid_Padrao_VEK);
    }
    TFieldsContainerFolha* fcMensagens;

protected:
    // Possui returns the pointer that is kept in mensagens_, which FormCreate then uses without a
    // null check; this override has to have run by then.
    TDAOFactory* SetDAOFactory() override {
        mensagens_ = Possui(TMensagensMGR::CreateMgr(Servico<DbContext>(), this, false));
        return mensagens_;
    }
    // The query comes after the base step and needs mensagens_, which is null until SetDAOFactory
    // has set it. Since the rows are read here, anything a test inserts or deletes must be in the
    // table before the screen is opened.
    void FormCreate() override {
        TfrConsulta_Padrao_VEK::FormCreate();
        mensagens_->getConsultaMensagens();
    }

private:
    TMensagensMGR* mensagens_ = nullptr;
};

// The same consult on a screen that offers deletion.
class TfrConsultaMensagensExclusaoTeste : public TfrConsultaMensagensTeste {
public:
    explicit TfrConsultaMensagensExclusaoTeste(TComponent* owner) : TfrConsultaMensagensTeste(owner) {
        SetExclusao(TExclusaoConsulta::Todos);
    }
};

// The same consult keeping the birthday message, which another screen sends.
class TfrConsultaMensagensProtegidaTeste : public TfrConsultaMensagensExclusaoTeste {
public:
    using TfrConsultaMensagensExclusaoTeste::TfrConsultaMensagensExclusaoTeste;

protected:
    // An empty string lets the row go; any other text keeps it and is shown to the user as the
    // reason. The argument is a record index as Valor takes it, not a grid row, so the answer
    // stays right while a filter hides other rows.
    std::string MotivoNaoExclui(int registro) const override {
        return grGrid_Padrao_VEK->Valor(registro, "BDCODMEN").AsInt32() == 8 ? "A mensagem é enviada pelos aniversários."
                                                                             : std::string();
    }
};

// A consult of the competences of INSS tables with their bands in the detail grid.
class TfrConsultaInssDadosTeste : public TfrConsulta_Padrao_Grid {
public:
    // Two containers feed two grids: fcDados the master, with a two-part key of table and
    // competence, and fcFaixas the detail. SetCompetencia makes 202601 read as "01/2026".
    // SetPrivilegioForm names the screen whose rights govern this consult, so a grant on the
    // consult's own name does not open it.
    explicit TfrConsultaInssDadosTeste(TComponent* owner) : TfrConsulta_Padrao_Grid(owner) {
        SetCaption("Consulta de faixas do INSS");
        fcDados = Add<TFieldsContainerFolha>("fcDados");
        fcDados->AddColuna("BDCODINSS", "Tabela").SetChave();
        fcDados->AddColuna("BDREFINSS", "Referência").SetChave().SetCompetencia();
        fcDados->SetPrivilegioForm("TfrCadTabInssDadosTeste");
        fcDados->SetGrid(grGrid_Padrao_VEK);
        fcFaixas = Add<TFieldsContainerFolha>("fcFaixas");
        fcFaixas->AddColuna("BDORDEM", "Ordem");
        fcFaixas->AddColuna("BDFAIXAINSS", "Faixa");
        fcFaixas->AddColuna("BDALIQINSS", "Alíquota");
        fcFaixas->SetGrid(grGridAggregate);
    }
    TFieldsContainerFolha* fcDados;
    TFieldsContainerFolha* fcFaixas;

protected:
    // The unique_ptr is handed over to the form through Possui and only a raw pointer is kept, so
    // dados_ must not be deleted here nor used after the form is gone.
    TDAOFactory* SetDAOFactory() override {
        dados_ = Possui(std::make_unique<TTabelaMGR>(Servico<DbContext>(), this, false, "KPXF_TABELAS_TINSSDADOS"));
        return dados_;
    }
    // A second manager for the detail grid, separate from the master's, so that selecting bands
    // does not disturb the open list of competences.
    TDAOFactory* SetDAOFactoryAggregate() override {
        faixas_ = Possui(std::make_unique<TTabelaMGR>(Servico<DbContext>(), this, false, "KPXF_TABELAS_TINSSFAIXAS"));
        return faixas_;
    }
    // Reads the two key fields from the master's current record and selects the bands that match
    // both. With the test's data, 202601 gives two bands and 202602 one; filtering by BDCODINSS
    // alone would list all three under either row. BDORDEM keeps them in sequence.
    void RefreshGridAux() override {
        faixas_->Select(Filter()
                            .Where("BDCODINSS", dados_->FN("BDCODINSS").Value())
                            .Where("BDREFINSS", dados_->FN("BDREFINSS").Value()),
                        {"BDORDEM"});
    }
    // Only the master is selected here. The bands come through RefreshGridAux, and the detail test
    // finds those of the first row already listed when the screen opens.
    void FormCreate() override {
        TfrConsulta_Padrao_Grid::FormCreate();
        dados_->Select(Filter(), {"BDCODINSS", "BDREFINSS"});
    }

private:
    TTabelaMGR* dados_ = nullptr;
    TTabelaMGR* faixas_ = nullptr;
};

// The bands grouped by competence in a tree.
class TfrConsultaFaixasArvoreTeste : public TfrConsulta_Padrao_TreeView_VEK {
public:
    // The grid keeps the competence as column 0 although it is also the grouping field, so a
    // node's rows can be checked against its caption. With rows for 202601 and 202602 the tree
    // gets two nodes, however many bands they have.
    explicit TfrConsultaFaixasArvoreTeste(TComponent* owner) : TfrConsulta_Padrao_TreeView_VEK(owner) {
        auto* fc = Add<TFieldsContainerFolha>("fcFaixas");
        fc->AddColuna("BDREFINSS", "Referência").SetCompetencia();
        fc->AddColuna("BDORDEM", "Ordem").SetChave();
        fc->AddColuna("BDFAIXAINSS", "Faixa");
        fc->SetGrid(grGrid_Padrao_VEK);
        SetGroups({{"BDREFINSS", ""}});
    }

protected:
    TDAOFactory* SetDAOFactory() override {
        faixas_ = Possui(std::make_unique<TTabelaMGR>(Servico<DbContext>(), this, false, "KPXF_TABELAS_TINSSFAIXAS"));
        return faixas_;
    }
    // Sorting by competence first keeps the rows of one group together, and by BDORDEM next lists
    // the bands in sequence inside it, which is what the tree test expects of a node.
    void FormCreate() override {
        TfrConsulta_Padrao_TreeView_VEK::FormCreate();
        faixas_->Select(Filter(), {"BDREFINSS", "BDORDEM"});
    }

private:
    TTabelaMGR* faixas_ = nullptr;
};

// Full rights, for tests about something else. Those about permissions grant narrower sets, such
// as Consulta alone, to provoke a refusal.
const TPermissoes kTodas{TPrivilegio::Inclusao, TPrivilegio::Alteracao, TPrivilegio::Exclusao, TPrivilegio::Consulta};

// Shared ground for the consult tests: the registered classes, three messages in the table and
// helpers to open the record screen, read a grid column and count the stored messages.
class ConsultaTest : public test::DbScreenTest {
protected:
    // Registration makes a class reachable by its name, which SetSearch, CarregaForm and the modal
    // scripts use. The consult with the protected message and the tree are left out because their
    // tests open them by type.
    void SetUp() override {
        classes.RegisterUnit(ClassUnit<TfrConsultaMensagensTeste>("uConsultaMensagensTeste", TClassKind::Consult,
                                                                  "Consulta de mensagens"));
        classes.RegisterUnit(ClassUnit<TfrConsultaMensagensExclusaoTeste>("uConsultaMensagensExclusaoTeste",
                                                                          TClassKind::Consult, "Consulta de mensagens"));
        classes.RegisterUnit(ClassUnit<TfrConsultaInssDadosTeste>("uConsultaInssDadosTeste", TClassKind::Consult,
                                                                  "Consulta de faixas do INSS"));
        // The three texts are chosen for the filters: "feliz" finds 8 and 9, "natal" only 9, and
        // "FERIAS" must find 5 despite case and accent. Code 8 is also the one the protected
        // consult refuses to delete. Changing them changes the expected rows and counts in many
        // tests.
        for (auto [codigo, descricao] : std::vector<std::pair<int, const char*>>{
                 {5, "Férias coletivas"}, {8, "Feliz aniversário"}, {9, "Feliz natal"}}) {
            db.Insert("KPX_BASE_TMENSAGENS", {{"BDCODMEN", codigo}, {"BDDESCMEN", descricao}});
        }
    }
    // Opens the record screen and tells its container which consult F9 and the toolbar button
    // bring up. The name must match both the registered class and the one given to modals.On.
    // Tests grant their rights before calling this.
    TfrCadMensagemTeste* Cadastro() {
        auto* tela = Open<TfrCadMensagemTeste>();
        tela->ContainerFolha->SetSearch("TfrConsultaMensagensTeste");
        return tela;
    }
    // Row 0 holds the headings, so data starts at 1. The bound is LinhasExibidas and not RowCount,
    // so filtered rows are left out and an empty list gives an empty vector even though the grid
    // still draws a blank row.
    static std::vector<std::string> Coluna(FormDriver& d, const char* grid, int col) {
        auto& g = d.Get<TGrid_Padrao_VEK>(grid);
        std::vector<std::string> textos;
        for (int row = 1; row <= g.LinhasExibidas(); ++row) textos.push_back(g.Cells(col, row));
        return textos;
    }
    // Counts in the database rather than in the grid, which may be filtered or not yet refreshed.
    int Mensagens() { return db.QueryValue("select count(*) from KPX_BASE_TMENSAGENS").AsInt32(); }
};

TEST_F(ConsultaTest, F9BringsTheChosenRowBackAndTheOpenerResolvesItAsIfTyped) {
    // The right goes to the record screen alone; the consult it opens needs no grant of its own.
    Grant("TfrCadMensagemTeste", kTodas);
    auto* tela = Cadastro();
    FormDriver d(*tela);
    // The script has to be in place before F9, since the consult is modal and the lambda runs
    // while it is open. The key call comes back only after the script has closed it by choosing a
    // row.
    modals.On("TfrConsultaMensagensTeste", [](FormDriver& consulta) {
        EXPECT_EQ(consulta.Form().Caption(), "Consulta de mensagens");
        EXPECT_EQ(consulta.FocusedName(), "edFiltro");
        EXPECT_EQ(consulta.Cell("grGrid_Padrao_VEK", 0, 0), "Código");
        EXPECT_EQ(consulta.Cell("grGrid_Padrao_VEK", 1, 0), "Descrição");
        EXPECT_THAT(Coluna(consulta, "grGrid_Padrao_VEK", 1), ElementsAre("Férias coletivas", "Feliz aniversário", "Feliz natal"));
        consulta.Type("edFiltro", "natal");
        EXPECT_THAT(Coluna(consulta, "grGrid_Padrao_VEK", 0), ElementsAre("9"));
        // The filter has left one row, so grid row 1 is now code 9; without it the same cell would
        // be code 5.
        consulta.SelectCell("grGrid_Padrao_VEK", 1, 1).Enter();
    });
    // Two steps hide behind this key: the consult writes "9" into the code field, then an Enter
    // leaves that field and loads the record, which is why the description, the editing state and
    // the focus are checked after the code.
    d.Focus("edCODMEN").Key(VK_F9);
    EXPECT_EQ(modals.Runs("TfrConsultaMensagensTeste"), 1);
    EXPECT_EQ(d.Text("edCODMEN"), "9");
    EXPECT_EQ(d.Text("edDESCMEN"), "Feliz natal") << "the posted Enter left the code forwards: the record loaded";
    EXPECT_EQ(tela->ContainerFolha->Estado(), TEstadoRegistro::Alteracao);
    EXPECT_EQ(d.FocusedName(), "edDESCMEN");

    // The toolbar's consult does the same from anywhere in the screen, by double click.
    modals.On("TfrConsultaMensagensTeste", [](FormDriver& consulta) { consulta.SelectCell("grGrid_Padrao_VEK", 0, 1).DblClick("grGrid_Padrao_VEK"); });
    // This consult is a new instance with no filter, so row 1 is code 5 again. The earlier record
    // being loaded does not prevent the new choice from replacing it.
    d.Click("spConsulta");
    EXPECT_EQ(d.Text("edCODMEN"), "5");
    EXPECT_EQ(d.Text("edDESCMEN"), "Férias coletivas");
}

TEST_F(ConsultaTest, TheFilterFindsTheTextInTheChosenColumnWithoutCaseOrAccents) {
    Grant("TfrConsultaMensagensTeste", kTodas);
    auto* consulta = Open<TfrConsultaMensagensTeste>();
    FormDriver d(*consulta);
    struct Caso {
        const char* coluna;
        const char* texto;
        std::vector<std::string> codigos;
    };
    // Both columns are tried because the text is sought only in the chosen one. An empty text
    // lists everything, and "Páscoa" covers the case with no match, where the status bar must read
    // "0 registro(s)".
    const std::vector<Caso> casos = {
        {"Descrição", "", {"5", "8", "9"}},
        {"Descrição", "FERIAS", {"5"}},
        {"Descrição", "feliz", {"8", "9"}},
        {"Descrição", "Páscoa", {}},
        {"Código", "8", {"8"}},
    };
    EXPECT_EQ(d.Get<TComboBox>("cbCampoFiltro").Text(), "Descrição") << "the description comes chosen";
    // The cases run on one open screen, so Type must replace the previous text: "feliz" added to
    // "FERIAS" would find nothing. The trace names the case that failed.
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.coluna) + " " + c.texto);
        d.Pick("cbCampoFiltro", c.coluna).Type("edFiltro", c.texto);
        EXPECT_EQ(Coluna(d, "grGrid_Padrao_VEK", 0), c.codigos);
        EXPECT_EQ(consulta->sbStatus->SimpleText(), std::to_string(c.codigos.size()) + " registro(s)");
    }
}

// An empty list shows its blank row unselected, and nothing that acts on a row acts: Enter and
// spOK choose nothing, the deletions are off until a row is listed again.
TEST_F(ConsultaTest, AnEmptyListSelectsNoRowAndOffersNoActionOnOne) {
    Grant("TfrConsultaMensagensExclusaoTeste", kTodas);
    struct Caso {
        const char* como;
        std::function<void()> antes;  // before the consult opens
        std::function<void(TfrConsulta_Padrao_VEK&, FormDriver&)> esvazia;
        std::function<void(TfrConsulta_Padrao_VEK&, FormDriver&)> volta;  // the rows listed again, when it can
    };
    // The order counts: the second case empties the table and nothing refills it, so the filter
    // case, which needs rows to bring back, has to run first.
    const Caso casos[] = {
        {"o filtro não acha nada", [] {}, [](TfrConsulta_Padrao_VEK&, FormDriver& d) { d.Type("edFiltro", "Páscoa"); },
         [](TfrConsulta_Padrao_VEK&, FormDriver& d) { d.Type("edFiltro", ""); }},
        {"a tabela está vazia", [this] { db.Execute("delete from KPX_BASE_TMENSAGENS"); },
         [](TfrConsulta_Padrao_VEK&, FormDriver&) {}, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.como);
        // Must run before Open, because the list is read while the form is being created; a later
        // delete would leave the old rows in the grid.
        c.antes();
        auto* consulta = Open<TfrConsultaMensagensExclusaoTeste>();
        FormDriver d(*consulta);
        auto& grade = d.Get<TGrid_Padrao_VEK>("grGrid_Padrao_VEK");
        c.esvazia(*consulta, d);
        ASSERT_EQ(grade.LinhasExibidas(), 0);
        // -1 means no current record. Code that reads values through RegistroAtual has to test for
        // it before using it as an index.
        EXPECT_EQ(grade.RegistroAtual(), -1);
        EXPECT_FALSE(grade.HasSelection());
        for (int col = 0; col < grade.ColCount(); ++col) EXPECT_FALSE(grade.CellStyle(col, 1).selected) << col;
        for (const char* botao : {"spOK", "spExcluir", "spExcluirTodos"}) EXPECT_FALSE(d.Enabled(botao)) << botao;
        // The disabled buttons do not cover the keyboard, so Enter and Ctrl+Delete are sent to the
        // grid itself. Had Enter chosen the blank row, the consult would have closed and
        // FindOpenForm would no longer return it.
        d.Focus("grGrid_Padrao_VEK").Enter().Key(VK_DELETE, ssCtrl);
        EXPECT_EQ(app->FindOpenForm("TfrConsultaMensagensExclusaoTeste"), consulta) << "Enter chose no row";
        // A case without a way back ends here; calling an empty std::function would throw.
        if (!c.volta) {
            d.Close();
            continue;
        }

        c.volta(*consulta, d);
        // Records count from 0 while grid rows count from 1 under the headings, so record 0 is the
        // selected cell in row 1.
        EXPECT_EQ(grade.RegistroAtual(), 0);
        EXPECT_TRUE(grade.CellStyle(1, 1).selected);
        for (const char* botao : {"spOK", "spExcluir", "spExcluirTodos"}) EXPECT_TRUE(d.Enabled(botao)) << botao;
        d.Close();
    }
    // No dialog was announced in this test, and an empty history confirms that Ctrl+Delete on an
    // empty list did not even ask.
    EXPECT_TRUE(dialogs.History().empty()) << "nothing asked, nothing deleted";
}

TEST_F(ConsultaTest, AConsultTakesItsRightsFromTheScreenItServes) {
    // Inclusao without Consulta: the user may use the record screen but not look records up from
    // it. The refusal has to come before the consult is shown, hence zero modal runs and a code
    // field left empty.
    Grant("TfrCadMensagemTeste", TPermissoes{TPrivilegio::Inclusao});
    auto* tela = Cadastro();
    FormDriver d(*tela);
    dialogs.Expect(TMsgDlgType::mtWarning, "Usuário sem permissão para consultar registros nesta tela!");
    d.Focus("edCODMEN").Key(VK_F9);
    EXPECT_EQ(modals.Runs("TfrConsultaMensagensTeste"), 0);
    EXPECT_EQ(d.Text("edCODMEN"), "");

    // Its container names the screen: rights on the consult itself are not what counts.
    Grant("TfrConsultaInssDadosTeste", kTodas);
    dialogs.Expect(TMsgDlgType::mtWarning, "Usuário sem permissão para consultar registros nesta tela!");
    // The refusal shows its warning and then leaves CarregaForm by EAbort, not by a null result.
    // Full rights on the consult's own name have just been granted and make no difference.
    EXPECT_THROW(TPackages_Padrao_VEK::CarregaForm("TfrConsultaInssDadosTeste", tela), EAbort);
    // Consulta on the screen named by SetPrivilegioForm is enough to load the consult; the other
    // rights are not needed for it.
    Grant("TfrCadTabInssDadosTeste", TPermissoes{TPrivilegio::Consulta});
    EXPECT_NE(TPackages_Padrao_VEK::CarregaForm("TfrConsultaInssDadosTeste", tela), nullptr);
}

TEST_F(ConsultaTest, AConsultOffersNoDeletionUnlessItsScreenDoes) {
    Grant("TfrConsultaMensagensTeste", kTodas);
    auto* consulta = Open<TfrConsultaMensagensTeste>();
    FormDriver d(*consulta);
    EXPECT_FALSE(d.Visible("spExcluir"));
    EXPECT_FALSE(d.Visible("spExcluirTodos"));
    // The shortcut is tried on a selected row with full rights, so the deletion mode is the only
    // thing that can stop it. Hiding the buttons alone would not be enough.
    d.SelectCell("grGrid_Padrao_VEK", 0, 1).Key(VK_DELETE, ssCtrl);
    consulta->spExcluirTodos->Click();  // even reached in code, it deletes nothing and asks nothing
    EXPECT_EQ(Mensagens(), 3);
}

TEST_F(ConsultaTest, RowsAreDeletedAfterTheConfirmationWithTheirAuditLinesInOneTransaction) {
    // Consulta alone lets the screen open with its deletion buttons visible: visibility follows
    // the screen's deletion mode, and the right is examined when the user acts.
    Grant("TfrConsultaMensagensExclusaoTeste", TPermissoes{TPrivilegio::Consulta});
    auto* consulta = Open<TfrConsultaMensagensExclusaoTeste>();
    FormDriver d(*consulta);
    // The expected caption joins the code with " - " to the text and puts a caret before each of
    // its words.
    consulta->AcrescentaCaption("15", "Tabela do INSS");
    EXPECT_EQ(consulta->Caption(), "Consulta de mensagens 15 - ^Tabela ^do ^INSS");
    EXPECT_TRUE(d.Visible("spExcluir"));
    EXPECT_TRUE(d.Visible("spExcluirTodos"));

    dialogs.Expect(TMsgDlgType::mtWarning, "Usuário sem permissão para excluir registros nesta tela!");
    d.SelectCell("grGrid_Padrao_VEK", 0, 1).Click("spExcluir");
    dialogs.Expect(TMsgDlgType::mtWarning, "Usuário sem permissão para excluir registros nesta tela!");
    d.Click("spExcluirTodos");
    EXPECT_EQ(Mensagens(), 3);

    // The consult is still open when the right is granted, and the next deletion goes ahead to its
    // question, so rights are looked up at the action and not kept from the opening.
    Grant("TfrConsultaMensagensExclusaoTeste", kTodas);
    // kEnter presses whatever button has the focus instead of naming an answer. It proves that the
    // default is the harmless one, so a hurried Enter deletes nothing.
    dialogs.Expect(TMsgDlgType::mtConfirmation, "Confirma a exclusão do registro?", ScriptedDialogs::kEnter);
    d.Key(VK_DELETE, ssCtrl);
    EXPECT_EQ(dialogs.History().back().answer, mrNo) << "Enter answers Não";
    EXPECT_EQ(Mensagens(), 3);
    dialogs.Expect(TMsgDlgType::mtConfirmation, "Confirma a exclusão do registro?", mrYes);
    d.Click("spExcluir");
    EXPECT_EQ(Mensagens(), 2);
    EXPECT_THAT(Coluna(d, "grGrid_Padrao_VEK", 0), ElementsAre("8", "9"));

    // Deleting all means all the rows listed: the question counts the two that match the filter,
    // not the whole table. Code 5 is already gone, so here the table ends up empty.
    d.Type("edFiltro", "feliz");
    dialogs.Expect(TMsgDlgType::mtConfirmation, "Confirma a exclusão dos 2 registros?", ScriptedDialogs::kEnter);
    d.Click("spExcluirTodos");
    EXPECT_EQ(Mensagens(), 2);
    EXPECT_EQ(dialogs.History().back().buttons, (std::vector<std::string>{"Sim", "Não"}));
    dialogs.Expect(TMsgDlgType::mtConfirmation, "Confirma a exclusão dos 2 registros?", mrYes);
    d.Click("spExcluirTodos");
    EXPECT_EQ(Mensagens(), 0);
    // The log tells the order of work: 5 was deleted alone, then the list 8, 9 was taken from its
    // end, giving 9 before 8. The inner query sorts before the texts are joined; without it their
    // order would not be assured.
    EXPECT_EQ(db.QueryValue("select list(BDDADOSPRINCIPAIS, ' / ') from (select BDDADOSPRINCIPAIS from TLOG_EVENTOS "
                            "where BDTIPOACAO = 2 order by BDCODLOG)")
                  .AsString(),
              "BDCODMEN=5 / BDCODMEN=9 / BDCODMEN=8");
    // The entry's text carries one part for each column with the caption from the consult's
    // container, so renaming a column's title changes what is logged.
    EXPECT_EQ(db.QueryValue("select first 1 BDTEXTO from TLOG_EVENTOS order by BDCODLOG").AsString(),
              "[Exclusão] Código: 5\n[Exclusão] Descrição: Férias coletivas");
}

TEST_F(ConsultaTest, ARowTheScreenKeepsIsRefusedAloneAndListedAmongOthersThatGo) {
    Grant("TfrConsultaMensagensProtegidaTeste", kTodas);
    auto* consulta = Open<TfrConsultaMensagensProtegidaTeste>();
    FormDriver d(*consulta);
    dialogs.Expect(TMsgDlgType::mtWarning, "A mensagem é enviada pelos aniversários.");
    // Row 2 is code 8, the protected one. Alone, it gets the reason as a warning and no
    // confirmation.
    d.SelectCell("grGrid_Padrao_VEK", 0, 2).Click("spExcluir");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Mensagens(), 3) << "refused before any question";

    // The filter leaves only the protected row. With nothing that can be deleted, spExcluirTodos
    // gives the same plain warning as a single deletion, not a question about 0 rows.
    d.Type("edFiltro", "aniversário");
    dialogs.Expect(TMsgDlgType::mtWarning, "A mensagem é enviada pelos aniversários.");
    d.Click("spExcluirTodos");
    d.Type("edFiltro", "");
    // Three rows are listed but the question says 2: the reasons are gathered before asking, and
    // kept rows are not counted. The list of refused rows comes after the deletion, in the order
    // in which the two dialogs are announced.
    dialogs.Expect(TMsgDlgType::mtConfirmation, "Confirma a exclusão dos 2 registros?", mrYes);
    dialogs.Expect(TMsgDlgType::mtWarning,
                   "Os registros abaixo não foram excluídos:\nCódigo 8 - A mensagem é enviada pelos aniversários.");
    d.Click("spExcluirTodos");
    dialogs.VerifyAllShown();
    EXPECT_THAT(Coluna(d, "grGrid_Padrao_VEK", 0), ElementsAre("8"));
    // One audit entry for each row that went, 5 and 9; the refused one leaves none.
    EXPECT_EQ(db.QueryValue("select count(*) from TLOG_EVENTOS where BDTIPOACAO = 2").AsInt32(), 2);
}

TEST_F(ConsultaTest, RowsWhoseAuditEntryFailsAreAllKeptAndListed) {
    Grant("TfrConsultaMensagensExclusaoTeste", kTodas);
    // Keeps the audit table held for as long as this object lives, so the entries cannot be
    // written. It is a local of the test, which releases the table at its end.
    test::HeldTable preso(db, host, "TLOG_EVENTOS");
    auto* consulta = Open<TfrConsultaMensagensExclusaoTeste>();
    FormDriver d(*consulta);
    dialogs.Expect(TMsgDlgType::mtConfirmation, "Confirma a exclusão dos 3 registros?", mrYes);
    dialogs.Expect(TMsgDlgType::mtError,
                   "Os registros não foram excluídos: o log de auditoria falhou: " + test::HeldTable::AuditEntryFailure(1));
    d.Click("spExcluirTodos");
    // A row and its audit entry stand or fall together: no row may vanish without a trace in the
    // log, so the first failed entry keeps all three.
    EXPECT_EQ(Mensagens(), 3);
    EXPECT_THAT(Coluna(d, "grGrid_Padrao_VEK", 0), ElementsAre("5", "8", "9"));
}

TEST_F(ConsultaTest, RowsThatOthersDependOnAreKeptAndTheDependentTableIsNamed) {
    Grant("TfrConsultaMensagensExclusaoTeste", kTodas);
    // The reference has no cascade rule, so the database itself refuses to delete message 8 while
    // the row inserted next points to it. Unlike a reason from MotivoNaoExclui, this is found out
    // only during the deletion, after the user has confirmed.
    db.Execute("create table TESTE_USO_MENSAGEM (BDCODUSO integer not null primary key, BDCODMEN integer not null "
               "references KPX_BASE_TMENSAGENS (BDCODMEN))");
    db.Execute("insert into TESTE_USO_MENSAGEM values (1, 8)");
    auto* consulta = Open<TfrConsultaMensagensExclusaoTeste>();
    FormDriver d(*consulta);
    dialogs.Expect(TMsgDlgType::mtConfirmation, "Confirma a exclusão dos 3 registros?", mrYes);
    dialogs.Expect(TMsgDlgType::mtError,
                   "Os registros não foram excluídos: há registros da tabela TESTE_USO_MENSAGEM que dependem deles. "
                   "Exclua-os antes.");
    // Taken from the end of the list, 9 is deleted first and then 8 fails; undoing the whole batch
    // is what brings 9 back. One dependent row therefore stops the others too, whereas a protected
    // row is merely skipped.
    d.Click("spExcluirTodos");
    EXPECT_EQ(Mensagens(), 3) << "the rows deleted before the dependent one came back";
    // The audit entries are undone with the rows; otherwise the log would report a deletion of 9
    // that did not last.
    EXPECT_EQ(db.QueryValue("select count(*) from TLOG_EVENTOS where BDTIPOACAO = 2").AsInt32(), 0);

    // Row 2 is code 8 again. The single deletion has its own wording in the singular, so both
    // texts need checking.
    d.SelectCell("grGrid_Padrao_VEK", 0, 2);
    dialogs.Expect(TMsgDlgType::mtConfirmation, "Confirma a exclusão do registro?", mrYes);
    dialogs.Expect(TMsgDlgType::mtError,
                   "O registro não foi excluído: há registros da tabela TESTE_USO_MENSAGEM que dependem dele. Exclua-os antes.");
    d.Click("spExcluir");
    EXPECT_EQ(Mensagens(), 3);
}

TEST_F(ConsultaTest, TheDetailGridFollowsTheSelectedRow) {
    Grant("TfrCadTabInssDadosTeste", TPermissoes{TPrivilegio::Consulta});
    // Two competences of the same table 1, so that only the second part of the key tells their
    // bands apart.
    for (int ref : {202601, 202602}) db.Insert("KPXF_TABELAS_TINSSDADOS", {{"BDCODINSS", 1}, {"BDREFINSS", ref}});
    // Amounts are given in cents: 151800 is shown as "1.518,00" and 279388 as "2.793,88". The
    // first bands of the two competences differ in value, so a detail grid that did not refresh
    // would be noticed.
    db.Insert("KPXF_TABELAS_TINSSFAIXAS", {{"BDCODINSS", 1}, {"BDREFINSS", 202601}, {"BDORDEM", 1}, {"BDFAIXAINSS", Currency::FromCents(151800)}, {"BDALIQINSS", Currency::FromCents(750)}});
    db.Insert("KPXF_TABELAS_TINSSFAIXAS", {{"BDCODINSS", 1}, {"BDREFINSS", 202601}, {"BDORDEM", 2}, {"BDFAIXAINSS", Currency::FromCents(279388)}, {"BDALIQINSS", Currency::FromCents(900)}});
    db.Insert("KPXF_TABELAS_TINSSFAIXAS", {{"BDCODINSS", 1}, {"BDREFINSS", 202602}, {"BDORDEM", 1}, {"BDFAIXAINSS", Currency::FromCents(160000)}, {"BDALIQINSS", Currency::FromCents(750)}});
    auto* consulta = Open<TfrConsultaInssDadosTeste>();
    FormDriver d(*consulta);
    EXPECT_THAT(Coluna(d, "grGrid_Padrao_VEK", 1), ElementsAre("01/2026", "02/2026"));
    // No row has been selected by the test yet; the opening itself must fill the detail for the
    // first master row.
    EXPECT_THAT(Coluna(d, "grGridAggregate", 1), ElementsAre("1.518,00", "2.793,88"));
    d.SelectCell("grGrid_Padrao_VEK", 0, 2);
    EXPECT_THAT(Coluna(d, "grGridAggregate", 1), ElementsAre("1.600,00"));
    // Moves from row 2 to row 1 with the keyboard, to show that the detail follows the current row
    // and not only a click.
    d.Key(VK_UP);
    EXPECT_THAT(Coluna(d, "grGridAggregate", 0), ElementsAre("1", "2"));
}

TEST_F(ConsultaTest, TheTreeGroupsTheRowsAndANodeShowsItsOwn) {
    Grant("TfrConsultaFaixasArvoreTeste", TPermissoes{TPrivilegio::Consulta});
    // Three bands over two competences, the first with two, so that the number of nodes and the
    // number of rows cannot be confused.
    for (auto [ref, ordem] : std::vector<std::pair<int, int>>{{202601, 1}, {202601, 2}, {202602, 1}})
        db.Insert("KPXF_TABELAS_TINSSFAIXAS", {{"BDCODINSS", 1}, {"BDREFINSS", ref}, {"BDORDEM", ordem}});
    auto* consulta = Open<TfrConsultaFaixasArvoreTeste>();
    FormDriver d(*consulta);
    auto& arvore = d.Get<TTreeView>("tvConsulta");
    ASSERT_EQ(arvore.Items().Count(), 2);
    EXPECT_EQ(arvore.Items().Item(0)->Text(), "01/2026");
    // Until a node is chosen the grid lists the rows of all groups.
    EXPECT_EQ(Coluna(d, "grGrid_Padrao_VEK", 1).size(), 3u);
    d.SelectNode("tvConsulta", "02/2026");
    EXPECT_THAT(Coluna(d, "grGrid_Padrao_VEK", 0), ElementsAre("02/2026"));
    // Going back to the first node must restore both of its rows: choosing a node narrows the full
    // set again, not what the previous node had left.
    d.SelectNode("tvConsulta", "01/2026");
    EXPECT_THAT(Coluna(d, "grGrid_Padrao_VEK", 1), ElementsAre("1", "2"));
}

// A grid without OnMostraDado formats a row when it is first read. What it shows is what the same
// grid shows when it formats every cell at once (an OnMostraDado that changes nothing makes it so):
// every cell, every column's alignment, under a filter too; a text written into a row not yet read
// stays, beside the row's own texts.
TEST_F(ConsultaTest, AGridFormatsARowWhenItIsReadAsItWouldAllAtOnce) {
    TSQLMGR dados(db.Context());
    // The rows are made up in the query, from Firebird's one-row table, so that no table is
    // needed. The first select fixes names and types; the others bring nulls, a negative, a zero
    // and the text 'x', which is neither TRUE nor FALSE and must be shown as it is.
    dados.CommandText(
        "select 1 BDCODIGO, cast('Ana Lúcia' as varchar(30)) BDNOME, cast(1234.5 as numeric(18,4)) BDVALOR, 202601 BDREF, "
        "cast('TRUE' as varchar(5)) BDFLAG, cast(0.12345678 as numeric(18,8)) BDINDICE, cast(null as numeric(18,4)) BDVAZIO, "
        "cast('2026-03-20' as date) BDDATA, 7 BDNUMERO from rdb$database "
        "union all select 2, 'Bruno', -7.25, 202602, 'FALSE', null, null, null, null from rdb$database "
        "union all select 3, null, 0, 202512, 'x', 1, null, '2025-12-31', 12 from rdb$database",
        CommandMode::Open);
    // Two entries are special: BDAUSENTE has no field in the query and must show blank cells, and
    // BDNUMERO has a field but is hidden. Ten definitions therefore give nine grid columns.
    const std::vector<TColunaGrid> colunas = {
        {"BDCODIGO", "Código", 0},       {"BDNOME", "Nome"},       {"BDVALOR", "Valor"},
        {"BDREF", "Competência", 2, true}, {"BDFLAG", "Ativo"},     {"BDINDICE", "Índice", 8},
        {"BDVAZIO", "Vazio"},            {"BDDATA", "Data"},       {"BDAUSENTE", "Ausente"},
        {"BDNUMERO", "Oculto", 0, false, false}};
    TGrid_Padrao_VEK* grades[2] = {Create<TGrid_Padrao_VEK>(app.get()), Create<TGrid_Padrao_VEK>(app.get())};
    // Assigned before Carrega so that it is in force when the rows load. The empty body leaves the
    // text as it was formatted, so the two grids may differ only in when they format.
    grades[1]->OnMostraDado = [](TObject*, const std::string&, const DbValue&, std::string&) {};
    for (auto* g : grades) {
        g->SetColunas(colunas);
        g->Carrega(dados);
    }
    TGrid_Padrao_VEK& aos_poucos = *grades[0];
    const TGrid_Padrao_VEK& de_uma_vez = *grades[1];
    // The loop starts at row 0 to compare the headings too. The ASSERTs leave only this lambda,
    // but they do so before the loops, so grids of different sizes are not read cell by cell
    // beyond their limits.
    const auto iguais = [&](const char* quando) {
        SCOPED_TRACE(quando);
        ASSERT_EQ(aos_poucos.RowCount(), de_uma_vez.RowCount());
        ASSERT_EQ(aos_poucos.ColCount(), de_uma_vez.ColCount());
        for (int col = 0; col < aos_poucos.ColCount(); ++col) {
            EXPECT_EQ(aos_poucos.ColAlignment(col), de_uma_vez.ColAlignment(col)) << col;
            for (int row = 0; row < aos_poucos.RowCount(); ++row)
                EXPECT_EQ(aos_poucos.Cells(col, row), de_uma_vez.Cells(col, row)) << col << ", " << row;
        }
    };
    EXPECT_EQ(aos_poucos.ColCount(), 9) << "the hidden column is not shown";
    // Read before the full comparison, so row 1 is formatted here by request. The literal texts
    // matter as well: comparing the grids alone would not notice an error common to both.
    const std::vector<std::string> primeira = aos_poucos.Rows(1);
    EXPECT_EQ(std::vector<std::string>(primeira.begin(), primeira.begin() + 5),
              (std::vector<std::string>{"1", "Ana Lúcia", "1.234,50", "01/2026", "Sim"}));
    EXPECT_EQ(primeira[6], "") << "a null";
    EXPECT_EQ(primeira[8], "") << "a column the rows lack";
    EXPECT_EQ(aos_poucos.Cells(2, 2), "-7,25");
    EXPECT_EQ(aos_poucos.ColAlignment(2), TAlignment::taRightJustify) << "money";
    EXPECT_EQ(aos_poucos.ColAlignment(1), TAlignment::taLeftJustify) << "names";
    EXPECT_EQ(aos_poucos.ColAlignment(3), TAlignment::taLeftJustify) << "a competence reads as text";
    iguais("every row");

    // Record 3 has a null name, so the written text takes the place of an empty cell. The
    // neighbours must keep their own formatted texts, such as "0,00" and "12/2025".
    aos_poucos.SetCells(1, 3, "escrito");
    const std::vector<std::string> terceira = aos_poucos.Rows(3);
    EXPECT_EQ(std::vector<std::string>(terceira.begin(), terceira.begin() + 5),
              (std::vector<std::string>{"3", "escrito", "0,00", "12/2025", "x"}));
    EXPECT_EQ(terceira[7], de_uma_vez.Cells(7, 3)) << "the rest of the row its own";

    // Applied to both grids so that they stay comparable; "bru" leaves only Bruno.
    for (auto* g : grades) g->Filtra("BDNOME", "bru");
    iguais("filtered");
    // With the filter on, grid row 1 stands for record 1, the second one counting from 0. Valor
    // takes that record index and returns the value itself, not the shown text.
    EXPECT_EQ(aos_poucos.RegistroDaLinha(1), 1);
    EXPECT_EQ(aos_poucos.Valor(1, "BDVALOR").AsCurrency(), Currency::Parse("-7,25"));
    // Filtering again also drops the text written by hand: the comparison covers row 3, where the
    // other grid has an empty name, so "escrito" must be gone by now.
    for (auto* g : grades) g->Filtra("BDNOME", "");
    iguais("the filter taken off");
    // The grids were created with app as owner and the array holds plain pointers. They are
    // destroyed while the query object still exists, and the two references above must not be used
    // after this.
    for (auto* g : grades) app->DestroyComponent(g);
}

}  // namespace
}  // namespace
}  // namespace pm
