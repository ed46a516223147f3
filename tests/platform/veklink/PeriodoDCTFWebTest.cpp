/*
 * Checks the first month of a DCTFWeb search, counted back from a reference month.
 */
#include <gtest/gtest.h>

#include "platform/core/Error.h"
#include "platform/veklink/TPeriodoDCTFWeb.h"

namespace pm {
namespace {

TEST(PeriodoDCTFWebTest, TheSearchStartsTheSpanBeforeTheReferencePlusOneMonth) {
    // Ordinal 12 spans 60 months: 202403 plus one month is 202404, and 60 months earlier is
    // 201904.
    const struct {
        int ordinal, inicio;
    } casos[] = {{0, 202403}, {1, 202403}, {2, 202402}, {3, 202401}, {4, 202312}, {6, 202310},
                 {7, 202307}, {8, 202304}, {9, 202204}, {12, 201904}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ordinal);
        EXPECT_EQ(InicioPeriodoDCTFWeb(202403, c.ordinal), c.inicio);
    }
    EXPECT_THROW(MesesPeriodoDCTFWeb(13), Error);
    EXPECT_THROW(MesesPeriodoDCTFWeb(-1), Error);
}

}  // namespace
}  // namespace pm
