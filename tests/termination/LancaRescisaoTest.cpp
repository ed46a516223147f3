// The termination entry as the normal-payroll screen opens it (Ctrl+Shift+R on the grid), driven
// as a person would: its proposals, its checks shown together, the save that the month's
// recalculation pays and the deletion.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "calc/individual/FolhaNormalIndividualTest.h"
#include "platform/paycontrols/calculo/TCalculo_FolhaNormal_Prev_Resc.h"
#include "platform/ui/TStatusBar.h"
#include "platform/vekcontrols/TInteger_VEK.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "termination/TerminationUnits.h"
#include "termination/TfrLancaRescisaoCalculo.h"

namespace pm::test {
namespace {

class LancaRescisaoTest : public FolhaNormalIndividualTest {
protected:
    static constexpr int kAvisoIndenizado = 700, kDecimo13 = 702;

    LancaRescisaoTest() {
        for (const TPackageUnit& unit : TerminationUnits()) classes.RegisterUnit(unit);
        Grant(TfrLancaRescisaoCalculo::kDireito, TPermissoes::Todas());
        // employee 20 was admitted on 03/02/2020; his termination event declares his lotação
        Lotado();
    }

    // The month of employee 20 on the screen and the termination entry opened from its grid.
    TfrLancaRescisaoCalculo& AbreRescisao(FormDriver& calculo) {
        Digita(calculo);
        calculo.KeyOn("sgVerbas", 'R', ssCtrl | ssShift);
        for (int i = 0; i < calculo.Form().ComponentCount(); ++i)
            if (auto* d = dynamic_cast<TfrLancaRescisaoCalculo*>(calculo.Form().Components(i))) return *d;
        throw Error("a rescisão não abriu");
    }

    int Rescisoes() { return Conta("select count(*) from KPX_EMP_TRESCISAO where BDCODEMP = 1 and BDCODCOL = 20"); }
};

TEST_F(LancaRescisaoTest, EveryFailedCheckIsShownTogetherAndNothingIsStored) {
    FormDriver calculo(Abre());
    FormDriver d(AbreRescisao(calculo));
    EXPECT_FALSE(calculo.Form().Enabled()) << "the calculation waits for the entry";
    d.Fill("edDATANOTIF", "14/03/2026");  // a Saturday
    d.Fill("edCODPRES", "1");
    d.Fill("edDATARESCISAO", "13/03/2026");
    d.Type("edDATAPAGRESCISAO", "12/03/2026");
    d.Pick("cbINDPENALIM", "1 - Percentual de pensão alimentícia");
    dialogs.ExpectList({"A data de notificação deve ser um dia de segunda a sexta-feira.",
                        "A data de notificação não pode ser posterior à data da rescisão.",
                        "A data da rescisão não pode ser posterior a data de pagamento da rescisão.",
                        "O valor do campo Pensão alimentícia (%) não pode ser zero."});
    dialogs.Expect(TMsgDlgType::mtInformation, "A rescisão não será gravada!");
    d.Click("spConfirmar");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Rescisoes(), 0);
    EXPECT_TRUE(d.Enabled("spConfirmar"));
    d.Close();
    EXPECT_TRUE(calculo.Form().Enabled());
    calculo.Close();
}

// Paid within ten days of the end (CLT art. 477, § 6) on a day the banks open: the shipped
// national holidays bring the proposal forward.
TEST_F(LancaRescisaoTest, TheProposedPaymentDateStepsBackOverTheNationalHolidays) {
    FormDriver calculo(Abre());
    FormDriver d(AbreRescisao(calculo));
    d.Fill("edDATANOTIF", "13/03/2026").Fill("edCODPRES", "1");
    struct Caso {
        const char* rescisao;
        const char* pagamento;
        const char* porque;
    };
    for (const Caso& c : {Caso{"22/12/2026", "31/12/2026", "Friday 01/01/2027 is New Year's Day"},
                          Caso{"10/11/2026", "19/11/2026", "Friday 20/11/2026 is the Day of Black Consciousness"},
                          Caso{"13/03/2026", "23/03/2026", "a Monday"}}) {
        d.Fill("edDATARESCISAO", c.rescisao);
        EXPECT_EQ(d.Text("edDATAPAGRESCISAO"), c.pagamento) << c.porque;
    }
    d.Close();
    calculo.Close();
}

// 03/02/2020 to 13/03/2026: six full years, 48 days of notice indemnified, projected to
// 30/04/2026; paid ten days after the end, 23/03/2026. The month then pays the notice (3.000,00 x
// 48 / 30 = 4.800,00) and the 13th of January to April (4/12 = 1.000,00).
TEST_F(LancaRescisaoTest, TheReasonProposesTheNoticeAndTheSavedTerminationIsPaidByTheMonth) {
    FormDriver calculo(Abre());
    FormDriver d(AbreRescisao(calculo));
    d.Fill("edDATANOTIF", "13/03/2026").Fill("edCODPRES", "1");
    EXPECT_EQ(d.Text("pnCODPRES"), "Dispensa sem justa causa por iniciativa do empregador");
    d.Fill("edDATARESCISAO", "13/03/2026");
    EXPECT_EQ(d.Text("edTIPOAVPREV"), "0");
    EXPECT_EQ(d.Caption("pnDESCAVPREV"), "Indenizado");
    EXPECT_EQ(d.Text("edDIASINDENIZADOS"), "48");
    EXPECT_EQ(d.Text("edDIASTRABALHADOS"), "0");
    EXPECT_EQ(d.Text("edProjecaoAviso"), "30/04/2026");
    EXPECT_EQ(d.Text("edDATAPAGRESCISAO"), "23/03/2026");
    EXPECT_FALSE(d.Visible("edNRCERTOBITO"));
    d.Click("spConfirmar");
    dialogs.VerifyAllShown();
    ASSERT_EQ(Rescisoes(), 1);
    EXPECT_EQ(db.QueryValue("select BDPROJECAOAVISO from KPX_EMP_TRESCISAO where BDCODCOL = 20").AsDate(),
              TDateTime_VEK::FromYmd(2026, 4, 30));
    EXPECT_EQ(db.QueryValue("select BDREFRESCISAO from KPX_EMP_TRESCISAO where BDCODCOL = 20").AsInt32(), 202603);
    EXPECT_TRUE(calculo.Form().Enabled());
    // the grid was recalculated with the termination: saving stores it
    calculo.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(VerbaGravada(kAvisoIndenizado), M("4.800,00"));
    EXPECT_EQ(VerbaGravada(kDecimo13), M("1.000,00"));
    EXPECT_EQ(VerbaGravada(verba::kSalario), M("1.300,00")) << "3.000,00 x 13 / 30";
    calculo.Close();
}

// The real termination takes its FGTS balance too, typed or fetched from what the employee's
// stored calculations deposited before the month: January and February 240,00 each, the 13th
// salary paid in December 2025 240,00 and November 2025, kept only on the FGTS sheet, 240,00:
// 960,00. The month then pays FGTS 8 % of 1.300,00 + 4.800,00 = 488,00 and 80,00 of the 13th: the
// GRRF deposits 960,00 + 488,00 + 80,00 = 1.528,00, fine 40 % = 611,20, shown before saving as
// after it, and stored with the calculation.
TEST_F(LancaRescisaoTest, TheFgtsBalanceOfTheRealTerminationMakesTheStoredFine) {
    for (int mes : {202601, 202602})
        db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDREFFN", mes}, {"BDFGTSFN", M("240,00")}});
    db.Insert("KPXF_EMP_T13SAL", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDREF13", 202512},
                                  {"BDDATAPGTO13", TDateTime_VEK::FromYmd(2025, 12, 19)}, {"BDFGTS13", M("240,00")}});
    db.Insert("KPXF_EMP_TFICHAFGTS", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDREF_FFGTS", 202511}, {"BDTIPO_FFGTS", 1},
                                      {"BDFGTS_FFGTS", M("240,00")}});
    // a sheet row of a month with a stored payroll is the payroll's: not counted twice
    db.Insert("KPXF_EMP_TFICHAFGTS", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDREF_FFGTS", 202601}, {"BDTIPO_FFGTS", 1},
                                      {"BDFGTS_FFGTS", M("240,00")}});
    FormDriver calculo(Abre());
    FormDriver d(AbreRescisao(calculo));
    EXPECT_TRUE(d.Visible("edSALDOFGTS"));
    EXPECT_TRUE(d.Visible("spSaldoFGTS"));
    dialogs.Expect("Informe a data da rescisão para buscar o saldo do FGTS.");
    d.Click("spSaldoFGTS");
    dialogs.VerifyAllShown();
    d.Fill("edDATANOTIF", "13/03/2026").Fill("edCODPRES", "1").Fill("edDATARESCISAO", "13/03/2026");
    d.Click("spSaldoFGTS");
    EXPECT_EQ(d.Text("edSALDOFGTS"), "960,00");
    d.Click("spConfirmar");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Valor("select BDSALDOFGTS from KPX_EMP_TRESCISAO where BDCODCOL = 20"), M("960,00"));
    EXPECT_EQ(calculo.Caption("pnBaseGRRF"), "1.528,00");
    EXPECT_EQ(calculo.Caption("pnValorGRRF"), "611,20");
    const auto paineis = [&calculo] {
        std::vector<std::string> v;
        for (const char* p : {"pnBaseINSSN", "pnValorINSSN", "pnBaseINSS13", "pnValorINSS13", "pnBaseFGTSN", "pnValorFGTSN",
                              "pnBaseFGTS13", "pnValorFGTS13", "pnBaseIRN", "pnValorIRN", "pnBaseIR13", "pnValorIR13",
                              "pnBaseGRRF", "pnValorGRRF", "pnLiquido"})
            v.push_back(calculo.Caption(p));
        return v;
    };
    const std::vector<std::string> antes = paineis();
    calculo.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(calculo.Get<TStatusBar>("sbStatus").SimpleText(), "Cálculo gravado.");
    EXPECT_EQ(paineis(), antes) << "the bases stored are the bases shown";
    EXPECT_EQ(Valor("select BDBASEMULTAFGTS from KPXF_EMP_TFOLHANORMAL where BDCODCOL = 20 and BDREFFN = 202603"),
              M("1.528,00"));
    EXPECT_EQ(Valor("select BDMULTAFGTS from KPXF_EMP_TFOLHANORMAL where BDCODCOL = 20 and BDREFFN = 202603"), M("611,20"));
    calculo.Close();
}

// The employer who dismisses without cause owes the notice (CLT art. 487): worked, indemnified or
// waived. A kind left empty (which would read as the indemnified one), none (4) or the employee's
// deducted notice (2) is refused at the entry; each accepted kind is stored.
TEST_F(LancaRescisaoTest, ADismissalWithoutCauseIsRefusedWithoutItsKindOfNotice) {
    FormDriver calculo(Abre());
    FormDriver d(AbreRescisao(calculo));
    d.Fill("edDATANOTIF", "13/03/2026").Fill("edCODPRES", "1").Fill("edDATARESCISAO", "13/03/2026");
    ASSERT_EQ(d.Text("edTIPOAVPREV"), "0") << "the reason proposes the indemnified notice";
    for (const char* tipo : {"", "4", "2"}) {
        d.Fill("edTIPOAVPREV", tipo);
        dialogs.ExpectList({"Na dispensa sem justa causa por iniciativa do empregador, informe o tipo de aviso prévio: "
                            "0 - Indenizado, 1 - Trabalhado ou 3 - Dispensado."});
        dialogs.Expect(TMsgDlgType::mtInformation, "A rescisão não será gravada!");
        d.Click("spConfirmar");
        dialogs.VerifyAllShown();
        EXPECT_EQ(Rescisoes(), 0) << "kind \"" << tipo << "\"";
    }
    for (const auto& [tipo, descricao] : {std::pair{"3", "Dispensado"}, std::pair{"1", "Trabalhado"}, std::pair{"0", "Indenizado"}}) {
        FormDriver e(Rescisoes() == 0 ? d.Form() : AbreRescisao(calculo));
        e.Fill("edTIPOAVPREV", tipo);
        EXPECT_EQ(e.Caption("pnDESCAVPREV"), descricao);
        e.Click("spConfirmar");
        dialogs.VerifyAllShown();
        EXPECT_EQ(Conta("select BDTIPOAVPREV from KPX_EMP_TRESCISAO where BDCODCOL = 20"), std::stoi(tipo)) << descricao;
    }
    FechaSemGravar(calculo);
}

// A termination of a locked date is not deleted, nor one a transfer out of the company made.
TEST_F(LancaRescisaoTest, DeletingChecksTheEntryLockAndTheTransfer) {
    db.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDCODPRES", 1},
                                    {"BDDATANOTIF", TDateTime_VEK::FromYmd(2026, 3, 10)},
                                    {"BDDATARESCISAO", TDateTime_VEK::FromYmd(2026, 3, 10)}, {"BDREFRESCISAO", 202603},
                                    {"BDDATAPAGRESCISAO", TDateTime_VEK::FromYmd(2026, 3, 20)}, {"BDTIPOAVPREV", 0},
                                    {"BDDIASINDENIZADOS", 48}});
    db.Insert("TBLOQLAN", {{"BDCODBLQ", 1}, {"BDRECURSO", TfrLancaRescisaoCalculo::kDireito}});
    db.Insert("TBLOQLAN_EMPRESA", {{"BDCODEMP", 1}, {"BDCODBLQ", 1}, {"BDCODBLE", 1},
                                   {"BDDATAINICIAL", TDateTime_VEK::FromYmd(2026, 3, 1)},
                                   {"BDDATAFINAL", TDateTime_VEK::FromYmd(2026, 3, 31)}});
    FormDriver calculo(Abre());
    {
        FormDriver d(AbreRescisao(calculo));
        dialogs.Expect(TMsgDlgType::mtInformation, host.Usuario().nome + ", a data 10/03/2026 da empresa 1 está bloqueada "
                                                                        "para lançamentos de rescisão. Verifique o bloqueio "
                                                                        "de lançamentos.");
        d.Click("spExcluir");
        dialogs.VerifyAllShown();
        EXPECT_EQ(Rescisoes(), 1);
        d.Close();
    }
    db.Execute("delete from TBLOQLAN_EMPRESA");
    db.Insert("KPX_EMP_TTRANSCOL", {{"BDCODEMPORIG", 1}, {"BDCODCOLORIG", 20}, {"BDCODEMPDEST", 2}, {"BDCODCOLDEST", 7},
                                    {"BDDATATRF", TDateTime_VEK::FromYmd(2026, 3, 10)}, {"BDREFTRF", 202603}});
    FormDriver d(AbreRescisao(calculo));
    dialogs.Expect(TMsgDlgType::mtInformation, "Esse colaborador/contribuinte foi transferido da empresa (10/03/2026). A "
                                               "rescisão da transferência não pode ser excluída.");
    d.Click("spExcluir");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Rescisoes(), 1);
    d.Close();
    calculo.Close();
}

TEST_F(LancaRescisaoTest, AStoredTerminationIsLoadedChangedAndDeleted) {
    db.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDCODPRES", 8},
                                    {"BDDATANOTIF", TDateTime_VEK::FromYmd(2026, 3, 10)},
                                    {"BDDATARESCISAO", TDateTime_VEK::FromYmd(2026, 3, 10)}, {"BDREFRESCISAO", 202603},
                                    {"BDDATAPAGRESCISAO", TDateTime_VEK::FromYmd(2026, 3, 20)}, {"BDTIPOAVPREV", 4},
                                    {"BDNRCERTOBITO", "12345678901234"}});
    FormDriver calculo(Abre());
    FormDriver d(AbreRescisao(calculo));
    EXPECT_EQ(d.Text("edCODPRES"), "8");
    EXPECT_EQ(d.Text("edDATARESCISAO"), "10/03/2026");
    EXPECT_TRUE(d.Visible("edNRCERTOBITO")) << "a death: its certificate";
    EXPECT_TRUE(d.Enabled("spExcluir"));
    // 14 digits: the 15th, the kind of book, is missing
    dialogs.ExpectList({"O 15° dígito do número de certidão de óbito deve ser igual a 4."});
    dialogs.Expect(TMsgDlgType::mtInformation, "A rescisão não será gravada!");
    d.Click("spConfirmar");
    dialogs.VerifyAllShown();
    d.Fill("edNRCERTOBITO", "123456789012344");
    d.Click("spConfirmar");
    dialogs.VerifyAllShown();
    EXPECT_EQ(db.QueryValue("select BDNRCERTOBITO from KPX_EMP_TRESCISAO where BDCODCOL = 20").AsString(),
              "123456789012344");

    FormDriver de(AbreRescisao(calculo));
    dialogs.Expect(TMsgDlgType::mtConfirmation, "Deseja excluir a rescisão?", mrNo);
    de.Click("spExcluir");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Rescisoes(), 1);
    dialogs.Expect(TMsgDlgType::mtConfirmation, "Deseja excluir a rescisão?", mrYes);
    de.Click("spExcluir");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Rescisoes(), 0);
    FechaSemGravar(calculo);
}

// The identification key is stored with the termination; the worker's credit may go to the monthly
// guide only with a reason that deposits a GRRF, and a reason without one clears it.
TEST_F(LancaRescisaoTest, TheIdentificationKeyAndTheWorkersCreditBoxFollowTheReason) {
    FormDriver calculo(Abre());
    FormDriver d(AbreRescisao(calculo));
    EXPECT_FALSE(d.Enabled("ckCredTrabGuiaMensal")) << "no reason yet";
    d.Fill("edDATANOTIF", "13/03/2026").Fill("edCODPRES", "3").Fill("edDATARESCISAO", "13/03/2026");
    EXPECT_FALSE(d.Enabled("ckCredTrabGuiaMensal")) << "a resignation deposits no GRRF";
    d.Fill("edCODPRES", "1");
    ASSERT_TRUE(d.Enabled("ckCredTrabGuiaMensal"));
    d.Check("ckCredTrabGuiaMensal", true);
    d.Fill("edCHAVEINDENTIFICACAO", "CHAVE-2026-0001");
    d.Click("spConfirmar");
    dialogs.VerifyAllShown();
    const auto coluna = [&](const char* nome) {
        return db.QueryValue(std::string("select ") + nome + " from KPX_EMP_TRESCISAO where BDCODCOL = 20").AsString();
    };
    EXPECT_EQ(coluna("BDCHAVEINDENTIFICACAO"), "CHAVE-2026-0001");
    EXPECT_EQ(coluna("BDCREDTRABGUIAMENSAL"), "TRUE");

    FormDriver outra(AbreRescisao(calculo));
    EXPECT_EQ(outra.Text("edCHAVEINDENTIFICACAO"), "CHAVE-2026-0001");
    EXPECT_TRUE(outra.Get<TCheckBox>("ckCredTrabGuiaMensal").Checked());
    outra.Fill("edCODPRES", "2");
    EXPECT_FALSE(outra.Get<TCheckBox>("ckCredTrabGuiaMensal").Checked()) << "a dismissal with cause deposits no GRRF";
    outra.Click("spConfirmar");
    dialogs.VerifyAllShown();
    EXPECT_EQ(coluna("BDCREDTRABGUIAMENSAL"), "FALSE");
    FechaSemGravar(calculo);
}

// An automated preview keeps on its row every check that failed, not only the last one.
TEST_F(LancaRescisaoTest, AnUnattendedPreviewRecordsEveryFailedCheckOnItsRow) {
    db.Insert("KXPF_EMP_CALC_AUTO_PREV_RESC", {{"BDCHAVE", 77}});
    FormDriver calculo(Abre());
    Digita(calculo);
    host.SetServiceZorel(true);
    TListaObj lista;
    for (const char* nome : {"edCODEMP", "edCODCOL", "sgVerbas"}) lista.Add(calculo.Form().FindComponent(nome));
    lista.Add(std::make_shared<TInteger_VEK>(1));
    lista.Add(calculo.Form().FindComponent("edREFFN"));
    lista.Add(nullptr);
    lista.Add(std::make_shared<TInteger_VEK>(77));
    FormDriver d(*TPackages_Padrao_VEK::CarregaFormParamsObj("TfrLancaRescisaoCalculo", &calculo.Form(), lista));
    d.Fill("edDATANOTIF", "14/03/2026").Fill("edCODPRES", "1").Fill("edDATARESCISAO", "13/03/2026");
    d.Type("edDATAPAGRESCISAO", "12/03/2026");
    const std::vector<std::string> erros = {"A data de notificação deve ser um dia de segunda a sexta-feira.",
                                            "A data de notificação não pode ser posterior à data da rescisão.",
                                            "A data da rescisão não pode ser posterior a data de pagamento da rescisão."};
    dialogs.ExpectList(erros);
    dialogs.Expect(TMsgDlgType::mtInformation, "A rescisão não será gravada!");
    d.Click("spConfirmar");
    dialogs.VerifyAllShown();
    host.SetServiceZorel(false);
    EXPECT_EQ(db.QueryValue("select BDERRO from KXPF_EMP_CALC_AUTO_PREV_RESC where BDCHAVE = 77").AsString(), "TRUE");
    EXPECT_EQ(db.QueryValue("select BDMSGERRO from KXPF_EMP_CALC_AUTO_PREV_RESC where BDCHAVE = 77").AsString(),
              erros[0] + "\r\n" + erros[1] + "\r\n" + erros[2]);
    EXPECT_EQ(Conta("select count(*) from KPX_EMP_TRESCISAO_PREVIA"), 0);
    d.Close();
    calculo.Close();
}

// A sent termination whose date changes is excluded from eSocial, with the save; one that
// keeps its date is not.
TEST_F(LancaRescisaoTest, ChangingTheDateOfASentTerminationRequestsItsExclusion) {
    db.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDCODPRES", 1},
                                    {"BDDATANOTIF", TDateTime_VEK::FromYmd(2026, 3, 10)},
                                    {"BDDATARESCISAO", TDateTime_VEK::FromYmd(2026, 3, 10)}, {"BDREFRESCISAO", 202603},
                                    {"BDDATAPAGRESCISAO", TDateTime_VEK::FromYmd(2026, 3, 20)}, {"BDTIPOAVPREV", 0},
                                    {"BDDIASINDENIZADOS", 48}});
    db.Insert("KPX_ESOCIAL_TARQUIVO", {{"BDCODEMP", 1}, {"BDCODIGO", 900}, {"BDCODTIPO", 34}, {"BDCODCOL", 20},
                                       {"BDSTATUS", 2}, {"BDREFARQ", 202603},
                                       {"BDDATAEVENTO", TDateTime_VEK::FromYmd(2026, 3, 10)}});
    const auto excluidos = [&] { return Conta("select count(*) from KPX_ESOCIAL_TARQUIVO where BDCODIGOEXCLUIDO = 900"); };
    FormDriver calculo(Abre());
    FormDriver d(AbreRescisao(calculo));
    d.Click("spConfirmar");
    dialogs.VerifyAllShown();
    EXPECT_EQ(excluidos(), 0) << "the same date";

    FormDriver outra(AbreRescisao(calculo));
    outra.Fill("edDATARESCISAO", "12/03/2026");
    outra.Click("spConfirmar");
    dialogs.VerifyAllShown();
    EXPECT_EQ(excluidos(), 1);
    EXPECT_EQ(Conta("select BDCODTIPOEXCLUIDO from KPX_ESOCIAL_TARQUIVO where BDCODIGOEXCLUIDO = 900"), 34);
    EXPECT_EQ(db.QueryValue("select BDDATARESCISAO from KPX_EMP_TRESCISAO where BDCODCOL = 20").AsDate(),
              TDateTime_VEK::FromYmd(2026, 3, 12));
    FechaSemGravar(calculo);
}

// The right to insert, change or delete binds every run, the unattended ones too.
TEST_F(LancaRescisaoTest, WithoutTheRightNothingIsStored) {
    Grant(TfrLancaRescisaoCalculo::kDireito, TPermissoes({TPrivilegio::Consulta}));
    FormDriver calculo(Abre());
    FormDriver d(AbreRescisao(calculo));
    d.Fill("edDATANOTIF", "13/03/2026").Fill("edCODPRES", "1").Fill("edDATARESCISAO", "13/03/2026");
    for (bool desassistido : {false, true}) {
        host.SetServiceZorel(desassistido);
        dialogs.ExpectStart(TMsgDlgType::mtInformation,
                            host.Usuario().nome + ", você não tem permissão para alterar ou inserir");
        d.Click("spConfirmar");
        dialogs.VerifyAllShown();
        EXPECT_EQ(Rescisoes(), 0) << (desassistido ? "unattended" : "interactive");
    }
    host.SetServiceZorel(false);
    d.Close();
    calculo.Close();
}

// The preview entered with the same data as the real termination above: kept apart (the real
// termination and the employee's eSocial untouched) and calculated by the preview engine to the
// same notice and 13th.
TEST_F(LancaRescisaoTest, APreviewIsKeptApartAndCalculatesAsTheTermination) {
    FormDriver calculo(Abre());
    Digita(calculo);
    TListaObj lista;
    for (const char* nome : {"edCODEMP", "edCODCOL", "sgVerbas"}) lista.Add(calculo.Form().FindComponent(nome));
    lista.Add(std::make_shared<TInteger_VEK>(1));
    lista.Add(calculo.Form().FindComponent("edREFFN"));
    lista.Add(nullptr);
    lista.Add(std::make_shared<TInteger_VEK>(0));
    FormDriver d(*TPackages_Padrao_VEK::CarregaFormParamsObj("TfrLancaRescisaoCalculo", &calculo.Form(), lista));
    EXPECT_EQ(d.Form().Caption(), "Prévia de rescisão");
    EXPECT_TRUE(d.Visible("edSALDOFGTS"));
    EXPECT_FALSE(d.Visible("edCHAVEINDENTIFICACAO"));
    EXPECT_FALSE(d.Visible("ckCredTrabGuiaMensal"));
    d.Fill("edDATANOTIF", "13/03/2026").Fill("edCODPRES", "1").Fill("edDATARESCISAO", "13/03/2026");
    EXPECT_EQ(d.Text("edDIASINDENIZADOS"), "48");
    d.Click("spConfirmar");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Rescisoes(), 0);
    ASSERT_EQ(Conta("select count(*) from KPX_EMP_TRESCISAO_PREVIA where BDCODCOL = 20"), 1);
    EXPECT_EQ(db.QueryValue("select BDDATARESCISAOPREV from KPX_EMP_TRESCISAO_PREVIA where BDCODCOL = 20").AsDate(),
              TDateTime_VEK::FromYmd(2026, 3, 13));

    const std::vector<std::string> erros = CalculaFolhaNormal<TCalculo_FolhaNormal_Prev_Resc>(db, 1, 20);
    ASSERT_TRUE(erros.empty()) << erros.front();
    const auto previsto = [&](int verba) {
        return Valor("select BDVALVFN from KPXF_EMP_TVERBAFN_PREV_RESC where BDCODCOL = 20 and BDCODVER = ?", {verba});
    };
    EXPECT_EQ(previsto(kAvisoIndenizado), M("4.800,00"));
    EXPECT_EQ(previsto(kDecimo13), M("1.000,00"));
    EXPECT_EQ(previsto(verba::kSalario), M("1.300,00"));
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TFOLHANORMAL"), 0);

    // deleting the preview takes its stored calculation with it
    FormDriver de(*TPackages_Padrao_VEK::CarregaFormParamsObj("TfrLancaRescisaoCalculo", &calculo.Form(), lista));
    dialogs.Expect(TMsgDlgType::mtConfirmation, "Deseja excluir a rescisão?", mrYes);
    de.Click("spExcluir");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Conta("select count(*) from KPX_EMP_TRESCISAO_PREVIA"), 0);
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TFOLHANORMAL_PREV_RESC"), 0);
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TVERBAFN_PREV_RESC"), 0);
    FechaSemGravar(calculo);
}

// From the company's start in FGTS Digital the rescission FGTS is paid by the GFD.
TEST_F(LancaRescisaoTest, TheGuideOfTheFgtsFollowsTheStartOfFgtsDigital) {
    db.Insert("KPX_ESOCIAL_TFASEAMENTO", {{"BDCODEMP", 1}, {"BDDATAFGTSDIGITAL", TDateTime_VEK::FromYmd(2026, 3, 1)}});
    FormDriver calculo(Abre());
    FormDriver d(AbreRescisao(calculo));
    d.Fill("edDATANOTIF", "02/03/2026").Fill("edCODPRES", "1");
    for (const auto& [data, rotulo] : {std::pair{"01/03/2026", "Data de pagto GFD:"}, std::pair{"28/02/2026", "Data de pagto GRRF:"}}) {
        d.Fill("edDATARESCISAO", data);
        EXPECT_EQ(d.Caption("lbDATAPAGGRFC"), rotulo) << data;
    }
    d.Close();
    calculo.Close();
}

TEST_F(LancaRescisaoTest, AListOfSixPositionsClosesTheEntry) {
    FormDriver calculo(Abre());
    Digita(calculo);
    TListaObj lista;
    for (const char* nome : {"edCODEMP", "edCODCOL", "sgVerbas", "edREFFN", "edREFFN", "edREFFN"})
        lista.Add(calculo.Form().FindComponent(nome));
    dialogs.Expect(TMsgDlgType::mtError, "Erro na lista de objetos");
    TPackages_Padrao_VEK::CarregaFormParamsObj("TfrLancaRescisaoCalculo", &calculo.Form(), lista);
    dialogs.VerifyAllShown();
    EXPECT_TRUE(calculo.Form().Enabled());
    calculo.Close();
}

}  // namespace
}  // namespace pm::test
