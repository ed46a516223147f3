#include "app/desktop/TDesktopSession.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QStringList>
#include <QTimer>
#include <filesystem>
#include <iostream>
#include <optional>

#include "app/desktop/TfrEmpresaCompetencia.h"
#include "app/desktop/TEndingSignals.h"
#include "app/desktop/TQtFormView.h"
#include "app/desktop/TQtMainWindow.h"
#include "app/desktop/TQtScreenHost.h"
#include "app/desktop/QtText.h"
#include "app/desktop/Screenshot.h"
#include "module/TPayModulePackage.h"
#include "platform/staff/managers/ConfiguracaoRescisaoMTEPadrao.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/db/Attachment.h"
#include "platform/db/DatabaseCreation.h"
#include "platform/db/DatabaseUpgrade.h"
#include "platform/db/DbContext.h"
#include "platform/db/EmbeddedMigrations.h"
#include "platform/db/Migrator.h"
#include "platform/db/ReferenceData.h"
#include "platform/db/SettingsFile.h"
#include "platform/db/Transaction.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TForm.h"
#include "platform/vekcontrols/TControleUsuario.h"
#include "platform/vekcontrols/TModuloInstance.h"
#include "platform/vekcontrols/TUserRightsDatabase.h"
#include "platform/veklink/HostSettings.h"

namespace pm {

namespace {

// Start-up questions come before any screen of the model: plain Qt boxes, with the buttons named
// here (Qt's standard ones would read "Yes" and "No").
bool Ask(const QString& text) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("PayModule"), text);
    QPushButton* yes = box.addButton(QStringLiteral("Sim"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("Não"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

}  // namespace

void TDesktopSession::Fail(const QString& text) {
    failed_ = true;
    std::cerr << "paymodule-desktop: " << FromQt(text) << '\n';
    QMessageBox::critical(nullptr, QStringLiteral("PayModule"), text);
}

TDesktopSession::TDesktopSession(TDesktopOptions options)
    : options_(std::move(options)), dialogs_(host_.ProductName()), app_(CreateUnowned<TApplication>()) {
    host_.SetDialogs(&dialogs_);
    host_.SetUrlOpener(&urlOpener_);
    host_.SetClasses(&classes_);
    AttachHost(*app_, host_);
    screens_ = std::make_unique<TQtScreenHost>(*app_, host_.ProductName());
    dialogs_.SetScreenHost(screens_.get());
}

TDesktopSession::~TDesktopSession() {
    endingSignals_.reset();
    // The screens go while the database and the registry they use are still there, the window
    // before the screens it shows.
    main_.reset();
    screens_.reset();
    dialogs_.SetScreenHost(nullptr);
    app_.reset();
    if (package_) package_->Finalize(classes_);
    host_.SetRights(nullptr);
    rights_.reset();
    host_.SetDb(nullptr);
    db_.reset();
}

bool TDesktopSession::Start() {
    if (!OpenDatabase()) return false;
    // Taken over once the database is open: the database client's own handlers would cut its
    // connections under the open screens.
    endingSignals_ = std::make_unique<TEndingSignals>([this](int) { End(); });
    try {
        LoadModule();
    } catch (const std::exception& error) {
        Fail(QStringLiteral("O módulo não pôde ser carregado: ") + ToQt(error.what()));
        return false;
    }
    if (!LogIn()) return false;
    CreateDataModules();

    main_ = std::make_unique<TQtMainWindow>(*screens_, host_, classes_);
    main_->SetCompanyName([this](int code) {
        const TCompanyChoice* company = choices_.Company(code);
        return company != nullptr ? company->Display() : std::to_string(code);
    });
    screens_->SetMainWindow(main_.get());
    screens_->SetOnSynced([this] {
        if (main_) main_->RefreshContext();
    });
    main_->RefreshContext();
    ShowSettingsWarnings();
    main_->show();
    if (!options_.open.empty() && !main_->TriggerMenuEntry(options_.open)) main_->OpenClass(options_.open);
    if (!options_.screenshot.empty()) QTimer::singleShot(0, main_.get(), [this] { TakeScreenshot(); });
    return true;
}

// Seen without being in the way: a note at the right of the status bar, the whole messages in its tip.
void TDesktopSession::ShowSettingsWarnings() {
    if (settingsWarnings_.empty()) return;
    QStringList lines;
    for (const std::string& warning : settingsWarnings_) lines << ToQt(warning);
    auto* note = new QLabel(settingsWarnings_.size() == 1 ? lines.front()
                                                          : QStringLiteral("%1 avisos do arquivo de configuração").arg(lines.size()));
    note->setObjectName(QStringLiteral("lbAvisosConfiguracao"));
    note->setToolTip(lines.join(QLatin1Char('\n')));
    main_->statusBar()->addPermanentWidget(note);
}

int TDesktopSession::Exec() {
    const int code = QApplication::exec();
    return exitCode_ != 0 ? exitCode_ : code;
}

void TDesktopSession::End() {
    if (++endRequests_ > 1) {
        QApplication::exit(exitCode_);
        return;
    }
    EndStep();
}

void TDesktopSession::EndStep() {
    if (TForm* modal = app_->ModalForm()) {
        screens_->Person([modal] { modal->UserClose(); });
        // Once its loop has ended (a screen that refused to close stays, as with a person).
        QTimer::singleShot(50, &endSteps_, [this] {
            if (app_->ModalForm() == nullptr) EndStep();
        });
        return;
    }
    if (main_) {
        main_->close();
        return;
    }
    // Only the start-up questions are open: their loops end with the program's.
    QApplication::exit(exitCode_);
}

bool TDesktopSession::OpenDatabase() {
    try {
        const ConnectionSettings::Environment environment = ConnectionSettings::ProcessEnvironment();
        const SettingsFile file = SettingsFile::Read(environment);
        const ConnectionSettings settings = ConnectionSettings::Load(file, environment, options_.database);
        ApplyHostSettings(host_, file, environment);
        settingsWarnings_ = file.Warnings();
        for (const std::string& warning : settingsWarnings_) std::cerr << "paymodule-desktop: atenção: " << warning << '\n';
        std::error_code error;
        if (!settings.IsRemote() && !std::filesystem::exists(settings.database, error)) {
            if (!options_.create &&
                !Ask(QStringLiteral("O banco de dados %1 não existe.\nCriar um banco novo neste local?").arg(ToQt(settings.database)))) {
                return false;
            }
            // Built beside the target and put in place whole, as the command line does.
            Attachment created = CreateDatabase(settings, [](Attachment& building) {
                Migrator(building, EmbeddedMigrations()).Upgrade();
                LoadReferenceData(building, EmbeddedSeed());
                Transaction t(building, DbContext::WriteOptions(building.Settings()));
                GravaConfiguracaoRescisaoMTESeVazia(t);
                t.Commit();
            });
            db_ = std::make_unique<DbContext>(std::move(created));
        } else {
            // Reference data are the command line's to load ("db upgrade"): a database made without them
            // on purpose opens as it is.
            {
                DatabaseUpgrade upgrade(settings, EmbeddedMigrations(), std::vector<MigrationScript>{});
                for (const std::string& warning : upgrade.Status().warnings) std::cerr << "paymodule-desktop: atenção: " << warning << '\n';
                if (!upgrade.UpToDate()) {
                    if (settings.IsRemote()) {
                        Fail(QStringLiteral("O banco de dados %1 no servidor precisa ser atualizado: faça uma cópia de segurança "
                                            "dele e use \"paymodule db upgrade\".")
                                 .arg(ToQt(settings.database)));
                        return false;
                    }
                    const QString question = QStringLiteral("O banco de dados %1 está na versão %2 e este programa traz %3 "
                                                            "atualização(ões) do banco.\nAtualizar o banco agora?")
                                                 .arg(ToQt(settings.database))
                                                 .arg(upgrade.Status().currentVersion)
                                                 .arg(upgrade.Status().pending.size());
                    if (!Ask(question)) return false;
                    // On a copy that takes the file's name only when whole; the file as it was stays beside it.
                    upgrade.Run();
                }
            }  // the upgrade lets the file go before it is opened for the session
            Attachment attachment = Attachment::Open(settings);
            db_ = std::make_unique<DbContext>(std::move(attachment));
        }
    } catch (const std::exception& error) {
        Fail(ToQt(error.what()));
        return false;
    }
    host_.SetDb(db_.get());
    // What each user may do on each screen is kept in the database.
    rights_ = std::make_unique<TUserRightsDatabase>(*db_);
    host_.SetRights(rights_.get());
    return true;
}

void TDesktopSession::LoadModule() {
    package_ = std::make_unique<TPayModulePackage>();
    package_->Initialize(classes_);
}

bool TDesktopSession::LogIn() {
    std::optional<int> reference;
    if (options_.competence) {
        if (const auto parsed = TReferencia_VEK::TryParse(*options_.competence)) reference = parsed->GetAnoMesDB();
    }
    try {
        choices_ = ReadAccessChoices(*db_, WorkstationUser());
    } catch (const std::exception& error) {
        Fail(ToQt(error.what()));
        return false;
    }
    // The command line may skip the access screen only for the workstation's own person: the
    // installation's users give their password there.
    if (options_.user && options_.company && reference && !choices_.storedUsers) {
        const auto problem = choices_.Check(*options_.user, *options_.company, *reference);
        if (!problem) {
            host_.SetUsuario(*choices_.User(*options_.user));
            host_.SetEmpresa(*options_.company);
            host_.SetWP_REFERENCIA(*reference);
            host_.SetRefMicro(*reference);
            return true;
        }
        // Told, and then the person chooses on the access screen.
        std::cerr << "paymodule-desktop: " << *problem << '\n';
        QMessageBox::warning(nullptr, QStringLiteral("PayModule"), ToQt(*problem));
    }
    // What the command line gave is where the access screen starts.
    if (options_.user) host_.SetUsuario(TUsuario{*options_.user, {}, false});
    if (options_.company) host_.SetEmpresa(*options_.company);
    if (reference && *reference != 0) host_.SetWP_REFERENCIA(*reference);

    int result = mrCancel;
    screens_->Run([this, &result] {
        auto* access = Create<TfrEmpresaCompetencia>(app_.get());
        TWeakRef<TForm> ref(access);
        access->SetInicio(true);
        result = access->ShowModal();
        if (ref.Get() != nullptr) choices_ = access->Choices();
    });
    return result == mrOk;
}

void TDesktopSession::CreateDataModules() {
    // The data modules live as long as the session and hand themselves to the registry.
    Create<TModuloInstance>(app_.get());
    for (const TRegisteredClass* module : classes_.Classes(TClassKind::DataModule)) {
        const std::string name = module->name;
        screens_->Run([this, name] { classes_.CreateInstance(name, app_.get()); });
    }
}

void TDesktopSession::TakeScreenshot() {
    screens_->SyncAll();
    std::vector<QWidget*> windows{main_.get()};
    for (TForm* form : app_->OpenForms()) {
        if (QWidget* view = screens_->ViewOf(form)) windows.push_back(view);
    }
    if (SavePng(GrabWindows(windows), ToQt(options_.screenshot))) {
        std::cout << "paymodule-desktop: tela gravada em " << options_.screenshot << '\n';
    } else {
        std::cerr << "paymodule-desktop: não foi possível gravar " << options_.screenshot << '\n';
        exitCode_ = 1;
    }
    main_->close();
    QApplication::exit(exitCode_);
}

}  // namespace pm
