#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Error.h"
#include "platform/db/DbContext.h"
#include "platform/veklink/TAcessoExclusivo.h"
#include "platform/veklink/TGestaoWeb.h"
#include "support/LocalReportPortal.h"
#include "support/TestCertificates.h"
#include "support/TestDatabase.h"

namespace pm {
namespace {

using test::LocalReportPortal;
using ::testing::HasSubstr;
using ::testing::Not;
using namespace std::chrono_literals;

class GestaoWebTest : public ::testing::Test {
protected:
    TConfigGestaoWeb Config(std::string senha = LocalReportPortal::kSenha) const {
        return {portal.Url(), LocalReportPortal::kUsuario, SecretText(std::move(senha))};
    }
    HttpsOptions Trusting() const {
        HttpsOptions options;
        options.caFile = certificates.CaFile().string();
        options.backoff = 1ms;
        options.timeout = 3s;
        return options;
    }
    std::string Arquivo(const std::string& nome, const std::string& conteudo) const {
        const std::filesystem::path p = pasta / nome;
        std::ofstream(p, std::ios::binary) << conteudo;
        return p.string();
    }

    test::TestCertificates certificates;
    LocalReportPortal portal{certificates};
    std::filesystem::path pasta = test::MakeTempFolder();
};

TEST_F(GestaoWebTest, AReportIsPublishedWithItsItemCompanyAndCompetenceAndTheNoticeIsAnswered) {
    TGestaoWeb cliente(Config(), Trusting());
    cliente.FArquivo = Arquivo("E00001_RECIBOFERIAS_032026.pdf", std::string("%PDF-1.4\0\r\n--binário", 21));
    cliente.FItemRelatorio = "trfAvisoRecibo";
    cliente.FCodEmp = 1;
    cliente.FReferencia = 202603;
    ASSERT_TRUE(cliente.EnviaRelatorioNuvem(true)) << cliente.FMensagem;
    EXPECT_EQ(cliente.FMensagem, "Relatório recebido.");
    // The same client publishes from memory under the file's name.
    cliente.FArquivo = "/nada/E00002_RECIBOFERIAS_032026.pdf";
    cliente.FArquivoStream = "bytes";
    ASSERT_TRUE(cliente.EnviaRelatorioNuvem(false)) << cliente.FMensagem;

    const auto uploads = portal.Uploads();
    ASSERT_EQ(uploads.size(), 2u);
    EXPECT_EQ(uploads[0].arquivo, "E00001_RECIBOFERIAS_032026.pdf");
    EXPECT_EQ(uploads[0].conteudo, std::string("%PDF-1.4\0\r\n--binário", 21)) << "the bytes as they are";
    EXPECT_EQ(uploads[0].item, "trfAvisoRecibo");
    EXPECT_EQ(uploads[0].empresa, "1");
    EXPECT_EQ(uploads[0].referencia, "202603");
    EXPECT_EQ(uploads[0].enviarEmail, "TRUE");
    EXPECT_EQ(uploads[1].arquivo, "E00002_RECIBOFERIAS_032026.pdf");
    EXPECT_EQ(uploads[1].conteudo, "bytes");
    EXPECT_EQ(uploads[1].enviarEmail, "FALSE");
    EXPECT_EQ(cliente.EnviaAvisoVEKReport(), "Relatórios recebidos: 2<br />");
    EXPECT_EQ(portal.Unauthorised(), 0);
}

TEST_F(GestaoWebTest, WhatThePortalRefusesOrCannotBeReachedIsAFailureThatNeverShowsThePassword) {
    struct Case {
        const char* nome;
        LocalReportPortal::Answer resposta;
        const char* mensagem;
    };
    const Case casos[] = {
        {"server error", {500, R"({"mensagem": "Falha interna do portal"})"}, "Falha interna do portal (500)"},
        {"error said in a success", {200, R"({"mensagem": "ERRO ao gravar o relatório"})"}, "ERRO ao gravar o relatório"},
        {"a problem said in a success", {200, "Ocorreu um problema ao receber o arquivo"}, "Ocorreu um problema ao receber o arquivo"},
        {"status without text", {503, ""}, "o portal de relatórios respondeu 503."},
    };
    const std::string arquivo = Arquivo("relatorio.pdf", "%PDF");
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nome);
        portal.ScriptUploads({c.resposta});
        TGestaoWeb cliente(Config(), Trusting());
        cliente.FArquivo = arquivo;
        EXPECT_FALSE(cliente.EnviaRelatorioNuvem(false));
        EXPECT_EQ(cliente.FMensagem, c.mensagem);
    }
    EXPECT_TRUE(portal.Uploads().empty());

    TGestaoWeb errada(Config("outra senha"), Trusting());
    errada.FArquivo = arquivo;
    EXPECT_FALSE(errada.EnviaRelatorioNuvem(false));
    EXPECT_EQ(errada.FMensagem, "Usuário ou senha inválidos. (401)");
    EXPECT_THAT(errada.EnviaAvisoVEKReport(), HasSubstr("Erro ao solicitar o aviso do portal de relatórios: Usuário ou senha inválidos."));

    TGestaoWeb semArquivo(Config(), Trusting());
    semArquivo.FArquivo = (pasta / "nao-existe.pdf").string();
    EXPECT_FALSE(semArquivo.EnviaRelatorioNuvem(false));
    EXPECT_THAT(semArquivo.FMensagem, HasSubstr("Não foi possível ler o arquivo"));

    // A portal whose certificate is not trusted is never spoken to.
    HttpsOptions semCA = Trusting();
    semCA.caFile.clear();
    TGestaoWeb desconfiado(Config(), semCA);
    desconfiado.FArquivo = arquivo;
    EXPECT_FALSE(desconfiado.EnviaRelatorioNuvem(false));
    EXPECT_THAT(desconfiado.FMensagem, HasSubstr("certificado"));
    EXPECT_THAT(desconfiado.EnviaAvisoVEKReport(), HasSubstr("Erro"));
    for (const std::string& m : {desconfiado.FMensagem, errada.FMensagem}) EXPECT_THAT(m, Not(HasSubstr(LocalReportPortal::kSenha)));
}

// A company's report codes go as they are given, with the company; what the portal refuses is a
// failure that says why; a registration of no code is a fault of the caller.
TEST_F(GestaoWebTest, TheReportCodesOfACompanyAreRegisteredAsGivenAndARefusalIsAFailure) {
    TGestaoWeb cliente(Config(), Trusting());
    cliente.FCodEmp = 7;
    ASSERT_TRUE(cliente.EnviaConfiguracoesRelatorios("'GFDM', 'GFDR'")) << cliente.FMensagem;
    EXPECT_EQ(cliente.FMensagem, "Relatórios configurados.");
    const auto registros = portal.Registrations();
    ASSERT_EQ(registros.size(), 1u);
    EXPECT_EQ(registros[0].empresa, "7");
    EXPECT_EQ(registros[0].codigos, "'GFDM', 'GFDR'");
    EXPECT_TRUE(portal.Uploads().empty()) << "a registration is no upload";

    portal.ScriptRegistrations({{403, R"({"mensagem": "Empresa sem contrato"})"}, {200, "ERRO ao gravar a configuração"}});
    EXPECT_FALSE(cliente.EnviaConfiguracoesRelatorios("'DCWG'"));
    EXPECT_EQ(cliente.FMensagem, "Empresa sem contrato (403)");
    EXPECT_FALSE(cliente.EnviaConfiguracoesRelatorios("'DCWG'"));
    EXPECT_EQ(cliente.FMensagem, "ERRO ao gravar a configuração");
    TGestaoWeb errada(Config("outra senha"), Trusting());
    EXPECT_FALSE(errada.EnviaConfiguracoesRelatorios("'DCWG'"));
    EXPECT_EQ(errada.FMensagem, "Usuário ou senha inválidos. (401)");
    EXPECT_THROW(cliente.EnviaConfiguracoesRelatorios(" "), Error);
    EXPECT_EQ(portal.Registrations().size(), 1u);
    EXPECT_EQ(portal.RegistrationAttempts(), 4);
}

TEST_F(GestaoWebTest, TheNoticeTellsWhetherItSpeaksOfAnError) {
    for (const char* t : {"ERRO: relatório sem empresa", "Erro ao enviar", "ocorreu um problema no envio"})
        EXPECT_TRUE(TGestaoWeb::TextoDeErro(t)) << t;
    for (const char* t : {"Relatórios recebidos: 2", "", "Enviado a contato@empresa"}) EXPECT_FALSE(TGestaoWeb::TextoDeErro(t)) << t;
}

// One holder at a time, whatever the connection; the one refused is told who holds it, and the
// resource is free again once let go.
TEST(AcessoExclusivoTest, ASecondHolderIsRefusedAtOnceNamingTheFirstUntilItLetsGo) {
    test::TestDatabase db;
    DbContext outra(db.Settings(5));
    TAcessoExclusivo primeiro(db.Context(), "publicacao", 7, "Maria");
    ASSERT_FALSE(primeiro.Adquire());
    EXPECT_FALSE(primeiro.Adquire()) << "taken again by its holder at once";
    TAcessoExclusivo segundo(outra, "PUBLICACAO", 8, "João");
    const auto start = std::chrono::steady_clock::now();
    const std::optional<TAcessoExclusivo::TDono> dono = segundo.Adquire();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s) << "refused at once, not after the lock timeout";
    ASSERT_TRUE(dono);
    EXPECT_EQ(dono->usuario, "Maria");
    EXPECT_EQ(dono->estacao, TAcessoExclusivo::Estacao());
    EXPECT_THAT(TAcessoExclusivo::Onde(*dono), HasSubstr(" pelo usuário Maria desde "));
    TAcessoExclusivo outroNome(outra, "SINCRONIZACAO", 8, "João");
    EXPECT_FALSE(outroNome.Adquire()) << "another name is another resource";
    primeiro.Libera();
    EXPECT_FALSE(segundo.Adquire());
    EXPECT_TRUE(TAcessoExclusivo(db.Context(), "publicacao", 7, "Maria").Adquire());
}

}  // namespace
}  // namespace pm
