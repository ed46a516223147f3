// The loose payroll of one employee as a clerk works it: company, employee, type and date typed,
// the grid calculating, a verba changed and F5, the save, the stored payroll reopened and deleted,
// with the eSocial events a save and a delete ask for.
#include <gmock/gmock.h>

#include "FolhaNormalIndividualTest.h"
#include "esocial/events/EventosESocialUnits.h"
#include "platform/paycontrols/calculo_FolhaAvulsaFixture.h"
#include "platform/screens/paycontrols/TfrConsulta_Padrao_Calculos_Treeview.h"
#include "platform/ui/Events.h"
#include "platform/ui/TTreeNode.h"
#include "platform/ui/TTreeView.h"
#include "records/ConsultasCalculosUnits.h"
#include "platform/ui/TStatusBar.h"
#include "platform/vekcontrols2/TevtRemunZorel.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"
#include "platform/vekcontrols/TInteger_VEK.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "platform/vekcontrols/TString_Padrao_VEK.h"
#include "platform/vekcontrols/TfrSimples_VEK.h"
#include "support/HeldTable.h"

namespace pm::test {
namespace local_calc_individual_FolhaAvulsaIndividualTest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;
using C = TStringGrid_Calculo;
using namespace avulsa;

// kind, employee, status, competence, statement
using Pedido = std::tuple<int, int, int, int, std::string>;

// Employee 20 (3.000,00) of company 1, whose month is paid on its last working day; a bonus of
// 2.500,00 and a profit sharing of 1.000,00 entered on the loose worksheet for 20/03/2026.
class FolhaAvulsaIndividualTest : public FolhaNormalIndividualTest {
protected:
    // The class name works three ways here: the factory creates the screen from it, the permission
    // is granted on it, and LogAvulsa filters the event log by it.
    static constexpr const char* kTelaAvulsa = "TfrCalculoIndividualFolhaAvulsa";

    // Runs before each test body, so every test starts from the same two worksheet entries and no
    // stored loose payroll. The eSocial event units are registered here because the saves and
    // deletes request events.
    FolhaAvulsaIndividualTest() {
        for (const TPackageUnit& unit : EventosESocialUnits()) classes.RegisterUnit(unit);
        Grant(kTelaAvulsa, TPermissoes::Todas());
        Cadastra(db);
        PagaNoMes(db);
        Lotado();
        LancaAvulsa(db, 20, kTipoGratificacao, kGratificacao, "2500,00", dia);
        LancaAvulsa(db, 20, kTipoPLR, kPLR, "1000,00", dia);
    }

    // Creates the screen by class name and shows it. A class that is not registered or is not a
    // form ends in an exception, so callers get a reference that is never null. The application
    // owns the form unless a test passes another owner.
    TForm& AbreAvulsa(TComponent* owner = nullptr) {
        auto* form = dynamic_cast<TForm*>(classes.CreateInstance(kTelaAvulsa, owner != nullptr ? owner : app.get()));
        if (form == nullptr) throw Error(std::string(kTelaAvulsa) + " não abriu");
        form->Show();
        return *form;
    }
    // Company, employee, type and date typed; leaving the date forwards enters the grid.
    static void DigitaAvulsa(FormDriver& d, const char* tipo = "1", const char* colaborador = "20") {
        // The date typed here must stay the same day as dia: the fixture enters the worksheet
        // amounts for dia and Cabecalho reads the stored header by it. Changing only one of the
        // two leaves the grid without the entries.
        d.Fill("edCODEMP", "1").Fill("edCODCOL", colaborador).Fill("edCODTCA", tipo).Fill("edREFFN", "20/03/2026");
    }
    // Reads one header column of employee 20's payroll of the given type on dia. The column name
    // is joined into the SQL because a column cannot be a bound parameter, so pass literals only;
    // type and date are bound in the order of the question marks.
    Currency Cabecalho(const char* coluna, int tipo = kTipoGratificacao) {
        return Valor(std::string("select ") + coluna + " from KPXF_EMP_TFOLHAAVULSA where BDCODEMP = 1 and BDCODCOL = 20 "
                     "and BDCODTCA = ? and BDDATAFA = ?",
                     {tipo, dia});
    }
    // Adds header rows and verba rows of the type, for any employee and date. Zero therefore
    // proves that a delete cleared both tables, and a delete that left orphaned verbas behind
    // would still show up as a positive count.
    int Avulsas(int tipo) {
        return Conta("select count(*) from KPXF_EMP_TFOLHAAVULSA where BDCODTCA = ?", {tipo}) +
               Conta("select count(*) from KPXF_EMP_TVERBAFA where BDCODTCA = ?", {tipo});
    }
    // The eSocial requests in the order of their code, which the tests rely on when they expect
    // one event before another. Null references become 0 and null statements an empty string, so
    // that rows compare as plain tuples.
    std::vector<Pedido> Pedidos() {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        std::vector<Pedido> pedidos;
        for (const DbRow& r : t.Query("select BDCODTIPO, BDCODCOL, BDSTATUS, coalesce(BDREFARQ, 0), "
                                      "coalesce(BDIDDEMONSTRATIVO, '') from KPX_ESOCIAL_TARQUIVO order by BDCODIGO")
                                  .rows)
            pedidos.emplace_back(r[0].AsInt32(), r[1].AsInt32(), r[2].AsInt32(), r[3].AsInt32(), r[4].AsString());
        return pedidos;
    }
    // The log entries written under this screen's name, oldest first: after a save and a delete,
    // entry 0 is the save and entry 1 the delete. The rows are held in memory, so they can still
    // be read after the commit.
    std::vector<EntradaLog> LogAvulsa() {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        DbRows rows = t.Query("select BDTIPOACAO, BDDADOSPRINCIPAIS, BDTEXTO from TLOG_EVENTOS where BDFORM = ? order by BDCODLOG",
                              {std::string(kTelaAvulsa)});
        t.Commit();
        std::vector<EntradaLog> log;
        for (const DbRow& r : rows.rows) log.push_back({r[0].AsInt32(), r[1].AsString(), r[2].AsString()});
        return log;
    }
    // One full save through a screen of its own: open, type the key, Ctrl+S, close. Tests that
    // need only a stored payroll as a starting point use it.
    void SalvaAvulsa(const char* tipo = "1") {
        FormDriver d(AbreAvulsa());
        DigitaAvulsa(d, tipo);
        d.Key('S', ssCtrl);
        d.Close();
    }
    // The stored loose payrolls taken away, so that the next save is a new calculation and not
    // the stored one reopened.
    void ApagaAvulsas() {
        // Both deletes are unfiltered, so payrolls of every type and date go. The normal payroll,
        // the log and the eSocial requests stay; a test that wants the requests gone clears those
        // tables itself.
        db.Execute("delete from KPXF_EMP_TVERBAFA");
        db.Execute("delete from KPXF_EMP_TFOLHAAVULSA");
    }
    // Terminates employee 20 on 10/03/2026, before the loose payroll's date but in the same
    // reference, 202603. Only the termination row is written; no termination is calculated.
    void DemiteNoMes() {
        db.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDCODPRES", 2},
                                        {"BDDATARESCISAO", TDateTime_VEK::FromYmd(2026, 3, 10)}, {"BDREFRESCISAO", 202603}});
    }

    // Initialized before the constructor body runs, although it is declared below it, which is why
    // the constructor can already use it for the worksheet entries.
    const TDateTime_VEK dia = TDateTime_VEK::FromYmd(2026, 3, 20);
};

// The month's normal payroll stored (INSS 248,60, no IRRF); the bonus of 2.500,00 takes the rest of
// the INSS of 5.500,00 (571,51) and of its IRRF (190,47). Typed up to 3.000,00 the month has
// 6.000,00: INSS 641,51 - 248,60 = 392,91; legal base 5.358,49 taxes 564,85, reduced by
// 978,62 - 0,133145 x 6.000,00 = 179,75: 385,10.
TEST_F(FolhaAvulsaIndividualTest, AClerkCalculatesEditsSavesReopensAndDeletesTheLoosePayroll) {
    // The normal payroll has to be stored first, because the loose one withholds only what is left
    // of the month: INSS 571,51 - 248,60 = 322,91. Without it the deductions checked below would
    // be different.
    ASSERT_THAT(CalculaFolhaNormal(db, 1, 20), ::testing::IsEmpty());
    {
        FormDriver d(AbreAvulsa());
        EXPECT_EQ(d.Text("edREFFN"), "20/03/2026") << "the host's date";
        DigitaAvulsa(d);
        EXPECT_EQ(d.FocusedName(), "sgVerbas");
        EXPECT_EQ(d.Caption("pnCODTCA"), "Gratificação");
        // Linha gives -1 for a verba that is not in the grid. The assertion after it stops the
        // test there, before a row that does not exist is read or edited.
        const int bonus = Linha(d, kGratificacao);
        ASSERT_GT(bonus, 0);
        EXPECT_EQ(d.Cell("sgVerbas", C::colProvento, bonus), "2.500,00");
        EXPECT_EQ(Linha(d, verba::kSalario), -1) << "the month's salary is the normal payroll's";
        EXPECT_EQ(d.Cell("sgVerbas", C::colDesconto, Linha(d, verba::kInss)), "322,91");
        // At 5.500,00 the simplified deduction of 607,20 beats the INSS of 571,51, so the base is
        // 4.892,80: 27,5 % less 908,73 is 436,79, reduced by 978,62 - 0,133145 x 5.500,00 =
        // 246,32. At 6.000,00 the INSS of 641,51 is the larger deduction, hence the legal base
        // after the edit.
        EXPECT_EQ(d.Cell("sgVerbas", C::colDesconto, Linha(d, verba::kIrrf)), "190,47");
        EXPECT_EQ(d.Caption("pnValorFGTSN"), "200,00");
        // Net of this payroll alone: 2.500,00 - 322,91 - 190,47 = 1.986,62. The FGTS is the
        // employer's cost and is not subtracted.
        EXPECT_EQ(d.Caption("pnLiquido"), "1.986,62");
        EXPECT_TRUE(d.Enabled("spPlanilhaLancamento")) << "the worksheet while in the grid";
        // There is nothing stored to delete yet; the same button is checked again after the save,
        // when it must be enabled.
        EXPECT_FALSE(d.Enabled("spExcluir"));

        d.EditCell("sgVerbas", C::colProvento, bonus, "3000");
        // F5 has to take the typed 3.000,00 as the bonus and recalculate only what depends on it.
        // Reading the worksheet's 2.500,00 again would bring the old deductions back.
        d.Key(VK_F5);
        EXPECT_EQ(d.Cell("sgVerbas", C::colDesconto, Linha(d, verba::kInss)), "392,91");
        EXPECT_EQ(d.Cell("sgVerbas", C::colDesconto, Linha(d, verba::kIrrf)), "385,10");
        // 3.000,00 - 392,91 - 385,10 = 2.221,99, the same amount that the stored header and the
        // log text must carry below.
        EXPECT_EQ(d.Caption("pnLiquido"), "2.221,99");
        d.Key('S', ssCtrl);
        EXPECT_EQ(Cabecalho("BDINSSFA"), M("392,91"));
        EXPECT_EQ(Cabecalho("BDIRRFFA"), M("385,10"));
        EXPECT_EQ(Cabecalho("BDLIQUIDO"), M("2221,99"));
        EXPECT_EQ(Cabecalho("BDREF"), M("202603"));
        EXPECT_EQ(Valor("select BDVALVFA from KPXF_EMP_TVERBAFA where BDCODVER = ?", {kGratificacao}), M("3000,00"));
        EXPECT_TRUE(d.Enabled("spExcluir"));
        d.Close();
    }
    auto log = LogAvulsa();
    // The first calculation and the F5 leave no trace in the log; only the save does.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_THAT(log[0].texto, HasSubstr("[Inclusão] Cálculo de folha avulsa\nEmpresa: 1 - Empresa de teste\n"
                                        "Colaborador: 20 - Colaborador 20\nTipo folha avulsa: 1 - Gratificação\n"
                                        "Data: 20/03/2026\nLíquido: 2.221,99"));

    FormDriver d(AbreAvulsa());
    DigitaAvulsa(d);
    // The worksheet still holds 2.500,00, so 3.000,00 can only come from the stored verbas. That
    // makes this line the proof that reopening does not calculate again.
    EXPECT_EQ(d.Cell("sgVerbas", C::colProvento, Linha(d, kGratificacao)), "3.000,00") << "the stored one, not a new run";
    EXPECT_EQ(d.Caption("pnValorINSSN"), "392,91");
    EXPECT_EQ(d.Get<TStatusBar>("sbStatus").SimpleText(), "Cálculo gravado.");
    dialogs.Expect("Confirma a exclusão do cálculo gravado?", mrYes);
    d.Click("spExcluir");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Avulsas(kTipoGratificacao), 0);
    log = LogAvulsa();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_THAT(log[1].texto, HasSubstr("[Exclusão] Cálculo de folha avulsa\nEmpresa: 1 - Empresa de teste\n"
                                        "Colaborador: 20 - Colaborador 20\nTipo folha avulsa: 1 - Gratificação\n"
                                        "Data: 20/03/2026"));
    // The net amount belongs to the text of a save only; the entry of a delete names just the key
    // of the payroll.
    EXPECT_THAT(log[1].texto, ::testing::Not(HasSubstr("Líquido")));
    d.Close();
}

// The accounting panel opens the entries: of the calculation on the screen before the save, of the
// stored payroll after it, the same rows; none before the company's accounting of the payroll starts.
TEST_F(FolhaAvulsaIndividualTest, TheAccountingConsultListsTheEntriesOfTheCalculationAndOfTheStoredPayroll) {
    ASSERT_THAT(CalculaFolhaNormal(db, 1, 20), ::testing::IsEmpty());
    using Linha = std::vector<std::string>;  // verba, description, debit, credit
    // The debit equals the credits: 322,91 + 190,47 + 1.986,62 = 2.500,00. Inside this test Linha
    // is the row type and hides the helper of that name, so grid rows cannot be looked up with it
    // here.
    const std::vector<Linha> esperadas = {{"150", "Gratificação avulsa", "2.500,00", ""},
                                          {"300", "INSS", "", "322,91"},
                                          {"310", "IRRF", "", "190,47"},
                                          {"", "Líquido a pagar", "", "1.986,62"}};
    std::vector<std::pair<std::string, std::vector<Linha>>> vistas;
    // Runs each time the accounting panel opens and keeps what it showed, title and totals in one
    // string and the rows beside it. It holds vistas by reference, so the vector must outlive the
    // last click that opens the panel.
    modals.On("TfrConsultaContabilizacao", [&](FormDriver& m) {
        std::vector<Linha> linhas;
        const auto& grade = m.Get<TStringGrid>("sgLancamentos");
        // Starts below the heading row and skips rows without a description. The test is on the
        // description and not on the verba, because the net payable row has no verba and must be
        // kept.
        for (int r = 1; r < grade.RowCount(); ++r)
            if (!m.Cell("sgLancamentos", 1, r).empty())
                linhas.push_back({m.Cell("sgLancamentos", 0, r), m.Cell("sgLancamentos", 1, r), m.Cell("sgLancamentos", 2, r),
                                  m.Cell("sgLancamentos", 3, r)});
        vistas.emplace_back(m.Caption("lbTitulo") + " " + m.Caption("pnTotalDebito") + " " + m.Caption("pnTotalCredito"),
                            linhas);
        // The handler has to close the modal itself, so that the click that opened it can return
        // and the test go on.
        m.Click("btFechar");
    });
    FormDriver d(AbreAvulsa());
    DigitaAvulsa(d);
    d.SelectTab("pcCalculo", "tsBases").Click("pnDescContab");
    // The panel was opened once before this save, which gives the preview; the second screen opens
    // the stored payroll and gives the stored entries.
    d.Key('S', ssCtrl);
    d.Close();
    FormDriver reaberto(AbreAvulsa());
    DigitaAvulsa(reaberto);
    reaberto.SelectTab("pcCalculo", "tsBases").Click("pnDescContab");
    reaberto.Close();
    // Accounting that starts on 01/04/2026 leaves out the payroll of 20/03/2026. The stored
    // payroll is removed next, so the third view is again a preview, this time with no entries and
    // zero totals.
    db.Insert("TINICIO_CONTABILIZACAO", {{"BDCODEMP", 1}, {"BDCODSIS", 2}, {"BDDATA", TDateTime_VEK::FromYmd(2026, 4, 1)}});
    ApagaAvulsas();
    FormDriver antes(AbreAvulsa());
    DigitaAvulsa(antes);
    antes.SelectTab("pcCalculo", "tsBases").Click("pnDescContab");
    antes.Close();
    // An assertion rather than an expectation, because the lines below index the three views and
    // would read past the end if a panel had not opened.
    ASSERT_EQ(vistas.size(), 3u);
    EXPECT_EQ(vistas[0].first, "Contabilização do cálculo (prévia) 2.500,00 2.500,00");
    EXPECT_EQ(vistas[0].second, esperadas);
    EXPECT_EQ(vistas[1].first, "Contabilização do cálculo gravado 2.500,00 2.500,00");
    EXPECT_EQ(vistas[1].second, esperadas) << "the stored entries are those calculated";
    EXPECT_EQ(vistas[2].first, "Contabilização do cálculo (prévia) 0,00 0,00");
    EXPECT_TRUE(vistas[2].second.empty());
}

TEST_F(FolhaAvulsaIndividualTest, TwoTypesOnOneDateAreTwoPayrolls) {
    SalvaAvulsa("1");
    SalvaAvulsa("2");
    // The net is checked against the stored deductions and not a fixed amount: what matters here
    // is that each type keeps a header of its own, not the tax.
    EXPECT_EQ(Cabecalho("BDLIQUIDO", kTipoGratificacao), M("2500,00") - Cabecalho("BDINSSFA") - Cabecalho("BDIRRFFA"));
    EXPECT_EQ(Cabecalho("BDLIQUIDO", kTipoPLR), M("1000,00")) << "profit sharing up to 7.640,80 is exempt";
    FormDriver d(AbreAvulsa());
    DigitaAvulsa(d, "2");
    EXPECT_EQ(d.Cell("sgVerbas", C::colProvento, Linha(d, kPLR)), "1.000,00");
    EXPECT_EQ(Linha(d, kGratificacao), -1);
    // typing the other type on the same date closes one and opens the other
    d.Fill("edCODTCA", "1").Fill("edREFFN", "20/03/2026");
    EXPECT_EQ(d.Cell("sgVerbas", C::colProvento, Linha(d, kGratificacao)), "2.500,00");
    dialogs.Expect("Confirma a exclusão do cálculo gravado?", mrYes);
    d.Click("spExcluir");
    EXPECT_EQ(Avulsas(kTipoGratificacao), 0);
    // One header and one verba row: the profit sharing has no deduction, so its 1.000,00 is its
    // only verba.
    EXPECT_EQ(Avulsas(kTipoPLR), 2) << "the profit sharing of the same date stays";
    d.Close();
}

// Two bonuses of one type in March, 1.000,00 entered for 18/03 and the fixture's 2.500,00 for
// 20/03, no normal payroll stored. The 18th's payroll pays its 1.000,00: INSS 7,5 % = 75,00, net
// 925,00. The 20th's pays only its own 2.500,00 over the month's 3.500,00: INSS 1.621,00 x 7,5 %
// = 121,575 + 1.281,84 x 9 % = 115,3656 + 597,16 x 12 % = 71,6592, 308,60 less the 75,00 withheld
// = 233,60; IRRF on 3.500,00 by the simplified base 2.892,80: 15 % - 394,16 = 39,76, reduced away
// (income up to 5.000,00); net 2.500,00 - 233,60 = 2.266,40; FGTS 8 % of 2.500,00 = 200,00.
TEST_F(FolhaAvulsaIndividualTest, TheSecondLoosePayrollOfATypeInTheMonthLeavesOutWhatTheFirstPaid) {
    const TDateTime_VEK dia18 = TDateTime_VEK::FromYmd(2026, 3, 18);
    LancaAvulsa(db, 20, kTipoGratificacao, kGratificacao, "1000,00", dia18);
    FormDriver d(AbreAvulsa());
    d.Fill("edCODEMP", "1").Fill("edCODCOL", "20").Fill("edCODTCA", "1").Fill("edREFFN", "18/03/2026");
    // Focus in the grid shows that the key was accepted and the calculation ran; had an edit
    // refused its value, the focus would have stayed on it and the cells below would mean nothing.
    ASSERT_EQ(d.FocusedName(), "sgVerbas");
    EXPECT_EQ(d.Cell("sgVerbas", C::colProvento, Linha(d, kGratificacao)), "1.000,00");
    EXPECT_EQ(d.Cell("sgVerbas", C::colDesconto, Linha(d, verba::kInss)), "75,00");
    EXPECT_EQ(d.Caption("pnLiquido"), "925,00");
    d.Key('S', ssCtrl);

    // Goes back to the date on the same screen, so that leaving it again opens the second payroll
    // while company, employee and type stay as typed.
    d.Get<TWinControl>("edREFFN").UserFocus();
    d.Fill("edREFFN", "20/03/2026");
    ASSERT_EQ(d.FocusedName(), "sgVerbas");
    EXPECT_EQ(d.Cell("sgVerbas", C::colProvento, Linha(d, kGratificacao)), "2.500,00") << "not the 18th's 1.000,00 again";
    EXPECT_EQ(d.Cell("sgVerbas", C::colDesconto, Linha(d, verba::kInss)), "233,60");
    // An IRRF reduced to zero gives no row at all, not a row with 0,00.
    EXPECT_EQ(Linha(d, verba::kIrrf), -1);
    EXPECT_EQ(d.Caption("pnValorFGTSN"), "200,00");
    EXPECT_EQ(d.Caption("pnLiquido"), "2.266,40");
    d.Key('S', ssCtrl);
    d.Close();
    // Read by date, since both payrolls have the same type and verba. The first must still hold
    // its 1.000,00 after the second was saved.
    EXPECT_EQ(Valor("select BDVALVFA from KPXF_EMP_TVERBAFA where BDCODTCA = 1 and BDDATAFA = ? and BDCODVER = ?",
                    {dia18, kGratificacao}),
              M("1000,00"));
    EXPECT_EQ(Valor("select BDVALVFA from KPXF_EMP_TVERBAFA where BDCODTCA = 1 and BDDATAFA = ? and BDCODVER = ?",
                    {dia, kGratificacao}),
              M("2500,00"));
    EXPECT_EQ(Cabecalho("BDLIQUIDO"), M("2266,40"));
}

TEST_F(FolhaAvulsaIndividualTest, ATypeThatCannotBeUsedIsRefusedOnTheEdit) {
    // The row exists but is inactive, which must give a message different from that of code 77,
    // which has no row.
    db.Insert("KPX_BASE_TTIPOCALCAVUL", {{"BDCODTCA", 9}, {"BDDESCTCA", "Antigo"}, {"BDCODCTP", 1}, {"BDATIVO", "FALSE"}});
    FormDriver d(AbreAvulsa());
    d.Fill("edCODEMP", "1").Fill("edCODCOL", "20");
    // One value for each refusal: empty, zero, unknown and inactive. After each one the focus must
    // still be on the type, so the next value is typed into the same edit.
    for (const auto& [tipo, mensagem] : {std::pair("", "Informe o código."), std::pair("0", "O código não pode ser zero."),
                                         std::pair("77", "Código não cadastrado!"),
                                         std::pair("9", "Tipo de folha avulsa inativo!")}) {
        SCOPED_TRACE(tipo);
        // The answer is queued before the typing because the warning comes up while the edit is
        // being left, inside Fill.
        dialogs.Expect(TMsgDlgType::mtWarning, mensagem);
        d.Fill("edCODTCA", tipo);
        dialogs.VerifyAllShown();
        EXPECT_EQ(d.FocusedName(), "edCODTCA");
    }
    d.Close();
}

// The 13th salary's bases show for an employee terminated in the month only, and the same in the
// calculation, in the recalculation of unchanged data and in the stored payroll.
TEST_F(FolhaAvulsaIndividualTest, RecalculatingUnchangedDataShowsTheBasesOfTheFirstCalculation) {
    // Put on the same type and date as the fixture's bonus, so that one payroll carries both a
    // normal amount and a 13th salary amount and fills both groups of bases.
    LancaAvulsa(db, 20, kTipoGratificacao, kDiferenca13, "1000,00", dia);
    const char* paineis[] = {"pnBaseINSSN", "pnValorINSSN", "pnBaseINSS13", "pnValorINSS13", "pnBaseFGTS13",
                             "pnValorFGTS13", "pnBaseIR13", "pnBaseFGTSN", "pnValorFGTSN", "pnBaseIRN", "pnValorIRN",
                             "pnLiquido"};
    // The pass without termination has to come first, because the termination row inserted in the
    // second pass is not taken away again.
    for (const bool demitido : {false, true}) {
        SCOPED_TRACE(demitido);
        if (demitido) {
            DemiteNoMes();
            // The first pass saved its payroll. Without these deletes the second pass would reopen
            // that one instead of calculating for the terminated employee.
            db.Execute("delete from KPXF_EMP_TVERBAFA");
            db.Execute("delete from KPXF_EMP_TFOLHAAVULSA");
        }
        FormDriver d(AbreAvulsa());
        DigitaAvulsa(d);
        auto bases = [&] {
            std::vector<std::string> textos;
            for (const char* p : paineis) textos.push_back(d.Caption(p));
            return textos;
        };
        const auto primeiro = bases();
        // The 13th's base is the 1.000,00 entered above and its INSS 7,5 % of it, 75,00. Without a
        // termination the panels show zero, although the verba in the grid is withheld in both
        // passes.
        EXPECT_EQ(d.Caption("pnBaseINSS13"), demitido ? "1.000,00" : "0,00");
        EXPECT_EQ(d.Caption("pnValorINSS13"), demitido ? "75,00" : "0,00");
        EXPECT_EQ(d.Cell("sgVerbas", C::colDesconto, Linha(d, 302)), "75,00") << "the 13th's INSS is withheld either way";
        d.Key(VK_F5);
        // Compares every panel with the first calculation, so a base that was added up again
        // instead of reset would show as a difference.
        EXPECT_EQ(bases(), primeiro) << "F5 without edits";
        d.Key(VK_F5, ssCtrl);
        EXPECT_EQ(bases(), primeiro) << "Ctrl+F5";
        d.Key('S', ssCtrl);
        d.Close();
        FormDriver reaberto(AbreAvulsa());
        DigitaAvulsa(reaberto);
        if (demitido) {
            std::vector<std::string> gravado;
            for (const char* p : paineis) gravado.push_back(reaberto.Caption(p));
            EXPECT_EQ(gravado, primeiro) << "the stored payroll shows the same bases";
        }
        reaberto.Close();
    }
}

// Saving for an employee terminated in the month asks for his termination with the save; with the
// employer's non-periodic events begun after the termination, for his admission too.
TEST_F(FolhaAvulsaIndividualTest, SavingForAnEmployeeTerminatedInTheMonthRequestsTheTerminationEvents) {
    // The normal payroll of the month is stored before the termination is entered.
    ASSERT_THAT(CalculaFolhaNormal(db, 1, 20), ::testing::IsEmpty());
    DadosDeAdmissao();
    DemiteNoMes();
    SalvaAvulsa();
    // The list has to match exactly: one termination event and no admission, because no start of
    // the non-periodic events has been entered yet. The statement is RESC followed by the
    // reference.
    EXPECT_THAT(Pedidos(), ElementsAre(Pedido{kEvtS2299, 20, kStatusEvtGerado, 202603, "RESC202603"}));
    db.Execute("delete from KPX_ESOCIAL_TARQUIVO_XML");
    db.Execute("delete from KPX_ESOCIAL_TARQUIVO");
    ApagaAvulsas();
    // The start of 01/04/2026 is later than the termination of 10/03/2026, so the worker's
    // admission has to be requested as well. Requests and payrolls were cleared first, so that the
    // second save is counted alone.
    db.Insert("KPX_ESOCIAL_TFASEAMENTO", {{"BDCODEMP", 1}, {"BDDATAININAOPERIOD", TDateTime_VEK::FromYmd(2026, 4, 1)}});
    SalvaAvulsa();
    const auto pedidos = Pedidos();
    ASSERT_EQ(pedidos.size(), 2u);
    EXPECT_EQ(std::get<0>(pedidos[0]), kEvtS2200) << "the admission first";
    EXPECT_EQ(std::get<0>(pedidos[1]), kEvtS2299);
}

// The month of a termination: its normal payroll is the termination event's statement, and the
// loose payroll of that month is declared by the month's remuneration all the same (valid against
// the schema); without a loose payroll the month has nothing for the remuneration to declare.
TEST_F(FolhaAvulsaIndividualTest, TheLoosePayrollOfATerminationMonthIsDeclaredInTheMonthsRemuneration) {
    ASSERT_THAT(CalculaFolhaNormal(db, 1, 20), ::testing::IsEmpty());
    DadosDeAdmissao();
    DemiteNoMes();
    SalvaAvulsa();
    // Builds a new event on each call, so the second call further down starts without state from
    // the first. It returns more than zero when something was declared and 0 when the month has
    // nothing.
    const auto s1200 = [&] {
        TevtRemunZorel evento(db.Context(), nullptr);
        evento.SetCodigoEmpresa(1);
        evento.SetCodigoColaborador(20);
        evento.FReferencia = 202603;
        return evento.ExecuteColCon_Terc(true);
    };
    ASSERT_GT(s1200(), 0);
    // The first request comes from the save, the second from the remuneration. A loose payroll's
    // statement is FA, the type and the date: type 1 on 20/03/2026 gives FA120260320, type 2 gives
    // FA220260320.
    EXPECT_THAT(Pedidos(), ElementsAre(Pedido{kEvtS2299, 20, kStatusEvtGerado, 202603, "RESC202603"},
                                       Pedido{kEvtS1200, 20, kStatusEvtGerado, 202603, "FA120260320"}));
    // Joined by company and code to filter on the event type, because the termination's request
    // exists beside the remuneration's.
    const std::string xml = db.QueryValue("select X.BDXML from KPX_ESOCIAL_TARQUIVO_XML X join KPX_ESOCIAL_TARQUIVO A on "
                                          "A.BDCODEMP = X.BDCODEMP and A.BDCODIGO = X.BDCODIGO where A.BDCODTIPO = ?",
                                          {kEvtS1200})
                                .AsString();
    EXPECT_THAT(xml, HasSubstr("<ideDmDev>FA120260320</ideDmDev>"));
    EXPECT_THAT(xml, ::testing::Not(HasSubstr("<ideDmDev>FN202603</ideDmDev>"))) << "the normal payroll goes with the termination";
    // Declaring the month also writes the statement's identifier on the payroll row, the link by
    // which a later delete finds what was declared.
    EXPECT_EQ(db.QueryValue("select BDIDDEMONSTRATIVO from KPXF_EMP_TFOLHAAVULSA").AsString(), "FA120260320");

    db.Execute("delete from KPX_ESOCIAL_TARQUIVO_XML");
    db.Execute("delete from KPX_ESOCIAL_TARQUIVO");
    ApagaAvulsas();
    // The normal payroll is still stored at this point, so 0 shows that it alone does not bring
    // about a remuneration event in a termination month.
    EXPECT_EQ(s1200(), 0);
    EXPECT_THAT(Pedidos(), ::testing::IsEmpty());
}

// A worker terminated in another month whose initial export was not done, in a company that
// exports to eSocial: the save asks, and Yes opens the export on company and employee.
TEST_F(FolhaAvulsaIndividualTest, SavingForATerminatedWorkerNotExportedOffersTheInitialExport) {
    db.Execute("update TEMPRESAS set BDEXPINIESOCIAL = 'TRUE' where BDCODEMP = 1");
    DadosDeAdmissao();
    db.Insert("KPX_ESOCIAL_TFASEAMENTO", {{"BDCODEMP", 1}, {"BDDATAININAOPERIOD", TDateTime_VEK::FromYmd(2020, 1, 1)}});
    // Terminated on 10/02/2026, the month before the payroll's. A termination in the payroll's own
    // month takes the other path, where the save requests the events without asking.
    db.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDCODPRES", 2},
                                    {"BDDATARESCISAO", TDateTime_VEK::FromYmd(2026, 2, 10)}, {"BDREFRESCISAO", 202602}});
    dialogs.Expect(TMsgDlgType::mtConfirmation,
                   "O colaborador está desligado e não foi realizada a sua exportação inicial. Deseja realizar agora?", mrYes);
    FormDriver d(AbreAvulsa());
    DigitaAvulsa(d);
    d.Key('S', ssCtrl);
    dialogs.VerifyAllShown();
    EXPECT_EQ(Avulsas(kTipoGratificacao), 4) << "saved before the question";
    // The export is a separate open form and not a modal, so it is looked up among the
    // application's open forms and driven by a second driver.
    auto* exportacao = app->FindOpenForm("TfrProcessoExportacaoInicialeSocial");
    ASSERT_NE(exportacao, nullptr) << "the export opened";
    FormDriver e(*exportacao);
    EXPECT_EQ(e.Text("edCODEMP"), "1");
    EXPECT_EQ(e.Text("edCODCOL"), "20");
    dialogs.ExpectStart(TMsgDlgType::mtInformation, "Exportação inicial do colaborador 20 realizada.");
    e.Click("spOK");
    // The export marks the worker's contract row as done and requests the admission event. That
    // mark is what keeps the next save from asking again.
    EXPECT_EQ(Conta("select count(*) from KPX_EMP_TCOLCON where BDCODCOL = 20 and BDEXPINIESOCIALNPERIO = 'TRUE'"), 1);
    EXPECT_EQ(Conta("select count(*) from KPX_ESOCIAL_TARQUIVO where BDCODTIPO = ?", {kEvtS2200}), 1);
    d.Close();
    // once exported, the next save asks nothing
    ApagaAvulsas();
    SalvaAvulsa();
    dialogs.VerifyAllShown();
}

// The S-1200 of the month declares the saved loose payroll as a statement of its own, valid against
// the S-1.3 schema; once sent, deleting the payroll excludes it (S-3000, valid) after the rows
// are gone.
TEST_F(FolhaAvulsaIndividualTest, TheRemunerationOfASavedLoosePayrollAndItsExclusionAfterTheDelete) {
    SalvaAvulsa();
    {
        TevtRemunZorel s1200(db.Context(), nullptr);
        s1200.SetCodigoEmpresa(1);
        s1200.SetCodigoColaborador(20);
        s1200.FReferencia = 202603;
        ASSERT_GT(s1200.ExecuteColCon_Terc(true), 0);
    }
    // Only the remuneration is in the list: saving for an employee who is still employed requests
    // no event by itself.
    EXPECT_THAT(Pedidos(), ElementsAre(Pedido{kEvtS1200, 20, kStatusEvtGerado, 202603, "FA120260320"}));
    const std::string xml = db.QueryValue("select BDXML from KPX_ESOCIAL_TARQUIVO_XML").AsString();
    EXPECT_THAT(xml, HasSubstr("<ideDmDev>FA120260320</ideDmDev>"));
    EXPECT_THAT(xml, HasSubstr("<codRubr>150</codRubr>"));
    EXPECT_EQ(db.QueryValue("select BDIDDEMONSTRATIVO from KPXF_EMP_TFOLHAAVULSA").AsString(), "FA120260320");
    // Puts the request in the state it has after being sent and accepted, with a receipt. No
    // filter is needed, as the list above has just shown it to be the only row.
    db.Execute("update KPX_ESOCIAL_TARQUIVO set BDSTATUS = ?, BDRECIBO = '1.1.0000000000000000777'", {kStatusEvtAceito});

    FormDriver d(AbreAvulsa());
    DigitaAvulsa(d);
    dialogs.Expect("Confirma a exclusão do cálculo gravado?", mrYes);
    d.Click("spExcluir");
    EXPECT_EQ(Avulsas(kTipoGratificacao), 0);
    // The accepted remuneration stays as it was and the exclusion is added after it, with the same
    // reference and statement.
    EXPECT_THAT(Pedidos(), ElementsAre(Pedido{kEvtS1200, 20, kStatusEvtAceito, 202603, "FA120260320"},
                                       Pedido{kEvtS3000, 20, kStatusEvtGerado, 202603, "FA120260320"}));
    d.Close();
}

// Two loose payrolls of one month declared in its one S-1200, accepted: deleting one declares the
// month again without it (a retification of the accepted receipt, valid, no exclusion); deleting
// the last excludes the month's latest receipt only.
TEST_F(FolhaAvulsaIndividualTest, DeletingOneOfTheMonthsStatementsDeclaresTheMonthAgainWithoutIt) {
    SalvaAvulsa("1");
    SalvaAvulsa("2");
    {
        TevtRemunZorel s1200(db.Context(), nullptr);
        s1200.SetCodigoEmpresa(1);
        s1200.SetCodigoColaborador(20);
        s1200.FReferencia = 202603;
        ASSERT_GT(s1200.ExecuteColCon_Terc(true), 0);
    }
    // Both payrolls went into a single S-1200, so one update accepts the declaration of the whole
    // month.
    db.Execute("update KPX_ESOCIAL_TARQUIVO set BDSTATUS = ?, BDRECIBO = '1.1.0000000000000000701'", {kStatusEvtAceito});
    // Deletes the stored payroll of the given type through a screen of its own and checks that the
    // question was really asked.
    const auto apaga = [&](const char* tipo) {
        FormDriver d(AbreAvulsa());
        DigitaAvulsa(d, tipo);
        dialogs.Expect("Confirma a exclusão do cálculo gravado?", mrYes);
        d.Click("spExcluir");
        dialogs.VerifyAllShown();
        d.Close();
    };
    apaga("1");
    EXPECT_EQ(Avulsas(kTipoGratificacao), 0);
    // The new request carries the identifier of the profit sharing, the statement that remains,
    // and not that of the deleted bonus.
    EXPECT_THAT(Pedidos(), ElementsAre(Pedido{kEvtS1200, 20, kStatusEvtAceito, 202603, "FA120260320"},
                                       Pedido{kEvtS1200, 20, kStatusEvtGerado, 202603, "FA220260320"}))
        << "generated: valid against the schema";
    // The accepted declaration keeps its own XML, so the filter on the generated status picks the
    // one made by the delete.
    const std::string xml = db.QueryValue("select first 1 X.BDXML from KPX_ESOCIAL_TARQUIVO_XML X join KPX_ESOCIAL_TARQUIVO A "
                                          "on A.BDCODEMP = X.BDCODEMP and A.BDCODIGO = X.BDCODIGO where A.BDSTATUS = ?",
                                          {kStatusEvtGerado})
                                .AsString();
    // The value 2 marks a retification, and the receipt is the one given to the first declaration
    // above.
    EXPECT_THAT(xml, HasSubstr("<indRetif>2</indRetif><nrRecibo>1.1.0000000000000000701</nrRecibo>"));
    EXPECT_THAT(xml, HasSubstr("<ideDmDev>FA220260320</ideDmDev>"));
    EXPECT_THAT(xml, ::testing::Not(HasSubstr("FA120260320")));

    // Limited to the generated request, so the first declaration keeps the receipt ending in 701
    // and the retification gets 702. With different receipts the last check can tell which one the
    // exclusion names.
    db.Execute("update KPX_ESOCIAL_TARQUIVO set BDSTATUS = ?, BDRECIBO = '1.1.0000000000000000702' where BDSTATUS = ?",
               {kStatusEvtAceito, kStatusEvtGerado});
    apaga("2");
    EXPECT_EQ(Avulsas(kTipoPLR), 0);
    EXPECT_THAT(Pedidos(), ElementsAre(Pedido{kEvtS1200, 20, kStatusEvtAceito, 202603, "FA120260320"},
                                       Pedido{kEvtS1200, 20, kStatusEvtAceito, 202603, "FA220260320"},
                                       Pedido{kEvtS3000, 20, kStatusEvtGerado, 202603, "FA220260320"}));
    EXPECT_THAT(db.QueryValue("select X.BDXML from KPX_ESOCIAL_TARQUIVO_XML X join KPX_ESOCIAL_TARQUIVO A on A.BDCODEMP = "
                              "X.BDCODEMP and A.BDCODIGO = X.BDCODIGO where A.BDCODTIPO = ?",
                              {kEvtS3000})
                    .AsString(),
                HasSubstr("<nrRecEvt>1.1.0000000000000000702</nrRecEvt>"))
        << "the receipt in force";
}

// A delete that cannot land (its exclusion request held by another workstation) removes nothing.
TEST_F(FolhaAvulsaIndividualTest, ADeleteThatFailsKeepsTheRowsAndAsksNoExclusion) {
    SalvaAvulsa();
    db.Execute("update KPXF_EMP_TFOLHAAVULSA set BDIDDEMONSTRATIVO = 'FA120260320'");
    // An accepted declaration with the same statement identifier as the payroll, entered directly.
    // It makes the delete need an exclusion request, which is the step that has to fail here.
    db.Insert("KPX_ESOCIAL_TARQUIVO", {{"BDCODEMP", 1}, {"BDCODIGO", 900}, {"BDCODTIPO", kEvtS1200}, {"BDCODCOL", 20},
                                       {"BDSTATUS", kStatusEvtAceito}, {"BDREFARQ", 202603},
                                       {"BDRECIBO", "1.1.0000000000000000900"}, {"BDIDDEMONSTRATIVO", "FA120260320"}});
    FormDriver d(AbreAvulsa());
    DigitaAvulsa(d);
    {
        // The table is held only within this block. It is released before the counts below, which
        // read the same table.
        HeldTable preso(db, host, "KPX_ESOCIAL_TARQUIVO");
        dialogs.Expect("Confirma a exclusão do cálculo gravado?", mrYes);
        // The question comes first and the error after the Yes, once the delete has met the held
        // table.
        dialogs.Expect(TMsgDlgType::mtError, "O cálculo não foi excluído: registro em uso por outro usuário");
        d.Click("spExcluir");
        dialogs.VerifyAllShown();
    }
    EXPECT_EQ(Avulsas(kTipoGratificacao), 4) << "the loose payroll is whole";
    EXPECT_EQ(Conta("select count(*) from KPX_ESOCIAL_TARQUIVO"), 1) << "no exclusion of a statement still stored";
    // Only the save is in the log; the failed delete must not leave an entry saying that the
    // payroll was excluded.
    EXPECT_EQ(LogAvulsa().size(), 1u);
    d.Close();
}

// Opened by the eSocial summary report with four raw values, the screen shows the stored payroll at
// once; the same list from another owner only reaches the frame.
TEST_F(FolhaAvulsaIndividualTest, TheESocialSummaryOpensAStoredLoosePayrollAtOnce) {
    SalvaAvulsa();
    for (const char* nome : {"frRelatorioResumoESocial", "frOutraTela"}) {
        SCOPED_TRACE(nome);
        // The owner's name is the only difference between the two rounds, so it alone decides
        // whether the screen goes on to load the payroll.
        auto* dono = Create<TfrSimples_VEK>(app.get());
        dono->SetName(nome);
        dono->Show();
        // The values are taken by position: company, employee, type and date, the date as text in
        // the form a clerk would type.
        TListaObj lista;
        lista.Add(std::make_shared<TInteger_VEK>(1));
        lista.Add(std::make_shared<TInteger_VEK>(20));
        lista.Add(std::make_shared<TInteger_VEK>(kTipoGratificacao));
        lista.Add(std::make_shared<TString_Padrao_VEK>("20/03/2026"));
        FormDriver d(*TPackages_Padrao_VEK::CarregaFormParamsObj(kTelaAvulsa, dono, lista));
        if (std::string(nome) == "frRelatorioResumoESocial") {
            EXPECT_EQ(d.FocusedName(), "sgVerbas");
            EXPECT_EQ(d.Cell("sgVerbas", C::colProvento, Linha(d, kGratificacao)), "2.500,00");
            EXPECT_EQ(d.Get<TStatusBar>("sbStatus").SimpleText(), "Cálculo gravado.");
        } else {
            // With the other owner the type stays empty and no verba is listed, although the same
            // payroll is stored.
            EXPECT_EQ(Linha(d, kGratificacao), -1);
            EXPECT_EQ(d.Text("edCODTCA"), "");
        }
        d.Close();
    }
}

// The bonus and the profit sharing saved on one date: the consult button shows them under that
// date, their INSS, IRRF and FGTS added up as stored.
TEST_F(FolhaAvulsaIndividualTest, TheConsultButtonShowsBothPayrollsOfTheDateAddedUp) {
    // Registered before the button is clicked, since the consult screen comes from another package
    // and could not be created by its name otherwise.
    for (const TPackageUnit& unit : ConsultasCalculosUnits()) classes.RegisterUnit(unit);
    Grant("TfrConsultaFolhaAvulsa_Treeview", TPermissoes::Todas());
    SalvaAvulsa("1");
    SalvaAvulsa("2");
    FormDriver d(AbreAvulsa());
    DigitaAvulsa(d, "1");
    ASSERT_TRUE(d.Visible("spConsulta"));
    d.Click("spConsulta");
    auto& consulta = dynamic_cast<TfrConsulta_Padrao_Calculos_Treeview&>(Aberta("TfrConsultaFolhaAvulsa_Treeview"));
    // Finds the child of the given node, or the root when there is none, whose text begins with
    // the prefix, then selects and expands it so that the next level can be searched. A missing
    // node throws with its prefix, so a failure names the level.
    auto abre = [&consulta](TTreeNode* pai, const std::string& inicio) {
        for (TTreeNode* c = pai == nullptr ? consulta.tvGrupos->Items().GetFirstNode() : pai->GetFirstChild(); c != nullptr;
             c = c->GetNextSibling())
            if (c->Text().rfind(inicio, 0) == 0) {
                consulta.tvGrupos->UserSelectNode(c);
                if (c->HasChildren() && !c->Expanded()) consulta.tvGrupos->UserExpandNode(c, true);
                return c;
            }
        throw Error("a árvore não tem o nó " + inicio);
    };
    // Read from the inside out: company, then employee, then month. The month must have a single
    // child, as both payrolls share one date.
    TTreeNode* mes = abre(abre(abre(nullptr, "1 - "), "20 - "), "03/2026");
    ASSERT_EQ(mes->Count(), 1);
    // Selecting the date is the last step before the totals are read, so they are those of that
    // date.
    abre(mes, "20/03/2026");
    const auto soma = [this](const char* coluna) { return Cabecalho(coluna, kTipoGratificacao) + Cabecalho(coluna, kTipoPLR); };
    // Guards the sums below: with nothing withheld, the comparisons could hold as zero equal to
    // zero.
    EXPECT_GT(Cabecalho("BDINSSFA", kTipoGratificacao), Currency());
    // The consult shows one INSS total, so the 13th salary's INSS column is added to the normal
    // one before comparing.
    EXPECT_EQ(consulta.Totais().inss, soma("BDINSSFA") + soma("BDINSS13FA"));
    EXPECT_EQ(consulta.Totais().irrf, soma("BDIRRFFA"));
    EXPECT_EQ(consulta.Totais().fgts, soma("BDFGTSFA"));
    // The 2.500,00 of the bonus plus the 1.000,00 of the profit sharing.
    EXPECT_EQ(consulta.Totais().proventos, M("3500"));
    // The consult was reached by a cast and has no driver to close it, so it is destroyed here,
    // before the screen that opened it is closed.
    app->DestroyComponent(&consulta);
    d.Close();
}

}  // namespace
}  // namespace
}  // namespace pm::test
