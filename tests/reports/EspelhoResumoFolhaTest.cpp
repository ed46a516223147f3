// The payroll mirror and summary and the termination-preview mirror, driven as a clerk drives
// them over payrolls the engines calculated and stored, the PDF read back as a person reads it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <fstream>
#include <map>
#include <tuple>

#include "platform/paycontrols/guias/TGPSFunRuralEmitidosMGR.h"
#include "platform/core/Error.h"
#include "platform/core/Texts.h"
#include "platform/dao/TSQLMGR.h"
#include "platform/paycontrols/calculo/TCalculo_FolhaNormal_Prev_Resc.h"
#include "platform/paycontrols/calculo_Fixture.h"
#include "platform/report/ReportDataset.h"
#include "platform/report/ReportFiles.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/vekcontrols/TComboReportSelect_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TfrStatusProcesso.h"
#include "platform/paycontrols/calculo/TRateioCalculo13.h"
#include "reports/RelatoriosUnits.h"
#include "reports/TRelEspelhoResumoFolhaMgr.h"
#include "reports/TfrRelatorioEspelhoResumoFolha.h"
#include "reports/TfrRelatorioReciboFolha.h"
#include "support/ChildScreen.h"
#include "support/TestEngineLock.h"
#include "platform/veklink/ConfiguracaoSMTP.h"
#include "support/DbScreenTest.h"
#include "support/LocalReportPortal.h"
#include "support/LocalSmtpServer.h"
#include "support/MimeRecebido.h"
#include "support/TestCertificates.h"

namespace pm::test {
namespace local_reports_EspelhoResumoFolhaTest {
namespace {

using Tela = TfrRelatorioEspelhoResumoFolha;

std::vector<std::string> Campos(const std::string& lista) {
    std::vector<std::string> campos;
    size_t inicio = 0;
    while (inicio <= lista.size()) {
        const size_t fim = std::min(lista.find(';', inicio), lista.size());
        if (fim > inicio) campos.push_back(lista.substr(inicio, fim - inicio));
        inicio = fim + 1;
    }
    return campos;
}

// Every detail hangs on columns its own index begins with, and the grouping suffixes follow the
// emission, but for the vacation kind, which always prints grouped.
TEST(EspelhoRelacoes, EachDetailIsLinkedOnTheLeadingFieldsOfItsIndex) {
    for (int tipo : {ccFolhaNormal, ccFerias, ccFolhaComplementar}) {
        for (int emissao : {0, 1, 2}) {
            SCOPED_TRACE(std::to_string(tipo) + "/" + std::to_string(emissao));
            const auto relacoes = TfrRelatorioPreviaRescisao::Relacoes(tipo, emissao, true);
            std::map<std::string, int> porNome;
            for (const auto& r : relacoes) {
                ++porNome[r.dataset];
                if (r.dataset == "DadosFiliais") continue;  // by the head office's code
                const auto indice = Campos(r.indice), mestre = Campos(r.mestre);
                ASSERT_LE(mestre.size(), indice.size()) << r.dataset;
                EXPECT_TRUE(std::equal(mestre.begin(), mestre.end(), indice.begin())) << r.dataset << ": " << r.indice
                                                                                     << " / " << r.mestre;
            }
            for (const auto& [nome, vezes] : porNome) EXPECT_EQ(vezes, 1) << nome << " offered twice";
            const bool agrupa = tipo != ccFerias;
            auto de = [&](const char* nome) {
                for (const auto& r : relacoes)
                    if (r.dataset == nome) return r;
                ADD_FAILURE() << nome;
                return relacoes.front();
            };
            const std::string t = agrupa && emissao >= 1 ? "Cod_Tomador;" : "", c = agrupa && emissao == 2 ? "Codigo_CC;" : "";
            auto sem = [](std::string s) { return s.empty() ? s : s.substr(0, s.size() - 1); };
            EXPECT_EQ(de("GPSCC").mestre, sem("Codigo_Empresa;" + t + c));
            EXPECT_EQ(de("SimplesDomesticaCC").mestre, sem("Codigo_Empresa;" + t + c));
            EXPECT_EQ(de("DadosFerias").mestre, "Codigo_Empresa;" + t + c + "Colaborador;Codigo_Colaborador;ReferenciaAux");
            EXPECT_EQ(de("DadosResVerDesc").indice, "Codigo_Empresa;" + t + "bdOrdem");
            EXPECT_EQ(de("DadosGPS").indice, "Codigo_Empresa;BDCODFILIAL;BDREFPAGTC");
        }
    }
}

TEST(EspelhoRelacoes, MainIndexByKindOrderAndEmission) {
    struct Caso {
        int tipo, ordem, emissao;
        const char* indice;
    } casos[] = {
        {ccAdSalario, coPIS, 2, "Codigo_Empresa;Tipo_Tomador;Tipo_Doc_Tomador;CNPJ_Tomador;ReferenciaAux;Pis_Colaborador;Codigo_Colaborador;Codigo_filial;bdOrdem"},
        {ccAdSalario, coAlfabetica, 0, "Nome_Empresa;Codigo_Empresa;Nome_Colaborador;Codigo_Colaborador"},
        {ccAdSalario, coCPF, 2, "Codigo_Empresa;Tipo_Tomador;Codigo_CC;CPF_COLABORADOR;Cod_Tomador;ReferenciaAux;Colaborador;Codigo_Colaborador;Codigo_filial;bdOrdem"},
        {ccFolhaComplementar, coData, 0, "Codigo_Empresa;Tipo_Tomador;Tipo_Doc_Tomador;CNPJ_Tomador;Data_Pagamento_Folha;Nome_Colaborador;Codigo_Colaborador;Codigo_filial;ReferenciaAux;REFERENCIA_FOLHA;bdcodcontti;bdOrdem"},
        {ccCompetenciaeSocial, coCPF, 1, "Codigo_Empresa;Tipo_Tomador;CPF_COLABORADOR;Cod_Tomador;Colaborador;Codigo_Colaborador;Codigo_filial;ReferenciaAux;REFERENCIA_FOLHA;bdcodcontti;bdOrdem"},
        {ccFolhaNormal, coCodigo, 2, "Codigo_Empresa;Tipo_Tomador;Cod_Tomador;Codigo_CC;Colaborador;Codigo_Colaborador;Codigo_filial;ReferenciaAux;bdcodcontti;bdOrdem"},
        {ccFolhaNormal, coCPF, 0, "Codigo_Empresa;Tipo_Tomador;CPF_COLABORADOR;Colaborador;Codigo_Colaborador;Codigo_filial;ReferenciaAux;bdcodcontti;bdOrdem"},
        // vacations ignore the emission
        {ccFerias, coAlfabetica, 2, "Nome_Empresa;Codigo_Empresa;Tipo_Tomador;Colaborador;Nome_Colaborador;Codigo_Colaborador;Codigo_filial;ReferenciaAux;bdcodcontti;bdOrdem"},
    };
    for (const Caso& c : casos) EXPECT_EQ(TfrRelatorioPreviaRescisao::IndiceDados(c.tipo, c.ordem, c.emissao), c.indice);
}

TEST(EspelhoAliquotaEfetiva, WithheldOverTheBaseOrTheCeiling) {
    const Currency teto = M("8475,55");
    const struct {
        const char *inss, *base, *texto;
    } casos[] = {
        {"121,58", "1621,00", "7,50%"},    // the minimum wage
        {"248,60", "3000,00", "8,29%"},    // 248,60 / 3.000,00
        {"988,09", "10000,00", "11,66%"},  // above the ceiling: over 8.475,55
        {"988,09", "8475,55", "11,66%"},   // at the ceiling
        {"0", "1621,00", ""},
        {"75,00", "0", ""},
    };
    for (const auto& c : casos) EXPECT_EQ(AliquotaEfetivaINSS(M(c.inss), M(c.base), teto), c.texto) << c.inss << "/" << c.base;
}

class EspelhoResumoTela : public DbScreenTest {
protected:
    EspelhoResumoTela() : DbScreenTest(TestDatabase::Content::Seeded) {
        Grant("TfrRelatorioEspelhoResumoFolha", TPermissoes::Todas());
        Grant("TfrRelatorioPreviaRescisao", TPermissoes::Todas());
    }
    void SetUp() override {
        db.Execute("insert into TEMPRESAS (BDCODEMP, BDCNPJEMP) values (1, '11222333000181')");
        db.Insert("TEMPRESAS_REF", {{"BDCODEMP", 1}, {"BDREFEMP", 202001}, {"BDNOMEMP", "Padaria Pão Quente"},
                                    {"BDAPEEMP", "PADARIA"}, {"BDEMAILEMP", "rh@padaria.com.br"}});
        auto ana = FolhaNormalFixture::Colaborador(1, "1621,00");
        ana.nome = "Ana Souza";
        FolhaNormalFixture::Filhos(ana, 0, 1);
        auto bruno = FolhaNormalFixture::Colaborador(2, "10000,00");
        bruno.nome = "Bruno Lima";
        for (const auto& c : {ana, bruno}) {
            Transaction t(db.Context().Connection(), db.Context().WriteOptions());
            TEmployeeWriter(t).Write(c, TReferencia_VEK(202001));
            t.Commit();
        }
        for (int col : {1, 2}) EXPECT_THAT(CalculaFolhaNormal(db, 1, col), ::testing::IsEmpty());
        // The bakery's GPS register: RAT 2 % x FAP 1,0 and the seeded FPAS 507/0079 (5,8 %).
        RegistroGPS(db, 1);
        pasta = MakeTempFolder();
    }
    void TearDown() override { std::filesystem::remove_all(pasta); }

    Tela& Abre(FormDriver*& d) {
        auto* tela = Open<Tela>();
        driver = std::make_unique<FormDriver>(*tela);
        d = driver.get();
        return *tela;
    }
    std::filesystem::path ExportaPdf(FormDriver& d, const std::string& nome = "Espelho e resumo da folha.pdf") {
        const auto arquivo = pasta / nome;
        dialogs.Expect(TMsgDlgType::mtInformation, "Arquivo gerado: " + arquivo.string());
        d.Click("spExportaPDF");
        dialogs.VerifyAllShown();
        return arquivo;
    }
    // Each stored verba of an employee: description and amount, as the mirror prints them.
    std::vector<std::pair<std::string, std::string>> Linhas(int colaborador, const char* tabela = "KPXF_EMP_TVERBAFN") {
        TSQLMGR q(db.Context());
        q.CommandText(std::string("select TV.BDDESCVER, V.BDVALVFN from ") + tabela +
                          " V join KPX_BASE_TVERBAS TV on TV.BDCODVER = V.BDCODVER where V.BDCODEMP = 1 and V.BDCODCOL = ? and "
                          "V.BDREFFN = 202603",
                      CommandMode::Open, {colaborador});
        std::vector<std::pair<std::string, std::string>> out;
        for (q.First(); !q.Eof(); q.Next()) out.emplace_back(q.FN("BDDESCVER").AsString(), q.FN("BDVALVFN").AsCurrency().ToString(2));
        return out;
    }
    Currency Soma(const char* sql) { return db.QueryValue(sql).AsCurrency(); }

    std::unique_ptr<FormDriver> driver;
    std::filesystem::path pasta;
};

// The watermark runs across the page: read without the layout and its line breaks, its letters
// come together.
std::string Marca(const std::filesystem::path& pdf) {
    std::string texto = PdfText(pdf, 1, false);
    std::erase_if(texto, [](char c) { return c == '\n'; });
    return texto;
}

void EsperaLinhas(const std::string& texto, const std::vector<std::pair<std::string, std::string>>& linhas) {
    for (const auto& [descricao, valor] : linhas) {
        const size_t onde = texto.find(descricao);
        ASSERT_NE(onde, std::string::npos) << descricao << "\n" << texto;
        const std::string linha = texto.substr(onde, texto.find('\n', onde) - onde);
        EXPECT_NE(linha.find(valor), std::string::npos) << linha;
    }
}

TEST_F(EspelhoResumoTela, TheMonthsMirrorShowsEachPayrollAndTheSummaryAddsUpTheSlips) {
    FormDriver* d;
    Tela& tela = Abre(d);
    d->Fill("edCODEMP", "1").Fill("edREFFN", "032026").Fill("edDiretorioExportacao", pasta.string());
    const auto arquivo = ExportaPdf(*d);
    ASSERT_TRUE(std::filesystem::exists(arquivo));
    const std::string texto = PdfText(arquivo);
    EXPECT_NE(texto.find("Espelho e resumo da folha mensal referente ao mês de MARÇO/2026"), std::string::npos) << texto;
    EXPECT_EQ(Marca(arquivo).find("PRÉVIA"), std::string::npos) << "the payroll's mirror is no preview";
    d->Click("spPreviaImpressao");
    ASSERT_EQ(tela.Previa().size(), 1u);
    EXPECT_EQ(tela.Previa().front().watermark, "");
    for (int col : {1, 2}) {
        SCOPED_TRACE(col);
        const size_t bloco = texto.find(col == 1 ? "1 - Ana Souza" : "2 - Bruno Lima");
        ASSERT_NE(bloco, std::string::npos) << texto;
        const std::string doBloco = texto.substr(bloco, texto.find("Líquido:", bloco) + 60 - bloco);
        EsperaLinhas(doBloco, Linhas(col));
        const std::string liquido =
            db.QueryValue("select BDLIQUIDO from KPXF_EMP_TFOLHANORMAL where BDCODCOL = ? and BDREFFN = 202603", {col})
                .AsCurrency()
                .ToString(2);
        const std::string linhaLiquido = doBloco.substr(doBloco.find("Líquido:"), 60);
        EXPECT_NE(linhaLiquido.find(liquido), std::string::npos) << linhaLiquido;
    }
    // The summary's totals are the sums of the stored payrolls.
    const DbRows& totais = tela.Dados().Dataset("DadosFiltroResumoGeralEmpresa");
    ASSERT_EQ(totais.rows.size(), 1u);
    EXPECT_EQ(totais.At(0, "Total_Liquido").AsCurrency(), Soma("select sum(BDLIQUIDO) from KPXF_EMP_TFOLHANORMAL"));
    const Currency proventos = Soma("select sum(V.BDVALVFN) from KPXF_EMP_TVERBAFN V join KPX_BASE_TVERBAS TV on TV.BDCODVER = "
                                    "V.BDCODVER where coalesce(V.BDTIPOCODVFN, TV.BDTIPOCODVER) = 0");
    const Currency descontos = Soma("select sum(V.BDVALVFN) from KPXF_EMP_TVERBAFN V join KPX_BASE_TVERBAS TV on TV.BDCODVER = "
                                    "V.BDCODVER where coalesce(V.BDTIPOCODVFN, TV.BDTIPOCODVER) = 1");
    EXPECT_EQ(totais.At(0, "Total_Proventos").AsCurrency(), proventos);
    EXPECT_EQ(totais.At(0, "Total_Descontos").AsCurrency(), descontos);
    EXPECT_EQ(proventos - descontos, totais.At(0, "Total_Liquido").AsCurrency());
    EXPECT_NE(texto.find("Resumo da folha"), std::string::npos);
    EXPECT_NE(texto.find("Total líquido:"), std::string::npos);
    EXPECT_NE(texto.find(totais.At(0, "Total_Liquido").AsCurrency().ToString(2)), std::string::npos);
    // The month's GPS by hand: Ana 1.621,00 (121,58 withheld, one child 67,54), Bruno 10.000,00
    // above the ceiling (988,09); of 11.621,00 the employer's 20 % 2.324,20, RAT 2 % 232,42 and the
    // third parties' 5,8 % 674,018 -> 674,02: 1.109,67 + 3.230,64 - 67,54 = 4.272,77.
    const DbRows& gps = tela.Dados().Dataset("DadosGPS");
    ASSERT_EQ(gps.rows.size(), 1u);
    EXPECT_EQ(gps.At(0, "Valor_Segurados").AsCurrency(), M("1109,67"));
    EXPECT_EQ(gps.At(0, "Valor_Empresa").AsCurrency(), M("2324,20"));
    EXPECT_EQ(gps.At(0, "Valor_RAT").AsCurrency(), M("232,42"));
    EXPECT_EQ(gps.At(0, "Valor_Terceiros").AsCurrency(), M("674,02"));
    EXPECT_EQ(gps.At(0, "Salario_Familia").AsCurrency(), M("67,54"));
    EXPECT_EQ(gps.At(0, "Valor_Total").AsCurrency(), M("4272,77"));
    EXPECT_NE(texto.find("RAT x FAP (2,0000%)"), std::string::npos) << texto;
    EXPECT_NE(texto.find("Terceiros (5,80%)"), std::string::npos) << texto;
    EXPECT_NE(texto.find("4.272,77"), std::string::npos) << texto;
}

// The templates find the branches of each company printed, named as in the payroll's month.
TEST_F(EspelhoResumoTela, TheBranchListHoldsTheBranchesOfThePrintedCompaniesByTheirMonthsName) {
    db.Insert("TEMPRESAS", {{"BDCODEMP", 5}, {"BDCODMATRIZ", 1}});
    db.Insert("TEMPRESAS", {{"BDCODEMP", 7}, {"BDCODMATRIZ", 9}});
    for (const auto& [empresa, ref, nome] : {std::tuple{5, 202601, "Filial Velha"}, std::tuple{5, 202603, "Filial Centro"},
                                             std::tuple{5, 202605, "Filial Futura"}, std::tuple{7, 202601, "De outra matriz"}})
        db.Insert("TEMPRESAS_REF", {{"BDCODEMP", empresa}, {"BDREFEMP", ref}, {"BDNOMEMP", nome}});
    FormDriver* d;
    Tela& tela = Abre(d);
    d->Fill("edCODEMP", "1").Fill("edREFFN", "032026");
    d->Click("spPreviaImpressao");
    const DbRows& filiais = tela.Dados().Dataset("DadosFiliais");
    ASSERT_EQ(filiais.rows.size(), 1u);
    EXPECT_EQ(filiais.At(0, "bdcodmatriz").AsInt32(), 1);
    EXPECT_EQ(filiais.At(0, "BDCODEMP").AsInt32(), 5);
    EXPECT_EQ(filiais.At(0, "BDNOMEMP").AsString(), "Filial Centro");
}

// The FunRural guide issued for company 1's purchase of 03/2026 (10.000,00 at 1,2 % + RAT 0,1 %:
// 130,00, SENAR 0,2 %: 20,00) goes with its mirror; another company's guide does not.
TEST_F(EspelhoResumoTela, TheFunRuralGuidesIssuedGoWithTheNormalPayrollsMirror) {
    db.Insert("TEMPRESAS", {{"BDCODEMP", 8}});
    for (int empresa : {1, 8})
        db.Insert("KPXF_EMP_TNFPRODRURAL", {{"BDCODEMP", empresa}, {"BDCHAVE", 1}, {"BDREFNF", 202603}, {"BDNOTAFISCAL", "55"},
                                            {"BDCODTER", 7}, {"BDVALNF", Currency::Parse("10000")},
                                            {"BDPERCFPASNF", Currency::Parse("1,2")}, {"BDPERCRAT", Currency::Parse("0,1")},
                                            {"BDPERCTERC", Currency::Parse("0,2")}});
    auto funrural = TGPSFunRuralEmitidosMGR::CreateMGR(db.Context(), nullptr, false);
    TFiltroGuia filtro;
    filtro.referencia = 202603;
    ASSERT_EQ(funrural->Calcular(filtro).size(), 2u);
    funrural->Gravar();
    FormDriver* d;
    Tela& tela = Abre(d);
    d->Fill("edCODEMP", "1").Fill("edREFFN", "032026");
    d->Click("spPreviaImpressao");
    const DbRows& guias = tela.Dados().Dataset("DadosGPSFunRural");
    ASSERT_EQ(guias.rows.size(), 1u);
    EXPECT_EQ(guias.At(0, "Codigo_Empresa").AsInt32(), 1);
    EXPECT_EQ(guias.At(0, "bdtipo").AsInt32(), 1) << "a purchase";
    EXPECT_EQ(guias.At(0, "bdcodrec").AsString(), "2607");
    EXPECT_EQ(guias.At(0, "bdvalor").AsCurrency(), Currency::Parse("130"));
    EXPECT_EQ(guias.At(0, "bdoutrasentidades").AsCurrency(), Currency::Parse("20"));
    EXPECT_EQ(guias.At(0, "bdtotal").AsCurrency(), Currency::Parse("150"));
}

// F5 switches a kind of person off and on: the run reads employees, contributors or both, and a
// switched-off edit takes no codes.
TEST_F(EspelhoResumoTela, F5SwitchesEmployeesOrContributorsOffAndTheRunFollows) {
    FormDriver* d;
    Tela& tela = Abre(d);
    d->Fill("edCODEMP", "1").Fill("edREFFN", "032026");
    d->Fill("edCODCOLCON", "1");
    EXPECT_EQ(tela.getTipoCol(), 0) << "both kinds of person";
    d->KeyOn("edCODCOLCON", VK_F5);
    EXPECT_TRUE(tela.EdColCon()->Nenhum());
    EXPECT_EQ(tela.edCODCOLCON->Text(), "") << "the employee typed goes";
    EXPECT_EQ(tela.edCODCOLCON->Descricao(), "<NULO>");
    d->Type("edCODCOLCON", "2");
    EXPECT_EQ(tela.edCODCOLCON->Text(), "") << "switched off, it takes no typing";
    EXPECT_EQ(tela.getTipoCol(), 2) << "contributors only";
    // Contributors only: the employees' payrolls are not read.
    dialogs.Expect(TMsgDlgType::mtInformation, "Não há dados a serem impressos!");
    d->Click("spPreviaImpressao");
    dialogs.VerifyAllShown();
    d->KeyOn("edCodAut", VK_F5);
    EXPECT_EQ(tela.getTipoCol(), 0) << "both off count as both";
    d->KeyOn("edCODCOLCON", VK_F5);
    EXPECT_FALSE(tela.EdColCon()->Nenhum());
    EXPECT_EQ(tela.edCODCOLCON->Descricao(), "");
    EXPECT_EQ(tela.getTipoCol(), 1) << "employees only";
    d->Click("spPreviaImpressao");
    ASSERT_EQ(tela.Previa().size(), 1u);
    EXPECT_EQ(tela.Dados().Dataset("DadosFiltroResumoGeralEmpresa").At(0, "Qtd_Colaboradores").AsInt32(), 2);
    // A report whose run does not read the none state keeps its employee edit on: shown switched
    // off, it would still print every employee.
    Grant("TfrRelatorioReciboFolha", TPermissoes::Todas());
    auto* recibo = Open<TfrRelatorioReciboFolha>();
    FormDriver r(*recibo);
    r.Fill("edCODEMP", "1").Fill("edCODCOLCON", "1").KeyOn("edCODCOLCON", VK_F5);
    EXPECT_FALSE(recibo->EdColCon()->Nenhum());
    EXPECT_EQ(recibo->edCODCOLCON->Text(), "1");
}

// A contributor's service of the month, stored as its calculation stores it, prints as a block of
// its own beside the employees' payrolls and counts in the summary; switched off, it does not.
TEST_F(EspelhoResumoTela, TheNormalPayrollsMirrorShowsTheContributorsServicesOfTheMonth) {
    db.Insert("KPX_BASE_TVERBAS", {{"BDCODVER", 801}, {"BDDESCVER", "Serviço prestado"}, {"BDCLAVER", "0.877.7"}, {"BDTIPOCODVER", 0}});
    db.Insert("KPX_BASE_TVERBAS", {{"BDCODVER", 802}, {"BDDESCVER", "INSS autônomo"}, {"BDCLAVER", "9.010.0.7.7"}, {"BDTIPOCODVER", 1}});
    db.Insert("TTERCEIROS", {{"BDCODTER", 7}, {"BDNOMTER", "Carlos Prestador"}, {"BDCPFCNPJTER", "52998224725"}});
    db.Insert("KPXF_BASE_CALC_TERC", {{"BDCODEMP", 1}, {"BDCODTER", 7}, {"BDCODSERV", 1}, {"BDDATASERV", TDateTime_VEK::FromYmd(2026, 3, 10)},
                                      {"BDHORASERV", "08:00"}, {"BDDATAPAGSERV", TDateTime_VEK::FromYmd(2026, 3, 12)},
                                      {"BDREFINSSSERV", 202603}, {"BDREFIRSERV", 202603}, {"BDVALORSERV", M("2000,00")},
                                      {"BDBASEINSS", M("2000,00")}, {"BDVALORINSS", M("220,00")}, {"BDLIQUIDO", M("1780,00")}});
    db.Insert("KPXF_BASE_CALC_TERC_VERBAS", {{"BDCODEMP", 1}, {"BDCODTER", 7}, {"BDCODSERV", 1}, {"BDCODVER", 801}, {"BDVALOR", M("2000,00")}});
    db.Insert("KPXF_BASE_CALC_TERC_VERBAS", {{"BDCODEMP", 1}, {"BDCODTER", 7}, {"BDCODSERV", 1}, {"BDCODVER", 802},
                                             {"BDREFERENCIA", M("11")}, {"BDVALOR", M("220,00")}});
    // A service of another month is not this mirror's.
    db.Insert("KPXF_BASE_CALC_TERC", {{"BDCODEMP", 1}, {"BDCODTER", 7}, {"BDCODSERV", 2}, {"BDDATASERV", TDateTime_VEK::FromYmd(2026, 4, 10)},
                                      {"BDHORASERV", "08:00"}, {"BDDATAPAGSERV", TDateTime_VEK::FromYmd(2026, 4, 12)},
                                      {"BDREFINSSSERV", 202604}, {"BDREFIRSERV", 202604}, {"BDLIQUIDO", M("999,00")}});
    db.Insert("KPXF_BASE_CALC_TERC_VERBAS", {{"BDCODEMP", 1}, {"BDCODTER", 7}, {"BDCODSERV", 2}, {"BDCODVER", 801}, {"BDVALOR", M("999,00")}});
    FormDriver* d;
    Tela& tela = Abre(d);
    d->Fill("edCODEMP", "1").Fill("edREFFN", "032026").Fill("edDiretorioExportacao", pasta.string());
    const std::string texto = PdfText(ExportaPdf(*d));
    const size_t bloco = texto.find("7 - Carlos Prestador");
    ASSERT_NE(bloco, std::string::npos) << texto;
    const std::string doBloco = texto.substr(bloco, texto.find("Líquido:", bloco) + 60 - bloco);
    EsperaLinhas(doBloco, {{"Serviço prestado", "2.000,00"}, {"INSS autônomo", "220,00"}});
    EXPECT_NE(doBloco.find("1.780,00"), std::string::npos) << doBloco;
    EXPECT_EQ(texto.find("999,00"), std::string::npos) << "April's service";
    const DbRows& totais = tela.Dados().Dataset("DadosFiltroResumoGeralEmpresa");
    EXPECT_EQ(totais.At(0, "Qtd_Colaboradores").AsInt32(), 3);
    EXPECT_EQ(totais.At(0, "Total_Liquido").AsCurrency(), Soma("select sum(BDLIQUIDO) from KPXF_EMP_TFOLHANORMAL") + M("1780,00"));
    // The month's GPS takes the service in: the 220,00 withheld and the employer's 20 % of 2.000,00
    // beside the employees' 1.109,67, 2.324,20 and RAT and third parties 906,44 (none of them on
    // contributors): 4.272,77 + 620,00.
    const DbRows& gps = tela.Dados().Dataset("DadosGPS");
    ASSERT_EQ(gps.rows.size(), 1u);
    EXPECT_EQ(gps.At(0, "Valor_Segurados").AsCurrency(), M("1109,67") + M("220,00"));
    EXPECT_EQ(gps.At(0, "Valor_Empresa").AsCurrency(), M("2324,20") + M("400,00"));
    EXPECT_EQ(gps.At(0, "Valor_Total").AsCurrency(), M("4272,77") + M("620,00"));
    // Contributors switched off: the employees alone; employees switched off: the contributor alone.
    d->KeyOn("edCodAut", VK_F5);
    d->Click("spPreviaImpressao");
    EXPECT_EQ(tela.Dados().Dataset("DadosFiltroResumoGeralEmpresa").At(0, "Qtd_Colaboradores").AsInt32(), 2);
    EXPECT_EQ(tela.Dados().Dataset("DadosGPS").At(0, "Valor_Total").AsCurrency(), M("4272,77")) << "the employees' guide alone";
    d->KeyOn("edCodAut", VK_F5).KeyOn("edCODCOLCON", VK_F5);
    d->Click("spPreviaImpressao");
    const DbRows& soAutonomo = tela.Dados().Dataset("DadosFiltroResumoGeralEmpresa");
    EXPECT_EQ(soAutonomo.At(0, "Qtd_Colaboradores").AsInt32(), 1);
    EXPECT_EQ(soAutonomo.At(0, "Total_Liquido").AsCurrency(), M("1780,00"));
}

// Each employee's block tells the vacations he enjoys and the situations he is in during the month.
TEST_F(EspelhoResumoTela, EachBlockShowsTheMonthsVacationsAndSituationsOfItsEmployee) {
    db.Insert("KPX_BASE_TPREPSIT", {{"BDCODSIT", 951}, {"BDDESCSIT", "Licença médica"}});
    db.Insert("KPX_EMP_TSITCOL", {{"BDCODEMP", 1}, {"BDCODCOL", 2}, {"BDDATAINISEFIP", TDateTime_VEK::FromYmd(2026, 3, 5)},
                                  {"BDCODSIT", 951}, {"BDDATAINISIT", TDateTime_VEK::FromYmd(2026, 3, 5)},
                                  {"BDDATAFIMSIT", TDateTime_VEK::FromYmd(2026, 3, 9)}, {"BDDIASSIT", 5}});
    // Ended in February: not this month's.
    db.Insert("KPX_EMP_TSITCOL", {{"BDCODEMP", 1}, {"BDCODCOL", 2}, {"BDDATAINISEFIP", TDateTime_VEK::FromYmd(2026, 2, 2)},
                                  {"BDCODSIT", 951}, {"BDDATAINISIT", TDateTime_VEK::FromYmd(2026, 2, 2)},
                                  {"BDDATAFIMSIT", TDateTime_VEK::FromYmd(2026, 2, 27)}, {"BDDIASSIT", 26}});
    db.Insert("KPX_EMP_TFERIAS", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDINIPERAQUISFE", TDateTime_VEK::FromYmd(2025, 2, 3)},
                                  {"BDCODFE", 1}, {"BDFIMPERAQUISFE", TDateTime_VEK::FromYmd(2026, 2, 2)},
                                  {"BDINIPERGOZOFE", TDateTime_VEK::FromYmd(2026, 3, 23)},
                                  {"BDFIMPERGOZOFE", TDateTime_VEK::FromYmd(2026, 4, 1)}, {"BDQTDGOZOFE", M("10")},
                                  {"BDREFPAGFE", 202603}});
    FormDriver* d;
    Abre(d);
    d->Fill("edCODEMP", "1").Fill("edREFFN", "032026").Fill("edDiretorioExportacao", pasta.string());
    const std::string texto = PdfText(ExportaPdf(*d));
    const size_t ana = texto.find("1 - Ana Souza"), bruno = texto.find("2 - Bruno Lima");
    ASSERT_NE(ana, std::string::npos);
    ASSERT_NE(bruno, std::string::npos);
    const std::string blocoAna = texto.substr(ana, bruno > ana ? bruno - ana : std::string::npos);
    const std::string blocoBruno = texto.substr(bruno, ana > bruno ? ana - bruno : std::string::npos);
    EXPECT_NE(blocoAna.find("Férias: gozo de 23/03/2026 a 01/04/2026 (10 dias), período aquisitivo de 03/02/2025 a 02/02/2026"),
              std::string::npos)
        << blocoAna;
    EXPECT_EQ(blocoAna.find("Situação:"), std::string::npos);
    EXPECT_NE(blocoBruno.find("Situação: 951 - Licença médica de 05/03/2026 a 09/03/2026"), std::string::npos) << blocoBruno;
    EXPECT_EQ(blocoBruno.find("02/02/2026"), std::string::npos) << "February's situation";
    EXPECT_EQ(blocoBruno.find("Férias:"), std::string::npos);
}

// A company in the payroll relief: its summary shows the revenues and the employer's share owed
// on them (11.621,00 x (20 % x 40.000,00 + 10 % x 60.000,00) / 100.000,00) beside the full 20 %.
TEST_F(EspelhoResumoTela, TheSummaryOfARelievedCompanyShowsTheReliefsDetail) {
    db.Insert("KPXF_BASE_TEMPESOCIAL", {{"BDCODEMP", 1}, {"BDREFEMP", 202601}, {"BDINDDESFOLHA", 1}});
    db.Insert("KPX_EMP_TRECEITA_PBM", {{"BDCODEMP", 1}, {"BDREFRECEITA", 202603}, {"BDRECEITATOTAL", M("100000,00")},
                                       {"BDRECEITADESONERADA", M("60000,00")}});
    FormDriver* d;
    Tela& tela = Abre(d);
    d->Fill("edCODEMP", "1").Fill("edREFFN", "032026").Fill("edDiretorioExportacao", pasta.string());
    const std::string texto = PdfText(ExportaPdf(*d));
    const size_t pbm = texto.find("Desoneração da folha (CPRB)");
    ASSERT_NE(pbm, std::string::npos) << texto;
    const std::string bloco = texto.substr(pbm, 400);
    for (const char* valor : {"100.000,00", "60.000,00", "2.324,20", "1.626,94"}) EXPECT_NE(bloco.find(valor), std::string::npos) << valor << "\n" << bloco;
    EXPECT_EQ(tela.Dados().Dataset("DadosGPS").At(0, "Valor_Empresa").AsCurrency(), M("1626,94"));
}

// The company's taxes of the month: the INSS withheld (121,58 + 988,09), the income tax withheld
// as stored, the FGTS and the GPS.
TEST_F(EspelhoResumoTela, TheSummaryTellsTheMonthsTaxesOfTheCompany) {
    FormDriver* d;
    Tela& tela = Abre(d);
    d->Fill("edCODEMP", "1").Fill("edREFFN", "032026").Fill("edDiretorioExportacao", pasta.string());
    const std::string texto = PdfText(ExportaPdf(*d));
    const DbRows& imp = tela.Dados().Dataset("DadosResumoImp");
    ASSERT_EQ(imp.rows.size(), 1u);
    const Currency irrf = Soma("select sum(V.BDVALVFN) from KPXF_EMP_TVERBAFN V join KPX_BASE_TVERBAS TV on TV.BDCODVER = V.BDCODVER "
                               "where TV.BDCLAVER starting with '9.010.1'");
    ASSERT_GT(irrf, Currency()) << "Bruno's 10.000,00 pays income tax";
    EXPECT_EQ(imp.At(0, "Valor_IRRF").AsCurrency(), irrf);
    EXPECT_EQ(imp.At(0, "Valor_INSS").AsCurrency(), M("1109,67"));
    EXPECT_EQ(imp.At(0, "Valor_FGTS").AsCurrency(), Soma("select sum(BDFGTSFN) from KPXF_EMP_TFOLHANORMAL"));
    EXPECT_EQ(imp.At(0, "Valor_GPS").AsCurrency(), M("4272,77"));
    EXPECT_EQ(imp.At(0, "Valor_DAE").AsCurrency(), Currency());
    const size_t bloco = texto.find("Impostos e encargos do mês");
    ASSERT_NE(bloco, std::string::npos) << texto;
    EXPECT_NE(texto.substr(bloco, 400).find(irrf.ToString(2)), std::string::npos) << texto.substr(bloco, 400);
}

// By service taker each taker's guide over its employees, adding up to the company's: Ana at
// taker 5 (121,58 + 20 % 324,20 + RAT 2 % 32,42 + 5,8 % 94,018 -> 94,02 of 1.621,00 - 67,54 =
// 504,68), Bruno at taker 6 (988,09 + 2.000,00 + 200,00 + 580,00 = 3.768,09).
TEST_F(EspelhoResumoTela, ByServiceTakerEachTakerHasTheGuideOfItsEmployees) {
    for (const auto& [col, centro] : {std::pair{1, 5}, std::pair{2, 6}})
        db.Insert("KPXF_EMP_TPREPFN", {{"BDCODEMP", 1}, {"BDCODCOL", col}, {"BDORDEM", 1},
                                       {"BDDATAENTRADA", TDateTime_VEK::FromYmd(2026, 1, 1)}, {"BDCODCENTRO", 1},
                                       {"BDCODTPCC", centro}, {"BDPERCFN", M("100")}});
    FormDriver* d;
    Tela& tela = Abre(d);
    d->Fill("edCODEMP", "1").Fill("edREFFN", "032026").Pick("cbEmissao", "Tomador").Fill("edDiretorioExportacao", pasta.string());
    const std::string texto = PdfText(ExportaPdf(*d));
    const DbRows& porTomador = tela.Dados().Dataset("DadosGPSTomador");
    ASSERT_EQ(porTomador.rows.size(), 2u);
    EXPECT_EQ(porTomador.At(0, "Cod_Tomador").AsInt32(), 5);
    EXPECT_EQ(porTomador.At(0, "Valor_Total").AsCurrency(), M("504,68"));
    EXPECT_EQ(porTomador.At(1, "Cod_Tomador").AsInt32(), 6);
    EXPECT_EQ(porTomador.At(1, "Valor_Total").AsCurrency(), M("3768,09"));
    EXPECT_EQ(tela.Dados().Dataset("DadosGPS").At(0, "Valor_Total").AsCurrency(), M("4272,77"));
    EXPECT_TRUE(tela.Dados().Dataset("GPSCC").rows.empty()) << "by taker, not by centre";
    const size_t guia5 = texto.find("GPS do tomador/centro de custo 5");
    ASSERT_NE(guia5, std::string::npos) << texto;
    EXPECT_NE(texto.substr(guia5, 600).find("504,68"), std::string::npos);
    EXPECT_NE(texto.find("GPS do tomador/centro de custo 6"), std::string::npos);
    // By cost centre, each centre's guide as well.
    d->Pick("cbEmissao", "Centro de custo").Click("spPreviaImpressao");
    const DbRows& porCentro = tela.Dados().Dataset("GPSCC");
    ASSERT_EQ(porCentro.rows.size(), 2u);
    EXPECT_EQ(porCentro.At(0, "Codigo_CC").AsInt32(), 5);
    EXPECT_EQ(porCentro.At(0, "Valor_Total").AsCurrency(), M("504,68"));
    EXPECT_EQ(porCentro.At(1, "Codigo_CC").AsInt32(), 6);
}

// A company whose register lacks the RAT has no guide on its page: the page says what is missing
// where the guide would be, and prints no rate of zero.
TEST_F(EspelhoResumoTela, TheGuidesPlaceNamesTheRateMissingInsteadOfAZero) {
    db.Execute("update KPXF_BASE_TEMPGPS set BDALIQRAT = null where BDCODEMP = 1");
    FormDriver* d;
    Tela& tela = Abre(d);
    d->Fill("edCODEMP", "1").Fill("edREFFN", "032026").Fill("edDiretorioExportacao", pasta.string());
    const std::string falta = "Empresa 1: a alíquota RAT não está cadastrada na competência 03/2026 (Cadastro de empresas).";
    dialogs.ExpectList({falta});
    const std::string texto = PdfText(ExportaPdf(*d));
    EXPECT_TRUE(tela.Dados().Dataset("DadosGPS").rows.empty());
    EXPECT_NE(texto.find("GPS não calculada: Empresa 1: a alíquota RAT não está cadastrada"), std::string::npos) << texto;
    EXPECT_EQ(texto.find("RAT x FAP"), std::string::npos) << texto;
    EXPECT_EQ(texto.find("(0,0000%)"), std::string::npos) << texto;
}

TEST_F(EspelhoResumoTela, TheTerminationPreviewsMirrorIsMarkedAsAPreview) {
    // Ana's termination preview of 15/03/2026, calculated and stored by its engine.
    db.Insert("KPX_EMP_TRESCISAO_PREVIA", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDCODPRES", 1},
                                           {"BDDATARESCISAOPREV", TDateTime_VEK::FromYmd(2026, 3, 15)},
                                           {"BDREFRESCISAOPREV", 202603}, {"BDTIPOAVPREV", 0}, {"BDDIASINDENIZADOS", 33},
                                           {"BDSALDOFGTS", M("5000,00")}});
    ASSERT_THAT(CalculaFolhaNormal<TCalculo_FolhaNormal_Prev_Resc>(db, 1, 1), ::testing::IsEmpty());
    auto* tela = Open<TfrRelatorioPreviaRescisao>();
    FormDriver d(*tela);
    d.Fill("edCODEMP", "1").Fill("edREFFN", "032026").Fill("edDiretorioExportacao", pasta.string());
    const auto arquivo = pasta / "Espelho e resumo da prévia de rescisão.pdf";
    tela->setExportFileName("Espelho e resumo da prévia de rescisão");
    dialogs.Expect(TMsgDlgType::mtInformation, "Arquivo gerado: " + arquivo.string());
    d.Click("spExportaPDF");
    dialogs.VerifyAllShown();
    const std::string texto = PdfText(arquivo);
    // Every page of the preview carries the watermark.
    d.Click("spPreviaImpressao");
    ASSERT_EQ(tela->Previa().size(), 1u);
    EXPECT_EQ(tela->Previa().front().watermark, "PRÉVIA    ");
    EXPECT_NE(texto.find("Espelho e resumo da prévia de rescisão ref. mês de Março/2026"), std::string::npos) << texto;
    EXPECT_NE(texto.find("1 - Ana Souza"), std::string::npos);
    EXPECT_EQ(texto.find("Bruno Lima"), std::string::npos) << "he has no preview";
    EsperaLinhas(texto, Linhas(1, "KPXF_EMP_TVERBAFN_PREV_RESC"));
    const std::string liquido =
        db.QueryValue("select BDLIQUIDO from KPXF_EMP_TFOLHANORMAL_PREV_RESC where BDCODCOL = 1").AsCurrency().ToString(2);
    EXPECT_NE(texto.find(liquido), std::string::npos);
}

TEST_F(EspelhoResumoTela, TitlesFollowTheKindAndItsCompetences) {
    FormDriver* d;
    Tela& tela = Abre(d);
    const struct {
        const char* tipo;
        const char* inicio;
        const char* fim;
        const char* titulo;
    } casos[] = {
        {"Folha normal", "032026", "032026", "Espelho e resumo da folha mensal referente ao mês de MARÇO/2026"},
        {"Férias", "012026", "012026", "Espelho e resumo de férias referente ao mês de JANEIRO/2026"},
        {"Adiantamento 13º salário", "112026", "112026", "Espelho e resumo de adiantamento de 13º salário referente ao mês de NOVEMBRO/2026"},
        {"13º salário", "122026", "122026", "Espelho e resumo de 13º salário referente ao mês de DEZEMBRO/2026"},
        {"Complemento 13º salário", "012027", "012027", "Espelho e resumo de complemento de 13º salário referente ao mês de JANEIRO/2027"},
        {"Adiantamento salarial", "01032026", "15032026", "Espelho e resumo de adiantamento salarial de 01/03/2026 até 15/03/2026"},
        {"Adiantamento salarial", "15032026", "15032026", "Espelho e resumo de adiantamento salarial de 15/03/2026"},
        {"Folha complementar", "022026", "042026", "Espelho e resumo da folha complementar pago em ABRIL/2026"},
        {"Folha avulsa", "10032026", "20032026", "Espelho e resumo de folha avulsa de 10/03/2026 até 20/03/2026"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.inicio);
        d->Pick("cbTipoFolha", c.tipo);
        d->Fill("edREFFN", c.inicio);
        if (tela.edRefPagamento->Enabled()) d->Fill("edRefPagamento", c.fim);
        EXPECT_EQ(tela.getTituloRelatorio(), c.titulo);
    }
    d->Pick("cbTipoFolha", "Folha normal").Pick("cbModeloResumo", "Relatório espelho resumo contábil");
    d->Fill("edREFFN", "032026");
    EXPECT_EQ(tela.getTituloRelatorio(), "Espelho e resumo contábil referente ao mês de MARÇO/2026");
}

TEST_F(EspelhoResumoTela, KindEmissionGrandTotalAndOrderEnableEachOther) {
    FormDriver* d;
    Tela& tela = Abre(d);
    d->Pick("cbEmissao", "Tomador");
    EXPECT_TRUE(tela.ckTotalGeral->Enabled());
    // Vacations always print grouped.
    d->Pick("cbTipoFolha", "Férias");
    EXPECT_FALSE(tela.cbEmissao->Enabled());
    EXPECT_EQ(tela.cbEmissao->Text(), "Agrupada");
    EXPECT_FALSE(tela.ckTotalGeral->Enabled());
    // The salary advance offers the grand total only over a period of several days.
    d->Pick("cbTipoFolha", "Adiantamento salarial").Pick("cbEmissao", "Centro de custo");
    d->Fill("edREFFN", "01032026").Fill("edRefPagamento", "01032026");
    EXPECT_FALSE(tela.ckTotalGeral->Enabled());
    d->Fill("edRefPagamento", "31032026");
    EXPECT_TRUE(tela.ckTotalGeral->Enabled());
    // The date order is offered for the complementary payroll only; leaving it keeps the order,
    // or takes the last one when the order chosen is no longer offered.
    d->Pick("cbTipoFolha", "Folha complementar");
    ASSERT_EQ(tela.cbOrdemImpressao->Items().Count(), 5);
    d->Pick("cbOrdemImpressao", "Data");
    EXPECT_EQ(tela.TipoOrdem(), coData);
    d->Pick("cbTipoFolha", "Folha normal");
    EXPECT_EQ(tela.cbOrdemImpressao->Items().Count(), 4);
    EXPECT_EQ(tela.cbOrdemImpressao->Text(), "PIS/Pasep/NIT");
    d->Pick("cbOrdemImpressao", "CPF").Pick("cbTipoFolha", "13º salário");
    EXPECT_EQ(tela.cbOrdemImpressao->Text(), "CPF");
    // The accounting model is of the normal payroll and has no per-employee files.
    d->Pick("cbModeloResumo", "Relatório espelho resumo contábil");
    EXPECT_EQ(tela.cbTipoFolha->Text(), "Folha normal");
    EXPECT_FALSE(tela.cbTipoFolha->Enabled());
    EXPECT_FALSE(tela.spExportaPDFCol->Enabled());
    EXPECT_FALSE(tela.ckResumoDetalhado->Enabled());
    d->Pick("cbModeloResumo", "Relatório espelho resumo");
    EXPECT_TRUE(tela.cbTipoFolha->Enabled());
    EXPECT_TRUE(tela.spExportaPDFCol->Enabled());
    // The effective rate belongs to the detailed summary.
    d->Check("ckResumoDetalhado", true).Check("ckAliquotaEfetiva", true).Check("ckResumoDetalhado", false);
    EXPECT_FALSE(tela.ckAliquotaEfetiva->Enabled());
    EXPECT_FALSE(tela.ckAliquotaEfetiva->Checked());
}

TEST_F(EspelhoResumoTela, CpfOrPisByTheCompanysFgtsDigitalStartReadOncePerCompany) {
    FormDriver* d;
    Tela& tela = Abre(d);
    d->Fill("edREFFN", "032026");
    EXPECT_EQ(tela.GetDadosCad(1, 0, 0, "111", "222"), "PIS: 222  ") << "no phase-in row";
    db.Insert("KPX_ESOCIAL_TFASEAMENTO", {{"BDCODEMP", 2}, {"BDDATAFGTSDIGITAL", TDateTime_VEK::FromYmd(2024, 3, 1)}});
    db.Insert("KPX_ESOCIAL_TFASEAMENTO", {{"BDCODEMP", 3}, {"BDDATAFGTSDIGITAL", TDateTime_VEK::FromYmd(2026, 4, 1)}});
    const struct {
        int empresa;
        const char* tipo;
        const char* inicio;
        const char* texto;
    } casos[] = {
        {2, "Folha normal", "032026", "CPF: 111  "},
        {2, "Folha normal", "022024", "PIS: 222  "},
        {3, "Folha normal", "032026", "PIS: 222  "},
        {3, "Folha normal", "042026", "CPF: 111  "},
        {3, "Adiantamento salarial", "31032026", "PIS: 222  "},
        {3, "Adiantamento salarial", "01042026", "CPF: 111  "},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.empresa) + " " + c.inicio);
        d->Pick("cbTipoFolha", c.tipo).Fill("edREFFN", c.inicio);
        EXPECT_EQ(tela.GetDadosCad(c.empresa, 0, 0, "111", "222"), c.texto);
    }
    const int leituras = tela.LeiturasFGTSDigital();
    for (int i = 0; i < 5; ++i) tela.GetDataFGTSDigital(3);
    EXPECT_EQ(tela.LeiturasFGTSDigital(), leituras) << "the same company is read once";
    EXPECT_EQ(tela.GetDataFGTSDigital(2), 202403);
    EXPECT_EQ(tela.GetDataFGTSDigital(9), 0);
}

TEST_F(EspelhoResumoTela, TheSplitFilesRecipientIsTheCompanyOfTheBreakBoundAsACode) {
    FormDriver* d;
    Tela& tela = Abre(d);
    EXPECT_EQ(tela.GetEmailListaArquivo("1_032026_Padaria Pão Quente"), "rh@padaria.com.br");
    EXPECT_EQ(tela.GetNomeDestinatarioListaArquivo("1_032026_Padaria Pão Quente"), "Padaria Pão Quente");
    EXPECT_EQ(tela.GetEmailListaArquivo(""), "");
    for (const char* quebra : {"x1_032026_Padaria", "1 or 1=1_032026", "_032026"}) {
        SCOPED_TRACE(quebra);
        tela.Inconsistencias->Clear();
        EXPECT_EQ(tela.GetEmailListaArquivo(quebra), "");
        ASSERT_EQ(tela.Inconsistencias->Count(), 1);
    }
}

// The split output writes one file per company, named by the company and the payroll's month.
TEST_F(EspelhoResumoTela, TheSplitOutputNamesEachCompanysFileByItsMonth) {
    FormDriver* d;
    Abre(d);
    d->Fill("edCODEMP", "1").Fill("edREFFN", "032026").Fill("edDiretorioExportacao", pasta.string());
    d->Check("ckDividirArquivos", true);
    dialogs.ExpectStart(TMsgDlgType::mtInformation, "Arquivo");
    d->Click("spExportaPDF");
    dialogs.VerifyAllShown();
    auto nomes = [&] {
        std::vector<std::string> lidos;
        for (const auto& f : std::filesystem::directory_iterator(pasta)) lidos.push_back(f.path().filename().string());
        std::filesystem::remove_all(pasta);
        std::filesystem::create_directories(pasta);
        return lidos;
    };
    const std::vector<std::string> mensal = nomes();
    ASSERT_EQ(mensal.size(), 1u);
    EXPECT_EQ(mensal.front().rfind("1_032026_", 0), 0u) << mensal.front();
    // The accounting model names the typed competence with its month and year apart.
    d->Pick("cbModeloResumo", "Relatório espelho resumo contábil");
    d->Check("ckDividirArquivos", true);
    dialogs.ExpectStart(TMsgDlgType::mtInformation, "Arquivo");
    d->Click("spExportaPDF");
    dialogs.VerifyAllShown();
    const std::vector<std::string> contabil = nomes();
    ASSERT_EQ(contabil.size(), 1u);
    EXPECT_EQ(contabil.front().rfind("1_03_2026_", 0), 0u) << contabil.front();
}

// The month's mirror split by company goes to each company's own address, and is published on the
// report portal; both played by local servers.
class EspelhoResumoEnvio : public EspelhoResumoTela {
protected:
    void SetUp() override {
        EspelhoResumoTela::SetUp();
        smtp = std::make_unique<LocalSmtpServer>(certificados, LocalSmtpServer::Modo::StartTls);
        smtp->Credenciais("dp@escritorio.com.br", "senha-smtp-7");
        host.SetSetting("secrets.key_file", (pasta / "secrets.key").string());
        host.SetSetting("https.ca_file", certificados.CaFile().string());
        TDadosSMTP conta;
        conta.servidor = "localhost";
        conta.porta = smtp->Porta();
        conta.usuario = "dp@escritorio.com.br";
        conta.senha = SecretText("senha-smtp-7");
        conta.remetente = "dp@escritorio.com.br";
        ConfiguracaoSMTP::Grava(db.Context(), host, ConfiguracaoSMTP::kSistemaFolha, conta);
        portal.Configure(host, pasta);
    }
    TestCertificates certificados;
    std::unique_ptr<LocalSmtpServer> smtp;
    LocalReportPortal portal{certificados};
};

TEST_F(EspelhoResumoEnvio, TheSplitMirrorIsMailedToEachCompanyAndPublishedOnThePortal) {
    FormDriver* d;
    Abre(d);
    d->Fill("edCODEMP", "1").Fill("edREFFN", "032026");
    d->Check("ckDividirArquivos", true);
    modals.On("TfrEnvioEmailRelatorio", [](FormDriver& e) { e.Click("btEnviar"); });
    dialogs.Expect(TMsgDlgType::mtInformation, "E-mail enviado para rh@padaria.com.br.");
    d->Click("spEnviarEmail");
    dialogs.VerifyAllShown();
    const auto recebidas = smtp->Mensagens();
    ASSERT_EQ(recebidas.size(), 1u);
    EXPECT_EQ(recebidas[0].para, std::vector<std::string>{"rh@padaria.com.br"});
    const auto anexo = pasta / "anexo.pdf";
    std::ofstream(anexo, std::ios::binary) << AnexoMime(recebidas[0].dados, "1_032026_Padaria Pão Quente.pdf");
    EXPECT_THAT(PdfText(anexo), ::testing::HasSubstr("Ana Souza"));

    dialogs.Expect(TMsgDlgType::mtInformation,
                   "Relatório publicado no portal: 1_032026_Padaria Pão Quente.pdf.\nRelatórios recebidos: 1");
    d->Click("spPublicar");
    dialogs.VerifyAllShown();
    const auto uploads = portal.Uploads();
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].item, "ccFolhaNormal");
    EXPECT_EQ(uploads[0].empresa, "1");
    EXPECT_EQ(uploads[0].referencia, "202603");
    std::ofstream(anexo, std::ios::binary | std::ios::trunc) << uploads[0].conteudo;
    EXPECT_THAT(PdfText(anexo), ::testing::HasSubstr("Bruno Lima"));
}

// A run in the unattended service that finds nothing drops its checking-centre record; a run
// whose load fails leaves it as it was.
TEST_F(EspelhoResumoTela, OnlyARunThatFoundNothingDropsItsCheckingCentreRecord) {
    host.SetServiceZorel(true);
    auto conferencia = [&] { return db.QueryValue("select count(*) from KQX_EMP_TCONFERENCIA_FOLHA").AsInt32(); };
    for (int ref : {202602, 202603})
        db.Insert("KQX_EMP_TCONFERENCIA_FOLHA", {{"BDCODEMP", 1}, {"BDCODCOL", 0}, {"BDREFPROC", ref}, {"BDCODAUTOTHREAD", 2}});
    FormDriver* d;
    Tela& tela = Abre(d);
    tela.FProcessoRoboSemDlg = true;
    tela.FDirProcessoRoboSemDlg = pasta.string();
    // The relieved revenue above the whole one makes the month's guide impossible: the load fails.
    db.Insert("KPXF_BASE_TEMPESOCIAL", {{"BDCODEMP", 1}, {"BDREFEMP", 202601}, {"BDINDDESFOLHA", 1}});
    db.Insert("KPX_EMP_TRECEITA_PBM", {{"BDCODEMP", 1}, {"BDREFRECEITA", 202603}, {"BDRECEITATOTAL", M("100,00")},
                                       {"BDRECEITADESONERADA", M("200,00")}});
    d->Fill("edCODEMP", "1").Fill("edREFFN", "032026");
    EXPECT_THROW(tela.spPreviaImpressaoClick(nullptr), Error);
    EXPECT_EQ(conferencia(), 2);
    EXPECT_EQ(host.FMensagemInconsistencia(), "");
    // February has no payroll.
    d->Fill("edREFFN", "022026");
    tela.spPreviaImpressaoClick(nullptr);
    EXPECT_EQ(conferencia(), 1);
    EXPECT_EQ(db.QueryValue("select BDREFPROC from KQX_EMP_TCONFERENCIA_FOLHA").AsInt32(), 202603);
    EXPECT_EQ(host.FMensagemInconsistencia(), "Não há dados a serem impressos!");
}

// A person's run whose load fails takes its progress window away and gives the cursor back.
TEST_F(EspelhoResumoTela, AFailedLoadLeavesNoProgressWindowNorTheWaitingCursor) {
    FormDriver* d;
    Tela& tela = Abre(d);
    db.Insert("KPXF_BASE_TEMPESOCIAL", {{"BDCODEMP", 1}, {"BDREFEMP", 202601}, {"BDINDDESFOLHA", 1}});
    db.Insert("KPX_EMP_TRECEITA_PBM", {{"BDCODEMP", 1}, {"BDREFRECEITA", 202603}, {"BDRECEITATOTAL", M("100,00")},
                                       {"BDRECEITADESONERADA", M("200,00")}});
    d->Fill("edCODEMP", "1").Fill("edREFFN", "032026");
    EXPECT_THROW(tela.spPreviaImpressaoClick(nullptr), Error);
    EXPECT_EQ(TApplication::For(tela).Cursor(), TCursor::crDefault);
    for (int i = 0; i < tela.ComponentCount(); ++i)
        EXPECT_EQ(dynamic_cast<TfrStatusProcesso*>(tela.Components(i)), nullptr) << "the progress window stayed";
}

// The 13th salary's preview apportions only the 13ths stored without an apportionment.
TEST_F(EspelhoResumoTela, ThePreviewOfThe13thKeepsTheApportionmentAlreadyStored) {
    for (int col : {1, 2}) {
        db.Insert("KPXF_EMP_T13SAL", {{"BDCODEMP", 1}, {"BDCODCOL", col}, {"BDREF13", 202612}, {"BDLIQUIDO", M("1000,00")}});
        db.Insert("KPXF_EMP_TVERBA13", {{"BDCODEMP", 1}, {"BDCODCOL", col}, {"BDREF13", 202612}, {"BDCODVER", 1},
                                        {"BDVALV13", M("1000,00")}});
    }
    // Bruno's 13th was apportioned before, half to each of two centres.
    for (int centro : {1, 2})
        db.Insert("KPXF_EMP_T13SAL_RAT", {{"BDCODEMP", 1}, {"BDCODCOL", 2}, {"BDREF13", 202612}, {"BDCODCENTRO", centro},
                                          {"BDCODTPCC", 0}, {"BDPERCENTUAL", M("50")}, {"BDLIQUIDO", M("500,00")}});
    FormDriver* d;
    Tela& tela = Abre(d);
    d->Pick("cbTipoFolha", "13º salário").Fill("edCODEMP", "1").Fill("edREFFN", "122026");
    tela.CalcularRateio();
    tela.CalcularRateio();
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_T13SAL_RAT where BDCODCOL = 2").AsInt32(), 2);
    EXPECT_EQ(db.QueryValue("select sum(BDLIQUIDO) from KPXF_EMP_T13SAL_RAT where BDCODCOL = 2").AsCurrency(), M("1000,00"));
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_T13SAL_RAT where BDCODCOL = 1").AsInt32(), 1);
    EXPECT_EQ(db.QueryValue("select BDLIQUIDO from KPXF_EMP_T13SAL_RAT where BDCODCOL = 1").AsCurrency(), M("1000,00"));
}


// The child: with its database set, this binary previews the 13th salary of company 1 on the
// mirror, whose apportionment stops at employee 2 (a row the child holds itself): by then employee
// 1's shares are written in the apportionment's transaction.
constexpr const char* kBancoDoFilhoRateio = "PM_ESPELHO_RATEIO_BANCO";
constexpr const char* kRateioNoMeio = "rateio-pela-metade";
constexpr const char* kRateioFim = "rateio-concluido";

TEST(EspelhoRateioFilho, PreviaDo13Salario) {
    const char* banco = std::getenv(kBancoDoFilhoRateio);
    if (banco == nullptr) GTEST_SKIP() << "the child of the interruption test";
    ConnectionSettings settings;
    settings.database = banco;
    settings.lockTimeoutSeconds = 120;
    MidwayHold parada(settings, kRateioNoMeio);
    ChildScreenHost filho(settings, {.usuario = {1, "Suporte", true}, .units = RelatoriosUnits(), .empresa = 1,
                                     .referencia = 202612});
    auto* tela = dynamic_cast<Tela*>(filho.classes.CreateInstance("TfrRelatorioEspelhoResumoFolha", filho.app.get()));
    ASSERT_NE(tela, nullptr);
    tela->Show();
    FormDriver d(*tela);
    d.Pick("cbTipoFolha", "13º salário").Fill("edCODEMP", "1").Fill("edREFFN", "122026");
    tela->CalcularRateio();
    parada.Release();
    std::cout << kRateioFim << std::endl;
}

// A program killed in the middle of the 13th's apportionment leaves the stored shares as they were:
// none for the 13ths apportioned then, the earlier ones whole; run again, it writes them all.
TEST(EspelhoRateioInterrompido, AProgramKilledMidApportionmentLeavesTheStoredSharesAsTheyWere) {
    TestDatabase db(TestDatabase::Content::Seeded);
    db.Execute("insert into TEMPRESAS (BDCODEMP, BDCNPJEMP) values (1, '11222333000181')");
    db.Insert("TEMPRESAS_REF", {{"BDCODEMP", 1}, {"BDREFEMP", 202001}, {"BDNOMEMP", "Padaria Pão Quente"}});
    for (int col : {1, 2, 3}) {
        db.Insert("KPXF_EMP_T13SAL", {{"BDCODEMP", 1}, {"BDCODCOL", col}, {"BDREF13", 202612}, {"BDLIQUIDO", M("1000,01")}});
        db.Insert("KPXF_EMP_TVERBA13", {{"BDCODEMP", 1}, {"BDCODCOL", col}, {"BDREF13", 202612}, {"BDCODVER", 1},
                                        {"BDVALV13", M("1200,01")}});
        // Two centres each, 60 % and 40 %.
        for (int ordem : {1, 2})
            db.Insert("KPXF_EMP_TPREPFN", {{"BDCODEMP", 1}, {"BDCODCOL", col}, {"BDORDEM", ordem},
                                           {"BDDATAENTRADA", TDateTime_VEK::FromYmd(2026, 1, 1)}, {"BDCODCENTRO", 1},
                                           {"BDCODTPCC", ordem}, {"BDPERCFN", M(ordem == 1 ? "60" : "40")}});
    }
    // Employee 3's 13th was apportioned before, all to one centre: it stays so.
    db.Insert("KPXF_EMP_T13SAL_RAT", {{"BDCODEMP", 1}, {"BDCODCOL", 3}, {"BDREF13", 202612}, {"BDCODCENTRO", 9},
                                      {"BDCODTPCC", 0}, {"BDPERCENTUAL", M("100")}, {"BDLIQUIDO", M("1000,01")}});
    MidwayHold::Prepare(db);
    db.Execute("create trigger T_ESPERA for KPXF_EMP_T13SAL_RAT before insert as declare x bigint; begin "
               "if (new.BDCODCOL = 2) then begin x = gen_id(G_PROGRESSO, 1); update T_TRAVA set ID = ID; end end");
    db.CloseContext();
    {
        ChildProcess filho(std::filesystem::read_symlink("/proc/self/exe").string(), {"--gtest_filter=EspelhoRateioFilho.*"},
                           {{"HOME=" + db.Folder().string(), std::string(kBancoDoFilhoRateio) + "=" + db.Path(),
                             SeparateEngineLock()}});
        ASSERT_TRUE(MidwayHold::KillAt(filho, kRateioNoMeio, kRateioFim));
    }
    auto conta = [&](const char* sql) { return db.QueryValue(sql).AsInt32(); };
    EXPECT_EQ(conta("select count(*) from KPXF_EMP_T13SAL_RAT where BDCODCOL in (1, 2)"), 0) << "employee 1's shares went with the kill";
    EXPECT_EQ(conta("select count(*) from KPXF_EMP_TVERBA_13_RAT"), 0);
    EXPECT_EQ(conta("select count(*) from KPXF_EMP_T13SAL_RAT where BDCODCOL = 3 and BDCODCENTRO = 9"), 1);
    db.Execute("drop trigger T_ESPERA");
    {
        TRateioCalculo13 rateio(db.Context());
        rateio.FVerificaTempo = TTipoControleExiste::tceExecutarSemCalculo;
        Transaction t(db.Context().Connection(), db.Context().WriteOptions());
        EXPECT_EQ(rateio.CalculaRateio(t, Filter().Where("BDCODEMP", 1), Filter(), 202612), 2);
        t.Commit();
    }
    for (int col : {1, 2}) {
        SCOPED_TRACE(col);
        const DbParams c{col};
        EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_T13SAL_RAT where BDCODCOL = ?", c).AsInt32(), 2);
        // 60 % of 1.000,01 and the rest: the shares add up to the stored net.
        EXPECT_EQ(db.QueryValue("select sum(BDLIQUIDO) from KPXF_EMP_T13SAL_RAT where BDCODCOL = ?", c).AsCurrency(), M("1000,01"));
        EXPECT_EQ(db.QueryValue("select BDLIQUIDO from KPXF_EMP_T13SAL_RAT where BDCODCOL = ? and BDCODTPCC = 1", c).AsCurrency(),
                  M("600,01"));
        EXPECT_EQ(db.QueryValue("select sum(BDVALV13) from KPXF_EMP_TVERBA_13_RAT where BDCODCOL = ?", c).AsCurrency(), M("1200,01"));
    }
    EXPECT_EQ(conta("select count(*) from KPXF_EMP_T13SAL_RAT where BDCODCOL = 3"), 1);
}

}  // namespace
}  // namespace
}  // namespace pm::test
