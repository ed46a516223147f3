/*
 * Provokes refused writes on a real Firebird file and checks the message the user gets. The
 * fixture makes a parent and a child table with narrow columns, and Failure turns one statement
 * into the text of its error, which the tests compare with a Portuguese opening and an engine
 * detail. The last test calls the message function directly, without a database.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "platform/core/Currency.h"
#include "platform/db/DbContext.h"
#include "platform/db/EDatabaseError.h"
#include "platform/db/Transaction.h"
#include "support/TestDatabase.h"

namespace pm {
namespace {

// What a clerk reads when the engine refuses a write: the kind of failure in Portuguese first, the
// engine's own words only after it as the detail.
class EngineErrorTextsTest : public testing::Test {
protected:
    void SetUp() override {
        db_.Execute("create table T_PAI (ID integer not null primary key)");
        db_.Execute("create table T_FILHO (ID integer not null primary key, PAI integer references T_PAI (ID),"
                    " NOME varchar(5), VALOR numeric(4,2))");
        // The cases depend on this pair: parent 1 makes a second key 1 a duplicate, and child 1
        // keeps that parent from being deleted.
        db_.Insert("T_PAI", {{"ID", 1}});
        db_.Insert("T_FILHO", {{"ID", 1}, {"PAI", 1}});
    }

    // The message of the failure of `sql` in a write transaction of its own.
    std::string Failure(const std::string& sql, const DbParams& params) {
        Transaction transaction(db_.Context().Connection(), db_.Context().WriteOptions());
        try {
            transaction.Execute(sql, params);
            // The commit is inside the try as well, so a write refused only at that point is
            // reported like one refused at once.
            transaction.Commit();
        } catch (const EDatabaseError& e) {
            return e.what();
        }
        // Matches none of the expected openings, so a write wrongly accepted fails the test with a
        // readable message.
        return "(aceito)";
    }

    test::TestDatabase db_;
};

TEST_F(EngineErrorTextsTest, EachKindOfRefusedWriteReadsInPortugueseWithTheEngineTextAsDetail) {
    struct Case {
        const char* what;
        std::string sql;
        DbParams params;
        std::string message;
        std::string detail;
    };
    // For the number case, 1000 at two decimals is 100000, beyond the 16 bits in which Firebird
    // keeps a numeric(4,2).
    const Case cases[] = {
        {"text longer than the column", "insert into T_FILHO (ID, NOME) values (?, ?)", {2, "Nome comprido"},
         "Texto longo demais para o campo (detalhe: string right truncation", "expected length 5"},
        {"number beyond the column", "insert into T_FILHO (ID, VALOR) values (?, ?)", {3, Currency::FromInteger(1000)},
         "Número grande demais para o campo (detalhe: numeric value is out of range", ""},
        {"key already used", "insert into T_PAI (ID) values (?)", {1},
         "Já existe um registro com esta chave (detalhe: violation of PRIMARY or UNIQUE KEY constraint", "T_PAI"},
        {"reference to nothing", "insert into T_FILHO (ID, PAI) values (?, ?)", {4, 99},
         "O registro a que este se refere não existe (detalhe: violation of FOREIGN KEY constraint", "T_FILHO"},
        {"removing a referenced row", "delete from T_PAI where ID = ?", {1},
         "O registro é usado por outros registros e não pode ser excluído (detalhe: violation of FOREIGN KEY", ""},
    };
    for (const Case& c : cases) {
        const std::string message = Failure(c.sql, c.params);
        // Searching backwards from position 0 can match only at the start, so this requires the
        // Portuguese text to come first. The detail may stand anywhere, and the engine's general
        // "Dynamic SQL" heading must not appear.
        EXPECT_EQ(message.rfind(c.message, 0), 0u) << c.what << ": " << message;
        EXPECT_NE(message.find(c.detail), std::string::npos) << c.what << ": " << message;
        EXPECT_EQ(message.find("Dynamic SQL"), std::string::npos) << c.what << ": " << message;
    }
}

TEST_F(EngineErrorTextsTest, AWriteToAReadOnlyDatabaseSaysSo) {
    // The test's own connection has to go first, because gfix needs the database to itself to
    // change its mode. Failure then asks for the context again.
    db_.CloseContext();
    // The engine's own tool marks the file read-only, as support does for an archived year.
    const std::string command = "gfix -mode read_only -user SYSDBA '" + db_.Path() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::string message = Failure("insert into T_PAI (ID) values (?)", {2});
    EXPECT_EQ(message.rfind("Sem permissão para gravar no banco de dados (detalhe: ", 0), 0u) << message;
    EXPECT_NE(message.find("read-only"), std::string::npos) << message;
}

TEST(EngineErrorMessage, AnUnknownKindStillLeadsWithPortuguese) {
    EXPECT_EQ(EngineErrorMessage({1}, "something odd"), "Erro do banco de dados (detalhe: something odd)");
    // With no engine text the parenthesis is left out altogether, so no empty detail is shown.
    EXPECT_EQ(EngineErrorMessage({}, ""), "Erro do banco de dados");
}

}  // namespace
}  // namespace pm
