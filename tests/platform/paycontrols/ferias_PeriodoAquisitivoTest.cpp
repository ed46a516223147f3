#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculo_Fixture.h"
#include "platform/core/Error.h"
#include "platform/paycontrols/ferias/DiasDireitoFerias.h"
#include "platform/paycontrols/ferias/LeDadosPeriodoAquisitivo.h"
#include "platform/paycontrols/ferias/TPeriodoAquisitivo.h"
#include "statutory_OfficialTables.h"

namespace pm {
namespace local_platform_paycontrols_ferias_PeriodoAquisitivoTest {
namespace {

using test::R;
using Dados = TDadosPeriodoAquisitivo;
using Tipo = Dados::TipoAfastamento;

TDateTime_VEK D(const char* text) { return TDateTime_VEK::Parse(text); }

// `n` unjustified absences on consecutive days from `primeira`.
std::vector<TDateTime_VEK> Faltas(const char* primeira, int n) {
    std::vector<TDateTime_VEK> dias;
    for (int i = 0; i < n; ++i) dias.push_back(D(primeira).AddDays(i));
    return dias;
}

std::vector<TPerAqui> Monta(const Dados& dados, const char* visao) {
    TPeriodoAquisitivo builder;
    builder.FDataPagFer = D(visao);
    builder.Monta(dados);
    return builder.FListaPerAquis;
}

TEST(FeriasDireito, DaysOfRightByUnjustifiedAbsencesAtEveryEdgeOfArticle130) {
    const std::vector<std::pair<int, int>> cases = {{0, 30},  {5, 30},  {6, 24},  {14, 24}, {15, 18},
                                                    {23, 18}, {24, 12}, {32, 12}, {33, 0},  {200, 0}};
    for (const auto& [faltas, dias] : cases) EXPECT_EQ(DiasDireitoPorFaltas(faltas), dias) << faltas << " faltas";
}

// Admission mid-month: the period runs from the admission day to the eve of its anniversary, and
// only the absences inside it weigh on its right.
TEST(FeriasPeriodoAquisitivo, AbsencesOfThePeriodSetItsRightAndCanLoseIt) {
    struct Case {
        int faltas;
        const char* direito;
        bool perdido;
    };
    const std::vector<Case> cases = {{0, "30", false},  {5, "30", false},  {6, "24", false},  {14, "24", false},
                                     {15, "18", false}, {23, "18", false}, {24, "12", false}, {32, "12", false},
                                     {33, "0", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.faltas) + " faltas");
        Dados dados;
        dados.admissao = D("15/03/2025");
        dados.faltasNaoJustificadas = Faltas("02/06/2025", c.faltas);
        const std::vector<TPerAqui> lista = Monta(dados, "20/03/2026");
        ASSERT_EQ(lista.size(), 2u);
        const TPerAqui& p = lista[0];
        EXPECT_EQ(p.FPerAquiIni, D("15/03/2025"));
        EXPECT_EQ(p.FPerAquiFim, D("14/03/2026"));
        EXPECT_EQ(p.FPerConcessivoFim, D("14/03/2027"));
        EXPECT_TRUE(p.FCompleto);
        EXPECT_EQ(p.FDiasDireitoFerPeriodo, R(c.direito));
        EXPECT_EQ(p.FDiasDireitoFerPeriodo_Int, R(c.direito).IntegerPart());
        EXPECT_EQ(p.FFaltasPeriodo, Currency::FromInteger(c.faltas));
        EXPECT_EQ(p.FPerdeuPeriodoPorFaltas, c.perdido);
        EXPECT_EQ(p.Saldo(), R(c.direito));
        // the next period starts on the anniversary, open and untouched by those absences
        EXPECT_EQ(lista[1].FPerAquiIni, D("15/03/2026"));
        EXPECT_FALSE(lista[1].FCompleto);
        EXPECT_EQ(lista[1].FDiasDireitoFerPeriodo, R("30"));
    }
}

TEST(FeriasPeriodoAquisitivo, AnAbsenceBelongsToThePeriodOfItsDay) {
    Dados dados;
    dados.admissao = D("15/03/2025");
    // 5 absences up to the last day of the first period, then 6 from the first day of the second
    dados.faltasNaoJustificadas = Faltas("10/03/2026", 5);
    for (const TDateTime_VEK& d : Faltas("15/03/2026", 6)) dados.faltasNaoJustificadas.push_back(d);
    const std::vector<TPerAqui> lista = Monta(dados, "20/03/2027");
    ASSERT_EQ(lista.size(), 3u);
    EXPECT_EQ(lista[0].FDiasDireitoFerPeriodo, R("30"));
    EXPECT_EQ(lista[1].FDiasDireitoFerPeriodo, R("24"));
    EXPECT_EQ(lista[1].FPerAquiFim, D("14/03/2027"));
    EXPECT_EQ(lista[2].FPerAquiIni, D("15/03/2027"));
}

// Leaves that pass the limits of art. 133 inside one period lose it; the next period starts on
// the return (the day after the leave).
TEST(FeriasPeriodoAquisitivo, LeavesAboveTheLimitsLoseThePeriod) {
    struct Leave {
        Tipo tipo;
        const char* inicio;
        const char* fim;
    };
    struct Case {
        const char* nome;
        std::vector<Leave> afastamentos;
        bool perdido;
        const char* fimPrimeiro;   // end of the first period
        int diasPerda;
        const char* iniSegundo;    // start of the second period
    };
    const Tipo inss = Tipo::BeneficioPrevidenciario;
    const Tipo licenca = Tipo::LicencaRemunerada;
    const std::vector<Case> cases = {
        // 01/05 to 30/11/2024: 31+30+31+31+30+31+30 = 214 days
        {"7 meses de auxilio-doenca", {{inss, "01/05/2024", "30/11/2024"}}, true, "30/11/2024", 214, "01/12/2024"},
        // 31+30+31+31+30 + 27 = 180 days: not more than 6 months
        {"180 dias", {{inss, "01/05/2024", "27/10/2024"}}, false, "31/01/2025", 0, "01/02/2025"},
        {"181 dias", {{inss, "01/05/2024", "28/10/2024"}}, true, "28/10/2024", 181, "29/10/2024"},
        // discontinuous: 100 (01/03 to 08/06) + 81 (01/09 to 20/11) = 181
        {"descontinuos",
         {{inss, "01/03/2024", "08/06/2024"}, {inss, "01/09/2024", "20/11/2024"}},
         true, "20/11/2024", 181, "21/11/2024"},
        {"licenca de 30 dias", {{licenca, "01/06/2024", "30/06/2024"}}, false, "31/01/2025", 0, "01/02/2025"},
        {"licenca de 31 dias", {{licenca, "01/06/2024", "01/07/2024"}}, true, "01/07/2024", 31, "02/07/2024"},
        {"paralisacao de 31 dias",
         {{Tipo::ParalisacaoRemunerada, "01/06/2024", "01/07/2024"}}, true, "01/07/2024", 31, "02/07/2024"},
        {"outro afastamento", {{Tipo::Outro, "01/03/2024", "30/12/2024"}}, false, "31/01/2025", 0, "01/02/2025"},
        // 01/12/2024 to 30/06/2025: 62 days in the first period, 150 in the second: neither lost
        {"dividido entre periodos", {{inss, "01/12/2024", "30/06/2025"}}, false, "31/01/2025", 0, "01/02/2025"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        Dados dados;
        dados.admissao = D("01/02/2024");
        for (const Leave& l : c.afastamentos) dados.afastamentos.push_back({l.tipo, D(l.inicio), D(l.fim)});
        const std::vector<TPerAqui> lista = Monta(dados, "15/12/2025");
        ASSERT_GE(lista.size(), 2u);
        const TPerAqui& p = lista[0];
        EXPECT_EQ(p.FSituacaoFerias == TSituacaoFerias::tsfPerdaPeriodo, c.perdido);
        EXPECT_EQ(p.Perdido(), c.perdido);
        EXPECT_EQ(p.FPerAquiFim, D(c.fimPrimeiro));
        EXPECT_EQ(p.FTotDiasSitPerda, c.diasPerda);
        EXPECT_EQ(lista[1].FPerAquiIni, D(c.iniSegundo));
        EXPECT_EQ(lista[1].FSituacaoFerias, TSituacaoFerias::tsfNormal);
        if (c.perdido) {
            EXPECT_EQ(p.FDataPerdeSitIniAquis, "01/02/2024");
            EXPECT_EQ(p.FDataPerdeSitFimAquis, c.fimPrimeiro);
        }
    }
}

// Only the benefit's days count against the right (CLT art. 131 III and 133 IV): the employer's
// first 15 days of a sick leave are salary (Lei 8.213/1991 art. 60 § 3). Admitted on 01/02/2024,
// ill from 16/04/2024 (kind 1, motive 03), the benefit from 01/05/2024 as stored: the benefit to
// 27/10/2024 is 31+30+31+31+30 + 27 = 180 days, not more than 6 months, though the leave is 195
// days; to 28/10/2024, 181 days lose the first period at that day and the next starts on 29/10.
TEST(FeriasPeriodoAquisitivo, OnlyTheBenefitsDaysOfASickLeaveCountTowardsLosingThePeriod) {
    struct Case {
        const char* fim;
        bool perdido;
        const char* fimPrimeiro;
        int diasPerda;
    };
    const Case cases[] = {
        {"27/10/2024", false, "31/01/2025", 0},
        {"28/10/2024", true, "28/10/2024", 181},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fim);
        test::TestDatabase db(test::TestDatabase::Content::Seeded);
        TColaboradorContrato colaborador = test::FolhaNormalFixture::Colaborador(1, "3000,00");
        colaborador.admissao = D("01/02/2024");
        test::GravaColaborador(db, colaborador);
        db.Insert("KPX_EMP_TSITCOL", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDCODSIT", 1}, {"BDDATAINISEFIP", D("16/04/2024")},
                                      {"BDDATAINISIT", D("01/05/2024")}, {"BDDATAFIMSIT", D(c.fim)}});
        const std::vector<TPerAqui> lista = Monta(LeDadosPeriodoAquisitivo(db.Context(), 1, 1), "15/12/2025");
        ASSERT_GE(lista.size(), 2u);
        EXPECT_EQ(lista[0].Perdido(), c.perdido);
        EXPECT_EQ(lista[0].FPerAquiFim, D(c.fimPrimeiro));
        EXPECT_EQ(lista[0].FTotDiasSitPerda, c.diasPerda);
    }
}

TEST(FeriasPeriodoAquisitivo, NoNewPeriodWhileStillAwayAfterTheLoss) {
    Dados dados;
    dados.admissao = D("01/02/2024");
    dados.afastamentos.push_back({Tipo::BeneficioPrevidenciario, D("01/04/2024"), {}});
    const std::vector<TPerAqui> lista = Monta(dados, "15/12/2025");
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0].FSituacaoFerias, TSituacaoFerias::tsfPerdaPeriodo);
}

// The termination cuts the period: a twelfth for each month of service and for a last fraction
// of more than 14 days (art. 146), of the art. 130 right.
TEST(FeriasPeriodoAquisitivo, TerminationLeavesAProportionalRight) {
    struct Case {
        const char* admissao;
        const char* rescisao;
        int faltas;
        int periodos;
        int avos;             // of the last period
        const char* direito;  // of the last period
    };
    const std::vector<Case> cases = {
        {"15/03/2025", "20/10/2025", 0, 1, 7, "17,5"},  // 7 months + 6 days
        {"15/03/2025", "28/10/2025", 0, 1, 7, "17,5"},  // + 14 days: not a twelfth
        {"15/03/2025", "29/10/2025", 0, 1, 8, "20"},    // + 15 days: a twelfth
        {"15/03/2025", "14/04/2025", 0, 1, 1, "2,5"},   // one whole month
        {"15/03/2025", "20/10/2025", 6, 1, 7, "14"},    // 24 x 7/12
        {"15/03/2025", "29/10/2025", 15, 1, 8, "12"},   // 18 x 8/12
        {"01/02/2024", "10/05/2025", 0, 2, 3, "7,5"},   // after a complete period: 3 months + 10 days
        {"01/02/2024", "31/01/2025", 0, 1, 12, "30"},   // the last day of the period: complete
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.admissao) + " a " + c.rescisao);
        Dados dados;
        dados.admissao = D(c.admissao);
        dados.rescisao = D(c.rescisao);
        dados.faltasNaoJustificadas = Faltas(c.admissao, c.faltas);
        const std::vector<TPerAqui> lista = Monta(dados, "15/12/2026");
        ASSERT_EQ(lista.size(), static_cast<size_t>(c.periodos));
        const TPerAqui& p = lista.back();
        EXPECT_EQ(p.FAvos, c.avos);
        EXPECT_EQ(p.FDiasDireitoFerPeriodo, R(c.direito));
        EXPECT_EQ(p.FDiasDireitoFerPeriodo_Int, R(c.direito).IntegerPart());
        if (c.avos < 12) {
            EXPECT_TRUE(p.FProporcional);
            EXPECT_EQ(p.FPerAquiFim, D(c.rescisao));
        }
    }
}

// A transferred employee keeps the admission of the origin and the absences brought from it.
TEST(FeriasPeriodoAquisitivo, TransferKeepsTheRegisteredStartAndTheAbsencesOfTheOrigin) {
    Dados dados;
    dados.admissao = D("01/09/2025");            // admission in the company of destination
    dados.iniPerAquisCadastro = D("01/07/2024");  // the period start carried from the origin
    dados.faltasNaoJustificadas = Faltas("01/08/2024", 6);
    const std::vector<TPerAqui> lista = Monta(dados, "10/09/2025");
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_EQ(lista[0].FPerAquiIni, D("01/07/2024"));
    EXPECT_EQ(lista[0].FPerAquiIniCad, D("01/07/2024"));
    EXPECT_EQ(lista[0].FDiasDireitoFerPeriodo, R("24"));
    EXPECT_EQ(lista[1].FPerAquiIni, D("01/07/2025"));
}

// Stored vacations give days and abono, set the next code and the balances, and decide which
// period a new vacation comes from.
TEST(FeriasPeriodoAquisitivo, StoredVacationsSetBalancesCodesAndTheNextPeriod) {
    Dados dados;
    dados.admissao = D("01/02/2024");
    dados.ferias = {
        {D("01/02/2024"), 1, D("02/03/2025"), D("15/03/2025"), R("14"), R("0"), false},
        {D("01/02/2024"), 2, D("04/08/2025"), D("09/08/2025"), R("6"), R("0"), false},
    };
    TPeriodoAquisitivo builder;
    builder.FDataPagFer = D("01/12/2025");
    builder.Monta(dados);
    ASSERT_EQ(builder.FListaPerAquis.size(), 2u);
    const TPerAqui& p = builder.FListaPerAquis[0];
    EXPECT_EQ(p.FDiasFerias_Dado, R("20"));
    EXPECT_EQ(p.Saldo(), R("10"));
    EXPECT_EQ(p.FCodFerias, 3);
    EXPECT_EQ(p.FDataIniGozo, D("04/08/2025"));
    EXPECT_EQ(builder.GetNovoPeriodoAquisitivo(D("01/12/2025")), &p);
    EXPECT_EQ(builder.GetListaPerGozo(D("01/02/2024")), (std::vector<Currency>{R("14"), R("6")}));
    EXPECT_EQ(builder.GetListaPerGozo(D("01/02/2024"), 2), (std::vector<Currency>{R("14")}));
    EXPECT_EQ(builder.GetPeriodoAquisitivo(D("01/02/2025"), D("01/12/2025")), &builder.FListaPerAquis[1]);
    EXPECT_EQ(builder.GetPeriodoAquisitivo(D("01/02/2025"), D("31/01/2025")), nullptr);
    EXPECT_EQ(builder.GetPeriodoAquisitivo(D("02/02/2024"), D("01/12/2025")), nullptr);
    EXPECT_FALSE(builder.TemColetivasPeriodoAquisitivo(D("01/02/2024")));

    // the last 10 days as abono: the period is used up and a new vacation comes from the next
    dados.ferias.push_back({D("01/02/2024"), 3, {}, {}, R("0"), R("10"), true});
    builder.Monta(dados);
    EXPECT_EQ(builder.FListaPerAquis[0].Saldo(), R("0"));
    EXPECT_EQ(builder.FListaPerAquis[0].FDiasAbono_Dado, R("10"));
    EXPECT_EQ(builder.GetNovoPeriodoAquisitivo(D("01/12/2025")), &builder.FListaPerAquis[1]);
    EXPECT_EQ(builder.GetNovoPeriodoAquisitivo(D("31/01/2025")), nullptr);
    EXPECT_TRUE(builder.TemColetivasPeriodoAquisitivo(D("01/02/2024")));
}

TEST(FeriasPeriodoAquisitivo, AnotherStoredVacationMeetingTheRangeIsFound) {
    Dados dados;
    dados.admissao = D("01/02/2024");
    dados.ferias = {{D("01/02/2024"), 1, D("02/03/2025"), D("15/03/2025"), R("14"), R("0"), false}};
    TPeriodoAquisitivo builder;
    builder.FDataPagFer = D("01/12/2025");
    builder.Monta(dados);
    struct Case {
        int codigo;
        const char* inicio;
        const char* fim;
        bool encontra;
    };
    const std::vector<Case> cases = {
        {2, "16/03/2025", "30/03/2025", false},  // the day after
        {2, "15/03/2025", "30/03/2025", true},   // its last day
        {2, "20/02/2025", "02/03/2025", true},   // ends on its first day
        {2, "20/02/2025", "01/03/2025", false},
        {2, "10/03/2025", "", true},             // a single day inside
        {1, "10/03/2025", "20/03/2025", false},  // the vacation itself
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.inicio) + " a " + c.fim);
        const auto* f = builder.JaEstaDeFerias(D("01/02/2024"), c.codigo, D(c.inicio), D(c.fim));
        EXPECT_EQ(f != nullptr, c.encontra);
        if (f) {
            EXPECT_EQ(f->fimGozo, D("15/03/2025"));
        }
    }
}

TEST(FeriasPeriodoAquisitivo, UnionHolidaysPushTheEndIncludingThoseOfTheExtension) {
    struct Case {
        std::vector<const char*> feriados;
        const char* fim;
        int contados;
    };
    const std::vector<Case> cases = {
        {{}, "30/06/2026", 0},
        {{"31/05/2026", "01/07/2026"}, "30/06/2026", 0},   // outside the range
        {{"10/06/2026"}, "01/07/2026", 1},
        {{"10/06/2026", "01/07/2026"}, "02/07/2026", 2},   // the extension meets another
        {{"01/06/2026", "30/06/2026", "02/07/2026"}, "03/07/2026", 3},
    };
    for (const Case& c : cases) {
        std::vector<TDateTime_VEK> feriados;
        for (const char* f : c.feriados) feriados.push_back(D(f));
        TDateTime_VEK fim = D("30/06/2026");
        EXPECT_EQ(TPeriodoAquisitivo::AjustePeriodoFeriSind(D("01/06/2026"), fim, feriados), c.contados);
        EXPECT_EQ(fim, D(c.fim));
    }
}

TEST(FeriasPeriodoAquisitivo, WithoutDateOfViewOrAdmissionIsAFault) {
    Dados dados;
    TPeriodoAquisitivo builder;
    dados.admissao = D("01/02/2024");
    EXPECT_THROW(builder.Monta(dados), Error);
    builder.FDataPagFer = D("01/02/2024");
    dados.admissao = {};
    EXPECT_THROW(builder.Monta(dados), Error);
}

}  // namespace
}  // namespace
}  // namespace pm
