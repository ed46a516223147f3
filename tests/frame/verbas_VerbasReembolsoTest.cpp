// The one-third vacation relations and the reimbursement pay items and values, as a clerk keeps
// them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frame/verbas/TfrCadVerbas13Ferias.h"
#include "frame/verbas/TfrConfiguracaoVerbasReembolso.h"
#include "frame/verbas/TfrConsultaValoresReembolsoPlanoSaude.h"
#include "frame/verbas/VerbasUnits.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TfrSimples_VEK.h"
#include "support/DbScreenTest.h"

namespace pm {

namespace test {

// The reimbursement entry screen of the suite, as far as the values consult reads and fills it.
class TfrLancamentoValoresReembolsoPlanoSaude : public TfrSimples_VEK {
public:
    explicit TfrLancamentoValoresReembolsoPlanoSaude(TComponent* owner) : TfrSimples_VEK(owner) {
        edCODEMP = Add<TEdit_Codigo_Padrao>("edCODEMP");
        edCODCOL = Add<TEdit_Codigo_Padrao>("edCODCOL");
        edCODOPERADORA = Add<TEdit_Codigo_Search_VEK>("edCODOPERADORA");
        // Table, code column and description column: with these the field can turn operator 5 into
        // "Saúde Total", which the tests read through Descricao.
        edCODOPERADORA->SetPesquisa("KPX_BASE_TOPERADORA_SAUDE", "BDOPERADORA", "BDNOMEOPERADORA");
        edCODORIGEM = Add<TEdit_Codigo_Search_VEK>("edCODORIGEM");
        edCODORIGEM->SetPesquisa("KPX_BASE_TORIGEM_REEMBOLSO", "BDORIGEM", "BDDESCORIGEM");
        edREF = Add<TEdit_Competencia_VEK>("edREF");
        edPRESTADOR = Add<TEdit>("edPRESTADOR");
    }
    TEdit_Codigo_Padrao* edCODEMP;
    TEdit_Codigo_Padrao* edCODCOL;
    TEdit_Codigo_Search_VEK* edCODOPERADORA;
    TEdit_Codigo_Search_VEK* edCODORIGEM;
    TEdit_Competencia_VEK* edREF;
    TEdit* edPRESTADOR;
};

}  // namespace test

namespace {

using ::testing::ElementsAre;

// The constructor registers the units and inserts the pay items before any SetUp runs, so the
// derived fixture finds them in place too.
class VerbasReembolsoTest : public test::DbScreenTest {
protected:
    VerbasReembolsoTest() {
        for (const TPackageUnit& unit : VerbasUnits()) classes.RegisterUnit(unit);
        // The key ends in 100 plus the code, so item 10 gets 0.500.0.1.110 and item 20 gets
        // 0.500.0.1.120.
        for (int codigo : {10, 11, 12, 13, 20})
            db.Insert("KPX_BASE_TVERBAS", {{"BDCODVER", codigo},
                                           {"BDDESCVER", "Verba " + std::to_string(codigo)},
                                           {"BDCLAVER", "0.500.0.1." + std::to_string(100 + codigo)}});
    }
    // Reads a whole grid row as text, row 0 being the headings. As every column is included, an
    // ElementsAre on the result also fixes the number and order of the columns.
    static std::vector<std::string> Linha(FormDriver& d, const char* grid, int row) {
        auto& g = d.Get<TStringGrid>(grid);
        std::vector<std::string> textos;
        for (int col = 0; col < g.ColCount(); ++col) textos.push_back(g.Cells(col, row));
        return textos;
    }
};

TEST_F(VerbasReembolsoTest, TheVacationRegisterKeepsRelation17Field0AndListsNothingElse) {
    Grant("TfrCadVerbas13Ferias", TPermissoes::Todas());
    // Each of these two rows matches only half of the key: this one has relation 17 but field 1,
    // the next has field 0 but relation 3. Neither may show in the grid.
    db.Insert("KPX_BASE_TPREPVERBAS_REL", {{"BDCODREL", 17}, {"BDCAMPOREL", 1}, {"BDCODVER", 11}, {"BDTIPOCODVERREL", "1"}});
    db.Insert("KPX_BASE_TPREPVERBAS_REL", {{"BDCODREL", 3}, {"BDCAMPOREL", 0}, {"BDCODVER", 12}, {"BDTIPOCODVERREL", "1"}});
    // A role stored as no number reads as the first one.
    db.Insert("KPX_BASE_TPREPVERBAS_REL", {{"BDCODREL", 17}, {"BDCAMPOREL", 0}, {"BDCODVER", 13}, {"BDTIPOCODVERREL", "x"}});
    FormDriver d(*Open<TfrCadVerbas13Ferias>());
    EXPECT_EQ(d.Form().Caption(), "Configuração das verbas de 1/3 de férias");
    EXPECT_EQ(d.FocusedName(), "edCODVER");
    // The role is stored as its ordinal in text: "Férias (base do 1/3)" is 0 and "1/3 de férias"
    // is 1, hence the "1" read back.
    d.Fill("edCODVER", "10").Pick("cbTIPOCODVERREL", "1/3 de férias").Key('S', ssCtrl);
    EXPECT_EQ(db.QueryValue("select BDTIPOCODVERREL from KPX_BASE_TPREPVERBAS_REL where BDCODREL = 17 and BDCAMPOREL = 0 "
                            "and BDCODVER = 10")
                  .AsString(),
              "1");
    EXPECT_THAT(Linha(d, "grGridCad", 0), ElementsAre("Código", "Descrição da verba", "Tipo"));
    EXPECT_THAT(Linha(d, "grGridCad", 1), ElementsAre("10", "Verba 10", "1/3 de férias"));
    EXPECT_THAT(Linha(d, "grGridCad", 2), ElementsAre("13", "Verba 13", "Férias (base do 1/3)"));
    // The two are item 10, just saved, and item 13, inserted before the screen opened.
    EXPECT_EQ(d.Get<TGrid_Padrao_VEK>("grGridCad").LinhasExibidas(), 2) << "other relations and fields stay out";

    // The handler is set before F9 is pressed, because it runs while the consult is open and has
    // to finish by choosing a row.
    modals.On("TfrConsVerbas13Ferias", [](FormDriver& c) {
        EXPECT_EQ(c.Get<TGrid_Padrao_VEK>("grGrid_Padrao_VEK").LinhasExibidas(), 2);
        auto& grade = c.Get<TGrid_Padrao_VEK>("grGrid_Padrao_VEK");
        // The role is found by its ordinal: the row kept as no number is the first role's.
        c.Pick("cbCampoFiltro", "Tipo").Type("edFiltro", "BASE DO");
        // The filter ignores case and matches inside the text: "BASE DO" finds "Férias (base do
        // 1/3)". The cell read next needs that row to exist.
        ASSERT_EQ(grade.LinhasExibidas(), 1);
        EXPECT_EQ(grade.Cells(0, 1), "13");
        // "1/3" occurs in both role names, so both rows stay; "1/3 de f" occurs only in the
        // second, which leaves item 10 for Enter to bring back.
        c.Type("edFiltro", "1/3");
        EXPECT_EQ(grade.LinhasExibidas(), 2);
        c.Type("edFiltro", "1/3 de f");
        EXPECT_EQ(grade.LinhasExibidas(), 1);
        c.Focus("grGrid_Padrao_VEK").Enter();
    });
    d.Focus("edCODVER").Key(VK_F9);
    EXPECT_EQ(d.Text("cbTIPOCODVERREL"), "1/3 de férias");

    // Leaving from the role drops the row being typed and goes back to the pay item.
    d.Fill("edCODVER", "20").Focus("cbTIPOCODVERREL");
    // This close does not shut the form: it stays visible with the focus on the pay item, and item
    // 20 never reaches the table.
    d.Close();
    EXPECT_TRUE(d.Form().Visible());
    EXPECT_EQ(d.FocusedName(), "edCODVER");
    EXPECT_EQ(db.QueryValue("select count(*) from KPX_BASE_TPREPVERBAS_REL where BDCODVER = 20").AsInt32(), 0);
}

TEST_F(VerbasReembolsoTest, CompanyZeroHoldsTheDefaultReimbursementPayItems) {
    Grant("TfrConfiguracaoVerbasReembolso", TPermissoes::Todas());
    // Company 1 needs its register row and a row by reference, which holds the name. Company 0 is
    // never inserted, yet the screen must take it as the default.
    db.Insert("TEMPRESAS", {{"BDCODEMP", 1}});
    db.Insert("TEMPRESAS_REF", {{"BDCODEMP", 1}, {"BDREFEMP", 202001}, {"BDNOMEMP", "Padaria"}});
    FormDriver d(*Open<TfrConfiguracaoVerbasReembolso>());
    EXPECT_EQ(d.Caption("lbEmpresaPadrao"), "Empresa 0 = Configuração padrão para empresas que não tem configuração específica");
    d.Fill("edCODEMP", "0").Fill("edVERBAREEMBOLSOTITULAR", "10").Fill("edVERBAREEMBOLSODEPENDENTE", "11").Key('S', ssCtrl);
    // Joining the columns checks them in one query. A null in any of them would make the whole
    // result null, so this also shows that all three were stored.
    EXPECT_EQ(db.QueryValue("select BDVERBAREEMBOLSOTITULAR || '/' || BDVERBAREEMBOLSODEPENDENTE || '/' || BDORDEM from "
                            "KPXF_EMP_TCONFVERBAS_REEMBOLSO where BDCODEMP = 0")
                  .AsString(),
              "10/11/0");
    // Company 7 has no row, so it is refused with a warning and the focus stays on the field; 0
    // was accepted above without one.
    dialogs.Expect(TMsgDlgType::mtWarning, "Empresa não cadastrada!");
    d.Fill("edCODEMP", "7");
    EXPECT_EQ(d.FocusedName(), "edCODEMP");
    // Company 1 gets only this item, so its row in the consult has a single pair filled, the one
    // ending at column 8.
    d.Fill("edCODEMP", "1").Fill("edVERBAREEMBOLSOTITULARRRA", "12").Key('S', ssCtrl);
    modals.On("TfrConsultaVerbasReembolso", [](FormDriver& c) {
        EXPECT_FALSE(c.Visible("spExcluir"));
        // From column 3 on, the cells go in pairs of code and description, four pairs in all;
        // those without an item are blank.
        EXPECT_THAT(Linha(c, "grGrid_Padrao_VEK", 1),
                    ElementsAre("0", "Configuração padrão", "", "10", "Verba 10", "11", "Verba 11", "", "", "", ""));
        EXPECT_EQ(Linha(c, "grGrid_Padrao_VEK", 2)[8], "Verba 12");
        // Row 1 is company 0. The "10" expected afterwards can only come from it, as company 1 has
        // no item in that field.
        c.SelectCell("grGrid_Padrao_VEK", 0, 1).Enter();
    });
    d.Focus("edCODEMP").Key(VK_F9);
    EXPECT_EQ(d.Text("edVERBAREEMBOLSOTITULAR"), "10");
}

// Adds four reimbursement values of one employee in March 2026: two from operator 5 with origin 1,
// and two from a provider with origin 2 and no operator. Each pair has one value of the holder and
// one of a dependant.
class ValoresReembolsoTest : public VerbasReembolsoTest {
protected:
    void SetUp() override {
        Grant("TfrConsultaValoresReembolsoPlanoSaude", TPermissoes::Todas());
        db.Insert("KPX_BASE_TOPERADORA_SAUDE", {{"BDOPERADORA", 5}, {"BDNOMEOPERADORA", "Saúde Total"}});
        Valor(0, 1, "Saúde Total", 5, "300,00");
        Valor(2, 1, "Saúde Total", 5, "150,00");
        // A provider with a quote in its name is a value like any other: it reaches SQL bound.
        Valor(3, 2, "Clínica D'Ávila", 0, "80,00");
        Valor(0, 2, "Clínica D'Ávila", 0, "40,00");
    }
    // Dependant 0 means the holder, and operadora 0 is stored as null. Company, employee,
    // competence and order are fixed, so Lancamento must use the same ones to find these rows.
    void Valor(int dependente, int origem, const std::string& prestador, int operadora, const char* valor) {
        db.Insert("KPX_EMP_REEMBOLSO_PLANOSAUDE",
                  {{"BDCODEMP", 1}, {"BDCODCOL", 9}, {"BDCODDEP", dependente}, {"BDREF", 202603}, {"BDORIGEM", origem},
                   {"BDORDEM", 1}, {"BDPRESTADOR", prestador}, {"BDOPERADORA", operadora > 0 ? DbValue(operadora) : DbValue()},
                   {"BDREEMBOLSO", Currency::Parse(valor)}});
        // Only a dependant has a row in the second table, with the same key and amount, so the
        // setup leaves four values and two companions.
        if (dependente > 0)
            db.Insert("KPX_EMP_REEMBOLSO_PLA_SAUDE_DEP",
                      {{"BDCODEMP", 1}, {"BDCODCOL", 9}, {"BDCODDEP", dependente}, {"BDREF", 202603}, {"BDORIGEM", origem},
                       {"BDORDEM", 1}, {"BDPRESTADOR", prestador}, {"BDREEMBOLSO", Currency::Parse(valor)}});
    }
    // Counts by dependant alone, which is enough with a single employee. The table name is joined
    // into the text because SQL cannot bind it as a parameter.
    int Conta(const char* tabela, int dependente) {
        return db.QueryValue(std::string("select count(*) from ") + tabela + " where BDCODDEP = ?", {dependente}).AsInt32();
    }
    // Opens the entry screen already filled with the company, employee and competence that Valor
    // writes, leaving provider, origin and operator to each test.
    test::TfrLancamentoValoresReembolsoPlanoSaude* Lancamento() {
        auto* tela = Open<test::TfrLancamentoValoresReembolsoPlanoSaude>();
        tela->edCODEMP->Vale(1);
        tela->edCODCOL->Vale(9);
        tela->edREF->SetData_AnoMesBD(202603);
        return tela;
    }
};

TEST_F(ValoresReembolsoTest, FromTheEntryScreenItListsWhatItTypedAndBringsOriginOperatorAndProviderBack) {
    auto* lancamento = Lancamento();
    lancamento->edPRESTADOR->SetText("Clínica D'Ávila");
    // The entry screen is passed as the owner, and the consult takes its filters from it and
    // writes the chosen row back to it.
    auto* consulta = Create<TfrConsultaValoresReembolsoPlanoSaude>(lancamento);
    consulta->Show();
    FormDriver c(*consulta);
    EXPECT_EQ(c.Get<TGrid_Padrao_VEK>("grGrid_Padrao_VEK").LinhasExibidas(), 2) << "only the provider typed";
    EXPECT_THAT(Linha(c, "grGrid_Padrao_VEK", 0),
                ElementsAre("Codigo", "Nome colaborador", "Dependente", "Nome dependente", "Competência", "Prestador do serviço",
                            "Ano corrente", "Anos anteriores", "Origem", "Descrição origem", "Operadora",
                            "Descrição operadora", "Empresa"));
    // Operator 5 is set beforehand so that the empty field checked below proves the choice cleared
    // it, and not that it was never filled.
    lancamento->edCODOPERADORA->Vale(5);
    c.SelectCell("grGrid_Padrao_VEK", 0, 1).Enter();
    EXPECT_EQ(lancamento->edCODORIGEM->Text(), "2");
    EXPECT_EQ(lancamento->edCODORIGEM->Descricao(), "Prestador de serviço de saúde");
    EXPECT_EQ(lancamento->edCODOPERADORA->Text(), "") << "a provider's value has no operator";
    EXPECT_EQ(lancamento->edPRESTADOR->Text(), "Clínica D'Ávila");

    // The first choice left provider and origin filled in. Both are emptied so that the second
    // consult lists all four values.
    lancamento->edPRESTADOR->SetText("");
    lancamento->edCODORIGEM->Vale(0);
    auto* outra = Create<TfrConsultaValoresReembolsoPlanoSaude>(lancamento);
    outra->Show();
    FormDriver c2(*outra);
    ASSERT_EQ(c2.Get<TGrid_Padrao_VEK>("grGrid_Padrao_VEK").LinhasExibidas(), 4);
    // Row 1 is now a value from the operator. The operator field was emptied by the first choice,
    // so the 5 has to come from this row.
    c2.SelectCell("grGrid_Padrao_VEK", 0, 1).Enter();
    EXPECT_EQ(lancamento->edCODORIGEM->Text(), "1");
    EXPECT_EQ(lancamento->edCODOPERADORA->Text(), "5");
    EXPECT_EQ(lancamento->edCODOPERADORA->Descricao(), "Saúde Total");
}

TEST_F(ValoresReembolsoTest, ADependantsValueGoesWithItsCompanionRowAndAFailureLeavesBoth) {
    auto* consulta = Open<TfrConsultaValoresReembolsoPlanoSaude>();
    FormDriver c(*consulta);
    auto& grade = c.Get<TGrid_Padrao_VEK>("grGrid_Padrao_VEK");
    // Finds the grid row of a value by dependant and provider, since the holder has two values.
    // Records count from 0 and the grid's rows include the headings, hence FixedRows added; -1
    // means not found.
    auto linha = [&](int dependente, const char* prestador) {
        for (int r = 0; r < grade.RegistroCount(); ++r)
            if (grade.Valor(r, "bdcoddep").AsInt32() == dependente && grade.Valor(r, "bdprestador").AsString() == prestador)
                return grade.FixedRows() + r;
        return -1;
    };
    // The row's own deletion fails after the companion's: neither goes.
    db.Execute("create table T_FALHA (ID integer)");
    // This row is the switch: the trigger refuses deletions while T_FALHA holds anything, and
    // emptying the table lets them through again.
    db.Execute("insert into T_FALHA (ID) values (1)");
    db.Execute("create exception E_VALOR_PRESO 'valor preso'");
    // The trigger is on the values table only, so deleting the companion succeeds by itself and
    // has to be undone when the value's own deletion fails.
    db.Execute("create trigger T_VALOR_PRESO for KPX_EMP_REEMBOLSO_PLANOSAUDE before delete as begin "
               "if (exists(select 1 from T_FALHA)) then exception E_VALOR_PRESO; end");
    c.SelectCell("grGrid_Padrao_VEK", 0, linha(3, "Clínica D'Ávila"));
    dialogs.Expect(TMsgDlgType::mtConfirmation, "Confirma a exclusão do registro?", mrYes);
    // Only the start is compared, leaving out the error detail that follows it.
    dialogs.ExpectStart(TMsgDlgType::mtError, "O registro não foi excluído: ");
    c.Click("spExcluir");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Conta("KPX_EMP_REEMBOLSO_PLANOSAUDE", 3), 1);
    EXPECT_EQ(Conta("KPX_EMP_REEMBOLSO_PLA_SAUDE_DEP", 3), 1) << "the companion row is back with its value";
    db.Execute("delete from T_FALHA");

    // The row that failed is tried again first, which shows that the failure left it in a state
    // where it can still be deleted.
    for (const auto& [dependente, prestador] : {std::pair{3, "Clínica D'Ávila"}, std::pair{2, "Saúde Total"}}) {
        // The row is looked up on each pass, because a deletion moves the rows below it.
        c.SelectCell("grGrid_Padrao_VEK", 0, linha(dependente, prestador));
        dialogs.Expect(TMsgDlgType::mtConfirmation, "Confirma a exclusão do registro?", mrYes);
        c.Click("spExcluir");
        EXPECT_EQ(Conta("KPX_EMP_REEMBOLSO_PLANOSAUDE", dependente), 0);
        EXPECT_EQ(Conta("KPX_EMP_REEMBOLSO_PLA_SAUDE_DEP", dependente), 0);
    }
    // The holder's own value has no companion row: it goes alone.
    c.SelectCell("grGrid_Padrao_VEK", 0, linha(0, "Saúde Total"));
    dialogs.Expect(TMsgDlgType::mtConfirmation, "Confirma a exclusão do registro?", mrYes);
    c.Click("spExcluir");
    // The holder began with two values, so one must remain: the provider's. A deletion by
    // dependant alone would have left none.
    EXPECT_EQ(Conta("KPX_EMP_REEMBOLSO_PLANOSAUDE", 0), 1);
}

}  // namespace
}  // namespace pm
