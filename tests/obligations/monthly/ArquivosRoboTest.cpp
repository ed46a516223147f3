// The browser robot's job and answer files: member by member against their layouts, and the
// readers' edge cases as tables.
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "obligations/monthly/ClassesDCTFWeb.h"
#include "obligations/monthly/ClassesFGTSDigital.h"
#include "obligations/monthly/TParametrosEnvioDCTFWeb.h"
#include "obligations/monthly/TLeitorGuiaFGTSPdf.h"
#include "obligations/monthly/TParametrosEnvioFGTSDigital.h"
#include "obligations/monthly/TRetornoDCTFWeb.h"
#include "obligations/monthly/TRetornoFGTSDigital.h"
#include "platform/core/EConvertError.h"
#include "platform/core/TJsonOrdenado.h"
#include "platform/veklink/THostContext.h"
#include "support/TestDatabase.h"

namespace pm {
namespace local_obligations_monthly_ArquivosRoboTest {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::Pair;

std::vector<std::pair<std::string, std::string>> Membros(const TJsonOrdenado& j) {
    std::vector<std::pair<std::string, std::string>> v;
    for (const auto& [nome, valor] : j.Membros()) v.emplace_back(nome, valor.Dump());
    return v;
}

std::string Le(const fs::path& p) {
    std::ifstream in(p);
    std::ostringstream t;
    t << in.rdbuf();
    return t.str();
}

class ArquivosRoboTest : public ::testing::Test {
protected:
    void SetUp() override {
        pasta = test::MakeTempFolder();
        host.SetSetting("programa.pasta", pasta.string());
    }
    void TearDown() override { fs::remove_all(pasta); }
    fs::path pasta;
    THostContext host;
};

TEST_F(ArquivosRoboTest, TheFgtsDigitalJobHasItsMembersInOrderWithTheirTypesAndTheDueDateInOneFixedForm) {
    TParametrosEnvioFGTSDigital job(host);
    EXPECT_TRUE(job.FDebugTxt);
    EXPECT_EQ(job.FCaminhoLog, pasta / "TEMP" / "LogSelenium.txt");
    job.SetCaminhoDownload("/tmp/Orlo_FGTS_1");
    job.SetCodEmpresa(12);
    job.SetDocEmpresa("12345678000195");
    job.FSubjectCertificado = "CN=EMPRESA:12345678000195";
    job.FPerfilAcesso = "opMeuPerfil";
    job.FRefEmissao = 202603;
    job.FRefIni = "02/2026";
    job.FRefFim = "03/2026";
    job.FTipoDebito = "rescisorio";
    job.FCodColaborador = 21;
    job.FCPFColaborador = "52998224725";
    job.FMatriculaColaborador = "M21";
    job.FVencimentoGuia = TDateTime_VEK::FromYmd(2026, 4, 7);
    job.FInformaDataVencimentoGuia = true;
    EXPECT_THAT(Membros(job.GetJSONSelenium()),
                ElementsAre(Pair("caminhoDownload", "\"/tmp/Orlo_FGTS_1\""), Pair("exibirBrowser", "false"),
                            Pair("rotina", "\"fgts_digital\""), Pair("subjectCertificado", "\"CN=EMPRESA:12345678000195\""),
                            Pair("codEmpresa", "\"12\""), Pair("docEmpresa", "\"12345678000195\""),
                            Pair("perfilAcesso", "\"opMeuPerfil\""), Pair("refEmissao", "\"202603\""), Pair("refIni", "\"02/2026\""),
                            Pair("refFim", "\"03/2026\""), Pair("tipoDebito", "\"rescisorio\""), Pair("codColaborador", "\"21\""),
                            Pair("cpfColaborador", "\"52998224725\""), Pair("matriculaColaborador", "\"M21\""),
                            Pair("vencimentoGuia", "\"07/04/2026\""), Pair("jsonVer", "1")));
    job.FCodColaborador = 0;
    job.FInformaDataVencimentoGuia = false;
    const TJsonOrdenado mensal = job.GetJSONSelenium();
    EXPECT_EQ(mensal.Text("codColaborador"), "") << "no employee: empty";
    EXPECT_EQ(mensal.Text("vencimentoGuia"), "") << "the due date only when it is to be sent";
}

TEST_F(ArquivosRoboTest, TheDctfWebJobSendsTheProfileFlagsTheCallerSetAndListsItsRequestsByPeriod) {
    TParametrosEnvioDCTFWeb job(host);
    job.SetCodEmpresa(12);
    job.SetDocEmpresa("12345678000195");
    job.SetDeveTrocarPerfil(true);
    job.SetCNPJPerfil("98765432000198");
    job.SetRepresentanteLegal(true);
    job.SetProcurador(true);
    job.SetCaminhoDownload("/tmp/d");
    job.SetNaoTemReinf(true);
    job.SetPeriodoApuracao("202411");
    job.SetPeriodoApuracaoFim("202502");
    job.SetBaixarGuia(true);
    job.SetBaixarRecibo(true);
    job.SetTransmitir(true);
    const TJsonOrdenado j = job.GetJSONSelenium();
    std::vector<std::string> nomes;
    for (const auto& [n, v] : j.Membros()) nomes.push_back(n);
    EXPECT_THAT(nomes, ElementsAre("rotina", "exibirBrowser", "deveTrocarPerfil", "docEmpresa", "codEmpresa", "CNPJPerfil",
                                   "RepresentanteLegal", "souProcurador", "caminhoDownload", "subjectCertificado", "transmitir",
                                   "naoTemReinfCP", "naoTemReinfRET", "dados"));
    EXPECT_EQ(j.Get("deveTrocarPerfil")->Dump(), "\"true\"") << "what the caller set, not always empty";
    EXPECT_EQ(j.Text("CNPJPerfil"), "98765432000198");
    EXPECT_EQ(j.Get("RepresentanteLegal")->Dump(), "true");
    EXPECT_EQ(j.Get("codEmpresa")->Dump(), "12");
    EXPECT_EQ(j.Get("naoTemReinfCP")->Dump(), "true");

    const auto pedidos = [](const TJsonOrdenado& lista) {
        std::vector<std::string> v;
        for (const TJsonOrdenado& p : lista.Elementos()) {
            const TJsonOrdenado dados = TJsonOrdenado::Parse(p.Get("pedidoDados")->Text("dados"));
            v.push_back(p.Get("pedidoDados")->Text("idServico") + " " + dados.Text("anoPA") + dados.Text("mesPA") + " " +
                        dados.Text("categoria"));
        }
        return v;
    };
    // November to February: guide then receipt per month, the year changing between the second and third
    EXPECT_THAT(pedidos(*j.Get("dados")),
                ElementsAre("GERARGUIA31 202411 GERAL_MENSAL", "CONSRECIBO32 202411 GERAL_MENSAL", "GERARGUIA31 202412 GERAL_MENSAL",
                            "CONSRECIBO32 202412 GERAL_MENSAL", "GERARGUIA31 202501 GERAL_MENSAL", "CONSRECIBO32 202501 GERAL_MENSAL",
                            "GERARGUIA31 202502 GERAL_MENSAL", "CONSRECIBO32 202502 GERAL_MENSAL"))
        << "the consult-XML and transmit requests never in the robot's job";
    EXPECT_EQ(pedidos(job.fDadosJson(true, false)).front(), "CONSXMLDECLARACAO38 202411 GERAL_MENSAL");
    EXPECT_EQ(pedidos(job.fDadosJson(true, false)).size(), 16u);

    job.SetPeriodoApuracao("202413");
    job.SetPerfilPF(true);
    job.SetTransmitir(false);
    EXPECT_THAT(pedidos(job.fDadosJson(false, false)), ElementsAre("GERARGUIA31 202412 PF_13o_SALARIO", "CONSRECIBO32 202412 PF_13o_SALARIO"))
        << "one pass for the annual 13th, month 12 for the robot";
    EXPECT_THAT(pedidos(job.fDadosJson(true, false)), ElementsAre("GERARGUIA31 2024 PF_13o_SALARIO", "CONSRECIBO32 2024 PF_13o_SALARIO"))
        << "an empty month for the web service";
}

TEST_F(ArquivosRoboTest, TheFgtsDigitalAnswerGivesOneItemPerInfoInOrderWithItsDefaultsAndTheExceptionFileWhenTheLastFailed) {
    const TJsonOrdenado resposta = TJsonOrdenado::Parse(R"({
        "info": {"codEmpresa": "12", "docEmpresa": "12345678000195", "codColab": "21", "docColab": "52998224725",
                 "totalGuia": "1.234,56", "codRetorno": "0", "caminhoDownload": "/x", "msgRetorno": "", "tipoRetorno": "0"},
        "info": {"codEmpresa": "x", "docEmpresa": "", "codColab": "", "docColab": "1", "totalGuia": "",
                 "codRetorno": "abc", "msgRetorno": "Erro %s", "tipoRetorno": ""},
        "info": {"codEmpresa": "12", "codColab": "22", "docColab": "2", "totalGuia": "10", "codRetorno": "1", "tipoRetorno": "1",
                 "msgRetorno": " falhou"},
        "exception": "Navegador fechado"})");
    TRetornoFGTSDigital r;
    r.FCaminhoArqExcecoes = (pasta / "erros" / "ErrosProcessoNavegacao").string();
    std::vector<std::string> mensagens;
    EXPECT_TRUE(fJsonRetornoOkTratando(resposta, r, [&](const std::string& m) { mensagens.push_back(m); }))
        << "an exception after a guide keeps the result";
    ASSERT_EQ(r.FListDados.size(), 3u);
    EXPECT_EQ(r.FListDados[0].first, "12;12345678000195;21;52998224725");
    const auto& a = *r.FListDados[0].second;
    EXPECT_EQ(a.FTotalGuia, Currency::Parse("1234,56"));
    EXPECT_EQ(a.FCaminhoDonwnload, "/x");
    const auto& b = *r.FListDados[1].second;
    EXPECT_EQ(b.FCodEmpresa, 0);
    EXPECT_EQ(b.FCodColaborador, 0);
    EXPECT_EQ(b.FTotalGuia, Currency()) << "an empty total is 0";
    EXPECT_EQ(b.FCodRetorno, 1) << "a code that is no number: not obtained";
    EXPECT_EQ(b.FTipoRetorno, 2) << "an empty type: error";
    EXPECT_EQ(r.FException, "Navegador fechado");
    EXPECT_THAT(mensagens, ElementsAre("Empresa 12 - CPF 52998224725", "Empresa 0 - CPF 1Erro Guia do FGTS Digital",
                                       "Empresa 12 - CPF 2 falhou"));
    EXPECT_EQ(Le(pasta / "erros" / "ErrosProcessoNavegacao" / "EXCPT.VEK"), "Navegador fechado\n")
        << "written because the last item's code is 1";

    const struct {
        const char* resposta;
        bool resultado;
        const char* excecao;
        bool arquivo;
    } casos[] = {
        {"{}", false, "", false},
        {R"({"exception": "None"})", false, "", false},
        {R"({"info": {"codRetorno": "5", "tipoRetorno": "2"}, "exception": "Falhou"})", false, "Falhou", false},
        {R"({"info": {"codRetorno": "1", "tipoRetorno": "2"}, "exception": "Falhou"})", false, "Falhou", true},
        {R"({"info": {"codRetorno": "0", "tipoRetorno": "0"}, "exception": "None"})", true, "", false},
    };
    for (const auto& c : casos) {
        fs::remove_all(pasta / "e");
        TRetornoFGTSDigital x;
        x.FCaminhoArqExcecoes = (pasta / "e").string();
        EXPECT_EQ(fJsonRetornoOkTratando(TJsonOrdenado::Parse(c.resposta), x), c.resultado) << c.resposta;
        EXPECT_EQ(x.FException, c.excecao) << c.resposta;
        EXPECT_EQ(fs::exists(pasta / "e" / "EXCPT.VEK"), c.arquivo) << c.resposta;
    }
    TRetornoFGTSDigital ruim;
    EXPECT_THROW(fJsonRetornoOkTratando(TJsonOrdenado::Parse(R"({"info": {"totalGuia": "12.34"}})"), ruim), EConvertError)
        << "an amount out of the files' convention is refused, not read as another";
}

TEST_F(ArquivosRoboTest, TheDctfWebAnswerMarksWhatCameByServiceAndTakesTheRunsMessageFromItsTextFile) {
    const TJsonOrdenado resposta = TJsonOrdenado::Parse(R"({"info": [{"codEmpresa": 12, "docEmpresa": "123", "pedidos": [
        {"idServico": "gerarguia31", "saldoAPagar": "1.234,56", "codRetorno": 1, "msgRetorno": "", "deveTransmitir": false,
         "dados": {"categoria": "GERAL_13O_SALARIO", "mesPA": "", "anoPA": "2024"}},
        {"idServico": "GERARGUIA3", "saldoAPagar": "", "codRetorno": 1, "msgRetorno": "", "deveTransmitir": true,
         "dados": {"categoria": "GERAL_MENSAL", "mesPA": "03", "anoPA": "2026"}},
        {"idServico": "CONSRECIBO32", "saldoAPagar": "", "codRetorno": 2, "msgRetorno": "", "deveTransmitir": false,
         "dados": {"categoria": "PF_MENSAL", "mesPA": "04", "anoPA": "2026"}},
        {"idServico": "CONSDECCOMPLETA33", "saldoAPagar": "", "codRetorno": 7, "msgRetorno": "Portal fora do ar",
         "deveTransmitir": false, "dados": {"categoria": "PF_MENSAL", "mesPA": "05", "anoPA": "2026"}}]}],
        "exception": "None"})");
    const fs::path texto = pasta / "execucao.txt";
    std::ofstream(texto) << "linha\nMENSAGEM Processo executado\nExitCode: 0\n";
    TRetornoDCTFWeb r;
    std::vector<std::string> mensagens;
    EXPECT_TRUE(fJsonRetornoOkTratando(resposta, r, texto.string(), [&](const std::string& m) { mensagens.push_back(m); }));
    ASSERT_EQ(r.FListDados.size(), 4u);
    EXPECT_EQ(r.FListDados[0].first, "12;2024;3;1");
    EXPECT_EQ(r.FListDados[0].second->FSaldoAPagar, Currency::Parse("1234,56"));
    EXPECT_EQ(r.FListDados[1].first, "12;202603;1;0") << "GERARGUIA3 is no service";
    EXPECT_TRUE(r.FListDados[1].second->FDeveTransmitir);
    EXPECT_TRUE(r.FBaixouGuia);
    EXPECT_FALSE(r.FBaixouRecibo);
    EXPECT_FALSE(r.FBaixouDeclaracao);
    EXPECT_THAT(mensagens, ElementsAre("Empresa 12 - Referência 04/2026 - Período em andamento - não é possível baixar Recibo",
                                       "Empresa 12 - Referência 05/2026 - Portal fora do ar"));
    EXPECT_EQ(r.FException, "Processo executado ExitCode:0");
    for (const auto& [conteudo, excecao] : std::vector<std::pair<std::string, std::string>>{
             {"", ""}, {"uma linha só\n", ""}, {"sem\npalavras\n", ""}, {"MENSAGEM:Falhou\r\nExitCode: 3\r\n\r\n", "Falhou ExitCode:3"}}) {
        std::ofstream(texto) << conteudo;
        TRetornoDCTFWeb semInfo;
        EXPECT_FALSE(fJsonRetornoOkTratando(TJsonOrdenado::Objeto(), semInfo, texto.string())) << conteudo;
        EXPECT_EQ(semInfo.FException, excecao) << conteudo;
    }

    const struct {
        int retorno;
        const char* excecao;
        bool arquivo;
    } casos[] = {{1, "Não foi possível concluir o processo. COD.[1]", true}, {2, "Sessão expirada", false}};
    for (const auto& c : casos) {
        fs::remove_all(pasta / "e");
        TRetornoDCTFWeb x;
        x.FRetorno = c.retorno;
        x.FCaminhoArqExcecoes = (pasta / "e").string();
        EXPECT_FALSE(fJsonRetornoOkTratando(TJsonOrdenado::Parse(R"({"exception": "Sessão expirada"})"), x, texto.string()));
        EXPECT_EQ(x.FException, c.excecao);
        EXPECT_EQ(fs::exists(pasta / "e" / "EXCPT.VEK"), c.arquivo);
    }
}

std::string Pdf(const std::string& conteudo, bool comprimido) {
    std::string dados = conteudo;
    if (comprimido) {
        uLongf n = compressBound(conteudo.size());
        dados.assign(n, '\0');
        compress(reinterpret_cast<Bytef*>(dados.data()), &n, reinterpret_cast<const Bytef*>(conteudo.data()), conteudo.size());
        dados.resize(n);
    }
    return "%PDF-1.4\n1 0 obj\n<< /Length " + std::to_string(dados.size()) + (comprimido ? " /Filter /FlateDecode" : "") +
           " >>\nstream\n" + dados + "\nendstream\nendobj\n%%EOF\n";
}

TEST_F(ArquivosRoboTest, TheGuidesDueDateAndAmountAreReadFromTheTextOfItsPdf) {
    const struct {
        const char* conteudo;
        bool comprimido;
        const char* vencimento;
        const char* valor;
    } casos[] = {
        {"BT (Guia do FGTS Digital) Tj (Pagar este documento at\\351) Tj ET BT (20/04/2026) Tj (Valor a recolher) Tj (1.234,56) Tj ET",
         true, "20/04/2026", "1.234,56"},
        {"BT (Pagar este documento até) Tj (20/04/2026) Tj (Valor a recolher) Tj (1.234,56) Tj ET", true, "20/04/2026", "1.234,56"},
        {"BT (Vencimento: 07/05/2026) Tj (Total a recolher R$ 99,90) Tj ET", false, "07/05/2026", "99,90"},
        {"BT (Sem dados) Tj ET", false, "", ""},
    };
    for (const auto& c : casos) {
        const fs::path guia = pasta / "guia.pdf";
        std::ofstream(guia, std::ios::binary) << Pdf(c.conteudo, c.comprimido);
        const auto dados = TLeitorGuiaFGTSPdf().pGetDtValidVlrFGTS(guia, true);
        EXPECT_EQ(dados.vencimento.ToString(), c.vencimento) << c.conteudo;
        EXPECT_EQ(dados.valor ? dados.valor->ToString(2) : std::string(), c.valor) << c.conteudo;
    }
}

}  // namespace
}  // namespace
}  // namespace pm
