// The month's GPS and the simple domestic guide, by hand from the 2026 tables: INSS bands up to
// 1.621,00 (7,5 %) / 2.902,84 (9 %) / 4.354,27 (12 %) / 8.475,55 (14 %), salário-família 67,54 a
// child up to 1.980,38, partners' pro-labore 11 %.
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

}  // namespace
}  // namespace pm::test
