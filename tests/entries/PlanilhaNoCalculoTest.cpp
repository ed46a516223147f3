// Overtime typed on the worksheet reaches the month's normal payroll with its DSR.
#include <gtest/gtest.h>

#include "PlanilhaTestHost.h"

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
    EXPECT_TRUE(CalculaFolhaNormal(db, 1, 11).empty());
    auto verba = [&](int codigo) { return VerbaCalculada(db, 1, 11, codigo); };
    // 2.200,00 x 10 x 1,5 / 220 = 150,00; DSR 150,00 / 26 working days x 5 rest days = 28,846 -> 28,85.
    EXPECT_EQ(verba(kHorasExtras50), M("150,00"));
    EXPECT_EQ(verba(kDsrHorasExtras), M("28,85"));
}

}  // namespace
}  // namespace pm::test
