/*
 * Checks three consultation screens: income tax and INSS of self-employed contributors, and the
 * health plan fees of an employee and his dependants. Contributors' services go through the real
 * calculation, except one row kept by hand, while the health plan payrolls are written directly
 * with the detail lines the screen reads. Each test opens a screen through Abre, clicks a path in
 * the tree with Seleciona and compares the grid, the strip of totals and the red lines with
 * figures worked by hand. The fixtures fill the database in their constructors, before a screen
 * exists, because the trees and sums are built from what is stored.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ConsultaFichaIRTest.h"
#include "platform/paycontrols/autonomo_Fixture.h"
#include "platform/ui/Cores.h"
#include "platform/ui/TForm.h"
#include "platform/vekcontrols/TInteger_VEK.h"
#include "records/TfrConsultaFichaINSSTerceirosTreeview.h"
#include "records/TfrConsultaFichaIRTerceirosTreeview.h"
#include "records/TfrConsultaFichaPlanoSaudeTreeview.h"

namespace pm {
namespace local_records_ConsultaFichaTerceirosPlanoSaudeTest {
namespace {

using ::testing::ElementsAre;
using M = Currency;
// Takes the Brazilian form, a dot for thousands and a comma for decimals; amounts written without
// either, such as "300", are read too.
M V(const char* t) { return Currency::Parse(t); }

// Common ground of the contributor and health plan fixtures: it adds only a way to compare whole
// grid lines as text, which checks the number formats along with the values.
class FichaTerceirosTest : public test::ConsultaFichaIRTest {
protected:
    // Each line of the grid: the values of `colunas`, as text.
    static std::vector<std::string> Linhas(TfrConsulta_Padrao_Fichas_Treeview& tela, std::vector<const char*> colunas) {
        // The lines come in the grid's own order, so ElementsAre on the result checks the sorting
        // as well.
        std::vector<std::string> linhas;
        for (int r = 0; r < tela.grGrid->RegistroCount(); ++r) {
            std::string linha;
            // The separator goes in only once the line holds text, so the first column asked for
            // should be one that is filled.
            for (const char* c : colunas) linha += (linha.empty() ? "" : " | ") + tela.grGrid->Texto(r, c);
            linhas.push_back(linha);
        }
        return linhas;
    }
};

// Contributor 7 of company 1, one dependant for IR, simplified discount allowed, with four
// services of 2026 by the 2026 tables (INSS 11 %; IR: bands from 2.428,81, dependant 189,59,
// simplified discount 607,20, the reduction of incomes up to 7.350,00):
//  1: service and payment 10/03, 2.000,00: INSS 220,00; deductions 220,00 + 189,59 = 409,59 < 607,20,
//     base 2.000,00 - 607,20 = 1.392,80, exempt: IR 0,00.
//  2: service and payment 10/04, 6.000,00: INSS 660,00; deductions 849,59; base 5.150,41;
//     tax 5.150,41 x 27,5 % - 908,73 = 507,63; reduction 978,62 - 0,133145 x 6.000,00 = 179,75;
//     IR 327,88.
//  3: service 25/05, paid 05/06, 5.500,00: INSS 605,00; deductions 794,59; base 4.705,41;
//     tax 4.705,41 x 27,5 % - 908,73 = 385,26; reduction 978,62 - 732,30 (732,2975) = 246,32;
//     IR 138,94.
//  4: service and payment 15/04, 800,00, not calculated: kept by hand with INSS 88,00 on 800,00.
class FichaAutonomosTest : public FichaTerceirosTest {
protected:
    // The body runs after the base class has created company 1 and after the autonomos member is
    // built on the same database. The contributor comes first, then his services, then the
    // calculation that reads both.
    FichaAutonomosTest() {
        Grant("TfrCadFichaIRRFTerc", TPermissoes::Todas());
        autonomos.Terceiro(7, true, test::CadastroAutonomo::kClasse, 1);
        autonomos.Servico(7, 1, D(10, 3, 2026), "2.000,00");
        autonomos.Servico(7, 2, D(10, 4, 2026), "6.000,00");
        // The only service with a payment date of its own. The others are paid on the day of the
        // service, so this one alone tells grouping by service (05/2026) from grouping by payment
        // (06/2026).
        autonomos.Servico(7, 3, D(25, 5, 2026), "5.500,00", D(5, 6, 2026));
        autonomos.Servico(7, 4, D(15, 4, 2026), "800,00");
        // Service 4 is left out, so its only stored figures are those of the row written next.
        for (int servico : {1, 2, 3}) autonomos.Calcula(7, servico);
        db.Insert("KPXF_EMP_TFICHAIRRF_TERC", {{"BDCODEMP", 1}, {"BDCODTER", 7}, {"BDCODSERV", 4}, {"BDBASEIR", V("800")},
                                               {"BDVALORIR", V("0")}, {"BDVALORDEP", V("0")}, {"BDBASEINSS", V("800")},
                                               {"BDVALORINSS", V("88")}});
    }
    // Initialised before the constructor's body, which already uses it, and after the base class
    // that owns db.
    test::CadastroAutonomo autonomos{db, false};
};

TEST_F(FichaAutonomosTest, TheEngineStoredTheServicesAsWorkedByHand) {
    // Pins the figures the other tests add up. If the calculation changes, this test fails with
    // the service named, which tells a wrong tax from a wrong sum on the screen.
    for (auto [servico, inss, ir] : {std::tuple{1, "220,00", "0,00"}, std::tuple{2, "660,00", "327,88"},
                                     std::tuple{3, "605,00", "138,94"}}) {
        SCOPED_TRACE(servico);
        EXPECT_EQ(autonomos.Gravado("BDVALORINSS", 7, servico), V(inss));
        EXPECT_EQ(autonomos.Gravado("BDVALORIR", 7, servico), V(ir));
    }
}

// Follows the same money down three levels: the company's single line, a line for each payment
// month and the services of one month. The strip must match the level selected.
TEST_F(FichaAutonomosTest, IncomeTaxTotalsTheCompanyAndEachReferenceOfPaymentAndListsItsServices) {
    auto& tela = Abre<TfrConsultaFichaIRTerceirosTreeview>("TfrConsultaFichaIRTerceirosTreeview");
    EXPECT_EQ(tela.Caption(), "Consulta ficha de IR autônomos");
    TTreeNode* empresa = Seleciona(tela, {"1 - "});
    EXPECT_THAT(Filhos(empresa), ElementsAre("7 - Autônomo 7"));
    // the company: one line of sums
    ASSERT_EQ(tela.grGrid->RegistroCount(), 1);
    // 2.000,00 + 6.000,00 + 5.500,00 + 800,00 = 14.300,00, so the service kept by hand counts as
    // much as the calculated ones.
    EXPECT_EQ(Total(tela.Totais(), "Base folha mês"), V("14.300,00"));
    // 3 x 189,59 for March, April and June. March counts although its tax used the simplified
    // discount, and the hand row stores 0 for dependants.
    EXPECT_EQ(Total(tela.Totais(), "Dependentes"), V("568,77"));
    // 220,00 + 660,00 + 605,00 + 88,00 = 1.573,00, again with the hand row; the tax below is 0,00
    // + 327,88 + 138,94 = 466,82.
    EXPECT_EQ(Total(tela.Totais(), "Valor INSS"), V("1.573,00"));
    EXPECT_EQ(Total(tela.Totais(), "Valor IR"), V("466,82"));
    EXPECT_EQ(Total(tela.Totais(), "Base isenta"), V("0,00"));

    // the contributor: a line per reference of payment, the dependants once a month
    TTreeNode* terceiro = Seleciona(tela, {"1 - ", "7 - "});
    // This screen goes by payment, so the service done in May sits under 06/2026 and there is no
    // node for May.
    EXPECT_THAT(Filhos(terceiro), ElementsAre("03/2026", "04/2026", "06/2026"));
    // April joins services 2 and 4: base 6.000,00 + 800,00 = 6.800,00 and INSS 660,00 + 88,00 =
    // 748,00.
    EXPECT_THAT(Linhas(tela, {"BDREFPAG", "BDBASEIR", "BDVALORDEP", "BDVALORINSS", "BDVALORIR"}),
                ElementsAre("03/2026 | 2.000,00 | 189,59 | 220,00 | 0,00", "04/2026 | 6.800,00 | 189,59 | 748,00 | 327,88",
                            "06/2026 | 5.500,00 | 189,59 | 605,00 | 138,94"));
    EXPECT_EQ(Total(tela.Totais(), "Valor IR"), V("466,82"));

    // April: the calculated service and the one kept by hand
    Seleciona(tela, {"1 - ", "7 - ", "04/2026"});
    EXPECT_THAT(Linhas(tela, {"BDCODSERV", "BDDATASERV", "BDDATAPAGSERV", "BDBASEIR", "BDVALORINSS", "BDVALORIR"}),
                ElementsAre("2 | 10/04/2026 | 10/04/2026 | 6.000,00 | 660,00 | 327,88",
                            "4 | 15/04/2026 | 15/04/2026 | 800,00 | 88,00 | 0,00"));
    EXPECT_FALSE(Vermelha(tela, 1));
    EXPECT_TRUE(Vermelha(tela, 2)) << "kept by hand";
    EXPECT_EQ(Total(tela.Totais(), "Base folha mês"), V("6.800,00"));
}

// The counterpart of the income tax test on the same services: here the month of the service
// decides the node, and the contributor gets one line instead of one a month.
TEST_F(FichaAutonomosTest, InssTotalsTheContributorInOneLineAndListsTheReferencesOfTheServices) {
    auto& tela = Abre<TfrConsultaFichaINSSTerceirosTreeview>("TfrConsultaFichaINSSTerceirosTreeview");
    EXPECT_EQ(tela.Caption(), "Consulta ficha de INSS autônomos");
    // The edit button is there but disabled, while the S-5002 import button does not exist on this
    // screen at all.
    EXPECT_FALSE(tela.spEditar->Enabled());
    EXPECT_EQ(tela.FindComponent("spImportaFichaIR5002"), nullptr);
    TTreeNode* terceiro = Seleciona(tela, {"1 - ", "7 - "});
    // Service 3 is under 05/2026, when it was done, not under 06/2026, when it was paid.
    EXPECT_THAT(Filhos(terceiro), ElementsAre("03/2026", "04/2026", "05/2026"));
    EXPECT_THAT(Linhas(tela, {"BDBASEINSS", "BDVALORINSS"}), ElementsAre("14.300,00 | 1.573,00"));
    Seleciona(tela, {"1 - ", "7 - ", "05/2026"});
    EXPECT_THAT(Linhas(tela, {"BDCODSERV", "BDDATASERV", "BDBASEINSS", "BDVALORINSS"}),
                ElementsAre("3 | 25/05/2026 | 5.500,00 | 605,00"));
    EXPECT_EQ(Total(tela.Totais(), "Base folha mês"), V("5.500,00"));
}

TEST_F(FichaAutonomosTest, TheDefaultRangeIsTheYearOfTheWorkstationOrThePreviousOneInItsFirstTwoMonths) {
    // The switch falls between February and March: 202502 gives 2024 and 202503 gives 2025. The
    // RAIS screen makes the same switch one month later, between March and April, so the two rules
    // must not be merged.
    for (auto [estacao, inicial, final] : {std::tuple{202502, 202401, 202412}, std::tuple{202503, 202501, 202512},
                                           std::tuple{202601, 202501, 202512}, std::tuple{202612, 202601, 202612}}) {
        SCOPED_TRACE(estacao);
        host.SetRefMicro(estacao);
        for (const char* classe : {"TfrConsultaFichaIRTerceirosTreeview", "TfrConsultaFichaPlanoSaudeTreeview"}) {
            // Opened through the common base type, because one loop body serves both classes and
            // the range fields belong to that base.
            auto& tela = Abre<TfrConsulta_Padrao_Fichas_Treeview>(classe);
            EXPECT_EQ(tela.FRefInicial, inicial) << classe;
            EXPECT_EQ(tela.FRefFinal, final) << classe;
            tela.Release();
        }
    }
    // the IR of 2025 paid nothing to contributor 7: no company in the tree
    host.SetRefMicro(202602);
    auto& tela = Abre<TfrConsultaFichaIRTerceirosTreeview>("TfrConsultaFichaIRTerceirosTreeview");
    // A placeholder node stands in for the companies, so the first node exists even in an empty
    // tree and its text has to be read before it is taken for a company.
    EXPECT_EQ(tela.tvGrupos->Items().GetFirstNode()->Text(), "Sem cálculos");
    EXPECT_EQ(tela.grGrid->RegistroCount(), 0);
}

TEST_F(FichaAutonomosTest, AListOfCompanyContributorAndServiceOpensTheEntryOnThatServiceAtItsGross) {
    auto& tela = Abre<TfrConsultaFichaIRTerceirosTreeview>("TfrConsultaFichaIRTerceirosTreeview");
    // The list is read by position: company, contributor, service. Without the third integer no
    // service is known, so nothing may open.
    TListaObj outra;
    outra.AddInteger(1);
    outra.AddInteger(7);
    tela.SetListaObj(outra);
    EXPECT_EQ(app->FindOpenForm("TfrCadFichaIRRFTerc"), nullptr) << "two integers open nothing";
    TListaObj lista;
    lista.AddInteger(1);
    lista.AddInteger(7);
    // Service 4 is the row kept by hand, with known amounts that no calculation produced.
    lista.AddInteger(4);
    tela.SetListaObj(lista);
    FormDriver e(Aberta("TfrCadFichaIRRFTerc"));
    EXPECT_EQ(e.Text("edCODEMP"), "1");
    EXPECT_EQ(e.Text("edCODTER"), "7");
    EXPECT_EQ(e.Text("edCODSERV"), "4");
    // The cursor waits on the gross amount because the three codes before it are already filled
    // in.
    EXPECT_EQ(e.FocusedName(), "edBASEIR");
    // The amount comes from the stored row, which shows that the entry loaded the service and did
    // not just copy the codes.
    EXPECT_EQ(e.Text("edVALORINSS"), "88,00");
}

TEST_F(FichaAutonomosTest, TheS5002ImportAsksForTheRightsOfTheESocialDownload) {
    FormDriver d(Abre<TfrConsultaFichaIRTerceirosTreeview>("TfrConsultaFichaIRTerceirosTreeview"));
    // The expected message is set before the click, since the dialog comes up while the click is
    // being handled.
    dialogs.Expect(TMsgDlgType::mtWarning,
                   "Para realizar a importação da ficha de IRRF do S-5002 é necessário ter os mesmos privilégios para "
                   "realização do processo do download do e-Social ");
    d.Click("spImportaFichaIR5002");
    // One privilege, Exclusao, is enough to get past the check. The second click then reaches the
    // next answer, that the function is not available in this installation.
    Grant("TfrOrganizaDadosDownloadESocial", TPermissoes{TPrivilegio::Exclusao});
    dialogs.Expect("Esta função não está disponível nesta instalação.");
    d.Click("spImportaFichaIR5002");
    dialogs.VerifyAllShown();
}

// The support dump holds the statement with its placeholders, never the codes or amounts, and
// only when the switch is on for an administrator.
TEST_F(FichaAutonomosTest, TheDebugDumpIsWrittenOnlyWithTheSwitchOnAndHoldsNoValue) {
    // The folder lies under the test database's own folder and is only named here; the test does
    // not create it.
    const std::filesystem::path pasta = db.Folder() / "debug";
    const std::filesystem::path arquivo = pasta / "ConsultaFichaIRTerceiros.sql";
    host.SetSetting("debug.pasta", pasta.string());
    auto& tela = Abre<TfrConsultaFichaIRTerceirosTreeview>("TfrConsultaFichaIRTerceirosTreeview");
    Seleciona(tela, {"1 - ", "7 - "});
    // The folder is set and a statement has run, but without the switch no file may appear.
    EXPECT_FALSE(std::filesystem::exists(arquivo));

    host.SetSetting("debug.projeto", "TRUE");
    TUsuario administrador = host.Usuario();
    // Changed on a copy of the current user and handed back through SetUsuario; the switch and the
    // administrator flag are both on from here.
    administrador.administrador = true;
    host.SetUsuario(administrador);
    // Another node is clicked so that the statement runs again under the new settings.
    Seleciona(tela, {"1 - ", "7 - ", "04/2026"});
    ASSERT_TRUE(std::filesystem::exists(arquivo));
    std::ostringstream texto;
    texto << std::ifstream(arquivo).rdbuf();
    // The four parameters appear as question marks, while 'TRUE' is a literal of the statement
    // itself and so stays in the text.
    EXPECT_NE(texto.str().find("KPXF_SP_CONS_IR_TERCEIROS(?, ?, ?, ?, 'TRUE')"), std::string::npos) << texto.str();
    // 202604 is the month just selected, the value most likely to show up if parameters were
    // written out.
    EXPECT_EQ(texto.str().find("202604"), std::string::npos) << texto.str();
}

// Employee 1 of company 1 and his dependants Bia (1) and Caio (2) on two operators in 2026, as the
// apportionment of the fees by formula left them in the normal payrolls (detail lines of kind 8
// keyed by dependant, plan, operator and agreement), and a row kept by hand:
//  operator 3 "Saúde Boa", agreement 1 (fees 501/502, co-participations 503/504), plan 1:
//    12/2025 paid 05/01/2026: Ana 300,00 fee, Bia 150,00 fee;
//    01/2026 paid 05/02/2026: Ana 300,00 fee + 45,50 co-participation, Bia 150,00 fee;
//  operator 4 "Vida Plena", agreement 2 (fees 511/512, co-participations 513/514), plan 1:
//    01/2026 paid 05/02/2026: Caio 120,00 fee + 30,25 co-participation;
//  12/2026 paid 05/01/2027 (another year): Ana 999,00;
//  by hand: agreement 1, paid 02/2026, competence 01/2026: Ana 10,00 fee + 5,00 co-participation.
class FichaPlanoSaudeTest : public FichaTerceirosTest {
protected:
    // Builds the records from the outside in: operators, agreements with their plans, verbas,
    // dependants, then the payrolls whose detail keys name them all. A code changed in one place
    // has to be changed in those keys too.
    FichaPlanoSaudeTest() {
        db.Insert("KPXM_TOPERADORA_SAUDE", {{"BDCODOPERADORA", 3}, {"BDRAZAOSOCIAL", "Saúde Boa"}});
        db.Insert("KPXM_TOPERADORA_SAUDE", {{"BDCODOPERADORA", 4}, {"BDRAZAOSOCIAL", "Vida Plena"}});
        // The four verbas of an agreement are consecutive from its first: 501 holder's fee, 502
        // dependant's fee, 503 holder's co-participation, 504 dependant's co-participation.
        // Agreement 2 repeats this from 511.
        for (auto [convenio, operadora, verba, nome] : {std::tuple{1, 3, 501, "Convênio Saúde Boa"}, std::tuple{2, 4, 511, "Vida Plena Empresarial"}}) {
            db.Insert("KPXM_EMP_TCONVENIO_SAUDE", {{"BDCODEMP", 1}, {"BDCODCONVENIO", convenio}, {"BDDESCRICAO", nome},
                                                   {"BDCODOPERADORA", operadora}, {"BDMENSFORMULA", "TRUE"},
                                                   {"BDCODVERTITMENS", verba}, {"BDCODVERDEPMENS", verba + 1},
                                                   {"BDCODVERTITCOP", verba + 2}, {"BDCODVERDEPCOP", verba + 3}});
            db.Insert("KPXM_EMP_TPLANO_CONVSAU",
                      {{"BDCODEMP", 1}, {"BDCODCONVENIO", convenio}, {"BDCODPLACONVSAU", 1}, {"BDDESCRICAO", "Enfermaria"}});
        }
        for (int verba : {501, 502, 503, 504, 511, 512, 513, 514})
            db.Insert("KPX_BASE_TVERBAS", {{"BDCODVER", verba}, {"BDDESCVER", "Plano de saúde " + std::to_string(verba)},
                                           {"BDCLAVER", "1.005.9." + std::to_string(verba)}, {"BDTIPOCODVER", 1}});
        for (auto [codigo, nome] : {std::pair{1, "Bia"}, std::pair{2, "Caio"}})
            db.Insert("KPX_EMP_TDEP_REF", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDCODDPN", codigo}, {"BDREFDPN", 202001},
                                           {"BDNOMEDPN", nome}});
        // The key reads dependant, plan, operator, agreement: "1.1.3.1." is Bia on plan 1 of
        // operator 3, agreement 1. The holder has no dependant code, so his key starts with the
        // dot.
        Folha(202512, D(5, 1, 2026), {{501, "300", ".1.3.1."}, {502, "150", "1.1.3.1."}});
        Folha(202601, D(5, 2, 2026), {{501, "300", ".1.3.1."}, {503, "45,50", ".1.3.1."}, {502, "150", "1.1.3.1."},
                                      {512, "120", "2.1.4.2."}, {514, "30,25", "2.1.4.2."}});
        // The competence is in 2026 but the payment in 2027. The screen goes by payment, so these
        // 999,00 must stay out of the 2026 sums and appear in the 2027 ones.
        Folha(202612, D(5, 1, 2027), {{501, "999", ".1.3.1."}});
        // Dependant 0 is the holder himself. The row comes out as a "Ficha financeira" line of its
        // own, not added to his payroll line.
        db.Insert("KPXM_EMP_TFICHA_PLANOSAUDE", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDCODDPN", 0}, {"BDCODCONVENIO", 1},
                                                 {"BDCODPLACONVSAU", 1}, {"BDREFPAG", 202602}, {"BDREF", 202601},
                                                 {"BDMENSALIDADE", V("10")}, {"BDCOPARTICIPACAO", V("5")}});
        host.SetRefMicro(202606);
    }
    struct Linha {
        int verba;
        const char* valor;
        const char* chave;
    };
    // Stores one month as three kinds of row: the header with its payment date, one row for each
    // verba and one detail for each line. The payment date decides the year and month node under
    // which the screen shows the amounts.
    void Folha(int competencia, TDateTime_VEK pagamento, std::vector<Linha> linhas) {
        db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFFN", competencia}, {"BDDATAPGTOFN", pagamento}});
        std::map<int, M> verbas;
        // Lines on the same verba are added up for the verba row and stay apart in the details:
        // two lines of 150 and 120 on 502 would give one row of 270 and two details.
        for (const Linha& l : linhas) verbas[l.verba] += V(l.valor);
        for (const auto& [verba, valor] : verbas)
            db.Insert("KPXF_EMP_TVERBAFN", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFFN", competencia}, {"BDCODVER", verba},
                                            {"BDVALVFN", valor}});
        for (const Linha& l : linhas)
            db.Insert("KPXF_EMP_TVERBAFN_DET", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFFN", competencia}, {"BDITEMFND", 0},
                                                {"BDCODVER", l.verba}, {"BDVALVFND", V(l.valor)}, {"BDTIPODETFND", 8},
                                                {"BDINFAUXFND", l.chave}, {"BDDETALHEFND", "Plano"}});
    }
    TfrConsultaFichaPlanoSaudeTreeview& Tela() {
        return Abre<TfrConsultaFichaPlanoSaudeTreeview>("TfrConsultaFichaPlanoSaudeTreeview");
    }
    // BDTIPO comes first because it is filled on each line and tells payroll amounts from those
    // kept by hand.
    const std::vector<const char*> kColunas{"BDTIPO", "BDNOME", "BDMENSALIDADE", "BDCOPARTICIPACAO", "BDTOTAL"};
};

// Walks one branch from the employee down to a competence. Each step narrows the rows summed, so a
// filter lost at one level shows up as amounts of another operator or month.
TEST_F(FichaPlanoSaudeTest, EachLevelSumsTheFeesAndCoParticipationsOfItsBeneficiaries) {
    auto& tela = Tela();
    EXPECT_EQ(tela.Caption(), "Consulta ficha de planos de saúde ");
    EXPECT_FALSE(tela.spEditar->Visible());
    EXPECT_EQ(tela.GetAno(), 2026);
    TTreeNode* colaborador = Seleciona(tela, {"1 - ", "1 - "});
    EXPECT_THAT(Filhos(colaborador), ElementsAre("3 - Saúde Boa", "4 - Vida Plena"));
    // the year: Ana 300 + 300 + 45,50 by the payroll and 10 + 5 by hand
    EXPECT_THAT(Linhas(tela, kColunas),
                ElementsAre("Colaborador | Colaborador 1 | 600,00 | 45,50 | 645,50", "Dependente | Bia | 300,00 | 0,00 | 300,00",
                            "Dependente | Caio | 120,00 | 30,25 | 150,25",
                            "Ficha financeira | Colaborador 1 | 10,00 | 5,00 | 15,00"));
    EXPECT_FALSE(Vermelha(tela, 1));
    EXPECT_TRUE(Vermelha(tela, 4));
    // 645,50 + 300,00 + 150,25 + 15,00 = 1.110,75. The 999,00 paid in 2027 are not in it.
    EXPECT_EQ(Total(tela.Totais(), "Total"), V("1.110,75"));

    TTreeNode* operadora = Seleciona(tela, {"1 - ", "1 - ", "4 - "});
    EXPECT_THAT(Filhos(operadora), ElementsAre("2 - Vida Plena Empresarial"));
    // Operator 4 serves only Caio, so neither the holder nor the row kept by hand under agreement
    // 1 may remain.
    EXPECT_THAT(Linhas(tela, kColunas), ElementsAre("Dependente | Caio | 120,00 | 30,25 | 150,25"));

    TTreeNode* convenio = Seleciona(tela, {"1 - ", "1 - ", "3 - ", "1 - "});
    // The months under an agreement are those of payment; the competences come one level below.
    EXPECT_THAT(Filhos(convenio), ElementsAre("01/2026", "02/2026"));
    TTreeNode* pagamento = Seleciona(tela, {"1 - ", "1 - ", "3 - ", "1 - ", "02/2026"});
    EXPECT_THAT(Filhos(pagamento), ElementsAre("Competência: 01/2026"));
    // The row kept by hand has payment month 02/2026 and competence 01/2026, so it joins the
    // payroll lines here.
    EXPECT_THAT(Linhas(tela, kColunas),
                ElementsAre("Colaborador | Colaborador 1 | 300,00 | 45,50 | 345,50", "Dependente | Bia | 150,00 | 0,00 | 150,00",
                            "Ficha financeira | Colaborador 1 | 10,00 | 5,00 | 15,00"));
    Seleciona(tela, {"1 - ", "1 - ", "3 - ", "1 - ", "01/2026", "Competência: 12/2025"});
    // The same two people one payment earlier: fees of 300,00 + 150,00 = 450,00, with no
    // co-participation and no hand row.
    EXPECT_THAT(Linhas(tela, kColunas),
                ElementsAre("Colaborador | Colaborador 1 | 300,00 | 0,00 | 300,00", "Dependente | Bia | 150,00 | 0,00 | 150,00"));
    EXPECT_EQ(Total(tela.Totais(), "Mensalidade"), V("450,00"));
}

// Before, the company's statement called the procedure without its arguments, which the database
// refuses: the tree failed on its first node.
TEST_F(FichaPlanoSaudeTest, ACompanyNodeShowsTheColumnsAndNoRow) {
    auto& tela = Tela();
    // Fills the grid first, so that the empty grid after the company's click proves the old rows
    // were cleared.
    Seleciona(tela, {"1 - ", "1 - "});
    ASSERT_GT(tela.grGrid->RegistroCount(), 0);
    Seleciona(tela, {"1 - "});
    EXPECT_EQ(tela.grGrid->RegistroCount(), 0);
    EXPECT_TRUE(tela.grGrid->TemColuna("BDTOTAL"));
    EXPECT_EQ(Total(tela.Totais(), "Total"), V("0"));
}

TEST_F(FichaPlanoSaudeTest, TheYearIsTheFilterOrTheWorkstationsWithAnOpenRange) {
    auto& tela = Tela();
    // The year is taken from the end of the range: 202412 gives 2024, whatever the workstation's
    // month.
    tela.FRefFinal = 202412;
    EXPECT_EQ(tela.GetAno(), 2024);
    host.SetRefMicro(202502);
    // With no end the workstation's own year counts. February 2025 gives 2025 here, while the
    // default range in that same month would be 2024.
    tela.FRefFinal = TfrConsulta_Padrao_Fichas_Treeview::kSemFim;
    EXPECT_EQ(tela.GetAno(), 2025);
    // 2027 paid the competence 12/2026 and a call of an intermittent contract of 01/2027
    db.Insert("KPXF_EMP_TFOLHAINT", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDCODCONTTI", 1}, {"BDREFFN", 202701},
                                     {"BDDATAPGTOFN", D(5, 2, 2027)}});
    // The call has only a detail line and no verba row, so the amount shown can only come from the
    // detail.
    db.Insert("KPXF_EMP_TVERBAINT_DET", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDCODCONTTI", 1}, {"BDREFFN", 202701},
                                         {"BDITEMFND", 0}, {"BDCODVER", 501}, {"BDVALVFND", V("50")}, {"BDTIPODETFND", 8},
                                         {"BDINFAUXFND", ".1.3.1."}});
    tela.edFiltroAno->SetText("2027");
    tela.spFiltrar->Click();
    TTreeNode* pagamento = Seleciona(tela, {"1 - ", "1 - ", "3 - ", "1 - "});
    // The competence 12/2026, paid on 05/01/2027, stands under 01/2027, and the intermittent call
    // under 02/2027.
    EXPECT_THAT(Filhos(pagamento), ElementsAre("01/2027", "02/2027"));
    Seleciona(tela, {"1 - ", "1 - "});
    // 999,00 + 50,00 = 1.049,00. Bia, Caio and the hand row had payments only in 2026, so the
    // filter leaves them out.
    EXPECT_THAT(Linhas(tela, kColunas), ElementsAre("Colaborador | Colaborador 1 | 1.049,00 | 0,00 | 1.049,00"));
}

}  // namespace
}  // namespace
}  // namespace pm
