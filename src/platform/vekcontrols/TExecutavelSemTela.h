#pragma once
#include <string>
#include <vector>

namespace pm {

// A screen an unattended run can carry to its end although it is neither a process nor a report:
// the values typed, it does what its person would do next (a calculation screen enters its grid,
// which loads or calculates, and saves what it shows).
class TExecutavelSemTela {
public:
    virtual ~TExecutavelSemTela() = default;

    // Runs the screen's work; false when it did not conclude, its messages (through the dialog
    // service, as a person would see them) telling why.
    virtual bool ExecutaSemTela() = 0;

    // The fields whose leaving loads what the screen shows (the employee, the period of a stored
    // calculation): a run fills them first, in this order, so that what it types after them is
    // not replaced by what they load. The others follow in tab order.
    virtual std::vector<std::string> CamposChave() const { return {}; }
};

}  // namespace pm
