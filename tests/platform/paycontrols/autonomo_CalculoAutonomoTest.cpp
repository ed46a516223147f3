#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/core/Error.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/autonomo_Fixture.h"

namespace pm {
namespace {

using test::M;

class CalculoAutonomoTest : public ::testing::Test, public test::AutonomoFixture {
protected:
    static TDateTime_VEK Dia(int mes, int dia) { return TDateTime_VEK::FromYmd(2026, mes, dia); }

    Currency Verba(const TResultadoAutonomo& r, int codigo) {
        const TVerbaCalc* v = r.verbas.GetVerba(codigo);
        return v ? v->valor : Currency();
    }
    int Linhas(const char* tabela, int terceiro, int servico) {
        return db.QueryValue(std::string("select count(*) from ") + tabela + " where BDCODEMP = ? and BDCODTER = ? and BDCODSERV = ?",
                             {kEmpresa, terceiro, servico})
            .AsInt32();
    }
};

// One RPA each, March 2026, by hand from the 2026 tables (see the statutory cases for the steps).
TEST_F(CalculoAutonomoTest, WorkedServicesOfMarch2026AreStoredToTheCent) {
    struct Caso {
        const char* nome;
        int terceiro;
        const char* valor;
        const char* inss;
        const char* sest;
        const char* senat;
        const char* irrf;
        const char* liquido;
    };
    Terceiro(1);
    Terceiro(2);
    Terceiro(3);
    OutroVinculo(3, 202603, "6.000,00", "660,00");
    OutroVinculo(3, 202602, "8.000,00");  // another month: does not count
    Terceiro(4);
    Transporte(4, 15, "20", "60");
    Terceiro(5, true, kClasseNaoResidente, 2);
    Terceiro(6);
    Terceiro(7, true, kClasse, 1);
    const std::vector<Caso> casos = {
        {"3.000,00 without other links", 1, "3.000,00", "330,00", "0", "0", "0", "2.670,00"},
        {"10.000,00 at the ceiling", 2, "10.000,00", "932,31", "0", "0", "1.584,88", "7.482,81"},
        {"another link based 6.000,00", 3, "3.000,00", "272,31", "0", "0", "0", "2.727,69"},
        {"freight of passengers", 4, "10.000,00", "220,00", "30,00", "20,00", "394,54", "9.335,46"},
        {"non-resident", 5, "3.000,00", "330,00", "0", "0", "750,00", "1.920,00"},
        {"simplified larger than the deductions", 6, "5.500,00", "605,00", "0", "0", "190,47", "4.704,53"},
        {"deductions larger than the simplified", 7, "5.500,00", "605,00", "0", "0", "138,94", "4.756,06"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Servico(c.terceiro, 1, Dia(3, 10), c.valor);
        const TResultadoAutonomo r = Calcula(c.terceiro, 1);
        EXPECT_TRUE(inconsistencias.Textos().empty()) << ::testing::PrintToString(inconsistencias.Textos());
        EXPECT_EQ(Verba(r, TCalculo_Autonomo::kVerbaServico), M(c.valor));
        EXPECT_EQ(Verba(r, TCalculo_Autonomo::kVerbaInss), M(c.inss));
        EXPECT_EQ(Verba(r, TCalculo_Autonomo::kVerbaSest), M(c.sest));
        EXPECT_EQ(Verba(r, TCalculo_Autonomo::kVerbaSenat), M(c.senat));
        EXPECT_EQ(Verba(r, TCalculo_Autonomo::kVerbaIrrf), M(c.irrf));
        EXPECT_EQ(Gravado("BDVALORINSS", c.terceiro, 1), M(c.inss));
        EXPECT_EQ(Gravado("BDVALORSESTSENAT", c.terceiro, 1), M(c.sest) + M(c.senat));
        EXPECT_EQ(Gravado("BDVALORIR", c.terceiro, 1), M(c.irrf));
        EXPECT_EQ(Gravado("BDLIQUIDO", c.terceiro, 1), M(c.liquido));
        const Currency verbasGravadas = db.QueryValue("select coalesce(sum(iif(B.BDTIPOCODVER = 0, V.BDVALOR, -V.BDVALOR)), 0) "
                                                      "from KPXF_BASE_CALC_TERC_VERBAS V join KPX_BASE_TVERBAS B on "
                                                      "B.BDCODVER = V.BDCODVER where V.BDCODTER = ?",
                                                      {c.terceiro})
                                            .AsCurrency();
        EXPECT_EQ(verbasGravadas, M(c.liquido));
        inconsistencias.Clear();
    }
    EXPECT_EQ(Gravado("BDBASEINSSNMVNOVO", 3, 1), M("8.475,55"));
    EXPECT_EQ(Gravado("BDBASEINSSNMVNOVO", 2, 1), M("8.475,55"));
}

// The second service of the month bears INSS up to the ceiling over the first and IRRF on the
// sum: 7.000 - (330 + 440) = 6.230 x 27,5 % - 908,73 = 804,52 less the reduction 46,61.
TEST_F(CalculoAutonomoTest, TheSecondServiceOfTheMonthWithholdsOnTheSum) {
    Terceiro(8);
    Servico(8, 1, Dia(3, 5), "3.000,00");
    Servico(8, 2, Dia(3, 20), "4.000,00");
    Calcula(8, 1);
    const TResultadoAutonomo segundo = Calcula(8, 2);
    EXPECT_EQ(segundo.baseInssServicosAnteriores, M("3.000,00"));
    EXPECT_EQ(Verba(segundo, TCalculo_Autonomo::kVerbaInss), M("440,00"));
    EXPECT_EQ(Verba(segundo, TCalculo_Autonomo::kVerbaIrrf), M("757,91"));
    EXPECT_EQ(Gravado("BDBASEINSSNMVNOVO", 8, 2), M("7.000,00"));
    EXPECT_EQ(Gravado("BDBASEIRBRUTO", 8, 2), M("7.000,00"));
    EXPECT_EQ(Gravado("BDREDUCAOIR", 8, 2), M("46,61"));
    // calculated again, the first one does not count the later one
    const TResultadoAutonomo primeiro = Calcula(8, 1, false);
    EXPECT_EQ(Verba(primeiro, TCalculo_Autonomo::kVerbaInss), M("330,00"));
    EXPECT_EQ(Verba(primeiro, TCalculo_Autonomo::kVerbaIrrf), Currency());
}

// Over one selection the engine counts its own calculations as the table would hold them: a
// pending one counts for the services after it, one discarded or rolled back does not, one
// committed does, also for the CPF's other contract.
TEST_F(CalculoAutonomoTest, TheSelectionsOwnCalculationsCountUntilDiscardedAndOnceCommitted) {
    Terceiro(8);
    Terceiro(9, true, kClasse, 0, test::FolhaNormalFixture::Cpf(8));
    Servico(8, 1, Dia(3, 5), "3.000,00");
    Servico(8, 2, Dia(3, 20), "4.000,00");
    Servico(9, 1, Dia(3, 25), "1.000,00");
    motor = TCalculo_Autonomo::Create(db.Context(), nullptr, "dmRHEmpresaConsulta", "tbColCon_RH", "KPX_EMP_TCOLCON", 0, 0);
    motor->pGravaCalculo(false);
    motor->SetInconsistencia(inconsistencias);
    TTabelasCalculo tabelas;
    TParCalculo par;
    auto seleciona = [&] {
        motor->Select_Calc(TSelecaoCalculo::DaEmpresa(0, 1).NoPeriodo(Dia(3, 1), Dia(3, 31)), tabelas, par);
    };
    // the first one discarded, the second pending
    seleciona();
    std::vector<TResultadoAutonomo> obtidos;
    for (; motor->TemServico(); motor->ProximoServico()) {
        motor->Execute();
        ASSERT_NE(motor->GetResultado(), nullptr);
        obtidos.push_back(*motor->GetResultado());
        if (obtidos.size() == 1) motor->DescartaUltimo();
    }
    ASSERT_EQ(obtidos.size(), 3u);
    EXPECT_EQ(obtidos[1].baseInssServicosAnteriores, Currency()) << "the first one was discarded";
    EXPECT_EQ(obtidos[2].baseInssOutrosContratos, M("4.000,00")) << "the second one counts for the other contract";
    motor->RollbackCalculo();

    // the two of contributor 8 pending, then committed: the other contract sees them stored
    seleciona();
    motor->Execute();
    motor->ProximoServico();
    motor->Execute();
    ASSERT_NE(motor->GetResultado(), nullptr);
    EXPECT_EQ(motor->GetResultado()->baseInssServicosAnteriores, M("3.000,00"));
    motor->CommitCalculo();
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_MV_AUT_CALC").AsInt32(), 2);
    motor->ProximoServico();
    motor->Execute();
    ASSERT_NE(motor->GetResultado(), nullptr);
    EXPECT_EQ(motor->GetResultado()->baseInssOutrosContratos, M("7.000,00"));
}

// IR goes by the payment month, INSS by the service month: a March service paid in April and an
// April service share the April IR (757,91 as above) but not the INSS ceiling's month.
TEST_F(CalculoAutonomoTest, IrrfGoesByThePaymentMonthAndInssByTheServiceMonth) {
    Terceiro(8);
    Servico(8, 1, Dia(3, 28), "3.000,00", Dia(4, 5));
    Servico(8, 2, Dia(4, 2), "4.000,00", Dia(4, 10));
    Calcula(8, 1);
    const TResultadoAutonomo abril = Calcula(8, 2);
    EXPECT_EQ(abril.baseInssServicosAnteriores, Currency());
    EXPECT_EQ(Gravado("BDREFINSSSERV", 8, 1), Currency::FromInteger(202603));
    EXPECT_EQ(Gravado("BDREFIRSERV", 8, 1), Currency::FromInteger(202604));
    EXPECT_EQ(Verba(abril, TCalculo_Autonomo::kVerbaInss), M("440,00"));
    EXPECT_EQ(Verba(abril, TCalculo_Autonomo::kVerbaIrrf), M("757,91"));
}

// Two contributor codes of one CPF: the second contract counts the first's INSS base (room
// 2.475,55: 272,31) and, at the same company, its IR: 9.000 - 932,31 = 8.067,69 x 27,5 % -
// 908,73 = 1.309,88 less the 380,02 the first withheld (5.340 x 27,5 % - 908,73 = 559,77 - 179,75).
TEST_F(CalculoAutonomoTest, AnotherContractOfTheSameCpfCountsTowardsCeilingAndIr) {
    Terceiro(9, true, kClasse, 0, test::FolhaNormalFixture::Cpf(99));
    Terceiro(10, true, kClasse, 0, test::FolhaNormalFixture::Cpf(99));
    Servico(9, 1, Dia(3, 3), "6.000,00");
    Servico(10, 1, Dia(3, 15), "3.000,00");
    EXPECT_EQ(Verba(Calcula(9, 1), TCalculo_Autonomo::kVerbaIrrf), M("380,02"));
    const TResultadoAutonomo outro = Calcula(10, 1);
    EXPECT_EQ(outro.baseInssOutrosContratos, M("6.000,00"));
    EXPECT_EQ(Verba(outro, TCalculo_Autonomo::kVerbaInss), M("272,31"));
    EXPECT_EQ(Verba(outro, TCalculo_Autonomo::kVerbaIrrf), M("929,86"));
    EXPECT_EQ(Gravado("BDLIQUIDO", 10, 1), M("1.797,83"));
}

// Alimony typed on the service deducts from the IR base: 6.000 - 660 - 1.000 = 4.340 x 22,5 % -
// 675,49 = 301,01 less 179,75.
TEST_F(CalculoAutonomoTest, AlimonyOfTheServiceDeductsAndEarningsTypedOnItBearTheTaxes) {
    Terceiro(11);
    Servico(11, 1, Dia(3, 10), "6.000,00");
    VerbaServico(11, 1, 60, "1.000,00");
    const TResultadoAutonomo r = Calcula(11, 1);
    EXPECT_EQ(Verba(r, 60), M("1.000,00"));
    EXPECT_EQ(Verba(r, TCalculo_Autonomo::kVerbaIrrf), M("121,26"));
    EXPECT_EQ(r.liquido, M("4.218,74"));

    // the person raises the service to 6.500 on the grid: 715 INSS; 6.500 - 1.715 = 4.785 x
    // 27,5 % - 908,73 = 407,145; reduction 978,62 - 865,4425 = 113,18; 293,97
    TListaVerbasGrid grade;
    grade.Assign(r.verbas);
    grade.GetVerba(TCalculo_Autonomo::kVerbaServico)->valor = M("6.500,00");
    TSelecaoCalculo selecao = TSelecaoCalculo::DoColaborador(0, 1, 11);
    selecao.servicos = std::vector<int64_t>{1};
    motor->Select_Calc(selecao.NoPeriodo(Dia(1, 1), Dia(12, 31)), *std::make_unique<TTabelasCalculo>(),
                       *std::make_unique<TParCalculo>());
    motor->ExecuteCalc(grade);
    ASSERT_NE(motor->GetResultado(), nullptr);
    EXPECT_EQ(Verba(*motor->GetResultado(), TCalculo_Autonomo::kVerbaInss), M("715,00"));
    EXPECT_EQ(Verba(*motor->GetResultado(), TCalculo_Autonomo::kVerbaIrrf), M("293,97"));
    EXPECT_EQ(motor->Pendentes(), 1);
}

TEST_F(CalculoAutonomoTest, DeletingRemovesTheCalculationItsVerbasAndTheCpfsMemoryTogether) {
    Terceiro(12);
    Servico(12, 1, Dia(3, 10), "3.000,00");
    Calcula(12, 1);
    ASSERT_EQ(Linhas("KPXF_BASE_CALC_TERC", 12, 1), 1);
    ASSERT_GT(Linhas("KPXF_BASE_CALC_TERC_VERBAS", 12, 1), 0);
    ASSERT_EQ(Linhas("KPXF_EMP_MV_AUT_CALC", 12, 1), 1);
    {
        Transaction t(db.Context().Connection(), db.Context().WriteOptions());
        TCalculo_Autonomo::ExcluiCalc(t, kEmpresa, 12, 1);
        // not committed: nothing is gone
    }
    EXPECT_EQ(Linhas("KPXF_BASE_CALC_TERC", 12, 1), 1);
    Transaction t(db.Context().Connection(), db.Context().WriteOptions());
    TCalculo_Autonomo::ExcluiCalc(t, kEmpresa, 12, 1);
    t.Commit();
    for (const char* tabela : {"KPXF_BASE_CALC_TERC", "KPXF_BASE_CALC_TERC_VERBAS", "KPXF_EMP_MV_AUT_CALC"})
        EXPECT_EQ(Linhas(tabela, 12, 1), 0) << tabela;
}

// The carrier's FGTS/GPS row in force is the latest up to the service's month: 20 % of the freight
// in March (11 % of 2.000,00), none from April on (11 % of 10.000,00 up to the ceiling).
TEST_F(CalculoAutonomoTest, TheFgtsGpsRowInForceIsTheLatestUpToTheServicesMonth) {
    Terceiro(17);
    Transporte(17, 15, "20", "60", 202001);
    db.Insert("KPXF_BASE_TTERC_FGTSGPS", {{"BDCODTER", 17}, {"BDREFTER", 202604}, {"BDCATEGORIATER", 1}});
    Servico(17, 1, Dia(3, 10), "10.000,00");
    Servico(17, 2, Dia(4, 10), "10.000,00");
    for (auto [servico, inss, sest] : {std::tuple(1, "220,00", "30,00"), std::tuple(2, "932,31", "0")}) {
        const TResultadoAutonomo r = Calcula(17, servico);
        EXPECT_EQ(Verba(r, TCalculo_Autonomo::kVerbaInss), M(inss)) << servico;
        EXPECT_EQ(Verba(r, TCalculo_Autonomo::kVerbaSest), M(sest)) << servico;
    }
}

// A first calculation stores only its own rows; calculated again, the service's stored verbas and
// CPF's memory are the new calculation's alone, nothing of the old one left beside them.
TEST_F(CalculoAutonomoTest, CalculatingAgainReplacesTheStoredVerbasAndMemory) {
    auto verbasGravadas = [&](int terceiro) {
        std::string codigos;
        Transaction leitura(db.Context().Connection(), DbContext::ReadOptions());
        for (const DbRow& l : leitura
                                  .Query("select BDCODVER, BDVALOR from KPXF_BASE_CALC_TERC_VERBAS where BDCODEMP = ? and "
                                         "BDCODTER = ? and BDCODSERV = 1 order by BDCODVER",
                                         {kEmpresa, terceiro})
                                  .rows)
            codigos += std::to_string(l[0].AsInt32()) + "=" + l[1].AsCurrency().ToString(2) + " ";
        return codigos;
    };
    auto verbasCalculadas = [](const TResultadoAutonomo& r) {
        std::map<int, Currency> porCodigo;
        for (const TVerbaCalc& v : r.verbas.Itens()) porCodigo[v.codigo] = v.valor;
        std::string codigos;
        for (const auto& [codigo, valor] : porCodigo) codigos += std::to_string(codigo) + "=" + valor.ToString(2) + " ";
        return codigos;
    };
    Terceiro(16);
    Servico(16, 1, Dia(3, 10), "6.000,00");
    VerbaServico(16, 1, 60, "1.000,00");
    const TResultadoAutonomo primeiro = Calcula(16, 1);
    ASSERT_NE(primeiro.verbas.GetVerba(60), nullptr);
    ASSERT_NE(primeiro.verbas.GetVerba(TCalculo_Autonomo::kVerbaIrrf), nullptr);
    EXPECT_EQ(verbasGravadas(16), verbasCalculadas(primeiro));

    // the alimony goes and the price falls: no IRRF any more
    db.Execute("delete from KPX_BASE_TSERVTERC_VERBAS where BDCODTER = 16");
    db.Execute("update KPX_BASE_TSERVTERC set BDVALORSERV = 2000 where BDCODTER = 16");
    const TResultadoAutonomo segundo = Calcula(16, 1);
    ASSERT_EQ(segundo.verbas.GetVerba(60), nullptr);
    ASSERT_EQ(segundo.verbas.GetVerba(TCalculo_Autonomo::kVerbaIrrf), nullptr);
    EXPECT_EQ(verbasGravadas(16), verbasCalculadas(segundo));
    EXPECT_EQ(Linhas("KPXF_BASE_CALC_TERC", 16, 1), 1);
    EXPECT_EQ(Linhas("KPXF_EMP_MV_AUT_CALC", 16, 1), 1);
    EXPECT_EQ(db.QueryValue("select BDBASEINSS from KPXF_EMP_MV_AUT_CALC where BDCODTER = 16").AsCurrency(), M("2.000,00"));
    EXPECT_EQ(Gravado("BDVALORSERV", 16, 1), M("2.000,00"));
}

TEST_F(CalculoAutonomoTest, AServiceWithoutTablesOrRegisterIsAnErrorWithNothingPending) {
    Terceiro(13);
    Servico(13, 1, TDateTime_VEK::FromYmd(2001, 3, 10), "3.000,00");
    Calcula(13, 1, false);
    EXPECT_EQ(motor->Pendentes(), 0);
    ASSERT_FALSE(inconsistencias.Textos().empty());
    EXPECT_NE(inconsistencias.Textos().front().find("Tabela de INSS"), std::string::npos) << inconsistencias.Textos().front();

    inconsistencias.Clear();
    Servico(14, 1, Dia(3, 10), "3.000,00");  // no register of contributor 14
    Calcula(14, 1, false);
    EXPECT_EQ(motor->Pendentes(), 0);
    EXPECT_EQ(inconsistencias.Textos(), std::vector<std::string>{"Serviço 1 do autônomo 14: o autônomo não está cadastrado."});
}

TEST_F(CalculoAutonomoTest, FiltersTheServicesDoNotHaveAreRefused) {
    motor = TCalculo_Autonomo::Create(db.Context(), nullptr, "dmRHEmpresaConsulta", "tbColCon_RH", "KPX_EMP_TCOLCON", 0, 0);
    TTabelasCalculo tabelas;
    TParCalculo par;
    // a contributor has no union nor function: a run that asks for them would take every service
    for (TCodigosSelecao TSelecaoCalculo::*lista : {&TSelecaoCalculo::sindicatos, &TSelecaoCalculo::funcoes}) {
        TSelecaoCalculo selecao = TSelecaoCalculo::DaEmpresa(0, 1).NoPeriodo(Dia(1, 1), Dia(12, 31));
        selecao.*lista = std::vector<int64_t>{1};
        EXPECT_THROW(motor->Select_Calc(selecao, tabelas, par), Error);
    }
}

}  // namespace
}  // namespace pm
