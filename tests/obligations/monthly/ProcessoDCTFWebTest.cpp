// The DCTFWeb download as a person and the scheduler run it against a fake robot, a recording
// server of web-service requests, the SMTP sink and the report-portal stub: the controls' rules,
// the checks, the robot's folders sorted out, the transmission events, the stored answers, the
// delivery and the checking centre read back.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "obligations/monthly/GuiasFGTSDigitalUnits.h"
#include "obligations/monthly/LeitorDARFDCTFWeb.h"
#include "obligations/monthly/TAutoThreadDownloadDCTFWeb.h"
#include "obligations/monthly/TfrProcessoDCTFWeb.h"
#include "platform/core/Texts.h"
#include "platform/core/TJsonOrdenado.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/staff/demo/DemoData.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TMenuItem.h"
#include "platform/vekcontrols/TCentralConferenciaImpostoTolve.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"
#include "platform/veklink/ConfiguracaoSMTP.h"
#include "platform/veklink/IIntegraContador.h"
#include "platform/veklink/IUrlOpener.h"
#include "platform/veklink/TCADCERTIFICADOMGR.h"
#include "platform/vekmodule/TUnattendedRun.h"
#include "platform/vekmodule/TfrChromium_eCAC_DCTFWeb.h"
#include "support/DbScreenTest.h"
#include "support/FakeRobot.h"
#include "support/LocalReportPortal.h"
#include "support/LocalSmtpServer.h"
#include "support/ChildScreen.h"
#include "obligations/monthly/FGTSDigitalFixture.h"
#include "support/MataNaValidacao.h"
#include "support/MimeRecebido.h"
#include "support/TestCertificates.h"

namespace pm::test {
namespace local_obligations_monthly_ProcessoDCTFWebTest {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// The screen shows this notice while it opens, so AbreTela expects it before every opening made
// through that helper. It is matched as the start of the message, which leaves room for text after
// it.
constexpr const char* kAviso = "Para fazer o download periódico da DCTFWeb utilize o agendamento do Tolve!";

// Binary mode keeps bytes such as NUL and CR LF as they are, which the byte-for-byte comparisons
// rely on. A file that is missing or cannot be opened gives an empty string, not an exception, so
// a copy that did not arrive shows up as a failed EXPECT_EQ.
std::string Le(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream t;
    t << in.rdbuf();
    return t.str();
}

// The fixture is looked up under PM_SOURCE_DIR or, without that variable, under the current
// directory. Run from another directory without the variable, Le returns an empty string and the
// tests that use the DARF fail on its contents.
std::string DarfFixture() {
    const char* fonte = std::getenv("PM_SOURCE_DIR");
    return Le(fs::path(fonte != nullptr ? fonte : ".") / "tests/fixtures/dctfweb/DARF_DCTFWeb_202401.pdf");
}

// One request of the robot's answer.
std::string Pedido(const char* servico, const std::string& anoMes, int codigo, bool transmitir = false) {
    // anoMes is the year and month run together: "202401" is cut into anoPA "2024" and mesPA "01".
    // codRetorno travels as text while deveTransmitir is a bare JSON boolean. As the tests below
    // use the codes, 1 comes with documents to collect, 2 gives the "em andamento" message and 3
    // gives "sem guias para baixar".
    return std::string("{\"idServico\": \"") + servico + "\", \"saldoAPagar\": \"1.234,56\", \"codRetorno\": \"" +
           std::to_string(codigo) + "\", \"msgRetorno\": \"\", \"deveTransmitir\": " + (transmitir ? "true" : "false") +
           ", \"dados\": {\"categoria\": \"GERAL_MENSAL\", \"anoPA\": \"" + anoMes.substr(0, 4) + "\", \"mesPA\": \"" +
           anoMes.substr(4) + "\"}}";
}
// The separator goes in front of an item once the list already holds something, so an empty vector
// yields "pedidos": []. The tests use that as the answer of a robot that found nothing.
std::string Resposta(int empresa, const std::vector<std::string>& pedidos) {
    std::string lista;
    for (const std::string& p : pedidos) lista += (lista.empty() ? "" : ", ") + p;
    return "{\"info\": [{\"codEmpresa\": \"" + std::to_string(empresa) + "\", \"docEmpresa\": \"\", \"pedidos\": [" + lista +
           "]}], \"exception\": \"None\"}";
}

// The bytes of a ZIP holding these members.
std::string Zip(const fs::path& pasta, const std::vector<std::pair<std::string, std::string>>& membros) {
    // The archive is built on disk and read back, because the callers store it as a database
    // value. It stays in the folder as montagem.zip. Callers pass the test's program folder, which
    // the fixture's destructor removes.
    const fs::path arquivo = pasta / "montagem.zip";
    FGTSDigitalFixture::Zip(arquivo, membros);
    return Le(arquivo);
}

// The suite's server as a recorder of the requests it was handed.
struct ServidorGravador : IIntegraContador {
    // A request is recorded before the refusal is decided, so a refused one counts too: with the
    // second of three refused, the list ends with two entries.
    std::vector<TPedidoIntegraContador> pedidos;
    // The comparison is exact, and the service ids arrive with quotation marks inside the text, so
    // the value set here needs them as well: "\"TRANSDECLARACAO310\"".
    std::string recusa;  // refuses the request of this service id
    // The returned text is the server's verdict. An empty string accepts the request; other text
    // is a refusal, which the screen shows to the person and keeps in LastError.
    std::string fEnviaWEBVEK(const TPedidoIntegraContador& p) override {
        pedidos.push_back(p);
        return p.idServico == recusa ? "Pedido recusado pelo servidor" : "";
    }
};

// An embedded browser that never reports: the unattended wait must end by itself.
struct NavegadorMudo : TfrChromium_eCAC_DCTFWeb {
    using TfrChromium_eCAC_DCTFWeb::TfrChromium_eCAC_DCTFWeb;
    void Inicia() override {}
};

// Each test starts with a seeded database, a generated demo company holding its own certificate, a
// temporary program folder and a fake robot scripted by the test. The helpers open the screen,
// fill it and read back events and folders. Tests that need the mail sink, the portal stub or the
// recording server create them locally and point the host's settings at them.
class ProcessoDCTFWebTest : public DbScreenTest {
protected:
    ProcessoDCTFWebTest() : DbScreenTest(TestDatabase::Content::Seeded) {
        {
            // The demo company is committed in a transaction of its own because later readers do
            // not share it: the queries below, the screens, and in the last test a separate
            // process that opens the same database.
            Transaction t(db.Context().Connection(), db.Context().WriteOptions());
            empresa = GeraDadosDemonstracao(t, TDemoOpcoes{kMinimoColaboradoresDemo, TReferencia_VEK(202603)}).empresa;
            t.Commit();
        }
        for (const TPackageUnit& unit : GuiasFGTSDigitalUnits()) classes.RegisterUnit(unit);
        Grant("TfrProcessoDCTFWeb", TPermissoes::Todas());
        // Everything the run writes lies below this one folder: the secrets file, the output
        // folder docs, the temporary files and the run's certificate store. That lets SemChave
        // look for leftover keys in one place and lets the destructor clean up with one call.
        programa = MakeTempFolder();
        saida = programa / "docs";
        fs::create_directories(saida);
        host.SetSetting("programa.pasta", programa.string());
        host.SetSetting("secrets.key_file", (programa / "secrets.key").string());
        host.SetSetting("robo.programa", robo.Program());
        // The robot names company folders with the number padded to four digits, so company 7
        // becomes 0007. Pasta and the scripted leia.txt paths build on this.
        e4 = PadLeft(std::to_string(empresa), 4, '0');
        // The column can hold punctuation, while the certificate's holder and the docEmpresa of
        // the robot's job carry bare digits. The document is therefore reduced to digits once,
        // here, and has to be read before the certificate below is issued.
        cnpj = OnlyDigits(db.QueryValue("select BDCNPJEMP from TEMPRESAS where BDCODEMP = ?", {empresa}).AsString());
        RegistraCertificado("EMPRESA DEMO:" + cnpj);
    }
    ~ProcessoDCTFWebTest() override { fs::remove_all(programa); }

    // Issues a client certificate for a holder written as NAME:document and stores it as the
    // company's eSocial certificate. A test that changes the holder deletes the company's rows
    // from KPX_EMP_TCERTIFICADO first, so that the new certificate is the one the run finds.
    void RegistraCertificado(const std::string& titular) {
        cliente = ca.IssueClient(titular);
        TCADCERTIFICADOMGR(db.Context(), host)
            .Grava(empresa, TCADCERTIFICADOMGR::kFinalidadeESocial, 0, Le(cliente.pkcs12), SecretText(cliente.password));
    }
    // The cast is to a reference, so a driver that holds another form throws std::bad_cast instead
    // of giving a null pointer.
    TfrProcessoDCTFWeb& Tela(FormDriver& d) { return dynamic_cast<TfrProcessoDCTFWeb&>(d.Form()); }
    // The expectation is queued before the form is opened because the notice appears during the
    // opening itself. Verifying it here, before returning, keeps it apart from the dialogs a test
    // expects from the run.
    FormDriver AbreTela() {
        dialogs.ExpectStart(TMsgDlgType::mtInformation, kAviso);
        FormDriver d(*Open<TfrProcessoDCTFWeb>());
        dialogs.VerifyAllShown();
        return d;
    }
    // The order matters: filling the first competence copies it into the second. If
    // edCompetenciaAte were filled first, a range such as 01/2024 to 12/2024 would fall back to
    // 01/2024 alone.
    FormDriver& Periodo(FormDriver& d, const char* de, const char* ate) {
        return d.Fill("edCODEMP", std::to_string(empresa)).Fill("edCompetencia", de).Fill("edCompetenciaAte", ate);
    }
    // Only these document boxes ticked (the screen restores what the person left ticked last time).
    FormDriver& Marca(FormDriver& d, std::initializer_list<const char*> caixas) {
        // An empty list clears all nine boxes. ckTransmitirGuia and ckVisualizarPDFs are not in
        // this list, so tests set those two themselves, and ckVisualizarPDFs after this call
        // because it is enabled only while something is downloaded.
        for (const char* c : {"ckDARF_Baixar", "ckDARF_VEKReport", "ckDARF_Email", "ckRecibo_Baixar", "ckRecibo_VEKReport",
                              "ckRecibo_Email", "ckDeclaracao_baixar", "ckDeclaracao_VEKReport", "ckDeclaracao_email"}) {
            bool marcar = false;
            // The string_view makes this a comparison of text; two const char pointers would
            // compare addresses. It is case-sensitive, and the declaration's boxes are spelled
            // with small letters: "ckDeclaracao_Baixar" would match nothing and leave the box
            // unticked without an error.
            for (const char* m : caixas) marcar = marcar || std::string_view(m) == c;
            d.Check(c, marcar);
        }
        return d;
    }
    // The person types the folder and leaves it: OK is pressed.
    FormDriver& Diretorio(FormDriver& d, const std::string& pasta) { return d.Fill("edDiretorio", pasta); }
    // A DARF download of 01/2024 the robot answers with nothing; the run's process log.
    std::vector<std::string> SemNadaBaixado() {
        // The script and the expected message are both set before the folder is filled, because
        // filling it starts the run and the message appears before that call returns.
        robo.Script({{Resposta(empresa, {})}});
        FormDriver d = AbreTela();
        Periodo(d, "01/2024", "01/2024");
        Marca(d, {"ckDARF_Baixar"});
        dialogs.ExpectList({"Não encontrou arquivos baixados da DCTFWeb ou é nescessario fazer a transmissão da guia!"});
        Diretorio(d, saida.string());
        dialogs.VerifyAllShown();
        // The log is copied before the screen is closed, since it belongs to the form.
        std::vector<std::string> log = Tela(d).wLogProcesso;
        d.Close();
        return log;
    }
    // Builds the folder in which the robot leaves a period's files, relative to its download root.
    // For company 7 and "202401" it gives E0007/DCTFWeb_E0007_R2024.01/. The trailing slash lets
    // callers append the file name directly.
    std::string Pasta(const std::string& anoMes) const {
        return "E" + e4 + "/DCTFWeb_E" + e4 + "_R" + anoMes.substr(0, 4) + "." + anoMes.substr(4) + "/";
    }
    // Tells whether a run cleared its certificate store: no .pem file and no name starting with
    // Certificados_ anywhere below the program folder. The test with twelve months shows that the
    // robot does see a .pem during the run, so a true result afterwards means the file was
    // removed, not that it was never written.
    bool SemChave() const {
        std::error_code ec;
        for (const auto& e : fs::recursive_directory_iterator(programa, ec)) {
            if (e.path().extension() == ".pem" || e.path().filename().string().rfind("Certificados_", 0) == 0) return false;
        }
        return true;
    }
    // One row of the event table as the tests need it. xml stays empty for an event without stored
    // XML, as those inserted by EventoAceito are.
    struct Evento {
        int tipo = 0, status = 0;
        std::string xml;
    };
    // Reads the period's closings and reopenings in order of their number. It opens a transaction
    // of its own, so an event the run left uncommitted is not seen, which is what the interruption
    // test depends on. The left join keeps events that have no XML row; an inner join would hide
    // the accepted closing.
    std::vector<Evento> Eventos(int referencia) {
        std::vector<Evento> eventos;
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        for (const DbRow& r : t.Query("select A.BDCODTIPO, A.BDSTATUS, X.BDXML from KPX_ESOCIAL_TARQUIVO A left join "
                                      "KPX_ESOCIAL_TARQUIVO_XML X on X.BDCODEMP = A.BDCODEMP and X.BDCODIGO = A.BDCODIGO where "
                                      "A.BDCODEMP = ? and A.BDREFARQ = ? and A.BDCODTIPO in (19, 20) order by A.BDCODIGO",
                                      {empresa, referencia})
                                  .rows)
            eventos.push_back({r[0].AsInt32(), r[1].AsInt32(), r[2].IsNull() ? std::string() : r[2].AsString()});
        return eventos;
    }
    // A closing or reopening the government accepted for the period.
    void EventoAceito(int tipo, int referencia, int codigo) {
        // Inserts the event row alone, without XML. Status 2 is the value the transmission test
        // filters out as kStatusEvtAceito. The caller picks the number codigo, so that it can
        // spare this row when it later clears the others.
        db.Execute("insert into KPX_ESOCIAL_TARQUIVO (BDCODEMP, BDCODIGO, BDCODTIPO, BDSTATUS, BDREFARQ, BDDATARETORNO, "
                   "BDHORARETORNO, BDAPURACAOANUAL) values (?, ?, ?, 2, ?, cast('2024-03-01' as date), cast('10:00:00' as time), "
                   "'FALSE')",
                   {empresa, codigo, tipo, referencia});
    }
    // Builds the scheduled task with its parameters but does not run it; the caller calls Execute.
    // The callers paste paths into the JSON text unescaped, and a text that does not parse throws
    // here, before anything runs.
    std::unique_ptr<TAutoThreadDownloadDCTFWeb> Tarefa(const std::string& valores) {
        auto tarefa = std::make_unique<TAutoThreadDownloadDCTFWeb>(app.get());
        tarefa->SetParametros(nlohmann::ordered_json::parse(valores));
        return tarefa;
    }

    FakeRobot robo;
    TestCertificates ca;
    TestCertificates::Client cliente;
    fs::path programa, saida;
    std::string cnpj, e4;
    int empresa = 0;
};

// The folder follows the "Download" boxes, the viewing of the files one competence with a
// download, the portal's e-mail a publication; the annual mode hides the second competence; Ctrl+T
// does nothing on a customer's installation and, on the maker's, enables the transmission the
// switch left off.
// The scheduler's competence reaches the download's competence field as the period it is, and the
// range follows it as when a person types it.
TEST_F(ProcessoDCTFWebTest, TheRunsCompetenceReachesTheCompetenceField) {
    // The scheduler may hand over the period as the number 202401 or as the text "01/2024". Both
    // have to end as 01/2024 in the field, and the second competence follows although no parameter
    // names it.
    for (const nlohmann::ordered_json& referencia : {nlohmann::ordered_json(202401), nlohmann::ordered_json("01/2024")}) {
        SCOPED_TRACE(referencia.dump());
        TUnattendedRun run(*app, {{"cod_empresa", empresa}, {"referencia", referencia}});
        auto& tela = dynamic_cast<TfrProcessoDCTFWeb&>(run.Open("TfrProcessoDCTFWeb"));
        run.Fill();
        EXPECT_EQ(tela.edCompetencia->Text(), "01/2024");
        EXPECT_EQ(tela.edCompetenciaAte->Text(), "01/2024");
    }
}

TEST_F(ProcessoDCTFWebTest, TheControlsFollowTheBoxesTheRangeAndTheInstallation) {
    FormDriver d = AbreTela();
    EXPECT_EQ(d.Form().Caption(), "Download de dados da ^DCTFWeb");
    EXPECT_FALSE(d.Enabled("edDiretorio"));
    EXPECT_FALSE(d.Enabled("ckVisualizarPDFs"));
    EXPECT_FALSE(d.Enabled("ckVEKReportEnviarEmail"));
    EXPECT_FALSE(d.Get("spLog").Visible()) << "the process log is the support team's";
    // The second competence is not touched here, so its value can only come from the copying rule
    // that Periodo has to work around.
    d.Fill("edCODEMP", std::to_string(empresa)).Fill("edCompetencia", "01/2024");
    EXPECT_EQ(d.Text("edCompetenciaAte"), "01/2024") << "the first competence is copied into the second";
    d.Check("ckRecibo_Baixar", true);
    EXPECT_TRUE(d.Enabled("edDiretorio"));
    EXPECT_TRUE(d.Enabled("ckVisualizarPDFs"));
    // The box is ticked while the range is still a single month. Widening it to 02/2024 must then
    // both disable and untick the box; a box that was never ticked would prove only the first
    // half.
    d.Check("ckVisualizarPDFs", true).Fill("edCompetenciaAte", "02/2024");
    EXPECT_FALSE(d.Enabled("ckVisualizarPDFs")) << "two competences";
    EXPECT_FALSE(d.Checked("ckVisualizarPDFs"));
    // Back to one month, so that the other condition is tested alone: with the range in order,
    // unticking the last download is what takes the viewing away.
    d.Fill("edCompetenciaAte", "01/2024");
    d.Check("ckVisualizarPDFs", true).Check("ckRecibo_Baixar", false);
    EXPECT_FALSE(d.Enabled("ckVisualizarPDFs")) << "nothing downloaded";
    EXPECT_FALSE(d.Checked("ckVisualizarPDFs"));
    // This is a publication box with no download ticked, which shows that the portal's e-mail
    // depends on publishing and not on downloading.
    d.Check("ckDeclaracao_VEKReport", true);
    EXPECT_TRUE(d.Enabled("ckVEKReportEnviarEmail"));
    d.Pick("cbTipoGuia", "Anual (13° salário)");
    EXPECT_FALSE(d.Get("edCompetenciaAte").Visible());
    d.Pick("cbTipoGuia", "Mensal");
    EXPECT_TRUE(d.Get("edCompetenciaAte").Visible());

    EXPECT_TRUE(d.Enabled("ckTransmitirGuia"));
    d.Key('T', ssCtrl);
    EXPECT_TRUE(d.Enabled("ckTransmitirGuia")) << "an ordinary installation";
    d.Close();

    // The installation counts as the maker's when its own code is among the support codes, hence
    // 42 in both settings. The screen is opened again because the first one was opened under the
    // ordinary settings.
    host.SetCodigosSuporte({42});
    host.SetCodigoPersonalizacao(42);
    FormDriver s = AbreTela();
    EXPECT_FALSE(s.Enabled("ckTransmitirGuia")) << "the maker's installation, without the switch";
    EXPECT_TRUE(s.Get("spLog").Visible());
    s.Key('T', ssCtrl);
    EXPECT_TRUE(s.Enabled("ckTransmitirGuia"));
    // The shortcut toggles. The box is ticked before the second press so that the test can see the
    // tick go together with the permission; otherwise a disabled box could still ask for a
    // transmission.
    s.Check("ckTransmitirGuia", true).Key('T', ssCtrl);
    EXPECT_FALSE(s.Enabled("ckTransmitirGuia"));
    EXPECT_FALSE(s.Checked("ckTransmitirGuia")) << "a disabled box is unticked";
    s.Close();
    host.SetSwitch(TfrProcessoDCTFWeb::kSwitchTransmitir, true);
    FormDriver l = AbreTela();
    EXPECT_TRUE(l.Enabled("ckTransmitirGuia")) << "the switch, off by default, in place of the marker file";
    l.Close();
}

// Each check refuses the run with its own message and runs no robot.
TEST_F(ProcessoDCTFWebTest, TheChecksRefuseARunWithTheirMessages) {
    // A null caixa means that no document box is ticked. For pasta, null and "" differ: null takes
    // the existing output folder, while "" leaves the field empty and provokes the message about
    // the missing folder.
    struct Caso {
        const char* de;
        const char* ate;
        const char* caixa;
        const char* pasta;  // nullptr: the output folder
        const char* mensagem;
    };
    // Kept in a named variable because the table below stores the pointer from c_str(), which is
    // valid for as long as this string lives.
    const std::string inexistente = (programa / "nao_existe").string();
    // The limit counts both end months: 01/2024 to 01/2025 is thirteen months and is refused,
    // while 01/2024 to 12/2024 is twelve and runs in the next test. In the last row, mailing is
    // asked for while no SMTP account has been stored yet.
    const Caso casos[] = {
        {"01/2024", "01/2025", "ckDARF_Baixar", nullptr, "O período de pesquisa não pode ser superior à 12 meses"},
        {"03/2024", "01/2024", "ckDARF_Baixar", nullptr, "Competência inicial não pode ser superior a competência final"},
        {"01/2024", "01/2024", nullptr, nullptr, "Nenhuma ação selecionada!"},
        {"01/2024", "01/2024", "ckDARF_Baixar", "", "Informe o diretório para salvar os arquivos!"},
        {"01/2024", "01/2024", "ckDARF_Baixar", inexistente.c_str(), "O diretório informado não existe!"},
        {"01/2024", "01/2024", "ckRecibo_Email", nullptr, "Configure um provedor de SMTP para o envio dos e-mails!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        FormDriver d = AbreTela();
        Periodo(d, c.de, c.ate);
        if (c.caixa != nullptr) Marca(d, {c.caixa});
        else Marca(d, {});
        dialogs.ExpectList({c.mensagem});
        // The folder field is enabled only when a download box is ticked. In those cases filling
        // it starts the run; with no box, or only the e-mail box, the field is disabled and the
        // button has to be pressed.
        if (d.Enabled("edDiretorio")) Diretorio(d, c.pasta != nullptr ? c.pasta : saida.string());
        else d.Click("spOK");
        dialogs.VerifyAllShown();
        d.Close();
    }
    EXPECT_EQ(robo.Runs(), 0);
    EXPECT_TRUE(SemChave());

    // the office's copy asked for without its address
    FormDriver d = AbreTela();
    Periodo(d, "01/2024", "01/2024");
    Marca(d, {});
    // The account is stored after the loop because its last case needs an installation without
    // one. With a provider in place the run gets as far as the office's address. Nothing has to
    // listen on this port, since the check stops the run before anything is sent.
    TDadosSMTP conta;
    conta.servidor = "localhost";
    conta.porta = 2525;
    conta.remetente = "folha@escritorio.com.br";
    ConfiguracaoSMTP::Grava(db.Context(), host, ConfiguracaoSMTP::kSistemaFolha, conta);
    Tela(d).SetEmailEsc_DARF(true);
    dialogs.ExpectList({"Não foi informado o e-mail do escritório!"});
    d.Click("spOK");
    dialogs.VerifyAllShown();
    d.Close();
}

// Twelve months pass, and the robot's time limit is the setting's times thirteen: a robot that
// takes three seconds under a limit of one second a month is not stopped.
TEST_F(ProcessoDCTFWebTest, TwelveMonthsRunWithTheRobotsTimeLimitThirteenTimesOver) {
    host.SetSetting("robo.tempo_limite_segundos", "1");
    // The trailing 3 is the number of seconds the fake robot takes. Under the one-second setting
    // alone it would be stopped; thirteen times that gives 13 seconds, so it finishes. Its answer
    // covers January with code 3, which leads to the message about no guides for 01/2024.
    robo.Script({{Resposta(empresa, {Pedido("GERARGUIA31", "202401", 3)}), {}, 3}});
    FormDriver d = AbreTela();
    Periodo(d, "01/2024", "12/2024").Check("ckDARF_Baixar", true);
    dialogs.Expect(TMsgDlgType::mtWarning, "Processo concluído com inconsistências!");
    dialogs.ExpectList({"Período 01/2024 sem guias para baixar"});
    Diretorio(d, saida.string());
    dialogs.VerifyAllShown();
    ASSERT_EQ(robo.Runs(), 1);
    const TJsonOrdenado job = TJsonOrdenado::Parse(robo.Job(1));
    EXPECT_EQ(job.Text("rotina"), "dctf");
    EXPECT_EQ(job.Get("dados")->Elementos().size(), 12u) << "one DARF request a month";
    // The robot saw the certificate file while it worked, and SemChave below finds none
    // afterwards. Together the two checks cover the life of the key on disk: there when needed,
    // gone when the run ends.
    EXPECT_THAT(robo.CertificatesSeen(1), HasSubstr(".pem")) << "the robot found the certificate in the run's store";
    EXPECT_FALSE(Tela(d).DCTFWebOK());
    EXPECT_TRUE(SemChave());
    d.Close();
}

// The annual 13th: the period 202413, the 13th's category and December asked of the robot.
TEST_F(ProcessoDCTFWebTest, TheAnnualPeriodAsksTheRobotForTheThirteenth) {
    robo.Script({{Resposta(empresa, {})}});
    FormDriver d = AbreTela();
    // The type is picked before the competence is typed, because the annual mode takes a bare
    // year: "2024" here, where the monthly mode takes "01/2024".
    d.Fill("edCODEMP", std::to_string(empresa)).Pick("cbTipoGuia", "Anual (13° salário)").Fill("edCompetencia", "2024");
    d.Check("ckRecibo_Baixar", true);
    dialogs.ExpectList({"Não encontrou arquivos baixados da DCTFWeb ou é nescessario fazer a transmissão da guia!"});
    Diretorio(d, saida.string());
    dialogs.VerifyAllShown();
    const TJsonOrdenado job = TJsonOrdenado::Parse(robo.Job(1));
    const TJsonOrdenado& pedido = job.Get("dados")->Elementos().at(0);
    // The request's dados field is itself JSON stored as text inside the job's JSON, so it has to
    // be parsed a second time before its members can be read.
    const TJsonOrdenado dados = TJsonOrdenado::Parse(pedido.Get("pedidoDados")->Text("dados"));
    EXPECT_EQ(pedido.Get("pedidoDados")->Text("idServico"), "CONSRECIBO32");
    EXPECT_EQ(dados.Text("categoria"), "GERAL_13o_SALARIO");
    EXPECT_EQ(dados.Text("anoPA"), "2024");
    EXPECT_EQ(dados.Text("mesPA"), "12");
    EXPECT_FALSE(Tela(d).DCTFWebOK()) << "nothing found";
    d.Close();
}

// The annual 13th's receipt goes to the portal under the month 13 and its e-mail reads 13/2024.
TEST_F(ProcessoDCTFWebTest, TheAnnualReceiptIsPublishedAndMailedUnderTheThirteenth) {
    // This authority signs for the local servers and is separate from the fixture's ca, which
    // issues the company's certificate. https.ca_file below points the HTTPS client at it, so that
    // the connection to the portal stub is accepted.
    TestCertificates certificados;
    LocalSmtpServer smtp(certificados, LocalSmtpServer::Modo::StartTls);
    LocalReportPortal portal(certificados);
    portal.Configure(host, programa);
    host.SetSetting("https.ca_file", certificados.CaFile().string());
    TDadosSMTP conta;
    conta.servidor = "localhost";
    conta.porta = smtp.Porta();
    conta.remetente = "folha@escritorio.com.br";
    ConfiguracaoSMTP::Grava(db.Context(), host, ConfiguracaoSMTP::kSistemaFolha, conta);
    // The update has no filter on the reference, so all the company's dated rows get the address
    // and it does not matter which of them the run reads.
    db.Execute("update TEMPRESAS_REF set BDEMAILEMP = 'financeiro@empresa.com.br' where BDCODEMP = ?", {empresa});
    db.Execute("update TEMPRESAS set BDCODWEB = 15 where BDCODEMP = ?", {empresa});
    // The robot works with December, so both its answer and its folder use 202412. The run has to
    // translate that into month 13 for the portal's key, where 2413 follows DCWR, and for the
    // subject of the e-mail.
    robo.Script({{Resposta(empresa, {Pedido("CONSRECIBO32", "202412", 1)}), {{Pasta("202412") + "Recibo_13.pdf", "%PDF recibo 13"}}}});
    FormDriver d = AbreTela();
    d.Fill("edCODEMP", std::to_string(empresa)).Pick("cbTipoGuia", "Anual (13° salário)").Fill("edCompetencia", "2024");
    dialogs.ExpectStart(TMsgDlgType::mtInformation, "Processo concluído com sucesso!");
    Marca(d, {"ckRecibo_VEKReport", "ckRecibo_Email"});
    // Publishing and mailing need no folder, so edDiretorio is disabled and the run is started
    // with the button.
    d.Click("spOK");
    dialogs.VerifyAllShown();
    const auto enviados = portal.Uploads();
    ASSERT_EQ(enviados.size(), 1u);
    EXPECT_EQ(enviados[0].arquivo,
              "U000000000015DCWR241300000000000000000000000000000000__________0000000000000000000__0000000000000000000.pdf");
    const auto recebidas = smtp.Mensagens();
    ASSERT_EQ(recebidas.size(), 1u);
    EXPECT_EQ(CabecalhoMime(recebidas[0].dados, "Subject"), "DCTFWeb 13/2024");
    EXPECT_EQ(AnexoMime(recebidas[0].dados, "RECIBO.pdf"), "%PDF recibo 13");
    d.Close();
}

// Before the documents are published the portal learns the screen's report codes, once for the
// run; a run that publishes nothing does not speak to it; a refusal is a message of the run, whose
// publication still goes on.
TEST_F(ProcessoDCTFWebTest, TheReportCodesAreRegisteredBeforePublishingAndARefusalIsTheRunsMessage) {
    TestCertificates certificados;
    LocalReportPortal portal(certificados);
    portal.Configure(host, programa);
    host.SetSetting("https.ca_file", certificados.CaFile().string());
    // The company's web code becomes part of the key of a published file: 15 appears there as
    // 000015, after the six digits of the installation's code.
    db.Execute("update TEMPRESAS set BDCODWEB = 15 where BDCODEMP = ?", {empresa});
    // The robot is scripted again before every run that goes through it. The last run of this test
    // takes the suite's server instead and needs no script.
    const auto roda = [&] {
        robo.Script({{Resposta(empresa, {Pedido("CONSRECIBO32", "202401", 1)}), {{Pasta("202401") + "Recibo_1.pdf", "%PDF recibo"}}}});
    };
    roda();
    FormDriver d = AbreTela();
    Periodo(d, "01/2024", "01/2024");
    Marca(d, {"ckRecibo_VEKReport"});
    dialogs.ExpectStart(TMsgDlgType::mtInformation, "Processo concluído com sucesso!");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    const auto registros = portal.Registrations();
    ASSERT_EQ(registros.size(), 1u);
    EXPECT_EQ(registros[0].empresa, std::to_string(empresa));
    EXPECT_EQ(registros[0].codigos, "'DCWG', 'DCWD', 'DCWE', 'DCWR'");
    EXPECT_EQ(registros[0].uploadsBefore, 0u);
    EXPECT_EQ(portal.Uploads().size(), 1u);

    // only a download: the portal hears nothing
    roda();
    // The same screen is used again, so Marca first clears the publication box of the previous
    // run. The count of registration attempts has to stay at 1.
    Marca(d, {"ckRecibo_Baixar"});
    dialogs.ExpectStart(TMsgDlgType::mtInformation, "Processo concluído com sucesso!");
    Diretorio(d, saida.string());
    dialogs.VerifyAllShown();
    EXPECT_EQ(Le(saida / "Recibo_1.pdf"), "%PDF recibo");
    EXPECT_EQ(portal.RegistrationAttempts(), 1);

    roda();
    // The portal answers the registration with status 500 and a reason. The message shown joins
    // the report codes, the company, that reason and the status in brackets. The upload that
    // follows raises the total to 2: the one from the first run and this one.
    portal.ScriptRegistrations({{500, R"({"mensagem": "Empresa sem contrato"})"}});
    Marca(d, {"ckRecibo_VEKReport"});
    dialogs.Expect(TMsgDlgType::mtWarning, "Processo concluído com inconsistências!");
    dialogs.ExpectList({"Não foi possível registrar os relatórios 'DCWG', 'DCWD', 'DCWE', 'DCWR' da empresa " +
                        std::to_string(empresa) + " no Vek Report: Empresa sem contrato (500)"});
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_FALSE(Tela(d).DCTFWebOK());
    EXPECT_EQ(portal.RegistrationAttempts(), 2);
    EXPECT_EQ(portal.Uploads().size(), 2u) << "the receipt is still published";

    // the route of the suite's server shows the refusal with its own messages: not a success
    ServidorGravador servidor;
    auto& tela = Tela(d);
    tela.SetIsIntegraContador(true);
    tela.SetIntegraContador(&servidor);
    portal.ScriptRegistrations({{500, R"({"mensagem": "Empresa sem contrato"})"}});
    // On this route the list comes without the "Processo concluído com inconsistências!" dialog
    // that the robot's route showed above.
    dialogs.ExpectList({"Não foi possível registrar os relatórios 'DCWG', 'DCWD', 'DCWE', 'DCWR' da empresa " +
                        std::to_string(empresa) + " no Vek Report: Empresa sem contrato (500)"});
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_FALSE(servidor.pedidos.empty()) << "the requests still go";
    EXPECT_FALSE(tela.DCTFWebOK());
    EXPECT_EQ(portal.RegistrationAttempts(), 3);
    d.Close();
}

// A period folder with the DARF and the receipt gives both and no declaration; a read-only PDF
// is not taken; the copies land in the folder, the amount and due date come from the DARF, the
// summary says what came back; a copy that cannot be written is reported, not passed over.
TEST_F(ProcessoDCTFWebTest, TheRobotsPeriodFolderGivesItsDocumentsAndAFailedCopyIsReported) {
    const std::string darf = DarfFixture();
    const auto roda = [&] {
        // The fake robot writes the three files, and the last list names the one it leaves
        // read-only. The answer reports all three requests as done, so it is the file's state and
        // not the answer that keeps the declaration out of the folder.
        robo.Script({{Resposta(empresa, {Pedido("GERARGUIA31", "202401", 1), Pedido("CONSRECIBO32", "202401", 1),
                                         Pedido("CONSDECCOMPLETA33", "202401", 1)}),
                      {{Pasta("202401") + "GuiaPagamento_1.pdf", darf},
                       {Pasta("202401") + "Recibo_1.pdf", "%PDF recibo"},
                       {Pasta("202401") + "DeclaracaoCompleta_1.pdf", "%PDF declaracao"}},
                      0,
                      0,
                      {Pasta("202401") + "DeclaracaoCompleta_1.pdf"}}});
    };
    roda();
    // only this workstation's cache of the embedded browser goes
    char maquina[256] = {};
    ::gethostname(maquina, sizeof maquina - 1);
    const char* usuario = std::getenv("USER");
    // The cache folder's name joins the machine and the user, so that several workstations can
    // share one program folder. The subfolder x makes sure that the removal works on a folder that
    // is not empty.
    const fs::path nosso = programa / ("cacheT_" + std::string(maquina) + "_" + (usuario ? usuario : ""));
    // This name contains the same cacheT text in another position. It would be lost if the
    // cleaning looked for the text anywhere in the name.
    const fs::path alheio = programa / "outro_cacheT_guardado";
    fs::create_directories(nosso / "x");
    fs::create_directories(alheio);
    struct Abridor : IUrlOpener {
        std::vector<std::string> abertos;
        bool Abre(const std::string& url) override {
            abertos.push_back(url);
            return true;
        }
    } abridor;
    // The host keeps this pointer to a local object. It is taken back after the first run, and the
    // second run has the viewing switched off so that it does not need an opener.
    host.SetUrlOpener(&abridor);
    FormDriver d = AbreTela();
    Periodo(d, "01/2024", "01/2024");
    Marca(d, {"ckDARF_Baixar", "ckRecibo_Baixar", "ckDeclaracao_baixar"}).Check("ckVisualizarPDFs", true);
    dialogs.Expect(TMsgDlgType::mtInformation,
                   "Processo concluído com sucesso!\n\n[^Baixou a ^Guia]\n[^Baixou o ^Recibo]\n[^Baixou a ^Declaração]\n");
    Diretorio(d, saida.string());
    dialogs.VerifyAllShown();
    EXPECT_EQ(Le(saida / "GuiaPagamento_1.pdf"), darf);
    EXPECT_EQ(Le(saida / "Recibo_1.pdf"), "%PDF recibo");
    EXPECT_FALSE(fs::exists(saida / "DeclaracaoCompleta_1.pdf")) << "a read-only file is not the robot's";
    // Two files were copied and two were opened; the read-only declaration is not among them.
    EXPECT_EQ(abridor.abertos.size(), 2u);
    auto& tela = Tela(d);
    EXPECT_TRUE(tela.DCTFWebOK());
    EXPECT_EQ(tela.FSaldoAPagar, Currency::Parse("1234,56"));
    EXPECT_EQ(tela.FDataVenci, "20/02/2024");
    EXPECT_FALSE(fs::exists(nosso));
    EXPECT_TRUE(fs::exists(alheio)) << "another folder holding \"cacheT\" is not ours";
    EXPECT_TRUE(SemChave());
    host.SetUrlOpener(nullptr);

    // the receipt's copy cannot be written: the run says so and ends with inconsistencies
    fs::remove(saida / "Recibo_1.pdf");
    // A folder that is not empty now stands where the receipt should go. That makes the copy fail
    // whatever rights the test's user has, which removing write permission would not guarantee for
    // root.
    fs::create_directories(saida / "Recibo_1.pdf" / "x");
    roda();
    d.Check("ckVisualizarPDFs", false);
    dialogs.Expect(TMsgDlgType::mtWarning, "Processo concluído com inconsistências!");
    dialogs.ExpectListStart({"Não foi possível copiar o arquivo "});
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_FALSE(tela.DCTFWebOK());
    d.Close();
}

// The DARF's amount and due date as its PDF shows them.
TEST(LeitorDARFDCTFWebTest, TheAmountAndDueDateComeFromTheDarfsText) {
    const fs::path pasta = MakeTempFolder();
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the reader opens it.
    std::ofstream(pasta / "darf.pdf", std::ios::binary) << DarfFixture();
    const ILeitorGuiaFGTS::TDadosGuia dados = pGetDtValidVlrDCTF(pasta / "darf.pdf");
    EXPECT_EQ(dados.vencimento, TDateTime_VEK::FromYmd(2024, 2, 20));
    ASSERT_TRUE(dados.valor.has_value());
    EXPECT_EQ(*dados.valor, Currency::Parse("1234,56"));
    // A PDF header and end marker with nothing between them. The reader must answer with an empty
    // date and no value at all; a zero amount could be mistaken for a DARF with nothing to pay.
    std::ofstream(pasta / "vazio.pdf", std::ios::binary) << "%PDF-1.4\n%%EOF\n";
    const ILeitorGuiaFGTS::TDadosGuia vazio = pGetDtValidVlrDCTF(pasta / "vazio.pdf");
    EXPECT_TRUE(vazio.vencimento.IsEmpty());
    EXPECT_FALSE(vazio.valor.has_value());
    fs::remove_all(pasta);
}

// Two periods the robot says must be transmitted: after the person says yes to each, each gets
// its event, valid against the layout: the closing S-1299 (transDCTFWeb) where nothing was
// closed or reopened before, the reopening S-1298 after an accepted closing; the message names
// the event generated. Unattended, the events are generated only when "Transmitir DCTFWeb" was chosen.
TEST_F(ProcessoDCTFWebTest, EveryPeriodThatMustBeTransmittedGetsItsEventOnceAsked) {
    // February starts with an accepted closing, so its period has to be reopened, while January
    // has no history and gets the closing. That one row is the whole difference between the two
    // periods.
    EventoAceito(kEvtS1299, 202402, 9001);
    const auto roda = [&] {
        // The robot leaves a text file in the company's folder and no period folder, so the run
        // finds something there but no documents. Code 2 together with deveTransmitir is what
        // leads to the question about the event.
        robo.Script({{Resposta(empresa, {Pedido("GERARGUIA31", "202401", 2, true), Pedido("GERARGUIA31", "202402", 2, true)}),
                      {{"E" + e4 + "/leia.txt", "pasta da empresa"}}}});
    };
    roda();
    FormDriver d = AbreTela();
    Periodo(d, "01/2024", "02/2024").Check("ckTransmitirGuia", true);
    dialogs.Expect(TMsgDlgType::mtConfirmation,
                   "A DCTFWeb do período 01/2024 precisa ser transmitida. Deseja gerar o evento do eSocial para a transmissão?",
                   mrYes);
    dialogs.Expect(TMsgDlgType::mtConfirmation,
                   "A DCTFWeb do período 02/2024 precisa ser transmitida. Deseja gerar o evento do eSocial para a transmissão?",
                   mrYes);
    // The list has three entries: one for each period that could not be downloaded, and a last one
    // in which the notes on both events are joined by a line break.
    dialogs.ExpectList({"Período 01/2024 em andamento - não foi possível baixar as guias.",
                        "Período 02/2024 em andamento - não foi possível baixar as guias.",
                        "Foi gerado o evento S-1299 do período 01/2024 para transmissão da DCTFWeb. Aguarde o evento S-1299 "
                        "integrar, e execute o Download de dados da DCTFWeb novamente.\nFoi gerado o evento S-1298 do período "
                        "02/2024 para transmissão da DCTFWeb. Aguarde o evento S-1298 integrar, e execute o Download de dados "
                        "da DCTFWeb novamente."});
    d.Click("spOK");
    dialogs.VerifyAllShown();
    const std::vector<Evento> janeiro = Eventos(202401);
    ASSERT_EQ(janeiro.size(), 1u);
    EXPECT_EQ(janeiro[0].tipo, kEvtS1299);
    EXPECT_EQ(janeiro[0].status, kStatusEvtGerado) << "valid against the S-1.3 schema";
    EXPECT_THAT(janeiro[0].xml, HasSubstr("<transDCTFWeb>S</transDCTFWeb>"));
    EXPECT_THAT(janeiro[0].xml, ::testing::Not(HasSubstr("indExcApur1250")));
    std::vector<Evento> fevereiro = Eventos(202402);
    // The accepted closing inserted at the start is taken out by its status, which leaves the
    // event the run itself generated.
    std::erase_if(fevereiro, [](const Evento& e) { return e.status == kStatusEvtAceito; });
    ASSERT_EQ(fevereiro.size(), 1u) << "beside the accepted closing";
    EXPECT_EQ(fevereiro[0].tipo, kEvtS1298);
    EXPECT_EQ(fevereiro[0].status, kStatusEvtGerado);
    EXPECT_FALSE(Tela(d).DCTFWebOK());

    // answered no: nothing is generated, and the run says the declaration was not transmitted
    db.Execute("delete from KPX_ESOCIAL_TARQUIVO_XML where BDCODEMP = ?", {empresa});
    db.Execute("delete from KPX_ESOCIAL_TARQUIVO where BDCODEMP = ? and BDCODIGO <> 9001", {empresa});
    robo.Script({{Resposta(empresa, {Pedido("GERARGUIA31", "202401", 1, true)}), {{"E" + e4 + "/leia.txt", "x"}}}});
    dialogs.ExpectStart(TMsgDlgType::mtConfirmation, "A DCTFWeb do período 01/2024 precisa ser transmitida.", mrNo);
    dialogs.Expect(TMsgDlgType::mtWarning, "Processo concluído com inconsistências!");
    dialogs.ExpectList({"A DCTFWeb do período 01/2024 não foi transmitida: o evento do eSocial não foi gerado."});
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_TRUE(Eventos(202401).empty());

    // unattended without "Transmitir DCTFWeb": no event, and the run says why
    robo.Script({{Resposta(empresa, {Pedido("GERARGUIA31", "202401", 1, true)}), {{"E" + e4 + "/leia.txt", "x"}}}});
    // The unattended mode is set before the folder is filled, and the run is started by calling
    // ExecutaProcesso directly. No dialog is expected from here on: the outcome is read from
    // LastError.
    Tela(d).SetAutomatico(true);
    d.Check("ckTransmitirGuia", false).Check("ckDARF_Baixar", true).Fill("edDiretorio", saida.string());
    Tela(d).ExecutaProcesso();
    EXPECT_TRUE(Eventos(202401).empty());
    EXPECT_EQ(Tela(d).LastError(), "A DCTFWeb do período 01/2024 não foi transmitida: o evento do eSocial não foi gerado.");
    EXPECT_TRUE(SemChave());
    d.Close();
}

// Route A: the server's stored answers of the schedule, their ZIPs opened through the safe reader
// (a member leading out of the folder is refused and logged), the DARF copied to the folder and,
// unattended, filed in the checking centre byte for byte with the answers' errors.
TEST_F(ProcessoDCTFWebTest, TheStoredAnswersOfTheScheduleAreExtractedSafelyDeliveredAndFiled) {
    const std::string darf = DarfFixture();
    // Stores one answer as the server would have left it. The fixed values 77, 5 and 2 are the
    // schedule, plan and order that the task's parameters repeat below; with other values the task
    // would be asking for a different schedule's answers. A missing error text or ZIP is stored as
    // NULL.
    const auto resposta = [&](int codigo, int servico, int status, const std::string& zip, const char* erro) {
        db.Execute("insert into KQX_EMP_TRETORNO_IC (BDCODRETORNO, BDCODAGENDAMENTO, BDCODEMP, BDCODPLANOTOLVE, "
                   "BDORDEMAGENDAMENTO, BDID_SERVICO, BDSTATUS, BDMENSAGEMERRO, BDPDF) values (?, 77, ?, 5, 2, ?, ?, ?, ?)",
                   {codigo, empresa, servico, status, erro == nullptr ? DbValue() : DbValue(erro),
                    zip.empty() ? DbValue() : DbValue(zip)});
    };
    resposta(1, 7, 1, Zip(programa, {{"DARF_000.pdf", darf}}), nullptr);
    // From the folder temp/IntegraContador this member's name would lead one level up, to
    // temp/fora.pdf. The checks after the run look for the file there under two spellings.
    resposta(2, 8, 1, Zip(programa, {{"../fora.pdf", "%PDF fora"}}), nullptr);
    resposta(3, 9, 3, "", "Declaração não encontrada para o período");
    // The parameters select the stored answers in place of the robot. Both downloads are ticked,
    // so the receipt whose ZIP is refused is also missed and reported.
    auto tarefa = Tarefa(R"({"cod_empresa": )" + std::to_string(empresa) +
                         R"(, "edCompetencia": "01/2024", "ckDARF_Baixar": true, "ckRecibo_Baixar": true, "edDiretorio": ")" +
                         saida.string() +
                         R"(", "integra_contador": true, "cod_status_ic": 2, "possui_inconsistencia": true, "cod_agendamento": 77, )"
                         R"("cod_empresa_processo": )" + std::to_string(empresa) + R"(, "cod_plano_tolve": 5, "ordem_agendamento": 2})");
    tarefa->Execute();
    // On this route the copy is named after the company and the competence: DARF_000.pdf from the
    // ZIP becomes Guia_, the company's number and _012024.pdf.
    EXPECT_EQ(Le(saida / ("Guia_" + std::to_string(empresa) + "_012024.pdf")), darf);
    EXPECT_FALSE(fs::exists(programa / "temp" / "fora.pdf"));
    EXPECT_FALSE(fs::exists(programa / "temp" / "IntegraContador" / ".." / "fora.pdf"));
    // All the log lines are joined into one text. The aggregate promises no particular order, so
    // the checks look for each message as a part of it.
    const std::string log = db.QueryValue("select list(BDTEXTO, '|') from KQX_TLOG_AUTOTHREAD").AsString();
    EXPECT_THAT(log, HasSubstr("Erro ao extrair arquivos o(s) arquivo(s) PDF do Integra Contador: ../fora.pdf"));
    EXPECT_THAT(log, HasSubstr("Não gravou o recibo."));
    const int ordem = db.QueryValue("select BDORDEMPROC from KQX_EMP_TCONFERENCIA_FOLHA where BDCODEMP = ? and "
                                    "BDCODAUTOTHREAD = 30 and BDREFPROC = 202401",
                                    {empresa})
                          .AsInt32();
    // The key under which the DARF is filed. 2401 is the period, 240220 the due date 20/02/2024
    // and 123456 the amount 1234,56 without its comma. The digits after the U are zeros because
    // this test sets neither the installation's code nor the company's web code.
    const std::string chave =
        "U000000000000DCWG240100000000240220000000000000000000__________0000001234560000000__0000012345600000000";
    EXPECT_EQ(TCentralConferenciaImpostoTolve::LerArquivo(db.Context(), empresa, ordem, chave), darf);
    // The third answer carried no document, only a message. It must reach the checking centre as
    // an inconsistency of the same row that holds the DARF.
    EXPECT_EQ(db.QueryValue("select list(BDDESCRICAO) from KQX_EMP_TCONF_IMPOSTO_INCO where BDORDEMPROC = ? and BDCODTIPO = 2",
                            {ordem})
                  .AsString(),
              "Declaração não encontrada para o período");
    EXPECT_TRUE(SemChave()) << "an unattended run";
}

// Route B: the requests handed to the server in order, the transmission and everything after
// the declaration's XML not sent at once; an individual employer's PF_ categories on this route
// only; a refusal stops the sending; no server configured is said.
TEST_F(ProcessoDCTFWebTest, TheServerGetsTheRequestsWithTheirSendNowFlags) {
    TestCertificates certificados;
    LocalReportPortal portal(certificados);
    portal.Configure(host, programa);
    host.SetSetting("https.ca_file", certificados.CaFile().string());
    ServidorGravador servidor;
    FormDriver d = AbreTela();
    auto& tela = Tela(d);
    tela.SetIsIntegraContador(true);
    Periodo(d, "01/2024", "01/2024").Check("ckTransmitirGuia", true);
    Marca(d, {"ckDARF_VEKReport"});
    db.Execute("update TEMPRESAS set BDCODWEB = 15 where BDCODEMP = ?", {empresa});
    // The route is chosen before a server is given, so this first run has nobody to hand its
    // requests to and ends with this message.
    dialogs.ExpectList({"O servidor do Integra Contador não está configurado nesta instalação: os pedidos da DCTFWeb não foram "
                        "enviados."});
    d.Click("spOK");
    dialogs.VerifyAllShown();

    tela.SetIntegraContador(&servidor);
    d.Click("spOK");
    ASSERT_EQ(servidor.pedidos.size(), 3u);
    // The ids are compared with the quotation marks they carry. The expected order is the
    // declaration's XML, the transmission, then the guide; only the first is sent at once, because
    // the others depend on what comes before them.
    const std::vector<std::pair<std::string, bool>> esperados = {
        {"\"CONSXMLDECLARACAO38\"", true}, {"\"TRANSDECLARACAO310\"", false}, {"\"GERARGUIA31\"", false}};
    for (size_t i = 0; i < esperados.size(); ++i) {
        EXPECT_EQ(servidor.pedidos[i].idServico, esperados[i].first);
        EXPECT_EQ(servidor.pedidos[i].enviarAgora, esperados[i].second) << esperados[i].first;
    }
    EXPECT_EQ(servidor.pedidos[0].codigoServico, 11);
    EXPECT_EQ(servidor.pedidos[2].codigoServico, 7);
    EXPECT_EQ(servidor.pedidos[0].sistemaIdVek, 52);
    // The category sits in JSON text inside the request, as in the robot's job, so it takes a
    // second parse to reach it.
    const auto categoria = [](const TPedidoIntegraContador& p) {
        return TJsonOrdenado::Parse(p.pedido.Get("pedidoDados")->Text("dados")).Text("categoria");
    };
    EXPECT_EQ(categoria(servidor.pedidos[2]), "GERAL_MENSAL");
    EXPECT_TRUE(tela.DCTFWebOK());

    // an individual employer: the PF_ categories, and a refusal stops what follows
    db.Execute("update TEMPRESAS set BDCNPJEMP = '529.982.247-25' where BDCODEMP = ?", {empresa});
    servidor.pedidos.clear();
    servidor.recusa = "\"TRANSDECLARACAO310\"";
    dialogs.ExpectList({"Pedido recusado pelo servidor"});
    d.Click("spOK");
    dialogs.VerifyAllShown();
    // The XML request and the refused transmission were handed over; the guide, third in the order
    // seen above, was not.
    ASSERT_EQ(servidor.pedidos.size(), 2u);
    EXPECT_EQ(categoria(servidor.pedidos[0]), "PF_MENSAL");
    EXPECT_EQ(tela.LastError(), "Pedido recusado pelo servidor");

    // the robot's route never asks for the PF_ categories
    tela.SetIsIntegraContador(false);
    robo.Script({{Resposta(empresa, {})}});
    dialogs.ExpectList({"Não encontrou arquivos baixados da DCTFWeb ou é nescessario fazer a transmissão da guia!"});
    d.Check("ckTransmitirGuia", false);
    d.Click("spOK");
    dialogs.VerifyAllShown();
    // The earlier runs of this test went to the server, so this is the robot's first job. The
    // company still has its CPF, which shows that the route decides the category here.
    const TJsonOrdenado job = TJsonOrdenado::Parse(robo.Job(1));
    EXPECT_EQ(TJsonOrdenado::Parse(job.Get("dados")->Elementos().at(0).Get("pedidoDados")->Text("dados")).Text("categoria"),
              "GERAL_MENSAL");
    d.Close();
}

// Whose certificate it is decides the robot's profile: the company's own, its responsible
// partner's, someone else's.
TEST_F(ProcessoDCTFWebTest, TheProfileFollowsWhoseTheCertificateIs) {
    // The partner's document is stored with punctuation, while the certificate below carries
    // 52998224725, so the two can only match when compared by digits. The partner is marked as
    // responsible from 202001, before the month that is downloaded.
    db.Execute("insert into EMPRESAS_TSOC (BDCODEMP, BDCODSOC, BDCGCCEISOC) values (?, 1, '529.982.247-25')", {empresa});
    db.Execute("insert into EMPRESAS_TSOC_REF (BDCODEMP, BDCODSOC, BDREFSOC, BDNOMSOC, BDRESPONSAVELSOC) values (?, 1, 202001, "
               "'Sócia', 'TRUE')",
               {empresa});
    struct Caso {
        std::string titular;
        const char* trocar;
        bool representante, procurador;
    };
    // The company's own certificate needs no change of profile. The responsible partner's sets all
    // three flags; a stranger's asks for the change as an attorney but not as a legal
    // representative. deveTrocarPerfil travels as the text "true" or "false", while the other two
    // are JSON booleans.
    const Caso casos[] = {{"EMPRESA DEMO:" + cnpj, "false", false, false},
                          {"SOCIA:52998224725", "true", true, true},
                          {"OUTRO:11144477735", "true", false, true}};
    int corrida = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titular);
        db.Execute("delete from KPX_EMP_TCERTIFICADO where BDCODEMP = ?", {empresa});
        RegistraCertificado(c.titular);
        SemNadaBaixado();
        // SemNadaBaixado runs the robot once per call, so the counter also serves as the number of
        // the job to read.
        const TJsonOrdenado job = TJsonOrdenado::Parse(robo.Job(++corrida));
        EXPECT_EQ(job.Text("deveTrocarPerfil"), c.trocar);
        EXPECT_EQ(job.Get("RepresentanteLegal")->AsBoolean(), c.representante);
        EXPECT_EQ(job.Get("souProcurador")->AsBoolean(), c.procurador);
        EXPECT_EQ(job.Text("docEmpresa"), cnpj);
    }

    // a company without a certificate still starts: the finding is the process log's
    db.Execute("delete from KPX_EMP_TCERTIFICADO where BDCODEMP = ?", {empresa});
    // Attended, the missing certificate does not stop the run: the robot is still started, which
    // makes one run more than the three cases above.
    EXPECT_THAT(SemNadaBaixado(), ::testing::Contains("Empresa " + std::to_string(empresa) +
                                                      " não possui certificado digital vinculado para o eSocial, verifique!"));
    EXPECT_EQ(robo.Runs(), corrida + 1);

    // unattended, the run cannot reach the portal: it stops with the finding, the robot not run
    FormDriver u = AbreTela();
    Tela(u).SetAutomatico(true);
    Periodo(u, "01/2024", "01/2024");
    Marca(u, {"ckDARF_Baixar"}).Fill("edDiretorio", saida.string());
    std::string erro;
    // The finding leaves ExecutaProcesso as an exception and is also kept in LastError, so both
    // are compared. The unchanged number of robot runs shows that the check comes before the robot
    // is started.
    try {
        Tela(u).ExecutaProcesso();
    } catch (const std::exception& e) {
        erro = e.what();
    }
    EXPECT_EQ(erro, "Empresa " + std::to_string(empresa) + " não possui certificado digital vinculado para o eSocial, verifique!");
    EXPECT_EQ(Tela(u).LastError(), erro);
    EXPECT_EQ(robo.Runs(), corrida + 1);
    u.Close();
}

// The delivery of the DARF and the receipt: the e-mails of the office and of the company (the
// office first) with the documents' bytes, the portal's copies under their 103-character keys,
// and the unattended run's checking-centre row with the documents byte for byte.
TEST_F(ProcessoDCTFWebTest, TheDocumentsAreMailedPublishedUnderTheirKeysAndFiledByteForByte) {
    const std::string darf = DarfFixture();
    // The length is given because the text holds a NUL, at which the plain constructor would stop.
    // Sixteen counts the fifteen characters written and the literal's own closing NUL. These bytes
    // would not survive handling as text, so they test the mail, the portal and the database
    // alike.
    const std::string recibo = std::string("%PDF recibo\0\xff\r\n", 16);
    TestCertificates certificados;
    LocalSmtpServer smtp(certificados, LocalSmtpServer::Modo::StartTls);
    smtp.Credenciais("folha@escritorio.com.br", "senha-smtp-9");
    LocalReportPortal portal(certificados);
    portal.Configure(host, programa);
    host.SetSetting("https.ca_file", certificados.CaFile().string());
    host.SetCodigoPersonalizacao(42);
    TDadosSMTP conta;
    conta.servidor = "localhost";
    conta.porta = smtp.Porta();
    conta.usuario = "folha@escritorio.com.br";
    conta.senha = SecretText("senha-smtp-9");
    conta.remetente = "folha@escritorio.com.br";
    ConfiguracaoSMTP::Grava(db.Context(), host, ConfiguracaoSMTP::kSistemaFolha, conta);
    db.Execute("update TEMPRESAS_REF set BDEMAILEMP = 'financeiro@empresa.com.br' where BDCODEMP = ?", {empresa});
    db.Execute("update TEMPRESAS set BDCODWEB = 15 where BDCODEMP = ?", {empresa});
    // The name is kept by reference date, and the most recent row is the one the e-mail texts are
    // expected to show.
    const std::string nome =
        db.QueryValue("select first 1 BDNOMEMP from TEMPRESAS_REF where BDCODEMP = ? order by BDREFEMP desc", {empresa}).AsString();
    const auto roda = [&] {
        robo.Script({{Resposta(empresa, {Pedido("GERARGUIA31", "202401", 1), Pedido("CONSRECIBO32", "202401", 1)}),
                      {{Pasta("202401") + "GuiaPagamento_1.pdf", darf}, {Pasta("202401") + "Recibo_1.pdf", recibo}}}});
    };
    roda();
    FormDriver d = AbreTela();
    auto& tela = Tela(d);
    // The office's copy of the DARF is set on the form, not by a box. ckDARF_Email is left
    // unticked, so the two messages differ: the office gets the guide and the company gets the
    // receipt.
    tela.SetEmailEsc_DARF(true);
    tela.SetEmailEscritorio("contato@escritorio.com.br");
    Periodo(d, "01/2024", "01/2024");
    Marca(d, {"ckDARF_Baixar", "ckRecibo_Email", "ckDARF_VEKReport", "ckRecibo_VEKReport"});
    dialogs.ExpectStart(TMsgDlgType::mtInformation, "Processo concluído com sucesso!");
    Diretorio(d, saida.string());
    dialogs.VerifyAllShown();
    EXPECT_EQ(Le(saida / "GuiaPagamento_1.pdf"), darf);
    EXPECT_FALSE(fs::exists(saida / "Recibo_1.pdf")) << "the receipt was only to be mailed";
    const auto recebidas = smtp.Mensagens();
    ASSERT_EQ(recebidas.size(), 2u);
    EXPECT_EQ(recebidas[0].para, std::vector<std::string>{"contato@escritorio.com.br"}) << "the office first";
    EXPECT_EQ(CabecalhoMime(recebidas[0].dados, "Subject"), "DCTFWeb 01/2024");
    EXPECT_EQ(TextoMime(recebidas[0].dados), "Prezado(a) Escritório.\r\nSegue anexo o(s) comprovante(s) de emissão da DCTFWeb "
                                             "de 01/2024 da empresa " + nome + ".");
    // The attachments have fixed names, GUIA.pdf and RECIBO.pdf, whatever the robot called its
    // files.
    EXPECT_EQ(AnexoMime(recebidas[0].dados, "GUIA.pdf"), darf);
    EXPECT_EQ(recebidas[1].para, std::vector<std::string>{"financeiro@empresa.com.br"});
    EXPECT_EQ(TextoMime(recebidas[1].dados),
              "Prezado(a) " + nome + ".\r\nSegue anexo o(s) comprovante(s) de emissão da DCTFWeb de 01/2024.");
    EXPECT_EQ(AnexoMime(recebidas[1].dados, "RECIBO.pdf"), recibo);
    // In this key 42, the installation's code, appears as 000042 and the company's web code 15 as
    // 000015. After DCWG come the period 2401, the due date 240220 and, past the underscores, the
    // amount 123456.
    const std::string chaveDarf =
        "U000042000015DCWG240100000000240220000000000000000000__________0000001234560000000__0000012345600000000";
    // A receipt has neither due date nor amount, so the same positions hold zeros and DCWR takes
    // the place of DCWG.
    const std::string chaveRecibo =
        "U000042000015DCWR240100000000000000000000000000000000__________0000000000000000000__0000000000000000000";
    ASSERT_EQ(chaveDarf.size(), 103u);
    const auto enviados = portal.Uploads();
    ASSERT_EQ(enviados.size(), 2u);
    EXPECT_EQ(enviados[0].arquivo, chaveDarf + ".pdf");
    EXPECT_EQ(enviados[0].conteudo, darf);
    EXPECT_EQ(enviados[1].arquivo, chaveRecibo + ".pdf");
    EXPECT_EQ(enviados[1].conteudo, recibo);
    d.Close();

    // unattended through the task: the checking centre's row of task 30 with both documents
    roda();
    // The task ticks only the downloads and publishes nothing, yet it files the documents under
    // the same two keys the portal received in the first run.
    auto tarefa = Tarefa(R"({"cod_empresa": )" + std::to_string(empresa) +
                         R"(, "edCompetencia": "01/2024", "ckDARF_Baixar": true, "ckRecibo_Baixar": true, "edDiretorio": ")" +
                         saida.string() + R"("})");
    tarefa->Execute();
    const int ordem = db.QueryValue("select BDORDEMPROC from KQX_EMP_TCONFERENCIA_FOLHA where BDCODEMP = ? and BDCODAUTOTHREAD = 30",
                                    {empresa})
                          .AsInt32();
    EXPECT_EQ(TCentralConferenciaImpostoTolve::LerArquivo(db.Context(), empresa, ordem, chaveDarf), darf);
    EXPECT_EQ(TCentralConferenciaImpostoTolve::LerArquivo(db.Context(), empresa, ordem, chaveRecibo), recibo);
    EXPECT_TRUE(SemChave());
}

// Unattended, a run the embedded browser never ends stops at the time-out (a setting here) with
// its message; this installation's embedded browser says it is not available.
TEST_F(ProcessoDCTFWebTest, TheUnattendedWaitEndsAtItsTimeOutAndTheEmbeddedBrowserIsNotAvailable) {
    // One second for the whole wait keeps the test short. The switch below sends the run to the
    // embedded browser; the robot is not started at any point of this test.
    host.SetSetting("dctfweb.tempo_limite_segundos", "1");
    host.SetServiceZorel(true);
    host.SetSwitch(TfrProcessoDCTFWeb::kSwitchNavegadorEmbutido, true);
    FormDriver d = AbreTela();
    auto& tela = Tela(d);
    tela.SetAutomatico(true);
    // The factory replaces the real browser with one that does not start, so that the time-out is
    // the way left for the wait to end.
    tela.SetFabricaNavegador([](TfrProcessoDCTFWeb& t, const TDadosDCTFWeb& dados) {
        return std::make_unique<NavegadorMudo>(&t, dados, nullptr, nullptr, "", 0, nullptr);
    });
    Periodo(d, "01/2024", "01/2024").Check("ckDARF_Baixar", true);
    EXPECT_FALSE(tela.ExecutaProcesso());
    EXPECT_EQ(tela.LastError(), TfrProcessoDCTFWeb::kTimeOut);
    EXPECT_TRUE(SemChave());

    // Without the factory the screen falls back to its own browser, which reports that it is not
    // available. The switch set on the host still applies to the screen opened next.
    tela.SetFabricaNavegador(nullptr);
    d.Close();
    FormDriver n = AbreTela();
    Tela(n).SetAutomatico(true);
    Periodo(n, "01/2024", "01/2024").Check("ckDARF_Baixar", true);
    Tela(n).ExecutaProcesso();
    EXPECT_EQ(Tela(n).LastError(), TfrChromium_eCAC_DCTFWeb::kIndisponivel);
    EXPECT_FALSE(Tela(n).DCTFWebOK());
    EXPECT_EQ(robo.Runs(), 0);
    n.Close();
}

// The log options of the support menu are stored and shown again when the screen is opened.
TEST_F(ProcessoDCTFWebTest, TheLogOptionsAreStoredAndShownAgain) {
    // The process log and its menu are shown only on the maker's installation, hence the same code
    // in both settings.
    host.SetCodigosSuporte({42});
    host.SetCodigoPersonalizacao(42);
    const auto valor = [this](const char* nome) { return db.QueryValue("select BDVALORINT from TPARAMETRO where BDPARAM = ?", {nome}); };
    {
        FormDriver d = AbreTela();
        EXPECT_TRUE(d.Get<TMenuItem>("mmGravarFinal").Checked());
        // mmNaoGravar and mmGravarFinal exclude each other and share the parameter DCTFWEB_LOG,
        // stored as 1 and 0. mmSingleProcess is independent and has a parameter of its own.
        d.Popup("spLog", "mmNaoGravar");
        d.Popup("spLog", "mmSingleProcess");
        d.Close();
    }
    EXPECT_EQ(valor("DCTFWEB_LOG").AsInt32(), 1);
    EXPECT_EQ(valor("DCTFWEB_SINGLEPROCESS").AsInt32(), 1);
    {
        // The first screen is closed by now, so the marks seen here come from what was stored and
        // not from the form's memory.
        FormDriver d = AbreTela();
        EXPECT_TRUE(d.Get<TMenuItem>("mmNaoGravar").Checked());
        EXPECT_FALSE(d.Get<TMenuItem>("mmGravarFinal").Checked());
        EXPECT_TRUE(d.Get<TMenuItem>("mmSingleProcess").Checked());
        d.Popup("spLog", "mmGravarFinal");
        d.Close();
    }
    EXPECT_EQ(valor("DCTFWEB_LOG").AsInt32(), 0);
}

// The parent test and its child agree on these names. The parent passes the database, the folder,
// the robot and the company through them.
constexpr const char* kBancoDoFilho = "PM_DCTF_BANCO";
constexpr const char* kPastaDoFilho = "PM_DCTF_PASTA";
constexpr const char* kRoboDoFilho = "PM_DCTF_ROBO";
constexpr const char* kEmpresaDoFilho = "PM_DCTF_EMPRESA";

// The child: the scheduled download of two periods, the first with its documents, the second to
// be transmitted; it is killed while the second period's closing is being validated.
TEST(ProcessoDCTFWebFilho, BaixaETransmite) {
    const char* banco = std::getenv(kBancoDoFilho);
    const char* pasta = std::getenv(kPastaDoFilho);
    const char* robo = std::getenv(kRoboDoFilho);
    const char* empresa = std::getenv(kEmpresaDoFilho);
    // In an ordinary run of the whole program these variables are not set, so this test skips
    // itself; it does its work when the interruption test starts it.
    if (banco == nullptr || pasta == nullptr || robo == nullptr || empresa == nullptr)
        GTEST_SKIP() << "the child of the interruption test";
    ChildScreenHost filho(ChildSettings(banco), {.usuario = {1, "Tarefa", true}, .units = GuiasFGTSDigitalUnits(),
                                                 .empresa = std::stoi(empresa)});
    // The child repeats the fixture's settings with the parent's folder, so it uses the same
    // secrets file, and the parent can inspect what the run left there.
    filho.host.SetSetting("programa.pasta", pasta);
    filho.host.SetSetting("secrets.key_file", (fs::path(pasta) / "secrets.key").string());
    filho.host.SetSetting("robo.programa", robo);
    TAutoThreadDownloadDCTFWeb tarefa(filho.app.get());
    tarefa.SetParametros(nlohmann::ordered_json::parse(std::string(R"({"cod_empresa": )") + empresa +
                                                       R"(, "edCompetencia": "01/2024", "edCompetenciaAte": "02/2024", )"
                                                       R"("ckDARF_Baixar": true, "ckTransmitirGuia": true, "edDiretorio": ")" +
                                                       (fs::path(pasta) / "docs").string() + R"("})"));
    tarefa.Execute();
    // Reached only if the process was not killed during the validation, in which case the test has
    // shown nothing and must fail.
    FAIL() << "the child is killed before it gets here";
}

// Killed mid-run, the checking centre keeps the first period's row whole with its document and
// the second period has no event at all: nothing half-written.
TEST_F(ProcessoDCTFWebTest, KilledMidRunLeavesTheCentreRowsAndTheEventsWholeOrAbsent) {
    const std::string darf = DarfFixture();
    robo.Script({{Resposta(empresa, {Pedido("GERARGUIA31", "202401", 1), Pedido("GERARGUIA31", "202402", 2, true)}),
                  {{Pasta("202401") + "GuiaPagamento_1.pdf", darf}}}});
    // Starts this program again for the child test alone, with the four variables set, and kills
    // it when the schema evtFechaEvPer.xsd comes into use. That schema belongs to the closing of
    // the second period, so by then the first period has been dealt with.
    MataNaValidacao(db, "ProcessoDCTFWebFilho.*",
                    {std::string(kBancoDoFilho) + "=" + db.Path(), std::string(kPastaDoFilho) + "=" + programa.string(),
                     std::string(kRoboDoFilho) + "=" + robo.Program(), std::string(kEmpresaDoFilho) + "=" + std::to_string(empresa)},
                    "evtFechaEvPer.xsd");
    // The child started the robot, but the parent's object can still count the run because both
    // use the same program.
    EXPECT_EQ(robo.Runs(), 1);
    EXPECT_TRUE(Eventos(202402).empty()) << "the closing being validated is absent, not half there";
    // Exactly one row shows that January was committed on its own before February's event was
    // begun. Had both periods shared a transaction, the kill would have taken January's row with
    // it.
    ASSERT_EQ(db.QueryValue("select count(*) from KQX_EMP_TCONFERENCIA_FOLHA where BDCODEMP = ? and BDCODAUTOTHREAD = 30",
                            {empresa})
                  .AsInt32(),
              1);
    const int ordem = db.QueryValue("select BDORDEMPROC from KQX_EMP_TCONFERENCIA_FOLHA where BDCODEMP = ? and BDCODAUTOTHREAD = 30",
                                    {empresa})
                          .AsInt32();
    const std::string chave =
        "U000000000000DCWG240100000000240220000000000000000000__________0000001234560000000__0000012345600000000";
    EXPECT_EQ(TCentralConferenciaImpostoTolve::LerArquivo(db.Context(), empresa, ordem, chave), darf);
    EXPECT_EQ(Le(saida / "GuiaPagamento_1.pdf"), darf) << "the copy is whole";
}

}  // namespace
}  // namespace
}  // namespace pm::test
