// The month's GPS and the simple domestic guide, by hand from the 2026 tables: INSS bands up to
// 1.621,00 (7,5 %) / 2.902,84 (9 %) / 4.354,27 (12 %) / 8.475,55 (14 %), salário-família 67,54 a
// child up to 1.980,38, partners' pro-labore 11 %.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "calculo_Fixture.h"
#include "platform/core/Error.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/guias/TCalculoGPS.h"
#include "platform/paycontrols/guias/TCalculoSimplesDomesticaVEK.h"

namespace pm::test {
namespace {

// The month of the worked cases: an employee at the minimum wage with one child (INSS 121,58),
// one at 10.000,00, above the ceiling (8.475,55 x 14 % - 198,4856 = 988,09), an apprentice at
// 1.000,00 (75,00), an employee on maternity leave at 3.000,00 (248,60) whose maternity pay the
// company paid, and a partner's pro-labore of 5.000,00 (550,00).
TEntradaGPS MesDosCasos() {
    TEntradaGPS e;
    e.inssSegurados = M("1983,27");
    e.baseEmpregados = M("12621,00");  // 15.621,00 less the maternity pay
    e.baseContribuintes = M("5000,00");
    e.salarioFamilia = M("67,54");
    e.salarioMaternidade = M("3000,00");
    e.ratAjustado = M("2,0000");  // RAT 2 % x FAP 1,0
    e.terceiros = M("5,8");       // FPAS 515
    e.ano = 2026;
    e.valorMinimo = M("10,00");
    return e;
}

// The same company without the maternity leave and the partner: base 11.621,00, withheld 1.109,67.
TEntradaGPS SemLicencaNemSocio(TRegimeGPS regime) {
    TEntradaGPS e = MesDosCasos();
    e.inssSegurados = M("1109,67");
    e.baseEmpregados = M("11621,00");
    e.baseContribuintes = Currency();
    e.salarioMaternidade = Currency();
    e.regime = regime;
    return e;
}

TEST(CalculaGPS, SharesOfEachRegimeByHand) {
    struct Caso {
        const char* nome;
        TEntradaGPS entrada;
        Currency empresa, rat, terceiros, deducoes, total;
        int codigo;
    };
    TEntradaGPS pbm = SemLicencaNemSocio(TRegimeGPS::Desonerada);
    pbm.receitaTotal = M("100000,00");
    pbm.receitaDesonerada = M("60000,00");
    TEntradaGPS fap = MesDosCasos();
    fap.ratAjustado = M("2,4690");  // RAT 2 % x FAP 1,2345
    const Caso casos[] = {
        // 20 % of 17.621,00; 2 % and 5,8 % of 12.621,00 (732,018); less 67,54 + 3.000,00
        {"normal", MesDosCasos(), M("3524,20"), M("252,42"), M("732,02"), M("3067,54"), M("3424,37"), 2100},
        // 2,469 % of 12.621,00 = 311,61249
        {"FAP 1,2345", fap, M("3524,20"), M("311,61"), M("732,02"), M("3067,54"), M("3483,56"), 2100},
        // only the employees' INSS, less the salário-família
        {"Simples", SemLicencaNemSocio(TRegimeGPS::SimplesSubstituida), M("0"), M("0"), M("0"), M("67,54"), M("1042,13"), 2003},
        // 20 % and RAT, no other entities
        {"Simples Anexo IV", SemLicencaNemSocio(TRegimeGPS::SimplesAnexoIV), M("2324,20"), M("232,42"), M("0"), M("67,54"),
         M("3598,75"), 2003},
        // 2026: 20 % on the 40 % outside the relief, 10 % on the 60 % relieved: 14 % of 11.621,00
        {"PBM 2026", pbm, M("1626,94"), M("232,42"), M("674,02"), M("67,54"), M("3575,51"), 2100},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const TGuiaGPS g = CalculaGPS(c.entrada);
        EXPECT_EQ(g.segurados, c.entrada.inssSegurados);
        EXPECT_EQ(g.empresa, c.empresa);
        EXPECT_EQ(g.rat, c.rat);
        EXPECT_EQ(g.terceiros, c.terceiros);
        EXPECT_EQ(g.deducoes, c.deducoes);
        EXPECT_EQ(g.total, c.total);
        EXPECT_EQ(g.codigoPagamento, c.codigo);
        EXPECT_EQ(g.compensar, Currency());
    }
}

TEST(CalculaGPS, PaymentsBeyondWhatIsDueAreCarriedAndSmallGuidesWait) {
    // Only the employee on maternity leave: 248,60 due, 3.000,00 paid by the company.
    TEntradaGPS e;
    e.inssSegurados = M("248,60");
    e.salarioMaternidade = M("3000,00");
    e.ratAjustado = M("2");
    e.valorMinimo = M("10,00");
    TGuiaGPS g = CalculaGPS(e);
    EXPECT_EQ(g.total, Currency());
    EXPECT_EQ(g.compensar, M("2751,40"));
    EXPECT_FALSE(g.abaixoMinimo);
    for (const auto& [retido, abaixo] : {std::pair{"9,99", true}, {"10,00", false}}) {
        TEntradaGPS pequena;
        pequena.inssSegurados = M(retido);
        pequena.valorMinimo = M("10,00");
        EXPECT_EQ(CalculaGPS(pequena).abaixoMinimo, abaixo) << retido;
    }
    // The relief without the month's revenue cannot be made proportional.
    TEntradaGPS semReceita = SemLicencaNemSocio(TRegimeGPS::Desonerada);
    EXPECT_THROW(CalculaGPS(semReceita), Error);
}

TEST(CalculaSimplesDomestica, SharesOfLc150ByHand) {
    struct Caso {
        const char* nome;
        TEntradaDomestica entrada;
        Currency patronal, gilrat, fgts, compensatorio, total;
    };
    // At the minimum wage with one child: 8 % 129,68; 0,8 % 12,968; 3,2 % 51,872.
    const Caso casos[] = {
        {"mínimo", {M("121,58"), M("1621,00"), M("1621,00"), M("67,54"), Currency()}, M("129,68"), M("12,97"), M("129,68"),
         M("51,87"), M("378,24")},
        // 2.500,00: INSS 2.500 x 9 % - 24,315 = 200,685
        {"2.500,00", {M("200,69"), M("2500,00"), M("2500,00"), Currency(), Currency()}, M("200,00"), M("20,00"), M("200,00"),
         M("80,00"), M("700,69")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const TGuiaDomestica g = CalculaSimplesDomestica(c.entrada);
        EXPECT_EQ(g.inssEmpregado, c.entrada.inssEmpregado);
        EXPECT_EQ(g.inssPatronal, c.patronal);
        EXPECT_EQ(g.gilrat, c.gilrat);
        EXPECT_EQ(g.fgts, c.fgts);
        EXPECT_EQ(g.fgtsCompensatorio, c.compensatorio);
        EXPECT_EQ(g.total, c.total);
    }
}

// The guide over the month's rows stored as the normal payroll stores them, with the company's
// rates as data of the competence.
class GuiasDoMes : public ::testing::Test {
protected:
    GuiasDoMes() : db(TestDatabase::Content::Seeded) {}
    void Pessoa(int empresa, int codigo, int categoria, const char* base, const char* inss, const char* salfam = "0",
                const char* salmat = "0") {
        db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", empresa}, {"BDCODCOL", codigo}, {"BDREFFN", 202603},
                                            {"BDBINSSFN", M(base)}, {"BDINSSFN", M(inss)}, {"BDBFGTSFN", M(base)},
                                            {"BDSALFAMFN", M(salfam)}, {"BDSALMATEMPFN", M(salmat)}});
        db.Insert("KPXF_EMP_TCOLCON_FGTSGPS",
                  {{"BDCODEMP", empresa}, {"BDCODCOL", codigo}, {"BDREFCOL", 202001}, {"BDCATEGORIAESOCIAL", categoria}});
    }
    void Taxas(int empresa, int referencia, const char* rat, const char* fap) {
        db.Insert("KPXF_BASE_TEMPGPS", {{"BDCODEMP", empresa}, {"BDREFEMP", referencia}, {"BDCODFPASTERC", 1},
                                        {"BDFAP", M(fap)}, {"BDALIQRAT", M(rat)}});
    }
    DbRows Guias(TCalculoGPS& calculo) {
        Transaction t(db.Context().Connection(), db.Context().ReadOptions());
        return calculo.ExecutaCalcGps(t);
    }
    TestDatabase db;
};

TEST_F(GuiasDoMes, NormalCompanyFromItsStoredPayrollAndRatesInForce) {
    db.Insert("KPX_BASE_TFPAS_TERCEIROS", {{"BDCODFPASTERC", 1}, {"BDFPAS", 515}, {"BDCODTERC", "0115"}, {"BDALIQTERC", M("5,8")}});
    // The rates of 2025 gave way in January 2026 to RAT 2 % x FAP 1,0.
    Taxas(1, 202501, "3", "1,5");
    Taxas(1, 202601, "2", "1,0");
    Pessoa(1, 1, 101, "1621,00", "121,58", "67,54");
    Pessoa(1, 2, 101, "10000,00", "988,09");
    Pessoa(1, 3, 103, "1000,00", "75,00");
    Pessoa(1, 4, 101, "3000,00", "248,60", "0", "3000,00");
    Pessoa(1, 5, 722, "5000,00", "550,00");
    TCalculoGPS calculo;
    calculo.FAnoMes = 202603;
    const DbRows g = Guias(calculo);
    ASSERT_EQ(g.rows.size(), 1u);
    EXPECT_EQ(g.At(0, "Base_Empregados").AsCurrency(), M("12621,00"));
    EXPECT_EQ(g.At(0, "Base_Contribuintes").AsCurrency(), M("5000,00"));
    EXPECT_EQ(g.At(0, "Valor_Segurados").AsCurrency(), M("1983,27"));
    EXPECT_EQ(g.At(0, "Valor_Empresa").AsCurrency(), M("3524,20"));
    EXPECT_EQ(g.At(0, "Valor_RAT").AsCurrency(), M("252,42"));
    EXPECT_EQ(g.At(0, "Valor_Terceiros").AsCurrency(), M("732,02"));
    EXPECT_EQ(g.At(0, "Valor_Total").AsCurrency(), M("3424,37"));
    // One employee asked for: his share alone.
    calculo.FColaboradores = {2};
    EXPECT_EQ(Guias(calculo).At(0, "Valor_Total").AsCurrency(), M("988,09") + M("2000,00") + M("200,00") + M("580,00"));
}

TEST_F(GuiasDoMes, SimplesReliefAndDomesticEmployersEachPayTheirOwnGuide) {
    db.Insert("KPX_BASE_TFPAS_TERCEIROS", {{"BDCODFPASTERC", 1}, {"BDFPAS", 515}, {"BDCODTERC", "0115"}, {"BDALIQTERC", M("5,8")}});
    for (int empresa : {1, 2, 3}) {
        Taxas(empresa, 202601, "2", "1,0");
        Pessoa(empresa, 1, 101, "1621,00", "121,58", "67,54");
        Pessoa(empresa, 2, 101, "10000,00", "988,09");
    }
    // eSocial table 8: 01 Simples Nacional with the employer's share in the DAS; 99 a company in general.
    db.Insert("KPXF_BASE_TEMPESOCIAL", {{"BDCODEMP", 1}, {"BDREFEMP", 202601}, {"BDCODCLATRI", 1}});
    db.Insert("KPXF_BASE_TEMPESOCIAL", {{"BDCODEMP", 2}, {"BDREFEMP", 202601}, {"BDCODCLATRI", 99}, {"BDINDDESFOLHA", 1}});
    db.Insert("KPX_EMP_TRECEITA_PBM", {{"BDCODEMP", 2}, {"BDREFRECEITA", 202603}, {"BDRECEITATOTAL", M("100000,00")},
                                       {"BDRECEITADESONERADA", M("60000,00")}});
    // Company 4 is a domestic employer with an employee at the minimum wage.
    db.Insert("KPX_ESOCIAL_TFASEAMENTO", {{"BDCODEMP", 4}, {"BDGRUPO", 0}});
    Pessoa(4, 1, 104, "1621,00", "121,58", "67,54");
    TCalculoGPS calculo;
    calculo.FAnoMes = 202603;
    const DbRows g = Guias(calculo);
    ASSERT_EQ(g.rows.size(), 3u) << "the domestic employer has no GPS";
    EXPECT_EQ(g.At(0, "Valor_Total").AsCurrency(), M("1042,13"));
    EXPECT_EQ(g.At(0, "Codigo_Pagamento").AsInt32(), 2003);
    EXPECT_EQ(g.At(1, "Valor_Total").AsCurrency(), M("3575,51"));
    // The relief's detail: 11.621,00 x (20 % x 40.000,00 + 10 % x 60.000,00) / 100.000,00 = 1.626,94 against 2.324,20.
    const DbRows& pbm = calculo.FDadosPBM;
    ASSERT_EQ(pbm.rows.size(), 1u) << "only company 2 is relieved";
    EXPECT_EQ(pbm.At(0, "Codigo_Empresa").AsInt32(), 2);
    EXPECT_EQ(pbm.At(0, "Receita_Total").AsCurrency(), M("100000,00"));
    EXPECT_EQ(pbm.At(0, "Receita_Desonerada").AsCurrency(), M("60000,00"));
    EXPECT_EQ(pbm.At(0, "Base_Remuneracao").AsCurrency(), M("11621,00"));
    EXPECT_EQ(pbm.At(0, "Patronal_Integral").AsCurrency(), M("2324,20"));
    EXPECT_EQ(pbm.At(0, "Patronal_Devida").AsCurrency(), M("1626,94"));
    EXPECT_EQ(g.At(2, "Valor_Total").AsCurrency(), M("1109,67") + M("2324,20") + M("232,42") + M("674,02") - M("67,54"));

    TCalculoSimplesDomesticaVEK domestica;
    domestica.FAnoMes = 202603;
    Transaction t(db.Context().Connection(), db.Context().ReadOptions());
    const DbRows d = domestica.ExecutaCalcSimplesDomestica(t);
    ASSERT_EQ(d.rows.size(), 1u);
    EXPECT_EQ(d.At(0, "Codigo_Empresa").AsInt32(), 4);
    EXPECT_EQ(d.At(0, "Valor_Total").AsCurrency(), M("378,24"));
}

TEST_F(GuiasDoMes, ReliefWithoutTheMonthsRevenueIsToldNotGuessed) {
    db.Insert("KPX_BASE_TFPAS_TERCEIROS", {{"BDCODFPASTERC", 1}, {"BDFPAS", 515}, {"BDCODTERC", "0115"}, {"BDALIQTERC", M("5,8")}});
    Taxas(1, 202601, "2", "1,0");
    Pessoa(1, 1, 101, "1621,00", "121,58");
    db.Insert("KPXF_BASE_TEMPESOCIAL", {{"BDCODEMP", 1}, {"BDREFEMP", 202601}, {"BDINDDESFOLHA", 1}});
    TCalculoGPS calculo;
    calculo.FAnoMes = 202603;
    EXPECT_TRUE(Guias(calculo).rows.empty());
    ASSERT_EQ(calculo.FInconsistencias.size(), 1u);
    EXPECT_NE(calculo.FInconsistencias[0].find("receita bruta da competência 03/2026"), std::string::npos);
}

// A company of FPAS 507 (the seeded row 507/0079: 5,8 %) with RAT 2 % x FAP 1,1000 = 2,2000 %, in
// March 2026: an employee at 1.621,00 with one child (INSS 7,5 % = 121,575 -> 121,58, salário-
// família 67,54) and one at 3.000,00 (121,575 + 1.281,84 x 9 % 115,3656 + 97,16 x 12 % 11,6592 =
// 248,5998 -> 248,60). Base 4.621,00: employer 20 % 924,20; RAT 2,2 % 101,662 -> 101,66; third
// parties 5,8 % 268,018 -> 268,02; insured 370,18; total 370,18 + 924,20 + 101,66 + 268,02 - 67,54
// = 1.596,52.
TEST_F(GuiasDoMes, AnIndustryPaysRatTimesFapAndTheThirdPartiesOfItsFpas) {
    db.Insert("KPXF_BASE_TEMPGPS", {{"BDCODEMP", 1}, {"BDREFEMP", 202601}, {"BDCODFPASTERC", 5070079},
                                    {"BDFAP", M("1,1")}, {"BDALIQRAT", M("2")}});
    Pessoa(1, 1, 101, "1621,00", "121,58", "67,54");
    Pessoa(1, 2, 101, "3000,00", "248,60");
    TCalculoGPS calculo;
    calculo.FAnoMes = 202603;
    const DbRows g = Guias(calculo);
    EXPECT_THAT(calculo.FInconsistencias, ::testing::IsEmpty());
    ASSERT_EQ(g.rows.size(), 1u);
    EXPECT_EQ(g.At(0, "Aliquota_RAT").AsCurrency(), M("2,2"));
    EXPECT_EQ(g.At(0, "Aliquota_Terceiros").AsCurrency(), M("5,8"));
    EXPECT_EQ(g.At(0, "Base_Empregados").AsCurrency(), M("4621,00"));
    EXPECT_EQ(g.At(0, "Valor_Segurados").AsCurrency(), M("370,18"));
    EXPECT_EQ(g.At(0, "Valor_Empresa").AsCurrency(), M("924,20"));
    EXPECT_EQ(g.At(0, "Valor_RAT").AsCurrency(), M("101,66"));
    EXPECT_EQ(g.At(0, "Valor_Terceiros").AsCurrency(), M("268,02"));
    EXPECT_EQ(g.At(0, "Valor_Total").AsCurrency(), M("1596,52"));
}

// The companies whose register lacks the RAT, the FAP or the FPAS, or whose FPAS row has no
// third-party rate, get no guide and are named; a Simples company (classification 01: its
// employer share is in the DAS) needs none of them and gets its guide of the insured's share.
TEST_F(GuiasDoMes, ACompanyWithARateMissingHasNoGuideAndIsNamed) {
    db.Insert("KPX_BASE_TFPAS_TERCEIROS", {{"BDCODFPASTERC", 2}, {"BDFPAS", 744}, {"BDCODTERC", "0512"}});
    const auto registro = [&](int empresa, DbValue fpas, DbValue rat, DbValue fap) {
        db.Insert("KPXF_BASE_TEMPGPS",
                  {{"BDCODEMP", empresa}, {"BDREFEMP", 202601}, {"BDCODFPASTERC", fpas}, {"BDFAP", fap}, {"BDALIQRAT", rat}});
    };
    registro(1, DbValue(5070079), DbValue(), DbValue(M("1,1")));
    registro(2, DbValue(5070079), DbValue(M("2")), DbValue());
    registro(3, DbValue(), DbValue(M("2")), DbValue(M("1,1")));
    registro(4, DbValue(2), DbValue(M("2")), DbValue(M("1,1")));
    db.Insert("KPXF_BASE_TEMPESOCIAL", {{"BDCODEMP", 5}, {"BDREFEMP", 202601}, {"BDCODCLATRI", 1}});
    for (int empresa = 1; empresa <= 5; ++empresa) Pessoa(empresa, 1, 101, "1621,00", "121,58");
    TCalculoGPS calculo;
    calculo.FAnoMes = 202603;
    const DbRows g = Guias(calculo);
    EXPECT_THAT(calculo.FInconsistencias,
                ::testing::ElementsAre(
                    "Empresa 1: a alíquota RAT não está cadastrada na competência 03/2026 (Cadastro de empresas).",
                    "Empresa 2: o FAP não está cadastrado na competência 03/2026 (Cadastro de empresas).",
                    "Empresa 3: o FPAS não está cadastrado na competência 03/2026 (Cadastro de empresas).",
                    "Empresa 4: a alíquota de terceiros do FPAS 744 (código 0512) não está cadastrada na competência "
                    "03/2026 (Tabela de FPAS)."));
    ASSERT_EQ(g.rows.size(), 1u) << "no guide with a share of zero";
    EXPECT_EQ(g.At(0, "Codigo_Empresa").AsInt32(), 5);
    EXPECT_EQ(g.At(0, "Codigo_Pagamento").AsInt32(), 2003);
    EXPECT_EQ(g.At(0, "Valor_Total").AsCurrency(), M("121,58"));
}

// The FPAS table as `db create --seed` loads it: each rate is the sum of its entities' (the code
// the sum of their bits), and the codes of no entity are present at 0.
TEST_F(GuiasDoMes, TheSeededFpasTableSumsItsEntities) {
    const auto aliquota = [&](int fpas, const char* codigo) {
        return db.QueryValue("select BDALIQTERC from KPX_BASE_TFPAS_TERCEIROS where BDFPAS = ? and BDCODTERC = ?",
                             {fpas, codigo});
    };
    const auto entidades = [&](int fpas, int codigo) {
        return db.QueryValue("select sum(BDALIQENT) from KPX_BASE_TFPAS_ENTIDADES where BDFPAS = ? and bin_and(?, BDCODENT) <> 0",
                             {fpas, codigo})
            .AsCurrency();
    };
    // 2,5 + 0,2 + 1,0 + 1,5 + 0,6
    EXPECT_EQ(aliquota(507, "0079").AsCurrency(), M("5,8"));
    EXPECT_EQ(entidades(507, 79), M("5,8"));
    // 2,5 + 0,2 + 1,0 (SENAC) + 1,5 (SESC) + 0,6
    EXPECT_EQ(aliquota(515, "0115").AsCurrency(), M("5,8"));
    // 2,5 + 0,2 + 0,6 + 1,5 (SEST) + 1,0 (SENAT)
    EXPECT_EQ(aliquota(612, "3139").AsCurrency(), M("5,8"));
    // 2,5 + 0,2 + 1,5 (SESC) + 0,3 (SEBRAE)
    EXPECT_EQ(aliquota(566, "0099").AsCurrency(), M("4,5"));
    for (int fpas : {582, 639, 868}) {
        ASSERT_FALSE(aliquota(fpas, "0000").IsNull()) << fpas;
        EXPECT_EQ(aliquota(fpas, "0000").AsCurrency(), Currency()) << fpas;
    }
    // a cooperative of industry: 0079 less SENAI and SESI plus SESCOOP 2,5 = 4163 -> 5,8 %, as the view works it out
    db.Insert("KPX_BASE_TFPAS_TERCEIROS", {{"BDCODFPASTERC", 3}, {"BDFPAS", 507}, {"BDCODTERC", "4163"}});
    EXPECT_EQ(db.QueryValue("select BDALIQTERC from VW_KPX_BASE_TFPAS_ALIQUOTA where BDCODFPASTERC = 3").AsCurrency(), M("5,8"));
}

}  // namespace
}  // namespace pm::test
