#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QObject>
#include <QString>

#include "app/desktop/TAccessChoices.h"
#include "app/desktop/TQtDialogService.h"
#include "app/desktop/TQtUrlOpener.h"
#include "platform/ui/TComponentDeleter.h"
#include "platform/vekcontrols/TClassRegistry.h"
#include "platform/veklink/THostContext.h"

namespace pm {

class DbContext;
class TApplication;
class TPayModulePackage;
class TQtMainWindow;
class TQtScreenHost;
class TModuloInstance;
class TUserRightsDatabase;
class TEndingSignals;

struct TDesktopOptions {
    // The database: an embedded file or "host[/port]:/path/file.fdb"; the settings' one when empty.
    std::optional<std::string> database;
    // A missing embedded database is created without asking.
    bool create = false;
    // The working context; when all three are given and valid the access screen is skipped.
    std::optional<int> user;
    std::optional<int> company;
    std::optional<std::string> competence;
    // A registered class chosen from the menu once started.
    std::string open;
    // A picture of the screen written once started (and the class opened); then the program ends.
    std::string screenshot;
};

// One run of the desktop host: the database opened (or created, or brought up to date), the
// module loaded through its package entry points, the person logged in to a company and
// competence, the host's window with the menu of every registered class, and the screens.
class TDesktopSession {
public:
    explicit TDesktopSession(TDesktopOptions options);
    ~TDesktopSession();
    TDesktopSession(const TDesktopSession&) = delete;
    TDesktopSession& operator=(const TDesktopSession&) = delete;

    // False when there is nothing to run: the person gave up, or start-up failed (and said why).
    bool Start();
    // Start-up failed (rather than the person giving up).
    bool Failed() const { return failed_; }
    // The event loop, until the host's window closes; the program's exit code.
    int Exec();
    // The run is asked to end (SIGTERM, SIGINT): a modal screen answers as its Cancel does, then
    // the window closes as the person's close does, each screen asking what it asks; asked
    // again, the run ends without waiting for the screens.
    void End();

    TQtMainWindow* MainWindow() const { return main_.get(); }
    TQtScreenHost& Screens() const { return *screens_; }
    THostContext& Host() { return host_; }

private:
    bool OpenDatabase();
    bool LogIn();
    void LoadModule();
    void CreateDataModules();
    void TakeScreenshot();
    void ShowSettingsWarnings();
    void Fail(const QString& text);
    void EndStep();

    TDesktopOptions options_;
    std::unique_ptr<DbContext> db_;
    std::unique_ptr<TUserRightsDatabase> rights_;
    TClassRegistry classes_;
    std::unique_ptr<TPayModulePackage> package_;
    THostContext host_;
    TQtDialogService dialogs_;
    TQtUrlOpener urlOpener_;
    TOwnedPtr<TApplication> app_;
    std::unique_ptr<TQtScreenHost> screens_;
    std::unique_ptr<TQtMainWindow> main_;
    TAccessChoices choices_;
    std::vector<std::string> settingsWarnings_;  // shown in the window's status bar once it is up
    int exitCode_ = 0;
    bool failed_ = false;
    int endRequests_ = 0;
    std::unique_ptr<TEndingSignals> endingSignals_;
    // The context of the steps of End still to come: they go with the session.
    QObject endSteps_;
};

}  // namespace pm
