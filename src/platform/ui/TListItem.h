#pragma once
#include <memory>
#include <string>

#include "platform/ui/TStrings.h"

namespace pm {

class TListView;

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
};

}  // namespace pm
