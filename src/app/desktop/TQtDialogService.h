#pragma once
#include <string>

#include "platform/ui/IDialogService.h"
#include "platform/ui/TDialogRequest.h"

namespace pm {

class TQtScreenHost;

// The message boxes of the module as real Qt boxes: the text as the suite shows it, the buttons
// with their captions in the program's order, the answer the model expects. The inconsistency
// list is a window of its own, where double-clicking an item opens the screen that fixes it.
class TQtDialogService : public IDialogService {
public:
    explicit TQtDialogService(std::string productName) : productName_(std::move(productName)) {}
    // The screens follow the model before a box shows, and the box stands above the active one.
    void SetScreenHost(TQtScreenHost* host) { host_ = host; }
    void SetProductName(std::string productName) { productName_ = std::move(productName); }

    int Show(const TDialogRequest& request) override;
    void ShowList(const TMessageListRequest& request) override;
    // Qt's own file dialog (not the platform's), so that it looks and behaves the same everywhere.
    std::optional<std::string> OpenFile(const TOpenFileRequest& request) override;
    std::optional<std::string> ChooseFolder(const TChooseFolderRequest& request) override;
    // The report's pages in a page viewer (TQtPreviewDialog).
    void ShowPreview(const TPreviewRequest& request) override;

private:
    std::string productName_;
    TQtScreenHost* host_ = nullptr;
};

}  // namespace pm
