/*
 * Checks the family allowance against the 2026 table: which band the remuneration falls in, how
 * the quota shrinks with the days covered and how it multiplies by the children. One test takes
 * its days from CalendarDaysInMonth, so that the day count and the quota are tried together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/TDateTime_VEK.h"
#include "platform/core/Error.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/paycontrols/statutory/MonthDays.h"
#include "platform/paycontrols/statutory/SalarioFamiliaQuotas.h"
#include "statutory_OfficialTables.h"

namespace pm {
namespace {

using test::R;

TEST(StatutorySalarioFamilia, QuotasOf2026) {
    struct Case {
        const char* remuneration;
        int children;
        int daysPaid;
        int daysOfMonth;
        // 0 means no quota is due. The limit of 1.980,38 itself still falls in band 1, and without
        // children the band is 0 even when the remuneration is under the limit.
        int band;
        const char* quota;
        // The quota per child is rounded before it is multiplied: 41,3955 becomes 41,40 and two
        // children get 82,80, where rounding the total alone would give 82,79.
        const char* total;
    };
    const std::vector<Case> cases = {
        {"1.980,38", 1, 31, 31, 1, "67,54", "67,54"},
        {"1.980,39", 1, 31, 31, 0, "0", "0"},
        {"1.500,00", 2, 30, 30, 1, "67,54", "135,08"},
        {"1.500,00", 0, 30, 30, 0, "0", "0"},
        // admitted on 13/03: 19 of 31 days, 67,54 x 19 / 31 = 1.283,26 / 31 = 41,3955 per child
        {"1.800,00", 2, 19, 31, 1, "41,40", "82,80"},
        // terminated on 10/02: 675,40 / 28 = 24,1214
        {"1.980,38", 1, 10, 28, 1, "24,12", "24,12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.remuneration) + " " + std::to_string(c.children) + " children " +
                     std::to_string(c.daysPaid) + "/" + std::to_string(c.daysOfMonth));
        const SalarioFamiliaQuotas sf =
            CalculateSalarioFamilia(test::SalarioFamilia2026(), {R(c.remuneration), c.children, c.daysPaid, c.daysOfMonth});
        EXPECT_EQ(sf.band, c.band);
        EXPECT_EQ(sf.quotaPerChild, R(c.quota));
        EXPECT_EQ(sf.total, R(c.total));
    }
}

TEST(StatutorySalarioFamilia, TheMonthOfAdmissionPaysItsCalendarDays) {
    const TReferencia_VEK march = TReferencia_VEK::Parse("03/2026");
    // 13/03 to 31/03 is 19 calendar days. The commercial count would give 30 - 12 = 18, and a
    // quota of 39,22 per child instead of 41,40.
    const int days = CalendarDaysInMonth(march, TDateTime_VEK::Parse("13/03/2026"), {});
    const SalarioFamiliaQuotas sf =
        CalculateSalarioFamilia(test::SalarioFamilia2026(), {R("1.800,00"), 2, days, march.GetUltDiaToDate().Day()});
    EXPECT_EQ(sf.total, R("82,80"));
}

TEST(StatutorySalarioFamilia, DaysOutsideTheMonthAreAFault) {
    EXPECT_THROW(CalculateSalarioFamilia(test::SalarioFamilia2026(), {R("1.000,00"), 1, 31, 30}), Error);
    // The month's length divides the quota, so a month of 0 days is refused even with 0 days paid.
    EXPECT_THROW(CalculateSalarioFamilia(test::SalarioFamilia2026(), {R("1.000,00"), 1, 0, 0}), Error);
}

}  // namespace
}  // namespace pm
