/*
 * Loads the embedded seed into a test database, reads each statutory table back through its
 * manager and compares it with the official constants the calculator tests use. The fixture's
 * helpers turn a competence into a calculator table: they select the rows in force, walk the
 * cursor and copy the bands in the order the manager gives them. The first test compares whole
 * tables, and the second runs the calculators on them, so a wrong seed row or column mapping shows
 * up in either.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/db/DbContext.h"
#include "platform/db/EmbeddedMigrations.h"
#include "platform/db/ReferenceData.h"
#include "platform/paycontrols/statutory/InssContribution.h"
#include "platform/paycontrols/statutory/IrrfWithholding.h"
#include "platform/paycontrols/statutory/TableProblems.h"
#include "platform/paycontrols/tables/TInssFaixasMGR.h"
#include "platform/paycontrols/tables/TIrDadosMGR.h"
#include "platform/paycontrols/tables/TIrFaixasMGR.h"
#include "platform/paycontrols/tables/TKPXF_TABELAS_TIRREDFAIXASMGR.h"
#include "platform/paycontrols/tables/TKPXF_TABELAS_TIRREDUCAOMGR.h"
#include "platform/paycontrols/tables/TSalFamFaixasMGR.h"
#include "statutory_OfficialTables.h"
#include "support/TestDatabase.h"

namespace pm {
namespace {

using ::testing::IsEmpty;
using test::R;

// The shipped seed, read through the table managers into the calculators' tables, is the
// official tables the worked cases use.
class StatutoryShippedTables : public ::testing::Test {
protected:
    StatutoryShippedTables() { LoadReferenceData(db.Context().Connection(), EmbeddedSeed()); }

    // The table carries the competence asked for, not one read from a row, so a competence without
    // bands would come back as an empty table rather than as a failure here.
    InssTable Inss(int competence) {
        auto mgr = TInssFaixasMGR::CreateMgr(db.Context(), nullptr, false);
        mgr->SelectFaixasINSS(1, competence);
        InssTable table{1, competence, {}};
        for (mgr->First(); !mgr->Eof(); mgr->Next())
            table.bands.push_back({mgr->FN("BDORDEM").AsInteger(), mgr->FN("BDFAIXAINSS").AsCurrency(),
                                   mgr->FN("BDALIQINSS").AsCurrency(), mgr->FN("BDPARCELADEDUZIR").AsCurrency()});
        return table;
    }

    IrrfTable Irrf(int competence) {
        auto dados = TIrDadosMGR::CreateMgr(db.Context(), nullptr, false);
        // EXPECT is used because googletest's ASSERT macros cannot be used in a function that
        // returns a value; after a failure the helper still runs on.
        EXPECT_TRUE(dados->Select_Calculo_Individual(1, 0, competence, 0));
        IrrfTable table{1, dados->GetREFIR(), dados->GetVALDEPIR(), dados->GetDESCONTOSIMPLIFICADO(), {}, dados->GetDESCMINIR()};
        auto faixas = TIrFaixasMGR::CreateMgr(db.Context(), nullptr, false);
        // The bands are looked up by the code of the row found, not by the competence asked for:
        // 202603 finds the row of 202505 and takes its bands.
        faixas->SelectFaixasIR(1, dados->GetCODDIR());
        for (faixas->First(); !faixas->Eof(); faixas->Next())
            table.bands.push_back({faixas->GetORDEMIR(), faixas->GetFAIXAIR(), faixas->GetALIQIR(), faixas->GetPARCDEDIR()});
        return table;
    }

    IrrfReductionTable Reduction(int competence) {
        auto reducao = TKPXF_TABELAS_TIRREDUCAOMGR::CreateMgr(db.Context(), nullptr, false);
        EXPECT_TRUE(reducao->Select_Vigente(1, competence));
        IrrfReductionTable table{1, reducao->GetREFIR(), {}};
        auto faixas = TKPXF_TABELAS_TIRREDFAIXASMGR::CreateMgr(db.Context(), nullptr, false);
        faixas->SelectFaixasIr(1, reducao->GetCODIRRED());
        for (faixas->First(); !faixas->Eof(); faixas->Next()) {
            const DbDecimal index = faixas->GetINDICE();
            // The raw value is stored as millionths below, which is right only at this scale:
            // 0,133145 has raw 133145.
            EXPECT_EQ(index.scale, -6);
            table.bands.push_back({faixas->GetCODFAIXA(), faixas->GetVALORATE(), faixas->GetLIMITEDED(), index.raw});
        }
        return table;
    }

    SalarioFamiliaTable SalarioFamilia(int competence) {
        auto mgr = TSalFamFaixasMGR::CreateMgr(db.Context(), nullptr, false);
        EXPECT_TRUE(mgr->SelectSalFamFaixasVigentes(competence));
        SalarioFamiliaTable table{mgr->GetREFSF(), {}};
        for (mgr->First(); !mgr->Eof(); mgr->Next()) table.bands.push_back({mgr->GetORDEM(), mgr->GetBASESF(), mgr->GetVALSF()});
        return table;
    }

    test::TestDatabase db;
};

TEST_F(StatutoryShippedTables, AreTheOfficialOnesAndUsable) {
    EXPECT_EQ(Inss(202601), test::Inss2026());
    EXPECT_EQ(Inss(202501), test::Inss2025());
    EXPECT_EQ(Irrf(202603), test::Irrf202505());
    EXPECT_EQ(Reduction(202603), test::IrrfReduction2026());
    EXPECT_EQ(SalarioFamilia(202603), test::SalarioFamilia2026());

    // These earlier competences are not compared with constants, only checked for being usable.
    EXPECT_THAT(TableProblems(Irrf(202501)), IsEmpty());
    EXPECT_THAT(TableProblems(SalarioFamilia(202501)), IsEmpty());
}

TEST_F(StatutoryShippedTables, GiveThe2026Figures) {
    // Income above the last limit contributes on that limit: 8.475,55 x 14 % - 198,4856 =
    // 988,0914, rounded to 988,09.
    EXPECT_EQ(CalculateInss(Inss(202601), R("10.000,00")).contribution, R("988,09"));
    const IrrfInput input{R("5.000,00"), R("501,51"), 0, R("0"), true};
    const IrrfWithholding irrf = CalculateIrrf(Irrf(202601), Reduction(202601), input);
    EXPECT_EQ(irrf.table.tax, R("312,89"));
    // 5.000,00 is still inside the first reduction band, so the reduction cancels the whole 312,89
    // of the table.
    EXPECT_EQ(irrf.tax, R("0"));
}

}  // namespace
}  // namespace pm
