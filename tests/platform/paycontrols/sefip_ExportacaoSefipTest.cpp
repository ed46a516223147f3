#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/IListaProblemas.h"
#include "platform/db/DbContext.h"
#include "platform/paycontrols/sefip/TExportacaoSefipDBMGR.h"
#include "sefip_Fixture.h"
#include "support/ConferenteSefip.h"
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
    static std::vector<std::string> Registros(const std::vector<TLinhaExportacaoSefip>& l) {
        std::vector<std::string> r;
        for (const auto& x : l) r.push_back(x.bdREG);
        return r;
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
    ASSERT_TRUE(problemas.textos.empty()) << problemas.textos.front();
    ASSERT_TRUE(bloqueio.PodeExportar());
    EXPECT_FALSE(bloqueio.Postergado());
    EXPECT_EQ(test::ConferenteSefip().Confere(Registros(linhas)), std::vector<std::string>{});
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
    EXPECT_EQ(tipos, (std::vector<std::string>{"00", "10", "30", "30", "30", "32", "30", "32", "30", "30", "30", "90"}));

    const auto h = LeLinhaSefip(linhas[0].bdREG);
    EXPECT_EQ(h.at("remessa"), "1");
    EXPECT_EQ(h.at("tipoInscricao"), "1");
    EXPECT_EQ(h.at("inscricao"), "44555666000181");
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
    EXPECT_EQ(h.at("fornecedor"), "144555666000181");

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
    ASSERT_EQ(w.size(), 7u);
    struct Caso {
        const char* pis;
        const char* categoria;
        const char* nome;
        const char* remSem13;
        const char* rem13;
        const char* ocorrencia;
        const char* desconto;
        const char* baseINSS;
        const char* base13Mov;
    };
    // The employees' remuneration is the FGTS base; the INSS base is declared where it differs
    // (Eva: 1.333,33 of balance without the indemnified notice of 2.000,00). The partner has no FGTS:
    // his pró-labore of 12.968,00 is the remuneration and the INSS base.
    const Caso casos[] = {
        {"10000000067", "11", "HELIO SOCIO", "000000001296800", "000000000000000", "  ", "000000000000000", "000000001296800",
         "000000000000000"},
        {"12345678919", "01", "ANA SOUZA", "000000000300000", "000000000000000", "05", "000000000024860", "000000000000000",
         "000000000000000"},
        {"10000000008", "01", "BRUNO LIMA", "000000001000000", "000000000000000", "  ", "000000000000000", "000000000000000",
         "000000000000000"},
        {"10000000016", "07", "CAIO APRENDIZ", "000000000100000", "000000000000000", "  ", "000000000000000", "000000000000000",
         "000000000000000"},
        {"10000000024", "01", "DUDA REIS", "000000000120000", "000000000000000", "  ", "000000000000000", "000000000000000",
         "000000000000000"},
        {"10000000032", "01", "EVA DIAS", "000000000333333", "000000000066667", "  ", "000000000000000", "000000000133333",
         "000000000050000"},
        {"12011122238", "13", "GIL AUTONOMO", "000000000150000", "000000000000000", "  ", "000000000000000", "000000000000000",
         "000000000000000"},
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
        EXPECT_EQ(x.at("baseINSS"), c.baseINSS);
        EXPECT_EQ(x.at("base13Mov"), c.base13Mov);
        EXPECT_EQ(x.at("base13GPS"), std::string(15, '0'));
        const std::string categoria = c.categoria;
        EXPECT_EQ(x.at("cbo"), categoria == "13" ? "07152" : categoria == "11" ? "01210" : "08483");
        if (categoria == "11") {
            // A partner: admission and registration, no work card, FGTS option or birth date.
            EXPECT_EQ(x.at("admissao"), "01022024");
            EXPECT_EQ(x.at("matricula"), "00000000100");
            EXPECT_EQ(x.at("ctps"), std::string(7, ' '));
            EXPECT_EQ(x.at("serie"), std::string(5, ' '));
            EXPECT_EQ(x.at("opcao"), "        ");
            EXPECT_EQ(x.at("nascimento"), "        ");
        } else if (categoria == "13") {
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
    EXPECT_EQ(movimentos, (std::vector<std::string>{"10000000024 P1 15032026 [ ]", "10000000032 I1 20032026 [S]"}));
    EXPECT_EQ(LeLinhaSefip(linhas.back().bdREG).at("marca"), std::string(51, '9'));
}

TEST_F(ExportacaoSefipTest, TheThirteenthIsCompetenceThirteenWithItsBaseOnly) {
    TParametrosSefip p = Mes();
    p.decimoTerceiro = true;
    p.competencia = 202612;
    const auto linhas = Exporta(p);
    ASSERT_FALSE(linhas.empty());
    EXPECT_EQ(test::ConferenteSefip().Confere(Registros(linhas)), std::vector<std::string>{});
    const auto h = LeLinhaSefip(linhas[0].bdREG);
    EXPECT_EQ(h.at("competencia"), "202613");
    EXPECT_EQ(h.at("modalidade"), "1");
    EXPECT_EQ(h.at("indFGTS"), " ");
    const auto w = Trabalhadores(linhas);
    ASSERT_EQ(w.size(), 2u) << "the contributor and the others had no 13th";
    EXPECT_EQ(w.at("12345678919").at("base13GPS"), "000000000300000");
    EXPECT_EQ(w.at("12345678919").at("desconto"), "000000000024860");
    EXPECT_EQ(w.at("10000000008").at("base13GPS"), "000000001000000");
    EXPECT_EQ(w.at("10000000008").at("remSem13"), std::string(15, '0'));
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
    EXPECT_EQ(test::ConferenteSefip().Confere(Registros(linhas)), std::vector<std::string>{});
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
    test::CarregaMesSefip(db, 2, "99888777000100");
    TParametrosSefip p = Mes();
    p.separarEmpresas = true;
    auto linhas = Exporta(p);
    std::vector<std::string> chaves;
    // each file passes on its own
    for (const std::string& arquivo : {linhas.front().bdARQ, linhas.back().bdARQ}) {
        std::vector<std::string> registros;
        for (const auto& l : linhas)
            if (l.bdARQ == arquivo) registros.push_back(l.bdREG);
        EXPECT_EQ(test::ConferenteSefip().Confere(registros), std::vector<std::string>{});
    }
    for (const auto& l : linhas)
        if (chaves.empty() || chaves.back() != l.bdARQ) chaves.push_back(l.bdARQ);
    EXPECT_EQ(chaves.size(), 2u);
    p.separarEmpresas = false;
    p.modalidade = 9;
    linhas = Exporta(p);
    EXPECT_EQ(linhas.front().bdARQ, linhas.back().bdARQ) << "both companies in one file without the split";
    EXPECT_EQ(test::ConferenteSefip().Confere(Registros(linhas)), std::vector<std::string>{}) << "companies by inscription";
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

// Each datum the file needs and lacks is named and stops the export: no line is built, so no file
// goes out with zeros or blanks in its place and no worker of the month is left out unsaid.
TEST(ExportacaoSefipRecusa, AMissingOrInvalidDatumIsNamedAndNothingIsExported) {
    struct Caso {
        const char* sql;
        std::vector<std::string> problemas;
    };
    const Caso casos[] = {
        {"update TEMPRESAS_REF set BDCODCNAE = null", {"Empresa 1 sem CNAE válido (7 dígitos)."}},
        {"update TEMPRESAS_REF set BDCEPEMP = ''", {"Empresa 1 sem CEP válido."}},
        {"update TEMPRESAS_REF set BDCEPEMP = '00000-000'", {"Empresa 1 sem CEP válido."}},
        {"update TEMPRESAS_REF set BDCEPEMP = '1224500'", {"Empresa 1 sem CEP válido."}},
        {"update TEMPRESAS_REF set BDENDEMP = ' '", {"Empresa 1 sem logradouro."}},
        {"update TEMPRESAS_REF set BDBAIEMP = null", {"Empresa 1 sem bairro."}},
        {"update TEMPRESAS_REF set BDCODCID = null", {"Empresa 1 sem cidade.", "Empresa 1 sem UF."}},
        // 11.222.333/0001-82: the second check digit of 112223330001 8 is 1
        {"update TEMPRESAS set BDCNPJEMP = '11222333000182'", {"Empresa 1 com CNPJ 11222333000182 inválido."}},
        // 1000000000: sum 3, digit 8, not 9
        {"update KPX_EMP_TCOLCON_DOCREF set BDPISCOL = '10000000009' where BDCODCOL = 102",
         {"Colaborador 102 da empresa 1 com PIS 10000000009 inválido."}},
        {"update KPX_EMP_TCOLCON_DOCREF set BDPISCOL = null where BDCODCOL = 102", {"Colaborador 102 da empresa 1 sem PIS."}},
        {"update TTERCEIROS set BDNITTER = '12011122233' where BDCODTER = 7", {"Autônomo 7 da empresa 1 com NIT 12011122233 inválido."}},
        {"update KPX_EMP_TCOLCON_DOCREF set BDCTPSCOL = null where BDCODCOL = 103", {"Colaborador 103 da empresa 1 sem número da CTPS."}},
        {"update KPX_EMP_TCOLCON_DOCREF set BDSERIECTPSCOL = '00000' where BDCODCOL = 103",
         {"Colaborador 103 da empresa 1 sem série da CTPS."}},
        {"update KPX_EMP_TCOLCON_PARTIDA set BDCODTFUC = 9 where BDCODCOL = 101", {"Colaborador 101 da empresa 1 sem CBO."}},
        {"update KPXF_EMP_TCOLCON_FGTSGPS set BDCATEGORIAESOCIAL = null where BDCODCOL = 100",
         {"Colaborador 100 da empresa 1 sem categoria da Sefip (nem categoria do eSocial que a dê)."}},
        {"update KPX_BASE_TPREPSIT_DIA set BDCODMFGENT = null where BDCODSIT = 1",
         {"Colaborador 104 da empresa 1: a situação 1 - Doença mais de 15 dias não tem o código de movimentação da Sefip do "
          "afastamento (Cadastro de situações)."}},
        {"delete from KPXF_EMP_TFOLHANORMAL where BDCODCOL = 105",
         {"Colaborador 105 da empresa 1 com rescisão em 20/03/2026 sem a folha calculada na competência 03/2026."}},
        {"update KPX_BASE_TPREPRESC set BDCODMOTESRESC = null",
         {"Colaborador 105 da empresa 1: o motivo de rescisão 1 - Dispensa sem justa causa por iniciativa do empregador não tem o "
          "motivo do eSocial que dá o código de movimentação da Sefip (Cadastro de motivos de rescisão)."}},
        {"update KPXF_BASE_TEMPGPS set BDALIQRAT = null",
         {"Empresa 1: a alíquota RAT não está cadastrada na competência 03/2026 (Cadastro de empresas)."}},
        {"update KPXF_BASE_TEMPGPS set BDFAP = null", {"Empresa 1: o FAP não está cadastrado na competência 03/2026 (Cadastro de empresas)."}},
        {"update KPXF_BASE_TEMPGPS set BDCODFPASTERC = null",
         {"Empresa 1: o FPAS não está cadastrado na competência 03/2026 (Cadastro de empresas)."}},
        {"update KPX_BASE_TFPAS_TERCEIROS set BDCODTERC = ''",
         {"Empresa 1: o código de outras entidades (terceiros) do FPAS 507 não está cadastrado na competência 03/2026 (Tabela de FPAS)."}},
        {"update KPX_BASE_TCONTADOR set BDCEPESC = null", {"Contador responsável 9 sem CEP válido."}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sql);
        test::TestDatabase db;
        test::CarregaMesSefip(db);
        db.Execute(c.sql);
        Problemas problemas;
        auto mgr = TExportacaoSefipDBMGR::CreateMgr(db.Context());
        mgr->SetInconsistencias_VEK(&problemas);
        TParametrosSefip p;
        p.codImp = 115;
        p.competencia = 202603;
        mgr->SetParametros(p);
        EXPECT_TRUE(mgr->getExportacao().empty());
        EXPECT_FALSE(mgr->GetObjBloqueioExpSefip().PodeExportar());
        EXPECT_EQ(mgr->GetObjBloqueioExpSefip().Mensagem(), "Exportação não realizada! Corrija os dados da lista de inconsistências.");
        EXPECT_EQ(problemas.textos, c.problemas);
    }
}

// The seeded situations carry the SEFIP codes of their leave and of the return.
TEST(ExportacaoSefipSituacoes, TheSeededSituationsCarryTheirMovementCodes) {
    test::TestDatabase db(test::TestDatabase::Content::Seeded);
    const std::map<int, std::string> esperados = {{1, "P1 Z5"}, {2, "O1 Z2"}, {3, "Q1 Z1"}, {4, "U3 Z5"},
                                                  {5, "R Z4"},  {6, "X Z5"},  {7, "Y Z5"}};
    std::map<int, std::string> lidos;
    for (int sit = 1; sit <= 7; ++sit)
        lidos[sit] = db.QueryValue("select trim(BDCODMFGENT) || ' ' || trim(BDCODMFGSAI) from KPX_BASE_TPREPSIT_DIA where BDCODSIT = ?",
                                   {sit})
                         .AsString();
    EXPECT_EQ(lidos, esperados);
}

// The checker itself finds what a faulty exporter would write.
TEST_F(ExportacaoSefipTest, TheCheckerNamesEachFaultOfTheLayout) {
    std::vector<std::string> bom;
    for (const auto& l : Exporta(Mes())) bom.push_back(l.bdREG);
    ASSERT_EQ(test::ConferenteSefip().Confere(bom), std::vector<std::string>{});
    struct Caso {
        const char* falta;
        std::function<void(std::vector<std::string>&)> estraga;
        const char* esperado;
    };
    const Caso casos[] = {
        {"short line", [](auto& l) { l[2].pop_back(); }, "linha 3 (registro 30): tem 359 posições, não 360"},
        {"lower case", [](auto& l) { l[2][53] = 'b'; }, "linha 3 (registro 30) campo nome:"},
        {"PIS digit", [](auto& l) { l[2][42] = '9'; }, "linha 3 (registro 30) campo pis: PIS/NIT 10000000009 com dígito verificador errado"},
        {"order", [](auto& l) { std::swap(l[2], l[3]); }, "linha 4 (registro 30) campo pis: trabalhadores fora da ordem"},
        {"CEP zeros", [](auto& l) { l[1].replace(163, 8, "00000000"); }, "linha 2 (registro 10) campo cep: obrigatório e não informado"},
        {"RAT 00", [](auto& l) { l[1].replace(214, 2, "00"); }, "linha 2 (registro 10) campo rat: alíquota RAT zerada"},
        {"CNAE", [](auto& l) { l[1].replace(206, 7, "0000000"); }, "linha 2 (registro 10) campo cnae: obrigatório e não informado"},
        {"trailer", [](auto& l) { l.back()[10] = '*'; }, "linha 12 (registro 90) campo marca:"},
        {"no trailer", [](auto& l) { l.pop_back(); }, "linha 11 (registro 30) campo tipo: o arquivo não termina pelo registro 90"},
        {"blank in a number", [](auto& l) { l[2][170] = ' '; }, "linha 3 (registro 30) campo remSem13:"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.falta);
        std::vector<std::string> linhas = bom;
        c.estraga(linhas);
        const auto faltas = test::ConferenteSefip().Confere(linhas);
        ASSERT_FALSE(faltas.empty());
        EXPECT_TRUE(std::any_of(faltas.begin(), faltas.end(), [&](const std::string& f) { return f.rfind(c.esperado, 0) == 0; }))
            << faltas.front();
    }
}

TEST(CodigoMovimentacaoSefip, TerminationReasons) {
    const std::pair<int, const char*> casos[] = {{2, "I1"}, {1, "H"}, {7, "J"}, {5, "I2"}, {6, "I3"}, {17, "K"}, {10, "S2"}, {99, "L"}};
    for (const auto& [motivo, codigo] : casos) EXPECT_EQ(TExportacaoSefipDBMGR::CodigoMovimentacaoRescisao(motivo), codigo) << motivo;
}

}  // namespace
}  // namespace pm
