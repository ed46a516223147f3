#pragma once
#include <QMainWindow>
#include <functional>
#include <string>
#include <string_view>

class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace pm {

class TClassRegistry;
class THostContext;
class TQtScreenHost;
struct TRegisteredClass;

// The host's window: a menu of the registered screens, consults, processes, reports and tasks
// that the user may open, grouped by subsystem (a class without a group under its kind), with
// their captions; a search box that opens a class by its name or finds it by its caption; the
// working context (user, company, competence, database) below.
class TQtMainWindow : public QMainWindow {
public:
    TQtMainWindow(TQtScreenHost& screens, THostContext& host, const TClassRegistry& classes);

    // The name shown for a company code (its name as the access screen read it).
    void SetCompanyName(std::function<std::string(int)> companyName) { companyName_ = std::move(companyName); }
    // The menus and the list again, after the registry changed.
    void Rebuild();
    // The title and the context line from the host; the menus again when the company changed
    // (rights are granted per company).
    void RefreshContext();

    // Opens a registered class as its menu entry does; false when the name is not registered
    // (the person is told).
    bool OpenClass(std::string_view className);
    // Chooses the menu entry of a class, as a person does with the mouse; false when none.
    bool TriggerMenuEntry(std::string_view className);
    QLineEdit* SearchBox() const { return search_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Open(const TRegisteredClass& entry);
    bool MayOpen(const TRegisteredClass& entry) const;
    QString Shown(const TRegisteredClass& entry) const;
    // The host's own access screen, made here: it is no class of the module.
    void OpenAccessScreen();
    void OpenFromSearch();
    void Filter(const QString& text);

    TQtScreenHost& screens_;
    THostContext& host_;
    const TClassRegistry& classes_;
    std::function<std::string(int)> companyName_;
    QLineEdit* search_;
    QTreeWidget* list_;
    QLabel* context_;
    int menusForCompany_ = -1;
};

}  // namespace pm
