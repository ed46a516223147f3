// The FGTS Digital guide download as a person runs it against a fake robot: the company and the
// period typed, the options ticked, OK pressed, the messages answered; then the copies, the
// termination rows, the postings and the audit lines read back.
#include <zip.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "calc/individual/FolhaNormalIndividualTest.h"
#include "obligations/monthly/GuiasFGTSDigitalUnits.h"
#include "obligations/monthly/ILeitorGuiaFGTS.h"
#include "obligations/monthly/TfrProcessoFGTSDigital.h"
#include "platform/core/CpfCnpj.h"
#include "platform/core/TJsonOrdenado.h"
#include "platform/core/Texts.h"
#include "platform/veklink/TCADCERTIFICADOMGR.h"
#include "platform/vekcontrols/TCentralConferenciaImpostoTolve.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/veklink/ConfiguracaoSMTP.h"
#include "platform/ui/TProgressBar.h"
#include "platform/veklink/IUrlOpener.h"
#include "platform/vekcontrols/TfrConsultaLogEvent.h"
#include "platform/vekcontrols/TfrStatusProcesso.h"
#include "platform/vekmodule/TExecutorAutoThread.h"
#include "support/ChildProcess.h"
#include "support/ChildScreen.h"
#include "support/FakeRobot.h"
#include "support/LocalReportPortal.h"
#include "support/LocalSmtpServer.h"
#include "support/MimeRecebido.h"
#include "support/TestEngineLock.h"
#include "support/TestCertificates.h"
#include "termination/TerminationUnits.h"
#include "termination/TfrLancaRescisaoCalculo.h"

namespace pm::test {
namespace local_obligations_monthly_ProcessoFGTSDigitalTest {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

// Amounts go in as text with a comma for the decimals, so an expected value such as 11.754,47
// never passes through a floating-point literal and can be compared exactly.
Currency M(const char* text) { return Currency::Parse(text); }

// Binary mode and a whole-buffer copy give the file's bytes as they are, which the comparisons
// with guides, archives and certificates rely on. A file that cannot be opened gives an empty text
// instead of an exception, so an absent copy shows up as a failed comparison.
std::string Le(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream t;
    t << in.rdbuf();
    return t.str();
}

// The bytes of a ZIP holding these members.
std::string Zip(const fs::path& pasta, const std::vector<std::pair<std::string, std::string>>& membros) {
    // The archive is built on disk under one fixed name and then read back. The old one has to go
    // first: ZIP_EXCL makes the open fail when the file exists, and a test that scripts two
    // terminations comes here twice with the same folder.
    const fs::path arquivo = pasta / "montagem.zip";
    fs::remove(arquivo);
    int erro = 0;
    zip_t* z = zip_open(arquivo.c_str(), ZIP_CREATE | ZIP_EXCL, &erro);
    for (const auto& [nome, conteudo] : membros) {
        // The last argument 0 leaves the buffer with the caller: libzip keeps only the pointer and
        // reads the bytes when the archive is closed. The members must therefore outlive
        // zip_close, which they do because they belong to the caller's argument.
        zip_source_t* src = zip_source_buffer(z, conteudo.data(), conteudo.size(), 0);
        zip_file_add(z, nome.c_str(), src, ZIP_FL_ENC_UTF_8);
    }
    // Nothing is written to the path before this close, so the archive can only be read back after
    // it.
    zip_close(z);
    return Le(arquivo);
}

// The fixture adds to the payroll fixture what a guide run needs: two employees with a February
// payroll, the accounts for the postings, a program folder of its own, a fake robot and a company
// certificate. Terminations are saved through the real payroll and termination screens, so the run
// finds the rows those screens leave and not hand-made ones. All files go under one temporary
// folder, which is what lets a test search it for leftover keys.
class ProcessoFGTSDigitalTest : public FolhaNormalIndividualTest {
protected:
    static constexpr int kPlano = 5;

    // The order counts here: the units and rights come before any screen is opened, the folder
    // before the settings that point into it, and the company's CNPJ before the certificate issued
    // with it.
    ProcessoFGTSDigitalTest() {
        // Both packages are needed, because the termination screen saves the rows that the guide
        // screen later updates.
        for (const TPackageUnit& unit : TerminationUnits()) classes.RegisterUnit(unit);
        for (const TPackageUnit& unit : GuiasFGTSDigitalUnits()) classes.RegisterUnit(unit);
        Grant(TfrLancaRescisaoCalculo::kDireito, TPermissoes::Todas());
        Grant("TfrProcessoFGTSDigital", TPermissoes::Todas());
        Lotado();
        // employees 21 and 22: 3.000,00 since 03/10/2022, 3 years and 5 months by 13/03/2026
        for (const int codigo : {21, 22}) {
            TColaboradorContrato c = FolhaNormalFixture::Colaborador(codigo, "3000,00");
            c.admissao = TDateTime_VEK::FromYmd(2022, 10, 3);
            Grava(c);
            db.Insert("KPXF_EMP_TPREPFN", {{"BDCODEMP", 1}, {"BDCODCOL", codigo}, {"BDDATAENTRADA", TDateTime_VEK::FromYmd(2022, 10, 3)},
                                           {"BDCODCENTRO", 9}, {"BDCODTPCC", 1}});
            // February's payroll carries 240,00 of FGTS, 8 % of 3.000,00. It is one of the two
            // deposits taken off the fine base, so changing it moves the expected balances:
            // 11.754,47 - 496,00 - 240,00 = 11.018,47.
            db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", 1}, {"BDCODCOL", codigo}, {"BDREFFN", 202602}, {"BDFGTSFN", M("240,00")}});
        }
        // The statement updates the row for company 1 and reference 202001 if there is one and
        // inserts it otherwise, so it works whether or not the base fixture already made that row.
        db.Execute("update or insert into KPXF_BASE_TEMPVINC (BDCODEMP, BDREFEMP, BDCODPLANOONLINE) values (1, 202001, ?) matching "
                   "(BDCODEMP, BDREFEMP)",
                   {kPlano});
        // One account line is made per pay item, its formula being VERBA followed by the item's
        // code, so items of the payroll have a debit and a credit account to be posted to.
        db.Execute("insert into TCONF_CONTAS_ONLINE (BDCODEMP, BDSISTEMA, BDREFINICIAL, BDFORMULA, BDORDEM, BDCONTADEB, "
                   "BDCONTACRED) select 1, 2, 202001, 'VERBA' || BDCODVER, 1, 3100, 2100 from KPX_BASE_TVERBAS");
        // The totals have formulas of their own beside the pay items. MULTAFGTS is the one the
        // tests read back, through Lancado, to check the fine.
        for (const char* f : {"LIQUIDO", "FGTS", "MULTAFGTS"})
            db.Insert("TCONF_CONTAS_ONLINE", {{"BDCODEMP", 1}, {"BDSISTEMA", 2}, {"BDREFINICIAL", 202001}, {"BDFORMULA", f},
                                              {"BDORDEM", 1}, {"BDCONTADEB", 3200}, {"BDCONTACRED", 2200}});
        programa = MakeTempFolder();
        saida = programa / "guias";
        fs::create_directories(saida);
        // The program folder is the temporary one, so the certificate stores, the checking files
        // and the scheduler's "Tolve" folder are all created below it, where the tests look for
        // them and the destructor removes them.
        host.SetSetting("programa.pasta", programa.string());
        host.SetSetting("secrets.key_file", (programa / "secrets.key").string());
        host.SetSetting("robo.programa", robo.Program());
        // Today is pinned to 02/04/2026. The case of the expired certificate depends on it: a
        // validity of 2026-04-01 is one day past.
        host.SetWP_DATA_ATUAL(TDateTime_VEK::FromYmd(2026, 4, 2));
        // The digits alone are kept, because the certificate's subject and the robot's job carry
        // the number without punctuation.
        cnpj = OnlyDigits(db.QueryValue("select BDCNPJEMP from TEMPRESAS where BDCODEMP = 1").AsString());
        // The company's own CNPJ stands in the certificate's subject. This is what makes the
        // access profile come out as opMeuPerfil for company 1, and as another one for a company
        // with a different number.
        cliente = ca.IssueClient("EMPRESA DE TESTE:" + cnpj);
        // The certificate is filed under the eSocial purpose and no other, so the runs of company
        // 1 also show that this one is accepted for FGTS Digital.
        TCADCERTIFICADOMGR(db.Context(), host)
            .Grava(1, TCADCERTIFICADOMGR::kFinalidadeESocial, 0, Le(cliente.pkcs12), SecretText(cliente.password));
    }
    ~ProcessoFGTSDigitalTest() override { fs::remove_all(programa); }

    // Ctrl+Shift+R on the grid of pay items opens the termination, but the key gives nothing back,
    // so the screen is found among the payroll form's components. The reference is good only while
    // the payroll form lives. When the screen did not open, the exception stops the test here with
    // a clear reason.
    TfrLancaRescisaoCalculo& AbreRescisao(FormDriver& calculo) {
        calculo.KeyOn("sgVerbas", 'R', ssCtrl | ssShift);
        for (int i = 0; i < calculo.Form().ComponentCount(); ++i)
            if (auto* d = dynamic_cast<TfrLancaRescisaoCalculo*>(calculo.Form().Components(i))) return *d;
        throw Error("a rescisão não abriu");
    }
    // The employee's termination on 13/03/2026 with February's FGTS, entered from March's payroll and saved.
    void RescisaoGravada(const std::string& colaborador) {
        // The termination is confirmed first and the payroll's OK comes after it. The inner block
        // ends the driver of the termination screen before the payroll is used again. No dialog is
        // expected at either step.
        FormDriver calculo(Abre());
        Digita(calculo, colaborador);
        {
            FormDriver d(AbreRescisao(calculo));
            // Reason 1 is the dismissal without cause, with a fine of 40 %. Tests that need
            // another reason change BDCODPRES in the table afterwards.
            d.Fill("edDATANOTIF", "13/03/2026").Fill("edCODPRES", "1").Fill("edDATARESCISAO", "13/03/2026");
            // This tick widens the guide to February: the job then asks from 02/2026 to 03/2026,
            // and February's 240,00 is taken off the balance. A termination saved with FALSE asks
            // for 03/2026 alone.
            d.Check("ckCALCFGTSMESANT", true);
            d.Click("spConfirmar");
            dialogs.VerifyAllShown();
        }
        calculo.Click("spOK");
        dialogs.VerifyAllShown();
        calculo.Close();
    }
    // The CPF is given as the table stores it, so a comparison with the robot's job has to go
    // through OnlyDigits first.
    std::string Cpf(int colaborador) {
        return db.QueryValue("select BDCPFCOL from KPX_EMP_TCOLCON where BDCODCOL = ?", {colaborador}).AsString();
    }
    // The robot's answer for one guide of the run's folder.
    static std::string Info(int empresa, int colaborador, const std::string& cpf, int codigo, int tipo, const std::string& msg,
                            const std::string& pasta = "@PASTA@") {
        // The result is the "info" member without outer braces, so a caller can close it at once
        // or add an "exception" beside it. Success is code 0 with type 0; the portal error used
        // here is 500 with type 2. The values are pasted in unescaped, so a message holding a
        // quote or a backslash would break the JSON. The default "@PASTA@" means the run's own
        // folder, and one test passes a different path to have it refused.
        return "\"info\": {\"codEmpresa\": \"" + std::to_string(empresa) + "\", \"docEmpresa\": \"\", \"codColab\": \"" +
               std::to_string(colaborador) + "\", \"docColab\": \"" + cpf + "\", \"totalGuia\": \"1.234,56\", \"codRetorno\": \"" +
               std::to_string(codigo) + "\", \"caminhoDownload\": \"" + pasta + "\", \"msgRetorno\": \"" + msg +
               "\", \"tipoRetorno\": \"" + std::to_string(tipo) + "\"}";
    }
    // The guide of a termination and its worker file, whose line for the CPF carries the fine base.
    FakeRobot::Run GuiaRescisoria(int colaborador, const std::string& base) {
        // The file's first data line belongs to another CPF and holds 9,99. A reader that took the
        // first fine line, and not the line of this employee, would store 9,99 and fail the checks
        // of the base.
        const std::string cpf = Cpf(colaborador);
        const std::string csv = "\"CPF\";\"Nome\";\"Tipo\";\"Valor\"\r\n\"00000000191\";\"Outro\";\"Multa Rescisoria\";\"9,99\"\r\n\"" +
                                cpf + "\";\"Colaborador\";\"Multa Rescisoria\";\"" + base + "\"\r\n";
        // The month in the name is fixed, so this guide only suits terminations of March 2026. The
        // name does not tell the employee either: two guides of one script have equal file names,
        // and it is the copies that carry the employee's code.
        const std::string raiz = "1_rescisorio_202603";
        return {"{" + Info(1, colaborador, cpf, 0, 0, "") + ", \"exception\": \"None\"}",
                {{raiz + "_guia__.pdf", "%PDF-1.4 guia"},
                 {raiz + "__.zip", Zip(programa, {{"GFD_" + cpf + "_Trabalhadores.csv", csv}})},
                 {raiz + "_rel__.pdf", "%PDF-1.4 relatorio"}}};
    }
    FormDriver AbreTela() { return FormDriver(*Open<TfrProcessoFGTSDigital>()); }
    // The type of debit is picked before the dates are filled, because the screen opens in monthly
    // mode with the termination group disabled.
    static void Rescisorio(FormDriver& d) {
        d.Fill("edCODEMP", "1").Pick("cbTpDebitos", "Rescisório").Fill("edDataIni", "01/03/2026").Fill("edDataFim", "31/03/2026");
    }
    // A leftover is either a .pem file or an entry whose name starts with "Certificados_", at any
    // depth of the program folder; rfind with position 0 is the test for the start of the name.
    // The file secrets.key does not count, since it belongs to the settings and stays. If the
    // folder cannot be opened, the error code gives an empty walk and the answer is true.
    bool SemChave() const {
        std::error_code ec;
        for (const auto& e : fs::recursive_directory_iterator(programa, ec)) {
            if (e.path().extension() == ".pem" || e.path().filename().string().rfind("Certificados_", 0) == 0) return false;
        }
        return true;
    }
    // The newest entry is the one with the highest BDCODLOG. The key text has to match the stored
    // one exactly, blank after the semicolon included. An employee without an entry gives an empty
    // text.
    std::string LogRescisao(int colaborador) {
        const DbValue v = db.QueryValue("select first 1 BDTEXTO from TLOG_EVENTOS where BDTABELA = 'KPX_EMP_TRESCISAO' and "
                                        "BDDADOSPRINCIPAIS = ? order by BDCODLOG desc",
                                        {"BDCODEMP=1; BDCODCOL=" + std::to_string(colaborador)});
        return v.IsNull() ? std::string() : v.AsString();
    }
    // The amount is the sum of the postings of one formula in March 2026, so a reposting that
    // added lines without taking the old ones away would show up as a doubled fine. Without
    // postings the tests expect a zero amount.
    Currency Lancado(int colaborador, const char* formula) {
        return Valor("select sum(BDVALOR) from VW_UNION_CONS_CONTABILIZACAO_FN where BDCODEMP = 1 and BDCODCOL = ? and "
                     "BDREF = 202603 and BDFORMULA = ?",
                     {colaborador, std::string(formula)});
    }

    // These members are ready before the constructor's body runs, which takes the robot's program
    // path and the client certificate from them.
    FakeRobot robo;
    TestCertificates ca;
    // The client is kept after its certificate is stored, because tests look for its password in
    // what the robot received.
    TestCertificates::Client cliente;
    // "programa" is the root of all the files, and "saida" inside it is the folder the person
    // chooses for the copies.
    fs::path programa, saida;
    std::string cnpj;
};

// Three months asked; the second answers an error other than 755, so the third is not asked and
// the bar goes to the company's end. The first month's guide is copied under its fixed names.
TEST_F(ProcessoFGTSDigitalTest, AMonthlyRangeStopsAtAnErrorOtherThan755AndCopiesTheGuidesOfTheMonthsBefore) {
    const std::string raiz = "1_mensal_202601";
    // The third answer is a success on purpose. If the run went on after the 500 it would find a
    // good guide for March, and the count of two runs would fail.
    robo.Script({{"{" + Info(1, 0, "", 0, 0, "") + ", \"exception\": \"None\"}",
                  {{raiz + "_guia__.pdf", "%PDF guia"}, {raiz + "__.zip", "zip"}, {raiz + "_rel__.pdf", "%PDF rel"}}},
                 {"{" + Info(1, 0, "", 500, 2, "Falha no portal") + "}"},
                 {"{" + Info(1, 0, "", 0, 0, "") + "}"}});
    FormDriver d = AbreTela();
    EXPECT_EQ(d.Form().Caption(), "^Download ^GFD - ^Guia ^FGTS ^Digital");
    EXPECT_FALSE(d.Enabled("gbRescisorio"));
    EXPECT_FALSE(d.Enabled("edCODCOL"));
    // The opener notes the address and reports success, so the test can tell which guide would be
    // shown without a viewer starting.
    struct Abridor : IUrlOpener {
        std::vector<std::string> abertos;
        bool Abre(const std::string& url) override {
            abertos.push_back(url);
            return true;
        }
    } abridor;
    host.SetUrlOpener(&abridor);
    // Viewing the PDFs goes with downloading them: the tick on the download leaves the view option
    // enabled, and the lines below rely on that.
    d.Fill("edCODEMP", "1").Fill("edRefIni", "01/2026").Fill("edRefFim", "03/2026").Check("ckFGTS_Baixar", true);
    EXPECT_TRUE(d.Enabled("ckVisualizarPDFs"));
    d.Check("ckVisualizarPDFs", true).Fill("edDiretorio", saida.string());
    // Dialogs and the list of messages are answered while the click on OK is still running, so
    // they have to be announced before it. VerifyAllShown afterwards fails if one of them did not
    // come.
    dialogs.Expect(TMsgDlgType::mtInformation, "Processo concluído com erros!");
    dialogs.ExpectList({"Guia mensal processada com sucesso!", "500 - Falha no portal"});
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(robo.Runs(), 2) << "the third month is not asked";
    ASSERT_EQ(abridor.abertos.size(), 1u);
    EXPECT_THAT(abridor.abertos[0], ::testing::EndsWith("/1_mensal_202601_guia__.pdf")) << "the guide asked to be seen";
    // The host holds a plain pointer to the local opener, so it is taken back before the opener
    // goes out of scope.
    host.SetUrlOpener(nullptr);
    // Jobs are counted from 1, and there is one for each month asked: the first carries 202601 and
    // the second 202602.
    const TJsonOrdenado job = TJsonOrdenado::Parse(robo.Job(1));
    EXPECT_EQ(job.Text("rotina"), "fgts_digital");
    EXPECT_EQ(job.Text("refEmissao"), "202601");
    EXPECT_EQ(job.Text("refIni"), "01/2026");
    EXPECT_EQ(job.Text("tipoDebito"), "mensal");
    EXPECT_EQ(job.Text("docEmpresa"), cnpj);
    EXPECT_EQ(job.Text("perfilAcesso"), "opMeuPerfil") << "the certificate is the company's own";
    EXPECT_THAT(job.Text("subjectCertificado"), HasSubstr("EMPRESA DE TESTE:" + cnpj));
    EXPECT_EQ(job.Text("codColaborador"), "");
    EXPECT_EQ(TJsonOrdenado::Parse(robo.Job(2)).Text("refEmissao"), "202602");
    EXPECT_THAT(robo.CertificatesSeen(1), HasSubstr(".pem")) << "the robot found the certificate in the run's store";
    // The copy's name is the company in six digits and the month as year and month, so company 1
    // in January gives 000001_202601. The archive keeps that name, and the report adds "_rel".
    EXPECT_EQ(Le(saida / "000001_202601.pdf"), "%PDF guia");
    EXPECT_EQ(Le(saida / "000001_202601.zip"), "zip");
    EXPECT_EQ(Le(saida / "000001_202601_rel.pdf"), "%PDF rel");
    EXPECT_FALSE(fs::exists(saida / "000001_202601_rel_consignado.pdf")) << "a companion that is not there is skipped";
    // The checking module's copies lie in a folder per company and month, so their names leave the
    // company out.
    const fs::path modulo = programa / "conferenciaFGTS" / "E000001" / "202601";
    EXPECT_EQ(Le(modulo / "202601.zip"), "zip");
    EXPECT_EQ(Le(modulo / "202601_rel.pdf"), "%PDF rel");
    EXPECT_FALSE(fs::exists(modulo / "202601.pdf")) << "the guide itself only in the chosen folder";
    // The range has three months and so the maximum is 3. Only two were asked, yet the bar must
    // stand at 3: the stop at the error moves it to the end of the company.
    const auto& barra = d.Get<TProgressBar>("pbProgresso");
    EXPECT_EQ(barra.Position(), barra.Max());
    EXPECT_EQ(barra.Max(), 3);
    EXPECT_TRUE(SemChave()) << "no key outlives the run";
    EXPECT_THAT(robo.Everything(), Not(HasSubstr(cliente.password)));
    EXPECT_EQ(Conta("select count(*) from KPX_EMP_TRESCISAO where BDORIGEMVALFGTS = 1"), 0) << "monthly guides touch no termination";
    d.Close();
}

// Two employees' terminations in one run: each gets the fine base of its own line of the worker
// file, the balance (base less the month's 496,00 and February's 240,00), its postings and its
// audit line. Employee 21 is dismissed without cause (40 %: 4.701,79 on 11.754,47), employee 22
// leaves by the agreement of CLT art. 484-A (20 %: 2.400,00 on 12.000,00).
TEST_F(ProcessoFGTSDigitalTest, ATerminationRunOfTwoEmployeesUpdatesEachBaseBalanceFineAndAuditLine) {
    RescisaoGravada("21");
    RescisaoGravada("22");
    // Reason 10 is written straight to the table after the payroll was saved under reason 1. The
    // fine of 20 % can therefore only come from the reposting that the guide run does.
    db.Execute("update KPX_EMP_TRESCISAO set BDCODPRES = 10 where BDCODCOL = 22");
    // The answers are handed out in the order of the runs, so the run has to ask for employee 21
    // before 22. In the other order the CPFs of the worker files would not fit.
    robo.Script({GuiaRescisoria(21, "11.754,47"), GuiaRescisoria(22, "12.000,00")});
    FormDriver d = AbreTela();
    Rescisorio(d);
    EXPECT_TRUE(d.Enabled("edDataIni")) << "two employees: the dates stay open";
    d.Check("ckFGTS_Baixar", true).Fill("edDiretorio", saida.string());
    // Each termination whose base changes is posted again and says so in its own dialog; the
    // dialog of the whole run follows after both.
    dialogs.Expect(TMsgDlgType::mtInformation, "Recontabilização finalizada com sucesso!");
    dialogs.Expect(TMsgDlgType::mtInformation, "Recontabilização finalizada com sucesso!");
    dialogs.Expect(TMsgDlgType::mtInformation, "Processo concluído com sucesso!");
    dialogs.ExpectList({"Guia rescisória processada com sucesso!", "Guia rescisória processada com sucesso!"});
    d.Click("spOK");
    dialogs.VerifyAllShown();
    ASSERT_EQ(robo.Runs(), 2);
    const TJsonOrdenado job = TJsonOrdenado::Parse(robo.Job(1));
    EXPECT_EQ(job.Text("tipoDebito"), "rescisorio");
    EXPECT_EQ(job.Text("codColaborador"), "21");
    EXPECT_EQ(job.Text("cpfColaborador"), OnlyDigits(Cpf(21)));
    EXPECT_EQ(job.Text("refIni"), "02/2026") << "the previous month's FGTS goes with the termination";
    EXPECT_EQ(job.Text("refFim"), "03/2026");
    EXPECT_EQ(job.Text("vencimentoGuia"), "");

    // The base is stored as the file gives it, and the deposits are taken off the balance alone:
    // 496,00 + 240,00 = 736,00, so 11.754,47 leaves 11.018,47 and 12.000,00 leaves 11.264,00.
    EXPECT_EQ(Valor("select BDBASEMULTAFGTS from KPX_EMP_TRESCISAO where BDCODCOL = 21"), M("11.754,47"));
    EXPECT_EQ(Valor("select BDSALDOFGTS from KPX_EMP_TRESCISAO where BDCODCOL = 21"), M("11.018,47"));
    // The value 1 marks a base that came from a guide. Other tests count this mark to show that a
    // termination was left alone.
    EXPECT_EQ(Conta("select BDORIGEMVALFGTS from KPX_EMP_TRESCISAO where BDCODCOL = 21"), 1);
    // The fine is taken on the whole base and not on the balance: 40 % of 11.754,47 is 4.701,788,
    // rounded to 4.701,79.
    EXPECT_EQ(Lancado(21, "MULTAFGTS"), M("4.701,79"));
    EXPECT_EQ(Valor("select BDBASEMULTAFGTS from KPX_EMP_TRESCISAO where BDCODCOL = 22"), M("12.000,00"));
    EXPECT_EQ(Valor("select BDSALDOFGTS from KPX_EMP_TRESCISAO where BDCODCOL = 22"), M("11.264,00"));
    EXPECT_EQ(Lancado(22, "MULTAFGTS"), M("2.400,00"));
    // The termination had no base before, so the entry says "inserido" and gives one value. The
    // second run below, with a different base, has to say "alterado" and give both.
    EXPECT_EQ(LogRescisao(21), "*** Valores para fins rescisórios ***\nValor da base para fins rescisórios inserido automaticamente "
                               "pela guia GFD:\nVALOR: 11.754,47");
    EXPECT_EQ(LogRescisao(22), "*** Valores para fins rescisórios ***\nValor da base para fins rescisórios inserido automaticamente "
                               "pela guia GFD:\nVALOR: 12.000,00");
    // A termination's copies have the employee's code in nine digits between the company and the
    // month, which keeps two employees of one month apart.
    const std::string c9 = "000000021_202603";
    EXPECT_EQ(Le(saida / ("000001_" + c9 + ".pdf")), "%PDF-1.4 guia");
    EXPECT_TRUE(fs::exists(programa / "conferenciaFGTS" / "E000001" / "202603" / (c9 + ".zip")));
    EXPECT_TRUE(SemChave());

    // the same guide again with another base: an alteration from the old value
    robo.Script({GuiaRescisoria(21, "12.500,00")});
    // Filling the employee makes the screen look up his termination at once, so its date can be
    // read on the next lines before OK is pressed.
    d.Fill("edCODCOL", "21");
    EXPECT_FALSE(d.Enabled("edDataIni")) << "one employee: the dates are his termination's";
    EXPECT_EQ(d.Text("edDataIni"), "13/03/2026");
    dialogs.Expect(TMsgDlgType::mtInformation, "Recontabilização finalizada com sucesso!");
    dialogs.Expect(TMsgDlgType::mtInformation, "Processo concluído com sucesso!");
    dialogs.ExpectList({"Guia rescisória processada com sucesso!"});
    d.Click("spOK");
    dialogs.VerifyAllShown();
    // The fine of 40 % on 12.500,00 replaces the 4.701,79 of the first run. Had the old posting
    // stayed, the sum would be 9.701,79.
    EXPECT_EQ(Lancado(21, "MULTAFGTS"), M("5.000,00"));
    EXPECT_EQ(LogRescisao(21), "*** Valores para fins rescisórios ***\nValor da base para fins rescisórios alterado automaticamente "
                               "pela guia GFD:\nDE: R$ 11.754,47 PARA: R$ 12.500,00");
    d.Close();
}

// A guide whose worker file comes in an archive that expands past the FGTS Digital import's 32 MB
// (three reports of 12 MB): the base is not taken from it, and the person is told why.
TEST_F(ProcessoFGTSDigitalTest, AWorkerFileArchiveOverTheLimitUpdatesNoBase) {
    RescisaoGravada("21");
    FakeRobot::Run guia = GuiaRescisoria(21, "11.754,47");
    const std::string cpf = Cpf(21);
    std::string csv = "\"CPF\";\"Nome\";\"Tipo\";\"Valor\"\r\n\"" + cpf + "\";\"Colaborador\";\"Multa Rescisoria\";\"11.754,47\"\r\n";
    // The padding takes the text to 12 MB, which is below the limit of 32 MB, while the three
    // members together make 36 MB. Blanks compress to almost nothing, so the archive on disk stays
    // small and only the expanded size can give it away.
    csv.resize(12u << 20, ' ');
    // The entry replaces the archive that GuiaRescisoria had put under this same name, so the name
    // has to follow the one built there. The member names differ only in their first letter, and
    // each one would count as this employee's worker file.
    guia.files["1_rescisorio_202603__.zip"] = Zip(programa, {{"A_" + cpf + "_Trabalhadores.csv", csv},
                                          {"B_" + cpf + "_Trabalhadores.csv", csv},
                                          {"C_" + cpf + "_Trabalhadores.csv", csv}});
    robo.Script({guia});
    FormDriver d = AbreTela();
    Rescisorio(d);
    d.Fill("edCODCOL", "21");
    d.Check("ckFGTS_Baixar", true).Fill("edDiretorio", saida.string());
    // The guide itself was fetched and is reported as processed; it is the refused base that turns
    // the run into one with errors. No reposting dialog is expected.
    dialogs.Expect(TMsgDlgType::mtInformation, "Processo concluído com erros!");
    dialogs.ExpectList({"Guia rescisória processada com sucesso!",
                        "O arquivo 000000021_202603.zip excede o limite de 32 MB descompactados: a base do FGTS não foi "
                        "atualizada."});
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Conta("select count(*) from KPX_EMP_TRESCISAO where BDCODCOL = 21 and BDORIGEMVALFGTS = 1"), 0);
    EXPECT_EQ(Lancado(21, "MULTAFGTS"), Currency()) << "no fine posted from the refused file";
    d.Close();
}

// What the checks refuse before any robot run, each with its message, and the run's store gone.
TEST_F(ProcessoFGTSDigitalTest, TheChecksRefuseARunWithTheirMessages) {
    // Each case starts from a filled form that would be accepted, and "prepara" spoils it in one
    // respect. "lista" holds the messages of the run's list and "dialogos" the texts of the
    // information boxes; an empty one means that nothing of that kind is expected.
    struct Caso {
        const char* nome;
        std::function<void(FormDriver&)> prepara;
        std::vector<std::string> lista;
        std::vector<std::string> dialogos;
    };
    // The last three cases change the same certificate row and are not undone, so their order
    // counts: it expires, then gets a validity of 2027 again so that only its lost PFX is at
    // fault, and is finally deleted.
    const std::vector<Caso> casos = {
        {"start after end", [](FormDriver& d) { d.Fill("edRefIni", "03/2026").Fill("edRefFim", "01/2026"); }, {},
         {"A referência inicial deve ser menor ou igual a final!"}},
        {"no option", [](FormDriver& d) { d.Check("ckFGTS_Baixar", false); }, {"Deve ser selecionada uma das opções:  -Download   -Publicar no Vek Report   -Enviar por e-mail"},
         {"Processo não realizado!"}},
        {"no folder", [this](FormDriver& d) { d.Fill("edDiretorio", (saida / "falta").string()); }, {"O diretório informado não existe!"}, {}},
        {"portal alone, the company not on it", [](FormDriver& d) { d.Check("ckFGTS_Baixar", false).Check("ckFGTS_VEKReport", true); },
         {"Empresa não está configurada para usar o Vek Report! Portanto não realizado o envio!"}, {}},
        {"expired", [this](FormDriver&) { db.Execute("update KPX_EMP_TCERTIFICADO set BDVALIDADE = '2026-04-01'"); },
         {"O certificado digital vinculado para o eSocial desta empresa encontra-se vencido, verifique!"}, {}},
        {"no PFX", [this](FormDriver&) { db.Execute("update KPX_EMP_TCERTIFICADO set BDVALIDADE = '2027-01-01', BDPFXBASE64 = null"); },
         {"Certificado digital vinculado a empresa, não encontrado, é necessário o arquivo PFX para instalação!"}, {}},
        {"none", [this](FormDriver&) { db.Execute("delete from KPX_EMP_TCERTIFICADO"); },
         {"Empresa não possui certificado digital vinculado para o eSocial, verifique!"}, {}},
    };
    // The child ends at once and the parent waits for it, which gives a process number whose
    // process has finished. A store named after it looks like one left by a dead run.
    const pid_t morto = ::fork();
    // _exit leaves without running exit handlers or flushing buffers, so the child does not repeat
    // output or cleanup that belongs to the test process.
    if (morto == 0) ::_exit(0);
    ::waitpid(morto, nullptr, 0);
    // The store's name carries the number of the process that made it and a time. It is placed
    // before the loop, so the first case already has to clear it, although its run is refused.
    const fs::path abandonada = programa / "temp" / ("Certificados_" + std::to_string(morto) + "_20260101000000");
    fs::create_directories(abandonada);
    fs::permissions(abandonada, fs::perms::owner_all);
    std::ofstream(abandonada / "ABC.pem") << "chave";
    for (const Caso& c : casos) {
        FormDriver d = AbreTela();
        d.Fill("edCODEMP", "1").Fill("edRefIni", "01/2026").Fill("edRefFim", "01/2026").Check("ckFGTS_Baixar", true);
        d.Fill("edDiretorio", saida.string());
        c.prepara(d);
        for (const std::string& t : c.dialogos) dialogs.Expect(TMsgDlgType::mtInformation, t);
        // A case without list items announces no list, since a refusal such as the reversed
        // references shows its dialog alone.
        if (!c.lista.empty()) dialogs.ExpectList(c.lista);
        d.Click("spOK");
        dialogs.VerifyAllShown();
        EXPECT_EQ(robo.Runs(), 0) << c.nome;
        EXPECT_TRUE(SemChave()) << c.nome << ": also the store a dead run left";
        d.Close();
    }
}

TEST_F(ProcessoFGTSDigitalTest, OneEmployeeWithoutATerminationKeepsTheDatesOpenAndAReasonWithoutGuideIsSkipped) {
    FormDriver d = AbreTela();
    // Choosing the termination type turns the monthly group off and leaves its reference empty.
    // The dates of the termination group are not filled yet.
    d.Fill("edCODEMP", "1").Pick("cbTpDebitos", "Rescisório");
    EXPECT_FALSE(d.Enabled("gbMensal"));
    EXPECT_EQ(d.Text("edRefIni"), "");
    // The message comes from filling the employee and not from OK, so it is announced before the
    // field is typed. The blank at the end belongs to the expected text.
    dialogs.Expect(TMsgDlgType::mtInformation, "Não há lançamento de rescisão para o colaborador selecionado! ");
    d.Fill("edCODCOL", "21");
    dialogs.VerifyAllShown();
    EXPECT_TRUE(d.Enabled("edDataIni"));
    d.Close();

    RescisaoGravada("21");
    db.Execute("update KPX_EMP_TRESCISAO set BDCODPRES = 3 where BDCODCOL = 21");  // a resignation deposits no rescission FGTS
    FormDriver r = AbreTela();
    // This time no employee is typed: the termination is found by the date range, and the check of
    // its reason happens during the run. The refusal is an inconsistency and not an error, and the
    // closing message says so.
    Rescisorio(r);
    r.Check("ckFGTS_Baixar", true).Fill("edDiretorio", saida.string());
    dialogs.Expect(TMsgDlgType::mtInformation, "Processo concluído com inconsistências!");
    dialogs.ExpectList({"O motivo de rescisão desse colaborador não gera guia GFD rescisória."});
    r.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(robo.Runs(), 0);
    r.Close();
}

// A robot that hangs is stopped at its time limit and the run says so; one that names a folder
// outside its run has nothing read there; a run that fails midway and an unattended run leave no
// key behind.
// A guide's bytes as a PDF has them: what a text reading would change.
constexpr char kPdfBinarioTexto[] = "%PDF-1.7\r\n%\xE2\xE3\xCF\xD3\r\n\0\x01\xFF stream";
// The length is taken from the array, because building the string from the pointer would stop at
// the zero byte in the middle. One is taken off for the terminator that the compiler adds.
const std::string kPdfBinario(kPdfBinarioTexto, sizeof kPdfBinarioTexto - 1);

TEST_F(ProcessoFGTSDigitalTest, AHangingRobotIsStoppedAndNoRunLeavesAKeyOrReadsOutsideItsFolder) {
    // The first scripted robot hangs for 30 seconds against a limit of 1, so the interruption is
    // certain and the test still ends quickly.
    host.SetSetting("robo.tempo_limite_segundos", "1");
    const fs::path fora = programa / "fora";
    fs::create_directories(fora);
    // The file has exactly the name the run looks for in February. If the folder named by the
    // robot were read, it would end up as 000001_202602.pdf, and the check below would find it.
    std::ofstream(fora / "1_mensal_202602_guia__.pdf") << "de outro lugar";
    // The four answers serve three presses of OK: two months in the first run, then one month in
    // each of the next two.
    robo.Script({{"", {}, 30},
                 {"{" + Info(1, 0, "", 0, 0, "", fora.string()) + "}"},
                 {"{" + Info(1, 0, "", 0, 0, "") + "}", {{"1_mensal_202603_guia__.pdf", "%PDF"}}},
                 {"{" + Info(1, 0, "", 0, 0, "") + "}", {{"1_mensal_202604_guia__.pdf", kPdfBinario}}}});
    FormDriver d = AbreTela();
    d.Fill("edCODEMP", "1").Fill("edRefIni", "01/2026").Fill("edRefFim", "02/2026").Check("ckFGTS_Baixar", true);
    d.Fill("edDiretorio", saida.string());
    // A robot stopped at its limit does not end the range, unlike the portal's error 500: February
    // is asked after January's failure, and its refused folder is told after its success.
    dialogs.Expect(TMsgDlgType::mtInformation, "Processo concluído com erros!");
    dialogs.ExpectList({"O robô de navegação não terminou em 1 segundo e foi interrompido. Tente novamente mais tarde!",
                        "Guia mensal processada com sucesso!",
                        "A pasta informada pelo robô para a guia está fora da pasta desta execução e não foi lida: " + fora.string()});
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_FALSE(fs::exists(saida / "000001_202602.pdf")) << "nothing read outside the run's folder";
    EXPECT_TRUE(SemChave());

    // a copy that cannot be written (a folder holds its name) fails the run in the middle
    d.Fill("edRefIni", "03/2026").Fill("edRefFim", "03/2026");
    // A folder that is not empty cannot be replaced by a file, so the copy fails after the robot
    // has delivered the guide, when the run's certificate store already exists.
    fs::create_directories(saida / "000001_202603.pdf" / "x");
    dialogs.Expect(TMsgDlgType::mtInformation, "Processo concluído com erros!");
    // The items are compared by their start, which leaves the rest of the write error's text open.
    dialogs.ExpectListStart({"Guia mensal processada com sucesso!", "Não foi possível gravar"});
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_TRUE(SemChave()) << "a failed run";

    // unattended: no dialog, the messages are the run's occurrences
    auto& tela = dynamic_cast<TfrProcessoFGTSDigital&>(d.Form());
    // From here the screen works as it does under the scheduler. No dialog is announced, and the
    // run has to come to its end without an answer from anybody.
    tela.SetAutomatico(true);
    d.Fill("edRefIni", "04/2026").Fill("edRefFim", "04/2026");
    d.Click("spOK");
    // The count goes on over the scripts and presses of the whole test: two, one and one make
    // four.
    EXPECT_EQ(robo.Runs(), 4);
    EXPECT_TRUE(fs::exists(saida / "000001_202604.pdf"));
    EXPECT_TRUE(SemChave()) << "an unattended run";
    // the run, filed in the checking centre under its reference, with its guide byte for byte
    // under its key (a guide that shows no due date: zeros)
    const std::string chave =
        "U000000000000GFDM260400000000000000000000000000000000__________0000001234560000000__0000012345600000000";
    // The assertion stops the test here when the filing is not there, since the next query takes
    // its order number from that row.
    ASSERT_EQ(db.QueryValue("select count(*) from KQX_EMP_TCONFERENCIA_FOLHA where BDCODEMP = 1 and BDCODAUTOTHREAD = 42 "
                            "and BDREFPROC = 202604").AsInt32(), 1);
    const int ordem = db.QueryValue("select BDORDEMPROC from KQX_EMP_TCONFERENCIA_FOLHA where BDCODAUTOTHREAD = 42").AsInt32();
    // Reading by company, order number and key has to give back the CRLFs, the zero byte and the
    // bytes above 127, which would be changed if the guide were treated as text on its way into
    // the table or out of it.
    EXPECT_EQ(TCentralConferenciaImpostoTolve::LerArquivo(db.Context(), 1, ordem, chave), kPdfBinario);
    EXPECT_EQ(db.QueryValue("select count(*) from KQX_EMP_TCONF_IMPOSTO_INCO").AsInt32(), 0) << "a run without errors";
    EXPECT_TRUE(fs::exists(programa / "TEMP" / "VEKReport" / (chave + ".pdf")));
    EXPECT_THAT(robo.Everything(), Not(HasSubstr(cliente.password)));
    d.Close();
}

// The company's e-mail and the office's copy, each with its own attachment of the guide's very
// bytes under the name of the reference, and the subjects and bodies the company and the office
// read; without SMTP settings, or without the company's address, nothing is sent and it is said.
TEST_F(ProcessoFGTSDigitalTest, TheGuideGoesToTheCompanyAndToTheOfficeEachWithItsOwnAttachment) {
    // Each press of OK uses up one answer, so the robot is scripted again before each of the three
    // runs. The month goes into the file's name and has to match the reference typed.
    const auto roboMensal = [this](const std::string& ref) {
        robo.Script({{"{" + Info(1, 0, "", 0, 0, "") + "}", {{"1_mensal_" + ref + "_guia__.pdf", kPdfBinario}}}});
    };
    roboMensal("202603");
    test::TestCertificates certificados;
    // The server speaks STARTTLS with a certificate of this test's own authority. The setting
    // "https.ca_file" below makes the sender accept it. The certificates are declared first and so
    // outlive the server.
    test::LocalSmtpServer servidor(certificados, test::LocalSmtpServer::Modo::StartTls);
    servidor.Credenciais("folha@escritorio.com.br", "senha-smtp-9");
    host.SetSetting("secrets.key_file", (programa / "secrets.key").string());
    host.SetSetting("https.ca_file", certificados.CaFile().string());
    TDadosSMTP conta;
    conta.servidor = "localhost";
    // The port is asked from the server after it has started, since the test does not fix one.
    conta.porta = servidor.Porta();
    conta.usuario = "folha@escritorio.com.br";
    conta.senha = SecretText("senha-smtp-9");
    conta.remetente = "folha@escritorio.com.br";
    ConfiguracaoSMTP::Grava(db.Context(), host, ConfiguracaoSMTP::kSistemaFolha, conta);
    db.Execute("update TEMPRESAS_REF set BDEMAILEMP = 'financeiro@empresa.com.br' where BDCODEMP = 1");
    // The name in the messages is the one of the company's latest reference row, so the expected
    // text is read in that same order.
    const std::string nome = db.QueryValue("select first 1 BDNOMEMP from TEMPRESAS_REF where BDCODEMP = 1 order by BDREFEMP desc").AsString();

    FormDriver d = AbreTela();
    auto& tela = dynamic_cast<TfrProcessoFGTSDigital&>(d.Form());
    // The office's address is set on the form object and not typed in a field, and it must be
    // there before OK is pressed.
    tela.FUsaEmailEscritorio = true;
    tela.FEmailEscritorio = "contato@escritorio.com.br";
    // Only the e-mail is ticked, so no folder is asked for: the guide goes from the run's folder
    // into the attachment.
    d.Fill("edCODEMP", "1").Fill("edRefIni", "03/2026").Fill("edRefFim", "03/2026").Check("ckFGTS_Email", true);
    dialogs.Expect(TMsgDlgType::mtInformation, "Processo concluído com sucesso!");
    dialogs.ExpectList({"Guia mensal processada com sucesso!"});
    d.Click("spOK");
    dialogs.VerifyAllShown();
    const auto recebidas = servidor.Mensagens();
    ASSERT_EQ(recebidas.size(), 2u);
    // The colon and the slash of "Referência: 03/2026", which the subject keeps, are underscores
    // in the attachment's name.
    const std::string anexo = "FGTS_Digital_Referência_ 03_2026.pdf";
    EXPECT_EQ(recebidas[0].para, std::vector<std::string>{"financeiro@empresa.com.br"});
    EXPECT_EQ(test::CabecalhoMime(recebidas[0].dados, "Subject"), "Guia Mensal FGTS Digital Referência: 03/2026");
    EXPECT_EQ(test::TextoMime(recebidas[0].dados),
              "Prezado(a) " + nome + ".\r\nSegue anexo a guia Mensal do FGTS Digital, referência 03/2026.");
    EXPECT_EQ(test::AnexoMime(recebidas[0].dados, anexo), kPdfBinario);
    EXPECT_EQ(recebidas[1].para, std::vector<std::string>{"contato@escritorio.com.br"});
    // The subject is compared in full, with the two blanks before "Empresa".
    EXPECT_EQ(test::CabecalhoMime(recebidas[1].dados, "Subject"),
              "Guia Mensal FGTS Digital  Empresa: " + nome + " Referência: 03/2026");
    EXPECT_EQ(test::TextoMime(recebidas[1].dados), "Prezado(a) Escritório.\r\nSegue anexo a guia Mensal do FGTS Digital, "
                                                   "referência 03/2026 da empresa " + nome + ".");
    EXPECT_EQ(test::AnexoMime(recebidas[1].dados, anexo), kPdfBinario);

    // the company without an address: the office still gets its copy
    db.Execute("update TEMPRESAS_REF set BDEMAILEMP = null where BDCODEMP = 1");
    roboMensal("202603");
    // A company without an address is told in the list, but the run still counts as a success, in
    // contrast to the absent SMTP settings further down.
    dialogs.Expect(TMsgDlgType::mtInformation, "Processo concluído com sucesso!");
    dialogs.ExpectList({"Guia mensal processada com sucesso!",
                        "E-mail não cadastrado para a empresa 1, o e-mail não será enviado..."});
    d.Click("spOK");
    dialogs.VerifyAllShown();
    // The server keeps what it received earlier, so two messages and the office's new copy make
    // three.
    EXPECT_EQ(servidor.Mensagens().size(), 3u);

    // no SMTP settings: nothing is sent, and the run says where to set them
    ConfiguracaoSMTP::Exclui(db.Context(), ConfiguracaoSMTP::kSistemaFolha);
    tela.FUsaEmailEscritorio = false;
    roboMensal("202603");
    dialogs.Expect(TMsgDlgType::mtInformation, "Processo concluído com erros!");
    dialogs.ExpectList({"Guia mensal processada com sucesso!",
                        "Não foi encontrada uma configuração de SMTP pro módulo Folha ou Zorel, o e-mail não será enviado. Para "
                        "que o processo funcione corretamente, é necessário que haja uma configuração em um desses locais. Por "
                        "favor, acesse \"Configurações / SMTP\" e configure."});
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(servidor.Mensagens().size(), 3u);
    // The account's password must not appear in any dialog shown during the test, the failing run
    // included.
    for (const auto& visto : dialogs.History()) EXPECT_THAT(visto.text, Not(HasSubstr("senha-smtp-9")));
    d.Close();
}

// The person presses Cancel while the server keeps the company's e-mail waiting: that e-mail and
// the office's copy are told cancelled, nothing reaches the server, and the run ends as cancelled,
// not as a success.
TEST_F(ProcessoFGTSDigitalTest, ACancelWhileTheServerIsWaitedForStopsTheEMailsAndTheRunIsNotASuccess) {
    robo.Script({{"{" + Info(1, 0, "", 0, 0, "") + "}", {{"1_mensal_202603_guia__.pdf", kPdfBinario}}}});
    test::TestCertificates certificados;
    test::LocalSmtpServer servidor(certificados, test::LocalSmtpServer::Modo::StartTls);
    // The delay is far longer than the test should take, so the run can only go on through the
    // cancel and not because the server answered in the end.
    servidor.DemoraDados(std::chrono::seconds(30));
    host.SetSetting("https.ca_file", certificados.CaFile().string());
    TDadosSMTP conta;
    conta.servidor = "localhost";
    conta.porta = servidor.Porta();
    conta.remetente = "folha@escritorio.com.br";
    ConfiguracaoSMTP::Grava(db.Context(), host, ConfiguracaoSMTP::kSistemaFolha, conta);
    db.Execute("update TEMPRESAS_REF set BDEMAILEMP = 'financeiro@empresa.com.br' where BDCODEMP = 1");

    FormDriver d = AbreTela();
    auto& tela = dynamic_cast<TfrProcessoFGTSDigital&>(d.Form());
    tela.FUsaEmailEscritorio = true;
    tela.FEmailEscritorio = "contato@escritorio.com.br";
    d.Fill("edCODEMP", "1").Fill("edRefIni", "03/2026").Fill("edRefFim", "03/2026").Check("ckFGTS_Email", true);
    // the person's Cancel, once the server holds the first e-mail
    app->SetHostPump([&] {
        // The pump runs while the screen waits. It presses Cancel only when the server has been
        // asked to take a message, the status window exists and the cancel was not given yet;
        // without the last condition the button would be pressed at each turn of the pump.
        if (servidor.PedidosDados() > 0 && tela.FStatus != nullptr && !tela.FStatus->Cancelado())
            FormDriver(*tela.FStatus).Click("btCancelar");
    });
    // Two items are expected, one for the company's message that was interrupted and one for the
    // office's copy that was not begun.
    dialogs.ExpectList({"Guia mensal processada com sucesso!", "Envio de e-mail cancelado.", "Envio de e-mail cancelado."});
    dialogs.Expect(TMsgDlgType::mtInformation, "Processo cancelado pelo usuário!");
    d.Click("spOK");
    // The pump refers to local variables of this test, so it is taken away before they are
    // destroyed.
    app->SetHostPump(nullptr);
    dialogs.VerifyAllShown();
    EXPECT_TRUE(servidor.Mensagens().empty());
    EXPECT_EQ(servidor.PedidosDados(), 1) << "the office's copy was not tried after the cancel";
    for (const auto& visto : dialogs.History()) EXPECT_NE(visto.text, "Processo concluído com sucesso!");
    // The search text repeats the spelling that the program writes into the entry; with another
    // spelling the query would find nothing.
    const std::string auditoria =
        db.QueryValue("select first 1 BDTEXTO from TLOG_EVENTOS where BDTEXTO containing 'Envio de e-mail - Donwload' "
                      "order by BDCODLOG desc")
            .AsString();
    EXPECT_THAT(auditoria, HasSubstr("Envio de e-mail cancelado."));
    d.Close();
}

// The scheduler's task fetches the month's guide unattended: into the program's "Tolve" folder,
// filed in the checking centre with the guide byte for byte, no certificate left; values it cannot
// take, and a run the screen refuses, fail the task with the reason and file nothing.
TEST_F(ProcessoFGTSDigitalTest, TheScheduledTaskFetchesTheMonthsGuideIntoTheCentreAndFailsWithTheScreensReasons) {
    // Success and failure both become a text, so a test can compare the reason as easily as the
    // good end. A mistake in the JSON itself would come out the same way, as it is parsed inside
    // the try.
    const auto tarefa = [this](const char* valores) -> std::string {
        try {
            TExecutorAutoThread::Executa(*app, "TAutoThreadDownloadFGTSDigital", nlohmann::ordered_json::parse(valores));
        } catch (const std::exception& e) {
            return e.what();
        }
        return "ok";
    };
    // The filings are counted without looking at the month, so a filing made by the refused run
    // for 202604 would be noticed as well.
    const auto centro = [this] { return db.QueryValue("select count(*) from KQX_EMP_TCONFERENCIA_FOLHA where BDCODAUTOTHREAD = 42").AsInt32(); };
    // the values are checked before the task starts, each mistake named
    EXPECT_THAT(tarefa(R"({"cod_empresa": 1, "referencia": "13/2026"})"),
                ::testing::HasSubstr("\"referencia\" (Competência da tarefa) espera uma competência AAAAMM ou \"MM/AAAA\", não \"13/2026\""));
    EXPECT_THAT(tarefa(R"({"cod_empresa": "um", "referencia": 202603})"),
                ::testing::HasSubstr("\"cod_empresa\" (Empresa da tarefa) espera um número inteiro, não \"um\""));
    EXPECT_EQ(robo.Runs(), 0);

    robo.Script({{"{" + Info(1, 0, "", 0, 0, "") + "}", {{"1_mensal_202603_guia__.pdf", kPdfBinario}}}});
    // The month is given here as the number 202603. The rejected "13/2026" had an accepted form,
    // but a month that does not exist.
    EXPECT_EQ(tarefa(R"({"cod_empresa": 1, "referencia": 202603})"), "ok");
    EXPECT_EQ(robo.Runs(), 1);
    // Nobody chooses a folder in an unattended run, so the guide goes to "Tolve" under the program
    // folder, with the name that a monthly copy has in the chosen folder.
    EXPECT_EQ(Le(programa / "Tolve" / "000001_202603.pdf"), kPdfBinario);
    EXPECT_EQ(db.QueryValue("select count(*) from KQX_EMP_TCONFERENCIA_FOLHA where BDCODEMP = 1 and BDCODAUTOTHREAD = 42 "
                            "and BDREFPROC = 202603").AsInt32(), 1);
    EXPECT_EQ(db.QueryValue("select count(*) from KQX_EMP_TCONFERENCIA_IMP_ARQ").AsInt32(), 1);
    EXPECT_TRUE(SemChave());
    EXPECT_EQ(app->ComponentCount(), 0) << "the screen is freed";
    dialogs.VerifyAllShown();  // nothing was shown

    // the company's certificate gone: the screen refuses, the task says why, nothing more filed
    db.Execute("delete from KPX_EMP_TCERTIFICADO");
    // The robot gets no new script, because the refusal has to come before it is started; its
    // count stays at 1.
    const std::string recusa = tarefa(R"({"cod_empresa": 1, "referencia": 202604})");
    EXPECT_NE(recusa, "ok");
    // The first letter is left out so that the text is found whether the message writes it large
    // or small.
    EXPECT_THAT(recusa, HasSubstr("ertificado"));
    EXPECT_EQ(robo.Runs(), 1);
    EXPECT_EQ(centro(), 1);
}

// The task in termination mode: the month's terminations, each guide copied into "Tolve" and the
// termination's fine base taken from its worker file (11.754,47, balance 11.018,47, fine 4.701,79).
TEST_F(ProcessoFGTSDigitalTest, TheScheduledTaskFetchesTheMonthsTerminationGuidesAndUpdatesTheirBases) {
    RescisaoGravada("21");
    robo.Script({GuiaRescisoria(21, "11.754,47")});
    // The task names the month but no employee, so employee 21 in the job below shows that the
    // terminations of that month were looked up.
    TExecutorAutoThread::Executa(*app, "TAutoThreadDownloadFGTSDigital",
                                 nlohmann::ordered_json::parse(R"({"cod_empresa": 1, "referencia": 202603, "rescisorio": true})"));
    ASSERT_EQ(robo.Runs(), 1);
    const TJsonOrdenado job = TJsonOrdenado::Parse(robo.Job(1));
    EXPECT_EQ(job.Text("tipoDebito"), "rescisorio");
    EXPECT_EQ(job.Text("codColaborador"), "21");
    EXPECT_EQ(Le(programa / "Tolve" / "000001_000000021_202603.pdf"), "%PDF-1.4 guia");
    EXPECT_EQ(Valor("select BDBASEMULTAFGTS from KPX_EMP_TRESCISAO where BDCODCOL = 21"), M("11.754,47"));
    EXPECT_EQ(Valor("select BDSALDOFGTS from KPX_EMP_TRESCISAO where BDCODCOL = 21"), M("11.018,47"));
    EXPECT_EQ(Lancado(21, "MULTAFGTS"), M("4.701,79"));
    EXPECT_TRUE(SemChave());
    dialogs.VerifyAllShown();
}

// "Log" opens the audit log of this screen for the company typed: its own entries of that company
// only, the latest first, with the kind of action by name.
TEST_F(ProcessoFGTSDigitalTest, TheLogButtonShowsThisScreensEntriesOfTheCompany) {
    // The log screen belongs to neither package that the fixture registers, so its class is made
    // known here before the button needs it.
    classes.RegisterUnit(ClassUnit<TfrConsultaLogEvent>("uConsultaLogEvent", TClassKind::Consult, TfrConsultaLogEvent::kCaption));
    // The kind of action is stored as a number and shown as a word: the two kinds used here are 1,
    // shown as "Alteração", and 4, shown as "Processo".
    const auto entrada = [this](int empresa, const char* tela, int tipo, const char* texto, const char* quando) {
        db.Execute("insert into TLOG_EVENTOS (BDCODUSU, BDNOMUSU, BDCODEMP, BDFORM, BDTIPOACAO, BDTEXTO, BDDATAHORA) "
                   "values (1, 'Ana', ?, ?, ?, ?, cast(? as timestamp))",
                   {empresa, std::string(tela), tipo, std::string(texto), std::string(quando)});
    };
    // The two matching entries go in with the older one first, so the expected order cannot come
    // from the order of insertion.
    entrada(1, "TfrProcessoFGTSDigital", 4, "* Envio de e-mail - Donwload da Guia mensal FGTS Digital: ", "2026-04-01 10:00:00");
    entrada(1, "TfrProcessoFGTSDigital", 1, "alterado o saldo", "2026-04-02 09:00:00");
    // This entry and the next fail one condition each, the company and the screen. Both are later
    // than the matching ones and would take the first row if the filter let them through.
    entrada(2, "TfrProcessoFGTSDigital", 4, "outra empresa", "2026-04-02 10:00:00");
    entrada(1, "TfrProcessoSefip", 4, "outra tela", "2026-04-02 11:00:00");
    FormDriver d = AbreTela();
    d.Fill("edCODEMP", "1");
    d.Click("spLog");
    // The log opens as the active form and the click returns while it is still open, so it is read
    // here and closed by hand.
    auto* consulta = dynamic_cast<TfrConsultaLogEvent*>(app->ActiveForm());
    ASSERT_NE(consulta, nullptr);
    const TGrid_Padrao_VEK& grade = *consulta->grGrid_Padrao_VEK;
    ASSERT_EQ(grade.LinhasExibidas(), 2);
    EXPECT_EQ(grade.Texto(0, "BDACAO"), "Alteração");
    EXPECT_EQ(grade.Texto(0, "BDTEXTO"), "alterado o saldo");
    EXPECT_EQ(grade.Texto(1, "BDACAO"), "Processo");
    consulta->Close();
    d.Close();
}

// A guide whose due date falls on a Sunday.
struct LeitorVencimentoDomingo : ILeitorGuiaFGTS {
    // The path and the flag are ignored: the answer is the same date and amount for whatever guide
    // is read. This makes the key predictable, although the PDF of these tests has no due date to
    // be found.
    TDadosGuia pGetDtValidVlrFGTS(const std::filesystem::path&, bool) const override {
        return {TDateTime_VEK::FromYmd(2026, 4, 19), Currency::Parse("1234,56")};
    }
};

// Each guide goes to the report portal as a copy named after its key (the due date moved back
// from Sunday to Friday); a part of the portal's notice that tells an error, in any case, is an
// error of the run and only that part; a company the portal does not know publishes nothing.
TEST_F(ProcessoFGTSDigitalTest, TheGuideIsPublishedUnderItsKeyAndAnErrorPartOfTheNoticeIsAnError) {
    test::TestCertificates certificados;
    test::LocalReportPortal portal(certificados);
    portal.Configure(host, programa);
    host.SetSetting("https.ca_file", certificados.CaFile().string());
    // The customization code 42 and the company's portal code 15 are both visible in the expected
    // key, which starts with U000042000015. The unattended run of another test, with neither set,
    // has zeros there.
    host.SetCodigoPersonalizacao(42);
    db.Execute("update TEMPRESAS set BDCODWEB = 15 where BDCODEMP = 1");
    // The notice has three parts separated by line breaks and a good status of 200. Only the
    // middle part tells an error, so only that one may reach the list.
    portal.ScriptNotice({200, "Relatórios recebidos: 1<br />Houve um erro no relatório GFDM<br />fim"});
    robo.Script({{"{" + Info(1, 0, "", 0, 0, "") + "}", {{"1_mensal_202603_guia__.pdf", kPdfBinario}}}});
    FormDriver d = AbreTela();
    auto& tela = dynamic_cast<TfrProcessoFGTSDigital&>(d.Form());
    // The form takes the reader over, so a new one is made for each form.
    tela.SetLeitorGuia(std::make_unique<LeitorVencimentoDomingo>());
    d.Fill("edCODEMP", "1").Fill("edRefIni", "03/2026").Fill("edRefFim", "03/2026").Check("ckFGTS_VEKReport", true);
    dialogs.Expect(TMsgDlgType::mtInformation, "Processo concluído com erros!");
    dialogs.ExpectList({"Guia mensal processada com sucesso!", "Houve um erro no relatório GFDM"});
    d.Click("spOK");
    dialogs.VerifyAllShown();
    // The due date of Sunday 19/04/2026 stands in the key as 260417, the Friday before it.
    const std::string chave =
        "U000042000015GFDM260300000000260417000000000000000000__________0000001234560000000__0000012345600000000";
    const auto enviados = portal.Uploads();
    ASSERT_EQ(enviados.size(), 1u);
    EXPECT_EQ(enviados[0].arquivo, chave + ".pdf");
    EXPECT_EQ(enviados[0].conteudo, kPdfBinario);
    EXPECT_EQ(portal.Notices(), 1);

    // a company the portal does not know: publishing alone is refused, nothing is sent
    db.Execute("update TEMPRESAS set BDCODWEB = null where BDCODEMP = 1");
    // The refusal comes before the robot is started, which the unchanged count of one run
    // confirms, and no closing dialog is expected with it.
    dialogs.ExpectList({"Empresa não está configurada para usar o Vek Report! Portanto não realizado o envio!"});
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(portal.Uploads().size(), 1u);
    EXPECT_EQ(robo.Runs(), 1);
    d.Close();
}

// Before a company's guides are published the portal learns their report codes: once per company
// for a monthly range, once per termination before that termination's guide; not at all when
// publishing is not ticked.
TEST_F(ProcessoFGTSDigitalTest, TheReportCodesAreRegisteredBeforeTheGuidesArePublishedAndOnlyWhenPublishing) {
    test::TestCertificates certificados;
    test::LocalReportPortal portal(certificados);
    portal.Configure(host, programa);
    host.SetSetting("https.ca_file", certificados.CaFile().string());
    db.Execute("update TEMPRESAS set BDCODWEB = 15 where BDCODEMP = 1");
    // The terminations are saved already, though the first run is a monthly one. They serve the
    // second run, on the same form.
    RescisaoGravada("21");
    RescisaoGravada("22");
    const auto mensal = [](const char* ref) {
        return FakeRobot::Run{"{" + Info(1, 0, "", 0, 0, "") + "}", {{std::string("1_mensal_") + ref + "_guia__.pdf", kPdfBinario}}};
    };
    robo.Script({mensal("202602"), mensal("202603")});
    FormDriver d = AbreTela();
    auto& tela = dynamic_cast<TfrProcessoFGTSDigital&>(d.Form());
    tela.SetLeitorGuia(std::make_unique<LeitorVencimentoDomingo>());
    d.Fill("edCODEMP", "1").Fill("edRefIni", "02/2026").Fill("edRefFim", "03/2026");
    d.Check("ckFGTS_Baixar", false).Check("ckFGTS_VEKReport", true);
    dialogs.Expect(TMsgDlgType::mtInformation, "Processo concluído com sucesso!");
    dialogs.ExpectList({"Guia mensal processada com sucesso!", "Guia mensal processada com sucesso!"});
    d.Click("spOK");
    dialogs.VerifyAllShown();
    auto registros = portal.Registrations();
    ASSERT_EQ(registros.size(), 1u) << "one company, two months: registered once";
    EXPECT_EQ(registros[0].empresa, "1");
    EXPECT_EQ(registros[0].codigos, "'GFDM', 'GFDR'");
    // No upload had arrived when the codes were registered, so the registration came before the
    // first guide and not merely in the same run.
    EXPECT_EQ(registros[0].uploadsBefore, 0u);
    EXPECT_EQ(portal.Uploads().size(), 2u);

    robo.Script({GuiaRescisoria(21, "11.754,47"), GuiaRescisoria(22, "12.000,00")});
    Rescisorio(d);
    // The run only publishes and expects no reposting dialog, in contrast to the runs that
    // download: the fine bases in the worker files are not taken over here.
    dialogs.Expect(TMsgDlgType::mtInformation, "Processo concluído com sucesso!");
    dialogs.ExpectList({"Guia rescisória processada com sucesso!", "Guia rescisória processada com sucesso!"});
    d.Click("spOK");
    dialogs.VerifyAllShown();
    registros = portal.Registrations();
    ASSERT_EQ(registros.size(), 3u) << "one registration per termination";
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(registros[i].empresa, "1");
        EXPECT_EQ(registros[i].codigos, "'GFDM', 'GFDR'");
        // The two monthly guides were uploaded earlier. The registration for employee 21 therefore
        // sees 2 uploads and the one for 22 sees 3, which could not be if both were registered at
        // the start.
        EXPECT_EQ(registros[i].uploadsBefore, i + 1) << "each termination's registration before its own guide";
    }
    EXPECT_EQ(portal.Uploads().size(), 4u);

    // publishing not ticked: the portal hears nothing
    robo.Script({mensal("202603")});
    d.Pick("cbTpDebitos", "Mensal").Fill("edRefIni", "03/2026").Fill("edRefFim", "03/2026");
    d.Check("ckFGTS_VEKReport", false).Check("ckFGTS_Baixar", true).Fill("edDiretorio", saida.string());
    dialogs.Expect(TMsgDlgType::mtInformation, "Processo concluído com sucesso!");
    dialogs.ExpectList({"Guia mensal processada com sucesso!"});
    d.Click("spOK");
    dialogs.VerifyAllShown();
    // The totals cover the whole test: 2 + 2 + 1 runs, 1 + 2 registrations and 2 + 2 uploads. The
    // last run adds to the robot's count and to nothing else.
    EXPECT_EQ(robo.Runs(), 5);
    EXPECT_EQ(portal.RegistrationAttempts(), 3);
    EXPECT_EQ(portal.UploadAttempts(), 4);
    d.Close();
}

// The portal refusing the registration, or not reachable as configured, is an error of the run
// that says why, never with the password; the guide still goes on as the run asked.
TEST_F(ProcessoFGTSDigitalTest, ARefusedRegistrationOfTheReportCodesIsAnErrorOfTheRun) {
    test::TestCertificates certificados;
    test::LocalReportPortal portal(certificados);
    portal.Configure(host, programa);
    host.SetSetting("https.ca_file", certificados.CaFile().string());
    db.Execute("update TEMPRESAS set BDCODWEB = 15 where BDCODEMP = 1");
    const std::string falha = "Não foi possível registrar os relatórios 'GFDM', 'GFDR' da empresa 1 no Vek Report: ";
    // The portal's password is read from this file in the program folder, so rewriting it changes
    // the password the program sends while the portal keeps its own.
    const auto senha = [this](const char* texto) { std::ofstream(programa / "senha-portal", std::ios::trunc) << texto << "\n"; };
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        std::vector<std::string> lista;  // the run's list, each item by its start
    };
    const std::string guia = "Guia mensal processada com sucesso!";
    // The portal's message is followed by the status in brackets when the status is the error, and
    // stands alone when a 200 carries the error in its text. An empty item at the end accepts any
    // text, as items are compared by their start. The cases share the portal and the settings, so
    // their order counts.
    const std::vector<Caso> casos = {
        {"refused", [&] { portal.ScriptRegistrations({{500, R"({"mensagem": "Empresa sem contrato"})"}}); },
         {falha + "Empresa sem contrato (500)", guia}},
        {"an error said in a success",
         [&] { portal.ScriptRegistrations({{200, R"({"mensagem": "ERRO: código de relatório desconhecido"})"}}); },
         {falha + "ERRO: código de relatório desconhecido", guia}},
        // the upload is refused as well, with its own message
        {"wrong password", [&] { senha("outra senha"); }, {falha + "Usuário ou senha inválidos. (401)", guia, ""}},
        {"portal not configured",
         [&] {
             // The right password is put back first, so the empty address is the only thing wrong
             // in this case. Nothing restores the address afterwards, which is why the case comes
             // last.
             senha(test::LocalReportPortal::kSenha);
             host.SetSetting("vekreport.url", "");
         },
         {falha + "O portal de relatórios não está configurado: informe \"vekreport.url\"", guia, ""}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        c.prepara();
        robo.Script({{"{" + Info(1, 0, "", 0, 0, "") + "}", {{"1_mensal_202603_guia__.pdf", kPdfBinario}}}});
        FormDriver d = AbreTela();
        auto& tela = dynamic_cast<TfrProcessoFGTSDigital&>(d.Form());
        tela.SetLeitorGuia(std::make_unique<LeitorVencimentoDomingo>());
        d.Fill("edCODEMP", "1").Fill("edRefIni", "03/2026").Fill("edRefFim", "03/2026");
        d.Check("ckFGTS_Baixar", true).Fill("edDiretorio", saida.string()).Check("ckFGTS_VEKReport", true);
        dialogs.Expect(TMsgDlgType::mtInformation, "Processo concluído com erros!");
        dialogs.ExpectListStart(c.lista);
        d.Click("spOK");
        dialogs.VerifyAllShown();
        EXPECT_EQ(Le(saida / "000001_202603.pdf"), kPdfBinario) << "the download goes on";
        // The password is looked for in each text of the run's list, the case with the wrong
        // password and the one without an address included.
        for (const std::string& t : tela.Inconsistencias->Textos()) EXPECT_THAT(t, Not(HasSubstr(test::LocalReportPortal::kSenha)));
        // The copy is removed so that the next case cannot pass its check on the file that this
        // one left.
        fs::remove(saida / "000001_202603.pdf");
        d.Close();
    }
    // None of the four cases ends with a registration accepted by the portal, not even the one
    // answered with status 200.
    EXPECT_TRUE(portal.Registrations().empty());
}

// The fine base as the worker file writes it, and what the termination keeps: the balance never
// below zero (the deposits of 736,00 are taken off the base), the same value again an inclusion,
// a figure out of the files' convention or a locked month change nothing and say why.
TEST_F(ProcessoFGTSDigitalTest, TheWorkerFilesBaseGivesTheBalanceByTheOneRuleAndBadFiguresOrALockChangeNothing) {
    RescisaoGravada("21");
    struct Caso {
        const char* valor;
        const char* base;   // stored afterwards; "" none
        const char* saldo;
        const char* log;    // the last line of the audit entry; "" none new
        std::vector<std::string> lista;
        int recontabiliza;  // "finalizada com sucesso" dialogs
    };
    // Each case starts from what the one before it stored. 500,00 - 736,00 would be negative and
    // gives 0,00; "12.000" is read with the point for thousands, and 12.000,00 - 736,00 gives
    // 11.264,00. The same base again is logged with a single value and not as an alteration.
    // "1,234.56" is refused, so the figures of the third case remain.
    const std::vector<Caso> casos = {
        {"500,00", "500,00", "0,00", "VALOR: 500,00", {"Guia rescisória processada com sucesso!"}, 1},
        {"12.000", "12.000,00", "11.264,00", "DE: R$ 500,00 PARA: R$ 12.000,00", {"Guia rescisória processada com sucesso!"}, 1},
        {"12.000,00", "12.000,00", "11.264,00", "VALOR: 12.000,00", {"Guia rescisória processada com sucesso!"}, 1},
        {"1,234.56", "12.000,00", "11.264,00", "",
         {"Guia rescisória processada com sucesso!", "\"1,234.56\" não é um valor monetário válido"}, 0},
    };
    for (const Caso& c : casos) {
        robo.Script({GuiaRescisoria(21, c.valor)});
        FormDriver d = AbreTela();
        Rescisorio(d);
        d.Check("ckFGTS_Baixar", true).Fill("edDiretorio", saida.string());
        for (int i = 0; i < c.recontabiliza; ++i) dialogs.Expect(TMsgDlgType::mtInformation, "Recontabilização finalizada com sucesso!");
        // In these cases a second item in the list is an error message, so the number of items
        // tells which closing dialog to expect.
        dialogs.Expect(TMsgDlgType::mtInformation, c.lista.size() > 1 ? "Processo concluído com erros!" : "Processo concluído com sucesso!");
        dialogs.ExpectList(c.lista);
        // The entries are counted before the run, because the refused figure has to be shown by a
        // count that does not grow; the latest entry would still be the one of the case before.
        const int logs = Conta("select count(*) from TLOG_EVENTOS where BDTABELA = 'KPX_EMP_TRESCISAO'");
        d.Click("spOK");
        dialogs.VerifyAllShown();
        EXPECT_EQ(Valor("select BDBASEMULTAFGTS from KPX_EMP_TRESCISAO where BDCODCOL = 21"), M(c.base)) << c.valor;
        EXPECT_EQ(Valor("select BDSALDOFGTS from KPX_EMP_TRESCISAO where BDCODCOL = 21"), M(c.saldo)) << c.valor;
        if (*c.log != '\0') EXPECT_THAT(LogRescisao(21), ::testing::EndsWith(c.log)) << c.valor;
        else EXPECT_EQ(Conta("select count(*) from TLOG_EVENTOS where BDTABELA = 'KPX_EMP_TRESCISAO'"), logs) << c.valor;
        d.Close();
    }
    // The last run refused its figure, so what is read here is the posting of the third one,
    // neither removed nor doubled.
    EXPECT_EQ(Lancado(21, "MULTAFGTS"), M("4.800,00")) << "40 % of 12.000,00";
}

// A branch asks the portal under its head office's document; the profile follows whose the
// certificate is: the company's own, its responsible partner's, or anyone else's (a proxy).
TEST_F(ProcessoFGTSDigitalTest, ABranchGoesUnderItsHeadOfficesDocumentAndTheProfileFollowsWhoseTheCertificateIs) {
    db.Insert("TEMPRESAS", {{"BDCODEMP", 3}, {"BDCNPJEMP", MakeCnpj("611981030002")}, {"BDCODMATRIZ", 1}});
    db.Insert("TEMPRESAS_REF", {{"BDCODEMP", 3}, {"BDREFEMP", 202001}, {"BDNOMEMP", "Filial"}});
    // This row starts in 2099, well after the month asked, so the lookup of the branch meets a
    // reference that is not in force yet.
    db.Insert("TEMPRESAS_REF", {{"BDCODEMP", 3}, {"BDREFEMP", 209901}, {"BDNOMEMP", "Filial futura"}});
    // The certificate is that of company 1, with the head office's CNPJ in its subject, and is
    // filed for the branch under the FGTS Digital purpose. The branch has none for eSocial.
    TCADCERTIFICADOMGR(db.Context(), host)
        .Grava(3, TCADCERTIFICADOMGR::kFinalidadeFGTSDigital, 0, Le(cliente.pkcs12), SecretText(cliente.password));
    // The robot reports success without any file, and the run still ends as a success, so the test
    // can look at the jobs alone. Two answers are scripted, one for each call below.
    const std::string semGuia = "{" + Info(3, 0, "", 0, 0, "") + "}";
    robo.Script({{semGuia}, {semGuia}});
    const auto executa = [&] {
        FormDriver d = AbreTela();
        d.Fill("edCODEMP", "3").Fill("edRefIni", "03/2026").Fill("edRefFim", "03/2026").Check("ckFGTS_Baixar", true);
        d.Fill("edDiretorio", saida.string());
        dialogs.Expect(TMsgDlgType::mtInformation, "Processo concluído com sucesso!");
        dialogs.ExpectList({"Guia mensal processada com sucesso!"});
        d.Click("spOK");
        dialogs.VerifyAllShown();
        d.Close();
        // The count of runs is also the number of the latest job, so each call returns the job it
        // has just caused.
        return TJsonOrdenado::Parse(robo.Job(robo.Runs()));
    };
    const TJsonOrdenado procurador = executa();
    EXPECT_EQ(procurador.Text("docEmpresa"), cnpj) << "the head office's document";
    EXPECT_EQ(procurador.Text("codEmpresa"), "3");
    // The subject's CNPJ is neither the branch's own nor, so far, that of a partner, so the access
    // counts as a proxy's.
    EXPECT_EQ(procurador.Text("perfilAcesso"), "opProcurador");
    // The same CNPJ is now registered with punctuation as the responsible partner's. The profile
    // changes only if the comparison with the certificate's digits disregards the mask.
    db.Insert("EMPRESAS_TSOC", {{"BDCODEMP", 3}, {"BDCODSOC", 1}, {"BDCGCCEISOC", MaskCnpj(cnpj)}});
    db.Insert("EMPRESAS_TSOC_REF", {{"BDCODEMP", 3}, {"BDCODSOC", 1}, {"BDREFSOC", 202001}, {"BDRESPONSAVELSOC", "TRUE"}});
    EXPECT_EQ(executa().Text("perfilAcesso"), "opRepresentante");
}

// A month locked for entries keeps the termination as it was and says why; a termination whose
// month has no calculation takes the base and its balance (nothing deposited: the whole base)
// without re-posting.
TEST_F(ProcessoFGTSDigitalTest, ALockedMonthChangesNothingAndAMonthWithoutCalculationIsNotPostedAgain) {
    RescisaoGravada("21");
    // The lock is set after the termination was saved, because it concerns the right of the
    // termination screen itself. Its dates cover the whole of March, and so the termination of the
    // 13th.
    db.Insert("TBLOQLAN", {{"BDCODBLQ", 1}, {"BDRECURSO", TfrLancaRescisaoCalculo::kDireito}});
    db.Insert("TBLOQLAN_EMPRESA", {{"BDCODEMP", 1}, {"BDCODBLQ", 1}, {"BDCODBLE", 1},
                                   {"BDDATAINICIAL", TDateTime_VEK::FromYmd(2026, 3, 1)},
                                   {"BDDATAFINAL", TDateTime_VEK::FromYmd(2026, 3, 31)}});
    robo.Script({GuiaRescisoria(21, "11.754,47")});
    FormDriver d = AbreTela();
    Rescisorio(d);
    d.Check("ckFGTS_Baixar", true).Fill("edDiretorio", saida.string());
    dialogs.Expect(TMsgDlgType::mtInformation, "Processo concluído com erros!");
    dialogs.ExpectList({"Guia rescisória processada com sucesso!",
                        "A empresa possui bloqueio de lançamentos e não foi possível fazer a recontabilização!"});
    d.Click("spOK");
    dialogs.VerifyAllShown();
    // The base has to be null and not zero: under the lock nothing was written at all.
    EXPECT_TRUE(db.QueryValue("select BDBASEMULTAFGTS from KPX_EMP_TRESCISAO where BDCODCOL = 21").IsNull());
    d.Close();

    db.Execute("delete from TBLOQLAN_EMPRESA");
    db.Execute("delete from KPX_EMP_TRESCISAO");
    // The termination is written straight to the table for employee 22, who has no payroll for
    // March. His February payroll with 240,00 exists, but with BDCALCFGTSMESANT at FALSE it does
    // not count, and the balance is the whole 9.000,00.
    db.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", 1}, {"BDCODCOL", 22}, {"BDCODPRES", 1}, {"BDREFRESCISAO", 202603},
                                    {"BDDATARESCISAO", TDateTime_VEK::FromYmd(2026, 3, 13)}, {"BDCALCFGTSMESANT", "FALSE"}});
    robo.Script({GuiaRescisoria(22, "9.000,00")});
    FormDriver r = AbreTela();
    Rescisorio(r);
    r.Check("ckFGTS_Baixar", true).Fill("edDiretorio", saida.string());
    dialogs.Expect(TMsgDlgType::mtInformation, "Processo concluído com sucesso!");
    // Only the guide's success is expected, without a reposting dialog, as there is no calculation
    // of the month to post again.
    dialogs.ExpectList({"Guia rescisória processada com sucesso!"});
    r.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(TJsonOrdenado::Parse(robo.Job(robo.Runs())).Text("refIni"), "03/2026") << "without the previous month";
    EXPECT_EQ(Valor("select BDBASEMULTAFGTS from KPX_EMP_TRESCISAO where BDCODCOL = 22"), M("9.000,00"));
    EXPECT_EQ(Valor("select BDSALDOFGTS from KPX_EMP_TRESCISAO where BDCODCOL = 22"), M("9.000,00"));
    EXPECT_EQ(Conta("select count(*) from KQMB_EMP_TRECONTABILIZACAO"), 0) << "nothing posted again";
    r.Close();
}

// Under FGTS Digital the 13th salary paid in full in the month by its own payroll (80,00 of FGTS)
// is deposited by the guide too: the balance is 11.754,47 - 496,00 - 240,00 - 80,00 = 10.938,47,
// as the values for termination purposes compute it; the fine still falls on the whole base.
TEST_F(ProcessoFGTSDigitalTest, TheBalanceTakesOffTheThirteenthsOwnDepositUnderFgtsDigitalAsTheTypedValuesDo) {
    RescisaoGravada("21");
    // The 13th salary's row is added after March's payroll has been saved, so the 496,00 of the
    // month are the same as in the other tests, and the difference of 80,00 in the balance comes
    // from this row.
    db.Insert("KPXF_EMP_T13SAL", {{"BDCODEMP", 1}, {"BDCODCOL", 21}, {"BDREF13", 202603}, {"BDFGTS13", M("80,00")}});
    robo.Script({GuiaRescisoria(21, "11.754,47")});
    FormDriver d = AbreTela();
    Rescisorio(d);
    d.Check("ckFGTS_Baixar", true).Fill("edDiretorio", saida.string());
    dialogs.Expect(TMsgDlgType::mtInformation, "Recontabilização finalizada com sucesso!");
    dialogs.Expect(TMsgDlgType::mtInformation, "Processo concluído com sucesso!");
    dialogs.ExpectList({"Guia rescisória processada com sucesso!"});
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Valor("select BDSALDOFGTS from KPX_EMP_TRESCISAO where BDCODCOL = 21"), M("10.938,47"));
    EXPECT_EQ(Valor("select BDBASEMULTAFGTS from KPX_EMP_TRESCISAO where BDCODCOL = 21"), M("11.754,47"));
    d.Close();
}

// The parent hands over the database, the program folder and the robot through these environment
// variables, and the child test recognises by them that it was started as a child.
constexpr const char* kBancoDoFilho = "PM_GFD_BANCO";
constexpr const char* kPastaDoFilho = "PM_GFD_PASTA";
constexpr const char* kRoboDoFilho = "PM_GFD_ROBO";

// The child: the termination guides downloaded for March; it kills itself (SIGKILL) while the
// month is being posted again, inside the base update.
TEST(ProcessoFGTSDigitalFilho, BaixaEMorre) {
    const char* banco = std::getenv(kBancoDoFilho);
    const char* pasta = std::getenv(kPastaDoFilho);
    const char* robo = std::getenv(kRoboDoFilho);
    // An ordinary run of the whole suite reaches this test as well. Without the variables it has
    // to be skipped, or it would kill the test process.
    if (banco == nullptr || pasta == nullptr || robo == nullptr) GTEST_SKIP() << "the child of the interruption test";
    std::vector<TPackageUnit> units = TerminationUnits();
    for (TPackageUnit& u : GuiasFGTSDigitalUnits()) units.push_back(std::move(u));
    ChildScreenHost filho(ChildSettings(banco), {.usuario = {1, "Suporte", true}, .units = units, .empresa = 1});
    // The child takes the parent's program folder, key file, robot and date, so it works on the
    // same stored certificate and writes its copies where the parent looks for them.
    filho.host.SetSetting("programa.pasta", pasta);
    filho.host.SetSetting("secrets.key_file", (fs::path(pasta) / "secrets.key").string());
    filho.host.SetSetting("robo.programa", robo);
    filho.host.SetWP_DATA_ATUAL(TDateTime_VEK::FromYmd(2026, 4, 2));
    filho.app->SetHostPump([&filho] {
        auto* status = dynamic_cast<TfrStatusProcesso*>(filho.app->FindOpenForm("TfrStatusProcesso"));
        // SIGKILL cannot be caught, so no destructor, rollback or removal of files happens in the
        // process itself. The moment is recognised by the first line of the status window, whose
        // text has to match exactly.
        if (status && status->Texto(0) == "Recontabilizando...") ::raise(SIGKILL);
    });
    auto* form = dynamic_cast<TfrProcessoFGTSDigital*>(filho.classes.CreateInstance("TfrProcessoFGTSDigital", filho.app.get()));
    ASSERT_NE(form, nullptr);
    form->Show();
    FormDriver d(*form);
    d.Fill("edCODEMP", "1").Pick("cbTpDebitos", "Rescisório").Fill("edDataIni", "01/03/2026").Fill("edDataFim", "31/03/2026");
    d.Check("ckFGTS_Baixar", true).Fill("edDiretorio", (fs::path(pasta) / "guias").string());
    d.Click("spOK");
    // Getting here means that the status text was never seen. The child then ends normally with a
    // failure, and the parent notices that the signal is not there.
    FAIL() << "the child kills itself before it gets here";
}

// Killed while the base is being updated, the termination keeps its old base, balance and
// postings; the copies already made are whole; the key the dead run installed goes at the next run.
TEST_F(ProcessoFGTSDigitalTest, KilledDuringTheBaseUpdateLeavesTheOldBaseAndPostingsAndWholeCopies) {
    RescisaoGravada("21");
    robo.Script({GuiaRescisoria(21, "11.754,47")});
    // The state is kept as texts: base, balance, number and sum of the postings, and the numbers
    // of repostings and of audit entries. A base that was never set reads "null" and so differs
    // from 0,00, and a failed comparison shows which of the figures changed.
    const auto estado = [this] {
        const DbValue base = db.QueryValue("select BDBASEMULTAFGTS from KPX_EMP_TRESCISAO where BDCODCOL = 21");
        return std::vector<std::string>{base.IsNull() ? "null" : base.AsCurrency().ToString(2),
                                        Valor("select BDSALDOFGTS from KPX_EMP_TRESCISAO where BDCODCOL = 21").ToString(2),
                                        std::to_string(Conta("select count(*) from KQMB_EMP_TLAN_ONLINE")),
                                        Valor("select sum(BDVALOR) from KQMB_EMP_TLAN_ONLINE").ToString(2),
                                        std::to_string(Conta("select count(*) from KQMB_EMP_TRECONTABILIZACAO")),
                                        std::to_string(Conta("select count(*) from TLOG_EVENTOS where BDTABELA = 'KPX_EMP_TRESCISAO'"))};
    };
    const std::vector<std::string> antes = estado();
    // The parent lets go of the database before the child opens the same file. The state is
    // queried again after the child has died.
    db.CloseContext();
    // The test program starts itself again with a filter that selects the child test only. The
    // link /proc/self/exe leads to the executable whatever the working directory is.
    ChildProcess filho(fs::read_symlink("/proc/self/exe").string(), {"--gtest_filter=ProcessoFGTSDigitalFilho.*"},
                       {{std::string(kBancoDoFilho) + "=" + db.Path(), std::string(kPastaDoFilho) + "=" + programa.string(),
                         std::string(kRoboDoFilho) + "=" + robo.Program(), "HOME=" + db.Folder().string(), SeparateEngineLock()}});
    // The time limit turns a child that hangs into a failure instead of holding up the suite.
    ASSERT_TRUE(filho.EndsWithin(std::chrono::minutes(2)));
    EXPECT_EQ(filho.EndingSignal(), SIGKILL) << filho.Output();
    // The base update and the reposting were under way when the process died. Equal states show
    // that neither was kept in part.
    EXPECT_EQ(estado(), antes);
    EXPECT_EQ(Le(saida / "000001_000000021_202603.pdf"), "%PDF-1.4 guia");
    EXPECT_EQ(Le(saida / "000001_000000021_202603_rel.pdf"), "%PDF-1.4 relatorio");
    // A file ending in ".part" would be a copy cut off before it had its final name.
    for (const auto& e : fs::directory_iterator(saida)) EXPECT_EQ(e.path().extension() == ".part", false) << e.path();
    EXPECT_FALSE(SemChave()) << "a killed run cannot remove its key itself: the next run does";
}

}  // namespace
}  // namespace
}  // namespace pm::test
