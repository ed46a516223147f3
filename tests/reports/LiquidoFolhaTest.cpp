// The net payroll as a clerk prints it: the stored net pay of the month by bank and by cost centre,
// the payment date the company's rule gives when the competence is left, the period edits of the
// vacation and the loose payroll, the checks before the run and the report portal's functions.
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/report/ReportFiles.h"
#include "platform/ui/TComboBox.h"
#include "platform/vekcontrols/TResourceCountVEK.h"
#include "reports/RelatoriosUnits.h"
#include "reports/TRelLiqFolMgr.h"
#include "reports/TfrRelatorioLiquidoFolha.h"
#include "platform/paycontrols/autonomo_Fixture.h"
#include "platform/vekmodule/TExecutorAutoThread.h"
#include "reports/TAutoThreadRelatorioLiquidoFolha.h"
#include "support/DbScreenTest.h"
#include "support/LocalReportPortal.h"
#include "support/TestCertificates.h"
#include "support/TestDatabase.h"

namespace pm {
namespace local_reports_LiquidoFolhaTest {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* kTela = "TfrRelatorioLiquidoFolha";

// The screen opened and its PDF read as a clerk reads it.
class TelaLiquido : public test::DbScreenTest {
protected:
    explicit TelaLiquido(test::TestDatabase::Content conteudo = test::TestDatabase::Content::Migrated) : DbScreenTest(conteudo) {
        for (const TPackageUnit& unit : RelatoriosUnits()) classes.RegisterUnit(unit);
        Grant(kTela, TPermissoes::Todas());
        pasta = test::MakeTempFolder();
    }
    ~TelaLiquido() override { std::filesystem::remove_all(pasta); }

    FormDriver Abre() {
        auto* form = dynamic_cast<TForm*>(classes.CreateInstance(kTela, app.get()));
        form->Show();
        return FormDriver(*form);
    }
    TfrRelatorioLiquidoFolha& Tela(FormDriver& d) { return dynamic_cast<TfrRelatorioLiquidoFolha&>(d.Form()); }
    std::string Pdf(FormDriver& d) {
        d.Fill("edDiretorioExportacao", pasta.string());
        dialogs.ExpectStart(TMsgDlgType::mtInformation, "Arquivo gerado: ");
        d.Click("spExportaPDF");
        dialogs.VerifyAllShown();
        const auto& arquivos = Tela(d).ArquivosGerados();
        if (arquivos.size() != 1) return {};
        nomeArquivo = arquivos.front().filename().string();
        const std::string texto = test::PdfText(arquivos.front());
        std::filesystem::remove(arquivos.front());
        // pdftotext keeps the columns apart with runs of blanks: one blank reads as well.
        std::string corrido;
        for (char c : texto)
            if (c != ' ' || corrido.empty() || corrido.back() != ' ') corrido += c;
        return corrido;
    }

    std::filesystem::path pasta;
    std::string nomeArquivo;
};

// Company 1 "Metalúrgica Aurora" pays in the month (its branch 3 too), company 2 "Padaria Sol" by
// the fifth working day of the next month, company 4 has no payment rule. The stored normal payroll
// of 03/2026 (and one of 02/2026 that must not come):
//   1/1 Ana Souza    bank 1   ag 1234 acc 1111-1  centre 10 Administração  2.345,67
//   1/2 Bruno Lima   bank 341 ag 55   acc 2222-2  centre 20 Produção       1.800,00
//   1/3 Carla Dias   bank 1   ag 1234 acc 3333-3  centre 20 Produção       3.210,55
//   1/4 Davi Reis    no account                   centre 10 Administração    950,10
//   3/1 Eva Melo     bank 341 ag 55   acc 4444-4                          1.000,00
//   2/1 Fábio Nunes  bank 1   ag 10   acc 5555-5                            500,00
// Company 1: 8.306,32; bank 1 5.556,22, bank 341 1.800,00, no bank 950,10; centre 10 3.295,77,
// centre 20 5.010,55.
class LiquidoFolhaTest : public TelaLiquido {
protected:
    LiquidoFolhaTest() {
        const struct {
            int codigo;
            const char* nome;
            DbValue matriz;
            int regra;  // -1: no payment rule
        } empresas[] = {{1, "Metalúrgica Aurora", {}, 1}, {2, "Padaria Sol", {}, 0}, {3, "Metalúrgica Aurora Filial", 1, 1},
                        {4, "Oficina Norte", {}, -1}};
        for (const auto& e : empresas) {
            db.Insert("TEMPRESAS", {{"BDCODEMP", e.codigo}, {"BDCODMATRIZ", e.matriz}});
            db.Insert("TEMPRESAS_REF", {{"BDCODEMP", e.codigo}, {"BDREFEMP", 202001}, {"BDNOMEMP", e.nome}});
            if (e.regra >= 0)
                db.Insert("KPXF_BASE_TEMPCALC", {{"BDCODEMP", e.codigo}, {"BDREFEMP", 202001}, {"BDPAGEMP", e.regra}});
        }
        db.Insert("TBANCOS", {{"BDCODBAN", 1}, {"BDNOMBAN", "Banco do Brasil"}});
        db.Insert("TBANCOS", {{"BDCODBAN", 341}, {"BDNOMBAN", "Itaú"}});
        db.Insert("CENTROS_TPCC", {{"BDCODCENTRO", 1}, {"BDCODTPCC", 10}, {"BDNOMCTA", "Administração"}});
        db.Insert("CENTROS_TPCC", {{"BDCODCENTRO", 1}, {"BDCODTPCC", 20}, {"BDNOMCTA", "Produção"}});
        const struct {
            int empresa, colaborador;
            const char* nome;
            int banco, agencia;
            const char* conta;
            int centro;
            const char* liquido;
        } folhas[] = {{1, 1, "Ana Souza", 1, 1234, "1111", 10, "2345,67"}, {1, 2, "Bruno Lima", 341, 55, "2222", 20, "1800"},
                      {1, 3, "Carla Dias", 1, 1234, "3333", 20, "3210,55"},  {1, 4, "Davi Reis", 0, 0, "", 10, "950,10"},
                      {3, 1, "Eva Melo", 341, 55, "4444", 0, "1000"},        {2, 1, "Fábio Nunes", 1, 10, "5555", 0, "500"}};
        for (const auto& f : folhas) {
            db.Insert("KPX_EMP_TCOLCON_CAD", {{"BDCODEMP", f.empresa}, {"BDCODCOL", f.colaborador}, {"BDREFCOL", 202001},
                                               {"BDNOMCOL", f.nome}});
            if (f.banco > 0)
                db.Insert("KPXF_EMP_TCOLCON_BANCO",
                          {{"BDCODEMP", f.empresa}, {"BDCODCOL", f.colaborador}, {"BDREFCOL", 202001}, {"BDCODFEBRABAN", f.banco},
                           {"BDCODAGBAN", f.agencia}, {"BDCTADEPCOL", f.conta}, {"BDDIGCTADEPCOL", f.conta + 3}});
            if (f.centro > 0)
                db.Insert("KPXF_EMP_TPREPFN", {{"BDCODEMP", f.empresa}, {"BDCODCOL", f.colaborador}, {"BDORDEM", 1},
                                                {"BDDATAENTRADA", TDateTime_VEK::FromYmd(2025, 1, 1)}, {"BDCODCENTRO", 1},
                                                {"BDCODTPCC", f.centro}, {"BDPERCFN", Currency::Parse("100")}});
            db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", f.empresa}, {"BDCODCOL", f.colaborador}, {"BDREFFN", 202603},
                                                 {"BDDATAPGTOFN", TDateTime_VEK::FromYmd(2026, 3, 31)},
                                                 {"BDLIQUIDO", Currency::Parse(f.liquido)}});
        }
        db.Insert("KPXF_EMP_TFOLHANORMAL",
                  {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFFN", 202602}, {"BDLIQUIDO", Currency::Parse("9999,99")}});
    }
};

TEST_F(LiquidoFolhaTest, TheMonthsNetPayByBankAddsUpToTheStoredNetPay) {
    FormDriver d = Abre();
    EXPECT_EQ(d.Form().Caption(), "Relatório líquido da folha");
    d.Fill("edCODEMP", "1").Fill("edREFFN", "032026");
    d.Pick("cbModelo", "LÍQUIDO DA FOLHA CONTA CORRENTE");
    ASSERT_TRUE(d.Enabled("ckQuebraBanco"));
    d.Check("ckQuebraBanco", true);
    const std::string texto = Pdf(d);
    EXPECT_EQ(nomeArquivo, "E00001_LIQUIDOLÍQUIDODAFOLHACONTACORRENTE.pdf");
    EXPECT_THAT(texto, HasSubstr("Relação de líquido referente a FOLHA MENSAL 03/2026"));
    for (const char* linha : {"Banco: 1 - Banco do Brasil", "1 Ana Souza 1 - Banco do Brasil 1234 1111-1 2.345,67",
                              "3 Carla Dias 1 - Banco do Brasil 1234 3333-3 3.210,55", "Total do banco 5.556,22",
                              "Banco: 341 - Itaú", "2 Bruno Lima 341 - Itaú 55 2222-2 1.800,00", "Total do banco 1.800,00",
                              "Banco: Sem banco", "4 Davi Reis 950,10", "Total do banco 950,10", "Total da empresa 8.306,32",
                              "Total geral 8.306,32"})
        EXPECT_THAT(texto, HasSubstr(linha));
    EXPECT_THAT(texto, Not(HasSubstr("9.999,99"))) << "another month's payroll";
    EXPECT_THAT(texto, Not(HasSubstr("Eva Melo"))) << "the branch only when asked for";

    // Without the blank accounts the employee without one goes, and the totals with him.
    d.Check("ckCCBranco", false);
    const std::string semBranco = Pdf(d);
    EXPECT_THAT(semBranco, Not(HasSubstr("Davi Reis")));
    EXPECT_THAT(semBranco, HasSubstr("Total da empresa 7.356,22"));
}

TEST_F(LiquidoFolhaTest, TheNetPayByCostCentreAndWithTheBranchesUnderTheHeadOffice) {
    FormDriver d = Abre();
    d.Fill("edCODEMP", "1").Fill("edREFFN", "032026");
    EXPECT_FALSE(d.Enabled("edCODTPCC")) << "the cost centres filter only when grouping by them";
    d.Check("ckQuebraTPCC", true);
    EXPECT_TRUE(d.Enabled("ckQuebrarPaginaCC"));
    const std::string texto = Pdf(d);
    for (const char* linha : {"Centro de custo: 10 - Administração", "Total do centro de custo 3.295,77",
                              "Centro de custo: 20 - Produção", "Total do centro de custo 5.010,55", "Total da empresa 8.306,32"})
        EXPECT_THAT(texto, HasSubstr(linha));

    // The model without current accounts forces: not separated by bank, blank accounts printed.
    EXPECT_FALSE(d.Enabled("ckQuebraBanco"));
    EXPECT_TRUE(d.Checked("ckCCBranco"));

    d.Check("ckQuebraTPCC", false);
    EXPECT_TRUE(d.Enabled("ckAgruparFiliais")) << "company 1 has a branch";
    EXPECT_FALSE(d.Enabled("ckUnificarFiliais"));
    d.Check("ckAgruparFiliais", true).Check("ckUnificarFiliais", true);
    const std::string unificado = Pdf(d);
    EXPECT_THAT(unificado, HasSubstr("1 Eva Melo"));
    EXPECT_THAT(unificado, HasSubstr("Total da empresa 9.306,32"));
    EXPECT_THAT(unificado, Not(HasSubstr("Empresa: 3 -")));
    d.Check("ckUnificarFiliais", false);
    EXPECT_THAT(Pdf(d), HasSubstr("Empresa: 3 - Metalúrgica Aurora Filial"));

    d.Fill("edCODEMP", "2");
    EXPECT_FALSE(d.Enabled("ckAgruparFiliais")) << "company 2 has no branch";
    EXPECT_FALSE(d.Checked("ckAgruparFiliais"));
}

// The company's name, the account and the allocation are the rows in force at the month's end:
// the latest competence not after it (else the company's first row); of the allocations, the
// latest by day, then time (one without a time after those with one), then order.
TEST_F(LiquidoFolhaTest, TheRowsInForceAtTheMonthsEndAreTheLatestOnes) {
    db.Insert("TEMPRESAS_REF", {{"BDCODEMP", 1}, {"BDREFEMP", 202512}, {"BDNOMEMP", "Metalúrgica Aurora S.A."}});
    db.Insert("TEMPRESAS_REF", {{"BDCODEMP", 1}, {"BDREFEMP", 202605}, {"BDNOMEMP", "Aurora Futura"}});
    db.Insert("TEMPRESAS", {{"BDCODEMP", 5}});
    db.Insert("TEMPRESAS_REF", {{"BDCODEMP", 5}, {"BDREFEMP", 202701}, {"BDNOMEMP", "Serralheria Nova"}});
    db.Insert("TEMPRESAS_REF", {{"BDCODEMP", 5}, {"BDREFEMP", 202801}, {"BDNOMEMP", "Serralheria Depois"}});
    db.Insert("KPXF_EMP_TFOLHANORMAL",
              {{"BDCODEMP", 5}, {"BDCODCOL", 1}, {"BDREFFN", 202603}, {"BDLIQUIDO", Currency::Parse("10")}});
    db.Insert("KPXF_EMP_TCOLCON_BANCO", {{"BDCODEMP", 1}, {"BDCODCOL", 2}, {"BDREFCOL", 202604}, {"BDCODFEBRABAN", 1},
                                          {"BDCODAGBAN", 1}, {"BDCTADEPCOL", "9"}, {"BDDIGCTADEPCOL", "9"}});
    const struct {
        int ordem;
        TDateTime_VEK dia;
        DbValue hora;
        int centro;
    } alocacoes[] = {{2, TDateTime_VEK::FromYmd(2026, 3, 10), {}, 30},
                     {3, TDateTime_VEK::FromYmd(2026, 3, 10), DbValue::FromTime(std::chrono::hours(8)), 10},
                     {4, TDateTime_VEK::FromYmd(2026, 3, 10), DbValue::FromTime(std::chrono::hours(8)), 20},
                     {5, TDateTime_VEK::FromYmd(2026, 4, 1), DbValue::FromTime(std::chrono::hours(9)), 30},
                     {6, TDateTime_VEK::FromYmd(2026, 3, 10), DbValue::FromTime(std::chrono::hours(7)), 30}};
    for (const auto& a : alocacoes)
        db.Insert("KPXF_EMP_TPREPFN", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDORDEM", a.ordem}, {"BDDATAENTRADA", a.dia},
                                        {"BDHORAENTRADA", a.hora}, {"BDCODCENTRO", 1}, {"BDCODTPCC", a.centro},
                                        {"BDPERCFN", Currency::Parse("100")}});
    // Employee 1/3 has two entries of the same day without a time: the later order counts.
    db.Insert("KPXF_EMP_TPREPFN", {{"BDCODEMP", 1}, {"BDCODCOL", 3}, {"BDORDEM", 2},
                                    {"BDDATAENTRADA", TDateTime_VEK::FromYmd(2025, 1, 1)}, {"BDCODCENTRO", 1},
                                    {"BDCODTPCC", 10}, {"BDPERCFN", Currency::Parse("100")}});

    TRelLiqFolMgr mgr(db.Context());
    TRelLiqFolMgr::TFiltros f;
    f.competencia = 202603;
    ASSERT_TRUE(mgr.GetSQlLiquidoFolha(f));
    const DbRows& r = mgr.Dados();
    auto linha = [&](int empresa, int colaborador) -> int {
        for (size_t i = 0; i < r.rows.size(); ++i)
            if (r.At(i, "BDCODEMPCOL").AsInt32() == empresa && r.At(i, "BDCODCOL").AsInt32() == colaborador)
                return static_cast<int>(i);
        return -1;
    };
    const int ana = linha(1, 1), bruno = linha(1, 2), carla = linha(1, 3), serralheria = linha(5, 1);
    ASSERT_GE(ana, 0);
    ASSERT_GE(bruno, 0);
    ASSERT_GE(carla, 0);
    ASSERT_GE(serralheria, 0);
    EXPECT_EQ(r.rows.size(), 7u) << "one row per payroll, whatever the dated rows";
    EXPECT_EQ(r.At(ana, "BDNOMEMP").AsString(), "Metalúrgica Aurora S.A.");
    EXPECT_EQ(r.At(ana, "BDCODTPCC").AsInt32(), 20);
    EXPECT_EQ(r.At(ana, "BDNOMCTA").AsString(), "Produção");
    EXPECT_EQ(r.At(bruno, "BDCODBAN").AsInt32(), 341) << "the account of a later competence is not yet in force";
    EXPECT_EQ(r.At(carla, "BDCODTPCC").AsInt32(), 10);
    EXPECT_EQ(r.At(serralheria, "BDNOMEMP").AsString(), "Serralheria Nova") << "no row in force: the company's first";
    EXPECT_TRUE(r.At(serralheria, "BDCODTPCC").IsNull());
}

// The payment date when the competence is left: the company's rule, its last calendar day turned
// into the month's last working day; with no company, that last working day.
TEST_F(LiquidoFolhaTest, ThePaymentDateFollowsTheCompanysRule) {
    const struct {
        const char* empresa;
        const char* competencia;
        const char* pagamento;
        const char* porque;
    } casos[] = {
        {"1", "022026", "27/02/2026", "pays in the month: 28/02 is a Saturday"},
        {"1", "052026", "29/05/2026", "pays in the month: 31/05 is a Sunday"},
        {"1", "032026", "31/03/2026", "pays in the month: 31/03 is a Tuesday"},
        {"2", "032026", "06/04/2026", "fifth working day of April, Saturday 04/04 counted"},
        {"2", "052026", "05/06/2026", "fifth working day of June"},
        {"2", "082026", "04/09/2026", "the fifth working day of September is a Saturday: paid the day before"},
        {"4", "032026", "06/04/2026", "no rule: by the fifth working day"},
        {"", "022026", "27/02/2026", "no company: the last working day"},
    };
    for (const auto& c : casos) {
        FormDriver d = Abre();
        if (*c.empresa) d.Fill("edCODEMP", c.empresa);
        d.Fill("edREFFN", c.competencia);
        EXPECT_EQ(d.Text("dtDataPAg"), c.pagamento) << c.empresa << " " << c.competencia << ": " << c.porque;
        d.Close();
    }
}

TEST_F(LiquidoFolhaTest, VacationAndLoosePayrollsTakeAPeriod) {
    FormDriver d = Abre();
    d.Fill("edREFFN", "032024");
    EXPECT_EQ(d.Caption("lbReferencia"), "Competência:");
    d.Pick("cbTipoFolha", "Férias");
    EXPECT_EQ(d.Caption("lbReferencia"), "Data inicial:");
    EXPECT_EQ(d.Caption("lbDataPAg"), "Data final:");
    EXPECT_EQ(d.Text("edREFFN"), "01/03/2024");
    EXPECT_EQ(d.Text("dtDataPAg"), "31/03/2024");
    // A full date does not hold six digits: the workstation's competence gives the start.
    d.Pick("cbTipoFolha", "Folha avulsa");
    EXPECT_EQ(d.Text("edREFFN"), "01/03/2026");
    EXPECT_TRUE(d.Enabled("edCODTCA"));
    d.Pick("cbTipoFolha", "Folha normal");
    EXPECT_EQ(d.Caption("lbDataPAg"), "Data de pagamento:");
    EXPECT_EQ(d.Text("dtDataPAg"), "");
    EXPECT_FALSE(d.Enabled("edCODTCA"));
}

TEST_F(LiquidoFolhaTest, TheChecksStopTheRunWithTheirMessages) {
    {
        FormDriver d = Abre();
        d.Fill("edCODEMP", "1").Fill("edREFFN", "032026");
        dialogs.Expect(TMsgDlgType::mtInformation, "A data de pagamento deve ser maior ou igual a referência.");
        d.Fill("dtDataPAg", "28022026");
        dialogs.VerifyAllShown();
        EXPECT_EQ(d.FocusedName(), "dtDataPAg");
        // An empty payment date passes for the kinds with a competence.
        d.Type("dtDataPAg", " ").Tab();
        dialogs.VerifyAllShown();
        d.Close();
    }
    {
        FormDriver d = Abre();
        d.Pick("cbTipoFolha", "Férias").Fill("edREFFN", "15032024");
        dialogs.Expect(TMsgDlgType::mtInformation, "A data de pagamento deve ser maior ou igual a data de pagamento inicial.");
        d.Fill("dtDataPAg", "14032024");
        dialogs.VerifyAllShown();
        dialogs.Expect(TMsgDlgType::mtInformation, "A data final não pode ficar vazia.");
        d.Type("dtDataPAg", " ").Tab();
        dialogs.VerifyAllShown();
        dialogs.Expect(TMsgDlgType::mtInformation, "A data final não pode ficar vazia.");
        d.Click("spPreviaImpressao");
        dialogs.VerifyAllShown();
        EXPECT_TRUE(Tela(d).Previa().empty());
        d.Close();
    }
    // Employees switched off: only the normal payroll lists the self-employed alone.
    FormDriver d = Abre();
    d.Pick("cbTipoFolha", "13º salário").Fill("edREFFN", "122025");
    d.KeyOn("edCODCOLCON", VK_F5);
    EXPECT_TRUE(Tela(d).ColaboradoresDesligados());
    dialogs.Expect(TMsgDlgType::mtInformation, "Não há dados a serem impressos!");
    d.Click("spPreviaImpressao");
    dialogs.VerifyAllShown();
}

// The report portal's functions: the six characters of DataRefFim for each kind, and the kind codes.
TEST_F(LiquidoFolhaTest, TheReportPortalFunctionsAnswerForEachKind) {
    const struct {
        const char* tipo;
        const char* inicio;
        const char* pagamento;
        const char* dataRefFim;
        const char* tipoFolhaQtz;
    } casos[] = {
        {"Folha normal", "032024", "", "240300", "05"},
        {"Férias", "15032024", "31032024", "240315", "01"},
        {"Adiantamento salarial", "032024", "20032024", "240320", "04"},
        {"Adiantamento salarial", "032024", "", "240300", "04"},
        {"Folha complementar", "032024", "10042024", "240400", "07"},
        {"13º salário", "122024", "", "241200", "03"},
        {"Folha intermitente", "032024", "", "240300", "00"},
    };
    for (const auto& c : casos) {
        FormDriver d = Abre();
        d.Pick("cbTipoFolha", c.tipo).Fill("edREFFN", c.inicio);
        d.Type("dtDataPAg", " ");
        if (*c.pagamento) d.Fill("dtDataPAg", c.pagamento);
        const TfrRelatorioLiquidoFolha& t = Tela(d);
        EXPECT_EQ(t.UserFunction("datareffim", {})->AsString(), c.dataRefFim) << c.tipo << " " << c.pagamento;
        EXPECT_EQ(t.UserFunction("TipoFolhaQTZ", {})->AsString(), c.tipoFolhaQtz) << c.tipo;
        EXPECT_EQ(t.UserFunction("TipoCalculoQTZ", {})->AsString().size(), 2u);
        EXPECT_FALSE(t.UserFunction("OutraFuncao", {}).has_value());
        d.Close();
    }
}

// The situation chosen is kept per kind for the user, and comes back with the kind.
TEST_F(LiquidoFolhaTest, TheSituationIsKeptPerPayrollKind) {
    {
        FormDriver d = Abre();
        d.PickIndex("cbSitFunc", 2);
        d.Pick("cbTipoFolha", "Férias");
        d.PickIndex("cbSitFunc", 1);
        d.Close();
    }
    FormDriver d = Abre();
    EXPECT_EQ(d.Text("cbTipoFolha"), "Férias") << "the user's last choice";
    EXPECT_EQ(d.Get<TComboBox>("cbSitFunc").ItemIndex(), 1) << "the vacation's";
    d.Pick("cbTipoFolha", "Folha normal");
    EXPECT_EQ(d.Get<TComboBox>("cbSitFunc").ItemIndex(), 2) << "the normal payroll's";
}

// The checking centre's task: refused while company 1 has no saved default of the report; with
// the default (by bank, the current-account model) it prints company 1's 8.306,32 by bank, every
// employee, the payment date derived from the competence; a kind that is no number is refused, and
// a month with nothing to print fails the task with the screen's reason.
TEST_F(LiquidoFolhaTest, TheCentresTaskNeedsTheCompanysDefaultAndPrintsWhatItHolds) {
    const auto tarefa = [this](const std::string& valores) -> std::string {
        try {
            TExecutorAutoThread::Executa(*app, "TAutoThreadRelatorioLiquidoFolha", nlohmann::ordered_json::parse(valores));
        } catch (const std::exception& e) {
            return e.what();
        }
        return "ok";
    };
    const std::string valores =
        R"({"cod_empresa": 1, "referencia": 202603, "cbTipoDeCalculo": 0, "diretorio_rel": ")" + pasta.string() + "\"}";
    EXPECT_EQ(tarefa(valores), TAutoThreadRelatorioLiquidoFolha::kSemConfiguracaoPadrao);
    EXPECT_TRUE(std::filesystem::is_empty(pasta));
    EXPECT_EQ(app->ComponentCount(), 0) << "the screen is freed";

    {
        FormDriver d = Abre();
        d.Fill("edCODEMP", "1").Pick("cbModelo", "LÍQUIDO DA FOLHA CONTA CORRENTE").Check("ckQuebraBanco", true);
        dialogs.Expect(TMsgDlgType::mtInformation, "Configuração padrão salva para a empresa 1.");
        Tela(d).mmSalvarConfig->Click();
        dialogs.VerifyAllShown();
        d.Close();
    }
    EXPECT_THAT(tarefa(R"({"cod_empresa": 1, "referencia": 202603, "cbTipoDeCalculo": "normal"})"),
                ::testing::HasSubstr("\"cbTipoDeCalculo\" (Tipo de cálculo do relatório (o número do tipo)) espera um número inteiro, "
                                     "não \"normal\""));
    ASSERT_EQ(tarefa(valores), "ok");
    const std::filesystem::path pdf = pasta / "E00001_LIQUIDOLÍQUIDODAFOLHACONTACORRENTE.pdf";
    ASSERT_TRUE(std::filesystem::exists(pdf));
    std::string texto;
    for (char c : test::PdfText(pdf))
        if (c != ' ' || texto.empty() || texto.back() != ' ') texto += c;
    for (const char* linha : {"Relação de líquido referente a FOLHA MENSAL 03/2026", "Total do banco 5.556,22",
                              "Total do banco 1.800,00", "Total da empresa 8.306,32", "Total geral 8.306,32"})
        EXPECT_THAT(texto, HasSubstr(linha));
    EXPECT_EQ(app->ComponentCount(), 0);

    // a month without payroll prints nothing, and the task says why instead of ending well
    EXPECT_EQ(tarefa(R"({"cod_empresa": 1, "referencia": 202501, "cbTipoDeCalculo": 0, "diretorio_rel": ")" + pasta.string() + "\"}"),
              "Não há dados a serem impressos!");
    dialogs.VerifyAllShown();
}

// The net payroll published on the report portal (played by a local HTTPS server), as the
// checking centre's task publishes it after the export.
TEST_F(LiquidoFolhaTest, TheNetPayrollIsPublishedOnTheReportPortal) {
    test::TestCertificates certificados;
    test::LocalReportPortal portal{certificados};
    host.SetSetting("https.ca_file", certificados.CaFile().string());
    portal.Configure(host, pasta);
    FormDriver d = Abre();
    d.Fill("edCODEMP", "1").Fill("edREFFN", "032026");
    dialogs.Expect(TMsgDlgType::mtInformation,
                   "Relatório publicado no portal: E00001_LIQUIDOLÍQUIDODAFOLHA.pdf.\nRelatórios recebidos: 1");
    d.Click("spPublicar");
    dialogs.VerifyAllShown();
    const auto uploads = portal.Uploads();
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].item, "LiquidoFolha05");
    EXPECT_EQ(uploads[0].empresa, "1");
    const auto arquivo = pasta / "publicado.pdf";
    std::ofstream(arquivo, std::ios::binary) << uploads[0].conteudo;
    EXPECT_THAT(test::PdfText(arquivo), HasSubstr("8.306,32"));
}

// The self-employed of the normal payroll: each contributor's net per service of the INSS
// competence, as the services' engine stored it. By hand, 2026 tables, March 2026:
//   1 "Autônomo 1" 3.000,00: INSS 11 % 330,00; IRRF base 2.670,00 exempt; net 2.670,00
//   2 "Autônomo 2" 10.000,00: INSS at the ceiling 8.475,55 x 11 % = 932,31; IRRF 1.584,88;
//     net 7.482,81
//   1's service of April (1.000,00) is of another competence.
// With employee 900 "Gil Prado" (1.000,00) company 1 totals 11.152,81.
class LiquidoAutonomosTest : public TelaLiquido {
protected:
    LiquidoAutonomosTest() : TelaLiquido(test::TestDatabase::Content::Seeded), cadastro(db) {
        cadastro.Terceiro(1);
        cadastro.Terceiro(2);
        cadastro.Servico(1, 1, TDateTime_VEK::FromYmd(2026, 3, 10), "3.000,00");
        cadastro.Servico(2, 2, TDateTime_VEK::FromYmd(2026, 3, 12), "10.000,00");
        cadastro.Servico(1, 3, TDateTime_VEK::FromYmd(2026, 4, 10), "1.000,00");
        cadastro.Calcula(1, 1);
        cadastro.Calcula(2, 2);
        cadastro.Calcula(1, 3);
        db.Insert("KPX_EMP_TCOLCON_CAD", {{"BDCODEMP", 1}, {"BDCODCOL", 900}, {"BDREFCOL", 202001}, {"BDNOMCOL", "Gil Prado"}});
        db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", 1}, {"BDCODCOL", 900}, {"BDREFFN", 202603},
                                             {"BDDATAPGTOFN", TDateTime_VEK::FromYmd(2026, 3, 31)},
                                             {"BDLIQUIDO", Currency::Parse("1000")}});
    }

    test::CadastroAutonomo cadastro;
};

TEST_F(LiquidoAutonomosTest, EachContributorsNetPerServiceOfTheMonthIsListed) {
    EXPECT_EQ(cadastro.Gravado("BDLIQUIDO", 1, 1), test::M("2.670,00"));
    EXPECT_EQ(cadastro.Gravado("BDLIQUIDO", 2, 2), test::M("7.482,81"));
    FormDriver d = Abre();
    d.Fill("edCODEMP", "1").Fill("edREFFN", "032026");
    d.Pick("cbModelo", "LÍQUIDO DA FOLHA CONTA CORRENTE");
    const std::string texto = Pdf(d);
    for (const char* linha : {"1 Autônomo 1 2.670,00", "2 Autônomo 2 7.482,81", "900 Gil Prado 1.000,00",
                              "Total da empresa 11.152,81", "Total geral 11.152,81"})
        EXPECT_THAT(texto, HasSubstr(linha));
    EXPECT_THAT(texto, Not(HasSubstr("890,00"))) << "April's service";

    // A contributor has no account: without the blank accounts he goes, as Gil (none either) does,
    // and nothing is left to print.
    d.Check("ckCCBranco", false);
    dialogs.Expect(TMsgDlgType::mtInformation, "Não há dados a serem impressos!");
    d.Click("spPreviaImpressao");
    dialogs.VerifyAllShown();
    d.Check("ckCCBranco", true);

    // Only the contributor asked for.
    d.Fill("edCodAut", "2");
    const std::string so2 = Pdf(d);
    EXPECT_THAT(so2, Not(HasSubstr("Autônomo 1")));
    EXPECT_THAT(so2, HasSubstr("Total da empresa 8.482,81"));

    // F5 switches the contributors off: the employees alone.
    d.KeyOn("edCodAut", VK_F5);
    const std::string semAutonomos = Pdf(d);
    EXPECT_THAT(semAutonomos, Not(HasSubstr("Autônomo")));
    EXPECT_THAT(semAutonomos, HasSubstr("Total da empresa 1.000,00"));

    // Employees off too: nothing to print.
    d.KeyOn("edCODCOLCON", VK_F5);
    dialogs.Expect(TMsgDlgType::mtInformation, "Não há dados a serem impressos!");
    d.Click("spPreviaImpressao");
    dialogs.VerifyAllShown();
}

// Separated by bank or grouped by cost centre, the contributors (no account, no centre) come
// first in their company, where the blank bank and centre sort, and the totals stay.
TEST_F(LiquidoAutonomosTest, SeparatedByBankOrCentreTheContributorsComeFirstInTheirCompany) {
    db.Insert("KPXF_EMP_TCOLCON_BANCO", {{"BDCODEMP", 1}, {"BDCODCOL", 900}, {"BDREFCOL", 202001}, {"BDCODFEBRABAN", 1},
                                         {"BDCODAGBAN", 1234}, {"BDCTADEPCOL", "9999"}, {"BDDIGCTADEPCOL", "1"}});
    db.Insert("KPXF_EMP_TPREPFN", {{"BDCODEMP", 1}, {"BDCODCOL", 900}, {"BDORDEM", 1}, {"BDDATAENTRADA", TDateTime_VEK::FromYmd(2025, 1, 1)},
                                   {"BDCODCENTRO", 1}, {"BDCODTPCC", 10}, {"BDPERCFN", Currency::Parse("100")}});
    for (const char* opcao : {"ckQuebraBanco", "ckQuebraTPCC"}) {
        SCOPED_TRACE(opcao);
        FormDriver d = Abre();
        d.Fill("edCODEMP", "1").Fill("edREFFN", "032026");
        d.Pick("cbModelo", "LÍQUIDO DA FOLHA CONTA CORRENTE");
        d.Check(opcao, true);
        const std::string texto = Pdf(d);
        const size_t autonomo1 = texto.find("1 Autônomo 1 2.670,00"), autonomo2 = texto.find("2 Autônomo 2 7.482,81"),
                     gil = texto.find("900 Gil Prado");
        ASSERT_NE(autonomo1, std::string::npos) << texto;
        ASSERT_NE(autonomo2, std::string::npos) << texto;
        ASSERT_NE(gil, std::string::npos) << texto;
        EXPECT_LT(autonomo1, autonomo2);
        EXPECT_LT(autonomo2, gil) << texto;
        EXPECT_THAT(texto, HasSubstr("Total geral 11.152,81"));
    }
}

}  // namespace
}  // namespace
}  // namespace pm
