// The vacation of one employee as a clerk works it: the period proposed, the keys and the
// enjoyment typed, the grid calculating, the save that the month's payroll then reads, the
// deletion with its event and its portal row, and the checks that keep the grid closed.
#include <functional>

#include <gmock/gmock.h>

#include "FeriasIndividualTest.h"
#include "platform/paycontrols/ferias/RegrasDiasFerias.h"
#include "platform/screens/paycontrols/TfrPadraoCalculo_Individual.h"
#include "platform/ui/Events.h"
#include "platform/ui/TStatusBar.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"
#include "support/HeldTable.h"

namespace pm::test {

namespace local_calc_individual_FeriasIndividualTest {
namespace {

using ::testing::HasSubstr;
using C = TStringGrid_Calculo;

// Choosing the employee proposes his oldest open period (nothing was ever given of it) from the
// first day of the working competence; the typed period from 03/02/2025 takes its end.
//   30 days from 16/03/2026 to 14/04/2026 on 3.000,00: vacation 3.000,00 + third 1.000,00; INSS by
//   competence 167,68 (March, 16 days) + 143,69 (April) = 311,37; IRRF apart: none after the 2026
//   reduction. Net 3.688,63, paid on Friday 13/03 (14/03 is a Saturday).
// March's normal payroll then pays 15 days of salary, shows the vacation's March share and deducts
// it as paid: INSS on 1.500,00 + 2.133,33 = 324,60 less the 167,68 withheld = 156,92; net 1.343,08.
TEST_F(FeriasIndividualTest, AClerkCalculatesAndSavesAVacationThatTheMonthsPayrollReads) {
    {
        FormDriver d(AbreFerias());
        EXPECT_FALSE(d.Visible("edREFFN"));
        d.Fill("edCODEMP", "1").Fill("edCODCOL", "20");
        EXPECT_EQ(d.Text("edINIPERAQUISFE"), "03/02/2020");
        EXPECT_EQ(d.Text("edFIMPERAQUISFE"), "02/02/2021");
        EXPECT_EQ(d.Text("edCODFE"), "1");
        EXPECT_EQ(d.Text("edINIPERGOZOFE"), "01/03/2026");
        EXPECT_EQ(d.Text("edFIMPERGOZOFE"), "30/03/2026");
        EXPECT_EQ(d.Text("edQTDGOZOFE"), "30,00");
        EXPECT_EQ(d.Text("edREFPAGABOFE"), "");
        EXPECT_FALSE(d.Enabled("edQTDABONOFE")) << "no abono without its competence";

        d.Fill("edINIPERAQUISFE", "03/02/2025");
        EXPECT_EQ(d.Text("edFIMPERAQUISFE"), "02/02/2026");
        d.Fill("edCODFE", "1").Fill("edINIPERGOZOFE", "16/03/2026");
        EXPECT_EQ(d.Text("edFIMPERGOZOFE"), "14/04/2026");
        EXPECT_EQ(d.Text("edQTDGOZOFE"), "30,00");
        EXPECT_EQ(d.Text("edDATAPAGFE"), "13/03/2026");
        EXPECT_TRUE(d.Enabled("ckCALCFERA13"));
        d.Focus("sgVerbas");

        EXPECT_EQ(Celula(d, kFerias, C::colProvento), "3.000,00");
        EXPECT_EQ(Celula(d, kTercoFerias, C::colProvento), "1.000,00");
        EXPECT_EQ(Celula(d, kInssFerias, C::colDesconto), "311,37");
        EXPECT_EQ(d.Caption("pnLiquido"), "3.688,63");
        EXPECT_EQ(d.Caption("pnBaseINSSFe"), "4.000,00");
        EXPECT_EQ(d.Caption("pnValorINSSFe"), "311,37");
        // the calculation's own bases panels: the vacation is what it calculated
        const auto paineis = [&d] {
            std::vector<std::string> v;
            for (const char* p : {"pnBaseINSSN", "pnValorINSSN", "pnBaseFGTSN", "pnValorFGTSN", "pnBaseIRN", "pnValorIRN"})
                v.push_back(d.Caption(p));
            return v;
        };
        const std::vector<std::string> calculados{"4.000,00", "311,37", "4.000,00", "320,00", "3.392,80", "0,00"};
        EXPECT_EQ(paineis(), calculados);
        // IRRF: legal 3.688,63 -> 154,45; simplified 3.392,80 x 15 % - 394,16 = 114,76, all reduced
        const auto ir = [&d] {
            const TBasesFolha& b = dynamic_cast<TfrPadraoCalculo_Individual&>(d.Form()).GetBasesFolha();
            return std::vector<Currency>{b.FBaseIRBruta, b.FValorIRBruto, b.FReducaoIR, b.FBaseIROut, b.FValorIROut};
        };
        const std::vector<Currency> irCalculado{M("3392,80"), M("114,76"), M("114,76"), M("0"), M("0")};
        EXPECT_EQ(ir(), irCalculado);
        EXPECT_EQ(Ferias(), 0) << "stored only by the save";
        EXPECT_FALSE(d.Enabled("spExcluir"));

        d.Key('S', ssCtrl);
        EXPECT_EQ(paineis(), calculados) << "the stored vacation shows what was calculated";
        EXPECT_EQ(ir(), irCalculado) << "its IR details read back";
        EXPECT_EQ(Valor("select BDFGTSFE from KPX_EMP_TFERIAS where BDCODCOL = 20"), M("320,00"));
        EXPECT_EQ(Ferias(), 1);
        EXPECT_EQ(VerbaFerias(kFerias), M("3000,00"));
        EXPECT_EQ(Valor("select BDLIQUIDO from KPX_EMP_TFERIAS where BDCODCOL = 20"), M("3688,63"));
        EXPECT_EQ(db.QueryValue("select BDDATAPAGFE from KPX_EMP_TFERIAS where BDCODCOL = 20").AsDate(), D("13/03/2026"));
        EXPECT_EQ(Valor("select BDINSSFE from KPXF_EMP_TFERIASMES where BDCODCOL = 20 and BDREFFE = 202603"), M("167,68"));
        EXPECT_TRUE(d.Enabled("spExcluir")) << "the screen now shows the stored vacation";
        d.Close();
    }
    const auto log = LogFerias();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_THAT(log[0], HasSubstr("[Inclusão] Cálculo de férias individual\nEmpresa: 1 - Empresa de teste\n"
                                  "Colaborador: 20 - Colaborador 20\n"
                                  "Período aquisitivo: 03/02/2025 até: 02/02/2026\nCódigo férias: 1\n"
                                  "Período de gozo: 16/03/2026 até: 30,00 14/04/2026\n"));
    EXPECT_THAT(log[0], HasSubstr("\nData de pagamento: 13/03/2026\n"
                                  "Calcula adiantamento de 13º salário nas férias: Não\nLíquido: 3.688,63"));

    FormDriver d(Abre());
    Digita(d);
    EXPECT_EQ(d.Cell("sgVerbas", C::colProvento, Linha(d, verba::kSalario)), "1.500,00");
    EXPECT_EQ(d.Cell("sgVerbas", C::colProvento, Linha(d, kFeriasDoMes)), "1.600,00");
    EXPECT_EQ(d.Cell("sgVerbas", C::colProvento, Linha(d, kTercoDoMes)), "533,33");
    EXPECT_EQ(d.Cell("sgVerbas", C::colDesconto, Linha(d, kFeriasPagas)), "2.133,33");
    EXPECT_EQ(d.Cell("sgVerbas", C::colDesconto, Linha(d, verba::kInss)), "156,92");
    EXPECT_EQ(d.Caption("pnLiquido"), "1.343,08");
    d.Close();
}

// Another employee typed on the same screen gets his own proposal: the start from the working
// competence again and the payment with it (Friday 27/02/2026, two days before Sunday 01/03 falling
// on a Saturday), not the payment date proposed for the start typed for the employee before.
TEST_F(FeriasIndividualTest, ChangingTheEmployeeResetsThePaymentDateWithTheStartDate) {
    Grava(FolhaNormalFixture::Colaborador(21, "2500,00"));
    FormDriver d(AbreFerias());
    d.Fill("edCODEMP", "1").Fill("edCODCOL", "20");
    EXPECT_EQ(d.Text("edINIPERGOZOFE"), "01/03/2026");
    EXPECT_EQ(d.Text("edDATAPAGFE"), "27/02/2026");
    d.Fill("edINIPERAQUISFE", "03/02/2025").Fill("edCODFE", "1").Fill("edINIPERGOZOFE", "16/03/2026");
    EXPECT_EQ(d.Text("edDATAPAGFE"), "13/03/2026");
    d.Fill("edCODCOL", "21");
    EXPECT_EQ(d.Text("edINIPERGOZOFE"), "01/03/2026");
    EXPECT_EQ(d.Text("edDATAPAGFE"), "27/02/2026") << "the payment follows the start proposed for him";
    d.Close();
}

// The absences entered for the employee weigh on the right of the period they fall in: ten
// unjustified whole days (one of them brought by a transfer) leave 24 days, while justified days,
// a suspension and hours of lateness count for nothing; an unjustified day of the period before
// stays there. 24 days from Monday 01/06/2026 on 3.000,00: vacation 2.400,00 + third 800,00; INSS
// on 3.200,00 = 272,60; the simplified IRRF of 12,30 is reduced to nothing; net 2.927,40.
TEST_F(FeriasIndividualTest, UnjustifiedAbsencesOfThePeriodLowerTheRightOnTheScreen) {
    auto falta = [&](const char* data, int tipo, int desconto, int transferida = 0) {
        const TDateTime_VEK dia = D(data);
        const int ref = dia.Year() * 100 + dia.Month();
        if (Conta("select count(*) from KPX_EMP_TFALTAS where BDCODCOL = 20 and BDREFFAL = ?", {ref}) == 0)
            db.Insert("KPX_EMP_TFALTAS", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDREFFAL", ref}});
        db.Insert("KPX_EMP_TFALTAS_ITENS", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDREFFAL", ref}, {"BDDATAFAL", dia},
                                            {"BDTIPOFAL", tipo}, {"BDTIPODESCFAL", desconto},
                                            {"BDTIPOFALTA2", transferida}});
    };
    for (const char* dia : {"02/06/2025", "03/06/2025", "04/06/2025", "05/06/2025", "06/06/2025", "09/06/2025",
                            "10/06/2025", "11/06/2025", "12/06/2025"})
        falta(dia, 1, 0);
    falta("13/06/2025", 1, 0, 1);
    falta("01/07/2025", 0, 0);
    falta("02/07/2025", 0, 0);
    falta("03/07/2025", 2, 0);
    falta("07/07/2025", 1, 1);
    falta("08/07/2025", 1, 1);
    falta("31/01/2025", 1, 0);

    FormDriver d(AbreFerias());
    Chave(d);
    d.Fill("edINIPERGOZOFE", "01/06/2026");
    EXPECT_EQ(d.Text("edQTDGOZOFE"), "24,00");
    EXPECT_EQ(d.Text("edFIMPERGOZOFE"), "24/06/2026");
    d.Focus("sgVerbas");
    EXPECT_EQ(Celula(d, kFerias, C::colProvento), "2.400,00");
    EXPECT_EQ(Celula(d, kTercoFerias, C::colProvento), "800,00");
    EXPECT_EQ(Celula(d, kInssFerias, C::colDesconto), "272,60");
    EXPECT_EQ(d.Caption("pnLiquido"), "2.927,40");
    d.Close();
}

// The holidays of the employee's union are no vacation days: 30 days from 16/03/2026 with his
// union's holiday on 19/03 end on 15/04, not 14/04; another union's holiday and a bank holiday of
// his union change nothing. March then holds 15 days: 2.000,00 of vacation and third, INSS
// 121,575 + 379,00 x 9 % = 155,685 = 155,69; April the other 2.000,00, the same 155,69.
TEST_F(FeriasIndividualTest, TheUnionsHolidaysCarryTheEnjoymentsEndAndItsMonthShares) {
    db.Insert("KPX_BASE_TSINDTRAB", {{"BDCODSINTRAB", 3}, {"BDDESCSINTRAB", "Comerciários"}});
    db.Execute("update or insert into KPX_EMP_TCOL_VINC (BDCODEMP, BDCODCOL, BDREFCOL, BDCODSINTRAB) values (1, 20, 202002, 3) "
               "matching (BDCODEMP, BDCODCOL, BDREFCOL)");
    int codigo = 100;
    auto feriado = [&](const char* data, int sindicato, const char* bancario) {
        db.Insert("TFERIADOSNOVO", {{"BDCODFERI", ++codigo}, {"BDDESCFERI", "Feriado do sindicato"}, {"BDDATAFERI", D(data)},
                                    {"BDCODSINTRAB", sindicato}, {"BDFERIBANC", bancario}});
    };
    feriado("19/03/2026", 3, "FALSE");
    feriado("25/03/2026", 4, "FALSE");
    feriado("26/03/2026", 3, "TRUE");

    FormDriver d(AbreFerias());
    FeriasDeMarco(d);
    EXPECT_EQ(d.Text("edQTDGOZOFE"), "30,00");
    EXPECT_EQ(d.Text("edFIMPERGOZOFE"), "15/04/2026");
    EXPECT_EQ(Celula(d, kInssFerias, C::colDesconto), "311,38");
    d.Key('S', ssCtrl);
    d.Close();
    EXPECT_EQ(db.QueryValue("select BDFIMPERGOZOFE from KPX_EMP_TFERIAS where BDCODCOL = 20").AsDate(), D("15/04/2026"));
    for (const int mes : {202603, 202604}) {
        SCOPED_TRACE(mes);
        EXPECT_EQ(Valor("select BDDIASFE from KPXF_EMP_TFERIASMES where BDCODCOL = 20 and BDREFFE = ?", {mes}), M("15"));
        EXPECT_EQ(Valor("select BDBINSSFE from KPXF_EMP_TFERIASMES where BDCODCOL = 20 and BDREFFE = ?", {mes}), M("2000,00"));
        EXPECT_EQ(Valor("select BDINSSFE from KPXF_EMP_TFERIASMES where BDCODCOL = 20 and BDREFFE = ?", {mes}), M("155,69"));
    }
}

// F5 keeps what the clerk fixed in the grid: the vacation pay set to 3.300,00 takes its third to
// 1.100,00 and INSS is worked out again on 4.400,00 by competence: March 16/30 = 2.346,67 pays
// 121,575 + 725,67 x 9 % = 186,8853 = 186,89, April 2.053,33 pays 160,4847 = 160,48; 347,37 in
// all, net 4.052,63. A verba the vacation does not pay stays out and is told; the fixed value
// survives the next F5 and the save.
TEST_F(FeriasIndividualTest, RecalculatingKeepsTheVerbasTheClerkFixedInTheGrid) {
    FormDriver d(AbreFerias());
    FeriasDeMarco(d);
    ASSERT_EQ(Celula(d, kFerias, C::colProvento), "3.000,00");
    d.EditCell("sgVerbas", C::colProvento, Linha(d, kFerias), "3.300,00");
    d.Key(VK_F5);
    auto confere = [&] {
        EXPECT_EQ(Celula(d, kFerias, C::colProvento), "3.300,00");
        EXPECT_EQ(Celula(d, kTercoFerias, C::colProvento), "1.100,00");
        EXPECT_EQ(Celula(d, kInssFerias, C::colDesconto), "347,37");
        EXPECT_EQ(d.Caption("pnLiquido"), "4.052,63");
    };
    confere();

    const int nova = d.Get<TStringGrid>("sgVerbas").RowCount() - 1;
    d.EditCell("sgVerbas", C::colCodigo, nova, "1");
    d.EditCell("sgVerbas", C::colProvento, nova, "100,00");
    const std::string descricao = db.QueryValue("select BDDESCVER from KPX_BASE_TVERBAS where BDCODVER = 1").AsString();
    dialogs.ExpectList({"A verba 1 - " + descricao + " não faz parte do cálculo de férias e ficou fora dele."});
    d.Key(VK_F5);
    dialogs.VerifyAllShown();
    EXPECT_EQ(Linha(d, 1), -1);
    confere();
    d.Key(VK_F5);
    confere();

    d.Key('S', ssCtrl);
    d.Close();
    EXPECT_EQ(VerbaFerias(kFerias), M("3300,00"));
    EXPECT_EQ(VerbaFerias(kTercoFerias), M("1100,00"));
    EXPECT_EQ(Valor("select BDINSSFE from KPXF_EMP_TFERIASMES where BDCODCOL = 20 and BDREFFE = 202603"), M("186,89"));
    EXPECT_EQ(Valor("select BDLIQUIDO from KPX_EMP_TFERIAS where BDCODCOL = 20"), M("4052,63"));
}

// Typing the code of a stored vacation shows it; deleting it removes the vacation with its verbas
// and month shares, asks the exclusion of its accepted leave event and takes its row waiting for
// the web portal away, all in one transaction: when the audit entry cannot be written, nothing of
// it is gone.
TEST_F(FeriasIndividualTest, DeletingAStoredVacationTakesItsEventAndPortalRowInOneTransaction) {
    SalvaFerias();
    db.Insert("KPXF_EMP_NORDA_FERIAS",
              {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDINIPERAQUISFE", D("03/02/2025")}, {"BDCODFE", 1}});
    db.Insert("KPX_ESOCIAL_TARQUIVO", {{"BDCODEMP", 1}, {"BDCODIGO", 900}, {"BDCODTIPO", 29}, {"BDCODCOL", 20},
                                       {"BDSTATUS", 2}, {"BDREFARQ", 202603}, {"BDDATAEVENTO", D("16/03/2026")}});
    // the latest leave event accepted is a sick leave of May: not the vacation's
    db.Insert("KPX_ESOCIAL_TARQUIVO", {{"BDCODEMP", 1}, {"BDCODIGO", 901}, {"BDCODTIPO", 29}, {"BDCODCOL", 20},
                                       {"BDSTATUS", 2}, {"BDREFARQ", 202605}, {"BDDATAEVENTO", D("04/05/2026")}});
    auto restam = [&] {
        return std::vector<int>{Ferias(), Conta("select count(*) from KPXF_EMP_TVERBAFE"),
                                Conta("select count(*) from KPXF_EMP_TFERIASMES"),
                                Conta("select count(*) from KPXF_EMP_TFERIASBASECALC"),
                                Conta("select count(*) from KPXF_EMP_NORDA_FERIAS"),
                                Conta("select count(*) from KPX_ESOCIAL_TARQUIVO where BDCODIGOEXCLUIDO = 900")};
    };
    const std::vector<int> gravado = restam();
    ASSERT_EQ(gravado[0], 1);
    ASSERT_EQ(gravado[3], 1) << "the salary row of the calculation base";
    ASSERT_EQ(gravado[5], 0);
    {
        HeldTable preso(db, host, "TLOG_EVENTOS");
        FormDriver d(AbreFerias());
        Chave(d);
        EXPECT_EQ(d.FocusedName(), "sgVerbas") << "the stored vacation's code opens it";
        EXPECT_EQ(d.Text("edINIPERGOZOFE"), "16/03/2026");
        EXPECT_EQ(d.Get<TStatusBar>("sbStatus").SimpleText(), "Cálculo gravado.");
        dialogs.Expect("Confirma a exclusão do cálculo gravado?", mrYes);
        dialogs.ExpectStart(TMsgDlgType::mtError, "O cálculo não foi excluído: ");
        d.Click("spExcluir");
        dialogs.VerifyAllShown();
        EXPECT_EQ(restam(), gravado);
        d.Close();
    }
    FormDriver d(AbreFerias());
    Chave(d);
    dialogs.Expect("Confirma a exclusão do cálculo gravado?", mrYes);
    d.Click("spExcluir");
    EXPECT_EQ(restam(), (std::vector<int>{0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(Conta("select BDCODTIPOEXCLUIDO from KPX_ESOCIAL_TARQUIVO where BDCODIGOEXCLUIDO = 900"), 29);
    EXPECT_EQ(Conta("select count(*) from KPX_ESOCIAL_TARQUIVO where BDCODIGOEXCLUIDO = 901"), 0);
    const auto log = LogFerias();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_THAT(log[1], HasSubstr("[Exclusão] Cálculo de férias individual\n"));
    d.Close();
}

// A vacation whose leave event was never accepted excludes none: not the employee's sick leave
// accepted for another date of the same month.
TEST_F(FeriasIndividualTest, DeletingAVacationExcludesNoOtherLeave) {
    SalvaFerias();
    db.Insert("KPX_ESOCIAL_TARQUIVO", {{"BDCODEMP", 1}, {"BDCODIGO", 902}, {"BDCODTIPO", 29}, {"BDCODCOL", 20},
                                       {"BDSTATUS", 2}, {"BDREFARQ", 202603}, {"BDDATAEVENTO", D("02/03/2026")}});
    ExcluiFerias();
    EXPECT_EQ(Ferias(), 0);
    EXPECT_EQ(Conta("select count(*) from KPX_ESOCIAL_TARQUIVO where BDCODTIPO = ?", {kEvtS3000}), 0);
}

// A vacation whose enjoyment held the day the employer's non-periodic events began declared the
// worker from it: deleting it declares his start again, by his category, in the deletion's
// transaction; one that ended the day before does not.
TEST_F(FeriasIndividualTest, DeletingTheVacationThatHeldTheEmployersEventStartDeclaresTheWorkerAgain) {
    struct Caso {
        const char* inicioEventos;
        int categoria;
        std::vector<int> inicios;  // the start events requested
    };
    const Caso casos[] = {
        {"01/04/2026", 101, {kEvtS2200}},
        {"14/04/2026", 721, {kEvtS2300}},
        {"15/04/2026", 101, {}},
    };
    Lotado();
    DadosDeAdmissao();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.inicioEventos);
        db.Execute("delete from KPX_ESOCIAL_TARQUIVO");
        db.Execute("update KPXF_EMP_TCOLCON_FGTSGPS set BDCATEGORIAESOCIAL = ? where BDCODCOL = 20", {caso.categoria});
        db.Execute("update or insert into KPX_ESOCIAL_TFASEAMENTO (BDCODEMP, BDDATAININAOPERIOD) values (1, ?) "
                   "matching (BDCODEMP)",
                   {D(caso.inicioEventos)});
        SalvaFerias();
        FormDriver d(AbreFerias());
        Chave(d);
        dialogs.Expect("Confirma a exclusão do cálculo gravado?", mrYes);
        d.Click("spExcluir");
        dialogs.VerifyAllShown();
        EXPECT_EQ(Ferias(), 0);
        std::vector<int> inicios;
        {
            Transaction t(db.Context().Connection(), DbContext::ReadOptions());
            for (const DbRow& r : t.Query("select BDCODTIPO, BDCODCOL, BDSTATUS from KPX_ESOCIAL_TARQUIVO "
                                          "where BDCODTIPO in (?, ?) order by BDCODIGO",
                                          {kEvtS2200, kEvtS2300})
                                      .rows) {
                EXPECT_EQ(r[1].AsInt32(), 20);
                EXPECT_EQ(r[2].AsInt32(), kStatusEvtGerado) << "valid against its schema";
                inicios.push_back(r[0].AsInt32());
            }
            t.Commit();
        }
        EXPECT_EQ(inicios, caso.inicios);
        d.Close();
    }
}

// What entering the grid checks again, whatever the fields let through: each refusal says why and
// leaves nothing calculated.
struct CasoEntrada {
    const char* quem;
    std::function<void(TestDatabase&)> prepara;
    std::function<void(FormDriver&)> digita;  // after the vacation of March is typed
    std::vector<std::string> mensagens;
    friend void PrintTo(const CasoEntrada& c, std::ostream* os) { *os << c.quem; }
};

class EntradaFerias : public FeriasIndividualTest, public ::testing::WithParamInterface<CasoEntrada> {};

TEST_P(EntradaFerias, EnteringTheGridRefusesWhatTheVacationCannotHave) {
    const CasoEntrada& caso = GetParam();
    caso.prepara(db);
    FormDriver d(AbreFerias());
    Chave(d);
    d.Fill("edINIPERGOZOFE", "16/03/2026");
    if (caso.digita) caso.digita(d);
    for (const std::string& m : caso.mensagens) dialogs.Expect(m);
    d.Focus("sgVerbas");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Linha(d, kFerias), -1) << "nothing calculated";
    EXPECT_FALSE(d.Enabled("spOK"));
    d.Close();
}

INSTANTIATE_TEST_SUITE_P(
    Casos, EntradaFerias,
    ::testing::Values(
        // The start's own day is free: only the grid sees the leave inside the enjoyment.
        CasoEntrada{"an absence inside the enjoyment",
                    [](TestDatabase& db) {
                        db.Insert("KPX_EMP_TSITCOL", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDDATAINISEFIP", D("01/04/2026")},
                                                      {"BDCODSIT", 1}, {"BDDATAINISIT", D("01/04/2026")},
                                                      {"BDDATAFIMSIT", D("10/04/2026")}});
                    },
                    nullptr,
                    {"O colaborador já se encontra em afastamento nesta data."}},
        // A termination after the start but inside the enjoyment: the start's exit lets it by.
        CasoEntrada{"a termination inside the enjoyment",
                    [](TestDatabase& db) {
                        db.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDCODPRES", 2},
                                                        {"BDDATARESCISAO", D("20/03/2026")}, {"BDREFRESCISAO", 202603}});
                    },
                    nullptr,
                    {"Esse colaborador/contribuinte já foi desligado da empresa (20/03/2026)"}},
        CasoEntrada{"a transfer out before the end",
                    [](TestDatabase& db) {
                        db.Insert("KPX_EMP_TTRANSCOL", {{"BDCODEMPORIG", 1}, {"BDCODCOLORIG", 20}, {"BDCODEMPDEST", 2},
                                                        {"BDCODCOLDEST", 7}, {"BDDATATRF", D("01/04/2026")},
                                                        {"BDREFTRF", 202604}});
                    },
                    nullptr,
                    {"Esse colaborador/contribuinte foi transferido da empresa (01/04/2026)"}},
        CasoEntrada{"an advance of 13th salary without its percentage",
                    [](TestDatabase&) {},
                    [](FormDriver& d) { d.Check("ckCALCFERA13", true).Type("edPerc", "0"); },
                    {"O percentual de adiantamento de 13º salário deve ser maior que zero"}}));

// The payment date inside a closed fiscal period and the January rule of the advance stop the run.
TEST_F(FeriasIndividualTest, ThePaymentDateDecidesWhetherTheVacationIsCalculated) {
    {
        db.Insert("KQMB_EMPRESAS_TENCEXE",
                  {{"BDCODEMP", 1}, {"BDDATAINIZER", D("01/03/2026")}, {"BDDATAFIMZER", D("31/03/2026")}});
        FormDriver d(AbreFerias());
        Chave(d);
        d.Fill("edINIPERGOZOFE", "16/03/2026");
        dialogs.Expect("A data de pagamento de férias não pode cair em um período bloqueado/encerrado.");
        d.Focus("sgVerbas");
        dialogs.VerifyAllShown();
        EXPECT_EQ(Linha(d, kFerias), -1);
        EXPECT_FALSE(d.Enabled("spOK"));
        d.Close();
        db.Execute("delete from KQMB_EMPRESAS_TENCEXE");
    }
    // A vacation of January 2027 paid in November 2026 with the advance.
    FormDriver d(AbreFerias());
    Chave(d);
    d.Fill("edINIPERGOZOFE", "04/01/2027").Fill("edDATAPAGFE", "27/11/2026").Check("ckCALCFERA13", true);
    dialogs.Expect("O adiantamento de 13º somente poderá ser calculado em janeiro quando a data de pagamento não for "
                   "anterior ao ano corrente");
    d.Focus("sgVerbas");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Linha(d, kFerias), -1);
    EXPECT_EQ(d.FocusedName(), "edDATAPAGFE");
    d.Close();
}

// 20 days from Tuesday 03/03/2026 and the abono's competence typed: the 10 days the right leaves
// are proposed. 2.000,00 + 666,67 and 1.000,00 + 333,33 outside the bases; INSS on 2.666,67 =
// 121,575 + 1.045,67 x 9 % = 94,1103 -> 215,69. A second vacation of abono only in the same period
// then passes the 10 days: the split notice (2 days left after 20 + 8) and the question listing
// the first one's abono.
TEST_F(FeriasIndividualTest, TheAbonoProposedAndItsTenDaysPerPeriod) {
    {
        FormDriver d(AbreFerias());
        Chave(d);
        d.Fill("edINIPERGOZOFE", "03/03/2026").Fill("edQTDGOZOFE", "20");
        EXPECT_EQ(d.Text("edFIMPERGOZOFE"), "22/03/2026");
        d.Fill("edREFPAGABOFE", "03/2026");
        EXPECT_TRUE(d.Enabled("edQTDABONOFE"));
        EXPECT_EQ(d.Text("edQTDABONOFE"), "10,00");
        d.Focus("sgVerbas");
        EXPECT_EQ(Celula(d, kFerias, C::colProvento), "2.000,00");
        EXPECT_EQ(Celula(d, kAbono, C::colProvento), "1.000,00");
        EXPECT_EQ(Celula(d, kTercoAbono, C::colProvento), "333,33");
        EXPECT_EQ(Celula(d, kInssFerias, C::colDesconto), "215,69");
        d.Click("spOK");
        d.Close();
    }
    ASSERT_EQ(Ferias(), 1);
    FormDriver d(AbreFerias());
    Chave(d, "2");
    d.Fill("edINIPERGOZOFE", "");
    EXPECT_EQ(d.Text("edREFPAGABOFE"), "03/2026") << "abono only: paid in the working competence";
    EXPECT_EQ(d.Text("edDATAPAGFE"), "01/03/2026");
    EXPECT_FALSE(d.Enabled("edQTDGOZOFE"));
    dialogs.Expect(std::string(C_MENSAGEM_REFORMA_TRAB) + "\r^Esse período aquisitivo ficará com saldo inferior a cinco dias.");
    dialogs.Expect("O colaborador não pode ter mais do que 10 dias de abono para o mesmo período aquisitivo:\r"
                   "- ^Referência abono: 03/2026. ^Quantidade de dias: 10\r"
                   "^Deseja corrigir a quantidade de dias de abono informada?",
                   mrYes);
    d.Fill("edQTDABONOFE", "8");
    dialogs.VerifyAllShown();
    EXPECT_EQ(d.FocusedName(), "edQTDABONOFE");
    d.Close();
}

// An enjoyment inside its own acquisition period asks the CLT art. 130 question; no sends the
// person back to the employee.
TEST_F(FeriasIndividualTest, AnEnjoymentBeforeThePeriodIsCompleteAsksFirst) {
    FormDriver d(AbreFerias());
    d.Fill("edCODEMP", "1").Fill("edCODCOL", "20").Fill("edINIPERAQUISFE", "03/02/2026");
    EXPECT_EQ(d.Text("edFIMPERAQUISFE"), "02/02/2027");
    d.Fill("edCODFE", "1");
    dialogs.Expect("Atenção!\rO colaborador ainda não completou seu período aquisitivo de direito às férias.\rConforme a "
                   "CLT, artigo 130, após cada período de 12 (doze) meses de vigência\rdo contrato de trabalho, o empregado "
                   "terá direito a férias.\rDeseja continuar?",
                   mrNo);
    d.Fill("edINIPERGOZOFE", "16/03/2026");
    dialogs.VerifyAllShown();
    EXPECT_EQ(d.FocusedName(), "edCODCOL");
    d.Close();
}

// The screens that name a vacation open it on its key: the totals report with four values goes on
// to the stored vacation; any other opener hands the key as text and the control to focus.
TEST_F(FeriasIndividualTest, OpenersNameTheVacationByItsKey) {
    SalvaFerias();
    {
        auto* relatorio = Create<TfrRelatorioResumoESocial>(app.get());
        relatorio->Show();
        TListaObj lista;
        lista.AddInteger(1);
        lista.AddInteger(20);
        lista.AddString("03/02/2025");
        lista.AddInteger(1);
        TForm* tela = TPackages_Padrao_VEK::CarregaFormParamsObj(kFeriasTela, relatorio, lista);
        ASSERT_NE(tela, nullptr);
        FormDriver d(*tela);
        EXPECT_EQ(d.FocusedName(), "sgVerbas");
        EXPECT_EQ(d.Text("edFIMPERAQUISFE"), "02/02/2026");
        EXPECT_EQ(d.Text("edINIPERGOZOFE"), "16/03/2026");
        EXPECT_EQ(d.Caption("pnLiquido"), "3.688,63") << "the stored vacation";
        d.Close();
    }
    auto* outro = Create<TForm>(app.get());
    outro->SetName("frRelatorioReciboFerias");
    outro->Show();
    TListaObj lista;
    lista.Add(nullptr);
    lista.AddString("1.20.03/02/2025.02/02/2026.1");
    lista.AddString("edINIPERGOZOFE");
    lista.Add(nullptr);
    TForm* tela = TPackages_Padrao_VEK::CarregaFormParamsObj(kFeriasTela, outro, lista);
    ASSERT_NE(tela, nullptr);
    FormDriver d(*tela);
    EXPECT_EQ(d.FocusedName(), "edINIPERGOZOFE");
    EXPECT_EQ(d.Text("edINIPERAQUISFE"), "03/02/2025");
    EXPECT_EQ(d.Text("edFIMPERAQUISFE"), "02/02/2026");
    EXPECT_EQ(d.Text("edCODFE"), "1");
    d.Close();
}

// An advance of the 13th salary already paid in the year, wherever it was paid, is told; the run
// goes on.
TEST_F(FeriasIndividualTest, AnAdvanceAlreadyPaidInTheYearIsToldAndTheVacationCalculated) {
    struct Caso {
        const char* onde;
        std::function<void(TestDatabase&)> prepara;
        const char* aviso;
    };
    const Caso casos[] = {
        {"a vacation of another period in January",
         [](TestDatabase& db) {
             db.Insert("KPX_EMP_TFERIAS", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDINIPERAQUISFE", D("03/02/2024")},
                                           {"BDCODFE", 1}, {"BDFIMPERAQUISFE", D("02/02/2025")},
                                           {"BDINIPERGOZOFE", D("05/01/2026")}, {"BDFIMPERGOZOFE", D("19/01/2026")},
                                           {"BDQTDGOZOFE", M("15")}, {"BDCALCA13FE", "TRUE"}});
         },
         "Atenção, este colaborador já possui um período de férias calculado no ano com emissão do adiantamento do 13º "
         "salário!"},
        {"an advance calculated in February",
         [](TestDatabase& db) {
             db.Insert("KPXF_EMP_TA13SAL", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDREFA13", 202602}, {"BDANOA13", 2026}});
         },
         "Atenção, este colaborador já possui um cálculo de adiantamento do 13º salário neste ano!"},
        {"the RAIS sheet",
         [](TestDatabase& db) {
             db.Insert("KPXF_EMP_TFICHARAIS", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDREFFRAIS", 202601},
                                               {"BDA13FRAIS", M("500")}});
         },
         "Atenção, este colaborador já possui valores de adiantamento do 13º salário cadastrados na ficha financeira da "
         "Rais!"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.onde);
        for (const char* tabela : {"KPX_EMP_TFERIAS", "KPXF_EMP_TA13SAL", "KPXF_EMP_TFICHARAIS"})
            db.Execute(std::string("delete from ") + tabela);
        caso.prepara(db);
        FormDriver d(AbreFerias());
        Chave(d);
        d.Fill("edINIPERGOZOFE", "16/03/2026").Check("ckCALCFERA13", true);
        dialogs.Expect(caso.aviso);
        d.Focus("sgVerbas");
        dialogs.VerifyAllShown();
        EXPECT_GT(Linha(d, kFerias), 0) << "the notice does not stop the run";
        d.Close();
    }
}

// The start two days before a rest day is told (CLT art. 134, § 3); a start on the rest day itself
// offers the working days around it.
TEST_F(FeriasIndividualTest, AStartNextToTheWeeklyRestIsToldOrMoved) {
    FormDriver d(AbreFerias());
    Chave(d);
    dialogs.Expect("Atenção!\r^Conforme a Reforma Trabalhista, Lei 13.467/2017, Artigo 134, § 3º ^É vedado o início das "
                   "férias no período de dois dias que antecede feriado ou dia de repouso semanal remunerado.");
    d.Fill("edINIPERGOZOFE", "13/03/2026");
    dialogs.VerifyAllShown();
    EXPECT_EQ(d.Text("edINIPERGOZOFE"), "13/03/2026") << "the notice keeps the date";

    dialogs.Expect("O dia informado é um feriado.\rO que fazer?", mrIgnore);
    d.Fill("edINIPERGOZOFE", "15/03/2026");
    dialogs.VerifyAllShown();
    EXPECT_EQ(d.Text("edINIPERGOZOFE"), "16/03/2026") << "the next working day";
    EXPECT_EQ(d.Text("edFIMPERGOZOFE"), "14/04/2026");
    EXPECT_EQ(d.Text("edDATAPAGFE"), "13/03/2026");
    d.Close();
}

// A leave of the social security that has not ended loses the period it began in: choosing the
// employee says so, and no period is proposed.
TEST_F(FeriasIndividualTest, APeriodLostToALongLeaveIsToldWhenTheEmployeeIsChosen) {
    TColaboradorContrato c = FolhaNormalFixture::Colaborador(21, "3000,00");
    c.admissao = D("03/02/2025");
    Grava(c);
    db.Insert("KPX_EMP_TSITCOL", {{"BDCODEMP", 1}, {"BDCODCOL", 21}, {"BDDATAINISEFIP", D("01/03/2025")}, {"BDCODSIT", 1},
                                  {"BDDATAINISIT", D("01/03/2025")}});
    FormDriver d(AbreFerias());
    dialogs.ExpectStart(TMsgDlgType::mtInformation,
                        "O colaborador perdeu o direito ao pagamento desse período aquisitivo, porque esteve em "
                        "afastamento por um período superior a 180 dias: \r- ^Período aquisitivo: 03/02/2025 até ");
    d.Fill("edCODEMP", "1").Fill("edCODCOL", "21");
    dialogs.VerifyAllShown();
    EXPECT_EQ(d.Text("edINIPERAQUISFE"), "");
    d.Close();
}

// Who may only look at vacations sees the calculation and can neither save nor delete it. A
// payment date left empty is the last one the law allows.
TEST_F(FeriasIndividualTest, WithoutTheRightToChangeTheVacationIsOnlyShown) {
    Grant(kFeriasTela, TPermissoes{TPrivilegio::Consulta});
    FormDriver d(AbreFerias());
    Chave(d);
    d.Fill("edINIPERGOZOFE", "16/03/2026").Type("edDATAPAGFE", "").Focus("sgVerbas");
    EXPECT_GT(Linha(d, kFerias), 0);
    EXPECT_EQ(d.Text("edDATAPAGFE"), "13/03/2026");
    EXPECT_FALSE(d.Enabled("spOK"));
    EXPECT_FALSE(d.Enabled("spExcluir"));
    d.Close();
}

// A competence of the vacation under the entry locks: shown, but neither saved nor recalculated.
TEST_F(FeriasIndividualTest, ALockedCompetenceOfTheEnjoymentKeepsTheVacationAsItIs) {
    db.Insert("TBLOQLAN", {{"BDCODBLQ", 1}, {"BDRECURSO", "frCalculoIndividualFerias"}});
    db.Insert("TBLOQLAN_EMPRESA", {{"BDCODEMP", 1}, {"BDCODBLQ", 1}, {"BDCODBLE", 1},
                                   {"BDDATAINICIAL", D("01/04/2026")}, {"BDDATAFINAL", D("30/04/2026")}});
    FormDriver d(AbreFerias());
    Chave(d);
    d.Fill("edINIPERGOZOFE", "16/03/2026");
    dialogs.ExpectStart(TMsgDlgType::mtInformation, host.Usuario().nome + ", a competência 04/2026 da empresa 1 está bloqueada");
    d.Focus("sgVerbas");
    dialogs.VerifyAllShown();
    EXPECT_GT(Linha(d, kFerias), 0);
    EXPECT_FALSE(d.Enabled("spOK"));
    EXPECT_FALSE(d.Enabled("spRecalcularFolha"));
    d.Close();
}

// The field checks stop where they fail: another vacation on the start keeps the focus there and
// proposes nothing; days beyond the right are corrected on yes; a fraction is refused.
TEST_F(FeriasIndividualTest, TheEnjoymentFieldsStopOnWhatTheyRefuse) {
    SalvaFerias();
    FormDriver d(AbreFerias());
    Chave(d, "2");
    dialogs.Expect("O colaborador já se encontra em férias nesta data.\r^De: 16/03/2026 até 14/04/2026");
    d.Fill("edINIPERGOZOFE", "23/03/2026");
    dialogs.VerifyAllShown();
    EXPECT_EQ(d.FocusedName(), "edINIPERGOZOFE");

    // What the first vacation used up leaves no days: the split and the right both speak.
    d.Fill("edINIPERGOZOFE", "04/05/2026");
    EXPECT_EQ(d.Text("edQTDGOZOFE"), "0,00");
    dialogs.Expect("A quantidade de dias de gozo de férias não pode ser zero");
    d.Fill("edQTDGOZOFE", "0");
    dialogs.VerifyAllShown();
    EXPECT_EQ(d.FocusedName(), "edQTDGOZOFE");

    dialogs.Expect("Não é permitida a utilização de fração de dias para esse cálculo de férias.");
    d.Fill("edQTDGOZOFE", "12,5");
    dialogs.VerifyAllShown();
    EXPECT_EQ(d.FocusedName(), "edQTDGOZOFE");
    EXPECT_EQ(d.Text("edQTDGOZOFE"), "0,00") << "corrected to what the first vacation left of the right";

    // Another 30 days of the used period: asked, kept by a no, and refused when the grid is entered.
    const std::string acima = "A quantidade de dias de férias informado é maior que a quantidade de dias de férias que o "
                              "colaborador tem direito:\r- ^Informado : 30\r- ^Direito: 0";
    dialogs.Expect(acima + "\r^Deseja corrigir a quantidade de dias de férias informada?", mrNo);
    d.Fill("edQTDGOZOFE", "30");
    dialogs.VerifyAllShown();
    dialogs.Expect(acima);
    d.Focus("sgVerbas");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Linha(d, kFerias), -1) << "nothing calculated";
    EXPECT_FALSE(d.Enabled("spOK"));
    d.Close();
    EXPECT_EQ(Ferias(), 1) << "only the first vacation is stored";
}

// An apprentice's vacation deposits FGTS at 2 % (Lei 8.036, art. 15, § 7): 30 days of March on
// 3.000,00, FGTS 2 % of 4.000,00 = 80,00, stored so; the 13th advance paid with it (50 % up to
// the current month, March: 3.000,00 x 3/12 x 50 % = 375,00) is in the FGTS base: 4.375,00 at 2 %
// = 87,50.
TEST_F(FeriasIndividualTest, AnApprenticesVacationDepositsTwoPercentOfFGTS) {
    db.Execute("update KPXF_EMP_TCOLCON_FGTSGPS set BDCATEGORIAESOCIAL = 103 where BDCODCOL = 20");
    {
        FormDriver d(AbreFerias());
        FeriasDeMarco(d);
        EXPECT_EQ(d.Caption("pnBaseFGTSFe"), "4.000,00");
        EXPECT_EQ(d.Caption("pnValorFGTSFe"), "80,00");
        d.Key('S', ssCtrl);
        d.Close();
    }
    EXPECT_EQ(Valor("select BDFGTSFE from KPX_EMP_TFERIAS where BDCODCOL = 20"), M("80,00"));
    db.Execute("delete from KPXF_EMP_TFERIASMES");
    db.Execute("delete from KPXF_EMP_TVERBAFE");
    db.Execute("delete from KPX_EMP_TFERIAS");
    FormDriver d(AbreFerias());
    Chave(d);
    d.Fill("edINIPERGOZOFE", "16/03/2026").Check("ckCALCFERA13", true).Focus("sgVerbas");
    EXPECT_EQ(d.Caption("pnBaseFGTSFe"), "4.375,00");
    EXPECT_EQ(d.Caption("pnValorFGTSFe"), "87,50");
    d.Close();
}

// The period of 03/02/2024 to 02/02/2025 could be granted until 02/02/2026: 30 days from Monday
// 19/01/2026 enjoy 15 of them after it, paid in double with their third (1.500,00 + 500,00), told
// when the grid is entered. INSS by competence 131,68 + 179,69 = 311,37 on 4.000,00 only; IRRF on
// 6.000,00: simplified 5.392,80 -> 574,29 less the reduction 179,75 = 394,54; net 5.294,09, paid on
// Friday 16/01.
TEST_F(FeriasIndividualTest, AVacationPastItsConcessivePeriodIsPaidInDouble) {
    constexpr int kDobra = 90403, kTercoDobra = 90404;
    FormDriver d(AbreFerias());
    d.Fill("edCODEMP", "1").Fill("edCODCOL", "20").Fill("edINIPERAQUISFE", "03/02/2024").Fill("edCODFE", "1");
    d.Fill("edINIPERGOZOFE", "19/01/2026");
    EXPECT_EQ(d.Text("edFIMPERGOZOFE"), "17/02/2026");
    dialogs.ExpectList({"Colaborador 20 - Colaborador 20: o período concessivo do período aquisitivo de 03/02/2024 a "
                        "02/02/2025 terminou em 02/02/2026: 15 dia(s) de gozo são pagos em dobro (CLT, art. 137)."});
    d.Focus("sgVerbas");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Celula(d, kFerias, C::colProvento), "3.000,00");
    EXPECT_EQ(Celula(d, kDobra, C::colProvento), "1.500,00");
    EXPECT_EQ(Celula(d, kDobra, C::colReferencia), "15,00");
    EXPECT_EQ(Celula(d, kTercoDobra, C::colProvento), "500,00");
    EXPECT_EQ(Celula(d, kInssFerias, C::colDesconto), "311,37");
    EXPECT_EQ(d.Caption("pnLiquido"), "5.294,09");
    EXPECT_EQ(d.Caption("pnBaseINSSN"), "4.000,00") << "the double is outside the INSS base";
    d.Key('S', ssCtrl);
    d.Close();
    EXPECT_EQ(Valor("select sum(BDVALVFE) from KPXF_EMP_TVERBAFE where BDCODCOL = 20 and BDCODVER in (90403, 90404)"),
              M("2000,00"));
    EXPECT_EQ(Valor("select BDLIQUIDO from KPX_EMP_TFERIAS where BDCODCOL = 20"), M("5294,09"));
}

}  // namespace
}  // namespace
}  // namespace pm::test
