#pragma once
#include <QObject>
#include <functional>

class QSocketNotifier;

namespace pm {

// SIGTERM and SIGINT brought into the event loop: the handler only writes the signal's number to
// a pipe, and `onSignal` runs from the loop, where Qt and the screen model may be used. One at a
// time in a process; the signals get their previous actions back when it goes.
class TEndingSignals : public QObject {
public:
    explicit TEndingSignals(std::function<void(int signal)> onSignal);
    ~TEndingSignals() override;
    TEndingSignals(const TEndingSignals&) = delete;
    TEndingSignals& operator=(const TEndingSignals&) = delete;

private:
    void Read();

    std::function<void(int)> onSignal_;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace pm
