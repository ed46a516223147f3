#pragma once
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TWeakRef.h"

class QGridLayout;
class QMenuBar;
class QVBoxLayout;
class QAction;

namespace pm {

class TControl;
class TControlBinding;
class TForm;
class TMenuItem;
class IQtViewHost;
class TWinControl;
struct TLayoutPlan;

// The window of one shown form of the model, built from its controls by the generic layout
// (FormLayout.h) and kept in step with it: Sync copies the model's state onto the widgets, and
// builds them again when the form's controls came or went. The host makes one per shown form.
class TQtFormView : public QWidget {
public:
    TQtFormView(IQtViewHost& host, TForm& form);
    ~TQtFormView() override;

    TForm* Form() const { return form_.Get(); }
    IQtViewHost& Host() const { return host_; }
    const std::string& ProductName() const;

    void Sync();
    // The model control that a widget of this window (or a widget inside it) shows.
    TControl* ControlAt(const QWidget* widget) const;
    QWidget* WidgetOf(const TControl* control) const;
    QWidget* FocusWidgetOf(const TControl* control) const;

    // The form was hidden or destroyed: nothing more goes to the model, and the window goes once
    // the event being handled is done.
    void Discard();
    bool Discarded() const { return discarded_; }

    // A person's action on a widget of `binding`; dropped while the window is being built or
    // synced, and from the widgets of an earlier build.
    void Person(const TControlBinding* binding, const std::function<void()>& action);

protected:
    void closeEvent(QCloseEvent* event) override;
    // Once shown, the sections are where they stay: their label columns line up then.
    void showEvent(QShowEvent* event) override;

private:
    struct Build;
    struct MenuEntry;

    void Rebuild();
    // The controls of `plan` on `area`, with that margin around them (-1: Qt's own).
    void LayOut(QWidget& area, const TLayoutPlan& plan, int margin, Build& build);
    QWidget* Bind(TControl& control, QWidget& parent, Build& build);
    void BindContainer(TControl& control, TControlBinding& binding, Build& build);
    // Every row's label in one column of one width, in every part of the screen.
    void AlignLabels();
    void FitBesideGrid(QWidget& tabs);
    QSize WantedSize() const;
    void FitWindow();
    void BuildMenu(QMenuBar& bar, Build& build);
    void SyncMenu();
    void SyncFocus();
    // Every control of the form in tree order, with the main menu's entries: what the window was
    // built from.
    std::vector<const void*> Structure() const;
    bool StructureChanged() const;

    IQtViewHost& host_;
    TWeakRef<TForm> form_;
    QVBoxLayout* outer_;
    QWidget* content_ = nullptr;
    std::vector<TControlBinding*> bindings_;  // owned by the content widget
    // The grids of label-and-field rows and the labels beside fields in them, in every part of
    // the screen (owned by the content widget).
    std::vector<QGridLayout*> rowGrids_;
    std::vector<QWidget*> rowLabels_;
    int besidePages_ = 0;  // binding the pages that stand beside a grid
    bool crowded_ = false;  // the body has more lines than a notebook's screen shows
    std::map<const TControl*, TControlBinding*> byControl_;
    std::map<const QWidget*, TControlBinding*> byWidget_;
    std::vector<std::unique_ptr<MenuEntry>> menu_;
    std::vector<const void*> structure_;
    std::vector<TWeakRef<TControl>> built_;
    TWeakRef<TWinControl> lastFocus_;
    bool building_ = false;
    bool syncing_ = false;
    bool discarded_ = false;
    bool sized_ = false;
    QSize wanted_;  // what the controls asked for when the window was last fitted
};

}  // namespace pm
