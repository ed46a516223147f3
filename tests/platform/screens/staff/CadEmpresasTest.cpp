/*
 * Exercises the company register through its screen and checks the fields shown, the tables
 * written and the audit text. Part of a company's data is stored once and the rest by competence,
 * so many tests follow which month is read, copied or changed. Padaria stores company 10 from
 * January 2026, and the screens then work at March 2026. Valor and Log read the results back from
 * the database, and each expected dialog is queued before the action that raises it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/DbRows.h"
#include "platform/db/DbContext.h"
#include "platform/db/Transaction.h"
#include "platform/screens/staff/StaffModuleClasses.h"
#include "platform/screens/staff/TfrCadEmpresas.h"
#include "platform/staff/company/TGravadorEmpresa.h"
#include "platform/staff/company/TUtil_SenhaArquivoPDF.h"
#include "platform/ui/TCheckBox.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "support/DbScreenTest.h"

namespace pm {
namespace local_platform_screens_staff_CadEmpresasTest {
namespace {

using ::testing::ElementsAre;

const TPermissoes kTodas{TPrivilegio::Inclusao, TPrivilegio::Alteracao, TPrivilegio::Exclusao, TPrivilegio::Consulta};

// The company register on a database with a city and the statutory tables a company chooses from.
class CadEmpresasTest : public test::DbScreenTest {
protected:
    void SetUp() override {
        // The company screen is opened by its class name in one test, so the units are registered
        // before anything else.
        for (const TPackageUnit& unit : StaffCompanyUnits()) classes.RegisterUnit(unit);
        Grant("TfrCadEmpresas", kTodas);
        db.Insert("TUF", {{"BDCODUF", 35}, {"BDSIGLAUF", "SP"}, {"BDDESCUF", "São Paulo"}});
        db.Insert("TCIDADE", {{"BDCODCID", 3550308}, {"BDNOMCID", "São Paulo"}, {"BDCODUF", 35}});
        // The tables marked as principal are the ones a new company starts with: INSS 1 and IR 1.
        // INSS 2 exists to be switched to.
        db.Insert("KPXF_TABELAS_TINSS", {{"BDCODINSS", 1}, {"BDDESCINSS", "INSS EMPREGADOS"}, {"BDPRINCIPAL", "TRUE"}});
        db.Insert("KPXF_TABELAS_TINSS", {{"BDCODINSS", 2}, {"BDDESCINSS", "INSS RURAL"}, {"BDPRINCIPAL", "FALSE"}});
        db.Insert("KPXF_TABELAS_TIR", {{"BDCODIR", 1}, {"BDDESCIR", "IRRF MENSAL"}, {"BDPRINCIPAL", "TRUE"}});
    }
    // A company stored by the writer, from January 2026.
    void Padaria() {
        // Saved by the writer and not the screen, so no audit entry of TfrCadEmpresas comes from
        // it and Log holds only what a test does on screen.
        TEmpresaDados dados;
        dados.codigo = 10;
        dados.nome = "Padaria Pão Quente Ltda";
        dados.apelido = "Pão Quente";
        dados.documento = "11222333000181";
        dados.cidade = 3550308;
        GravaEmpresa(db.Context(), dados, 202601);
    }
    // Null gets a marker of its own, which keeps it apart from an empty text in a failed
    // comparison.
    std::string Valor(const std::string& sql) {
        DbValue v = db.QueryValue(sql);
        return v.IsNull() ? "<nulo>" : v.AsString();
    }
    // Each entry reads "type key | text", oldest first. The key part shows which company and
    // competence were written, and the filter on the form leaves other screens out.
    std::vector<std::string> Log() {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        DbRows rows = t.Query("select BDTIPOACAO, BDDADOSPRINCIPAIS, BDTEXTO from TLOG_EVENTOS where BDFORM = 'TfrCadEmpresas' "
                              "order by BDCODLOG");
        std::vector<std::string> out;
        for (size_t i = 0; i < rows.rows.size(); ++i)
            out.push_back(rows.At(i, "BDTIPOACAO").AsString() + " " + rows.At(i, "BDDADOSPRINCIPAIS").AsString() + " | " +
                          rows.At(i, "BDTEXTO").AsString());
        return out;
    }
};

TEST_F(CadEmpresasTest, ACompanyIsTypedItsWrongCnpjRefusedAndSavedWithItsParameters) {
    auto* tela = Open<TfrCadEmpresas>();
    FormDriver d(*tela);
    EXPECT_EQ(tela->Caption(), "Cadastro de empresas");
    EXPECT_EQ(d.FocusedName(), "edCODEMP");

    // Code 10 is not stored yet, so the screen goes into inclusion and fills in the defaults
    // checked next.
    d.Fill("edCODEMP", "10");
    EXPECT_EQ(tela->sbStatus->SimpleText(), "Inclusão");
    EXPECT_EQ(d.Text("edREFEMP"), "03/2026") << "a new company starts at the working competence";
    EXPECT_EQ(d.Text("edCODINSS"), "1") << "the principal tables";
    EXPECT_EQ(d.Text("pnINSS"), "INSS EMPREGADOS");
    EXPECT_EQ(d.Text("pnIR"), "IRRF MENSAL");
    EXPECT_EQ(d.Text("cbPAGEMP"), "5º dia útil do mês seguinte");
    // Moves the start back from the working month to January, which is why the rows checked below
    // carry 202601.
    d.Fill("edREFEMP", "01/2026");
    EXPECT_EQ(d.FocusedName(), "edNOMEMP");
    d.Fill("edNOMEMP", "Padaria Pão Quente Ltda").Fill("edAPEEMP", "Pão Quente");
    EXPECT_EQ(d.FocusedName(), "cbTIPODOC");
    d.Tab();

    dialogs.Expect(TMsgDlgType::mtWarning, "CNPJ inválido! Confira o número digitado.");
    // For 112223330001 the first check digit is 8 and the second weighted sum is 120; 120 mod 11
    // is 10, and 11 - 10 = 1. The number must end in 81, so 80 is refused.
    d.Fill("edCNPJEMP", "11222333000180");
    EXPECT_EQ(d.FocusedName(), "edCNPJEMP") << "the focus stays on the document";
    d.Fill("edCNPJEMP", "11222333000181");
    EXPECT_EQ(d.Text("edCNPJEMP"), "11.222.333/0001-81");
    EXPECT_EQ(d.FocusedName(), "edCODCID");
    d.Fill("edCODCID", "3550308");
    // The city's name is joined with the abbreviation of its state, found through state code 35.
    EXPECT_EQ(d.Text("pnCIDADE"), "São Paulo - SP");
    d.Pick("cbPAGEMP", "Último dia útil do mês");
    d.Key('S', ssCtrl);
    dialogs.VerifyAllShown();

    EXPECT_EQ(tela->sbStatus->SimpleText(), "Alteração");
    // The document is read by company code alone, while the name, trade name and city below are
    // kept by competence. It is stored as digits, without the mask.
    EXPECT_EQ(Valor("select BDCNPJEMP from TEMPRESAS where BDCODEMP = 10"), "11222333000181");
    EXPECT_EQ(Valor("select BDREFEMP || ' ' || BDNOMEMP || ' ' || BDAPEEMP || ' ' || BDCODCID from TEMPRESAS_REF "
                    "where BDCODEMP = 10"),
              "202601 Padaria Pão Quente Ltda Pão Quente 3550308");
    // The employees' payday was changed to the last working day and is stored as 1; the
    // contributors' payday kept its default, the fifth working day, stored as 2.
    EXPECT_EQ(Valor("select BDREFEMP || ' ' || BDPAGEMP || ' ' || BDPAGEMPCONTR from KPXF_BASE_TEMPCALC where BDCODEMP = 10"),
              "202601 1 2");
    EXPECT_EQ(Valor("select BDREFEMP || ' ' || BDCODINSS || ' ' || BDCODIR from KPXF_BASE_TEMPVINC where BDCODEMP = 10"),
              "202601 1 1");
    // One save makes one entry, with a line per field. An inclusion also lists the defaults nobody
    // typed, such as the RAT and FAP at zero, all in the format of the screen.
    EXPECT_THAT(Log(), ElementsAre("0 BDCODEMP=10; BDREFEMP=202601 | [Inclusão] Empresa: 10\n"
                                   "[Inclusão] A partir da competência: 01/2026\n"
                                   "[Inclusão] Razão social: Padaria Pão Quente Ltda\n"
                                   "[Inclusão] Nome fantasia: Pão Quente\n"
                                   "[Inclusão] CNPJ/CPF: 11.222.333/0001-81\n"
                                   "[Inclusão] Cidade: 3550308\n"
                                   "[Inclusão] Pagamento dos empregados: Último dia útil do mês\n"
                                   "[Inclusão] Pagamento dos contribuintes: 5º dia útil do mês seguinte\n"
                                   "[Inclusão] Tabela de INSS: 1\n"
                                   "[Inclusão] Tabela de IR: 1\n"
                                   "[Inclusão] Alíquota RAT (%): 0\n"
                                   "[Inclusão] FAP: 0,0000\n"
                                   "[Inclusão] PIS sobre a folha: Não\n"
                                   "[Inclusão] Arredondar o líquido para: 0,00\n"
                                   "[Inclusão] Descontos acima dos proventos para o mês seguinte: Não\n"
                                   "[Inclusão] PDF de cada colaborador protegido pelo seu CPF: Não"));
}

// The employer's charges the accruals take (FPAS 515 with its third parties, RAT 2 % x FAP 1,2, no PIS
// on the payroll) and the net pay's rule (rounded up to 1,00, deductions above the earnings carried)
// are typed, refused out of their legal range, stored and shown again.
TEST_F(CadEmpresasTest, TheChargesAndTheNetPaysRuleAreTypedCheckedAndStored) {
    // The screen takes the code 1 of this row and shows its FPAS 515 beside it, so code and FPAS
    // must not be confused.
    db.Insert("KPX_BASE_TFPAS_TERCEIROS", {{"BDCODFPASTERC", 1}, {"BDFPAS", 515}, {"BDCODTERC", "0115"},
                                           {"BDDESCRICAO", "Comércio"}});
    Padaria();
    auto* tela = Open<TfrCadEmpresas>();
    FormDriver d(*tela);
    d.Fill("edCODEMP", "10");
    d.Fill("edCODFPASTERC", "1");
    EXPECT_EQ(d.Text("pnFPAS"), "515 - Comércio");
    // The FAP of 2,5 is above the limit of 2,0000, yet leaving the field raises no dialog: the
    // range is checked on saving, which is why the warning is expected only after this line.
    d.Fill("edALIQRAT", "2").Fill("edFAP", "2,5").Fill("edARREDLIQEMP", "1,00").Check("ckESTOUROEMP", true);
    dialogs.Expect(TMsgDlgType::mtWarning, "O FAP vai de 0,5000 a 2,0000!");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(d.FocusedName(), "edFAP");
    // The refused save wrote no charges, and the company as first stored has no row in this table
    // either.
    EXPECT_EQ(Valor("select count(*) from KPXF_BASE_TEMPGPS"), "0");

    d.Fill("edFAP", "1,2").Click("spOK");
    // The row keeps the code 1 and not 515. PIS on the payroll was never touched and is stored as
    // FALSE.
    EXPECT_EQ(Valor("select BDREFEMP || ' ' || BDCODFPASTERC || ' ' || BDALIQRAT || ' ' || BDFAP || ' ' || BDPISFOLHA "
                    "from KPXF_BASE_TEMPGPS where BDCODEMP = 10"),
              "202601 1 2.0000 1.2000 FALSE");
    // The rounding and the carrying of excess deductions go to another table than the charges,
    // though one save writes both.
    EXPECT_EQ(Valor("select BDARREDLIQEMP || ' ' || BDESTOUROEMP from KPXF_BASE_TEMPCALC where BDCODEMP = 10"),
              "1.0000 TRUE");
    d.Close();
    // A new form reads everything from the database again, so these checks do not see values left
    // over from typing.
    tela = Open<TfrCadEmpresas>();
    FormDriver outra(*tela);
    outra.Fill("edCODEMP", "10");
    EXPECT_EQ(outra.Text("edFAP"), "1,2000");
    EXPECT_EQ(outra.Text("pnFPAS"), "515 - Comércio");
    EXPECT_TRUE(outra.Get<TCheckBox>("ckESTOUROEMP").Checked());
    EXPECT_FALSE(outra.Get<TCheckBox>("ckPISFOLHA").Checked());
}

TEST_F(CadEmpresasTest, ACompanyReopenedByCodeShowsItsDataAndAChangedTableIsSavedWithItsAuditLine) {
    Padaria();
    auto* tela = Open<TfrCadEmpresas>();
    FormDriver d(*tela);
    d.Fill("edCODEMP", "10");
    EXPECT_EQ(tela->sbStatus->SimpleText(), "Alteração");
    // March has no data of its own, so the latest competence up to it, January, is shown and will
    // be the one edited.
    EXPECT_EQ(d.Text("edREFEMP"), "01/2026") << "the data in force at 03/2026";
    EXPECT_EQ(d.Text("edNOMEMP"), "Padaria Pão Quente Ltda");
    EXPECT_EQ(d.Text("edCNPJEMP"), "11.222.333/0001-81");
    EXPECT_EQ(d.Text("cbTIPODOC"), "CNPJ");
    EXPECT_EQ(d.Text("pnCIDADE"), "São Paulo - SP");
    EXPECT_EQ(d.Text("cbPAGEMPCONTR"), "5º dia útil do mês seguinte");

    // Only a column of another table changes: it is written all the same, and shown as stored.
    d.Fill("edCODINSS", "2");
    EXPECT_EQ(d.Text("pnINSS"), "INSS RURAL");
    d.Click("spOK");
    // The change goes into the January row that was shown and opens no new competence for March.
    EXPECT_EQ(Valor("select BDCODINSS from KPXF_BASE_TEMPVINC where BDCODEMP = 10 and BDREFEMP = 202601"), "2");
    EXPECT_EQ(d.Text("edCODINSS"), "2");
    d.Close();
    EXPECT_EQ(dialogs.Pending(), 0u) << "nothing left to save";

    EXPECT_THAT(Log(), ElementsAre("1 BDCODEMP=10; BDREFEMP=202601 | [Alteração] Tabela de INSS: 1 -> 2"));
    // Still one competence after the save.
    EXPECT_EQ(Valor("select count(*) from TEMPRESAS_REF"), "1");
}

// Typing a competence that has no data makes a new one out of the data in force, leaving the
// earlier one as it was.
TEST_F(CadEmpresasTest, AnotherCompetenceStartsFromTheDataInForceAndHoldsFromThereOn) {
    Padaria();
    auto* tela = Open<TfrCadEmpresas>();
    FormDriver d(*tela);
    d.Fill("edCODEMP", "10").Fill("edREFEMP", "05/2026");
    // The company exists, but 05/2026 does not: inclusion here refers to the competence.
    EXPECT_EQ(tela->sbStatus->SimpleText(), "Inclusão");
    EXPECT_EQ(d.Text("edNOMEMP"), "Padaria Pão Quente Ltda") << "carried from 01/2026";
    EXPECT_EQ(d.Text("edCNPJEMP"), "11.222.333/0001-81");
    d.Fill("edNOMEMP", "Padaria Pão Quente S.A.").Key('S', ssCtrl);

    EXPECT_EQ(Valor("select count(*) from TEMPRESAS_REF where BDCODEMP = 10"), "2");
    // The new name holds from May; January keeps the old one.
    EXPECT_EQ(Valor("select BDNOMEMP from TEMPRESAS_REF where BDREFEMP = 202601"), "Padaria Pão Quente Ltda");
    EXPECT_EQ(Valor("select BDNOMEMP || ' ' || BDCODCID from TEMPRESAS_REF where BDREFEMP = 202605"),
              "Padaria Pão Quente S.A. 3550308");
    // The INSS table was not touched on screen, yet it must be written for May as well, carried
    // over from January.
    EXPECT_EQ(Valor("select BDCODINSS from KPXF_BASE_TEMPVINC where BDREFEMP = 202605"), "1");

    // Ctrl+PageUp walks back to the competence before.
    d.Key(VK_PRIOR, ssCtrl);
    EXPECT_EQ(d.Text("edREFEMP"), "01/2026");
    EXPECT_EQ(d.Text("edNOMEMP"), "Padaria Pão Quente Ltda");
}

TEST_F(CadEmpresasTest, ANewCompanyLeftUntouchedIsDroppedWithoutAskingAndCtrlNGivesTheNextCode) {
    Padaria();
    auto* tela = Open<TfrCadEmpresas>();
    FormDriver d(*tela);
    // Opens an inclusion that is then abandoned.
    d.Fill("edCODEMP", "12");
    EXPECT_EQ(tela->sbStatus->SimpleText(), "Inclusão");
    d.Fill("edREFEMP", "04/2026");
    // Changing the competence alone does not count as data entered, so going to another company
    // raises no question; no dialog is expected here.
    d.Focus("edCODEMP").Fill("edCODEMP", "10");
    EXPECT_EQ(d.Text("edNOMEMP"), "Padaria Pão Quente Ltda");

    d.Key('N', ssCtrl);
    // The next code follows the highest one stored, 10. The abandoned 12 was never saved and does
    // not count.
    EXPECT_EQ(d.Text("edCODEMP"), "11");
    EXPECT_EQ(d.Text("edNOMEMP"), "");
    EXPECT_EQ(d.FocusedName(), "edNOMEMP");
    d.Close();
    // Neither the abandoned 12 nor the untouched 11 was stored, so company 10 is alone.
    EXPECT_EQ(Valor("select count(*) from TEMPRESAS"), "1");
}

TEST_F(CadEmpresasTest, AnEmployerWithACpfIsMaskedAsACpfAndStoredAsDigits) {
    auto* tela = Open<TfrCadEmpresas>();
    FormDriver d(*tela);
    d.Fill("edCODEMP", "20").Fill("edREFEMP", "03/2026").Fill("edNOMEMP", "José da Silva");
    // The type is picked before the number because the same field takes both documents, and the
    // type decides the mask and the check.
    d.Pick("cbTIPODOC", "CPF");
    dialogs.Expect(TMsgDlgType::mtWarning, "CPF inválido! Confira o número digitado.");
    // For 123456789 the check digits are 0 and 9: the second weighted sum is 255, 255 mod 11 is 2,
    // and 11 - 2 = 9. Ending in 00, the number fails on the last digit.
    d.Fill("edCNPJEMP", "12345678900");
    EXPECT_EQ(d.FocusedName(), "edCNPJEMP");
    d.Fill("edCNPJEMP", "12345678909");
    EXPECT_EQ(d.Text("edCNPJEMP"), "123.456.789-09");
    d.Key('S', ssCtrl);
    // The CPF shares the column used for the CNPJ, here with 11 digits instead of 14.
    EXPECT_EQ(Valor("select BDCNPJEMP from TEMPRESAS where BDCODEMP = 20"), "12345678909");
    d.Close();

    tela = Open<TfrCadEmpresas>();
    FormDriver d2(*tela);
    d2.Fill("edCODEMP", "20");
    // The type is restored along with the number, so the 11 digits are masked as a CPF again.
    EXPECT_EQ(d2.Text("cbTIPODOC"), "CPF");
    EXPECT_EQ(d2.Text("edCNPJEMP"), "123.456.789-09");
}

TEST_F(CadEmpresasTest, ACodeOfNoTableIsRefusedOnLeavingAndOnSaving) {
    Padaria();
    auto* tela = Open<TfrCadEmpresas>();
    FormDriver d(*tela);
    d.Fill("edCODEMP", "10");
    dialogs.Expect(TMsgDlgType::mtWarning, "Tabela de IR não cadastrada!");
    // Table 9 does not exist: the focus stays on the code and the description is emptied, so no
    // name of the earlier table remains beside it.
    d.Fill("edCODIR", "9");
    EXPECT_EQ(d.FocusedName(), "edCODIR");
    EXPECT_EQ(d.Text("pnIR"), "");
    // Left upwards the check waits for the save.
    d.ShiftTab();
    // Shift+Tab left the wrong code in place without a dialog, so the save has to check again;
    // hence a second expectation of the same text.
    dialogs.Expect(TMsgDlgType::mtWarning, "Tabela de IR não cadastrada!");
    d.Click("spOK");
    EXPECT_EQ(d.FocusedName(), "edCODIR");
    // The refused save left the stored table as it was.
    EXPECT_EQ(Valor("select BDCODIR from KPXF_BASE_TEMPVINC where BDCODEMP = 10"), "1");
    // Puts the stored code back before closing, so no change is pending.
    d.Fill("edCODIR", "1");
    d.Close();
}

// Whether each employee's PDF opens only with his CPF is an administrator's switch: off for a new
// company, kept as it is by a clerk's save, and what the files of the run then follow.
TEST_F(CadEmpresasTest, OnlyAnAdministratorSwitchesThePasswordOfTheEmployeesPdfs) {
    Padaria();
    // Asks the PDF password helper whether company 10 needs one in 202603, with a single row
    // holding just the company code. The helper is built anew in each call, so every answer
    // reflects what is stored at that moment.
    const auto protegidos = [&] {
        DbRows linhas;
        DbColumn empresa;
        empresa.name = "Codigo_Empresa";
        linhas.columns = {empresa};
        linhas.rows = {{DbValue(10)}};
        TUtil_SenhaArquivoPDF senha(db.Context());
        senha.Prepara(linhas, "Codigo_Empresa", "Codigo_Colaborador", 202603, false);
        return senha.PossuiSenha();
    };
    {
        // Each visit has its own block, because the driver belongs to one form and the next user
        // must get a newly opened one.
        FormDriver d(*Open<TfrCadEmpresas>());
        d.Fill("edCODEMP", "10");
        EXPECT_FALSE(d.Get<TCheckBox>("ckSENHAARQEMP").Checked()) << "off by default";
        EXPECT_FALSE(d.Get<TCheckBox>("ckSENHAARQEMP").Enabled()) << "not a clerk's to change";
        d.Close();
    }
    EXPECT_FALSE(protegidos());

    // Copies the current user and changes only the administrator flag. The user is switched before
    // the next form is opened, and the checkbox is then enabled.
    TUsuario administrador = host.Usuario();
    administrador.administrador = true;
    host.SetUsuario(administrador);
    {
        FormDriver d(*Open<TfrCadEmpresas>());
        d.Fill("edCODEMP", "10");
        // Stops the test if the box is disabled, since the following lines depend on ticking it.
        ASSERT_TRUE(d.Get<TCheckBox>("ckSENHAARQEMP").Enabled());
        d.Check("ckSENHAARQEMP", true).Click("spOK");
        d.Close();
    }
    // Stored as 1 in the January competence being shown; the March run checked next still finds
    // it, as January is in force.
    EXPECT_EQ(Valor("select BDREFEMP || ' ' || BDSENHAARQEMP from KPXF_BASE_TEMPPAR where BDCODEMP = 10"), "202601 1");
    EXPECT_TRUE(protegidos());
    EXPECT_THAT(Log(), ElementsAre("1 BDCODEMP=10; BDREFEMP=202601 | [Alteração] PDF de cada colaborador protegido pelo seu "
                                   "CPF: Não -> Sim"));

    // A clerk's change of another field leaves the switch on.
    host.SetUsuario(TUsuario{7, "Ana", false});
    {
        FormDriver d(*Open<TfrCadEmpresas>());
        d.Fill("edCODEMP", "10");
        // The clerk sees the switch as the administrator left it, though it was disabled for a
        // clerk above.
        EXPECT_TRUE(d.Get<TCheckBox>("ckSENHAARQEMP").Checked());
        d.Fill("edAPEEMP", "Pão Quente Centro").Click("spOK");
        d.Close();
    }
    EXPECT_EQ(Valor("select BDAPEEMP from TEMPRESAS_REF where BDCODEMP = 10"), "Pão Quente Centro");
    // Saving the trade name must not put the switch back to its default, so both the stored value
    // and the helper's answer are checked.
    EXPECT_EQ(Valor("select BDSENHAARQEMP from KPXF_BASE_TEMPPAR where BDCODEMP = 10"), "1");
    EXPECT_TRUE(protegidos());
}

TEST_F(CadEmpresasTest, OpenedWithACompanyEditItShowsThatCompany) {
    Padaria();
    // This form merely stands for the screen that calls the register, carrying an edit with the
    // company code.
    auto* origem = Open<TfrSimples_VEK>();
    auto* edCODEMP = origem->Add<TEdit_Codigo_Padrao>("edCODEMP");
    edCODEMP->SetText("10");
    // The target is opened by class name and receives the edit, which bears the same name as its
    // own code field.
    TForm* tela = TPackages_Padrao_VEK::CarregaFormParams("TfrCadEmpresas", app.get(), {edCODEMP});
    // A null form would be dereferenced on the next line, so the test stops here.
    ASSERT_NE(tela, nullptr);
    FormDriver d(*tela);
    EXPECT_EQ(d.Text("edNOMEMP"), "Padaria Pão Quente Ltda");
    EXPECT_EQ(d.Text("edREFEMP"), "01/2026");
    // The code came from the caller, so the focus is already on the first field after the key and
    // competence.
    EXPECT_EQ(d.FocusedName(), "edNOMEMP");
}

TEST_F(CadEmpresasTest, TheOnlyCompetenceDeletedTakesTheCompanyUnlessItHasEmployees) {
    Padaria();
    // The keys alone are enough, as only the existence of an employee matters here.
    db.Insert("KPX_EMP_TCOLCON", {{"BDCODEMP", 10}, {"BDCODCOL", 1}});
    auto* tela = Open<TfrCadEmpresas>();
    FormDriver d(*tela);
    d.Fill("edCODEMP", "10");
    // The general confirmation comes first, and the check for employees refuses only after the
    // yes.
    dialogs.Expect(TMsgDlgType::mtConfirmation, "Confirma a exclusão do registro?", mrYes);
    dialogs.Expect(TMsgDlgType::mtWarning, "A empresa tem colaboradores cadastrados e não pode ser excluída!");
    d.Key(VK_DELETE, ssCtrl);
    EXPECT_EQ(Valor("select count(*) from TEMPRESAS_REF"), "1");

    // With the obstacle gone, the same key now asks twice, since deleting the only competence also
    // deletes the company.
    db.Execute("delete from KPX_EMP_TCOLCON");
    dialogs.Expect(TMsgDlgType::mtConfirmation, "Confirma a exclusão do registro?", mrYes);
    dialogs.Expect(TMsgDlgType::mtConfirmation,
                   "Esta é a única competência cadastrada da empresa: a empresa será excluída. Confirma?", mrYes);
    d.Key(VK_DELETE, ssCtrl);
    // The company row and its rows by competence must all go; the table's name is added to the
    // failure text to show which one kept a row.
    for (const char* tabela : {"TEMPRESAS", "TEMPRESAS_REF", "KPXF_BASE_TEMPCALC", "KPXF_BASE_TEMPVINC"})
        EXPECT_EQ(Valor(std::string("select count(*) from ") + tabela), "0") << tabela;
}

}  // namespace
}  // namespace
}  // namespace pm
