#include "support/ChildScreen.h"

#include <signal.h>

#include <chrono>
#include <iostream>

#include "platform/db/DbRows.h"
#include "platform/vekcontrols/TControleUsuario.h"

namespace pm::test {

ConnectionSettings ChildSettings(const char* database) {
    ConnectionSettings settings;
    settings.database = database;
    settings.lockTimeoutSeconds = 120;
    return settings;
}

ChildScreenHost::ChildScreenHost(const ConnectionSettings& settings, const Options& options) : db(settings) {
    for (const TPackageUnit& unit : options.units) classes.RegisterUnit(unit);
    host.SetUsuario(options.usuario);
    host.SetDb(&db);
    host.SetDialogs(&dialogs);
    host.SetClasses(&classes);
    if (options.rights) {
        rights = std::make_unique<TUserRightsDatabase>(db);
        host.SetRights(rights.get());
    }
    if (options.empresa != 0) host.SetEmpresa(options.empresa);
    if (options.referencia != 0) host.SetWP_REFERENCIA(options.referencia);
    app = CreateUnowned<TApplication>();
    AttachHost(*app, host);
}

void MidwayHold::Prepare(TestDatabase& db) {
    db.Execute("create table T_TRAVA (ID integer not null primary key)");
    db.Execute("insert into T_TRAVA (ID) values (1)");
    db.Execute("create sequence G_PROGRESSO");
}

::testing::AssertionResult MidwayHold::KillAt(ChildProcess& child, std::string_view word, std::string_view end) {
    if (child.ReadUntil(word).find(word) == std::string::npos)
        return ::testing::AssertionFailure() << "the child never got half-way: " << child.Output();
    child.Kill(SIGKILL);
    child.Wait();
    if (child.EndingSignal() != SIGKILL) return ::testing::AssertionFailure() << "the child ended by itself: " << child.Output();
    if (child.Output().find(end) != std::string::npos)
        return ::testing::AssertionFailure() << "the child finished before the kill: " << child.Output();
    return ::testing::AssertionSuccess();
}

MidwayHold::MidwayHold(const ConnectionSettings& settings, std::string word)
    : watcher_(settings), hold_(watcher_.Connection(), watcher_.WriteOptions()) {
    hold_.Execute("update T_TRAVA set ID = ID");
    tell_ = std::thread([this, word = std::move(word)] {
        for (bool parado = false; !parado; std::this_thread::sleep_for(std::chrono::milliseconds(10))) {
            Transaction leitura(watcher_.Connection(), DbContext::ReadOptions());
            parado = leitura.Query("select gen_id(G_PROGRESSO, 0) from rdb$database").rows[0][0].AsInt64() > 0;
            leitura.Commit();
        }
        std::cout << word << std::endl;
    });
}

MidwayHold::~MidwayHold() { Release(); }

void MidwayHold::Release() {
    if (!tell_.joinable()) return;
    tell_.join();
    hold_.Rollback();
}

}  // namespace pm::test
