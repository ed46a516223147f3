// Bindings of the controls that show items: string grids, list views and tree views.
#include <QAbstractTableModel>
#include <QBrush>
#include <QColor>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFont>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QScreen>
#include <QTableView>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <unordered_map>
#include <vector>

#include "app/desktop/BindingMakers.h"
#include "app/desktop/TQtFormView.h"
#include "app/desktop/QtText.h"
#include "platform/ui/TStringGrid.h"
#include "platform/ui/TListItem.h"
#include "platform/ui/TListView.h"
#include "platform/ui/TTreeNode.h"
#include "platform/ui/TTreeView.h"

namespace pm {

namespace {

constexpr int kMinRows = 10;
// A grid its screen gives a height keeps at least this many rows under its titles.
constexpr int kMinRowsOfAGivenHeight = 3;
// What a window keeps beside a grid wider than the screen: its margins, frame and title bar.
constexpr int kRoomBesideAWideGrid = 80;

// The data role that tells the cell a person is typing into.
constexpr int kEditingRole = Qt::UserRole + 1;

// Rows a person drags within a view: Qt moves nothing itself, the drop goes to the model, which
// decides where the row lands. Only drags from the view itself are taken.
void DragRowsWithin(QAbstractItemView& view) {
    view.setDragEnabled(true);
    view.setAcceptDrops(true);
    view.setDropIndicatorShown(true);
    view.setDragDropMode(QAbstractItemView::DragDrop);
}
void AcceptOwnDrag(QDropEvent* event, const QObject* view) {
    if (event->source() == view)
        event->acceptProposedAction();
    else
        event->ignore();
}

// The cells of a string grid as Qt's table reads them, straight from the model at every paint.
// The first fixed row gives the column titles and the first fixed column the row titles; further
// fixed rows and columns are shown as cells.
class TGridTableModel : public QAbstractTableModel {
public:
    explicit TGridTableModel(TWeakRef<TControl> grid) : grid_(std::move(grid)) {}

    TStringGrid* Grid() const { return dynamic_cast<TStringGrid*>(grid_.Get()); }
    int RowOffset() const { return Grid() != nullptr && Grid()->FixedRows() > 0 ? 1 : 0; }
    int ColOffset() const { return Grid() != nullptr && Grid()->FixedCols() > 0 ? 1 : 0; }
    void Reset() {
        beginResetModel();
        endResetModel();
    }

    int rowCount(const QModelIndex& parent) const override {
        const TStringGrid* grid = Grid();
        if (parent.isValid() || grid == nullptr || BlankOnly()) return 0;
        return std::max(grid->RowCount() - RowOffset(), 0);
    }
    // An empty list keeps one blank row under its titles, as a grid cannot have none: the person
    // sees the titles over an empty area, not a row that is no record. A text typed into it shows.
    bool BlankOnly() const {
        const TStringGrid* grid = Grid();
        if (grid == nullptr || grid->HasSelection() || grid->RowCount() != grid->FixedRows() + 1) return false;
        const int row = grid->FixedRows();
        for (int col = 0; col < grid->ColCount(); ++col) {
            if (!grid->Cells(col, row).empty()) return false;
        }
        return true;
    }
    int columnCount(const QModelIndex& parent) const override {
        const TStringGrid* grid = Grid();
        return parent.isValid() || grid == nullptr ? 0 : std::max(grid->ColCount() - ColOffset(), 0);
    }
    QVariant data(const QModelIndex& index, int role) const override {
        TStringGrid* grid = Grid();
        if (grid == nullptr || !index.isValid()) return {};
        const int col = index.column() + ColOffset();
        const int row = index.row() + RowOffset();
        if (col >= grid->ColCount() || row >= grid->RowCount()) return {};
        // While a person types into a cell, it shows what was typed.
        if (role == Qt::DisplayRole) return ToQt(grid->ShownText(col, row));
        if (role == kEditingRole) return grid->Editing() && grid->EditorCol() == col && grid->EditorRow() == row;
        if (role != Qt::TextAlignmentRole && role != Qt::FontRole && role != Qt::ForegroundRole && role != Qt::BackgroundRole) {
            return {};
        }
        TCellStyle style;
        try {
            style = grid->CellStyle(col, row);
        } catch (const std::exception&) {
            // A screen's drawing handler that fails leaves the cell plain: a paint cannot stop.
            style = TCellStyle{};
        }
        switch (role) {
            case Qt::TextAlignmentRole: return QVariant::fromValue(AlignmentOf(style.alignment));
            case Qt::FontRole: {
                if (!style.bold && !style.italic) return {};
                QFont font;
                font.setBold(style.bold);
                font.setItalic(style.italic);
                return font;
            }
            case Qt::ForegroundRole: return style.fontColor == clDefault ? QVariant() : QVariant(QBrush(ColorOf(style.fontColor)));
            case Qt::BackgroundRole:
                if (style.background != clDefault) return QBrush(ColorOf(style.background));
                return style.fixed ? QVariant(QBrush(ColorOf(clBtnFace))) : QVariant();
            default: return {};
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        const TStringGrid* grid = Grid();
        if (grid == nullptr || role != Qt::DisplayRole) return {};
        if (orientation == Qt::Horizontal) {
            const int col = section + ColOffset();
            return RowOffset() > 0 && col < grid->ColCount() ? ToQt(grid->Cells(col, 0)) : QVariant();
        }
        const int row = section + RowOffset();
        return ColOffset() > 0 && row < grid->RowCount() ? ToQt(grid->Cells(0, row)) : QVariant();
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!index.isValid()) return Qt::NoItemFlags;
        const TStringGrid* grid = Grid();
        // The blank row of an empty list cannot be picked.
        if (grid == nullptr || !grid->HasSelection()) return Qt::ItemIsEnabled;
        const Qt::ItemFlags picked = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        return grid->DragRows() ? picked | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled : picked;
    }

private:
    TWeakRef<TControl> grid_;
};

// The cell being typed into looks like an edit box, as in a spreadsheet: framed, on the base
// colour, with the caret after the text typed. The typing itself is the model's.
class TGridCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (!index.data(kEditingRole).toBool()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        painter->save();
        const QRect cell = option.rect;
        painter->fillRect(cell, option.palette.base());
        const QRect text = cell.adjusted(4, 0, -4, 0);
        const auto alignment = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt()) | Qt::AlignVCenter;
        const QString typed = index.data(Qt::DisplayRole).toString();
        painter->setPen(option.palette.text().color());
        QRect drawn;
        painter->drawText(text, static_cast<int>(alignment), typed, &drawn);
        const int caret = typed.isEmpty() ? ((alignment & Qt::AlignRight) != 0 ? text.right() : text.left()) : drawn.right() + 1;
        painter->drawLine(caret, cell.top() + 3, caret, cell.bottom() - 3);
        painter->setPen(QPen(option.palette.highlight().color(), 2));
        painter->drawRect(cell.adjusted(1, 1, -1, -1));
        painter->restore();
    }
};

// A table that asks for the width of its columns as they were sized, so that its window can
// show them all without a scroll bar where the screen has room (Qt's own asks for a fixed width).
class TGridTable : public QTableView {
public:
    using QTableView::QTableView;

    void SetColumnsWidth(int width) {
        if (width == columnsWidth_) return;
        columnsWidth_ = width;
        updateGeometry();
    }
    // The height the screen gave the grid (0: none), which it then asks for.
    void SetGivenHeight(int height) { givenHeight_ = height; }
    // A row of this table dropped on another (the model's rows, without the titles): Qt moves
    // nothing itself, the model decides and the table shows it.
    std::function<void(int from, int onto)> onDrop;
    QSize sizeHint() const override {
        QSize size = QTableView::sizeHint();
        if (givenHeight_ > 0) size.setHeight(minimumHeight());
        if (columnsWidth_ == 0 || BesideGrid()) return size;
        const int rowTitles = verticalHeader()->isVisible() ? verticalHeader()->sizeHint().width() : 0;
        // Room for the vertical scroll bar a long list brings, so that it hides no column.
        size.setWidth(2 * frameWidth() + rowTitles + columnsWidth_ + verticalScrollBar()->sizeHint().width());
        // A grid of a given height (a strip, a few lines under other parts) whose columns are wider
        // than the screen scrolls them itself, rather than the whole window scrolling with them.
        if (const QScreen* tela = screen(); tela != nullptr && givenHeight_ > 0)
            size.setWidth(std::min(size.width(), tela->availableGeometry().width() - kRoomBesideAWideGrid));
        return size;
    }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override { AcceptOwnDrag(event, this); }
    void dragMoveEvent(QDragMoveEvent* event) override {
        QTableView::dragMoveEvent(event);
        AcceptOwnDrag(event, this);
    }
    void dropEvent(QDropEvent* event) override {
        if (event->source() != this) {
            event->ignore();
            return;
        }
        const QModelIndex over = indexAt(event->position().toPoint());
        const int from = currentIndex().row();
        event->setDropAction(Qt::IgnoreAction);
        event->accept();
        if (onDrop && from >= 0 && over.isValid()) onDrop(from, over.row());
    }

private:
    // A list in the tabs beside another grid takes the room left to it and scrolls.
    bool BesideGrid() const {
        for (const QWidget* w = parentWidget(); w != nullptr; w = w->parentWidget())
            if (w->property("pmBesideGrid").toBool()) return true;
        return false;
    }

    int columnsWidth_ = 0;
    int givenHeight_ = 0;
};

class TGridBinding : public TControlBinding {
public:
    TGridBinding(TQtFormView& view, TStringGrid& control, QWidget* parent)
        : TControlBinding(view, control), table_(new TGridTable(parent)), model_(TWeakRef<TControl>(&control)) {
        table_->setObjectName(ToQt(control.Name()));
        table_->setModel(&model_);
        table_->setItemDelegate(new TGridCellDelegate(table_));
        // Editing is the model's: the keys typed reach the grid's cell as in the suite.
        table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table_->setSelectionMode(QAbstractItemView::SingleSelection);
        const int rowHeight = table_->fontMetrics().height() + 8;
        table_->verticalHeader()->setDefaultSectionSize(rowHeight);
        // Ten rows under the titles at the least, so that a list reads without scrolling at every row;
        // a short list its screen gives a height (a few lines below many fields) takes that.
        const int titles = table_->horizontalHeader()->sizeHint().height() + 2 * table_->frameWidth() +
                           table_->horizontalScrollBar()->sizeHint().height();
        if (control.Height() > 0) {
            table_->setMinimumHeight(std::max(control.Height(), kMinRowsOfAGivenHeight * rowHeight + titles));
            table_->SetGivenHeight(control.Height());
        } else {
            table_->setMinimumHeight(kMinRows * rowHeight + titles);
        }
        table_->horizontalHeader()->setStretchLastSection(true);
        QObject::connect(table_->selectionModel(), &QItemSelectionModel::currentChanged, table_,
                         [this](const QModelIndex& current) {
                             TStringGrid* grid = model_.Grid();
                             if (grid == nullptr || !current.isValid()) return;
                             const int col = current.column() + model_.ColOffset();
                             const int row = current.row() + model_.RowOffset();
                             if (col != grid->Col() || row != grid->Row()) Person([grid, col, row] { grid->UserSelectCell(col, row); });
                         });
        QObject::connect(table_, &QTableView::doubleClicked, table_, [this] {
            TStringGrid* grid = model_.Grid();
            if (grid != nullptr) Person([grid] { grid->UserDblClick(); });
        });
        if (control.DragRows()) {
            DragRowsWithin(*table_);
            table_->onDrop = [this](int from, int onto) {
                TStringGrid* grid = model_.Grid();
                const int offset = model_.RowOffset();
                if (grid != nullptr) Person([grid, from, onto, offset] { grid->UserDragRow(from + offset, *grid, onto + offset); });
            };
        }
    }
    QWidget* Widget() const override { return table_; }

protected:
    void SyncState(TControl& control) override {
        auto& grid = static_cast<TStringGrid&>(control);
        const std::vector<int> shape{grid.RowCount(), grid.ColCount(), grid.FixedRows(), grid.FixedCols(), model_.BlankOnly() ? 1 : 0};
        std::vector<std::string> titles = grid.FixedRows() > 0 ? grid.Rows(0) : std::vector<std::string>();
        if (shape != shape_) {
            model_.Reset();
            shape_ = shape;
            titles_.clear();
            sized_ = false;
        }
        if (titles != titles_) {
            titles_ = std::move(titles);
            emit model_.headerDataChanged(Qt::Horizontal, 0, std::max(model_.columnCount({}) - 1, 0));
            sized_ = false;
        }
        // Sized once per shape: a column the person widened stays as he left it.
        if (!sized_ && grid.RowCount() > grid.FixedRows()) {
            SizeColumns(grid);
            sized_ = true;
        }
        table_->horizontalHeader()->setVisible(grid.FixedRows() > 0);
        table_->verticalHeader()->setVisible(grid.FixedCols() > 0);
        table_->setSelectionBehavior(grid.Options().rowSelect ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
        const QModelIndex current = grid.HasSelection()
                                        ? model_.index(grid.Row() - model_.RowOffset(), grid.Col() - model_.ColOffset())
                                        : QModelIndex();
        if (!current.isValid()) {
            // Nothing to select: no highlighted row, and no current cell for the keys to start from.
            if (table_->currentIndex().isValid() || table_->selectionModel()->hasSelection()) table_->selectionModel()->clear();
        } else if (table_->currentIndex() != current) {
            table_->setCurrentIndex(current);
            table_->scrollTo(current);
        }
        // The cells are read at every paint: a repaint shows what the model holds now.
        table_->viewport()->update();
    }

private:
    // At least the model's width; wide enough for the title and for what the first rows hold,
    // up to a limit (a long text shows whole in its tooltip-free cell when the person widens it).
    void SizeColumns(const TStringGrid& grid) {
        constexpr int kRowsMeasured = 200;
        constexpr int kMaxWidth = 420;
        const QFontMetrics metrics(table_->font());
        const int rows = std::min(grid.RowCount(), model_.RowOffset() + kRowsMeasured);
        int total = 0;
        for (int col = 0; col < model_.columnCount({}); ++col) {
            const int modelCol = col + model_.ColOffset();
            int width = metrics.horizontalAdvance(model_.headerData(col, Qt::Horizontal, Qt::DisplayRole).toString()) + 24;
            for (int row = model_.RowOffset(); row < rows; ++row) {
                width = std::max(width, metrics.horizontalAdvance(ToQt(grid.Cells(modelCol, row))) + 16);
            }
            table_->setColumnWidth(col, std::max(grid.ColWidths(modelCol), std::min(width, kMaxWidth)));
            total += table_->columnWidth(col);
        }
        table_->SetColumnsWidth(total);
    }

    TGridTable* table_;
    TGridTableModel model_;
    std::vector<int> shape_;
    std::vector<std::string> titles_;
    bool sized_ = false;
};

struct ListSnapshot {
    std::vector<QString> columns;
    std::vector<std::vector<QString>> rows;
    std::vector<TListItemLook> looks;  // by row
    bool checkboxes = false;
    int32_t fontColor = -1;
    bool operator==(const ListSnapshot&) const = default;
};

// A list whose rows a person drags within it (DragRowsWithin); the list is rebuilt from the model.
class TDragListWidget : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;
    std::function<void(int from, int onto)> onDrop;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override { AcceptOwnDrag(event, this); }
    void dragMoveEvent(QDragMoveEvent* event) override { AcceptOwnDrag(event, this); }
    void dropEvent(QDropEvent* event) override {
        if (event->source() != this) {
            event->ignore();
            return;
        }
        QTreeWidgetItem* over = itemAt(event->position().toPoint());
        const int from = indexOfTopLevelItem(currentItem());
        const int onto = over != nullptr ? indexOfTopLevelItem(over) : -1;
        event->setDropAction(Qt::IgnoreAction);
        event->accept();
        if (onDrop && from >= 0) onDrop(from, onto);
    }
};

class TListViewBinding : public TControlBinding {
public:
    TListViewBinding(TQtFormView& view, TListView& control, QWidget* parent)
        : TControlBinding(view, control), list_(new TDragListWidget(parent)) {
        if (control.DragAutomatic()) {
            DragRowsWithin(*list_);
            list_->onDrop = [this](int from, int onto) {
                auto* listView = dynamic_cast<TListView*>(Control());
                if (listView != nullptr) Person([listView, from, onto] { listView->UserDragDrop(from, *listView, onto); });
            };
        }
        list_->setObjectName(ToQt(control.Name()));
        list_->setRootIsDecorated(false);
        list_->setUniformRowHeights(true);
        list_->setMinimumHeight(list_->fontMetrics().height() * 8);
        QObject::connect(list_, &QTreeWidget::currentItemChanged, list_, [this](QTreeWidgetItem* item) {
            auto* listView = dynamic_cast<TListView*>(Control());
            const int index = item != nullptr ? list_->indexOfTopLevelItem(item) : -1;
            if (listView != nullptr && index >= 0 && index != listView->ItemIndex()) {
                Person([listView, index] { listView->UserSelectItem(index); });
            }
        });
        QObject::connect(list_, &QTreeWidget::itemChanged, list_, [this](QTreeWidgetItem* item) {
            auto* listView = dynamic_cast<TListView*>(Control());
            const int index = list_->indexOfTopLevelItem(item);
            if (listView == nullptr || !listView->Checkboxes() || index < 0 || index >= listView->Count()) return;
            const bool checked = item->checkState(0) == Qt::Checked;
            if (checked != listView->Items(index)->Checked()) {
                Person([listView, index, checked] { listView->UserCheckItem(index, checked); });
            }
        });
        QObject::connect(list_, &QTreeWidget::itemDoubleClicked, list_, [this](QTreeWidgetItem* item) {
            auto* listView = dynamic_cast<TListView*>(Control());
            const int index = list_->indexOfTopLevelItem(item);
            if (listView != nullptr && index >= 0) Person([listView, index] { listView->UserDblClickItem(index); });
        });
        // a list that sorts by a column is told which title was clicked
        list_->header()->setSectionsClickable(true);
        QObject::connect(list_->header(), &QHeaderView::sectionClicked, list_, [this](int section) {
            auto* listView = dynamic_cast<TListView*>(Control());
            if (listView != nullptr && listView->OnColumnClick && section < static_cast<int>(listView->Columns().size()))
                Person([listView, section] { listView->UserColumnClick(section); });
        });
    }
    QWidget* Widget() const override { return list_; }

protected:
    void SyncState(TControl& control) override {
        auto& listView = static_cast<TListView&>(control);
        ListSnapshot now = Snapshot(listView);
        if (!(now == shown_)) Rebuild(listView, now);
        for (int i = 0; i < listView.Count() && i < list_->topLevelItemCount(); ++i) {
            const TListItem* item = listView.Items(i);
            QTreeWidgetItem* row = list_->topLevelItem(i);
            if (row->isSelected() != item->Selected()) row->setSelected(item->Selected());
            if (listView.Checkboxes()) {
                const Qt::CheckState state = item->Checked() ? Qt::Checked : Qt::Unchecked;
                if (row->checkState(0) != state) row->setCheckState(0, state);
            }
        }
        const int index = listView.ItemIndex();
        QTreeWidgetItem* current = index >= 0 ? list_->topLevelItem(index) : nullptr;
        if (list_->currentItem() != current) list_->setCurrentItem(current);
        list_->setSelectionMode(listView.MultiSelect() ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    }

private:
    ListSnapshot Snapshot(const TListView& listView) const {
        ListSnapshot snapshot;
        snapshot.checkboxes = listView.Checkboxes();
        snapshot.fontColor = listView.FontColor();
        for (const TListColumn& column : listView.Columns()) snapshot.columns.push_back(Caption(View(), column.caption));
        for (int i = 0; i < listView.Count(); ++i) {
            const TListItem* item = listView.Items(i);
            std::vector<QString> texts{ToQt(item->Caption())};
            for (int s = 0; s < item->SubItems().Count(); ++s) texts.push_back(ToQt(item->SubItems()[s]));
            snapshot.rows.push_back(std::move(texts));
            snapshot.looks.push_back(item->Look());
        }
        return snapshot;
    }

    void Rebuild(const TListView& listView, const ListSnapshot& snapshot) {
        list_->clear();
        const int columns = std::max<int>(1, static_cast<int>(snapshot.columns.size()));
        list_->setColumnCount(columns);
        list_->setHeaderHidden(snapshot.columns.empty());
        QStringList titles;
        for (const QString& title : snapshot.columns) titles << title;
        list_->setHeaderLabels(titles);
        for (size_t c = 0; c < listView.Columns().size(); ++c) {
            list_->setColumnWidth(static_cast<int>(c), std::max(listView.Columns()[c].width,
                                                                list_->fontMetrics().horizontalAdvance(titles[static_cast<int>(c)]) + 24));
        }
        for (size_t r = 0; r < snapshot.rows.size(); ++r) {
            const auto& texts = snapshot.rows[r];
            auto* row = new QTreeWidgetItem(list_);
            for (size_t c = 0; c < texts.size() && static_cast<int>(c) < columns; ++c) {
                row->setText(static_cast<int>(c), texts[c]);
                if (c < listView.Columns().size()) row->setTextAlignment(static_cast<int>(c), AlignmentOf(listView.Columns()[c].alignment));
            }
            if (snapshot.checkboxes) row->setCheckState(0, Qt::Unchecked);
            // the row's own look over the list's
            const TListItemLook& look = snapshot.looks[r];
            const int32_t fontColor = look.fontColor >= 0 ? look.fontColor : snapshot.fontColor;
            QFont font = list_->font();
            font.setBold(look.bold);
            font.setItalic(look.italic);
            for (int c = 0; c < columns; ++c) {
                if (fontColor >= 0) row->setForeground(c, QBrush(ColorOf(fontColor)));
                if (look.brushColor >= 0) row->setBackground(c, QBrush(ColorOf(look.brushColor)));
                if (look.bold || look.italic) row->setFont(c, font);
            }
        }
        shown_ = snapshot;
    }

    TDragListWidget* list_;
    ListSnapshot shown_;
};

// The nodes of a tree in tree order, each with the position of its parent (-1 at the root).
struct TreeEntry {
    const TTreeNode* node;
    int parent;
    QString text;
    TNodeStyle style;
    bool operator==(const TreeEntry& other) const {
        return node == other.node && parent == other.parent && text == other.text && style.fontColor == other.style.fontColor &&
               style.bold == other.style.bold;
    }
};

class TTreeViewBinding : public TControlBinding {
public:
    TTreeViewBinding(TQtFormView& view, TTreeView& control, QWidget* parent)
        : TControlBinding(view, control), tree_(new QTreeWidget(parent)) {
        tree_->setObjectName(ToQt(control.Name()));
        tree_->setHeaderHidden(true);
        tree_->setMinimumHeight(tree_->fontMetrics().height() * 10);
        QObject::connect(tree_, &QTreeWidget::currentItemChanged, tree_, [this](QTreeWidgetItem* item) {
            auto* tree = dynamic_cast<TTreeView*>(Control());
            TTreeNode* node = NodeOf(item);
            if (tree != nullptr && node != nullptr && node != tree->Selected()) Person([tree, node] { tree->UserSelectNode(node); });
        });
        auto expand = [this](QTreeWidgetItem* item, bool open) {
            auto* tree = dynamic_cast<TTreeView*>(Control());
            TTreeNode* node = NodeOf(item);
            if (tree != nullptr && node != nullptr && node->Expanded() != open) {
                Person([tree, node, open] { tree->UserExpandNode(node, open); });
            }
        };
        QObject::connect(tree_, &QTreeWidget::itemExpanded, tree_, [expand](QTreeWidgetItem* item) { expand(item, true); });
        QObject::connect(tree_, &QTreeWidget::itemCollapsed, tree_, [expand](QTreeWidgetItem* item) { expand(item, false); });
        QObject::connect(tree_, &QTreeWidget::itemDoubleClicked, tree_, [this](QTreeWidgetItem* item) {
            auto* tree = dynamic_cast<TTreeView*>(Control());
            TTreeNode* node = NodeOf(item);
            if (tree != nullptr && node != nullptr) Person([tree, node] { tree->UserDblClickNode(node); });
        });
    }
    QWidget* Widget() const override { return tree_; }

protected:
    void SyncState(TControl& control) override {
        auto& tree = static_cast<TTreeView&>(control);
        std::vector<TreeEntry> now = Entries(tree);
        if (now != entries_) Rebuild(now);
        for (const auto& [item, node] : nodes_) {
            if (item->isExpanded() != node->Expanded()) item->setExpanded(node->Expanded());
        }
        QTreeWidgetItem* selected = nullptr;
        for (const auto& [item, node] : nodes_) {
            if (node == tree.Selected()) selected = item;
        }
        if (tree_->currentItem() != selected) {
            tree_->setCurrentItem(selected);
            if (selected != nullptr) tree_->scrollToItem(selected);
        }
    }

private:
    std::vector<TreeEntry> Entries(const TTreeView& tree) const {
        std::vector<TreeEntry> entries;
        std::function<void(const TTreeNode*, int)> walk = [&](const TTreeNode* node, int parent) {
            for (; node != nullptr; node = node->GetNextSibling()) {
                TNodeStyle style;
                try {
                    style = tree.NodeStyle(const_cast<TTreeNode*>(node));
                } catch (const std::exception&) {
                    // A screen's drawing handler that fails leaves the node plain: a paint cannot stop.
                    style = TNodeStyle{};
                }
                entries.push_back(TreeEntry{node, parent, ToQt(node->Text()), style});
                walk(node->GetFirstChild(), static_cast<int>(entries.size()) - 1);
            }
        };
        walk(tree.Items().GetFirstNode(), -1);
        return entries;
    }

    void Rebuild(const std::vector<TreeEntry>& entries) {
        nodes_.clear();
        tree_->clear();
        std::vector<QTreeWidgetItem*> items;
        items.reserve(entries.size());
        for (const TreeEntry& entry : entries) {
            QTreeWidgetItem* item = entry.parent < 0 ? new QTreeWidgetItem(tree_)
                                                     : new QTreeWidgetItem(items[static_cast<size_t>(entry.parent)]);
            item->setText(0, entry.text);
            if (entry.style.fontColor != clDefault) item->setForeground(0, QBrush(ColorOf(entry.style.fontColor)));
            if (entry.style.bold) {
                QFont font = item->font(0);
                font.setBold(true);
                item->setFont(0, font);
            }
            items.push_back(item);
            nodes_.emplace(item, const_cast<TTreeNode*>(entry.node));
        }
        entries_ = entries;
    }

    // The node of an item, when the tree still is as shown (the model may have changed it since).
    TTreeNode* NodeOf(QTreeWidgetItem* item) const {
        auto* tree = dynamic_cast<TTreeView*>(Control());
        const auto found = nodes_.find(item);
        if (tree == nullptr || found == nodes_.end() || Entries(*tree) != entries_) return nullptr;
        return found->second;
    }

    QTreeWidget* tree_;
    std::vector<TreeEntry> entries_;
    std::unordered_map<QTreeWidgetItem*, TTreeNode*> nodes_;
};

}  // namespace

std::unique_ptr<TControlBinding> MakeGridBinding(TQtFormView& view, TControl& control, QWidget* parent) {
    return std::make_unique<TGridBinding>(view, static_cast<TStringGrid&>(control), parent);
}

std::unique_ptr<TControlBinding> MakeListViewBinding(TQtFormView& view, TControl& control, QWidget* parent) {
    return std::make_unique<TListViewBinding>(view, static_cast<TListView&>(control), parent);
}

std::unique_ptr<TControlBinding> MakeTreeViewBinding(TQtFormView& view, TControl& control, QWidget* parent) {
    return std::make_unique<TTreeViewBinding>(view, static_cast<TTreeView&>(control), parent);
}

}  // namespace pm
