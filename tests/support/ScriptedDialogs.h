#pragma once
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/IDialogService.h"
#include "platform/ui/TDialogRequest.h"
#include "platform/ui/Events.h"

namespace pm {

// The dialog service of tests: each message box must have been expected, in order, with its
// exact text, and is answered with the button given. A box nobody expected fails the test with
// its text (and is answered with its last button, the negative one); an expected box that never
// came fails the test when the script is verified or destroyed.
//
// The expected text is compared with the text as the program wrote it ("^" marks, "#SISTEMA#")
// and with the text as shown; either must match exactly.
class ScriptedDialogs : public IDialogService {
public:
    // The answer of a person who just presses Enter: the box's default button.
    static constexpr int kEnter = -1;

    explicit ScriptedDialogs(std::string productName = "PayModule");
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    ScriptedDialogs& Expect(std::string text, int answer = mrOk);
    ScriptedDialogs& Expect(TMsgDlgType type, std::string text, int answer = mrOk);
    // A box whose text, as the program wrote it, begins with `start`: for a text that ends with
    // what a library says (an error of the TLS layer).
    ScriptedDialogs& ExpectStart(TMsgDlgType type, std::string start, int answer = mrOk);
    // The inconsistency list window: the item texts in order; `fixItem` is the item a person
    // double-clicks to open the screen that fixes it.
    ScriptedDialogs& ExpectList(std::vector<std::string> texts, std::optional<size_t> fixItem = std::nullopt);
    // The list whose items begin, in order, with these texts (an item that ends with what a
    // server said).
    ScriptedDialogs& ExpectListStart(std::vector<std::string> starts);
    // The open-file dialog with exactly this filter, answered with the path (nothing: cancelled).
    ScriptedDialogs& ExpectOpenFile(std::string filter, std::optional<std::string> path);
    // The folder dialog starting exactly at `initial`, answered with the folder (nothing: cancelled).
    ScriptedDialogs& ExpectChooseFolder(std::string initial, std::optional<std::string> folder);

    int Show(const TDialogRequest& request) override;
    void ShowList(const TMessageListRequest& request) override;
    std::optional<std::string> OpenFile(const TOpenFileRequest& request) override;
    std::optional<std::string> ChooseFolder(const TChooseFolderRequest& request) override;
    // A report's pages on screen: nothing to answer, so no expectation; each is kept with its
    // first page drawn at 2 pixels a millimetre, as a person would look at it.
    void ShowPreview(const TPreviewRequest& request) override;

    struct Preview {
        std::string caption;
        std::vector<TPreviewRequest::Page> pages;
        TPageImage first;
        // Pixels of the first page that are not white: the page shows something.
        size_t inked = 0;
    };
    const std::vector<Preview>& Previews() const { return previews_; }

    struct Shown {
        TMsgDlgType type;
        std::string text;
        std::string rendered;
        std::vector<std::string> buttons;
        int answer;
    };
    const std::vector<Shown>& History() const { return history_; }
    // The items of every list window shown, with their groups.
    const std::vector<std::vector<TMessageListItem>>& Lists() const { return lists_; }
    size_t Pending() const { return expected_.size(); }
    // Fails for every expected box that has not come, and forgets them.
    void VerifyAllShown();

private:
    struct Expected {
        std::optional<TMsgDlgType> type;
        std::string text;
        int answer = mrOk;
        bool list = false;
        std::vector<std::string> items;
        std::optional<size_t> fixItem;
        bool file = false;
        std::optional<std::string> path;
        bool start = false;
        bool folder = false;
    };
    static std::string Describe(const Expected& e);

    std::string productName_;
    std::deque<Expected> expected_;
    std::vector<Shown> history_;
    std::vector<Preview> previews_;
    std::vector<std::vector<TMessageListItem>> lists_;
};

}  // namespace pm
