// The guide screens as a clerk uses them: company, competence, payroll type, then the payment
// date; leaving it computes the guides over the stored payrolls, printing issues them and the
// guides are read back from TDARFPADRAO and from the PDF.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "obligations/monthly/GuiasMensaisUnits.h"
#include "obligations/monthly/ObrigacoesMensaisUnits.h"
#include "obligations/monthly/TfrLancamentoCompensacaoGPS.h"
#include "obligations/monthly/TfrProcessoGPS.h"
#include "obligations/monthly/TfrProcessoGPSFunRural.h"
#include "platform/core/CpfCnpj.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/screens/paycontrols/TfrProcesso_Imposto_Padrao.h"
#include "platform/paycontrols/guias/TDarfEmitidosFolhaPISMGR.h"
#include "platform/staff/managers/TExportaRaisMgr.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TfrStatusProcesso.h"
#include "platform/vekmodule/TUnattendedRun.h"
#include "platform/report/ReportFiles.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TStringGrid.h"
#include "support/ChildProcess.h"
#include "support/ChildScreen.h"
#include "support/DbScreenTest.h"
#include "support/TestEngineLock.h"
#include "support/TestDatabase.h"

namespace pm {
namespace local_obligations_monthly_GuiasMensaisTelaTest {
namespace {

using ::testing::HasSubstr;

Currency M(const char* t) { return Currency::Parse(t); }

constexpr const char* kPerguntaDezembro =
    "Atenção! ^Você está emitindo a ^GPS de dezembro, somente nessa competência podem ser pagos os valores de complemento de "
    "13° salário, conforme ^Instrução ^Normativa ^RFB 971/2009, artigo 96, parágrafo único. ^Desta forma, a GPS do complemento "
    "de 13° deverá ser emitida antes da ^GPS da competência de dezembro. \r\r^Deseja continuar? ";
constexpr const char* kAvisoMinimo =
    "O valor da GPS complemento 13° é menor que ^R$ 10,00 (valor mínimo GPS), deverá ser emitida a GPS normal de dezembro "
    "onde somará o valor acumulado. ";

// Company 1 "Metalúrgica Alfa" ("Alfa"), RAT 2 % x FAP 1,2 and FPAS 515 (5,8 %), with March 2026:
// the minimum wage with a child, 3.000,00 and an apprentice at 1.000,00 (INSS 121,58 + 248,60 +
// 75,00 = 445,18; 20 % of 5.621,00 = 1.124,20; 2,4 % = 134,904; 5,8 % = 326,018; 2.030,30 less
// 67,54: 1.962,76, of it 326,02 to other entities).
class GuiasMensaisTela : public test::DbScreenTest {
protected:
    GuiasMensaisTela() : DbScreenTest(test::TestDatabase::Content::Seeded) {
        for (const TPackageUnit& unit : GuiasMensaisUnits()) classes.RegisterUnit(unit);
        for (const char* tela : {"TfrProcessoGPS", "TfrProcessoGPSFunRural", "TfrProcessoDarfIR", "TfrProcessoDarfPIS",
                                 "TfrProcessoGRCS", "TfrProcessoGRCSPatronal", "TfrProcessoCarneGPS",
                                 "TfrProcessoGPSContratante"})
            Grant(tela, TPermissoes::Todas());
        pasta = test::MakeTempFolder();
        db.Insert("TEMPRESAS", {{"BDCODEMP", 1}, {"BDCNPJEMP", "11222333000181"}});
        db.Insert("TEMPRESAS_REF", {{"BDCODEMP", 1}, {"BDREFEMP", 202001}, {"BDNOMEMP", "Metalúrgica Alfa"}, {"BDAPEEMP", "Alfa"}});
        db.Insert("KPX_BASE_TFPAS_TERCEIROS", {{"BDCODFPASTERC", 1}, {"BDFPAS", 515}, {"BDCODTERC", "0115"}, {"BDALIQTERC", M("5,8")}});
        db.Insert("KPXF_BASE_TEMPGPS", {{"BDCODEMP", 1}, {"BDREFEMP", 202601}, {"BDCODFPASTERC", 1}, {"BDFAP", M("1,2")},
                                        {"BDALIQRAT", M("2")}});
        const struct {
            int col;
            const char *base, *inss, *salfam;
        } pessoas[] = {{1, "1621,00", "121,58", "67,54"}, {2, "3000,00", "248,60", "0"}, {3, "1000,00", "75,00", "0"}};
        for (const auto& p : pessoas) {
            db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", 1}, {"BDCODCOL", p.col}, {"BDREFFN", 202603}, {"BDBINSSFN", M(p.base)},
                                                {"BDINSSFN", M(p.inss)}, {"BDSALFAMFN", M(p.salfam)}, {"BDSALBASEFN", M(p.base)}});
            db.Insert("KPXF_EMP_TCOLCON_FGTSGPS", {{"BDCODEMP", 1}, {"BDCODCOL", p.col}, {"BDREFCOL", 202001},
                                                   {"BDCATEGORIAESOCIAL", p.col == 3 ? 103 : 101}});
        }
    }
    ~GuiasMensaisTela() override { std::filesystem::remove_all(pasta); }

    FormDriver Abre(const char* classe) {
        auto* form = dynamic_cast<TForm*>(classes.CreateInstance(classe, app.get()));
        form->Show();
        return FormDriver(*form);
    }
    std::string Pdf(FormDriver& d, std::string* nome = nullptr) {
        d.Fill("edDiretorioExportacao", pasta.string());
        dialogs.ExpectStart(TMsgDlgType::mtInformation, "Arquivo gerado: ");
        d.Click("spExportaPDF");
        dialogs.VerifyAllShown();
        std::string texto;
        for (const auto& f : std::filesystem::directory_iterator(pasta)) {
            if (nome != nullptr) *nome = f.path().filename().string();
            // pdftotext breaks the form's boxes into lines and runs of blanks: one blank reads as well.
            for (char c : test::PdfText(f.path(), 0, false)) {
                if (c == '\n' || c == '\f') c = ' ';
                if (c != ' ' || texto.empty() || texto.back() != ' ') texto += c;
            }
            std::filesystem::remove(f.path());
        }
        return texto;
    }
    DbRows Emitidas(int tipo) {
        Transaction t(db.Context().Connection(), db.Context().ReadOptions());
        return t.Query("select BDREFERENCIA, BDCODREC, BDTOTAL, BDVENCIMENTO, BDABAIXOMINIMO from TDARFPADRAO where BDTIPOGUIA = ? "
                       "order by BDREFERENCIA",
                       {tipo});
    }
    std::filesystem::path pasta;
};

TEST_F(GuiasMensaisTela, MonthGpsComputedShownPrintedAndKept) {
    FormDriver d = Abre("TfrProcessoGPS");
    EXPECT_EQ(d.Form().Caption(), "Guia da previdência social - GPS");
    EXPECT_EQ(d.Text("cbTIPOFOLHA"), "Folha normal");
    EXPECT_EQ(d.Text("edRef"), "  /    ");
    EXPECT_FALSE(d.Enabled("cbTipoFC"));
    d.Fill("edCODEMP", "1").Fill("edCODIMP", "2100").Fill("edReferencia", "032026").Fill("dtPgto", "");
    EXPECT_EQ(d.Text("edCodRec"), "2100");
    EXPECT_EQ(d.Text("dtVencimento"), "20/04/2026");
    EXPECT_EQ(d.Text("edIdentificador"), "11.222.333/0001-81");
    EXPECT_EQ(d.Text("edValor"), "1.636,74");
    EXPECT_EQ(d.Text("edOutrasEntidades"), "326,02");
    EXPECT_EQ(d.Text("edTotal"), "1.962,76");
    EXPECT_TRUE(Emitidas(1).rows.empty()) << "computed, not yet issued";
    std::string nome;
    const std::string texto = Pdf(d, &nome);
    EXPECT_THAT(texto, HasSubstr("GUIA DA PREVIDÊNCIA SOCIAL - GPS"));
    EXPECT_THAT(texto, HasSubstr("1 - Metalúrgica Alfa"));
    EXPECT_THAT(texto, HasSubstr("3 - CÓDIGO DE PAGAMENTO 2100"));
    EXPECT_THAT(texto, HasSubstr("11 - TOTAL 1.962,76"));
    // The payroll type's index twice: after the competence and after the complementary payment
    // competence (empty, as the payment date left to the due date).
    EXPECT_EQ(nome, "GPS_Alfa_2100_202603_0__20260420__0_-1_2100__202603_11222333000181_163674_32602_000_196276.pdf");
    const DbRows kept = Emitidas(1);
    ASSERT_EQ(kept.rows.size(), 1u);
    EXPECT_EQ(kept.rows[0][2].AsCurrency(), M("1962,76"));
}

// F9 on "Imposto:" lists the seeded codes of the guide's own document; the one chosen fills the
// field. The GPS lists no DARF or SEFIP code, the DARF no GPS code, the SEFIP file its collection
// codes only.
TEST_F(GuiasMensaisTela, TaxFieldConsultListsTheCodesOfItsGuideAndFillsTheField) {
    Grant("TfrCadImpostos", TPermissoes::Todas());
    for (const TPackageUnit& unit : ObrigacoesMensaisUnits()) classes.RegisterUnit(unit);
    Grant("TfrExportacaoSefip", TPermissoes::Todas());
    const struct {
        const char* tela;
        const char* campo;
        const char* escolhido;
        std::vector<std::string> codigos;
    } casos[] = {
        {"TfrProcessoGPS", "edCODIMP", "2100",
         {"1007", "1104", "1120", "1406", "1457", "1473", "2003", "2011", "2100", "2208", "2305", "2402", "2607", "2631", "2640",
          "2658"}},
        {"TfrProcessoDarfIR", "edCODIMP", "561", {"561", "588", "8301"}},
        {"TfrExportacaoSefip", "edCodImp", "115", {"115", "130", "150", "155", "211", "608", "650", "660"}},
    };
    // The SEFIP screen's notice on opening (the maternity pay without employer INSS), closed.
    modals.On("TfrMensagemSefip", [](FormDriver& aviso) { aviso.Close(); });
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.tela);
        FormDriver d = Abre(caso.tela);
        bool aberta = false;
        modals.On("TfrConsultaImpostos", [&](FormDriver& c) {
            aberta = true;
            const std::vector<std::string> linhas = LinhasDaGrade(c.Form());
            std::vector<std::string> codigos;
            int escolhida = -1;
            for (const std::string& linha : linhas) {
                codigos.push_back(linha.substr(0, linha.find(" | ")));
                if (codigos.back() == caso.escolhido) escolhida = static_cast<int>(codigos.size());
            }
            EXPECT_EQ(codigos, caso.codigos);
            ASSERT_GT(escolhida, 0);
            c.SelectCell("grGrid_Padrao_VEK", 0, escolhida);
            c.Click("spOK");
        });
        d.Focus(caso.campo).Key(VK_F9);
        EXPECT_TRUE(aberta);
        EXPECT_EQ(d.Text(caso.campo), caso.escolhido);
        dialogs.VerifyAllShown();
    }
}

// Leaving the competence proposes the company's GPS code and the due date: the 20th of the next
// month (Lei 8.212/1991 art. 30 I b), brought back to the banking day before over Saturdays,
// Sundays and national holidays. A code typed stays.
TEST_F(GuiasMensaisTela, GpsProposesTheCompanysCodeAndTheBankingDayBeforeTheTwentieth) {
    const struct {
        const char* competencia;
        const char* vencimento;
    } casos[] = {
        {"032026", "20/04/2026"},  // a Monday
        {"052026", "19/06/2026"},  // 20/06/2026 is a Saturday: Friday 19
        {"082026", "18/09/2026"},  // 20/09/2026 is a Sunday: Friday 18
        {"102026", "19/11/2026"},  // 20/11/2026, a Friday, is a national holiday (Lei 14.759/2023): Thursday 19
        {"122026", "20/01/2027"},  // a Wednesday
    };
    FormDriver d = Abre("TfrProcessoGPS");
    d.Fill("edCODEMP", "1");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.competencia);
        d.Fill("edCODIMP", "").Fill("edReferencia", c.competencia);
        EXPECT_EQ(d.Text("edCODIMP"), "2100") << "a company by CNPJ";
        EXPECT_EQ(d.Text("dtVencimento"), c.vencimento);
    }
    // The code of the company's GPS register, and a code typed, go before the rule.
    db.Execute("update KPXF_BASE_TEMPGPS set BDCODPAGGPS = 2208 where BDCODEMP = 1");
    d.Fill("edCODIMP", "").Fill("edReferencia", "052026");
    EXPECT_EQ(d.Text("edCODIMP"), "2208");
    d.Fill("edCODIMP", "2305").Fill("edReferencia", "062026");
    EXPECT_EQ(d.Text("edCODIMP"), "2305");
    // The Simples Nacional's code for a company of it with no code registered.
    db.Execute("update KPXF_BASE_TEMPGPS set BDCODPAGGPS = null where BDCODEMP = 1");
    db.Insert("KPXF_BASE_TEMPESOCIAL", {{"BDCODEMP", 1}, {"BDREFEMP", 202601}, {"BDCODCLATRI", 2}});
    d.Fill("edCODIMP", "").Fill("edReferencia", "052026");
    EXPECT_EQ(d.Text("edCODIMP"), "2003");
    dialogs.VerifyAllShown();
}

// A month like the demo's: the GPS prints as soon as company and competence are typed, under the
// proposed code, without the payment date being left. Company 2, FPAS 507 (third parties 0079,
// 5,8 %), RAT 2 % x FAP 1,0000, December 2026: the partner's pro-labore 5.000,00 (category 722,
// INSS 11 % = 550,00), an employee at 3.000,00 (INSS 248,60) and an apprentice at 1.000,00 (INSS
// 7,5 % = 75,00). Insured 873,60; employer 20 % of 9.000,00 = 1.800,00; RAT 2 % of the employees'
// 4.000,00 = 80,00; other entities 5,8 % of 4.000,00 = 232,00 (none on the pro-labore). Total
// 2.985,60, of it 232,00 to other entities and 2.753,60 to the social security; due 20/01/2027,
// a Wednesday.
TEST_F(GuiasMensaisTela, DemoLikeMonthPrintsItsGpsOnceCompanyAndCompetenceAreTyped) {
    db.Insert("TEMPRESAS", {{"BDCODEMP", 2}, {"BDCNPJEMP", "11444777000161"}});
    db.Insert("TEMPRESAS_REF", {{"BDCODEMP", 2}, {"BDREFEMP", 202001}, {"BDNOMEMP", "Padaria Beta Ltda"}, {"BDAPEEMP", "Beta"}});
    db.Insert("KPX_BASE_TFPAS_TERCEIROS", {{"BDCODFPASTERC", 2}, {"BDFPAS", 507}, {"BDCODTERC", "0079"}, {"BDALIQTERC", M("5,8")}});
    db.Insert("KPXF_BASE_TEMPGPS", {{"BDCODEMP", 2}, {"BDREFEMP", 202601}, {"BDCODFPASTERC", 2}, {"BDFAP", M("1")},
                                    {"BDALIQRAT", M("2")}});
    const struct {
        int col, categoria;
        const char *base, *inss;
    } pessoas[] = {{1, 722, "5000,00", "550,00"}, {2, 101, "3000,00", "248,60"}, {3, 103, "1000,00", "75,00"}};
    for (const auto& p : pessoas) {
        db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", 2}, {"BDCODCOL", p.col}, {"BDREFFN", 202612}, {"BDBINSSFN", M(p.base)},
                                            {"BDINSSFN", M(p.inss)}, {"BDSALBASEFN", M(p.base)}});
        db.Insert("KPXF_EMP_TCOLCON_FGTSGPS",
                  {{"BDCODEMP", 2}, {"BDCODCOL", p.col}, {"BDREFCOL", 202001}, {"BDCATEGORIAESOCIAL", p.categoria}});
    }
    FormDriver d = Abre("TfrProcessoGPS");
    d.Fill("edCODEMP", "2").Fill("edReferencia", "122026");
    EXPECT_EQ(d.Text("edCODIMP"), "2100");
    EXPECT_EQ(d.Text("dtVencimento"), "20/01/2027");
    const std::string texto = Pdf(d);
    EXPECT_THAT(texto, HasSubstr("2 - Padaria Beta Ltda"));
    EXPECT_THAT(texto, HasSubstr("20/01/2027"));
    EXPECT_THAT(texto, HasSubstr("3 - CÓDIGO DE PAGAMENTO 2100"));
    EXPECT_THAT(texto, HasSubstr("4 - COMPETÊNCIA 12/2026"));
    EXPECT_THAT(texto, HasSubstr("6 - VALOR DO INSS 2.753,60"));
    EXPECT_THAT(texto, HasSubstr("9 - VALOR DE OUTRAS ENTIDADES 232,00"));
    EXPECT_THAT(texto, HasSubstr("11 - TOTAL 2.985,60"));
    Transaction t(db.Context().Connection(), db.Context().ReadOptions());
    const DbRows kept = t.Query("select BDCODIMP, BDCODREC, BDTOTAL, BDVENCIMENTO from TDARFPADRAO where BDCODEMP = 2");
    ASSERT_EQ(kept.rows.size(), 1u);
    EXPECT_EQ(kept.rows[0][0].AsInt32(), 2100) << "issued under the tax of the register";
    EXPECT_EQ(kept.rows[0][1].AsString(), "2100");
    EXPECT_EQ(kept.rows[0][2].AsCurrency(), M("2985,60"));
    EXPECT_EQ(kept.rows[0][3].AsDate().GetParseToStr(FmtDate), "20/01/2027");
}

TEST_F(GuiasMensaisTela, ComplementaryControlsFollowThePayrollType) {
    FormDriver d = Abre("TfrProcessoGPS");
    d.Fill("edCODEMP", "1").Fill("edReferencia", "032026");
    EXPECT_FALSE(d.Visible("edReferenciaFinal"));
    d.Pick("cbTIPOFOLHA", "Folha complementar");
    EXPECT_TRUE(d.Enabled("cbTipoFC"));
    EXPECT_TRUE(d.Visible("edReferenciaFinal"));
    EXPECT_EQ(d.Caption("lbDataPtgoCompl"), "Apuração:");
    d.Pick("cbTipoFC", "1 - Complementar");
    EXPECT_FALSE(d.Enabled("edReferenciaFinal")) << "the first reason locks the final competence";
    EXPECT_EQ(d.Text("edReferenciaFinal"), "03/2026");
    d.Fill("edReferencia", "042026");
    EXPECT_EQ(d.Text("edReferenciaFinal"), "04/2026") << "it follows the competence";
    d.Pick("cbTipoFC", "3 - Acordo/convenção coletiva (dissídio)");
    EXPECT_TRUE(d.Enabled("edReferenciaFinal"));
    EXPECT_EQ(d.FocusedName(), "edReferenciaFinal");
    d.Pick("cbTIPOFOLHA", "Folha normal");
    EXPECT_FALSE(d.Visible("edReferenciaFinal"));
    EXPECT_EQ(d.Text("edReferenciaFinal"), "");
    EXPECT_EQ(d.Caption("lbDataPtgoCompl"), "Data pgto:");
    EXPECT_FALSE(d.Enabled("cbTipoFC"));
}

TEST_F(GuiasMensaisTela, DecemberAsksForTheComplementFirstAndTellsWhenItWasSmall) {
    // December: the minimum wage again, and a 13th complement of 25,00 not issued yet
    // (1,88 + 5,00 + 0,60 + 1,45 = 8,93).
    db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFFN", 202612}, {"BDBINSSFN", M("1621,00")},
                                        {"BDINSSFN", M("121,58")}});
    db.Insert("KPXF_EMP_TC13SAL", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREF13", 202612}, {"BDREFC13", 202612},
                                   {"BDBINSSC13", M("25,00")}, {"BDINSSC13", M("1,88")}});
    FormDriver d = Abre("TfrProcessoGPS");
    d.Fill("edCODEMP", "1").Fill("edReferencia", "122026");
    dialogs.Expect(TMsgDlgType::mtConfirmation, kPerguntaDezembro, mrNo);
    d.Fill("dtPgto", "");
    dialogs.VerifyAllShown();
    EXPECT_EQ(d.Text("edCodRec"), "") << "no guide is computed";
    EXPECT_TRUE(dynamic_cast<TfrProcessoGPS&>(d.Form()).Guias().empty());
    EXPECT_EQ(d.FocusedName(), "edCODIMP");

    // The complement first: computed, then told it is below the minimum; printing keeps it small.
    d.Pick("cbTIPOFOLHA", "Complemento 13º salário");
    dialogs.Expect(TMsgDlgType::mtInformation, kAvisoMinimo);
    d.Fill("dtPgto", "");
    dialogs.VerifyAllShown();
    EXPECT_EQ(d.Text("edTotal"), "8,93");
    dialogs.Expect(TMsgDlgType::mtInformation, "Não há dados a serem impressos!");
    d.Click("spPreviaImpressao");
    dialogs.VerifyAllShown();
    ASSERT_EQ(Emitidas(3).rows.size(), 1u);
    EXPECT_TRUE(Emitidas(3).rows[0][4].AsFlag());

    // December's normal GPS now asks nothing and takes the 8,93: 121,58 + 324,20 + 38,90 + 94,02.
    d.Pick("cbTIPOFOLHA", "Folha normal");
    d.Fill("dtPgto", "");
    EXPECT_EQ(d.Text("edTotal"), "587,63");
    EXPECT_EQ(d.Text("dtVencimento"), "20/01/2027");
}

TEST_F(GuiasMensaisTela, ThirteenthGpsDueOnTheFridayBeforeASunday) {
    db.Insert("KPXF_EMP_T13SAL", {{"BDCODEMP", 1}, {"BDCODCOL", 2}, {"BDREF13", 202612}, {"BDBINSS13", M("3000,00")},
                                  {"BDINSS13", M("248,60")}});
    FormDriver d = Abre("TfrProcessoGPS");
    d.Fill("edCODEMP", "1").Fill("edReferencia", "112026");
    d.Pick("cbTIPOFOLHA", "13º salário");
    d.Fill("dtPgto", "");
    // 248,60 + 600,00 + 72,00 + 174,00; 20/12/2026 is a Sunday.
    EXPECT_EQ(d.Text("edTotal"), "1.094,60");
    EXPECT_EQ(d.Text("dtVencimento"), "18/12/2026");
}

TEST_F(GuiasMensaisTela, FunRuralGuideOfTheInvoicesAndItsNoteKind) {
    db.Insert("TTERCEIROS", {{"BDCODTER", 7}, {"BDNOMTER", "João Produtor"}, {"BDCPFCNPJTER", "12345678909"}});
    db.Insert("KPXF_EMP_TNFPRODRURAL", {{"BDCODEMP", 1}, {"BDCHAVE", 1}, {"BDREFNF", 202603}, {"BDNOTAFISCAL", "101"},
                                        {"BDCODTER", 7}, {"BDVALNF", M("50000,00")}, {"BDPERCFPASNF", M("1,2")},
                                        {"BDPERCRAT", M("0,1")}, {"BDPERCTERC", M("0,2")}});
    FormDriver d = Abre("TfrProcessoGPSFunRural");
    EXPECT_EQ(d.Form().Caption(), "Guia de previdência social - GPS FunRural");
    d.Fill("edCODEMP", "1").Fill("edReferencia", "032026").Fill("edCHAVE", "101");
    EXPECT_EQ(d.FocusedName(), "cbEmissao");
    d.Pick("cbEmissao", "Compra");
    d.Fill("dtPgto", "");
    EXPECT_EQ(d.Text("edCodRec"), "2607");
    EXPECT_EQ(d.Text("edValor"), "650,00");
    EXPECT_EQ(d.Text("edOutrasEntidades"), "100,00");
    EXPECT_EQ(d.Text("edTotal"), "750,00");
    const std::string texto = Pdf(d);
    EXPECT_THAT(texto, HasSubstr("11 - TOTAL 750,00"));
    EXPECT_EQ(Emitidas(5).rows.size(), 1u);
    EXPECT_EQ(TfrProcessoGPSFunRural::TipoNotaQTZ(1), "____Compra");
    EXPECT_EQ(TfrProcessoGPSFunRural::TipoNotaQTZ(2), "_____Venda");
    EXPECT_EQ(TfrProcessoGPSFunRural::TipoNotaQTZ(0), "_____Todas");
}

TEST_F(GuiasMensaisTela, DarfIrLooseTypeAndTheDarfOfTheMonth) {
    db.Execute("update KPXF_EMP_TFOLHANORMAL set BDDATAPGTOFN = '2026-04-03', BDIRRFFN = 150.25 where BDCODCOL = 2");
    FormDriver d = Abre("TfrProcessoDarfIR");
    EXPECT_EQ(d.Caption("lbReferencia"), "Competência:");
    EXPECT_FALSE(d.Enabled("edCODTCA"));
    d.Fill("edCODEMP", "1").Fill("edReferencia", "042026");
    // The withholding on work income, due the 20th after the payment (Lei 11.196/2005 art. 70 I d):
    // 20/05/2026, a Wednesday.
    EXPECT_EQ(d.Text("edCODIMP"), "561");
    EXPECT_EQ(d.Text("dtVencimento"), "20/05/2026");
    d.Pick("cbTIPOFOLHA", "Folha avulsa");
    EXPECT_TRUE(d.Enabled("edCODTCA"));
    d.Fill("edCODTCA", "3");
    // Back up from the payment date to the payroll type: nothing is computed on the way.
    d.ShiftTab().ShiftTab().ShiftTab();
    d.Pick("cbTIPOFOLHA", "Folha normal");
    EXPECT_FALSE(d.Enabled("edCODTCA"));
    EXPECT_EQ(d.Text("edCODTCA"), "");
    d.Fill("dtPgto", "");
    EXPECT_EQ(d.Text("edCodRec"), "0561");
    EXPECT_EQ(d.Text("edTotal"), "150,25");
    EXPECT_EQ(d.Text("dtVencimento"), "20/05/2026");
    const std::string texto = Pdf(d);
    EXPECT_THAT(texto, HasSubstr("DOCUMENTO DE ARRECADAÇÃO DE RECEITAS FEDERAIS - DARF"));
    EXPECT_THAT(texto, HasSubstr("04 CÓDIGO DA RECEITA 0561"));
    EXPECT_THAT(texto, HasSubstr("10 VALOR TOTAL 150,25"));
    EXPECT_EQ(Emitidas(7).rows.size(), 1u);
}

TEST_F(GuiasMensaisTela, DarfPisAsksForThePostponementOfTwoThousandTwenty) {
    FormDriver d = Abre("TfrProcessoDarfPIS");
    auto& pis = dynamic_cast<TfrProcesso_Imposto_Padrao&>(d.Form()).DaoImposto();
    auto& flag = dynamic_cast<TDarfEmitidosFolhaPISMGR&>(pis).FProrrogacao;
    const std::string pergunta =
        "Conforme ^Portaria 139 de 03/04/2020, em decorrência do ^COVID-19, o   prazo de pagamento da ^Contribuição para o ^PIS "
        "poderá ser postergado.\r\r^Deseja prorrogar o prazo para recolhimento em 23/10/2020?";
    // PIS on the payroll, due the 25th of the next month (MP 2.158-35/2001 art. 18 I): 25/04/2026
    // is a Saturday, so Friday 24.
    d.Fill("edCODEMP", "1").Fill("edReferencia", "032026");
    EXPECT_EQ(d.Text("edCODIMP"), "8301");
    EXPECT_EQ(d.Text("dtVencimento"), "24/04/2026");
    d.Fill("edReferencia", "042020");
    EXPECT_EQ(d.FocusedName(), "cbTIPOFOLHA") << "the payroll type comes before the payment date";
    dialogs.Expect(TMsgDlgType::mtConfirmation, pergunta, mrYes);
    d.Focus("cbTIPOFOLHA").Tab();
    dialogs.VerifyAllShown();
    EXPECT_TRUE(flag);
    dialogs.Expect(TMsgDlgType::mtConfirmation, pergunta, mrNo);
    d.ShiftTab().Tab();
    dialogs.VerifyAllShown();
    EXPECT_FALSE(flag) << "a no after a yes takes it back";
    // Every exit of the combo asks, upwards too.
    dialogs.Expect(TMsgDlgType::mtConfirmation, pergunta, mrNo);
    d.ShiftTab().ShiftTab();
    dialogs.VerifyAllShown();
    d.Fill("edReferencia", "062020").Tab();
    EXPECT_FALSE(flag) << "June asks nothing";
}

// The tax register: the seeded codes load with their document and due day; a union contribution
// is registered; a GPS or DARF tax needs its due day, a day is one of the month, and the SEFIP
// mark goes with the SEFIP document only.
TEST_F(GuiasMensaisTela, TaxRegisterKeepsTheSeededCodesAndRefusesAGuideWithoutItsDueDay) {
    Grant("TfrCadImpostos", TPermissoes::Todas());
    FormDriver d = Abre("TfrCadImpostos");
    EXPECT_EQ(d.Form().Caption(), "Cadastro de impostos");
    d.Fill("edCODIMP", "2100");
    EXPECT_EQ(d.Text("edDESCIMP"), "Empresas em geral - CNPJ");
    EXPECT_EQ(d.Text("edCODREC"), "2100");
    EXPECT_EQ(d.Text("cbDOCARRECADACAO"), "GPS");
    EXPECT_EQ(d.Text("edDIAVENCTO"), "20");
    d.Key('Z', ssCtrl);
    auto linha = [&](int codigo) {
        if (db.QueryValue("select count(*) from TIMPOSTO where BDCODIMP = ?", {codigo}).AsInt32() == 0) return std::string("<nenhum>");
        const DbValue v = db.QueryValue(
            "select BDDESCIMP || '|' || BDCODREC || '|' || BDDOCARRECADACAO || '|' || coalesce(BDDIAVENCTO, 0) || '|' || BDSEFIP "
            "from TIMPOSTO where BDCODIMP = ?",
            {codigo});
        return v.AsString();
    };
    d.Fill("edCODIMP", "900").Fill("edDESCIMP", "Contribuição sindical dos padeiros").Fill("edCODREC", "900");
    d.Pick("cbDOCARRECADACAO", "GPS");
    dialogs.Expect(TMsgDlgType::mtWarning,
                   "Informe o dia de vencimento: a GPS e o DARF vencem nesse dia do mês seguinte ao da competência.");
    d.Key('S', ssCtrl);
    dialogs.VerifyAllShown();
    EXPECT_EQ(linha(900), "<nenhum>");
    const struct {
        const char* documento;
        const char* dia;
        bool sefip;
        const char* aviso;
    } recusas[] = {
        {"DARF", "32", false, "Dia de vencimento inválido: informe um dia de 1 a 31, ou deixe vazio quando o imposto não tem dia fixo."},
        {"GPS", "20", true, "Um código de recolhimento da SEFIP tem o documento SEFIP, e só ele."},
        {"SEFIP", "", false, "Um código de recolhimento da SEFIP tem o documento SEFIP, e só ele."},
    };
    for (const auto& r : recusas) {
        SCOPED_TRACE(r.documento);
        d.Pick("cbDOCARRECADACAO", r.documento).Fill("edDIAVENCTO", r.dia);
        if (d.Checked("ckSEFIP") != r.sefip) d.Click("ckSEFIP");
        dialogs.Expect(TMsgDlgType::mtWarning, r.aviso);
        d.Key('S', ssCtrl);
        dialogs.VerifyAllShown();
        EXPECT_EQ(linha(900), "<nenhum>");
    }
    // A union guide: no fixed day, the issuer types its due date.
    d.Pick("cbDOCARRECADACAO", "GRCS (15)").Fill("edDIAVENCTO", "");
    if (d.Checked("ckSEFIP")) d.Click("ckSEFIP");
    d.Key('S', ssCtrl);
    dialogs.VerifyAllShown();
    EXPECT_EQ(linha(900), "Contribuição sindical dos padeiros|900|15|0|FALSE");
}


// Company 1 posts its payroll from 01/2025 on, chart 7 and history plan 3: a compensation debits
// the INSS to pay (215, "2.1.03.02") and credits the INSS to recover (118, "1.1.08") with history 14.
class CompensacaoGPSTela : public GuiasMensaisTela {
protected:
    CompensacaoGPSTela() {
        Grant("TfrLancamentoCompensacaoGPS", TPermissoes::Todas());
        db.Execute("update TEMPRESAS_REF set BDCODPLAPADRAO = 7, BDCODHIST = 3 where BDCODEMP = 1");
        db.Insert("TINICIO_CONTABILIZACAO", {{"BDCODEMP", 1}, {"BDCODSIS", 2}, {"BDDATA", TDateTime_VEK::FromYmd(2025, 1, 1)}});
        db.Insert("PLANOS_TPLA", {{"BDCODPLAPADRAO", 7}, {"BDCODTPLA", 215}, {"BDCTALON", "2.1.03.02"}, {"BDNOMCTA", "INSS a recolher"}});
        db.Insert("PLANOS_TPLA", {{"BDCODPLAPADRAO", 7}, {"BDCODTPLA", 118}, {"BDCTALON", "1.1.08"}, {"BDNOMCTA", "INSS a recuperar"}});
        db.Insert("TCONF_CONTAS_ONLINE", {{"BDCODEMP", 1}, {"BDSISTEMA", 2}, {"BDREFINICIAL", 202401}, {"BDFORMULA", "COMPGPS"},
                                          {"BDORDEM", 1}, {"BDCONTADEB", 215}, {"BDCONTACRED", 118}, {"BDCODTPHI", 14}});
    }
    // An entry of 1.000,00 at 30 % for the competence typed, deducted from the months given.
    FormDriver& Digita(FormDriver& d, const char* competencia, const char* inicial, const char* final) {
        d.Fill("edCODEMP", "1").Fill("edCHAVE", "0").Fill("edREFCGPS", competencia).Fill("edREFINICGPS", inicial);
        return d.Fill("edREFFIMCGPS", final).Fill("edPERCGPS", "30").Fill("edVALDESCCGPS", "1000,00");
    }
    // "entry | date | debit | credit | history | amount | complement" of the compensation postings.
    std::vector<std::string> Lancamentos() {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        const DbRows lidos = t.Query(
            "select O.BDCHAVECOMP, L.BDDATA, L.BDDEBITO, L.BDCREDITO, L.BDCODTPHI, L.BDVALOR, L.BDCOMPL from KQMB_EMPRESAS_TLAN L "
            "left join TOL_KPXF_EMP_TCOMPGP O on O.BDCODEMP = L.BDCODEMP and O.BDCHAVELAN = L.BDCHAVE where L.BDTRANSACAO = 200 "
            "order by L.BDCHAVE");
        std::vector<std::string> linhas;
        for (const DbRow& l : lidos.rows)
            linhas.push_back(l[0].AsString() + " | " + l[1].AsDate().GetParseToStr(FmtDate) + " | " + l[2].AsString() + " | " +
                             l[3].AsString() + " | " + l[4].AsString() + " | " + l[5].AsCurrency().ToString(2) + " | " +
                             l[6].AsString());
        return linhas;
    }
    int Conta(const std::string& tabela) { return db.QueryValue("select count(*) from " + tabela).AsInt32(); }
};

// Saved, the entry takes the next key and its posting in the same save, tied to that key; the
// accounting button shows it; a 13th-salary entry is kept as its year followed by 13, posted in
// December, and loads back as a year.
TEST_F(CompensacaoGPSTela, AnEntryIsSavedWithItsPostingUnderItsKey) {
    FormDriver d = Abre("TfrLancamentoCompensacaoGPS");
    EXPECT_EQ(d.Form().Caption(), "Lançamento de compensação de GPS");
    Digita(d, "022026", "012026", "022026").Key('S', ssCtrl);
    dialogs.VerifyAllShown();
    EXPECT_EQ(db.QueryValue("select BDREFCGPS from KPXF_EMP_TLANCCOMPGPS where BDCODEMP = 1 and BDCHAVE = 1").AsInt32(), 202602);
    EXPECT_THAT(Lancamentos(), ::testing::ElementsAre(
                                   "1 | 28/02/2026 | 2.1.03.02 | 1.1.08 | 14 | 1.000,00 | Compensação de GPS da competência 02/2026"));

    d.Check("ck13", true);
    EXPECT_EQ(d.Caption("lbREFCGPS"), "Ano:");
    Digita(d, "2025", "122025", "122025").Fill("edVALDESCCGPS", "250,00").Key('S', ssCtrl);
    dialogs.VerifyAllShown();
    EXPECT_EQ(db.QueryValue("select BDREFCGPS from KPXF_EMP_TLANCCOMPGPS where BDCODEMP = 1 and BDCHAVE = 2").AsInt32(), 202513);
    EXPECT_EQ(Lancamentos().back(), "2 | 31/12/2025 | 2.1.03.02 | 1.1.08 | 14 | 250,00 | Compensação de GPS da competência 13/2025");

    d.Close();
    d = Abre("TfrLancamentoCompensacaoGPS");
    d.Fill("edCODEMP", "1").Fill("edCHAVE", "1");
    EXPECT_FALSE(d.Get<TCheckBox>("ck13").Checked());
    EXPECT_EQ(d.Text("edREFCGPS"), "02/2026");
    d.Fill("edCHAVE", "2");
    EXPECT_TRUE(d.Get<TCheckBox>("ck13").Checked());
    EXPECT_EQ(d.Caption("lbREFCGPS"), "Ano:");
    EXPECT_EQ(d.Text("edREFCGPS"), "2025");
    EXPECT_TRUE(d.Enabled("spOnline"));
    std::vector<std::string> vistos;
    modals.On("TfrConsultaContabilizacao", [&](FormDriver& c) {
        const auto& grade = c.Get<TStringGrid>("sgLancamentos");
        for (int linha = 1; linha < grade.RowCount(); ++linha) vistos.push_back(grade.Cells(7, linha));
        c.Close();
    });
    d.Click("spOnline");
    EXPECT_THAT(vistos, ::testing::ElementsAre("250,00"));

    // Changed, the entry posts anew in place of its earlier posting.
    d.Fill("edVALDESCCGPS", "300,00").Key('S', ssCtrl);
    dialogs.VerifyAllShown();
    EXPECT_EQ(Lancamentos().size(), 2u);
    EXPECT_EQ(Lancamentos().back(), "2 | 31/12/2025 | 2.1.03.02 | 1.1.08 | 14 | 300,00 | Compensação de GPS da competência 13/2025");
}

// The posting is part of the save: refused by the accounting, the entry is not saved and the
// clerk is told why; refused by the database, no entry and no tie are left behind.
TEST_F(CompensacaoGPSTela, AnEntryWhosePostingFailsIsNotSaved) {
    db.Execute("delete from TCONF_CONTAS_ONLINE");
    FormDriver d = Abre("TfrLancamentoCompensacaoGPS");
    Digita(d, "022026", "012026", "022026");
    dialogs.Expect(TMsgDlgType::mtWarning,
                   "Contabilização on-line: não há conta de débito nem de crédito configurada para a compensação de GPS (COMPGPS) "
                   "da empresa 1 em 02/2026!");
    d.Key('S', ssCtrl);
    dialogs.VerifyAllShown();
    EXPECT_EQ(Conta("KPXF_EMP_TLANCCOMPGPS"), 0);

    db.Insert("TCONF_CONTAS_ONLINE", {{"BDCODEMP", 1}, {"BDSISTEMA", 2}, {"BDREFINICIAL", 202401}, {"BDFORMULA", "COMPGPS"},
                                      {"BDORDEM", 1}, {"BDCONTADEB", 215}, {"BDCONTACRED", 118}, {"BDCODTPHI", 14}});
    db.Execute("create exception PM_SEM_CONTABIL 'contabilidade fechada'");
    db.Execute("create trigger PM_SEM_CONTABIL_TRG for KQMB_EMPRESAS_TLAN before insert as begin exception PM_SEM_CONTABIL; end");
    dialogs.ExpectStart(TMsgDlgType::mtError, "O registro não foi gravado: ");
    d.Key('S', ssCtrl);
    dialogs.VerifyAllShown();
    EXPECT_EQ(Conta("KPXF_EMP_TLANCCOMPGPS"), 0);
    EXPECT_EQ(Conta("TOL_KPXF_EMP_TCOMPGP"), 0);
    dialogs.Expect(TMsgDlgType::mtConfirmation, "O registro foi alterado. Deseja gravar as alterações?", mrNo);
    d.Close();
    dialogs.VerifyAllShown();
}

// The deduction months may not pass the competence, nor the last come before the first; the
// DCTFWeb notice is given for a competence from the company's DCTFWeb start in production,
// unless a process covers its contributions.
TEST_F(CompensacaoGPSTela, MonthRulesAndTheDctfWebNotice) {
    FormDriver d = Abre("TfrLancamentoCompensacaoGPS");
    d.Fill("edCODEMP", "1").Fill("edCHAVE", "0").Fill("edREFCGPS", "022026");
    dialogs.Expect(TMsgDlgType::mtWarning, "O mês inicial deve ser menor ou igual a referência!");
    d.Fill("edREFINICGPS", "032026");
    dialogs.VerifyAllShown();
    EXPECT_EQ(d.FocusedName(), "edREFINICGPS");
    d.Fill("edREFINICGPS", "022026");
    dialogs.Expect(TMsgDlgType::mtWarning, "O mês final deve ser menor ou igual a referência e maior ou igual ao mês inicial!");
    d.Fill("edREFFIMCGPS", "012026");
    dialogs.VerifyAllShown();
    EXPECT_EQ(d.FocusedName(), "edREFFIMCGPS");
    d.Fill("edREFFIMCGPS", "022026").Fill("edVALDESCCGPS", "100,00").Key('S', ssCtrl);
    dialogs.VerifyAllShown();
    EXPECT_EQ(Conta("KPXF_EMP_TLANCCOMPGPS"), 1);

    db.Insert("KPX_ESOCIAL_TFASEAMENTO", {{"BDCODEMP", 1}, {"BDOPCAOESOCIAL", 1}, {"BDREFINIDCTFWEB", 202110}});
    FormDriver n = Abre("TfrLancamentoCompensacaoGPS");
    n.Fill("edCODEMP", "1").Fill("edCHAVE", "0");
    dialogs.ExpectStart(TMsgDlgType::mtInformation, "^Para empresas em ^Produção - ^Real, a partir da 4ª fase do ^eSocial");
    n.Fill("edREFCGPS", "022026");
    dialogs.VerifyAllShown();
    EXPECT_EQ(n.FocusedName(), "edREFCGPS");
    db.Insert("TPROCESSO_JUDADM", {{"BDCODEMP", 1}, {"BDCODPROC", 1}, {"BDREFINIPROCESSO", 202501}});
    db.Insert("TPROCESSO_JUDADM_ITEM", {{"BDCODEMP", 1}, {"BDCODPROC", 1}, {"BDSEQ", 1}, {"BDCODEVT", 2}, {"BDCODOBJ", 1}});
    n.Fill("edREFCGPS", "032026");
    dialogs.VerifyAllShown();
    EXPECT_TRUE(dynamic_cast<TfrLancamentoCompensacaoGPS&>(n.Form()).FProcObjNaoIncid);
}

// The employees' GRCS of March: 1.621,00 / 30 = 54,03 and 3.000,00 / 30 = 100,00 of the two who
// authorised it (the apprentice did not): 154,03, with 1,50 of interest and 3,08 of fine 158,61.
TEST_F(GuiasMensaisTela, GrcsReportPrintsTheTypedInterestFineDatesAndKind) {
    Grant("TfrRelatorioGRCS", TPermissoes::Todas());
    db.Insert("KPX_BASE_TSINDTRAB", {{"BDCODSINTRAB", 10}, {"BDDESCSINTRAB", "Sindicato dos Metalúrgicos"},
                                     {"BDCNPJSINTRAB", "11444777000161"}});
    for (const auto& [col, autorizou] : {std::pair{1, "TRUE"}, {2, "TRUE"}, {3, "FALSE"}})
        db.Insert("KPX_EMP_TCOL_VINC", {{"BDCODEMP", 1}, {"BDCODCOL", col}, {"BDREFCOL", 202001}, {"BDCODSINTRAB", 10},
                                        {"BDAUTCONTRSIND", autorizou}});
    FormDriver d = Abre("TfrRelatorioGRCS");
    EXPECT_EQ(d.Text("cbTIPOGRCS"), "Empresa");
    EXPECT_FALSE(d.Enabled("cbTipoContribuicao"));
    d.Pick("cbTIPOGRCS", "Colaboradores");
    EXPECT_TRUE(d.Enabled("cbTipoContribuicao"));
    EXPECT_TRUE(d.Enabled("edCODCOLCON"));
    d.Fill("edCODEMP", "1").Focus("cbTIPOGRCS");
    EXPECT_EQ(d.Form().Caption(), "GRCS da empresa 1 - ^Metalúrgica ^Alfa");
    d.Pick("cbTipoContribuicao", "Contribuição assistencial");
    d.Fill("edREFERENCIA", "032026").Fill("edDataVencimento", "30042026").Fill("edDataPagamento", "05052026");
    d.Fill("edJuros", "1,50").Fill("edMulta", "3,08");
    std::string nome;
    const std::string texto = Pdf(d, &nome);
    EXPECT_EQ(nome, "E00001_GRCS_032026.pdf");
    for (const char* visto : {"GRCSU - GUIA DE RECOLHIMENTO DA CONTRIBUIÇÃO SINDICAL URBANA", "Contribuição assistencial",
                              "1 - Metalúrgica Alfa", "10 - Sindicato dos Metalúrgicos", "CNPJ 11.444.777/0001-61",
                              "COMPETÊNCIA 03/2026", "VENCIMENTO 30/04/2026", "DATA DE PAGAMENTO 05/05/2026",
                              "VALOR DA CONTRIBUIÇÃO 154,03", "JUROS 1,50", "MULTA 3,08", "VALOR TOTAL 158,61"})
        EXPECT_THAT(texto, HasSubstr(visto));
}

// A date the report cannot use is told as the date edit tells it, the field focused; a month
// with no guide says there is nothing to print.
TEST_F(GuiasMensaisTela, GrcsReportTellsTheDateItCannotUse) {
    Grant("TfrRelatorioGRCS", TPermissoes::Todas());
    FormDriver d = Abre("TfrRelatorioGRCS");
    d.Fill("edCODEMP", "1");
    dialogs.Expect(TMsgDlgType::mtInformation, "Informe a competência.");
    d.Click("spPreviaImpressao");
    dialogs.VerifyAllShown();
    EXPECT_EQ(d.FocusedName(), "edREFERENCIA");
    d.Fill("edREFERENCIA", "032026").Type("edDataPagamento", "31022026");
    dialogs.Expect(TMsgDlgType::mtInformation, "Data inválida!");
    d.Click("spPreviaImpressao");
    dialogs.VerifyAllShown();
    EXPECT_EQ(d.FocusedName(), "edDataPagamento");
    d.Type("edDataPagamento", " ").Fill("edREFERENCIA", "022026");
    dialogs.Expect(TMsgDlgType::mtInformation, "Não há dados a serem impressos!");
    d.Click("spPreviaImpressao");
    dialogs.VerifyAllShown();
}

// The tasks run the GPS, DARF and GRCS screens unattended, in their order: created and never
// shown, the fields set, the competence's and the payment date's exits called, the PDF written;
// nothing is asked, the guides are kept and the files are where the task said.
TEST_F(GuiasMensaisTela, GuideScreensRunUnattendedInTheTasksOrder) {
    db.Execute("update KPXF_EMP_TFOLHANORMAL set BDDATAPGTOFN = '2026-04-03', BDIRRFFN = 150.25 where BDCODCOL = 2");
    db.Insert("KPX_BASE_TSINDTRAB", {{"BDCODSINTRAB", 10}, {"BDDESCSINTRAB", "Sindicato dos Metalúrgicos"}});
    for (int col : {1, 2})
        db.Insert("KPX_EMP_TCOL_VINC", {{"BDCODEMP", 1}, {"BDCODCOL", col}, {"BDREFCOL", 202001}, {"BDCODSINTRAB", 10},
                                        {"BDAUTCONTRSIND", "TRUE"}});
    const struct {
        const char* tela;
        const char* referencia;
        int tipo;
        const char* total;
    } tarefas[] = {{"TfrProcessoGPS", "032026", 1, "1962,76"},
                   {"TfrProcessoDarfIR", "042026", 7, "150,25"},
                   {"TfrProcessoGRCS", "032026", 9, "154,03"}};
    for (const auto& tarefa : tarefas) {
        SCOPED_TRACE(tarefa.tela);
        auto* tela = dynamic_cast<TfrProcesso_Imposto_Padrao*>(classes.CreateInstance(tarefa.tela, app.get()));
        ASSERT_NE(tela, nullptr);
        tela->FProcessoRoboSemDlg = true;
        tela->FDirProcessoRoboSemDlg = pasta.string();
        tela->edCODEMP->SetText("1");
        tela->edReferencia->SetText(tarefa.referencia);
        tela->edReferenciaExit(nullptr);
        tela->dtPgtoExit(nullptr);
        ASSERT_EQ(tela->Guias().size(), 1u);
        tela->spExportaPDFClick(nullptr);
        const DbRows kept = Emitidas(tarefa.tipo);
        ASSERT_EQ(kept.rows.size(), 1u);
        EXPECT_EQ(kept.rows[0][2].AsCurrency(), M(tarefa.total));
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(pasta), std::filesystem::directory_iterator()), 1);
        std::filesystem::remove_all(pasta);
        std::filesystem::create_directories(pasta);
        app->DestroyComponent(tela);
    }
    dialogs.VerifyAllShown();
}

// A task runs each guide by its values, as `paymodule run` does: a competence with guides ends
// concluded with their PDF and the guide kept; one without guides, or whose guides are all below
// the minimum, is refused with the reason as a warning, nothing printed.
TEST_F(GuiasMensaisTela, AnUnattendedGuideRunConcludesWithItsFileOrSaysWhyNot) {
    db.Execute("update KPXF_EMP_TFOLHANORMAL set BDDATAPGTOFN = '2026-04-03', BDIRRFFN = 150.25 where BDCODCOL = 2");
    // April: the apprentice alone on 20,00: 1,50 + 20 % 4,00 + 2,4 % 0,48 + 5,8 % 1,16 = 7,14,
    // below the GPS minimum of 10,00
    db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", 1}, {"BDCODCOL", 3}, {"BDREFFN", 202604}, {"BDBINSSFN", M("20,00")},
                                        {"BDINSSFN", M("1,50")}, {"BDSALFAMFN", M("0")}, {"BDSALBASEFN", M("20,00")}});
    constexpr const char* kSemGuias = "Não há guias para a competência informada.";
    const struct {
        const char* tela;
        const char* referencia;
        int tipo;
        const char* total;     // of the guide issued (nullptr: none is)
        const char* recusa;    // the warning of a refused run
    } casos[] = {
        // by hand (fixture): 445,18 + 1.124,20 + 134,90 + 326,02 - 67,54 = 1.962,76
        {"TfrProcessoGPS", "202603", 1, "1962,76", nullptr},
        // the IRRF withheld from the pay of 03/04/2026: its month is the DARF's
        {"TfrProcessoDarfIR", "202604", 7, "150,25", nullptr},
        {"TfrProcessoGPS", "202605", 1, nullptr, kSemGuias},
        {"TfrProcessoDarfIR", "202603", 7, nullptr, kSemGuias},
        {"TfrProcessoGPS", "202604", 1, nullptr, "Não há dados a serem impressos!"},
        // the other guides of the same base, on a competence without payroll
        {"TfrProcessoDarfPIS", "202605", 0, nullptr, kSemGuias},
        {"TfrProcessoGPSContratante", "202605", 0, nullptr, kSemGuias},
        {"TfrProcessoGPSFunRural", "202605", 0, nullptr, kSemGuias},
        {"TfrProcessoGRCS", "202605", 0, nullptr, kSemGuias},
        {"TfrProcessoCarneGPS", "202605", 0, nullptr, kSemGuias},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.tela) + " " + c.referencia);
        std::filesystem::remove_all(pasta);
        std::filesystem::create_directories(pasta);
        TUnattendedRun run(*app, nlohmann::ordered_json{{"cod_empresa", 1}, {"referencia", c.referencia},
                                                        {"diretorio_rel", pasta.string()}});
        const TUnattendedOutcome fim = run.Run(c.tela);
        std::vector<std::pair<TTipoInconsistencia, std::string>> avisos;
        for (const auto& o : fim.occurrences)
            if (o.tipo != TTipoInconsistencia::Informativo) avisos.emplace_back(o.tipo, o.texto);
        const auto arquivos = std::distance(std::filesystem::directory_iterator(pasta), std::filesystem::directory_iterator());
        if (c.total != nullptr) {
            EXPECT_TRUE(fim.concluded);
            EXPECT_TRUE(avisos.empty()) << avisos.front().second;
            EXPECT_EQ(fim.arquivos.size(), 1u);
            EXPECT_EQ(arquivos, 1);
            Transaction t(db.Context().Connection(), db.Context().ReadOptions());
            EXPECT_EQ(t.Query("select BDTOTAL from TDARFPADRAO where BDTIPOGUIA = ? and BDABAIXOMINIMO = 'FALSE'", {c.tipo})
                          .rows.at(0)[0]
                          .AsCurrency(),
                      M(c.total));
        } else {
            EXPECT_FALSE(fim.concluded);
            EXPECT_EQ(avisos, (std::vector<std::pair<TTipoInconsistencia, std::string>>{{TTipoInconsistencia::Atencao, c.recusa}}));
            EXPECT_EQ(arquivos, 0);
        }
    }
    // the April guide below the minimum is kept for the next competence
    const DbRows abril = Emitidas(1);
    ASSERT_EQ(abril.rows.size(), 2u);
    EXPECT_EQ(abril.rows[1][2].AsCurrency(), M("7,14"));
    EXPECT_EQ(abril.rows[1][4].AsString(), "TRUE");
}

// The detailed consult, opened from the entry's key, lists the company's entries with what is
// left to compensate and, for the one selected, what the guides took; deleting an entry there
// takes its postings along and leaves the others'.
TEST_F(CompensacaoGPSTela, TheDetailedConsultShowsWhatIsLeftAndDeletesWithThePostings) {
    Grant("TfrConsultaCompensacaoGPSDet", TPermissoes::Todas());
    FormDriver d = Abre("TfrLancamentoCompensacaoGPS");
    Digita(d, "022026", "012026", "022026").Key('S', ssCtrl);
    Digita(d, "032026", "032026", "032026").Fill("edVALDESCCGPS", "400,00").Key('S', ssCtrl);
    dialogs.VerifyAllShown();
    ASSERT_EQ(Lancamentos().size(), 2u);
    db.Insert("KPXF_EMP_TCOMPENSACAO_GPS", {{"BDCODEMP", 1}, {"BDREFGPS", 202603}, {"BDSEQUENCIA", 1}, {"BDVALCOMPENSACAO", M("300")}});
    modals.On("TfrConsultaCompensacaoGPSDet", [&](FormDriver& c) {
        const std::vector<std::string> linhas = LinhasDaGrade(c.Form());
        ASSERT_EQ(linhas.size(), 2u);
        EXPECT_THAT(linhas[0], HasSubstr("1 | 02/2026 | "));
        EXPECT_THAT(linhas[0], HasSubstr(" | 1.000,00 | 700,00 | "));
        EXPECT_THAT(linhas[1], HasSubstr(" | 400,00 | 400,00 | "));
        c.SelectCell("grGrid_Padrao_VEK", 0, 1);
        EXPECT_THAT(LinhasDaGrade(c.Form(), "grGridAggregate"), ::testing::ElementsAre(HasSubstr("300,00")));
        c.SelectCell("grGrid_Padrao_VEK", 0, 2);
        EXPECT_THAT(LinhasDaGrade(c.Form(), "grGridAggregate"), ::testing::IsEmpty());
        dialogs.Expect(TMsgDlgType::mtConfirmation, "Confirma a exclusão do registro?", mrYes);
        c.Click("spExcluir");
        dialogs.VerifyAllShown();
        EXPECT_EQ(LinhasDaGrade(c.Form()).size(), 1u);
        c.Close();
    });
    d.Fill("edCODEMP", "1").Focus("edCHAVE").Key(VK_F9);
    EXPECT_EQ(Conta("KPXF_EMP_TLANCCOMPGPS"), 1);
    EXPECT_THAT(Lancamentos(), ::testing::ElementsAre(HasSubstr("1 | 28/02/2026 | ")));
    EXPECT_EQ(Conta("TOL_KPXF_EMP_TCOMPGP"), 1);
}

// The employees' GRCS takes a typed due date only for a tax without a fixed due day paid with a
// union guide (documents 15 to 18); the guide then falls due on it.
TEST_F(GuiasMensaisTela, GrcsDueDateIsTypedOnlyForATaxWithoutRuleOfItsOwn) {
    db.Insert("KPX_BASE_TSINDTRAB", {{"BDCODSINTRAB", 10}, {"BDDESCSINTRAB", "Sindicato dos Metalúrgicos"}});
    db.Insert("KPX_EMP_TCOL_VINC", {{"BDCODEMP", 1}, {"BDCODCOL", 2}, {"BDREFCOL", 202001}, {"BDCODSINTRAB", 10},
                                    {"BDAUTCONTRSIND", "TRUE"}});
    const struct {
        int imposto, dia, documento;
        bool digitado;
    } casos[] = {{7, 10, 15, false}, {8, 0, 16, true}, {9, 0, 3, false}, {11, 0, 18, true}, {12, 0, 19, false}};
    for (const auto& c : casos)
        db.Insert("TIMPOSTO", {{"BDCODIMP", c.imposto}, {"BDDESCIMP", "GRCS"}, {"BDDIAVENCTO", c.dia}, {"BDDOCARRECADACAO", c.documento}});
    FormDriver d = Abre("TfrProcessoGRCS");
    d.Fill("edCODEMP", "1");
    for (const auto& c : casos) {
        d.Fill("edCODIMP", std::to_string(c.imposto));
        EXPECT_EQ(d.Enabled("dtVencimento"), c.digitado) << c.imposto;
    }
    d.Fill("edCODIMP", "8").Fill("dtVencimento", "15042026").Fill("edReferencia", "032026").Fill("dtPgto", "");
    EXPECT_EQ(d.Text("edTotal"), "100,00");
    EXPECT_EQ(d.Text("dtVencimento"), "15/04/2026");
}

constexpr const char* kBancoDoFilho = "PM_COMPENSACAO_GPS_BANCO";
constexpr const char* kNoMeio = "compensacao-pela-metade";
constexpr const char* kFim = "compensacao-gravada";

// The child: with its database set, this binary saves a compensation entry as a clerk does; the
// posting's insert waits on the row the child itself holds, and the child tells it got there.
TEST(CompensacaoGPSFilho, GravaOLancamento) {
    const char* banco = std::getenv(kBancoDoFilho);
    if (banco == nullptr) GTEST_SKIP() << "the child of the interruption test";
    const ConnectionSettings settings = test::ChildSettings(banco);
    test::MidwayHold parada(settings, kNoMeio);
    test::ChildScreenHost filho(settings, {.usuario = {1, "Suporte", true}, .units = GuiasMensaisUnits()});
    FormDriver d(*dynamic_cast<TForm*>(filho.classes.CreateInstance("TfrLancamentoCompensacaoGPS", filho.app.get())));
    d.Form().Show();
    d.Fill("edCODEMP", "1").Fill("edCHAVE", "0").Fill("edREFCGPS", "022026").Fill("edREFINICGPS", "012026");
    d.Fill("edREFFIMCGPS", "022026").Fill("edVALDESCCGPS", "1000,00").Key('S', ssCtrl);
    parada.Release();
    std::cout << kFim << std::endl;
}

// Killed between the entry's insert and its posting's, the save leaves neither behind.
TEST_F(CompensacaoGPSTela, KilledWhileSavingLeavesNeitherEntryNorPosting) {
    test::MidwayHold::Prepare(db);
    db.Execute("create trigger T_ESPERA for KQMB_EMPRESAS_TLAN before insert as declare x bigint; begin "
               "x = gen_id(G_PROGRESSO, 1); update T_TRAVA set ID = ID; end");
    db.CloseContext();
    test::ChildProcess processo(std::filesystem::read_symlink("/proc/self/exe").string(), {"--gtest_filter=CompensacaoGPSFilho.*"},
                                {{"HOME=" + db.Folder().string(), std::string(kBancoDoFilho) + "=" + db.Path(),
                                  test::SeparateEngineLock()}});
    ASSERT_TRUE(test::MidwayHold::KillAt(processo, kNoMeio, kFim));
    EXPECT_EQ(Conta("KPXF_EMP_TLANCCOMPGPS"), 0);
    EXPECT_EQ(Conta("KQMB_EMPRESAS_TLAN"), 0);
    EXPECT_EQ(Conta("TOL_KPXF_EMP_TCOMPGP"), 0);
}


// The employees' GRCS shows its progress window while it calculates; a person who cancels it
// there stops the run before any guide is computed, and the window goes when the run ends.
TEST_F(GuiasMensaisTela, GrcsCalculationShowsItsProgressAndCanBeCancelled) {
    db.Insert("KPX_BASE_TSINDTRAB", {{"BDCODSINTRAB", 10}, {"BDDESCSINTRAB", "Sindicato dos Metalúrgicos"}});
    for (int col : {1, 2})
        db.Insert("KPX_EMP_TCOL_VINC", {{"BDCODEMP", 1}, {"BDCODCOL", col}, {"BDREFCOL", 202001}, {"BDCODSINTRAB", 10},
                                        {"BDAUTCONTRSIND", "TRUE"}});
    FormDriver d = Abre("TfrProcessoGRCS");
    auto& tela = dynamic_cast<TfrProcesso_Imposto_Padrao&>(d.Form());
    std::vector<std::string> vistos;
    bool cancelar = true;
    app->SetHostPump([&] {
        for (TForm* f : app->OpenForms())
            if (auto* janela = dynamic_cast<TfrStatusProcesso*>(f)) {
                vistos.push_back(janela->Texto(0) + " " + std::to_string(janela->Posicao(0)));
                if (cancelar) janela->Cancela();
            }
    });
    d.Fill("edCODEMP", "1").Fill("edReferencia", "032026").Fill("dtPgto", "");
    EXPECT_THAT(vistos, ::testing::ElementsAre("Calculando GRCS 50"));
    EXPECT_TRUE(tela.Guias().empty()) << "cancelled before the calculation";
    cancelar = false;
    vistos.clear();
    d.Fill("dtPgto", "");
    EXPECT_THAT(vistos, ::testing::ElementsAre("Calculando GRCS 50"));
    ASSERT_EQ(tela.Guias().size(), 1u);
    EXPECT_EQ(d.Text("edTotal"), "154,03");
    for (TForm* f : app->OpenForms()) EXPECT_EQ(dynamic_cast<TfrStatusProcesso*>(f), nullptr) << "the window is gone";
    app->SetHostPump({});
}

// The GPS 2631 of what company 1 withheld in March from its providers: Beta (501) invoiced
// 1.000,00 (110,00), 90,90 (9,999: waived) and 2.345,67 (258,0237): 368,02; Gama (502) 4.000,00:
// 440,00; the works centre 77 5.000,00: 550,00. A participant typed before switching to the cost
// centre no longer narrows the invoices: only the enabled field filters.
TEST_F(GuiasMensaisTela, ContractorsGpsOfTheWithheldElevenPerCent) {
    db.Insert("TTERCEIROS", {{"BDCODTER", 501}, {"BDNOMTER", "Serviços Beta Ltda"}, {"BDCPFCNPJTER", "11444777000161"}});
    db.Insert("TTERCEIROS", {{"BDCODTER", 502}, {"BDNOMTER", "Limpeza Gama Ltda"}, {"BDCPFCNPJTER", "34028316000103"}});
    db.Insert("CENTROS_TPCC", {{"BDCODCENTRO", 1}, {"BDCODTPCC", 77}, {"BDNOMCTA", "Obra Centro"}});
    db.Insert("KPX_BASE_TCUSTOM", {{"BDCODCENTRO", 1}, {"BDCODTPCC", 77}, {"BDCNPJTOM", "12345678000195"}});
    const struct {
        int chave, tipo, terceiro;
        const char *nota, *valor;
    } notas[] = {{1, 0, 501, "10", "1000,00"}, {2, 0, 501, "11", "90,90"}, {3, 0, 501, "12", "2345,67"},
                 {4, 0, 502, "20", "4000,00"}, {5, 1, 0, "30", "5000,00"}};
    for (const auto& n : notas)
        db.Insert("KPXF_EMP_TNFCONT", {{"BDCODEMP", 1}, {"BDCHAVE", n.chave}, {"BDREFNF", 202603}, {"BDNOTAFISCAL", n.nota},
                                       {"BDTIPONF", n.tipo}, {"BDCODTER", n.terceiro == 0 ? DbValue() : DbValue(n.terceiro)},
                                       {"BDCODCENTRO", n.tipo == 1 ? DbValue(1) : DbValue()},
                                       {"BDCODTPCC", n.tipo == 1 ? DbValue(77) : DbValue()}, {"BDVALNF", M(n.valor)}});
    FormDriver d = Abre("TfrProcessoGPSContratante");
    EXPECT_EQ(d.Text("cbTipoNF"), "Participante/Contratante");
    EXPECT_TRUE(d.Enabled("edCODTER"));
    EXPECT_FALSE(d.Enabled("edCODTPCC"));
    d.Fill("edCODEMP", "1").Fill("edReferencia", "032026").Fill("edCODTER", "501").Fill("dtPgto", "");
    auto& tela = dynamic_cast<TfrProcesso_Imposto_Padrao&>(d.Form());
    ASSERT_EQ(tela.Guias().size(), 1u);
    EXPECT_EQ(d.Text("edCodRec"), "2631");
    EXPECT_EQ(d.Text("edIdentificador"), "11.444.777/0001-61");
    EXPECT_EQ(d.Text("edValor"), "368,02");
    EXPECT_EQ(d.Text("dtVencimento"), "20/04/2026");

    d.Fill("edCODTER", "").Fill("dtPgto", "");
    ASSERT_EQ(tela.Guias().size(), 2u) << "one guide per participant";
    EXPECT_EQ(tela.Guias()[1].valor, M("440,00"));

    // The fault: the participant stays in its disabled field and must not narrow the centre's guide.
    d.Fill("edCODTER", "501");
    d.Pick("cbTipoNF", "Centro de custo");
    EXPECT_FALSE(d.Enabled("edCODTER"));
    EXPECT_TRUE(d.Enabled("edCODTPCC"));
    d.Fill("edCODTPCC", "77").Fill("dtPgto", "");
    ASSERT_EQ(tela.Guias().size(), 1u);
    EXPECT_EQ(d.Text("edValor"), "550,00");
    EXPECT_EQ(d.Text("edIdentificador"), "12.345.678/0001-95");
    const std::string texto = Pdf(d);
    EXPECT_THAT(texto, HasSubstr("3 - CÓDIGO DE PAGAMENTO 2631"));
    EXPECT_THAT(texto, HasSubstr("11 - TOTAL 550,00"));
    const DbRows kept = Emitidas(11);
    ASSERT_EQ(kept.rows.size(), 1u);
    EXPECT_EQ(kept.rows[0][2].AsCurrency(), M("550,00"));

    // One invoice below the retention's minimum: no guide, and the list says why.
    d.Pick("cbTipoNF", "Participante/Contratante");
    d.Fill("edNotaFiscal", "11").Fill("edCODTER", "501");
    dialogs.ExpectList({"Empresa: 1 - Participante 501: nenhuma nota fiscal da competência atinge a retenção mínima de R$ 10,00.",
                        "Não há guias para a competência informada."});
    d.Fill("dtPgto", "");
    dialogs.VerifyAllShown();
    EXPECT_TRUE(tela.Guias().empty());

    // The task's run, unattended: the first kind, no invoice, every participant.
    auto* tarefa = dynamic_cast<TfrProcesso_Imposto_Padrao*>(classes.CreateInstance("TfrProcessoGPSContratante", app.get()));
    ASSERT_NE(tarefa, nullptr);
    tarefa->FProcessoRoboSemDlg = true;
    tarefa->FDirProcessoRoboSemDlg = pasta.string();
    tarefa->edCODEMP->SetText("1");
    tarefa->edReferencia->SetText("032026");
    tarefa->edReferenciaExit(nullptr);
    tarefa->dtPgtoEnter(nullptr);
    tarefa->dtPgtoExit(nullptr);
    ASSERT_EQ(tarefa->Guias().size(), 2u);
    tarefa->spExportaPDFClick(nullptr);
    EXPECT_EQ(Emitidas(11).rows.size(), 3u) << "the centre's guide and the two participants'";
    app->DestroyComponent(tarefa);
}

// The RAIS of 2025 of company 1 "Metalúrgica Alfa": Ana (1), with the company all year, a raise
// from 3.000,00 to 3.300,00 in July, a leave run over from December 2024 and one of 15 days in May,
// a RAIS sheet row of March (200,00 more, a gratification of 500,00, a day's union contribution of
// 100,00 and the union fee of 30,00), 10,5 overtime hours in March, her 13th advance of 1.650,00
// and 13th of 3.300,00; Bruno (2), from 02/06 to 15/10, dismissed without cause, whose
// termination reached the RAIS sheet (1.000,00 of October, notice 2.000,00, indemnified vacation
// 888,89, FGTS fine 640,00) and who has no PIS. A contributor and one dismissed in 2024 are not
// declared.
class RaisTela : public GuiasMensaisTela {
protected:
    RaisTela() {
        Grant("TfrRelatorioAnualRais", TPermissoes::Todas());
        db.Execute("update TEMPRESAS_REF set BDLOGREMP = 'Rua', BDENDEMP = 'das Indústrias', BDNUMEMP = '100', "
                   "BDBAIEMP = 'Centro', BDCEPEMP = '01001-000', BDCODCNAE = 2539001, BDCODNATJUR = 2062 where BDCODEMP = 1");
        db.Insert("KPX_BASE_TSINDTRAB", {{"BDCODSINTRAB", 10}, {"BDDESCSINTRAB", "Sindicato dos Metalúrgicos"},
                                         {"BDCNPJSINTRAB", "11444777000161"}});
        const auto d = [](int a, int m, int dia) { return TDateTime_VEK::FromYmd(a, m, dia); };
        const struct {
            int col;
            const char *nome, *cpf, *pis;
            TDateTime_VEK admissao;
            int categoria;
        } pessoas[] = {{1, "Ana Souza", "52998224725", "12345678901", d(2024, 3, 1), 0},
                       {2, "Bruno Lima", "11144477735", nullptr, d(2025, 6, 2), 0},
                       {4, "Carla Sócia", "39053344705", "10987654321", d(2020, 1, 2), 722},
                       {5, "Dario Antigo", "24843803480", "10101010101", d(2019, 1, 2), 0}};
        for (const auto& p : pessoas) {
            db.Insert("KPX_EMP_TCOLCON", {{"BDCODEMP", 1}, {"BDCODCOL", p.col}, {"BDCPFCOL", p.cpf}, {"BDDATAADMCOL", p.admissao},
                                          {"BDDATANASCCOL", d(1990, 5, 10)}});
            db.Insert("KPX_EMP_TCOLCON_CAD", {{"BDCODEMP", 1}, {"BDCODCOL", p.col}, {"BDREFCOL", 201901}, {"BDNOMCOL", p.nome},
                                              {"BDSEXOCOL", p.col == 1 ? 0 : 1}, {"BDGRAUINSTCOL", 7}});
            db.Insert("KPX_EMP_TCOLCON_DOCREF", {{"BDCODEMP", 1}, {"BDCODCOL", p.col}, {"BDREFCOL", 201901},
                                                 {"BDPISCOL", p.pis == nullptr ? DbValue() : DbValue(p.pis)},
                                                 {"BDCTPSCOL", "1234567"}, {"BDSERIECTPSCOL", "0012"}});
            db.Insert("KPXF_EMP_TCOL_CALC", {{"BDCODEMP", 1}, {"BDCODCOL", p.col}, {"BDREFCOL", 201901}, {"BDTIPOCOL", 0},
                                             {"BDHORASSEMANAISCOL", M("44")}});
            db.Insert("KPX_EMP_TCOLCON_PARTIDA", {{"BDCODEMP", 1}, {"BDCODCOL", p.col}, {"BDSALINICOL", M(p.col == 1 ? "3000" : "2000")}});
            if (p.categoria != 0)
                db.Insert("KPXF_EMP_TCOLCON_FGTSGPS",
                          {{"BDCODEMP", 1}, {"BDCODCOL", p.col}, {"BDREFCOL", 201901}, {"BDCATEGORIAESOCIAL", p.categoria}});
        }
        db.Insert("KPX_EMP_TCOLCON_FIS", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFCOL", 201901}, {"BDCORCOL", 3}, {"BDDEFVIS", "TRUE"}});
        db.Insert("KPX_EMP_TCOL_VINC", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFCOL", 202401}, {"BDCODSINTRAB", 10}});
        db.Insert("KPX_EMP_THIST_AUM", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDDATAHAUM", d(2025, 6, 20)}, {"BDDATAEFEITOHAUM", d(2025, 7, 1)},
                                        {"BDSALBASEANTHAUM", M("3000")}, {"BDSALBASEHAUM", M("3300")}});
        db.Insert("KPX_EMP_THIST_AUM", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDDATAHAUM", d(2026, 1, 10)},
                                        {"BDSALBASEANTHAUM", M("3300")}, {"BDSALBASEHAUM", M("3500")}});
        for (int mes = 1; mes <= 12; ++mes) {
            const char* base = mes == 5 ? "2400" : mes < 7 ? "3000" : "3300";
            db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFFN", 202500 + mes}, {"BDBRAISFN", M(base)}});
            if (mes >= 6 && mes <= 9)
                db.Insert("KPXF_EMP_TFOLHANORMAL",
                          {{"BDCODEMP", 1}, {"BDCODCOL", 2}, {"BDREFFN", 202500 + mes}, {"BDBRAISFN", M(mes == 6 ? "1933,33" : "2000")}});
        }
        db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", 1}, {"BDCODCOL", 5}, {"BDREFFN", 202412}, {"BDBRAISFN", M("1800")}});
        db.Insert("KPXF_EMP_TA13SAL", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFA13", 202511}, {"BDBRAISA13", M("1650")}});
        db.Insert("KPXF_EMP_T13SAL", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREF13", 202512}, {"BDBRAIS13", M("3300")}});
        db.Insert("KPXF_EMP_TFICHARAIS", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFFRAIS", 202503}, {"BDRENDFRAIS", M("200")},
                                          {"BDGRATIFICACAOFRAIS", M("500")}, {"BDCONTRSINDFRAIS", M("100")},
                                          {"BDCONTAASS1FRAIS", M("30")}});
        db.Insert("KPXF_EMP_TFICHARAIS", {{"BDCODEMP", 1}, {"BDCODCOL", 2}, {"BDREFFRAIS", 202510}, {"BDRENDFRAIS", M("1000")},
                                          {"BDAVISOPREVIOFRAIS", M("2000")}, {"BDFERIASRESCISAOFRAIS", M("888,89")},
                                          {"BDMULTARESCFRAIS", M("640")}});
        db.Insert("KPXF_EMP_TFICHAHE", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDCODVER", 90016}, {"BDREFFHE", 202503},
                                        {"BDVREFFHE", M("10,5")}, {"BDVVALFHE", M("214,77")}});
        for (const auto& [inicio, fim] : {std::pair{d(2024, 12, 20), d(2025, 1, 5)}, {d(2025, 5, 10), d(2025, 5, 24)}})
            db.Insert("KPX_EMP_TSITCOL", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDDATAINISEFIP", inicio}, {"BDCODSIT", 1},
                                          {"BDDATAINISIT", inicio}, {"BDDATAFIMSIT", fim}});
        for (const auto& [col, data] : {std::pair{2, d(2025, 10, 15)}, {5, d(2024, 12, 20)}})
            db.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", 1}, {"BDCODCOL", col}, {"BDCODPRES", 1}, {"BDDATARESCISAO", data}});
    }
};

TEST_F(RaisTela, TheYearOfEachEmployeeFromThePayrollsAndTheSheet) {
    db.Insert("KPXF_BASE_TSINDPAT", {{"BDCODSINPAT", 3}, {"BDDESCSINPAT", "Sindicato das Indústrias"}, {"BDCNPJSINPAT", "33000167000101"}});
    for (const auto& [chave, ref, valor] : {std::tuple{1, 202501, "1460"}, {2, 202601, "1500"}})
        db.Insert("TDARFPADRAO", {{"BDCODEMP", 1}, {"BDCHAVEDARF", chave}, {"BDCODIMP", 9}, {"BDREFERENCIA", ref}, {"BDTIPOGUIA", 10},
                                  {"BDCHAVEGUIA", "3"}, {"BDVALOR", M(valor)}, {"BDTOTAL", M(valor)}});
    TExportaRaisMgr rais(db.Context());
    TExportaRaisMgr::TParametros p;
    p.anoBase = 2025;
    ASSERT_TRUE(rais.CarregarDataSets(p));
    const DbRows& e = rais.Empresas();
    ASSERT_EQ(e.rows.size(), 1u);
    EXPECT_EQ(e.At(0, "BDCNPJEMP").AsString(), "11.222.333/0001-81");
    EXPECT_EQ(e.At(0, "bdqtdvinc").AsInt32(), 2);
    EXPECT_EQ(e.At(0, "BDCODCNAE").AsString(), "2539001");
    EXPECT_TRUE(e.At(0, "BDSINDICALIZADA").AsFlag());
    EXPECT_EQ(e.At(0, "BDVALCSIND").AsString(), "1460") << "the employer's GRCS of 2025, not that of 2026";
    EXPECT_EQ(e.At(0, "BDCNPJCSIND").AsString(), "33.000.167/0001-01");
    const DbRows& c = rais.Colaboradores();
    ASSERT_EQ(c.rows.size(), 2u) << "the contributor and the one dismissed in 2024 are not declared";
    const struct {
        size_t linha;
        const char *campo, *valor;
    } campos[] = {
        {0, "BDCODCOL", "1"}, {0, "BDNOMCOL", "Ana Souza"}, {0, "BDPISCOL", "123.45678.90-1"}, {0, "BDCPFCOL", "529.982.247-25"},
        {0, "BDCTPSCOL", "1234567"}, {0, "BDSERIECTPSCOL", "0012"}, {0, "BDDATAADM", "01/03/2024"}, {0, "BDNASCCOL", "10/05/1990"},
        {0, "BDSALCONTR", "3300"}, {0, "BDHORASEM", "44"}, {0, "BDTIPOCOL", "Mensalista"},
        {0, "BDINIAFA01", "01/01/2025"}, {0, "BDFIMAFA01", "05/01/2025"}, {0, "BDQTDDIASAFA01", "5"}, {0, "BDMOTAFA01", "3"},
        {0, "BDINIAFA02", "10/05/2025"}, {0, "BDFIMAFA02", "24/05/2025"}, {0, "BDQTDDIASAFA02", "15"}, {0, "BDINIAFA03", ""},
        {0, "BDREM01", "3000"}, {0, "BDREM03", "3200"}, {0, "BDREM05", "2400"}, {0, "BDREM06", "3000"}, {0, "BDREM07", "3300"},
        {0, "BDREM12", "3300"}, {0, "BDAD13", "1650"}, {0, "BD13SAL", "3300"}, {0, "BDHE03", "10,5"}, {0, "BDHE04", "0"},
        {0, "BDGRATIF", "500"}, {0, "BDVALCSIND", "100"}, {0, "BDCNPJCSIND", "11.444.777/0001-61"}, {0, "BDVALCASSO1", "30"},
        {0, "BDCNPJCASSO1", "11.444.777/0001-61"}, {0, "BDCNPJCCONF", ""}, {0, "BDSINDICALIZADO", "TRUE"},
        {0, "BDDATARESC", ""}, {0, "BDSEXO", "Feminino"}, {0, "BDRACACOR", "Parda"}, {0, "BDGRAUINSTR", "Ensino médio completo"},
        {0, "BDDEFICIENTE", "Visual"}, {0, "BDNACIONALIDADE", "Brasileira"},
        {1, "BDCODCOL", "2"}, {1, "BDPISCOL", ""}, {1, "BDSALCONTR", "2000"}, {1, "BDREM05", "0"}, {1, "BDREM06", "1933,33"},
        {1, "BDREM09", "2000"}, {1, "BDREM10", "1000"}, {1, "BDREM11", "0"}, {1, "BDAVISOPREV", "2000"}, {1, "BDFERIND", "888,89"},
        {1, "BDMULFGTS", "640"}, {1, "BDDATARESC", "15/10/2025"},
        {1, "BDCAUDEM", "Dispensa sem justa causa por iniciativa do empregador"}, {1, "BDSINDICALIZADO", "FALSE"},
        {1, "BDDEFICIENTE", "Não"}};
    for (const auto& k : campos) EXPECT_EQ(c.At(k.linha, k.campo).AsString(), k.valor) << k.linha << " " << k.campo;
    EXPECT_THAT(c.At(0, "BDVINCCOL").AsString(), HasSubstr("101 - Empregado - Geral"));
    EXPECT_THAT(rais.Inconsistencias(), ::testing::ElementsAre("Colaborador: 2 - Bruno Lima: PIS/Pasep/NIT não informado."));

    // An employee of a company that is not registered is told, not dropped without a word.
    db.Insert("KPX_EMP_TCOLCON", {{"BDCODEMP", 9}, {"BDCODCOL", 1}, {"BDCPFCOL", "52998224725"},
                                  {"BDDATAADMCOL", TDateTime_VEK::FromYmd(2024, 1, 2)}});
    ASSERT_TRUE(rais.CarregarDataSets(p));
    EXPECT_EQ(rais.Colaboradores().rows.size(), 2u);
    EXPECT_THAT(rais.Inconsistencias(), ::testing::Contains("Empresa: 9: não cadastrada; seus colaboradores não foram declarados."));

    p.colaboradores = {2};
    ASSERT_TRUE(rais.CarregarDataSets(p));
    EXPECT_EQ(rais.Colaboradores().rows.size(), 1u);
    EXPECT_EQ(rais.Empresas().At(0, "bdqtdvinc").AsInt32(), 1);
    p.anoBase = 2018;
    EXPECT_FALSE(rais.CarregarDataSets(p));
}

// Declared under the takers' registrations: Ana worked for the company itself until June (of
// June's 3.000,00, 1.000,00 for the works centre 77) and for the works centre from July. The main
// registration is the centre's, where she is at the year's end: it keeps what no taker's payroll
// says (the sheet's 200,00 of March) and the year's items. Split among the takers, her 13th goes
// by the year's remuneration: 16.400,00 of 37.400,00 to the company, 3.300,00 x 16.400 / 37.400 =
// 1.447,06 (the centre 1.852,94) and 1.650,00 x 16.400 / 37.400 = 723,53 (the centre 926,47).
TEST_F(RaisTela, TheLinkedRegistrationsOfTheTakers) {
    db.Insert("CENTROS_TPCC", {{"BDCODCENTRO", 1}, {"BDCODTPCC", 77}, {"BDNOMCTA", "Obra Centro"}});
    db.Insert("KPX_BASE_TCUSTOM", {{"BDCODCENTRO", 1}, {"BDCODTPCC", 77}, {"BDCNPJTOM", "12345678000195"}});
    db.Insert("KPXF_EMP_TPREPFN", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDORDEM", 1}, {"BDDATAENTRADA", TDateTime_VEK::FromYmd(2024, 3, 1)},
                                   {"BDCODCENTRO", 1}, {"BDPERCFN", M("100")}});
    db.Insert("KPXF_EMP_TPREPFN", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDORDEM", 2}, {"BDDATAENTRADA", TDateTime_VEK::FromYmd(2025, 7, 1)},
                                   {"BDCODCENTRO", 1}, {"BDCODTPCC", 77}, {"BDPERCFN", M("100")}});
    const struct {
        int ordem, mes;
        const char* base;
    } porTomador[] = {{1, 1, "3000"}, {1, 2, "3000"}, {1, 3, "3000"}, {1, 4, "3000"}, {1, 5, "2400"}, {1, 6, "2000"},
                      {2, 6, "1000"}, {2, 7, "3300"}, {2, 8, "3300"}, {2, 9, "3300"}, {2, 10, "3300"}, {2, 11, "3300"},
                      {2, 12, "3300"}};
    for (const auto& f : porTomador)
        db.Insert("KPXF_EMP_TFOLHATOMADOR", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDORDEM", f.ordem}, {"BDREFTOMADOR", 202500 + f.mes},
                                             {"BDBRAISFT", M(f.base)}});
    TExportaRaisMgr rais(db.Context());
    TExportaRaisMgr::TParametros p;
    p.anoBase = 2025;
    p.colaboradores = {1};
    const struct {
        TExportaRaisMgr::TCEIVinculado modo;
        const char *ad13Centro, *dec13Centro, *ad13Empresa, *dec13Empresa;
    } modos[] = {{TExportaRaisMgr::TCEIVinculado::TomadorPrincipal, "1650", "3300", "0", "0"},
                 {TExportaRaisMgr::TCEIVinculado::RateadoTomadores, "926,47", "1852,94", "723,53", "1447,06"}};
    for (const auto& m : modos) {
        SCOPED_TRACE(static_cast<int>(m.modo));
        p.cei = m.modo;
        ASSERT_TRUE(rais.CarregarDataSets(p));
        const DbRows& c = rais.Colaboradores();
        ASSERT_EQ(c.rows.size(), 2u);
        // the main registration first
        EXPECT_EQ(c.At(0, "BDCEIVINC").AsString(), "12345678000195");
        EXPECT_EQ(c.At(1, "BDCEIVINC").AsString(), "");
        const struct {
            size_t linha;
            const char *campo, *valor;
        } campos[] = {{0, "BDREM01", "0"},       {0, "BDREM03", "200"},     {0, "BDREM06", "1000"}, {0, "BDREM07", "3300"},
                      {0, "BDREM12", "3300"},    {0, "BDGRATIF", "500"},    {0, "BDHE03", "10,5"},  {0, "BDAD13", m.ad13Centro},
                      {0, "BD13SAL", m.dec13Centro}, {1, "BDREM01", "3000"}, {1, "BDREM05", "2400"}, {1, "BDREM06", "2000"},
                      {1, "BDREM07", "0"},       {1, "BDGRATIF", "0"},      {1, "BDHE03", "0"},     {1, "BDVALCSIND", "0"},
                      {1, "BDCNPJCSIND", ""},    {1, "BDAD13", m.ad13Empresa}, {1, "BD13SAL", m.dec13Empresa}};
        for (const auto& k : campos) EXPECT_EQ(c.At(k.linha, k.campo).AsString(), k.valor) << k.linha << " " << k.campo;
        const DbRows& e = rais.Empresas();
        ASSERT_EQ(e.rows.size(), 2u);
        EXPECT_EQ(e.At(1, "BDCEIVINC").AsString(), "12345678000195");
        EXPECT_EQ(e.At(1, "bdNOMECEI").AsString(), "Obra Centro");
        EXPECT_EQ(e.At(1, "BDCNPJEMP").AsString(), "11.222.333/0001-81");
    }
}

// The screen: the base year the declaration is due for, the caption of the company, the PDF of
// the year with its inconsistencies told, and the spreadsheet export read back value by value.
TEST_F(RaisTela, TheScreenPrintsAndExportsTheYear) {
    for (const auto& [ref, ano] : {std::pair{202603, "2025"}, {202604, "2026"}}) {
        host.SetRefMicro(ref);
        FormDriver d = Abre("TfrRelatorioAnualRais");
        EXPECT_EQ(d.Text("edREFFN"), ano) << ref;
        d.Form().Close();
    }
    FormDriver d = Abre("TfrRelatorioAnualRais");
    EXPECT_EQ(d.Form().Caption(), "Relatório anual da Rais de todas as empresas");
    EXPECT_EQ(d.Text("cbCEIVinculado"), "Nenhum");
    d.Fill("edCODEMP", "1").Focus("edCODCOLCON");
    EXPECT_EQ(d.Form().Caption(), "Relatório anual da Rais da empresa 1 - Metalúrgica Alfa");
    d.Fill("edREFFN", "2025");
    d.Pick("cbOrdemImpressao", "PIS/Pasep/NIT");
    d.Fill("edDiretorioExportacao", pasta.string());
    dialogs.ExpectList({"Colaborador: 2 - Bruno Lima: PIS/Pasep/NIT não informado."});
    dialogs.ExpectStart(TMsgDlgType::mtInformation, "Arquivo gerado: ");
    d.Click("spExportaPDF");
    dialogs.VerifyAllShown();
    const auto pdf = pasta / "E00001_RELATORIOANUALIR_012025.pdf";
    ASSERT_TRUE(std::filesystem::exists(pdf)) << [&] { std::string n; for (const auto& f : std::filesystem::directory_iterator(pasta)) n += f.path().filename().string() + " "; return n; }();
    std::string texto;
    for (char ch : test::PdfText(pdf, 0, false)) texto += ch == '\n' ? ' ' : ch;
    for (const char* visto : {"RAIS - Relatório Anual de Informações Sociais - Ano base 2025", "Empresa: 1 - Metalúrgica Alfa",
                              "CNPJ: 11.222.333/0001-81", "1 - Ana Souza", "PIS: 123.45678.90-1", "2 - Bruno Lima",
                              "Desligamento: 15/10/2025", "Sindical: 100,00 11.444.777/0001-61", "1.933,33", "HE 10,50"})
        EXPECT_THAT(texto, HasSubstr(visto));
    // Ordered by PIS: Bruno, without one, before Ana.
    EXPECT_LT(texto.find("2 - Bruno Lima"), texto.find("1 - Ana Souza"));

    d.Pick("cbFormatoExportacao", "Texto separado por ponto e vírgula (CSV)");
    dialogs.ExpectList({"Colaborador: 2 - Bruno Lima: PIS/Pasep/NIT não informado."});
    dialogs.ExpectStart(TMsgDlgType::mtInformation, "Arquivo gerado: ");
    d.Click("spExportar");
    dialogs.VerifyAllShown();
    std::ifstream in(pasta / "E00001_RELATORIOANUALIR_012025.csv", std::ios::binary);
    const std::string csv((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::vector<std::string>> linhas;
    for (size_t i = 0, j; i < csv.size(); i = j + 2) {
        j = csv.find("\r\n", i);
        if (j == std::string::npos) break;
        auto& celulas = linhas.emplace_back();
        std::string linha = csv.substr(i, j - i);
        for (size_t a = 0, b;; a = b + 1) {
            b = linha.find(';', a);
            celulas.push_back(linha.substr(a, b - a));
            if (b == std::string::npos) break;
        }
    }
    // An employee's block: the nine lines from the one with his code and name.
    const auto blocoDe = [&](const std::string& inicio) {
        std::vector<std::string> celulas;
        for (size_t i = 0; i < linhas.size(); ++i)
            if (linhas[i][0] == inicio)
                for (size_t k = i; k < std::min(linhas.size(), i + 9); ++k) celulas.insert(celulas.end(), linhas[k].begin(), linhas[k].end());
        return celulas;
    };
    const auto ana = blocoDe("1 - Ana Souza");
    for (const char* valor : {"PIS: 123.45678.90-1", "CPF: 529.982.247-25", "Admissão: 01/03/2024", "Salário contratual: 3.300,00 (Mensalista)",
                              "Horas semanais: 44,00", "Raça/cor: Parda", "Gratificação: 500,00", "Associativa: 30,00", "3.200,00",
                              "2.400,00", "1.650,00", "HE 10,50",
                              "Afast. 2: 10/05/2025 a 24/05/2025 (15 dias, motivo 3)"})
        EXPECT_THAT(ana, ::testing::Contains(std::string(valor))) << valor;
    const auto bruno = blocoDe("2 - Bruno Lima");
    for (const char* valor : {"PIS: ", "Desligamento: 15/10/2025 Dispensa sem justa causa por iniciativa do empregador",
                              "Aviso prévio: 2.000,00", "Férias indenizadas: 888,89", "Multa FGTS: 640,00", "1.933,33", "1.000,00"})
        EXPECT_THAT(bruno, ::testing::Contains(std::string(valor))) << valor;
}

TEST_F(RaisTela, AYearWithoutEmployeesHasNothingToPrint) {
    FormDriver d = Abre("TfrRelatorioAnualRais");
    d.Fill("edCODEMP", "1").Fill("edREFFN", "2018");
    dialogs.Expect(TMsgDlgType::mtInformation, "Não há dados a serem impressos!");
    d.Click("spPreviaImpressao");
    dialogs.VerifyAllShown();
}

}  // namespace
}  // namespace
}  // namespace pm
