#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/core/Error.h"
#include "platform/db/DbContext.h"
#include "platform/veklink/ConfiguracaoSMTP.h"
#include "platform/veklink/MensagemMime.h"
#include "platform/veklink/TEmail_VEK.h"
#include "platform/veklink/THostContext.h"
#include "platform/veklink/TSegredosGuardados.h"
#include "support/LocalSmtpServer.h"
#include "support/MimeRecebido.h"
#include "support/TestCertificates.h"
#include "support/TestDatabase.h"

namespace pm {
namespace {

using test::LocalSmtpServer;
using test::TestCertificates;
using ::testing::HasSubstr;
using ::testing::Not;
using namespace std::chrono_literals;

constexpr const char* kSenha = "S3nh@-Secreta-9x";

using test::AnexoMime;
using test::CabecalhoMime;
using test::DeBase64;

class SmtpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        pasta = test::MakeTempFolder();
        log = std::make_shared<std::ostringstream>();
        anterior = spdlog::default_logger();
        auto logger = std::make_shared<spdlog::logger>("teste", std::make_shared<spdlog::sinks::ostream_sink_mt>(*log));
        logger->set_level(spdlog::level::trace);
        spdlog::set_default_logger(logger);
    }
    void TearDown() override {
        spdlog::set_default_logger(anterior);
        std::filesystem::remove_all(pasta);
    }

    TDadosSMTP Conta(const LocalSmtpServer& servidor, TDadosSMTP::Seguranca seguranca) const {
        TDadosSMTP dados;
        dados.servidor = "localhost";
        dados.porta = servidor.Porta();
        dados.seguranca = seguranca;
        dados.usuario = "folha@empresa.com.br";
        dados.senha = SecretText(kSenha);
        dados.remetente = "folha@empresa.com.br";
        dados.nomeRemetente = "Departamento Pessoal - Açúcar & Cia";
        dados.caFile = certificados.CaFile().string();
        dados.timeout = 10s;
        return dados;
    }
    std::filesystem::path Pdf(const std::string& nome, const std::string& conteudo) const {
        const auto arquivo = pasta / nome;
        std::ofstream(arquivo, std::ios::binary) << conteudo;
        return arquivo;
    }

    TestCertificates certificados;
    std::filesystem::path pasta;
    std::shared_ptr<std::ostringstream> log;
    std::shared_ptr<spdlog::logger> anterior;
};

TEST_F(SmtpClientTest, EachRecipientGetsTheMessageOverTlsAndARefusedOneIsToldWhileTheOthersAreSent) {
    for (const auto& [modo, seguranca] :
         {std::pair{LocalSmtpServer::Modo::StartTls, TDadosSMTP::Seguranca::StartTls},
          std::pair{LocalSmtpServer::Modo::TlsImplicito, TDadosSMTP::Seguranca::TlsImplicito}}) {
        LocalSmtpServer servidor(certificados, modo);
        servidor.Credenciais("folha@empresa.com.br", kSenha);
        servidor.Recusa("inexistente@empresa.com.br");
        std::string binario = "%PDF-1.4\n";
        for (int i = 0; i < 300; ++i) binario += static_cast<char>(i % 256);  // bytes of every kind
        TMensagemEmail mensagem;
        mensagem.para = {"ana@empresa.com.br", "inexistente@empresa.com.br", "joao@empresa.com.br"};
        mensagem.assunto = "Recibo de vale transporte - competência 05/2026 - João Conceição";
        mensagem.corpo = "Segue o recibo.\n.linha que começa com ponto\nAtenciosamente, ção";
        mensagem.anexos = {{Pdf("recibo.pdf", binario), "", "application/pdf", std::nullopt}};

        const std::vector<TResultadoEnvioEmail> resultados = TEmail_VEK(Conta(servidor, seguranca)).Envia(mensagem);

        ASSERT_EQ(resultados.size(), 3u);
        EXPECT_TRUE(resultados[0].enviado) << resultados[0].erro;
        EXPECT_FALSE(resultados[1].enviado);
        EXPECT_EQ(resultados[1].destinatario, "inexistente@empresa.com.br");
        EXPECT_THAT(resultados[1].erro, HasSubstr("550"));
        EXPECT_TRUE(resultados[2].enviado) << resultados[2].erro;
        const auto recebidas = servidor.Mensagens();
        ASSERT_EQ(recebidas.size(), 2u);
        for (size_t i = 0; i < recebidas.size(); ++i) {
            const auto& m = recebidas[i];
            EXPECT_TRUE(m.tls) << "nothing goes in the clear";
            EXPECT_EQ(m.usuario, "folha@empresa.com.br");
            EXPECT_EQ(m.senha, kSenha);
            EXPECT_EQ(m.de, "folha@empresa.com.br");
            EXPECT_EQ(m.para, std::vector<std::string>{i == 0 ? "ana@empresa.com.br" : "joao@empresa.com.br"});
            EXPECT_EQ(CabecalhoMime("\r\n" + m.dados, "Subject"), mensagem.assunto);
            EXPECT_EQ(CabecalhoMime("\r\n" + m.dados, "From"), "Departamento Pessoal - Açúcar & Cia <folha@empresa.com.br>");
            EXPECT_EQ(CabecalhoMime("\r\n" + m.dados, "To"), "<" + m.para.front() + ">");
            EXPECT_EQ(AnexoMime(m.dados, "recibo.pdf"), binario);
            EXPECT_THAT(m.dados, HasSubstr("Content-Type: application/pdf"));
            EXPECT_THAT(m.dados, HasSubstr("=2Elinha que come=C3=A7a com ponto"));
        }
        EXPECT_THAT(log->str(), Not(HasSubstr(kSenha)));
        EXPECT_THAT(log->str(), HasSubstr("inexistente@empresa.com.br"));
    }
}

// The sender cancels between two messages (after the first was accepted) and while the server
// keeps it waiting before it takes the message: what was not sent is told as cancelled, the server
// receives nothing more, and a later sending of the same client is not taken for cancelled.
TEST_F(SmtpClientTest, ACancelBetweenMessagesOrWhileTheServerIsWaitedForStopsTheSendingThere) {
    LocalSmtpServer servidor(certificados, LocalSmtpServer::Modo::StartTls);
    servidor.Credenciais("folha@empresa.com.br", kSenha);
    TMensagemEmail mensagem;
    mensagem.para = {"ana@empresa.com.br", "joao@empresa.com.br", "rui@empresa.com.br"};
    mensagem.assunto = "Guia";
    mensagem.corpo = "Segue a guia.";
    TEmail_VEK cliente(Conta(servidor, TDadosSMTP::Seguranca::StartTls));
    cliente.SetCancelamento([&servidor] { return !servidor.Mensagens().empty(); });
    std::vector<TResultadoEnvioEmail> r = cliente.Envia(mensagem);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_TRUE(r[0].enviado) << r[0].erro;
    for (size_t i : {1u, 2u}) {
        EXPECT_FALSE(r[i].enviado);
        EXPECT_EQ(r[i].erro, "Envio de e-mail cancelado.");
    }
    EXPECT_TRUE(cliente.GetCancelouEnvio());
    EXPECT_EQ(servidor.Mensagens().size(), 1u);

    // a server that would take the message only after 30 s: the cancel ends the waiting, and the
    // message never reaches it
    LocalSmtpServer lento(certificados, LocalSmtpServer::Modo::StartTls);
    lento.Credenciais("folha@empresa.com.br", kSenha);
    lento.DemoraDados(30s);
    TDadosSMTP conta = Conta(lento, TDadosSMTP::Seguranca::StartTls);
    conta.timeout = 120s;
    TEmail_VEK esperando(conta);
    esperando.SetCancelamento([&lento] { return lento.PedidosDados() > 0; });
    mensagem.para = {"ana@empresa.com.br", "joao@empresa.com.br"};
    r = esperando.Envia(mensagem);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].erro, "Envio de e-mail cancelado.");
    EXPECT_EQ(r[1].erro, "Envio de e-mail cancelado.");
    EXPECT_TRUE(esperando.GetCancelouEnvio());
    EXPECT_TRUE(lento.Mensagens().empty());
    EXPECT_EQ(lento.PedidosDados(), 1);

    // nobody cancels now: everything goes, and the client says so
    cliente.SetCancelamento([] { return false; });
    r = cliente.Envia(mensagem);
    EXPECT_TRUE(r[0].enviado && r[1].enviado);
    EXPECT_FALSE(cliente.GetCancelouEnvio());
    EXPECT_EQ(servidor.Mensagens().size(), 3u);
}

TEST_F(SmtpClientTest, AServerThatCannotBeTrustedOrRefusesTheLoginFailsEveryRecipientAndNoPasswordIsTold) {
    TestCertificates outros;  // a CA the client does not know
    LocalSmtpServer estranho(outros, LocalSmtpServer::Modo::StartTls);
    LocalSmtpServer semTls(certificados, LocalSmtpServer::Modo::SemTls);
    LocalSmtpServer recusaSenha(certificados, LocalSmtpServer::Modo::StartTls);
    recusaSenha.Credenciais("folha@empresa.com.br", "outra-senha");
    struct Caso {
        const char* nome;
        LocalSmtpServer* servidor;
        const char* motivo;
        bool confiavel;  // the password may go: the server was trusted
    };
    for (const Caso& caso : {Caso{"untrusted certificate", &estranho, "não é confiável", false},
                             Caso{"no STARTTLS offered", &semTls, "não oferece conexão segura", false},
                             Caso{"login refused", &recusaSenha, "authentication failure", true}}) {
        SCOPED_TRACE(caso.nome);
        TMensagemEmail mensagem;
        mensagem.para = {"ana@empresa.com.br", "joao@empresa.com.br"};
        mensagem.assunto = "Recibo";
        const auto resultados = TEmail_VEK(Conta(*caso.servidor, TDadosSMTP::Seguranca::StartTls)).Envia(mensagem);
        ASSERT_EQ(resultados.size(), 2u);
        for (const auto& r : resultados) {
            EXPECT_FALSE(r.enviado);
            EXPECT_THAT(r.erro, HasSubstr(caso.motivo));
            EXPECT_THAT(r.erro, Not(HasSubstr(kSenha)));
        }
        EXPECT_TRUE(caso.servidor->Mensagens().empty());
        if (!caso.confiavel) {
            EXPECT_THAT(caso.servidor->Transcricao(), Not(HasSubstr("AUTH"))) << "no password before the server is trusted";
        }
    }
    EXPECT_THAT(log->str(), Not(HasSubstr(kSenha)));
}

TEST(MensagemMimeTest, LongAccentedSubjectsAreSplitIntoWordsThatNeverCutACharacterAndBadAddressesAreRefused) {
    const std::string assunto(40, 'a');
    const std::string longo = "Autorização - Entrega de vale refeição para o colaborador Joaquim Conceição de Assunção Gonçalves";
    const std::string cabecalho = CabecalhoCodificado(longo);
    EXPECT_THAT(cabecalho, HasSubstr("\r\n =?UTF-8?B?"));
    for (size_t inicio = 0, fim; inicio < cabecalho.size(); inicio = fim + 3) {
        fim = cabecalho.find("\r\n ", inicio);
        if (fim == std::string::npos) fim = cabecalho.size();
        EXPECT_LE(fim - inicio, 75u);
        const std::string palavra = DeBase64(cabecalho.substr(inicio + 10, fim - inicio - 12));
        EXPECT_NE(static_cast<unsigned char>(palavra.front()) & 0xC0, 0x80) << "a word starts on a character";
    }
    EXPECT_EQ(CabecalhoCodificado(assunto), assunto);
    for (const char* ruim : {"", "sem-arroba", "a@b@c.com", "a b@c.com", "a@c.com>\r\nBcc: x@y.com", "<a@c.com>", "a@semponto"})
        EXPECT_FALSE(EnderecoEmailValido(ruim)) << ruim;
    EXPECT_TRUE(EnderecoEmailValido("maria.silva+rh@empresa.com.br"));
    TMensagemEmail m;
    m.assunto = "Recibo\r\nBcc: intruso@x.com";
    EXPECT_THROW(MontaMensagemMime(m, "a@b.com", "", "c@d.com", "x", "1"), Error);
}

class SegredosTest : public ::testing::Test {
protected:
    void SetUp() override { pasta = test::MakeTempFolder(); }
    void TearDown() override { std::filesystem::remove_all(pasta); }
    std::filesystem::path pasta;
};

TEST_F(SegredosTest, APasswordIsKeptEncryptedUnderAKeyFileOfItsOwnAndReadsBackOnlyWithThatKeyAndPurpose) {
    const TSegredosGuardados segredos(pasta / "chaves" / "secrets.key");
    const std::string guardada = segredos.Cifra(SecretText(kSenha), "TSMTP_VEK.BDSENHA");
    EXPECT_THAT(guardada, Not(HasSubstr(kSenha)));
    EXPECT_EQ(guardada.rfind("v1:", 0), 0u);
    EXPECT_NE(segredos.Cifra(SecretText(kSenha), "TSMTP_VEK.BDSENHA"), guardada) << "a new nonce each time";
    EXPECT_EQ(segredos.Decifra(guardada, "TSMTP_VEK.BDSENHA").Reveal(), kSenha);
    struct stat dados {};
    ASSERT_EQ(stat((pasta / "chaves" / "secrets.key").c_str(), &dados), 0);
    EXPECT_EQ(dados.st_mode & 0777, 0600u);

    const TSegredosGuardados outraChave(pasta / "outra.key");
    outraChave.Cifra(SecretText("x"), "y");  // makes its own key
    std::string alterada = guardada;
    alterada[10] = alterada[10] == 'A' ? 'B' : 'A';
    for (const auto& [nome, tentativa] :
         std::vector<std::pair<std::string, std::function<void()>>>{
             {"another key", [&] { outraChave.Decifra(guardada, "TSMTP_VEK.BDSENHA"); }},
             {"another purpose", [&] { segredos.Decifra(guardada, "CERTIFICADO.SENHA"); }},
             {"changed text", [&] { segredos.Decifra(alterada, "TSMTP_VEK.BDSENHA"); }},
             {"a clear password", [&] { segredos.Decifra(kSenha, "TSMTP_VEK.BDSENHA"); }}}) {
        try {
            tentativa();
            ADD_FAILURE() << nome << " decrypted";
        } catch (const Error& e) {
            EXPECT_THAT(e.what(), HasSubstr("informe-a de novo")) << nome;
            EXPECT_THAT(e.what(), Not(HasSubstr(kSenha))) << nome;
        }
    }
    chmod((pasta / "chaves" / "secrets.key").c_str(), 0644);
    EXPECT_THROW(segredos.Decifra(guardada, "TSMTP_VEK.BDSENHA"), Error) << "a key others can read is refused";
}

TEST_F(SegredosTest, TheAccountOfThePayrollIsPreferredToTheGeneralOneAndItsPasswordIsNeverInTheDatabaseInTheClear) {
    test::TestDatabase banco;
    THostContext host;
    host.SetSetting("secrets.key_file", (pasta / "secrets.key").string());
    host.SetSetting("https.ca_file", "/tmp/ca.pem");
    DbContext& db = banco.Context();
    EXPECT_FALSE(ConfiguracaoSMTP::ExisteConfiguracaoSMTP(db));
    EXPECT_FALSE(ConfiguracaoSMTP::Le(db, host).has_value());

    TDadosSMTP geral;
    geral.servidor = "smtp.geral.com.br";
    geral.porta = 465;
    geral.seguranca = TDadosSMTP::Seguranca::TlsImplicito;
    geral.usuario = "geral";
    geral.senha = SecretText("senha-geral");
    geral.remetente = "geral@empresa.com.br";
    ConfiguracaoSMTP::Grava(db, host, ConfiguracaoSMTP::kSistemaGeral, geral);
    EXPECT_TRUE(ConfiguracaoSMTP::ExisteConfiguracaoSMTP(db));
    EXPECT_EQ(ConfiguracaoSMTP::Le(db, host)->servidor, "smtp.geral.com.br");

    TDadosSMTP folha = geral;
    folha.servidor = "smtp.folha.com.br";
    folha.seguranca = TDadosSMTP::Seguranca::StartTls;
    folha.porta = 587;
    folha.senha = SecretText(kSenha);
    ConfiguracaoSMTP::Grava(db, host, ConfiguracaoSMTP::kSistemaFolha, folha);
    const auto lida = ConfiguracaoSMTP::Le(db, host);
    ASSERT_TRUE(lida.has_value());
    EXPECT_EQ(lida->servidor, "smtp.folha.com.br");
    EXPECT_EQ(lida->porta, 587);
    EXPECT_EQ(lida->seguranca, TDadosSMTP::Seguranca::StartTls);
    EXPECT_EQ(lida->senha.Reveal(), kSenha);
    EXPECT_EQ(lida->caFile, "/tmp/ca.pem");
    EXPECT_THAT(banco.QueryValue("select BDSENHA from TSMTP_VEK where BDCODIGO = 2").AsString(), Not(HasSubstr(kSenha)));

    folha.senha = SecretText();  // saved again without typing it: the kept one stays
    folha.porta = 2525;
    ConfiguracaoSMTP::Grava(db, host, ConfiguracaoSMTP::kSistemaFolha, folha);
    EXPECT_EQ(ConfiguracaoSMTP::Le(db, host)->senha.Reveal(), kSenha);
    EXPECT_EQ(ConfiguracaoSMTP::Le(db, host)->porta, 2525);

    TDadosSMTP semSenha = geral;
    semSenha.senha = SecretText();
    EXPECT_THROW(ConfiguracaoSMTP::Grava(db, host, 5, semSenha), Error) << "a new account with a user needs its password";
    TDadosSMTP servidorRuim = geral;
    servidorRuim.servidor = "smtp.x.com/../../etc";
    EXPECT_THROW(ConfiguracaoSMTP::Grava(db, host, 5, servidorRuim), Error);
    ConfiguracaoSMTP::Exclui(db, ConfiguracaoSMTP::kSistemaFolha);
    EXPECT_EQ(ConfiguracaoSMTP::Le(db, host)->servidor, "smtp.geral.com.br");
}

}  // namespace
}  // namespace pm
