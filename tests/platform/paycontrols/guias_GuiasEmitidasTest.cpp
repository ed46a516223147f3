// The guides issued from stored payrolls, by hand from the 2026 tables: INSS bands up to 1.621,00
// (7,5 %) / 2.902,84 (9 %) / 4.354,27 (12 %) / 8.475,55 (14 %), salário-família 67,54 a child,
// partners' pro-labore 11 %, RAT 2 % x FAP 1,2 = 2,4 %, FPAS 515 other entities 5,8 %.
#include <gtest/gtest.h>

#include "calculo_Fixture.h"
#include "platform/core/Error.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/guias/TCarneGPSEmitidosFolhaMGR.h"
#include "platform/paycontrols/guias/TDarfEmitidosFolhaIRRFMGR.h"
#include "platform/paycontrols/guias/TDarfEmitidosFolhaPISMGR.h"
#include "platform/paycontrols/guias/TGPSEmitidosFolhaVEKMGR.h"
#include "platform/paycontrols/guias/TGPSFunRuralEmitidosMGR.h"
#include "platform/paycontrols/guias/TGuiaEmitidaGRCSColaboradoresMGR.h"
#include "platform/paycontrols/guias/TGuiaEmitidaGRCSPatronalMGR.h"
#include "platform/staff/events/TUltimoDiaUtilAte.h"

namespace pm::test {
namespace local_platform_paycontrols_guias_GuiasEmitidasTest {
namespace {

// Checks the guides issued from stored payrolls against amounts worked out by hand. The first two
// tests call free rule functions without a database: rates, bands, rounding, retention and legal
// due dates. The others insert companies, payrolls, invoices and rates into a test database and
// run one manager per kind of guide over them. Calcular builds the guides for a filter, Gravar
// stores the result of the latest Calcular, and Emitidas reads stored guides back. A later month
// depends on what was stored before it, for small amounts carried forward and for compensation
// already used, so the order of inserts, Calcular and Gravar inside a test is part of the case.
TDateTime_VEK D(const char* texto) { return TDateTime_VEK::Parse(texto); }

TEST(RegrasGuiasMensais, StatutoryAmountsByHand) {
    // One day's pay: 1.621,00 / 30 = 54,0333; 3.000,00 / 30 = 100,00; 2.000,00 / 30 = 66,6667.
    EXPECT_EQ(ContribuicaoSindicalEmpregado(M("1621,00")), M("54,03"));
    // An exact division between two that round: 54,0333 goes down to 54,03 and 66,6667 goes up to
    // 66,67.
    EXPECT_EQ(ContribuicaoSindicalEmpregado(M("3000,00")), M("100,00"));
    EXPECT_EQ(ContribuicaoSindicalEmpregado(M("2000,00")), M("66,67"));
    // The employer's bands: a fixed minimum, then capital x rate + the band's amount.
    const std::vector<TFaixaContribuicaoSindical> faixas = {
        {M("0,01"), M("38325,00"), M("0"), M("306,60")},
        {M("38325,01"), M("76650,00"), M("0,8"), M("0")},
        {M("76650,01"), M("766500,00"), M("0,2"), M("460,00")},
        {M("766500,01"), M("0"), M("0,1"), M("1226,40")},
    };
    // Amounts are kept as text so that M parses them in the same notation as the tables, and so
    // that a failure can print the capital as written.
    struct Caso {
        const char* capital;
        const char* contribuicao;
    };
    // The cases sit on the band edges. 38.325,01 x 0,8 % = 306,60008, so the second band starts
    // where the fixed minimum ends. 500.000,00 x 0,2 % = 1.000,00 + 460,00 = 1.460,00. In the last
    // band an upper limit of zero means no limit: 1.000.000,00 x 0,1 % + 1.226,40 = 2.226,40. A
    // capital of zero owes nothing, not the minimum of 306,60.
    for (const Caso& c : {Caso{"20000,00", "306,60"}, {"38325,00", "306,60"}, {"38325,01", "306,60"}, {"50000,00", "400,00"},
                          {"500000,00", "1460,00"}, {"1000000,00", "2226,40"}, {"0", "0"}})
        EXPECT_EQ(ContribuicaoSindicalPatronal(M(c.capital), faixas), M(c.contribuicao)) << c.capital;
    // PIS: 1 % of 3.400,00; 1 % of 1.234,56 = 12,3456.
    EXPECT_EQ(PisFolhaPagamento(M("3400,00")), M("34,00"));
    // The amount is rounded to the nearest cent, not cut: 12,3456 cut would give 12,34.
    EXPECT_EQ(PisFolhaPagamento(M("1234,56")), M("12,35"));
    // The same two codes decide in the PIS test which company gets a guide and which is reported
    // instead.
    EXPECT_TRUE(NaturezaSemFinsLucrativos(3999));
    EXPECT_FALSE(NaturezaSemFinsLucrativos(2062));
    // Retention beyond the social-security field is left over; the compensation keeps its limit.
    const TDeducaoGPS d = DeduzRetencao(M("1000,00"), M("1200,00"));
    EXPECT_EQ(d.retencao, M("1000,00"));
    EXPECT_EQ(d.retencaoExcedente, M("200,00"));
    // The balance stops at zero; the 200,00 that did not fit appears in the excess and not as a
    // negative balance.
    EXPECT_EQ(d.saldo, M("0"));
    // The arguments are the balance after retention, the field before retention, the credit still
    // available and the percentage limit. The result is the smallest of the balance, the credit
    // and the percentage of the whole field: 3.663,43 x 30 % = 1.099,029, cut to 1.099,02.
    EXPECT_EQ(ParcelaCompensacao(M("2563,43"), M("3663,43"), M("2000,00"), M("30")), M("1099,02"));
    // The same limit of 1.099,02, but the credit ends first, so all of its 500,00 is used.
    EXPECT_EQ(ParcelaCompensacao(M("2563,43"), M("3663,43"), M("500,00"), M("30")), M("500,00"));
    // A percentage of zero means that no percentage limit applies, not a limit of zero. The
    // balance of 100,00 then cuts the credit of 500,00.
    EXPECT_EQ(ParcelaCompensacao(M("100,00"), M("3663,43"), M("500,00"), M("0")), M("100,00"));
    // A service provider's invoice: 11 %, none below R$ 10,00 (90,90 gives 9,999; 90,91 gives 10,0001).
    struct Nota {
        const char *valor, *retencao;
    };
    // 90,90 gives 9,999, which would round to 10,00, so the minimum must not be tested on an
    // amount already rounded to the cent. 2.345,67 x 11 % = 258,0237 and 12.345,68 x 11 % =
    // 1.358,0248 both end in 02.
    for (const Nota& n : {Nota{"90,90", "0"}, {"90,91", "10,00"}, {"1000,00", "110,00"}, {"2345,67", "258,02"},
                          {"12345,68", "1358,02"}, {"0", "0"}})
        EXPECT_EQ(RetencaoNotaServico(M(n.valor)), M(n.retencao)) << n.valor;
}

// These are the dates before any move for weekends or holidays: 25/04/2026 and 31/01/2026 are
// Saturdays and are still expected here. The last test of the file covers the move to a working
// day.
TEST(RegrasGuiasMensais, LegalDueDates) {
    struct Caso {
        TTipoGuiaEmitida tipo;
        // Year and month as yyyymm. Month 13 stands for the thirteenth salary, whose guide falls
        // due in December of the same year and not in the month after.
        int referencia;
        // Asks for the postponed dates of 2020. April 2020 is due on 23/10/2020 with it and on
        // 25/05/2020 without it; June 2020 gives the ordinary date even with it.
        bool prorroga;
        const char* vencimento;
    };
    // Most kinds fall due in the month after the reference, so December has to roll into the next
    // year: 202612 gives 20/01/2027. The employees' GRCS takes the last day of the following
    // month, the employer's the last day of the reference month itself.
    const Caso casos[] = {
        {TTipoGuiaEmitida::GPSFolha, 202603, false, "20/04/2026"},
        {TTipoGuiaEmitida::GPSFolha, 202612, false, "20/01/2027"},
        {TTipoGuiaEmitida::GPS13Salario, 202613, false, "20/12/2026"},
        {TTipoGuiaEmitida::DarfIRRF, 202603, false, "20/04/2026"},
        {TTipoGuiaEmitida::DarfPIS, 202603, false, "25/04/2026"},
        {TTipoGuiaEmitida::DarfPIS, 202003, true, "25/08/2020"},
        {TTipoGuiaEmitida::DarfPIS, 202004, true, "23/10/2020"},
        {TTipoGuiaEmitida::DarfPIS, 202005, true, "25/11/2020"},
        {TTipoGuiaEmitida::DarfPIS, 202006, true, "25/07/2020"},  // no postponement granted
        {TTipoGuiaEmitida::DarfPIS, 202004, false, "25/05/2020"},
        {TTipoGuiaEmitida::GRCSColaboradores, 202603, false, "30/04/2026"},
        {TTipoGuiaEmitida::GRCSPatronal, 202601, false, "31/01/2026"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(VencimentoLegalGuia(c.tipo, c.referencia, c.prorroga), D(c.vencimento)) << c.referencia;
}

// A company's month as the payroll stores it, with its rates as data of the competence.
class GuiasEmitidas : public ::testing::Test {
protected:
    // Adds the FPAS row to the seeded content. Empresa points to it through BDCODFPASTERC = 1, and
    // the 5,8 % of other entities in the GPS tests comes from it.
    GuiasEmitidas() : db(TestDatabase::Content::Seeded) {
        db.Insert("KPX_BASE_TFPAS_TERCEIROS", {{"BDCODFPASTERC", 1}, {"BDFPAS", 515}, {"BDCODTERC", "0115"}, {"BDALIQTERC", M("5,8")}});
    }
    // Registers a company together with its GPS rates, valid from 01/2026 and so before the months
    // calculated in the tests. RAT and FAP are stored apart; their product, 2 x 1,2, is the 2,4 %
    // of the worked sums. Tests that need no GPS rates call EmpresaDeTeste alone.
    void Empresa(int empresa) {
        EmpresaDeTeste(db, empresa, "Empresa " + std::to_string(empresa));
        db.Insert("KPXF_BASE_TEMPGPS", {{"BDCODEMP", empresa}, {"BDREFEMP", 202601}, {"BDCODFPASTERC", 1}, {"BDFAP", M("1,2")},
                                        {"BDALIQRAT", M("2")}});
    }
    // Stores one month's payroll of a person and the eSocial category. The one base fills the
    // salary, INSS and FGTS columns without a ceiling, and the INSS withheld is given by the
    // caller, not calculated. Maternity pay is part of the base and is also stated separately, so
    // that a guide can take it out again.
    void Pessoa(int empresa, int codigo, int categoria, int referencia, const char* base, const char* inss, const char* salfam = "0",
                const char* salmat = "0") {
        db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", empresa}, {"BDCODCOL", codigo}, {"BDREFFN", referencia},
                                            {"BDSALBASEFN", M(base)}, {"BDBINSSFN", M(base)}, {"BDINSSFN", M(inss)},
                                            {"BDBFGTSFN", M(base)}, {"BDSALFAMFN", M(salfam)}, {"BDSALMATEMPFN", M(salmat)}});
        Categoria(empresa, codigo, categoria);
    }
    // Updates or inserts, because Pessoa runs again for the same employee in a later month. The
    // category row is keyed by the fixed reference 202001, so a plain insert would repeat the same
    // company, employee and reference.
    void Categoria(int empresa, int codigo, int categoria) {
        db.Execute("update or insert into KPXF_EMP_TCOLCON_FGTSGPS (BDCODEMP, BDCODCOL, BDREFCOL, BDCATEGORIAESOCIAL) values "
                   "(?, ?, 202001, ?) matching (BDCODEMP, BDCODCOL, BDREFCOL)",
                   {empresa, codigo, categoria});
    }
    // The month of the worked cases, 03/2026 of company 1: minimum wage with a child (INSS
    // 121,58), 3.000,00 (121,575 + 115,3656 + 11,6592 = 248,60), above the ceiling at 10.000,00
    // (988,09), an apprentice at 1.000,00 (75,00), maternity pay of 3.000,00 paid by the company
    // (248,60) and a partner's pro-labore of 5.000,00 (550,00).
    void MesDosCasos() {
        // Withheld in all: 121,58 + 248,60 + 988,09 + 75,00 + 248,60 = 1.681,87 from employees,
        // plus 550,00 from the partner = 2.231,87.
        Empresa(1);
        Pessoa(1, 1, 101, 202603, "1621,00", "121,58", "67,54");
        Pessoa(1, 2, 101, 202603, "3000,00", "248,60");
        Pessoa(1, 3, 101, 202603, "10000,00", "988,09");
        Pessoa(1, 4, 103, 202603, "1000,00", "75,00");
        // The family allowance has to be written as "0" to reach the maternity argument. The whole
        // base is maternity pay, so this person adds 248,60 withheld but nothing to the employer's
        // bases.
        Pessoa(1, 5, 101, 202603, "3000,00", "248,60", "0", "3000,00");
        // Category 722 goes to the contributors' base: the 5.000,00 count for the company's 20 %
        // but not for the RAT or the other entities.
        Pessoa(1, 6, 722, 202603, "5000,00", "550,00");
    }
    // Type 1 is the normal payroll, 4 the thirteenth, 5 its complement and 0 no restriction by
    // payroll type. The other fields keep their defaults, so without a list of companies a
    // calculation can return guides of several.
    TFiltroGuia Filtro(int referencia, int tipo = 1) {
        TFiltroGuia f;
        f.referencia = referencia;
        f.tipoCalculo = tipo;
        return f;
    }
    // googletest builds a new fixture object for each test, so the constructor's row is inserted
    // each time and company numbers are used again from test to test.
    TestDatabase db;
};

// Follows one credit through two months: March uses part of it and is stored, April takes from the
// rest, and March calculated again must still give its first result.
TEST_F(GuiasEmitidas, MonthGpsLessRetentionAndCompensationByHand) {
    MesDosCasos();
    // An invoice of 10.000,00 with 11 % retained, and an excess of 2.000,00 of 01/2026 compensated
    // from 03 to 05/2026 at most 30 % of each guide.
    db.Insert("KPXF_EMP_TNOTASFISCAIS", {{"BDCODEMP", 1}, {"BDCHAVE", 1}, {"BDREFNF", 202603}, {"BDVALNF", M("10000,00")},
                                         {"BDPERCRETENCAONF", M("11")}, {"BDVALDESCNF", M("1100,00")}});
    db.Insert("KPXF_EMP_TLANCCOMPGPS", {{"BDCODEMP", 1}, {"BDCHAVE", 1}, {"BDREFCGPS", 202601}, {"BDREFINICGPS", 202603},
                                    {"BDREFFIMCGPS", 202605}, {"BDPERCGPS", M("30")}, {"BDVALDESCCGPS", M("2000,00")}});
    auto gps = TGPSEmitidosFolhaVEKMGR::CreateMGR(db.Context(), nullptr, false);
    const auto& guias = gps->Calcular(Filtro(202603));
    ASSERT_EQ(guias.size(), 1u);
    const TGuiaEmitida& g = guias[0];
    // Employees' base 18.621,00 less the maternity pay = 15.621,00; contributors 5.000,00.
    // Withheld 2.231,87; 20 % of 20.621,00 = 4.124,20; 2,4 % of 15.621,00 = 374,904; 5,8 % = 906,018.
    // 2.231,87 + 4.124,20 + 374,90 + 906,02 - 67,54 - 3.000,00 = 4.569,45: INSS 3.663,43 + 906,02.
    EXPECT_EQ(g.codigoReceita, "2100");
    // 15.621,00 x 5,8 % = 906,018. This part stays whole: retention and compensation reduce the
    // INSS field alone.
    EXPECT_EQ(g.outrasEntidades, M("906,02"));
    EXPECT_EQ(g.retencao, M("1100,00"));
    // 30 % of 3.663,43 = 1.099,029, cut to 1.099,02.
    EXPECT_EQ(g.compensacao, M("1099,02"));
    // The INSS field after both deductions: 3.663,43 - 1.100,00 - 1.099,02 = 1.464,41. With the
    // other entities' 906,02 the total is 2.370,43.
    EXPECT_EQ(g.valor, M("3663,43") - M("1100,00") - M("1099,02"));
    EXPECT_EQ(g.total, M("2370,43"));
    EXPECT_EQ(g.vencimento, D("20/04/2026"));
    // A GPS carries the first day of its month as period, while the IRRF DARF further down carries
    // the last.
    EXPECT_EQ(g.periodo, D("01/03/2026"));
    EXPECT_FALSE(g.abaixoMinimo);
    EXPECT_EQ(g.identificador, "61198101000103");
    // Storing also writes the compensation history that the query below reads. April's credit
    // depends on it.
    gps->Gravar();
    // Read back; the compensation is in the month's history, and April has the rest of it.
    const auto lidas = gps->Emitidas(1, 202603, TTipoGuiaEmitida::GPSFolha);
    ASSERT_EQ(lidas.size(), 1u);
    EXPECT_EQ(lidas[0].total, M("2370,43"));
    EXPECT_EQ(lidas[0].compensacao, M("1099,02"));
    Transaction t(db.Context().Connection(), db.Context().ReadOptions());
    // The cells are read by position below, so index 2 is BDVALCOMPENSACAO; a change in the
    // select's column order has to be followed there.
    const DbRows h = t.Query("select BDREFGPS, BDSEQUENCIA, BDVALCOMPENSACAO from KPXF_EMP_TCOMPENSACAO_GPS where BDCODEMP = 1");
    ASSERT_EQ(h.rows.size(), 1u);
    EXPECT_EQ(h.rows[0][0].AsInt32(), 202603);
    EXPECT_EQ(h.rows[0][2].AsCurrency(), M("1099,02"));
    // April has this one employee and no family allowance, which keeps its sum short.
    Pessoa(1, 1, 101, 202604, "1621,00", "121,58");
    // April: 121,58 + 324,20 + 38,904 + 94,018 = 578,70; INSS field 484,68; 30 % = 145,404.
    const auto& abril = gps->Calcular(Filtro(202604));
    ASSERT_EQ(abril.size(), 1u);
    // The credit left is 2.000,00 - 1.099,02 = 900,98, well above 145,40, so the 30 % limit
    // decides here and not the credit.
    EXPECT_EQ(abril[0].compensacao, M("145,40"));
    EXPECT_EQ(abril[0].total, M("578,70") - M("145,40"));
    // Computing March again takes the same, not what April would take.
    EXPECT_EQ(gps->Calcular(Filtro(202603))[0].compensacao, M("1099,02"));
}

// The thirteenth has its own table and payroll type, but the same rates as a monthly guide.
TEST_F(GuiasEmitidas, ThirteenthGpsIsDueOnTheFridayBeforeTheTwentiethOfDecember) {
    Empresa(1);
    for (const auto& [col, base, inss] : {std::tuple{1, "1621,00", "121,58"}, {2, "3000,00", "248,60"}}) {
        db.Insert("KPXF_EMP_T13SAL", {{"BDCODEMP", 1}, {"BDCODCOL", col}, {"BDREF13", 202612}, {"BDBINSS13", M(base)},
                                      {"BDINSS13", M(inss)}, {"BDBFGTS13", M(base)}});
        // Pessoa is not used here because it would also add a normal payroll; the category still
        // has to be stored.
        Categoria(1, col, 101);
    }
    auto gps = TGPSEmitidosFolhaVEKMGR::CreateMGR(db.Context(), nullptr, false);
    const auto& guias = gps->Calcular(Filtro(202612, 4));
    ASSERT_EQ(guias.size(), 1u);
    // 370,18 + 20 % of 4.621,00 (924,20) + 2,4 % (110,904) + 5,8 % (268,018) = 1.673,30.
    EXPECT_EQ(guias[0].tipo, TTipoGuiaEmitida::GPS13Salario);
    // The filter asks for 202612 with type 4 and the guide comes back as 202613, which keeps it
    // apart from December's normal guide.
    EXPECT_EQ(guias[0].referencia, 202613);
    EXPECT_EQ(guias[0].total, M("1673,30"));
    EXPECT_EQ(guias[0].outrasEntidades, M("268,02"));
    // 20/12/2026 is a Sunday.
    EXPECT_EQ(guias[0].vencimento, D("18/12/2026"));
}

// An amount below the minimum is calculated, flagged and stored, then added once to the next
// guide. The steps have to stay in this order, since each reads what the one before stored.
TEST_F(GuiasEmitidas, SmallGpsWaitsAndDecembersGuideTakesIt) {
    Empresa(2);
    // A 13th complement of 25,00: 1,875 + 5,00 + 0,60 + 1,45 = 8,93, below R$ 10,00.
    db.Insert("KPXF_EMP_TC13SAL", {{"BDCODEMP", 2}, {"BDCODCOL", 1}, {"BDREF13", 202612}, {"BDREFC13", 202612},
                                   {"BDBINSSC13", M("25,00")}, {"BDINSSC13", M("1,88")}});
    Categoria(2, 1, 101);
    auto gps = TGPSEmitidosFolhaVEKMGR::CreateMGR(db.Context(), nullptr, false);
    // With 1 as last argument the answer is true while a guide is still to be issued and turns
    // false after Gravar; with 2 it is true once the guide is stored.
    EXPECT_TRUE(gps->GetGuiaGerada(2, 202612, 1)) << "the complement's GPS is still to be issued";
    const auto& complemento = gps->Calcular(Filtro(202612, 5));
    ASSERT_EQ(complemento.size(), 1u);
    // The withheld part is the stored 1,88, not 1,875: 1,88 + 5,00 + 0,60 + 1,45 = 8,93.
    EXPECT_EQ(complemento[0].total, M("8,93"));
    EXPECT_TRUE(complemento[0].abaixoMinimo);
    // The small guide has to be stored although it is not payable yet, because December's
    // calculation takes the 8,93 from it.
    gps->Gravar();
    EXPECT_FALSE(gps->GetGuiaGerada(2, 202612, 1));
    EXPECT_TRUE(gps->GetGuiaGerada(2, 202612, 2));
    // December at the minimum wage: 121,58 + 324,20 + 38,90 + 94,02 = 578,70, and the 8,93.
    Pessoa(2, 1, 101, 202612, "1621,00", "121,58");
    // Type 1 of the same reference: the complement's guide and the normal one share 202612, and
    // the second absorbs the first.
    const auto& dezembro = gps->Calcular(Filtro(202612));
    ASSERT_EQ(dezembro.size(), 1u);
    EXPECT_EQ(dezembro[0].acumulado, M("8,93"));
    // 578,70 + 8,93 = 587,63.
    EXPECT_EQ(dezembro[0].total, M("587,63"));
    EXPECT_EQ(dezembro[0].vencimento, D("20/01/2027"));
    // December's guide must be stored with the 8,93 in it before January is calculated, or the
    // check below would not show that the amount is taken once.
    gps->Gravar();
    // Once taken, January's guide does not take it again.
    Pessoa(2, 1, 101, 202701, "1621,00", "121,58");
    EXPECT_EQ(gps->Calcular(Filtro(202701))[0].acumulado, M("0"));
}

TEST_F(GuiasEmitidas, BookletGivesEachEmployeeHisShare) {
    MesDosCasos();
    // Gives employee 2 a PIS number, which the booklet prints as the identifier where the
    // company's guide has the company's number.
    db.Insert("KPX_EMP_TCOLCON_DOCREF", {{"BDCODEMP", 1}, {"BDCODCOL", 2}, {"BDREFCOL", 202001}, {"BDPISCOL", "12345678919"}});
    auto carne = TCarneGPSEmitidosFolhaMGR::CreateMGR(db.Context(), nullptr, false);
    TFiltroGuia f = Filtro(202603);
    // Six people have a payroll this month; the filter reduces the booklet to this one.
    f.colaboradores = {2};
    const auto& guias = carne->Calcular(f);
    ASSERT_EQ(guias.size(), 1u);
    // 248,60 + 600,00 + 72,00 + 174,00
    EXPECT_EQ(guias[0].total, M("1094,60"));
    EXPECT_EQ(guias[0].chave, "2");
    EXPECT_EQ(guias[0].identificador, "12345678919");
    EXPECT_EQ(guias[0].retencao, M("0")) << "the company's retention is not an employee's";
}

// Purchases and sales of the same month go to separate guides, told apart by the quota: 1 for
// purchases, 2 for sales.
TEST_F(GuiasEmitidas, FunRuralOfPurchasesAndSalesByHand) {
    EmpresaDeTeste(db, 3, "Cerealista");
    // Producer 0 becomes a null BDCODTER, which makes the note a sale of the company's own
    // production instead of a purchase. The three percentages are stored with each note.
    auto nota = [&](int chave, const char* numero, int produtor, const char* valor, const char* inss, const char* rat, const char* senar) {
        db.Insert("KPXF_EMP_TNFPRODRURAL", {{"BDCODEMP", 3}, {"BDCHAVE", chave}, {"BDREFNF", 202603}, {"BDNOTAFISCAL", numero},
                                            {"BDCODTER", produtor ? DbValue(produtor) : DbValue()}, {"BDVALNF", M(valor)},
                                            {"BDPERCFPASNF", M(inss)}, {"BDPERCRAT", M(rat)}, {"BDPERCTERC", M(senar)}});
    };
    // Purchases from producers: 1,2 % + 0,1 % + 0,2 %. 50.000,00: 600,00 + 50,00 + 100,00;
    // 12.345,67: 148,148 + 12,346 + 24,691. The sale of its own production: 1,7 % + 0,1 % + 0,25 %.
    nota(1, "101", 7, "50000,00", "1,2", "0,1", "0,2");
    nota(2, "102", 8, "12345,67", "1,2", "0,1", "0,2");
    nota(3, "900", 0, "20000,00", "1,7", "0,1", "0,25");
    auto fr = TGPSFunRuralEmitidosMGR::CreateMGR(db.Context(), nullptr, false);
    const auto& guias = fr->Calcular(Filtro(202603));
    ASSERT_EQ(guias.size(), 2u);
    EXPECT_EQ(guias[0].quota, 1);
    EXPECT_EQ(guias[0].codigoReceita, "2607");
    // INSS and RAT together: 600,00 + 50,00 + 148,15 + 12,35 = 810,50. The third percentage goes
    // to the other entities: 100,00 + 24,69 = 124,69.
    EXPECT_EQ(guias[0].valor, M("810,50"));
    EXPECT_EQ(guias[0].outrasEntidades, M("124,69"));
    EXPECT_EQ(guias[0].total, M("935,19"));
    EXPECT_EQ(guias[1].quota, 2);
    // 20.000,00 x 2,05 % = 410,00.
    EXPECT_EQ(guias[1].total, M("410,00"));
    TFiltroGuia compras = Filtro(202603);
    compras.emissao = static_cast<int>(TTipoEmiNFGPSFunRural::Compra);
    EXPECT_EQ(fr->Calcular(compras).size(), 1u);
    TFiltroGuia umaNota = Filtro(202603);
    umaNota.notaFiscal = "102";
    const auto& daNota = fr->Calcular(umaNota);
    ASSERT_EQ(daNota.size(), 1u);
    // Note 102 alone: 148,15 + 12,35 + 24,69 = 185,19. The key then carries the note's number.
    EXPECT_EQ(daNota[0].total, M("185,19"));
    EXPECT_EQ(daNota[0].chave, "C:102");
    // Stores the latest result, the guide of note 102 alone, so the quota read back is that of a
    // purchase.
    fr->Gravar();
    EXPECT_EQ(fr->Emitidas(3, 202603, TTipoGuiaEmitida::GPSFunRural).at(0).quota, 1);
}

// The payment date chooses the month, not the payroll's reference, and each company gets one DARF
// per revenue code.
TEST_F(GuiasEmitidas, DarfIrrfByPaymentMonthAndCode) {
    EmpresaDeTeste(db, 1, "Empresa 1");
    EmpresaDeTeste(db, 2, "Empresa 2");
    // 2026: 10.000,00 - INSS 988,09 = 9.011,91 x 27,5 % - 908,73 = 1.569,55, paid 05/03 with
    // February's payroll; March's payroll paid 02/04 belongs to April's DARF.
    db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", 1}, {"BDCODCOL", 3}, {"BDREFFN", 202602}, {"BDDATAPGTOFN", D("05/03/2026")},
                                        {"BDIRRFFN", M("1569,55")}});
    // If the reference decided, this row would enter March's DARF as well and double it to
    // 3.139,10.
    db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", 1}, {"BDCODCOL", 3}, {"BDREFFN", 202603}, {"BDDATAPGTOFN", D("02/04/2026")},
                                        {"BDIRRFFN", M("1569,55")}});
    // A second payment date in March: a self-employed service of 8.000,00 paid 18/03: INSS 880,00,
    // 7.120,00 x 27,5 % - 908,73 = 1.049,27 (above 7.350,00 no reduction).
    db.Insert("KPX_BASE_TSERVTERC", {{"BDCODEMP", 1}, {"BDCODTER", 50}, {"BDCODSERV", 1}, {"BDDATASERV", D("10/03/2026")},
                                     {"BDHORASERV", "08:00"}, {"BDDATAPAGSERV", D("18/03/2026")}, {"BDVALORSERV", M("8000,00")}});
    // The tax withheld is in this calculation row, while the service row above has the gross
    // amount. Company, provider, service, date and hour repeat the values of that row.
    db.Insert("KPXF_BASE_CALC_TERC", {{"BDCODEMP", 1}, {"BDCODTER", 50}, {"BDCODSERV", 1}, {"BDDATASERV", D("10/03/2026")},
                                      {"BDHORASERV", "08:00"}, {"BDDATAPAGSERV", D("18/03/2026")}, {"BDREFINSSSERV", 202603},
                                      {"BDREFIRSERV", 202603}, {"BDVALORSERV", M("8000,00")}, {"BDVALORIR", M("1049,27")}});
    // Company 2 withheld 7,50 only: below R$ 10,00 it waits.
    db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", 2}, {"BDCODCOL", 1}, {"BDREFFN", 202602}, {"BDDATAPGTOFN", D("05/03/2026")},
                                        {"BDIRRFFN", M("7,50")}});
    auto darf = TDarfEmitidosFolhaIRRFMGR::CreateMGR(db.Context(), nullptr, false);
    const auto& guias = darf->Calcular(Filtro(202603, 0));
    // Company 1 has one guide for the payroll and one for the service; company 2 has its small
    // one.
    ASSERT_EQ(guias.size(), 3u);
    EXPECT_EQ(guias[0].codigoReceita, "0561");
    EXPECT_EQ(guias[0].total, M("1569,55"));
    EXPECT_EQ(guias[0].periodo, D("31/03/2026"));
    EXPECT_EQ(guias[0].vencimento, D("20/04/2026"));
    EXPECT_EQ(guias[1].codigoReceita, "0588");
    EXPECT_EQ(guias[1].total, M("1049,27"));
    EXPECT_EQ(guias[2].empresa, 2);
    EXPECT_TRUE(guias[2].abaixoMinimo);
    // Only the normal payroll: the service is left out.
    EXPECT_EQ(darf->Calcular(Filtro(202603, 1)).size(), 2u);
    // Calculated again because the call above, limited to the normal payroll, replaced the result;
    // storing that one would lose the 0588 guide.
    darf->Calcular(Filtro(202603, 0));
    darf->Gravar();
    // The service shows the DARF that paid its tax.
    {
        // The inner block ends this reading transaction before April's rows are inserted.
        Transaction t(db.Context().Connection(), db.Context().ReadOptions());
        const DbRows l = t.Query("select D.BDCODREC, D.BDTOTAL from KPX_LISTACOL_IMPOSTO L join TDARFPADRAO D on D.BDCODEMP = "
                                 "L.BDCODEMP and D.BDCHAVEDARF = L.BDCHAVEDARF where L.BDCODTER = 50 and L.BDCODSERV = 1");
        ASSERT_EQ(l.rows.size(), 1u);
        EXPECT_EQ(l.rows[0][0].AsString(), "0588");
        EXPECT_EQ(l.rows[0][1].AsCurrency(), M("1049,27"));
    }
    // April: company 2 withholds 4,00 more: 11,50 is paid.
    db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", 2}, {"BDCODCOL", 1}, {"BDREFFN", 202603}, {"BDDATAPGTOFN", D("03/04/2026")},
                                        {"BDIRRFFN", M("4,00")}});
    TFiltroGuia abril = Filtro(202604, 0);
    // Company 1 also has a payment in April, on 02/04, and would add a second guide without this
    // filter.
    abril.empresas = {2};
    const auto& seguinte = darf->Calcular(abril);
    ASSERT_EQ(seguinte.size(), 1u);
    EXPECT_EQ(seguinte[0].acumulado, M("7,50"));
    EXPECT_EQ(seguinte[0].total, M("11,50"));
    // The minimum is tested on the sum with the amount carried: 4,00 alone would still wait, 7,50
    // + 4,00 = 11,50 does not.
    EXPECT_FALSE(seguinte[0].abaixoMinimo);
}

// Both companies have the same payroll and differ in legal nature alone, so that is what decides
// between a guide and a message.
TEST_F(GuiasEmitidas, DarfPisOfANonProfitsPayroll) {
    for (const auto& [empresa, natureza] : {std::pair{5, 3999}, {6, 2062}}) {
        db.Insert("TEMPRESAS", {{"BDCODEMP", empresa}, {"BDCNPJEMP", "11222333000181"}});
        db.Insert("TEMPRESAS_REF", {{"BDCODEMP", empresa}, {"BDREFEMP", 202001}, {"BDNOMEMP", "Entidade"}, {"BDCODNATJUR", natureza}});
    }
    // Type 0 is an earning and type 1 a deduction; the text flag says whether the item counts for
    // the PIS base.
    auto verba = [&](int codigo, int tipo, const char* pis) {
        db.Insert("KPX_BASE_TVERBAS", {{"BDCODVER", codigo}, {"BDDESCVER", "Verba " + std::to_string(codigo)},
                                       {"BDCLAVER", "9.999.0.1." + std::to_string(codigo)}, {"BDTIPOCODVER", tipo}, {"BDPISVER", pis}});
    };
    verba(9901, 0, "TRUE");   // salary
    verba(9902, 0, "TRUE");   // overtime
    // A deduction that counts lowers the base: 3.000,00 + 500,00 - 100,00 = 3.400,00.
    verba(9903, 1, "TRUE");   // absences
    // A deduction with the flag off is ignored; counted, it would bring the base down to 3.151,40.
    verba(9904, 1, "FALSE");  // INSS withheld
    for (int empresa : {5, 6}) {
        // The payroll row holds no totals, so the base has to come from the items below it.
        db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", empresa}, {"BDCODCOL", 1}, {"BDREFFN", 202603}});
        for (const auto& [codigo, valor] :
             {std::pair{9901, "3000,00"}, {9902, "500,00"}, {9903, "100,00"}, {9904, "248,60"}})
            db.Insert("KPXF_EMP_TVERBAFN", {{"BDCODEMP", empresa}, {"BDCODCOL", 1}, {"BDREFFN", 202603}, {"BDCODVER", codigo},
                                            {"BDVALVFN", M(valor)}});
    }
    auto pis = TDarfEmitidosFolhaPISMGR::CreateMGR(db.Context(), nullptr, false);
    const auto& guias = pis->Calcular(Filtro(202603, 0));
    ASSERT_EQ(guias.size(), 1u);
    EXPECT_EQ(guias[0].empresa, 5);
    EXPECT_EQ(guias[0].codigoReceita, "8301");
    EXPECT_EQ(guias[0].base, M("3400,00"));
    EXPECT_EQ(guias[0].total, M("34,00"));
    // 25/04/2026 is a Saturday.
    EXPECT_EQ(guias[0].vencimento, D("24/04/2026"));
    // The company refused does not stop the calculation: the other guide is issued and the reason
    // is listed. The check matches the start of the message and leaves the rest free.
    ASSERT_EQ(pis->Inconsistencias().size(), 1u);
    EXPECT_NE(pis->Inconsistencias()[0].find("Empresa 6: a natureza jurídica 2062"), std::string::npos);
}

// The employees' guide is grouped by union and needs each one's authorisation; the employer's is
// one amount from the share capital.
TEST_F(GuiasEmitidas, GrcsOfAuthorisedEmployeesAndOfTheEmployer) {
    MesDosCasos();
    db.Insert("KPX_BASE_TSINDTRAB", {{"BDCODSINTRAB", 10}, {"BDDESCSINTRAB", "Comerciários"}});
    db.Insert("KPX_BASE_TSINDTRAB", {{"BDCODSINTRAB", 20}, {"BDDESCSINTRAB", "Aprendizes"}});
    for (const auto& [col, sindicato, autorizou] :
         {std::tuple{1, 10, "TRUE"}, {2, 10, "TRUE"}, {3, 10, "FALSE"}, {4, 20, "FALSE"}})
        db.Insert("KPX_EMP_TCOL_VINC", {{"BDCODEMP", 1}, {"BDCODCOL", col}, {"BDREFCOL", 202001}, {"BDCODSINTRAB", sindicato},
                                        {"BDAUTCONTRSIND", autorizou}});
    auto grcs = TGuiaEmitidaGRCSColaboradoresMGR::CreateMgr(db.Context(), nullptr, false);
    const auto& guias = grcs->Calcular(Filtro(202603, 0));
    // Union 10 has two who authorised. Union 20 has none, so it gets a message instead of an empty
    // guide. Employees 5 and 6 have no union row and add neither.
    ASSERT_EQ(guias.size(), 1u);
    // 1.621,00 / 30 = 54,03 and 3.000,00 / 30 = 100,00; the 10.000,00 did not authorise.
    EXPECT_EQ(guias[0].chave, "10");
    EXPECT_EQ(guias[0].total, M("154,03"));
    EXPECT_EQ(guias[0].vencimento, D("30/04/2026"));
    ASSERT_EQ(grcs->Inconsistencias().size(), 1u);
    EXPECT_NE(grcs->Inconsistencias()[0].find("sindicato 20"), std::string::npos);

    db.Insert("KPXF_TABELAS_TCONTRSIND", {{"BDCODCONTRSIND", 1}, {"BDDESCCONTRSIND", "Comércio"}});
    // The bands end at 766.500,00 here, without an open last one; the capital of 500.000,00 falls
    // in the third.
    for (const auto& [ini, fim, aliq, parc] : {std::tuple{"0,01", "38325,00", "0", "306,60"}, {"38325,01", "76650,00", "0,8", "0"},
                                               {"76650,01", "766500,00", "0,2", "460,00"}})
        db.Insert("KPXF_TABELAS_TCONTRSINDFAIX", {{"BDCODCONTRSIND", 1}, {"BDREFCONTRSIND", 202601}, {"BDCLAINISIND", M(ini)},
                                                  {"BDCLAFIMSIND", M(fim)}, {"BDALIQSIND", M(aliq)}, {"BDPARCADICSIND", M(parc)}});
    // Links the employer's union to contribution table 1. The next row links the company to this
    // union and gives its capital, which completes the path from company to band.
    db.Insert("KPXF_BASE_TSINDPAT", {{"BDCODSINPAT", 5}, {"BDDESCSINPAT", "Sindicato do comércio"}, {"BDCODCONTRSIND", 1}});
    db.Insert("KPXF_BASE_TEMPGRCS", {{"BDCODEMP", 1}, {"BDREFEMP", 202601}, {"BDCODSINPAT", 5}, {"BDCAPITALSOCIAL", M("500000,00")}});
    auto patronal = TGuiaEmitidaGRCSPatronalMGR::CreateMgr(db.Context(), nullptr, false);
    // The employer's guide is asked for January because it falls due in its own reference month,
    // unlike the employees'.
    const auto& dela = patronal->Calcular(Filtro(202601, 0));
    ASSERT_EQ(dela.size(), 1u);
    // 0,2 % of 500.000,00 + 460,00; 31/01/2026 is a Saturday.
    EXPECT_EQ(dela[0].total, M("1460,00"));
    EXPECT_EQ(dela[0].vencimento, D("30/01/2026"));
    patronal->Gravar();
    EXPECT_EQ(patronal->Emitidas(1, 202601, TTipoGuiaEmitida::GRCSPatronal).at(0).total, M("1460,00"));
}

// Dates move back to the working day before, not forward, and a date that is already a working day
// stays as it is.
TEST_F(GuiasEmitidas, DueDatesOffWorkingDaysMoveBack) {
    EmpresaDeTeste(db, 1, "Empresa 1");
    TUltimoDiaUtilAte diaUtil(db.Context());
    struct Caso {
        TTipoGuiaEmitida tipo;
        int referencia;
        const char* vencimento;
    };
    // 20/11 falls on a Friday, so that case moves because of the holiday and not the weekend. The
    // Sunday goes back two days, past the Saturday, to Friday 18/12.
    const Caso casos[] = {
        {TTipoGuiaEmitida::GPSFolha, 202605, "19/06/2026"},   // 20/06 Saturday
        {TTipoGuiaEmitida::GPSFolha, 202610, "19/11/2026"},   // 20/11 Consciência Negra, a Friday
        {TTipoGuiaEmitida::DarfIRRF, 202603, "20/04/2026"},   // Monday
        {TTipoGuiaEmitida::DarfPIS, 202603, "24/04/2026"},    // 25/04 Saturday
        {TTipoGuiaEmitida::GPSFolha, 202611, "18/12/2026"},   // 20/12 Sunday
        {TTipoGuiaEmitida::GRCSColaboradores, 202603, "30/04/2026"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(diaUtil.Data(1, 0, VencimentoLegalGuia(c.tipo, c.referencia)), D(c.vencimento)) << c.referencia;
}

}  // namespace
}  // namespace
}  // namespace pm::test
