// The complementary payroll of an intermittent call as a clerk works it: company, employee,
// competence, payment date and call typed, the additional-data dialog answered, the grid
// calculating the differences; saved, reopened read-only when another complement follows, deleted.
#include <gmock/gmock.h>

#include "ExecucaoSemTela.h"
#include "FolhaNormalIndividualTest.h"
#include "calc/general/CalculoGeralUnits.h"
#include "platform/screens/paycontrols/TfrConsultaBasesPadrao.h"
#include "esocial/events/EventosESocialUnits.h"
#include "platform/paycontrols/calculo/TCalculo_Intermitente.h"
#include "platform/ui/Events.h"
#include "platform/ui/TStatusBar.h"
#include "platform/ui/TTabSheet.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"

namespace pm::test {
namespace local_calc_individual_IntermitenteComplementarTest {
namespace {

using C = TStringGrid_Calculo;

// kDsrHorista is the verba code of the weekly rest, which Linha looks up in the grid; for this
// file's call its row shows 46,15.
constexpr int kDsrHorista = 32, kDecimoIntermitente = 35;
constexpr const char* kAlteradoNaoGravado = "O cálculo foi alterado e ainda não foi gravado. O que fazer?";

// Employee 30 of company 1, an intermittent worker paid 60,00 an hour, his call 1 of March 2026
// (02/03 to 06/03, 40 h, paid 10/03) stored: 2.400,00 and the rest 461,54. An agreement (ADC 1,
// paid on 10/04/2026, in force from 03/2026) raised the hour to 66,00 from 1/03: the complement pays
// 40 h x 6,00 = 240,00 and the rest on it 240/26x5 = 46,15.
class IntermitenteComplementarTest : public FolhaNormalIndividualTest {
protected:
    // Hides the base fixture's constant of the same name. The base's own methods stay bound to the
    // normal-payroll screen, which is why Abre is written again below and why this screen needs a
    // Grant of its own.
    static constexpr const char* kTela = "TfrCalculoIndFolhaCompInterm";
    static constexpr const char* kDialogo = "TfrDadosFolhaComplementarIntermitente";

    // Leaves the employee at 60,00 with the call, its acceptance and the agreement stored, but
    // with no payroll and no raise yet. Tests add those through FolhaDoChamado, so the refusal for
    // a missing payroll can still be provoked first.
    IntermitenteComplementarTest() {
        for (const TPackageUnit& unit : EventosESocialUnits()) classes.RegisterUnit(unit);
        for (const TPackageUnit& unit : CalculoGeralUnits()) classes.RegisterUnit(unit);
        Grant(kTela, TPermissoes::Todas());
        Grava(Intermitente("60,00", {}));
        db.Insert("KPX_EMP_TINTERMITENTE", {{"BDCODEMP", 1}, {"BDCODCOL", 30}, {"BDCODCONTTI", 1},
                                            {"BDDATAINISERVTI", TDateTime_VEK::FromYmd(2026, 3, 2)},
                                            {"BDDATAFIMSERVTI", TDateTime_VEK::FromYmd(2026, 3, 6)},
                                            {"BDDATAPAGTI", TDateTime_VEK::FromYmd(2026, 3, 10)}, {"BDHORASTI", M("40")},
                                            {"BDCODCONTESOCIAL", "CONV1"}, {"BDLANCSITUACAO", "FALSE"}});
        db.Insert("KPX_EMP_TINTERMITENTE_ACEI", {{"BDCODEMP", 1}, {"BDCODCOL", 30}, {"BDCODCONTTI", 1},
                                                 {"BDCODACEITETI", 1}, {"BDDATAACEITETI", TDateTime_VEK::FromYmd(2026, 3, 2)}});
        // BDTIPOFC 3 is the kind picked in the dialog, and BDPAGAMENTO 2 pays the agreement in a
        // complementary payroll. With 1 the dialog refuses the agreement for intermittent workers.
        db.Insert("KPX_EMP_TACCONV", {{"BDCODEMP", 1}, {"BDCODACCONV", 1}, {"BDDESCACCONV", "Dissídio 2026"}, {"BDTIPOFC", 3},
                                      {"BDTPACCONV", "A"}, {"BDCODTPACCONV", 1}, {"BDPAGAMENTO", 2},
                                      {"BDDTEFACCONV", TDateTime_VEK::FromYmd(2026, 3, 1)},
                                      {"BDCOMPACCONV", TDateTime_VEK::FromYmd(2026, 4, 10)}});
    }

    // An empty date keeps the change date that the fixture's record already has; a given date
    // makes the rate take effect from that day.
    TColaboradorContrato Intermitente(const char* taxa, const TDateTime_VEK& desde) {
        TColaboradorContrato c = FolhaNormalFixture::Colaborador(30, taxa);
        c.tipoSalario = TTipoSalario::Horista;
        c.categoriaESocial = 111;
        c.horasDiarias = M("8");
        if (!desde.IsEmpty()) c.dataAlteracao = desde;
        return c;
    }
    // The call's intermittent payroll stored, then the agreement's raise.
    void FolhaDoChamado() {
        // The payroll is calculated at 60,00 and only then is the rate raised to 66,00 from
        // 01/03/2026. In the reverse order the payroll would already be paid at 66,00 and the
        // complement would find no difference. This is not done in the constructor because ASSERT
        // macros need a function returning void; a failed one leaves this method only, and the
        // calling test goes on.
        TInconsistenciasCalc inconsistencias;
        auto motor = TCalculo_Intermitente::Create(db.Context(), nullptr, "dmRHEmpresaConsulta", "tbColCon_RH",
                                                   "KPX_EMP_TCOLCON", 0, 0);
        motor->pGravaCalculo(false);
        motor->SetInconsistencia(inconsistencias);
        motor->FFiltroContrato = 1;
        TTabelasCalculo tabelas;
        TParCalculo par = FolhaNormalFixture::ParametrosIndividual();
        par.wIntermitentes = 2;
        const TReferencia_VEK ref(202603);
        motor->Select_Calc(
            TSelecaoCalculo::DoColaborador(202603, 1, 30).NoPeriodo(ref.GetPriDiaToDate(), ref.GetUltDiaToDate()),
            tabelas, par);
        motor->Execute();
        // The calculation is committed before the raise is written, which happens in a separate
        // transaction.
        motor->CommitCalculo();
        // Any complaint from the calculation stops here, before the raise, so that a faulty base
        // payroll is not mistaken for a wrong difference later.
        ASSERT_THAT(inconsistencias.Textos(), ::testing::IsEmpty());
        Transaction t(db.Context().Connection(), db.Context().WriteOptions());
        TEmployeeWriter(t).Write(Intermitente("66,00", TDateTime_VEK::FromYmd(2026, 3, 1)), TReferencia_VEK(202603));
        t.Commit();
    }

    TForm& Abre() {
        auto* form = dynamic_cast<TForm*>(classes.CreateInstance(kTela, app.get()));
        if (form == nullptr) throw Error(std::string(kTela) + " não abriu");
        form->Show();
        return *form;
    }
    // The call is typed last, and the dialog, the refusals and the calculation come up during this
    // typing. Dialog scripts and expected messages must therefore be registered before Digita is
    // called.
    static void Digita(FormDriver& d, const char* pagamento = "10/04/2026") {
        d.Fill("edCODEMP", "1").Fill("edCODCOL", "30").Fill("edREFFN", "03/2026").Fill("edDataPagFolhaComp", pagamento);
        d.Fill("edCODCONTTI", "1");
    }
    // The clerk chooses the agreement's kind and types the agreement, then confirms.
    void RespondeDialogo(const char* acordo = "1") {
        // Only registers the answers; they run when the dialog opens. The pointer is captured, not
        // the text, so the argument must outlive the script, as a string literal does. With
        // nullptr the agreement field is left alone.
        modals.On(kDialogo, [acordo](FormDriver& d) {
            d.Pick("cbTipoFC", "3 - Acordo/convenção coletiva (dissídio)");
            if (acordo != nullptr) d.Fill("edCODACCONV", acordo);
            d.Click("spConfirmar");
        });
    }
    // The call's complement calculated and saved as the clerk does.
    void GravaComplemento() {
        // The form closes without any question being expected, since after Ctrl+S nothing is left
        // unsaved. The complement ends up stored with BDREFFC 20260410, from the payment date that
        // Digita types by default.
        FormDriver d(Abre());
        RespondeDialogo();
        Digita(d);
        d.Key('S', ssCtrl);
        d.Close();
    }
    // Adds up the header, verba and detail rows of all complements, so zero proves the three
    // tables empty at once, while any other sum does not tell which of them holds rows.
    int Linhas() {
        return Conta("select count(*) from KPXF_EMP_TFOLHACOMPINT") + Conta("select count(*) from KPXF_EMP_TVERBAFCINT") +
               Conta("select count(*) from KPXF_EMP_TVERBAFCINT_DET");
    }
};

// Follows one complement through its whole life. What the grid and the accounting consult show
// before the save is kept and then compared with the tables and with the screen reopened from
// them, and at the end the deletion must take the complement alone.
TEST_F(IntermitenteComplementarTest, TheAgreementsDifferencesOfACallAreSavedReopenedAndDeleted) {
    FolhaDoChamado();
    // the accounting consult, before the save and of the stored complement: the same entries
    std::vector<std::vector<std::string>> contabil;
    // One registration serves both consults: the preview's reading lands in contabil[0] and the
    // stored complement's in contabil[1]. The script keeps a reference to the vector, which is why
    // it is declared outside the inner block.
    LeConsultasContabilizacao(contabil);
    std::string detalhe;
    {
        FormDriver d(Abre());
        RespondeDialogo();
        Digita(d);
        // Focus on the grid is the sign that the typing was accepted and the dialog confirmed;
        // without it the cells read below would hold no calculation.
        ASSERT_EQ(d.FocusedName(), "sgVerbas");
        d.SelectTab("pcCalculo", "tsBases").Click("pnDescContab");
        EXPECT_EQ(d.Cell("sgVerbas", C::colProvento, Linha(d, verba::kSalarioHorista)), "240,00");
        EXPECT_EQ(d.Cell("sgVerbas", C::colProvento, Linha(d, kDsrHorista)), "46,15");
        // Kept as text so that the detail reloaded from the database can be compared with the one
        // calculated here.
        detalhe = d.Get<C>("sgVerbas").Detalhe(Linha(d, verba::kSalarioHorista));
        d.Key('S', ssCtrl);
        d.Close();
    }
    ASSERT_FALSE(detalhe.empty());
    // The stored keys are numbers made from dates: 202603 is the competence as year and month,
    // 20260410 the payment date as year, month and day.
    EXPECT_EQ(Valor("select BDVALVFC from KPXF_EMP_TVERBAFCINT where BDCODCONTTI = 1 and BDREFFN = 202603 and "
                    "BDREFFC = 20260410 and BDCODVER = ?",
                    {verba::kSalarioHorista}),
              M("240,00"));
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TFOLHACOMPINT where BDCODACCONV = 1 and BDCODTIPOFC = 3"), 1);
    // The complement of an intermittent call has tables of its own; the one for ordinary
    // complementary payrolls must stay empty.
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TFOLHACOMP"), 0);

    FormDriver d(Abre());
    Digita(d);
    // This status text shows that the grid was loaded from the stored complement and not
    // calculated afresh.
    EXPECT_EQ(d.Get<TStatusBar>("sbStatus").SimpleText(), "Cálculo gravado.");
    EXPECT_EQ(d.Cell("sgVerbas", C::colProvento, Linha(d, verba::kSalarioHorista)), "240,00");
    EXPECT_EQ(d.Get<C>("sgVerbas").Detalhe(Linha(d, verba::kSalarioHorista)), detalhe) << "the stored detail of the verba";
    d.SelectTab("pcCalculo", "tsBases").Click("pnDescContab");
    ASSERT_EQ(contabil.size(), 2u);
    EXPECT_EQ(contabil[0].front(), "Contabilização do cálculo (prévia)");
    EXPECT_EQ(contabil[1].front(), "Contabilização do cálculo gravado");
    // The line reads code, debit, credit: the salary's 240,00 is a debit and its credit cell is
    // empty.
    EXPECT_THAT(contabil[1], ::testing::Contains(std::to_string(verba::kSalarioHorista) + "|240,00|"));
    // the stored entries come by verba code, the preview's in the grid's order
    EXPECT_THAT(std::vector<std::string>(contabil[1].begin() + 1, contabil[1].end()),
                ::testing::UnorderedElementsAreArray(std::vector<std::string>(contabil[0].begin() + 1, contabil[0].end())));
    // The confirmation appears during the click, so its answer has to be queued first.
    dialogs.Expect("Confirma a exclusão do cálculo gravado?", mrYes);
    d.Click("spExcluir");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Linhas(), 0);
    EXPECT_GT(Conta("select count(*) from KPXF_EMP_TVERBAINT where BDCODCONTTI = 1"), 0) << "the call's payroll stays";
    d.Close();
}

// What keeps the grid closed, each with its message, nothing stored.
TEST_F(IntermitenteComplementarTest, TheGridIsRefusedWithThePartsMessages) {
    {
        // Has to run before FolhaDoChamado, because once the call's payroll is stored this refusal
        // can no longer be provoked.
        SCOPED_TRACE("no payroll of the call");
        FormDriver d(Abre());
        dialogs.Expect("Não existe folha normal calculada em 03/2026");
        Digita(d);
        dialogs.VerifyAllShown();
        EXPECT_NE(d.FocusedName(), "sgVerbas");
        d.Close();
    }
    FolhaDoChamado();
    {
        SCOPED_TRACE("type 3 without agreement");
        FormDriver d(Abre());
        // The refusal leaves the dialog open, so the script checks that the message was shown and
        // then cancels; the grid must stay closed after that.
        modals.On(kDialogo, [this](FormDriver& m) {
            m.Pick("cbTipoFC", "3 - Acordo/convenção coletiva (dissídio)");
            dialogs.Expect("Código do acordo/convenção coletiva (dissídio) não informado!");
            m.Click("spConfirmar");
            dialogs.VerifyAllShown();
            m.Click("spCancelar");
        });
        Digita(d);
        EXPECT_NE(d.FocusedName(), "sgVerbas");
        d.Close();
    }
    {
        SCOPED_TRACE("agreement paid inside the normal payroll");
        // Turns the agreement into one paid within the normal payroll for this block only; the
        // update at the end of the block puts back the value that the constructor stored.
        db.Execute("update KPX_EMP_TACCONV set BDPAGAMENTO = 1");
        FormDriver d(Abre());
        modals.On(kDialogo, [this](FormDriver& m) {
            m.Pick("cbTipoFC", "3 - Acordo/convenção coletiva (dissídio)");
            m.Fill("edCODACCONV", "1");
            dialogs.Expect("Este ^ADC está configurado com a opção de pagamento \"^Folha normal\". ^Para os colaboradores "
                           "intermitentes é necessário utilizar exclusivamente o pagamento com a opção \"^Folha complementar\"");
            m.Click("spConfirmar");
            dialogs.VerifyAllShown();
            m.Click("spCancelar");
        });
        Digita(d);
        EXPECT_NE(d.FocusedName(), "sgVerbas");
        d.Close();
        db.Execute("update KPX_EMP_TACCONV set BDPAGAMENTO = 2");
    }
    // Counted once after the three refusals, so none of them may have left a header, a verba or a
    // detail behind.
    EXPECT_EQ(Linhas(), 0);
}

// After a later complement of the competence, the stored one may no longer change.
TEST_F(IntermitenteComplementarTest, ALaterComplementMakesTheStoredOneReadOnly) {
    FolhaDoChamado();
    GravaComplemento();
    // Paid on 20/05/2026, after the stored complement of 10/04/2026, for the same call and
    // competence. A header row alone is enough to make the earlier complement read-only.
    db.Insert("KPXF_EMP_TFOLHACOMPINT", {{"BDCODEMP", 1}, {"BDCODCOL", 30}, {"BDCODCONTTI", 1}, {"BDREFFN", 202603},
                                         {"BDREFFC", 20260520}, {"BDDATAPAGFC", TDateTime_VEK::FromYmd(2026, 5, 20)},
                                         {"BDCODTIPOFC", 1}});
    FormDriver d(Abre());
    dialogs.Expect("Essa folha complementar não pode ser alterada, pois existem outras folhas complementares:\r"
                   "Contrato 1: pagamento em 20/05/2026");
    Digita(d);
    dialogs.VerifyAllShown();
    // The complement still opens and can be looked at, but its deletion and its additional data
    // are out of reach.
    EXPECT_FALSE(d.Enabled("spExcluir"));
    EXPECT_FALSE(d.Enabled("spOutDados"));
    d.Close();
}

// The call's 40 hours typed in its worksheet: the agreement's 240,00 is that entry's difference, and
// zeroing it in the grid asks what becomes of the entry; the rest, which no worksheet gave, is zeroed
// unasked.
TEST_F(IntermitenteComplementarTest, ZeroingAWorksheetVerbaAsksWhetherItsEntryGoesToo) {
    db.Insert("KPX_BASE_TPLA_TCONTRATO", {{"BDCODEMP", 1}, {"BDCODCOL", 30}, {"BDCODCONTTI", 1},
                                          {"BDCODVER", verba::kSalarioHorista}, {"BDREFLANC", M("40")}});
    FolhaDoChamado();
    struct Caso {
        const char* resposta;
        int botao;
        const char* valor;
        int entradas;
    };
    // The order matters: the third case removes the worksheet entry that the first two need to
    // find and leave in place. The results follow the order of the buttons checked below: mrYes
    // zeroes the verba only, mrNo also deletes the entry, mrCancel does neither.
    const Caso casos[] = {{"only the calculation", mrYes, "", 1},
                          {"cancelled", mrCancel, "240,00", 1},
                          {"the entry too", mrNo, "", 0}};
    // No case saves its calculation, so each new form calculates the complement again and starts
    // from 240,00.
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.resposta);
        FormDriver d(Abre());
        RespondeDialogo();
        Digita(d);
        ASSERT_EQ(d.FocusedName(), "sgVerbas");
        const int salario = Linha(d, verba::kSalarioHorista);
        ASSERT_EQ(d.Cell("sgVerbas", C::colProvento, salario), "240,00");
        dialogs.Expect(TMsgDlgType::mtConfirmation, "Esta verba está lançada na planilha de lançamentos.\rO que fazer?",
                       caso.botao);
        d.EditCell("sgVerbas", C::colProvento, salario, "0");
        dialogs.VerifyAllShown();
        EXPECT_EQ(dialogs.History().back().buttons,
                  (std::vector<std::string>{"Apenas zerar a verba no cálculo", "Zerar a verba e apagar da planilha", "Cancelar"}));
        // A zeroed amount is shown as an empty cell, while cancelling brings the 240,00 back.
        EXPECT_EQ(d.Cell("sgVerbas", C::colProvento, salario), caso.valor);
        EXPECT_EQ(Conta("select count(*) from KPX_BASE_TPLA_TCONTRATO"), caso.entradas);
        // The question about unsaved changes is expected only where the edit took effect; after
        // the cancelled one the calculation is as it was and the form closes unasked.
        if (caso.botao != mrCancel) dialogs.Expect(TMsgDlgType::mtConfirmation, kAlteradoNaoGravado, mrNo);
        d.Close();
        dialogs.VerifyAllShown();
    }
    // By now the worksheet entry is gone. The rest is zeroed with no expectation queued before the
    // edit; the only question foreseen is the one on closing.
    FormDriver d(Abre());
    RespondeDialogo();
    Digita(d);
    const int descanso = Linha(d, kDsrHorista);
    d.EditCell("sgVerbas", C::colProvento, descanso, "0");
    EXPECT_EQ(d.Cell("sgVerbas", C::colProvento, descanso), "") << "no question for a verba of no worksheet";
    dialogs.Expect(TMsgDlgType::mtConfirmation, kAlteradoNaoGravado, mrNo);
    d.Close();
    dialogs.VerifyAllShown();
}

// A worker reinstated in the competence and terminated at its end, who also works for another
// payer: the complement's tabs show the termination with the complement's payment, the return and
// the other link.
TEST_F(IntermitenteComplementarTest, TheTabsShowTheTerminationTheReinstatementAndTheOtherLink) {
    FolhaDoChamado();
    // The termination's own payment date, 08/04/2026, differs on purpose from the complement's
    // 10/04/2026, so that the tab's payment panel reveals which of the two it shows.
    db.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", 1}, {"BDCODCOL", 30}, {"BDCODPRES", 2},
                                    {"BDDATARESCISAO", TDateTime_VEK::FromYmd(2026, 3, 31)}, {"BDREFRESCISAO", 202603},
                                    {"BDDATAPAGRESCISAO", TDateTime_VEK::FromYmd(2026, 4, 8)}});
    // The reinstatement counts from February, but the return is on 02/03/2026, inside the
    // competence, and that is the date which marks the tab.
    db.Insert("KPX_EMP_TCOL_REINTEGRACAO", {{"BDCODEMP", 1}, {"BDCODCOL", 30}, {"BDDTEFEITO", TDateTime_VEK::FromYmd(2026, 2, 1)},
                                            {"BDDTEFEITORET", TDateTime_VEK::FromYmd(2026, 3, 2)}, {"BDCODPROCESSO", 12},
                                            {"BDNROPROCESSO", "0001234-56.2025.5.15.0001"}});
    db.Insert("KPXF_EMP_TCOLCON_MVINC", {{"BDCODEMP", 1}, {"BDCODCOL", 30}, {"BDCODMV", 1}, {"BDREFCOL", 202601},
                                         {"BDREFFIM", 0}, {"BDTIPOCALC", 0}, {"BDCNPJRESP", "11222333000181"},
                                         {"BDBASEINSSNCOL", M("1.500,00")}, {"BDVALORINSSNCOL", M("120,00")}});
    FormDriver d(Abre());
    RespondeDialogo();
    Digita(d);
    ASSERT_EQ(d.FocusedName(), "sgVerbas");
    // Image index 1 is the mark expected on a tab that has something to show for the competence.
    EXPECT_EQ(d.Get<TTabSheet>("tsRescisao").ImageIndex(), 1) << "terminated in the competence";
    EXPECT_EQ(d.Text("pnDATARESCISAO"), "31/03/2026");
    EXPECT_EQ(d.Text("pnDATAPAGRESCISAO"), "10/04/2026") << "the complement's payment, not the termination's";
    EXPECT_EQ(d.Get<TTabSheet>("tsReintegracao").ImageIndex(), 1) << "the return takes effect in the competence";
    EXPECT_EQ(d.Text("pnDTEFEITORET"), "02/03/2026");
    EXPECT_EQ(d.Text("pnCODPROCESSO"), "12");
    EXPECT_THAT(d.Cell("sgMV", 0, 1), ::testing::HasSubstr("11222333000181"));
    EXPECT_EQ(d.Cell("sgMV", 2, 1), "1.500,00");
    d.Close();
}

// The stored complement reopened: its panels add the call's payroll once, however many verbas it
// has (the payroll's bases repeat on each of its rows); an agreement's complement (type 3) leaves
// the payroll's FGTS out. The GRRF caption opens the real bases consult on its GRRF tab, the
// payroll's verbas listed beside the complement's.
TEST_F(IntermitenteComplementarTest, TheReopenedComplementAddsThePayrollsBasesOnceAndItsConsultListsThem) {
    FolhaDoChamado();
    GravaComplemento();
    // A precondition that gives the test its force: with a single verba row, a base added once per
    // row would equal the base added once and the mistake would pass unnoticed.
    ASSERT_GE(Conta("select count(*) from KPXF_EMP_TVERBAINT where BDCODCONTTI = 1 and BDREFFN = 202603"), 3);
    const Currency inssNormal = Valor("select BDBINSSFN from KPXF_EMP_TFOLHAINT where BDCODCONTTI = 1 and BDREFFN = 202603");
    const Currency inssProprio = Valor("select BDBINSSFC from KPXF_EMP_TFOLHACOMPINT where BDCODCONTTI = 1");
    const Currency raisNormal = Valor("select BDBRAISFN from KPXF_EMP_TFOLHAINT where BDCODCONTTI = 1 and BDREFFN = 202603");
    const Currency fgtsProprio = Valor("select BDBFGTSFC from KPXF_EMP_TFOLHACOMPINT where BDCODCONTTI = 1");
    // 40 h x 60,00, the DSR 461,54, the vacation's 1/12 238,46 and its third 79,49
    ASSERT_EQ(inssNormal, M("3179,49"));
    // how the IR was reached is kept with the verbas
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TVERBAFCINT where BDCODCONTTI = 1 and BDBASEIRBRUTARED is null"), 0);

    FormDriver d(Abre());
    Digita(d);
    d.SelectTab("pcCalculo", "tsBases");
    // The payroll's base enters once beside the complement's own. Added for each of three verba
    // rows it would already be 9.538,47 before the complement's part.
    EXPECT_EQ(d.Text("pnBaseINSSN"), (inssNormal + inssProprio).ToString(2));
    EXPECT_EQ(d.Text("pnBaseRais"), (raisNormal + Valor("select BDBRAISFC from KPXF_EMP_TFOLHACOMPINT")).ToString(2));
    EXPECT_EQ(d.Text("pnBaseFGTSN"), fgtsProprio.ToString(2)) << "an agreement's complement declares its FGTS apart";
    d.Click("pnDescGRRF");
    // The consult is found among the application's open forms, not through a modal script, so the
    // test has to close it itself before closing the screen.
    auto* c = dynamic_cast<TfrConsultaBasesPadrao*>(app->FindOpenForm("TfrConsultaBasesFolhaCompInt"));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->pgcBases->ActivePage()->Name(), "tsGRRF") << "the GRRF detail";
    const TBaseConsultaBase* normal = c->BaseINSS().GetItem_ID(TfrConsultaBasesPadrao::kDetalheINSS);
    ASSERT_NE(normal, nullptr);
    EXPECT_EQ(normal->FDescricao, "FOLHA NORMAL 03/2026");
    EXPECT_EQ(normal->FValor, "3.179,49") << "the payroll's verbas of the INSS of the month";
    // Looks for the payroll's salary of 2.400,00, which the complement's 240,00 under the same
    // verba code cannot satisfy.
    EXPECT_TRUE(std::any_of(normal->Verbas().begin(), normal->Verbas().end(),
                            [](const TVerbaConsultaBase& v) { return v.FCodVer == verba::kSalarioHorista && v.FValorVer == M("2400,00"); }));
    FormDriver(*c).Close();
    d.Close();
}

// Saving the complement declares the worker's termination only when it falls in the competence
// complemented: a termination of another month, which used to be declared from whatever row came
// first, asks for nothing.
TEST_F(IntermitenteComplementarTest, TheSaveDeclaresOnlyATerminationOfTheCompetence) {
    FolhaDoChamado();
    struct Caso {
        const char* nome;
        int dia, mes, competencia;
        int desligamentos;
    };
    // June's termination must produce no kEvtS2299 for a complement of March, while the one of
    // 31/03 must produce exactly one.
    for (const Caso& c : {Caso{"terminated in a later month", 15, 6, 202606, 0},
                          Caso{"terminated in the competence", 31, 3, 202603, 1}}) {
        SCOPED_TRACE(c.nome);
        // Clears the previous case's events and termination, so that the count at the end of the
        // pass speaks of this case alone.
        db.Execute("delete from KPX_ESOCIAL_TARQUIVO_XML");
        db.Execute("delete from KPX_ESOCIAL_TARQUIVO");
        db.Execute("delete from KPX_EMP_TRESCISAO");
        db.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", 1}, {"BDCODCOL", 30}, {"BDCODPRES", 2},
                                        {"BDDATARESCISAO", TDateTime_VEK::FromYmd(2026, c.mes, c.dia)},
                                        {"BDREFRESCISAO", c.competencia},
                                        {"BDDATAPAGRESCISAO", TDateTime_VEK::FromYmd(2026, c.mes, c.dia)}});
        {
            FormDriver d(Abre());
            RespondeDialogo();
            Digita(d);
            ASSERT_EQ(d.FocusedName(), "sgVerbas");
            d.Key('S', ssCtrl);
            d.Close();
        }
        EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TFOLHACOMPINT"), 1) << "saved";
        EXPECT_EQ(Conta("select count(*) from KPX_ESOCIAL_TARQUIVO where BDCODTIPO = ?", {kEvtS2299}), c.desligamentos);
        // The complement is removed as well, details first and header last. Otherwise the next
        // pass would reopen the stored one instead of calculating and saving a new one.
        db.Execute("delete from KPXF_EMP_TVERBAFCINT_DET");
        db.Execute("delete from KPXF_EMP_TVERBAFCINT");
        db.Execute("delete from KPXF_EMP_TFOLHACOMPINT");
    }
}

// Run unattended, the kind of complement and the agreement come from the run's values, typed in the
// dialog's order whatever theirs: the call's complement of 40 h x 6,00 = 240,00 stored under
// agreement 1. Without the agreement the dialog refuses in its own words, without any value the
// run stops naming the dialog's controls; nothing is stored.
TEST_F(IntermitenteComplementarTest, AnUnattendedRunCompletesTheDialogFromItsValuesOrStopsNamingThem) {
    FolhaDoChamado();
    const std::string janela = "A janela \"Informações adicionais da folha complementar\"";
    struct Caso {
        const char* nome;
        std::optional<std::string> dados;
        bool concluido;
        std::string dito;
    };
    // The two runs that must stop come before the one that succeeds, because the count checked
    // after each run is over the whole table and would already be 1 once a complement is stored.
    const Caso casos[] = {
        {"no values", std::nullopt, false,
         janela + " (TfrDadosFolhaComplementarIntermitente) pede suas informações à execução automática: informe-as em "
                  "\"dados_complementar\" pelos nomes de seus controles (cbTipoFC), ou {} para confirmá-la como abre. " +
             janela + " não foi confirmada."},
        {"the kind without its agreement", R"j({"cbTipoFC": "3 - Acordo/convenção coletiva (dissídio)"})j", false,
         "Código do acordo/convenção coletiva (dissídio) não informado! " + janela + " não foi confirmada."},
        {"the agreement before its kind", R"j({"edCODACCONV": 1, "cbTipoFC": "3 - Acordo/convenção coletiva (dissídio)"})j",
         true, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The screen's own fields and the dialog's values travel as separate JSON texts; nullopt
        // means that no dialog values were given at all, which is not the same as an empty object.
        const TExecucaoSemTela e = ExecutaSemTela(
            *app, kTela,
            R"({"cod_empresa": 1, "edCODCOL": 30, "edREFFN": "03/2026", "edDataPagFolhaComp": "10/04/2026", "edCODCONTTI": 1})",
            c.dados);
        EXPECT_EQ(e.concluido, c.concluido);
        // For the completed run the expected text is empty and matches whatever was said, so that
        // case rests on the flag and on the stored row.
        EXPECT_THAT(e.dito, ::testing::HasSubstr(c.dito));
        EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TFOLHACOMPINT where BDCODACCONV = 1 and BDCODTIPOFC = 3"),
                  c.concluido ? 1 : 0);
    }
    EXPECT_EQ(Valor("select BDVALVFC from KPXF_EMP_TVERBAFCINT where BDCODCONTTI = 1 and BDREFFN = 202603 and "
                    "BDREFFC = 20260410 and BDCODVER = ?",
                    {verba::kSalarioHorista}),
              M("240,00"));
    // No script was registered for the dialog in this test, and the zero confirms that its answers
    // came from the run's values.
    EXPECT_EQ(modals.Runs(kDialogo), 0) << "no script of a person ran the dialog";
}

}  // namespace
}  // namespace
}  // namespace pm::test
