#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TWinControl.h"
#include "platform/ui/TListItem.h"

namespace pm {

struct TListColumn {
    std::string caption;
    int width = 50;
    TAlignment alignment = TAlignment::taLeftJustify;
};

enum class TViewStyle { vsIcon, vsSmallIcon, vsList, vsReport };

using TLVSelectItemEvent = std::function<void(TObject* Sender, TListItem* Item, bool Selected)>;
using TLVCheckedItemEvent = std::function<void(TObject* Sender, TListItem* Item)>;
// A click on the title of the column at `Column` (from 0).
using TLVColumnClickEvent = std::function<void(TObject* Sender, int Column)>;
// A row dragged from the list `Source` over `Item` of this one (nullptr: over no row): whether
// the list takes it there.
using TLVDragOverEvent = std::function<void(TObject* Sender, TObject* Source, TListItem* Item, bool& Accept)>;
// The row dropped on `Item` (nullptr: on no row).
using TLVDragDropEvent = std::function<void(TObject* Sender, TObject* Source, TListItem* Item)>;

class TListView : public TWinControl {
public:
    explicit TListView(TComponent* owner);
    ~TListView() override;

    std::vector<TListColumn>& Columns() { return columns_; }
    const std::vector<TListColumn>& Columns() const { return columns_; }
    TListColumn& AddColumn(std::string caption, int width = 50);

    int Count() const { return static_cast<int>(items_.size()); }
    TListItem* Items(int index) const;
    TListItem* Add();
    // A new row at `index` (0 .. Count), the rows from there moving down.
    TListItem* Insert(int index);
    void Delete(int index);
    void Clear();

    // The first selected item, or nullptr.
    TListItem* Selected() const;
    int ItemIndex() const;
    // Selects one item alone (-1 clears the selection).
    void SetItemIndex(int index);
    bool MultiSelect() const { return multiSelect_; }
    void SetMultiSelect(bool multi) { multiSelect_ = multi; }
    bool Checkboxes() const { return checkboxes_; }
    void SetCheckboxes(bool checkboxes) { checkboxes_ = checkboxes; }
    TViewStyle ViewStyle() const { return viewStyle_; }
    void SetViewStyle(TViewStyle style) { viewStyle_ = style; }
    // Rows may be dragged (the drag starts on a press): a list takes a drop only where its
    // OnDragOver accepts it.
    bool DragAutomatic() const { return dragAutomatic_; }
    void SetDragAutomatic(bool automatic) { dragAutomatic_ = automatic; }
    // The colour of the rows' text (0xRRGGBB; -1 the renderer's).
    int32_t FontColor() const { return fontColor_; }
    void SetFontColor(int32_t color) { fontColor_ = color; }

    TLVSelectItemEvent OnSelectItem;
    TLVCheckedItemEvent OnItemChecked;
    TLVDragOverEvent OnDragOver;
    TLVDragDropEvent OnDragDrop;
    TLVColumnClickEvent OnColumnClick;

    void UserSelectItem(int index);
    void UserCheckItem(int index, bool checked);
    void UserDblClickItem(int index);
    // A person clicks the title of a column.
    void UserColumnClick(int column);
    // A person drags the row `from` (it becomes the selected one) and lets it go over the row
    // `onto` of `target` (-1: below the last row, on no row).
    void UserDragDrop(int from, TListView& target, int onto);

    bool HandleKey(uint16_t key, TShiftState shift) override;
    void TypeChar(char32_t ch) override;

private:
    friend class TListItem;
    void CheckIndex(int index) const;

    std::vector<TListColumn> columns_;
    std::vector<std::unique_ptr<TListItem>> items_;
    TViewStyle viewStyle_ = TViewStyle::vsReport;
    bool multiSelect_ = false;
    bool checkboxes_ = false;
    bool dragAutomatic_ = false;
    int32_t fontColor_ = -1;
};

}  // namespace pm
