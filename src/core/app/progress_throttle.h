#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "app/clock.h"
#include "app/user_interaction.h"

namespace quodex {

// The logic of the progress window that long operations on the user-interface thread report
// to: it redraws at most every two seconds, so an operation may report every record of a huge
// file, and each redraw is where the user's Cancel is seen. Cancelling is cooperative: the
// operation learns of it from the false answer of its next update and stops in its own way.
class ProgressThrottle {
  public:
    static constexpr std::chrono::milliseconds kRedrawInterval{2000};
    static constexpr const char* kDefaultTitle = "Processing";
    static constexpr const char* kCancellingText = "Attempting to cancel process.";

    // Both references must outlive the throttle.
    explicit ProgressThrottle(UserInteraction& ui, const Clock& clock = DefaultClock());

    // Used from the next Show() on.
    void SetTitle(std::string title) { title_ = std::move(title); }
    const std::string& Title() const { return title_; }

    // Shows the window, not cancelled, with nothing shown yet, so the first update shows.
    void Show();
    // Hides the window. A cancelled throttle stays cancelled until it is shown again.
    void Hide();

    // Shows message, position and maximum when force is set or kRedrawInterval has passed
    // since the last shown update; answers false, and shows nothing, once cancelled. An update
    // that is not shown changes nothing and reads the clock once.
    bool UpdateProgress(const std::string& message, long long position, bool force, long long max);

    // What the window's Cancel button does; also done when a redraw reports the click.
    void Cancel();

    bool Cancelled() const { return cancelled_; }
    std::optional<TimePoint> LastShown() const { return lastShown_; }

  private:
    UserInteraction& ui_;
    const Clock& clock_;
    std::string title_ = kDefaultTitle;
    bool cancelled_ = false;
    std::optional<TimePoint> lastShown_;
    long long position_ = 0;
    long long maximum_ = 100;
};

}  // namespace quodex
