// The Contrato Verde e Amarelo periods of an employee, as a clerk types them.
#include <cstdlib>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "entries/VerdeAmareloUnits.h"
#include "platform/db/DbContext.h"
#include "platform/db/Transaction.h"
#include "platform/staff/demo/DemoData.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"
#include "support/ChildScreen.h"
#include "support/DbScreenTest.h"
#include "support/FormDriver.h"
#include "support/MataNaValidacao.h"

namespace pm {
namespace local_entries_VerdeAmareloTest {
namespace {

// Drives the contract-period screen through its fields, keys and dialogs, then checks both what
// the clerk sees and what reaches the database. Each fixture seeds a demo company whose employee 1
// qualifies for the contract. The tests follow a period from field checks to save and delete,
// including its eSocial events and its portal record. Expected dialogs are registered before the
// keystroke that raises them and verified afterwards. The last fixture runs a child test in
// another process and kills it during schema validation, to show that a period and its records are
// stored together or not at all.
constexpr const char* kTela = "TfrLancamentoTrabalhoVerdeAmarelo";
// Two different refusals share this text: the sum of the periods' days passing 730, and an end
// date later than 730 days from the first start.
constexpr const char* kLimite =
    "A quantidade de dias do contrato ^Verde e ^Amarelo não pode ser superior a 24 meses, ou seja, 730 dias";

// The demo company of 03/2026 with its first employee hired under the contract on 01/03/2021
// (category 7, eSocial 108) and its second a plain employee (eSocial 101).
TDemoResumo EmpresaVerdeAmarelo(test::TestDatabase& db) {
    // The generated rows are committed first because the updates below go through db and not
    // through this transaction.
    Transaction t(db.Context().Connection(), db.Context().WriteOptions());
    TDemoOpcoes opcoes;
    opcoes.colaboradores = 5;
    opcoes.competencia = TReferencia_VEK(202603);
    const TDemoResumo demo = GeraDadosDemonstracao(t, opcoes);
    t.Commit();
    db.Execute("update KPX_EMP_TCOLCON set BDDATAADMCOL = ? where BDCODEMP = ? and BDCODCOL = 1",
               {TDateTime_VEK::FromYmd(2021, 3, 1), demo.empresa});
    // No month is filtered, so every stored row of the employee gets the new categories, whichever
    // reference the screen reads.
    db.Execute("update KPXF_EMP_TCOLCON_FGTSGPS set BDCATEGORIACOL = 7, BDCATEGORIAESOCIAL = 108 where BDCODEMP = ? "
               "and BDCODCOL = 1",
               {demo.empresa});
    db.Execute("update KPXF_EMP_TCOLCON_FGTSGPS set BDCATEGORIACOL = 1, BDCATEGORIAESOCIAL = 101 where BDCODEMP = ? "
               "and BDCODCOL = 2",
               {demo.empresa});
    return demo;
}

class VerdeAmareloTest : public test::DbScreenTest {
protected:
    // The units are registered before any test opens the screen, because Abre creates the form by
    // its class name. The demo company comes last, in the body, when the base class has already
    // built db.
    VerdeAmareloTest() : DbScreenTest(test::TestDatabase::Content::Seeded) {
        for (const TPackageUnit& unit : VerdeAmareloUnits()) classes.RegisterUnit(unit);
        Grant(kTela, TPermissoes::Todas());
        demo = EmpresaVerdeAmarelo(db);
    }

    // Opens a fresh form with the company already typed, so a test begins at the employee code.
    // Tests that loop over cases call it once per case and close the form at the end of each.
    FormDriver Abre() {
        auto* form = dynamic_cast<TForm*>(classes.CreateInstance(kTela, app.get()));
        form->Show();
        FormDriver d(*form);
        d.Fill("edCODEMP", std::to_string(demo.empresa));
        return d;
    }
    // Stores a period for employee 1 straight in the table, so none of the screen's checks run and
    // no event or portal record comes with it. The end is inclusive, hence dias - 1: 30 days from
    // 01/03/2021 end on 30/03/2021, and 400 days end on 04/04/2022.
    void Periodo(int codigo, TDateTime_VEK inicio, int dias) {
        db.Insert("KPX_EMP_TVERDE_AMARELO", {{"BDCODEMP", demo.empresa}, {"BDCODCOL", 1}, {"BDCODCONT", codigo},
                                             {"BDDATAINI", inicio}, {"BDDATAFIM", inicio.AddDays(dias - 1)},
                                             {"BDDIASPRAZO", dias}});
    }
    // Counts employee 1's events of one type whatever their status, so an invalid or withdrawn
    // event counts as well. Tests that care about the outcome read BDSTATUS separately.
    int Eventos(int tipo) {
        return db.QueryValue("select count(*) from KPX_ESOCIAL_TARQUIVO where BDCODEMP = ? and BDCODCOL = 1 and BDCODTIPO = ?",
                             {demo.empresa, tipo})
            .AsInt32();
    }

    TDemoResumo demo;
};

// Employee 2 has category 1 and eSocial 101, so he is refused and the focus stays on the code.
// Employee 1, with 7 and 108, is then accepted in the same form, which shows that a refusal does
// not block the next attempt.
TEST_F(VerdeAmareloTest, OnlyAnEmployeeOfTheContractsCategoriesHasPeriods) {
    FormDriver d = Abre();
    dialogs.Expect(TMsgDlgType::mtInformation,
                   "Contrato ^Verde e ^Amarelo só pode ser informado para colaboradores com a categoria igual a 7 e "
                   "categoria ^eSocial igual a 107 ou 108.");
    d.Fill("edCODCOL", "2");
    dialogs.VerifyAllShown();
    EXPECT_EQ(d.FocusedName(), "edCODCOL");
    d.Fill("edCODCOL", "1");
    EXPECT_TRUE(d.Checked("ckCONVRESCTI")) << "108: the FGTS fine is paid monthly";
    EXPECT_FALSE(d.Enabled("ckCONVRESCTI"));
}

// Days and end agree whichever was left last: days = end − start + 1.
TEST_F(VerdeAmareloTest, TheDaysAndTheEndAlwaysAgree) {
    FormDriver d = Abre();
    d.Fill("edCODCOL", "1").Fill("edCODCONT", "1");
    EXPECT_EQ(d.Text("dtDATAINI"), "01/03/2021") << "the first period starts with the contract";
    EXPECT_FALSE(d.Enabled("dtDATAINI"));
    // 730 is the largest length allowed. Counting 01/03/2021 as day one, the last day is 729 days
    // later, 28/02/2023.
    d.Fill("edDIASPRAZO", "730");
    EXPECT_EQ(d.Text("dtDATAFIM"), "28/02/2023");
    d.Fill("dtDATAFIM", "28022023");
    EXPECT_EQ(d.Text("edDIASPRAZO"), "730") << "leaving the end gives back the same days";
    // Now the end is the field that changes and the days must follow: March to August 2021 is
    // 31+30+31+30+31+31 = 184 days. Typing 184 back must then give the same end, so neither
    // direction drifts by a day.
    d.Focus("dtDATAFIM").Type("dtDATAFIM", "31082021").Tab();
    EXPECT_EQ(d.Text("edDIASPRAZO"), "184");
    d.Fill("edDIASPRAZO", "184");
    EXPECT_EQ(d.Text("dtDATAFIM"), "31/08/2021");
    d.Key('S', ssCtrl);
    EXPECT_EQ(db.QueryValue("select BDDIASPRAZO from KPX_EMP_TVERDE_AMARELO where BDCODEMP = ? and BDCODCOL = 1 and "
                            "BDCODCONT = 1",
                            {demo.empresa})
                  .AsInt32(),
              184);
    EXPECT_EQ(Eventos(kEvtS2200), 1) << "a period on the admission declares the admission";
}

// One start date to try on a second period. Dates are typed as day, month and year without
// separators, so 01022021 is 01/02/2021.
struct CasoData {
    const char* caso;
    const char* inicio;
    const char* mensagem;  // nullptr: accepted
};

TEST_F(VerdeAmareloTest, TheStartLiesInTheWindowAndAfterTheAdmission) {
    // Period 1 ends on 30/03/2021, which makes 31/03/2021 the start proposed for period 2 in each
    // case below.
    Periodo(1, TDateTime_VEK::FromYmd(2021, 3, 1), 30);
    // The first date is a month before the admission of 01/03/2021, the second one day past the
    // window, and the third the last day the window accepts.
    const CasoData casos[] = {
        {"antes da admissão", "01022021", "A data de início do contrato deve ser maior ou igual a data de admissão do colaborador!"},
        {"depois da janela", "01012023", "A data inicial não pode ser anterior a 01/01/2020 e nem posterior a 31/12/2022"},
        {"último dia", "31122022", nullptr},
    };
    for (const CasoData& c : casos) {
        SCOPED_TRACE(c.caso);
        FormDriver d = Abre();
        d.Fill("edCODCOL", "1").Fill("edCODCONT", "2");
        EXPECT_EQ(d.Text("dtDATAINI"), "31/03/2021") << "the day after the last period";
        if (c.mensagem != nullptr) dialogs.Expect(TMsgDlgType::mtInformation, c.mensagem);
        d.Fill("dtDATAINI", c.inicio);
        dialogs.VerifyAllShown();
        // A refused start keeps the focus on itself, while an accepted one lets it move on to the
        // end date.
        EXPECT_EQ(d.FocusedName(), c.mensagem != nullptr ? "dtDATAINI" : "dtDATAFIM");
        // Answering no discards what was typed, so period 2 is never stored and the next case gets
        // the same proposed start.
        dialogs.Expect(TMsgDlgType::mtConfirmation, "O registro foi alterado. Deseja gravar as alterações?", mrNo);
        d.Close();
        dialogs.VerifyAllShown();
    }
}

// The window's first day for an employee hired before it, and a termination in the month of the
// start or of the end: a period may reach the termination day, not pass it.
TEST_F(VerdeAmareloTest, TheWindowsEdgesAndATerminationInTheMonth) {
    // With the admission on 03/06/2019, the admission rule no longer hides the window's lower
    // edge: 31/12/2019 is after the admission and can be refused only for the window.
    db.Execute("update KPX_EMP_TCOLCON set BDDATAADMCOL = ? where BDCODEMP = ? and BDCODCOL = 1",
               {TDateTime_VEK::FromYmd(2019, 6, 3), demo.empresa});
    // The employee's oldest category row is moved back to 06/2019, the month of the new admission
    // date. The subquery picks that row by its smallest reference, and the later rows keep theirs.
    db.Execute("update KPXF_EMP_TCOLCON_FGTSGPS F set F.BDREFCOL = 201906 where F.BDCODEMP = ? and F.BDCODCOL = 1 and "
               "F.BDREFCOL = (select min(X.BDREFCOL) from KPXF_EMP_TCOLCON_FGTSGPS X where X.BDCODEMP = F.BDCODEMP and "
               "X.BDCODCOL = 1)",
               {demo.empresa});
    Periodo(1, TDateTime_VEK::FromYmd(2021, 3, 1), 30);
    db.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", demo.empresa}, {"BDCODCOL", 1}, {"BDDATARESCISAO", TDateTime_VEK::FromYmd(2021, 6, 15)},
                                    {"BDREFRESCISAO", 202106}});
    const char* janela = "A data inicial não pode ser anterior a 01/01/2020 e nem posterior a 31/12/2022";
    // A null fim means the start is the field on trial. Otherwise the start is a valid 01/06/2021
    // and the message, if there is one, belongs to the end.
    const struct {
        const char* caso;
        const char *inicio, *fim;
        const char* mensagem;  // nullptr: accepted
    } casos[] = {
        {"véspera da janela", "31122019", nullptr, janela},
        {"primeiro dia da janela", "01012020", nullptr, nullptr},
        {"início depois da rescisão do mês", "16062021", nullptr,
         "A data inicial não pode ser maior que a data da rescisão:\r- ^Data de rescisão 15/06/2021"},
        {"início no dia da rescisão", "15062021", nullptr, nullptr},
        {"fim depois da rescisão do mês", "01062021", "16062021",
         "A data final não pode ser maior que a data da rescisão:\r- ^Data de rescisão 15/06/2021"},
        {"fim no dia da rescisão", "01062021", "15062021", nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        FormDriver d = Abre();
        d.Fill("edCODCOL", "1").Fill("edCODCONT", "2");
        const bool noFim = c.fim != nullptr;
        // Registered before both dates are typed, as either may raise it. The focus check further
        // down tells which field was refused.
        if (c.mensagem != nullptr) dialogs.Expect(TMsgDlgType::mtInformation, c.mensagem);
        d.Fill("dtDATAINI", c.inicio);
        if (noFim) d.Fill("dtDATAFIM", c.fim);
        dialogs.VerifyAllShown();
        // The focus moves from start to end to days. An accepted case rests on the field after the
        // last one typed, and a refused case on the field that was refused.
        EXPECT_EQ(d.FocusedName(), c.mensagem == nullptr ? (noFim ? "edDIASPRAZO" : "dtDATAFIM") : (noFim ? "dtDATAFIM" : "dtDATAINI"));
        dialogs.Expect(TMsgDlgType::mtConfirmation, "O registro foi alterado. Deseja gravar as alterações?", mrNo);
        d.Close();
        dialogs.VerifyAllShown();
    }
}

TEST_F(VerdeAmareloTest, TwoPeriodsTogetherStayWithin730Days) {
    Periodo(1, TDateTime_VEK::FromYmd(2021, 3, 1), 400);
    FormDriver d = Abre();
    d.Fill("edCODCOL", "1").Fill("edCODCONT", "2");
    dialogs.Expect(TMsgDlgType::mtInformation, kLimite);
    // 400 stored days plus 331 make 731, one more than allowed, so the days are refused as soon as
    // the field is left. With 330 the sum is exactly 730 and the field accepts it.
    d.Fill("dtDATAINI", "01052022").Fill("edDIASPRAZO", "331");
    dialogs.VerifyAllShown();
    EXPECT_EQ(d.FocusedName(), "edDIASPRAZO");
    d.Fill("edDIASPRAZO", "330");
    EXPECT_EQ(d.Text("dtDATAFIM"), "26/03/2023");
    // 330 days with the first 400: within the days, but the end is past 730 days from the first start.
    dialogs.Expect(TMsgDlgType::mtInformation, kLimite);
    // The end is checked on saving. The first period starts on 01/03/2021, so its 730 days run out
    // on 28/02/2023, and an end of 26/03/2023 is refused although the days add up to 730.
    d.Key('S', ssCtrl);
    dialogs.VerifyAllShown();
    // Only the period inserted by the test is there, so the refused save stored nothing.
    EXPECT_EQ(db.QueryValue("select count(*) from KPX_EMP_TVERDE_AMARELO").AsInt32(), 1);
    // Starting on 05/04/2022, the day after the first period ends, leaves no gap. 300 days then
    // end on 29/01/2023 and the sum is 700, so both limits hold and the save goes through.
    d.Fill("dtDATAINI", "05042022").Fill("edDIASPRAZO", "300").Key('S', ssCtrl);
    EXPECT_EQ(db.QueryValue("select count(*) from KPX_EMP_TVERDE_AMARELO").AsInt32(), 2);
    EXPECT_EQ(Eventos(kEvtS2206), 1) << "a later period is a contract change";
}

// Each event a period asks for is generated and valid against its official schema: the admission of
// a period on the admission, the contract change of a later one, and the exclusion of the accepted
// change when that period is deleted.
TEST_F(VerdeAmareloTest, ThePeriodsEventsAreValidAgainstTheirSchemas) {
    // Reads the status of the newest event of a type, the one with the highest BDCODIGO. Each use
    // follows an ASSERT on the count, so the query has a row to return.
    auto status = [&](int tipo) {
        return db.QueryValue("select first 1 BDSTATUS from KPX_ESOCIAL_TARQUIVO where BDCODEMP = ? and BDCODCOL = 1 and "
                             "BDCODTIPO = ? order by BDCODIGO desc",
                             {demo.empresa, tipo})
            .AsInt32();
    };
    FormDriver d = Abre();
    d.Fill("edCODCOL", "1").Fill("edCODCONT", "1").Fill("edDIASPRAZO", "30").Key('S', ssCtrl);
    ASSERT_EQ(Eventos(kEvtS2200), 1);
    EXPECT_EQ(status(kEvtS2200), kStatusEvtGerado) << "valid against evtAdmissao.xsd";
    d.Fill("edCODCOL", "1").Fill("edCODCONT", "2");
    EXPECT_EQ(d.Text("dtDATAINI"), "31/03/2021");
    // The second period does not start on the admission date, so it asks for a contract change and
    // not for another admission event.
    d.Fill("dtDATAINI", "31032021").Fill("edDIASPRAZO", "60").Key('S', ssCtrl);
    ASSERT_EQ(Eventos(kEvtS2206), 1);
    EXPECT_EQ(status(kEvtS2206), kStatusEvtGerado) << "valid against evtAltContratual.xsd";
    // The event carries the month in which the period starts: 202103, although 60 days from
    // 31/03/2021 run until 29/05/2021. Deleting a period relies on this month to find its changes.
    EXPECT_EQ(db.QueryValue("select BDREFARQ from KPX_ESOCIAL_TARQUIVO where BDCODEMP = ? and BDCODTIPO = ?",
                            {demo.empresa, kEvtS2206})
                  .AsInt32(),
              202103);

    // The government accepted the change; deleting its period excludes it.
    db.Execute("update KPX_ESOCIAL_TARQUIVO set BDSTATUS = ?, BDRECIBO = '1.1.0000000000000000026' where BDCODEMP = ? "
               "and BDCODTIPO = ?",
               {kStatusEvtAceito, demo.empresa, kEvtS2206});
    d.Fill("edCODCOL", "1").Fill("edCODCONT", "2");
    dialogs.Expect(TMsgDlgType::mtConfirmation, "Confirma a exclusão do registro?", mrYes);
    d.Key(VK_DELETE, ssCtrl);
    dialogs.VerifyAllShown();
    EXPECT_EQ(db.QueryValue("select count(*) from KPX_EMP_TVERDE_AMARELO").AsInt32(), 1);
    ASSERT_EQ(Eventos(kEvtS3000), 1);
    EXPECT_EQ(status(kEvtS3000), kStatusEvtGerado) << "valid against evtExclusao.xsd";
}

// Deleting a period takes every contract change logged for the month of its start: the two the
// government accepted (a change and its retification) are excluded, the one never sent is withdrawn;
// a change of another month, and one already excluded, are left alone.
TEST_F(VerdeAmareloTest, DeletingAPeriodTakesEveryChangeLoggedForItsMonth) {
    Periodo(1, TDateTime_VEK::FromYmd(2021, 3, 1), 30);
    Periodo(2, TDateTime_VEK::FromYmd(2021, 5, 1), 30);
    // A contract change as the event table would hold it. A null recibo stands for one that was
    // never sent.
    struct Logado {
        int codigo, status, referencia;
        const char* recibo;
    };
    // Period 2 starts in 05/2021, so 904, of 202104, is the only row outside its month. Rows 901
    // and 902 look the same on purpose, because stopping at the first match would leave 902
    // standing.
    const Logado logados[] = {
        {901, kStatusEvtAceito, 202105, "1.1.0000000000000000901"},
        {902, kStatusEvtAceito, 202105, "1.1.0000000000000000902"},
        {903, kStatusEvtGerado, 202105, nullptr},
        {904, kStatusEvtAceito, 202104, "1.1.0000000000000000904"},
        {905, kStatusEvtAceito, 202105, "1.1.0000000000000000905"},
    };
    // The receipt is chosen with a conditional because a std::string cannot be built from a null
    // pointer; 903 gets an empty DbValue.
    for (const Logado& l : logados)
        db.Insert("KPX_ESOCIAL_TARQUIVO",
                  {{"BDCODEMP", demo.empresa}, {"BDCODIGO", l.codigo}, {"BDCODTIPO", kEvtS2206}, {"BDCODCOL", 1},
                   {"BDSTATUS", l.status}, {"BDREFARQ", l.referencia},
                   {"BDRECIBO", l.recibo != nullptr ? DbValue(std::string(l.recibo)) : DbValue()}});
    // 905 was excluded already by an exclusion the government holds.
    db.Insert("KPX_ESOCIAL_TARQUIVO", {{"BDCODEMP", demo.empresa}, {"BDCODIGO", 906}, {"BDCODTIPO", kEvtS3000},
                                       {"BDCODCOL", 1}, {"BDSTATUS", kStatusEvtAceito}, {"BDREFARQ", 202105},
                                       {"BDCODIGOEXCLUIDO", 905}, {"BDRECIBO", "1.1.0000000000000000906"}});
    FormDriver d = Abre();
    d.Fill("edCODCOL", "1").Fill("edCODCONT", "2");
    dialogs.Expect(TMsgDlgType::mtConfirmation, "Confirma a exclusão do registro?", mrYes);
    d.Key(VK_DELETE, ssCtrl);
    dialogs.VerifyAllShown();
    EXPECT_EQ(db.QueryValue("select count(*) from KPX_EMP_TVERDE_AMARELO").AsInt32(), 1);
    // Reads an aggregate over the exclusions that point at one event. An aggregate returns a row
    // even when nothing matches, so a missing exclusion shows up as a count of 0. With a count of
    // 1, max(BDSTATUS) is simply that exclusion's status.
    auto exclusao = [&](int excluido, const char* coluna) {
        return db.QueryValue(std::string("select ") + coluna +
                                 " from KPX_ESOCIAL_TARQUIVO where BDCODEMP = ? and BDCODTIPO = ? and BDCODIGOEXCLUIDO = ?",
                             {demo.empresa, kEvtS3000, excluido})
            .AsInt32();
    };
    for (int excluido : {901, 902}) {
        EXPECT_EQ(exclusao(excluido, "count(*)"), 1) << excluido;
        EXPECT_EQ(exclusao(excluido, "max(BDSTATUS)"), kStatusEvtGerado) << "valid against evtExclusao.xsd";
    }
    // The three are 906, inserted by the test, and the new ones for 901 and 902.
    EXPECT_EQ(db.QueryValue("select count(*) from KPX_ESOCIAL_TARQUIVO where BDCODEMP = ? and BDCODTIPO = ?",
                            {demo.empresa, kEvtS3000})
                  .AsInt32(),
              3)
        << "no exclusion of 903, 904 or 905 again";
    auto status = [&](int codigo) {
        return db.QueryValue("select BDSTATUS from KPX_ESOCIAL_TARQUIVO where BDCODEMP = ? and BDCODIGO = ?",
                             {demo.empresa, codigo})
            .AsInt32();
    };
    EXPECT_EQ(status(903), kStatusEvtExcluido) << "never sent: withdrawn, no exclusion";
    EXPECT_EQ(status(904), kStatusEvtAceito) << "another month's change stays";
}

// An event that breaks its schema does not undo the period: it is saved, the event is kept as
// invalid and the person is told why.
TEST_F(VerdeAmareloTest, AnInvalidEventLeavesThePeriodSavedAndTheProblemListed) {
    // Three digits break the schema's pattern of eleven. The CPF is changed in the table, so the
    // fault first surfaces when the event is validated.
    db.Execute("update KPX_EMP_TCOLCON set BDCPFCOL = '123' where BDCODEMP = ? and BDCODCOL = 1", {demo.empresa});
    FormDriver d = Abre();
    d.Fill("edCODCOL", "1").Fill("edCODCONT", "1").Fill("edDIASPRAZO", "30");
    // The problem arrives as a list and not as an error box, in keeping with a save that
    // succeeded. It names the event, the employee, the value and the path of the element.
    dialogs.ExpectList({"S-2200 do colaborador 1: o evento não foi gerado, o valor '123' de cpfTrab não tem o formato do "
                        "leiaute (\\d{11}) (eSocial/evtAdmissao/trabalhador/cpfTrab)"});
    d.Key('S', ssCtrl);
    dialogs.VerifyAllShown();
    EXPECT_EQ(db.QueryValue("select count(*) from KPX_EMP_TVERDE_AMARELO").AsInt32(), 1);
    ASSERT_EQ(Eventos(kEvtS2200), 1);
    EXPECT_EQ(db.QueryValue("select BDSTATUS from KPX_ESOCIAL_TARQUIVO where BDCODEMP = ? and BDCODTIPO = ?",
                            {demo.empresa, kEvtS2200})
                  .AsInt32(),
              kStatusEvtInvalido);
}

// The web HR portal hears of every save and of the delete of a period, from this screen.
TEST_F(VerdeAmareloTest, ThePortalRecordFollowsTheSaveAndTheDelete) {
    // Reads a column of the portal record of period 1 afresh on each call. The record is found by
    // the period's own key, so it can still be read once the period is deleted.
    auto registro = [&](const std::string& colunas) {
        return db.QueryValue("select " + colunas + " from KPX_EMP_NORDA_VERDE_AMARELO where BDCODEMP = ? and BDCODCOL = 1 "
                             "and BDCODCONT = 1",
                             {demo.empresa});
    };
    FormDriver d = Abre();
    d.Fill("edCODCOL", "1").Fill("edCODCONT", "1").Fill("edDIASPRAZO", "30").Key('S', ssCtrl);
    // 30 days from 01/03/2021 end on 30/03/2021. The 60 days typed later move the end to
    // 29/04/2021.
    EXPECT_EQ(registro("BDDATAFIM").AsDate(), TDateTime_VEK::FromYmd(2021, 3, 30));
    EXPECT_EQ(registro("BDDIASPRAZO").AsInt32(), 30);
    EXPECT_EQ(registro("BDEXCLUIDO").AsString(), "FALSE");
    EXPECT_EQ(registro("BDORIGEM").AsString(), "Lançamento de contrato verde e amarelo");
    // Sent, then changed: waiting again with the new end.
    db.Execute("update KPX_EMP_NORDA_VERDE_AMARELO set BDNORDAIMP = 1");
    d.Fill("edCODCOL", "1").Fill("edCODCONT", "1").Fill("edDIASPRAZO", "60").Key('S', ssCtrl);
    EXPECT_EQ(registro("BDDATAFIM").AsDate(), TDateTime_VEK::FromYmd(2021, 4, 29));
    EXPECT_TRUE(registro("BDNORDAIMP").IsNull());
    d.Fill("edCODCOL", "1").Fill("edCODCONT", "1");
    dialogs.Expect(TMsgDlgType::mtConfirmation, "Confirma a exclusão do registro?", mrYes);
    d.Key(VK_DELETE, ssCtrl);
    dialogs.VerifyAllShown();
    EXPECT_EQ(db.QueryValue("select count(*) from KPX_EMP_TVERDE_AMARELO").AsInt32(), 0);
    EXPECT_EQ(registro("BDEXCLUIDO").AsString(), "TRUE");
    // Two saves and a delete rewrote one and the same record. The delete flags it as excluded and
    // keeps the row, which is how the portal learns of it.
    EXPECT_EQ(db.QueryValue("select count(*) from KPX_EMP_NORDA_VERDE_AMARELO").AsInt32(), 1);
}

// The portal record is written in the period's own transaction: when it cannot be written the save
// and the delete are both refused, telling why, and the period stays as it was.
TEST_F(VerdeAmareloTest, APortalRecordThatCannotBeWrittenRefusesTheSaveAndTheDelete) {
    // Inserted directly, so this period has no portal record yet when it is deleted.
    Periodo(2, TDateTime_VEK::FromYmd(2021, 5, 1), 30);
    db.Execute("create exception PM_SEM_PORTAL 'portal fora do ar'");
    // The trigger fires on insert and on update, so the write fails whether the record is new or
    // already there. The exception is created first because the trigger's body names it.
    db.Execute("create trigger PM_SEM_PORTAL_TRG for KPX_EMP_NORDA_VERDE_AMARELO before insert or update as begin "
               "exception PM_SEM_PORTAL; end");
    FormDriver d = Abre();
    d.Fill("edCODCOL", "1").Fill("edCODCONT", "2");
    dialogs.Expect(TMsgDlgType::mtConfirmation, "Confirma a exclusão do registro?", mrYes);
    // Only the beginning is compared, since the rest of the message gives the reason for the
    // failure. The confirmation comes first and the error follows, both raised by the same key.
    dialogs.ExpectStart(TMsgDlgType::mtError, "O registro não foi excluído: ");
    d.Key(VK_DELETE, ssCtrl);
    dialogs.VerifyAllShown();
    EXPECT_EQ(db.QueryValue("select count(*) from KPX_EMP_TVERDE_AMARELO where BDCODCONT = 2").AsInt32(), 1);
    // Period 2 ends on 30/05/2021, so 01/06/2021 is a valid start and the portal record is the
    // only thing left to refuse the save.
    d.Fill("edCODCOL", "1").Fill("edCODCONT", "3").Fill("dtDATAINI", "01062021").Fill("edDIASPRAZO", "30");
    dialogs.ExpectStart(TMsgDlgType::mtError, "O registro não foi gravado: ");
    d.Key('S', ssCtrl);
    dialogs.VerifyAllShown();
    EXPECT_EQ(db.QueryValue("select count(*) from KPX_EMP_TVERDE_AMARELO where BDCODCONT = 3").AsInt32(), 0);
    EXPECT_EQ(Eventos(kEvtS2206), 0) << "the event went with the refused save";
}

// These environment variables carry the database path, the company and the action from the killing
// test to its child. Both sides use the same constants, so the names cannot drift apart.
constexpr const char* kBancoDoFilho = "PM_VERDE_AMARELO_BANCO";
constexpr const char* kEmpresaDoFilho = "PM_VERDE_AMARELO_EMPRESA";
constexpr const char* kAcaoDoFilho = "PM_VERDE_AMARELO_ACAO";

// The child: the employee's first period saved, or his second deleted, as a clerk does.
TEST(VerdeAmareloFilho, GravaOuExclui) {
    const char* banco = std::getenv(kBancoDoFilho);
    const char* empresa = std::getenv(kEmpresaDoFilho);
    const char* acao = std::getenv(kAcaoDoFilho);
    if (banco == nullptr || empresa == nullptr || acao == nullptr) GTEST_SKIP() << "the child of the interruption test";
    ConnectionSettings settings;
    settings.database = banco;
    // The child is a separate process without the parent's fixture, so it builds its own host,
    // user and units and connects to the parent's database by its path.
    test::ChildScreenHost filho(settings, {.usuario = {1, "Suporte", true}, .units = VerdeAmareloUnits()});
    auto* form = dynamic_cast<TForm*>(filho.classes.CreateInstance(kTela, filho.app.get()));
    ASSERT_NE(form, nullptr);
    form->Show();
    FormDriver d(*form);
    d.Fill("edCODEMP", empresa).Fill("edCODCOL", "1");
    if (std::string(acao) == "grava") {
        d.Fill("edCODCONT", "1").Fill("edDIASPRAZO", "30").Key('S', ssCtrl);
    } else {
        d.Fill("edCODCONT", "2");
        filho.dialogs.Expect("Confirma a exclusão do registro?", mrYes);
        d.Key(VK_DELETE, ssCtrl);
    }
    // Reached only if the process outlived the validation, which would mean the interruption never
    // took place.
    FAIL() << "the test kills the child before it gets here";
}

// A program killed (SIGKILL) while its period's event is being validated, the period already
// written in the transaction, leaves the period and its event request together, or neither.
class VerdeAmareloInterrompido : public ::testing::Test {
protected:
    VerdeAmareloInterrompido() : demo(EmpresaVerdeAmarelo(db)) {}

    // Runs the child with the given action; esquema names the schema whose validation is the
    // moment to kill it. The call needs its test:: qualifier because inside the class the bare
    // name finds this method first.
    void MataNaValidacao(const char* acao, const char* esquema) {
        test::MataNaValidacao(db, "VerdeAmareloFilho.*",
                              {std::string(kBancoDoFilho) + "=" + db.Path(),
                               std::string(kEmpresaDoFilho) + "=" + std::to_string(demo.empresa),
                               std::string(kAcaoDoFilho) + "=" + acao},
                              esquema);
    }
    // The table name is joined into the text because SQL parameters can stand only for values. It
    // counts the whole company, not just employee 1.
    int Conta(const std::string& tabela) {
        return db.QueryValue("select count(*) from " + tabela + " where BDCODEMP = ?", {demo.empresa}).AsInt32();
    }

    // db must stay declared before demo: members are initialised in declaration order, and the
    // constructor uses db to fill demo.
    test::TestDatabase db{test::TestDatabase::Content::Seeded};
    const TDemoResumo demo;
};

TEST_F(VerdeAmareloInterrompido, KilledWhileSavingLeavesNeitherThePeriodNorItsEvent) {
    // Counted before the kill, so the check holds whatever number of events the demo company
    // already has.
    const int eventos = Conta("KPX_ESOCIAL_TARQUIVO");
    // Period 1 starts on the admission date, so saving it generates the admission event, and that
    // event's schema is where the child is stopped.
    MataNaValidacao("grava", "evtAdmissao.xsd");
    EXPECT_EQ(Conta("KPX_EMP_TVERDE_AMARELO"), 0);
    EXPECT_EQ(Conta("KPX_ESOCIAL_TARQUIVO"), eventos);
    EXPECT_EQ(Conta("KPX_EMP_NORDA_VERDE_AMARELO"), 0);
}

TEST_F(VerdeAmareloInterrompido, KilledWhileDeletingLeavesThePeriodAndItsAcceptedChangeWhole) {
    // Period 1 runs from 1 to 30 March and period 2 from 1 to 30 May 2021, 30 days each with both
    // ends counted.
    for (int codigo : {1, 2})
        db.Insert("KPX_EMP_TVERDE_AMARELO",
                  {{"BDCODEMP", demo.empresa}, {"BDCODCOL", 1}, {"BDCODCONT", codigo},
                   {"BDDATAINI", TDateTime_VEK::FromYmd(2021, codigo == 1 ? 3 : 5, 1)},
                   {"BDDATAFIM", TDateTime_VEK::FromYmd(2021, codigo == 1 ? 3 : 5, 30)}, {"BDDIASPRAZO", 30}});
    // An accepted change in the month period 2 starts. Without it the delete would have nothing to
    // exclude, evtExclusao.xsd would not be validated and the child would not be stopped there.
    db.Insert("KPX_ESOCIAL_TARQUIVO", {{"BDCODEMP", demo.empresa}, {"BDCODIGO", 900}, {"BDCODTIPO", kEvtS2206},
                                       {"BDCODCOL", 1}, {"BDSTATUS", kStatusEvtAceito}, {"BDREFARQ", 202105},
                                       {"BDRECIBO", "1.1.0000000000000000900"}});
    const int eventos = Conta("KPX_ESOCIAL_TARQUIVO");
    MataNaValidacao("exclui", "evtExclusao.xsd");
    EXPECT_EQ(Conta("KPX_EMP_TVERDE_AMARELO"), 2);
    EXPECT_EQ(Conta("KPX_ESOCIAL_TARQUIVO"), eventos) << "no exclusion of a change whose period is still stored";
    // The periods were inserted directly and had no portal record, so any row here would have come
    // from the interrupted delete.
    EXPECT_EQ(Conta("KPX_EMP_NORDA_VERDE_AMARELO"), 0);
}

}  // namespace
}  // namespace
}  // namespace pm
