/*
 * Turns SIGTERM and SIGINT into calls made from the event loop: the handler writes one byte, the
 * notifier wakes on it, and Read hands the number to the callback. Pipe and previous actions are
 * globals because a signal handler receives no object.
 */
#include "app/desktop/TEndingSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <system_error>

namespace pm {

namespace {

constexpr std::array kSignals{SIGTERM, SIGINT};

// The pipe's ends: the handler writes, the loop reads.
int gPipe[2] = {-1, -1};
std::array<struct sigaction, kSignals.size()> gPrevious{};

void WriteSignal(int signal) {
    // The interrupted code may still have to read errno, which write can change.
    const int saved = errno;
    const auto number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = write(gPipe[1], &number, 1);
    errno = saved;
}

}  // namespace

TEndingSignals::TEndingSignals(std::function<void(int)> onSignal) : onSignal_(std::move(onSignal)) {
    if (gPipe[0] != -1) throw std::logic_error("TEndingSignals: only one at a time");
    // Non-blocking, so that Read stops at an empty pipe and the handler never waits on a full one.
    if (pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0) throw std::system_error(errno, std::generic_category(), "pipe2");
    notifier_ = new QSocketNotifier(gPipe[0], QSocketNotifier::Read, this);
    QObject::connect(notifier_, &QSocketNotifier::activated, this, [this] { Read(); });
    struct sigaction action{};
    action.sa_handler = &WriteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &action, &gPrevious[i]);
}

TEndingSignals::~TEndingSignals() {
    // Before the pipe closes, so that no late signal writes to a closed descriptor.
    for (size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &gPrevious[i], nullptr);
    delete notifier_;
    close(gPipe[0]);
    close(gPipe[1]);
    gPipe[0] = gPipe[1] = -1;
}

void TEndingSignals::Read() {
    unsigned char number = 0;
    while (read(gPipe[0], &number, 1) == 1) onSignal_(number);
}

}  // namespace pm
