/*
 * Checks that CreateDatabase builds the database under a hidden working name and gives it the
 * target name only once the filling callback is done. A callback that throws must leave no file
 * and no folder that the creation made, and a file that appears under the target name meanwhile is
 * kept. Working files whose process no longer runs are removed by the next creation. Most of this
 * is judged by listing the folder.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/db/DatabaseCreation.h"
#include "platform/db/DbContext.h"
#include "platform/db/EConnectionError.h"
#include "platform/db/Transaction.h"
#include "support/TestDatabase.h"
#include "platform/db/DbRows.h"

namespace pm {
namespace {

namespace fs = std::filesystem;

class DatabaseCreationTest : public testing::Test {
protected:
    void TearDown() override { fs::remove_all(folder_); }

    ConnectionSettings At(const fs::path& file) {
        ConnectionSettings settings;
        settings.database = file.string();
        return settings;
    }
    // Has the form of the filling callback, so it is passed as it stands or called from a lambda.
    // It commits its own transaction, so the table is stored before the creation goes on.
    static void CreateTable(Attachment& attachment) {
        Transaction transaction(attachment);
        transaction.Execute("create table FEITA (X integer)");
        transaction.Commit();
    }
    // The names in the folder, hidden ones too.
    std::vector<std::string> Names(const fs::path& folder) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        // The directory iterator gives the names in no fixed order. Sorted, a name starting with a
        // dot comes before x.fdb.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path folder_ = test::MakeTempFolder();
};

TEST_F(DatabaseCreationTest, TheFileTakesItsNameWholeAndWrittenThrough) {
    const fs::path target = folder_ / "novo.fdb";
    // Starts as true, so the check below also fails if the callback is never called.
    bool seenWhileFilling = true;
    Attachment attachment = CreateDatabase(At(target), [&](Attachment& building) {
        seenWhileFilling = fs::exists(target);
        CreateTable(building);
    });
    EXPECT_FALSE(seenWhileFilling) << "the target had its name before it was whole";
    EXPECT_EQ(attachment.Settings().database, target.string());
    Transaction transaction(attachment, DbContext::ReadOptions());
    EXPECT_EQ(transaction.Query("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = ?", {"FEITA"}).rows[0][0].AsInt64(), 1);
    EXPECT_EQ(transaction.Query("select MON$FORCED_WRITES from MON$DATABASE").rows[0][0].AsInt64(), 1)
        << "every commit is written through once the database is in place";
    transaction.Commit();
    // Compares the whole list, so a working file left beside the database fails the test too.
    EXPECT_EQ(Names(folder_), std::vector<std::string>{"novo.fdb"});
}

TEST_F(DatabaseCreationTest, AFailureLeavesNoFileAndNoneOfTheFoldersItMade) {
    struct Case {
        const char* what;
        fs::path target;
        fs::path mustNotExist;
    };
    // mustNotExist is the outermost thing the creation made: the file itself in the first case,
    // nova in the second. folder_ was there before and has to stay, as Names() then lists it.
    const Case cases[] = {
        {"in a folder that exists", folder_ / "x.fdb", folder_ / "x.fdb"},
        {"in folders it makes", folder_ / "nova" / "pasta" / "x.fdb", folder_ / "nova"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(CreateDatabase(At(c.target), [](Attachment& building) {
                         CreateTable(building);
                         throw Error("a migração falhou");
                     }),
                     Error);
        EXPECT_FALSE(fs::exists(c.mustNotExist));
        EXPECT_TRUE(Names(folder_).empty());
    }
}

TEST_F(DatabaseCreationTest, AFileAnotherProgramPutThereMeanwhileIsKept) {
    const fs::path target = folder_ / "x.fdb";
    try {
        // The callback runs after the creation has started and before the target gets its name, so
        // writing the file here plays the part of the other program.
        CreateDatabase(At(target), [&](Attachment&) { std::ofstream(target) << "do outro programa"; });
        FAIL() << "the file of the other program was replaced";
    } catch (const EConnectionError& e) {
        EXPECT_NE(std::string(e.what()).find("foi criado por outro programa enquanto este o criava"), std::string::npos)
            << e.what();
    }
    std::string text;
    std::getline(std::ifstream(target), text);
    EXPECT_EQ(text, "do outro programa");
    // The working file must be gone as well, though the creation failed only at the end.
    EXPECT_EQ(Names(folder_), std::vector<std::string>{"x.fdb"});
}

TEST_F(DatabaseCreationTest, WhatAKilledCreationLeftIsRemovedByTheNext) {
    const fs::path target = folder_ / "x.fdb";
    // A process id above the kernel's highest: that process cannot be running.
    const std::string killed = ".x.fdb.criando-99999999-abcdef";
    // The number in the name is the id of the process creating the database. This test's own
    // process is certainly running, so its file counts as work in progress and must stay.
    const std::string running = ".x.fdb.criando-" + std::to_string(getpid()) + "-abcdef";
    std::ofstream(folder_ / killed) << "metade";
    std::ofstream(folder_ / running) << "em andamento";
    CreateDatabase(At(target), CreateTable).Detach();
    EXPECT_EQ(Names(folder_), (std::vector<std::string>{running, "x.fdb"}));
}

}  // namespace
}  // namespace pm
