#pragma once
#include <QPoint>
#include <functional>
#include <string>

class QWidget;

namespace pm {

class TControl;
class TPopupMenu;

// What the window of a screen asks of the host that shows it: the window forwards the person's
// actions through it and knows nothing else of the host's other windows.
class IQtViewHost {
public:
    virtual ~IQtViewHost() = default;

    virtual const std::string& ProductName() const = 0;
    // A person's action on the model; the windows follow it. `typedInto` is the control the action
    // typed into.
    virtual void Person(const std::function<void()>& action, const TControl* typedInto) = 0;
    // The entries of `menu` shown at `globalPos` over `parent`; the one chosen is clicked as a person does.
    virtual void ShowMenu(TPopupMenu& menu, QWidget& parent, QPoint globalPos) = 0;
    // The control typed into by the action whose sync runs now.
    virtual const TControl* TypedInto() const = 0;
};

}  // namespace pm
