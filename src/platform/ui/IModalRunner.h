#pragma once

namespace pm {

class TForm;

// Runs a modal screen until its ModalResult is set. The desktop runs a nested event loop;
// tests say, per screen class, what a person does there. RunModal returns when the person is
// done; ModalEnded tells the runner that the model closed the screen (a loop may stop).
class IModalRunner {
public:
    virtual ~IModalRunner() = default;
    virtual void RunModal(TForm& form) = 0;
    virtual void ModalEnded(TForm& /*form*/) {}
};

}  // namespace pm
