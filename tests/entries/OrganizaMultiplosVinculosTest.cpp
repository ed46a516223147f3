/*
 * Drives the organiser of multiple employment links through its screen and checks the grid, the
 * tree, the dialogs and the database rows behind them. The fixture seeds one person with three
 * links and another with one, and each test then opens the screen, picks the person's node in the
 * tree and acts on the grid that this fills. Grid rows are compared as one line of text each, so
 * an expected list states order, company, code and kind at once. Dialogs and modal windows are
 * announced before the click that raises them, because the click does not return until they have
 * been answered.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "MultiplosVinculosTeste.h"
#include "entries/MultiplosVinculosAutUnits.h"
#include "entries/TfrDadosOrganizaMultiplosVinculosTreeView.h"
#include "entries/TfrOrganizaMultiplosVinculosTreeView.h"
#include "platform/core/CpfCnpj.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo_Fixture.h"
#include "platform/screens/staff/TEdit_CpfCnpj.h"
#include "platform/ui/TCheckListBox.h"
#include "platform/vekcontrols/TConsultaGrupoDAO.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "support/DbScreenTest.h"

namespace pm {
namespace local_entries_OrganizaMultiplosVinculosTest {
namespace {

using namespace test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Tela = TfrOrganizaMultiplosVinculosTreeView;

// One person employed by company 1 "Alfa" (employee 11) and company 2 "Beta" (employee 21) and
// registered as the self-employed third party 7; another person with one contract only (12).
class OrganizaMultiplosVinculosTest : public DbScreenTest {
protected:
    // Registers the units and grants the filter before any test opens a screen. The links built
    // here are what the tests count on: 11, 21 and third party 7 share one CPF, while 12 stands
    // alone under another. The closing update has no where clause, so it marks the rows present at
    // that moment; a contract that a test adds later is not touched by it.
    OrganizaMultiplosVinculosTest() : DbScreenTest(TestDatabase::Content::Seeded) {
        for (const TPackageUnit& unit : MultiplosVinculosAutUnits()) classes.RegisterUnit(unit);
        Grant("TfrFiltroOrganizaMultiplosVinculos", TPermissoes::Todas());
        EmpresaDeTeste(db, 1, "Alfa");
        EmpresaDeTeste(db, 2, "Beta");
        Contrato(1, 11, kCpf);
        Contrato(2, 21, kCpf);
        Contrato(1, 12, FolhaNormalFixture::Cpf(2));
        db.Insert("TTERCEIROS", {{"BDCODTER", 7}, {"BDNOMTER", "Pessoa autônoma"}, {"BDCPFCNPJTER", kCpf}});
        // References are written as year times 100 plus month, so 202001 is January 2020, well
        // before the competence of 03/2026 that the tests work in.
        db.Insert("KPXF_BASE_TTERC_FGTSGPS", {{"BDCODTER", 7}, {"BDREFTER", 202001}, {"BDCATEGORIATER", 701}});
        db.Execute("update KPXF_EMP_TCOLCON_FGTSGPS set BDOCORRENCIACOL = 5");
    }

    void Contrato(int empresa, int codigo, const std::string& cpf) { ContratoDaPessoa(db, empresa, codigo, cpf); }
    // Opens the organiser through the package loader, with the application as owner, and then
    // looks the open form up by class name. The cast is to a reference, so a form of another type
    // throws instead of handing back null. An empty list stands for opening without a filter.
    Tela& Abre(TListaObj lista = {}) {
        TPackages_Padrao_VEK::CarregaFormParamsObj("TfrOrganizaMultiplosVinculosTreeView", app.get(), lista);
        return dynamic_cast<Tela&>(Aberta("TfrOrganizaMultiplosVinculosTreeView"));
    }
    // The rows of the grid: order, company, name, code, kind.
    std::vector<std::string> Linhas(Tela& tela) { return LinhasDoOrganizador(tela); }
    // Flattens the tree into text by following GetNext from the first node, with two spaces per
    // level: a group at level 0 keeps its text, a CPF at level 1 becomes "  " plus its text.
    // Item(0) is asked for after the count is known to be above zero, so an empty tree gives an
    // empty vector.
    static std::vector<std::string> Nos(Tela& tela) {
        std::vector<std::string> nos;
        for (TTreeNode* n = tela.tvGrupos->Items().Count() > 0 ? tela.tvGrupos->Items().Item(0) : nullptr; n != nullptr;
             n = n->GetNext())
            nos.push_back(std::string(static_cast<size_t>(n->Level()) * 2, ' ') + n->Text());
        return nos;
    }
    // Runs a query that yields a single number, so a test can state how many rows it expects in
    // one line.
    int Conta(const std::string& sql, const DbParams& params = {}) { return db.QueryValue(sql, params).AsInt32(); }

    // Member initialisers run before the constructor's body, which is why the body can already
    // pass this to Contrato and to the inserts.
    const std::string kCpf = FolhaNormalFixture::Cpf(1);
    // The node carries the name of employee 11, although the same CPF also belongs to employee 21
    // and to the third party called "Pessoa autônoma".
    const std::string kNo = MaskCpf(FolhaNormalFixture::Cpf(1)) + " - Pessoa 11";
};

// Follows the buttons and the grid as the selection goes from nothing to a CPF, to its group and
// back, then changes a termination underneath to see which links remain.
TEST_F(OrganizaMultiplosVinculosTest, ThePersonsLinksAreListedEmployeesFirst) {
    Tela& tela = Abre();
    FormDriver d(tela);
    EXPECT_EQ(tela.Caption(), "Múltiplo vínculo automático (INSS)");
    EXPECT_THAT(Nos(tela), ElementsAre(Tela::kGrupoFalta, "  " + kNo)) << "one contract alone is no multiple link";
    // Nothing but a CPF node gives the grid something to work on, so the button is off here, comes
    // on with the CPF and the import button goes off again on the group.
    EXPECT_FALSE(d.Enabled("spNovo"));
    d.SelectNode("tvGrupos", kNo);
    EXPECT_THAT(Linhas(tela), ElementsAre("1 1 11 Colaborador", "2 2 21 Colaborador", "3  7 Autônomo"));
    for (const char* botao : {"spNovo", "spImportacao"}) EXPECT_TRUE(d.Enabled(botao)) << botao;
    EXPECT_FALSE(d.Visible("spEditar"));
    d.SelectNode("tvGrupos", Tela::kGrupoFalta);
    EXPECT_THAT(Linhas(tela), IsEmpty());
    EXPECT_FALSE(d.Enabled("spImportacao"));

    // A contract terminated before the competence leaves the grid; one terminated in it stays.
    db.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", 2}, {"BDCODCOL", 21}, {"BDCODPRES", 2},
                                    {"BDDATARESCISAO", TDateTime_VEK::FromYmd(2026, 3, 10)}, {"BDREFRESCISAO", 202603}});
    // The termination is of 202603, the competence itself, so employee 21 still counts and the
    // three rows are unchanged.
    d.SelectNode("tvGrupos", kNo);
    EXPECT_THAT(Linhas(tela), ElementsAre("1 1 11 Colaborador", "2 2 21 Colaborador", "3  7 Autônomo"));
    db.Execute("update KPX_EMP_TRESCISAO set BDREFRESCISAO = 202602, BDDATARESCISAO = '2026-02-10'");
    // The CPF is already the selected node, so the test goes to the group and back to have its
    // rows read again. With the termination in 202602 employee 21 drops out and the third party is
    // renumbered from 3 to 2.
    d.SelectNode("tvGrupos", Tela::kGrupoFalta).SelectNode("tvGrupos", kNo);
    EXPECT_THAT(Linhas(tela), ElementsAre("1 1 11 Colaborador", "2  7 Autônomo"));
}

// Gives one CPF two marks, one unmodified and one modified, and checks groups and colours while
// the marks come and go. With both present the CPF stands in the tree twice, once under each
// group.
TEST_F(OrganizaMultiplosVinculosTest, AutomatedCpfsAreGroupedByTheirLatestMark) {
    const std::string cpf = MaskCpf(kCpf);
    db.Insert("KPXF_MVAUT", {{"BDCPF", cpf}, {"BDCODMVAUT", 1}, {"BDREFINI", 202401}, {"BDREFFIM", 202412}, {"BDMODIFICADO", "FALSE"}});
    db.Insert("KPXF_MVAUT", {{"BDCPF", cpf}, {"BDCODMVAUT", 2}, {"BDREFINI", 202501}, {"BDREFFIM", 0}, {"BDMODIFICADO", "TRUE"}});
    Tela& tela = Abre();
    EXPECT_THAT(Nos(tela), ElementsAre(Tela::kGrupoAlterado, "  " + kNo, Tela::kGrupoAutomatizado, "  " + kNo));
    // Changed since automated in red, automated in blue, group and CPFs alike.
    std::vector<int32_t> cores;
    // The walk meets group, CPF, group, CPF in that order, so the four colours line up with the
    // four nodes checked above.
    for (TTreeNode* n = tela.tvGrupos->Items().Item(0); n != nullptr; n = n->GetNext())
        cores.push_back(tela.tvGrupos->NodeStyle(n).fontColor);
    EXPECT_THAT(cores, ElementsAre(clRed, clRed, clBlue, clBlue));
    // The tree was built from the marks as they stood on opening, so the screen is freed and
    // opened again after the table changes.
    tela.Free();
    db.Execute("delete from KPXF_MVAUT");
    Tela& falta = Abre();
    // With no mark left the first node is the group of CPFs still to be automated, which keeps the
    // default colour.
    EXPECT_EQ(falta.tvGrupos->NodeStyle(falta.tvGrupos->Items().Item(0)).fontColor, clDefault) << Tela::kGrupoFalta;
    falta.Free();
    db.Insert("KPXF_MVAUT", {{"BDCPF", cpf}, {"BDCODMVAUT", 1}, {"BDREFINI", 202401}, {"BDREFFIM", 202412}, {"BDMODIFICADO", "FALSE"}});
    db.Insert("KPXF_MVAUT", {{"BDCPF", cpf}, {"BDCODMVAUT", 2}, {"BDREFINI", 202501}, {"BDREFFIM", 0}, {"BDMODIFICADO", "TRUE"}});
    // Leaves the modified mark as the sole one, so the CPF moves to a single place, under the
    // changed group.
    db.Execute("delete from KPXF_MVAUT where BDCODMVAUT = 1");
    EXPECT_THAT(Nos(Abre()), ElementsAre(Tela::kGrupoAlterado, "  " + kNo));
}

// Tries to cross the boundary between employees and the self-employed link from both sides, then
// leaves the CPF with moves pending.
TEST_F(OrganizaMultiplosVinculosTest, MovesStopAtTheSelfEmployedBoundaryAndPendingMovesAreAskedAbout) {
    Tela& tela = Abre();
    FormDriver d(tela);
    d.SelectNode("tvGrupos", kNo);
    tela.grGrid->SelecionaRegistro(2);
    // Puts the data on row 3, the self-employed link, so that the button tries to lift it above
    // employee 21. The move is refused with a message and the order stays.
    tela.Grade()->Posiciona(3);
    dialogs.Expect(TMsgDlgType::mtInformation, Tela::kMsgBloqueio);
    d.Click("spConsultaAnterior");
    EXPECT_THAT(Linhas(tela), ElementsAre("1 1 11 Colaborador", "2 2 21 Colaborador", "3  7 Autônomo"));
    // Asks for row 1 to go to place 3, which the self-employed link holds. It stops at place 2,
    // and since false is passed no message is announced or expected.
    tela.MoveRegistro(1, 3, false);
    EXPECT_THAT(Linhas(tela), ElementsAre("1 2 21 Colaborador", "2 1 11 Colaborador", "3  7 Autônomo"))
        << "held above the self-employed link, silently";
    // Row 2 now holds employee 11, so moving it up restores the starting order. The question below
    // is asked all the same: moves count as pending even when they cancel each other out.
    d.SelectCell("grGrid", 1, 2);
    d.Click("spConsultaAnterior");
    EXPECT_THAT(Linhas(tela), ElementsAre("1 1 11 Colaborador", "2 2 21 Colaborador", "3  7 Autônomo"));

    // Leaving the CPF: cancel stays, no discards the moves.
    dialogs.Expect(TMsgDlgType::mtConfirmation, "Deseja confirmar as alterações?", mrCancel);
    // The tree has to go back to the CPF when the answer is cancel, otherwise the selection would
    // name one node and the grid show another.
    d.SelectNode("tvGrupos", Tela::kGrupoFalta);
    EXPECT_EQ(tela.tvGrupos->Selected()->Text(), kNo);
    dialogs.Expect(TMsgDlgType::mtConfirmation, "Deseja confirmar as alterações?", mrNo);
    d.SelectNode("tvGrupos", Tela::kGrupoFalta);
    EXPECT_EQ(tela.tvGrupos->Selected()->Text(), Tela::kGrupoFalta);
    dialogs.VerifyAllShown();
}

// A manual employer lands after the last link that is not self-employed; the same document (in
// another mask) and category is refused, another category accepted.
TEST_F(OrganizaMultiplosVinculosTest, AManualEmployerIsAddedBeforeTheSelfEmployedLinkOnce) {
    Tela& tela = Abre();
    FormDriver d(tela);
    d.SelectNode("tvGrupos", kNo);
    const std::string cnpj = MakeCnpj("447778880001");
    // Runs one round of the manual entry dialog. The handler is registered before the click
    // because it runs inside it, and it holds its own copies of the arguments. A refused entry
    // leaves the dialog open after OK, so it must be cancelled there for the click on "spNovo" to
    // return.
    auto dialogo = [&](std::string documento, const char* categoria, bool recusado) {
        modals.On("TfrDadosOrganizaMultiplosVinculosTreeView", [=, this](FormDriver& m) {
            EXPECT_EQ(m.Form().Caption(), "Novo lançamento manual");
            m.Fill("edCNPJRESP", documento).Pick("cbCATEGORIAESOCIAL", categoria);
            m.Fill("edBASEINSSN", "2000,00").Fill("edVALORINSSN", "160,00");
            if (recusado) dialogs.Expect(TMsgDlgType::mtInformation, TfrDadosOrganizaMultiplosVinculosTreeView::kMsgDuplicado);
            m.Click("spOK");
            if (recusado) m.Click("spCancelar");
        });
        d.Click("spNovo");
    };
    // A throwaway dialog supplies the texts of the first two categories, so the test need not
    // repeat them. They are copied into strings before the dialog is freed.
    auto& combo = *Create<TfrDadosOrganizaMultiplosVinculosTreeView>(app.get());
    const std::string c101 = combo.cbCATEGORIAESOCIAL->Items()[0];
    const std::string c102 = combo.cbCATEGORIAESOCIAL->Items()[1];
    combo.Free();

    // The new row takes place 3 and pushes the self-employed link to 4. It has neither company nor
    // code, hence the gap in its expected text.
    dialogo(MaskCnpj(cnpj), c101.c_str(), false);
    EXPECT_THAT(Linhas(tela), ElementsAre("1 1 11 Colaborador", "2 2 21 Colaborador", "3   Colaborador", "4  7 Autônomo"));
    EXPECT_EQ(tela.Grade()->Valor(3, "BDNOMEMP").AsString(), MaskCnpj(cnpj) + " - Empresa não cadastrada");
    EXPECT_EQ(tela.Grade()->Valor(3, "BDBASEINSSN").AsCurrency(), M("2000,00")) << "the figures typed go with the row";
    // The same document without its mask and with the same category counts as a duplicate, so the
    // grid stays at four rows.
    dialogo(cnpj, c101.c_str(), true);
    EXPECT_EQ(tela.Grade()->RecordCount(), 4);
    dialogo(MaskCnpj(cnpj), c102.c_str(), false);
    EXPECT_EQ(tela.Grade()->RecordCount(), 5);

    // Deleting a manual row takes it towards the end, which the self-employed link stops, then out.
    d.SelectCell("grGrid", 1, 3);
    // Both dialogs come from the one key press, in this order: first the confirmation, then the
    // message that the row's way to the end is barred.
    dialogs.Expect(TMsgDlgType::mtConfirmation, "Deseja excluir o registro selecionado?", mrYes);
    dialogs.Expect(TMsgDlgType::mtInformation, Tela::kMsgBloqueio);
    d.KeyOn("grGrid", VK_DELETE);
    EXPECT_THAT(Linhas(tela), ElementsAre("1 1 11 Colaborador", "2 2 21 Colaborador", "3   Colaborador", "4  7 Autônomo"));
    // The row of category 101 stood at 3 and the one of 102 at 4; after the deletion the second
    // has moved up to 3.
    EXPECT_EQ(tela.Grade()->Valor(3, "BDCATEGORIAESOCIAL").AsInt32(), 102) << "the other manual row stays";
    dialogs.VerifyAllShown();
}

// Automating from the organiser: the automation screen gets the order, and on return the
// organiser shows the automated order and logs it.
TEST_F(OrganizaMultiplosVinculosTest, AutomatingTheOrderWritesTheEntriesAndLogsTheNewOrder) {
    // The order set here decides who gets entries. Each link receives one entry for each link
    // ahead of it: 21 comes first and gets none, 11 gets one and 7 gets two, which makes the three
    // inclusions listed below.
    Tela& tela = Abre();
    FormDriver d(tela);
    d.SelectNode("tvGrupos", kNo);
    d.SelectCell("grGrid", 1, 2);
    d.Click("spConsultaAnterior");
    EXPECT_THAT(Linhas(tela), ElementsAre("1 2 21 Colaborador", "2 1 11 Colaborador", "3  7 Autônomo"));
    d.Click("spImportacao");
    TForm& cad = Aberta("TfrCadMVAut");
    EXPECT_FALSE(tela.Enabled()) << "the organiser waits";
    FormDriver c(cad);
    EXPECT_EQ(c.Text("dtREFINI"), "03/2026");
    // Only the beginning of this text is given, so the steps it goes on to list are not pinned by
    // the test.
    dialogs.ExpectStart(TMsgDlgType::mtConfirmation, "Ao confirmar, o sistema irá:", mrYes);
    dialogs.ExpectList({"Incluído lançamento. Tipo \"Colaborador/Contribuinte\"; Empresa 1; Cadastro 11; CNPJ " +
                            MakeCnpj("611981020001") + ".",
                        "Incluído lançamento. Tipo \"Autônomo\"; Empresa 0; Autônomo 7; CNPJ " + MakeCnpj("611981020001") + ".",
                        "Incluído lançamento. Tipo \"Autônomo\"; Empresa 0; Autônomo 7; CNPJ " + MakeCnpj("611981010001") + ".",
                        "Alterado grau de risco de 0 para 5. Tipo \"Autônomo\"; Autônomo 7; Referência 03/2026."});
    c.Click("spOK");
    // The organiser was disabled when the automation screen opened, and it is checked to be
    // enabled again once that screen has closed.
    c.Close();
    dialogs.VerifyAllShown();
    EXPECT_TRUE(tela.Enabled());
    // Company 2 is the link ahead of employee 11, so exactly one row must join the two.
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TCOLCON_MVINC where BDCODEMP = 1 and BDCODCOL = 11 and BDCODEMPVINC = 2"), 1);
    EXPECT_EQ(Conta("select count(*) from KPXF_BASE_TTERC_MVINC where BDCODTER = 7 and BDIDEMP = 0"), 2);
    // The list groups what the automation did under its kind.
    ASSERT_FALSE(dialogs.Lists().empty());
    std::vector<std::string> grupos;
    for (const TMessageListItem& item : dialogs.Lists().back()) grupos.push_back(item.group);
    EXPECT_THAT(grupos, ElementsAre("Inclusões", "Inclusões", "Inclusões", "Alterações"));
    // Activation is what the organiser meets when the user returns to it, so it is triggered by
    // hand before the grid is read.
    tela.UserActivate();
    EXPECT_THAT(Linhas(tela), ElementsAre("1 2 21 Colaborador", "2 1 11 Colaborador", "3  7 Autônomo"))
        << "the automated order, read again";
    EXPECT_EQ(Conta("select count(*) from TLOG_EVENTOS where BDTEXTO containing 'Ordem: 1 - Empresa: 2 - Colaborador: 21'"), 1);
    EXPECT_TRUE(tela.spImportacao->Down());
}

// Rows move by dragging too; only a manual row's name may be typed over in the grid, and the grid
// prints as it stands.
TEST_F(OrganizaMultiplosVinculosTest, RowsAreDraggedOnlyManualRowsAreEditedAndTheGridPrints) {
    Tela& tela = Abre();
    FormDriver d(tela);
    d.SelectNode("tvGrupos", kNo);
    // The first argument is the row dragged and the last the row it is dropped on, so employee 21
    // goes from 2 to 1.
    tela.grGrid->UserDragRow(2, *tela.grGrid, 1);
    EXPECT_THAT(Linhas(tela), ElementsAre("1 2 21 Colaborador", "2 1 11 Colaborador", "3  7 Autônomo"));
    dialogs.Expect(TMsgDlgType::mtInformation, Tela::kMsgBloqueio);
    tela.grGrid->UserDragRow(3, *tela.grGrid, 1);
    EXPECT_THAT(Linhas(tela), ElementsAre("1 2 21 Colaborador", "2 1 11 Colaborador", "3  7 Autônomo"))
        << "the self-employed link stays last";
    dialogs.VerifyAllShown();

    // Finds the name column by its heading in row 0, so the test does not depend on the column
    // order. The loop ends at ColCount when the heading is absent, and the assertion then stops
    // the test.
    int nome = 0;
    while (nome < tela.grGrid->ColCount() && tela.grGrid->Cells(nome, 0) != "Razão social") ++nome;
    ASSERT_LT(nome, tela.grGrid->ColCount());
    dialogs.Expect(TMsgDlgType::mtInformation, "Só é permitido alterar registros manuais.");
    // Row 1 is a registered link, so the edit is answered with a message and the name in the data
    // must not change.
    d.EditCell("grGrid", nome, 1, "Outro nome");
    dialogs.VerifyAllShown();
    EXPECT_NE(tela.Grade()->Valor(1, "BDNOMEMP").AsString(), "Outro nome");

    const std::string cnpj = MaskCnpj(MakeCnpj("447778880001"));
    modals.On("TfrDadosOrganizaMultiplosVinculosTreeView", [&](FormDriver& m) {
        m.Fill("edCNPJRESP", cnpj).PickIndex("cbCATEGORIAESOCIAL", 0).Click("spOK");
    });
    d.Click("spNovo");
    // The manual row was inserted before the self-employed link, so it is row 3, and here the
    // typed name reaches the data.
    d.EditCell("grGrid", nome, 3, "Empregador de fora");
    EXPECT_EQ(tela.Grade()->Valor(3, "BDNOMEMP").AsString(), "Empregador de fora");

    d.Click("spImprimir");
    // Asserted rather than expected, since the next checks index the first preview.
    ASSERT_EQ(dialogs.Previews().size(), 1u);
    EXPECT_EQ(dialogs.Previews()[0].caption, "Prévia - Múltiplo vínculo automático (INSS) - " + MaskCpf(kCpf));
    EXPECT_GT(dialogs.Previews()[0].inked, 0u) << "the page shows the rows";
}

// The filter takes several CPFs: F11 offers those the organiser lists, Ctrl+F11 takes them off;
// the organiser then shows only the CPFs chosen.
TEST_F(OrganizaMultiplosVinculosTest, TheFilterChoosesCpfsWithF11) {
    // Without this contract the second person has a single link and would not be offered by the
    // selection at all.
    Contrato(2, 22, FolhaNormalFixture::Cpf(2));  // the second person now has two links
    TPackages_Padrao_VEK::CarregaFormParamsObj("TfrFiltroOrganizaMultiplosVinculos", app.get(), {});
    FormDriver f(Aberta("TfrFiltroOrganizaMultiplosVinculos"));
    EXPECT_EQ(f.Get("edCPFCOL").Hint(), "Digite um número de documento|F11 - Selecionar, Ctrl + F11 - Tira seleção");
    const std::string outro = MaskCpf(FolhaNormalFixture::Cpf(2));
    // Ticks both people offered. A failing assertion inside the handler leaves the handler alone,
    // not the test around it.
    modals.On("TfrSelecaoCodigos", [&](FormDriver& s) {
        auto& lista = s.Get<TCheckListBox>("clCodigos");
        ASSERT_EQ(lista.Items().Count(), 2);
        // A search with rfind from position 0 that returns 0 means that the text starts with what
        // was sought.
        EXPECT_EQ(lista.Items()[0].rfind(MaskCpf(kCpf) + " - ", 0), 0u) << "in CPF order";
        EXPECT_EQ(lista.Items()[1].rfind(outro + " - ", 0), 0u);
        lista.UserToggle(0);
        lista.UserToggle(1);
        s.Click("btOK");
    });
    f.Focus("edCPFCOL").Key(VK_F11);
    const std::vector<std::string> escolhidos = f.Get<TEdit_CpfCnpj>("edCPFCOL").Documentos();
    EXPECT_EQ(escolhidos.size(), 2u);
    // The selection has to be emptied before a CPF is typed, so that the organiser is filtered by
    // the typed one alone.
    f.Key(VK_F11, ssCtrl);
    EXPECT_EQ(f.Text("edCPFCOL"), "");
    f.Type("edCPFCOL", outro);
    f.Click("spOK");
    Tela& tela = dynamic_cast<Tela&>(Aberta("TfrOrganizaMultiplosVinculosTreeView"));
    const std::vector<std::string> nos = Nos(tela);
    // Two nodes are one group and one CPF, so the first person, who also has several links, has
    // been filtered out.
    ASSERT_EQ(nos.size(), 2u);
    EXPECT_EQ(nos[0], Tela::kGrupoFalta);
    EXPECT_EQ(nos[1].rfind("  " + outro + " - ", 0), 0u) << "only the CPF typed";
}

}  // namespace
}  // namespace
}  // namespace pm
