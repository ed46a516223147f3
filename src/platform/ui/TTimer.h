#pragma once
#include <cstdint>

#include "platform/ui/TComponent.h"
#include "platform/ui/Events.h"

namespace pm {

// Fires OnTimer every Interval milliseconds of the application's clock, from the message pump.
// A timer whose owner chain reaches no application never fires.
class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* owner);
    ~TTimer() override;

    int Interval() const { return interval_; }
    void SetInterval(int ms);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool Running() const { return enabled_ && interval_ > 0 && app_ != nullptr; }

    TNotifyEvent OnTimer;

private:
    friend class TApplication;
    void Restart();
    void Fire();

    TApplication* app_ = nullptr;
    int64_t nextDue_ = 0;
    int interval_ = 1000;
    bool enabled_ = true;
};

}  // namespace pm
