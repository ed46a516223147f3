// The complement texts printed under the lines of the termination receipt: the figures recorded
// from an employee's pay-item rows and the "*" words replaced by them, as one table of cases.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "termination/InterpretaComplemento.h"
#include "termination/TDadosComplementoRescisao.h"

namespace pm {
namespace local_termination_ComplementoRescisaoTest {
namespace {

using TLinha = TDadosComplementoRescisao::TLinhaVerba;
using TOpcoes = TDadosComplementoRescisao::TOpcoes;

// Figures are written as text with a decimal comma, so the cases use exact decimal values instead
// of binary floating point.
Currency V(const char* texto) { return Currency::Parse(texto); }

// A pay-item row of employee 7 of company 1 with the classes given.
TLinha Linha(int verba, int nivel3, int nivel4, const char* ref, int tipoRef = 2) {
    TLinha l;
    // Company 1 and employee 7 are also the key in the test's context; a row under another pair
    // would belong to someone else.
    l.empresa = 1;
    l.colaborador = 7;
    l.verba = verba;
    l.classeNivel3 = nivel3;
    l.classeNivel4 = nivel4;
    l.BDREFV = V(ref);
    l.BDTIPOREFVER = tipoRef;
    l.provento = V("100");
    // The night-hours case expects 202603, the year and month of this date.
    l.BDDATARESCISAO = TDateTime_VEK::FromYmd(2026, 3, 20);
    return l;
}

// A detail line of an acquisition period as the payroll stores it.
TDadosComplementoRescisao::TDetalhe Periodo(const char* inicio, const char* fim, const char* dias) {
    // The wording and the dd/mm/yyyy dates form the text from which the period is read, so they
    // must keep this shape.
    return {std::string("PER. AQUISITIVO: ") + inicio + " ATE " + fim, V(dias)};
}

// Gives consecutive days from the 1st of the month: Faltas(10, 9, 2025) is 1 to 10 September 2025.
// The count must not exceed the days of that month.
std::vector<TDateTime_VEK> Faltas(int quantas, int mes, int ano) {
    std::vector<TDateTime_VEK> dias;
    for (int d = 1; d <= quantas; ++d) dias.push_back(TDateTime_VEK::FromYmd(ano, mes, d));
    return dias;
}

// One row of the table: why it exists, what it records, the text to interpret and the text
// expected. The members are filled by position, so a case that sets the group key `chave` must
// also write the rounding flag before it.
struct Caso {
    const char* porque;
    std::function<void(TDadosComplementoRescisao&, TOpcoes&)> registra;
    const char* complemento;
    const char* esperado;
    bool arredondaAvos = false;
    int chave = 1;
    int verbaDaLinha = 0;
    std::vector<std::string> variaveis = VariaveisComplementoRescisao();
};

// GoogleTest finds this by argument lookup, so it must stay in Caso's namespace. A failure then
// shows the reason instead of the bytes of the struct.
void PrintTo(const Caso& c, std::ostream* os) { *os << c.porque; }

// As the receipt records a row of a group: the employee's other data and the group's line.
void DoGrupo(TDadosComplementoRescisao& d, const TOpcoes& o, const TLinha& l, int chave) {
    d.RegistraOutros(l, o);
    d.RegistraVerbaDoGrupo(l, chave);
}

class ComplementoRescisaoTest : public ::testing::TestWithParam<Caso> {};

// Each case runs with fresh figures and options, so none depends on another or on their order.
TEST_P(ComplementoRescisaoTest, TheTextPrinted) {
    const Caso& c = GetParam();
    TDadosComplementoRescisao dados;
    TOpcoes opcoes;
    opcoes.arredondarAvosFerias = c.arredondaAvos;
    // The case receives the options by reference and may change them before it records its rows,
    // as the vacation and night-hours cases do.
    c.registra(dados, opcoes);
    const TContextoComplemento contexto{dados, {1, 7, c.verbaDaLinha}, c.arredondaAvos};
    EXPECT_EQ(GetInterpretaComplemento(c.complemento, c.chave, c.verbaDaLinha, contexto, c.variaveis), c.esperado);
}

// The base figures many cases build on: DIASRESC is 20 - 3 = 17 and DIASLIQRESC is 20 - 3 - 1 =
// 16.
void Saldo(TDadosComplementoRescisao& d, const TOpcoes& o) {
    d.RegistraOutros(Linha(701, 254, 0, "20"), o);   // 20 days of salary balance
    d.RegistraOutros(Linha(801, 0, 30, "3"), o);     // 3 days of absence
    d.RegistraOutros(Linha(802, 0, 34, "1"), o);     // 1 day of rest lost by them
}

void FeriasProporcionais(TDadosComplementoRescisao& d, TOpcoes& o, bool semFaltas) {
    // Set before the row is recorded, because RegistraOutros receives the options along with it.
    o.avosFeriasSemFaltas = semFaltas;
    TLinha l = Linha(71000, 259, 0, "12,5");
    l.detalhes = {Periodo("01/06/2025", "31/05/2026", "15")};
    // All ten days fall inside the period above. Ten absences leave 24 of 30 days, so 15 days go
    // back to 15 x 30 / 24 = 18,75, which is 7,5 twelfths at 2,5 days each, or 8 rounded.
    l.faltas = Faltas(10, 9, 2025);
    d.RegistraOutros(l, o);
}

// Missing figures do not all print alike: depending on the macro the result is nothing, three or
// five blanks, an empty date mask or the bare name. The cases fix those exact widths, and the line
// break as "\r\n".
INSTANTIATE_TEST_SUITE_P(
    Casos, ComplementoRescisaoTest,
    ::testing::Values(
        Caso{"salary balance net of 3 absences and 1 rest day lost: 20 - 3 - 1 = 16 and 3 + 1 = 4", Saldo,
             "*DIASLIQRESC dias *QUEBRALINHA(líquido de *FALTAS_DSR /faltas e DSR)",
             "16 dias \r\n(líquido de 4 /faltas e DSR)"},
        Caso{"the balance without and with the rest days paid",
             [](auto& d, auto& o) {
                 Saldo(d, o);
                 // The 4 paid rest days raise 17 to 21, while DIASRESCSEMDSR stays at 17.
                 // DIASFALTASRESC is 20 + 4 = 24, with the absences not taken off.
                 d.RegistraOutros(Linha(502, 0, 22, "4"), o);
             },
             "*DIASRESC/*DIASRESCSEMDSR/*DIASDSR/*DIASFALTASRESC", "21/17/4/24"},
        Caso{"a name that begins another never cuts it, whatever the order of the list",
             [](auto& d, auto& o) {
                 // The list names the shorter macro first on purpose: replacing it blindly would
                 // turn the second word into "21SEMDSR".
                 Saldo(d, o);
                 d.RegistraOutros(Linha(502, 0, 22, "4"), o);
             },
             "*DIASRESC-*DIASRESCSEMDSR", "21-17", false, 1, 0, {"DIASRESC", "DIASRESCSEMDSR"}},
        Caso{"written in lower case the macro is still found", Saldo, "*diasresc dias", "17 dias"},
        Caso{"a name stored in lower case in the list is never found", Saldo, "*DIASRESC dias", "*DIASRESC dias", false, 1,
             0, {"diasresc"}},
        Caso{"a word outside the list keeps its asterisk; a listed name without command becomes its text", Saldo,
             "*NADA *OUTRO", "*NADA OUTRO", false, 1, 0, {"OUTRO"}},
        Caso{"an employee without figures gets the text as written",
             [](auto&, auto&) {}, "*DIASLIQRESC dias", "*DIASLIQRESC dias"},
        Caso{"hours absent converted by the daily hours (16 h / 8 h) and by 7,3333 h (22 h)",
             [](auto& d, auto& o) {
                 TLinha a = Linha(803, 0, 31, "16", 1);
                 a.BDHORASDIARIASCOL = V("8");
                 d.RegistraOutros(a, o);
                 // This row has no daily hours, so 7,3333 applies and 22 hours make 3 days. With
                 // 16 / 8 = 2 days above and the 1 day below, FALTAS_DSR2 is 6; FALTAS_DSR shows
                 // just the row given in days.
                 d.RegistraOutros(Linha(804, 0, 35, "22", 1), o);
                 d.RegistraOutros(Linha(801, 0, 30, "1"), o);
             },
             "*FALTAS_DSR2 / *FALTAS_DSR", "6 / 1"},
        Caso{"the night hours of the schedule in clock notation: 7,3333 h is 7:20",
             [](auto& d, auto& o) {
                 o.GetHorasNoturnas = [](int, int, int anoMes, bool) {
                     EXPECT_EQ(anoMes, 202603);
                     // These are decimal hours: 1,5 prints as 1:30, and 7,3333 as 7:20 because
                     // 0,3333 of 60 minutes rounds to 20.
                     return std::array<Currency, 3>{V("1,5"), V("0"), V("7,3333")};
                 };
                 TLinha n = Linha(240, 0, 9, "10");
                 n.BDPERCNOTURNOCOL = V("20");
                 d.RegistraOutros(n, o);
                 d.RegistraOutros(Linha(153, 0, 0, "7,2"), o);
             },
             "*QUEBRALINHA*HORASNOTURNAS Horas a *PERCNOTURNO % (*HORASNOTURNAS2, *HORASNOTURNASRV)",
             "\r\n7:20 Horas a 20,00 % (1:30, 7:20)"},
        Caso{"no night premium: blanks for the rate and nothing for the hours", Saldo, "[*HORASNOTURNAS][*PERCNOTURNO]",
             "[][     ]"},
        Caso{"11 twelfths and 45 days of maternity leave make 12",
             [](auto& d, auto& o) {
                 d.RegistraOutros(Linha(75000, 0, 817, "11"), o);
                 // 45 days hold one full month of 30, so 11 + 1 = 12.
                 d.RegistraOutros(Linha(75001, 0, 848, "45"), o);
             },
             "*AVOS13SAL/12 avos (*DIASMATEMP13SAL)", "12/12 avos (45)"},
        Caso{"12 twelfths and 60 days stay 12",
             [](auto& d, auto& o) {
                 d.RegistraOutros(Linha(75000, 0, 824, "12"), o);
                 // 60 days would add two months, but the total stops at 12 and does not reach 14.
                 d.RegistraOutros(Linha(75001, 0, 848, "60"), o);
             },
             "*AVOS13SAL", "12"},
        Caso{"10 twelfths and 29 days: the days do not make a month",
             [](auto& d, auto& o) {
                 d.RegistraOutros(Linha(75000, 0, 828, "10"), o);
                 // 29 days add nothing, which shows that part of a month is dropped and not
                 // rounded up.
                 d.RegistraOutros(Linha(75001, 0, 848, "29"), o);
             },
             "*AVOS13SAL", "10"},
        Caso{"15 days of vacation with 10 absences undo the reduction: 18,75 days, 7,5 twelfths",
             [](auto& d, auto& o) { FeriasProporcionais(d, o, true); }, "*AVOSFERPROP/12 avos", "7,5/12 avos"},
        Caso{"the same twelfths rounded", [](auto& d, auto& o) { FeriasProporcionais(d, o, true); }, "*AVOSFERPROP",
             "8", true},
        Caso{"without the option the reference gives the twelfths: 12,5 / 2,5",
             [](auto& d, auto& o) { FeriasProporcionais(d, o, false); }, "*AVOSFERPROP", "5,0"},
        Caso{"no proportional vacation: three blanks; none due: nothing", Saldo, "[*AVOSFERPROP][*AVOSFERVENC]", "[   ][]"},
        Caso{"a line without overtime row: three and five blanks",
             [](auto& d, auto& o) { Saldo(d, o); }, "[*QTDHE][*PERCHE]", "[   ][     ]", false, 7},
        Caso{"an overtime row at 0 %: five and three blanks",
             [](auto& d, auto& o) { DoGrupo(d, o, Linha(600, 0, 0, "0"), 7); }, "[*QTDHE][*PERCHE]", "[     ][   ]",
             false, 7, 600},
        Caso{"10 hours at 50 %",
             [](auto& d, auto& o) {
                 TLinha he = Linha(600, 11, 0, "10");
                 // The rate comes from this field and the quantity from the row's reference. They
                 // print differently: 10,00 with decimals, 50 without.
                 he.BDHEVER = V("50");
                 DoGrupo(d, o, he, 7);
             },
             "*QTDHE horas*QUEBRALINHAa *PERCHE%", "10,00 horas\r\na 50%", false, 7, 600},
        Caso{"two acquisition periods of the due vacation: the first start and the last end",
             [](auto& d, auto& o) {
                 TLinha f = Linha(73000, 270, 0, "30");
                 // The printed start is taken from the first period and the end from the second,
                 // so the two years read as one span, 2020-2022.
                 f.detalhes = {Periodo("01/03/2020", "28/02/2021", "30"), Periodo("01/03/2021", "28/02/2022", "30")};
                 DoGrupo(d, o, f, 17);
             },
             "*QUEBRALINHA*DATAAQUIINI a *DATAAQUIFIM (*ANOAQUIINI-*ANOAQUIFIM)",
             "\r\n01/03/2020 a 28/02/2022 (2020-2022)", false, 17},
        Caso{"no period for the line", Saldo, "*DATAAQUIINI a *DATAAQUIFIM *ANOAQUIINI", "    /  /     a     /  /     ANOAQUIINI",
             false, 17},
        Caso{"the reference of the pay item: hours in clock notation, days, or the group's last",
             [](auto& d, auto& o) {
                 Saldo(d, o);
                 TLinha h = Linha(600, 0, 0, "7,3", 1);
                 // With this flag the digits after the comma are minutes: 7,3 prints as 07:30,
                 // whereas 7,3 decimal hours would be 7:18.
                 h.BDREFHOREMP = "TRUE";
                 d.RegistraVerbaDoGrupo(h, 7);
                 // The rows under key 1 must not affect the line, which asks for key 7.
                 d.RegistraVerbaDoGrupo(Linha(701, 0, 0, "2,5"), 1);
                 d.RegistraVerbaDoGrupo(Linha(702, 0, 0, "0"), 1);
             },
             "*REFVER", "07:30", false, 7, 600},
        Caso{"a pay item of the group without reference of its own takes the group's last one",
             [](auto& d, auto& o) {
                 Saldo(d, o);
                 d.RegistraVerbaDoGrupo(Linha(701, 0, 0, "2,5"), 1);
                 // The zero reference comes last but does not replace 2,5. The line asks for pay
                 // item 999, which was never recorded, and so falls back to that group value.
                 d.RegistraVerbaDoGrupo(Linha(702, 0, 0, "0"), 1);
             },
             "*REFVER", "2,5", false, 1, 999},
        Caso{"rates of the unhealthy-work and hazard premiums",
             [](auto& d, auto& o) {
                 // The reference is 0 here, yet both rates must still be recorded, since they come
                 // from the employee's own fields.
                 TLinha l = Linha(202, 0, 0, "0");
                 l.BDPERCINSALUBCOL = V("40");
                 l.BDPERCPERICULCOL = V("30");
                 d.RegistraOutros(l, o);
             },
             "*QUEBRALINHA*PERCINSALUBRIDADE % *PERCPERICULOSIDADE %", "\r\n40,00 % 30,00 %"},
        Caso{"indemnified notice days and a medical certificate",
             [](auto& d, auto& o) {
                 Saldo(d, o);
                 d.RegistraOutros(Linha(70500, 256, 0, "33"), o);
                 // The 2 certificate days are added to the net balance: 20 - 3 - 1 + 2 = 18.
                 d.RegistraOutros(Linha(70600, 0, 954, "2"), o);
             },
             "*DIASAVIND/*DIASATESTADOINC/*DIASLIQRESC", "33/2/18"}));

// CLT art. 130: the days left after the absences, brought back to the days before the reduction.
TEST(FeriasSemFaltas, TheReductionForAbsencesIsUndoneAtEveryEdge) {
    // The pairs sit on both edges of each band: up to 5 absences leave 30 days, 6 to 14 leave 24,
    // 15 to 23 leave 18, 24 to 32 leave 12, and more leave none. Partial days scale by the same
    // ratio: 7 days with 20 absences give 7 x 30 / 18 = 11,67, rounded to two decimals.
    struct {
        const char* dias;
        int faltas;
        const char* antes;
    } casos[] = {{"30", 5, "30"},  {"24", 6, "30"},  {"24", 14, "30"}, {"18", 15, "30"}, {"18", 23, "30"},
                 {"12", 24, "30"}, {"12", 32, "30"}, {"12", 33, "0"},  {"15", 10, "18,75"}, {"7", 20, "11,67"}};
    for (const auto& c : casos)
        EXPECT_EQ(TDadosComplementoRescisao::DiasSemReducaoPorFaltas(V(c.dias), c.faltas), V(c.antes))
            << c.dias << " days, " << c.faltas << " absences";
}

TEST(FeriasSemFaltas, OnlyTheAbsencesInsideEachPeriodCount) {
    TLinha l = Linha(73000, 270, 0, "36");
    // The third detail is not an acquisition period, so its 99 days must not enter the sum.
    l.detalhes = {Periodo("01/03/2024", "28/02/2025", "24"), Periodo("01/03/2025", "28/02/2026", "12"),
                  {"FERIAS 2026", V("99")}};
    // 6 absences in the first period, 24 in the second, 3 outside both.
    l.faltas = Faltas(6, 6, 2024);
    for (auto d : Faltas(24, 5, 2025)) l.faltas.push_back(d);
    // Counted together, the absences would be 6 + 24 + 3 = 33, past the last band, and no days
    // would remain. The expected 24 twelfths therefore need each period to count its own.
    for (auto d : Faltas(3, 4, 2026)) l.faltas.push_back(d);
    TOpcoes opcoes;
    opcoes.avosFeriasSemFaltas = true;
    // 24 -> 30 days, 12 twelfths; 12 -> 30 days, 12 twelfths.
    EXPECT_EQ(TDadosComplementoRescisao::AvosFerias(l, opcoes), V("24"));
}

}  // namespace
}  // namespace
}  // namespace pm
