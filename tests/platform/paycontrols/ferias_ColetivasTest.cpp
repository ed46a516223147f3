#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/paycontrols/ferias/RegrasFeriasColetivas.h"
#include "platform/paycontrols/ferias/TPeriodoAquisitivo.h"
#include "statutory_OfficialTables.h"

namespace pm {
namespace local_platform_paycontrols_ferias_ColetivasTest {
namespace {

using test::R;

TDateTime_VEK D(const char* text) { return TDateTime_VEK::Parse(text); }

TPerguntaDia Dias(std::set<std::string> dias) {
    return [dias](const TDateTime_VEK& d) { return dias.count(d.ToString()) > 0; };
}
TPerguntaDia FimDeSemana() {
    return [](const TDateTime_VEK& d) { return d.GetDiaDaSemana() == 1 || d.GetDiaDaSemana() == 7; };
}

// 2026: 07/09 (Monday) and 02/11 (Monday) national holidays, 20/11 (Friday) as well.
TEST(FeriasColetivasDatas, PaymentTwoWorkingDaysBeforeTheStartAndTheMondayRule) {
    struct Case {
        const char* inicio;
        std::set<std::string> feriados;
        const char* proposto;  // leaving the start (art. 145)
        const char* inicial;   // shown before the start is left: weekdays only
    };
    const std::vector<Case> cases = {
        {"06/07/2026", {}, "03/07/2026", "02/07/2026"},  // Monday: the Friday before
        {"07/07/2026", {}, "03/07/2026", "03/07/2026"},  // Tuesday: Monday, Friday
        {"08/07/2026", {}, "06/07/2026", "06/07/2026"},  // Wednesday: the Monday before
        {"10/07/2026", {}, "08/07/2026", "08/07/2026"},
        {"09/09/2026", {"07/09/2026"}, "04/09/2026", "07/09/2026"},  // the holiday pushes one more back
        {"08/09/2026", {"07/09/2026"}, "03/09/2026", "04/09/2026"},
        {"02/11/2026", {"02/11/2026"}, "29/10/2026", "29/10/2026"},  // a Monday holiday does not count itself
        {"04/11/2026", {"02/11/2026"}, "30/10/2026", "02/11/2026"},
        {"23/11/2026", {"20/11/2026"}, "19/11/2026", "19/11/2026"},  // Monday after a Friday holiday
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PropoeDataPagamentoColetivas(D(c.inicio), Dias(c.feriados)).ToString(), c.proposto) << c.inicio;
        EXPECT_EQ(DataPagamentoInicialColetivas(D(c.inicio)).ToString(), c.inicial) << c.inicio;
    }
}

// The box of art. 134, § 3 once per rest day among the two after the start (and on the start), a
// holiday after the start once; a holiday start asks with the working days around it.
TEST(FeriasColetivasDatas, StartDayChecksOfTheScreen) {
    const TPerguntaDia diaUtil = [](const TDateTime_VEK& d) {
        return d.GetDiaDaSemana() != 1 && d.GetDiaDaSemana() != 7 && d.ToString() != "02/11/2026" &&
               d.ToString() != "20/11/2026";
    };
    struct Case {
        const char* inicio;
        std::set<std::string> feriados;
        int avisos;
        bool feriado;
        const char* anterior;
        const char* seguinte;
    };
    const std::vector<Case> cases = {
        {"06/07/2026", {}, 0, false, "", ""},                          // Monday: the week ahead is free
        {"09/07/2026", {}, 1, false, "", ""},                          // Thursday: Saturday is a rest day
        {"10/07/2026", {}, 2, false, "", ""},                          // Friday: Saturday and Sunday, no question
        {"18/11/2026", {"20/11/2026"}, 1, false, "", ""},              // a holiday two days after
        {"19/11/2026", {"20/11/2026"}, 1, false, "", ""},              // the holiday next day: once, no more asked
        {"02/11/2026", {"02/11/2026"}, 0, true, "30/10/2026", "03/11/2026"},
        {"20/11/2026", {"20/11/2026"}, 2, true, "19/11/2026", "23/11/2026"},
    };
    for (const Case& c : cases) {
        const TVerificacaoInicioColetivas v = VerificaInicioColetivas(D(c.inicio), FimDeSemana(), Dias(c.feriados), diaUtil);
        EXPECT_EQ(v.avisos, c.avisos) << c.inicio;
        EXPECT_EQ(v.feriado, c.feriado) << c.inicio;
        EXPECT_EQ(v.diaUtilAnterior.ToString(), c.anterior) << c.inicio;
        EXPECT_EQ(v.diaUtilSeguinte.ToString(), c.seguinte) << c.inicio;
    }
}

// Up to three periods, one of 14 days or more, the others of 5 or more (art. 134, § 1): a rule
// broken is told and the vacation given; a fourth period is not given at all.
TEST(FeriasColetivasDatas, SplitRulesOfTheReform) {
    const std::string inferior = " ficou com período de gozo inferior a cinco dias.";
    const std::string saldo = " ficou com saldo inferior a cinco dias.";
    const std::string quatorze = " não possui período de gozo igual ou superior a quatorze dias.";
    const std::string terceiro = " já possui dois períodos de gozo, sendo este o terceiro.";
    const std::string quarto = " já possui três períodos de gozo; as férias coletivas seriam o quarto e não foram calculadas.";
    struct Case {
        const char* dias;
        std::vector<const char*> concedidos;
        std::string regra;
        bool impede;
    };
    const std::vector<Case> cases = {
        {"10", {}, "", false},            // rest 20 may still hold the 14
        {"20", {}, "", false},            // big, rest 10
        {"27", {}, saldo, false},         // big, rest 3
        {"30", {}, "", false},            // rest 0
        {"4", {}, inferior, false},
        {"4,9999", {}, inferior, false},
        {"10", {"10"}, quatorze, false},  // rest 10, no period of 14
        {"14", {"5"}, "", false},         // exactly 14 is the period of 14: rest 11
        {"14", {"10"}, "", false},        // rest 6
        {"13", {"13"}, quatorze, false},  // rest 4, and no period of 14
        {"10", {"15"}, "", false},        // the earlier 15 is the big one: rest 5
        {"11", {"15"}, saldo, false},     // rest 4
        {"10", {"20"}, "", false},        // rest 0
        {"5", {"10", "5"}, terceiro, false},
        {"20", {"5", "5"}, terceiro, false},
        {"4", {"10", "5"}, inferior, false},
        // a fourth: 14 + 5 + 5 given, 6 days left of the 30
        {"5", {"14", "5", "5"}, quarto, true},
        {"6", {"14", "5", "5"}, quarto, true},
        {"4", {"10", "5", "5"}, quarto, true},  // the fourth, whatever its days
        {"20", {"5", "5", "5"}, quarto, true},
    };
    for (const Case& c : cases) {
        std::vector<Currency> concedidos;
        for (const char* d : c.concedidos) concedidos.push_back(R(d));
        const std::optional<TRegraParcelamento> regra = RegraParcelamentoColetivas(R(c.dias), concedidos);
        EXPECT_EQ(regra ? regra->texto : "", c.regra) << c.dias << " after " << concedidos.size();
        EXPECT_EQ(regra && regra->impede, c.impede) << c.dias << " after " << concedidos.size();
    }
    EXPECT_EQ(NotaParcelamentoColetivas("Empresa: 00001. Colaborador: 000002 - Ana", "01/03/2025", "28/02/2026", saldo),
              "Empresa: 00001. Colaborador: 000002 - Ana. O período aquisitivo 01/03/2025 até 28/02/2026 ficou com saldo "
              "inferior a cinco dias. Conforme a Reforma Trabalhista, Lei 13.467/2017, Artigo 134, § 1º As férias poderão "
              "ser usufruídas em até 3 períodos, um deles não poderá ser inferior a 14 dias corridos e os demais não "
              "poderão ser inferiores a 5 dias corridos. ");
}

TEST(FeriasColetivasDatas, TwoDayRuleNotesOfTheRun) {
    const std::string p = "Empresa: 00001. Colaborador: 000002 - Ana";
    const std::string regra =
        p + ". Conforme a Reforma Trabalhista, Lei 13.467/2017, Artigo 134, § 3º É vedado o início das férias no período "
            "de 2 dias que antecede feriado ou dia de repouso semanal remunerado.";
    const std::string semHorario =
        p + ". Colaborador não possui quadro de horário. Conforme a Reforma Trabalhista, Lei 13.467/2017, Artigo 134, § "
            "3º É vedado o início das férias no período de 2 dias que antecede feriado ou dia de repouso semanal remunerado";
    auto fimDeSemana = [](const TDateTime_VEK& d) -> std::optional<bool> {
        return d.GetDiaDaSemana() == 1 || d.GetDiaDaSemana() == 7;
    };
    auto semQuadro = [](const TDateTime_VEK&) -> std::optional<bool> { return std::nullopt; };
    EXPECT_EQ(NotasDoisDiasColetivas(p, D("06/07/2026"), fimDeSemana, Dias({})), std::vector<std::string>{});
    EXPECT_EQ(NotasDoisDiasColetivas(p, D("10/07/2026"), fimDeSemana, Dias({})), std::vector<std::string>{regra});
    EXPECT_EQ(NotasDoisDiasColetivas(p, D("18/11/2026"), fimDeSemana, Dias({"20/11/2026"})), std::vector<std::string>{regra});
    // no timetable: told once although both days are asked; the holiday is not looked at then
    EXPECT_EQ(NotasDoisDiasColetivas(p, D("18/11/2026"), semQuadro, Dias({"20/11/2026"})),
              std::vector<std::string>{semHorario});
}

using Dados = TDadosPeriodoAquisitivo;

TPeriodoAquisitivo Monta(const Dados& dados, const char* visao) {
    TPeriodoAquisitivo builder;
    builder.FDataPagFer = D(visao);
    builder.Monta(dados);
    return builder;
}

// The periods a collective vacation of 20 days from 01/07/2026 takes (arts. 130, 139 to 141).
TEST(FeriasColetivasPeriodos, DaysTakeTheOldestPeriodsFirstAndANewEmployeeHisTwelfths) {
    {  // complete period, no absences: the 20 days from it
        Dados d;
        d.admissao = D("01/03/2025");
        const auto lista = Monta(d, "01/07/2026").GetListaPerAquisFerColetivas(D("01/07/2026"), 20);
        ASSERT_EQ(lista.size(), 1u);
        EXPECT_EQ(lista[0].FPerAquiIni.ToString(), "01/03/2025");
        EXPECT_EQ(lista[0].FDiasGozoColetivas, R("20"));
        EXPECT_EQ(lista[0].FIniGozoColetivas.ToString(), "01/07/2026");
        EXPECT_TRUE(lista[0].FColetivas);
        EXPECT_EQ(lista[0].FFimFerColetivas.ToString(), "20/07/2026");
    }
    {  // admitted seven months before: 7/12 of 30 = 17,5 days, the period ends on the eve (art. 140)
        Dados d;
        d.admissao = D("01/12/2025");
        const TPeriodoAquisitivo p = Monta(d, "01/07/2026");
        EXPECT_EQ(p.PodeCalcularFeraisColetivas(D("01/07/2026")), "");
        const auto lista = p.GetListaPerAquisFerColetivas(D("01/07/2026"), 20);
        ASSERT_EQ(lista.size(), 1u);
        EXPECT_EQ(lista[0].FPerAquiFim.ToString(), "30/06/2026");
        EXPECT_EQ(lista[0].FAvos, 7);
        EXPECT_EQ(lista[0].FDiasGozoColetivas, R("17,5"));
    }
    {  // 10 days left in the oldest period, the other 10 from the next one, in a row
        Dados d;
        d.admissao = D("01/03/2024");
        d.ferias.push_back({D("01/03/2024"), 1, D("01/04/2025"), D("20/04/2025"), R("20"), R("0"), false});
        const auto lista = Monta(d, "01/07/2026").GetListaPerAquisFerColetivas(D("01/07/2026"), 20);
        ASSERT_EQ(lista.size(), 2u);
        EXPECT_EQ(lista[0].FPerAquiIni.ToString(), "01/03/2024");
        EXPECT_EQ(lista[0].FDiasGozoColetivas, R("10"));
        EXPECT_EQ(lista[0].FCodFerias, 2);
        EXPECT_EQ(lista[1].FPerAquiIni.ToString(), "01/03/2025");
        EXPECT_EQ(lista[1].FIniGozoColetivas.ToString(), "11/07/2026");
        EXPECT_EQ(lista[1].FDiasGozoColetivas, R("10"));
    }
    {  // 10 unjustified absences: a right of 24 days, the 20 taken and 4 left
        Dados d;
        d.admissao = D("01/03/2025");
        for (int i = 0; i < 10; ++i) d.faltasNaoJustificadas.push_back(D("02/06/2025").AddDays(i));
        const auto lista = Monta(d, "01/07/2026").GetListaPerAquisFerColetivas(D("01/07/2026"), 20);
        ASSERT_EQ(lista.size(), 1u);
        EXPECT_EQ(lista[0].FDiasDireitoFerPeriodo, R("24"));
        EXPECT_EQ(lista[0].FDiasGozoColetivas, R("20"));
    }
}

TEST(FeriasColetivasPeriodos, RefusalsAndTheNewPeriodAfterAStoredCollectiveVacation) {
    Dados novo;
    novo.admissao = D("01/07/2026");
    EXPECT_EQ(Monta(novo, "01/07/2026").PodeCalcularFeraisColetivas(D("01/07/2026")),
              "Colaborador admitido a partir do início das férias coletivas.");
    Dados desligado;
    desligado.admissao = D("01/03/2024");
    desligado.rescisao = D("30/06/2026");
    EXPECT_EQ(Monta(desligado, "01/07/2026").PodeCalcularFeraisColetivas(D("01/07/2026")),
              "Colaborador desligado antes do início das férias coletivas.");
    Dados semSaldo;
    semSaldo.admissao = D("01/03/2025");
    // his one period used up, the next not begun by the start
    semSaldo.ferias.push_back({D("01/03/2025"), 1, D("01/12/2025"), D("30/12/2025"), R("30"), R("0"), false});
    EXPECT_EQ(Monta(semSaldo, "16/02/2026").PodeCalcularFeraisColetivas(D("16/02/2026")),
              "Colaborador não possui saldo de férias nos períodos aquisitivos para as férias coletivas.");

    // stored: the proportional collective vacation of the seven-month employee
    Dados d;
    d.admissao = D("01/12/2025");
    d.ferias.push_back({D("01/12/2025"), 1, D("01/07/2026"), D("18/07/2026"), R("17,5"), R("0"), true});
    const auto periodos = Monta(d, "01/08/2026").FListaPerAquis;
    ASSERT_EQ(periodos.size(), 2u);
    EXPECT_EQ(periodos[0].FPerAquiFim.ToString(), "30/06/2026");
    EXPECT_EQ(periodos[0].FDiasDireitoFerPeriodo, R("17,5"));
    EXPECT_EQ(periodos[0].Saldo(), R("0"));
    EXPECT_EQ(periodos[1].FPerAquiIni.ToString(), "01/07/2026");
    EXPECT_EQ(periodos[1].FPerAquiFim.ToString(), "30/06/2027");
}

}  // namespace
}  // namespace
}  // namespace pm
