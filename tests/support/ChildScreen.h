#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/db/DbContext.h"
#include "platform/db/Transaction.h"
#include "platform/ui/TApplication.h"
#include "platform/veklink/IUserRights.h"
#include "platform/veklink/THostContext.h"
#include "platform/vekcontrols/TClassRegistry.h"
#include "platform/vekcontrols/TPackageUnit.h"
#include "platform/vekcontrols/TUserRightsDatabase.h"
#include "support/ChildProcess.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

namespace pm::test {

// The connection of a child test process to the database its parent named: it waits as long as
// the parent's script may hold a row.
ConnectionSettings ChildSettings(const char* database);

// What a child test process that works a screen unattended runs on: its own connection to the
// database its parent named, scripted dialogs, the classes of the units given and a host attached
// to an application, as the desktop would have them.
class ChildScreenHost {
public:
    struct Options {
        TUsuario usuario{1, "Tarefa", true};
        std::vector<TPackageUnit> units;
        int empresa = 0;     // 0: none chosen
        int referencia = 0;  // the working competence; 0: none set
        bool rights = false; // the user's rights as the database grants them
    };

    ChildScreenHost(const ConnectionSettings& settings, const Options& options);

    DbContext db;
    ScriptedDialogs dialogs;
    TClassRegistry classes;
    THostContext host;
    std::unique_ptr<TUserRightsDatabase> rights;
    TOwnedPtr<TApplication> app;
};

// A child's script stopped half-way: the child itself holds the row T_TRAVA that a trigger of the
// parent's updates after bumping the sequence G_PROGRESSO, and prints `word` once the script got
// there, so that the parent kills it in the middle of its writing. Release lets the script go on.
class MidwayHold {
public:
    // The row and the sequence, in the parent's database.
    static void Prepare(TestDatabase& db);
    // In the parent: waits for `word`, kills the child with SIGKILL and checks it died before `end`.
    static ::testing::AssertionResult KillAt(ChildProcess& child, std::string_view word, std::string_view end);

    MidwayHold(const ConnectionSettings& settings, std::string word);
    ~MidwayHold();
    void Release();

private:
    DbContext watcher_;
    Transaction hold_;
    std::thread tell_;
};

}  // namespace pm::test
