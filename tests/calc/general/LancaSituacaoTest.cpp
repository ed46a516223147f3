// The situation (leave) entry as the normal-payroll screen opens it (Ctrl+Shift+S on the grid),
// driven as a person would, and the consult of situations it opens: the MP 936/2020 suspension
// rules, pay item 371, the leave's eSocial events and the deletions with their clean-ups.
#include <gmock/gmock.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "calc/general/CalculoGeralUnits.h"
#include "calc/general/TfrConsultaSituacoesFolha.h"
#include "calc/general/TfrLancaSituacaoCalculo.h"
#include "calc/individual/FolhaNormalIndividualTest.h"
#include "platform/screens/paycontrols/TfrPadraoCalc_Individual.h"
#include "platform/staff/events/TManutencaoSituacao.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"

namespace pm::test {
namespace {

using ::testing::HasSubstr;

// Puts the situation entry on top of the normal-payroll screen of the base fixture. The helpers
// seed leaves, accepted events and rights straight into the database, and read back what the
// screen left there. A test seeds first, opens the calculation and then the entry, queues each
// expected dialog before the action that raises it, checks it with VerifyAllShown, and ends by
// closing the calculation through FechaCalculo. Most helpers are fixed to company 1 and employee
// 20, so a test about another employee needs its own inserts and counts.
class LancaSituacaoTest : public FolhaNormalIndividualTest {
protected:
    // Codes of KPX_BASE_TPREPSIT. The constructor inserts the row of the suspension (8) alone; the
    // tests rely on the inherited data for the illness, the accident and the unpaid leave.
    static constexpr int kSuspensao = 8, kDoenca = 1, kAcidente = 2, kLicenca = 6;

    // The units have to be registered before a form is opened, because the entry and the
    // intermittent calculation are created from their class names. Both rights are granted in full
    // here; a test that needs less calls Grant again before it opens the screens, as
    // WithoutTheRightsNothingIsStoredNorDeleted does.
    LancaSituacaoTest() {
        for (const TPackageUnit& unit : CalculoGeralUnits()) classes.RegisterUnit(unit);
        Grant(TfrLancaSituacaoCalculo::kDireito, TPermissoes::Todas());
        Grant("TfrLancamentoSituacaoColaborador", TPermissoes::Todas());
        // the contract suspension of the emergency programme (MP 936/2020)
        db.Insert("KPX_BASE_TPREPSIT", {{"BDCODSIT", kSuspensao}, {"BDDESCSIT", "Suspensão do contrato (MP 936/2020)"},
                                        {"BDCODMOTESSIT", 37}, {"BDGRUPOSIT", 7}, {"BDSUSPMP", "TRUE"}});
        // employee 20 was admitted on 03/02/2020; his leave events declare his lotação
        Lotado();
    }

    // The month of employee 20 on the screen and the situation entry opened from its grid.
    TfrLancaSituacaoCalculo& AbreSituacao(FormDriver& calculo) {
        // The month is typed only on an empty screen. A calculation that already has its employee,
        // such as the intermittent one of employee 30, keeps it; typing here would replace the
        // worker under test.
        if (calculo.Text("edCODCOL").empty()) Digita(calculo);
        calculo.KeyOn("sgVerbas", 'S', ssCtrl | ssShift);
        // The entry is owned by the calculation form, and one closed earlier may still be among
        // its components. Searching from the last one back and asking for Visible finds the one
        // just opened.
        for (int i = calculo.Form().ComponentCount() - 1; i >= 0; --i)
            if (auto* d = dynamic_cast<TfrLancaSituacaoCalculo*>(calculo.Form().Components(i)); d && d->Visible()) return *d;
        throw Error("o afastamento não abriu");
    }

    // Stores a leave without going through the screen, so none of the entry's rules run: the
    // situation starts on the first day away, even for an illness, and a test that needs the 15
    // days between them updates BDDATAINISIT itself. Without an end the leave is open and its days
    // are null. The days count both ends: 02/03 to 31/03 is 29 + 1 = 30.
    void Situacao(int codSit, const TDateTime_VEK& inicio, const TDateTime_VEK& fim = {}) {
        db.Insert("KPX_EMP_TSITCOL", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDCODSIT", codSit}, {"BDDATAINISEFIP", inicio},
                                      {"BDDATAINISIT", inicio}, {"BDDATAFIMSIT", fim},
                                      {"BDDIASSIT", fim.IsEmpty() ? DbValue() : DbValue((fim - inicio) + 1)}});
    }
    // An S-2230 of employee 20 the government accepted, logged on the date.
    void S2230Aceito(int codigo, const TDateTime_VEK& data) {
        // The date decides what the event stands for: the leave's start or its end, which the
        // deletions and changes look for separately. The receipt ends in the code, so 901 gives
        // 1.1.0000000000000000901, the number a rectification must quote. BDCHAVE is not filled; a
        // test that needs the event's key sets it.
        db.Insert("KPX_ESOCIAL_TARQUIVO", {{"BDCODEMP", 1}, {"BDCODIGO", codigo}, {"BDCODTIPO", kEvtS2230}, {"BDCODCOL", 20},
                                           {"BDSTATUS", kStatusEvtAceito}, {"BDREFARQ", data.GetAnoMes()},
                                           {"BDDATAEVENTO", data}, {"BDRECIBO", "1.1.0000000000000000" + std::to_string(codigo)}});
    }
    // The calculation screen closed; a calculation the recalculation changed is not kept.
    void FechaCalculo(FormDriver& calculo) {
        // The cast is to a reference, so a form outside the individual calculation family throws
        // std::bad_cast here instead of being closed the wrong way.
        if (dynamic_cast<TfrPadraoCalc_Individual&>(calculo.Form()).CalculoAlteradoNaoGravado())
            FechaSemGravar(calculo);
        else
            calculo.Close();
    }
    // Counts the S-3000 events that name this code as the one they exclude, whatever their status.
    // A test that also wants the exclusions valid has to count those with kStatusEvtGerado.
    int Excluidos(int codigo) {
        return Conta("select count(*) from KPX_ESOCIAL_TARQUIVO where BDCODTIPO = ? and BDCODIGOEXCLUIDO = ?",
                     {kEvtS3000, codigo});
    }
    // Employee 20 only, which also lets a test about another worker prove that nothing was stored
    // for this one.
    int Situacoes() { return Conta("select count(*) from KPX_EMP_TSITCOL where BDCODEMP = 1 and BDCODCOL = 20"); }
    int Verbas371() {
        return Conta("select count(*) from KPXF_EMP_TVSCOL where BDCODEMP = 1 and BDCODCOL = 20 and BDCODVER = 371");
    }
    // The item keeps its period in six separate columns, joined here without leading zeros:
    // "2/3/2026 a 31/3/2026". With no row or more than one, the text becomes "linhas: 0" or
    // "linhas: 2", so a lost or doubled item shows its count in the failed comparison.
    std::string Periodo371() {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        const DbRows r = t.Query("select BDDIAINIVSCOL, BDMESINIVSCOL, BDANOINIVSCOL, BDDIAFIMVSCOL, BDMESFIMVSCOL, "
                                 "BDANOFIMVSCOL from KPXF_EMP_TVSCOL where BDCODEMP = 1 and BDCODCOL = 20 and BDCODVER = 371");
        t.Commit();
        if (r.rows.size() != 1) return "linhas: " + std::to_string(r.rows.size());
        const DbRow& l = r.rows.front();
        return fmt::format("{}/{}/{} a {}/{}/{}", l[0].AsInt32(), l[1].AsInt32(), l[2].AsInt32(), l[3].AsInt32(),
                           l[4].AsInt32(), l[5].AsInt32());
    }
};

// Follows one illness from the empty entry to its event. The employer's 15 days run from 02/03 to
// 16/03, so the situation starts on 17/03, while the days, the end and the eSocial event are all
// reckoned from the first day away.
TEST_F(LancaSituacaoTest, ANewLeaveIsStoredWithItsValidS2230AndTheGridRecalculates) {
    FormDriver calculo(Abre());
    FormDriver d(AbreSituacao(calculo));
    EXPECT_FALSE(calculo.Form().Enabled()) << "the calculation waits for the entry";
    // Nothing can be confirmed until the situation and its start are given, and nothing can be
    // deleted while no stored leave is loaded. The end is not needed to enable the confirm.
    EXPECT_FALSE(d.Enabled("spConfirmar"));
    EXPECT_FALSE(d.Enabled("spExcluir"));
    d.Fill("edCODSITAUX", std::to_string(kDoenca));
    EXPECT_EQ(d.Caption("pnCODSITAUX"), "Doença (afastamento superior a 15 dias)");
    EXPECT_TRUE(d.Enabled("edCODDOE")) << "an illness takes its disease";
    d.Fill("edDATAINISEFIP", "02/03/2026");
    EXPECT_EQ(d.Caption("lbDiaSemana"), "Segunda-feira");
    EXPECT_EQ(d.Text("edDATAINISIT"), "17/03/2026") << "the INSS pays from the 16th day";
    EXPECT_TRUE(d.Enabled("spConfirmar"));
    // The days and the end fill each other, counted from the first day away and not from the
    // situation's start: 02/03 with 30 days ends on 31/03, and an end on 20/03 gives 19 days. The
    // field filled last wins.
    d.Fill("edDIASSIT", "30");
    EXPECT_EQ(d.Text("edDATAFIMSIT"), "31/03/2026");
    d.Fill("edDATAFIMSIT", "20/03/2026");
    EXPECT_EQ(d.Text("edDIASSIT"), "19");
    d.Click("spConfirmar");
    dialogs.VerifyAllShown();
    EXPECT_TRUE(calculo.Form().Enabled()) << "the dialog closed after the confirm";
    EXPECT_EQ(db.QueryValue("select BDDATAINISIT from KPX_EMP_TSITCOL where BDCODCOL = 20").AsDate(),
              TDateTime_VEK::FromYmd(2026, 3, 17));
    EXPECT_EQ(db.QueryValue("select BDDATAFIMSIT from KPX_EMP_TSITCOL where BDCODCOL = 20").AsDate(),
              TDateTime_VEK::FromYmd(2026, 3, 20));
    Transaction t(db.Context().Connection(), DbContext::ReadOptions());
    // The left join and the coalesces keep the event in the result even when it has no XML, so a
    // refused one fails on its status and prints its BDMOTIVO instead of vanishing from the rows.
    const DbRows eventos = t.Query(
        "select A.BDSTATUS, coalesce(A.BDMOTIVO, ''), coalesce(X.BDXML, '') from KPX_ESOCIAL_TARQUIVO A left join "
        "KPX_ESOCIAL_TARQUIVO_XML X on X.BDCODEMP = A.BDCODEMP and X.BDCODIGO = A.BDCODIGO where A.BDCODTIPO = ?",
        {kEvtS2230});
    t.Commit();
    ASSERT_EQ(eventos.rows.size(), 1u);
    EXPECT_EQ(eventos.rows.front()[0].AsInt32(), kStatusEvtGerado) << eventos.rows.front()[1].AsString();
    // The event carries the first day away, 02/03, although the situation stored for the same
    // leave starts on 17/03.
    EXPECT_THAT(eventos.rows.front()[2].AsString(), HasSubstr("<dtIniAfast>2026-03-02</dtIniAfast>"));
    EXPECT_THAT(eventos.rows.front()[2].AsString(), HasSubstr("<dtTermAfast>2026-03-20</dtTermAfast>"));
    FechaCalculo(calculo);
}

// A wrong list of objects is a fault of the opener: said, and the dialog does not stay.
TEST_F(LancaSituacaoTest, AListOfObjectsOtherThanTheCalculationsFourIsRefused) {
    FormDriver calculo(Abre());
    TListaObj lista;
    lista.Add(calculo.Form().FindComponent("edCODEMP"));
    dialogs.Expect(TMsgDlgType::mtError, "Erro na lista de objetos");
    // Calls the opener directly with a list of one object, since the shortcut on the grid would
    // build the right list by itself. The calculation must end up enabled, or the refused dialog
    // would leave it locked.
    TPackages_Padrao_VEK::CarregaFormParamsObj("TfrLancaSituacaoCalculo", &calculo.Form(), lista);
    dialogs.VerifyAllShown();
    EXPECT_TRUE(calculo.Form().Enabled());
    calculo.Close();
}

// Walks both limits from each side: 31/03/2020 is refused and its field emptied, 01/04/2020 stays;
// 9 days are refused with the focus kept on the field, 10 are taken. Employee 20 was admitted in
// February 2020, so these dates fall within his contract.
TEST_F(LancaSituacaoTest, ASuspensionStartsOnTheFirstOfApril2020AndLastsTenDaysAtLeast) {
    FormDriver calculo(Abre());
    FormDriver d(AbreSituacao(calculo));
    d.Fill("edCODSITAUX", std::to_string(kSuspensao));
    dialogs.Expect(TMsgDlgType::mtWarning, "Data inicial não pode ser anterior a 01/04/2020");
    d.Fill("edDATAINISEFIP", "31/03/2020");
    dialogs.VerifyAllShown();
    EXPECT_EQ(d.Text("edDATAINISEFIP"), "");
    d.Fill("edDATAINISEFIP", "01/04/2020");
    dialogs.VerifyAllShown();
    dialogs.Expect(TMsgDlgType::mtWarning,
                   "De acordo com o ^Art.8° da ^MP 936/2020, a suspensão do contrato de trabalho a suspensão do contrato "
                   "de trabalho deverá ter o período maior ou igual a 10 dias.");
    d.Fill("edDIASSIT", "9");
    dialogs.VerifyAllShown();
    EXPECT_EQ(d.FocusedName(), "edDIASSIT");
    // Both ends count: 01/04 plus 10 days less one is 10/04.
    d.Fill("edDIASSIT", "10");
    dialogs.VerifyAllShown();
    EXPECT_EQ(d.Text("edDATAFIMSIT"), "10/04/2020");
    // No to the revenue question: the suspension without the compensatory allowance
    dialogs.Expect(TMsgDlgType::mtConfirmation, "O faturamento da empresa é superior a 4.8 milhões?", mrNo);
    // The revenue question comes on the confirm, not while the fields are filled. Answered No, it
    // still stores the suspension but creates no pay item 371.
    d.Click("spConfirmar");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Situacoes(), 1);
    EXPECT_EQ(Verbas371(), 0);
    FechaCalculo(calculo);
}

// A revenue above 4,8 million pays the compensatory allowance (Lei 14.020/2020, art. 8, § 5) through
// pay item 371 over the suspension's period; the item follows the period when it changes.
TEST_F(LancaSituacaoTest, TheAllowanceOfASuspensionFollowsItsPeriod) {
    {
        FormDriver calculo(Abre());
        FormDriver d(AbreSituacao(calculo));
        // 30 days from 02/03 end on 31/03, and Yes to the question creates pay item 371 over
        // exactly that period.
        d.Fill("edCODSITAUX", std::to_string(kSuspensao)).Fill("edDATAINISEFIP", "02/03/2026").Fill("edDIASSIT", "30");
        dialogs.Expect(TMsgDlgType::mtConfirmation, "O faturamento da empresa é superior a 4.8 milhões?", mrYes);
        d.Click("spConfirmar");
        dialogs.VerifyAllShown();
        EXPECT_EQ(Periodo371(), "2/3/2026 a 31/3/2026");
        FechaCalculo(calculo);
    }
    // Stands for the end already declared, dated on the last day of the suspension as first
    // stored. It is inserted between the two visits because the first confirm had to end on 31/03
    // before that end could be changed.
    S2230Aceito(901, TDateTime_VEK::FromYmd(2026, 3, 31));
    FormDriver calculo(Abre());
    FormDriver d(AbreSituacao(calculo));
    EXPECT_EQ(d.Text("edDATAINISEFIP"), "02/03/2026") << "the suspension of the month is loaded";
    EXPECT_TRUE(d.Enabled("spExcluir"));
    // Start and end both change, so the confirm has to find the stored leave and its pay item by
    // the old dates. If it looked for the new start it would insert a second leave; Situacoes and
    // Periodo371 would both show it.
    d.Fill("edDATAINISEFIP", "03/03/2026");
    d.Fill("edDATAFIMSIT", "25/03/2026");
    // The answer is No this time, yet the item created on the first visit stays and takes the new
    // period. The answer decides whether an item is created, not whether an existing one follows
    // its suspension.
    dialogs.Expect(TMsgDlgType::mtConfirmation, "O faturamento da empresa é superior a 4.8 milhões?", mrNo);
    d.Click("spConfirmar");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Periodo371(), "3/3/2026 a 25/3/2026") << "moved, not doubled";
    EXPECT_EQ(Situacoes(), 1) << "the leave moved with its start";
    EXPECT_EQ(Excluidos(901), 1) << "the former end the government holds is excluded";
    FechaCalculo(calculo);
}

// The allowance is paid during the suspension: a month it covers in part pays it for the days of
// the commercial month it covers. From 16/03/2026 for 30 days (to 14/04/2026), on 3.000,00:
// March 3.000,00 x 30 % x 15 / 30 = 450,00, the grid recalculated on the confirm; April, the
// suspension's last month, 3.000,00 x 30 % x 14 / 30 = 420,00.
TEST_F(LancaSituacaoTest, TheAllowanceOfAMonthTheSuspensionCoversInPartIsForItsDays) {
    {
        FormDriver calculo(Abre());
        FormDriver d(AbreSituacao(calculo));
        d.Fill("edCODSITAUX", std::to_string(kSuspensao)).Fill("edDATAINISEFIP", "16/03/2026").Fill("edDIASSIT", "30");
        EXPECT_EQ(d.Text("edDATAFIMSIT"), "14/04/2026");
        dialogs.Expect(TMsgDlgType::mtConfirmation, "O faturamento da empresa é superior a 4.8 milhões?", mrYes);
        d.Click("spConfirmar");
        dialogs.VerifyAllShown();
        // Row 0 of the grid is its heading, so a pay item that is present is at row 1 or below;
        // the assertion stops the test before a cell of a missing row is read.
        const int linha = Linha(calculo, 371);
        ASSERT_GE(linha, 1) << "the recalculated grid pays the allowance";
        EXPECT_EQ(calculo.Cell("sgVerbas", TStringGrid_Calculo::colProvento, linha), "450,00");
        FechaCalculo(calculo);
    }
    // April is calculated on a fresh screen, from the suspension and the pay item the March
    // confirm stored. Closing March without saving its calculation does not undo them. The days
    // covered are 01/04 to 14/04, hence 14 / 30.
    FormDriver abril(Abre());
    Digita(abril, "20", "04/2026");
    const int linha = Linha(abril, 371);
    ASSERT_GE(linha, 1) << "the month the suspension ends in pays its days";
    EXPECT_EQ(abril.Cell("sgVerbas", TStringGrid_Calculo::colProvento, linha), "420,00");
    FechaCalculo(abril);
}

// The dates stay the same and only the situation changes, so the accepted event must be corrected
// by a new S-2230 that quotes its receipt, and not excluded.
TEST_F(LancaSituacaoTest, AChangeBetweenAccidentAndIllnessRetifiesTheLeave) {
    Situacao(kAcidente, TDateTime_VEK::FromYmd(2026, 3, 2), TDateTime_VEK::FromYmd(2026, 3, 31));
    S2230Aceito(901, TDateTime_VEK::FromYmd(2026, 3, 2));
    // Gives the accepted event its key, which S2230Aceito leaves out: the event, company 1,
    // employee 20 and the start 02/03/2026.
    db.Execute("update KPX_ESOCIAL_TARQUIVO set BDCHAVE = 'S2230_1_20_02032026' where BDCODIGO = 901");
    FormDriver calculo(Abre());
    FormDriver d(AbreSituacao(calculo));
    d.Fill("edCODSITAUX", std::to_string(kDoenca));
    d.Click("spConfirmar");
    dialogs.VerifyAllShown();
    Transaction t(db.Context().Connection(), DbContext::ReadOptions());
    // Event 901 is left out, so the single row expected is the one the confirm generated. The
    // inner join also requires it to have its XML.
    const DbRows x = t.Query("select X.BDXML, A.BDSTATUS from KPX_ESOCIAL_TARQUIVO A join KPX_ESOCIAL_TARQUIVO_XML X on "
                             "X.BDCODEMP = A.BDCODEMP and X.BDCODIGO = A.BDCODIGO where A.BDCODTIPO = ? and A.BDCODIGO <> 901",
                             {kEvtS2230});
    t.Commit();
    ASSERT_EQ(x.rows.size(), 1u);
    const std::string xml = x.rows.front()[0].AsString();
    EXPECT_EQ(x.rows.front()[1].AsInt32(), kStatusEvtGerado) << xml;
    EXPECT_THAT(xml, HasSubstr("<codMotAfast>03</codMotAfast>"));
    // indRetif 2 marks a rectification, which has to carry the receipt of the event it corrects;
    // here it is the one seeded for 901.
    EXPECT_THAT(xml, HasSubstr("<indRetif>2</indRetif>"));
    EXPECT_THAT(xml, HasSubstr("<nrRecibo>1.1.0000000000000000901</nrRecibo>"));
    EXPECT_EQ(Excluidos(901), 0) << "the end did not change";
    FechaCalculo(calculo);
}

// An open leave that gets its end keeps its start declared: no former end to exclude.
// A new leave of the same disease within 60 days of the end of an earlier one: the entry lists the
// earlier leave, and marked as arising from it, keeps the record of it, which follows the new
// leave's start and goes with the earlier leave.
TEST_F(LancaSituacaoTest, ALeaveArisingFromAnEarlierOneOfTheSameDiseaseKeepsItsRecord) {
    db.Insert("KPX_BASE_TDOENCAS", {{"BDCODDOE", 5}, {"BDCODTCID", "J11"}, {"BDDESCDOE", "Gripe"}});
    // Ended 52 days before 02/03, so it is inside the 60 days and only its missing disease keeps
    // it off the list. Were it older, the test would not tell the two reasons apart.
    Situacao(kDoenca, TDateTime_VEK::FromYmd(2026, 1, 5), TDateTime_VEK::FromYmd(2026, 1, 9));  // another disease
    Situacao(kDoenca, TDateTime_VEK::FromYmd(2026, 2, 2), TDateTime_VEK::FromYmd(2026, 2, 20));
    db.Execute("update KPX_EMP_TSITCOL set BDCODDOE = 5 where BDCODCOL = 20 and BDDATAINISEFIP = ?",
               {TDateTime_VEK::FromYmd(2026, 2, 2)});
    // Shows the record as the new leave's day, then the earlier leave's day and month: "2>2/2" is
    // the leave of day 2 arising from the one of 02/02. A second record would lengthen the list,
    // and with none the coalesce gives an empty text.
    const auto texto = [&] {
        return db.QueryValue("select coalesce(list(extract(day from BDDATAINISEFIP) || '>' || extract(day from "
                             "BDDATAINISEFIPANT) || '/' || extract(month from BDDATAINISEFIPANT)), '') from "
                             "KPX_EMP_TSITCOL_DECORRENTE where BDCODEMP = 1 and BDCODCOL = 20")
            .AsString();
    };
    {
        FormDriver calculo(Abre());
        FormDriver d(AbreSituacao(calculo));
        d.Fill("edCODSITAUX", std::to_string(kDoenca)).Fill("edDATAINISEFIP", "02/03/2026").Fill("edDIASSIT", "20");
        d.Fill("edCODDOE", "5");
        // The heading and one leave. The list depends on the disease as well as the start, so it
        // is read after both are filled.
        ASSERT_EQ(d.Get<TStringGrid>("grAfastDecorrente").RowCount(), 2) << "the earlier leave of the same disease only";
        EXPECT_EQ(d.Cell("grAfastDecorrente", 0, 1), "02/02/2026");
        EXPECT_EQ(d.Cell("grAfastDecorrente", 5, 1), "5");
        d.Check("ckAfastDecorrente", true);
        d.Click("spConfirmar");
        dialogs.VerifyAllShown();
        EXPECT_EQ(texto(), "2>2/2");
        FechaCalculo(calculo);
    }
    {
        FormDriver calculo(Abre());
        FormDriver d(AbreSituacao(calculo));
        // The mark is not typed on this visit: it comes back with the leave of the month, from the
        // record the first confirm stored.
        EXPECT_TRUE(d.Checked("ckAfastDecorrente"));
        // The record holds the start of the new leave, so moving that start without it would leave
        // the link pointing at a leave that no longer exists.
        d.Fill("edDATAINISEFIP", "03/03/2026");
        d.Click("spConfirmar");
        dialogs.VerifyAllShown();
        EXPECT_EQ(texto(), "3>2/2") << "the record follows the moved start";
        FechaCalculo(calculo);
    }
    Transaction t(db.Context().Connection(), db.Context().WriteOptions());
    // The deletion is called without a screen, in the test's own transaction, which shows the
    // record goes with the leave whoever deletes it. The commit must come before texto reads.
    TManutencaoSituacao::Exclui(t, 1, 20, TDateTime_VEK::FromYmd(2026, 2, 2), TDateTime_VEK::FromYmd(2026, 2, 20));
    t.Commit();
    EXPECT_EQ(texto(), "") << "the earlier leave deleted takes the record with it";
}

// Back within 60 days and away again for the same illness, the new leave continues the first
// (Decreto 3.048/1999 art. 75 §§ 4 and 5): a certificate of 16/02 to 20/02 used 5 of the
// employer's 15 days (its situation would have started on 16/02 + 15 = 03/03), so the leave of
// 16/03 marked as arising from it starts its situation after the 10 left, on 26/03, not after 15
// on 31/03. March recalculated at 3.000,00 / 30 = 100,00 a day: 15 days worked (01 to 15)
// 1.500,00, the employer's 10 (16 to 25) on the sick item 1.000,00; 26 to 31 are the benefit's.
TEST_F(LancaSituacaoTest, ALeaveBackWithinSixtyDaysForTheSameIllnessContinuesTheEmployersFifteenDays) {
    db.Insert("KPX_BASE_TDOENCAS", {{"BDCODDOE", 5}, {"BDCODTCID", "J11"}, {"BDDESCDOE", "Gripe"}});
    Situacao(kDoenca, TDateTime_VEK::FromYmd(2026, 2, 16), TDateTime_VEK::FromYmd(2026, 2, 20));
    // Situacao stored the start of the situation equal to the first day away; 03/03 is what the
    // entry would have given this certificate. It is the only leave of the employee at this point,
    // so the update needs no start.
    db.Execute("update KPX_EMP_TSITCOL set BDCODDOE = 5, BDDATAINISIT = ? where BDCODCOL = 20",
               {TDateTime_VEK::FromYmd(2026, 3, 3)});
    FormDriver calculo(Abre());
    FormDriver d(AbreSituacao(calculo));
    d.Fill("edCODSITAUX", std::to_string(kDoenca)).Fill("edDATAINISEFIP", "16/03/2026");
    // Filling the start alone gives the full 15 days: 16/03 + 15 = 31/03.
    EXPECT_EQ(d.Text("edDATAINISIT"), "31/03/2026") << "a leave of its own: after the 15 days";
    d.Fill("edCODDOE", "5");
    ASSERT_EQ(d.Get<TStringGrid>("grAfastDecorrente").RowCount(), 2);
    // The mark recalculates the situation's start at once: 15 less the 5 days used leaves 10, and
    // 16/03 + 10 = 26/03. Taking it off must bring 31/03 back, and the last check sets the state
    // that will be stored.
    d.Check("ckAfastDecorrente", true);
    EXPECT_EQ(d.Text("edDATAINISIT"), "26/03/2026") << "after what the certificate left";
    d.Check("ckAfastDecorrente", false);
    EXPECT_EQ(d.Text("edDATAINISIT"), "31/03/2026");
    d.Check("ckAfastDecorrente", true);
    d.Click("spConfirmar");
    dialogs.VerifyAllShown();
    EXPECT_EQ(db.QueryValue("select BDDATAINISIT from KPX_EMP_TSITCOL where BDCODCOL = 20 and BDDATAINISEFIP = ?",
                            {TDateTime_VEK::FromYmd(2026, 3, 16)})
                  .AsDate(),
              TDateTime_VEK::FromYmd(2026, 3, 26));
    using C = TStringGrid_Calculo;
    // Read after the confirm, from the grid it recalculated. The references are days: 15 of salary
    // and 10 of sick pay, 2.500,00 together, with nothing for the six days from 26 to 31.
    const int enfermidade = Linha(calculo, verba::kSalarioEnfermidade), salario = Linha(calculo, verba::kSalario);
    ASSERT_GT(enfermidade, 0);
    ASSERT_GT(salario, 0);
    EXPECT_EQ(calculo.Cell("sgVerbas", C::colReferencia, enfermidade), "10,00");
    EXPECT_EQ(calculo.Cell("sgVerbas", C::colProvento, enfermidade), "1.000,00");
    EXPECT_EQ(calculo.Cell("sgVerbas", C::colReferencia, salario), "15,00");
    EXPECT_EQ(calculo.Cell("sgVerbas", C::colProvento, salario), "1.500,00");
    FechaCalculo(calculo);
}

// The social security pays a domestic employee from the first day away (Lei 8.213/1991 art. 60):
// his sick leave has no employer's days, its situation starts with it.
TEST_F(LancaSituacaoTest, ADomesticEmployeesSickLeaveStartsItsSituationOnTheFirstDayAway) {
    // Changed before the calculation opens. With the category the employee had, the same leave
    // would start its situation on 18/03, 15 days after 03/03.
    db.Execute("update KPXF_EMP_TCOLCON_FGTSGPS set BDCATEGORIAESOCIAL = 104 where BDCODCOL = 20");
    FormDriver calculo(Abre());
    FormDriver d(AbreSituacao(calculo));
    d.Fill("edCODSITAUX", std::to_string(kDoenca)).Fill("edDATAINISEFIP", "03/03/2026");
    EXPECT_EQ(d.Text("edDATAINISIT"), "03/03/2026");
    // Closed without a confirm, since only the date the entry proposes is under test.
    d.Close();
    FechaCalculo(calculo);
}

// The seeded leave has no end and its accepted event is dated on the start. Giving it an end
// therefore adds one S-2230 for that end and leaves 901 standing, unlike a changed end, where the
// former one must be excluded.
TEST_F(LancaSituacaoTest, EndingAnOpenLeaveExcludesNothing) {
    Situacao(kDoenca, TDateTime_VEK::FromYmd(2026, 3, 2));
    S2230Aceito(901, TDateTime_VEK::FromYmd(2026, 3, 2));
    FormDriver calculo(Abre());
    FormDriver d(AbreSituacao(calculo));
    d.Fill("edDATAFIMSIT", "20/03/2026");
    EXPECT_EQ(d.Text("edDIASSIT"), "19");
    d.Click("spConfirmar");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Excluidos(901), 0);
    EXPECT_EQ(Conta("select count(*) from KPX_ESOCIAL_TARQUIVO where BDCODTIPO = ? and BDCODIGO <> 901", {kEvtS2230}), 1);
    FechaCalculo(calculo);
}

// The refused confirm stores nothing, puts the focus on the missing field and leaves the entry
// open with its values, so the second confirm needs only the observation.
TEST_F(LancaSituacaoTest, AnUnpaidLeaveNeedsItsObservation) {
    FormDriver calculo(Abre());
    FormDriver d(AbreSituacao(calculo));
    d.Fill("edCODSITAUX", std::to_string(kLicenca)).Fill("edDATAINISEFIP", "02/03/2026");
    EXPECT_EQ(d.Caption("lbOBSERVACAO"), "* Obeservação:");
    dialogs.Expect(TMsgDlgType::mtWarning, "Observação não informada.");
    d.Click("spConfirmar");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Situacoes(), 0);
    EXPECT_EQ(d.FocusedName(), "edOBSERVACAO");
    d.Type("edOBSERVACAO", "Estudos no exterior");
    d.Click("spConfirmar");
    dialogs.VerifyAllShown();
    EXPECT_EQ(db.QueryValue("select BDOBSERVACAO from KPX_EMP_TSITCOL where BDCODCOL = 20").AsString(), "Estudos no exterior");
    FechaCalculo(calculo);
}

// The rights come first: a person who may not store is not asked about the revenue.
TEST_F(LancaSituacaoTest, WithoutTheRightsNothingIsStoredNorDeleted) {
    // A stored suspension is used because its confirm would normally ask about the revenue and its
    // deletion would ask to go ahead.
    Situacao(kSuspensao, TDateTime_VEK::FromYmd(2026, 3, 2), TDateTime_VEK::FromYmd(2026, 3, 31));
    // Replaces the full rights given by the constructor; consulting alone still opens the entry
    // and loads the leave.
    Grant(TfrLancaSituacaoCalculo::kDireito, TPermissoes({TPrivilegio::Consulta}));
    FormDriver calculo(Abre());
    FormDriver d(AbreSituacao(calculo));
    const std::string nome = host.Usuario().nome;
    dialogs.Expect(TMsgDlgType::mtInformation,
                   "^" + nome + ", você não tem permissão para alterar ou inserir registro nessa tela.");
    // The only dialog queued for the click is the refusal. The revenue question is not, which is
    // how the order of the checks is tested.
    d.Click("spConfirmar");
    dialogs.VerifyAllShown();
    dialogs.Expect(TMsgDlgType::mtInformation, "^" + nome + ", você não tem permissão para excluir registro nessa tela.");
    d.Click("spExcluir");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Situacoes(), 1);
    d.Close();
    FechaCalculo(calculo);
}

TEST_F(LancaSituacaoTest, ALeaveOverStoredIntermittentPayrollsIsNotDeleted) {
    Situacao(kDoenca, TDateTime_VEK::FromYmd(2026, 3, 2), TDateTime_VEK::FromYmd(2026, 3, 31));
    // One stored payroll in the month of the leave, 202603, is enough to block its deletion. The
    // refusal takes the place of the confirmation question, and the leave stays.
    db.Insert("KPXF_EMP_TFOLHAINT", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDCODCONTTI", 1}, {"BDREFFN", 202603}});
    FormDriver calculo(Abre());
    FormDriver d(AbreSituacao(calculo));
    dialogs.Expect(TMsgDlgType::mtInformation, "Não foi possível excluir o lançamento de situação, pois o mesmo já possui "
                                               "cálculos de intermitentes gravados.");
    d.Click("spExcluir");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Situacoes(), 1);
    d.Close();
    FechaCalculo(calculo);
}

// The intermittent payroll opens the same entry for its worker (Ctrl+Shift+S on its grid, or its
// toolbar button): employee 30, paid by the hour, on a call of 16/03 to 27/03/2026.
TEST_F(LancaSituacaoTest, TheIntermittentPayrollOpensTheEntryForItsWorker) {
    // The base fixture covers employee 20 on the normal payroll, so this test builds its own
    // worker: hourly, category 111, with his payroll preparation, an accepted call and the right
    // to the other screen. The rows go in before the form is created.
    Grant("TfrCalculoIndividualIntermitente", TPermissoes::Todas());
    TColaboradorContrato c = FolhaNormalFixture::Colaborador(30, "60,00");
    c.tipoSalario = TTipoSalario::Horista;
    c.categoriaESocial = 111;
    c.horasDiarias = M("8");
    Grava(c);
    db.Insert("KPXF_EMP_TPREPFN", {{"BDCODEMP", 1}, {"BDCODCOL", 30}, {"BDDATAENTRADA", TDateTime_VEK::FromYmd(2020, 2, 3)},
                                   {"BDCODCENTRO", 9}, {"BDCODTPCC", 1}});
    db.Insert("KPX_EMP_TINTERMITENTE", {{"BDCODEMP", 1}, {"BDCODCOL", 30}, {"BDCODCONTTI", 1},
                                        {"BDDATAINISERVTI", TDateTime_VEK::FromYmd(2026, 3, 16)},
                                        {"BDDATAFIMSERVTI", TDateTime_VEK::FromYmd(2026, 3, 27)},
                                        {"BDDATAPAGTI", TDateTime_VEK::FromYmd(2026, 3, 31)}, {"BDHORASTI", M("80")},
                                        {"BDCODCONTESOCIAL", "CONV1"}, {"BDLANCSITUACAO", "FALSE"}});
    db.Insert("KPX_EMP_TINTERMITENTE_ACEI", {{"BDCODEMP", 1}, {"BDCODCOL", 30}, {"BDCODCONTTI", 1}, {"BDCODACEITETI", 1},
                                             {"BDDATAACEITETI", TDateTime_VEK::FromYmd(2026, 3, 16)}});
    auto* form = dynamic_cast<TForm*>(classes.CreateInstance("TfrCalculoIndividualIntermitente", app.get()));
    ASSERT_NE(form, nullptr);
    form->Show();
    FormDriver calculo(*form);
    calculo.Fill("edCODEMP", "1").Fill("edCODCOL", "30").Fill("edREFFN", "03/2026").Fill("edCODCONTTI", "1");
    // Leaving the last key field moves the focus to the grid, which must have it because
    // AbreSituacao sends the shortcut there.
    calculo.Key(VK_TAB);
    ASSERT_EQ(calculo.FocusedName(), "sgVerbas");
    EXPECT_TRUE(calculo.Enabled("spSituacao"));
    FormDriver d(AbreSituacao(calculo));
    EXPECT_FALSE(calculo.Form().Enabled()) << "the calculation waits for the entry";
    // 18/03 plus 5 days less one is 22/03, inside the call of 16/03 to 27/03.
    d.Fill("edCODSITAUX", std::to_string(kDoenca)).Fill("edDATAINISEFIP", "18/03/2026").Fill("edDIASSIT", "5");
    EXPECT_EQ(d.Text("edDATAFIMSIT"), "22/03/2026");
    d.Click("spConfirmar");
    dialogs.VerifyAllShown();
    EXPECT_TRUE(calculo.Form().Enabled()) << "the dialog closed after the confirm";
    EXPECT_EQ(Conta("select count(*) from KPX_EMP_TSITCOL where BDCODEMP = 1 and BDCODCOL = 30 and BDDATAINISEFIP = ?",
                    {TDateTime_VEK::FromYmd(2026, 3, 18)}),
              1);
    EXPECT_EQ(Situacoes(), 0) << "nothing of the other employee";
    // the toolbar button opens it again, with the stored leave of the month
    calculo.Click("spSituacao");
    // AbreSituacao cannot be used here, as it would press the shortcut and hide whether the button
    // works. The search is the same: the last visible entry among the components of the
    // calculation.
    TfrLancaSituacaoCalculo* aberto = nullptr;
    for (int i = calculo.Form().ComponentCount() - 1; i >= 0 && !aberto; --i)
        if (auto* s = dynamic_cast<TfrLancaSituacaoCalculo*>(calculo.Form().Components(i)); s && s->Visible()) aberto = s;
    ASSERT_NE(aberto, nullptr);
    FormDriver outra(*aberto);
    EXPECT_EQ(outra.Text("edDATAINISEFIP"), "18/03/2026");
    outra.Close();
    EXPECT_TRUE(calculo.Form().Enabled());
    FechaCalculo(calculo);
}

// The deletion takes, in its transaction, what the government holds of the leave (its start and
// its end), the intermittent calls it generated, its vacation interruption and its pay item 371.
TEST_F(LancaSituacaoTest, DeletingALeaveTakesItsEventsAndWhatItMadeWithIt) {
    // Everything tied to the leave is seeded by hand on its dates, so each clean-up can be checked
    // apart from how the screen would have created the rows.
    const TDateTime_VEK inicio = TDateTime_VEK::FromYmd(2026, 3, 2), fim = TDateTime_VEK::FromYmd(2026, 3, 31);
    Situacao(kSuspensao, inicio, fim);
    // The start and the end are declared by separate events, and the deletion has to exclude each
    // of them.
    S2230Aceito(901, inicio);
    S2230Aceito(902, fim);
    db.Insert("KPXF_EMP_TVSCOL", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDCODVER", 371}, {"BDDIAINIVSCOL", 2},
                                  {"BDMESINIVSCOL", 3}, {"BDANOINIVSCOL", 2026}, {"BDDIAFIMVSCOL", 31},
                                  {"BDMESFIMVSCOL", 3}, {"BDANOFIMVSCOL", 2026}});
    // Calls 5 and 6 start on the same day within the leave and differ in BDLANCSITUACAO. Only the
    // mark can tell the call the situation generated from the one that must survive.
    db.Insert("KPX_EMP_TINTERMITENTE", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDCODCONTTI", 5},
                                        {"BDDATAINISERVTI", TDateTime_VEK::FromYmd(2026, 3, 10)}, {"BDLANCSITUACAO", "TRUE"}});
    db.Insert("KPX_EMP_TINTERMITENTE", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDCODCONTTI", 6},
                                        {"BDDATAINISERVTI", TDateTime_VEK::FromYmd(2026, 3, 10)}});
    // Tied to the leave by its first day away, in BDDATAINISEFIP.
    db.Insert("KPX_EMP_TFERIAS_INTERRUPCAO", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDDATAINISEFIP", inicio},
                                              {"BDINIPERAQUISFE", TDateTime_VEK::FromYmd(2025, 2, 3)}, {"BDCODFE", 1},
                                              {"BDDATAINTERRUPCAO", inicio}});
    FormDriver calculo(Abre());
    FormDriver d(AbreSituacao(calculo));
    dialogs.Expect(TMsgDlgType::mtConfirmation, "Deseja excuir a situação/afastamento?", mrYes);
    d.Click("spExcluir");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Situacoes(), 0);
    EXPECT_EQ(Excluidos(901), 1);
    EXPECT_EQ(Excluidos(902), 1);
    EXPECT_EQ(Conta("select count(*) from KPX_ESOCIAL_TARQUIVO where BDCODTIPO = ? and BDSTATUS = ?",
                    {kEvtS3000, kStatusEvtGerado}),
              2)
        << "both exclusions valid against their schema";
    EXPECT_EQ(Verbas371(), 0);
    // The list returns the codes that remain, not how many: 6 is the call without the mark.
    EXPECT_EQ(Conta("select list(BDCODCONTTI) from KPX_EMP_TINTERMITENTE where BDCODCOL = 20"), 6)
        << "only the call the situation generated goes";
    EXPECT_EQ(Conta("select count(*) from KPX_EMP_TFERIAS_INTERRUPCAO"), 0);
    // The entry stays open after a deletion, but emptied, so the deleted leave cannot be deleted
    // again or confirmed back by mistake.
    EXPECT_FALSE(d.Enabled("spExcluir"));
    EXPECT_EQ(d.Text("edDATAINISEFIP"), "");
    d.Close();
    FechaCalculo(calculo);
}

// Opened from the entry, the consult lists the employee's situations only, brings the chosen one
// back and deletes one with its exclusions.
TEST_F(LancaSituacaoTest, TheConsultListsTheEmployeesSituationsAndBringsOneBack) {
    Grava(FolhaNormalFixture::Colaborador(21, "2000,00"));
    Situacao(kDoenca, TDateTime_VEK::FromYmd(2026, 3, 2), TDateTime_VEK::FromYmd(2026, 3, 31));
    Situacao(kLicenca, TDateTime_VEK::FromYmd(2026, 1, 5), TDateTime_VEK::FromYmd(2026, 1, 20));
    // Only the March leave gets a stability date. Loading the January one afterwards must empty
    // the field, or the date of one leave would be carried to another.
    db.Execute("update KPX_EMP_TSITCOL set BDDATAESTAB = ? where BDDATAINISEFIP = ?",
               {TDateTime_VEK::FromYmd(2026, 12, 31), TDateTime_VEK::FromYmd(2026, 3, 2)});
    db.Insert("KPX_EMP_TSITCOL", {{"BDCODEMP", 1}, {"BDCODCOL", 21}, {"BDCODSIT", kDoenca},
                                  {"BDDATAINISEFIP", TDateTime_VEK::FromYmd(2026, 2, 2)}});
    host.SetWP_REFERENCIA(202603);
    FormDriver calculo(Abre());
    FormDriver d(AbreSituacao(calculo));
    EXPECT_EQ(d.Text("edDATAESTAB"), "31/12/2026");
    d.Click("spConsulta");
    // Looked up by its name first and, if no component bears it, by its type.
    auto* consulta = dynamic_cast<TfrConsultaSituacoesFolha*>(d.Form().FindComponent("frConsultaSituacoesFolha"));
    for (int i = 0; consulta == nullptr && i < d.Form().ComponentCount(); ++i)
        consulta = dynamic_cast<TfrConsultaSituacoesFolha*>(d.Form().Components(i));
    ASSERT_NE(consulta, nullptr);
    FormDriver c(*consulta);
    EXPECT_THAT(consulta->Caption(), HasSubstr("Consulta de situações (afastamentos)   Empresa: 1 - Empresa de teste, Colaborador: 20 - "));
    // LinhasExibidas counts the leaves without the heading, while SelectCell counts the heading as
    // row 0: two leaves shown are rows 1 and 2.
    ASSERT_EQ(consulta->grGrid_Padrao_VEK->LinhasExibidas(), 2) << "employee 21's situation is not his";
    // the latest first: the January leave is the second row
    c.SelectCell("grGrid_Padrao_VEK", 0, 2);
    c.Click("spOK");
    EXPECT_EQ(d.Text("edDATAINISEFIP"), "05/01/2026");
    EXPECT_EQ(d.Text("edDATAESTAB"), "") << "a leave without stability clears it";
    EXPECT_TRUE(d.Enabled("spExcluir"));

    // Inserted only now, on the start and the end of the March leave, for the deletion that
    // follows. The entry has the January leave loaded at this point.
    S2230Aceito(903, TDateTime_VEK::FromYmd(2026, 3, 2));
    S2230Aceito(904, TDateTime_VEK::FromYmd(2026, 3, 31));
    d.Click("spConsulta");
    // The first consult may still be among the components after spOK, so the search runs from the
    // last one back and takes only a visible form.
    TfrConsultaSituacoesFolha* outra = nullptr;
    for (int i = d.Form().ComponentCount() - 1; outra == nullptr && i >= 0; --i)
        if (auto* f = dynamic_cast<TfrConsultaSituacoesFolha*>(d.Form().Components(i)); f && f->Visible()) outra = f;
    ASSERT_NE(outra, nullptr);
    FormDriver c2(*outra);
    // Row 1 is the March leave, the latest. The deletion must act on the row chosen in the consult
    // and not on the January leave loaded in the entry behind it.
    c2.SelectCell("grGrid_Padrao_VEK", 0, 1);
    dialogs.Expect(TMsgDlgType::mtConfirmation, "Confirma a exclusão do registro?", mrYes);
    c2.Click("spExcluir");
    dialogs.VerifyAllShown();
    EXPECT_EQ(outra->grGrid_Padrao_VEK->LinhasExibidas(), 1);
    EXPECT_EQ(Excluidos(903), 1);
    EXPECT_EQ(Excluidos(904), 1);
    // The January leave is the one left. Employee 21 is outside this count, as his leave was never
    // on the list.
    EXPECT_EQ(Conta("select count(*) from KPX_EMP_TSITCOL where BDCODCOL = 20"), 1);
    // The deletion is logged under the name of the situation screen whose right the constructor
    // granted, not under that of the consult.
    EXPECT_EQ(Conta("select count(*) from TLOG_EVENTOS where BDFORM = 'TfrLancamentoSituacaoColaborador'"), 1);
    c2.Close();
    d.Close();
    FechaCalculo(calculo);
}

}  // namespace
}  // namespace pm::test
