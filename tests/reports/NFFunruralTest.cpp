// The rural-producer invoices report as a clerk prints it: the invoices stored for the companies
// and competences asked, their contributions to the cent, the branches on request, and the
// S-1250 view another screen opens it in.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/paycontrols/notas/TLancamentoNFProdRuralMGR.h"
#include "platform/report/ReportFiles.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/vekcontrols/TListaObj.h"
#include "platform/vekcontrols/TResourceCountVEK.h"
#include "platform/vekcontrols/TfrStatusProcesso.h"
#include "reports/RelatoriosUnits.h"
#include "reports/TfrRelatorioNFFunrural.h"
#include "support/DbScreenTest.h"
#include "support/TestDatabase.h"

namespace pm {
namespace local_reports_NFFunruralTest {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The same string is the permission key, the class name handed to CreateInstance and the key of
// the resource counter, so it has to equal the name the screen is registered under.
constexpr const char* kTela = "TfrRelatorioNFFunrural";

// Company 1 "Laticínios Serra" (head office of branch 3 "Laticínios Serra Filial"), company 2 with
// no branch. Producers: 7 João Produtor (CPF), 8 Agro Sul Ltda (CNPJ). The invoices, with what each
// contributes (value × rate, to the cent, half up):
//   1/101  03/2026  João      kind 1  10.000,00 at 1,2/0,1/0,2   = 120,00 + 10,00 + 20,00 = 150,00
//   1/102  03/2026  Agro Sul  kind 0   3.333,33 at 1,7/0,1/0,25  =  56,67 +  3,33 +  8,33 =  68,33
//   1/103  03/2026  (sale)    kind 0   5.000,00 at 1,7/0,1/0,25  =  85,00 +  5,00 + 12,50 = 102,50
//   1/104  04/2026  João      kind 0   2.502,50 at 1,2/0/0,2     =  30,03 +  0,00 +  5,01 =  35,04
//   3/301  03/2026  João      kind 1   2.000,00 at 1,2/0,1/0,2   =  24,00 +  2,00 +  4,00 =  30,00
//   2/201  03/2026  João      kind 1     100,00 at 1,2/0,1/0,2   =   1,20 +  0,10 +  0,20 =   1,50
// (3.333,33 × 1,7 % = 56,666661; × 0,25 % = 8,3333325; 2.502,50 × 0,2 % = 5,005 rounds up.)
class NFFunruralTest : public test::DbScreenTest {
protected:
    // Runs before every test, so each starts from the same companies, producers and invoices.
    // Registering the units comes first because Abre creates the screen by name through the class
    // registry.
    NFFunruralTest() {
        for (const TPackageUnit& unit : RelatoriosUnits()) classes.RegisterUnit(unit);
        Grant(kTela, TPermissoes::Todas());
        pasta = test::MakeTempFolder();
        // An empty matriz is stored as null and marks a company that is nobody's branch; the 1 on
        // company 3 is what makes it a branch of company 1.
        const struct {
            int codigo;
            const char* nome;
            const char* cnpj;
            DbValue matriz;
        } empresas[] = {{1, "Laticínios Serra", "11222333000181", {}}, {2, "Granja Vale", "44555666000199", {}},
                        {3, "Laticínios Serra Filial", "11222333000262", 1}};
        for (const auto& e : empresas) {
            db.Insert("TEMPRESAS", {{"BDCODEMP", e.codigo}, {"BDCNPJEMP", e.cnpj}, {"BDCODMATRIZ", e.matriz}});
            // The company's name is kept per competence. 201901 lies before all the invoices
            // below, so the name is already in force for each of them.
            db.Insert("TEMPRESAS_REF", {{"BDCODEMP", e.codigo}, {"BDREFEMP", 201901}, {"BDNOMEMP", e.nome}});
        }
        db.Insert("TTERCEIROS", {{"BDCODTER", 7}, {"BDNOMTER", "João Produtor"}, {"BDCPFCNPJTER", "12345678909"}});
        db.Insert("TTERCEIROS", {{"BDCODTER", 8}, {"BDNOMTER", "Agro Sul Ltda"}, {"BDCPFCNPJTER", "12345678000195"}});
        // Percentages and values stay as texts with a decimal comma until Currency::Parse reads
        // them. A terceiro of 0 becomes a null producer on insertion, which is how a sale of the
        // company's own production is told from a purchase.
        const struct {
            int empresa, chave, ref;
            const char* nota;
            int terceiro, aquisicao;
            const char *valor, *inss, *rat, *senar;
        } notas[] = {{1, 1, 202603, "101", 7, 1, "10000", "1,2", "0,1", "0,2"},
                     {1, 2, 202603, "102", 8, 0, "3333,33", "1,7", "0,1", "0,25"},
                     {1, 3, 202603, "103", 0, 0, "5000", "1,7", "0,1", "0,25"},
                     {1, 4, 202604, "104", 7, 0, "2502,50", "1,2", "0", "0,2"},
                     {3, 1, 202603, "301", 7, 1, "2000", "1,2", "0,1", "0,2"},
                     {2, 1, 202603, "201", 7, 1, "100", "1,2", "0,1", "0,2"}};
        // The issue date is day 5 of the invoice's competence: 202603 / 100 is 2026 and 202603 %
        // 100 is 3, hence the 05/03/2026 in the expected rows. The key BDCHAVE restarts at 1 in
        // each company, so it identifies an invoice only together with BDCODEMP.
        for (const auto& n : notas)
            db.Insert("KPXF_EMP_TNFPRODRURAL",
                      {{"BDCODEMP", n.empresa}, {"BDCHAVE", n.chave}, {"BDREFNF", n.ref}, {"BDNOTAFISCAL", n.nota}, {"BDSERIENF", "1"},
                       {"BDCODTER", n.terceiro > 0 ? DbValue(n.terceiro) : DbValue()},
                       {"BDEMISSAONF", TDateTime_VEK::FromYmd(n.ref / 100, n.ref % 100, 5)}, {"BDVALNF", Currency::Parse(n.valor)},
                       {"BDCODAQUIRUR", n.aquisicao}, {"BDPERCFPASNF", Currency::Parse(n.inss)},
                       {"BDPERCRAT", Currency::Parse(n.rat)}, {"BDPERCTERC", Currency::Parse(n.senar)}, {"BDTIPOLAN", 1}});
    }
    ~NFFunruralTest() override { std::filesystem::remove_all(pasta); }

    // Creates the screen as the application does, from its registered name, with the application
    // as owner. Each call gives a new screen with its filters untouched.
    FormDriver Abre() {
        auto* form = dynamic_cast<TForm*>(classes.CreateInstance(kTela, app.get()));
        form->Show();
        return FormDriver(*form);
    }
    // The cast is to a reference, so a driver holding another kind of form throws std::bad_cast
    // instead of giving a null pointer.
    TfrRelatorioNFFunrural& Tela(FormDriver& d) { return dynamic_cast<TfrRelatorioNFFunrural&>(d.Form()); }
    // The PDF of the filters on the screen, as the clerk reads it.
    std::string Pdf(FormDriver& d) {
        d.Fill("edDiretorioExportacao", pasta.string());
        // The expected box has to be queued before the click that raises it. Only the start is
        // compared, because the path that follows changes with the temporary folder.
        dialogs.ExpectStart(TMsgDlgType::mtInformation, "Arquivo gerado: ");
        d.Click("spExportaPDF");
        dialogs.VerifyAllShown();
        const auto& arquivos = Tela(d).ArquivosGerados();
        // With no file, or more than one, the result is empty and the caller's search for its text
        // fails; nomeArquivo then keeps the name from the export before.
        if (arquivos.size() != 1) return {};
        nomeArquivo = arquivos.front().filename().string();
        const std::string texto = test::PdfText(arquivos.front());
        // Removed once read, so a test that exports several times with the same filters begins
        // each export with the folder empty.
        std::filesystem::remove(arquivos.front());
        return texto;
    }

    std::filesystem::path pasta;
    std::string nomeArquivo;
};

TEST_F(NFFunruralTest, ListsTheCompanysInvoicesWithTheirContributionsToTheCent) {
    FormDriver d = Abre();
    // The caption carries a caret before "Funrural" that the printed title checked below doesn't
    // have.
    EXPECT_EQ(d.Form().Caption(), "Relatório de notas ^Funrural");
    EXPECT_EQ(d.Text("cbTipoNF"), "Todas");
    // Competences are typed as bare digits and shown with the slash: 032026 becomes 03/2026.
    d.Fill("edCODEMP", "1").Fill("edCompIni", "032026");
    EXPECT_EQ(d.Text("edCompFim"), "03/2026") << "the last competence follows the first";
    d.Fill("edCompFim", "042026");
    EXPECT_TRUE(d.Enabled("ckFiliais")) << "company 1 has a branch";
    EXPECT_FALSE(d.Enabled("spFiliais")) << "until the branches are asked for";
    const std::string texto = Pdf(d);
    // The name is built from the company padded to five digits and the two ends of the period.
    // When both ends are the same month it appears once, as TheBranchesComeWhenAskedForAndAsTicked
    // expects.
    EXPECT_EQ(nomeArquivo, "E00001_NOTASFUNRURAL_032026_042026.pdf");
    EXPECT_THAT(texto, HasSubstr("Relatório de notas Funrural - Período 03/2026 até 04/2026"));
    // The printed kind is the S-1250 one, not the stored one: 102 and 104 are both stored with
    // kind 0, yet print 3 for the CNPJ and 1 for the CPF. Invoice 103 has no producer, so it
    // prints the own-production text and no kind. The totals add the rounded rows: 120,00 + 56,67
    // + 85,00 + 30,03 = 291,70.
    const char* linhas[] = {
        "Empresa: 1 - Laticínios Serra CNPJ: 11.222.333/0001-81",
        "03/2026 101 1 05/03/2026 7 - João Produtor 123.456.789-09 1 10.000,00 120,00 10,00 20,00 150,00",
        "03/2026 102 1 05/03/2026 8 - Agro Sul Ltda 12.345.678/0001-95 3 3.333,33 56,67 3,33 8,33 68,33",
        "03/2026 103 1 05/03/2026 Comercialização da produção própria 5.000,00 85,00 5,00 12,50 102,50",
        "04/2026 104 1 05/04/2026 7 - João Produtor 123.456.789-09 1 2.502,50 30,03 0,00 5,01 35,04",
        "Total da empresa 20.835,83 291,70 18,33 45,84 355,87",
    };
    // pdftotext keeps the columns apart with runs of blanks: one blank reads as well.
    std::string corrido;
    // A blank is dropped when the last character kept is also a blank. Line breaks are left alone,
    // so an expected row still has to come out on a single line.
    for (char c : texto)
        if (c != ' ' || corrido.empty() || corrido.back() != ' ') corrido += c;
    for (const char* linha : linhas) EXPECT_THAT(corrido, HasSubstr(linha));
    // The search covers the whole text, so test data that brings these three digits into an amount
    // or a registration of company 1 would fail it too.
    EXPECT_THAT(texto, Not(HasSubstr("301"))) << "the branch was not asked for";
    EXPECT_THAT(texto, Not(HasSubstr("Granja Vale")));
    EXPECT_EQ(TResourceCountVEK::Count(db.Context(), kTela, 71, 2), 1);
}

// Which invoices each choice of the combo keeps, and the totals the report closes with.
TEST_F(NFFunruralTest, TheKindOfInvoiceChoosesPurchasesSalesOrTheS1250View) {
    // `aparecem` must be found and `faltam` must not. Invoice 104 is of April and stays out of the
    // March totals: 150,00 + 68,33 + 102,50 = 320,83 for all, 218,33 without the sale.
    const struct Caso {
        const char* tipo;
        std::vector<const char*> aparecem, faltam;
        const char* total;
    } casos[] = {
        {"Todas", {"101", "102", "103"}, {"104", "201"}, "Total geral 18.333,33 261,67 18,33 40,83 320,83"},
        {"Aquisição (compra)", {"101", "102"}, {"103"}, "Total geral 13.333,33 176,67 13,33 28,33 218,33"},
        {"Comercialização (venda)", {"103"}, {"101", "102"}, "Total geral 5.000,00 85,00 5,00 12,50 102,50"},
        {"Conforme evento S-1250", {"101", "102", "Indicativo de aquisição 1 - Aquisição da produção de produtor rural pessoa física",
                                    "Indicativo de aquisição 3 - Aquisição da produção de produtor rural pessoa jurídica"},
         {"103"}, "Total geral 13.333,33 176,67 13,33 28,33 218,33"},
    };
    // One screen serves all the cases: company and period stay as typed and only the combo
    // changes, so a choice that left something behind would show in the next case.
    FormDriver d = Abre();
    d.Fill("edCODEMP", "1").Fill("edCompIni", "032026").Fill("edCompFim", "032026");
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.tipo);
        d.Pick("cbTipoNF", caso.tipo);
        std::string texto;
        // Pdf returns by value and the loop keeps that string alive until it ends, so the export
        // runs once per case.
        for (char c : Pdf(d))
            if (c != ' ' || texto.empty() || texto.back() != ' ') texto += c;
        for (const char* t : caso.aparecem) EXPECT_THAT(texto, HasSubstr(t));
        // The number is searched with a blank before it and the series 1 after it, as a row prints
        // it; otherwise the digits 103 inside some amount would count as the invoice.
        for (const char* t : caso.faltam) EXPECT_THAT(texto, Not(HasSubstr(" " + std::string(t) + " 1 ")));
        EXPECT_THAT(texto, HasSubstr(caso.total));
    }
    // Read after the loop, so it depends on the S-1250 view being the last case. Even a period of
    // one month prints both ends in the title.
    EXPECT_THAT(Tela(d).getTituloRelatorio(), "Relatório de notas Funrural (Conforme evento S-1250) - Período 03/2026 até 03/2026");
}

// The branches come only when asked for and only for a company that has them; the clerk may
// leave some out.
TEST_F(NFFunruralTest, TheBranchesComeWhenAskedForAndAsTicked) {
    FormDriver d = Abre();
    // Filling the first competence is enough here, because the last one takes the same month.
    d.Fill("edCODEMP", "2").Fill("edCompIni", "032026");
    EXPECT_FALSE(d.Enabled("ckFiliais")) << "company 2 has no branch";
    EXPECT_FALSE(d.Get<TCheckBox>("ckFiliais").Checked());
    EXPECT_FALSE(d.Enabled("spFiliais"));

    // Changing the company on the open screen must look for branches again, so the box turned off
    // for company 2 comes back on.
    d.Fill("edCODEMP", "1");
    EXPECT_TRUE(d.Enabled("ckFiliais"));
    d.Click("ckFiliais");
    EXPECT_TRUE(d.Enabled("spFiliais"));
    EXPECT_THAT(Pdf(d), HasSubstr("Empresa: 3 - Laticínios Serra Filial"));

    // Registered before the click, because the handler runs while the selection window is open,
    // inside the Click on spFiliais. Items are written as code, dash and name.
    modals.On("TfrSelecaoCodigos", [](FormDriver& lista) {
        EXPECT_EQ(lista.Form().Caption(), "Seleção de filiais");
        EXPECT_TRUE(lista.Ticked("clCodigos", "3 - Laticínios Serra Filial")) << "every branch until the clerk ticks them";
        lista.Tick("clCodigos", "3 - Laticínios Serra Filial", false);
        lista.Click("btOK");
    });
    d.Click("spFiliais");
    // The selection outlives its window: the next export must still leave the branch out although
    // ckFiliais remains ticked.
    EXPECT_THAT(Pdf(d), Not(HasSubstr("Laticínios Serra Filial")));

    // Unchecked again, the branch button goes off.
    d.Click("ckFiliais");
    EXPECT_FALSE(d.Enabled("spFiliais"));
    // No company: every company's invoices.
    d.Fill("edCODEMP", "");
    // With no company the file name begins with EMPRESAS instead of the company's number. Company
    // 3 is printed although the branches are no longer ticked, since it is taken as a company like
    // the others.
    std::string todas = Pdf(d);
    EXPECT_EQ(nomeArquivo, "EMPRESAS_NOTASFUNRURAL_032026.pdf");
    for (const char* empresa : {"Empresa: 1 -", "Empresa: 2 - Granja Vale", "Empresa: 3 -"}) EXPECT_THAT(todas, HasSubstr(empresa));
}

TEST_F(NFFunruralTest, ACompetenceMissingOrAPeriodWithoutInvoicesIsTold) {
    FormDriver d = Abre();
    d.Fill("edCODEMP", "1");
    // `foco` is the edit the person must be taken to. A missing competence is told as information,
    // a reversed period as a warning.
    const struct {
        const char* inicial;
        const char* final;
        TMsgDlgType tipo;
        const char* mensagem;
        const char* foco;
    } casos[] = {
        {"", "032026", TMsgDlgType::mtInformation, "Competência inicial não informada!", "edCompIni"},
        {"032026", "", TMsgDlgType::mtInformation, "Competência final não informada!", "edCompFim"},
        {"032026", "022026", TMsgDlgType::mtWarning, "Competência final menor que a competência inicial!", "edCompFim"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        // The first competence is filled before the last because leaving it may copy its month
        // into the last. In the second case that copy is then cleared, which is what leaves the
        // last one empty.
        d.Fill("edCompIni", c.inicial).Fill("edCompFim", c.final);
        dialogs.Expect(c.tipo, c.mensagem);
        d.Click("spPreviaImpressao");
        dialogs.VerifyAllShown();
        EXPECT_EQ(d.FocusedName(), c.foco);
    }

    // The period is well formed but lies after the latest invoice, of 04/2026, so the run gets
    // past the checks on the edits and finds nothing.
    d.Fill("edCompIni", "052026").Fill("edCompFim", "062026");
    dialogs.Expect(TMsgDlgType::mtInformation, "Não há dados a serem impressos!");
    d.Click("spPreviaImpressao");
    dialogs.VerifyAllShown();
    EXPECT_TRUE(dialogs.Previews().empty()) << "nothing previewed";
    // The status window is looked up among the form's components; those of another class give a
    // null cast and are passed over.
    for (int i = 0; i < d.Form().ComponentCount(); ++i) {
        if (const auto* status = dynamic_cast<const TfrStatusProcesso*>(d.Form().Components(i))) {
            EXPECT_FALSE(status->Visible());
        }
    }
}

// A failure of the selection is the failure, never "no data", and the status window closes.
TEST_F(NFFunruralTest, AFailingSelectionShowsItsErrorNotNoData) {
    // The table goes before the screen runs its selection, so the database itself refuses the
    // query. This is the way to get a failure that isn't a mistake in the filters.
    db.Execute("drop table TAQUISICAO_RURAL");
    FormDriver d = Abre();
    d.Fill("edCODEMP", "1").Fill("edCompIni", "032026").Fill("edCompFim", "032026");
    dialogs.ExpectStart(TMsgDlgType::mtError, "O banco de dados não tem a tabela");
    d.Click("spPreviaImpressao");
    dialogs.VerifyAllShown();
    EXPECT_EQ(dialogs.History().size(), 1u) << "the error alone, no \"Não há dados\" box after it";
    EXPECT_TRUE(dialogs.Previews().empty());
    // The window must be closed on the error path as well, where the selection is left half way.
    for (int i = 0; i < d.Form().ComponentCount(); ++i) {
        if (const auto* status = dynamic_cast<const TfrStatusProcesso*>(d.Form().Components(i))) {
            EXPECT_FALSE(status->Visible());
        }
    }
}

// Opened by another screen with its company, competence and branch choice: one month, the S-1250
// view, previewed at once.
TEST_F(NFFunruralTest, OpenedFromAnotherScreenItPreviewsTheS1250ViewOfTheMonth) {
    // Plays the screen that opens the report: the controls below belong to it, and the report
    // receives the controls themselves, not their values.
    auto* origem = Create<TForm>(app.get());
    auto* empresa = Create<TEdit_Codigo_Padrao>(origem);
    empresa->SetText("1");
    auto* referencia = Create<TEdit_Competencia_VEK>(origem);
    // Given as year and month in one number, 202603, which the report shows as 03/2026 in both of
    // its competences.
    referencia->SetData_AnoMesBD(202603);
    auto* filiais = Create<TCheckBox>(origem);
    filiais->SetChecked(true);
    auto* form = dynamic_cast<TfrRelatorioNFFunrural*>(classes.CreateInstance(kTela, app.get()));
    form->Show();
    // The list is read by position: company, competence, branches. Handing it over is what starts
    // the preview, as no button is clicked in this test.
    form->SetListaObj(TListaObj{empresa, referencia, filiais});
    FormDriver d(*form);
    EXPECT_EQ(d.Text("edCODEMP"), "1");
    EXPECT_EQ(d.Text("edCompIni"), "03/2026");
    EXPECT_EQ(d.Text("edCompFim"), "03/2026");
    EXPECT_EQ(d.Text("cbTipoNF"), "Conforme evento S-1250");
    EXPECT_TRUE(d.Get<TCheckBox>("ckFiliais").Checked());
    // An ASSERT, because the next lines read element 0 and would run past the end of an empty
    // list.
    ASSERT_EQ(dialogs.Previews().size(), 1u);
    EXPECT_EQ(dialogs.Previews()[0].caption, "Prévia - Relatório de notas Funrural (Conforme evento S-1250) - Período 03/2026 até 03/2026");
    EXPECT_GT(dialogs.Previews()[0].inked, 0u);

    // Without a company the edit is cleared and every company is taken.
    empresa->SetText("");
    filiais->SetChecked(false);
    // The same open form takes a second list. Previews add up, so the count goes to 2.
    form->SetListaObj(TListaObj{empresa, referencia, filiais});
    EXPECT_EQ(d.Text("edCODEMP"), "");
    EXPECT_FALSE(d.Get<TCheckBox>("ckFiliais").Checked());
    EXPECT_EQ(dialogs.Previews().size(), 2u);
}

// The S-1250 declares a producer's "not informed" kind by his registration; contributions round
// once, half up.
TEST(NFFunruralRegras, IndicatorAndContributionOfAnInvoice) {
    // A stored kind of 0 is decided by the registration, 1 for a CPF and 3 for a CNPJ. An informed
    // kind is kept: 2 stays 2 even with a CPF.
    EXPECT_EQ(TLancamentoNFProdRuralMGR::IndicativoAquisicaoS1250(0, "123.456.789-09"), 1);
    EXPECT_EQ(TLancamentoNFProdRuralMGR::IndicativoAquisicaoS1250(0, "12.345.678/0001-95"), 3);
    EXPECT_EQ(TLancamentoNFProdRuralMGR::IndicativoAquisicaoS1250(2, "12345678909"), 2);
    // 2502,50 × 0,2 % is 5,005 and goes up to 5,01. 2502,49 × 0,2 % is 5,00498 and must give 5,00;
    // rounding first to three decimals would make it 5,005 and then 5,01, which is what this case
    // catches. 0,01 × 0,1 % vanishes to zero.
    const struct {
        const char *valor, *taxa, *esperado;
    } casos[] = {{"2502,50", "0,2", "5,01"}, {"2502,49", "0,2", "5"}, {"3333,33", "1,7", "56,67"}, {"3333,33", "0,25", "8,33"},
                 {"10000", "1,2", "120"}, {"0,01", "0,1", "0"}};
    for (const auto& c : casos)
        EXPECT_EQ(TLancamentoNFProdRuralMGR::ContribuicaoNota(Currency::Parse(c.valor), Currency::Parse(c.taxa)),
                  Currency::Parse(c.esperado))
            << c.valor << " × " << c.taxa;
}

}  // namespace
}  // namespace
}  // namespace pm
