/*
 * Builds the main window: a search box over a tree of the registered classes, a menu bar with the
 * same entries, and a status line. Rebuild reads the registry, keeps the classes the user may
 * open, sorts them into a temporary tree of nodes and fills menus and list from it together. Menu,
 * list and search all lead to OpenClass, which checks the class and the right again before Open
 * hands the work to the screen host's Run. RefreshContext shows the host's user, company and
 * period, and rebuilds the menus when the company is no longer the one they were built for.
 */
#include "app/desktop/TQtMainWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "app/desktop/TfrEmpresaCompetencia.h"
#include "app/desktop/TQtScreenHost.h"
#include "app/desktop/QtText.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TForm.h"
#include "platform/vekcontrols/TClassRegistry.h"
#include "platform/vekcontrols/TControleUsuario.h"
#include "platform/vekcontrols/TRegisteredClass.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "platform/veklink/THostContext.h"

namespace pm {

namespace {

// The title is UTF-8 text and also the key by which Rebuild finds a kind's node again, so two
// kinds with one title would share a menu.
struct KindGroup {
    TClassKind kind;
    const char* title;
};

// The kinds a person opens, in the order they come in a menu; a class without a group of its own
// is listed under its kind's title. Data modules are the module's own.
constexpr KindGroup kKinds[] = {
    {TClassKind::Screen, "Telas"},          {TClassKind::Consult, "Consultas"}, {TClassKind::Process, "Processos"},
    {TClassKind::Report, "Relatórios"}, {TClassKind::Task, "Tarefas"},
};

// The rank is the position in kKinds: Screen gives 0 and Task 4. A kind without a row there, such
// as DataModule, gives 5, which sorts after the listed ones.
int KindOrder(TClassKind kind) {
    for (size_t i = 0; i < std::size(kKinds); ++i) {
        if (kKinds[i].kind == kind) return static_cast<int>(i);
    }
    return static_cast<int>(std::size(kKinds));
}

// Past this many entries a menu is split by the initial of the captions.
constexpr size_t kMaxFlatMenu = 30;

// Holds the class name on the list's class rows. Branches and message lines leave it empty, and
// that is how the filter, the search and activation tell them from classes.
constexpr int kNameRole = Qt::UserRole;

// A menu of the window and its branch of the list: its submenus, then its classes.
struct MenuNode {
    QString title;
    std::vector<std::unique_ptr<MenuNode>> children;
    // Points at the registry's own entries; the nodes are gone when Rebuild returns, so menu
    // actions and list rows keep the class name instead.
    std::vector<const TRegisteredClass*> entries;

    // Finds the submenu by its exact title or appends it. Children are held by pointer, so a
    // returned reference stays good when the vector grows or is sorted.
    MenuNode& Child(const QString& name) {
        for (auto& child : children) {
            if (child->title == name) return *child;
        }
        children.push_back(std::make_unique<MenuNode>());
        children.back()->title = name;
        return *children.back();
    }
};

// The title with an accelerator on its first letter that no other menu of the bar took.
QString WithMnemonic(const QString& title, QString& taken) {
    // With "stcpr" taken, "Tarefas" skips its T and becomes "T&arefas", and the a is taken too. A
    // title with no free letter comes back without an accelerator.
    for (qsizetype i = 0; i < title.size(); ++i) {
        const QChar letter = title[i].toLower();
        if (letter.isLetter() && !taken.contains(letter)) {
            taken += letter;
            return title.left(i) + QLatin1Char('&') + title.mid(i);
        }
    }
    return title;
}

void MakeBold(QTreeWidgetItem* item) {
    QFont bold = item->font(0);
    bold.setBold(true);
    item->setFont(0, bold);
}

// Hides what does not match `wanted` below `item`; whether anything below it still shows.
bool FilterBranch(QTreeWidgetItem* item, const QString& wanted) {
    if (item->childCount() == 0) {
        // A row without a class name, such as the message of an empty list, stays visible whatever
        // is typed. The class name matches as well as the title, though the list shows only the
        // title.
        const bool matches = wanted.isEmpty() || item->data(0, kNameRole).toString().isEmpty() ||
                             item->text(0).contains(wanted, Qt::CaseInsensitive) ||
                             item->data(0, kNameRole).toString().contains(wanted, Qt::CaseInsensitive);
        item->setHidden(!matches);
        return matches;
    }
    bool any = false;
    // The recursive call stands before `|| any` so that it runs for each child; the other way
    // round, the first match would leave the later siblings with their old hidden state.
    for (int i = 0; i < item->childCount(); ++i) any = FilterBranch(item->child(i), wanted) || any;
    item->setHidden(!any);
    return any;
}

// The first class shown below `item`, in the list's order.
QString FirstShown(QTreeWidgetItem* item) {
    // A hidden branch ends the descent here. Its rows must not be offered, since they did not
    // match the search.
    if (item->isHidden()) return {};
    const QString name = item->data(0, kNameRole).toString();
    if (!name.isEmpty()) return name;
    for (int i = 0; i < item->childCount(); ++i) {
        if (QString found = FirstShown(item->child(i)); !found.isEmpty()) return found;
    }
    return {};
}

}  // namespace

TQtMainWindow::TQtMainWindow(TQtScreenHost& screens, THostContext& host, const TClassRegistry& classes)
    : screens_(screens), host_(host), classes_(classes), search_(new QLineEdit), list_(new QTreeWidget), context_(new QLabel) {
    setObjectName(QStringLiteral("pmMainWindow"));
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    auto* prompt = new QLabel(QStringLiteral("Procurar pelo título:"), central);
    column->addWidget(prompt);
    search_->setParent(central);
    search_->setObjectName(QStringLiteral("pmSearch"));
    search_->setPlaceholderText(QStringLiteral("por exemplo: recibo, planilha, mensagens"));
    search_->setClearButtonEnabled(true);
    prompt->setBuddy(search_);
    column->addWidget(search_);
    list_->setParent(central);
    list_->setObjectName(QStringLiteral("pmClasses"));
    // The titles a clerk knows the screens by; the class names stay the program's.
    list_->setColumnCount(1);
    list_->setHeaderLabels({QStringLiteral("Título")});
    list_->header()->setStretchLastSection(true);
    column->addWidget(list_, 1);
    setCentralWidget(central);
    statusBar()->addWidget(context_, 1);

    // The list is filtered as the text changes, so by the time Enter is pressed OpenFromSearch
    // finds it already narrowed.
    QObject::connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) { Filter(text); });
    QObject::connect(search_, &QLineEdit::returnPressed, this, [this] { OpenFromSearch(); });
    // Activating a branch or a message line does nothing, as neither carries a class name.
    QObject::connect(list_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        const QString name = item->data(0, kNameRole).toString();
        if (!name.isEmpty()) OpenClass(FromQt(name));
    });
    // Room for the list, within the screen of a small notebook (1366x768 less the panels).
    QSize size(900, 620);
    // With 1024x600 available the bound is 984x540, so the window becomes 900x540; with 1366x728
    // it keeps 900x620. Without a screen the size stays as it is and the window is not moved.
    if (const QScreen* shown = screen()) {
        const QRect area = shown->availableGeometry();
        size = size.boundedTo(area.size() - QSize(40, 60));
        move(area.topLeft() + QPoint(20, 20));
    }
    resize(size);
    // Comes after the widgets are set up, since it fills the list and reads the search text. It
    // also records the company, so the RefreshContext that follows does not build the menus a
    // second time.
    Rebuild();
    RefreshContext();
}

// Used for the menu, the list, the sort order and the refusal message, so a class has one caption
// in all of them. An entry without a caption goes by its class name.
QString TQtMainWindow::Shown(const TRegisteredClass& entry) const {
    return ShownCaption(entry.caption.empty() ? entry.name : entry.caption, host_.ProductName());
}

// Rebuild filters by this test and OpenClass repeats it, so a name typed in the search box, or
// menus built earlier, do not get round the rights.
bool TQtMainWindow::MayOpen(const TRegisteredClass& entry) const { return TControleUsuario::PodeAbrir(host_, entry); }

void TQtMainWindow::Rebuild() {
    // Remembered for RefreshContext, which compares it with the host's company to decide whether
    // these menus still apply.
    menusForCompany_ = host_.Empresa();
    menuBar()->clear();
    list_->clear();
    // The S belongs to "&Sessão", which is added with its accelerator already set, so WithMnemonic
    // must not give it out again.
    QString taken = QStringLiteral("s");
    QMenu* session = menuBar()->addMenu(QStringLiteral("&Sessão"));
    QAction* change = session->addAction(QStringLiteral("Trocar empresa e competência..."));
    // Lets TriggerMenuEntry find this entry by class name like the others, though it opens through
    // OpenAccessScreen, without the registry or the right check in OpenClass.
    change->setData(ToQt(ClassNameOf<TfrEmpresaCompetencia>()));
    QObject::connect(change, &QAction::triggered, this, [this] { OpenAccessScreen(); });
    session->addSeparator();
    QAction* quit = session->addAction(QStringLiteral("Sair"));
    QObject::connect(quit, &QAction::triggered, this, [this] { close(); });

    // The subsystems' groups in the order of their titles, then the classes of no group by kind.
    MenuNode groups;
    MenuNode byKind;
    // The nodes are made in advance to fix their order: the classes arrive in the registry's
    // order, and these menus are not sorted by title as the groups are.
    for (const KindGroup& kind : kKinds) byKind.Child(QString::fromUtf8(kind.title));
    for (const TRegisteredClass* entry : classes_.Classes()) {
        if (!MayOpen(*entry)) continue;
        MenuNode* node = &byKind.Child(QString::fromUtf8(kKinds[KindOrder(entry->kind)].title));
        if (!entry->group.empty()) {
            node = &groups;
            // A group "A/B" puts the class in submenu B of menu A, and "A//B" leads to the same
            // place because empty parts are skipped. Classes with the same path share the nodes.
            for (const QString& part : ToQt(entry->group).split(QLatin1Char('/'), Qt::SkipEmptyParts)) node = &node->Child(part);
        }
        node->entries.push_back(entry);
    }
    const auto byTitle = [](const std::unique_ptr<MenuNode>& a, const std::unique_ptr<MenuNode>& b) {
        return QString::localeAwareCompare(a->title, b->title) < 0;
    };
    std::sort(groups.children.begin(), groups.children.end(), byTitle);
    std::vector<MenuNode*> top;
    for (auto& group : groups.children) top.push_back(group.get());
    for (auto& kind : byKind.children) top.push_back(kind.get());

    // Fills a menu and its list branch side by side, submenus before classes. It is a
    // std::function because it calls itself for each child.
    const std::function<void(MenuNode&, QMenu*, QTreeWidgetItem*)> fill = [&](MenuNode& node, QMenu* menu, QTreeWidgetItem* branch) {
        std::sort(node.children.begin(), node.children.end(), byTitle);
        for (auto& child : node.children) {
            auto* item = new QTreeWidgetItem(branch, {child->title});
            MakeBold(item);
            fill(*child, menu->addMenu(child->title), item);
            item->setExpanded(true);
        }
        // Kind comes before caption, so entries of one kind stand together; the separators below
        // rely on that.
        std::sort(node.entries.begin(), node.entries.end(), [this](const TRegisteredClass* a, const TRegisteredClass* b) {
            if (a->kind != b->kind) return KindOrder(a->kind) < KindOrder(b->kind);
            return QString::localeAwareCompare(Shown(*a), Shown(*b)) < 0;
        });
        std::map<QString, QMenu*> byInitial;
        std::optional<TClassKind> lastKind;
        for (const TRegisteredClass* entry : node.entries) {
            const QString caption = Shown(*entry);
            const QString name = ToQt(entry->name);
            // Screens, then consults, then processes...: a line between the kinds.
            if (lastKind && *lastKind != entry->kind && byInitial.empty()) menu->addSeparator();
            lastKind = entry->kind;
            QMenu* into = menu;
            // Counts this node's own classes without those of its submenus: 30 stay flat, 31 are
            // split. Only the menu is split; the list keeps them all directly under the branch.
            if (node.entries.size() > kMaxFlatMenu) {
                QMenu*& sub = byInitial[caption.left(1).toUpper()];
                if (sub == nullptr) sub = menu->addMenu(caption.left(1).toUpper());
                into = sub;
            }
            QAction* action = into->addAction(caption);
            action->setData(name);
            // The name is captured by value, because the action outlives this loop and its local
            // variables.
            QObject::connect(action, &QAction::triggered, this, [this, name] { OpenClass(FromQt(name)); });
            auto* item = new QTreeWidgetItem(branch, {caption});
            item->setData(0, kNameRole, name);
        }
    };
    for (MenuNode* node : top) {
        // Kinds and groups without anything to open get no menu, and so use up no accelerator
        // letter either.
        if (node->children.empty() && node->entries.empty()) continue;
        auto* item = new QTreeWidgetItem(list_, {node->title});
        MakeBold(item);
        fill(*node, menuBar()->addMenu(WithMnemonic(node->title, taken)), item);
        item->setExpanded(true);
    }
    // Tells an empty registry apart from a user without rights to anything in it. The line carries
    // no class name, so it cannot be opened.
    if (list_->topLevelItemCount() == 0) {
        const QString text = classes_.Count() == 0
                                 ? QStringLiteral("Nenhuma tela registrada pelo módulo.")
                                 : QStringLiteral("Nenhuma tela liberada para o usuário %1. Um administrador as libera com: "
                                                  "paymodule user grant %2 CLASSE")
                                       .arg(ToQt(host_.Usuario().nome))
                                       .arg(host_.Usuario().codigo);
        new QTreeWidgetItem(list_, {text});
    }
    // The new rows all start visible; this applies the text still standing in the search box to
    // them.
    Filter(search_->text());
}

void TQtMainWindow::RefreshContext() {
    // Done first, so the menus already match the company named in the title and the status line.
    if (host_.Empresa() != menusForCompany_) Rebuild();
    const std::string product = host_.ProductName();
    const int company = host_.Empresa();
    std::string companyText = "nenhuma";
    // Without a companyName_ function the number itself is shown, so company 12 reads "12".
    // Company 0 means none: "nenhuma" in the status line and nothing in the title.
    if (company != 0) companyText = companyName_ ? companyName_(company) : std::to_string(company);
    const std::string reference =
        host_.WP_REFERENCIA() != 0 ? TReferencia_VEK(host_.WP_REFERENCIA()).GetParseToStr(6) : std::string("-");
    QString title = ToQt(product);
    if (company != 0) title += QStringLiteral(" — ") + ToQt(companyText);
    if (host_.WP_REFERENCIA() != 0) title += QStringLiteral(" — ") + ToQt(reference);
    if (windowTitle() != title) setWindowTitle(title);
    // One arg call with three texts fills the places in a single pass, so a "%2" inside a user's
    // name is not taken for a marker.
    QString line = QStringLiteral("Usuário: %1     Empresa: %2     Competência: %3")
                       .arg(ToQt(host_.Usuario().nome), ToQt(companyText), ToQt(reference));
    if (host_.Db() != nullptr) line += QStringLiteral("     Banco: ") + ToQt(host_.Db()->Settings().database);
    if (context_->text() != line) context_->setText(line);
}

// False means the class is unknown or not allowed, and a dialog says which. True means it was
// passed to Open, which for a task shows only a message and for a data module does nothing.
bool TQtMainWindow::OpenClass(std::string_view className) {
    const TRegisteredClass* entry = classes_.GetClass(className);
    if (entry == nullptr) {
        // A copy of its own for the lambda, which must not depend on the caller's text behind the
        // string_view.
        const std::string name(className);
        screens_.Run([this, name] {
            DlgWarOk(&screens_.App(), "Nenhuma classe registrada com o nome \"" + name + "\".");
        });
        return false;
    }
    if (!MayOpen(*entry)) {
        const std::string text = "O usuário " + host_.Usuario().nome + " não tem direito de abrir \"" +
                                 FromQt(Shown(*entry)) + "\". Um administrador o concede com: paymodule user grant " +
                                 std::to_string(host_.Usuario().codigo) + " " + entry->Right();
        screens_.Run([this, text] { DlgWarOk(&screens_.App(), text); });
        return false;
    }
    Open(*entry);
    return true;
}

// Searches the menus at any depth by the class name kept as the action's data, ignoring case;
// captions play no part. True says that an entry was triggered, even if OpenClass then refuses it.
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
        TPackages_Padrao_VEK::CarregaForm(name, &app);
    });
}

void TQtMainWindow::OpenAccessScreen() {
    screens_.Run([this] {
        TApplication& app = screens_.App();
        for (TForm* open : app.OpenForms()) {
            if (dynamic_cast<TfrEmpresaCompetencia*>(open) != nullptr && open->Enabled()) {
                open->Show();
                return;
            }
        }
        // Held weakly because the form may already be gone when Show throws. It is freed here only
        // if it still exists, and the exception goes on to the caller.
        TWeakRef<TForm> access(Create<TfrEmpresaCompetencia>(&app));
        try {
            access.Get()->Show();
        } catch (...) {
            if (TForm* alive = access.Get()) alive->Free();
            throw;
        }
    });
}

void TQtMainWindow::OpenFromSearch() {
    const QString text = search_->text().trimmed();
    if (text.isEmpty()) return;
    // An exact class name wins over the filtered list, even when the user may not open it;
    // OpenClass then explains the missing right instead of another class opening.
    if (classes_.GetClass(FromQt(text)) != nullptr) {
        OpenClass(FromQt(text));
        return;
    }
    for (int k = 0; k < list_->topLevelItemCount(); ++k) {
        if (const QString found = FirstShown(list_->topLevelItem(k)); !found.isEmpty()) {
            OpenClass(FromQt(found));
            return;
        }
    }
    // Reached when no class row is visible and the text is no registered name, so this call serves
    // to show the "not registered" message.
    OpenClass(FromQt(text));
}

void TQtMainWindow::Filter(const QString& text) {
    // Trimmed so that a blank before or after the words does not hide rows that match.
    const QString wanted = text.trimmed();
    for (int k = 0; k < list_->topLevelItemCount(); ++k) FilterBranch(list_->topLevelItem(k), wanted);
}

// The "Sair" entry calls close() and so passes through here as well; one screen that stays open
// keeps the main window open.
void TQtMainWindow::closeEvent(QCloseEvent* event) {
    // The open screens close first, each asking what it asks (a screen with unsaved data may stay).
    if (screens_.CloseAll()) {
        event->accept();
    } else {
        event->ignore();
    }
}

}  // namespace pm
