#include <gtest/gtest.h>

#include "records/DataPagamentoFichaIR.h"
#include "records/TTiposCalculoFichaIR.h"

namespace pm {
namespace local_records_DataPagamentoFichaIRTest {
namespace {

TDateTime_VEK D(int dia, int mes, int ano) { return TDateTime_VEK::FromYmd(ano, mes, dia); }

// The employee works at company 1, in city 10 of state 20, and belongs to union 30.
const THolidayPlace kLocal{1, 10, 20, 30};

THoliday Feriado(TDateTime_VEK data, int cidade = 0, int estado = 0, int sindicato = 0, bool bancario = false) {
    THoliday h;
    h.date = data;
    h.city = cidade;
    h.state = estado;
    h.unionCode = sindicato;
    h.bank = bancario;
    return h;
}

enum Posicao { FolhaNormal = 0, Adiantamento = 6, DecimoTerceiro = 8, Adiantamento13 = 11 };
constexpr int kNoMes = 1, kMesSeguinte = 2;

struct Caso {
    const char* descricao;
    int posicao;
    int opcao;
    int competencia;
    std::vector<THoliday> feriados;
    std::optional<TDateTime_VEK> esperado;
};

// 01/03/2026 is a Sunday, 01/01/2027 a Friday, 31/05/2026 a Sunday, 30/04/2026 a Thursday.
TEST(DataPagamentoFichaIR, TheProposedDateFollowsTheKindThePaymentOptionAndTheHolidaysOfThePlace) {
    const Caso casos[] = {
        {"fifth day of March counted from Monday 2", FolhaNormal, kMesSeguinte, 202602, {}, D(6, 3, 2026)},
        {"a city holiday on Monday 2: the Saturday counts", FolhaNormal, kMesSeguinte, 202602, {Feriado(D(2, 3, 2026), 10)},
         D(7, 3, 2026)},
        {"a state holiday on Monday 2", FolhaNormal, kMesSeguinte, 202602, {Feriado(D(2, 3, 2026), 0, 20)}, D(7, 3, 2026)},
        {"a holiday of his union", FolhaNormal, kMesSeguinte, 202602, {Feriado(D(2, 3, 2026), 0, 0, 30)}, D(7, 3, 2026)},
        {"a national holiday", FolhaNormal, kMesSeguinte, 202602, {Feriado(D(2, 3, 2026))}, D(7, 3, 2026)},
        {"another city's holiday is a working day", FolhaNormal, kMesSeguinte, 202602, {Feriado(D(2, 3, 2026), 11)},
         D(6, 3, 2026)},
        {"another union's holiday is a working day", FolhaNormal, kMesSeguinte, 202602, {Feriado(D(2, 3, 2026), 0, 0, 31)},
         D(6, 3, 2026)},
        {"a bank holiday is a working day", FolhaNormal, kMesSeguinte, 202602, {Feriado(D(2, 3, 2026), 10, 0, 0, true)},
         D(6, 3, 2026)},
        {"December paid in January, New Year's day a Friday", FolhaNormal, kMesSeguinte, 202612, {Feriado(D(1, 1, 2027))},
         D(7, 1, 2027)},
        {"last working day of a month ending on a Sunday", FolhaNormal, kNoMes, 202605, {}, D(29, 5, 2026)},
        {"that Friday a city holiday", FolhaNormal, kNoMes, 202605, {Feriado(D(29, 5, 2026), 10)}, D(28, 5, 2026)},
        {"last day a Thursday", FolhaNormal, kNoMes, 202604, {}, D(30, 4, 2026)},
        {"salary advance within the month", Adiantamento, kNoMes, 202604, {}, D(15, 4, 2026)},
        {"salary advance of a company paying in the next month", Adiantamento, kMesSeguinte, 202604, {}, D(20, 4, 2026)},
        {"13th advance", Adiantamento13, kNoMes, 202605, {}, D(30, 11, 2026)},
        {"13th advance, other option", Adiantamento13, kMesSeguinte, 202605, {}, D(30, 11, 2026)},
        {"13th salary", DecimoTerceiro, kMesSeguinte, 202612, {}, D(20, 12, 2026)},
        {"vacation: no date", 7, kNoMes, 202604, {}, std::nullopt},
        {"termination: no date", 1, kNoMes, 202604, {}, std::nullopt},
        {"complementary: no date", 3, kMesSeguinte, 202604, {}, std::nullopt},
        {"loose payroll: no date", 10, kNoMes, 202604, {}, std::nullopt},
        {"13th complement: no date", 9, kNoMes, 202604, {}, std::nullopt},
    };
    for (const Caso& c : casos) {
        const auto data = DataPagamentoFichaIR(c.posicao, c.opcao, c.competencia, c.feriados, kLocal);
        ASSERT_EQ(data.has_value(), c.esperado.has_value()) << c.descricao;
        if (data) {
            EXPECT_EQ(data->ToString(), c.esperado->ToString()) << c.descricao;
        }
    }
    EXPECT_EQ(MesFeriadosFichaIR(FolhaNormal, kMesSeguinte, 202612), 202701);
    EXPECT_EQ(MesFeriadosFichaIR(FolhaNormal, kNoMes, 202612), 202612);
    EXPECT_EQ(MesFeriadosFichaIR(Adiantamento, kNoMes, 202612), 0);
}

TEST(TiposCalculoFichaIR, KindsAreToldByTheirWholeLabelAndEveryCodeHasOne) {
    struct Caso {
        int codigo, rra;
        const char* rotulo;
    };
    const Caso casos[] = {{0, 0, "Folha normal"},
                          {77, 0, "Folha normal"},
                          {100, 1, "Folha normal rescisão"},
                          {101, 0, "Folha normal rescisão 13º"},
                          {1, 0, "Folha complementar"},
                          {1, 1, "Folha complementar RRA"},
                          {110, 0, "Folha complementar rescisão"},
                          {110, 1, "Folha complementar rescisão RRA"},
                          {111, 1, "Folha complementar rescisão 13º"},
                          {2, 0, "Adiantamento salarial"},
                          {3, 0, "Férias"},
                          {4, 0, "Férias"},
                          {9, 0, "Adiantamento de 13º salário"},
                          {10, 0, "13º salário"},
                          {11, 0, "Complemento 13º salário"},
                          {50, 0, "Folha avulsa"},
                          {9000, 0, "Folha normal (FF)"},
                          {9011, 0, "Folha complementar rescisão (FF)"},
                          {9011, 1, "Folha complementar rescisão RRA (FF)"},
                          {9099, 0, "Adiantamento de 13º salário (FF)"},
                          {9500, 0, "Folha avulsa (FF)"}};
    for (const Caso& c : casos) {
        const TTipoCalculoFichaIR& tipo = TipoCalculoFichaIR(c.codigo, c.rra);
        EXPECT_STREQ(tipo.rotulo, c.rotulo) << c.codigo;
        // the label leads back to the kind, not to one whose label it contains
        EXPECT_EQ(&TipoCalculoFichaIRPorRotulo(c.rotulo), &tipo) << c.rotulo;
    }
    EXPECT_EQ(TiposCalculoFichaIR().size(), 28u);
    EXPECT_EQ(TipoCalculoFichaIRPorRotulo("Adiantamento de 13º salário").Codigo(), 9);
    EXPECT_EQ(TipoCalculoFichaIRPorRotulo("Folha complementar rescisão").Codigo(), 110);
    EXPECT_EQ(TipoCalculoFichaIRPorRotulo("Folha normal rescisão 13º").Codigo(), 101);
    EXPECT_EQ(TipoCalculoFichaIRPorRotulo("Outra (FF)").Codigo(), 9000);
    EXPECT_EQ(TipoCalculoFichaIRPorRotulo("Outra").Codigo(), 0);
    EXPECT_EQ(TipoCalculoFichaIRPorRotulo("Férias").codigos, (std::vector<int>{3, 4}));

    // the manual kinds: each stored code at its position, an unknown one shown as itself everywhere
    EXPECT_EQ(PosicaoFichaManual(9099), 11);
    EXPECT_EQ(PosicaoFichaManual(9500), 10);
    EXPECT_EQ(PosicaoFichaManual(0), -1);
    EXPECT_EQ(TextoTipoFichaManual(9099), "Adiantamento 13º salário");
    EXPECT_EQ(TextoTipoFichaManual(0), "0");
    EXPECT_EQ(TextoTipoFichaManual(1234), "1234");
    EXPECT_EQ(CodigosFichaManualPorTexto("rescisao 13"), (std::vector<int64_t>{9002, 9012}));
}

}  // namespace
}  // namespace
}  // namespace pm
