/*
 * Exercises the registers where financial sheet rows are typed by hand: FGTS, INSS, RAIS,
 * overtime, variable income, normal hours, other items and self-employed income tax. The fixture
 * registers the screens and grants the rights, while Armazena plants the header rows of stored
 * calculations that make a register refuse an entry or close some of its amounts. Each test queues
 * the dialogs it expects, types into the screen, verifies that they were shown and then checks the
 * table directly. The common thread is that payroll results are not overwritten by hand, whereas
 * competences without a calculation accept typed rows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/general/CalculoGeralTest.h"
#include "platform/vekcontrols/TGrid_Padrao_VEK.h"
#include "records/FichasFinanceirasUnits.h"

namespace pm {
namespace local_records_CadFichasFinanceirasTest {
namespace {

using M = Currency;
// Parses amounts written with a decimal comma, as on the screens: V("253,41") is 253.41.
M V(const char* t) { return Currency::Parse(t); }

// The stored calculations a refusal looks at, one header row each in March 2026 (the 13th salary
// of 2026 counted there too, to test its kind in that competence).
enum class Calc { FN, A13, D13, C13, FC, FCINT };

// Opens any of the registers by class name on a database with company 1, and offers the seeding
// and counting helpers. Tests that loop over cases must clear the tables themselves, since the
// fixture is built once per test and not per case.
class CadFichasFinanceirasTest : public test::CalculoGeralTest {
protected:
    CadFichasFinanceirasTest() {
        // Each screen needs both steps: registration lets Abre create it by name, and the grant
        // under the same class name gives it full rights.
        for (const TPackageUnit& unit : FichasFinanceirasUnits()) {
            classes.RegisterUnit(unit);
            Grant(unit.unitClass->name, TPermissoes::Todas());
        }
        // the INSS, overtime and variable-income registers take the rights of their trees
        for (const char* arvore : {"TfrConsultaFichaINSSTreeview", "TfrConsultaFichaHETreeview", "TfrConsultaFichaRVTreeview",
                                   "TfrConsultaFichaHorasNormaisTreeview", "TfrConsultaFichaOTTreeview",
                                   "TfrConsultaFichaIRTerceirosTreeview"})
            Grant(arvore, TPermissoes::Todas());
        host.SetRefMicro(202603);
        Empresa(1, 1);
    }

    // Inserts just the keys that identify a calculation, with no amounts, because the registers
    // ask whether one exists and not what it came to.
    void Armazena(Calc c) {
        switch (c) {
            case Calc::FN: db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFFN", 202603}}); break;
            case Calc::A13: db.Insert("KPXF_EMP_TA13SAL", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFA13", 202603}}); break;
            case Calc::D13: db.Insert("KPXF_EMP_T13SAL", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREF13", 202603}}); break;
            // The 13th salary itself is of 202512 and its complement of 202603. A register that
            // compared BDREF13 with the typed competence would miss this row.
            case Calc::C13:
                db.Insert("KPXF_EMP_TC13SAL", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREF13", 202512}, {"BDREFC13", 202603}});
                break;
            // A complementary payroll is matched by the month it complements, BDREFFN 202603.
            // BDREFFC holds a full date, 20260415, which lies in another month.
            case Calc::FC:
                db.Insert("KPXF_EMP_TFOLHACOMP", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFFN", 202603}, {"BDREFFC", 20260415}});
                break;
            case Calc::FCINT:
                db.Insert("KPXF_EMP_TFOLHACOMPINT", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDCODCONTTI", 1}, {"BDREFFN", 202603},
                                                     {"BDREFFC", 20260415}});
                break;
        }
    }
    // Throws when the class can't be created, so a missing registration is reported with the class
    // name and not as a null pointer further on.
    FormDriver Abre(const char* classe) {
        auto* tela = dynamic_cast<TForm*>(classes.CreateInstance(classe, app.get()));
        if (tela == nullptr) throw Error(std::string(classe) + " não abriu");
        tela->Show();
        return FormDriver(*tela);
    }
    // The pick list the register's consult button opened (owned by its company edit).
    static TForm& PickList(FormDriver& d) {
        // The list is a form owned by the edit, not by the screen, so it is looked for among the
        // edit's components. Going from the last one back finds the most recently added form
        // first.
        TComponent* edit = d.Form().FindComponent("edCODEMP");
        for (int i = edit->ComponentCount() - 1; i >= 0; --i)
            if (auto* f = dynamic_cast<TForm*>(edit->Components(i))) return *f;
        throw Error("a lista não abriu");
    }
    // Counts the whole table without a filter, so a test that expects zero must start from an
    // empty table.
    int Linhas(const char* tabela) { return db.QueryValue(std::string("select count(*) from ") + tabela).AsInt32(); }
};

// The kind picked decides which calculation blocks the row. A normal payroll refuses item 0 but
// not item 2, and in the last case four other calculations together still let item 0 through.
TEST_F(CadFichasFinanceirasTest, FgtsRowIsRefusedOnlyWhereItsOwnKindIsCalculated) {
    const struct {
        int item;
        std::vector<Calc> calculos;
        const char* recusa;  // nullptr: stored
        // The code stored for the item, which is not its position: item 2 is stored as 4 and item
        // 0 as 1. It is compared in the accepted cases, since a refused one leaves no row to read.
        int tipo;
    } casos[] = {
        {4, {Calc::FCINT}, "Já existe cálculo de folha complementar nessa competência", 7},
        {4, {Calc::FC}, "Já existe cálculo de folha complementar nessa competência", 7},
        {2, {Calc::FN}, nullptr, 4},
        {0, {Calc::FN}, "Já existe cálculo de folha normal nessa competência", 1},
        {1, {Calc::A13}, "Já existe cálculo de adiantamento de 13º salário nessa competência", 3},
        {2, {Calc::D13}, "Já existe cálculo de 13º salário nessa competência", 4},
        {3, {Calc::C13}, "Já existe cálculo de complemento de 13º salário nessa competência", 5},
        {0, {Calc::A13, Calc::D13, Calc::C13, Calc::FC}, nullptr, 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.item) + (c.recusa ? c.recusa : " aceito"));
        // Both the calculations and the FGTS rows of the previous case are removed. Otherwise an
        // earlier calculation would cause a refusal this case doesn't expect, and the count of
        // zero would be wrong.
        for (const char* t : {"KPXF_EMP_TFOLHANORMAL", "KPXF_EMP_TA13SAL", "KPXF_EMP_T13SAL", "KPXF_EMP_TC13SAL",
                              "KPXF_EMP_TFOLHACOMP", "KPXF_EMP_TFOLHACOMPINT", "KPXF_EMP_TFICHAFGTS"})
            db.Execute(std::string("delete from ") + t);
        for (Calc k : c.calculos) Armazena(k);
        FormDriver d = Abre("TfrCadFichaFGTS");
        EXPECT_EQ(d.Form().Caption(), "Cadastro de FGTS");
        // The consult button depends on the company, because the pick list is restricted by it. It
        // opens as soon as edCODEMP is filled, before any employee is given.
        EXPECT_FALSE(d.Enabled("spConsulta"));
        d.Fill("edCODEMP", "1");
        EXPECT_TRUE(d.Enabled("spConsulta"));
        d.Fill("edCODCOL", "1");
        d.PickIndex("cbTIPO_FFGTS", c.item).Tab();
        // The refusal appears on leaving the competence, not on saving, so it must be queued
        // before the Fill that sets it off.
        if (c.recusa != nullptr) dialogs.Expect(TMsgDlgType::mtInformation, c.recusa);
        d.Fill("edREF_FFGTS", "03/2026");
        dialogs.VerifyAllShown();
        if (c.recusa != nullptr) {
            // the entry abandoned: nothing typed is left to save
            EXPECT_EQ(d.Text("edREF_FFGTS"), "");
            dialogs.Expect(TMsgDlgType::mtWarning, "Não há registro em edição para gravar!");
            d.Click("spOK");
            dialogs.VerifyAllShown();
            EXPECT_EQ(Linhas("KPXF_EMP_TFICHAFGTS"), 0);
        } else {
            d.Fill("edBFGTS_FFGTS", "3000,00").Fill("edFGTS_FFGTS", "240,00").Click("spOK");
            dialogs.VerifyAllShown();
            // The competence typed as 03/2026 is stored as year times 100 plus month: 202603.
            EXPECT_EQ(db.QueryValue("select BDTIPO_FFGTS from KPXF_EMP_TFICHAFGTS where BDREF_FFGTS = 202603").AsInt32(), c.tipo);
            EXPECT_EQ(db.QueryValue("select BDFGTS_FFGTS from KPXF_EMP_TFICHAFGTS").AsCurrency(), V("240"));
        }
        d.Close();
    }
}

TEST_F(CadFichasFinanceirasTest, FgtsAndInssRowWithoutEmployeeIsRefusedWithTheRequiredFieldText) {
    for (const char* classe : {"TfrCadFichaFGTS", "TfrCadFichaINSS"}) {
        FormDriver d = Abre(classe);
        // The employee is emptied explicitly, and the save must put the focus back on that edit so
        // the user can correct it.
        d.Fill("edCODEMP", "1").Fill("edCODCOL", "");
        dialogs.Expect(TMsgDlgType::mtWarning, "Campo obrigatório, não pode ficar vazio!");
        d.Click("spOK");
        dialogs.VerifyAllShown();
        EXPECT_EQ(d.FocusedName(), "edCODCOL");
        d.Close();
    }
    // Counts can't be negative, so a sum of zero proves both tables empty.
    EXPECT_EQ(Linhas("KPXF_EMP_TFICHAFGTS") + Linhas("KPXF_EMP_TFICHAINSS"), 0);
}

// The INSS and RAIS registers close the amounts of each kind calculated in the competence.
TEST_F(CadFichasFinanceirasTest, InssAndRaisCloseTheAmountsOfTheKindsCalculated) {
    // The positions in these two lists are those of abertos: index i of a case speaks of inss[i]
    // or rais[i]. Inserting an edit here means changing each case of that register.
    const char* const inss[] = {"edBaseINSSMes", "edINSSMes", "edBaseINSS13", "edINSS13", "edBaseINSSComp13", "edINSSComp13"};
    const char* const rais[] = {"edBaseRAISMes", "edBaseRAISAd13", "edBaseRAIS13", "edBaseRAISComp13"};
    // On the INSS register FN closes the first pair of edits, D13 the second and C13 the third,
    // while A13 and FC close none. On the RAIS register A13 does count, and closes the second
    // edit.
    const struct {
        const char* classe;
        const char* competencia;
        std::vector<Calc> calculos;
        std::vector<bool> abertos;  // per amount edit, in the order above
        // The first edit still open, in screen order. When none is left the entry is abandoned and
        // the focus returns to the employee, edCODCOL.
        const char* foco;
    } casos[] = {
        {"TfrCadFichaINSS", "edREF_FINSS", {Calc::FN}, {false, false, true, true, true, true}, "edBaseINSS13"},
        {"TfrCadFichaINSS", "edREF_FINSS", {Calc::FN, Calc::D13}, {false, false, false, false, true, true}, "edBaseINSSComp13"},
        {"TfrCadFichaINSS", "edREF_FINSS", {Calc::FN, Calc::D13, Calc::C13}, {false, false, false, false, false, false}, "edCODCOL"},
        {"TfrCadFichaINSS", "edREF_FINSS", {Calc::A13, Calc::FC}, {true, true, true, true, true, true}, "edBaseINSSMes"},
        {"TfrCadFichaRAIS", "edREFFRAIS", {Calc::A13}, {true, false, true, true}, "edBaseRAISMes"},
        {"TfrCadFichaRAIS", "edREFFRAIS", {Calc::FN, Calc::A13, Calc::D13, Calc::C13}, {false, false, false, false}, "edCODCOL"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.classe) + " " + std::to_string(c.calculos.size()));
        for (const char* t : {"KPXF_EMP_TFOLHANORMAL", "KPXF_EMP_TA13SAL", "KPXF_EMP_T13SAL", "KPXF_EMP_TC13SAL",
                              "KPXF_EMP_TFOLHACOMP"})
            db.Execute(std::string("delete from ") + t);
        for (Calc k : c.calculos) Armazena(k);
        const bool inssTela = std::string(c.classe) == "TfrCadFichaINSS";
        FormDriver d = Abre(c.classe);
        d.Fill("edCODEMP", "1").Fill("edCODCOL", "1");
        // True when no edit remains open: find reaches the end without meeting a true. The notice
        // listing the calculations is expected just then, while a partial closing happens
        // silently.
        const bool todos = std::find(c.abertos.begin(), c.abertos.end(), true) == c.abertos.end();
        if (todos)
            dialogs.Expect(TMsgDlgType::mtInformation,
                           inssTela ? "Já existem cálculos de folha normal, 13º salário e complemento de 13º salário nessa competência"
                                    : "Já existem cálculos de folha normal, adiantamento de 13º salário, 13º salário e "
                                      "complemento de 13º salário nessa competência");
        d.Fill(c.competencia, "03/2026");
        dialogs.VerifyAllShown();
        for (size_t i = 0; i < c.abertos.size(); ++i) {
            const char* edit = inssTela ? inss[i] : rais[i];
            EXPECT_EQ(d.Enabled(edit), c.abertos[i]) << edit;
            // Skipping the two letters "ed" gives the name of the matching label, so edINSSMes is
            // paired with lbINSSMes. Both must be enabled or disabled together.
            EXPECT_EQ(d.Enabled(std::string("lb") + (edit + 2)), c.abertos[i]) << edit;
            // A closed amount must also show zero, so that nothing typed before the competence was
            // given stays behind in it.
            if (!c.abertos[i]) {
                EXPECT_EQ(d.Text(edit), "0,00") << edit;
            }
        }
        EXPECT_EQ(d.FocusedName(), c.foco);
        // the other RAIS items stay open whatever was calculated
        if (!inssTela) {
            EXPECT_TRUE(d.Enabled("edMultaFGTS"));
        }
        d.Close();
    }
}

// The stored row already holds 100 and 7,50 for a month that now has a normal payroll. Saving the
// 13th salary amounts must also clear that month pair, or the same contribution would stand both
// in the payroll and in the hand-kept sheet.
TEST_F(CadFichasFinanceirasTest, InssRowStoresZeroForTheMonthCalculatedAndTheOthersAsTyped) {
    Armazena(Calc::FN);
    db.Insert("KPXF_EMP_TFICHAINSS", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREF_FINSS", 202603}, {"BDBINSSN_FINSS", V("100")},
                                      {"BDINSSN_FINSS", V("7,5")}});
    FormDriver d = Abre("TfrCadFichaINSS");
    d.Fill("edCODEMP", "1").Fill("edCODCOL", "1").Fill("edREF_FINSS", "03/2026");
    d.Fill("edBaseINSS13", "3000,00").Fill("edINSS13", "253,41").Click("spOK");
    dialogs.VerifyAllShown();
    Transaction t(db.Context().Connection(), DbContext::ReadOptions());
    // at(0) throws when nothing was stored, which fails the test with an exception instead of
    // reading past the end.
    const DbRow r = t.Query("select BDBINSSN_FINSS, BDINSSN_FINSS, BDBINSS13_FINSS, BDINSS13_FINSS from KPXF_EMP_TFICHAINSS").rows.at(0);
    t.Commit();
    EXPECT_EQ(r[0].AsCurrency(), V("0"));
    EXPECT_EQ(r[1].AsCurrency(), V("0"));
    EXPECT_EQ(r[2].AsCurrency(), V("3000"));
    EXPECT_EQ(r[3].AsCurrency(), V("253,41"));
}

// BDTIPOFHE tells the origin of a row: the seeded one has 0 and is locked, the one typed here must
// be stored with 9999. The register loads a row by employee, verba and competence, so the check
// can only come once all three are known.
TEST_F(CadFichasFinanceirasTest, OvertimeRowKeptByHandCarriesOriginManualAndACalculatedRowIsNotChanged) {
    db.Insert("KPXF_EMP_TFICHAHE", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDCODVER", 90016}, {"BDREFFHE", 202602},
                                    {"BDVREFFHE", V("10")}, {"BDVVALFHE", V("200")}, {"BDTIPOFHE", 0}, {"BDCCFHE", 0}});
    FormDriver d = Abre("TfrCadFichaHE");
    EXPECT_EQ(d.Form().Caption(), "Cadastro de ficha de horas extras");
    EXPECT_FALSE(d.Visible("spConsulta"));
    d.Fill("edCODEMP", "1").Fill("edCODCOL", "1").Fill("edCODVERBA", "90016");
    // Saving stays closed until the competence is given, since the key is not complete before
    // that.
    EXPECT_FALSE(d.Enabled("spOK"));
    // a row the payroll wrote
    dialogs.Expect(TMsgDlgType::mtInformation, "Você não pode alterar dados de horas extras que são oriundos da folha");
    d.Fill("edReferencia", "02/2026");
    dialogs.VerifyAllShown();
    EXPECT_EQ(d.FocusedName(), "edCODCOL");
    EXPECT_FALSE(d.Enabled("spOK"));
    EXPECT_FALSE(d.Enabled("spExcluir"));
    // a competence of its own, typed by hand
    d.Fill("edCODCOL", "1").Fill("edCODVERBA", "90016").Fill("edReferencia", "01/2026");
    EXPECT_TRUE(d.Enabled("spOK"));
    d.Fill("edVREFFHE", "10,50").Type("edVVALFHE", "210,00").Click("spOK");
    dialogs.VerifyAllShown();
    Transaction t(db.Context().Connection(), DbContext::ReadOptions());
    const DbRow r = t.Query("select BDTIPOFHE, BDCCFHE, BDVREFFHE, BDVVALFHE from KPXF_EMP_TFICHAHE where BDREFFHE = 202601").rows.at(0);
    t.Commit();
    EXPECT_EQ(r[0].AsInt32(), 9999);
    EXPECT_EQ(r[1].AsInt32(), 0);
    EXPECT_EQ(r[2].AsCurrency(), V("10,5"));
    EXPECT_EQ(r[3].AsCurrency(), V("210"));
    // The payroll's February row keeps its 200, so the new entry was inserted beside it and did
    // not replace it.
    EXPECT_EQ(db.QueryValue("select BDVVALFHE from KPXF_EMP_TFICHAHE where BDREFFHE = 202602").AsCurrency(), V("200"));
}

TEST_F(CadFichasFinanceirasTest, VerbaSheetRowsAreRefusedWhereANormalPayrollIsStoredOrTheVerbaIsOfAnotherSheet) {
    // The payroll stands in March alone. The two cases about the wrong verba use January, so the
    // payroll can't be the reason for their refusal.
    Armazena(Calc::FN);
    const struct {
        const char* classe;
        const char* verba;
        const char* competencia;
        const char* valor;
        TMsgDlgType tipo;
        const char* recusa;
        const char* tabela;
    } casos[] = {
        {"TfrCadFichaRV", "90005", "03/2026", "edVVALFRV", TMsgDlgType::mtInformation,
         "Já existe uma folha normal calculada para esse colaborador, nessa referência", "KPXF_EMP_TFICHARV"},
        {"TfrCadFichaHE", "90016", "03/2026", "edVVALFHE", TMsgDlgType::mtInformation,
         "Já existem cálculos para esse colaborador, nessa referência", "KPXF_EMP_TFICHAHE"},
        {"TfrCadFichaRV", "90016", "01/2026", "edVVALFRV", TMsgDlgType::mtWarning,
         "A verba 90016 não pertence a esta ficha: informe uma verba das classificações 0.001.3, 0.005.0.1.", "KPXF_EMP_TFICHARV"},
        {"TfrCadFichaHE", "90005", "01/2026", "edVVALFHE", TMsgDlgType::mtWarning,
         "A verba 90005 não pertence a esta ficha: informe uma verba das classificações 0.006, 0.005.0.2.", "KPXF_EMP_TFICHAHE"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.recusa);
        FormDriver d = Abre(c.classe);
        d.Fill("edCODEMP", "1").Fill("edCODCOL", "1").Fill("edCODVERBA", c.verba).Fill("edReferencia", c.competencia);
        d.Type(c.valor, "100,00");
        dialogs.Expect(c.tipo, c.recusa);
        d.Click("spOK");
        dialogs.VerifyAllShown();
        EXPECT_EQ(Linhas(c.tabela), 0);
        if (c.tipo == TMsgDlgType::mtInformation) {
            // the refusal discarded the entry
            EXPECT_FALSE(d.Enabled("spOK"));
        } else {
            // A wrong verba can be corrected, so the warning keeps the entry in edition. Closing
            // then asks whether to save, and answering No leaves the table empty.
            dialogs.Expect(TMsgDlgType::mtConfirmation, "O registro foi alterado. Deseja gravar as alterações?", mrNo);
        }
        d.Close();
        dialogs.VerifyAllShown();
    }
}

// Two ways of choosing are covered: a double click on the FGTS list and Enter on the INSS list.
// Both must carry the row's key and amounts back to the register that opened the list.
TEST_F(CadFichasFinanceirasTest, PickListsCopyTheChosenRowIntoTheirRegister) {
    db.Insert("KPXF_EMP_TFICHAFGTS", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREF_FFGTS", 202501}, {"BDTIPO_FFGTS", 1},
                                      {"BDBFGTS_FFGTS", V("3000")}, {"BDFGTS_FFGTS", V("240")}});
    db.Insert("KPXF_EMP_TFICHAFGTS", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREF_FFGTS", 202412}, {"BDTIPO_FFGTS", 4},
                                      {"BDBFGTS_FFGTS", V("1500")}, {"BDFGTS_FFGTS", V("120")}});
    // Each amount is different, so a column copied into the wrong edit shows up at once:
    // edINSSComp13 must receive the 4 and not the 3 of its base.
    db.Insert("KPXF_EMP_TFICHAINSS", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREF_FINSS", 202501}, {"BDBINSSN_FINSS", V("3000")},
                                      {"BDINSSN_FINSS", V("253,41")}, {"BDBINSS13_FINSS", V("1")}, {"BDINSS13_FINSS", V("2")},
                                      {"BDBINSSC13_FINSS", V("3")}, {"BDINSSC13_FINSS", V("4")}});
    {
        FormDriver d = Abre("TfrCadFichaFGTS");
        d.Fill("edCODEMP", "1").Fill("edCODCOL", "1");
        d.Click("spConsulta");
        // The list exists only after the click on spConsulta. It is driven from here as an
        // ordinary form, with no modal script.
        TForm& lista = PickList(d);
        FormDriver l(lista);
        EXPECT_EQ(lista.Caption(), "Consulta Ficha FGTS");
        ASSERT_EQ(l.Get<TGrid_Padrao_VEK>("grGrid_Padrao_VEK").RegistroCount(), 2);
        // The list shows the description derived from the stored code, here 4 in the older row.
        EXPECT_EQ(l.Get<TGrid_Padrao_VEK>("grGrid_Padrao_VEK").Valor(1, "BDDESCTIPO_FFGTS").AsString(), "13º salário");
        // Row 0 of the grid is the heading, so cell row 2 is record 1, the second one: December
        // 2024. Picking the second record shows that the selection is used and not simply the
        // first row.
        l.SelectCell("grGrid_Padrao_VEK", 0, 2).DblClick("grGrid_Padrao_VEK");
        EXPECT_EQ(d.Text("edREF_FFGTS"), "12/2024");
        EXPECT_EQ(d.Text("cbTIPO_FFGTS"), "13º salário");
        EXPECT_EQ(d.Text("edBFGTS_FFGTS"), "1.500,00");
        EXPECT_EQ(d.Text("edFGTS_FFGTS"), "120,00");
        EXPECT_EQ(d.FocusedName(), "edREF_FFGTS");
        dialogs.VerifyAllShown();
        d.Close();
    }
    {
        FormDriver d = Abre("TfrCadFichaINSS");
        d.Fill("edCODEMP", "1").Fill("edCODCOL", "1");
        d.Click("spConsulta");
        FormDriver l(PickList(d));
        EXPECT_EQ(l.Form().Caption(), "Consulta Ficha INSS");
        // The table has a single INSS row, so Enter on the grid takes the current record without a
        // selection first.
        l.Focus("grGrid_Padrao_VEK").Enter();
        EXPECT_EQ(d.Text("edCODEMP"), "1");
        EXPECT_EQ(d.Text("edREF_FINSS"), "01/2025");
        EXPECT_EQ(d.Text("edBaseINSSMes"), "3.000,00");
        EXPECT_EQ(d.Text("edINSSMes"), "253,41");
        EXPECT_EQ(d.Text("edINSSComp13"), "4,00");
        // the row looked up: a change saved lands on it
        d.Type("edINSS13", "5,00").Click("spOK");
        dialogs.VerifyAllShown();
        EXPECT_EQ(db.QueryValue("select BDINSS13_FINSS from KPXF_EMP_TFICHAINSS where BDREF_FINSS = 202501").AsCurrency(), V("5"));
        d.Close();
    }
}

// The RAIS register's pick list holds the rows of the company and employee typed, newest first (the
// rows of another employee of the company and of the same employee code in another company stay
// out), and the row chosen is the register's.
TEST_F(CadFichasFinanceirasTest, RaisPickListHoldsTheTypedEmployeesRowsNewestFirst) {
    // The older row is inserted before the newer one, so the order checked in the list can't come
    // from insertion. The last two rows differ from the typed key in one part each, and their
    // amounts, 900 and 700, would give them away.
    const struct {
        int empresa, colaborador, referencia;
        const char* base;
    } linhas[] = {{1, 1, 202412, "1500"}, {1, 1, 202501, "3000"}, {1, 2, 202501, "900"}, {2, 1, 202501, "700"}};
    for (const auto& l : linhas)
        db.Insert("KPXF_EMP_TFICHARAIS", {{"BDCODEMP", l.empresa}, {"BDCODCOL", l.colaborador}, {"BDREFFRAIS", l.referencia},
                                          {"BDRENDFRAIS", V(l.base)}});
    // This list opens modally, so its script is registered before the click. A failed ASSERT_EQ
    // leaves just the script: the choice is then not made, and the checks on the register fail as
    // well.
    modals.On("TfrConsultaFichaRais", [&](FormDriver& l) {
        EXPECT_EQ(l.Form().Caption(), "Consulta ficha RAIS");
        const auto& grade = l.Get<TGrid_Padrao_VEK>("grGrid_Padrao_VEK");
        ASSERT_EQ(grade.RegistroCount(), 2);
        EXPECT_EQ(grade.Valor(0, "BDREFFRAIS").AsInt32(), 202501);
        EXPECT_EQ(grade.Valor(0, "BDRENDFRAIS").AsCurrency(), V("3000"));
        EXPECT_EQ(grade.Valor(1, "BDREFFRAIS").AsInt32(), 202412);
        EXPECT_EQ(grade.Valor(1, "BDRENDFRAIS").AsCurrency(), V("1500"));
        l.SelectCell("grGrid_Padrao_VEK", 0, 2).DblClick("grGrid_Padrao_VEK");
    });
    FormDriver d = Abre("TfrCadFichaRAIS");
    d.Fill("edCODEMP", "1").Fill("edCODCOL", "1");
    d.Click("spConsulta");
    // The checks inside the script count for nothing if the list never opened, hence the check
    // that it ran once.
    EXPECT_EQ(modals.Runs("TfrConsultaFichaRais"), 1);
    // the row chosen, the older one, is the register's
    EXPECT_EQ(d.Text("edREFFRAIS"), "12/2024");
    EXPECT_EQ(d.Text("edBaseRAISMes"), "1.500,00");
    dialogs.VerifyAllShown();
    d.Close();
}

// Tries several origin codes on both registers. Just 9999, the code of a row kept by hand, may be
// edited; each of the others must be refused as soon as the competence loads the row.
TEST_F(CadFichasFinanceirasTest, NormalHoursAndOtherItemsRowsOfThePayrollAreNotChanged) {
    const struct {
        const char* classe;
        const char* tabela;
        const char* sufixo;
        const char* recusa;
    } fichas[] = {
        {"TfrCadFichaHN", "KPXF_EMP_TFICHAHN", "FHN", "Você não pode alterar dados de horistas especiais que são oriundos da folha"},
        {"TfrCadFichaOT", "KPXF_EMP_TFICHAOUTRAS", "FOT", "Você não pode alterar dados de outras verbas que são oriundos da folha"},
    };
    for (const auto& f : fichas)
        for (int origem : {0, 1, 100, 101, 200, 9999}) {
            SCOPED_TRACE(std::string(f.classe) + " " + std::to_string(origem));
            const std::string s = f.sufixo;
            db.Execute(std::string("delete from ") + f.tabela);
            // The two tables share their column layout apart from the suffix: "BDREF" + "FHN"
            // gives BDREFFHN on one and "BDREF" + "FOT" gives BDREFFOT on the other.
            db.Insert(f.tabela, {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDCODVER", 2}, {"BDREF" + s, 202602},
                                 {"BDVREF" + s, V("10")}, {"BDVVAL" + s, V("10")}, {"BDTIPO" + s, origem}, {"BDCC" + s, 0}});
            FormDriver d = Abre(f.classe);
            d.Fill("edCODEMP", "1").Fill("edCODCOL", "1").Fill("edCODVERBA", "2");
            if (origem != 9999) dialogs.Expect(TMsgDlgType::mtInformation, f.recusa);
            d.Fill("edReferencia", "02/2026");
            dialogs.VerifyAllShown();
            if (origem != 9999) {
                EXPECT_EQ(d.FocusedName(), "edCODCOL");
                EXPECT_FALSE(d.Enabled("spOK"));
                EXPECT_FALSE(d.Enabled("spExcluir"));
            } else {
                // a row kept by hand is changed
                d.Type(std::string(f.classe) == "TfrCadFichaHN" ? "edValor" : "edVREFFOT", "12,00").Click("spOK");
                dialogs.VerifyAllShown();
                // The edits have different names on the two registers, but both are stored in the
                // BDVREF column, where the 10 seeded becomes 12.
                EXPECT_EQ(db.QueryValue("select BDVREF" + s + " from " + f.tabela).AsCurrency(), V("12"));
            }
            d.Close();
            dialogs.VerifyAllShown();
        }
}

// Goes through three entries: one in a month with a payroll, one with a verba of another sheet,
// and one that is stored. Each refusal leaves the screen in a different state, which decides how
// the next entry begins.
TEST_F(CadFichasFinanceirasTest, NormalHoursRowIsRefusedOverACalculatedNormalPayrollAndElseKeepsValueEqualToHours) {
    Armazena(Calc::FN);
    FormDriver d = Abre("TfrCadFichaHN");
    EXPECT_EQ(d.Form().Caption(), "Cadastro de ficha de horas normais");
    EXPECT_FALSE(d.Visible("spConsulta"));
    EXPECT_FALSE(d.Visible("spNovo"));
    // Unlike a row that came from the payroll, a new one can be typed in full here. The stored
    // March payroll is noticed on saving.
    d.Fill("edCODEMP", "1").Fill("edCODCOL", "1").Fill("edCODVERBA", "2").Fill("edReferencia", "03/2026").Type("edValor", "8,00");
    dialogs.Expect(TMsgDlgType::mtInformation, "Já existe uma folha normal calculada para esse colaborador, nessa referência");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Linhas("KPXF_EMP_TFICHAHN"), 0);
    EXPECT_EQ(d.FocusedName(), "edCODCOL");
    EXPECT_FALSE(d.Enabled("spOK"));

    // a verba of another sheet
    d.Fill("edCODCOL", "1").Fill("edCODVERBA", "20").Fill("edReferencia", "02/2026").Type("edValor", "8,00");
    dialogs.Expect(TMsgDlgType::mtWarning,
                   "A verba 20 não pertence a esta ficha: informe uma verba das classificações 0.001.1, 0.005.0.4.");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Linhas("KPXF_EMP_TFICHAHN"), 0);
    // The warning kept the entry, so closing asks about the changes. With No the screen closes and
    // the next one starts clean.
    dialogs.Expect(TMsgDlgType::mtConfirmation, "O registro foi alterado. Deseja gravar as alterações?", mrNo);
    d.Close();
    dialogs.VerifyAllShown();

    d = Abre("TfrCadFichaHN");
    d.Fill("edCODEMP", "1").Fill("edCODCOL", "1").Fill("edCODVERBA", "2").Fill("edReferencia", "02/2026");
    d.Type("edValor", "7,50").Click("spOK");
    dialogs.VerifyAllShown();
    Transaction t(db.Context().Connection(), DbContext::ReadOptions());
    const DbRow r = t.Query("select BDTIPOFHN, BDCCFHN, BDVREFFHN, BDVVALFHN from KPXF_EMP_TFICHAHN where BDREFFHN = 202602").rows.at(0);
    t.Commit();
    // The origin is 9999, as for other rows kept by hand. The register has one edit for the
    // amount, and its 7,50 is written to both BDVREFFHN and BDVVALFHN.
    EXPECT_EQ(r[0].AsInt32(), 9999);
    EXPECT_EQ(r[1].AsInt32(), 0);
    EXPECT_EQ(r[2].AsCurrency(), V("7,5"));
    EXPECT_EQ(r[3].AsCurrency(), V("7,5"));
    d.Close();
}

// Verba 20, which the normal hours register refuses for its classification, is accepted here. What
// still holds is the payroll check: March is refused and January is stored.
TEST_F(CadFichasFinanceirasTest, OtherItemsRowTakesAnyVerbaWithItsQuantityAndValue) {
    Armazena(Calc::FN);
    FormDriver d = Abre("TfrCadFichaOT");
    EXPECT_EQ(d.Form().Caption(), "Cadastro de ficha outras");
    d.Fill("edCODEMP", "1").Fill("edCODCOL", "1").Fill("edCODVERBA", "20").Fill("edReferencia", "03/2026");
    d.Fill("edVREFFOT", "2,00").Type("edVVALFOT", "35,50");
    dialogs.Expect(TMsgDlgType::mtInformation, "Já existem cálculos para esse colaborador, nessa referência");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Linhas("KPXF_EMP_TFICHAOUTRAS"), 0);
    // The full key and both amounts are typed again, since the refused March entry can't be
    // carried over to January by changing the competence alone.
    d.Fill("edCODCOL", "1").Fill("edCODVERBA", "20").Fill("edReferencia", "01/2026");
    d.Fill("edVREFFOT", "2,00").Type("edVVALFOT", "35,50").Click("spOK");
    dialogs.VerifyAllShown();
    Transaction t(db.Context().Connection(), DbContext::ReadOptions());
    const DbRow r = t.Query("select BDTIPOFOT, BDVREFFOT, BDVVALFOT from KPXF_EMP_TFICHAOUTRAS").rows.at(0);
    t.Commit();
    EXPECT_EQ(r[0].AsInt32(), 9999);
    // Quantity and value are independent on this sheet: 2 and 35,50 are stored as typed, with no
    // multiplication.
    EXPECT_EQ(r[1].AsCurrency(), V("2"));
    EXPECT_EQ(r[2].AsCurrency(), V("35,5"));
    d.Close();
}

// Services 1 and 2 of contributor 7 in March 2026; the self-employed calculation stored service 1.
TEST_F(CadFichasFinanceirasTest, SelfEmployedRowOfACalculatedServiceIsRefusedOnLeavingTheServiceAndOnSaving) {
    db.Insert("TTERCEIROS", {{"BDCODTER", 7}, {"BDNOMTER", "Autônomo 7"}, {"BDCPFCNPJTER", test::FolhaNormalFixture::Cpf(7)},
                             {"BDNRODEPIRTER", 0}, {"BDUTILIZADESCSIMPLIFICADO", "TRUE"},
                             {"BDDATANASCTER", TDateTime_VEK::FromYmd(1980, 5, 20)}, {"BDSEXOTER", "M"}});
    // The two services differ in their codes and document numbers, 1001 and 1002, and share dates
    // and value. What separates them for the register is the calculation inserted next for service
    // 1.
    for (int servico : {1, 2})
        db.Insert("KPX_BASE_TSERVTERC", {{"BDCODEMP", 1}, {"BDCODTER", 7}, {"BDCODSERV", servico}, {"BDNRDOC", std::to_string(1000 + servico)},
                                         {"BDDATASERV", TDateTime_VEK::FromYmd(2026, 3, 10)}, {"BDHORASERV", "08:00"},
                                         {"BDDATAPAGSERV", TDateTime_VEK::FromYmd(2026, 3, 10)}, {"BDVALORSERV", V("1000")},
                                         {"BDPERCISS", V("0")}});
    db.Insert("KPXF_BASE_CALC_TERC", {{"BDCODEMP", 1}, {"BDCODTER", 7}, {"BDCODSERV", 1}, {"BDDATASERV", TDateTime_VEK::FromYmd(2026, 3, 10)},
                                      {"BDHORASERV", "08:00"}, {"BDDATAPAGSERV", TDateTime_VEK::FromYmd(2026, 3, 10)},
                                      {"BDREFINSSSERV", 202603}, {"BDREFIRSERV", 202603}});
    const char* const servico = "Este serviço já possui folha calculada e não pode ser editado pelo cadastro da ficha financeira!";
    FormDriver d = Abre("TfrCadFichaIRRFTerc");
    EXPECT_EQ(d.Form().Caption(), "Cadastro de IR autônomos");
    d.Fill("edCODEMP", "1").Fill("edCODTER", "7");
    // Leaving the service edit gives the notice and returns the focus to it, but the typed code
    // stays, so the user can still press spOK. That is why the save repeats the check.
    dialogs.Expect(TMsgDlgType::mtInformation, servico);
    d.Fill("edCODSERV", "1");
    dialogs.VerifyAllShown();
    EXPECT_EQ(d.FocusedName(), "edCODSERV");
    // confirmed regardless: the save refuses it too
    dialogs.Expect(TMsgDlgType::mtInformation, servico);
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Linhas("KPXF_EMP_TFICHAIRRF_TERC"), 0);
    EXPECT_EQ(d.FocusedName(), "edCODSERV");
    d.Close();
    dialogs.VerifyAllShown();

    // A fresh screen shows that the refusal concerns the service and not the contributor: service
    // 2 of the same person, in the same month, is stored.
    d = Abre("TfrCadFichaIRRFTerc");
    d.Fill("edCODEMP", "1").Fill("edCODTER", "7").Fill("edCODSERV", "2");
    d.Type("edBASEIR", "1.000,00").Type("edVALORINSS", "110,00").Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(db.QueryValue("select BDVALORINSS from KPXF_EMP_TFICHAIRRF_TERC where BDCODSERV = 2").AsCurrency(), V("110"));
    d.Close();
}

}  // namespace
}  // namespace
}  // namespace pm
