#include <gtest/gtest.h>

#include "platform/paycontrols/medias/TMedias.h"

namespace pm {
namespace local_platform_paycontrols_medias_MediasTest {
namespace {

Currency M(const char* texto) { return Currency::Parse(texto); }
TDateTime_VEK D(int a, int m, int d) { return TDateTime_VEK::FromYmd(a, m, d); }

constexpr int kHoras50 = 40, kNoturnas50 = 41, kComissoes = 70, kAdicional = 80;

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

// The items' averages add up to the whole sum divided once: 100,00 + 100,01 + 100,01 over 12 are
// 8,33 + 8,33 + 8,33 apart, 25,00 together: the last item takes the cent.
TEST(Medias, TheLastItemTakesWhatRoundingTheItemsApartLeft) {
    TEntradaMedias e = Empregado();
    e.verbas[kAdicional + 1] = {kAdicional + 1, "Prêmio", "Prêmio", "0.011.0.1.001", 9, M("0"), true, true};
    Folha(e, 202503, kComissoes, "0", "100,00");
    Folha(e, 202503, kAdicional, "0", "100,01");
    Folha(e, 202503, kAdicional + 1, "0", "100,01");
    TMedias m;
    m.SetEntrada(e);
    m.SetDataReferencia(D(2026, 4, 1));
    m.SetListaPeriodosAquisitivos({Periodo(D(2025, 3, 1))});
    m.Calcula({TTipoCalculoPeriodo::tcpFeriasVenc_Resc});
    const TPeriodo& p = Unico(m);
    EXPECT_EQ(p.GetSomaVerbas(), M("25,00"));
    ASSERT_EQ(p.VerbasMedias.size(), 3u);
    EXPECT_EQ(p.VerbasMedias[0].codigo, kAdicional);  // by the items' print order
    EXPECT_EQ(p.VerbasMedias[2].valor, M("8,34"));
}

}  // namespace
}  // namespace
}  // namespace pm
