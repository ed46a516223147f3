/*
 * Checks which people and contracts a calculation run lets in, by calling TParCalculo directly
 * with no database. A test sets a numeric code in one of its filter fields and asks the matching
 * Admite method, which judges dates against the window from kInicio to kFim. The codes are looked
 * up per filter through RegraFiltro, and one without a rule must throw Error. The last test covers
 * TTabelasCalculo, a store that holds one value per C++ type.
 */
#include <gtest/gtest.h>

#include "platform/core/Error.h"
#include "platform/staff/contract/TParCalculo.h"
#include "platform/staff/contract/TTabelasCalculo.h"
#include "contract_Fixture.h"

namespace pm {
namespace {

using test::D;

// A run over March 2026.
const TDateTime_VEK kInicio = D(1, 3, 2026);
// The last day belongs to the window: code 3 refuses a termination on 31 March itself, while a
// transfer on 1 April already counts as later.
const TDateTime_VEK kFim = D(31, 3, 2026);

struct CasoRescisao {
    int codigo;
    TDateTime_VEK rescisao;
    bool admitido;
};

TEST(TParCalculo, TerminationCodesKeepOrDropTheTerminatedAsTheRunsNeed) {
    // A default-built date means no termination and must not be compared as a very early one: code
    // 3 refuses 28/02 but admits nenhuma.
    const TDateTime_VEK antes = D(28, 2, 2026), noMes = D(15, 3, 2026), depois = D(10, 4, 2026), nenhuma;
    // Codes 0 and 99 keep people terminated before the window, while 1, 2, 5 and 100 drop them but
    // keep a termination within the month. Code 3 drops whoever left by 31 March; 6 is the narrow
    // one and takes only terminations inside the window, so even nenhuma is refused.
    const CasoRescisao casos[] = {
        {0, antes, true},    {0, noMes, true},    {99, antes, true},   {99, nenhuma, true},
        {1, antes, false},   {1, noMes, true},    {1, depois, true},   {1, nenhuma, true},
        {2, antes, false},   {2, kInicio, true},  {100, antes, false}, {100, noMes, true},
        {5, antes, false},   {5, noMes, true},
        {3, noMes, false},   {3, kFim, false},    {3, antes, false},   {3, depois, true},  {3, nenhuma, true},
        {6, noMes, true},    {6, antes, false},   {6, depois, false},  {6, nenhuma, false},
    };
    for (const auto& caso : casos) {
        TParCalculo par;
        par.wFiltraRescisoes = caso.codigo;
        EXPECT_EQ(par.AdmiteRescisao(caso.rescisao, kInicio, kFim), caso.admitido)
            << "code " << caso.codigo << ", termination " << caso.rescisao.ToString();
    }
}

TEST(TParCalculo, TransferVacationAndSituationCodesFollowTheirRules) {
    TParCalculo par;
    par.wFiltraTransferencias = 3;
    EXPECT_FALSE(par.AdmiteTransferencia(D(20, 3, 2026), kInicio, kFim));
    EXPECT_TRUE(par.AdmiteTransferencia(D(1, 4, 2026), kInicio, kFim));
    par.wFiltraTransferencias = 0;
    EXPECT_TRUE(par.AdmiteTransferencia(D(20, 3, 2026), kInicio, kFim)) << "paid up to the transfer";
    EXPECT_FALSE(par.AdmiteTransferencia(D(20, 1, 2026), kInicio, kFim)) << "gone before the month";
    par.wFiltraTransferencias = 99;
    EXPECT_TRUE(par.AdmiteTransferencia(D(20, 1, 2026), kInicio, kFim));

    par.wFiltraFerias = 1;
    // The two leading dates are the vacation's start and end, both inclusive, so 20/02 to 01/03
    // touches the window on 1 March alone and is still refused.
    EXPECT_FALSE(par.AdmiteFerias(D(20, 2, 2026), D(1, 3, 2026), kInicio, kFim)) << "overlaps by one day";
    EXPECT_TRUE(par.AdmiteFerias(D(1, 2, 2026), D(28, 2, 2026), kInicio, kFim));
    EXPECT_TRUE(par.AdmiteFerias({}, {}, kInicio, kFim)) << "no vacation";
    par.wFiltraFerias = 0;
    EXPECT_TRUE(par.AdmiteFerias(D(2, 3, 2026), D(31, 3, 2026), kInicio, kFim));

    par.wFiltraSituacoes = 1;
    // An empty end date leaves the period open, so a leave begun on 10 January still reaches
    // March.
    EXPECT_FALSE(par.AdmiteSituacao(D(10, 1, 2026), {}, kInicio, kFim)) << "an open leave covers the month";
    EXPECT_TRUE(par.AdmiteSituacao(D(1, 4, 2026), {}, kInicio, kFim)) << "starts after the month";
    par.wFiltraSituacoes = 99;
    EXPECT_TRUE(par.AdmiteSituacao(D(10, 1, 2026), {}, kInicio, kFim));
}

TEST(TParCalculo, IntermittentCodesAndCodeListsSelectContracts) {
    TParCalculo par;
    EXPECT_TRUE(par.AdmiteContrato(true));
    EXPECT_TRUE(par.AdmiteContrato(false));
    par.wIntermitentes = 1;
    EXPECT_FALSE(par.AdmiteContrato(true));
    EXPECT_TRUE(par.AdmiteContrato(false));
    par.wIntermitentes = 2;
    EXPECT_TRUE(par.AdmiteContrato(true));
    EXPECT_FALSE(par.AdmiteContrato(false));

    // An empty list means no selection was made, so a caller whose list ends up empty gets every
    // code, not none.
    EXPECT_TRUE(TParCalculo::AdmiteCodigo({}, 7)) << "nothing chosen: all pass";
    EXPECT_TRUE(TParCalculo::AdmiteCodigo({3, 7}, 7));
    EXPECT_FALSE(TParCalculo::AdmiteCodigo({3, 7}, 8));
}

TEST(TParCalculo, AnUnknownCodeIsAFaultNotASilentFilter) {
    TParCalculo par;
    par.wFiltraRescisoes = 4;
    // The exception is caught by hand because its text is compared as well; FAIL leaves the test
    // at once if nothing is thrown.
    try {
        par.AdmiteRescisao({}, kInicio, kFim);
        FAIL() << "code 4 was accepted";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "código 4 desconhecido no filtro de cálculo wFiltraRescisoes");
    }
    par.wFiltraRescisoes = 0;
    par.wIntermitentes = 3;
    EXPECT_THROW(par.AdmiteContrato(false), Error);
    // Codes are valid per filter: 99 has a rule for terminations, transfers and situations, but
    // none for vacations.
    EXPECT_THROW(RegraFiltro(TFiltroCalculo::Ferias, 99), Error);
}

TEST(TParCalculo, EveryCodeTheCalculationsPassHasOneRule) {
    const std::pair<TFiltroCalculo, std::vector<int>> passados[] = {
        {TFiltroCalculo::Rescisoes, {0, 1, 2, 3, 5, 6, 99, 100}},
        {TFiltroCalculo::Transferencias, {0, 1, 3, 99}},
        {TFiltroCalculo::Ferias, {0, 1}},
        {TFiltroCalculo::Situacoes, {0, 1, 99}},
    };
    for (const auto& [filtro, codigos] : passados)
        for (int codigo : codigos) EXPECT_NO_THROW(RegraFiltro(filtro, codigo)) << codigo;
    // Each entry is compared with the whole table, itself included, so a count of 1 means unique.
    // The same code under another filter is no duplicate.
    for (const auto& entrada : CodigosFiltroCalculo()) {
        int vezes = 0;
        for (const auto& outra : CodigosFiltroCalculo())
            if (outra.filtro == entrada.filtro && outra.codigo == entrada.codigo) ++vezes;
        EXPECT_EQ(vezes, 1) << "code " << entrada.codigo << " twice in the table";
    }
}

TEST(TTabelasCalculo, StartsEmptyAndKeepsEachTableOfTheRunByItsType) {
    // Both structs have the same single int, so only the type can tell the stored tables apart.
    struct TabelaInss {
        int faixas;
    };
    struct TabelaIrrf {
        int faixas;
    };
    TTabelasCalculo tabelas;
    EXPECT_TRUE(tabelas.Vazia());
    EXPECT_EQ(tabelas.Busca<TabelaInss>(), nullptr);
    tabelas.Guarda(TabelaInss{4});
    tabelas.Guarda(TabelaIrrf{5});
    // Busca gives a null pointer for a type not stored, so this assertion must stop the test
    // before the pointers below are followed.
    ASSERT_TRUE(tabelas.Tem<TabelaInss>());
    EXPECT_EQ(tabelas.Busca<TabelaInss>()->faixas, 4);
    tabelas.Guarda(TabelaInss{3});
    EXPECT_EQ(tabelas.Busca<TabelaInss>()->faixas, 3) << "a reload replaces the table";
    EXPECT_EQ(tabelas.Busca<TabelaIrrf>()->faixas, 5);
    tabelas.Limpa();
    EXPECT_TRUE(tabelas.Vazia());
}

}  // namespace
}  // namespace pm
