#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculo_Fixture.h"
#include "platform/core/Error.h"
#include "platform/core/IListaProblemas.h"
#include "platform/paycontrols/vales/ApuracaoVale.h"
#include "platform/paycontrols/vales/TKPXF_EMP_TAPVALREFMGR.h"
#include "platform/paycontrols/vales/TKPXF_EMP_TAPVALTRANSMGR.h"

namespace pm {
namespace local_platform_paycontrols_vales_ApuracaoValeTest {
namespace {

using namespace test;
using ::testing::HasSubstr;

TDateTime_VEK D(const char* texto) { return TDateTime_VEK::Parse(texto); }

std::vector<TDateTime_VEK> Dias(const char* de, const char* ate) {
    std::vector<TDateTime_VEK> dias;
    for (TDateTime_VEK d = D(de); d <= D(ate); d.IncDia()) dias.push_back(d);
    return dias;
}

// June 2026 begins on a Monday and has no national holiday: 22 days from Monday to Friday.
// Two itineraries of two trips a day, at 5,00 and at 4,40.
TEST(ApuracaoValeTest, VouchersFollowTheWorkingDaysOfTheMonthWorkedByHandToTheCent) {
    struct Caso {
        const char* caso;
        TMesVale mes;
        int dias;
        int quantidade;  // of each itinerary
        const char* valorA;
        const char* valorB;
    };
    TMesVale junho;
    junho.competencia = 202606;
    TMesVale ferias = junho;  // 08/06 to 17/06: ten days, eight of them weekdays
    ferias.diasAusente = Dias("08/06/2026", "17/06/2026");
    TMesVale admissao = junho;  // Tuesday 16/06: 16 to 19, 22 to 26, 29 and 30
    admissao.admissao = D("16/06/2026");
    TMesVale rescisao = junho;  // worked up to Wednesday 10/06: 1 to 5, 8 to 10
    rescisao.rescisao = D("10/06/2026");
    TMesVale sabados = junho;  // Monday to Saturday: four Saturdays more
    sabados.semana = {false, true, true, true, true, true, true};
    TMesVale repetidos = junho;  // a holiday that is also a leave day counts once; a Sunday off changes nothing
    repetidos.diasAusente = {D("03/06/2026"), D("03/06/2026"), D("07/06/2026"), D("30/06/2026")};
    const Caso casos[] = {
        {"mês inteiro", junho, 22, 44, "220,00", "193,60"},
        {"férias de 10 dias", ferias, 14, 28, "140,00", "123,20"},
        {"admissão no dia 16", admissao, 11, 22, "110,00", "96,80"},
        {"rescisão no dia 10", rescisao, 8, 16, "80,00", "70,40"},
        {"segunda a sábado", sabados, 26, 52, "260,00", "228,80"},
        {"ausências repetidas e domingo", repetidos, 20, 40, "200,00", "176,00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        const int dias = DiasTrabalhadosVale(c.mes);
        EXPECT_EQ(dias, c.dias);
        const auto q = QuantidadesVale(dias, {{1, 2, M("5,00")}, {2, 2, M("4,40")}});
        ASSERT_EQ(q.size(), 2u);
        EXPECT_EQ(q[0].quantidade, c.quantidade);
        EXPECT_EQ(q[1].quantidade, c.quantidade);
        EXPECT_EQ(q[0].valor, M(c.valorA));
        EXPECT_EQ(q[1].valor, M(c.valorB));
    }
    // A meal-voucher agreement of one voucher a working day at 35,50: 22 x 35,50.
    EXPECT_EQ(QuantidadesVale(22, {{7, 1, M("35,50")}}).front().valor, M("781,00"));
    TMesVale invalido;
    invalido.competencia = 202613;
    EXPECT_THROW(DiasTrabalhadosVale(invalido), Error);
}

// The employee pays 6 % of his base salary, never more than the vouchers cost (413,60 for the
// whole month above).
TEST(ApuracaoValeTest, TheEmployeesShareIsSixPerCentOfHisBaseSalaryCappedByTheVouchersCost) {
    struct Caso {
        const char* salario;
        const char* vales;
        const char* desconto;
    };
    const Caso casos[] = {
        {"1621,00", "413,60", "97,26"},   // the 2026 minimum wage: 1.621,00 x 6 % = 97,26
        {"5000,00", "413,60", "300,00"},  // 5.000,00 x 6 %
        {"6893,33", "413,60", "413,60"},  // 413,5998 rounds to 413,60: the whole cost
        {"6893,00", "413,60", "413,58"},
        {"8000,00", "413,60", "413,60"},  // 480,00 would be more than the vouchers cost
        {"1621,00", "0,00", "0,00"},      // no voucher, no share
        {"1518,25", "413,60", "91,10"},   // 91,095 rounds half up
    };
    for (const Caso& c : casos)
        EXPECT_EQ(DescontoValeTransporte(M(c.vales), M(c.salario)), M(c.desconto)) << c.salario << " / " << c.vales;
}

struct Problemas : IListaProblemas {
    std::vector<std::string> textos;
    void Problema(std::string texto) override { textos.push_back(std::move(texto)); }
};

class ApuracaoValeBancoTest : public ::testing::Test, public FolhaNormalFixture {
protected:
    void SetUp() override {
        db.Insert("KPXF_EMP_TITINERARIO", {{"BDCODEMP", kEmpresa}, {"BDCODITI", 1}, {"BDDESCITI", "Ônibus Centro"}, {"BDVALORTARIFA", M("5,00")}});
        db.Insert("KPXF_EMP_TITINERARIO", {{"BDCODEMP", kEmpresa}, {"BDCODITI", 2}, {"BDDESCITI", "Metrô Linha 2"}, {"BDVALORTARIFA", M("4,40")}});
        db.Insert("KPXF_EMP_TCONVREF", {{"BDCODEMP", kEmpresa}, {"BDCODCONVREF", 3}, {"BDDESC", "Refeição sindicato"}, {"BDVALORDIA", M("35,50")}});
        for (const auto& [codigo, salario] : {std::pair{10, "1621,00"}, std::pair{11, "5000,00"}, std::pair{12, "3000,00"}}) {
            Grava(Colaborador(codigo, salario));
            for (int iti : {1, 2})
                db.Insert("KPXF_EMP_TCOLCON_VT", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", codigo}, {"BDCODITI", iti}, {"BDQTDVIAGENS", 2}});
            db.Insert("KPXF_EMP_TCOLCON_VR", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", codigo}, {"BDCODCONVREF", 3}, {"BDQTDDIA", 1}});
        }
        Grava(Colaborador(13, "2000,00"));  // no voucher contract: not computed
        // employee 12 on vacation from 08/06 to 17/06, and absent a whole day on 24/06
        db.Insert("KPX_EMP_TFERIAS", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 12}, {"BDINIPERAQUISFE", D("01/01/2025")}, {"BDCODFE", 1},
                                      {"BDINIPERGOZOFE", D("08/06/2026")}, {"BDFIMPERGOZOFE", D("17/06/2026")}});
        db.Insert("KPX_EMP_TFALTAS", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 12}, {"BDREFFAL", 202606}});
        db.Insert("KPX_EMP_TFALTAS_ITENS", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 12}, {"BDREFFAL", 202606}, {"BDDATAFAL", D("24/06/2026")}});
    }
    int Quantidade(const char* tabela, const char* coluna, int colaborador, int item, int competencia = 202606) {
        return static_cast<int>(db.QueryValue(std::string("select BDQUANTIDADE from ") + tabela + " where BDCODEMP = ? and BDCODCOL = ? and " +
                                                  coluna + " = ? and BDCOMPETENCIA = ?",
                                              {kEmpresa, colaborador, item, competencia})
                                    .AsInt64());
    }
    int Manuais(int colaborador) {
        return static_cast<int>(db.QueryValue("select count(*) from KPXF_EMP_TAPVALTRANS where BDCODEMP = ? and BDCODCOL = ? and "
                                              "BDCOMPETENCIA = 202606 and BDTPAPURACAO = 1",
                                              {kEmpresa, colaborador})
                                    .AsInt64());
    }
    TApuracaoValeMGR::TParametrosApuracao Junho() {
        TApuracaoValeMGR::TParametrosApuracao p;
        p.competencia = 202606;
        p.empresas = {kEmpresa};
        p.problemas = &problemas;
        return p;
    }
    Problemas problemas;
};

TEST_F(ApuracaoValeBancoTest, TheRunWritesEachEmployeesVouchersAndAHandCorrectionTurnsAllHisItemsManualAndSurvivesANewRun) {
    auto vt = TKPXF_EMP_TAPVALTRANSMGR::CreateMgr(db.Context(), nullptr, false);
    EXPECT_EQ(vt->SetApuracao(Junho()), 3);
    EXPECT_EQ(Quantidade("KPXF_EMP_TAPVALTRANS", "BDCODITI", 10, 1), 44);
    EXPECT_EQ(Quantidade("KPXF_EMP_TAPVALTRANS", "BDCODITI", 11, 2), 44);
    EXPECT_EQ(Quantidade("KPXF_EMP_TAPVALTRANS", "BDCODITI", 12, 1), 26) << "22 less 8 weekdays of vacation less 1 absence: 13 x 2";
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_TAPVALTRANS where BDCODCOL = 13").AsInt64(), 0);
    auto vr = TKPXF_EMP_TAPVALREFMGR::CreateMgr(db.Context(), nullptr, false);
    EXPECT_EQ(vr->SetApuracao(Junho()), 3);
    EXPECT_EQ(Quantidade("KPXF_EMP_TAPVALREF", "BDCODCONVREF", 10, 3), 22);
    EXPECT_EQ(Quantidade("KPXF_EMP_TAPVALREF", "BDCODCONVREF", 12, 3), 13);

    // The report's rows: two copies of each employee, his total and his 6 % share.
    const DbRows rel = vt->GetRelatorio({kEmpresa}, 0, 202606, 2, 0);
    ASSERT_EQ(rel.rows.size(), 12u);
    EXPECT_EQ(rel.At(0, "BDNRVIA").AsInt64(), 1);
    EXPECT_EQ(rel.At(2, "BDNRVIA").AsInt64(), 2);
    EXPECT_EQ(rel.At(0, "BDVALOR").AsCurrency(), M("220,00"));
    EXPECT_EQ(rel.At(1, "BDVALOR").AsCurrency(), M("193,60"));
    EXPECT_EQ(rel.At(0, "BDTOTALCOL").AsCurrency(), M("413,60"));
    EXPECT_EQ(rel.At(0, "BDDESCONTO").AsCurrency(), M("97,26")) << "6 % of the 2026 minimum wage";
    EXPECT_EQ(rel.At(4, "BDDESCONTO").AsCurrency(), M("300,00")) << "6 % of 5.000,00";
    EXPECT_EQ(rel.At(8, "BDTOTALCOL").AsCurrency(), M("244,40")) << "26 x 5,00 + 26 x 4,40";
    EXPECT_EQ(rel.At(8, "BDDESCONTO").AsCurrency(), M("180,00"));

    // The hand correction of one itinerary: every itinerary of that employee and month is manual.
    vt->CorrigeQuantidade(kEmpresa, 11, 2, 202606, 40);
    EXPECT_EQ(Quantidade("KPXF_EMP_TAPVALTRANS", "BDCODITI", 11, 2), 40);
    EXPECT_EQ(Quantidade("KPXF_EMP_TAPVALTRANS", "BDCODITI", 11, 1), 44);
    EXPECT_EQ(Manuais(11), 2);
    EXPECT_EQ(Manuais(10), 0) << "the other employees stay automatic";
    EXPECT_THROW(vt->CorrigeQuantidade(kEmpresa, 11, 2, 202606, -1), Error);
    EXPECT_THROW(vt->CorrigeQuantidade(kEmpresa, 11, 9, 202606, 3), Error) << "no such row";

    // Run again: the corrected employee keeps what was typed and is told; the others are computed anew.
    db.Execute("update KPXF_EMP_TAPVALTRANS set BDQUANTIDADE = 1 where BDCODCOL = 10");
    EXPECT_EQ(vt->SetApuracao(Junho()), 2);
    EXPECT_EQ(Quantidade("KPXF_EMP_TAPVALTRANS", "BDCODITI", 10, 1), 44);
    EXPECT_EQ(Quantidade("KPXF_EMP_TAPVALTRANS", "BDCODITI", 11, 2), 40);
    ASSERT_EQ(problemas.textos.size(), 1u);
    EXPECT_THAT(problemas.textos.front(), HasSubstr("colaborador 11"));
    EXPECT_THAT(problemas.textos.front(), HasSubstr("corrigida manualmente"));
}

// The correction's two writes land together: when marking the employee's other items fails, the
// quantity typed is not left behind either.
TEST_F(ApuracaoValeBancoTest, ACorrectionWhoseSecondWriteFailsLeavesEveryRowAsItWas) {
    auto vt = TKPXF_EMP_TAPVALTRANSMGR::CreateMgr(db.Context(), nullptr, false);
    vt->SetApuracao(Junho());
    db.Execute("create exception E_TESTE_VALE 'marcação recusada'");
    db.Execute("create trigger T_TESTE_VALE for KPXF_EMP_TAPVALTRANS before update as begin "
               "if (new.BDCODITI = 1 and new.BDTPAPURACAO = 1 and old.BDTPAPURACAO = 0) then exception E_TESTE_VALE; end");
    db.CloseContext();
    auto outro = TKPXF_EMP_TAPVALTRANSMGR::CreateMgr(db.Context(), nullptr, false);
    EXPECT_ANY_THROW(outro->CorrigeQuantidade(kEmpresa, 11, 2, 202606, 40));
    EXPECT_EQ(Quantidade("KPXF_EMP_TAPVALTRANS", "BDCODITI", 11, 2), 44);
    EXPECT_EQ(Manuais(11), 0);
}

// The vouchers pay the trips to work (Lei 7.418/1985 art. 1) and the meals of the days worked: a
// sick leave takes its days from the first day away, the employer's first 15 days too, though they
// are paid as salary. Employee 11 ill from Monday 08/06 to Friday 26/06 (benefit from 23/06):
// 15 weekdays away, 22 - 15 = 7 days, 14 trips of each itinerary and 7 meals.
TEST_F(ApuracaoValeBancoTest, ASickLeaveTakesItsDaysFromTheFirstDayAway) {
    db.Insert("KPX_EMP_TSITCOL", {{"BDCODEMP", kEmpresa}, {"BDCODCOL", 11}, {"BDCODSIT", 1}, {"BDDATAINISEFIP", D("08/06/2026")},
                                  {"BDDATAINISIT", D("23/06/2026")}, {"BDDATAFIMSIT", D("26/06/2026")}});
    auto p = Junho();
    p.colaborador = 11;
    EXPECT_EQ(TKPXF_EMP_TAPVALTRANSMGR::CreateMgr(db.Context(), nullptr, false)->SetApuracao(p), 1);
    EXPECT_EQ(Quantidade("KPXF_EMP_TAPVALTRANS", "BDCODITI", 11, 1), 14);
    EXPECT_EQ(Quantidade("KPXF_EMP_TAPVALTRANS", "BDCODITI", 11, 2), 14);
    EXPECT_EQ(TKPXF_EMP_TAPVALREFMGR::CreateMgr(db.Context(), nullptr, false)->SetApuracao(p), 1);
    EXPECT_EQ(Quantidade("KPXF_EMP_TAPVALREF", "BDCODCONVREF", 11, 3), 7);
}

TEST_F(ApuracaoValeBancoTest, HolidaysAndAnAdmissionInTheMonthLeaveTheirDaysOut) {
    // September 2026: 22 weekdays, 07/09 a national holiday.
    auto vt = TKPXF_EMP_TAPVALTRANSMGR::CreateMgr(db.Context(), nullptr, false);
    auto p = Junho();
    p.competencia = 202609;
    p.colaborador = 10;
    EXPECT_EQ(vt->SetApuracao(p), 1);
    EXPECT_EQ(Quantidade("KPXF_EMP_TAPVALTRANS", "BDCODITI", 10, 1, 202609), 42);
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_TAPVALTRANS where BDCOMPETENCIA = 202609").AsInt64(), 2) << "only him";

    db.Execute("update KPX_EMP_TCOLCON set BDDATAADMCOL = ? where BDCODEMP = ? and BDCODCOL = 11", {D("16/06/2026"), kEmpresa});
    p = Junho();
    p.colaborador = 11;
    vt->SetApuracao(p);
    EXPECT_EQ(Quantidade("KPXF_EMP_TAPVALTRANS", "BDCODITI", 11, 1), 22);
    db.Execute("update KPX_EMP_TCOLCON set BDDATAADMCOL = ? where BDCODEMP = ? and BDCODCOL = 11", {D("01/07/2026"), kEmpresa});
    EXPECT_EQ(vt->SetApuracao(p), 0) << "admitted after the month";
}

}  // namespace
}  // namespace
}  // namespace pm
