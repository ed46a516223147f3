/*
 * Registers the timer with its application for as long as it lives and keeps the time it is next
 * due.
 */
#include "platform/ui/TTimer.h"
#include "platform/ui/TApplication.h"

namespace pm {

TTimer::TTimer(TComponent* owner) : TComponent(owner), app_(Application()) {
    if (app_ != nullptr) app_->AddTimer(this);
    Restart();
}

TTimer::~TTimer() {
    if (app_ != nullptr) app_->RemoveTimer(this);
}

void TTimer::Restart() {
    if (app_ != nullptr) nextDue_ = app_->NowMs() + interval_;
}

void TTimer::SetInterval(int ms) {
    interval_ = ms;
    Restart();
}

void TTimer::SetEnabled(bool enabled) {
    // Repeating the current state leaves the due time alone.
    if (enabled == enabled_) return;
    enabled_ = enabled;
    Restart();
}

void TTimer::Fire() {
    // Counts from now, not from the missed due time: a 1000 ms timer fired late at 6300 is next
    // due at 7300.
    Restart();
    app_->Guarded(this, [this] {
        if (OnTimer) OnTimer(this);
    });
}

}  // namespace pm
