#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Error.h"
#include "platform/paycontrols/rescisao/CalculaRescisao.h"
#include "platform/paycontrols/decimo/Calcula13Salario.h"
#include "platform/paycontrols/rescisao/RegrasRescisao.h"
#include "platform/paycontrols/rescisao/TRegrasMotivoRescisao.h"
#include "statutory_OfficialTables.h"

namespace pm {
namespace local_platform_paycontrols_rescisao_CalculaRescisaoTest {
namespace {

using test::R;

TDateTime_VEK D(const char* text) { return TDateTime_VEK::Parse(text); }

constexpr int kSemJustaCausa = 2;
constexpr int kJustaCausa = 1;
constexpr int kPedidoDemissao = 7;
constexpr int kTerminoPrazo = 6;
constexpr int kAntecipadaEmpregador = 3;
constexpr int kCulpaReciproca = 5;
constexpr int kAcordo = 33;

TTabelasRescisao Tabelas2026() {
    TTabelasRescisao t;
    t.inss = test::Inss2026();
    t.irrf = test::Irrf202505();
    t.irrf13 = test::Irrf202505();
    t.reducao = test::IrrfReduction2026();
    t.reducaoSeAplica = true;
    t.reducaoSeAplica13 = true;
    return t;
}

// A vacation of 30 days given in the acquisition period that starts on `iniPerAquis`.
TDadosPeriodoAquisitivo::FeriasDada Gozadas(const char* iniPerAquis, const char* iniGozo) {
    TDadosPeriodoAquisitivo::FeriasDada f;
    f.iniPerAquis = D(iniPerAquis);
    f.codigo = 1;
    f.iniGozo = D(iniGozo);
    f.fimGozo = f.iniGozo.AddDays(29);
    f.diasGozo = R("30");
    return f;
}

struct Item {
    TItemRescisao item;
    const char* referencia;
    const char* valor;
};

struct Caso {
    const char* nome;
    int motivo;
    TAvPResc aviso;
    const char* admissao;
    const char* rescisao;
    const char* salario;
    const char* diasIndenizados;
    std::vector<TDadosPeriodoAquisitivo::FeriasDada> dadas;
    const char* saldoFGTS;
    const char* multa;  // rate
    // expected
    int diasDireito;
    const char* projecao;
    const char* pagamento;
    std::vector<Item> verbas;  // every item, in order
    const char* baseInss;
    const char* baseIr;
    const char* baseInss13;
    const char* baseIr13;
    const char* baseFgts;  // month + notice
    const char* fgts;
    const char* fgts13;
    const char* baseGRRF;
    const char* multaFGTS;
    const char* liquido;
};

using I = TItemRescisao;

// Worked by hand from the 2026 tables (INSS bands 1.621,00 / 2.902,84 / 4.354,27 / 8.475,55 at
// 7,5 / 9 / 12 / 14 %; IRRF from 05/2025 with its simplified discount 607,20 and the 2026
// reduction on incomes up to 7.350,00). The balance of salary is by days of the commercial month,
// notice and vacation by remuneration / 30 x days, the 13th by twelfths; the indemnified notice
// is projected into 13th and vacation.
const std::vector<Caso> kCasos = {
    // 16/02/2024 to 15/09/2026: 2 full years, 36 days of notice, projected to 21/10/2026.
    // Balance 15/30 of 2.500,00 = 1.250,00; notice 36/30 = 3.000,00; 13th Jan-Oct (21 days of
    // October) 10/12 = 2.083,33. First period given; the second (16/02/2025) due, 30 days
    // 2.500,00 + 833,33; the third 16/02 to 21/10/2026 eight twelfths, 20 days: 1.666,67 + 555,56.
    // INSS 1.250,00 x 7,5 % = 93,75; INSS of the 13th 121,575 + 462,33 x 9 % = 163,18; no IRRF
    // (bases 1.156,25 and 1.920,15). FGTS 8 % of 1.250,00 + 3.000,00 = 340,00, of the 13th
    // 166,67; fine 40 % of 6.200,00 + 340,00 + 166,67 = 6.706,67: 2.682,67. Paid 25/09 (Friday).
    {"sem justa causa, 2 anos e 7 meses, aviso indenizado e férias vencidas", kSemJustaCausa,
     TAvPResc::aprIndenizado, "16/02/2024", "15/09/2026", "2.500,00", "36",
     {Gozadas("16/02/2024", "03/03/2025")}, "6.200,00", "40",
     36, "21/10/2026", "25/09/2026",
     {{I::SaldoSalario, "15", "1.250,00"},
      {I::AvisoIndenizado, "36", "3.000,00"},
      {I::Decimo13Proporcional, "10", "2.083,33"},
      {I::FeriasVencidas, "30", "2.500,00"},
      {I::TercoFeriasVencidas, "30", "833,33"},
      {I::FeriasProporcionais, "20", "1.666,67"},
      {I::TercoFeriasProporcionais, "20", "555,56"},
      {I::Inss, "0", "93,75"},
      {I::Inss13, "0", "163,18"}},
     "1.250,00", "1.156,25", "2.083,33", "1.920,15", "4.250,00", "340,00", "166,67", "6.706,67", "2.682,67",
     "11.631,96"},
    // 01/01 to 31/08/2026, the notice worked: the whole month 3.000,00; 13th 8/12 = 2.000,00;
    // vacation 8 twelfths, 20 days: 2.000,00 + 666,67. INSS 236,9406 + 97,16 x 12 % = 248,60;
    // IRRF: legal base 2.751,40 would withhold 24,20, the simplified one 2.392,80 is exempt.
    // INSS of the 13th 121,575 + 379,00 x 9 % = 155,69. No fine. Paid 10/09.
    {"pedido de demissão com 8 meses, aviso trabalhado", kPedidoDemissao, TAvPResc::aprTrabalhado,
     "01/01/2026", "31/08/2026", "3.000,00", "0", {}, "1.900,00", "0",
     30, "31/08/2026", "10/09/2026",
     {{I::SaldoSalario, "30", "3.000,00"},
      {I::Decimo13Proporcional, "8", "2.000,00"},
      {I::FeriasProporcionais, "20", "2.000,00"},
      {I::TercoFeriasProporcionais, "20", "666,67"},
      {I::Inss, "0", "248,60"},
      {I::Inss13, "0", "155,69"}},
     "3.000,00", "2.392,80", "2.000,00", "1.844,31", "3.000,00", "240,00", "160,00", "2.300,00", "0", "7.262,38"},
    // The same resignation without the notice: the 30 days the employee owed are deducted.
    {"pedido de demissão com 8 meses, aviso descontado", kPedidoDemissao, TAvPResc::aprDescontado,
     "01/01/2026", "31/08/2026", "3.000,00", "0", {}, "1.900,00", "0",
     30, "31/08/2026", "10/09/2026",
     {{I::SaldoSalario, "30", "3.000,00"},
      {I::Decimo13Proporcional, "8", "2.000,00"},
      {I::FeriasProporcionais, "20", "2.000,00"},
      {I::TercoFeriasProporcionais, "20", "666,67"},
      {I::AvisoDescontado, "30", "3.000,00"},
      {I::Inss, "0", "248,60"},
      {I::Inss13, "0", "155,69"}},
     "3.000,00", "2.392,80", "2.000,00", "1.844,31", "3.000,00", "240,00", "160,00", "2.300,00", "0", "4.262,38"},
    // Agreement of art. 484-A, 30/09/2024 to 30/09/2026 at 7.000,00: two years on the second
    // anniversary, 36 days of notice, half indemnified, 18 days = 4.200,00, projected to
    // 18/10/2026. 13th 10/12 = 5.833,33. Second period due (30 days, 7.000,00 + 2.333,33); the
    // third, 30/09 to 18/10/2026, one twelfth, 2,5 days = 583,33 + 194,44.
    // INSS 7.000,00: 411,1122 + 2.645,73 x 14 % = 781,51. IRRF: legal base 6.218,49 x 27,5 % -
    // 908,73 = 801,35 (the simplified one gives 849,29); reduction 978,62 - 0,133145 x 7.000,00 =
    // 46,61; withheld 754,74. INSS of the 13th 411,1122 + 1.479,06 x 14 % = 618,18; its IRRF on
    // 5.215,15: 525,44 less the reduction 978,62 - 0,133145 x 5.833,33 = 201,94: 323,50.
    // FGTS 8 % of 7.000,00 + 4.200,00 = 896,00, of the 13th 466,67; fine 20 % of 12.000,00 +
    // 896,00 + 466,67 = 13.362,67: 2.672,53. Paid 09/10, the Friday before the tenth day.
    {"acordo do art. 484-A", kAcordo, TAvPResc::aprIndenizado, "30/09/2024", "30/09/2026", "7.000,00", "18",
     {Gozadas("30/09/2024", "01/11/2025")}, "12.000,00", "20",
     36, "18/10/2026", "09/10/2026",
     {{I::SaldoSalario, "30", "7.000,00"},
      {I::AvisoIndenizado, "18", "4.200,00"},
      {I::Decimo13Proporcional, "10", "5.833,33"},
      {I::FeriasVencidas, "30", "7.000,00"},
      {I::TercoFeriasVencidas, "30", "2.333,33"},
      {I::FeriasProporcionais, "2,5", "583,33"},
      {I::TercoFeriasProporcionais, "2,5", "194,44"},
      {I::Inss, "0", "781,51"},
      {I::Inss13, "0", "618,18"},
      {I::Irrf, "27,5", "754,74"},
      {I::Irrf13, "27,5", "323,50"}},
     "7.000,00", "6.218,49", "5.833,33", "5.215,15", "11.200,00", "896,00", "466,67", "13.362,67", "2.672,53",
     "24.666,50"},
    // A 90-day trial contract, 01/06 to 29/08/2026 at 2.000,00: balance 29/30 = 1.933,33; 13th
    // 3/12 = 500,00; vacation 3 twelfths (29 days of August), 7,5 days = 500,00 + 166,67. INSS
    // 121,575 + 312,33 x 9 % = 149,68; of the 13th 37,50. FGTS 154,67 and 40,00; no fine.
    {"término do contrato de experiência de 90 dias", kTerminoPrazo, TAvPResc::aprSem_Data, "01/06/2026",
     "29/08/2026", "2.000,00", "0", {}, "0", "0",
     30, "29/08/2026", "08/09/2026",
     {{I::SaldoSalario, "29", "1.933,33"},
      {I::Decimo13Proporcional, "3", "500,00"},
      {I::FeriasProporcionais, "7,5", "500,00"},
      {I::TercoFeriasProporcionais, "7,5", "166,67"},
      {I::Inss, "0", "149,68"},
      {I::Inss13, "0", "37,50"}},
     "1.933,33", "1.783,65", "500,00", "462,50", "1.933,33", "154,67", "40,00", "194,67", "0", "2.912,82"},
};

TEntradaRescisao Entrada(const Caso& c) {
    TEntradaRescisao e;
    e.codMotESocial = c.motivo;
    e.tipoAviso = c.aviso;
    e.dataRescisao = D(c.rescisao);
    e.salarioMensal = R(c.salario);
    e.diasAvisoIndenizado = R(c.diasIndenizados);
    e.periodos.admissao = D(c.admissao);
    e.periodos.ferias = c.dadas;
    e.saldoFGTS = R(c.saldoFGTS);
    e.percMultaFGTS = R(c.multa);
    return e;
}

TEST(CalculaRescisao, WorkedCasesToTheCent) {
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.nome);
        const TResultadoRescisao r = CalculaRescisao(Entrada(c), Tabelas2026());
        ASSERT_TRUE(r.erros.empty()) << r.erros.front();
        EXPECT_EQ(r.diasAvisoDireito, c.diasDireito);
        EXPECT_EQ(r.projecaoAviso, D(c.projecao));
        EXPECT_EQ(r.dataPagamento, D(c.pagamento));
        ASSERT_EQ(r.verbas.size(), c.verbas.size());
        for (size_t i = 0; i < c.verbas.size(); ++i) {
            SCOPED_TRACE(r.verbas[i].descricao);
            EXPECT_EQ(r.verbas[i].item, c.verbas[i].item);
            EXPECT_EQ(r.verbas[i].referencia, R(c.verbas[i].referencia));
            EXPECT_EQ(r.verbas[i].valor, R(c.verbas[i].valor));
        }
        EXPECT_EQ(r.baseInss, R(c.baseInss));
        EXPECT_EQ(r.baseIr, R(c.baseIr));
        EXPECT_EQ(r.baseInss13, R(c.baseInss13));
        EXPECT_EQ(r.baseIr13, R(c.baseIr13));
        EXPECT_EQ(r.baseFgts + r.baseFgtsAviso, R(c.baseFgts));
        EXPECT_EQ(r.fgts + r.fgtsAviso, R(c.fgts));
        EXPECT_EQ(r.fgts13, R(c.fgts13));
        EXPECT_EQ(r.bases.GetBaseGRRF(), R(c.baseGRRF));
        EXPECT_EQ(r.multaFGTS, R(c.multaFGTS));
        EXPECT_EQ(r.liquido, R(c.liquido));
        EXPECT_EQ(r.proventos - r.descontos, r.liquido);
    }
}

// 13th and vacation follow the kind: none of them proportional with cause; half of them in a
// reciprocal fault, with half the notice; the early end of a fixed term pays or deducts half of
// the days it still had.
TEST(CalculaRescisao, KindsOfTerminationChangeWhatIsPaid) {
    TEntradaRescisao e;
    e.dataRescisao = D("15/09/2026");
    e.salarioMensal = R("2.500,00");
    e.periodos.admissao = D("16/02/2024");
    e.periodos.ferias = {Gozadas("16/02/2024", "03/03/2025")};

    e.codMotESocial = kJustaCausa;
    TResultadoRescisao r = CalculaRescisao(e, Tabelas2026());
    EXPECT_EQ(r.Verba(I::Decimo13Proporcional), nullptr);
    EXPECT_EQ(r.Verba(I::FeriasProporcionais), nullptr);
    ASSERT_NE(r.Verba(I::FeriasVencidas), nullptr);  // the due vacation is an acquired right
    EXPECT_EQ(r.Verba(I::FeriasVencidas)->valor, R("2.500,00"));

    // 36 days, half indemnified: 18 days = 1.500,00, projected to 03/10/2026; 13th Jan-Oct (3
    // days of October do not count) 9/12 halved = 937,50; vacation 16/02 to 03/10: 8 twelfths
    // (18 days after 15/09), 20 days halved = 10 days = 833,33.
    e.codMotESocial = kCulpaReciproca;
    e.tipoAviso = TAvPResc::aprIndenizado;
    const TRegrasMotivoRescisao& culpa = *RegrasMotivoRescisao(kCulpaReciproca);
    e.diasAvisoIndenizado = PropoeDiasAviso(culpa, e.tipoAviso, DiasAvisoPrevio(e.periodos.admissao, e.dataRescisao)).indenizados;
    r = CalculaRescisao(e, Tabelas2026());
    EXPECT_EQ(r.Verba(I::AvisoIndenizado)->valor, R("1.500,00"));
    EXPECT_EQ(r.projecaoAviso, D("03/10/2026"));
    EXPECT_EQ(r.Verba(I::Decimo13Proporcional)->valor, R("937,50"));
    EXPECT_EQ(r.Verba(I::FeriasProporcionais)->referencia, R("10"));
    EXPECT_EQ(r.Verba(I::FeriasProporcionais)->valor, R("833,33"));

    // A contract of 01/06 to 29/08/2026 ended on 31/07: 29 days left, 2.500,00 x 29 / 60 = 1.208,33.
    e.periodos = {};
    e.periodos.admissao = D("01/06/2026");
    e.dataRescisao = D("31/07/2026");
    e.fimContratoPrazo = D("29/08/2026");
    e.diasAvisoIndenizado = Currency();
    e.codMotESocial = kAntecipadaEmpregador;
    r = CalculaRescisao(e, Tabelas2026());
    ASSERT_NE(r.Verba(I::IndenizacaoArt479), nullptr);
    EXPECT_EQ(r.Verba(I::IndenizacaoArt479)->referencia, R("29"));
    EXPECT_EQ(r.Verba(I::IndenizacaoArt479)->valor, R("1.208,33"));
    EXPECT_EQ(r.baseInss, R("2.500,00"));  // the indemnity is outside the bases
    EXPECT_EQ(r.baseFgts, R("2.500,00"));
}

// A due vacation whose granting period ended before the termination is paid in double (art. 137),
// and the 13th advance paid in the year is deducted after taxing the whole 13th.
TEST(CalculaRescisao, DoubleVacationAndThe13thAdvance) {
    TEntradaRescisao e;
    e.codMotESocial = kSemJustaCausa;
    e.dataRescisao = D("30/04/2026");
    e.salarioMensal = R("3.000,00");
    e.periodos.admissao = D("01/03/2024");
    e.adiantamento13Pago = R("500,00");
    // the first period (01/03/2024) was never given: its granting ended on 28/02/2026
    const TResultadoRescisao r = CalculaRescisao(e, Tabelas2026());
    ASSERT_TRUE(r.erros.empty());
    ASSERT_NE(r.Verba(I::DobraFeriasVencidas), nullptr);
    EXPECT_EQ(r.Verba(I::DobraFeriasVencidas)->valor, R("3.000,00"));
    EXPECT_EQ(r.Verba(I::TercoDobraFeriasVencidas)->valor, R("1.000,00"));
    // the second (01/03/2025) was complete on 28/02/2026 and is due in single: one line of both
    // periods' 60 days
    int vencidas = 0;
    for (const TVerbaRescisao& v : r.verbas) vencidas += v.item == I::FeriasVencidas;
    ASSERT_EQ(vencidas, 1);
    EXPECT_EQ(r.Verba(I::FeriasVencidas)->referencia, R("60"));
    EXPECT_EQ(r.Verba(I::FeriasVencidas)->valor, R("6.000,00"));
    EXPECT_EQ(r.Verba(I::TercoFeriasVencidas)->valor, R("2.000,00"));
    // 13th Jan-Apr 4/12 = 1.000,00, its INSS on the whole of it
    EXPECT_EQ(r.baseInss13, R("1.000,00"));
    EXPECT_EQ(r.Verba(I::Adiantamento13)->valor, R("500,00"));
    EXPECT_TRUE(r.Verba(I::Adiantamento13)->desconto);
}

// Several periods paid on one line are one amount: the line's days at the remuneration, and its
// third, each rounded once, never the sum of each period's rounded share.
TEST(CalculaRescisao, AVacationLineOfSeveralPeriodsIsRoundedOnce) {
    TEntradaRescisao e;
    e.codMotESocial = kSemJustaCausa;
    e.dataRescisao = D("15/04/2026");
    e.salarioMensal = R("10.049,60");
    e.periodos.admissao = D("01/03/2023");
    // none given: the periods of 01/03/2023 and 01/03/2024 ended their granting before the
    // termination (28/02/2025 and 28/02/2026) and are due in double, the one of 01/03/2025 in single
    const TResultadoRescisao r = CalculaRescisao(e, Tabelas2026());
    ASSERT_TRUE(r.erros.empty());
    const struct {
        TItemRescisao item;
        const char *dias, *valor;
    } linhas[] = {
        // 10.049,60 x 90 / 30 = 30.148,80; its third 10.049,60 (three thirds of 3.349,8667 would
        // round to 3.349,87 each, 10.049,61)
        {I::FeriasVencidas, "90", "30.148,80"},
        {I::TercoFeriasVencidas, "90", "10.049,60"},
        // 10.049,60 x 60 / 30 = 20.099,20; its third 6.699,7333 -> 6.699,73 (not 2 x 3.349,87)
        {I::DobraFeriasVencidas, "60", "20.099,20"},
        {I::TercoDobraFeriasVencidas, "60", "6.699,73"},
    };
    for (const auto& l : linhas) {
        const TVerbaRescisao* v = r.Verba(l.item);
        ASSERT_NE(v, nullptr);
        SCOPED_TRACE(v->descricao);
        EXPECT_EQ(v->referencia, R(l.dias));
        EXPECT_EQ(v->valor, R(l.valor));
    }
}

TEST(CalculaRescisao, RefusesWhatCannotBeCalculated) {
    TEntradaRescisao e;
    e.codMotESocial = 99;
    e.dataRescisao = D("31/01/2026");
    e.salarioMensal = R("2.000,00");
    e.periodos.admissao = D("01/02/2026");
    TTabelasRescisao semTabelas;
    const TResultadoRescisao r = CalculaRescisao(e, semTabelas);
    EXPECT_EQ(r.erros, (std::vector<std::string>{
                           "O motivo de rescisão do eSocial 99 não tem regras de cálculo de rescisão.",
                           "A data da rescisão deve ser informada e não pode ser anterior à data de admissão.",
                           "Tabela de INSS não cadastrada para a competência da rescisão.",
                           "Tabela de IRRF não cadastrada para a data de pagamento da rescisão."}));
    EXPECT_TRUE(r.verbas.empty());
}

TEST(RegrasRescisao, NoticeDaysByFullYearsOfService) {
    struct {
        const char* admissao;
        const char* aviso;
        int dias;
    } const casos[] = {
        {"01/10/2024", "30/09/2025", 30},  // the day before the anniversary: the year not yet passed
        {"01/10/2024", "01/10/2025", 33},  // the anniversary: the first year counts
        {"16/02/2024", "15/09/2026", 36},
        {"01/01/2006", "31/12/2024", 84},  // 18 years
        {"01/01/2006", "01/01/2025", 87},  // 19 years
        {"01/01/2006", "01/01/2026", 90},
        {"01/01/1990", "31/12/2026", 90},  // never more than 90
    };
    for (const auto& c : casos) EXPECT_EQ(DiasAvisoPrevio(D(c.admissao), D(c.aviso)), c.dias) << c.admissao << " " << c.aviso;
}

TEST(RegrasRescisao, ProposedNoticeDaysByKind) {
    struct {
        int motivo;
        TAvPResc tipo;
        int direito;
        TDiasAviso dias;
    } const casos[] = {
        {kSemJustaCausa, TAvPResc::aprIndenizado, 36, {0, R("36")}},
        {kSemJustaCausa, TAvPResc::aprTrabalhado, 36, {30, R("6")}},  // the days beyond 30 indemnified
        {kSemJustaCausa, TAvPResc::aprDispensado, 36, {0, R("0")}},
        {kAcordo, TAvPResc::aprIndenizado, 39, {0, R("19,5")}},
        {kAcordo, TAvPResc::aprTrabalhado, 39, {30, R("4,5")}},
        {kPedidoDemissao, TAvPResc::aprTrabalhado, 30, {30, R("0")}},
        {kPedidoDemissao, TAvPResc::aprDescontado, 30, {0, R("0")}},
        {kJustaCausa, TAvPResc::aprIndenizado, 36, {0, R("0")}},
        {kTerminoPrazo, TAvPResc::aprSem_Data, 30, {0, R("0")}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(PropoeDiasAviso(*RegrasMotivoRescisao(c.motivo), c.tipo, c.direito), c.dias)
            << "motivo " << c.motivo << " aviso " << static_cast<int>(c.tipo);
}

// Ten days counted from the end of the contract; a last day off work moves the payment back.
TEST(RegrasRescisao, PaymentDateCalendar) {
    const std::vector<TDateTime_VEK> feriados = {D("12/10/2026"), D("02/11/2026"), D("25/12/2026"), D("01/01/2027")};
    struct {
        const char* rescisao;
        const char* pagamento;
    } const casos[] = {
        {"15/09/2026", "25/09/2026"},  // Friday
        {"16/09/2026", "25/09/2026"},  // the tenth day a Saturday
        {"17/09/2026", "25/09/2026"},  // a Sunday
        {"02/10/2026", "09/10/2026"},  // Monday 12/10 is a holiday, then the weekend
        {"21/12/2026", "31/12/2026"},  // across the end of the year
        {"22/12/2026", "31/12/2026"},  // 01/01/2027 a holiday
        {"19/02/2028", "29/02/2028"},  // leap year
        {"20/02/2027", "02/03/2027"},  // a common February
        {"31/01/2026", "10/02/2026"},
        {"23/10/2026", "30/10/2026"},  // 02/11 a Monday holiday, the weekend before
    };
    for (const auto& c : casos)
        EXPECT_EQ(DataPagamentoRescisao(D(c.rescisao), feriados), D(c.pagamento)) << c.rescisao;
}

// The twelfths a termination takes from the 13th-salary engine: a month of 15 days counts.
TEST(Decimo13Proporcional, TwelfthsOfTheYear) {
    struct {
        const char* admissao;
        const char* fim;
        int avos;
    } const casos[] = {
        {"01/03/2020", "14/01/2026", 0},  // 14 days of January
        {"01/03/2020", "15/01/2026", 1},
        {"01/03/2020", "31/12/2026", 12},
        {"17/03/2026", "30/06/2026", 4},  // 15 days of March count
        {"18/03/2026", "30/06/2026", 3},  // 14 do not
        {"01/06/2026", "29/08/2026", 3},
        {"01/06/2026", "14/08/2026", 2},
        {"20/08/2026", "03/09/2026", 0},  // neither month has 15 days
    };
    for (const auto& c : casos)
        EXPECT_EQ(Avos13Salario(D(c.fim).Year(), D(c.admissao), D(c.fim), {}, {}), c.avos) << c.admissao << " " << c.fim;
}

// A notice projected into January adds its twelfth of the next year to the whole year:
// 10/12/2026 + 39 days = 18/01/2027, 12 + 1 twelfths of 3.000,00 = 3.250,00.
TEST(CalculaRescisao, ANoticeProjectedIntoTheNextYearAddsItsTwelfths) {
    TEntradaRescisao e;
    e.codMotESocial = kSemJustaCausa;
    e.tipoAviso = TAvPResc::aprIndenizado;
    e.dataRescisao = D("10/12/2026");
    e.salarioMensal = R("3.000,00");
    e.periodos.admissao = D("01/03/2023");
    e.diasAvisoIndenizado = R("39");
    const TResultadoRescisao r = CalculaRescisao(e, Tabelas2026());
    ASSERT_TRUE(r.erros.empty()) << r.erros.front();
    EXPECT_EQ(r.projecaoAviso, D("18/01/2027"));
    EXPECT_EQ(r.avos13, 13);
    EXPECT_EQ(r.Verba(I::Decimo13Proporcional)->valor, R("3.250,00"));
}

}  // namespace
}  // namespace
}  // namespace pm
