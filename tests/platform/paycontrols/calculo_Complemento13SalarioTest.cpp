#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "calculo_Fixture.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo/TCalculo_13Salario.h"
#include "platform/paycontrols/calculo/TCalculo_Complemento13Salario.h"

namespace pm {
namespace local_platform_paycontrols_calculo_Complemento13SalarioTest {
namespace {

using namespace test;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr int kSalario13 = 90510, kMedias13 = 90511, kInss13 = 302, kIrrf13 = 312, kFgts13 = 201, kComissoes = 10;

class CalculoComplemento13Test : public ::testing::Test, public FolhaNormalFixture {
protected:
    template <class Motor>
    std::unique_ptr<Motor> Seleciona(int colaborador) {
        auto motor = Motor::Create(db.Context(), nullptr, "dmRHEmpresaConsulta", "tbColCon_RH", "KPX_EMP_TCOLCON", 0, 0);
        motor->pGravaCalculo(false);
        motor->SetInconsistencia(inconsistencias);
        TParCalculo par = ParametrosIndividual();
        motor->Select_Calc(TSelecaoCalculo::DoColaborador(202612, 1, colaborador)
                               .NoPeriodo(TDateTime_VEK::FromYmd(2026, 12, 1), TDateTime_VEK::FromYmd(2026, 12, 31)),
                           tabelas, par);
        return motor;
    }
    std::unique_ptr<TCalculo_Complemento13Salario> Complemento(int colaborador) {
        auto motor = Seleciona<TCalculo_Complemento13Salario>(colaborador);
        motor->Execute();
        return motor;
    }
    void Comissao(int colaborador, int mes, const char* valor) {
        db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", colaborador}, {"BDREFFN", 202600 + mes}});
        db.Insert("KPXF_EMP_TVERBAFN", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", colaborador}, {"BDREFFN", 202600 + mes},
                                        {"BDCODVER", kComissoes}, {"BDVALVFN", M(valor)}});
    }
    // Salary 3.000,00 and 500,00 of commissions in each payroll January-November: the December
    // 13th averages 5.500,00 x 12 / (12 x 11) = 500,00 -> 3.500,00; INSS 121,575 + 115,3656 +
    // 597,16 x 12 % = 71,6592 -> 308,60; IRRF simplified 2.892,80 x 15 % - 394,16 = 39,76
    // (legal 3.191,40 -> 84,55), left whole here: the reduction is taken off the 13th's kind, so
    // that the differences of the tax show. Then December's payroll pays 1.700,00 of commissions.
    void DecimoPagoEDezembro(int colaborador) {
        db.Execute("delete from KPXF_TABELAS_TIRREDITENS where BDTIPOCALC = 5");
        Grava(Colaborador(colaborador, "3000,00"));
        for (int mes = 1; mes <= 11; ++mes) Comissao(colaborador, mes, "500,00");
        auto decimo = Seleciona<TCalculo_13Salario>(colaborador);
        decimo->Execute();
        ASSERT_EQ(decimo->GetResultado().inss, M("308,60"));
        ASSERT_EQ(decimo->GetResultado().ir, M("39,76"));
        decimo->CommitCalculo();
        Comissao(colaborador, 12, "1700,00");
    }
    Currency VerbaC13(int colaborador, int verba) {
        return db.QueryValue("select coalesce(sum(BDVALVC13), 0) from KPXF_EMP_TVERBAC13 where BDCODCOL = ? and "
                             "BDREF13 = 202612 and BDCODVER = ?",
                             {colaborador, verba})
            .AsCurrency();
    }
};

// December's commissions raise the year's average to 7.200,00 x 12 / (12 x 12) = 600,00: the 13th
// in full is 3.600,00, the complement 100,00 of averages.
//   INSS of the whole 13th 121,575 + 115,3656 + 697,16 x 12 % = 83,6592 -> 320,60, less the 308,60
//   paid: 12,00. IRRF simplified 2.992,80 x 15 % - 394,16 = 54,76 (legal 3.279,40 -> 97,75), less
//   39,76: 15,00. FGTS 8 % of 100,00 = 8,00. Net 100,00 - 12,00 - 15,00 = 73,00.
TEST_F(CalculoComplemento13Test, DecemberVariablePayAndTheINSSOnTheDifference) {
    DecimoPagoEDezembro(1);
    auto motor = Complemento(1);
    ASSERT_THAT(inconsistencias.Textos(), IsEmpty());
    const TResultadoComplemento13& r = motor->GetResultado();
    EXPECT_EQ(r.brutoTotal, M("3600,00"));
    EXPECT_EQ(r.medias, M("100,00"));
    EXPECT_EQ(r.salario, M("0"));
    EXPECT_EQ(r.baseInssTotal, M("3600,00"));
    EXPECT_EQ(r.inssTotal, M("320,60"));
    EXPECT_EQ(r.inss, M("12,00"));
    EXPECT_EQ(r.ir, M("15,00"));
    EXPECT_EQ(r.fgts, M("8,00"));
    EXPECT_EQ(r.liquido, M("73,00"));
    EXPECT_EQ(r.referenciaPaga, 202612);
    motor->CommitCalculo();
    EXPECT_EQ(VerbaC13(1, kMedias13), M("100,00"));
    EXPECT_EQ(VerbaC13(1, kSalario13), M("0"));
    EXPECT_EQ(VerbaC13(1, kInss13), M("12,00"));
    EXPECT_EQ(VerbaC13(1, kIrrf13), M("15,00"));
    EXPECT_EQ(VerbaC13(1, kFgts13), M("8,00"));
    EXPECT_EQ(db.QueryValue("select BDLIQUIDO from KPXF_EMP_TC13SAL where BDCODCOL = 1 and BDREF13 = 202612 and "
                            "BDREFC13 = 202612")
                  .AsCurrency(),
              M("73,00"));
    EXPECT_EQ(db.QueryValue("select BDBASEINSSC13 from KPXF_EMP_TC13SAL where BDCODCOL = 1").AsCurrency(), M("3600,00"));
    // no date given: the company's rule, the fifth working day of January past New Year's Day
    EXPECT_EQ(db.QueryValue("select BDDATAPGTOC13 from KPXF_EMP_TC13SAL where BDCODCOL = 1").AsDate(),
              TDateTime_VEK::FromYmd(2027, 1, 7));
    // its payment in the IR sheet, in January's IR beside the 13th's own row of December
    const auto ficha = [&](const char* colunas) {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        return t.Query(std::string("select ") + colunas + " from KPXF_EMP_TFICHAIRRF where BDCODCOL = 1 and "
                       "BDTIPOCALCFIR = 11").rows;
    };
    {
        const auto linhas = ficha("BDREFFIR, BDREFIRFIR, BDDATAFIR, BDBASEIRFIR, BDVALINSSFIR, BDVALIRFIR, BDVALDEPFIR");
        ASSERT_EQ(linhas.size(), 1u);
        EXPECT_EQ(linhas[0][0].AsInt32(), 202612);
        EXPECT_EQ(linhas[0][1].AsInt32(), 202701);
        EXPECT_EQ(linhas[0][2].AsDate(), TDateTime_VEK::FromYmd(2027, 1, 7));
        EXPECT_EQ(linhas[0][3].AsCurrency(), M("100,00"));
        EXPECT_EQ(linhas[0][4].AsCurrency(), M("12,00"));
        EXPECT_EQ(linhas[0][5].AsCurrency(), M("15,00"));
        EXPECT_EQ(linhas[0][6].AsCurrency(), M("0"));
    }
    // stored over itself, it keeps the statement it was sent with, and its one IR row
    db.Execute("update KPXF_EMP_TC13SAL set BDIDDEMONSTRATIVO = 'C13202612000001'");
    Complemento(1)->CommitCalculo();
    EXPECT_EQ(db.QueryValue("select BDIDDEMONSTRATIVO from KPXF_EMP_TC13SAL").AsString(), "C13202612000001");
    EXPECT_EQ(ficha("BDCODFIR").size(), 1u);
    TCalculo_Complemento13Salario::ExcluiCalc(db.Context(), kEmpresa, 1, 2026);
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_TVERBAC13").AsInt32(), 0);
    EXPECT_THAT(ficha("BDCODFIR"), IsEmpty());
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_TFICHAIRRF where BDCODCOL = 1 and BDTIPOCALCFIR = 10").AsInt32(),
              1);
}

// A recalculation of what the first calculation showed gives the same bases and taxes; the average
// edited to 200,00: the whole 13th 3.700,00, INSS 121,575 + 115,3656 + 797,16 x 12 % = 95,6592 ->
// 332,60 - 308,60 = 24,00; IRRF simplified 3.092,80 -> 69,76 - 39,76 = 30,00; FGTS 16,00; net 146,00.
TEST_F(CalculoComplemento13Test, RecalculationFollowsTheSameRule) {
    DecimoPagoEDezembro(1);
    auto motor = Complemento(1);
    const TResultadoComplemento13 primeiro = motor->GetResultado();
    TListaVerbasGrid lista;
    lista.Assign(motor->GetVerbasCalc());
    motor->ExecuteCalc(lista);
    ASSERT_THAT(inconsistencias.Textos(), IsEmpty());
    EXPECT_EQ(motor->GetResultado().baseInssTotal, primeiro.baseInssTotal);
    EXPECT_EQ(motor->GetResultado().inss, primeiro.inss);
    EXPECT_EQ(motor->GetResultado().liquido, primeiro.liquido);

    lista.GetVerba(kMedias13)->valor = M("200,00");
    motor->ExecuteCalc(lista);
    EXPECT_EQ(motor->GetResultado().baseInssTotal, M("3700,00"));
    EXPECT_EQ(lista.GetVerba(kInss13)->valor, M("24,00"));
    EXPECT_EQ(lista.GetVerba(kIrrf13)->valor, M("30,00"));
    EXPECT_EQ(lista.GetVerba(kFgts13)->valor, M("16,00"));
    EXPECT_EQ(motor->GetResultado().liquido, M("146,00"));
}

// Without the 13th, with the complement in the December payroll, without a difference, and with a
// net that is not positive: told, nothing pending.
TEST_F(CalculoComplemento13Test, WhenThereIsNoComplementToStore) {
    Grava(Colaborador(2, "3000,00"));
    auto sem13 = Complemento(2);
    EXPECT_EQ(sem13->Pendentes(), 0);
    EXPECT_THAT(inconsistencias.Textos(),
                ElementsAre(HasSubstr("Não existe 13º salário calculado para esse colaborador/contribuinte, no ano de 2026")));
    inconsistencias.Clear();

    DecimoPagoEDezembro(1);
    db.Execute("delete from KPXF_EMP_TVERBAFN where BDREFFN = 202612");
    EXPECT_EQ(Complemento(1)->Pendentes(), 0);
    EXPECT_THAT(inconsistencias.Textos(), ElementsAre(HasSubstr("não há diferença de 13º salário a complementar")));
    inconsistencias.Clear();

    // a 13th stored without its INSS: the INSS of the whole 13th (320,60) falls on the difference,
    // 100,00 - 320,60 - 15,00
    db.Insert("KPXF_EMP_TVERBAFN", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 1}, {"BDREFFN", 202612},
                                    {"BDCODVER", kComissoes}, {"BDVALVFN", M("1700,00")}});
    db.Execute("update KPXF_EMP_T13SAL set BDINSS13 = 0 where BDCODCOL = 1");
    EXPECT_EQ(Complemento(1)->Pendentes(), 0);
    EXPECT_THAT(inconsistencias.Textos(), ElementsAre(HasSubstr("tem líquido de -235,60 e não será gravado")));
    inconsistencias.Clear();

    db.Insert("KPXF_BASE_TEMPPAR", {{"BDCODEMP", kEmpresa}, {"BDREFEMP", 202601}, {"BDCALCC13NAFNEMP", "TRUE"}});
    EXPECT_EQ(Complemento(1)->Pendentes(), 0);
    EXPECT_THAT(inconsistencias.Textos(), ElementsAre(HasSubstr("pago na folha normal de dezembro")));
}

}  // namespace
}  // namespace
}  // namespace pm
