// The preview receipt and the GRRF values reports: the rules of their values, worked by hand, and
// the screens printed to PDF as a person prints them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "calc/individual/FolhaNormalIndividualTest.h"
#include "platform/report/ReportFiles.h"
#include "platform/ui/TComboBox.h"
#include "termination/TerminationUnits.h"
#include "termination/TfrCalcGeralPrevRescisao.h"
#include "termination/TfrLancaRescisaoCalculo.h"
#include "termination/TfrRelatorioGRRF.h"
#include "termination/ValoresGRRF.h"

namespace pm::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// An employee with 35 earnings: 34 on the first page group, the 35th alone on the second and the
// last; with 34 all on the first; the count restarts with the next employee.
TEST(PaginasReciboTest, ThirtyFourItemsAPageGroupRestartingPerEmployee) {
    auto paginas = [](int primeiro, int segundo) {
        std::vector<long long> donos(static_cast<size_t>(primeiro), 1);
        donos.insert(donos.end(), static_cast<size_t>(segundo), 2);
        return PaginasRecibo(donos);
    };
    const auto p35 = paginas(35, 2);
    for (size_t i = 0; i < 34; ++i) EXPECT_EQ(p35[i], (TPaginaRecibo{1, false})) << i;
    EXPECT_EQ(p35[34], (TPaginaRecibo{2, true}));
    EXPECT_EQ(p35[35], (TPaginaRecibo{1, false}));
    EXPECT_EQ(p35[36], (TPaginaRecibo{1, true}));
    const auto p34 = paginas(34, 0);
    for (size_t i = 0; i < 33; ++i) EXPECT_EQ(p34[i], (TPaginaRecibo{1, false})) << i;
    EXPECT_EQ(p34[33], (TPaginaRecibo{1, true}));
}

// The base of the notice's FGTS: notice 3.000,00, 13th 833,33, proportional vacation 1.666,67 and
// its third 555,56, salary 1.083,33 (never in it). The real report counts the 13th only with a 13th
// FGTS base in the month and the vacation only with a month's FGTS base.
TEST(ValoresGRRFTest, TheBaseTakesTheQualifyingItemsAndTheRealReportAsksForTheirFGTSBases) {
    const std::vector<TVerbaGRRF> verbas = {{"0.001.0.0.001", M("1.083,33")}, {"0.900.0.0.001", M("3.000,00")},
                                            {"0.900.1.0.001", M("833,33")},   {"0.900.2.4.001", M("1.666,67")},
                                            {"0.900.2.5.001", M("555,56")},   {"0.900.0.1.001", M("500,00")}};
    struct Caso {
        TRelatorioGRRF relatorio;
        const char* baseMes;
        const char* base13;
        const char* esperado;
    };
    const Caso casos[] = {
        {TRelatorioGRRF::Previa, "0", "0", "6.055,56"},      // 3.000,00 + 833,33 + 1.666,67 + 555,56
        {TRelatorioGRRF::Real, "4.083,33", "833,33", "6.055,56"},
        {TRelatorioGRRF::Real, "4.083,33", "0", "5.222,23"},  // the 13th without its FGTS base: out
        {TRelatorioGRRF::Real, "0", "833,33", "3.833,33"},    // the vacation without the month's base: out
        {TRelatorioGRRF::Real, "0", "0", "3.000,00"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(BaseAvisoIndenizadoGRRF(verbas, c.relatorio, M(c.baseMes), M(c.base13)), M(c.esperado))
            << c.baseMes << " / " << c.base13;
}

// 8 % of 1.234,57 is 98,7656: truncated to 98,76, never rounded to 98,77.
TEST(ValoresGRRFTest, TheFGTSOfTheBaseIsTruncatedToTheCent) {
    EXPECT_EQ(FGTSAvisoIndenizadoGRRF(M("1.234,57"), M("8")), M("98,76"));
    EXPECT_EQ(FGTSAvisoIndenizadoGRRF(M("3.000,00"), M("8")), M("240,00"));
    EXPECT_EQ(FGTSAvisoIndenizadoGRRF(M("1.234,57"), M("2")), M("24,69")) << "24,6914 (apprentice)";
}

TEST(ValoresGRRFTest, FGTSDigitalFromTheMonthOfItsStart) {
    EXPECT_TRUE(NoFGTSDigital(TDateTime_VEK::FromYmd(2024, 3, 1), 202403));
    EXPECT_TRUE(NoFGTSDigital(TDateTime_VEK::FromYmd(2024, 3, 1), 202603));
    EXPECT_FALSE(NoFGTSDigital(TDateTime_VEK::FromYmd(2026, 4, 1), 202603)) << "the start in the month after";
    EXPECT_FALSE(NoFGTSDigital(TDateTime_VEK(), 202603));
}

// Company 1's employee 20 previewed on 13/03/2026 by the general preview; the reports opened as
// the menu opens them by a person with every right.
class RelatoriosPreviaTest : public FolhaNormalIndividualTest {
protected:
    RelatoriosPreviaTest() {
        for (const TPackageUnit& unit : TerminationUnits()) classes.RegisterUnit(unit);
        for (const char* tela : {"TfrCalcGeralPrevRescisao", "TfrCalculoIndPrevResc", "TfrRelatorioReciboPreviaRescisao",
                                 "TfrRelatorioGRRFPrevia", "TfrRelatorioGRRF"})
            Grant(tela, TPermissoes::Todas());
        Grant(TfrLancaRescisaoCalculo::kDireito, TPermissoes::Todas());
    }
    void Previa() {
        auto* tela = dynamic_cast<TForm*>(classes.CreateInstance("TfrCalcGeralPrevRescisao", app.get()));
        tela->Show();
        FormDriver d(*tela);
        d.Fill("edCODEMP", "1").Fill("edDataNotificacao", "13/03/2026").Fill("edCODPRES", "1");
        dialogs.Expect(TMsgDlgType::mtInformation, "Cálculo geral finalizado com sucesso!");
        d.Click("spOK");
        dialogs.VerifyAllShown();
        app->DestroyComponent(tela);
    }
    TForm& Abre(const char* classe) {
        auto* form = dynamic_cast<TForm*>(classes.CreateInstance(classe, app.get()));
        form->Show();
        return *form;
    }
    // The PDF written (its message answered), read back with runs of blanks made one; removed.
    std::string ImprimeTexto(FormDriver& d) {
        d.Fill("edDiretorioExportacao", db.Folder().string());
        dialogs.ExpectStart(TMsgDlgType::mtInformation, "Arquivo gerado: ");
        d.Click("spExportaPDF");
        dialogs.VerifyAllShown();
        auto& tela = dynamic_cast<TfrRelatorio_Padrao_VEK&>(d.Form());
        if (tela.ArquivosGerados().empty()) return {};
        const std::filesystem::path arquivo = tela.ArquivosGerados().back();
        std::string corrido;
        for (char c : PdfText(arquivo))
            if (c != ' ' || corrido.empty() || corrido.back() != ' ') corrido += c;
        std::filesystem::remove(arquivo);
        return corrido;
    }
};

// The receipt of the preview: its items and net, every page marked "PRÉVIA", named for the company
// and the month.
TEST_F(RelatoriosPreviaTest, TheReceiptPrintsThePreviewMarkedAsSuch) {
    Previa();
    FormDriver d(Abre("TfrRelatorioReciboPreviaRescisao"));
    d.Fill("edCODEMP", "1").Fill("edRefIni", "03/2026");
    const std::string texto = ImprimeTexto(d);
    EXPECT_THAT(texto, HasSubstr("Recibo de prévia de rescisão"));
    EXPECT_THAT(texto, HasSubstr("Colaborador 20"));
    EXPECT_THAT(texto, HasSubstr("Aviso prévio indenizado"));
    EXPECT_THAT(texto, HasSubstr("4.800,00")) << "3.000,00 x 48 / 30";
    EXPECT_THAT(texto, HasSubstr("Líquido a receber"));
    auto& tela = dynamic_cast<TfrRelatorio_Padrao_VEK&>(d.Form());
    EXPECT_THAT(tela.BackgroundText(), HasSubstr("PRÉVIA"));
    EXPECT_EQ(tela.ExportFileName(), "E00001_RECIBORESCISAO_032026");
    d.Close();
}

// 34 earnings fill the receipt's first page; the 35th begins a second one.
TEST_F(RelatoriosPreviaTest, TheThirtyFifthEarningBeginsASecondPage) {
    Previa();
    int ganhos = Conta("select count(*) from KPXF_EMP_TVERBAFN_PREV_RESC V join KPX_BASE_TVERBAS B on B.BDCODVER = "
                       "V.BDCODVER where B.BDTIPOCODVER = 0");
    ASSERT_LT(ganhos, 34);
    for (int codigo = 9001; ganhos < 35; ++codigo, ++ganhos) {
        db.Insert("KPX_BASE_TVERBAS", {{"BDCODVER", codigo}, {"BDDESCVER", "Gratificação " + std::to_string(codigo)},
                                       {"BDCLAVER", std::string("0.001.0.0.") + std::to_string(codigo)}, {"BDTIPOCODVER", 0},
                                       {"BDORDEMVER", codigo}});
        db.Insert("KPXF_EMP_TVERBAFN_PREV_RESC", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDREFFN", 202603},
                                                   {"BDCODVER", codigo}, {"BDVALVFN", M("10,00")}});
    }
    const auto paginas = [&] {
        FormDriver d(Abre("TfrRelatorioReciboPreviaRescisao"));
        d.Fill("edDiretorioExportacao", db.Folder().string()).Fill("edCODEMP", "1").Fill("edRefIni", "03/2026");
        dialogs.ExpectStart(TMsgDlgType::mtInformation, "Arquivo gerado: ");
        d.Click("spExportaPDF");
        dialogs.VerifyAllShown();
        const std::filesystem::path arquivo = dynamic_cast<TfrRelatorio_Padrao_VEK&>(d.Form()).ArquivosGerados().back();
        const int n = PdfPages(arquivo);
        EXPECT_THAT(PdfText(arquivo, n), HasSubstr("Líquido a receber")) << "the net on the last page";
        std::filesystem::remove(arquivo);
        d.Close();
        return n;
    };
    EXPECT_EQ(paginas(), 2) << "35 earnings";
    db.Execute("delete from KPXF_EMP_TVERBAFN_PREV_RESC where BDCODVER = 9001");
    EXPECT_EQ(paginas(), 1) << "34 earnings";
}

// Leaving the employee fills "Maior remuneração:" with the highest of the three salaries of his
// latest unemployment-insurance data up to the reference: 2.600,00 of March 2026 (before it
// 3.000,00 of December 2025), 0,00 before any data.
TEST_F(RelatoriosPreviaTest, TheHighestRemunerationIsTheLatestDataUpToTheReference) {
    db.Insert("KPXF_EMP_TSEGURODESEMPREGO", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDREFSD", 202512}, {"BDSALULT", M("1.000,00")},
                                             {"BDSALPENULT", M("3.000,00")}, {"BDSALANTPEN", M("2.000,00")}});
    db.Insert("KPXF_EMP_TSEGURODESEMPREGO", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDREFSD", 202603}, {"BDSALULT", M("2.500,00")},
                                             {"BDSALPENULT", M("2.400,00")}, {"BDSALANTPEN", M("2.600,00")}});
    const struct {
        const char *referencia, *colaborador, *maior;
    } casos[] = {{"03/2026", "20", "2.600,00"}, {"02/2026", "20", "3.000,00"}, {"12/2025", "20", "3.000,00"},
                 {"11/2025", "20", "0,00"}};
    for (const auto& c : casos) {
        FormDriver d(Abre("TfrRelatorioReciboPreviaRescisao"));
        d.Fill("edCODEMP", "1").Fill("edRefIni", c.referencia).Fill("edCODCOLCON", c.colaborador);
        EXPECT_EQ(d.Text("edMaiorRemuneracao"), c.maior) << c.referencia << " " << c.colaborador;
        d.Close();
    }
}

// The receipt's model, payroll type and payment competence take part: a complementary receipt asks
// its payment competence and takes the previews paid in it.
TEST_F(RelatoriosPreviaTest, TheReceiptsPayrollTypeAndPaymentCompetenceSelect) {
    Previa();
    FormDriver d(Abre("TfrRelatorioReciboPreviaRescisao"));
    d.Fill("edDiretorioExportacao", db.Folder().string());
    d.Fill("edCODEMP", "1").Fill("edRefIni", "03/2026");
    EXPECT_FALSE(d.Enabled("edREFFN"));
    d.Pick("cbTipoFoha", "Complementar");
    EXPECT_TRUE(d.Enabled("edREFFN"));
    dialogs.Expect(TMsgDlgType::mtInformation, "Competência pagamento não informada!");
    d.Click("spExportaPDF");
    dialogs.VerifyAllShown();
    d.Fill("edREFFN", "04/2026");
    dialogs.Expect(TMsgDlgType::mtInformation, "Não há dados a serem impressos!");
    d.Click("spExportaPDF");
    dialogs.VerifyAllShown();
    d.Fill("edREFFN", "03/2026");  // the preview is paid on 23/03/2026
    EXPECT_THAT(ImprimeTexto(d), HasSubstr("Colaborador 20"));
    d.Close();
}

// The preview's GRRF values: the notice 4.800,00 and the 13th 1.000,00 (4/12 of 3.000,00) with the
// proportional vacation and its third make the base; its FGTS 8 % of it, truncated.
TEST_F(RelatoriosPreviaTest, TheGrrfPreviewPrintsTheBaseAndItsFGTS) {
    Previa();
    const Currency base = db.QueryValue("select sum(V.BDVALVFN) from KPXF_EMP_TVERBAFN_PREV_RESC V join KPX_BASE_TVERBAS B on "
                                        "B.BDCODVER = V.BDCODVER where B.BDCLAVER starting with '0.900.0.0' or B.BDCLAVER "
                                        "starting with '0.900.1' or B.BDCLAVER starting with '0.900.2.4' or B.BDCLAVER "
                                        "starting with '0.900.2.5'")
                              .AsCurrency();
    ASSERT_GT(base, M("5.800,00"));
    FormDriver d(Abre("TfrRelatorioGRRFPrevia"));
    EXPECT_EQ(d.Form().Caption(), "Relatório de valores para ^GRRF prévia");
    d.Fill("edCODEMP", "1").Fill("edCompetencia", "03/2026");
    const std::string texto = ImprimeTexto(d);
    EXPECT_THAT(texto, HasSubstr("Valores para GRRF (Prévia)"));
    EXPECT_THAT(texto, HasSubstr(base.ToString(2)));
    EXPECT_THAT(texto, HasSubstr(FGTSAvisoIndenizadoGRRF(base, M("8")).ToString(2)));
    EXPECT_THAT(texto, HasSubstr("Indenizado"));
    auto& tela = dynamic_cast<TfrRelatorio_Padrao_VEK&>(d.Form());
    EXPECT_THAT(tela.BackgroundText(), HasSubstr("PRÉVIA"));
    EXPECT_EQ(tela.ExportFileName(), "E00001_RELGRRFPREVIA");
    d.Fill("edCompetencia", "04/2026");
    dialogs.Expect(TMsgDlgType::mtInformation, "Não há dados a serem impressos!");
    d.Click("spExportaPDF");
    dialogs.VerifyAllShown();
    d.Close();
}

// The real report: a termination whose 13th has no FGTS base in the month leaves the 13th out;
// the title tells the complementary payroll and its payment, which is then required; the FGTS
// Digital answer comes from the company's start.
TEST_F(RelatoriosPreviaTest, TheRealGrrfReportLeavesOutA13thWithoutItsFGTSBase) {
    db.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDCODPRES", 1},
                                    {"BDDATARESCISAO", TDateTime_VEK::FromYmd(2026, 3, 13)}, {"BDREFRESCISAO", 202603},
                                    {"BDTIPOAVPREV", 0}, {"BDCALCFGTSMESANT", std::string("FALSE")}});
    db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDREFFN", 202603},
                                        {"BDBFGTSFN", M("4.800,00")}, {"BDBFGTS13FN", M("0")}});
    for (auto [verba, valor] : {std::pair(700, "1.234,57"), std::pair(702, "1.000,00")})
        db.Insert("KPXF_EMP_TVERBAFN",
                  {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDREFFN", 202603}, {"BDCODVER", verba}, {"BDVALVFN", M(valor)}});
    db.Execute("update or insert into KPX_ESOCIAL_TFASEAMENTO (BDCODEMP, BDDATAFGTSDIGITAL) values (1, ?) matching (BDCODEMP)",
               {TDateTime_VEK::FromYmd(2026, 4, 1)});
    auto& tela = dynamic_cast<TfrRelatorioGRRF&>(Abre("TfrRelatorioGRRF"));
    FormDriver d(tela);
    d.Fill("edCODEMP", "1").Fill("edCompetencia", "03/2026");
    EXPECT_FALSE(d.Enabled("edDataPagto"));
    EXPECT_EQ(tela.getTituloRelatorio(), "Valores para GRRF / GFD 03/2026");
    const std::string texto = ImprimeTexto(d);
    EXPECT_THAT(texto, HasSubstr("1.234,57")) << "the notice alone";
    EXPECT_THAT(texto, HasSubstr("98,76")) << "8 % of 1.234,57, truncated";
    EXPECT_THAT(texto, Not(HasSubstr("2.234,57")));
    EXPECT_EQ(tela.ExportFileName(), "E00001_RELGRRF");
    EXPECT_EQ(tela.UserFunction("TipoCalculoQTZ", {})->AsString(), "01");
    EXPECT_FALSE(tela.UserFunction("GetFGTSDigital", {DbValue(1)})->AsFlag()) << "its start is in April";

    d.Fill("edDiretorioExportacao", db.Folder().string());
    d.Pick("cbTipoFoha", "Complementar");
    EXPECT_TRUE(d.Enabled("edDataPagto"));
    EXPECT_EQ(tela.UserFunction("TipoCalculoQTZ", {})->AsString(), "07");
    dialogs.Expect(TMsgDlgType::mtInformation, "Data de pagamento não informada!");
    d.Click("spExportaPDF");
    dialogs.VerifyAllShown();
    d.Fill("edDataPagto", "20/04/2026");
    EXPECT_EQ(tela.getTituloRelatorio(), "Valores para GRRF / GFD - Complementar 03/2026 Pagamento 20/04/2026");
    d.Close();
}

}  // namespace
}  // namespace pm::test
