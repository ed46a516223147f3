/*
 * Types codes into a small form of search edits and checks when a description is read, emptied or
 * refused. SetUp stores two companies and, under each, an employee with the same code 10, so a
 * lookup that ignored its master would show the wrong matricula. The form is opened after those
 * rows are stored, and each test drives it with a FormDriver, typing the company before the edits
 * that have it as master.
 */
#include <gtest/gtest.h>

#include "platform/db/DbContext.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "support/DbScreenTest.h"

namespace pm {
namespace {

class TfrBuscaTeste : public TForm {
public:
    explicit TfrBuscaTeste(TComponent* owner) : TForm(owner) {
        edCODEMP = Add<TEdit_Codigo_Search_VEK>("edCODEMP");
        edCODEMP->SetPesquisa("TEMPRESAS", "BDCODEMP", "BDCNPJEMP");
        edCODCOL = Add<TEdit_Codigo_Search_VEK>("edCODCOL");
        edCODCOL->SetPesquisa("KPX_EMP_TCOLCON", "BDCODCOL", "BDMATRICULA");
        // The company typed narrows this lookup, since code 10 is stored under both companies and
        // does not settle the row by itself.
        edCODCOL->SetMasterEdit(edCODEMP);
        edNOVO = Add<TEdit_Codigo_Search_VEK>("edNOVO");
        edNOVO->SetPesquisa("TEMPRESAS", "BDCODEMP", "BDCNPJEMP");
        // With validation off, a code not stored lets the focus go on and leaves the description
        // empty.
        edNOVO->SetValidaCodigo(false);
        edFIM = Add<TEdit>("edFIM");
        edCODSOC = Add<TEdit_Codigo_Search_VEK>("edCODSOC");
        edCODSOC->SetPesquisaSocios();
        edCODSOC->SetMasterEdit(edCODEMP);
    }
    TEdit_Codigo_Search_VEK* edCODEMP;
    TEdit_Codigo_Search_VEK* edCODCOL;
    TEdit_Codigo_Search_VEK* edNOVO;
    TEdit_Codigo_Search_VEK* edCODSOC;
    TEdit* edFIM;
};

class SearchEditTest : public test::DbScreenTest {
protected:
    void SetUp() override {
        db.Insert("TEMPRESAS", {{"BDCODEMP", 1}, {"BDCNPJEMP", "11111111000191"}});
        db.Insert("TEMPRESAS", {{"BDCODEMP", 2}, {"BDCNPJEMP", "22222222000191"}});
        db.Insert("KPX_EMP_TCOLCON", {{"BDCODEMP", 1}, {"BDCODCOL", 10}, {"BDMATRICULA", "M-1"}});
        db.Insert("KPX_EMP_TCOLCON", {{"BDCODEMP", 2}, {"BDCODCOL", 10}, {"BDMATRICULA", "M-2"}});
        tela = Open<TfrBuscaTeste>();
    }
    TfrBuscaTeste* tela = nullptr;
};

TEST_F(SearchEditTest, TheDescriptionFollowsTheCodeWithinItsMasters) {
    FormDriver d(*tela);
    d.Type("edCODEMP", "2").Tab();
    EXPECT_EQ(tela->edCODEMP->Descricao(), "22222222000191");
    d.Type("edCODCOL", "10").Tab();
    EXPECT_EQ(tela->edCODCOL->Descricao(), "M-2") << "the employee of the company typed, not the first one";

    // The company is bound as a parameter, 2 here, and is not written into the condition's text.
    const Filter::Sql master = tela->edCODCOL->GetSQLEditsMaster().Render(db.Context().Schema().Table("KPX_EMP_TCOLCON"));
    EXPECT_EQ(master.text, "BDCODEMP = ?");
    ASSERT_EQ(master.params.size(), 1u);
    EXPECT_EQ(master.params[0].AsInt32(), 2);

    // No Tab yet: typing alone has to empty the description, and company 1 is read when the edit
    // is left.
    d.Type("edCODEMP", "1");
    EXPECT_EQ(tela->edCODEMP->Descricao(), "") << "a description belongs to the code it was read for";
    d.Tab();
    EXPECT_EQ(tela->edCODEMP->Descricao(), "11111111000191");
}

TEST_F(SearchEditTest, ACodeNotStoredIsRefusedUnlessTheEditStartsNewRecords) {
    FormDriver d(*tela);
    dialogs.Expect("Código não cadastrado!");
    d.Type("edCODEMP", "99").Tab();
    EXPECT_EQ(d.FocusedName(), "edCODEMP");
    EXPECT_TRUE(tela->edCODEMP->Inconsistente());
    d.ShiftTab();  // leaving upwards checks nothing
    EXPECT_NE(d.FocusedName(), "edCODEMP");
    tela->edCODEMP->Clear();
    d.Focus("edNOVO").Type("edNOVO", "99").Tab();
    EXPECT_EQ(d.FocusedName(), "edFIM");
    EXPECT_EQ(tela->edNOVO->Descricao(), "");
    dialogs.VerifyAllShown();
}

TEST_F(SearchEditTest, APartnerIsLookedUpInTheCompanyTyped) {
    db.Insert("EMPRESAS_TSOC", {{"BDCODEMP", 1}, {"BDCODSOC", 3}});
    db.Insert("EMPRESAS_TSOC_REF", {{"BDCODEMP", 1}, {"BDCODSOC", 3}, {"BDREFSOC", 202401}, {"BDNOMSOC", "Carlos Souza"}});
    FormDriver d(*tela);
    d.Type("edCODEMP", "1").Tab();
    d.Focus("edCODSOC").Type("edCODSOC", "3").Tab();
    EXPECT_EQ(tela->edCODSOC->Descricao(), "Carlos Souza");
    // Partner 3 is typed again under company 2, which has no such row, so the outcome hangs on the
    // master and not on the code.
    d.Type("edCODEMP", "2").Tab();
    dialogs.Expect("Código não cadastrado!");
    d.Focus("edCODSOC").Type("edCODSOC", "3").Tab();
    EXPECT_EQ(tela->edCODSOC->Descricao(), "") << "company 2 has no partner 3";
    dialogs.VerifyAllShown();
}

}  // namespace
}  // namespace pm
