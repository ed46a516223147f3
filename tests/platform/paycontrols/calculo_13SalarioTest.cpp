#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "calculo_Fixture.h"
#include "platform/db/DbRows.h"
#include "platform/paycontrols/calculo/TCalculo_13Salario.h"
#include "platform/paycontrols/decimo/Calcula13Salario.h"
#include "statutory_OfficialTables.h"

namespace pm {
namespace local_platform_paycontrols_calculo_13SalarioTest {
namespace {

using namespace test;
using ::testing::IsEmpty;

TDateTime_VEK D(const char* text) { return text && *text ? TDateTime_VEK::Parse(text) : TDateTime_VEK(); }

// The 2026 tables of the seed: INSS 7,5 % to 1.621,00, 9 % to 2.902,84, 12 % to 4.354,27, 14 % to
// the ceiling 8.475,55; IRRF (from 05/2025) exempt to 2.428,80, 7,5 % - 182,16 to 2.826,65,
// 15 % - 394,16 to 3.751,05, 22,5 % - 675,49 to 4.664,68, 27,5 % - 908,73 above, 189,59 a
// dependant, simplified discount 607,20 (the 13th's too, where it taxes less); the 2026
// reduction, which covers the 13th: up to 312,89 to 5.000,00, 978,62 - 0,133145 x income to
// 7.350,00.
constexpr int kSalario13 = 90510, kMedias13 = 90511, kAdiantamento13 = 90, kInss13 = 302, kIrrf13 = 312, kFgts13 = 201;
constexpr int kComissoes = 10, kDsrComissoes = 30, kPensao13 = 110;

struct CasoAvos {
    const char* nome;
    const char* admissao;
    const char* fim;
    const char* afastadoDe;
    const char* afastadoAte;
    int avos;
    // `faltas` days of unjustified absence in a row from `faltasDe`
    const char* faltasDe = "";
    int faltas = 0;
};

// A month counts with 15 days worked in it.
TEST(Avos13Salario, CountMonthsWithFifteenDaysWorked) {
    const CasoAvos casos[] = {
        {"ano inteiro", "03/02/2020", "", "", "", 12},
        {"admitido em 10/03: 22 dias em março", "10/03/2026", "", "", "", 10},
        {"admitido em 17/03: 15 dias contam", "17/03/2026", "", "", "", 10},
        {"admitido em 18/03: 14 dias não contam", "18/03/2026", "", "", "", 9},
        {"admitido em 15/02: 14 dias de fevereiro", "15/02/2026", "", "", "", 10},
        {"contrato até 14/08", "03/02/2020", "14/08/2026", "", "", 7},
        {"contrato até 15/08 (aviso projetado)", "03/02/2020", "15/08/2026", "", "", 8},
        {"admitido no ano seguinte", "05/01/2027", "", "", "", 0},
        {"afastado pelo INSS de 01/05 a 31/07", "03/02/2020", "", "01/05/2026", "31/07/2026", 9},
        {"afastado de 17/05 a 15/06: 16 e 15 dias trabalhados", "03/02/2020", "", "17/05/2026", "15/06/2026", 12},
        {"afastado de 10/05 a 15/06: 9 dias em maio", "03/02/2020", "", "10/05/2026", "15/06/2026", 11},
        {"afastado desde 01/10 sem retorno", "03/02/2020", "", "01/10/2026", "", 9},
        // unjustified absences take days of their month
        {"13 faltas em fevereiro: 28 - 13 = 15 contam", "03/02/2020", "", "", "", 12, "02/02/2026", 13},
        {"14 faltas em fevereiro: 28 - 14 = 14 não contam", "03/02/2020", "", "", "", 11, "02/02/2026", 14},
        {"admitido em 10/03 e 7 faltas: 22 - 7 = 15", "10/03/2026", "", "", "", 10, "20/03/2026", 7},
        {"admitido em 10/03 e 8 faltas: 22 - 8 = 14", "10/03/2026", "", "", "", 9, "20/03/2026", 8},
        {"8 faltas de 24/03 a 31/03 e 9 de 01/04 a 09/04: cada mês com as suas", "03/02/2020", "", "", "", 12,
         "24/03/2026", 17},
        {"faltas antes da admissão não contam", "10/03/2026", "", "", "", 10, "01/03/2026", 9},
        {"faltas dentro do afastamento não tiram o dia de novo: 31 - 16 afastado - 0", "03/02/2020", "", "01/05/2026",
         "16/05/2026", 12, "05/05/2026", 10},
        {"faltas depois do afastamento: 31 - 16 - 1 = 14", "03/02/2020", "", "01/05/2026", "16/05/2026", 11,
         "05/05/2026", 13},
    };
    for (const CasoAvos& c : casos) {
        std::vector<TPeriodoSem13> afastamentos;
        if (*c.afastadoDe) afastamentos.push_back({D(c.afastadoDe), D(c.afastadoAte)});
        std::vector<TDateTime_VEK> faltas;
        for (int i = 0; i < c.faltas; ++i) faltas.push_back(D(c.faltasDe).AddDays(i));
        EXPECT_EQ(Avos13Salario(2026, D(c.admissao), D(c.fim), afastamentos, faltas), c.avos) << c.nome;
    }
}

struct Caso13Borda {
    const char* nome;
    const char* salario;
    const char* admissao;
    int dependentes;
    int avos;
    const char* bruto;
    const char* inss;
    IrrfDeduction deducao;
    const char* baseIr;
    const char* impostoTabela;  // by the table, before the reduction
    const char* reducao;
    const char* ir;
    const char* liquido;
};

// The 13th's exclusive withholding at the edges of the 2026 reduction, December, by hand. The
// INSS of the 13th alone: 121,575 + 115,3656 + 174,1716 = 411,1122 to 4.354,27, then 14 %. The IR
// base is the gross less that INSS and the dependants, or less the simplified discount of 607,20
// where that taxes less. The reduction is measured on the 13th's own gross, whatever the monthly
// salary.
//   5.000,00: INSS 411,1122 + 645,73 x 14 % = 501,5144 = 501,51; legal base 4.498,49 x 22,5 % =
//     1.012,16025 - 675,49 = 336,67; simplified 4.392,80 x 22,5 % = 988,38 - 675,49 = 312,89,
//     less; reduction 312,89 (band to 5.000,00): no IRRF.
//   5.000,01: INSS + 645,74 x 14 % = 501,5158 = 501,52; simplified 4.392,81 -> 988,38225 - 675,49
//     = 312,89 (legal 336,67); reduction 978,62 - 0,133145 x 5.000,01 = 312,8937 = 312,89: none.
//   7.350,00: INSS + 2.995,73 x 14 % = 830,5144 = 830,51; legal base 6.519,49 x 27,5 % =
//     1.792,85975 - 908,73 = 884,13 (simplified 6.742,80 -> 945,54); reduction 978,62 - 978,61575
//     = 0,00425 = 0,00; IRRF 884,13.
//   7.350,01: INSS 830,5158 = 830,52; legal 6.519,49, 884,13; above the last band: no reduction.
//   8/12 of 7.500,00 (admitted 05/05: May to December) = 5.000,00: as the first, on its own gross.
//   5.000,00 with two dependants: legal base 4.498,49 - 379,18 = 4.119,31 x 22,5 % = 926,84475 -
//     675,49 = 251,35 (simplified 312,89), reduced whole: no IRRF.
//   7.350,00 with two dependants: legal base 6.140,31 x 27,5 % = 1.688,58525 - 908,73 = 779,86;
//     the reduction 0,00 leaves it whole.
TEST(Calcula13Salario, ExclusiveWithholdingAtTheEdgesOfThe2026Reduction) {
    constexpr IrrfDeduction L = IrrfDeduction::Legal, S = IrrfDeduction::Simplified;
    const Caso13Borda casos[] = {
        {"5.000,00", "5.000,00", "03/02/2020", 0, 12, "5.000,00", "501,51", S, "4.392,80", "312,89", "312,89", "0", "4.498,49"},
        {"5.000,01", "5.000,01", "03/02/2020", 0, 12, "5.000,01", "501,52", S, "4.392,81", "312,89", "312,89", "0", "4.498,49"},
        {"7.350,00", "7.350,00", "03/02/2020", 0, 12, "7.350,00", "830,51", L, "6.519,49", "884,13", "0", "884,13", "5.635,36"},
        {"7.350,01", "7.350,01", "03/02/2020", 0, 12, "7.350,01", "830,52", L, "6.519,49", "884,13", "0", "884,13", "5.635,36"},
        {"8/12 de 7.500,00", "7.500,00", "05/05/2026", 0, 8, "5.000,00", "501,51", S, "4.392,80", "312,89", "312,89", "0",
         "4.498,49"},
        {"5.000,00 e dois dependentes", "5.000,00", "03/02/2020", 2, 12, "5.000,00", "501,51", L, "4.119,31", "251,35",
         "251,35", "0", "4.498,49"},
        {"7.350,00 e dois dependentes", "7.350,00", "03/02/2020", 2, 12, "7.350,00", "830,51", L, "6.140,31", "779,86", "0",
         "779,86", "5.739,63"},
    };
    TTabelas13Salario tabelas{test::Inss2026(), test::Irrf202505(), test::IrrfReduction2026(), true};
    for (const Caso13Borda& c : casos) {
        SCOPED_TRACE(c.nome);
        TEntrada13Salario e;
        e.ano = 2026;
        e.salarioMensal = test::R(c.salario);
        e.admissao = D(c.admissao);
        e.dependentesIR = c.dependentes;
        const TResultado13Salario r = Calcula13Salario(e, tabelas);
        ASSERT_THAT(r.erros, IsEmpty());
        EXPECT_EQ(r.avos, c.avos);
        EXPECT_EQ(r.bruto, test::R(c.bruto));
        EXPECT_EQ(r.inss, test::R(c.inss));
        EXPECT_EQ(r.irrf.deduction, c.deducao);
        EXPECT_EQ(r.baseIr, test::R(c.baseIr));
        EXPECT_EQ(r.irrf.table.tax, test::R(c.impostoTabela));
        EXPECT_EQ(r.irrf.reduction, test::R(c.reducao));
        EXPECT_EQ(r.ir, test::R(c.ir));
        EXPECT_EQ(r.liquido, test::R(c.liquido));
        EXPECT_EQ(r.fgts, r.bruto.Percent(test::R("8"), 2, RoundingRule::HalfUp));
        // the dependants' deduction only where the legal deductions were taken
        EXPECT_EQ(r.deducaoDependentes, c.deducao == L ? test::R("189,59") * c.dependentes : Currency());
    }
}

class Calculo13SalarioTest : public ::testing::Test, public FolhaNormalFixture {
protected:
    static constexpr int kDezembro = 202612;

    std::unique_ptr<TCalculo_13Salario> Motor() {
        auto motor = TCalculo_13Salario::Create(db.Context(), nullptr, "dmRHEmpresaConsulta", "tbColCon_RH",
                                                "KPX_EMP_TCOLCON", 0, 0);
        motor->pGravaCalculo(false);
        motor->SetInconsistencia(inconsistencias);
        return motor;
    }
    // As the individual screen runs it.
    std::unique_ptr<TCalculo_13Salario> Calcula(int colaborador, int referencia = kDezembro) {
        auto motor = Motor();
        TParCalculo par = ParametrosIndividual();
        const TReferencia_VEK mes(referencia);
        motor->Select_Calc(TSelecaoCalculo::DoColaborador(referencia, 1, colaborador)
                               .NoPeriodo(mes.GetPriDiaToDate(), mes.GetUltDiaToDate()),
                           tabelas, par);
        motor->Execute();
        return motor;
    }
    // Calculated as above, then again with the salary item edited to `valor`, as the screen's grid does.
    std::unique_ptr<TCalculo_13Salario> CalculaComSalario(int colaborador, const char* valor) {
        auto motor = Calcula(colaborador);
        TListaVerbasGrid lista;
        lista.Assign(motor->GetVerbasCalc());
        lista.GetVerba(kSalario13)->valor = M(valor);
        motor->ExecuteCalc(lista);
        return motor;
    }
    void Grava(int codigo, const char* salario, const char* admissao = nullptr, int dependentes = 0) {
        TColaboradorContrato c = Colaborador(codigo, salario);
        if (admissao) c.admissao = D(admissao);
        Filhos(c, dependentes, 0);
        FolhaNormalFixture::Grava(c);
    }
    // A stored normal payroll of 2026 paying `valor` of the item.
    void FolhaDoMes(int colaborador, int mes, int verba, const char* valor) {
        const int ref = 202600 + mes;
        db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", colaborador}, {"BDREFFN", ref}});
        db.Insert("KPXF_EMP_TVERBAFN", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", colaborador}, {"BDREFFN", ref},
                                        {"BDCODVER", verba}, {"BDVALVFN", M(valor)}});
    }
    Currency Verba13(int colaborador, int verba, int referencia = kDezembro) {
        return db.QueryValue("select coalesce(sum(BDVALV13), 0) from KPXF_EMP_TVERBA13 where BDCODEMP = 1 and "
                             "BDCODCOL = ? and BDREF13 = ? and BDCODVER = ?",
                             {colaborador, referencia, verba})
            .AsCurrency();
    }
    int Calculos13(int colaborador) {
        return db.QueryValue("select count(*) from KPXF_EMP_T13SAL where BDCODEMP = 1 and BDCODCOL = ?", {colaborador})
            .AsInt32();
    }
};

struct Caso13 {
    const char* nome;
    Currency bruto, inss, ir, liquido;
};

// Full year at 3.000,00, December: 12/12 = 3.000,00.
//   INSS 121,575 + 1.281,84 x 9 % = 115,3656 + 97,16 x 12 % = 11,6592 -> 248,5998 = 248,60.
//   IRRF: legal 2.751,40 -> 206,355 - 182,16 = 24,20; simplified 2.392,80 exempt: nothing.
//   Net 2.751,40; FGTS 8 % 240,00. Stored under December with its verbas and detail.
TEST_F(Calculo13SalarioTest, FullYearIsCalculatedAndStoredUnderTheCompetence) {
    Grava(1, "3000,00");
    auto motor = Calcula(1);
    ASSERT_THAT(inconsistencias.Textos(), IsEmpty());
    const TResultado13Salario& r = motor->GetResultado();
    EXPECT_EQ(r.avos, 12);
    EXPECT_EQ(r.bruto, M("3000,00"));
    EXPECT_EQ(r.inss, M("248,60"));
    EXPECT_EQ(r.ir, M("0"));
    EXPECT_EQ(r.fgts, M("240,00"));
    EXPECT_EQ(r.liquido, M("2751,40"));
    EXPECT_EQ(Calculos13(1), 0);  // pending until the commit
    motor->CommitCalculo();
    EXPECT_EQ(Calculos13(1), 1);
    EXPECT_EQ(Verba13(1, kSalario13), M("3000,00"));
    EXPECT_EQ(Verba13(1, kInss13), M("248,60"));
    EXPECT_EQ(Verba13(1, kFgts13), M("240,00"));
    EXPECT_EQ(Verba13(1, kIrrf13), M("0"));
    EXPECT_EQ(db.QueryValue("select BDLIQUIDO from KPXF_EMP_T13SAL where BDCODCOL = 1 and BDREF13 = 202612").AsCurrency(),
              M("2751,40"));
    EXPECT_EQ(db.QueryValue("select BDBINSS13 from KPXF_EMP_T13SAL where BDCODCOL = 1").AsCurrency(), M("3000,00"));
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_TVERBA13_DET where BDCODCOL = 1").AsInt32(), 3);
}

TEST_F(Calculo13SalarioTest, WorkedCasesOfTheYear) {
    // Admitted 10/03: 22 days of March count, 10/12 of 3.000,00 = 2.500,00.
    //   INSS 121,575 + 879,00 x 9 % = 79,11 -> 200,685 = 200,69; IRRF: simplified 1.892,80 exempt.
    Grava(2, "3000,00", "10/03/2026");
    // Above the ceiling, 10.000,00: INSS 121,575 + 115,3656 + 1.451,43 x 12 % = 174,1716 +
    //   4.121,28 x 14 % = 576,9792 -> 988,0914 = 988,09 (on 8.475,55 only).
    //   IRRF legal 9.011,91 x 27,5 % = 2.478,27525 - 908,73 = 1.569,55; above 7.350,00 no reduction.
    Grava(3, "10000,00");
    // Two dependants, 6.000,00: INSS 121,575 + 115,3656 + 174,1716 + 1.645,73 x 14 % = 230,4022 ->
    //   641,5144 = 641,51. IRRF legal 6.000,00 - 641,51 - 2 x 189,59 = 4.979,31 x 27,5 % =
    //   1.369,31025 - 908,73 = 460,58; the reduction
    //   978,62 - 0,133145 x 6.000,00 = 179,75 leaves 280,83.
    Grava(4, "6000,00", nullptr, 2);
    // Commissions (averaged for the 13th) of 6.000,00 over the 11 stored payrolls Jan-Nov:
    //   6.000,00 x 12 / (12 x 11) = 545,45; 13th 3.545,45. INSS 121,575 + 115,3656 + 642,61 x 12 %
    //   = 77,1132 -> 314,0538 = 314,05. IRRF: legal 3.231,40 -> 90,55; simplified 2.938,25 x 15 %
    //   = 440,7375 - 394,16 = 46,58, which the reduction (up to 312,89) takes whole.
    Grava(5, "3000,00");
    for (int mes = 1; mes <= 11; ++mes) FolhaDoMes(5, mes, kComissoes, mes == 6 ? "1000,00" : "500,00");
    // A 13th advance of 50 % (1.500,00) paid in November: 3.000,00 - 248,60 - 1.500,00 = 1.251,40.
    Grava(6, "3000,00");
    db.Insert("KPXF_EMP_TA13SAL", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 6}, {"BDREFA13", 202611}, {"BDLIQUIDO", M("1500,00")}});
    db.Insert("KPXF_EMP_TVERBAA13", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 6}, {"BDREFA13", 202611},
                                     {"BDCODVER", kSalario13}, {"BDVALVA13", M("1500,00")}});
    // Fourteen unjustified whole days absent in February (28 - 14 = 14 days): 11/12 = 2.750,00. The
    //   justified days and the hours of March do not take days (31 - 20 would leave 11).
    //   INSS 121,575 + 1.129,00 x 9 % = 101,61 -> 223,185 = 223,19; IRRF: simplified 2.142,80 exempt.
    Grava(10, "3000,00");
    for (int ref : {202602, 202603}) db.Insert("KPX_EMP_TFALTAS", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 10}, {"BDREFFAL", ref}});
    const auto falta = [&](int mes, int dia, int tipo, int desconto) {
        db.Insert("KPX_EMP_TFALTAS_ITENS", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 10}, {"BDREFFAL", 202600 + mes},
                                            {"BDDATAFAL", TDateTime_VEK::FromYmd(2026, mes, dia)}, {"BDTIPOFAL", tipo},
                                            {"BDTIPODESCFAL", desconto}, {"BDHORASFAL", M(desconto ? "2" : "0")}});
    };
    for (int dia = 2; dia <= 15; ++dia) falta(2, dia, 1, 0);
    for (int dia = 2; dia <= 11; ++dia) falta(3, dia, 0, 0);
    for (int dia = 12; dia <= 21; ++dia) falta(3, dia, 1, 1);

    const std::pair<int, Caso13> casos[] = {
        {2, {"admitido em 10/03", M("2500,00"), M("200,69"), M("0"), M("2299,31")}},
        {3, {"acima do teto", M("10000,00"), M("988,09"), M("1569,55"), M("7442,36")}},
        {4, {"dois dependentes e redução", M("6000,00"), M("641,51"), M("280,83"), M("5077,66")}},
        {5, {"médias de comissões", M("3545,45"), M("314,05"), M("0"), M("3231,40")}},
        {6, {"adiantamento de novembro", M("3000,00"), M("248,60"), M("0"), M("1251,40")}},
        {10, {"faltas injustificadas de fevereiro", M("2750,00"), M("223,19"), M("0"), M("2526,81")}},
    };
    for (const auto& [colaborador, c] : casos) {
        auto motor = Calcula(colaborador);
        ASSERT_THAT(inconsistencias.Textos(), IsEmpty()) << c.nome;
        const TResultado13Salario& r = motor->GetResultado();
        EXPECT_EQ(r.bruto, c.bruto) << c.nome;
        EXPECT_EQ(r.inss, c.inss) << c.nome;
        EXPECT_EQ(r.ir, c.ir) << c.nome;
        EXPECT_EQ(r.liquido, c.liquido) << c.nome;
        motor->CommitCalculo();
    }
    EXPECT_EQ(Verba13(4, kIrrf13), M("280,83"));
    EXPECT_EQ(db.QueryValue("select BDDEP13 from KPXF_EMP_T13SAL where BDCODCOL = 4").AsCurrency(), M("379,18"));
    EXPECT_EQ(Verba13(5, kMedias13), M("545,45"));
    EXPECT_EQ(Verba13(6, kAdiantamento13), M("1500,00"));
}

// The stored 13th of each employee, as rows of its tables in key order.
std::vector<std::vector<DbRow>> Armazenados13(TestDatabase& db) {
    std::vector<std::vector<DbRow>> tabelas;
    Transaction t(db.Context().Connection(), DbContext::ReadOptions());
    for (const char* sql : {"select * from KPXF_EMP_T13SAL order by BDCODEMP, BDCODCOL, BDREF13",
                            "select * from KPXF_EMP_TVERBA13 order by BDCODEMP, BDCODCOL, BDREF13, BDCODVER",
                            "select * from KPXF_EMP_TVERBA13_DET order by BDCODEMP, BDCODCOL, BDREF13, BDITEM13D"})
        tabelas.push_back(t.Query(sql).rows);
    t.Commit();
    return tabelas;
}

std::string Texto(const DbRow& linha) {
    std::string texto;
    for (const DbValue& v : linha) texto += (v.IsNull() ? std::string("null") : v.AsString()) + "; ";
    return texto;
}

// A company's employees calculated together, their year read for all of them at once, store what
// each of them calculated alone stores: the year's variable pay, leaves that take twelfths and
// maternity that takes none, unjustified absences among justified ones, the 13th advance, the
// vacation's advance of the 13th and another link's base, each on its own employee, and employees
// with none of them.
TEST_F(Calculo13SalarioTest, ACompanyCalculatedTogetherStoresWhatEachEmployeeAloneStores) {
    for (int codigo = 1; codigo <= 12; ++codigo)
        Grava(codigo, codigo == 3 ? "10000,00" : "3000,00", codigo == 2 ? "10/03/2026" : nullptr, codigo == 4 ? 2 : 0);
    for (int mes = 1; mes <= 11; ++mes) {
        FolhaDoMes(5, mes, kComissoes, mes == 6 ? "1000,00" : "500,00");
        if (mes % 3 == 0) FolhaDoMes(11, mes, kComissoes, "250,00");
    }
    db.Insert("KPXF_EMP_TA13SAL", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 6}, {"BDREFA13", 202611}, {"BDLIQUIDO", M("1500,00")}});
    db.Insert("KPXF_EMP_TVERBAA13", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 6}, {"BDREFA13", 202611},
                                     {"BDCODVER", kSalario13}, {"BDVALVA13", M("1500,00")}});
    db.Insert("KPX_EMP_TSITCOL", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 7}, {"BDDATAINISEFIP", D("01/05/2026")},
                                  {"BDCODSIT", 1}, {"BDDATAINISIT", D("16/04/2026")}, {"BDDATAFIMSIT", D("31/07/2026")}});
    db.Insert("KPX_EMP_TSITCOL", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 7}, {"BDDATAINISEFIP", D("01/10/2026")},
                                  {"BDCODSIT", 1}, {"BDDATAINISIT", D("01/10/2026")}});
    db.Insert("KPX_EMP_TSITCOL", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 8}, {"BDDATAINISEFIP", D("01/05/2026")},
                                  {"BDCODSIT", 3}, {"BDDATAINISIT", D("01/05/2026")}, {"BDDATAFIMSIT", D("27/09/2026")}});
    db.Insert("KPXF_EMP_TCOLCON_MVINC", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 8}, {"BDCODMV", 1}, {"BDREFCOL", 202601},
                                         {"BDREFFIM", 0}, {"BDTIPOCALC", 1}, {"BDBASEINSS13COL", M("2000,00")}});
    for (int colaborador : {9, 11})
        for (int ref : {202602, 202603})
            db.Insert("KPX_EMP_TFALTAS", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", colaborador}, {"BDREFFAL", ref}});
    const auto falta = [&](int colaborador, int mes, int dia, int tipo, int desconto) {
        db.Insert("KPX_EMP_TFALTAS_ITENS", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", colaborador}, {"BDREFFAL", 202600 + mes},
                                            {"BDDATAFAL", TDateTime_VEK::FromYmd(2026, mes, dia)}, {"BDTIPOFAL", tipo},
                                            {"BDTIPODESCFAL", desconto}, {"BDHORASFAL", M(desconto ? "2" : "0")}});
    };
    for (int dia = 2; dia <= 15; ++dia) falta(9, 2, dia, 1, 0);
    for (int dia = 2; dia <= 11; ++dia) falta(9, 3, dia, 0, 0);
    for (int dia = 12; dia <= 21; ++dia) falta(11, 3, dia, 1, dia % 2);
    // the 13th's advance paid with the vacation of July
    db.Insert("KPX_EMP_TFERIAS", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 12}, {"BDINIPERAQUISFE", D("03/02/2025")},
                                  {"BDCODFE", 1}, {"BDREFPAGFE", 202607}});
    db.Insert("KPXF_EMP_TVERBAFE", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 12}, {"BDINIPERAQUISFE", D("03/02/2025")},
                                    {"BDCODFE", 1}, {"BDCODVER", 90420}, {"BDVALVFE", M("1500,00")}});

    for (int codigo = 1; codigo <= 12; ++codigo) Calcula(codigo)->CommitCalculo();
    ASSERT_THAT(inconsistencias.Textos(), IsEmpty());
    const auto sozinhos = Armazenados13(db);
    ASSERT_EQ(sozinhos[0].size(), 12u);
    for (int codigo = 1; codigo <= 12; ++codigo) TCalculo_13Salario::ExcluiCalc(db.Context(), kEmpresa, codigo, kDezembro);

    auto motor = Motor();
    TParCalculo par = ParametrosIndividual();
    motor->Select_Calc(TSelecaoCalculo::DaEmpresa(kDezembro, 1)
                           .NoPeriodo(TDateTime_VEK::FromYmd(2026, 12, 1), TDateTime_VEK::FromYmd(2026, 12, 31)),
                       tabelas, par);
    ASSERT_EQ(motor->RecordCount(), 12);
    motor->ExecuteTodos();
    motor->CommitCalculo();
    ASSERT_THAT(inconsistencias.Textos(), IsEmpty());
    const auto juntos = Armazenados13(db);
    for (size_t tabela = 0; tabela < juntos.size(); ++tabela) {
        ASSERT_EQ(juntos[tabela].size(), sozinhos[tabela].size()) << "tabela " << tabela;
        for (size_t i = 0; i < juntos[tabela].size(); ++i)
            EXPECT_EQ(Texto(juntos[tabela][i]), Texto(sozinhos[tabela][i])) << "tabela " << tabela << ", linha " << i;
    }
    // the inputs counted: the averages, the advances, the leave, the absences and the other link
    EXPECT_EQ(Verba13(5, kMedias13), M("545,45"));
    EXPECT_EQ(Verba13(6, kAdiantamento13), M("1500,00"));
    EXPECT_EQ(Verba13(12, kAdiantamento13), M("1500,00"));
    EXPECT_EQ(Verba13(7, kSalario13), M("1500,00"));
    EXPECT_EQ(Verba13(8, kSalario13), M("3000,00"));
    EXPECT_EQ(Verba13(8, kInss13), M("345,83"));
    EXPECT_EQ(Verba13(9, kSalario13), M("2750,00"));
}

// Admitted on 02/09/2026 (29 days of September: a month), commissions and their DSR in September
// to November, three months worked. Each item's average is its own total over them, rounded once:
// commissions 400,00 + 400,01 + 400,01 = 1.200,02 / 3 = 400,0067 -> 400,01, DSR 80,12 + 80,13 +
// 80,13 = 240,38 / 3 = 80,1267 -> 80,13. The 13th pays their sum, 480,14 a month (the whole
// 1.440,40 / 3 would be 480,13), by four twelfths (September to December): 480,14 x 4 / 12 =
// 160,0467 -> 160,05 (from the whole, 1.440,40 x 4 / 36 = 160,0444 -> 160,04).
TEST_F(Calculo13SalarioTest, TheAveragePaidIsTheSumOfTheItemsAverages) {
    Grava(1, "3000,00", "02/09/2026");
    const std::pair<const char*, const char*> meses[] = {{"400,00", "80,12"}, {"400,01", "80,13"}, {"400,01", "80,13"}};
    for (int i = 0; i < 3; ++i) {
        const int ref = 202609 + i;
        db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 1}, {"BDREFFN", ref}});
        for (const auto& [verba, valor] : {std::pair(kComissoes, meses[i].first), std::pair(kDsrComissoes, meses[i].second)})
            db.Insert("KPXF_EMP_TVERBAFN", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 1}, {"BDREFFN", ref},
                                            {"BDCODVER", verba}, {"BDVALVFN", M(valor)}});
    }
    auto motor = Calcula(1);
    ASSERT_THAT(inconsistencias.Textos(), IsEmpty());
    const TResultado13Salario& r = motor->GetResultado();
    EXPECT_EQ(r.avos, 4);
    EXPECT_EQ(r.salario13, M("1000,00"));
    EXPECT_EQ(r.mediaVariaveis, M("480,14"));
    EXPECT_EQ(r.medias13, M("160,05"));
    motor->CommitCalculo();
    EXPECT_EQ(Verba13(1, kMedias13), M("160,05"));
}

// Another link's 13th of 2.000,00 shares the ceiling: INSS on 5.000,00 (121,575 + 115,3656 +
// 174,1716 + 645,73 x 14 % = 90,4022 -> 501,5144) less INSS on 2.000,00 (121,575 + 379,00 x 9 % =
// 34,11 -> 155,685): 345,8294 = 345,83.
TEST_F(Calculo13SalarioTest, OtherEmploymentLinksShareTheCeiling) {
    Grava(1, "3000,00");
    db.Insert("KPXF_EMP_TCOLCON_MVINC", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 1}, {"BDCODMV", 1}, {"BDREFCOL", 202601},
                                         {"BDREFFIM", 0}, {"BDTIPOCALC", 1}, {"BDBASEINSS13COL", M("2000,00")}});
    auto motor = Calcula(1);
    EXPECT_EQ(motor->GetResultado().inss, M("345,83"));
    EXPECT_EQ(motor->GetResultado().baseInssMultiplosVinculos, M("5000,00"));
}

// Two contracts of one person with 13ths of 5.000,00, the second's entry linked to the first as an
// automated order writes it (no figures of its own): before the first's 13th is stored the second
// pays its own 501,51; once it is, INSS up to the ceiling over both, 988,0914 - 501,5144 = 486,58.
TEST_F(Calculo13SalarioTest, ALinkToAnotherContractCountsThatContractsStored13th) {
    Grava(20, "5000,00");
    Grava(21, "5000,00");
    db.Insert("KPXF_EMP_TCOLCON_MVINC", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 21}, {"BDCODMV", 1}, {"BDREFCOL", 202601},
                                         {"BDREFFIM", 0}, {"BDTIPOCALC", 1}, {"BDBASEINSS13COL", M("0")},
                                         {"BDCODEMPVINC", kEmpresa}, {"BDCODCOLVINC", 20}});
    EXPECT_EQ(Calcula(21)->GetResultado().inss, M("501,51"));
    Calcula(20)->CommitCalculo();
    auto motor = Calcula(21);
    EXPECT_EQ(motor->GetResultado().inss, M("486,58"));
    EXPECT_EQ(motor->GetResultado().baseInssMultiplosVinculos, M("10000,00"));
}

// The shipped reduction covers the 13th: a 13th of 4.500,00 pays no IRRF (INSS 411,1122 +
// 145,73 x 14 % = 431,5144 = 431,51; legal base 4.068,49 -> 239,92; simplified 3.892,80 x 22,5 %
// = 875,88 - 675,49 = 200,39, less; reduced whole). Taken off the kinds the reduction covers,
// its tax stays whole.
TEST_F(Calculo13SalarioTest, ReductionOnlyWhereTheTableCoversThe13th) {
    Grava(5, "4500,00");
    EXPECT_EQ(Calcula(5)->GetResultado().ir, M("0"));
    db.Execute("delete from KPXF_TABELAS_TIRREDITENS where BDTIPOCALC = 5");
    EXPECT_EQ(Calcula(5)->GetResultado().ir, M("200,39"));
}

// Terminated on 21/07 with the notice projected to 20/08: 7 months and 20 days of August, 8/12 =
// 2.000,00. INSS 121,575 + 379,00 x 9 % = 34,11 -> 155,685 = 155,69; IRRF nothing. Net 1.844,31.
// Calculated for the termination, never stored.
TEST_F(Calculo13SalarioTest, ProportionalForATerminationIsNotStored) {
    Grava(7, "3000,00");
    const TResultado13Salario r =
        TCalculo_13Salario::CalculaProporcional(db.Context(), kEmpresa, 7, D("21/07/2026"), D("20/08/2026"));
    ASSERT_THAT(r.erros, IsEmpty());
    EXPECT_EQ(r.avos, 8);
    EXPECT_EQ(r.bruto, M("2000,00"));
    EXPECT_EQ(r.inss, M("155,69"));
    EXPECT_EQ(r.liquido, M("1844,31"));
    EXPECT_EQ(Calculos13(7), 0);

    // Terminated on 10/12 with the notice projected to 18/01/2027: 12/12 and 1/12 of 2027,
    // 3.000,00 x 13/12 = 3.250,00. INSS 121,575 + 115,3656 + 347,16 x 12 % = 41,6592 -> 278,60;
    // IRRF: simplified 2.642,80 x 7,5 % = 198,21 - 182,16 = 16,05 (legal 2.971,40 -> 51,55),
    // reduced whole. Net 2.971,40.
    const TResultado13Salario projetado =
        TCalculo_13Salario::CalculaProporcional(db.Context(), kEmpresa, 7, D("10/12/2026"), D("18/01/2027"));
    EXPECT_EQ(projetado.avos, 13);
    EXPECT_EQ(projetado.bruto, M("3250,00"));
    EXPECT_EQ(projetado.inss, M("278,60"));
    EXPECT_EQ(projetado.irrf.table.tax, M("16,05"));
    EXPECT_EQ(projetado.ir, M("0"));
    EXPECT_EQ(projetado.liquido, M("2971,40"));
}

// The year's 13th paid in November (12/12 of 3.000,00: INSS 248,60, no IRRF) and a termination
// on 10/12 with the notice projected to 18/01/2027: the 13/12 of the contract, 3.250,00, less the
// 3.000,00 paid. INSS on the whole 278,60 less the 248,60 withheld = 30,00; IRRF on the whole
// 16,05 reduced whole, nothing withheld before: none. FGTS 8 % of 250,00 = 20,00; net 220,00.
// The advance the 13th deducted is not deducted again.
TEST_F(Calculo13SalarioTest, ATerminationAfterThe13thWasPaidPaysOnlyTheDifference) {
    Grava(7, "3000,00");
    db.Insert("KPXF_EMP_TVERBAA13", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 7}, {"BDREFA13", 202606},
                                     {"BDCODVER", kSalario13}, {"BDVALVA13", M("1500,00")}});
    Calcula(7, 202611)->CommitCalculo();
    ASSERT_EQ(db.QueryValue("select BDBRAIS13 from KPXF_EMP_T13SAL where BDCODCOL = 7").AsCurrency(), M("3000,00"));
    const TResultado13Salario r =
        TCalculo_13Salario::CalculaProporcional(db.Context(), kEmpresa, 7, D("10/12/2026"), D("18/01/2027"));
    ASSERT_THAT(r.erros, IsEmpty());
    EXPECT_EQ(r.avos, 13);
    EXPECT_EQ(r.avosPagos, 12);
    EXPECT_EQ(r.brutoPago, M("3000,00"));
    EXPECT_EQ(r.bruto, M("250,00"));
    EXPECT_EQ(r.salario13, M("250,00"));
    EXPECT_EQ(r.inss, M("30,00"));
    EXPECT_EQ(r.ir, M("0"));
    EXPECT_EQ(r.adiantamento, M("0"));
    EXPECT_EQ(r.fgts, M("20,00"));
    EXPECT_EQ(r.liquido, M("220,00"));
}

// A leave paid by the INSS from 01/05 to 31/07 takes three twelfths; maternity takes none.
TEST_F(Calculo13SalarioTest, LeavesOfTheYear) {
    Grava(8, "3000,00");
    Grava(9, "3000,00");
    db.Insert("KPX_EMP_TSITCOL", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 8}, {"BDDATAINISEFIP", D("01/05/2026")},
                                  {"BDCODSIT", 1}, {"BDDATAINISIT", D("16/04/2026")}, {"BDDATAFIMSIT", D("31/07/2026")}});
    db.Insert("KPX_EMP_TSITCOL", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 9}, {"BDDATAINISEFIP", D("01/05/2026")},
                                  {"BDCODSIT", 3}, {"BDDATAINISIT", D("01/05/2026")}, {"BDDATAFIMSIT", D("27/09/2026")}});
    EXPECT_EQ(Calcula(8)->GetResultado().bruto, M("2250,00"));
    EXPECT_EQ(Calcula(9)->GetResultado().bruto, M("3000,00"));
}

// The employer's first days of a sick leave are salary (Lei 8.213/1991 art. 60 § 3): a month
// counts for the 13th with 15 days of work and of them (Lei 4.090/1962 art. 1 § 2); only the
// benefit's days take days away. 3.000,00 a year, kind 1 (illness, 15 waiting days):
//   away 10/05, benefit from 25/05 to 31/08: May 9 worked + 15 of the employer = 24 counts; June,
//     July and August none: 9/12 = 2.250,00 (May with its 9 days alone would not count: 8/12);
//   away 01/05, benefit from 16/05 to 31/07: May's 15 days of the employer count: 10/12 = 2.500,00;
//   away 01/05 to 17/05, benefit from 16/05: May loses 16 and 17 only, 29 days: 12/12 = 3.000,00;
//   away 01/05 continuing an earlier leave, benefit from 15/05 to 31/07: 14 days of the employer in
//     May do not count: 9/12 = 2.250,00.
TEST_F(Calculo13SalarioTest, TheEmployersDaysOfASickLeaveAreDaysOfWorkForThe13th) {
    struct Caso {
        const char* nome;
        const char* inicio;
        const char* inicioSituacao;
        const char* fim;
        int avos;
        const char* bruto;
    };
    const Caso casos[] = {
        {"benefício de 25/05 a 31/08", "10/05/2026", "25/05/2026", "31/08/2026", 9, "2250,00"},
        {"15 dias do empregador em maio", "01/05/2026", "16/05/2026", "31/07/2026", 10, "2500,00"},
        {"dois dias de benefício em maio", "01/05/2026", "16/05/2026", "17/05/2026", 12, "3000,00"},
        {"14 dias do empregador em maio", "01/05/2026", "15/05/2026", "31/07/2026", 9, "2250,00"},
    };
    for (size_t i = 0; i < std::size(casos); ++i) {
        SCOPED_TRACE(casos[i].nome);
        const int colaborador = static_cast<int>(i) + 1;
        Grava(colaborador, "3000,00");
        db.Insert("KPX_EMP_TSITCOL", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", colaborador}, {"BDCODSIT", 1},
                                      {"BDDATAINISEFIP", D(casos[i].inicio)}, {"BDDATAINISIT", D(casos[i].inicioSituacao)},
                                      {"BDDATAFIMSIT", D(casos[i].fim)}});
        const auto motor = Calcula(colaborador);
        EXPECT_EQ(motor->GetResultado().avos, casos[i].avos);
        EXPECT_EQ(motor->GetResultado().bruto, M(casos[i].bruto));
    }
}

// The salary item edited to 3.100,00: INSS on it again, 121,575 + 115,3656 + 197,16 x 12 % =
// 23,6592 -> 260,5998 = 260,60; net 2.839,40.
TEST_F(Calculo13SalarioTest, RecalculationKeepsTheEditedEarnings) {
    Grava(1, "3000,00");
    auto motor = Calcula(1);
    TListaVerbasGrid lista;
    lista.Assign(motor->GetVerbasCalc());
    lista.GetVerba(kSalario13)->valor = M("3100,00");
    motor->ExecuteCalc(lista);
    ASSERT_THAT(inconsistencias.Textos(), IsEmpty());
    EXPECT_EQ(lista.GetVerba(kSalario13)->valor, M("3100,00"));
    EXPECT_EQ(lista.GetVerba(kInss13)->valor, M("260,60"));
    EXPECT_EQ(motor->GetResultado().liquido, M("2839,40"));
    motor->CommitCalculo();
    EXPECT_EQ(Verba13(1, kSalario13), M("3100,00"));
}

// Alimony of 1.000,00 typed into the 13th of 6.000,00 with two dependants leaves the IR base:
//   INSS 641,51 as ever; IRRF legal 6.000,00 - 641,51 - 379,18 - 1.000,00 = 3.979,31 x 22,5 % =
//   895,34475 - 675,49 = 219,85; the reduction
//   978,62 - 0,133145 x 6.000,00 = 179,75 leaves 40,10 (280,83 without the alimony).
//   Net 6.000,00 - 641,51 - 40,10 - 1.000,00 = 4.318,39; the dependants' deduction stays 379,18.
TEST_F(Calculo13SalarioTest, AlimonyLeavesTheIrBaseOfTheThirteenth) {
    Grava(4, "6000,00", nullptr, 2);
    auto motor = Calcula(4);
    ASSERT_EQ(motor->GetResultado().ir, M("280,83"));
    TListaVerbasGrid lista;
    lista.Assign(motor->GetVerbasCalc());
    lista.Add({kPensao13, Currency(), Currency(), M("1000,00")});
    motor->ExecuteCalc(lista);
    ASSERT_THAT(inconsistencias.Textos(), IsEmpty());
    const TResultado13Salario& r = motor->GetResultado();
    EXPECT_EQ(r.pensaoAlimenticia, M("1000,00"));
    EXPECT_EQ(r.inss, M("641,51"));
    EXPECT_EQ(r.baseIr, M("3979,31"));
    EXPECT_EQ(r.ir, M("40,10"));
    EXPECT_EQ(r.deducaoDependentes, M("379,18"));
    EXPECT_EQ(r.liquido, M("4318,39"));
    motor->CommitCalculo();
    EXPECT_EQ(Verba13(4, kIrrf13), M("40,10"));
    EXPECT_EQ(Verba13(4, kPensao13), M("1000,00"));
    EXPECT_EQ(db.QueryValue("select BDBIRRF13 from KPXF_EMP_T13SAL where BDCODCOL = 4").AsCurrency(), M("3979,31"));
}

// One 13th a year: the one paid in November, calculated again in December, is replaced only when
// December is written, in the same transaction.
TEST_F(Calculo13SalarioTest, OneThirteenthAYearReplacedOnlyByTheCommit) {
    Grava(1, "3000,00");
    Calcula(1, 202611)->CommitCalculo();
    // paid by the 20th: Friday 20/11/2026 is a national holiday, Sunday 20/12 no banking day
    const char* pagamento = "select BDDATAPGTO13 from KPXF_EMP_T13SAL where BDCODCOL = 1 and BDREF13 = 202612";
    EXPECT_EQ(db.QueryValue(pagamento).AsDate(), D("19/11/2026"));
    auto motor = Calcula(1);
    EXPECT_EQ(db.QueryValue(pagamento).AsDate(), D("19/11/2026"));
    motor->CommitCalculo();
    EXPECT_EQ(Calculos13(1), 1);
    EXPECT_EQ(db.QueryValue(pagamento).AsDate(), D("18/12/2026"));
    motor = Calcula(1);
    motor->SetDataPagamento(D("15/12/2026"));
    motor->Execute();
    motor->CommitCalculo();
    EXPECT_EQ(db.QueryValue(pagamento).AsDate(), D("15/12/2026")) << "the date the screen gives";
    TCalculo_13Salario::ExcluiCalc(db.Context(), kEmpresa, 1, 202612);
    EXPECT_EQ(Calculos13(1), 0);
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_TVERBA13 where BDCODCOL = 1").AsInt32(), 0);
}

// A 13th saved again keeps what the eSocial sending wrote on its header (the statement to exclude
// later) and the columns the calculation does not produce; its figures are the new ones: the
// salary edited to 3.100,00 leaves INSS 260,60 and a net of 2.839,40 (as in the recalculation above).
TEST_F(Calculo13SalarioTest, SavedAgainKeepsTheStatementSent) {
    Grava(1, "3000,00");
    Calcula(1)->CommitCalculo();
    db.Execute("update KPXF_EMP_T13SAL set BDIDDEMONSTRATIVO = 'D13-1-2026', BDTIPOEVT = 1200, "
               "BDENVIOUESOCIAL = 'TRUE', BDORDEM = 3, BDSALFAM13 = 12.5 where BDCODCOL = 1");
    CalculaComSalario(1, "3100,00")->CommitCalculo();
    const auto cabecalho = [&](const char* coluna) {
        return db.QueryValue(std::string("select ") + coluna + " from KPXF_EMP_T13SAL where BDCODCOL = 1 and BDREF13 = 202612");
    };
    EXPECT_EQ(cabecalho("BDIDDEMONSTRATIVO").AsString(), "D13-1-2026");
    EXPECT_EQ(cabecalho("BDTIPOEVT").AsInt32(), 1200);
    EXPECT_EQ(cabecalho("BDENVIOUESOCIAL").AsString(), "TRUE");
    EXPECT_EQ(cabecalho("BDORDEM").AsInt32(), 3);
    EXPECT_EQ(cabecalho("BDSALFAM13").AsCurrency(), M("12,50"));
    EXPECT_EQ(cabecalho("BDLIQUIDO").AsCurrency(), M("2839,40"));
    EXPECT_EQ(cabecalho("BDINSS13").AsCurrency(), M("260,60"));
    EXPECT_EQ(Calculos13(1), 1);
    EXPECT_EQ(Verba13(1, kSalario13), M("3100,00"));
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_TVERBA13_DET where BDCODCOL = 1").AsInt32(), 3);
}

// A header removed by hand leaves its verbas and details under the key: the next calculation
// writes its own in their place instead of failing on them.
TEST_F(Calculo13SalarioTest, RowsLeftBehindUnderANewHeaderAreReplaced) {
    Grava(1, "3000,00");
    Calcula(1)->CommitCalculo();
    const auto conta = [&](const char* tabela) {
        return db.QueryValue(std::string("select count(*) from ") + tabela + " where BDCODCOL = 1").AsInt32();
    };
    const int verbas = conta("KPXF_EMP_TVERBA13"), detalhes = conta("KPXF_EMP_TVERBA13_DET");
    ASSERT_GT(verbas, 0);
    db.Execute("delete from KPXF_EMP_T13SAL where BDCODCOL = 1");
    db.Execute("update KPXF_EMP_TVERBA13 set BDVALV13 = 1 where BDCODCOL = 1");
    Calcula(1)->CommitCalculo();
    EXPECT_EQ(Calculos13(1), 1);
    EXPECT_EQ(conta("KPXF_EMP_TVERBA13"), verbas);
    EXPECT_EQ(conta("KPXF_EMP_TVERBA13_DET"), detalhes);
    EXPECT_EQ(Verba13(1, kSalario13), M("3000,00")) << "the new calculation's, not the rows left behind";
}

// Another hand stores the employee's 13th after this calculation read his company (which had
// none): the save replaces that header, keeping what the eSocial sending wrote on it, and its
// verbas, instead of failing on the key or leaving the other's rows beside its own.
TEST_F(Calculo13SalarioTest, A13thStoredMeanwhileByAnotherHandIsReplacedOnSave) {
    Grava(1, "3000,00");
    auto motor = CalculaComSalario(1, "3100,00");
    ASSERT_FALSE(motor->DadosEmpresa(kEmpresa).armazenados.contains(1));
    Calcula(1)->CommitCalculo();
    db.Execute("update KPXF_EMP_T13SAL set BDIDDEMONSTRATIVO = 'D13-1-2026' where BDCODCOL = 1");
    db.Execute("update KPXF_EMP_TVERBA13 set BDVALV13 = 1 where BDCODCOL = 1");
    const int detalhes = db.QueryValue("select count(*) from KPXF_EMP_TVERBA13_DET where BDCODCOL = 1").AsInt32();
    motor->CommitCalculo();
    EXPECT_EQ(Calculos13(1), 1);
    EXPECT_EQ(db.QueryValue("select BDIDDEMONSTRATIVO from KPXF_EMP_T13SAL where BDCODCOL = 1").AsString(), "D13-1-2026");
    EXPECT_EQ(db.QueryValue("select BDLIQUIDO from KPXF_EMP_T13SAL where BDCODCOL = 1").AsCurrency(), M("2839,40"));
    EXPECT_EQ(Verba13(1, kSalario13), M("3100,00")) << "this calculation's, not the other's";
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_TVERBA13_DET where BDCODCOL = 1").AsInt32(), detalhes);
}

// Advances above what the 13th leaves: the deduction stops at the net, the rest is reported.
TEST_F(Calculo13SalarioTest, AdvancesAboveTheNetAreReportedNotDeducted) {
    Grava(1, "3000,00");
    db.Insert("KPXF_EMP_TVERBAA13", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 1}, {"BDREFA13", 202606},
                                     {"BDCODVER", kSalario13}, {"BDVALVA13", M("3000,00")}});
    auto motor = Calcula(1);
    EXPECT_EQ(motor->GetResultado().adiantamento, M("2751,40"));
    EXPECT_EQ(motor->GetResultado().estouro, M("248,60"));
    EXPECT_EQ(motor->GetResultado().liquido, M("0"));
    EXPECT_THAT(inconsistencias.Textos(), ::testing::ElementsAre(::testing::HasSubstr("excedem o valor líquido em 248,60")));
}

}  // namespace
}  // namespace
}  // namespace pm
