#include <gtest/gtest.h>

#include "platform/core/Currency.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbErrors.h"
#include "platform/db/EmbeddedMigrations.h"
#include "platform/db/Migrator.h"
#include "platform/db/ReferenceData.h"
#include "support/TestDatabase.h"

namespace pm {
namespace {

int64_t Count(test::TestDatabase& db, const char* table) {
    return db.QueryValue(std::string("select count(*) from ") + table).AsInt64();
}

TEST(ReferenceData, ShipsThe2026TablesAndLoadingTwiceChangesNothing) {
    test::TestDatabase db;
    LoadReferenceData(db.Context().Connection(), EmbeddedSeed());
    const char* tables[] = {"KPXF_TABELAS_TSALMIN", "KPXF_TABELAS_TINSSFAIXAS", "KPXF_TABELAS_TIRFAIXAS",
                            "KPXF_TABELAS_TIRREDFAIXAS", "KPXF_TABELAS_TSALFAMFAIXAS"};
    std::vector<int64_t> counts;
    for (const char* table : tables) {
        counts.push_back(Count(db, table));
        EXPECT_GT(counts.back(), 0) << table;
    }
    LoadReferenceData(db.Context().Connection(), EmbeddedSeed());
    for (size_t i = 0; i < std::size(tables); ++i) EXPECT_EQ(Count(db, tables[i]), counts[i]) << tables[i];

    struct Case {
        const char* sql;
        const char* expected;
    };
    const Case cases[] = {
        {"select BDPARCELADEDUZIR from KPXF_TABELAS_TINSSFAIXAS where BDREFINSS = 202601 and BDORDEM = 4", "198.4856"},
        {"select BDFAIXAINSS from KPXF_TABELAS_TINSSFAIXAS where BDREFINSS = 202601 and BDORDEM = 4", "8475.5500"},
        {"select max(BDREFINSS) from KPXF_TABELAS_TINSSDADOS where BDREFINSS <= 202612", "202601"},
    };
    for (const Case& c : cases) {
        DbValue value = db.QueryValue(c.sql);
        ASSERT_FALSE(value.IsNull()) << c.sql;
        EXPECT_EQ(value.AsCurrency(), Currency::FromDbText(c.expected)) << c.sql;
    }
}

TEST(ReferenceData, AFailingScriptLeavesNothingWritten) {
    test::TestDatabase db;
    const int64_t before = Count(db, "KPXF_TABELAS_TSALMIN");
    std::vector<MigrationScript> scripts = EmbeddedSeed();
    scripts.push_back(MigrationScript::FromFile("0999_broken.sql", "insert into NO_SUCH_TABLE (A) values (1);"));
    try {
        LoadReferenceData(db.Context().Connection(), scripts);
        FAIL() << "a broken script was accepted";
    } catch (const EMigrationError& e) {
        EXPECT_NE(std::string(e.what()).find("0999_broken.sql, comando 1"), std::string::npos) << e.what();
    }
    EXPECT_EQ(Count(db, "KPXF_TABELAS_TSALMIN"), before);
}

}  // namespace
}  // namespace pm
