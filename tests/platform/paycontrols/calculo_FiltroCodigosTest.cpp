/*
 * Checks LeFiltroCodigos against a table of filter texts it must parse and a list of texts it must
 * refuse by throwing Error.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Error.h"
#include "platform/paycontrols/calculo/FiltroCodigos.h"

namespace pm {
namespace {

using ::testing::ElementsAreArray;

TEST(FiltroCodigos, ReadsTheScreensFiltersIntoColumnAndCodes) {
    struct Caso {
        const char* texto;
        const char* coluna;
        std::vector<int64_t> codigos;
    };
    // Case and stray spaces don't matter: "  bdcodemp=12 " gives BDCODEMP with {12}, a list of
    // one.
    const Caso casos[] = {
        {"BDCODEMP = 1", "BDCODEMP", {1}},
        {"  bdcodemp=12 ", "BDCODEMP", {12}},
        {"BDCODEMP in (1,2, 30)", "BDCODEMP", {1, 2, 30}},
        {"BDCODCOL IN ( 7 )", "BDCODCOL", {7}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        auto filtro = LeFiltroCodigos(c.texto, {"BDCODEMP", "BDCODCOL"});
        // Must be fatal, since the next lines dereference the result.
        ASSERT_TRUE(filtro);
        EXPECT_EQ(filtro->coluna, c.coluna);
        EXPECT_THAT(filtro->codigos, ElementsAreArray(c.codigos));
    }
    // Blank text yields an empty result, not an Error.
    EXPECT_FALSE(LeFiltroCodigos("   ", {"BDCODEMP"})) << "empty: everything";
}

TEST(FiltroCodigos, RefusesAnythingButACodeListOfAKnownColumn) {
    // "BDCODCOL = 1" is well formed and fails only because this call allows just BDCODEMP.
    for (const char* texto : {"BDCODEMP = 1 or 1 = 1", "BDCODEMP = '1'", "BDCODEMP in (1,)", "BDCODEMP in (1", "BDCODEMP",
                              "BDCODCOL = 1", "BDCODEMP = 1; drop table X", "BDCODEMP between 1 and 2", "BDCODEMP = 1.5",
                              "C.BDCODEMP = 1", "BDCODEMP in ()"}) {
        EXPECT_THROW(LeFiltroCodigos(texto, {"BDCODEMP"}), Error) << texto;
    }
}

}  // namespace
}  // namespace pm
