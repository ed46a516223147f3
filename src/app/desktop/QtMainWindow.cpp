/*
 * Builds the desktop's main window from the class registry: one menu and one list group per kind
 * of class, a search box that narrows the list, and a status line with the user, company,
 * competence and database. Menu entries and list rows carry a class name rather than a pointer,
 * and opening one looks the name up again in OpenClass, which hands the entry to Open. Work on the
 * model's screens and message boxes is passed to the screen host through Run. The constructor lays
 * out the widgets first, because Rebuild fills them and then filters by the search text.
 */
#include "app/desktop/QtMainWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <map>
#include <vector>

#include "app/desktop/AccessScreen.h"
#include "app/desktop/QtScreenHost.h"
#include "app/desktop/QtText.h"
#include "platform/core/Referencia.h"
#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "platform/vekcontrols/ClassRegistry.h"
#include "platform/vekcontrols/Loader.h"
#include "platform/veklink/HostContext.h"

namespace pm {

namespace {

// The text in `menu` carries the ampersand that gives the menu its Alt shortcut; `title` is the
// heading of the same group in the list and has none.
struct KindGroup {
    TClassKind kind;
    const char* menu;
    const char* title;
};

// The kinds a person opens, in the order of the menu bar. Data modules are the module's own.
constexpr KindGroup kKinds[] = {
    {TClassKind::Screen, "&Telas", "Telas"},
    {TClassKind::Consult, "&Consultas", "Consultas"},
    {TClassKind::Process, "&Processos", "Processos"},
    {TClassKind::Report, "&Relatórios", "Relatórios"},
    {TClassKind::Task, "T&arefas", "Tarefas automáticas"},
};

// Past this many entries a kind's menu is split by the initial of the captions.
constexpr size_t kMaxFlatMenu = 30;

// Holds the class name on the rows that can be opened. Group headings and the placeholder row
// leave it unset, so reading it from them gives an empty string.
constexpr int kNameRole = Qt::UserRole;

}  // namespace

// The search box, list and context label are created without a parent and get one here, after
// which Qt deletes them with the window.
TQtMainWindow::TQtMainWindow(TQtScreenHost& screens, THostContext& host, const TClassRegistry& classes)
    : screens_(screens), host_(host), classes_(classes), search_(new QLineEdit), list_(new QTreeWidget), context_(new QLabel) {
    setObjectName(QStringLiteral("pmMainWindow"));
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    auto* prompt = new QLabel(QStringLiteral("Abrir pelo nome da classe ou procurar pelo título:"), central);
    column->addWidget(prompt);
    search_->setParent(central);
    search_->setObjectName(QStringLiteral("pmSearch"));
    search_->setPlaceholderText(QStringLiteral("por exemplo TfrConsultaMensagens, ou mensagens"));
    search_->setClearButtonEnabled(true);
    prompt->setBuddy(search_);
    column->addWidget(search_);
    list_->setParent(central);
    list_->setObjectName(QStringLiteral("pmClasses"));
    list_->setColumnCount(2);
    list_->setHeaderLabels({QStringLiteral("Título"), QStringLiteral("Classe")});
    list_->header()->setStretchLastSection(true);
    list_->setColumnWidth(0, 420);
    column->addWidget(list_, 1);
    setCentralWidget(central);
    statusBar()->addWidget(context_, 1);

    QObject::connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) { Filter(text); });
    QObject::connect(search_, &QLineEdit::returnPressed, this, [this] { OpenFromSearch(); });
    // Activating a group heading gives an empty name and opens nothing.
    QObject::connect(list_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        const QString name = item->data(0, kNameRole).toString();
        if (!name.isEmpty()) OpenClass(FromQt(name));
    });
    resize(900, 620);
    Rebuild();
    RefreshContext();
}

// Fills the menu bar and the list in one pass over the registry, so both show the same classes in
// the same order. A kind with no registered class gets neither a menu nor a group.
void TQtMainWindow::Rebuild() {
    menuBar()->clear();
    list_->clear();
    QMenu* session = menuBar()->addMenu(QStringLiteral("&Sessão"));
    QAction* change = session->addAction(QStringLiteral("Trocar empresa e competência..."));
    // The class name as data lets TriggerMenuEntry find this entry like any other, although it
    // opens through OpenAccessScreen and not through OpenClass.
    change->setData(ToQt(ClassNameOf<TfrEmpresaCompetencia>()));
    QObject::connect(change, &QAction::triggered, this, [this] { OpenAccessScreen(); });
    session->addSeparator();
    QAction* quit = session->addAction(QStringLiteral("Sair"));
    QObject::connect(quit, &QAction::triggered, this, [this] { close(); });

    for (const KindGroup& group : kKinds) {
        std::vector<const TRegisteredClass*> entries = classes_.Classes(group.kind);
        if (entries.empty()) continue;
        // The text shown for a class: its caption, or its name when it has no caption. Sorting,
        // menus and list rows all use it, so the order follows what is read on the screen.
        auto shown = [this](const TRegisteredClass* entry) {
            return ShownCaption(entry->caption.empty() ? entry->name : entry->caption, host_.ProductName());
        };
        std::sort(entries.begin(), entries.end(), [&shown](const TRegisteredClass* a, const TRegisteredClass* b) {
            return QString::localeAwareCompare(shown(a), shown(b)) < 0;
        });
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(group.menu));
        auto* top = new QTreeWidgetItem(list_, {QString::fromUtf8(group.title)});
        QFont bold = top->font(0);
        bold.setBold(true);
        top->setFont(0, bold);
        std::map<QString, QMenu*> byInitial;
        for (const TRegisteredClass* entry : entries) {
            const QString caption = shown(entry);
            const QString name = ToQt(entry->name);
            QMenu* into = menu;
            // With 30 entries the menu stays flat; with 31 each entry goes into a submenu named by
            // its first letter in upper case, so "mensagens" lands under "M". The entries are
            // already sorted, so a submenu is added when its first entry comes up.
            if (entries.size() > kMaxFlatMenu) {
                const QString initial = caption.left(1).toUpper();
                QMenu*& sub = byInitial[initial];
                if (sub == nullptr) sub = menu->addMenu(initial);
                into = sub;
            }
            QAction* action = into->addAction(caption);
            action->setData(name);
            action->setStatusTip(name);
            // The name is captured by value: the action outlives this loop and must not depend on
            // its locals.
            QObject::connect(action, &QAction::triggered, this, [this, name] { OpenClass(FromQt(name)); });
            auto* item = new QTreeWidgetItem(top, {caption, name});
            item->setData(0, kNameRole, name);
            item->setToolTip(0, name);
        }
        top->setExpanded(true);
    }
    // No kind had a class. The row has no children, which Filter takes as a reason to keep it
    // visible.
    if (list_->topLevelItemCount() == 0) {
        new QTreeWidgetItem(list_, {QStringLiteral("Nenhuma tela registrada pelo módulo.")});
    }
    // New rows start visible, so the text already in the search box is applied to them again.
    Filter(search_->text());
}

// Writes the window title and the status line from the host's current state. A company or
// competence of 0 means none: it is left out of the title and shown as "nenhuma" or "-" in the
// status line.
void TQtMainWindow::RefreshContext() {
    const std::string product = host_.ProductName();
    const int company = host_.Empresa();
    std::string companyText = "nenhuma";
    // Until a name function is set, company 7 is shown simply as "7".
    if (company != 0) companyText = companyName_ ? companyName_(company) : std::to_string(company);
    const std::string reference =
        host_.WP_REFERENCIA() != 0 ? TReferencia_VEK(host_.WP_REFERENCIA()).GetParseToStr(6) : std::string("-");
    QString title = ToQt(product);
    if (company != 0) title += QStringLiteral(" — ") + ToQt(companyText);
    if (host_.WP_REFERENCIA() != 0) title += QStringLiteral(" — ") + ToQt(reference);
    // The session calls this after the screens are synced, so the title and the label are touched
    // only when their text has changed.
    if (windowTitle() != title) setWindowTitle(title);
    // One call with three arguments replaces all the markers in a single pass, so a "%2" inside a
    // user's name stays as it is.
    QString line = QStringLiteral("Usuário: %1     Empresa: %2     Competência: %3")
                       .arg(ToQt(host_.Usuario().nome), ToQt(companyText), ToQt(reference));
    if (host_.Db() != nullptr) line += QStringLiteral("     Banco: ") + ToQt(host_.Db()->Settings().database);
    if (context_->text() != line) context_->setText(line);
}

// Returns whether the name is registered, not whether a screen came up: a task only shows a notice
// and a data module does nothing, yet both give true. An unknown name is reported to the person
// here, so callers need no message of their own.
bool TQtMainWindow::OpenClass(std::string_view className) {
    const TRegisteredClass* entry = classes_.GetClass(className);
    if (entry == nullptr) {
        const std::string name(className);
        screens_.Run([this, name] {
            DlgWarOk(&screens_.App(), "Nenhuma classe registrada com o nome \"" + name + "\".");
        });
        return false;
    }
    Open(*entry);
    return true;
}

// Runs the entry as a click would, for the session's start-up option. The search goes through all
// levels of the menu bar, so entries inside the initial submenus are found too. False means that
// no entry carries the name, and the session then tries OpenClass.
bool TQtMainWindow::TriggerMenuEntry(std::string_view className) {
    const QString name = ToQt(className);
    for (QAction* action : menuBar()->findChildren<QAction*>()) {
        if (action->data().toString().compare(name, Qt::CaseInsensitive) == 0) {
            action->trigger();
            return true;
        }
    }
    return false;
}

void TQtMainWindow::Open(const TRegisteredClass& entry) {
    // The closure below keeps its own copy of the name and so does not refer to the registry's
    // entry.
    const std::string name = entry.name;
    if (entry.kind == TClassKind::DataModule) return;
    if (entry.kind == TClassKind::Task) {
        const std::string caption = RenderMessage(entry.caption.empty() ? entry.name : entry.caption, host_.ProductName());
        screens_.Run([this, caption] {
            DlgInfOk(&screens_.App(), "A tarefa \"" + caption + "\" é executada pelo agendador de tarefas, sem tela.");
        });
        return;
    }
    screens_.Run([this, name] {
        TApplication& app = screens_.App();
        // A screen already open comes to the front instead of opening twice.
        if (TForm* open = app.FindOpenForm(name); open != nullptr && open->Enabled()) {
            open->Show();
            return;
        }
        // Also reached when the screen found above is disabled, since only an enabled one is
        // brought forward.
        TPackages_Padrao_VEK::CarregaForm(name, &app);
    });
}

// Recognizes an open access screen by its type, where Open goes by the class name. A disabled one
// is passed over and the search continues.
void TQtMainWindow::OpenAccessScreen() {
    screens_.Run([this] {
        TApplication& app = screens_.App();
        for (TForm* open : app.OpenForms()) {
            if (dynamic_cast<TfrEmpresaCompetencia*>(open) != nullptr && open->Enabled()) {
                open->Show();
                return;
            }
        }
        // A weak reference, because the form may already be gone when Show throws. It is freed
        // only if still alive, and the error then goes on to the caller.
        TWeakRef<TForm> access(Create<TfrEmpresaCompetencia>(&app));
        try {
            access.Get()->Show();
        } catch (...) {
            if (TForm* alive = access.Get()) alive->Free();
            throw;
        }
    });
}

// Tries the text as a registered class name first, then takes the first row still visible in the
// list. Typing "mensagens" therefore opens the topmost match, in the order of the groups.
void TQtMainWindow::OpenFromSearch() {
    const QString text = search_->text().trimmed();
    if (text.isEmpty()) return;
    if (classes_.GetClass(FromQt(text)) != nullptr) {
        OpenClass(FromQt(text));
        return;
    }
    for (int k = 0; k < list_->topLevelItemCount(); ++k) {
        QTreeWidgetItem* top = list_->topLevelItem(k);
        for (int i = 0; i < top->childCount(); ++i) {
            QTreeWidgetItem* item = top->child(i);
            // Relies on Filter, which has already hidden the rows that don't match when the text
            // changed.
            if (!item->isHidden()) {
                OpenClass(FromQt(item->data(0, kNameRole).toString()));
                return;
            }
        }
    }
    // Nothing matched, so this call serves to tell the person that the name is unknown.
    OpenClass(FromQt(text));
}

// Hides the rows whose caption and class name both lack the text, ignoring case and surrounding
// spaces. Blank text shows every row.
void TQtMainWindow::Filter(const QString& text) {
    const QString wanted = text.trimmed();
    for (int k = 0; k < list_->topLevelItemCount(); ++k) {
        QTreeWidgetItem* top = list_->topLevelItem(k);
        // A group starts as hidden unless it has no children, and one matching row is enough to
        // keep it.
        bool any = top->childCount() == 0;
        for (int i = 0; i < top->childCount(); ++i) {
            QTreeWidgetItem* item = top->child(i);
            const bool matches = wanted.isEmpty() || item->text(0).contains(wanted, Qt::CaseInsensitive) ||
                                 item->text(1).contains(wanted, Qt::CaseInsensitive);
            item->setHidden(!matches);
            any = any || matches;
        }
        top->setHidden(!any);
    }
}

void TQtMainWindow::closeEvent(QCloseEvent* event) {
    // The open screens close first, each asking what it asks (a screen with unsaved data may stay).
    if (screens_.CloseAll()) {
        event->accept();
    } else {
        // A screen stayed open, so the main window stays as well.
        event->ignore();
    }
}

}  // namespace pm
