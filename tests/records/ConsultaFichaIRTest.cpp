#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ConsultaFichaIRTest.h"
#include "platform/ui/TStringGrid.h"
#include "platform/vekcontrols/TGrid_Padrao_VEK.h"

namespace pm {
namespace {

using ::testing::ElementsAre;
using M = Currency;
M V(const char* t) { return Currency::Parse(t); }

class ConsultaFichaIRTreeviewTest : public test::ConsultaFichaIRTest {
protected:
    // Employee 1: February's payroll of January and a vacation stored under codes 3 and 4 paid on
    // 10/02, the 13th salary in December, a row typed by hand paid in April; employee 2: January's
    // payroll.
    void Ano() {
        Ficha(1, 1, 0, 202601, D(5, 2, 2026), "3000", "300", "189,59", "100");
        Ficha(1, 2, 3, 202602, D(10, 2, 2026), "4000", "400", "189,59", "200");
        Ficha(1, 3, 4, 202602, D(10, 2, 2026), "1000", "0", "0", "50");
        Ficha(1, 4, 10, 202612, D(18, 12, 2026), "3000", "300", "189,59", "150");
        Ficha(1, 5, 9000, 202603, D(6, 4, 2026), "500", "0", "0", "10");
        Ficha(2, 1, 0, 202601, D(5, 2, 2026), "2000", "150", "0", "20");
    }
};

TEST_F(ConsultaFichaIRTreeviewTest, EachLevelListsItsChildrenAndTotalsItsRowsVacationsOfBothCodesIncluded) {
    Ano();
    auto& tela = AbreArvore();
    EXPECT_EQ(tela.Caption(), "Consulta Ficha de IR");
    EXPECT_EQ(tela.FRefInicial, 202601);
    EXPECT_EQ(tela.FRefFinal, 202612);
    // opening selects the first company: its employees, an empty grid
    TTreeNode* empresa = tela.tvGrupos->Items().GetFirstNode();
    ASSERT_NE(empresa, nullptr);
    EXPECT_EQ(empresa->Text(), "1 - Empresa 1");
    EXPECT_THAT(Filhos(empresa), ElementsAre("1 - Colaborador 1", "2 - Colaborador 2"));
    EXPECT_EQ(tela.grGrid->RegistroCount(), 0);

    // selected again (after another node): the company's one total row; ordinary payments apart
    // from the 13th salary
    Seleciona(tela, {"1 - ", "2 - "});
    Seleciona(tela, {"1 - "});
    ASSERT_EQ(tela.grGrid->RegistroCount(), 1);
    EXPECT_EQ(tela.grGrid->Valor(0, "BDBASEIRFIR").AsCurrency(), V("13500"));
    EXPECT_EQ(Total(tela.Totais(), "Rendimento tributável"), V("10500"));
    EXPECT_EQ(Total(tela.Totais(), "Imposto retido"), V("380"));
    EXPECT_EQ(Total(tela.Totais(), "Previdência oficial"), V("850"));
    EXPECT_EQ(Total(tela.Totais13(), "Rendimento tributável"), V("3000"));
    EXPECT_EQ(Total(tela.Totais13(), "Dependentes"), V("189,59"));

    TTreeNode* colaborador = Seleciona(tela, {"1 - ", "1 - "});
    EXPECT_THAT(Filhos(colaborador), ElementsAre("12/2026", "04/2026", "02/2026"));
    EXPECT_EQ(SomaGrade(tela, "BDBASEIRFIR"), V("11500"));
    EXPECT_EQ(Total(tela.Totais(), "Rendimento tributável"), V("8500"));
    EXPECT_EQ(Total(tela.Totais(), "Dependentes"), V("379,18"));

    TTreeNode* fevereiro = Seleciona(tela, {"1 - ", "1 - ", "02/2026"});
    EXPECT_THAT(Filhos(fevereiro), ElementsAre("Folha normal", "Férias"));
    EXPECT_EQ(SomaGrade(tela, "BDBASEIRFIR"), V("8000"));

    // the vacation of code 4 is a vacation at every level
    TTreeNode* ferias = Seleciona(tela, {"1 - ", "1 - ", "02/2026", "Férias"});
    EXPECT_THAT(Filhos(ferias), ElementsAre("10/02/2026"));
    EXPECT_EQ(SomaGrade(tela, "BDBASEIRFIR"), V("5000"));
    EXPECT_EQ(Total(tela.Totais(), "Rendimento tributável"), V("5000"));
    EXPECT_EQ(Total(tela.Totais13(), "Rendimento tributável"), V("0"));
    TTreeNode* data = Seleciona(tela, {"1 - ", "1 - ", "02/2026", "Férias", "10/02/2026"});
    EXPECT_THAT(Filhos(data), ElementsAre("Competência: 02/2026"));
    EXPECT_EQ(SomaGrade(tela, "BDBASEIRFIR"), V("5000"));
    EXPECT_EQ(Total(tela.Totais(), "Imposto retido"), V("250"));
    Seleciona(tela, {"1 - ", "1 - ", "02/2026", "Férias", "10/02/2026", "Competência: 02/2026"});
    EXPECT_EQ(SomaGrade(tela, "BDBASEIRFIR"), V("5000"));
    EXPECT_EQ(Total(tela.Totais(), "Rendimento tributável"), V("5000"));
    EXPECT_EQ(Total(tela.Totais(), "Imposto retido"), V("250"));

    // the 13th salary fills the 13th-salary strip only
    Seleciona(tela, {"1 - ", "1 - ", "12/2026", "13º salário", "18/12/2026"});
    EXPECT_EQ(SomaGrade(tela, "BDBASEIRFIR"), V("3000"));
    EXPECT_EQ(Total(tela.Totais(), "Rendimento tributável"), V("0"));
    EXPECT_EQ(Total(tela.Totais13(), "Rendimento tributável"), V("3000"));
    EXPECT_EQ(Total(tela.Totais13(), "Imposto retido"), V("150"));

    // a row typed by hand: its kind, written in red
    TTreeNode* abril = Seleciona(tela, {"1 - ", "1 - ", "04/2026"});
    EXPECT_THAT(Filhos(abril), ElementsAre("Folha normal (FF)"));
    ASSERT_EQ(tela.grGrid->RegistroCount(), 1);
    TCellStyle estilo;
    tela.grGrid->OnDrawCell(tela.grGrid, 0, 1, estilo);
    EXPECT_EQ(estilo.fontColor, clRed);
    Seleciona(tela, {"1 - ", "1 - ", "02/2026"});
    TCellStyle azul;
    tela.grGrid->OnDrawCell(tela.grGrid, 0, 1, azul);
    EXPECT_EQ(azul.fontColor, 0x000080);

    // a node opened again keeps its children
    Seleciona(tela, {"1 - ", "1 - ", "02/2026", "Férias"});
    EXPECT_THAT(Filhos(ferias), ElementsAre("10/02/2026"));
}

TEST_F(ConsultaFichaIRTreeviewTest, TheDefaultRangeIsTheYearOfTheWorkstationOrThePreviousOneInItsFirstTwoMonths) {
    const std::pair<int, int> casos[] = {{202501, 202401}, {202502, 202401}, {202503, 202501}, {202512, 202501}};
    for (const auto& [referencia, inicio] : casos) {
        host.SetRefMicro(referencia);
        auto& tela = AbreArvore();
        EXPECT_EQ(tela.FRefInicial, inicio) << referencia;
        EXPECT_EQ(tela.FRefFinal, inicio + 11) << referencia;
        tela.Close();
    }
}

TEST_F(ConsultaFichaIRTreeviewTest, AUserWhoSeesNoCompanyGetsOnlySemCalculos) {
    Ano();
    for (const TPackageUnit& unit : FichasFinanceirasUnits()) rights.Revoke(host.Usuario().codigo, unit.unitClass->name, 0);
    rights.Revoke(host.Usuario().codigo, "TfrCalculoGeralFolhaNormal", 0);
    Grant("TfrConsultaFichaIRTreeview", TPermissoes::Nenhuma());
    auto& tela = AbreArvore();
    ASSERT_EQ(tela.tvGrupos->Items().Count(), 1);
    EXPECT_EQ(tela.tvGrupos->Items().GetFirstNode()->Text(), "Sem cálculos");
    EXPECT_TRUE(tela.tvGrupos->Items().GetFirstNode()->Selected());
    EXPECT_EQ(tela.grGrid->RegistroCount(), 0);
}

// An installation that keeps no users lets the workstation's person in with every right: the
// tree lists the companies for him as for an administrator.
TEST_F(ConsultaFichaIRTreeviewTest, WithoutStoredUsersTheWorkstationsPersonSeesEveryCompany) {
    Ano();
    db.Execute("delete from TUSUARIOS");
    host.SetUsuario({0, "Administrador", true});
    auto& tela = AbreArvore();
    ASSERT_EQ(tela.tvGrupos->Items().GetFirstNode()->Level(), 0);
    EXPECT_EQ(tela.tvGrupos->Items().GetFirstNode()->Text().rfind("1 - ", 0), 0u) << tela.tvGrupos->Items().GetFirstNode()->Text();
}

TEST_F(ConsultaFichaIRTreeviewTest, TheS5002ImportAsksForTheRightsOfTheESocialDownload) {
    auto& tela = AbreArvore();
    FormDriver d(tela);
    dialogs.Expect(TMsgDlgType::mtWarning,
                   "Para realizar a importação da ficha de IRRF do S-5002 é necessário ter os mesmos privilégios para "
                   "realização do processo do download do e-Social ");
    d.Click("spImportaFichaIR5002");
    for (TPrivilegio bit : {TPrivilegio::Inclusao, TPrivilegio::Exclusao}) {
        Grant("TfrOrganizaDadosDownloadESocial", TPermissoes{bit});
        // the import screen is not installed yet: the loader says so
        dialogs.Expect("Esta função não está disponível nesta instalação.");
        d.Click("spImportaFichaIR5002");
    }
    Grant("TfrOrganizaDadosDownloadESocial", TPermissoes{TPrivilegio::Consulta});
    dialogs.ExpectStart(TMsgDlgType::mtWarning, "Para realizar a importação");
    d.Click("spImportaFichaIR5002");
}

TEST_F(ConsultaFichaIRTreeviewTest, TheEditButtonOpensTheEntryOnTheBranchAndAListOfThreeOnTheRow) {
    Ano();
    auto& tela = AbreArvore();
    Seleciona(tela, {"1 - ", "1 - ", "02/2026", "Férias", "10/02/2026"});
    FormDriver(tela).Click("spEditar");
    {
        FormDriver e(Aberta("TfrCadFichaIR"));
        EXPECT_EQ(e.Text("edCODEMP"), "1");
        EXPECT_EQ(e.Text("edCODCOL"), "1");
        EXPECT_FALSE(tela.Enabled()) << "the tree waits for the entry";
        e.Close();
    }
    EXPECT_TRUE(tela.Enabled());
    tela.tvGrupos->UserSelectNode(tela.tvGrupos->Items().GetFirstNode());
    FormDriver(tela).Click("spEditar");
    {
        FormDriver e(Aberta("TfrCadFichaIR"));
        EXPECT_EQ(e.Text("edCODEMP"), "1");
        EXPECT_EQ(e.Text("edCODCOL"), "");
        e.Close();
    }
    TListaObj lista;
    lista.AddInteger(1);
    lista.AddInteger(1);
    lista.AddInteger(5);
    tela.SetListaObj(lista);
    FormDriver e(Aberta("TfrCadFichaIR"));
    EXPECT_EQ(e.Text("edCODFIR"), "5");
    EXPECT_EQ(e.Get<TComboBox>("cbTIPOCALCFIR2").ItemIndex(), 0);
    EXPECT_EQ(e.Text("edBASEIRFIR"), "500,00");
}

}  // namespace
}  // namespace pm
