// Bindings of the controls that hold others (panels, group boxes, toolbars, page controls and
// their sheets) and of the progress and status bars.
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <vector>

#include "app/desktop/BindingMakers.h"
#include "app/desktop/TQtFormView.h"
#include "app/desktop/QtText.h"
#include "platform/ui/TToolBar.h"
#include "platform/ui/TPageControl.h"
#include "platform/ui/TProgressBar.h"
#include "platform/ui/TStatusBar.h"
#include "platform/ui/TTabSheet.h"
#include "platform/ui/TGroupBox.h"

namespace pm {

namespace {

// A panel or a toolbar: a plain area; a group box: a framed area with its caption.
class TContainerBinding : public TControlBinding {
public:
    // The cast on the control picks the widget once, here; group_ stays null for anything but a
    // group box, and SyncState relies on that.
    TContainerBinding(TQtFormView& view, TControl& control, QWidget* parent) : TControlBinding(view, control) {
        if (dynamic_cast<TGroupBox*>(&control) != nullptr) {
            group_ = new QGroupBox(parent);
            widget_ = group_;
        } else {
            auto* frame = new QFrame(parent);
            // A toolbar gets a visible frame, while a panel keeps QFrame's default of none.
            if (dynamic_cast<TToolBar*>(&control) != nullptr) frame->setFrameShape(QFrame::StyledPanel);
            widget_ = frame;
        }
        widget_->setObjectName(ToQt(control.Name()));
    }
    QWidget* Widget() const override { return widget_; }
    QWidget* ChildArea() const override { return widget_; }

protected:
    void SyncState(TControl& control) override {
        // Only a group box shows its caption; a panel or a toolbar has nothing to bring up to date
        // here.
        if (group_ == nullptr) return;
        const QString title = Caption(View(), control.Caption());
        if (group_->title() != title) group_->setTitle(title);
    }

private:
    QWidget* widget_ = nullptr;
    QGroupBox* group_ = nullptr;
};

// An empty page for the sheet's controls. The sheet's caption, visibility and enabled state belong
// to its tab, so TPageControlBinding brings them up to date.
class TTabSheetBinding : public TControlBinding {
public:
    TTabSheetBinding(TQtFormView& view, TControl& control, QWidget* parent)
        : TControlBinding(view, control), page_(new QWidget(parent)) {
        page_->setObjectName(ToQt(control.Name()));
    }
    QWidget* Widget() const override { return page_; }
    QWidget* ChildArea() const override { return page_; }

protected:
    // The page control shows the active sheet and names the tabs.
    bool FollowsVisible() const override { return false; }
    void SyncState(TControl&) override {}

private:
    QWidget* page_;
};

// The position in sheets_ is the tab's index in tabs_. AddPage appends to both and nothing here
// removes from either, so an index from Qt finds its sheet directly.
class TPageControlBinding : public TControlBinding {
public:
    TPageControlBinding(TQtFormView& view, TPageControl& control, QWidget* parent)
        : TControlBinding(view, control), tabs_(new QTabWidget(parent)) {
        tabs_->setObjectName(ToQt(control.Name()));
        // Qt has switched already; the model may refuse (OnChanging) and Sync then switches back.
        QObject::connect(tabs_, &QTabWidget::currentChanged, tabs_, [this](int index) {
            auto* pages = dynamic_cast<TPageControl*>(Control());
            // Qt reports index -1 when no tab is current.
            if (pages == nullptr || index < 0 || index >= static_cast<int>(sheets_.size())) return;
            TTabSheet* sheet = sheets_[static_cast<size_t>(index)].Get();
            // A switch made by SyncState lands on the sheet that is already active, so it stops
            // here and is not passed on as a person's action.
            if (sheet != nullptr && sheet != pages->ActivePage()) Person([pages, sheet] { pages->UserSelectTab(*sheet); });
        });
    }
    QWidget* Widget() const override { return tabs_; }
    void AddPage(TTabSheet& sheet, QWidget& page) override {
        // The sheet is recorded before its tab is added: adding the first tab makes Qt emit
        // currentChanged at once, and the handler must find index 0 in sheets_.
        sheets_.emplace_back(&sheet);
        // The tab starts without a text; SyncState gives it the sheet's caption.
        tabs_->addTab(&page, QString());
    }

protected:
    void SyncState(TControl& control) override {
        auto& pages = static_cast<TPageControl&>(control);
        for (size_t i = 0; i < sheets_.size(); ++i) {
            TTabSheet* sheet = sheets_[i].Get();
            // A sheet that is gone keeps its slot, so that the sheets after it still match their
            // tabs.
            if (sheet == nullptr) continue;
            const int index = static_cast<int>(i);
            const QString text = Caption(View(), sheet->Caption());
            if (tabs_->tabText(index) != text) tabs_->setTabText(index, text);
            if (tabs_->isTabVisible(index) != sheet->TabVisible()) tabs_->setTabVisible(index, sheet->TabVisible());
            if (tabs_->isTabEnabled(index) != sheet->Enabled()) tabs_->setTabEnabled(index, sheet->Enabled());
            // With tab 0 active, a person clicks tab 1 and the model refuses: ActivePage is still
            // sheet 0 while currentIndex is 1, so this line goes back to 0.
            if (sheet == pages.ActivePage() && tabs_->currentIndex() != index) tabs_->setCurrentIndex(index);
        }
    }

private:
    QTabWidget* tabs_;
    // Weak references, as a sheet may be destroyed before this binding; Get then gives null.
    std::vector<TWeakRef<TTabSheet>> sheets_;
};

class TProgressBarBinding : public TControlBinding {
public:
    TProgressBarBinding(TQtFormView& view, TControl& control, QWidget* parent)
        : TControlBinding(view, control), bar_(new QProgressBar(parent)) {
        bar_->setObjectName(ToQt(control.Name()));
        bar_->setMinimumWidth(CharsWidth(*bar_, 36));
    }
    QWidget* Widget() const override { return bar_; }

protected:
    void SyncState(TControl& control) override {
        const auto& progress = static_cast<TProgressBar&>(control);
        if (bar_->minimum() != progress.Min() || bar_->maximum() != progress.Max()) {
            // The upper end is never below the lower: Min 10 with Max 5 gives the range 10 to 10.
            bar_->setRange(progress.Min(), std::max(progress.Min(), progress.Max()));
        }
        // The value comes after the range because QProgressBar ignores a value outside it. When
        // the range grows from 0-100 to 0-500 with Position 300, setting the value first would
        // lose it.
        if (bar_->value() != progress.Position()) bar_->setValue(progress.Position());
    }

private:
    QProgressBar* bar_;
};

// A framed row of labels, one per panel, or a single label while the bar shows its simple text.
// The labels are rebuilt when their number changes; otherwise only the texts that differ are set.
class TStatusBarBinding : public TControlBinding {
public:
    TStatusBarBinding(TQtFormView& view, TControl& control, QWidget* parent)
        : TControlBinding(view, control), bar_(new QFrame(parent)) {
        bar_->setObjectName(ToQt(control.Name()));
        bar_->setFrameShape(QFrame::StyledPanel);
        auto* row = new QHBoxLayout(bar_);
        row->setContentsMargins(4, 2, 4, 2);
    }
    QWidget* Widget() const override { return bar_; }

protected:
    void SyncState(TControl& control) override {
        auto& status = static_cast<TStatusBar&>(control);
        std::vector<QString> texts;
        if (status.SimplePanel()) {
            texts.push_back(Caption(View(), status.SimpleText()));
        } else {
            for (int i = 0; i < status.PanelCount(); ++i) texts.push_back(Caption(View(), status.Panels(i).text));
        }
        // After this line panels_ and texts have the same size, which the loop below needs to
        // index both. With no panels, Rebuild leaves the row empty.
        if (texts.size() != panels_.size()) Rebuild(status, texts.size());
        for (size_t i = 0; i < texts.size(); ++i) {
            if (panels_[i]->text() != texts[i]) panels_[i]->setText(texts[i]);
        }
    }

private:
    // Deletes the labels and lines of the row and makes `count` new labels, still without text:
    // SyncState fills them right after.
    void Rebuild(TStatusBar& status, size_t count) {
        // Panels and their separators go together.
        for (QWidget* old : bar_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) delete old;
        // These pointers were just deleted through the frame's children, so they must go before
        // new ones are added.
        panels_.clear();
        // The layout is no widget, so it outlives the deletion above and is used again; the
        // constructor made it a QHBoxLayout.
        auto* row = static_cast<QHBoxLayout*>(bar_->layout());
        for (size_t i = 0; i < count; ++i) {
            auto* panel = new QLabel(bar_);
            // A text holding something like <b> shows as it is, where QLabel would otherwise guess
            // that it is rich text.
            panel->setTextFormat(Qt::PlainText);
            const bool last = i + 1 == count;
            // The simple text has no panel in the model to take a width or an alignment from.
            if (!status.SimplePanel()) {
                const TStatusPanel& model = status.Panels(static_cast<int>(i));
                panel->setMinimumWidth(model.width);
                panel->setAlignment(AlignmentOf(model.alignment));
            }
            // The last label takes the width left over. Three panels give the stretches 0, 0 and
            // 1, with a line after each of the first two.
            row->addWidget(panel, last ? 1 : 0);
            if (!last) {
                auto* line = new QFrame(bar_);
                line->setFrameShape(QFrame::VLine);
                line->setFrameShadow(QFrame::Sunken);
                row->addWidget(line);
            }
            // The lines are left out of panels_, so that panels_[i] is the label of texts[i].
            panels_.push_back(panel);
        }
    }

    QFrame* bar_;
    std::vector<QLabel*> panels_;
};

}  // namespace

std::unique_ptr<TControlBinding> MakeContainerBinding(TQtFormView& view, TControl& control, QWidget* parent) {
    return std::make_unique<TContainerBinding>(view, control, parent);
}

// The cast is unchecked: the caller must pass a TPageControl.
std::unique_ptr<TControlBinding> MakePageControlBinding(TQtFormView& view, TControl& control, QWidget* parent) {
    return std::make_unique<TPageControlBinding>(view, static_cast<TPageControl&>(control), parent);
}

std::unique_ptr<TControlBinding> MakeTabSheetBinding(TQtFormView& view, TControl& control, QWidget* parent) {
    return std::make_unique<TTabSheetBinding>(view, control, parent);
}

// The control must be a TProgressBar, as SyncState casts it without a check.
std::unique_ptr<TControlBinding> MakeProgressBarBinding(TQtFormView& view, TControl& control, QWidget* parent) {
    return std::make_unique<TProgressBarBinding>(view, control, parent);
}

// The control must be a TStatusBar, for SyncState casts it the same way.
std::unique_ptr<TControlBinding> MakeStatusBarBinding(TQtFormView& view, TControl& control, QWidget* parent) {
    return std::make_unique<TStatusBarBinding>(view, control, parent);
}

}  // namespace pm
