// Which rows of the employee's IR sheet a bases consult lists beside the calculation shown, and how:
// the IR belongs to the month of payment and one payer's payments of that month are added, while the
// 13th salary, profit sharing and income received cumulatively are taxed apart.
#include <gtest/gtest.h>

#include "calc/general/FichaIROutrasBases.h"
#include "platform/screens/paycontrols/TListaBasesConsultaBase.h"

namespace pm::test {
namespace local_calc_general_ConsultaBasesFichaIRTest {
namespace {

using T = TTipoCalculoRH;

// Takes day, month, year, the reverse of FromYmd, so D(31, 3) is 31/03/2026; the year is passed
// just where a row falls outside 2026.
TDateTime_VEK D(int d, int m, int y = 2026) { return TDateTime_VEK::FromYmd(y, m, d); }

// The normal payroll of 03/2026 paid on 31/03/2026.
TCalculoNaFichaIR FolhaDeMarco() {
    // Tests copy this and change a few fields. The termination, codTca and profit-sharing fields
    // are not set here, so they keep the defaults of TCalculoNaFichaIR.
    TCalculoNaFichaIR c;
    c.tipoFolha = T::tcalcFolhaNormal;
    c.dataPagamento = D(31, 3);
    c.competencia = 202603;
    return c;
}

// ref and refIR are both yyyymm and are given apart because a payroll of 202602 paid on 05/03
// belongs to the IR of 202603. The default base is not zero, since a row with a zero base is not
// listed and would hide what the case is testing.
TFichaIRRF Linha(int tipo, int ref, int refIR, TDateTime_VEK data, const char* base = "1000,00") {
    TFichaIRRF l;
    l.tipo = tipo;
    l.ref = ref;
    l.refIR = refIR;
    l.data = data;
    l.baseIR = Currency::Parse(base);
    return l;
}

// dono is the type of the calculation on screen and linha the IR row held against it; esperado is
// what MesmoTipoDeCalculo must answer for the pair.
struct CasoTipo {
    const char* nome;
    T dono;
    TFichaIRRF linha;
    bool demitido;
    bool esperado;
};

// True means more than "this row is the calculation shown": the normal payroll also gets true for
// an advance or a complementary payroll paid after it. Rows that must still be listed beside it,
// such as an advance paid on 15/03, get false.
TEST(ConsultaBasesFichaIR, MesmoTipoDeCalculoDecideEmOrdem) {
    // The rra flag decides here, not the type: an unflagged row of type 3 gives false for the
    // normal payroll, while this one gives true.
    TFichaIRRF rra = Linha(3, 202603, 202603, D(10, 3));
    rra.rra = true;
    TFichaIRRF plr = Linha(50, 202603, 202603, D(15, 3));
    plr.codTca = 7;
    TFichaIRRF outraPlr = plr;
    outraPlr.codTca = 8;
    // Many cases are pairs that differ in one fact. The row of type 0, ref 202603, paid on 31/03
    // is the payroll itself, but with a termination it becomes an earlier payroll and gives false.
    // The advance gives false when paid on 15/03 or 31/03 and true when paid on 02/04 or when its
    // ref is 202604.
    const CasoTipo casos[] = {
        {"RRA fora de uma folha complementar", T::tcalcFolhaNormal, rra, false, true},
        {"RRA numa folha complementar", T::tcalcFolhaComplementar, rra, false, false},
        {"o próprio adiantamento", T::tcalcAdiantaSalario, Linha(2, 202603, 202603, D(31, 3)), false, true},
        {"adiantamento de outro dia", T::tcalcAdiantaSalario, Linha(2, 202603, 202603, D(15, 3)), false, false},
        {"o próprio 13º", T::tcalc13Salario, Linha(10, 202603, 202603, D(20, 3)), false, true},
        {"o próprio complemento de 13º", T::tcalcComplemento13, Linha(11, 202612, 202603, D(20, 3)), false, true},
        {"avulsa de outro tipo", T::tcalcPLR, Linha(50, 202603, 202603, D(31, 3)), false, false},
        {"a própria folha complementar", T::tcalcFolhaComplementar, Linha(1, 202602, 202603, D(31, 3)), false, true},
        {"a própria folha normal", T::tcalcFolhaNormal, Linha(0, 202603, 202603, D(31, 3)), false, true},
        {"folha normal do mês anterior paga no mês", T::tcalcFolhaNormal, Linha(0, 202602, 202603, D(5, 3)), false, false},
        {"adiantamento pago antes da folha", T::tcalcFolhaNormal, Linha(2, 202603, 202603, D(15, 3)), false, false},
        {"adiantamento no dia da folha", T::tcalcFolhaNormal, Linha(2, 202603, 202603, D(31, 3)), false, false},
        {"adiantamento pago depois da folha", T::tcalcFolhaNormal, Linha(2, 202603, 202604, D(2, 4)), false, true},
        {"adiantamento da competência seguinte", T::tcalcFolhaNormal, Linha(2, 202604, 202603, D(25, 3)), false, true},
        {"demitido: folha do mês antes da rescisão", T::tcalcFolhaNormal, Linha(0, 202603, 202603, D(31, 3)), true, false},
        {"demitido: 13º da rescisão do mês", T::tcalcFolhaNormal, Linha(101, 202603, 202603, D(20, 3)), true, true},
        {"13º da rescisão sem demissão", T::tcalcFolhaNormal, Linha(101, 202603, 202603, D(20, 3)), false, false},
        {"demitido: 13º da complementar no dia", T::tcalcFolhaComplementar, Linha(111, 202602, 202603, D(31, 3)), true, true},
        {"complementar paga depois da folha", T::tcalcFolhaNormal, Linha(1, 202602, 202604, D(2, 4)), false, true},
        {"complementar paga antes da folha", T::tcalcFolhaNormal, Linha(1, 202602, 202603, D(10, 3)), false, false},
        {"qualquer linha de um dono sem tipo", T::tcalcTodos, Linha(3, 202603, 202603, D(1, 3)), false, true},
        {"férias na folha normal", T::tcalcFolhaNormal, Linha(3, 202603, 202603, D(1, 3)), false, false},
    };
    for (const CasoTipo& c : casos) {
        TCalculoNaFichaIR calc = FolhaDeMarco();
        calc.tipoFolha = c.dono;
        calc.demitidoNoMes = c.demitido;
        // The termination is put one month after the payroll, so a row with ref 202603 comes
        // before it.
        calc.refRescisao = c.demitido ? 202604 : 0;
        // Matches the ref of the complementary rows in the table, which is 202602 although the
        // calculation itself is of 202603.
        calc.refFN = 202602;
        // The 13th salary row is dated 20/03, so its owner must be paid that day too. The 13th
        // complement keeps 31/03 against a row of 20/03 and still expects true, so its day does
        // not have to match.
        if (c.dono == T::tcalc13Salario) calc.dataPagamento = D(20, 3);
        calc.codTca = 7;
        EXPECT_EQ(MesmoTipoDeCalculo(c.linha, calc), c.esperado) << c.nome;
    }
    // the loose payroll of the type shown and of its day is itself; another type is not
    TCalculoNaFichaIR avulsa = FolhaDeMarco();
    // Type, day and codTca all agree with the first profit-sharing row; the second differs from it
    // in codTca alone, 8 against 7, and that is enough to make it another calculation.
    avulsa.tipoFolha = T::tcalcPLR;
    avulsa.dataPagamento = D(15, 3);
    avulsa.codTca = 7;
    EXPECT_TRUE(MesmoTipoDeCalculo(plr, avulsa));
    EXPECT_FALSE(MesmoTipoDeCalculo(outraPlr, avulsa));
}

TEST(ConsultaBasesFichaIR, MesmaCompetenciaEOMesDoPagamentoOuOAnoDaPLR) {
    const TCalculoNaFichaIR marco = FolhaDeMarco();
    // The row's ref is February; its refIR, 202603, is what matches the payment made in March.
    EXPECT_TRUE(isMesmaCompetencia(Linha(3, 202602, 202603, D(1, 3)), marco));
    EXPECT_FALSE(isMesmaCompetencia(Linha(0, 202603, 202604, D(5, 4)), marco)) << "paid in April: April's IR";
    TCalculoNaFichaIR plr = marco;
    plr.tipoFolha = T::tcalcPLR;
    // The payroll type alone does not widen the match to the year: until calcPLR is set, a January
    // row is compared with March and fails.
    EXPECT_FALSE(isMesmaCompetencia(Linha(50, 202601, 202601, D(10, 1)), plr)) << "not known as profit sharing";
    plr.calcPLR = TTipoCalcFolhaAvulsaConsBase::tcfaPLR;
    // With calcPLR set the year is what has to agree: 202601 matches a payment of 03/2026, 202512
    // does not.
    EXPECT_TRUE(isMesmaCompetencia(Linha(50, 202601, 202601, D(10, 1)), plr));
    EXPECT_FALSE(isMesmaCompetencia(Linha(50, 202512, 202512, D(10, 12, 2025)), plr));
}

struct CasoListada {
    const char* nome;
    TFichaIRRF linha;
    bool demitido;
    bool listada;
};

// Whether one row of March's IR reaches "OUTRAS BASES" of March's normal payroll.
TEST(ConsultaBasesFichaIR, LinhasListadasEmOutrasBases) {
    // Rows drop out for different reasons: no base, being the payroll itself, a 13th salary
    // without termination, an IR month of 202604, or one of the types 9011, 9020 and 9030. The
    // vacation date is 27/02 plus two days, which is 01/03 because February 2026 has 28 days.
    const CasoListada casos[] = {
        {"adiantamento pago antes da folha", Linha(2, 202603, 202603, D(15, 3)), false, true},
        {"adiantamento sem base", Linha(2, 202603, 202603, D(15, 3), "0"), false, false},
        {"férias pagas no mês", Linha(3, 202603, 202603, D(27, 2).AddDays(2)), false, true},
        {"a própria folha", Linha(0, 202603, 202603, D(31, 3)), false, false},
        {"folha de fevereiro paga em março", Linha(0, 202602, 202603, D(5, 3)), false, true},
        {"folha avulsa (PLR) do mês", Linha(50, 202603, 202603, D(20, 3)), false, true},
        {"13º sem demissão", Linha(10, 202603, 202603, D(20, 3)), false, false},
        {"13º com demissão no mês", Linha(10, 202603, 202603, D(20, 3)), true, true},
        {"complemento de 13º sem demissão", Linha(11, 202603, 202603, D(20, 3)), false, false},
        {"9000 folha normal (FF)", Linha(9000, 202602, 202603, D(5, 3)), false, true},
        {"9001", Linha(9001, 202602, 202603, D(5, 3)), false, true},
        {"9010", Linha(9010, 202602, 202603, D(5, 3)), false, true},
        {"9110", Linha(9110, 202602, 202603, D(5, 3)), false, true},
        {"9011 nunca", Linha(9011, 202602, 202603, D(5, 3)), false, false},
        {"9020 nunca", Linha(9020, 202603, 202603, D(5, 3)), false, false},
        {"9030 nunca", Linha(9030, 202602, 202603, D(5, 3)), false, false},
        {"de outro mês de IR", Linha(3, 202603, 202604, D(2, 4)), false, false},
    };
    for (const CasoListada& c : casos) {
        TCalculoNaFichaIR calc = FolhaDeMarco();
        calc.demitidoNoMes = c.demitido;
        calc.refRescisao = c.demitido ? 202603 : 0;
        // A new list for each case, so a block left by an earlier row cannot make a later one
        // pass.
        TListaBasesConsultaBase bases;
        AdicionaOutrasBasesIR(bases, {c.linha}, calc, {}, false);
        // Block 23150 is created when there is something to list; with a single row per call, its
        // presence tells whether that row was accepted.
        EXPECT_EQ(bases.GetItem_ID(23150) != nullptr, c.listada) << c.nome;
    }
}

// Plain copy of one displayed line. The defaulted comparison lets whole vectors be compared, so
// text, value, kind, order and number of lines are all checked at once.
struct LinhaVista {
    std::string descricao;
    Currency valor;
    TVerbaProvDesc tipo;
    bool operator==(const LinhaVista&) const = default;
};

std::vector<LinhaVista> Linhas(const TBaseConsultaBase& b) {
    std::vector<LinhaVista> v;
    for (const TVerbaConsultaBase& l : b.Verbas()) v.push_back({l.FDescVer, l.FValorVer, l.FProvDescVer});
    return v;
}

// In the block total P adds and Dd subtracts, while OP is shown without counting.
constexpr auto P = TVerbaProvDesc::vpdProvento, Dd = TVerbaProvDesc::vpdDesconto, OP = TVerbaProvDesc::vpdOutrosProventos;

// An advance paid on 15/03 and a vacation paid on 27/03 (base 3.333,33, INSS 334,08, IR 45,07)
// beside March's payroll: each with its deductions and the IR it withheld, which is no base.
TEST(ConsultaBasesFichaIR, AdiantamentoEFeriasComSuasDeducoes) {
    // No deductions are set on the advance, so it yields its base line alone; the vacation yields
    // four lines.
    TFichaIRRF adiant = Linha(2, 202603, 202603, D(15, 3), "1200,00");
    TFichaIRRF ferias = Linha(3, 202603, 202603, D(27, 3), "3333,33");
    ferias.valINSS = Currency::Parse("334,08");
    ferias.prevPriv = Currency::Parse("50,00");
    ferias.valIR = Currency::Parse("45,07");
    TListaBasesConsultaBase bases;
    // The payroll's own IR block, put in beforehand with the flag on so that the check at the end
    // can show the call turned it off.
    bases.Add(20000, "IRRF", "FOLHA NORMAL").FDeveZerarTot = true;
    ASSERT_TRUE(AdicionaOutrasBasesIR(bases, {adiant, ferias}, FolhaDeMarco(), {}, false));
    const TBaseConsultaBase* outras = bases.GetItem_ID(23150);
    ASSERT_NE(outras, nullptr);
    EXPECT_EQ(outras->FCaption, "IRRF");
    EXPECT_EQ(outras->FDescricao, "OUTRAS BASES");
    const std::vector<LinhaVista> esperadas = {
        {"Adiantamento salarial pagamento: 15/03/2026", Currency::Parse("1200,00"), P},
        {"Férias pagamento: 27/03/2026", Currency::Parse("3333,33"), P},
        {" INSS 27/03/2026", Currency::Parse("334,08"), Dd},
        {" Previdência privada 27/03/2026", Currency::Parse("50,00"), Dd},
        {"Valor IRRF pago", Currency::Parse("45,07"), OP},
    };
    // Deduction texts begin with a space and the rows keep the order they were given in; both are
    // part of the comparison. The withheld IR comes last.
    EXPECT_EQ(Linhas(*outras), esperadas);
    // 1.200,00 + 3.333,33 - 334,08 - 50,00
    EXPECT_EQ(outras->GetTotal(), Currency::Parse("4149,25"));
    // Listing other bases must clear this flag on the block that was already there.
    EXPECT_FALSE(bases.GetItem_ID(20000)->FDeveZerarTot);
}

// Two dependants deduct 379,18 in 2026, less than the simplified discount of 607,20: the rows take the
// discount, shown once, and no INSS; abroad, neither.
TEST(ConsultaBasesFichaIR, DescontoSimplificadoUmaVezEEstrangeiroSemDeducoes) {
    TFichaIRRF adiant = Linha(2, 202603, 202603, D(15, 3), "1200,00");
    adiant.valINSS = Currency::Parse("90,00");
    TFichaIRRF ferias = Linha(3, 202603, 202603, D(27, 3), "3333,33");
    ferias.valINSS = Currency::Parse("334,08");
    TDeducoesIR d;
    d.valorDescSimplificado = Currency::Parse("607,20");
    // This amount is what is weighed against the discount. The vacation's INSS does not tip the
    // choice: 379,18 + 334,08 = 713,26 is above 607,20, yet the expected lines still take the
    // discount.
    d.deducaoFolha = Currency::Parse("379,18");
    TListaBasesConsultaBase bases;
    AdicionaOutrasBasesIR(bases, {adiant, ferias}, FolhaDeMarco(), d, false);
    const std::vector<LinhaVista> esperadas = {
        {"Adiantamento salarial pagamento: 15/03/2026", Currency::Parse("1200,00"), P},
        {" Desconto Simplificado  15/03/2026", Currency::Parse("607,20"), Dd},
        {"Férias pagamento: 27/03/2026", Currency::Parse("3333,33"), P},
    };
    EXPECT_EQ(Linhas(*bases.GetItem_ID(23150)), esperadas);

    // the payroll's own simplified-discount line already shows it: not again
    TListaBasesConsultaBase comLinha;
    comLinha.Add(220000, "IRRF", "DESCONTO SIMPLIFICADO");
    AdicionaOutrasBasesIR(comLinha, {adiant}, FolhaDeMarco(), d, false);
    // Just the base line remains: the discount is not repeated, and the 90,00 of INSS stays out
    // because the discount is still the choice made.
    EXPECT_EQ(comLinha.GetItem_ID(23150)->Verbas().size(), 1u);

    // legal deductions above the discount: the INSS of each row
    d.deducaoFolha = Currency::Parse("700,00");
    TListaBasesConsultaBase legais;
    AdicionaOutrasBasesIR(legais, {adiant}, FolhaDeMarco(), d, false);
    EXPECT_EQ(Linhas(*legais.GetItem_ID(23150)).back(), (LinhaVista{" INSS 15/03/2026", Currency::Parse("90,00"), Dd}));

    // The 700,00 set above still applies, so without this flag both rows would bring their INSS;
    // with it the two base lines are left.
    d.estrangeiro = true;
    TListaBasesConsultaBase exterior;
    AdicionaOutrasBasesIR(exterior, {adiant, ferias}, FolhaDeMarco(), d, false);
    EXPECT_EQ(exterior.GetItem_ID(23150)->Verbas().size(), 2u);
}

// A termination in the month: the 13th salary paid is listed, with the discount of the 13th shown
// once when the employee may take it.
TEST(ConsultaBasesFichaIR, DecimoTerceiroDaRescisaoComDescontoSimplificadoProprio) {
    TCalculoNaFichaIR calc = FolhaDeMarco();
    calc.demitidoNoMes = true;
    calc.refRescisao = 202603;
    TDeducoesIR d;
    d.valorDescSimplificado = Currency::Parse("607,20");
    // Above the discount of 607,20, which would rule it out for the ordinary rows; the 13th salary
    // still gets its own discount, under the first of its two rows.
    d.deducaoFolha = Currency::Parse("900,00");
    d.parametroDSColaborador = true;
    TListaBasesConsultaBase bases;
    AdicionaOutrasBasesIR(bases, {Linha(10, 202603, 202603, D(20, 3), "750,00"), Linha(10, 202603, 202603, D(21, 3), "10,00")},
                          calc, d, false);
    // The base lines write 13 with the ordinal sign and the discount line with the degree sign.
    // They look alike but are different characters, and the comparison is exact.
    const std::vector<LinhaVista> esperadas = {
        {"13º salário pagamento: 20/03/2026", Currency::Parse("750,00"), P},
        {" Desconto Simplificado 13° 20/03/2026", Currency::Parse("607,20"), Dd},
        {"13º salário pagamento: 21/03/2026", Currency::Parse("10,00"), P},
    };
    EXPECT_EQ(Linhas(*bases.GetItem_ID(23150)), esperadas);
}

// With the last argument true, the February row is passed over and the March row ends the listing
// unlisted. With false, the same kind of vacation row paid on 01/03 is listed, as an earlier test
// shows.
TEST(ConsultaBasesFichaIR, FichaDoIntermitenteParaNaPrimeiraLinhaDoMes) {
    TListaBasesConsultaBase bases;
    EXPECT_FALSE(AdicionaOutrasBasesIR(bases, {Linha(3, 202602, 202602, D(1, 2)), Linha(3, 202603, 202603, D(1, 3))},
                                       FolhaDeMarco(), {}, true));
    EXPECT_TRUE(bases.IsEmpty());
}

// The arguments are type, yyyymm reference and contract. 202602 is written 02/2026, a zero
// reference leaves the month blank, and a contract other than zero is appended. For type 111 a
// contract also removes the word for termination, and the unknown type 7 gives an empty text even
// with a contract.
TEST(ConsultaBasesFichaIR, DescricoesDosTipos) {
    EXPECT_EQ(GetDescFolha(1, 202602, 0), "Folha complementar: 02/2026");
    EXPECT_EQ(GetDescFolha(1, 0, 0), "Folha complementar: ");
    EXPECT_EQ(GetDescFolha(111, 202602, 0), "Folha complementar rescisão 13º: 02/2026");
    EXPECT_EQ(GetDescFolha(111, 202602, 4), "Folha complementar 13º: 02/2026 contrato: 4");
    EXPECT_EQ(GetDescFolha(10, 0, 4), "Folha normal 13º contrato: 4");
    EXPECT_EQ(GetDescFolha(9500, 0, 0), "Folha avulsa (FF)");
    EXPECT_EQ(GetDescFolha(7, 0, 3), "");
}

}  // namespace
}  // namespace
}  // namespace pm::test
