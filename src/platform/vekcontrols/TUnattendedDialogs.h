#pragma once
#include <functional>
#include <string>

#include "platform/ui/IDialogService.h"
#include "platform/ui/TDialogRequest.h"

namespace pm {

class TInconsistencias_VEK;

// The dialog service of a run nobody watches (an automated task): every message becomes an
// occurrence of the run (errors, warnings and notes by the box's kind, written as shown, without
// "^" marks), and a question is answered by the task's decision. A question the task did not
// decide is a fault: nothing is guessed for it.
class TUnattendedDialogs : public IDialogService {
public:
    using TDecision = std::function<int(const TDialogRequest&)>;
    TUnattendedDialogs(TInconsistencias_VEK& ocorrencias, std::string productName, TDecision decide = nullptr);

    int Show(const TDialogRequest& request) override;
    void ShowList(const TMessageListRequest& request) override;
    // Nobody is there to choose a file: a fault of the task that got here.
    std::optional<std::string> OpenFile(const TOpenFileRequest& request) override;
    std::optional<std::string> ChooseFolder(const TChooseFolderRequest& request) override;
    bool Interactive() const override { return false; }

private:
    TInconsistencias_VEK& ocorrencias_;
    std::string productName_;
    TDecision decide_;
};

}  // namespace pm
