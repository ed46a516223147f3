/*
 * Turns the command line into a TDesktopOptions, gives it to a TDesktopSession and maps the
 * outcome to the process exit code. Text options are converted with FromQt, while numeric ones go
 * through NumberOption, which reports bad input through a flag shared by its calls. The session is
 * built only when both numbers are valid or absent. Exit code 2 means a bad number, 1 a failed
 * start, 0 a start that ended without failure; otherwise the result of Exec is returned.
 */
#include <QApplication>
#include <QCommandLineParser>
#include <QStyleFactory>
#include <iostream>

#include "app/desktop/TDesktopSession.h"
#include "app/desktop/QtText.h"

namespace {

// An absent option gives nullopt and leaves ok alone. Text that is not an integer prints a message
// and clears ok, yet a value is still returned, so the caller must test ok before using it. Since
// ok is never set back to true, several calls can share one flag.
std::optional<int> NumberOption(const QCommandLineParser& parser, const QString& name, bool& ok) {
    if (!parser.isSet(name)) return std::nullopt;
    bool number = false;
    const int value = parser.value(name).toInt(&number);
    if (!number) {
        std::cerr << "paymodule-desktop: --" << name.toStdString() << " espera um número: " << parser.value(name).toStdString() << '\n';
        ok = false;
    }
    return value;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("PayModule"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("PayModule: folha de pagamento"));
    parser.addHelpOption();
    const QCommandLineOption database(QStringLiteral("db"),
                                      QStringLiteral("Banco de dados: arquivo .fdb ou servidor[/porta]:/caminho/arquivo.fdb "
                                                     "(padrão: o das configurações, senão o banco do usuário)."),
                                      QStringLiteral("banco"));
    const QCommandLineOption create(QStringLiteral("create"), QStringLiteral("Cria o banco embutido, se não existir, sem perguntar."));
    const QCommandLineOption user(QStringLiteral("user"), QStringLiteral("Código do usuário."), QStringLiteral("código"));
    const QCommandLineOption company(QStringLiteral("company"), QStringLiteral("Código da empresa."), QStringLiteral("código"));
    const QCommandLineOption competence(QStringLiteral("competence"), QStringLiteral("Competência de trabalho (MM/AAAA)."),
                                        QStringLiteral("MM/AAAA"));
    const QCommandLineOption open(QStringLiteral("open"), QStringLiteral("Abre pelo menu a classe registrada com este nome."),
                                  QStringLiteral("classe"));
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("Grava a tela em PNG depois de iniciar (e abrir a classe) e termina."),
                                        QStringLiteral("arquivo.png"));
    parser.addOptions({database, create, user, company, competence, open, screenshot});
    // process ends the program by itself for --help or an unknown option, so the code below sees
    // only a well-formed command line.
    parser.process(app);

    bool ok = true;
    pm::TDesktopOptions options;
    if (parser.isSet(database)) options.database = pm::FromQt(parser.value(database));
    options.create = parser.isSet(create);
    options.user = NumberOption(parser, user.names().front(), ok);
    options.company = NumberOption(parser, company.names().front(), ok);
    if (parser.isSet(competence)) options.competence = pm::FromQt(parser.value(competence));
    options.open = pm::FromQt(parser.value(open));
    options.screenshot = pm::FromQt(parser.value(screenshot));
    // Tested after both numeric options are read, so one run reports both if both are wrong.
    if (!ok) return 2;

    pm::TDesktopSession session(std::move(options));
    // A false Start is not necessarily an error: Failed separates a real failure from a start that
    // simply did not go on.
    if (!session.Start()) return session.Failed() ? 1 : 0;
    return session.Exec();
}
