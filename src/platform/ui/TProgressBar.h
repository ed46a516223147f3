/*
 * Holds a range, a position and a step; both step methods go through SetPosition and so stop at
 * the bounds.
 */
#pragma once
#include "platform/ui/TControl.h"

namespace pm {

// Position stays within Min..Max.
class TProgressBar : public TControl {
public:
    explicit TProgressBar(TComponent* owner);
    int Min() const { return min_; }
    int Max() const { return max_; }
    int Position() const { return position_; }
    int Step() const { return step_; }
    void SetMin(int min);
    void SetMax(int max);
    void SetPosition(int position);
    void SetStep(int step) { step_ = step; }
    // From position 95 with a step of 10 and Max 100 the bar stops at 100.
    void StepIt() { SetPosition(position_ + step_); }
    void StepBy(int delta) { SetPosition(position_ + delta); }

private:
    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
    int step_ = 1;
};

}  // namespace pm
