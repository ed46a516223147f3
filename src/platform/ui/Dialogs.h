#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pm {

class TComponent;

// Kinds of message box, numbered as the suite's MessageDlgVEK takes them.
enum class TMsgDlgType { mtWarning = 0, mtError = 1, mtInformation = 2, mtConfirmation = 3 };
enum class TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp, mbClose };

struct TDialogButton {
    std::string caption;
    int modalResult = 0;
};

// One message box. `text` is the message as the program wrote it ("^" marks and "#SISTEMA#"
// included); a service shows it through RenderDialogText.
struct TDialogRequest {
    TMsgDlgType type = TMsgDlgType::mtInformation;
    std::string text;
    std::vector<TDialogButton> buttons;
    int helpContext = 0;
    // The button Enter answers (its modal result); 0: the first one.
    int defaultResult = 0;
    const TComponent* sender = nullptr;
    // "Atenção", "Erro", "Informação", "Confirmação".
    std::string Title() const;
    bool HasResult(int modalResult) const;
    // The modal result Enter gives: defaultResult when it is a button, else the first button's.
    int DefaultResult() const;
};

enum class TMessageKind { Erro, Atencao, Informativo };

// The list window of a screen's inconsistencies; `fix` opens the screen that fixes item i.
struct TMessageListItem {
    TMessageKind kind = TMessageKind::Erro;
    std::string text;
    bool canFix = false;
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
    // False for an unattended run: nobody answers, so screens skip questions that only a
    // person can answer.
    virtual bool Interactive() const { return true; }
};

// The message as shown: case normalised, "^" marks applied, "#SISTEMA#" replaced.
std::string RenderDialogText(std::string_view text, std::string_view productName);

std::string ButtonCaption(TMsgDlgBtn button);
int ButtonResult(TMsgDlgBtn button);

// The suite's dialog helpers. `sender` is the screen (or component) asking: its dialog service
// answers (Throws Error when none reaches it).
int DlgInfOk(const TComponent* sender, std::string_view text, int helpContext = 0);
int DlgWarOk(const TComponent* sender, std::string_view text, int helpContext = 0);
// Yes/No question: mrYes (6) or mrNo (7).
int DlgConfSimNao(const TComponent* sender, std::string_view text, int helpContext = 0);
// The same question with Enter answering `padrao` (mbNo where a hurried Enter must not destroy).
int DlgConfSimNao(const TComponent* sender, std::string_view text, TMsgDlgBtn padrao, int helpContext = 0);
int MessageDlgVEK(const TComponent* sender, std::string_view text, TMsgDlgType type,
                  const std::vector<TMsgDlgBtn>& buttons, int helpContext = 0);
// With custom captions, one per button in order ("Somar", "Substituir" ...).
int MessageDlgVEK(const TComponent* sender, std::string_view text, TMsgDlgType type,
                  const std::vector<TMsgDlgBtn>& buttons, const std::vector<std::string>& captions, int helpContext = 0);
int ShowDialog(const TComponent* sender, TDialogRequest request);
// The open-file dialog: the path chosen, or nothing when cancelled.
std::optional<std::string> DlgAbreArquivo(const TComponent* sender, std::string_view filter);

}  // namespace pm
