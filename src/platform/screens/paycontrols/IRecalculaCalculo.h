#pragma once

namespace pm {

// What the verbas grid of a calculation screen offers the entry screens it opens as their owner:
// recalculating the calculation shown, as Ctrl+F5 in the grid does, once they have written
// entries it reads.
class IRecalculaCalculo {
public:
    virtual ~IRecalculaCalculo() = default;
    virtual void ExecuteCtrlF5() = 0;
};

}  // namespace pm
