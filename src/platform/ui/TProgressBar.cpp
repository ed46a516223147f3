/*
 * Keeps min_ <= max_, which std::clamp requires: a bound moved past the other drags it along, and
 * the position is then clamped again.
 */
#include "platform/ui/TProgressBar.h"

#include <algorithm>

namespace pm {

TProgressBar::TProgressBar(TComponent* owner) : TControl(owner) {}

void TProgressBar::SetMin(int min) {
    min_ = min;
    if (max_ < min_) max_ = min_;
    SetPosition(position_);
}

void TProgressBar::SetMax(int max) {
    max_ = max;
    if (min_ > max_) min_ = max_;
    SetPosition(position_);
}

void TProgressBar::SetPosition(int position) { position_ = std::clamp(position, min_, max_); }

}  // namespace pm
