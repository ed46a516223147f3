/*
 * Chooses the Qt binding for each model control and holds the behaviour that bindings share.
 * MakeBinding walks a table of type tests and calls the maker of the first match. From then on
 * Sync carries the model's state to the widget, and Person carries what is done on the widget back
 * to the model through the form view. The syncing flag separates the two directions.
 */
#include "app/desktop/TControlBinding.h"

#include <QFontMetrics>
#include <QWidget>

#include "app/desktop/BindingMakers.h"
#include "app/desktop/TQtFormView.h"
#include "app/desktop/QtText.h"
#include "platform/ui/TButton.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TToolBar.h"
#include "platform/ui/TCheckListBox.h"
#include "platform/ui/TPageControl.h"
#include "platform/ui/TProgressBar.h"
#include "platform/ui/TStatusBar.h"
#include "platform/ui/TTabSheet.h"
#include "platform/ui/TStringGrid.h"
#include "platform/ui/TListView.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TGroupBox.h"
#include "platform/ui/TImage.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TMemo.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TRadioGroup.h"
#include "platform/ui/TTreeView.h"

namespace pm {

namespace {

template <class T>
bool Is(const TControl& control) {
    return dynamic_cast<const T*>(&control) != nullptr;
}

// A group box or tool bar counts even when empty; other windowed controls count only if they hold
// controls at the moment the binding is made. A panel with children thus becomes a container,
// while an empty one goes on to IsValuePanel.
bool IsContainer(const TControl& control) {
    const auto* win = dynamic_cast<const TWinControl*>(&control);
    if (win == nullptr) return false;
    if (Is<TGroupBox>(control) || Is<TToolBar>(control)) return true;
    return win->ControlCount() > 0;
}

bool IsValuePanel(const TControl& control) { return Is<TPanel>(control); }

struct Maker {
    bool (*matches)(const TControl&);
    TBindingMaker make;
};

// The first kind that matches makes the binding: more derived kinds come first.
constexpr Maker kMakers[] = {
    {Is<TLabel>, MakeLabelBinding},
    {Is<TImage>, MakeImageBinding},
    {Is<TMemo>, MakeMemoBinding},
    {Is<TEdit>, MakeEditBinding},
    {Is<TCheckBox>, MakeCheckBoxBinding},
    {Is<TComboBox>, MakeComboBoxBinding},
    {Is<TRadioGroup>, MakeRadioGroupBinding},
    {Is<TCheckListBox>, MakeCheckListBoxBinding},
    {Is<TButton>, MakeButtonBinding},
    {Is<TSpeedButton>, MakeSpeedButtonBinding},
    {Is<TStringGrid>, MakeGridBinding},
    {Is<TListView>, MakeListViewBinding},
    {Is<TTreeView>, MakeTreeViewBinding},
    {Is<TPageControl>, MakePageControlBinding},
    {Is<TTabSheet>, MakeTabSheetBinding},
    {Is<TProgressBar>, MakeProgressBarBinding},
    {Is<TStatusBar>, MakeStatusBarBinding},
    {IsContainer, MakeContainerBinding},
    {IsValuePanel, MakeValuePanelBinding},
};

}  // namespace

TControlBinding::TControlBinding(TQtFormView& view, TControl& control) : view_(view), control_(&control) {}

TControlBinding::~TControlBinding() = default;

// Does nothing once the control or the widget is gone. Properties are compared before they are
// written, so a sync without changes leaves these shared ones untouched.
void TControlBinding::Sync() {
    TControl* control = Control();
    QWidget* widget = Widget();
    if (control == nullptr || widget == nullptr) return;
    syncing_ = true;
    // Clears the flag on leaving, even if SyncState throws; if it stayed set, Person would ignore
    // everything done on the widget.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{syncing_};
    // Equal values mean a mismatch here: hidden while the model says visible, or the reverse.
    // isHidden tells the widget's own state, whereas isVisible would also be false under a hidden
    // parent.
    if (FollowsVisible() && widget->isHidden() == control->Visible()) widget->setVisible(control->Visible());
    // The widget's own state: a disabled parent disables it in Qt as in the model.
    if (widget->testAttribute(Qt::WA_ForceDisabled) == control->Enabled()) widget->setEnabled(control->Enabled());
    const QString hint = ToQt(control->Hint());
    if (widget->toolTip() != hint) widget->setToolTip(hint);
    SyncState(*control);
}

// Drops the signals that Sync itself causes by writing into the widget, which would otherwise
// return to the model as a person's action.
void TControlBinding::Person(const std::function<void()>& action) const {
    if (syncing_ || Control() == nullptr) return;
    view_.Person(this, action);
}

std::unique_ptr<TControlBinding> MakeBinding(TQtFormView& view, TControl& control, QWidget* parent) {
    for (const Maker& maker : kMakers) {
        if (maker.matches(control)) return maker.make(view, control, parent);
    }
    // No entry matched, so the control still gets a binding.
    return MakeFallbackBinding(view, control, parent);
}

// An estimate based on the width of "0", plus 16 pixels: 10 characters at 7 pixels each give 86.
int CharsWidth(const QWidget& widget, int chars) {
    return QFontMetrics(widget.font()).horizontalAdvance(QLatin1Char('0')) * chars + 16;
}

QString Caption(const TQtFormView& view, std::string_view caption) { return ShownCaption(caption, view.ProductName()); }

// The model's value sets only the horizontal side; the text is centred vertically in every case.
Qt::Alignment AlignmentOf(TAlignment alignment) {
    switch (alignment) {
        case TAlignment::taRightJustify: return Qt::AlignRight | Qt::AlignVCenter;
        case TAlignment::taCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
        case TAlignment::taLeftJustify: break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

}  // namespace pm
