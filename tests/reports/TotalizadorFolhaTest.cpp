// The payroll totalizer driven as a clerk drives it: the mirror's company totals (model 0) and
// the monthly payroll counts per company over a year (model 1), counted by hand.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Texts.h"
#include "platform/paycontrols/calculo_Fixture.h"
#include "platform/report/ReportFiles.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/vekcontrols/TComboReportSelect_VEK.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TResourceCountVEK.h"
#include "reports/TRelEspelhoResumoFolhaMgr.h"
#include "reports/TfrRelatorioTotalizadorFolha.h"
#include "support/DbScreenTest.h"

namespace pm::test {
namespace local_reports_TotalizadorFolhaTest {
namespace {

namespace fs = std::filesystem;
using Tela = TfrRelatorioTotalizadorFolha;

class Totalizador : public DbScreenTest {
protected:
    Totalizador() : DbScreenTest(TestDatabase::Content::Seeded) {
        Grant("TfrRelatorioTotalizadorFolha", TPermissoes::Todas());
        Grant("TfrRelatorioEspelhoResumoFolha", TPermissoes::Todas());
    }
    void SetUp() override {
        EmpresaDeTeste(db, 1, "Padaria Pão Quente");
        RegistroGPS(db, 1);
        pasta = MakeTempFolder();
    }
    void TearDown() override { fs::remove_all(pasta); }
    Tela& Abre() {
        auto* tela = Open<Tela>();
        driver = std::make_unique<FormDriver>(*tela);
        return *tela;
    }
    std::unique_ptr<FormDriver> driver;
    fs::path pasta;
};

TEST_F(Totalizador, ModelZeroPrintsTheMirrorsCompanyTotalsAndCountsItsUse) {
    ContratoDaPessoa(db, 1, 1, FolhaNormalFixture::Cpf(1), "1621,00", "Ana Souza");
    ContratoDaPessoa(db, 1, 2, FolhaNormalFixture::Cpf(2), "10000,00", "Bruno Lima");
    for (int col : {1, 2}) EXPECT_THAT(CalculaFolhaNormal(db, 1, col), ::testing::IsEmpty());
    auto* espelho = Open<TfrRelatorioEspelhoResumoFolha>();
    FormDriver de(*espelho);
    de.Fill("edCODEMP", "1").Fill("edREFFN", "032026").Click("spPreviaImpressao");
    const DbRows esperado = espelho->Dados().Dataset("DadosFiltroResumoGeralEmpresa");
    ASSERT_EQ(esperado.rows.size(), 1u);

    Tela& tela = Abre();
    EXPECT_EQ(tela.cbModeloResumo->Text(), "Totalizador da folha");
    EXPECT_FALSE(tela.edCODCOLCON->Visible()) << "company totals: no employee filter";
    EXPECT_FALSE(tela.ckResumoDetalhado->Checked());
    driver->Fill("edCODEMP", "1").Fill("edREFFN", "032026").Fill("edDiretorioExportacao", pasta.string());
    const fs::path arquivo = pasta / "Totalizador da folha.pdf";
    dialogs.Expect(TMsgDlgType::mtInformation, "Arquivo gerado: " + arquivo.string());
    driver->Click("spExportaPDF");
    dialogs.VerifyAllShown();
    const DbRows& totais = tela.Dados().Dataset("DadosFiltroResumoGeralEmpresa");
    ASSERT_EQ(totais.rows.size(), 1u);
    for (const char* campo : {"Total_Proventos", "Total_Descontos", "Total_Liquido", "Base_INSS", "Base_FGTS", "FGTS_Folha"})
        EXPECT_EQ(totais.At(0, campo).AsCurrency(), esperado.At(0, campo).AsCurrency()) << campo;
    const std::string texto = PdfText(arquivo);
    EXPECT_NE(texto.find("Totalizador da folha referente ao mês 03/2026"), std::string::npos) << texto;
    EXPECT_NE(texto.find(totais.At(0, "Total_Liquido").AsCurrency().ToString(2)), std::string::npos) << texto;
    EXPECT_EQ(texto.find("Ana Souza"), std::string::npos) << "no employee's block";
    EXPECT_EQ(TResourceCountVEK::Count(db.Context(), "TfrRelatorioTotalizadorFolha", Tela::kRecursoTotalizador, 2), 1);
}

TEST_F(Totalizador, ModelOneOffersItsKindsAndRefusesAPeriodOverTwelveMonths) {
    Tela& tela = Abre();
    EXPECT_EQ(tela.cbTipoFolha->Items().Count(), 9);
    driver->Pick("cbModeloResumo", "Totais de folhas de pagamento");
    EXPECT_TRUE(tela.fEmitidoTotaisEmpresa());
    EXPECT_EQ(tela.cbTipoFolha->Items().Count(), 8) << "no eSocial complementary kind";
    EXPECT_EQ(tela.lbReferencia->Caption(), "Referência inicial:");
    EXPECT_EQ(tela.lbRefPagamento->Caption(), "Referência final:");
    EXPECT_FALSE(tela.cbEmissao->Enabled());
    EXPECT_FALSE(tela.ckPuxaFiliais->Enabled());
    EXPECT_TRUE(tela.ckEmiteEmpresaSemCalculo->Enabled());
    EXPECT_EQ(tela.fRetornaTituloRelatorio(), "Totais de folhas de pagamento");
    driver->Fill("edREFFN", "042025").Fill("edRefPagamento", "032026");
    dialogs.VerifyAllShown();  // twelve months: accepted
    EXPECT_EQ(tela.RetornaQuantidadeMesesMedia(), 12);
    dialogs.Expect(TMsgDlgType::mtWarning, Tela::kIntervaloMaximo);
    driver->Fill("edRefPagamento", "042026");
    dialogs.VerifyAllShown();
    dialogs.Expect(TMsgDlgType::mtWarning, Tela::kIntervaloMaximo);
    driver->Click("spPreviaImpressao");
    dialogs.VerifyAllShown();
    EXPECT_TRUE(tela.DadosQtdFolhas().rows.empty()) << "no query";
    tela.edRefPagamento->SetText("04/2025");
    EXPECT_EQ(tela.RetornaQuantidadeMesesMedia(), 1);
    EXPECT_EQ(tela.TratamentoDatas(202504, true), GetMesExtenso(4, 1));
    EXPECT_EQ(tela.TratamentoDatas(202504, false), "2025");
    EXPECT_EQ(tela.TratamentoDatas(0, true), "");
    // The loose-payroll types go as codes; none typed: every type.
    EXPECT_EQ(tela.ParametrosQtdFolhas().tiposAvulsa, "-1");
    EXPECT_EQ(tela.ParametrosQtdFolhas().empresas, "");
    driver->Fill("edCODEMP", "1");
    EXPECT_EQ(tela.ParametrosQtdFolhas().empresas, ",1,");
}

TEST_F(Totalizador, ModelZeroOffersTheGrandTotalOnlyByServiceTakerOrCostCentre) {
    Tela& tela = Abre();
    for (const auto& [emissao, total] : {std::pair{"Agrupada", false}, {"Tomador", true}, {"Centro de custo", true}}) {
        driver->Pick("cbEmissao", emissao);
        EXPECT_EQ(tela.ckTotalGeral->Enabled(), total) << emissao;
    }
}

// A year of one company counted by hand: Ana all year; Bruno admitted on 15/07/2025; Carla
// dismissed on 20/09/2025; Davi on leave from 01/11 to 31/12/2025; Eva's intermittent contract in
// May and June; Fábio a partner (category 721); a third party's service in August.
TEST_F(Totalizador, ModelOneCountsEachMonthsPayrollsByWorker) {
    const TDateTime_VEK longe = TDateTime_VEK::FromYmd(2020, 2, 3);
    auto contrato = [&](int col, const char* nome, TDateTime_VEK admissao, int categoria = 101) {
        TColaboradorContrato c = FolhaNormalFixture::Colaborador(col, "3000,00");
        c.nome = nome;
        c.admissao = admissao;
        c.categoriaESocial = categoria;
        GravaColaborador(db, c);
    };
    contrato(1, "Ana", longe);
    contrato(2, "Bruno", TDateTime_VEK::FromYmd(2025, 7, 15));
    contrato(3, "Carla", longe);
    contrato(4, "Davi", longe);
    contrato(5, "Eva", longe);
    contrato(6, "Fábio", longe, 721);
    db.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", 1}, {"BDCODCOL", 3}, {"BDDATARESCISAO", TDateTime_VEK::FromYmd(2025, 9, 20)},
                                    {"BDREFRESCISAO", 202509}});
    db.Insert("KPX_EMP_TSITCOL", {{"BDCODEMP", 1}, {"BDCODCOL", 4}, {"BDDATAINISEFIP", TDateTime_VEK::FromYmd(2025, 11, 1)},
                                  {"BDDATAINISIT", TDateTime_VEK::FromYmd(2025, 11, 1)},
                                  {"BDDATAFIMSIT", TDateTime_VEK::FromYmd(2025, 12, 31)}});
    const int meses[] = {202504, 202505, 202506, 202507, 202508, 202509, 202510, 202511, 202512, 202601, 202602, 202603};
    for (int ref : meses) {
        for (int col : {1, 4, 6}) db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", 1}, {"BDCODCOL", col}, {"BDREFFN", ref}});
        if (ref >= 202507) db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", 1}, {"BDCODCOL", 2}, {"BDREFFN", ref}});
        if (ref <= 202509) db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", 1}, {"BDCODCOL", 3}, {"BDREFFN", ref}});
    }
    for (int ref : {202505, 202506})
        db.Insert("KPXF_EMP_TFOLHAINT", {{"BDCODEMP", 1}, {"BDCODCOL", 5}, {"BDCODCONTTI", 1}, {"BDREFFN", ref}});
    db.Insert("KPXF_EMP_MV_AUT_CALC", {{"BDCODEMP", 1}, {"BDCODTER", 1}, {"BDCODSERV", 1}, {"BDREFAPUINSS", 202508}});
    // A company with no payroll comes only when asked for.
    EmpresaDeTeste(db, 2, "Sem folha");

    Tela& tela = Abre();
    driver->Pick("cbModeloResumo", "Totais de folhas de pagamento");
    driver->Fill("edREFFN", "042025").Fill("edRefPagamento", "032026");
    driver->Click("spPreviaImpressao");
    const DbRows& linhas = tela.DadosQtdFolhas();
    ASSERT_EQ(linhas.rows.size(), 1u);
    EXPECT_EQ(linhas.At(0, "BDNOMEEMPRESA").AsString(), "Padaria Pão Quente");
    struct Mes {
        int col, inter, contr, ter;
    };
    const Mes esperado[] = {{3, 0, 1, 0}, {3, 1, 1, 0}, {3, 1, 1, 0}, {4, 0, 1, 0}, {4, 0, 1, 1}, {4, 0, 1, 0},
                            {3, 0, 1, 0}, {3, 0, 1, 0}, {3, 0, 1, 0}, {3, 0, 1, 0}, {3, 0, 1, 0}, {3, 0, 1, 0}};
    for (int m = 1; m <= 12; ++m) {
        char mm[3];
        std::snprintf(mm, sizeof mm, "%02d", m);
        const std::string n = mm;
        const Mes& e = esperado[m - 1];
        SCOPED_TRACE(meses[m - 1]);
        EXPECT_EQ(linhas.At(0, "BDREF" + n).AsInt32(), meses[m - 1]);
        EXPECT_EQ(linhas.At(0, "BD" + n + "COL").AsInt32(), e.col);
        EXPECT_EQ(linhas.At(0, "BD" + n + "INTER").AsInt32(), e.inter);
        EXPECT_EQ(linhas.At(0, "BD" + n + "CONTR").AsInt32(), e.contr);
        EXPECT_EQ(linhas.At(0, "BD" + n + "TER").AsInt32(), e.ter);
        EXPECT_EQ(linhas.At(0, "BD" + n).AsInt32(), e.col + e.inter + e.contr + e.ter);
    }
    ASSERT_EQ(tela.Previa().size(), 1u) << "one document: never split";
    EXPECT_FALSE(tela.ckDividirArquivos->Visible());

    // By situation: those admitted in the month, dismissed in it, on leave the whole month.
    for (const auto& [situacao, mes, quantos] : {std::tuple{"Somente admitidos no mês", "04", 1}, {"Somente demitidos no mês", "06", 1},
                                                 {"Afastados o mês inteiro", "08", 1}, {"Afastados o mês inteiro", "09", 1}}) {
        driver->Pick("cbSitFunc", situacao);
        driver->Click("spPreviaImpressao");
        const DbRows& r = tela.DadosQtdFolhas();
        ASSERT_EQ(r.rows.size(), 1u) << situacao;
        EXPECT_EQ(r.At(0, std::string("BD") + mes + "COL").AsInt32(), quantos) << situacao << " " << mes;
        int ano = 0;
        for (int m = 1; m <= 12; ++m) {
            char mm[3];
            std::snprintf(mm, sizeof mm, "%02d", m);
            ano += r.At(0, std::string("BD") + mm + "COL").AsInt32();
        }
        EXPECT_EQ(ano, std::string(situacao) == "Afastados o mês inteiro" ? 2 : 1) << situacao;
    }
    driver->Pick("cbSitFunc", "Somente os ativos");
    driver->Check("ckEmiteEmpresaSemCalculo", true);
    driver->Click("spPreviaImpressao");
    ASSERT_EQ(tela.DadosQtdFolhas().rows.size(), 2u);
    EXPECT_EQ(tela.DadosQtdFolhas().At(1, "BDCODEMPRESA").AsInt32(), 2);
    EXPECT_EQ(tela.DadosQtdFolhas().At(1, "BD01").AsInt32(), 0);
}

TEST_F(Totalizador, ModelOneWithNothingInThePeriodSaysSo) {
    Tela& tela = Abre();
    driver->Pick("cbModeloResumo", "Totais de folhas de pagamento");
    driver->Fill("edREFFN", "012025").Fill("edRefPagamento", "122025");
    dialogs.Expect(TMsgDlgType::mtInformation, "Não há dados a serem impressos!");
    driver->Click("spPreviaImpressao");
    dialogs.VerifyAllShown();
    EXPECT_TRUE(tela.Previa().empty());
}

}  // namespace
}  // namespace
}  // namespace pm::test
