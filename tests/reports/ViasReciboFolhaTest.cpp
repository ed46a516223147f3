#include <gtest/gtest.h>

#include "platform/core/Currency.h"
#include "reports/TFontesViasRecibo.h"
#include "reports/TViasReciboFolha.h"
#include "support/TestDatabase.h"

namespace pm {
namespace local_reports_ViasReciboFolhaTest {
namespace {

Currency M(const char* texto) { return Currency::FromDbText(texto); }

// Query rows as the slip statement gives them, one verba at a time.
class Consulta {
public:
    Consulta() {
        for (const char* nome : {"Codigo_Empresa", "Codigo_Colaborador", "Nome_Colaborador", "Referencia_Folha",
                                 "Competencia_FolhaN", "Codigo_Verba", "Classificacao_Verba", "Descricao_Verba",
                                 "Descricao_Reduzida_Verba", "Referencia_Verba", "Referencia_Auxiliar_Verba",
                                 "Proventos_Folha", "Descontos_Folha", "BDORDEMTIPOCODVER", "Ordem_Verba", "BDNIVELORDEM",
                                 "BDIMPCOD", "Inss_Folha", "IRRF_Folha", "Base_Fgts", "FGTS_Folha"}) {
            DbColumn c;
            c.name = nome;
            rows.columns.push_back(c);
        }
    }
    struct Verba {
        int codigo;
        std::string classificacao = "0.001.0.0.001";
        std::string descricao = "Salário";
        Currency referencia{}, auxiliar{}, provento{}, desconto{};
        int tipo = 0;
    };
    Consulta& Add(int empresa, int colaborador, int competencia, const Verba& v) {
        rows.rows.push_back({empresa, colaborador, "Colaborador " + std::to_string(colaborador), competencia, competencia,
                             v.codigo, v.classificacao, v.descricao, v.descricao, v.referencia, v.auxiliar, v.provento,
                             v.desconto, v.tipo, 1, 0, "TRUE", Currency(), Currency(), Currency(), Currency()});
        return *this;
    }
    // An employee's slip of `n` earnings, codes 1 to n.
    Consulta& Recibo(int colaborador, int n, int empresa = 1, int competencia = 202603) {
        for (int i = 1; i <= n; ++i) Add(empresa, colaborador, competencia, {.codigo = i, .provento = M("100")});
        return *this;
    }
    DbRows rows;
};

struct Linha {
    int colaborador, via, folha, verba;
    bool ultima;
    bool operator==(const Linha&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Linha& l) {
    return os << "{col " << l.colaborador << ", via " << l.via << ", folha " << l.folha << ", verba " << l.verba
              << (l.ultima ? ", última" : "") << "}";
}

class ViasReciboFolha : public ::testing::Test {
protected:
    DbRows Gera(const Consulta& c, const std::string& modelo, int vias, int tipo = 1, bool alfabetica = false) {
        TViasReciboFolha gerador(fontes, modelo, tipo, alfabetica, false);
        DbRows linhas = TViasReciboFolha::CriaLinhas(c.rows);
        gerador.GerarVias(c.rows, vias, linhas);
        avisos = gerador.Avisos();
        return linhas;
    }
    static std::vector<Linha> Linhas(const DbRows& l) {
        std::vector<Linha> out;
        for (size_t i = 0; i < l.rows.size(); ++i)
            out.push_back({l.At(i, "Codigo_Colaborador").AsInt32(), l.At(i, "VIA").AsInt32(), l.At(i, "VIA_FOLHA").AsInt32(),
                           l.At(i, "Codigo_Verba").AsInt32(), l.At(i, "ULTIMA_VERBA").AsFlag()});
        return out;
    }
    // Per copy, the sheet of each of the slip's rows and where the last line is.
    static std::vector<Linha> Esperado(int colaborador, int vias, int verbas, int linhasPorFolha) {
        std::vector<Linha> out;
        for (int v = 1; v <= vias; ++v)
            for (int i = 0; i < verbas; ++i) out.push_back({colaborador, v, i / linhasPorFolha + 1, i + 1, i + 1 == verbas});
        return out;
    }
    // descontado null: the payroll has not said what it deducted.
    void Consignado(int colaborador, const char* valor, const char* descontado) {
        db.Insert("KPX_EMP_TPARCELAMENTOS", {{"BDCODEMP", 1}, {"BDCODCOL", colaborador}, {"BDCODPARC", 1},
                                             {"BDCONTRATOPAR", "123"}, {"BDECONSIGNADO", "TRUE"}, {"BDTOTALPAR", 24}});
        db.Insert("KPX_EMP_TPARCELAMENTOS_ITENS", {{"BDCODEMP", 1}, {"BDCODCOL", colaborador}, {"BDCODPARC", 1},
                                                   {"BDREFPI", 202603}, {"BDPARCELAPI", 3}, {"BDVALORPI", M(valor)},
                                                   {"BDVALORDESC", descontado ? DbValue(M(descontado)) : DbValue()}});
    }

    test::TestDatabase db;
    TFontesViasRecibo fontes{db.Context()};
    std::vector<std::string> avisos;
};

TEST_F(ViasReciboFolha, CopiesRepeatEachSlipAndLongSlipsSpillToTheNextSheet) {
    struct Caso {
        const char* modelo;
        int vias, verbas, linhasPorFolha;
    } casos[] = {
        {"Recibo folha", 1, 5, 12},       {"RECIBO FOLHA", 3, 5, 12},          {"RECIBO FOLHA", 1, 14, 12},
        {"RECIBO FOLHA", 2, 14, 12},      {"RECIBO FOLHA", 1, 12, 12},         {"RECIBO FOLHA", 1, 13, 12},
        {"PRO LABORE MEIA PÁGINA", 1, 9, 8}, {"pro labore meia página", 2, 17, 8}, {"Modelo próprio", 1, 14, 13},
        {"RECIBO ENVELOPE OCULTO", 1, 27, 26}, {"RECIBO PRÉ IMPRESSO 2", 2, 17, 16}, {"RECIBO FOLHA ENVELOPE", 1, 22, 21},
        {"RECIBO FOLHA ENVELOPE RFA HORISTA ESPECIAL", 1, 14, 13},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.modelo) + ", " + std::to_string(c.vias) + " via(s), " + std::to_string(c.verbas) + " verbas");
        EXPECT_EQ(TViasReciboFolha::LinhasPorFolha(c.modelo), c.linhasPorFolha);
        EXPECT_EQ(Linhas(Gera(Consulta().Recibo(7, c.verbas), c.modelo, c.vias)),
                  Esperado(7, c.vias, c.verbas, c.linhasPorFolha));
    }
}

TEST_F(ViasReciboFolha, EverySlipOfACopyStartsOnItsFirstSheetAndCopiesOfOneSlipStayTogether) {
    const DbRows l = Gera(Consulta().Recibo(2, 13).Recibo(1, 3), "RECIBO FOLHA", 2);
    std::vector<Linha> esperado = Esperado(1, 2, 3, 12);
    for (const Linha& x : Esperado(2, 2, 13, 12)) esperado.push_back(x);
    EXPECT_EQ(Linhas(l), esperado) << "ordered by employee code, then copy, sheet and verba";
    EXPECT_EQ(l.At(0, "QTD_VIAS").AsInt32(), 2);
}

TEST_F(ViasReciboFolha, AlphabeticalOrderFollowsTheNameWhateverTheCase) {
    Consulta c;
    c.Recibo(1, 1).Recibo(2, 1);
    c.rows.rows[0][2] = "zélia";
    c.rows.rows[1][2] = "Ana";
    const DbRows l = Gera(c, "RECIBO FOLHA", 1, 1, true);
    EXPECT_EQ(l.At(0, "Codigo_Colaborador").AsInt32(), 2);
    EXPECT_EQ(l.At(1, "Codigo_Colaborador").AsInt32(), 1);
}

TEST_F(ViasReciboFolha, NoCopiesNoRows) {
    EXPECT_TRUE(Gera(Consulta().Recibo(1, 3), "RECIBO FOLHA", 0).rows.empty());
    EXPECT_TRUE(Gera(Consulta(), "RECIBO FOLHA", 2).rows.empty());
}

TEST_F(ViasReciboFolha, AnUndiscountedConsignedInstalmentAddsTheNoticeWhereItFits) {
    struct Caso {
        int verbas, folhaDoAviso;
    } casos[] = {{3, 1}, {10, 2}, {5, 1}, {6, 2}};
    int colaborador = 10;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.verbas) + " verbas");
        Consignado(++colaborador, "300", "0");
        const DbRows l = Gera(Consulta().Recibo(colaborador, c.verbas), "RECIBO FOLHA", 1);
        ASSERT_EQ(l.rows.size(), static_cast<size_t>(c.verbas + 6));
        for (int i = 0; i < c.verbas; ++i) EXPECT_FALSE(l.At(static_cast<size_t>(i), "ULTIMA_VERBA").AsFlag());
        const std::vector<std::string> textos{"", "* Neste mês não foi possível descontar",
                                              "integralmente a parcela desse contrato,", "por ultrapassar o limite permitido",
                                              "Entre em contato com a instituição", "financeira"};
        for (size_t i = 0; i < 6; ++i) {
            const size_t r = static_cast<size_t>(c.verbas) + i;
            EXPECT_EQ(l.At(r, "Codigo_Verba").AsInt32(), 1000000 + static_cast<int>(i));
            EXPECT_EQ(l.At(r, "Descricao_Verba").AsString(), textos[i]);
            EXPECT_EQ(l.At(r, "VIA_FOLHA").AsInt32(), c.folhaDoAviso);
            EXPECT_EQ(l.At(r, "ULTIMA_VERBA").AsFlag(), i == 5);
            EXPECT_EQ(l.At(r, "DestaqueDescricaoVerbas").AsFlag(), i != 0);
            EXPECT_EQ(l.At(r, "Proventos_Folha").AsCurrency(), Currency());
            EXPECT_EQ(l.At(r, "BDIMPCOD").AsString(), "FALSE");
        }
        EXPECT_EQ(l.At(static_cast<size_t>(c.verbas) + 1, "Descricao_Reduzida_Verba").AsString(), "* Não houve desconto");
    }
}

TEST_F(ViasReciboFolha, AFullyDiscountedInstalmentOrAnotherKindOfPayrollGetsNoNotice) {
    Consignado(1, "300", "300");
    DbRows l = Gera(Consulta().Recibo(1, 3), "RECIBO FOLHA", 1);
    ASSERT_EQ(l.rows.size(), 3u);
    EXPECT_TRUE(l.At(2, "ULTIMA_VERBA").AsFlag());
    Consignado(2, "300", "0");
    l = Gera(Consulta().Recibo(2, 3), "RECIBO FOLHA", 1, 4);
    ASSERT_EQ(l.rows.size(), 3u) << "only the normal payroll's slip carries the notice";
    EXPECT_TRUE(l.At(2, "ULTIMA_VERBA").AsFlag());
    Consignado(3, "300", nullptr);
    l = Gera(Consulta().Recibo(3, 3), "RECIBO FOLHA", 1);
    ASSERT_EQ(l.rows.size(), 3u) << "no notice on an instalment whose deduction is not known";
}

TEST_F(ViasReciboFolha, LoanAndOneThirdLinesTellTheirInstalmentAndRate) {
    struct Caso {
        const char* quem;
        Consulta::Verba verba;
        bool consignado;
        const char* descricao;
        const char* reduzida;
    } casos[] = {
        {"consigned loan", {.codigo = 500, .classificacao = "9.014.0.0.001", .descricao = "EMPRESTIMO"}, true,
         "EMPRESTIMO-123-3/24", "EMPRESTIMO-123-3/24"},
        {"consigned loan cut at 40 and 20 characters",
         {.codigo = 500, .classificacao = "9.014.0.0.001", .descricao = "Empréstimo consignado do Banco Cooperativo"},
         true, "Empréstimo consignado do Banco Cooperati", "Empréstimo consignad"},
        {"other loan, the long text uncut",
         {.codigo = 500, .classificacao = "9.014.0.0.001", .descricao = "Empréstimo da empresa para reforma da casa"},
         false, "Empréstimo da empresa para reforma da casa 3/24", "Empréstimo da empres"},
        {"one third at 33.33", {.codigo = 81, .classificacao = "0.800.0.1.001", .descricao = "1/3 de férias",
                                .auxiliar = M("33.3333")}, false, "1/3 de férias", "1/3 de férias"},
        {"one third at 50", {.codigo = 81, .classificacao = "0.800.0.1.001", .descricao = "1/3 de férias",
                             .auxiliar = M("50")}, false, "50,00% de férias", "50,00% de férias"},
        {"a verba of another class keeps its text", {.codigo = 1, .descricao = "Salário 1/3"}, true, "Salário 1/3",
         "Salário 1/3"},
    };
    int colaborador = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.quem);
        ++colaborador;
        db.Insert("KPX_EMP_TPARCELAMENTOS",
                  {{"BDCODEMP", 1}, {"BDCODCOL", colaborador}, {"BDCODPARC", 1}, {"BDCONTRATOPAR", "123"},
                   {"BDECONSIGNADO", c.consignado ? "TRUE" : "FALSE"}, {"BDTOTALPAR", 24}});
        db.Insert("KPX_EMP_TPARCELAMENTOS_ITENS", {{"BDCODEMP", 1}, {"BDCODCOL", colaborador}, {"BDCODPARC", 1},
                                                   {"BDREFPI", 202603}, {"BDPARCELAPI", 3}, {"BDVALORPI", M("10")},
                                                   {"BDVALORDESC", M("10")}});
        const DbRows l = Gera(Consulta().Add(1, colaborador, 202603, c.verba), "RECIBO FOLHA", 1);
        ASSERT_EQ(l.rows.size(), 1u);
        EXPECT_EQ(l.At(0, "Descricao_Verba").AsString(), c.descricao);
        EXPECT_EQ(l.At(0, "Descricao_Reduzida_Verba").AsString(), c.reduzida);
    }
}

// Two loans in the month, each deducted under its own verba: each line tells its own contract and
// instalment. Loans that name no verba are both found for each line, which then keeps its text.
TEST_F(ViasReciboFolha, TwoLoansOfTheMonthEachNumberTheirOwnLine) {
    const struct {
        int parcelamento;
        const char* contrato;
        int verba, parcela, meses;
    } emprestimos[] = {{1, "777", 500, 3, 24}, {2, "9001", 501, 11, 12}};
    for (bool comVerba : {true, false}) {
        SCOPED_TRACE(comVerba ? "each loan names its verba" : "loans without a verba");
        db.Execute("delete from KPX_EMP_TPARCELAMENTOS_ITENS");
        db.Execute("delete from KPX_EMP_TPARCELAMENTOS");
        for (const auto& e : emprestimos) {
            db.Insert("KPX_EMP_TPARCELAMENTOS",
                      {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDCODPARC", e.parcelamento}, {"BDCONTRATOPAR", e.contrato},
                       {"BDECONSIGNADO", "TRUE"}, {"BDTOTALPAR", e.meses}, {"BDCODVER", comVerba ? DbValue(e.verba) : DbValue()}});
            db.Insert("KPX_EMP_TPARCELAMENTOS_ITENS", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDCODPARC", e.parcelamento},
                                                       {"BDREFPI", 202603}, {"BDPARCELAPI", e.parcela},
                                                       {"BDVALORPI", M("10")}, {"BDVALORDESC", M("10")}});
        }
        Consulta c;
        c.Add(1, 1, 202603, {.codigo = 500, .classificacao = "0.030.1.0.001", .descricao = "Empréstimo consignado", .tipo = 1});
        c.Add(1, 1, 202603, {.codigo = 501, .classificacao = "0.030.1.0.002", .descricao = "Crédito do trabalhador", .tipo = 1});
        const DbRows l = Gera(c, "RECIBO FOLHA", 1);
        ASSERT_EQ(l.rows.size(), 2u);
        EXPECT_EQ(l.At(0, "Descricao_Verba").AsString(), comVerba ? "Empréstimo consignado-777-3/24" : "Empréstimo consignado");
        EXPECT_EQ(l.At(1, "Descricao_Verba").AsString(), comVerba ? "Crédito do trabalhador-9001-11/12" : "Crédito do trabalhador");
    }
}

// A special hourly salary of the company is named as the company names its rate; the same verba
// in another company, or a verba of another class, keeps its own name.
TEST_F(ViasReciboFolha, SpecialHourlySalariesTakeTheCompanysName) {
    db.Insert("KPXF_EMP_TSALHORESP", {{"BDCODEMP", 1}, {"BDCODVER", 30}, {"BDDESCSHE", "Hora aula - ensino médio"}});
    db.Insert("KPXF_EMP_TSALHORESP", {{"BDCODEMP", 1}, {"BDCODVER", 1}, {"BDDESCSHE", "Nunca"}});
    fontes.CarregaSalariosHoraEspecial({});
    Consulta c;
    c.Add(1, 1, 202603, {.codigo = 30, .classificacao = "0.001.2.0.001", .descricao = "Horas especiais"});
    c.Add(2, 1, 202603, {.codigo = 30, .classificacao = "0.001.2.0.001", .descricao = "Horas especiais"});
    c.Add(1, 2, 202603, {.codigo = 1, .classificacao = "0.001.0.0.001", .descricao = "Salário"});
    const DbRows l = Gera(c, "RECIBO FOLHA", 1);
    ASSERT_EQ(l.rows.size(), 3u);
    EXPECT_EQ(l.At(0, "Descricao_Verba").AsString(), "Hora aula - ensino médio");
    EXPECT_EQ(l.At(0, "Descricao_Reduzida_Verba").AsString(), "Hora aula - ensino médio");
    EXPECT_EQ(l.At(1, "Descricao_Verba").AsString(), "Salário") << "employee 2 of company 1";
    EXPECT_EQ(l.At(2, "Descricao_Verba").AsString(), "Horas especiais") << "company 2 has no such rate";
}

TEST_F(ViasReciboFolha, TheInssLineCarriesItsEffectiveRate) {
    db.Execute("insert into KPXF_TABELAS_TINSS (BDCODINSS, BDDESCINSS) values (1, 'Empregados')");
    db.Execute("insert into KPXF_TABELAS_TINSS (BDCODINSS, BDDESCINSS) values (2, 'Tabela zerada')");
    for (int ref : {202001, 202003})
        for (auto [ordem, faixa] : {std::pair{1, "1045.00"}, {2, "6101.06"}})
            db.Insert("KPXF_TABELAS_TINSSFAIXAS",
                      {{"BDCODINSS", 1}, {"BDREFINSS", ref}, {"BDORDEM", ordem}, {"BDFAIXAINSS", M(faixa)}});
    db.Insert("KPXF_TABELAS_TINSSFAIXAS", {{"BDCODINSS", 2}, {"BDREFINSS", 202003}, {"BDORDEM", 1}, {"BDFAIXAINSS", M("0")}});
    db.Insert("KPXF_BASE_TEMPVINC", {{"BDCODEMP", 2}, {"BDREFEMP", 202001}, {"BDCODINSS", 2}});
    struct Caso {
        const char* quem;
        int empresa, competencia;
        const char* classificacao;
        const char* nominal;
        const char* base;
        const char* desconto;
        const char* aliquota;
    } casos[] = {
        {"9.3 % of a base below the ceiling", 1, 202003, "9.010.0.0.001", "14", "3000", "279", "9,3000%"},
        {"below 7.5 % is raised", 1, 202003, "9.010.0.0.001", "7.5", "1000", "70", "7,5000%"},
        {"a base above the ceiling is divided by the ceiling", 1, 202003, "9.010.0.0.001", "14", "8000", "713.10",
         "11,6881%"},
        {"before the progressive bands: the nominal rate", 1, 202002, "9.010.0.0.001", "9", "2000", "180", "9,0000%"},
        {"a nominal rate of exactly 11", 1, 202603, "9.010.0.0.001", "11", "2000", "220", "11,0000%"},
        {"no base: the nominal rate", 1, 202603, "9.010.0.0.001", "8", "0", "80", "8,0000%"},
        {"no base nor rate: nothing", 1, 202603, "9.010.0.0.001", "0", "0", "0", ""},
        {"INSS of the 13th salary too", 1, 202603, "9.010.0.2.001", "14", "3000", "279", "9,3000%"},
        {"not an INSS line", 1, 202603, "9.010.1.0.001", "14", "3000", "279", ""},
        {"a table with a zero ceiling", 2, 202603, "9.010.0.0.001", "14", "3000", "279", "0%"},
    };
    int colaborador = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.quem);
        avisos.clear();
        const DbRows l = Gera(Consulta().Add(c.empresa, ++colaborador, c.competencia,
                                             {.codigo = 300, .classificacao = c.classificacao, .descricao = "INSS",
                                              .referencia = M(c.nominal), .auxiliar = M(c.base),
                                              .desconto = M(c.desconto), .tipo = 1}),
                              "RECIBO FOLHA", 1);
        ASSERT_EQ(l.rows.size(), 1u);
        const DbValue& aliquota = l.At(0, "Aliquota_Efetiva_INSS");
        EXPECT_EQ(aliquota.IsNull() ? "" : aliquota.AsString(), c.aliquota);
        if (c.empresa == 2) {
            EXPECT_EQ(avisos, std::vector<std::string>{"Tabela de INSS 2 - Tabela zerada, com valor zerado na referencia 03/2020"});
        } else {
            EXPECT_TRUE(avisos.empty());
        }
    }
    TViasReciboFolha semDialogos(fontes, "RECIBO FOLHA", 1, false, true);
    Consulta zerada;
    zerada.Add(2, 1, 202603, {.codigo = 300, .classificacao = "9.010.0.0.001", .referencia = M("14"), .auxiliar = M("3000"),
                              .desconto = M("279"), .tipo = 1});
    DbRows l = TViasReciboFolha::CriaLinhas(zerada.rows);
    semDialogos.GerarVias(zerada.rows, 1, l);
    EXPECT_TRUE(semDialogos.Avisos().empty()) << "an unattended run shows no warning";
}

TEST_F(ViasReciboFolha, TheGroupedComplementaryPayrollCarriesTheLargestBasesDownTheSlip) {
    Consulta c;
    const Currency bases[][4] = {{M("1000"), M("900"), M("1000"), M("80")},
                                 {M("3000"), M("2800"), M("3000"), M("240")},
                                 {M("2000"), M("1800"), M("2000"), M("160")}};
    for (int i = 0; i < 3; ++i) {
        c.Add(1, 1, 202403, {.codigo = i + 1, .provento = M("10")});
        for (int b = 0; b < 4; ++b) c.rows.rows.back()[static_cast<size_t>(17 + b)] = bases[i][b];
    }
    const DbRows l = Gera(c, "RECIBO FOLHA", 1, 17);
    const char* colunas[] = {"Inss_Folha", "IRRF_Folha", "Base_Fgts", "FGTS_Folha"};
    const int linhaDasBases[] = {0, 1, 1};  // the third line, with a lower INSS base, takes the second's
    for (size_t r = 0; r < 3; ++r)
        for (int b = 0; b < 4; ++b)
            EXPECT_EQ(l.At(r, colunas[b]).AsCurrency(), bases[linhaDasBases[r]][b]) << "line " << r + 1 << " " << colunas[b];
}

}  // namespace
}  // namespace
}  // namespace pm
