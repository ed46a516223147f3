/*
 * Fallbacks for the dialogs a service may leave out: each throws Error quoting the request's
 * filter, folder or caption, so a missing dialog is not mistaken for a person's cancel.
 */
#include "platform/ui/IDialogService.h"

#include "platform/core/Error.h"

namespace pm {

std::optional<std::string> IDialogService::OpenFile(const TOpenFileRequest& request) {
    throw Error("Este serviço de diálogos não abre arquivos (filtro \"" + request.filter + "\")");
}

std::optional<std::string> IDialogService::ChooseFolder(const TChooseFolderRequest& request) {
    throw Error("Este serviço de diálogos não escolhe pastas (\"" + request.initial + "\")");
}

void IDialogService::ShowPreview(const TPreviewRequest& request) {
    throw Error("Este serviço de diálogos não mostra a prévia de relatórios (\"" + request.caption + "\")");
}

}  // namespace pm
