// Overtime typed on the worksheet reaches the month's normal payroll with its DSR.
#include <gtest/gtest.h>

#include "PlanilhaTestHost.h"
#include "platform/paycontrols/calculo/TCalculo_FolhaNormal.h"

namespace pm::test {
namespace {

TEST_F(PlanilhaTest, OvertimeTypedOnTheWorksheetIsPaidWithItsDsrByTheMonthsPayroll) {
    constexpr int kDsrHorasExtras = 31;
    {
        FormDriver d(Abre(kNormal));
        d.Fill("edCODEMP", "1").Fill("edCODCOL", "11").Fill("edDATALANC", "05032026");
        d.Fill("edCODVERBA", std::to_string(kHorasExtras50)).Fill("edREFLANC", "10");
        dialogs.Expect(TMsgDlgType::mtInformation, kSucesso);
        d.Click("spOK");
        d.Close();
    }
    TTabelasCalculo tabelas;
    TParCalculo par = FolhaNormalFixture::ParametrosIndividual();
    TInconsistenciasCalc inconsistencias;
    auto motor = TCalculo_FolhaNormal::Create(db.Context(), nullptr, "dmRHEmpresaConsulta", "tbColCon_RH",
                                              "KPX_EMP_TCOLCON", 0, 0);
    motor->pGravaCalculo(false);
    motor->SetInconsistencia(inconsistencias);
    motor->Select_Calc(nullptr, 202603, "BDCODEMP = 1", "BDCODCOL = 11", "", "", "", "", tabelas, par, "01/03/2026",
                       "31/03/2026", 0, 0, 0, -1);
    motor->ExecuteTodos();
    motor->CommitCalculo();
    EXPECT_TRUE(inconsistencias.Textos().empty());

    auto verba = [&](int codigo) {
        return db.QueryValue("select coalesce(sum(BDVALVFN), 0) from KPXF_EMP_TVERBAFN where BDCODEMP = 1 and "
                             "BDCODCOL = 11 and BDREFFN = 202603 and BDCODVER = ?",
                             {codigo})
            .AsCurrency();
    };
    // 2.200,00 x 10 x 1,5 / 220 = 150,00; DSR 150,00 / 26 working days x 5 rest days = 28,846 -> 28,85.
    EXPECT_EQ(verba(kHorasExtras50), M("150,00"));
    EXPECT_EQ(verba(kDsrHorasExtras), M("28,85"));
}

}  // namespace
}  // namespace pm::test
