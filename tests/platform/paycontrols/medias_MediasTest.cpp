#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "platform/paycontrols/medias/TMedias.h"

namespace pm {
namespace local_platform_paycontrols_medias_MediasTest {
namespace {

Currency M(const char* texto) { return Currency::Parse(texto); }
TDateTime_VEK D(int a, int m, int d) { return TDateTime_VEK::FromYmd(a, m, d); }

constexpr int kHoras50 = 40, kNoturnas50 = 41, kComissoes = 70, kDsrComissoes = 71, kAdicional = 80;

// An employee of 3.000,00 a month over 220 hours, with the marked items of the tests.
TEntradaMedias Empregado(int tipo = 0) {
    TEntradaMedias e;
    e.tipoColaborador = tipo;
    e.salarioMensal = M("3000,00");
    e.horasMensais = M("220");
    e.adicionalNoturno = M("20");
    e.verbas[kHoras50] = {kHoras50, "Horas extras 50%", "HE 50%", "0.006.0.0.001", 7, M("50"), true, true};
    e.verbas[kNoturnas50] = {kNoturnas50, "Horas extras noturnas 50%", "HE not.", "0.006.0.1.001", 8, M("50"), true, true};
    e.verbas[kComissoes] = {kComissoes, "Comissões", "Comissões", "0.010.0.0.001", 3, M("0"), true, true};
    e.verbas[kDsrComissoes] = {kDsrComissoes, "DSR sobre comissões", "DSR comissões", "0.005.0.1.001", 4, M("0"), true, true};
    e.verbas[kAdicional] = {kAdicional, "Adicional de função", "Ad. função", "0.011.0.0.001", 2, M("0"), true, true};
    return e;
}

void Folha(TEntradaMedias& e, int mes, int verba, const char* horas, const char* valor) {
    e.mesesComFolha.insert(mes);
    e.lancamentos.push_back({mes, verba, M(horas), Currency(), M(valor)});
}

TPerAqui Periodo(TDateTime_VEK ini, bool completo = true) {
    TPerAqui p;
    p.FPerAquiIni = ini;
    p.FPerAquiFim = ini.AddYears(1).AddDays(-1);
    p.FCompleto = completo;
    p.FPerConcessivoFim = ini.AddYears(2).AddDays(-1);
    return p;
}

const TPeriodo& Unico(const TMedias& m) {
    EXPECT_EQ(m.CalcPeriodos.Count(), 1);
    return m.CalcPeriodos.Items(0);
}

// Overtime at 50 % in 8 of the 12 months of the acquisition period, 10 hours each: 80 h / 12 at
// today's rate, 3.000,00 / 220 = 13,6364 x 1,5 = 20,4546; 20,4546 x 80 = 1.636,368 / 12 = 136,36.
TEST(Medias, VacationOvertimeIsAveragedInHoursAtTodaysRate) {
    TEntradaMedias e = Empregado();
    for (int mes : {202503, 202504, 202505, 202506, 202507, 202508, 202509, 202510, 202511, 202512, 202601, 202602})
        e.mesesComFolha.insert(mes);
    for (int mes : {202503, 202505, 202506, 202508, 202509, 202511, 202601, 202602}) Folha(e, mes, kHoras50, "10", "190,91");
    Folha(e, 202603, kHoras50, "50", "1000,00");  // after the period
    TMedias m;
    m.SetEntrada(e);
    m.SetDataReferencia(D(2026, 4, 1));
    m.SetListaPeriodosAquisitivos({Periodo(D(2025, 3, 1))});
    m.Calcula({TTipoCalculoPeriodo::tcpFeriasProp, TTipoCalculoPeriodo::tcpFeriasDobro, TTipoCalculoPeriodo::tcpFeriasVenc_Resc});
    const TPeriodo& p = Unico(m);
    EXPECT_EQ(p.TipoCalculoPeriodo, TTipoCalculoPeriodo::tcpFeriasVenc_Resc);
    EXPECT_EQ(p.CountAnoMes(), 12);
    EXPECT_EQ(p.GetDivisao(), 12);
    EXPECT_EQ(p.SalHoraHERelMedias(kHoras50), M("20,4546"));
    ASSERT_EQ(p.VerbasMedias.size(), 1u);
    EXPECT_EQ(p.VerbasMedias[0].referencia, M("6,6667"));
    EXPECT_EQ(p.VerbasMedias[0].valor, M("136,36"));
    EXPECT_EQ(p.GetSomaVerbas(), M("136,36"));
    EXPECT_EQ(m.GetSalHoraHEMedias(Currency()), M("13,6364"));
}

// Commissions (art. 142 § 3) are the 12 months before the concession, 06/2025 to 05/2026, not the
// acquisition period: 11 x 1.000,00 + 2.200,00 = 13.200,00 / 12 = 1.100,00.
TEST(Medias, CommissionsAreTheTwelveMonthsBeforeTheConcession) {
    TEntradaMedias e = Empregado(3);
    Folha(e, 202505, kComissoes, "0", "9999,00");
    for (int mes = 202506; mes <= 202512; ++mes) Folha(e, mes, kComissoes, "0", "1000,00");
    for (int mes = 202601; mes <= 202604; ++mes) Folha(e, mes, kComissoes, "0", "1000,00");
    Folha(e, 202605, kComissoes, "0", "2200,00");
    Folha(e, 202606, kComissoes, "0", "5000,00");
    TMedias m;
    m.SetEntrada(e);
    m.SetDataReferencia(D(2026, 6, 1));
    m.SetListaPeriodosAquisitivos({Periodo(D(2025, 3, 1))});
    m.Calcula({TTipoCalculoPeriodo::tcpFeriasVenc_Resc});
    const TPeriodo& p = Unico(m);
    EXPECT_EQ(p.GetAnoMesIndex(0).AnoMes, 202506);
    EXPECT_EQ(p.GetAnoMesIndex(11).AnoMes, 202605);
    EXPECT_EQ(p.GetSomaVerbas(), M("1100,00"));
}

// The 13th (Decreto 57.155/65 art. 2) of one admitted in March: payrolls from 03 to 11/2026, nine
// months worked; overtime at 50 % in 7 of them, 12 h each: 84 h x 20,4546 = 1.718,1864 / 9 = 190,91.
TEST(Medias, The13thIsTheVariablePayOfTheMonthsWorked) {
    TEntradaMedias e = Empregado();
    e.admissao = D(2026, 3, 2);
    for (int mes = 202603; mes <= 202611; ++mes) e.mesesComFolha.insert(mes);
    for (int mes : {202603, 202604, 202606, 202607, 202609, 202610, 202611}) Folha(e, mes, kHoras50, "12", "245,46");
    TMedias m;
    m.SetEntrada(e);
    m.SetDataReferencia(D(2026, 12, 31));
    m.Calcula({TTipoCalculoPeriodo::tcpDecimoTerc});
    const TPeriodo& p = Unico(m);
    EXPECT_EQ(p.CountAnoMes(), 11);  // January to November
    EXPECT_EQ(p.GetDivisao(), 9);
    EXPECT_EQ(p.GetTotalVerbas(), M("1718,1864"));
    EXPECT_EQ(p.GetSomaVerbas(), M("190,91"));
}

// A termination on 15/07/2026: the notice over the last 12 months of service (07/2025 to 06/2026,
// art. 487 § 3), the overdue and proportional vacation over their periods, the 13th over the year.
TEST(Medias, TerminationAveragesEachKindOverItsOwnMonths) {
    TEntradaMedias e = Empregado();
    for (int mes = 202501; mes <= 202607; ++mes) {
        if (mes % 100 > 12 || mes % 100 == 0) continue;
        e.mesesComFolha.insert(mes);
    }
    for (int mes = 202501; mes <= 202512; ++mes) Folha(e, mes, kAdicional, "0", "120,00");
    for (int mes = 202601; mes <= 202606; ++mes) Folha(e, mes, kAdicional, "0", "300,00");
    TMedias m;
    m.SetEntrada(e);
    m.SetDataRescisao(D(2026, 7, 15));
    m.RefRescisao = 202607;
    TPerAqui vencido = Periodo(D(2025, 2, 1));
    TPerAqui proporcional = Periodo(D(2026, 2, 1), false);
    proporcional.FProporcional = true;
    proporcional.FPerAquiFim = D(2026, 7, 15);
    m.SetListaPeriodosAquisitivosResc({vencido, proporcional});
    using T = TTipoCalculoPeriodo;
    m.Calcula({T::tcpFeriasProp_Resc, T::tcpFeriasVenc_Resc, T::tcpFeriasDobro_Resc, T::tcpAvisoPrevio, T::tcpDecimoTerc_Resc});
    // notice: 6 x 120 + 6 x 300 = 2.520,00 / 12 = 210,00
    EXPECT_EQ(m.GetMediaAvisoPrevio_Resc(0), M("210,00"));
    // overdue 02/2025 to 01/2026: 11 x 120 + 300 = 1.620,00 / 12 = 135,00
    EXPECT_EQ(m.GetMediaFeriasVencidas_Resc(0), M("135,00"));
    // proportional 02/2026 to 07/2026, six months: 5 x 300 + 0 = 1.500,00 / 6 = 250,00
    EXPECT_EQ(m.GetMediaFeriasProporcionais_Resc(0, false), M("250,00"));
    // 13th: January to June, six months worked: 1.800,00 / 6 = 300,00
    EXPECT_EQ(m.GetMedia13Salario_Resc(0, false), M("300,00"));
    EXPECT_EQ(m.GetMediaFeriasDobro_Resc(0), Currency());
}

// A sick leave from 10/05/2026 on averages: the 12 months before it, 05/2025 to 04/2026, over the
// ten months worked (admitted in 07/2025): 10 x 250,00 / 10 = 250,00.
TEST(Medias, ALeaveIsPaidOnTheTwelveMonthsBeforeIt) {
    TEntradaMedias e = Empregado();
    for (int mes : {202507, 202508, 202509, 202510, 202511, 202512, 202601, 202602, 202603, 202604})
        Folha(e, mes, kAdicional, "0", "250,00");
    Folha(e, 202605, kAdicional, "0", "999,00");
    TMedias m;
    m.SetEntrada(e);
    m.CalcPeriodos.ListaSit.push_back({12, "Auxílio-doença", TGrupoSituacao::gpsDoenca, D(2026, 5, 10)});
    m.Calcula({TTipoCalculoPeriodo::tcpSituacao});
    const TPeriodo& p = Unico(m);
    EXPECT_EQ(p.CodSit, 12);
    EXPECT_EQ(p.GetDivisao(), 10);
    EXPECT_EQ(m.GetMediaSituacao(TGrupoSituacao::gpsDoenca), M("250,00"));
    EXPECT_EQ(m.GetMediaSituacao(TGrupoSituacao::gpsMaternidade), Currency());
}

// Accruals: the vacation's over the 12 months before the accrual month, over twelve; the 13th's
// over the months worked of the year before the month.
TEST(Medias, AccrualsAverageTheirOwnMonths) {
    TEntradaMedias e = Empregado();
    for (int mes = 202510; mes <= 202512; ++mes) Folha(e, mes, kAdicional, "0", "400,00");
    for (int mes = 202601; mes <= 202604; ++mes) Folha(e, mes, kAdicional, "0", "100,00");
    TMedias m;
    m.SetEntrada(e);
    m.SetDataReferencia(D(2026, 5, 31));
    TPerAqui p = Periodo(D(2025, 10, 1), false);
    m.SetListaPeriodosAquisitivos({p});
    m.Calcula({TTipoCalculoPeriodo::tcpProvisaoFerias, TTipoCalculoPeriodo::tcpProvisao13});
    // vacation: 05/2025 to 04/2026: 1.200,00 + 400,00 = 1.600,00 / 12 = 133,33
    ASSERT_NE(m.CalcPeriodos.DoTipo(TTipoCalculoPeriodo::tcpProvisaoFerias), nullptr);
    EXPECT_EQ(m.CalcPeriodos.DoTipo(TTipoCalculoPeriodo::tcpProvisaoFerias)->GetSomaVerbas(), M("133,33"));
    // 13th: 01 to 04/2026, four months worked: 400,00 / 4 = 100,00
    ASSERT_NE(m.CalcPeriodos.DoTipo(TTipoCalculoPeriodo::tcpProvisao13), nullptr);
    EXPECT_EQ(m.CalcPeriodos.DoTipo(TTipoCalculoPeriodo::tcpProvisao13)->GetSomaVerbas(), M("100,00"));
}

// The hourly rates: night overtime 1,5 x 1,2 of the base (13,6364 x 1,8 = 24,5455); a special
// hourly employee's item at its own hourly salary (25,00 x 1,5 = 37,50), 10 h in each of 12
// months: 120 h x 37,50 / 12 = 375,00; a stored amount without hours counts as it is.
TEST(Medias, OvertimeRatesOfNightShiftAndSpecialHourlyEmployees) {
    TEntradaMedias e = Empregado();
    TMedias m;
    m.SetEntrada(e);
    EXPECT_EQ(m.SalHoraHE(e.verbas[kNoturnas50]), M("24,5455"));
    EXPECT_EQ(m.SalHoraHE(e.verbas[kHoras50]), M("20,4546"));

    TEntradaMedias h = Empregado(4);
    h.salarioHoraEspecial[kHoras50] = M("25,00");
    for (int mes = 202503; mes <= 202512; ++mes) Folha(h, mes, kHoras50, "10", "375,00");
    for (int mes : {202601, 202602}) Folha(h, mes, kHoras50, "10", "375,00");
    Folha(h, 202512, kNoturnas50, "0", "120,00");  // typed by amount alone
    TMedias especial;
    especial.SetEntrada(h);
    especial.SetDataReferencia(D(2026, 4, 1));
    especial.SetListaPeriodosAquisitivos({Periodo(D(2025, 3, 1))});
    especial.Calcula({TTipoCalculoPeriodo::tcpFeriasVenc_Resc});
    const TPeriodo& p = Unico(especial);
    EXPECT_EQ(p.SalHoraHERelMedias(kHoras50), M("37,5000"));
    ASSERT_NE(p.GetVerbaMedia(kHoras50), nullptr);
    EXPECT_EQ(p.GetVerbaMedia(kHoras50)->valor, M("375,00"));
    EXPECT_EQ(p.GetVerbaMedia(kNoturnas50)->valor, M("10,00"));
    EXPECT_EQ(especial.GetTodasAsVerbas(), (std::vector<int>{kHoras50, kNoturnas50}));
}

// Each item's average is its own total over the months, rounded once, and the average paid is the
// sum of those printed: no item takes the cent of another.
TEST(Medias, EachAverageIsItsTotalOverItsMonthsAndThePaidOneTheirSum) {
    struct Caso {
        const char* nome;
        TTipoCalculoPeriodo tipo;
        std::vector<std::tuple<int, int, const char*>> folhas;  // month, item, amount
        std::vector<std::pair<int, const char*>> medias;        // item, printed average
        const char* soma;
    };
    const Caso casos[] = {
        // a complete period over twelve: 100,00 / 12 = 8,3333 and 100,01 / 12 = 8,3342, each 8,33;
        // paid 24,99 (the whole 300,02 / 12 = 25,0017 would be 25,00)
        {"férias vencidas",
         TTipoCalculoPeriodo::tcpFeriasVenc_Resc,
         {{202503, kComissoes, "100,00"}, {202503, kAdicional, "100,01"}, {202503, kAdicional + 1, "100,01"}},
         {{kAdicional, "8,33"}, {kComissoes, "8,33"}, {kAdicional + 1, "8,33"}},
         "24,99"},
        // the 13th of one admitted on 02/09/2026 (29 days of September), three months worked:
        // commissions 400,00 + 400,01 + 400,01 = 1.200,02 / 3 = 400,0067 -> 400,01; their DSR 80,12 +
        // 80,13 + 80,13 = 240,38 / 3 = 80,1267 -> 80,13; paid 480,14 (the whole 1.440,40 / 3 =
        // 480,1333 would be 480,13 and leave the DSR 80,12)
        {"13º salário",
         TTipoCalculoPeriodo::tcpDecimoTerc,
         {{202609, kComissoes, "400,00"}, {202610, kComissoes, "400,01"}, {202611, kComissoes, "400,01"},
          {202609, kDsrComissoes, "80,12"}, {202610, kDsrComissoes, "80,13"}, {202611, kDsrComissoes, "80,13"}},
         {{kComissoes, "400,01"}, {kDsrComissoes, "80,13"}},
         "480,14"},
    };
    for (const Caso& c : casos) {
        TEntradaMedias e = Empregado();
        e.admissao = D(2026, 9, 2);
        e.verbas[kAdicional + 1] = {kAdicional + 1, "Prêmio", "Prêmio", "0.011.0.1.001", 9, M("0"), true, true};
        for (const auto& [mes, verba, valor] : c.folhas) Folha(e, mes, verba, "0", valor);
        TMedias m;
        m.SetEntrada(e);
        if (c.tipo == TTipoCalculoPeriodo::tcpDecimoTerc) {
            m.SetDataReferencia(D(2026, 12, 1));
        } else {
            m.SetDataReferencia(D(2026, 4, 1));
            m.SetListaPeriodosAquisitivos({Periodo(D(2025, 3, 1))});
        }
        m.Calcula({c.tipo});
        const TPeriodo& p = Unico(m);
        ASSERT_EQ(p.VerbasMedias.size(), c.medias.size()) << c.nome;
        for (size_t i = 0; i < c.medias.size(); ++i) {
            EXPECT_EQ(p.VerbasMedias[i].codigo, c.medias[i].first) << c.nome << ": by the items' print order";
            EXPECT_EQ(p.VerbasMedias[i].valor, M(c.medias[i].second)) << c.nome << ", " << c.medias[i].first;
        }
        EXPECT_EQ(p.GetSomaVerbas(), M(c.soma)) << c.nome;
    }
}

// A month counts among the months of an average, and its pay in their sum, with 15 days or more
// of the period in it (CLT art. 146 sole paragraph: a fraction above 14 days; for the 13th, Lei
// 4.090/62 art. 1 § 2: 15 days of work count a month). October pays the days from the start, the
// other months 300,00 each.
TEST(Medias, AMonthCountsFromFifteenDaysOfThePeriod) {
    struct Caso {
        const char* nome;
        TDateTime_VEK inicio;
        const char* outubro;
        int divisor;
        bool contaOutubro;
        const char* media;
    };
    // Proportional vacation of a termination on 31/03/2026, from the period's start to it:
    //   25/10: 7 days of October: November to March, 1.500,00 / 5 = 300,00 (not 1.570,00 / 6);
    //   18/10: 14 days: the same 5 months, 300,00; 17/10: 15 days, October counts: 1.650,00 / 6 = 275,00.
    const Caso ferias[] = {
        {"férias de 25/10", D(2025, 10, 25), "70,00", 5, false, "300,00"},
        {"férias de 18/10", D(2025, 10, 18), "140,00", 5, false, "300,00"},
        {"férias de 17/10", D(2025, 10, 17), "150,00", 6, true, "275,00"},
    };
    for (const Caso& c : ferias) {
        TEntradaMedias e = Empregado();
        e.admissao = c.inicio;
        Folha(e, 202510, kAdicional, "0", c.outubro);
        for (int mes : {202511, 202512, 202601, 202602, 202603}) Folha(e, mes, kAdicional, "0", "300,00");
        TPerAqui proporcional = Periodo(c.inicio, false);
        proporcional.FProporcional = true;
        proporcional.FPerAquiFim = D(2026, 3, 31);
        TMedias m;
        m.SetEntrada(e);
        m.SetDataRescisao(D(2026, 3, 31));
        m.RefRescisao = 202603;
        m.SetListaPeriodosAquisitivosResc({proporcional});
        m.Calcula({TTipoCalculoPeriodo::tcpFeriasProp_Resc});
        const TPeriodo& p = Unico(m);
        EXPECT_EQ(p.GetDivisao(), c.divisor) << c.nome;
        ASSERT_EQ(p.GetAnoMesIndex(0).AnoMes, 202510) << c.nome;
        EXPECT_EQ(p.GetAnoMesIndex(0).IncluiMes, c.contaOutubro) << c.nome;
        EXPECT_EQ(p.GetAnoMesIndex(0).IncluiMesSoma, c.contaOutubro) << c.nome;
        EXPECT_TRUE(p.GetAnoMesIndex(5).IncluiMes) << c.nome << ": March, whole to the termination";
        EXPECT_EQ(m.GetMediaFeriasProporcionais_Resc(0, false), M(c.media)) << c.nome;
    }
    // The 13th of 2026 of one admitted in October, payrolls of October and November:
    //   25/10 and 18/10: only November is a month worked: 300,00 / 1 (not 370,00 / 2 = 185,00);
    //   17/10: 450,00 / 2 = 225,00.
    const Caso decimo[] = {
        {"13º de 25/10", D(2026, 10, 25), "70,00", 1, false, "300,00"},
        {"13º de 18/10", D(2026, 10, 18), "140,00", 1, false, "300,00"},
        {"13º de 17/10", D(2026, 10, 17), "150,00", 2, true, "225,00"},
    };
    for (const Caso& c : decimo) {
        TEntradaMedias e = Empregado();
        e.admissao = c.inicio;
        Folha(e, 202610, kAdicional, "0", c.outubro);
        Folha(e, 202611, kAdicional, "0", "300,00");
        TMedias m;
        m.SetEntrada(e);
        m.SetDataReferencia(D(2026, 12, 1));
        m.Calcula({TTipoCalculoPeriodo::tcpDecimoTerc});
        const TPeriodo& p = Unico(m);
        EXPECT_EQ(p.GetDivisao(), c.divisor) << c.nome;
        ASSERT_EQ(p.GetAnoMesIndex(9).AnoMes, 202610) << c.nome;
        EXPECT_EQ(p.GetAnoMesIndex(9).IncluiMes, c.contaOutubro) << c.nome;
        EXPECT_EQ(p.GetSomaVerbas(), M(c.media)) << c.nome;
    }
}

}  // namespace
}  // namespace
}  // namespace pm
