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

    TLVSelectItemEvent OnSelectItem;
    TLVCheckedItemEvent OnItemChecked;

    void UserSelectItem(int index);
    void UserCheckItem(int index, bool checked);
    void UserDblClickItem(int index);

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
};

}  // namespace pm
