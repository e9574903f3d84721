/*
 * Drives ProgressThrottle with a scripted user interface and a manual clock, so its two-second
 * spacing is checked without waiting. Each test calls Show, feeds UpdateProgress and then looks at
 * which calls reached ui.progress. The tests move the clock themselves, which makes the shown
 * updates exactly predictable.
 */
#include "app/progress_throttle.h"

#include <gtest/gtest.h>

#include "manual_clock.h"
#include "scripted_interaction.h"

namespace quodex {
namespace {

using namespace std::chrono_literals;

class ProgressThrottleTest : public ::testing::Test {
  protected:
    testing::ScriptedInteraction ui;
    testing::ManualClock clock{LocalDateTime{2008, 3, 14, 9, 0, 0}};
    // Declared last because it is built from ui and clock, which must exist before it and outlive
    // it.
    ProgressThrottle progress{ui, clock};
};

TEST_F(ProgressThrottleTest, CallsEveryMillisecondForTenSecondsShowFiveUpdates) {
    progress.Show();
    int calls = 0;
    // Time and call number rise together, so call n happens at n milliseconds. Updates are due at
    // 0, 2000, 4000, 6000 and 8000; the loop ends before 10000 would bring a sixth.
    for (auto t = 0ms; t < 10s; t += 1ms, clock.Advance(1ms), ++calls) {
        ASSERT_TRUE(
            progress.UpdateProgress("record " + std::to_string(calls), calls, false, 10000));
    }
    ASSERT_EQ(ui.progress.size(), 5u);
    EXPECT_EQ(ui.progress[0].status, "record 0");  // the first call always shows
    EXPECT_EQ(ui.progress[1].status, "record 2000");
    EXPECT_EQ(ui.progress[4].position, 8000);
    EXPECT_EQ(ui.progress[4].maximum, 10000);
    // Between shown updates a call costs one clock reading and nothing else.
    EXPECT_EQ(clock.reads, calls);
}

TEST_F(ProgressThrottleTest, ForcedCallShowsAtOnce) {
    progress.Show();
    ASSERT_TRUE(progress.UpdateProgress("first", 1, false, 100));
    // Ten milliseconds is far below the spacing, so the next unforced call answers true but shows
    // nothing.
    clock.Advance(10ms);
    ASSERT_TRUE(progress.UpdateProgress("skipped", 2, false, 100));
    ASSERT_TRUE(progress.UpdateProgress("forced", 3, true, 50));
    ASSERT_EQ(ui.progress.size(), 2u);
    EXPECT_EQ(ui.progress[1].status, "forced");
    EXPECT_EQ(ui.progress[1].maximum, 50);
    // A forced update also records its time as the last one shown.
    EXPECT_EQ(progress.LastShown(), clock.Now());
}

TEST_F(ProgressThrottleTest, CancelSeenAtARedrawStopsTheNextUpdate) {
    // The cancel arrives while the second shown update is being drawn, which is the one with
    // status "two".
    ui.CancelAtProgress(2);
    progress.Show();
    ASSERT_TRUE(progress.UpdateProgress("one", 1, false, 100));
    // Makes "two" due; without this step it would be held back and the cancel would not arrive.
    clock.Advance(2s);
    // The update during which the click arrives still answers true.
    ASSERT_TRUE(progress.UpdateProgress("two", 2, false, 100));
    EXPECT_TRUE(progress.Cancelled());
    // The cancel text follows "two" as a further progress entry, so it is the last one.
    ASSERT_EQ(ui.progress.back().status, "Attempting to cancel process.");

    const auto shown = ui.progress.size();
    const int reads = clock.reads;
    clock.Advance(5s);
    // Once cancelled, even a forced call is refused, and it is turned away before the clock is
    // read.
    EXPECT_FALSE(progress.UpdateProgress("three", 3, true, 100));
    EXPECT_FALSE(progress.UpdateProgress("four", 4, false, 100));
    EXPECT_EQ(ui.progress.size(), shown);  // the status line keeps the cancel text
    EXPECT_EQ(clock.reads, reads);
}

TEST_F(ProgressThrottleTest, ShowingAgainStartsFreshUnderTheTitleSet) {
    EXPECT_EQ(progress.Title(), "Processing");
    progress.Show();
    ASSERT_TRUE(progress.UpdateProgress("one", 1, false, 100));
    progress.Cancel();
    EXPECT_FALSE(progress.UpdateProgress("two", 2, true, 100));
    progress.Hide();
    EXPECT_FALSE(ui.progressOpen);

    progress.SetTitle("Deleting field");
    progress.Show();
    // Show clears the earlier cancel, so the same object can serve several runs.
    EXPECT_FALSE(progress.Cancelled());
    EXPECT_EQ(ui.progressTitles, (std::vector<std::string>{"Processing", "Deleting field"}));
    // Nothing shown yet in this run: the first update shows although no time has passed.
    const auto shown = ui.progress.size();
    EXPECT_TRUE(progress.UpdateProgress("again", 1, false, 100));
    EXPECT_EQ(ui.progress.size(), shown + 1);
}

TEST_F(ProgressThrottleTest, RunAcrossMidnightKeepsUpdatingEveryTwoSeconds) {
    // Three seconds before midnight, so the second gap ends at 23:59:59 plus two seconds, on the
    // next day.
    clock.Set(LocalDateTime{2008, 3, 14, 23, 59, 57});
    progress.Show();
    std::vector<TimePoint> shownAt;
    // Steps 0 to 100 cover ten seconds inclusive, so updates fall at 0, 2, 4, 6, 8 and 10 seconds.
    for (int step = 0; step <= 100; ++step, clock.Advance(100ms)) {
        const auto before = ui.progress.size();
        ASSERT_TRUE(progress.UpdateProgress("x", step, false, 100));
        if (ui.progress.size() > before)
            shownAt.push_back(*progress.LastShown());
    }
    ASSERT_EQ(shownAt.size(), 6u);  // 23:59:57, :59, 00:00:01, :03, :05, :07
    for (std::size_t i = 1; i < shownAt.size(); ++i)
        EXPECT_EQ(shownAt[i] - shownAt[i - 1], 2s);
    EXPECT_EQ(ToLocalDateTime(shownAt.back()).day, 15);
}

}  // namespace
}  // namespace quodex
