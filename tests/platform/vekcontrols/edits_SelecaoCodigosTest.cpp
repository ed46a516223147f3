// The codes a multi-selection edit holds, read as a person types them.
#include <gtest/gtest.h>

#include "platform/vekcontrols/TSelecaoCodigos.h"

namespace pm {
namespace {

TEST(SelecaoCodigos, ATypedListOfCodesAndRangesIsReadOrRefused) {
    using F = TSelecaoCodigos::Faixa;
    // An empty text is a valid selection of nothing, which is not the same as nullopt, the
    // refusal. Blanks and one trailing semicolon pass, but an empty item between two semicolons
    // does not.
    const struct {
        const char* texto;
        std::optional<std::vector<F>> faixas;  // nothing: refused
    } casos[] = {
        {"", std::vector<F>{}},
        {"7", std::vector<F>{{7, 7}}},
        {"1;3;5-8", std::vector<F>{{1, 1}, {3, 3}, {5, 8}}},
        {" 2 ; 4 - 6 ;", std::vector<F>{{2, 2}, {4, 6}}},
        {"1;;3", std::nullopt},
        {"8-5", std::nullopt},
        {"-3", std::nullopt},
        {"5-", std::nullopt},
        {"1a", std::nullopt},
        {"1000000000", std::nullopt},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        const auto lida = TSelecaoCodigos::Le(c.texto);
        // Once both sides agree, a value in lida means one in c.faixas, so the dereference below
        // is valid.
        ASSERT_EQ(lida.has_value(), c.faixas.has_value());
        if (lida) {
            EXPECT_EQ(lida->faixas, *c.faixas);
        }
    }
}

TEST(SelecaoCodigos, TickedCodesBecomeRangesAndConditionsBindEveryCode) {
    // The codes come unsorted and with 3 twice: sorted and without the repeat they are 1, 3, 5, 6,
    // 7, 8, and the run from 5 to 8 becomes one range.
    const TSelecaoCodigos s = TSelecaoCodigos::De({8, 3, 5, 6, 7, 3, 1});
    EXPECT_EQ(s.Texto(), "1;3;5-8");
    EXPECT_TRUE(s.Contem(6));
    EXPECT_FALSE(s.Contem(4));
    const SqlCommand c = s.Condicao("P.BDCODSINTRAB");
    EXPECT_EQ(c.sql, "(P.BDCODSINTRAB = ? or P.BDCODSINTRAB = ? or P.BDCODSINTRAB between ? and ?)");
    // Codes 1 and 3 bind one parameter each and the range binds two, so the fourth is its upper
    // end, 8.
    ASSERT_EQ(c.params.size(), 4u);
    EXPECT_EQ(c.params[3].AsInt32(), 8);
    EXPECT_TRUE(TSelecaoCodigos().Condicao("X").sql.empty()) << "nothing selected restricts nothing";
    EXPECT_TRUE(TSelecaoCodigos{4}.Unica());
}

}  // namespace
}  // namespace pm
