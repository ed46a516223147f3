#include "app/desktop/TQtFormView.h"

#include <QAction>
#include <QCoreApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "app/desktop/TControlBinding.h"
#include "app/desktop/FormLayout.h"
#include "app/desktop/IQtViewHost.h"
#include "app/desktop/QtText.h"
#include "platform/ui/TPageControl.h"
#include "platform/ui/TTabSheet.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TMenuItem.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TGroupBox.h"
#include "platform/ui/TMainMenu.h"

namespace pm {

namespace {

// The window's own area below its toolbar, and how many rows of fields it stacks before it sets
// them in two columns.
constexpr const char* kBodyName = "pmBody";
// A group box of a crowded window whose rows stand in two columns like the body's.
constexpr const char* kCrowdedGroupProperty = "pmCrowdedGroup";
constexpr size_t kRowsPerColumn = 8;
// On a crowded window, a run of check boxes one under another from this many on stands in
// columns, at most this many.
constexpr size_t kChecksInColumns = 4;
constexpr size_t kCheckColumns = 3;

// A body with more lines than this sets its shorter lists of rows in two columns too.
constexpr size_t kLinesOfANotebook = 20;
constexpr size_t kCrowdedRowsPerColumn = 4;

// A row that is a check box of its own (with what stands beside it), not a label's field.
bool IsCheckRow(const TLayoutRow& row) {
    if (row.label != nullptr || row.fields.empty() || dynamic_cast<const TCheckBox*>(row.fields.front()) == nullptr) return false;
    return std::none_of(row.fields.begin(), row.fields.end(), [](const TControl* field) { return Stretches(*field); });
}

// The body's own size is what the window asks for (Qt's scroll area would ask for much less).
class TBodyScroll : public QScrollArea {
public:
    explicit TBodyScroll(QWidget* parent) : QScrollArea(parent) {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
    }
    QSize sizeHint() const override {
        return widget() != nullptr ? widget()->sizeHint() + QSize(2 * frameWidth(), 2 * frameWidth()) : QScrollArea::sizeHint();
    }
    // A body that asks for another size asks the window too (Qt's scroll area keeps what it first read).
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == widget() && event->type() == QEvent::LayoutRequest) updateGeometry();
        return QScrollArea::eventFilter(watched, event);
    }
};

// The lines the plan takes, one per row (a long run of check boxes as the lines of its columns)
// and per caption of a part; 0 when a part grows with the window, which then scrolls in itself.
size_t LinesOf(const TLayoutPlan& plan) {
    size_t lines = 0;
    for (const TLayoutSection& section : plan.sections) {
        switch (section.kind) {
            case TLayoutSection::Kind::Rows:
                for (size_t i = 0; i < section.rows.size();) {
                    if (Stretches(*(section.rows[i].fields.empty() ? section.rows[i].label : section.rows[i].fields.front()))) return 0;
                    size_t run = 0;
                    while (i + run < section.rows.size() && IsCheckRow(section.rows[i + run])) ++run;
                    if (run >= kChecksInColumns) {
                        lines += (run + kCheckColumns - 1) / kCheckColumns;
                        i += run;
                    } else {
                        ++lines;
                        ++i;
                    }
                }
                break;
            case TLayoutSection::Kind::Block: {
                const TControl& block = *section.controls.front();
                if (Stretches(block)) return 0;
                if (LayoutRoleOf(block) != TLayoutRole::Container) {
                    ++lines;
                    break;
                }
                const size_t inner = LinesOf(PlanLayout(static_cast<const TWinControl&>(block), false));
                if (inner == 0) return 0;
                lines += inner + 1;
                break;
            }
            case TLayoutSection::Kind::Beside: return 0;
            case TLayoutSection::Kind::Buttons:
            case TLayoutSection::Kind::ToolBar: ++lines; break;
        }
    }
    return lines;
}

}  // namespace

namespace {

// Owns the bindings of one build. Made the last child of the build's widget, it goes after the
// widgets, so that no widget outlives the binding its signals reach.
class TBindingSet : public QObject {
public:
    TBindingSet(QObject* parent, std::vector<std::unique_ptr<TControlBinding>> bindings)
        : QObject(parent), bindings_(std::move(bindings)) {}

private:
    std::vector<std::unique_ptr<TControlBinding>> bindings_;
};

// Each widget's new size reaches its parent's layout in turn, now rather than when Qt gets round to it.
void SettleLayouts() {
    for (int depth = 0; depth < 8; ++depth) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

void AddMenuStructure(const TMenuItem& item, std::vector<const void*>& out) {
    for (int i = 0; i < item.Count(); ++i) {
        out.push_back(item.Items(i));
        out.push_back(&item);
        AddMenuStructure(*item.Items(i), out);
    }
}

void AddControlStructure(const TWinControl& parent, std::vector<const void*>& out) {
    for (int i = 0; i < parent.ControlCount(); ++i) {
        const TControl* child = parent.Controls(i);
        out.push_back(child);
        out.push_back(&parent);
        if (const auto* win = dynamic_cast<const TWinControl*>(child)) AddControlStructure(*win, out);
    }
}

}  // namespace

struct TQtFormView::Build {
    std::vector<std::unique_ptr<TControlBinding>> bindings;
};

struct TQtFormView::MenuEntry {
    TWeakRef<TMenuItem> item;
    QAction* action = nullptr;
};

TQtFormView::TQtFormView(IQtViewHost& host, TForm& form) : host_(host), form_(&form), outer_(new QVBoxLayout(this)) {
    setObjectName(ToQt(form.Name().empty() ? form.ClassName() : form.Name()));
    setAttribute(Qt::WA_DeleteOnClose, false);
    outer_->setContentsMargins(0, 0, 0, 0);
    outer_->setSpacing(0);
    Rebuild();
}

TQtFormView::~TQtFormView() {
    discarded_ = true;
    // The widgets (also those of earlier builds still waiting to go) go while the view is whole:
    // their signals may still reach it on the way.
    const QList<QObject*> children = this->children();
    for (QObject* child : children) {
        if (child->isWidgetType()) delete child;
    }
}

const std::string& TQtFormView::ProductName() const { return host_.ProductName(); }

std::vector<const void*> TQtFormView::Structure() const {
    std::vector<const void*> structure;
    const TForm* form = Form();
    if (form == nullptr) return structure;
    AddControlStructure(*form, structure);
    if (form->Menu() != nullptr && form->Menu()->Items() != nullptr) {
        structure.push_back(form->Menu());
        AddMenuStructure(*form->Menu()->Items(), structure);
    }
    return structure;
}

bool TQtFormView::StructureChanged() const {
    for (const auto& control : built_) {
        if (control.Get() == nullptr) return true;
    }
    for (const auto& entry : menu_) {
        if (entry->item.Get() == nullptr) return true;
    }
    return Structure() != structure_;
}

void TQtFormView::Rebuild() {
    TForm* form = Form();
    if (form == nullptr) return;
    if (content_ != nullptr) {
        // Retired: its widgets may be the ones emitting now, so they go after the current event.
        content_->hide();
        outer_->removeWidget(content_);
        content_->deleteLater();
    }
    bindings_.clear();
    rowGrids_.clear();
    rowLabels_.clear();
    byControl_.clear();
    byWidget_.clear();
    menu_.clear();
    built_.clear();
    building_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{building_};

    Build build;
    content_ = new QWidget(this);
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (form->Menu() != nullptr && form->Menu()->Items() != nullptr && form->Menu()->Items()->Count() > 0) {
        auto* bar = new QMenuBar(content_);
        BuildMenu(*bar, build);
        column->setMenuBar(bar);
    }
    const TLayoutPlan plan = PlanLayout(*form, true);
    if (!plan.toolBar.empty()) {
        auto* bar = new QFrame(content_);
        bar->setObjectName(QStringLiteral("pmToolBar"));
        bar->setFrameShape(QFrame::StyledPanel);
        auto* row = new QHBoxLayout(bar);
        row->setContentsMargins(4, 3, 4, 3);
        row->setSpacing(3);
        for (TControl* button : plan.toolBar) row->addWidget(Bind(*button, *bar, build));
        row->addStretch(1);
        column->addWidget(bar);
    }
    // A screen taller or wider than the person's screen scrolls instead of being cut off.
    auto* scroll = new TBodyScroll(content_);
    auto* body = new QWidget(scroll);
    body->setObjectName(QLatin1String(kBodyName));
    crowded_ = LinesOf(plan) > kLinesOfANotebook;
    LayOut(*body, plan, 10, build);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);
    for (TControl* status : plan.statusBars) column->addWidget(Bind(*status, *content_, build));
    new TBindingSet(content_, std::move(build.bindings));
    outer_->addWidget(content_);
    structure_ = Structure();
}

QWidget* TQtFormView::Bind(TControl& control, QWidget& parent, Build& build) {
    std::unique_ptr<TControlBinding> made = MakeBinding(*this, control, &parent);
    TControlBinding& binding = *made;
    build.bindings.push_back(std::move(made));
    bindings_.push_back(&binding);
    byControl_[&control] = &binding;
    byWidget_[binding.Widget()] = &binding;
    built_.emplace_back(&control);
    BindContainer(control, binding, build);
    return binding.Widget();
}

void TQtFormView::BindContainer(TControl& control, TControlBinding& binding, Build& build) {
    if (auto* pages = dynamic_cast<TPageControl*>(&control)) {
        for (int i = 0; i < pages->PageCount(); ++i) {
            TTabSheet* sheet = pages->Pages(i);
            QWidget* page = Bind(*sheet, *binding.Widget(), build);
            binding.AddPage(*sheet, *page);
        }
        return;
    }
    // The pages keep a margin; panels sit flush, as the parts of the screen they are; group boxes
    // keep their frame's own.
    const int margin = dynamic_cast<TTabSheet*>(&control) != nullptr ? 8 : dynamic_cast<TGroupBox*>(&control) != nullptr ? -1 : 0;
    QWidget* area = binding.ChildArea();
    if (area == nullptr) return;
    // On a crowded window a group box's long list of rows goes in two columns, as the body's does.
    if (crowded_ && dynamic_cast<TGroupBox*>(&control) != nullptr) area->setProperty(kCrowdedGroupProperty, true);
    LayOut(*area, PlanLayout(static_cast<TWinControl&>(control), false), margin, build);
}

void TQtFormView::LayOut(QWidget& area, const TLayoutPlan& plan, int margin, Build& build) {
    auto* column = new QVBoxLayout(&area);
    if (margin >= 0) column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(8);
    bool stretches = false;
    for (const TLayoutSection& section : plan.sections) {
        switch (section.kind) {
            case TLayoutSection::Kind::Rows: {
                auto* grid = new QGridLayout();
                // The rows of tabs standing beside a grid keep their own label column: aligned with
                // the rows above, each would push the other to the right without end.
                const bool aligned = besidePages_ == 0;
                if (aligned) rowGrids_.push_back(grid);
                grid->setHorizontalSpacing(10);
                // The values in the tabs beside a grid stand closer, so that the grid keeps the
                // screen's height.
                grid->setVerticalSpacing(aligned ? 6 : 2);
                // A long list of short rows on the window itself goes in two columns, so that the
                // screen keeps to the height of a notebook's (shorter lists too, on a window with
                // many lines); the second column's labels size themselves.
                bool tallRows = false;
                for (const TLayoutRow& row : section.rows)
                    for (const TControl* field : row.fields) tallRows = tallRows || Stretches(*field);
                // a crowded group box of values only: its check boxes keep their own columns
                const bool groupInColumns = area.property(kCrowdedGroupProperty).toBool() &&
                                            std::none_of(section.rows.begin(), section.rows.end(), IsCheckRow);
                const bool twoColumns = (area.objectName() == QLatin1String(kBodyName) || groupInColumns) && !tallRows &&
                                        section.rows.size() > (crowded_ ? kCrowdedRowsPerColumn : kRowsPerColumn);
                const size_t firstColumnRows = twoColumns ? (section.rows.size() + 1) / 2 : section.rows.size();
                grid->setColumnStretch(1, 1);
                if (twoColumns) {
                    grid->setColumnStretch(3, 1);
                    grid->setColumnMinimumWidth(2, 0);
                }
                // One field line holding its fields, beside each other.
                auto fieldLine = [&](const TLayoutRow& row) {
                    auto* line = new QHBoxLayout();
                    line->setSpacing(6);
                    bool fills = false;
                    for (TControl* field : row.fields) {
                        QWidget* widget = Bind(*field, area, build);
                        const bool fill = widget->property("pmFillsRow").toBool() || Stretches(*field);
                        line->addWidget(widget, fill ? 1 : 0);
                        fills = fills || fill;
                    }
                    if (!fills) line->addStretch(1);
                    return line;
                };
                int r = 0;
                for (size_t index = 0; index < section.rows.size(); ++index) {
                    const TLayoutRow& row = section.rows[index];
                    const bool second = index >= firstColumnRows;
                    if (second && index == firstColumnRows) r = 0;
                    const int labelColumn = second ? 2 : 0;
                    // On a window with many lines, a long run of check boxes takes a few, in
                    // columns read downwards, in the field column: a screen of options keeps to
                    // the height of a notebook's.
                    size_t run = 0;
                    while (crowded_ && !twoColumns && index + run < section.rows.size() && IsCheckRow(section.rows[index + run])) ++run;
                    if (run >= kChecksInColumns) {
                        const size_t columns = std::min(kCheckColumns, run);
                        const size_t lines = (run + columns - 1) / columns;
                        auto* checks = new QGridLayout();
                        checks->setHorizontalSpacing(24);
                        checks->setVerticalSpacing(6);
                        for (size_t k = 0; k < run; ++k) {
                            checks->addLayout(fieldLine(section.rows[index + k]), static_cast<int>(k % lines), static_cast<int>(k / lines));
                        }
                        checks->setColumnStretch(static_cast<int>(columns), 1);
                        grid->addLayout(checks, r++, labelColumn + 1);
                        index += run - 1;
                        continue;
                    }
                    if (row.fields.empty()) {
                        grid->addWidget(Bind(*row.label, area, build), r++, labelColumn, 1, 2);
                        continue;
                    }
                    bool tall = false;
                    for (const TControl* field : row.fields) tall = tall || Stretches(*field);
                    if (row.label != nullptr) {
                        QWidget* label = Bind(*row.label, area, build);
                        if (aligned && !second) rowLabels_.push_back(label);
                        grid->addWidget(label, r, labelColumn, Qt::AlignLeft | (tall ? Qt::AlignTop : Qt::AlignVCenter));
                    }
                    grid->addLayout(fieldLine(row), r, labelColumn + 1);
                    if (tall) {
                        grid->setRowStretch(r, 1);
                        stretches = true;
                    }
                    ++r;
                }
                column->addLayout(grid);
                break;
            }
            case TLayoutSection::Kind::Beside: {
                auto* line = new QHBoxLayout();
                line->setSpacing(8);
                TControl& grid = *section.controls.front();
                TControl& pages = *section.controls.back();
                line->addWidget(Bind(grid, area, build), 1);
                ++besidePages_;
                QWidget* tabs = Bind(pages, area, build);
                --besidePages_;
                FitBesideGrid(*tabs);
                line->addWidget(tabs, 0);
                column->addLayout(line, 1);
                stretches = true;
                break;
            }
            case TLayoutSection::Kind::Buttons:
            case TLayoutSection::Kind::ToolBar: {
                auto* line = new QHBoxLayout();
                line->setSpacing(section.kind == TLayoutSection::Kind::ToolBar ? 3 : 8);
                // Push buttons close a dialog at its right; toolbar buttons start at the left.
                if (section.kind == TLayoutSection::Kind::Buttons) line->addStretch(1);
                for (TControl* button : section.controls) line->addWidget(Bind(*button, area, build));
                if (section.kind == TLayoutSection::Kind::ToolBar) line->addStretch(1);
                column->addLayout(line);
                break;
            }
            case TLayoutSection::Kind::Block: {
                TControl& block = *section.controls.front();
                const bool grows = Stretches(block);
                column->addWidget(Bind(block, area, build), grows ? 1 : 0);
                stretches = stretches || grows;
                break;
            }
        }
    }
    if (!stretches) column->addStretch(1);
}

void TQtFormView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // After the layout requests of the show: the sections have their places by then.
    QTimer::singleShot(0, this, [this] {
        AlignLabels();
        SettleLayouts();
        FitWindow();
    });
}

// The tabs beside a grid ask for the room of their fields and values; their lists and long
// texts take what is left (a list scrolls, a text is cut), so that the grid keeps its columns
// in a window of the screen's width.
void TQtFormView::FitBesideGrid(QWidget& tabs) {
    tabs.setProperty("pmBesideGrid", true);
    if (auto* widget = qobject_cast<QTabWidget*>(&tabs)) {
        widget->setUsesScrollButtons(true);
        // A few tabs all show: their strip is asked for while it takes a third of the screen at most;
        // more tabs than that scroll.
        const QTabBar* bar = widget->findChild<QTabBar*>();
        const int strip = bar != nullptr ? bar->sizeHint().width() + 2 * widget->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
        if (const QScreen* tela = screen(); tela != nullptr && strip <= tela->availableGeometry().width() / 3)
            widget->setMinimumWidth(strip);
    }
    for (QLabel* value : tabs.findChildren<QLabel*>()) {
        if (!value->property("pmFillsRow").toBool()) continue;
        QSizePolicy policy = value->sizePolicy();
        policy.setHorizontalPolicy(QSizePolicy::Ignored);
        value->setSizePolicy(policy);
        value->setMinimumHeight(value->fontMetrics().height() + 6);
    }
}

void TQtFormView::AlignLabels() {
    // The label column ends at one x for the whole screen, past its widest label (measured once the
    // captions are shown): the rows above and below a grid, those of a panel and those inside a
    // group box's frame start their fields at one x instead of each section sizing its own column.
    // Where a section starts is known once the window was laid out; until then, at its area's left.
    std::vector<int> lefts;
    int end = 0;
    for (QGridLayout* grid : rowGrids_) {
        const QRect placed = grid->geometry();
        lefts.push_back(placed.isValid() ? grid->parentWidget()->mapTo(content_, placed.topLeft()).x() : 0);
    }
    for (const QWidget* label : rowLabels_) {
        const auto at = std::find_if(rowGrids_.begin(), rowGrids_.end(), [label](QGridLayout* g) { return g->indexOf(label) >= 0; });
        const int left = at != rowGrids_.end() ? lefts[static_cast<size_t>(at - rowGrids_.begin())] : 0;
        end = std::max(end, left + label->sizeHint().width());
    }
    for (size_t i = 0; i < rowGrids_.size(); ++i) {
        const int width = std::max(0, end - lefts[i]);
        if (rowGrids_[i]->columnMinimumWidth(0) != width) rowGrids_[i]->setColumnMinimumWidth(0, width);
    }
}

void TQtFormView::BuildMenu(QMenuBar& bar, Build&) {
    std::function<void(TMenuItem&, QMenu*)> add = [&](TMenuItem& item, QMenu* into) {
        for (int i = 0; i < item.Count(); ++i) {
            TMenuItem* child = item.Items(i);
            auto entry = std::make_unique<MenuEntry>();
            entry->item = TWeakRef<TMenuItem>(child);
            const QString text = ShownCaption(child->Caption(), ProductName());
            if (child->Count() > 0) {
                QMenu* menu = into != nullptr ? into->addMenu(text) : bar.addMenu(text);
                entry->action = menu->menuAction();
                add(*child, menu);
            } else if (child->Caption() == "-") {
                entry->action = into != nullptr ? into->addSeparator() : bar.addSeparator();
            } else {
                entry->action = into != nullptr ? into->addAction(text) : bar.addAction(text);
                TWeakRef<TMenuItem> ref(child);
                QObject::connect(entry->action, &QAction::triggered, entry->action, [this, ref] {
                    if (TMenuItem* chosen = ref.Get()) Person(nullptr, [chosen] { chosen->UserClick(); });
                });
            }
            menu_.push_back(std::move(entry));
        }
    };
    add(*Form()->Menu()->Items(), nullptr);
}

void TQtFormView::SyncMenu() {
    for (const auto& entry : menu_) {
        TMenuItem* item = entry->item.Get();
        if (item == nullptr || entry->action == nullptr || item->Caption() == "-") continue;
        const QString text = ShownCaption(item->Caption(), ProductName());
        if (entry->action->text() != text) entry->action->setText(text);
        entry->action->setEnabled(item->Enabled());
        entry->action->setVisible(item->Visible());
        entry->action->setCheckable(item->Checked() || entry->action->isCheckable());
        entry->action->setChecked(item->Checked());
    }
}

void TQtFormView::Sync() {
    TForm* form = Form();
    if (form == nullptr || discarded_) return;
    if (StructureChanged()) Rebuild();
    {
        syncing_ = true;
        struct Done {
            bool& flag;
            ~Done() { flag = false; }
        } done{syncing_};
        const QString title = ShownCaption(form->Caption(), ProductName());
        if (windowTitle() != title) setWindowTitle(title);
        if (isEnabled() != form->Enabled()) setEnabled(form->Enabled());
        for (TControlBinding* binding : bindings_) binding->Sync();
        SyncMenu();
        AlignLabels();
    }
    // The windows grow at once when a text grew (not when Qt gets round to it), so that what the
    // person sees, and a picture taken now, shows all of it.
    SettleLayouts();
    FitWindow();
    SyncFocus();
}

QSize TQtFormView::WantedSize() const {
    // What the controls ask for (adjustSize would stop at two thirds of the screen).
    QSize size = sizeHint();
    if (std::any_of(bindings_.begin(), bindings_.end(), [](TControlBinding* b) {
            return b->Control() != nullptr && Stretches(*b->Control());
        })) {
        size = size.expandedTo(QSize(820, 560));
    }
    size = size.expandedTo(QSize(440, 120));
    // The whole title in the title bar, beside the window's buttons.
    constexpr int kTitleBarButtons = 140;
    size.setWidth(std::max(size.width(), fontMetrics().horizontalAdvance(windowTitle()) + kTitleBarButtons));
    // Within the screen with room for the window's frame and title bar; the body scrolls.
    if (const QScreen* screen = this->screen()) size = size.boundedTo(screen->availableGeometry().size() - QSize(12, 36));
    return size;
}

void TQtFormView::FitWindow() {
    const QSize wanted = WantedSize();
    if (!sized_) {
        resize(wanted);
    } else if (wanted != wanted_) {
        // The controls grew after the window was sized (the label column aligned, a text came):
        // the window grows with them while the screen has room, instead of hiding them behind a
        // scroll bar; a size the person gave it stays otherwise.
        resize(size().expandedTo(wanted));
    }
    sized_ = true;
    wanted_ = wanted;
}

void TQtFormView::SyncFocus() {
    TForm* form = Form();
    TWinControl* focused = form != nullptr ? form->ActiveControl() : nullptr;
    const auto found = byControl_.find(focused);
    if (found == byControl_.end()) {
        lastFocus_ = TWeakRef<TWinControl>();
        return;
    }
    TControlBinding* binding = found->second;
    QWidget* widget = binding->FocusWidget();
    if (focused != lastFocus_.Get() && focused != host_.TypedInto()) binding->FocusEntered();
    lastFocus_ = TWeakRef<TWinControl>(focused);
    if (widget != nullptr && widget->isVisibleTo(this) && focusWidget() != widget) widget->setFocus(Qt::OtherFocusReason);
}

TControl* TQtFormView::ControlAt(const QWidget* widget) const {
    for (const QWidget* w = widget; w != nullptr && w != this; w = w->parentWidget()) {
        const auto found = byWidget_.find(w);
        if (found != byWidget_.end()) return found->second->Control();
    }
    return nullptr;
}

QWidget* TQtFormView::WidgetOf(const TControl* control) const {
    const auto found = byControl_.find(control);
    return found == byControl_.end() ? nullptr : found->second->Widget();
}

QWidget* TQtFormView::FocusWidgetOf(const TControl* control) const {
    const auto found = byControl_.find(control);
    return found == byControl_.end() ? nullptr : found->second->FocusWidget();
}

void TQtFormView::Discard() {
    if (discarded_) return;
    discarded_ = true;
    hide();
    deleteLater();
}

void TQtFormView::Person(const TControlBinding* binding, const std::function<void()>& action) {
    if (discarded_ || building_ || syncing_) return;
    if (binding != nullptr && std::find(bindings_.begin(), bindings_.end(), binding) == bindings_.end()) return;
    host_.Person(action, nullptr);
}

void TQtFormView::closeEvent(QCloseEvent* event) {
    // Closing is the model's decision: its close query may keep the screen open.
    event->ignore();
    TForm* form = Form();
    if (discarded_ || form == nullptr) return;
    host_.Person([form] { form->UserClose(); }, nullptr);
}

}  // namespace pm
