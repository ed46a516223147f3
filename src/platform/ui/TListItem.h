#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/TStrings.h"

namespace pm {

class TListView;

// How one row of a list view is drawn: the colours of its text and of its background (0xRRGGBB;
// -1 the list's own) and its font's weight and slant.
struct TListItemLook {
    int32_t fontColor = -1;
    int32_t brushColor = -1;
    bool bold = false;
    bool italic = false;
    bool operator==(const TListItemLook&) const = default;
};

// One row of a list view: caption, sub-item texts (the other columns), an image, a tick and an
// attached object the screen keeps with the row.
class TListItem {
public:
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption) { caption_ = std::move(caption); }
    TStrings& SubItems() { return subItems_; }
    const TStrings& SubItems() const { return subItems_; }
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int index) { imageIndex_ = index; }
    TObject* Data() const { return data_.get(); }
    void SetData(std::shared_ptr<TObject> data) { data_ = std::move(data); }
    bool Checked() const { return checked_; }
    // A change runs the list's OnItemChecked.
    void SetChecked(bool checked);
    bool Selected() const { return selected_; }
    // Runs the list's OnSelectItem when it changes.
    void SetSelected(bool selected);
    int Index() const;
    const TListItemLook& Look() const { return look_; }
    void SetLook(const TListItemLook& look) { look_ = look; }
    TListView* ListView() const { return listView_; }

private:
    friend class TListView;
    explicit TListItem(TListView* listView) : listView_(listView) {}

    TListView* listView_;
    std::string caption_;
    TStrings subItems_;
    std::shared_ptr<TObject> data_;
    int imageIndex_ = -1;
    bool checked_ = false;
    bool selected_ = false;
    TListItemLook look_;
};

}  // namespace pm
