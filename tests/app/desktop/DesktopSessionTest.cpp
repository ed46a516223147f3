// Start-up: the access screen at login, and the built desktop binary run as a person starts it.
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <thread>
#include <fstream>
#include <iostream>

#include "DesktopFixture.h"
#include "support/ChildProcess.h"
#include "platform/vekcontrols/UserPasswords.h"
#include "platform/vekcontrols/TUserRightsDatabase.h"
#include "app/desktop/TDesktopSession.h"
#include "app/desktop/TfrEmpresaCompetencia.h"
#include "platform/db/Attachment.h"
#include "platform/db/EmbeddedMigrations.h"
#include "platform/db/Migrator.h"
#include "platform/db/ReferenceData.h"
#include "platform/db/Transaction.h"
#include "platform/db/DbRows.h"

namespace pm::test {
namespace {

namespace fs = std::filesystem;

// Both cases start from company 1 at 202603 and enter company 2 with another competence. Only the
// button pressed differs, so the host's values afterwards show whether the access screen hands
// over its choice on OK alone.
TEST_F(DesktopTest, AtStartUpTheAccessScreenLogsInToTheCompanyAndCompetenceChosen) {
    db.Insert("TEMPRESAS", {{"BDCODEMP", 2}});
    // The list takes the company's name from this row, dated 202601, although the host stands at
    // 202603. Without it the second entry could not read "00002 - Oficina do Zé ME".
    db.Insert("TEMPRESAS_REF", {{"BDCODEMP", 2}, {"BDREFEMP", 202601}, {"BDNOMEMP", "Oficina do Zé ME"}});
    struct Case {
        const char* how;
        const char* competence;
        const char* button;
        int result;
        int company;
        // The host keeps the competence as year and month in one number, while the person types
        // month first: "052026" is expected back as 202605.
        int reference;
    };
    const Case cases[] = {
        {"entrar", "052026", "btOK", mrOk, 2, 202605},
        {"desistir", "062026", "btCancelar", mrCancel, 1, 202603},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // The host outlives a case: after the first one it holds company 2 and 202605, so each
        // pass has to put the starting values back.
        host.SetEmpresa(1);
        host.SetWP_REFERENCIA(202603);
        QStringList companies;
        // Set before the form is shown, because ShowModal returns only once the form has been
        // ended, and it is this handler that ends it by pressing a button. It captures locals by
        // reference, which works because they live until ShowModal has returned.
        WhenModal([&](TForm& access, TQtFormView& window) {
            auto widget = [&](const char* name) { return window.WidgetOf(dynamic_cast<TControl*>(access.FindComponent(name))); };
            auto* company = qobject_cast<QComboBox*>(widget("cbEmpresa"));
            for (int i = 0; i < company->count(); ++i) companies << company->itemText(i);
            // The screen opens on the host's company, 1, which is the first entry. One Down key
            // therefore lands on company 2.
            EXPECT_EQ(company->currentIndex(), 0);
            QTest::keyClick(company, Qt::Key_Down);
            QTest::keyClicks(qobject_cast<QLineEdit*>(widget("edCompetencia")), c.competence);
            // This click ends the modal form: btOK makes ShowModal return mrOk, btCancelar
            // mrCancel.
            QTest::mouseClick(qobject_cast<QPushButton*>(widget(c.button)), Qt::LeftButton);
        });
        int result = mrNone;
        screens->Run([&] {
            auto* access = Create<TfrEmpresaCompetencia>(app.get());
            access->SetInicio(true);
            result = access->ShowModal();
        });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(companies, (QStringList{QString::fromUtf8("00001 - Padaria Pão de Mel Ltda"), QString::fromUtf8("00002 - Oficina do Zé ME")}));
        // After giving up, the host must still hold 1 and 202603, even though company 2 and 062026
        // were already entered in the window.
        EXPECT_EQ(host.Empresa(), c.company);
        EXPECT_EQ(host.WP_REFERENCIA(), c.reference);
        EXPECT_EQ(app->ModalForm(), nullptr);
    }
}

// Each case tries one login through the access screen. A refused one must show its message, empty
// the password edit and leave the screen open; an accepted one closes it and puts the user into
// the host.
TEST_F(DesktopTest, TheInstallationsUsersLogInWithTheirPassword) {
    CadastraUsuario(db.Context(), 7, "Ana", false, "senha-da-ana", 1000);
    // A user kept from before the passwords.
    TUserRightsDatabase(db.Context()).SalvaUsuario({8, "Bruno", true});
    struct Case {
        const char* how;
        int userIndex;  // in name order: Ana, Bruno
        const char* password;
        const char* message;  // nullptr: logged in
        bool enter = false;   // Enter in the password field instead of a click on Entrar
    };
    const Case cases[] = {
        {"senha errada", 0, "senha-do-bob", "Senha incorreta."},
        {"sem senha definida", 1, "qualquer-uma",
         "O usuário Bruno não tem senha definida. Um administrador a define com: paymodule user password 8"},
        {"senha errada, Enter", 0, "senha-do-bob", "Senha incorreta.", true},
        {"senha certa", 0, "senha-da-ana", nullptr},
        {"senha certa, Enter", 0, "senha-da-ana", nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Clears the user a previous case logged in. Without this the last case would find code 7
        // left by the one before it and pass even if Enter did nothing.
        host.SetUsuario(TUsuario{});
        // Filled inside the handler and read after ShowModal, so it is declared out here. It stays
        // null when no message is expected.
        std::shared_ptr<MessageBoxSeen> box;
        QString passwordLeft;
        WhenModal([&](TForm& access, TQtFormView& window) {
            auto widget = [&](const char* name) { return window.WidgetOf(dynamic_cast<TControl*>(access.FindComponent(name))); };
            auto* password = qobject_cast<QLineEdit*>(widget("edSenha"));
            EXPECT_EQ(password->echoMode(), QLineEdit::Password);
            auto* user = qobject_cast<QComboBox*>(widget("cbUsuario"));
            user->setFocus();
            // The list starts at its first name, so 0 presses keep Ana and 1 press reaches Bruno.
            for (int i = 0; i < c.userIndex; ++i) QTest::keyClick(user, Qt::Key_Down);
            password->setFocus();
            QTest::keyClicks(password, c.password);
            // The answer has to be waiting before the key or click below, since the message box
            // holds up that very call until someone answers it.
            if (c.message != nullptr) box = AnswerNextMessageBox(QStringLiteral("OK"));
            if (c.enter) {
                QTest::keyClick(password, Qt::Key_Return);
            } else {
                QTest::mouseClick(qobject_cast<QPushButton*>(widget("btOK")), Qt::LeftButton);
            }
            // Read before Cancel is pressed, so that it shows what the refusal itself left in the
            // edit.
            passwordLeft = password->text();
            // A refusal does not end the access screen. Without this click ShowModal would not
            // return and the test would hang; it is also why refused cases expect mrCancel.
            if (c.message != nullptr) QTest::mouseClick(qobject_cast<QPushButton*>(widget("btCancelar")), Qt::LeftButton);
        });
        int result = mrNone;
        screens->Run([&] {
            auto* access = Create<TfrEmpresaCompetencia>(app.get());
            access->SetInicio(true);
            result = access->ShowModal();
        });
        if (c.message == nullptr) {
            EXPECT_EQ(result, mrOk);
            EXPECT_EQ(host.Usuario().codigo, 7);
        } else {
            // Stops here if the handler never got as far as expecting a message, as the lines
            // below dereference the pointer.
            ASSERT_NE(box, nullptr);
            EXPECT_TRUE(box->answered);
            EXPECT_EQ(box->text, QString::fromUtf8(c.message));
            EXPECT_TRUE(passwordLeft.isEmpty()) << "a refused password is not left in the edit";
            EXPECT_EQ(result, mrCancel);
            EXPECT_EQ(host.Usuario().codigo, 0);
        }
    }
}

struct DesktopRun {
    // Stays -1 until the process has been waited for, so a run never filled in does not look like
    // a success.
    int exitCode = -1;
    int signal = 0;  // the signal that ended it, if one did
    std::string output;
};

// The desktop binary on Qt's offscreen platform, running, with a home of its own so that no
// settings of the machine leak in.
ChildProcess StartDesktop(const std::vector<std::string>& arguments, const fs::path& home) {
    return ChildProcess(PM_DESKTOP_BINARY, arguments,
                        {{"HOME=" + home.string(), "XDG_RUNTIME_DIR=" + home.string(), "PATH=/usr/bin:/bin",
                          "QT_QPA_PLATFORM=offscreen", "USER=ana"}});
}

// The whole output and how the run ended.
DesktopRun Ended(ChildProcess& process) {
    DesktopRun run;
    // Wait comes first: how the process ended and all it wrote are known only once it is over.
    run.exitCode = process.Wait();
    run.signal = process.EndingSignal();
    run.output = process.Output();
    return run;
}

// Blocks until the binary exits, so it suits only arguments that make it finish by itself, as
// --screenshot does. A run that stays open for the person goes through StartDesktop.
DesktopRun RunDesktop(const std::vector<std::string>& arguments, const fs::path& home) {
    ChildProcess process = StartDesktop(arguments, home);
    return Ended(process);
}

TEST(DesktopBinary, StartsOnANewOrAnExistingDatabaseOpensAScreenFromTheMenuAndPicturesIt) {
    const fs::path home = MakeTempFolder();
    TestDatabase existing;
    existing.Insert("TEMPRESAS", {{"BDCODEMP", 1}});
    existing.Insert("TEMPRESAS_REF", {{"BDCODEMP", 1}, {"BDREFEMP", 202601}, {"BDNOMEMP", "Padaria Pão de Mel Ltda"}});
    // Lets go of the database before the binary, another process, opens the same file.
    existing.CloseContext();
    struct Case {
        const char* what;
        std::string database;
        std::vector<std::string> login;
    };
    // The test does not make the folder "novo", so in the first case the binary has to create it
    // along with the database.
    const Case cases[] = {
        {"banco novo, criado na partida", (home / "novo" / "folha.fdb").string(),
         {"--create", "--user", "0", "--company", "0", "--competence", "03/2026"}},
        {"banco existente com empresa", existing.Path(), {"--user", "0", "--company", "1", "--competence", "04/2026"}},
    };
    int shot = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The pictures are tela1.png and tela2.png, so the second case cannot pass on the picture
        // of the first.
        const fs::path picture = home / ("tela" + std::to_string(++shot) + ".png");
        std::vector<std::string> arguments{"--db", c.database};
        arguments.insert(arguments.end(), c.login.begin(), c.login.end());
        // --screenshot comes last because its value, the picture's path, is appended right after
        // the loop.
        for (const char* more : {"--open", "TfrEmpresaCompetencia", "--screenshot"}) arguments.emplace_back(more);
        arguments.push_back(picture.string());
        const DesktopRun run = RunDesktop(arguments, home);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find("tela gravada em " + picture.string()), std::string::npos) << run.output;
        const QImage image(QString::fromStdString(picture.string()));
        EXPECT_FALSE(image.isNull());
        EXPECT_GE(image.width(), 600);

        // The database is there, with every migration of the program applied.
        ConnectionSettings settings;
        settings.database = c.database;
        Attachment attachment = Attachment::Open(settings);
        Transaction read(attachment);
        // The table holds one row for each migration applied, so the count must equal the number
        // of scripts built into the program.
        EXPECT_EQ(read.Query("select count(*) from PM_SCHEMA_VERSION").rows.front()[0].AsInt64(),
                  static_cast<int64_t>(EmbeddedMigrations().size()));
    }
    fs::remove_all(home);
}

// A database of an older version is brought up to date only when the person agrees, on a copy that
// takes the file's name once whole; the file as it was stays beside it.
TEST(DesktopStart, AnOlderDatabaseIsUpgradedOnlyWhenThePersonAgrees) {
    // This test has no fixture to set Qt up, and Qt needs its application object before any
    // widget, the message box included.
    QtApp();
    const std::vector<MigrationScript>& all = EmbeddedMigrations();
    // All migrations but the newest: were the last version 12, this would stop at 11. At least two
    // scripts must exist, since older.back() is read below.
    const std::vector<MigrationScript> older(all.begin(), all.end() - 1);
    struct Case {
        const char* answer;
        bool starts;
        int version;
        bool backupBeside;
    };
    const Case cases[] = {{"Não", false, older.back().version, false}, {"Sim", true, all.back().version, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        const fs::path folder = MakeTempFolder();
        ConnectionSettings settings;
        settings.database = (folder / "folha.fdb").string();
        {
            // The attachment lives only in this block, so the file is closed again before the
            // session opens it.
            Attachment attachment = Attachment::Create(settings);
            Migrator(attachment, older).Upgrade();
            // The reference data that version shipped with: none of what goes with the newest migration.
            std::vector<MigrationScript> seed;
            for (const MigrationScript& script : EmbeddedSeed())
                if (script.version < all.back().version) seed.push_back(script);
            LoadReferenceData(attachment, seed);
        }
        TDesktopOptions options;
        options.database = settings.database;
        options.user = 0;
        options.company = 0;
        options.competence = "03/2026";
        // Start asks the question and waits for the answer, so the answer is arranged before the
        // session exists.
        const auto question = AnswerNextMessageBox(QString::fromUtf8(c.answer));
        {
            // The session is gone at the end of this block, before the file is opened again to
            // read its version.
            TDesktopSession session(std::move(options));
            EXPECT_EQ(session.Start(), c.starts);
        }
        ASSERT_TRUE(question->answered);
        EXPECT_TRUE(question->text.contains(QStringLiteral("Atualizar o banco agora?"))) << question->text.toStdString();

        Attachment attachment = Attachment::Open(settings);
        EXPECT_EQ(Migrator(attachment, all).Status().currentVersion, c.version);
        bool backup = false;
        // One name with this prefix is enough, whatever follows it. After "Não" there must be
        // none.
        for (const auto& entry : fs::directory_iterator(folder))
            backup = backup || entry.path().filename().string().starts_with("folha.versao-");
        EXPECT_EQ(backup, c.backupBeside);
        fs::remove_all(folder);
    }
}

// SIGTERM and SIGINT end the desktop as closing its window does, at the login and in the
// host's window. The wait after the signal only guards against a hang: a loaded machine may still
// be starting the engine when the signal comes.
TEST(DesktopBinary, EndsOnSigtermAndSigintAtTheLoginAndInTheMainWindow) {
    const fs::path home = MakeTempFolder();
    TestDatabase workstation;  // no users of its own: the command line logs the workstation's person in
    workstation.CloseContext();
    TestDatabase installation;
    CadastraUsuario(installation.Context(), 7, "Ana", false, "senha-da-ana", 1000);
    installation.CloseContext();
    struct Case {
        const char* where;
        const TestDatabase& database;
        int signal;
    };
    // The arguments are the same in all four cases; the database decides where the binary stops. A
    // user with a password keeps it at the login, while a database without users lets the command
    // line go through to the main window.
    const Case cases[] = {
        {"no login, SIGTERM", installation, SIGTERM},
        {"no login, SIGINT", installation, SIGINT},
        {"na janela principal, SIGTERM", workstation, SIGTERM},
        {"na janela principal, SIGINT", workstation, SIGINT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // Started without --screenshot, so the program stays open until the signal arrives.
        ChildProcess desktop = StartDesktop({"--db", c.database.Path(), "--user", "0", "--company", "0", "--competence",
                                             "03/2026", "--open", "TfrConsultaMensagens"},
                                            home);
        // Up and waiting for the person.
        std::this_thread::sleep_for(std::chrono::seconds(3));
        // A wait of zero only asks whether it has already ended. A binary that quit by itself with
        // code 0 would otherwise pass the checks below without ever receiving the signal.
        ASSERT_FALSE(desktop.EndsWithin(std::chrono::milliseconds(0))) << desktop.Output();
        desktop.Kill(c.signal);
        // Must come before Ended, whose wait has no time limit.
        ASSERT_TRUE(desktop.EndsWithin(std::chrono::seconds(60))) << "still running 60 s after the signal";
        const DesktopRun run = Ended(desktop);
        // Zero means the program caught the signal and left by its normal way out. Left to the
        // default action, SIGTERM would end the process and be reported here as 15.
        EXPECT_EQ(run.signal, 0) << run.output;
        EXPECT_EQ(run.exitCode, 0) << run.output;
    }
    fs::remove_all(home);
}

// A misspelt key of the settings file is told (stderr, and a note in the window's status bar) and
// the program goes on.
TEST(DesktopBinary, AnUnknownSettingsKeyIsToldAndTheProgramGoesOn) {
    const fs::path home = MakeTempFolder();
    // StartDesktop sets HOME to this folder, which is how the binary comes to read this file.
    const fs::path settings = home / ".config" / "paymodule" / "settings.json";
    fs::create_directories(settings.parent_path());
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // the binary starts.
    std::ofstream(settings) << R"({"suport": {"switches": []}})";
    const fs::path picture = home / "tela.png";
    const DesktopRun run = RunDesktop({"--db", (home / "folha.fdb").string(), "--create", "--user", "0", "--company", "0",
                                       "--competence", "03/2026", "--screenshot", picture.string()},
                                      home);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The message has to name both the file, by its full path, and the unknown section, so that
    // the person can find what to correct.
    EXPECT_NE(run.output.find("paymodule-desktop: atenção: arquivo de configuração " + settings.string() +
                              ": seção desconhecida \"suport\" (ignorada)"),
              std::string::npos)
        << run.output;
    // Only the picture's existence is checked, not what it shows, so the note in the status bar is
    // not covered here.
    EXPECT_TRUE(fs::exists(picture)) << "the window came up";
    fs::remove_all(home);
}

}  // namespace
}  // namespace pm::test
