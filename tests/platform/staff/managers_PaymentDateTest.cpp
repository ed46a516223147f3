#include <gtest/gtest.h>

#include "platform/core/Error.h"
#include "platform/staff/managers/DataPagamentoFolha.h"
#include "contract_Fixture.h"

namespace pm {
namespace {

using test::D;

struct Caso {
    int regra;
    int competencia;
    std::vector<TDateTime_VEK> feriados;
    TDateTime_VEK pagamento;
    const char* porque;
};

TEST(DataPagamentoFolha, WorkedCases) {
    const Caso casos[] = {
        // Last working day of the competence.
        {1, 202604, {}, D(30, 4, 2026), "a Thursday"},
        {1, 202601, {}, D(30, 1, 2026), "31/01 is a Saturday: the Friday before"},
        {1, 202605, {}, D(29, 5, 2026), "31/05 is a Sunday, 30/05 a Saturday"},
        {1, 202612, {D(31, 12, 2026)}, D(30, 12, 2026), "the company's holiday on the 31st"},
        {1, 202605, {D(29, 5, 2026)}, D(28, 5, 2026), "the Friday is a holiday"},
        // Fifth working day of the next month, Saturdays counted.
        {0, 202601, {}, D(6, 2, 2026), "February starts on a Sunday"},
        {2, 202607, {}, D(6, 8, 2026), "August starts on a Saturday, which counts"},
        {0, 202608, {}, D(4, 9, 2026), "the fifth is Saturday 05/09: paid on the Friday"},
        {0, 202603, {}, D(6, 4, 2026), "April: Wednesday 1st to Monday 6th"},
        {0, 202603, {D(3, 4, 2026)}, D(7, 4, 2026), "Good Friday does not count"},
        {0, 202605, {D(5, 6, 2026)}, D(4, 6, 2026), "the fifth is a Saturday and its Friday a holiday"},
        {0, 202605, {D(4, 6, 2026), D(5, 6, 2026)}, D(8, 6, 2026), "two holidays in the week"},
        {0, 202612, {D(1, 1, 2027)}, D(7, 1, 2027), "across the year, New Year's Day off"},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(DataPagamentoFolha(caso.regra, TReferencia_VEK(caso.competencia), caso.feriados), caso.pagamento)
            << caso.competencia << " rule " << caso.regra << ": " << caso.porque;
}

TEST(DataPagamentoFolha, TheFifthWorkingDayItselfMayBeASaturday) {
    EXPECT_EQ(QuintoDiaUtil(TReferencia_VEK(202609), {}), D(5, 9, 2026));
    EXPECT_TRUE(EhDiaUtilPagamento(D(5, 9, 2026), {}));
    EXPECT_FALSE(EhDiaUtilPagamento(D(6, 9, 2026), {})) << "Sunday";
    EXPECT_FALSE(EhDiaUtilPagamento(D(7, 9, 2026), {D(7, 9, 2026)}));
}

TEST(DataPagamentoFolha, AnEmptyCompetenceIsAFault) {
    EXPECT_THROW(DataPagamentoFolha(1, TReferencia_VEK(), {}), Error);
}

}  // namespace
}  // namespace pm
