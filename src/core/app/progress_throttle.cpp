#include "app/progress_throttle.h"

namespace quodex {

ProgressThrottle::ProgressThrottle(UserInteraction& ui, const Clock& clock)
    : ui_(ui), clock_(clock) {}

void ProgressThrottle::Show() {
    cancelled_ = false;
    lastShown_.reset();
    ui_.BeginProgress(title_);
}

void ProgressThrottle::Hide() {
    ui_.EndProgress();
}

bool ProgressThrottle::UpdateProgress(const std::string& message, long long position, bool force,
                                      long long max) {
    if (cancelled_)
        return false;
    const TimePoint now = clock_.Now();
    // The full difference of the two moments, so a run across midnight keeps its pace; a
    // clock set back counts as time passed rather than freezing the window until it catches
    // up.
    const bool due = !lastShown_ || now - *lastShown_ >= kRedrawInterval || now < *lastShown_;
    if (!force && !due)
        return true;

    position_ = position;
    maximum_ = max;
    lastShown_ = now;
    // The click is seen here but, as the operation asked before it, this update still
    // answers true; the next one answers false.
    if (ui_.ShowProgress(message, position, max))
        Cancel();
    return true;
}

void ProgressThrottle::Cancel() {
    if (cancelled_)
        return;
    cancelled_ = true;
    ui_.ShowProgress(kCancellingText, position_, maximum_);
}

}  // namespace quodex
