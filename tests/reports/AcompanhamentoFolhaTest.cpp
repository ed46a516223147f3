// The monthly payroll follow-up as a clerk prints it: the month's totals, the summary of taxes and
// contributions and their detail, from stored payrolls whose amounts were worked out by hand from
// the 2026 tables; the GRRF before and after the end of the 10 % of LC 110/2001; the guides'
// compensation counted once; the branches grouped under their head office.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/report/ReportFiles.h"
#include "platform/ui/TCheckBox.h"
#include "reports/RelatoriosUnits.h"
#include "reports/TRelAcompanhamentoFolhaMgr.h"
#include "reports/TfrRelAcompanhamentoFolha.h"
#include "platform/paycontrols/autonomo_Fixture.h"
#include "support/DbScreenTest.h"
#include "support/TestDatabase.h"

namespace pm {
namespace local_reports_AcompanhamentoFolhaTest {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

constexpr const char* kTela = "TfrRelAcompanhamentoFolha";

Currency M(const char* texto) { return Currency::Parse(texto); }

// The follow-up screen opened as a person opens it, its PDF and its lines as read.
class TelaAcompanhamento : public test::DbScreenTest {
protected:
    explicit TelaAcompanhamento(test::TestDatabase::Content conteudo = test::TestDatabase::Content::Migrated)
        : test::DbScreenTest(conteudo) {
        for (const TPackageUnit& unit : RelatoriosUnits()) classes.RegisterUnit(unit);
        Grant(kTela, TPermissoes::Todas());
        pasta = test::MakeTempFolder();
    }
    ~TelaAcompanhamento() override { std::filesystem::remove_all(pasta); }

    FormDriver Abre() {
        auto* form = dynamic_cast<TForm*>(classes.CreateInstance(kTela, app.get()));
        form->Show();
        return FormDriver(*form);
    }
    TfrRelAcompanhamentoFolha& Tela(FormDriver& d) { return dynamic_cast<TfrRelAcompanhamentoFolha&>(d.Form()); }
    // The PDF of the screen, its blanks squeezed as a person reads it.
    std::string Pdf(FormDriver& d) {
        d.Fill("edDiretorioExportacao", pasta.string());
        // The output buttons are on from the competence on (off again while the company is typed).
        d.Focus("edCOMPETENCIA");
        dialogs.ExpectStart(TMsgDlgType::mtInformation, "Arquivo gerado: ");
        d.Click("spExportaPDF");
        dialogs.VerifyAllShown();
        const auto& arquivos = Tela(d).ArquivosGerados();
        if (arquivos.size() != 1) return {};
        std::string corrido;
        for (char c : test::PdfText(arquivos.front()))
            if (c != ' ' || corrido.empty() || corrido.back() != ' ') corrido += c;
        std::filesystem::remove(arquivos.front());
        return corrido;
    }
    // The lines of one type of a company: "order description = value" (DadosRel), or
    // "order description | description 2 = value" (Impostos).
    static std::vector<std::string> Linhas(const DbRows& rows, int empresa, int tipo) {
        std::vector<std::string> linhas;
        const bool impostos = rows.IndexOf("bdDESCRICAO2") >= 0;
        for (size_t i = 0; i < rows.rows.size(); ++i) {
            if (rows.At(i, "bdCODEMP").AsInt32() != empresa || rows.At(i, "bdTIPODADO").AsInt32() != tipo) continue;
            std::string l = rows.At(i, "bdORDEM").IsNull() ? "-" : rows.At(i, "bdORDEM").AsString();
            l += " " + rows.At(i, "bdDESCRICAO").AsString();
            if (impostos) l += " | " + rows.At(i, "bdDESCRICAO2").AsString();
            if (!rows.At(i, "bdVALOR").IsNull()) l += " = " + rows.At(i, "bdVALOR").AsCurrency().ToString(2);
            if (!impostos && !rows.At(i, "bdQUANTIDADE").IsNull()) l += " #" + rows.At(i, "bdQUANTIDADE").AsString();
            linhas.push_back(l);
        }
        return linhas;
    }

    std::filesystem::path pasta;
};

// Company 1 "Metalúrgica Aurora" (RAT 2 % x FAP 1,0000, other entities 5,8 %), its branch 3, and
// company 2 "Associação Vida" that pays PIS on its payroll. Normal payroll of 03/2026, INSS by the
// 2026 bands (1.621,00 7,5 % / 2.902,84 9 % / 4.354,27 12 % / 8.475,55 14 %), contributors 11 %,
// IRRF by the table from 05/2025 with the 2026 reduction:
//   1/1 Ana   cat 101  3.000,00  INSS 3.000 x 12 % - 111,4002 = 248,60  FGTS 240,00  IRRF 0 (reduced to 0)
//             union monthly fee 30,00; deductions 278,60; net 2.721,40
//   1/2 Beto  cat 103  1.621,00  INSS 121,58  FGTS 2 % 32,42; net 1.499,42
//   1/3 Caio  cat 722  8.000,00  INSS 11 % 880,00  IRRF (8.000 - 880) x 27,5 % - 908,73 = 1.049,27; net 6.070,73
//   1/4 Dora  cat 101  6.000,00  INSS 6.000 x 14 % - 198,4856 = 641,51  FGTS 480,00
//             IRRF (6.000 - 641,51) x 27,5 % - 908,73 = 564,85 - reduction (978,62 - 0,133145 x 6.000 = 179,75)
//             = 385,10; deductions 1.026,61; net 4.973,39
//   1/5 Eli   cat 101  terminated 20/03/2026 without cause: 2.500,00  INSS 2.500 x 9 % - 24,315 = 200,69
//             FGTS 200,00, fine 40 % of 10.000,00 = 4.000,00 (the 10 % social contribution, 1.000,00, no
//             longer due); net 2.299,31
//   3/1 Gil   cat 101  2.000,00  INSS 2.000 x 9 % - 24,315 = 155,69  FGTS 160,00; net 1.844,31
//   2/1 Fábio cat 101  2.000,00  INSS 155,69  FGTS 160,00; PIS 1 % = 20,00; its guide 155,69 + 400,00 +
//             40,00 + 116,00 = 711,69
// The guide of company 1: insured 2.092,38; CPP 20 % of 21.121,00 = 4.224,20; RAT 2 % of 13.121,00 =
// 262,42; other entities 5,8 % of 13.121,00 = 761,02; total 7.340,02; compensated 500,00.
class AcompanhamentoFolhaTest : public TelaAcompanhamento {
protected:
    AcompanhamentoFolhaTest() {
        db.Insert("KPX_BASE_TFPAS_TERCEIROS", {{"BDCODFPASTERC", 1}, {"BDFPAS", 507}, {"BDCODTERC", "0079"},
                                                 {"BDALIQTERC", M("5,8")}});
        const struct {
            int codigo;
            const char* nome;
            DbValue matriz;
            bool pis;
        } empresas[] = {{1, "Metalúrgica Aurora", {}, false}, {2, "Associação Vida", {}, true}, {3, "Aurora Filial", 1, false}};
        for (const auto& e : empresas) {
            db.Insert("TEMPRESAS", {{"BDCODEMP", e.codigo}, {"BDCODMATRIZ", e.matriz}});
            db.Insert("TEMPRESAS_REF", {{"BDCODEMP", e.codigo}, {"BDREFEMP", 201901}, {"BDNOMEMP", e.nome}});
            db.Insert("KPXF_BASE_TEMPGPS", {{"BDCODEMP", e.codigo}, {"BDREFEMP", 201901}, {"BDCODFPASTERC", 1}, {"BDFAP", M("1")},
                                             {"BDALIQRAT", M("2")}, {"BDPISFOLHA", e.pis ? "TRUE" : "FALSE"}});
        }
        db.Insert("KPX_BASE_TPREPRESC", {{"BDCODPRES", 901}, {"BDDESCPRES", "Dispensa sem justa causa"}, {"BDPERCMULTAFGTS", M("40")},
                                           {"BDPERCMULTAFGTSCS", M("10")}, {"BDTIPOMOV", 0}});
        db.Insert("KPX_BASE_TVERBAS", {{"BDCODVER", 900}, {"BDDESCVER", "Mensalidade sindical"}, {"BDCLAVER", "1.900.0"},
                                         {"BDTIPOCODVER", 1}, {"BDTIPOSINDVER", 3}});
        Folha(1, 1, "Ana", 101, "3000", "248,60", "278,60", "240", "0");
        db.Insert("KPXF_EMP_TVERBAFN", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFFN", 202603}, {"BDCODVER", 900},
                                         {"BDVALVFN", M("30")}});
        Folha(1, 2, "Beto", 103, "1621", "121,58", "121,58", "32,42", "0");
        Folha(1, 3, "Caio", 722, "8000", "880", "1929,27", "0", "1049,27");
        Folha(1, 4, "Dora", 101, "6000", "641,51", "1026,61", "480", "385,10");
        Folha(1, 5, "Eli", 101, "2500", "200,69", "200,69", "200", "0");
        db.Execute("update KPXF_EMP_TFOLHANORMAL set BDMULTAFGTS = 4000, BDBASEMULTAFGTS = 10000 where BDCODEMP = 1 and BDCODCOL = 5");
        db.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", 1}, {"BDCODCOL", 5}, {"BDCODPRES", 901},
                                         {"BDDATARESCISAO", TDateTime_VEK::FromYmd(2026, 3, 20)}, {"BDREFRESCISAO", 202603}});
        Folha(3, 1, "Gil", 101, "2000", "155,69", "155,69", "160", "0");
        Folha(2, 1, "Fábio", 101, "2000", "155,69", "155,69", "160", "0");
        db.Insert("KPXF_EMP_TCOMPENSACAO_GPS", {{"BDCODEMP", 1}, {"BDREFGPS", 202603}, {"BDSEQUENCIA", 1},
                                                 {"BDVALCOMPENSACAO", M("500")}});
        db.Insert("KPXF_EMP_TCOMPENSACAO_GPS", {{"BDCODEMP", 3}, {"BDREFGPS", 202603}, {"BDSEQUENCIA", 1},
                                                 {"BDVALCOMPENSACAO", M("100")}});
        db.Insert("KPX_BASE_TPREPSIT", {{"BDCODSIT", 15}, {"BDDESCSIT", "Auxílio-doença"}});
        db.Insert("KPX_EMP_TSITCOL", {{"BDCODEMP", 1}, {"BDCODCOL", 4}, {"BDDATAINISEFIP", TDateTime_VEK::FromYmd(2026, 3, 10)},
                                       {"BDCODSIT", 15}, {"BDDATAINISIT", TDateTime_VEK::FromYmd(2026, 3, 10)},
                                       {"BDDATAFIMSIT", TDateTime_VEK::FromYmd(2026, 3, 24)}, {"BDDIASSIT", 15}});
    }

    // A stored month as the engine leaves it: earnings (the INSS base too), INSS, deductions, FGTS, IRRF.
    void Folha(int empresa, int colaborador, const char* nome, int categoria, const char* proventos, const char* inss,
               const char* descontos, const char* fgts, const char* irrf, int competencia = 202603) {
        if (db.QueryValue("select count(*) from KPX_EMP_TCOLCON_CAD where BDCODEMP = ? and BDCODCOL = ?",
                          {empresa, colaborador})
                .AsInt32() == 0) {
            db.Insert("KPX_EMP_TCOLCON_CAD", {{"BDCODEMP", empresa}, {"BDCODCOL", colaborador}, {"BDREFCOL", 201901},
                                               {"BDNOMCOL", nome}});
            db.Insert("KPXF_EMP_TCOLCON_FGTSGPS", {{"BDCODEMP", empresa}, {"BDCODCOL", colaborador}, {"BDREFCOL", 201901},
                                                    {"BDCATEGORIAESOCIAL", categoria}});
        }
        db.Insert("KPXF_EMP_TFOLHANORMAL",
                  {{"BDCODEMP", empresa}, {"BDCODCOL", colaborador}, {"BDREFFN", competencia}, {"BDTOTPROVFN", M(proventos)},
                   {"BDBINSSFN", M(proventos)}, {"BDINSSFN", M(inss)}, {"BDTOTDESCFN", M(descontos)},
                   {"BDLIQUIDO", M(proventos) - M(descontos)}, {"BDBFGTSFN", M(proventos)}, {"BDFGTSFN", M(fgts)},
                   {"BDIRRFFN", M(irrf)}});
    }

};

TEST_F(AcompanhamentoFolhaTest, TheMonthsTotalsTaxesAndContributionsWorkedOutByHand) {
    FormDriver d = Abre();
    EXPECT_EQ(d.Form().Caption(), "Relatório de acompanhamento mensal da folha de pagamento");
    EXPECT_FALSE(d.Enabled("edQUANTOSTEMSESMT")) << "the obligations are typed for a company";
    d.Fill("edCODEMP", "1").Fill("edCOMPETENCIA", "032026");
    EXPECT_TRUE(d.Enabled("ckPuxaFiliais")) << "company 1 is a head office";
    EXPECT_FALSE(d.Enabled("ckAgrupaFiliais"));
    d.Fill("edQUANTOSTEMSESMT", "1");
    const std::string texto = Pdf(d);
    EXPECT_THAT(texto, HasSubstr("Acompanhamento mensal da folha de pagamento - Competência 03/2026"));
    const TfrRelAcompanhamentoFolha& t = Tela(d);
    EXPECT_THAT(Linhas(t.DadosRel(), 1, 1),
                ElementsAre("1 ( + ) Total de salários - Colaboradores = 11.500,00",
                            "2 ( + ) Total de salários - Menores aprendizes = 1.621,00", "3 ( + ) Total de Pró-labore = 8.000,00",
                            "4 ( - ) Total de descontos - Colaboradores = 1.505,90",
                            "5 ( - ) Total de descontos - Menores aprendizes = 121,58",
                            "6 ( - ) Total de descontos - Pró-labore = 1.929,27",
                            "7 ( = ) Valor líquido de rescisões (pago) = 2.299,31",
                            "8 ( = ) Valor líquido de folha de pagamento (a pagar) = 15.264,94"));
    EXPECT_THAT(Linhas(t.DadosRel(), 1, 2),
                ElementsAre("1 INSS = 7.340,02", "2 IRRF = 1.434,37", "3 FGTS = 4.952,42", "4 Sindicato = 30,00"));
    EXPECT_THAT(Linhas(t.Impostos(), 1, 3),
                ElementsAre("1 Descontado dos Colaboradores | 7,5% a 14% = 1.212,38",
                            "2 Descontado Pró-labore | 11% = 880,00",
                            "3 CPP (Contribuição Previdenciária Patronal) | 20% = 4.224,20",
                            "4 RAT X FAP (Risco de Acidente de Trabalho) | 2,0000% = 262,42",
                            "5 Outras entidades | 5,80% = 761,02", "6 Compensações | - = 500,00", "7 Total | - = 6.840,02"));
    EXPECT_THAT(Linhas(t.Impostos(), 1, 4), ElementsAre("1  | - = 1.434,37"));
    EXPECT_THAT(Linhas(t.Impostos(), 1, 6),
                ElementsAre("1 Do mês | 8% = 720,00", "2 Menores aprendizes | 2% = 32,42", "3 GRRF | - = 4.200,00",
                            "4 Total | - = 4.952,42"));
    EXPECT_THAT(Linhas(t.Impostos(), 1, 7), ElementsAre("1 Mensalidade sindical | - = 30,00", "2 Total | - = 30,00"));
    // The heading of each tax with the number of its lines, then the three sections (obligations typed).
    std::vector<std::string> cabecalhos;
    for (int tipo = 3; tipo <= 10; ++tipo)
        for (const std::string& l : Linhas(t.DadosRel(), 1, tipo)) cabecalhos.push_back(std::to_string(tipo) + ":" + l);
    EXPECT_THAT(cabecalhos, ElementsAre("3:- INSS #7", "4:- IRRF #1", "6:- FGTS #4", "7:- Sindicato #2", "8:- ", "9:- ", "10:- "));
    ASSERT_EQ(t.Afastamentos().rows.size(), 1u);
    EXPECT_EQ(t.Afastamentos().At(0, "BDNOMCOL").AsString(), "Dora");
    for (const char* linha : {"( = ) Valor líquido de folha de pagamento (a pagar) 15.264,94", "Compensações - 500,00",
                              "Total - 6.840,02", "4 - Dora: Auxílio-doença de 10/03/2026 a 24/03/2026"})
        EXPECT_THAT(texto, HasSubstr(linha));
}

TEST_F(AcompanhamentoFolhaTest, PisOnThePayrollForTheEntitiesThatPayIt) {
    FormDriver d = Abre();
    d.Fill("edCODEMP", "2").Fill("edCOMPETENCIA", "032026");
    EXPECT_FALSE(d.Enabled("ckPuxaFiliais")) << "company 2 has no branch";
    Pdf(d);
    const TfrRelAcompanhamentoFolha& t = Tela(d);
    EXPECT_THAT(Linhas(t.DadosRel(), 2, 2), ElementsAre("1 INSS = 711,69", "2 PIS = 20,00", "3 FGTS = 160,00"));
    EXPECT_THAT(Linhas(t.Impostos(), 2, 5), ElementsAre("1  | 1,00% = 20,00"));
    // No obligation typed: no section of obligations.
    EXPECT_TRUE(Linhas(t.DadosRel(), 2, 9).empty());
    EXPECT_EQ(Linhas(t.DadosRel(), 2, 8).size(), 1u);
}

// The rural-production invoices of 03/2026 at company 2: a purchase of 10.000,00 from a producer
// at 1,2 % + RAT 0,1 % + SENAR 0,2 % (120,00 + 10,00 + 20,00 = 150,00 of FunRural withheld) and
// the company's own sale of 8.000,00 at 2,5 % + 0,1 % + 0,25 % (200,00 + 8,00 + 20,00 = 228,00 of
// agro-industry); the INSS of the month 711,69 + 150,00 + 228,00 = 1.089,69.
TEST_F(AcompanhamentoFolhaTest, TheRuralProductionInvoicesLineFunRuralAndAgroIndustry) {
    const struct {
        int chave;
        DbValue produtor;
        const char *valor, *fpas, *rat, *senar;
    } notas[] = {{1, 7, "10000", "1,2", "0,1", "0,2"}, {2, {}, "8000", "2,5", "0,1", "0,25"}};
    for (const auto& n : notas)
        db.Insert("KPXF_EMP_TNFPRODRURAL", {{"BDCODEMP", 2}, {"BDCHAVE", n.chave}, {"BDREFNF", 202603}, {"BDNOTAFISCAL", "10"},
                                            {"BDCODTER", n.produtor}, {"BDVALNF", M(n.valor)}, {"BDPERCFPASNF", M(n.fpas)},
                                            {"BDPERCRAT", M(n.rat)}, {"BDPERCTERC", M(n.senar)}});
    FormDriver d = Abre();
    d.Fill("edCODEMP", "2").Fill("edCOMPETENCIA", "032026");
    Pdf(d);
    const TfrRelAcompanhamentoFolha& t = Tela(d);
    EXPECT_THAT(Linhas(t.DadosRel(), 2, 2), ::testing::Contains("1 INSS = 1.089,69"));
    EXPECT_THAT(Linhas(t.Impostos(), 2, 3), ::testing::IsSupersetOf({HasSubstr("Funrural | - = 150,00"),
                                                                     HasSubstr("Agroindústria | - = 228,00")}));
}

// A self-employed service of 03/2026 at company 2: 3.000,00, INSS withheld 11 % = 330,00, the
// employer's 20 % of it 600,00. The INSS lines split by insured: Fábio's 155,69 apart from the
// service's 330,00; the CPP 20 % of 2.000,00 + 3.000,00 = 1.000,00; the guide 711,69 + 330,00 +
// 600,00 = 1.641,69.
TEST_F(AcompanhamentoFolhaTest, TheSelfEmployedServicesINSSIsLinedApart) {
    db.Insert("TTERCEIROS", {{"BDCODTER", 7}, {"BDNOMTER", "Carlos Prestador"}, {"BDCPFCNPJTER", "52998224725"}});
    db.Insert("KPXF_BASE_CALC_TERC", {{"BDCODEMP", 2}, {"BDCODTER", 7}, {"BDCODSERV", 1}, {"BDDATASERV", TDateTime_VEK::FromYmd(2026, 3, 10)},
                                      {"BDHORASERV", "08:00"}, {"BDDATAPAGSERV", TDateTime_VEK::FromYmd(2026, 3, 12)},
                                      {"BDREFINSSSERV", 202603}, {"BDREFIRSERV", 202603}, {"BDVALORSERV", M("3000,00")},
                                      {"BDBASEINSS", M("3000,00")}, {"BDVALORINSS", M("330,00")}, {"BDLIQUIDO", M("2670,00")}});
    FormDriver d = Abre();
    d.Fill("edCODEMP", "2").Fill("edCOMPETENCIA", "032026");
    Pdf(d);
    const TfrRelAcompanhamentoFolha& t = Tela(d);
    const std::vector<std::string> inss = Linhas(t.Impostos(), 2, 3);
    EXPECT_THAT(inss, testing::Contains("1 Descontado dos Colaboradores | 7,5% a 14% = 155,69"));
    EXPECT_THAT(inss, testing::Contains("2 Descontado dos serviços - Autônomos | 11% a 20% = 330,00"));
    EXPECT_THAT(inss, testing::Contains("3 CPP (Contribuição Previdenciária Patronal) | 20% = 1.000,00"));
    EXPECT_THAT(inss, testing::Contains(testing::HasSubstr("Total | - = 1.641,69")));
    EXPECT_THAT(Linhas(t.DadosRel(), 2, 2), testing::Contains("1 INSS = 1.641,69"));
}

// Over a range of competences each month takes the category and the PIS rule in force at it: in
// 02/2026 Fábio is an employee and his company pays PIS on the payroll; from 03/2026 he is an
// apprentice and it no longer does; what comes after the range counts for neither.
TEST_F(AcompanhamentoFolhaTest, EachCompetenceTakesTheRowsInForceAtIt) {
    Folha(2, 1, "Fábio", 101, "1000", "75", "75", "80", "0", 202602);
    // The 13th's and the vacation's IRRF and the 13th's FGTS of the month add to its IRRF and FGTS;
    // in 03/2026 they are empty.
    db.Execute("update KPXF_EMP_TFOLHANORMAL set BDIRRF13FN = 12, BDIRRFFEFN = 3, BDFGTS13FN = 40, BDVALARRE = 0.55 where "
               "BDCODEMP = 2 and BDCODCOL = 1 and BDREFFN = 202602");
    db.Insert("KPXF_EMP_TCOLCON_FGTSGPS", {{"BDCODEMP", 2}, {"BDCODCOL", 1}, {"BDREFCOL", 202603}, {"BDCATEGORIAESOCIAL", 103}});
    db.Insert("KPXF_EMP_TCOLCON_FGTSGPS", {{"BDCODEMP", 2}, {"BDCODCOL", 1}, {"BDREFCOL", 202605}, {"BDCATEGORIAESOCIAL", 721}});
    db.Insert("KPXF_BASE_TEMPGPS", {{"BDCODEMP", 2}, {"BDREFEMP", 202603}, {"BDCODFPASTERC", 1}, {"BDFAP", M("1")},
                                     {"BDALIQRAT", M("2")}, {"BDPISFOLHA", "FALSE"}});
    db.Insert("KPXF_BASE_TEMPGPS", {{"BDCODEMP", 2}, {"BDREFEMP", 202605}, {"BDCODFPASTERC", 1}, {"BDFAP", M("1")},
                                     {"BDALIQRAT", M("2")}, {"BDPISFOLHA", "TRUE"}});
    for (const bool umMes : {false, true}) {
        TRelAcompanhamentoFolhaMgr mgr(db.Context());
        mgr.Select_RelatorioAcompanhamento({}, umMes ? 202603 : 202602, 202603, false, false);
        const DbRows& r = mgr.Dados();
        std::vector<std::string> linhas;
        for (size_t i = 0; i < r.rows.size(); ++i) {
            if (r.At(i, "BDCODEMP").AsInt32() != 2) continue;
            std::string l = r.At(i, "BDCOMPETENCIA").AsString();
            for (const char* c : {"BDTOTSAL", "BDTOTSALMENOR", "BDFGTS", "BDFGTSMENOR", "BDIRRFCOL", "BDTOTARRED", "BDPERCPIS",
                                  "BDVALORPIS"})
                l += std::string(" ") + c + "=" + r.At(i, c).AsCurrency().ToString(2);
            linhas.push_back(l);
        }
        const std::string marco =
            "202603 BDTOTSAL=0,00 BDTOTSALMENOR=2.000,00 BDFGTS=0,00 BDFGTSMENOR=160,00 BDIRRFCOL=0,00 BDTOTARRED=0,00 "
            "BDPERCPIS=0,00 BDVALORPIS=0,00";
        if (umMes) {
            EXPECT_THAT(linhas, ElementsAre(marco));
        } else {
            EXPECT_THAT(linhas,
                        ElementsAre("202602 BDTOTSAL=1.000,00 BDTOTSALMENOR=0,00 BDFGTS=120,00 BDFGTSMENOR=0,00 BDIRRFCOL=15,00 "
                                    "BDTOTARRED=0,55 BDPERCPIS=1,00 BDVALORPIS=10,00",
                                    marco));
        }
    }
}

// The branch pulled and grouped: one row per head office in the aggregate, its code in place of the
// branch's, the compensations of both counted once each.
TEST_F(AcompanhamentoFolhaTest, TheBranchesGroupedUnderTheirHeadOffice) {
    FormDriver d = Abre();
    d.Fill("edCODEMP", "1").Fill("edCOMPETENCIA", "032026").Check("ckPuxaFiliais", true);
    EXPECT_TRUE(d.Enabled("ckAgrupaFiliais"));
    d.Check("ckAgrupaFiliais", true);
    Pdf(d);
    const TfrRelAcompanhamentoFolha& t = Tela(d);
    ASSERT_EQ(t.Empresas().rows.size(), 1u);
    EXPECT_EQ(t.Empresas().At(0, "BDTOTSAL").AsCurrency(), M("13500")) << "11.500,00 and Gil's 2.000,00";
    ASSERT_EQ(t.AgregadoINSS().rows.size(), 1u);
    EXPECT_EQ(t.AgregadoINSS().At(0, "BDCODEMP").AsInt32(), 1);
    EXPECT_EQ(t.AgregadoINSS().At(0, "BDCODEMPCOL").AsInt32(), 1);
    EXPECT_EQ(t.AgregadoINSS().At(0, "BDTOTCOMPENSACAO").AsCurrency(), M("600"));
    // The employees' 1.212,38 and Gil's 155,69; Caio's pro-labore apart.
    EXPECT_EQ(t.AgregadoINSS().At(0, "BDSEGFUN").AsCurrency(), M("1368,07"));
    EXPECT_EQ(t.AgregadoINSS().At(0, "BDSEGPRO").AsCurrency(), M("880"));
    // Pulled and listed apart: a row for each.
    d.Check("ckAgrupaFiliais", false);
    Pdf(d);
    EXPECT_EQ(Tela(d).Empresas().rows.size(), 2u);
    EXPECT_EQ(Tela(d).AgregadoINSS().rows.size(), 2u);
    d.Check("ckPuxaFiliais", false);
    EXPECT_FALSE(d.Enabled("ckAgrupaFiliais"));
}

// The fines of a termination of 12/2019 still owe the 10 % of LC 110/2001; from 01/2020 not: the
// GRRF line, the FGTS total and the summary all follow it, so that they add up.
TEST_F(AcompanhamentoFolhaTest, TheGrrfOf122019AgainstThatOf012020) {
    for (int competencia : {201912, 202001}) {
        const int colaborador = competencia == 201912 ? 11 : 12;
        Folha(2, colaborador, "Hugo", 101, "1000", "75", "75", "80", "0", competencia);
        db.Execute("update KPXF_EMP_TFOLHANORMAL set BDMULTAFGTS = 400, BDBASEMULTAFGTS = 1000 where BDCODEMP = 2 and BDCODCOL = " +
                   std::to_string(colaborador));
        db.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", 2}, {"BDCODCOL", colaborador}, {"BDCODPRES", 901},
                                         {"BDREFRESCISAO", competencia}});
    }
    const struct {
        const char* competencia;
        const char* grrf;
    } casos[] = {{"122019", "580,00"}, {"012020", "480,00"}};
    for (const auto& c : casos) {
        FormDriver d = Abre();
        d.Fill("edCODEMP", "2").Fill("edCOMPETENCIA", c.competencia);
        Pdf(d);
        const TfrRelAcompanhamentoFolha& t = Tela(d);
        EXPECT_THAT(Linhas(t.Impostos(), 2, 6),
                    ElementsAre(std::string("1 GRRF | - = ") + c.grrf, std::string("2 Total | - = ") + c.grrf))
            << c.competencia;
        EXPECT_THAT(Linhas(t.DadosRel(), 2, 2), testing::Contains(testing::EndsWith(std::string(" FGTS = ") + c.grrf))) << c.competencia;
        d.Close();
    }
}

// December: the four guides (normal payroll, 13th salary, its complement, the complementary
// payroll) return the company's compensation each; it counts once.
TEST_F(AcompanhamentoFolhaTest, TheCompensationCountsOnceOverTheFourGuides) {
    Folha(2, 1, "Fábio", 101, "2000", "155,69", "155,69", "160", "0", 202512);
    db.Insert("KPXF_EMP_T13SAL", {{"BDCODEMP", 2}, {"BDCODCOL", 1}, {"BDREF13", 202512}, {"BDBINSS13", M("2000")},
                                   {"BDINSS13", M("155,69")}});
    db.Insert("KPXF_EMP_TC13SAL", {{"BDCODEMP", 2}, {"BDCODCOL", 1}, {"BDREF13", 202512}, {"BDREFC13", 202512},
                                    {"BDBINSSC13", M("100")}, {"BDINSSC13", M("9")}});
    db.Insert("KPXF_EMP_TFOLHACOMP", {{"BDCODEMP", 2}, {"BDCODCOL", 1}, {"BDREFFN", 202511}, {"BDREFFC", 202512},
                                       {"BDREFCOMP", 202512}, {"BDBINSSFC", M("200")}, {"BDINSSFC", M("18")}});
    db.Insert("KPXF_EMP_TCOMPENSACAO_GPS", {{"BDCODEMP", 2}, {"BDREFGPS", 202512}, {"BDSEQUENCIA", 1},
                                             {"BDVALCOMPENSACAO", M("300")}});
    FormDriver d = Abre();
    d.Fill("edCODEMP", "2").Fill("edCOMPETENCIA", "122025");
    Pdf(d);
    const TfrRelAcompanhamentoFolha& t = Tela(d);
    ASSERT_EQ(t.AgregadoINSS().rows.size(), 1u);
    EXPECT_EQ(t.AgregadoINSS().At(0, "BDSEGFUN").AsCurrency(), M("338,38")) << "155,69 + 155,69 + 9,00 + 18,00";
    EXPECT_EQ(t.AgregadoINSS().At(0, "BDTOTCOMPENSACAO").AsCurrency(), M("300"));
    EXPECT_THAT(Linhas(t.Impostos(), 2, 3), testing::Contains("5 Compensações | - = 300,00"));
}

// A build that fails shows no preview of what it had built: the error reaches the person, and the
// progress window is gone.
TEST_F(AcompanhamentoFolhaTest, AFailedBuildPreviewsNothing) {
    // The relieved revenue above the whole one makes the month's guide impossible.
    db.Insert("KPXF_BASE_TEMPESOCIAL", {{"BDCODEMP", 1}, {"BDREFEMP", 202601}, {"BDINDDESFOLHA", 1}});
    db.Insert("KPX_EMP_TRECEITA_PBM", {{"BDCODEMP", 1}, {"BDREFRECEITA", 202603}, {"BDRECEITATOTAL", M("100,00")},
                                       {"BDRECEITADESONERADA", M("200,00")}});
    FormDriver d = Abre();
    d.Fill("edCODEMP", "1").Fill("edCOMPETENCIA", "032026");
    EXPECT_THROW(Tela(d).spPreviaImpressaoClick(nullptr), Error);
    EXPECT_TRUE(Tela(d).Previa().empty()) << "no preview of the rows built so far";
    EXPECT_TRUE(Tela(d).DadosRel().rows.empty());
    dialogs.VerifyAllShown();
}

// Company 1 with services the services' engine calculates here, March 2026, 2026 tables: Ana
// (cat 101) 2.000,00, INSS 2.000 x 9 % - 24,315 = 155,69; contributor 1's 3.000,00, INSS 11 % =
// 330,00; contributor 2's 10.000,00, INSS at the ceiling 8.475,55 x 11 % = 932,31; April's
// 1.000,00 of another competence. The lines: the employees' 155,69 apart from the services'
// 1.262,31; CPP 20 % of 2.000,00 + 13.000,00 = 3.000,00 (no ceiling for the employer); RAT 2 %
// and other entities 5,8 % of the employees' 2.000,00 = 40,00 and 116,00; the guide 4.574,00.
class AcompanhamentoAutonomosTest : public TelaAcompanhamento {
protected:
    AcompanhamentoAutonomosTest() : TelaAcompanhamento(test::TestDatabase::Content::Seeded), cadastro(db) {
        db.Insert("KPX_BASE_TFPAS_TERCEIROS", {{"BDCODFPASTERC", 99}, {"BDFPAS", 507}, {"BDCODTERC", "0079"},
                                                 {"BDALIQTERC", M("5,8")}});
        db.Insert("KPXF_BASE_TEMPGPS", {{"BDCODEMP", 1}, {"BDREFEMP", 202001}, {"BDCODFPASTERC", 99}, {"BDFAP", M("1")},
                                         {"BDALIQRAT", M("2")}, {"BDPISFOLHA", "FALSE"}});
        cadastro.Terceiro(1);
        cadastro.Terceiro(2);
        cadastro.Servico(1, 1, TDateTime_VEK::FromYmd(2026, 3, 10), "3.000,00");
        cadastro.Servico(2, 2, TDateTime_VEK::FromYmd(2026, 3, 12), "10.000,00");
        cadastro.Servico(1, 3, TDateTime_VEK::FromYmd(2026, 4, 10), "1.000,00");
        for (const auto& [terceiro, servico] : {std::pair{1, 1}, {2, 2}, {1, 3}}) cadastro.Calcula(terceiro, servico);
        db.Insert("KPX_EMP_TCOLCON_CAD", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFCOL", 201901}, {"BDNOMCOL", "Ana"}});
        db.Insert("KPXF_EMP_TCOLCON_FGTSGPS", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFCOL", 201901}, {"BDCATEGORIAESOCIAL", 101}});
        db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFFN", 202603}, {"BDTOTPROVFN", M("2000")},
                                             {"BDBINSSFN", M("2000")}, {"BDINSSFN", M("155,69")}, {"BDTOTDESCFN", M("155,69")},
                                             {"BDLIQUIDO", M("1844,31")}, {"BDBFGTSFN", M("2000")}, {"BDFGTSFN", M("160")},
                                             {"BDIRRFFN", M("0")}});
    }

    test::CadastroAutonomo cadastro;
};

TEST_F(AcompanhamentoAutonomosTest, TheServicesTheEngineCalculatedAreLinedApartFromTheEmployees) {
    ASSERT_EQ(cadastro.Gravado("BDVALORINSS", 1, 1), M("330,00"));
    ASSERT_EQ(cadastro.Gravado("BDVALORINSS", 2, 2), M("932,31"));
    FormDriver d = Abre();
    d.Fill("edCODEMP", "1").Fill("edCOMPETENCIA", "032026");
    Pdf(d);
    const TfrRelAcompanhamentoFolha& t = Tela(d);
    const std::vector<std::string> inss = Linhas(t.Impostos(), 1, 3);
    EXPECT_THAT(inss, testing::Contains("1 Descontado dos Colaboradores | 7,5% a 14% = 155,69"));
    EXPECT_THAT(inss, testing::Contains("2 Descontado dos serviços - Autônomos | 11% a 20% = 1.262,31"));
    EXPECT_THAT(inss, testing::Contains("3 CPP (Contribuição Previdenciária Patronal) | 20% = 3.000,00"));
    EXPECT_THAT(inss, testing::Contains(testing::HasSubstr("Total | - = 4.574,00"))) << testing::PrintToString(inss);
    EXPECT_THAT(Linhas(t.DadosRel(), 1, 2), testing::Contains("1 INSS = 4.574,00"));
}

}  // namespace
}  // namespace
}  // namespace pm
