#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/core/IListaProblemas.h"
#include "platform/db/DbContext.h"
#include "platform/paycontrols/sefip/TExportacaoSefipDBMGR.h"
#include "sefip_Fixture.h"
#include "support/TestDatabase.h"

namespace pm {
namespace {

using test::LeLinhaSefip;

struct Problemas : IListaProblemas {
    std::vector<std::string> textos;
    void Problema(std::string texto) override { textos.push_back(std::move(texto)); }
};

class ExportacaoSefipTest : public ::testing::Test {
protected:
    void SetUp() override { test::CarregaMesSefip(db); }
    std::vector<TLinhaExportacaoSefip> Exporta(TParametrosSefip p) {
        auto mgr = TExportacaoSefipDBMGR::CreateMgr(db.Context());
        mgr->SetInconsistencias_VEK(&problemas);
        mgr->SetParametros(std::move(p));
        auto linhas = mgr->getExportacao();
        bloqueio = mgr->GetObjBloqueioExpSefip();
        return linhas;
    }
    static TParametrosSefip Mes() {
        TParametrosSefip p;
        p.codImp = 115;
        p.competencia = 202603;
        return p;
    }
    // The worker lines by PIS (record 30) and the movements (record 32) in order.
    static std::map<std::string, std::map<std::string, std::string>> Trabalhadores(const std::vector<TLinhaExportacaoSefip>& l) {
        std::map<std::string, std::map<std::string, std::string>> m;
        for (const auto& x : l)
            if (x.bdREG.substr(0, 2) == "30") m[x.bdREG.substr(32, 11)] = LeLinhaSefip(x.bdREG);
        return m;
    }
    test::TestDatabase db;
    Problemas problemas;
    TObjBloqueioExpSefip bloqueio;
};

TEST_F(ExportacaoSefipTest, TheDemoMonthFieldByFieldAsTheManualPlacesThem) {
    const auto linhas = Exporta(Mes());
    EXPECT_TRUE(problemas.textos.empty()) << problemas.textos.front();
    ASSERT_TRUE(bloqueio.PodeExportar());
    EXPECT_FALSE(bloqueio.Postergado());
    std::vector<std::string> tipos;
    for (const auto& l : linhas) {
        const auto c = LeLinhaSefip(l.bdREG);
        EXPECT_EQ(c.at("tamanho"), "360") << l.bdREG;
        EXPECT_EQ(c.at("fim"), "*");
        tipos.push_back(c.at("tipo"));
        EXPECT_EQ(l.bdCODREC, 115);
        EXPECT_EQ(l.BDCONTADOR, 9);
        EXPECT_EQ(l.BDMODALIDADE, "");
        EXPECT_EQ(l.BDCODEMP, c.at("tipo") == "00" || c.at("tipo") == "90" ? 0 : 1);
    }
    // Workers by PIS, the movement after its worker.
    EXPECT_EQ(tipos, (std::vector<std::string>{"00", "10", "30", "30", "30", "32", "30", "32", "30", "30", "90"}));

    const auto h = LeLinhaSefip(linhas[0].bdREG);
    EXPECT_EQ(h.at("remessa"), "1");
    EXPECT_EQ(h.at("tipoInscricao"), "1");
    EXPECT_EQ(h.at("inscricao"), "44555666000107");
    EXPECT_EQ(h.at("nome"), "ESCRITORIO CONTABIL EXATO     ");
    EXPECT_EQ(h.at("contato"), "MARCIA CONTADORA    ");
    EXPECT_EQ(h.at("logradouro").substr(0, 16), "AV BRASIL 900   ");
    EXPECT_EQ(h.at("cep"), "12240000");
    EXPECT_EQ(h.at("cidade"), "SAO JOSE DOS CAMPOS ");
    EXPECT_EQ(h.at("uf"), "SP");
    EXPECT_EQ(h.at("telefone"), "001239001122");
    EXPECT_EQ(h.at("competencia"), "202603");
    EXPECT_EQ(h.at("codRec"), "115");
    EXPECT_EQ(h.at("indFGTS"), "1");
    EXPECT_EQ(h.at("modalidade"), " ");
    EXPECT_EQ(h.at("dataFGTS"), "        ");
    EXPECT_EQ(h.at("indINSS"), "1");
    EXPECT_EQ(h.at("fornecedor"), "144555666000107");

    const auto e = LeLinhaSefip(linhas[1].bdREG);
    EXPECT_EQ(e.at("inscricao"), "11222333000181");
    EXPECT_EQ(e.at("nome"), "PADARIA PAO QUENTE LTDA                 ");
    EXPECT_EQ(e.at("logradouro").substr(0, 22), "RUA DAS ACACIAS 120   ");
    EXPECT_EQ(e.at("cep"), "12245000");
    EXPECT_EQ(e.at("telefone"), "001233221100");
    EXPECT_EQ(e.at("cnae"), "1091102");
    EXPECT_EQ(e.at("rat"), "20");
    EXPECT_EQ(e.at("simples"), "1");
    EXPECT_EQ(e.at("fpas"), "507");
    EXPECT_EQ(e.at("outras"), "0115");
    EXPECT_EQ(e.at("gps"), "2100");
    EXPECT_EQ(e.at("salFam"), std::string(15, '0'));

    const auto w = Trabalhadores(linhas);
    ASSERT_EQ(w.size(), 6u);
    struct Caso {
        const char* pis;
        const char* categoria;
        const char* nome;
        const char* remSem13;
        const char* rem13;
        const char* ocorrencia;
        const char* desconto;
        const char* base13Mov;
    };
    const Caso casos[] = {
        {"12345678919", "01", "ANA SOUZA", "000000000300000", "000000000000000", "05", "000000000024860", "000000000000000"},
        {"10000000001", "01", "BRUNO LIMA", "000000001000000", "000000000000000", "  ", "000000000000000", "000000000000000"},
        {"10000000002", "07", "CAIO APRENDIZ", "000000000100000", "000000000000000", "  ", "000000000000000", "000000000000000"},
        {"10000000003", "01", "DUDA REIS", "000000000120000", "000000000000000", "  ", "000000000000000", "000000000000000"},
        {"10000000004", "01", "EVA DIAS", "000000000333333", "000000000066667", "  ", "000000000000000", "000000000050000"},
        {"12011122233", "13", "GIL AUTONOMO", "000000000150000", "000000000000000", "  ", "000000000000000", "000000000000000"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto& x = w.at(c.pis);
        EXPECT_EQ(x.at("categoria"), c.categoria);
        EXPECT_EQ(x.at("nome").substr(0, std::string(c.nome).size() + 1), std::string(c.nome) + " ");
        EXPECT_EQ(x.at("remSem13"), c.remSem13);
        EXPECT_EQ(x.at("rem13"), c.rem13);
        EXPECT_EQ(x.at("ocorrencia"), c.ocorrencia);
        EXPECT_EQ(x.at("desconto"), c.desconto);
        EXPECT_EQ(x.at("base13Mov"), c.base13Mov);
        EXPECT_EQ(x.at("base13GPS"), std::string(15, '0'));
        EXPECT_EQ(x.at("cbo"), std::string(c.categoria) == "13" ? "07152" : "08483");
        if (std::string(c.categoria) == "13") {
            EXPECT_EQ(x.at("admissao"), "        ");
            EXPECT_EQ(x.at("matricula"), std::string(11, ' '));
            EXPECT_EQ(x.at("ctps"), std::string(7, ' '));
            EXPECT_EQ(x.at("nascimento"), "        ");
        } else {
            EXPECT_EQ(x.at("admissao"), "01022024");
            EXPECT_EQ(x.at("ctps"), "1234567");
            EXPECT_EQ(x.at("serie"), "00012");
            EXPECT_EQ(x.at("opcao"), "01022024");
            EXPECT_EQ(x.at("nascimento"), "09071990");
        }
    }
    std::vector<std::string> movimentos;
    for (const auto& l : linhas)
        if (l.bdREG.substr(0, 2) == "32") {
            const auto m = LeLinhaSefip(l.bdREG);
            movimentos.push_back(m.at("pis") + " " + m.at("codigo") + " " + m.at("data") + " [" + m.at("indFGTS") + "]");
        }
    EXPECT_EQ(movimentos, (std::vector<std::string>{"10000000003 P1 15032026 [ ]", "10000000004 I1 20032026 [S]"}));
    EXPECT_EQ(LeLinhaSefip(linhas.back().bdREG).at("marca"), std::string(51, '9'));
}

TEST_F(ExportacaoSefipTest, TheThirteenthIsCompetenceThirteenWithItsBaseOnly) {
    TParametrosSefip p = Mes();
    p.decimoTerceiro = true;
    p.competencia = 202612;
    const auto linhas = Exporta(p);
    ASSERT_FALSE(linhas.empty());
    const auto h = LeLinhaSefip(linhas[0].bdREG);
    EXPECT_EQ(h.at("competencia"), "202613");
    EXPECT_EQ(h.at("modalidade"), "1");
    EXPECT_EQ(h.at("indFGTS"), " ");
    const auto w = Trabalhadores(linhas);
    ASSERT_EQ(w.size(), 2u) << "the contributor and the others had no 13th";
    EXPECT_EQ(w.at("12345678919").at("base13GPS"), "000000000300000");
    EXPECT_EQ(w.at("12345678919").at("desconto"), "000000000024860");
    EXPECT_EQ(w.at("10000000001").at("base13GPS"), "000000001000000");
    EXPECT_EQ(w.at("10000000001").at("remSem13"), std::string(15, '0'));
    for (const auto& l : linhas) EXPECT_NE(l.bdREG.substr(0, 2), "32");
    EXPECT_EQ(linhas[0].BDMODALIDADE, "1");
}

TEST_F(ExportacaoSefipTest, ComplementaryOf650CarriesTheJudicialProcessInRecord12) {
    TParametrosSefip p = Mes();
    p.codImp = 650;
    p.tipo = 1;
    p.processo = "12345678901";
    p.anoProcesso = 2025;
    p.vara = 17;
    p.refIni = 202401;
    p.refFim = 202412;
    const auto linhas = Exporta(p);
    ASSERT_GE(linhas.size(), 3u);
    EXPECT_EQ(LeLinhaSefip(linhas[0].bdREG).at("codRec"), "650");
    const auto r12 = LeLinhaSefip(linhas[2].bdREG);
    ASSERT_EQ(r12.at("tipo"), "12");
    EXPECT_EQ(r12.at("processo"), "12345678901");
    EXPECT_EQ(r12.at("ano"), "2025");
    EXPECT_EQ(r12.at("vara"), "00017");
    EXPECT_EQ(r12.at("inicio"), "202401");
    EXPECT_EQ(r12.at("fim"), "202412");
    EXPECT_EQ(r12.at("tamanho"), "360");
}

TEST_F(ExportacaoSefipTest, FileKeysRefusalsAndTheTransitionOf022024) {
    // Split by company: one file per company, each with its own header and trailer.
    test::CarregaMesSefip(db, 2, "99888777000166");
    TParametrosSefip p = Mes();
    p.separarEmpresas = true;
    auto linhas = Exporta(p);
    std::vector<std::string> chaves;
    for (const auto& l : linhas)
        if (chaves.empty() || chaves.back() != l.bdARQ) chaves.push_back(l.bdARQ);
    EXPECT_EQ(chaves.size(), 2u);
    p.separarEmpresas = false;
    p.modalidade = 9;
    linhas = Exporta(p);
    EXPECT_EQ(linhas.front().bdARQ, linhas.back().bdARQ) << "both companies in one file without the split";
    EXPECT_EQ(linhas.front().BDMODALIDADE, "9");
    EXPECT_EQ(LeLinhaSefip(linhas.front().bdREG).at("indFGTS"), " ");

    struct Caso {
        int codImp;
        int competencia;
        const char* mensagem;
    };
    const Caso recusas[] = {{0, 202603, "Imposto não informado!"},
                            {999, 202603, "O imposto 999 não tem código de recolhimento da ^Sefip!"},
                            {115, 0, "Competência não informada!"}};
    db.Execute("update or insert into TIMPOSTO (BDCODIMP, BDDESCIMP) values (999, 'Sem código') matching (BDCODIMP)");
    for (const Caso& c : recusas) {
        TParametrosSefip r = Mes();
        r.codImp = c.codImp;
        r.competencia = c.competencia;
        EXPECT_TRUE(Exporta(r).empty());
        EXPECT_FALSE(bloqueio.PodeExportar());
        EXPECT_EQ(bloqueio.Mensagem(), c.mensagem);
    }

    // A complementary payroll of 01/2024 paid in 03/2024 goes to the GFIP of 02/2024.
    db.Execute("update KPXF_EMP_TFOLHANORMAL set BDREFFN = 202401 where BDCODEMP = 1");
    TParametrosSefip c = Mes();
    c.competencia = 202401;
    c.tipo = 1;
    c.refPagamento = 202403;
    c.empresas = {"COL.BDCODEMP = ?", {1}};
    c.semAutonomos = true;
    linhas = Exporta(c);
    ASSERT_FALSE(linhas.empty());
    EXPECT_TRUE(bloqueio.Postergado());
    EXPECT_EQ(LeLinhaSefip(linhas[0].bdREG).at("competencia"), "202402");
    c.refPagamento = 202402;
    Exporta(c);
    EXPECT_FALSE(bloqueio.Postergado());
}

TEST_F(ExportacaoSefipTest, StoredExportsKeepEveryLineAndTheCompanyOfEachLineInOneTransaction) {
    auto mgr = TExportacaoSefipDBMGR::CreateMgr(db.Context());
    mgr->SetParametros(Mes());
    const auto linhas = mgr->getExportacao();
    const auto chaves = mgr->GravaExportacao();
    ASSERT_EQ(chaves.size(), 1u);
    EXPECT_EQ(db.QueryValue("select count(*) from KPX_ARQ_EXP_SEFIP_REG where BDCHAVE = ?", {chaves[0]}).AsInt32(),
              static_cast<int>(linhas.size()));
    EXPECT_EQ(db.QueryValue("select count(*) from KPX_ARQ_EXP_SEFIP_REG where BDCHAVE = ? and BDCODEMP is null", {chaves[0]}).AsInt32(), 2);
    EXPECT_EQ(db.QueryValue("select BDREGISTRO from KPX_ARQ_EXP_SEFIP_REG where BDCHAVE = ? and BDORDEMARQ = 1", {chaves[0]}).AsString(),
              linhas[0].bdREG);
    EXPECT_EQ(db.QueryValue("select BDCODREC from KPX_ARQ_EXP_SEFIP where BDCHAVE = ?", {chaves[0]}).AsInt32(), 115);
    // A second export of the competence gets a later order.
    mgr->getExportacao();
    const auto outras = mgr->GravaExportacao();
    EXPECT_GT(db.QueryValue("select BDORDEMEXPORTACAO from KPX_ARQ_EXP_SEFIP where BDCHAVE = ?", {outras[0]}).AsInt32(),
              db.QueryValue("select BDORDEMEXPORTACAO from KPX_ARQ_EXP_SEFIP where BDCHAVE = ?", {chaves[0]}).AsInt32());
}

TEST(CodigoMovimentacaoSefip, TerminationReasons) {
    const std::pair<int, const char*> casos[] = {{2, "I1"}, {1, "H"}, {7, "J"}, {5, "I2"}, {6, "I3"}, {17, "K"}, {10, "S2"}, {99, "L"}};
    for (const auto& [motivo, codigo] : casos) EXPECT_EQ(TExportacaoSefipDBMGR::CodigoMovimentacaoRescisao(motivo), codigo) << motivo;
}

}  // namespace
}  // namespace pm
