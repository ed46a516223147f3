#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/core/Error.h"
#include "platform/paycontrols/statutory/InssContribution.h"
#include "statutory_OfficialTables.h"

namespace pm {
namespace {

using test::R;

// 2026 band widths: 1.621,00 at 7,5 % / 1.281,84 at 9 % / 1.451,43 at 12 % / 4.121,28 at 14 %;
// their exact shares 121,575 / 115,3656 / 174,1716 / 576,9792.
struct Case {
    const char* other;    // base of the other employment links
    const char* salary;
    const char* contribution;
    const char* base;
    std::array<const char*, 4> parts;
    bool ceiling;
};

void Check(const InssTable& table, const Case& c) {
    SCOPED_TRACE(std::string("other ") + c.other + " salary " + c.salary);
    const InssContribution inss = CalculateInss(table, R(c.salary), R(c.other));
    EXPECT_EQ(inss.contribution, R(c.contribution));
    EXPECT_EQ(inss.base, R(c.base));
    ASSERT_EQ(inss.bandParts.size(), c.parts.size());
    for (size_t i = 0; i < c.parts.size(); ++i) EXPECT_EQ(inss.bandParts[i], R(c.parts[i])) << "band " << i + 1;
    EXPECT_EQ(inss.ceilingReached, c.ceiling);
}

TEST(StatutoryInss, ProgressiveAroundEveryBandEdgeOf2026) {
    const std::vector<Case> cases = {
        {"0", "0", "0", "0", {"0", "0", "0", "0"}, false},
        {"0", "1.620,99", "121,57", "1.620,99", {"1.620,99", "0", "0", "0"}, false},  // 121,57425
        {"0", "1.621,00", "121,58", "1.621,00", {"1.621,00", "0", "0", "0"}, false},  // 121,575: half up
        {"0", "1.621,01", "121,58", "1.621,01", {"1.621,00", "0,01", "0", "0"}, false},  // 121,575 + 0,0009
        {"0", "2.000,00", "155,69", "2.000,00", {"1.621,00", "379,00", "0", "0"}, false},  // 121,575 + 34,11 = 155,685
        {"0", "2.902,83", "236,94", "2.902,83", {"1.621,00", "1.281,83", "0", "0"}, false},  // 121,575 + 115,3647 = 236,9397
        {"0", "2.902,84", "236,94", "2.902,84", {"1.621,00", "1.281,84", "0", "0"}, false},  // 236,9406
        {"0", "2.902,85", "236,94", "2.902,85", {"1.621,00", "1.281,84", "0,01", "0"}, false},  // 236,9406 + 0,0012
        {"0", "3.000,00", "248,60", "3.000,00", {"1.621,00", "1.281,84", "97,16", "0"}, false},  // 236,9406 + 11,6592 = 248,5998
        {"0", "4.354,26", "411,11", "4.354,26", {"1.621,00", "1.281,84", "1.451,42", "0"}, false},  // 236,9406 + 174,1704 = 411,111
        {"0", "4.354,27", "411,11", "4.354,27", {"1.621,00", "1.281,84", "1.451,43", "0"}, false},  // 411,1122
        {"0", "4.354,28", "411,11", "4.354,28", {"1.621,00", "1.281,84", "1.451,43", "0,01"}, false},  // 411,1122 + 0,0014
        {"0", "5.000,00", "501,51", "5.000,00", {"1.621,00", "1.281,84", "1.451,43", "645,73"}, false},  // 411,1122 + 90,4022 = 501,5144
        {"0", "8.475,54", "988,09", "8.475,54", {"1.621,00", "1.281,84", "1.451,43", "4.121,27"}, false},  // 411,1122 + 576,9778 = 988,09
        // 988,0914; rounding each band apart would give 121,58 + 115,37 + 174,17 + 576,98 = 988,10
        {"0", "8.475,55", "988,09", "8.475,55", {"1.621,00", "1.281,84", "1.451,43", "4.121,28"}, true},
        {"0", "8.475,56", "988,09", "8.475,55", {"1.621,00", "1.281,84", "1.451,43", "4.121,28"}, true},
        {"0", "10.000,00", "988,09", "8.475,55", {"1.621,00", "1.281,84", "1.451,43", "4.121,28"}, true},
        {"0", "-100,00", "0", "0", {"0", "0", "0", "0"}, false},
    };
    for (const Case& c : cases) Check(test::Inss2026(), c);
}

TEST(StatutoryInss, OtherEmploymentLinksTakeTheLowerBandsFirst) {
    const std::vector<Case> cases = {
        // on 3.000,00 248,5998 minus on 1.000,00 75,00: 46,575 + 115,3656 + 11,6592 = 173,5998
        {"1.000,00", "2.000,00", "173,60", "2.000,00", {"621,00", "1.281,84", "97,16", "0"}, false},
        // on 2.500,74 200,7516 minus on 1.500,74 112,5555 = 9,0195 + 79,1766 = 88,1961; rounding the
        // two contributions apart would give 200,75 - 112,56 = 88,19
        {"1.500,74", "1.000,00", "88,20", "1.000,00", {"120,26", "879,74", "0", "0"}, false},
        // across the ceiling: 988,0914 - 921,5144 = 475,55 x 14 % = 66,577
        {"8.000,00", "1.000,00", "66,58", "475,55", {"0", "0", "0", "475,55"}, true},
        {"8.475,55", "500,00", "0", "0", {"0", "0", "0", "0"}, true},
        {"9.000,00", "1.000,00", "0", "0", {"0", "0", "0", "0"}, true},
    };
    for (const Case& c : cases) Check(test::Inss2026(), c);
}

TEST(StatutoryInss, CeilingOf2025) {
    // 113,85 + 114,8292 + 167,634 + 555,3212 = 951,6344
    Check(test::Inss2025(), {"0", "9.000,00", "951,63", "8.157,41", {"1.518,00", "1.275,88", "1.396,95", "3.966,58"}, true});
    // 396,3132 + 809,17 x 14 % 113,2838 = 509,597
    Check(test::Inss2025(), {"0", "5.000,00", "509,60", "5.000,00", {"1.518,00", "1.275,88", "1.396,95", "809,17"}, false});
}

TEST(StatutoryInss, ATableWithoutBandsIsAFault) {
    InssTable empty{1, 202601, {}};
    try {
        CalculateInss(empty, R("1.000,00"));
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Tabela de INSS 1 de 01/2026: não tem faixas; a contribuição não pode ser calculada.");
    }
}

}  // namespace
}  // namespace pm
