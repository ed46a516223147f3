#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/TDialogRequest.h"

namespace pm {

class TComponent;

enum class TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp, mbClose };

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
// The folder dialog, starting at `inicial`: the folder chosen, or nothing when cancelled.
std::optional<std::string> DlgEscolhePasta(const TComponent* sender, std::string_view inicial);

}  // namespace pm
