// The general termination preview driven as a person would: the notification date, the reason and
// the notice type typed, OK pressed, the list answered; the previews it enters and calculates, each
// equal to the individual preview of the same data, its locks, its notes and its deletion.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "calc/individual/FolhaNormalIndividualTest.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/dao/TemBloqueioDeLancamentos.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TLogEvent.h"
#include "platform/vekcontrols/UserPasswords.h"
#include "termination/TerminationUnits.h"
#include "termination/TfrCalcGeralPrevRescisao.h"
#include "termination/TfrLancaRescisaoCalculo.h"

namespace pm::test {
namespace local_termination_PreviaRescisaoGeralTest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr const char* kGeral = "TfrCalcGeralPrevRescisao";
constexpr const char* kSucesso = "Cálculo geral finalizado com sucesso!";
constexpr const char* kConfirmaExclusao = "Todos os dados serão excluídos!\r^Deseja continuar o processo de exclusão?";
constexpr int kAvisoIndenizado = 700, kDecimo13 = 702;

// Company 1 with employee 20 (3.000,00 since 03/02/2020); the previews are notified on Friday
// 13/03/2026 unless told otherwise.
class PreviaRescisaoGeralTest : public FolhaNormalIndividualTest {
protected:
    PreviaRescisaoGeralTest() {
        for (const TPackageUnit& unit : TerminationUnits()) classes.RegisterUnit(unit);
        Grant(kGeral, TPermissoes::Todas());
        Grant("TfrCalculoIndPrevResc", TPermissoes::Todas());
        Grant(TfrLancaRescisaoCalculo::kDireito, TPermissoes::Todas());
    }

    // An employee of the company: monthly (or of the salary kind given) from the admission given.
    void Contrata(int empresa, int codigo, const char* salario, TDateTime_VEK admissao,
                  TTipoSalario tipo = TTipoSalario::Mensalista) {
        TColaboradorContrato c = FolhaNormalFixture::Colaborador(codigo, salario);
        c.empresa = empresa;
        c.cpf = FolhaNormalFixture::Cpf(empresa * 1000 + codigo);
        c.admissao = admissao;
        c.tipoSalario = tipo;
        Grava(c);
    }

    TfrCalcGeralPrevRescisao& AbreGeral() {
        auto* form = dynamic_cast<TfrCalcGeralPrevRescisao*>(classes.CreateInstance(kGeral, app.get()));
        if (form == nullptr) throw Error("a prévia geral não abriu");
        form->Show();
        return *form;
    }

    // Company (empty: all), notification date and reason typed; the notice type when given.
    static void DigitaGeral(FormDriver& d, const std::string& empresa, const std::string& motivo = "1",
                            const std::string& notificacao = "13/03/2026", const std::string& aviso = {}) {
        d.Fill("edCODEMP", empresa).Fill("edDataNotificacao", notificacao).Fill("edCODPRES", motivo);
        if (!aviso.empty()) d.Fill("edTIPOAVPREV", aviso);
    }

    // The run of the companies typed, its end answered as given (the success by default).
    void Roda(const std::string& empresa, const std::string& motivo = "1", const std::string& aviso = {},
              const std::string& notificacao = "13/03/2026") {
        TfrCalcGeralPrevRescisao& tela = AbreGeral();
        FormDriver d(tela);
        DigitaGeral(d, empresa, motivo, notificacao, aviso);
        d.Click("spOK");
        dialogs.VerifyAllShown();
        app->DestroyComponent(&tela);
    }

    // The stored preview pay items of the employee: code and value, by code.
    std::vector<std::pair<int, Currency>> Verbas(int empresa, int colaborador) {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        std::vector<std::pair<int, Currency>> verbas;
        for (const DbRow& r : t.Query("select BDCODVER, BDVALVFN from KPXF_EMP_TVERBAFN_PREV_RESC where BDCODEMP = ? and "
                                      "BDCODCOL = ? order by BDCODVER",
                                      {empresa, colaborador})
                                  .rows)
            verbas.emplace_back(r[0].AsInt32(), r[1].AsCurrency());
        t.Commit();
        return verbas;
    }
    Currency Verba(int empresa, int colaborador, int verba) {
        for (const auto& [codigo, valor] : Verbas(empresa, colaborador))
            if (codigo == verba) return valor;
        return Currency();
    }
    // The header of the stored preview: reference, net, FGTS base and FGTS.
    std::vector<std::string> Cabecalho(int empresa, int colaborador) {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        const DbRows r = t.Query("select BDREFFN, BDLIQUIDO, BDBFGTSFN, BDFGTSFN, BDBINSSFN, BDINSSFN, BDBIRRFFN, BDIRRFFN "
                                 "from KPXF_EMP_TFOLHANORMAL_PREV_RESC where BDCODEMP = ? and BDCODCOL = ?",
                                 {empresa, colaborador});
        t.Commit();
        std::vector<std::string> linha;
        if (r.rows.empty()) return linha;
        for (size_t i = 0; i < r.rows.front().size(); ++i)
            linha.push_back(i == 0 ? std::to_string(r.rows.front()[i].AsInt32()) : r.rows.front()[i].AsCurrency().ToString());
        return linha;
    }
    // The preview termination stored: date, worked and indemnified days, notice kind.
    std::vector<std::string> Previa(int empresa, int colaborador) {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        const DbRows r = t.Query("select BDDATARESCISAOPREV, BDDIASTRABALHADOS, BDDIASINDENIZADOS, BDTIPOAVPREV, BDCODPRES, "
                                 "BDDATANOTIF from KPX_EMP_TRESCISAO_PREVIA where BDCODEMP = ? and BDCODCOL = ?",
                                 {empresa, colaborador});
        t.Commit();
        if (r.rows.empty()) return {};
        const DbRow& l = r.rows.front();
        return {l[0].AsDate().ToString(), std::to_string(l[1].AsInt32()), std::to_string(l[2].AsInt32()),
                std::to_string(l[3].AsInt32()), std::to_string(l[4].AsInt32()), l[5].AsDate().ToString()};
    }

    // The same employee's preview calculated anew on the individual screen (his stored one deleted
    // first) and saved: what it stores.
    std::vector<std::pair<int, Currency>> PeloIndividual(int colaborador, const std::string& competencia = "03/2026") {
        {
            Transaction t(db.Context().Connection(), db.Context().WriteOptions());
            for (const char* tabela :
                 {"KPXF_EMP_TVERBAFN_PREV_RESC_DET", "KPXF_EMP_TVERBAFN_PREV_RESC", "KPXF_EMP_TFOLHANORMAL_PREV_RESC"})
                t.Execute(std::string("delete from ") + tabela + " where BDCODEMP = 1 and BDCODCOL = ?", {colaborador});
            t.Commit();
        }
        auto* form = dynamic_cast<TForm*>(classes.CreateInstance("TfrCalculoIndPrevResc", app.get()));
        form->Show();
        FormDriver d(*form);
        Digita(d, std::to_string(colaborador), competencia);
        d.Click("spOK");
        dialogs.VerifyAllShown();
        d.Close();
        return Verbas(1, colaborador);
    }

    std::vector<std::string> LogGeral(int empresa, int tipoAcao) {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        std::vector<std::string> entradas;
        for (const DbRow& r : t.Query("select BDTEXTO from TLOG_EVENTOS where BDFORM = ? and BDCODEMP = ? and BDTIPOACAO = ? "
                                      "order by BDCODLOG",
                                      {std::string(kGeral), empresa, tipoAcao})
                                  .rows)
            entradas.push_back(r[0].AsString());
        t.Commit();
        return entradas;
    }

    // A calculation lock of the individual preview's resource for the company over March 2026.
    void Bloqueia(int empresa) {
        const int codigo = db.QueryValue("select coalesce(max(BDCODBLQ), 0) + 1 from TBLOQLAN").AsInt32();
        db.Insert("TBLOQLAN", {{"BDCODBLQ", codigo}, {"BDRECURSO", "frCalculoIndPrevResc"}, {"BDTIPOBLQ", static_cast<int>(TTipoBloqueio::Calculo)}});
        db.Insert("TBLOQLAN_EMPRESA", {{"BDCODEMP", empresa}, {"BDCODBLQ", codigo}, {"BDCODBLE", 1},
                                       {"BDDATAINICIAL", TDateTime_VEK::FromYmd(2026, 3, 1)},
                                       {"BDDATAFINAL", TDateTime_VEK::FromYmd(2026, 3, 31)}});
    }
};

// Dismissal without cause of an employee of 2.500,00 admitted on 01/08/2023, notified on
// 13/03/2026: 2 full years, so 30 + 2 x 3 = 36 days of notice, indemnified, the contract ending on
// the notification. Salary 2.500,00 x 13 / 30 = 1.083,33; notice 2.500,00 x 36 / 30 = 3.000,00;
// the notice projected to 18/04/2026 gives the 13th 4/12 (April's 18 days count): 833,33. The
// individual preview of the same data stores the same pay items.
TEST_F(PreviaRescisaoGeralTest, ADismissalWithIndemnifiedNoticeIsTheIndividualPreviewOfTheSameData) {
    Contrata(1, 21, "2500,00", TDateTime_VEK::FromYmd(2023, 8, 1));
    dialogs.Expect(TMsgDlgType::mtInformation, kSucesso);
    Roda("1");
    EXPECT_THAT(Previa(1, 21), ElementsAre("13/03/2026", "0", "36", "0", "1", "13/03/2026"));
    EXPECT_EQ(Verba(1, 21, verba::kSalario), M("1.083,33"));
    EXPECT_EQ(Verba(1, 21, kAvisoIndenizado), M("3.000,00"));
    EXPECT_EQ(Verba(1, 21, kDecimo13), M("833,33"));
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TFOLHANORMAL"), 0) << "the real payroll is not touched";
    EXPECT_EQ(Conta("select count(*) from KPX_EMP_TRESCISAO"), 0);
    const auto geral = Verbas(1, 21);
    const auto cabecalho = Cabecalho(1, 21);
    ASSERT_FALSE(geral.empty());
    EXPECT_EQ(cabecalho.front(), "202603");
    EXPECT_EQ(PeloIndividual(21), geral);
    EXPECT_EQ(Cabecalho(1, 21), cabecalho);
    EXPECT_FALSE(Verbas(1, 20).empty());
}

// An employer's worked notice is 30 days; the law's further days are indemnified. The reason of
// the company proposes a worked notice: 1 full year gives 33 days, 30 worked and 3 indemnified;
// under a year exactly 30 worked. The contract ends 30 days after the notification (02/03/2026 ->
// 01/04/2026), in April.
TEST_F(PreviaRescisaoGeralTest, AWorkedNoticeOfTheEmployerIsCappedAtThirtyDays) {
    db.Execute("update KPX_BASE_TPREPRESC set BDAVPREPRES = 1 where BDCODPRES = 1");
    Contrata(1, 21, "2500,00", TDateTime_VEK::FromYmd(2025, 1, 10));
    Contrata(1, 22, "2500,00", TDateTime_VEK::FromYmd(2025, 6, 2));
    db.Execute("delete from KPX_EMP_TCOLCON where BDCODCOL = 20");
    TfrCalcGeralPrevRescisao& tela = AbreGeral();
    FormDriver d(tela);
    DigitaGeral(d, "1", "1", "02/03/2026");
    EXPECT_TRUE(d.Enabled("edTIPOAVPREV")) << "a worked notice asks its type";
    EXPECT_EQ(d.Text("edTIPOAVPREV"), "1");
    EXPECT_EQ(d.Caption("pnDESCPAVPREV"), "Trabalhado");
    dialogs.Expect(TMsgDlgType::mtInformation, kSucesso);
    d.Click("spOK");
    dialogs.VerifyAllShown();
    app->DestroyComponent(&tela);
    EXPECT_THAT(Previa(1, 21), ElementsAre("01/04/2026", "30", "3", "1", "1", "02/03/2026"));
    EXPECT_THAT(Previa(1, 22), ElementsAre("01/04/2026", "30", "0", "1", "1", "02/03/2026"));
    EXPECT_EQ(Cabecalho(1, 21).front(), "202604");
    EXPECT_EQ(Verba(1, 21, kAvisoIndenizado), M("250,00")) << "2.500,00 x 3 / 30";
    EXPECT_EQ(Verba(1, 22, kAvisoIndenizado), Currency());
    EXPECT_EQ(Verba(1, 21, verba::kSalario), M("83,33")) << "April's first day: 2.500,00 / 30";
    const auto geral = Verbas(1, 21);
    EXPECT_EQ(PeloIndividual(21, "04/2026"), geral);
}

// A reason whose notice is indemnified disables and clears the notice type, and OK runs without
// it; the checks before the run refuse what is missing.
TEST_F(PreviaRescisaoGeralTest, TheNoticeTypeIsAskedOnlyOfAWorkedNoticeAndTheMissingFieldsAreRefused) {
    TfrCalcGeralPrevRescisao& tela = AbreGeral();
    FormDriver d(tela);
    EXPECT_EQ(tela.Caption(), "Prévia de cálculo de rescisão geral");
    EXPECT_FALSE(d.Enabled("edTIPOAVPREV"));
    EXPECT_EQ(d.Text("edDataNotificacao"), host.DataAtual().ToString());
    d.Fill("edCODEMP", "1").Fill("edCODPRES", "3");
    EXPECT_TRUE(d.Enabled("edTIPOAVPREV")) << "a resignation: the employee's worked notice";
    d.Fill("edTIPOAVPREV", "");
    dialogs.Expect(TMsgDlgType::mtInformation, "Tipo de aviso prévio não informado!");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    d.Fill("edCODPRES", "1");
    EXPECT_FALSE(d.Enabled("edTIPOAVPREV"));
    EXPECT_EQ(d.Text("edTIPOAVPREV"), "");
    EXPECT_EQ(d.Caption("pnDESCPRES"), "Dispensa sem justa causa por iniciativa do empregador");
    d.Fill("edDataNotificacao", "");
    dialogs.Expect(TMsgDlgType::mtInformation, "Data de notificação não informada!");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    d.Fill("edDataNotificacao", "13/03/2026");
    // the reason refuses to be left empty; OK with it empty all the same
    dialogs.Expect(TMsgDlgType::mtWarning, "Informe o código.");
    d.Fill("edCODPRES", "");
    dialogs.Expect(TMsgDlgType::mtInformation, "Motivo de rescisão não informado!");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Conta("select count(*) from KPX_EMP_TRESCISAO_PREVIA"), 0);
    d.Fill("edCODPRES", "1");
    dialogs.Expect(TMsgDlgType::mtInformation, kSucesso);
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_THAT(Previa(1, 20), ElementsAre("13/03/2026", "0", "48", "0", "1", "13/03/2026"));
    app->DestroyComponent(&tela);
}

// A company locked for the notification date gets one warning and no preview termination at all
// (it got rows before its lock was seen); the other company goes on, and its audit entry names it.
TEST_F(PreviaRescisaoGeralTest, ALockedCompanyGetsOneWarningAndNoRowsTheOtherGoesOn) {
    EmpresaDeTeste(db, 2, "Empresa 2");
    Contrata(2, 1, "2000,00", TDateTime_VEK::FromYmd(2024, 1, 8));
    Contrata(2, 2, "2000,00", TDateTime_VEK::FromYmd(2024, 1, 8));
    Contrata(1, 21, "2000,00", TDateTime_VEK::FromYmd(2024, 1, 8));
    Bloqueia(1);
    dialogs.ExpectList({"Empresa: 1 possui bloqueio para cálculo de prévia de rescisão nesta data: 13/03/2026"});
    Roda("");
    EXPECT_EQ(Conta("select count(*) from KPX_EMP_TRESCISAO_PREVIA where BDCODEMP = 1"), 0);
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TFOLHANORMAL_PREV_RESC where BDCODEMP = 1"), 0);
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TFOLHANORMAL_PREV_RESC where BDCODEMP = 2"), 2);
    EXPECT_TRUE(LogGeral(1, 4).empty());
    const auto log = LogGeral(2, 4);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log.front(),
              "Cálculo geral prévia de rescisão\nColaborador(es): 1, 2\nData de notificação: 13/03/2026\n"
              "Código rescisão: 1 Dispensa sem justa causa por iniciativa do empregador\nCentro de custo: \n"
              "Sindicato: \nClasse: \nFunção: ");
}

// Dismissals for cause (nothing but the month's balance, no expired vacation under a year) of
// employees whose month pays nothing: one on leave since January, an hourly worker without the
// special wage and a commissioned one without entries. Each is warned of as without pay items; his
// preview termination stays for the person to complete.
TEST_F(PreviaRescisaoGeralTest, APreviewWithoutPayItemsIsWarnedOf) {
    db.Execute("delete from KPX_EMP_TCOLCON where BDCODCOL = 20");
    Contrata(1, 31, "2000,00", TDateTime_VEK::FromYmd(2025, 6, 2));
    db.Insert("KPX_BASE_TPREPSIT", {{"BDCODSIT", 99}, {"BDDESCSIT", "Licença médica prolongada"}, {"BDGRUPOSIT", 1}});
    db.Insert("KPX_EMP_TSITCOL", {{"BDCODEMP", 1}, {"BDCODCOL", 31}, {"BDDATAINISEFIP", TDateTime_VEK::FromYmd(2026, 1, 5)},
                                  {"BDCODSIT", 99}, {"BDDATAINISIT", TDateTime_VEK::FromYmd(2026, 1, 5)}});
    Contrata(1, 32, "0", TDateTime_VEK::FromYmd(2025, 6, 2), TTipoSalario::HoristaEspecial);
    Contrata(1, 33, "0", TDateTime_VEK::FromYmd(2025, 6, 2), TTipoSalario::Comissionado);
    dialogs.ExpectList({"Colaborador sem verbas associadas. Empresa: 00001. Colaborador: 000031 - Colaborador 31.",
                        "Colaborador sem verbas associadas. Empresa: 00001. Colaborador: 000032 - Colaborador 32.",
                        "Colaborador sem verbas associadas. Empresa: 00001. Colaborador: 000033 - Colaborador 33."});
    Roda("1", "2");
    EXPECT_EQ(Conta("select count(*) from KPX_EMP_TRESCISAO_PREVIA where BDCODPRES = 2"), 3);
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TVERBAFN_PREV_RESC"), 0);
}

// The same employee on leave since January, dismissed for cause, with an entry of 10 hours worth
// 0,00 in March: his preview has a pay item and nothing to pay, and he is on leave with a salary:
// a zeroed payroll for his leave, stored all the same.
TEST_F(PreviaRescisaoGeralTest, AnEmployeeOnLeaveWithAPayItemWorthNothingIsAZeroedPayrollForHisLeave) {
    db.Execute("delete from KPX_EMP_TCOLCON where BDCODCOL = 20");
    Contrata(1, 31, "2000,00", TDateTime_VEK::FromYmd(2025, 6, 2));
    db.Insert("KPX_BASE_TPREPSIT", {{"BDCODSIT", 99}, {"BDDESCSIT", "Licença médica prolongada"}, {"BDGRUPOSIT", 1}});
    db.Insert("KPX_EMP_TSITCOL", {{"BDCODEMP", 1}, {"BDCODCOL", 31}, {"BDDATAINISEFIP", TDateTime_VEK::FromYmd(2026, 1, 5)},
                                  {"BDCODSIT", 99}, {"BDDATAINISIT", TDateTime_VEK::FromYmd(2026, 1, 5)}});
    db.Insert("KPX_BASE_TVERBAS", {{"BDCODVER", 9501}, {"BDDESCVER", "Horas de sobreaviso"}, {"BDCLAVER", "0.001.0.0.951"},
                                   {"BDTIPOCODVER", 0}, {"BDORDEMVER", 9501}, {"BDTIPOREFVER", 1}, {"BDATIVOVER", true}});
    db.Insert("KPXF_EMP_TPLANLANC", {{"BDCODEMP", 1}, {"BDCODCOL", 31}, {"BDCODVER", 9501},
                                     {"BDDATALANC", TDateTime_VEK::FromYmd(2026, 3, 10)}, {"BDCOMPLANC", 202603},
                                     {"BDREFLANC", M("10")}, {"BDVALLANC", M("0")}});
    dialogs.ExpectList(
        {"Folha zerada. Motivo: Afastamento. Empresa: 00001. Colaborador: 000031 - Colaborador 31."});
    Roda("1", "2");
    EXPECT_EQ(Verbas(1, 31), (std::vector<std::pair<int, Currency>>{{9501, Currency()}}));
    EXPECT_EQ(Cabecalho(1, 31).at(1), "0,00");
}

// Two companies, the first with nothing to pay to any of its employees: its warnings are listed and
// the second company is calculated all the same, with its audit entry.
TEST_F(PreviaRescisaoGeralTest, AFirstCompanyAllWithoutPayItemsLeavesTheSecondCalculated) {
    db.Execute("delete from KPX_EMP_TCOLCON where BDCODCOL = 20");
    Contrata(1, 32, "0", TDateTime_VEK::FromYmd(2025, 6, 2), TTipoSalario::HoristaEspecial);
    Contrata(1, 33, "0", TDateTime_VEK::FromYmd(2025, 6, 2), TTipoSalario::Comissionado);
    EmpresaDeTeste(db, 2, "Empresa 2");
    Contrata(2, 1, "2000,00", TDateTime_VEK::FromYmd(2024, 1, 8));
    dialogs.ExpectList({"Colaborador sem verbas associadas. Empresa: 00001. Colaborador: 000032 - Colaborador 32.",
                        "Colaborador sem verbas associadas. Empresa: 00001. Colaborador: 000033 - Colaborador 33."});
    Roda("", "2");
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TVERBAFN_PREV_RESC where BDCODEMP = 1"), 0);
    // 13 days of 2.000,00: 866,67
    EXPECT_EQ(Verba(2, 1, verba::kSalario), M("866,67"));
    ASSERT_EQ(LogGeral(2, 4).size(), 1u);
    EXPECT_THAT(LogGeral(2, 4).front(), HasSubstr("Colaborador(es): 1\n"));
}

// Employee 21 (admitted 01/08/2023) has an earlier preview stored for February (header, pay item
// and detail line left from another run) and FGTS deposited before March, every month of it held:
// 200,00 and 240,00 by the payrolls of January and February, 180,00 a month from 08/2023 to 12/2025
// on the FGTS sheet alone, 29 x 180,00 = 5.220,00 (its January line has a payroll and does not count
// again). His new preview replaces the February one and carries 5.660,00; employee 20, whose
// deposits since 02/2020 the database does not hold, is proposed no balance and has nothing of 21's.
TEST_F(PreviaRescisaoGeralTest, AnEarlierPreviewIsReplacedAndEachEmployeeCarriesHisOwnFGTSBalance) {
    Contrata(1, 21, "2500,00", TDateTime_VEK::FromYmd(2023, 8, 1));
    db.Insert("KPXF_EMP_TFOLHANORMAL_PREV_RESC", {{"BDCODEMP", 1}, {"BDCODCOL", 21}, {"BDREFFN", 202602}});
    db.Insert("KPXF_EMP_TVERBAFN_PREV_RESC", {{"BDCODEMP", 1}, {"BDCODCOL", 21}, {"BDREFFN", 202602}, {"BDCODVER", 1},
                                              {"BDVALVFN", M("10,00")}});
    db.Insert("KPXF_EMP_TVERBAFN_PREV_RESC_DET", {{"BDCODEMP", 1}, {"BDCODCOL", 21}, {"BDREFFN", 202602}, {"BDCODVER", 1}});
    db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", 1}, {"BDCODCOL", 21}, {"BDREFFN", 202601}, {"BDFGTSFN", M("200,00")}});
    db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", 1}, {"BDCODCOL", 21}, {"BDREFFN", 202602}, {"BDFGTSFN", M("240,00")}});
    for (TReferencia_VEK mes(202308); mes.GetAnoMesDB() <= 202512; mes.IncMes())
        db.Insert("KPXF_EMP_TFICHAFGTS", {{"BDCODEMP", 1}, {"BDCODCOL", 21}, {"BDREF_FFGTS", mes.GetAnoMesDB()},
                                          {"BDTIPO_FFGTS", 1}, {"BDFGTS_FFGTS", M("180,00")}});
    db.Insert("KPXF_EMP_TFICHAFGTS", {{"BDCODEMP", 1}, {"BDCODCOL", 21}, {"BDREF_FFGTS", 202601}, {"BDTIPO_FFGTS", 1},
                                      {"BDFGTS_FFGTS", M("200,00")}});
    dialogs.Expect(TMsgDlgType::mtInformation, kSucesso);
    Roda("1");
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TFOLHANORMAL_PREV_RESC where BDCODCOL = 21 and BDREFFN = 202602"), 0);
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TVERBAFN_PREV_RESC where BDCODCOL = 21 and BDREFFN = 202602"), 0);
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TVERBAFN_PREV_RESC_DET where BDCODCOL = 21 and BDREFFN = 202602"), 0);
    EXPECT_EQ(Cabecalho(1, 21).front(), "202603");
    EXPECT_EQ(Verba(1, 21, kAvisoIndenizado), M("3.000,00"));
    auto saldo = [&](int colaborador) {
        return db.QueryValue("select BDSALDOFGTS from KPX_EMP_TRESCISAO_PREVIA where BDCODEMP = 1 and BDCODCOL = ?",
                             {colaborador})
            .AsCurrency();
    };
    EXPECT_EQ(saldo(21), M("5.660,00"));
    EXPECT_EQ(saldo(20), M("0,00"));
}

// A company of ten employees is read whole for its previews. Employee 21 (2.500,00 since
// 01/08/2023) missed 17 unjustified whole days of January 2026: 14 days worked, January earns no
// twelfth, so his 13th is 3/12 (February to April, the notice projected to 18/04/2026) = 625,00;
// employee 22 of the same contract, without absences, 4/12 = 833,33. Each equals his individual
// preview, read on his own; so are the base of 22's fine, with the FGTS of his 13th advance, and
// 23's notice, with the average of his commissions.
TEST_F(PreviaRescisaoGeralTest, ACompanyReadWholeGivesEachEmployeeHisOwnYearAndDeposits) {
    for (int codigo = 21; codigo <= 29; ++codigo) Contrata(1, codigo, "2500,00", TDateTime_VEK::FromYmd(2023, 8, 1));
    db.Insert("KPX_EMP_TFALTAS", {{"BDCODEMP", 1}, {"BDCODCOL", 21}, {"BDREFFAL", 202601}});
    for (int dia = 2; dia <= 18; ++dia)
        db.Insert("KPX_EMP_TFALTAS_ITENS", {{"BDCODEMP", 1}, {"BDCODCOL", 21}, {"BDREFFAL", 202601},
                                            {"BDDATAFAL", TDateTime_VEK::FromYmd(2026, 1, dia)}, {"BDTIPOFAL", 1},
                                            {"BDTIPODESCFAL", 0}});
    // employee 22's 13th advance paid in March deposits its FGTS of 100,00 with the termination
    db.Insert("KPXF_EMP_TA13SAL", {{"BDCODEMP", 1}, {"BDCODCOL", 22}, {"BDREFA13", 202603}, {"BDFGTSA13", M("100,00")}});
    // employee 23 had commissions of 300,00 in the three months before: his notice has their average
    db.Insert("KPX_BASE_TVERBAS", {{"BDCODVER", 9500}, {"BDDESCVER", "Comissão"}, {"BDCLAVER", "0.001.0.0.9500"},
                                   {"BDTIPOCODVER", 0}, {"BDORDEMVER", 9500}, {"BDMEDIAFERVER", true}, {"BDMEDIA13VER", true}});
    for (int mes : {202512, 202601, 202602}) {
        db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", 1}, {"BDCODCOL", 23}, {"BDREFFN", mes}});
        db.Insert("KPXF_EMP_TVERBAFN", {{"BDCODEMP", 1}, {"BDCODCOL", 23}, {"BDREFFN", mes}, {"BDCODVER", 9500},
                                        {"BDVALVFN", M("300,00")}});
    }
    dialogs.Expect(TMsgDlgType::mtInformation, kSucesso);
    Roda("1");
    EXPECT_EQ(Verba(1, 21, kDecimo13), M("625,00"));
    EXPECT_EQ(Verba(1, 22, kDecimo13), M("833,33"));
    auto multa = [&](int colaborador) {
        return db.QueryValue("select BDBASEMULTAFGTS from KPXF_EMP_TFOLHANORMAL_PREV_RESC where BDCODEMP = 1 and "
                             "BDCODCOL = ?", {colaborador}).AsCurrency();
    };
    EXPECT_EQ(multa(22) - multa(24), M("100,00")) << "the advance's FGTS is his alone";
    EXPECT_GT(Verba(1, 23, kAvisoIndenizado), Verba(1, 24, kAvisoIndenizado)) << "the commissions' average is his alone";
    for (int codigo : {21, 22, 23}) {
        const auto geral = Verbas(1, codigo);
        const Currency base = multa(codigo);
        EXPECT_EQ(PeloIndividual(codigo), geral) << codigo;
        EXPECT_EQ(multa(codigo), base) << codigo;
    }
}

// A company of ten read whole, where employee 25 enjoyed his first period's vacation (30 days from
// 02/09/2024) and employee 26 was paid 2 twelfths of his 2026 13th in February (416,67): 25 owes
// less vacation than 24, who enjoyed none, and 26's termination pays only what adds to the 13th
// he had, 4/12 = 833,33 less 416,67 = 416,66. Each is the individual preview of the same data.
TEST_F(PreviaRescisaoGeralTest, ACompanyReadWholeGivesEachEmployeeHisOwnVacationsAndPaid13th) {
    for (int codigo = 21; codigo <= 29; ++codigo) Contrata(1, codigo, "2500,00", TDateTime_VEK::FromYmd(2023, 8, 1));
    db.Insert("KPX_EMP_TFERIAS", {{"BDCODEMP", 1}, {"BDCODCOL", 25}, {"BDINIPERAQUISFE", TDateTime_VEK::FromYmd(2023, 8, 1)},
                                  {"BDCODFE", 1}, {"BDINIPERGOZOFE", TDateTime_VEK::FromYmd(2024, 9, 2)},
                                  {"BDFIMPERGOZOFE", TDateTime_VEK::FromYmd(2024, 10, 1)}, {"BDQTDGOZOFE", M("30")},
                                  {"BDQTDABONOFE", M("0")}});
    db.Insert("KPXF_EMP_T13SAL", {{"BDCODEMP", 1}, {"BDCODCOL", 26}, {"BDREF13", 202612},
                                  {"BDDATAPGTO13", TDateTime_VEK::FromYmd(2026, 2, 20)}, {"BDBRAIS13", M("416,67")},
                                  {"BDBINSS13", M("416,67")}, {"BDINSS13", M("31,25")}});
    db.Insert("KPXF_EMP_TVERBA13", {{"BDCODEMP", 1}, {"BDCODCOL", 26}, {"BDREF13", 202612}, {"BDCODVER", 90510},
                                    {"BDVALV13", M("416,67")}, {"BDREFV13", M("2")}});
    dialogs.Expect(TMsgDlgType::mtInformation, kSucesso);
    Roda("1");
    EXPECT_NE(Verbas(1, 25), Verbas(1, 24));
    EXPECT_EQ(Verba(1, 24, kDecimo13), M("833,33"));
    EXPECT_EQ(Verba(1, 26, kDecimo13), M("416,66"));
    for (int codigo : {25, 26}) {
        const auto geral = Verbas(1, codigo);
        EXPECT_EQ(PeloIndividual(codigo), geral) << codigo;
    }
}

// Companies 1 and 2 previewed on 13/03/2026; Carlos is an administrator with his password.
class ExclusaoPreviaGeralTest : public PreviaRescisaoGeralTest {
protected:
    ExclusaoPreviaGeralTest() {
        EmpresaDeTeste(db, 2, "Empresa 2");
        Contrata(2, 1, "2000,00", TDateTime_VEK::FromYmd(2024, 1, 8));
        Contrata(2, 2, "2000,00", TDateTime_VEK::FromYmd(2024, 1, 8));
        Contrata(3, 1, "2000,00", TDateTime_VEK::FromYmd(2024, 1, 8));
        EmpresaDeTeste(db, 3, "Empresa 3");
        dialogs.Expect(TMsgDlgType::mtInformation, kSucesso);
        Roda("");
        CadastraUsuario(db.Context(), 9, "Carlos", true, "segredo-do-carlos", 1000);
    }
    void Autoriza(bool autoriza = true) {
        modals.On("TfrSeguranca", [=](FormDriver& s) {
            s.Fill("edUsuario", "carlos").Fill("edSenha", "segredo-do-carlos");
            s.Click(autoriza ? "btOK" : "btCancelar");
        });
    }
    int Calculadas(int empresa) {
        return Conta("select count(*) from KPXF_EMP_TFOLHANORMAL_PREV_RESC where BDCODEMP = ?", {empresa});
    }
    // The deletion of the companies typed (or chosen), confirmed and authorised as given.
    void Exclui(const std::string& empresa, std::vector<int64_t> escolhidas = {}, bool autoriza = true) {
        TfrCalcGeralPrevRescisao& tela = AbreGeral();
        FormDriver d(tela);
        DigitaGeral(d, empresa);
        if (!escolhidas.empty()) tela.SetMultiSelecao(tela.edCODEMP, std::move(escolhidas));
        dialogs.Expect(TMsgDlgType::mtConfirmation, kConfirmaExclusao, mrYes);
        Autoriza(autoriza);
        if (autoriza) dialogs.Expect(TMsgDlgType::mtInformation, "Processo de exclusão realizado com sucesso!");
        d.Click("spExcluir");
        dialogs.VerifyAllShown();
        app->DestroyComponent(&tela);
    }
};

TEST_F(ExclusaoPreviaGeralTest, OneCompanyCodeDeletesItsPreviewPayrollsOnly) {
    ASSERT_EQ(Calculadas(1), 1);
    ASSERT_EQ(Calculadas(2), 2);
    Exclui("2");
    EXPECT_EQ(modals.Runs("TfrSeguranca"), 1);
    EXPECT_EQ(Calculadas(2), 0);
    EXPECT_EQ(Conta("select count(*) from KPXF_EMP_TVERBAFN_PREV_RESC where BDCODEMP = 2"), 0);
    EXPECT_EQ(Calculadas(1), 1);
    EXPECT_EQ(Calculadas(3), 1);
    EXPECT_EQ(Conta("select count(*) from KPX_EMP_TRESCISAO_PREVIA where BDCODEMP = 2"), 2) << "the terminations stay";
    const auto log = LogGeral(2, 2);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_THAT(log.front(), HasSubstr("Exclusão geral prévia de rescisão\nColaborador(es): Todos\nData de notificação: "
                                       "13/03/2026\nCódigo rescisão: 1 Dispensa sem justa causa"));
}

TEST_F(ExclusaoPreviaGeralTest, AListOfCompaniesDeletesThoseChosen) {
    Exclui("", {1, 3});
    EXPECT_EQ(Calculadas(1), 0);
    EXPECT_EQ(Calculadas(3), 0);
    EXPECT_EQ(Calculadas(2), 2);
}

// No company chosen reaches every company: never without the administrator's authorisation.
TEST_F(ExclusaoPreviaGeralTest, NoCompanyDeletesEveryCompanyOnlyOnceAuthorised) {
    Exclui("", {}, false);
    EXPECT_EQ(modals.Runs("TfrSeguranca"), 1);
    EXPECT_EQ(Calculadas(1) + Calculadas(2) + Calculadas(3), 4) << "refused: nothing deleted";
    Exclui("");
    EXPECT_EQ(Calculadas(1) + Calculadas(2) + Calculadas(3), 0);
}

// Another reason's previews are not this deletion's.
TEST_F(ExclusaoPreviaGeralTest, TheReasonTypedSelectsThePreviewsDeleted) {
    TfrCalcGeralPrevRescisao& tela = AbreGeral();
    FormDriver d(tela);
    DigitaGeral(d, "1", "2");
    dialogs.Expect(TMsgDlgType::mtConfirmation, kConfirmaExclusao, mrYes);
    Autoriza();
    dialogs.Expect(TMsgDlgType::mtInformation, "Processo de exclusão realizado com sucesso!");
    d.Click("spExcluir");
    dialogs.VerifyAllShown();
    app->DestroyComponent(&tela);
    EXPECT_EQ(Calculadas(1), 1);
}

// An employee whose calculation fails gets the error line and nothing stored of his calculation;
// the others of the company are calculated.
TEST_F(PreviaRescisaoGeralTest, AFailedCalculationIsAnErrorLineAndStoresNothingOfHim) {
    Contrata(1, 21, "2000,00", TDateTime_VEK::FromYmd(2024, 1, 8));
    db.Insert("KPXF_EMP_TPLANLANC", {{"BDCODEMP", 1}, {"BDCODCOL", 21}, {"BDCODVER", 9999},
                                     {"BDDATALANC", TDateTime_VEK::FromYmd(2026, 3, 10)}, {"BDCOMPLANC", 202603},
                                     {"BDVALLANC", M("10")}});
    dialogs.ExpectList({"Erro no cálculo da folha (A verba 9999 informada para o colaborador não está cadastrada). "
                        "Empresa: 00001. Colaborador: 000021 - Colaborador 21.",
                        "Cálculos não gravados (empresa/colaborador): 1/21."});
    Roda("1");
    EXPECT_TRUE(Verbas(1, 21).empty());
    EXPECT_FALSE(Verbas(1, 20).empty());
}

// The general preview whose calculation of the employees given raises, as a full disk would.
class PreviaGeralComFalha : public TfrCalcGeralPrevRescisao {
public:
    PreviaGeralComFalha(TComponent* owner, std::set<int> colaboradores)
        : TfrCalcGeralPrevRescisao(owner), colaboradores_(std::move(colaboradores)) {
        // Rights and audit as the screen it stands for.
        SetPrivilegioForm(kGeral);
        FLogEventCalc->SetForm(kGeral);
    }

protected:
    void ExecutaMotor(const TColaboradorDoCalculo& atual) override {
        if (colaboradores_.count(atual.colaborador) != 0) throw Error("disco cheio");
        TfrCalcGeralPrevRescisao::ExecutaMotor(atual);
    }

private:
    std::set<int> colaboradores_;
};

// A calculation that raises stops the run after its error line: who came before him is stored, he
// and those after him are not calculated, and the run says where it stopped.
TEST_F(PreviaRescisaoGeralTest, ACalculationThatRaisesStopsTheRunAfterItsErrorLine) {
    Contrata(1, 21, "2000,00", TDateTime_VEK::FromYmd(2024, 1, 8));
    Contrata(1, 22, "2000,00", TDateTime_VEK::FromYmd(2024, 1, 8));
    auto* tela = Create<PreviaGeralComFalha>(app.get(), std::set<int>{21});
    tela->Show();
    FormDriver d(*tela);
    DigitaGeral(d, "1");
    dialogs.ExpectList({"Erro no cálculo da folha (disco cheio). Empresa: 00001. Colaborador: 000021 - Colaborador 21.",
                        "Cálculos não gravados (empresa/colaborador): 1/21.",
                        "Cálculo interrompido antes de Empresa: 00001. Colaborador: 000022 - Colaborador 22. Este e os "
                        "colaboradores seguintes não foram calculados."});
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_FALSE(Verbas(1, 20).empty());
    EXPECT_TRUE(Verbas(1, 21).empty());
    EXPECT_TRUE(Verbas(1, 22).empty());
    EXPECT_TRUE(Previa(1, 22).empty()) << "never reached";
    app->DestroyComponent(tela);
}

}  // namespace
}  // namespace
}  // namespace pm::test
