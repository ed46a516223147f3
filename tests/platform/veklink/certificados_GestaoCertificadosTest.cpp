/*
 * Follows a company's certificate through its use: registered in the database with an encrypted
 * password, installed in a private folder for one run, and handed to a browser robot with a job.
 * The fixture issues a test certificate and keeps its files in a temporary folder, while FakeRobot
 * stands in for the external program and records what it receives. The password is searched for in
 * the table, in the robot's records and in the log, where it must not appear.
 */
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Error.h"
#include "platform/db/DbContext.h"
#include "platform/veklink/Base64.h"
#include "platform/veklink/TCADCERTIFICADOMGR.h"
#include "platform/veklink/TGestaoCertificados.h"
#include "platform/veklink/THostContext.h"
#include "platform/veklink/TNavegacao_EnvioWeb.h"
#include "support/FakeRobot.h"
#include "support/TestCertificates.h"
#include "support/TestDatabase.h"

namespace pm {
namespace local_platform_veklink_certificados_GestaoCertificadosTest {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

// Binary mode keeps the PFX bytes intact. A file that cannot be opened yields an empty text rather
// than an error.
std::string Le(const fs::path& arquivo) {
    std::ifstream in(arquivo, std::ios::binary);
    std::ostringstream t;
    t << in.rdbuf();
    return t.str();
}

// Keeps the permission bits and drops the file type. A path that cannot be examined gives 0, which
// matches none of the modes expected below.
mode_t Modo(const fs::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
}

class CertificadosTest : public ::testing::Test {
protected:
    void SetUp() override {
        pasta = test::MakeTempFolder();
        // Keeps the secrets key inside the folder that TearDown removes, so it does not outlast
        // the test.
        host.SetSetting("secrets.key_file", (pasta / "secrets.key").string());
        // The name carries the company's document after the colon, and the tests expect to get it
        // back as documento.
        cliente = ca.IssueClient("EMPRESA MODELO LTDA:12345678000195");
    }
    void TearDown() override { fs::remove_all(pasta); }
    fs::path pasta;
    THostContext host;
    test::TestCertificates ca;
    test::TestCertificates::Client cliente;
};

TEST_F(CertificadosTest, ACompanysPfxIsRegisteredWithItsPasswordEncryptedAndReadsBackByPurposeWithItsDocumentAndValidity) {
    test::TestDatabase banco;
    TCADCERTIFICADOMGR mgr(banco.Context(), host);
    const std::string pfx = Le(cliente.pkcs12);
    // A password that does not open the PFX makes Grava throw, so an unusable pair is not
    // registered.
    EXPECT_THROW(mgr.Grava(7, TCADCERTIFICADOMGR::kFinalidadeESocial, 0, pfx, SecretText("errada")), Error);
    mgr.Grava(7, TCADCERTIFICADOMGR::kFinalidadeESocial, 0, pfx, SecretText(cliente.password));

    // The purpose is part of the search: a certificate registered for eSocial is not offered for
    // FGTS Digital.
    EXPECT_FALSE(mgr.GetCertificadoPorEmpresa(7, TCADCERTIFICADOMGR::kFinalidadeFGTSDigital, 0).has_value());
    const auto lido = mgr.GetCertificadoPorEmpresa(7, TCADCERTIFICADOMGR::kFinalidadeESocial, 0);
    ASSERT_TRUE(lido.has_value());
    EXPECT_EQ(lido->documento, "12345678000195");
    EXPECT_THAT(lido->titular, HasSubstr("EMPRESA MODELO LTDA:12345678000195"));
    EXPECT_EQ(lido->senha.Reveal(), cliente.password);
    EXPECT_EQ(DeBase64(lido->pfxBase64), pfx);
    EXPECT_FALSE(lido->Vencido(host.Hoje()));
    // The test certificate is short-lived: valid today, expired three days from now.
    EXPECT_TRUE(lido->Vencido(host.Hoje().AddDays(3)));
    const std::string guardada = banco.QueryValue("select BDSENHA from KPX_EMP_TCERTIFICADO where BDCODEMP = 7").AsString();
    EXPECT_THAT(guardada, Not(HasSubstr(cliente.password)));
    // Goes past the manager with plain SQL, to show that the table itself refuses the value.
    EXPECT_THROW(banco.Execute("update KPX_EMP_TCERTIFICADO set BDSENHA = ? where BDCODEMP = 7", {cliente.password}), Error)
        << "the table takes no password in the clear";
}

TEST_F(CertificadosTest, TheRunsStoreIsPrivateHoldsWhatWasInstalledAndNoKeyOutlivesItWhateverHappened) {
    const std::string base64 = Base64(Le(cliente.pkcs12));
    const fs::path loja = pasta / "temp" / "Certificados_1";
    std::string impressao;
    try {
        // Lives inside the try block so that the Error thrown at its end destroys it, and the
        // folder has to go with it.
        TGestaoCertificados store(loja);
        EXPECT_EQ(Modo(loja), 0700u);
        EXPECT_TRUE(store.CarregaListaCertificados().empty());
        // A wrong password and a text that is not Base64 are both answered with an empty
        // fingerprint, not an exception.
        EXPECT_EQ(store.fInstalaCert_ArqPFXBase64(base64, SecretText("errada")), "");
        EXPECT_EQ(store.fInstalaCert_ArqPFXBase64("não é base64", SecretText(cliente.password)), "");
        impressao = store.fInstalaCert_ArqPFXBase64(base64, SecretText(cliente.password));
        // Forty characters are a SHA-1 fingerprint in hexadecimal. It also names the .pem file, so
        // the checks below depend on it.
        ASSERT_EQ(impressao.size(), 40u);
        EXPECT_EQ(Modo(loja / (impressao + ".pem")), 0600u);
        EXPECT_THAT(Le(loja / (impressao + ".pem")), HasSubstr("PRIVATE KEY"));
        const auto lista = store.CarregaListaCertificados();
        ASSERT_EQ(lista.size(), 1u);
        EXPECT_EQ(lista[0].documento, "12345678000195");
        EXPECT_EQ(lista[0].impressao, impressao);
        // A name that climbs out of the folder is answered with false.
        EXPECT_FALSE(store.fRemoverCert_ArqPFX("../../outro"));
        EXPECT_TRUE(store.fRemoverCert_ArqPFX(impressao));
        EXPECT_TRUE(store.CarregaListaCertificados().empty());
        // Installed again so that a private key is on disk at the moment the run fails.
        store.fInstalaCert_ArqPFXBase64(base64, SecretText(cliente.password));
        throw Error("a run that fails");
    } catch (const Error&) {
    }
    EXPECT_FALSE(fs::exists(loja)) << "the store went with the run that failed";

    // The chmod that follows sets the mode exactly, whatever the umask removed at creation.
    fs::create_directories(pasta / "aberta");
    ::chmod((pasta / "aberta").c_str(), 0755);
    EXPECT_THROW(TGestaoCertificados(pasta / "aberta"), Error) << "a folder others may enter is no private store";
}

// The smallest concrete job: it supplies a fixed JSON and turns on the log that the test reads at
// the end.
class JobDeTeste : public TNavegacao_EnvioWeb {
public:
    explicit JobDeTeste(const THostContext& host) : TNavegacao_EnvioWeb(host) { LigaLog(); }
    TJsonOrdenado GetJSONSelenium() const override {
        TJsonOrdenado j = TJsonOrdenado::Objeto();
        j.Add("rotina", TJsonOrdenado::Texto("teste"));
        return j;
    }
};

TEST_F(CertificadosTest, TheRobotGetsTheJobAndTheStoreAnswersInItsFolderAndOneThatHangsIsStoppedAtItsTimeLimit) {
    test::FakeRobot robo;
    // One answer for each start of the robot, in order: a good one with a file to download, one
    // that hangs, and broken JSON. semRobo fails before any robot starts, so it uses up none of
    // them.
    robo.Script({{R"({"info": {"caminhoDownload": "@PASTA@"}, "info": {"x": "2"}, "exception": "None"})", {{"a_guia__.pdf", "%PDF"}}},
                 {"", {}, 30},
                 {"{nada"}});
    host.SetSetting("programa.pasta", pasta.string());
    JobDeTeste semRobo(host);
    semRobo.FCaminhoDownload = (pasta / "run0").string();
    EXPECT_THROW(semRobo.AntesExecuteSelenium(), Error) << "no robot configured";

    host.SetSetting("robo.programa", robo.Program());
    TGestaoCertificados store(pasta / "loja");
    store.fInstalaCert_ArqPFXBase64(Base64(Le(cliente.pkcs12)), SecretText(cliente.password));

    JobDeTeste job(host);
    job.FCaminhoDownload = (pasta / "run1").string();
    job.FPastaCertificados = store.Pasta();
    job.AntesExecuteSelenium();
    EXPECT_EQ(job.FRetorno, 0);
    EXPECT_FALSE(job.FTempoEsgotado);
    EXPECT_EQ(robo.Job(1), R"({"rotina":"teste"})");
    EXPECT_THAT(robo.CertificatesSeen(1), HasSubstr(".pem"));
    // Three members although info appears twice: repeated names are kept in their order, which is
    // why the first is taken by position.
    ASSERT_EQ(job.FRetornoJSON.Membros().size(), 3u);
    EXPECT_EQ(job.FRetornoJSON.Membros()[0].second.Text("caminhoDownload"), (pasta / "run1").string());
    EXPECT_TRUE(fs::exists(pasta / "run1" / "a_guia__.pdf"));
    EXPECT_THAT(Le(job.FCaminhoArqJson), HasSubstr("ExitCode: 0"));

    JobDeTeste parado(host);
    parado.FCaminhoDownload = (pasta / "run2").string();
    // Far shorter than the robot's scripted delay, so finishing within ten seconds shows that the
    // limit ended the wait.
    parado.FTempoLimite = 1;
    const auto inicio = std::chrono::steady_clock::now();
    parado.AntesExecuteSelenium();
    EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(10));
    EXPECT_TRUE(parado.FTempoEsgotado);
    // A stopped robot leaves -1 and an empty answer, so it cannot be mistaken for the 0 of a good
    // run.
    EXPECT_EQ(parado.FRetorno, -1);
    EXPECT_TRUE(parado.FRetornoJSON.Membros().empty());

    JobDeTeste ruim(host);
    ruim.FCaminhoDownload = (pasta / "run3").string();
    ruim.AntesExecuteSelenium();
    // Unreadable JSON does not throw. The job reports it in FErroRetorno and FRetornoJSON is still
    // an object.
    EXPECT_THAT(ruim.FErroRetorno, HasSubstr("não pôde ser lida"));
    EXPECT_TRUE(ruim.FRetornoJSON.IsObjeto());
    EXPECT_THAT(robo.Everything(), Not(HasSubstr(cliente.password)));
    const std::string log = Le(pasta / "TEMP" / "LogSelenium.txt");
    EXPECT_THAT(log, HasSubstr("Fim da navegação"));
    EXPECT_THAT(log, Not(HasSubstr(cliente.password)));
}

}  // namespace
}  // namespace
}  // namespace pm
