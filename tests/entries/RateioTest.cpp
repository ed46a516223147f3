// The apportionment entries, the verbas per allocation record and the bank of hours, as a clerk
// types them.
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "entries/RateioUnits.h"
#include "platform/core/Currency.h"
#include "platform/staff/contract_Fixture.h"
#include "support/DbScreenTest.h"
#include "support/FormDriver.h"
#include "platform/vekcontrols/TGrid_Padrao_VEK.h"
#include "platform/ui/TSpeedButton.h"

namespace pm {
namespace {

using test::D;
using test::Money;

constexpr const char* kSalvar = "O registro foi alterado. Deseja gravar as alterações?";

// Opens the entry screens for employee 1 of company 1, types into them and compares fields,
// dialogs and stored rows. The seed gives verba 500 and two history records, both entered on
// 15/06/2024; shares and banked hours are left for the tests to create.
class RateioTest : public test::DbScreenTest {
protected:
    RateioTest() : DbScreenTest(test::TestDatabase::Content::Seeded) {
        for (const TPackageUnit& unit : RateioUnits()) classes.RegisterUnit(unit);
        for (const char* tela : {"TfrLancamentoRateio", "TfrLancamentoVerbasHistCol", "TfrLancamentoBancoHoras"})
            Grant(tela, TPermissoes::Todas());
        test::InsertCompanyAndEmployee(db, 1, 1, D(2, 1, 2020));
        db.Insert("KPX_EMP_TCOLCON_CAD", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFCOL", 202001}, {"BDNOMCOL", "Maria"}});
        db.Insert("KPX_BASE_TVERBAS", {{"BDCODVER", 500}, {"BDDESCVER", "Prêmio"}, {"BDCLAVER", "0.002.0.9"},
                                       {"BDTIPOCODVER", 0}, {"BDATIVOVER", "TRUE"}});
        // FALSE keeps the hours in decimals. The bank-of-hours tests change this row before they
        // open their screen, as it decides how typed hours are checked and added.
        db.Insert("KPXF_BASE_TEMPCALC", {{"BDCODEMP", 1}, {"BDREFEMP", 202001}, {"BDREFHOREMP", "FALSE"}});
        for (int ordem : {1, 2})
            db.Insert("KPXF_EMP_TPREPFN", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDORDEM", ordem},
                                           {"BDDATAENTRADA", D(15, 6, 2024)}, {"BDCODCENTRO", 5}, {"BDCODTPCC", ordem},
                                           {"BDPERCFN", Money("50")}});
    }

    // Leaves the screen open with company and employee filled, ahead of the fields that concern
    // that employee. The caller goes on with the driver returned and has to close the screen
    // itself.
    FormDriver Abre(const char* tela) {
        auto* form = dynamic_cast<TForm*>(classes.CreateInstance(tela, app.get()));
        form->Show();
        FormDriver d(*form);
        d.Fill("edCODEMP", "1").Fill("edCODCOL", "1");
        return d;
    }
    Currency Percentual(int codigo) {
        return db.QueryValue("select BDPERCRTV from KPXF_EMP_TRATEIO_VERBAS where BDCODEMP = 1 and BDCODCOL = 1 and "
                             "BDCODRTV = ?",
                             {codigo})
            .AsCurrency();
    }
    // Closes first and verifies afterwards, so that a question raised by the closing itself, such
    // as kSalvar, is counted too.
    void Fecha(FormDriver& d) {
        d.Close();
        dialogs.VerifyAllShown();
    }
};

// 60 % and 40 % of verba 500 make 100 %: the second share is proposed as the remainder, and a
// further 10 % is refused with the record unsaved and the percentage focused.
TEST_F(RateioTest, TheSharesOfAVerbaNeverPass100PerCent) {
    FormDriver d = Abre("TfrLancamentoRateio");
    // The empty code lets the screen number the row: the first one saved is found under 1, the
    // second under 2.
    d.Fill("edCODRTV", "").Fill("edREFRTV", "062024").Fill("edCODVER", "500").Fill("edORDEM", "1");
    EXPECT_EQ(d.Text("edPERCRTV"), "100,00") << "nothing apportioned yet";
    d.Type("edPERCRTV", "60");
    EXPECT_EQ(d.Text("edPERCRTV"), "60");
    d.Key('S', ssCtrl);
    dialogs.VerifyAllShown();
    EXPECT_EQ(Percentual(1), Money("60"));

    d.Key('N', ssCtrl).Fill("edREFRTV", "062024").Fill("edCODVER", "500").Fill("edORDEM", "2");
    // 100 less the 60 just saved: the proposal counts what verba 500 has in the competence over
    // both history records, not just order 2.
    EXPECT_EQ(d.Text("edPERCRTV"), "40,00");
    d.Key('S', ssCtrl);
    EXPECT_EQ(Percentual(2), Money("40"));

    d.Key('N', ssCtrl).Fill("edREFRTV", "062024").Fill("edCODVER", "500").Fill("edORDEM", "1");
    EXPECT_EQ(d.Text("edPERCRTV"), "0,00");
    dialogs.Expect(TMsgDlgType::mtWarning, "A soma dos percentuais de rateio da verba na competência não pode ultrapassar "
                                           "100%. Já rateado: 100,00%.");
    // The limit is tested on the sum for the verba, 60 + 40 + 10 = 110, although order 1 by itself
    // would reach only 70.
    d.Type("edPERCRTV", "10").Key('S', ssCtrl);
    dialogs.VerifyAllShown();
    EXPECT_EQ(d.FocusedName(), "edPERCRTV");
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_TRATEIO_VERBAS").AsInt32(), 2) << "the 10 % was not saved";

    // A stored row keeps its own percentage, and lowering it is a change within 100 %.
    dialogs.Expect(TMsgDlgType::mtConfirmation, kSalvar, mrNo);
    // The refused 10 % is still on the screen as a change, so closing asks whether to save it; the
    // answer No leaves the two stored rows as they are.
    Fecha(d);
    FormDriver e = Abre("TfrLancamentoRateio");
    e.Fill("edCODRTV", "1").Focus("edPERCRTV");
    EXPECT_EQ(e.Text("edPERCRTV"), "60,00");
    // When row 1 is saved again its own 60 has to be left out of the sum: 50 + 40 = 90 passes,
    // whereas counting the old share as well would give 150 and a refusal.
    e.Type("edPERCRTV", "50").Key('S', ssCtrl);
    EXPECT_EQ(Percentual(1), Money("50"));
    Fecha(e);
}

TEST_F(RateioTest, ACompetenceAfterTheTerminationIsToldOnceAndMayStillBeSaved) {
    db.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDDATARESCISAO", D(20, 4, 2024)}});
    FormDriver d = Abre("TfrLancamentoRateio");
    d.Fill("edCODRTV", "");
    d.Fill("edREFRTV", "042024");
    EXPECT_EQ(d.FocusedName(), "edCODVER") << "the month of the termination passes";
    dialogs.Expect(TMsgDlgType::mtWarning, "Colaborador já desligado da empresa em: 20/04/2024");
    d.Fill("edREFRTV", "052024");
    dialogs.VerifyAllShown();
    EXPECT_EQ(d.FocusedName(), "edREFRTV");
    // No second warning is announced: leaving the field again with the same competence goes on,
    // and the share proposed, 100, is stored for a month after the termination of 20/04/2024.
    d.Tab().Fill("edCODVER", "500").Fill("edORDEM", "1").Key('S', ssCtrl);
    EXPECT_EQ(Percentual(1), Money("100"));
    Fecha(d);
}

// The consult of the entry's code lists the employee's rows of the workstation's competence: an
// earning in blue and a deduction in red while highlighted; without the highlight, the row whose
// history record names no centre in blue, the others as any row. The row chosen comes back to the
// entry screen whole.
TEST_F(RateioTest, TheConsultDrawsItsRowsInTheirColoursAndBringsTheChosenOneBack) {
    // The consult lists by this competence, so it has to equal the BDREFRTV of the two rows
    // inserted below.
    host.SetRefMicro(202406);
    Grant("TfrConsultaLancamentoRateio", TPermissoes::Todas());
    db.Insert("KPX_BASE_TVERBAS", {{"BDCODVER", 600}, {"BDDESCVER", "Desconto diverso"}, {"BDCLAVER", "1.090.0.9"},
                                   {"BDTIPOCODVER", 1}, {"BDATIVOVER", "TRUE"}});
    // Stored without BDCODCENTRO, unlike records 1 and 2. The second share hangs on it, which is
    // what turns its row blue once the highlight is off.
    db.Insert("KPXF_EMP_TPREPFN", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDORDEM", 3}, {"BDDATAENTRADA", D(15, 6, 2024)}});
    for (const auto& [codigo, verba, ordem, percentual] : {std::tuple{1, 500, 1, "60"}, std::tuple{2, 600, 3, "40"}})
        db.Insert("KPXF_EMP_TRATEIO_VERBAS", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDCODRTV", codigo}, {"BDREFRTV", 202406},
                                              {"BDCODVER", verba}, {"BDORDEM", ordem}, {"BDPERCRTV", Money(percentual)}});
    FormDriver d = Abre("TfrLancamentoRateio");
    std::vector<std::string> linhas;
    std::vector<int32_t> destacadas, semDestaque;
    // Registered before F9 is pressed, as it runs while the consult is open, and it hands its
    // findings out through the captured vectors. Each colour is read from the row that is not
    // selected, which is why the selection moves between the readings.
    modals.On("TfrConsultaLancamentoRateio", [&](FormDriver& c) {
        linhas = LinhasDaGrade(c.Form());
        auto& g = c.Get<TGrid_Padrao_VEK>("grGrid_Padrao_VEK");
        c.SelectCell("grGrid_Padrao_VEK", 1, 1);
        EXPECT_TRUE(c.Get<TSpeedButton>("spDestacar").Down()) << "highlighted when it opens";
        destacadas = {g.CellStyle(1, 2).fontColor};
        c.SelectCell("grGrid_Padrao_VEK", 1, 2);
        // Row 1 is read second, so it goes in at the front to keep the vector in row order.
        destacadas.insert(destacadas.begin(), g.CellStyle(1, 1).fontColor);
        c.Click("spDestacar");
        semDestaque = {g.CellStyle(1, 1).fontColor};
        c.SelectCell("grGrid_Padrao_VEK", 1, 1);
        semDestaque.push_back(g.CellStyle(1, 2).fontColor);
        c.SelectCell("grGrid_Padrao_VEK", 1, 2).Enter();
    });
    d.Focus("edCODRTV").Key(VK_F9);
    // Checked before the vectors are indexed, since they stay empty if the consult did not open.
    ASSERT_EQ(modals.Runs("TfrConsultaLancamentoRateio"), 1);
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_NE(linhas[0].find("Provento"), std::string::npos) << linhas[0];
    EXPECT_NE(linhas[1].find("Desconto"), std::string::npos) << linhas[1];
    EXPECT_EQ(destacadas, (std::vector<int32_t>{clBlue, clRed})) << "an earning, a deduction";
    EXPECT_EQ(semDestaque, (std::vector<int32_t>{clDefault, clBlue})) << "a centre named, none";
    EXPECT_EQ(d.Text("edCODRTV"), "2");
    EXPECT_EQ(d.Text("edREFRTV"), "06/2024");
    EXPECT_EQ(d.Text("edCODVER"), "600");
    EXPECT_EQ(d.Text("edORDEM"), "3");
    EXPECT_EQ(d.Text("edPERCRTV"), "40,00");
    Fecha(d);
}

// The entry date of a record after the competence is warned of, the focus back on the record;
// the row is stored with the screen's entry type.
TEST_F(RateioTest, AVerbaPerHistoryRecordWarnsOfALaterEntryDate) {
    // May ends before the entry date of 15/06/2024 and June contains it: the first screen warns
    // and the second does not, so a competence in the very month of the entry passes.
    FormDriver d = Abre("TfrLancamentoVerbasHistCol");
    d.Fill("edREFERENCIA", "052024");
    dialogs.Expect(TMsgDlgType::mtWarning, "Data de entrada maior que referência, por favor verifique.");
    d.Fill("edORDEM", "2");
    dialogs.VerifyAllShown();
    EXPECT_EQ(d.FocusedName(), "edORDEM");
    // The warning does not undo the choice: the date and the centre of record 2 are shown all the
    // same.
    EXPECT_EQ(d.Caption("pnDataEntrada"), "15/06/2024");
    EXPECT_EQ(d.Caption("pnCentroCusto").substr(0, 4), "2 - ");
    d.Close();

    FormDriver e = Abre("TfrLancamentoVerbasHistCol");
    e.Fill("edREFERENCIA", "062024").Fill("edORDEM", "2");
    dialogs.VerifyAllShown();
    e.Fill("edCODVER", "500").Fill("edREFVPFN", "10").Fill("edVALVPFN", "1234,56").Key('S', ssCtrl);
    EXPECT_EQ(db.QueryValue("select BDCODTIPO from KPXF_EMP_TVERBAPREPFN where BDORDEM = 2 and BDCODVER = 500").AsInt32(), 1);
    EXPECT_EQ(db.QueryValue("select BDVALVPFN from KPXF_EMP_TVERBAPREPFN where BDORDEM = 2").AsCurrency(), Money("1234,56"));
    Fecha(e);
}

TEST_F(RateioTest, TheConsultOfVerbasPerHistoryOpensOnlyFromItsEntryScreen) {
    Grant("TfrConsultaVerbasHistCol", TPermissoes::Todas());
    dialogs.Expect(TMsgDlgType::mtInformation,
                   "Esta consulta é aberta pela planilha de lançamentos de verbas para centros de custos/tomadores.");
    // Creation and Show both stand inside the check, so it holds whichever of them throws.
    EXPECT_ANY_THROW({
        auto* consulta = dynamic_cast<TForm*>(classes.CreateInstance("TfrConsultaVerbasHistCol", app.get()));
        if (consulta != nullptr) consulta->Show();
    });
    dialogs.VerifyAllShown();
}

// One way of keeping hours, with the balances as the screen writes them. The text 10,45 is the
// same in both, but stands for 10 h 45 min in one and for 10.45 hours in the other.
struct CasoBancoHoras {
    const char* caso;
    bool horasMinutos;
    const char* saldoInicial;  // after 10,45 credited in May
    const char* saldoFinal;    // after June's 02,30 credit and 15,00 debit
};

// May credits 10,45 and June 02,30 with a debit of 15,00 beyond the balance: in hours and minutes
// 10:45 + 02:30 = 13:15, less 15:00 = -01:45; in decimals 10,45 + 2,30 - 15 = -2,25.
TEST_F(RateioTest, TheBankOfHoursAddsAsTheCompanyKeepsItsHours) {
    const CasoBancoHoras casos[] = {
        {"horas e minutos", true, "10,45", "-1,45"},
        {"decimais", false, "10,45", "-2,25"},
    };
    for (const CasoBancoHoras& c : casos) {
        SCOPED_TRACE(c.caso);
        // Both cases use one database, so the hours saved by the first would enter the opening
        // balance of the second.
        db.Execute("delete from KPXF_EMP_TLANBANCOHORAS");
        db.Execute("update KPXF_BASE_TEMPCALC set BDREFHOREMP = ?", {c.horasMinutos ? "TRUE" : "FALSE"});
        FormDriver d = Abre("TfrLancamentoBancoHoras");
        d.Fill("edREFERENCIA", "052024").Fill("edCredito", "10,45").Key('S', ssCtrl);
        EXPECT_EQ(d.Caption("pnSaldoInicial"), "0,00");
        EXPECT_EQ(d.Caption("pnSaldoFinal"), "10,45");
        // Moving on to June turns the closing balance of May into the opening one.
        d.Focus("edREFERENCIA").Fill("edREFERENCIA", "062024");
        EXPECT_EQ(d.Caption("pnSaldoInicial"), c.saldoInicial);
        d.Fill("edCredito", "2,30").Fill("edDebito", "15");
        EXPECT_EQ(d.Caption("pnSaldoFinal"), c.saldoInicial) << "typed hours count once saved";
        d.Key('S', ssCtrl);
        // Counted in minutes, 645 + 150 - 900 = -105, which is 1 h 45 min below zero and is
        // written -1,45.
        EXPECT_EQ(d.Caption("pnSaldoFinal"), c.saldoFinal);
        Fecha(d);
    }
}

// In hours and minutes 1,60 is no time: the user is told, the record stays unsaved and the field
// focused; 1,59 passes. In decimals 1,60 is an hour and six tenths.
TEST_F(RateioTest, AnHourWithSixtyMinutesIsRefusedWithItsMessage) {
    db.Execute("update KPXF_BASE_TEMPCALC set BDREFHOREMP = 'TRUE'");
    FormDriver d = Abre("TfrLancamentoBancoHoras");
    // The credit of 2 is valid by itself; the count of 0 further down shows that it is not stored
    // apart from the refused debit.
    d.Fill("edREFERENCIA", "062024").Fill("edCredito", "2").Fill("edDebito", "1,60");
    dialogs.Expect(TMsgDlgType::mtWarning, "Débito mês inválido: 1,60. A empresa mantém as horas em horas e minutos (7,30 são "
                                           "sete horas e trinta minutos): os minutos devem ser menores que 60.");
    d.Key('S', ssCtrl);
    dialogs.VerifyAllShown();
    EXPECT_EQ(d.FocusedName(), "edDebito");
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_TLANBANCOHORAS").AsInt32(), 0);
    d.Type("edDebito", "1,59").Key('S', ssCtrl);
    EXPECT_EQ(db.QueryValue("select BDDEBITO from KPXF_EMP_TLANBANCOHORAS").AsCurrency(), Money("1,59"));
    Fecha(d);

    db.Execute("update KPXF_BASE_TEMPCALC set BDREFHOREMP = 'FALSE'");
    FormDriver e = Abre("TfrLancamentoBancoHoras");
    // July, because June already holds the row with the debit of 1,59; in decimals the same digits
    // that were refused above are stored as 1,6.
    e.Fill("edREFERENCIA", "072024").Fill("edCredito", "1,60").Key('S', ssCtrl);
    EXPECT_EQ(db.QueryValue("select BDCREDITO from KPXF_EMP_TLANBANCOHORAS where BDREFERENCIA = 202407").AsCurrency(),
              Money("1,6"));
    Fecha(e);
}

}  // namespace
}  // namespace pm
