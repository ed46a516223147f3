#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/TDialogRequest.h"

namespace pm {

class TComponent;

enum class TMessageKind { Erro, Atencao, Informativo };

// The list window of a screen's inconsistencies; `fix` opens the screen that fixes item i. Items
// with a group are shown under it ("Inclusões", "Alterações"), the groups in the order they come.
struct TMessageListItem {
    TMessageKind kind = TMessageKind::Erro;
    std::string text;
    bool canFix = false;
    std::string group{};
};
struct TMessageListRequest {
    std::string caption;
    std::vector<TMessageListItem> items;
    std::function<void(size_t)> fix;
    const TComponent* sender = nullptr;
};

// A file a person is asked to choose for opening. `filter` is written as the suite writes it:
// pairs of a caption and its patterns, all separated by "|" ("Arquivos de texto (*.txt)|*.txt").
struct TOpenFileRequest {
    std::string filter;
    const TComponent* sender = nullptr;
};

// A folder a person is asked to choose, the dialog starting at `initial` (the folder typed; empty:
// the service's own start).
struct TChooseFolderRequest {
    std::string initial;
    const TComponent* sender = nullptr;
};

// One page of a report drawn for the screen: 32-bit pixels, premultiplied ARGB in the machine's
// byte order, `stride` bytes a line.
struct TPageImage {
    int width = 0;
    int height = 0;
    int stride = 0;
    std::vector<uint8_t> pixels;
};

// The pages of a report for a person to read on screen (the "Prévia"): their sizes in millimetres,
// and each page drawn at the scale the viewer asks for (pixels per millimetre).
struct TPreviewRequest {
    std::string caption;
    struct Page {
        double widthMm = 210;
        double heightMm = 297;
    };
    std::vector<Page> pages;
    std::function<TPageImage(size_t page, double pixelsPerMm)> render;
    // A click on a page, at millimetres from its top left corner; true when it opened something.
    // Empty: the pages take no clicks.
    std::function<bool(size_t page, double xMm, double yMm)> click;
    const TComponent* sender = nullptr;
};

// Where every message box of the module goes: the desktop shows a real box, tests answer from a
// script and check the exact texts, an unattended run writes the messages to the process's
// occurrence list and answers as the task decides.
class IDialogService {
public:
    virtual ~IDialogService() = default;
    // The modal result of the button chosen; it must be one of the request's buttons.
    virtual int Show(const TDialogRequest& request) = 0;
    virtual void ShowList(const TMessageListRequest& request) = 0;
    // The path of the file chosen, or nothing when the person cancelled. A service that cannot
    // ask anyone refuses (throws Error); so does one that has no file dialog yet.
    virtual std::optional<std::string> OpenFile(const TOpenFileRequest& request);
    // The folder chosen, or nothing when the person cancelled. A service that cannot ask anyone
    // refuses (throws Error); so does one that has no folder dialog.
    virtual std::optional<std::string> ChooseFolder(const TChooseFolderRequest& request);
    // Shows the pages of a report until the person closes the viewer. A service that has no
    // viewer refuses (throws Error).
    virtual void ShowPreview(const TPreviewRequest& request);
    // False for an unattended run: nobody answers, so screens skip questions that only a
    // person can answer.
    virtual bool Interactive() const { return true; }
};

}  // namespace pm
