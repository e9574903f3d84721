/*
 * Drives a recorder of desktop events through recording, saving, playback and release, without a
 * real desktop. Record takes events with clock times and StopRecording writes them with times
 * relative to the start, while StartPlayback takes a list that Current and Advance then step
 * through. The recorder is in one state at a time, so a playback has to be closed with EndPlayback
 * before anything else may start. EndPlayback also answers the release events for whatever the
 * replayed part left pressed. The last two tests cover the question asked before an unknown file
 * plays and the record of files already known.
 */
#include "macros/desktop_recorder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "temp_dir.h"

namespace quodex::testing {
namespace {

// Builds an event whose remaining two fields are zero, so whole events can be compared in the
// tests.
DesktopEvent Key(std::uint32_t type, std::uint32_t code, std::uint32_t time) {
    return {type, code, 0, time, 0};
}

// Plays events through as a player does: answers the events replayed, in order.
std::vector<DesktopEvent> Replayed(DesktopRecorder& recorder) {
    std::vector<DesktopEvent> out;
    while (const DesktopEvent* current = recorder.Current()) {
        out.push_back(*current);
        if (!recorder.Advance())
            break;
    }
    return out;
}

TEST(DesktopRecorder, ReplaysAllButTheLastOfSeveralAndASingleEvent) {
    struct Case {
        std::size_t recorded;
        std::size_t replayed;
    };
    // The last event is left out unless it is the only one: two recorded events replay as one, and
    // 6501 replay as 6500.
    for (const Case c : {Case{1, 1}, Case{2, 1}, Case{3, 2}, Case{6501, 6500}}) {
        std::vector<DesktopEvent> events;
        for (std::size_t i = 0; i < c.recorded; ++i)
            events.push_back(Key(kDesktopMotion, static_cast<std::uint32_t>(i), 0));
        DesktopRecorder recorder;
        ASSERT_TRUE(recorder.StartPlayback(events));
        const std::vector<DesktopEvent> replayed = Replayed(recorder);
        ASSERT_EQ(replayed.size(), c.replayed) << c.recorded;
        // Each event's code is its index, so the last code shows that it is the final event that
        // is missing and not an earlier one.
        EXPECT_EQ(replayed.back().paramL, c.replayed - 1);
        EXPECT_EQ(ReplayedCount(c.recorded), c.replayed);
        EXPECT_TRUE(recorder.Playing());
        recorder.EndPlayback();
        EXPECT_FALSE(recorder.Busy());
    }
}

TEST(DesktopRecorder, TimesCountFromTheStartOfRecordingPauseIncluded) {
    TempDir dir;
    const std::string path = dir / "m.wmc";
    DesktopRecorder recorder;
    // The clock wraps during the recording; the offsets do not notice.
    const std::uint32_t start = 0xFFFFF000u;
    ASSERT_TRUE(recorder.StartRecording(start));
    EXPECT_TRUE(recorder.Recording());
    recorder.Record(Key(kDesktopKeyPress, 38, start + 5000));  // after a 5 s pause
    recorder.Record(Key(kDesktopKeyRelease, 38, start + 5120));
    recorder.Record(Key(kDesktopKeyPress, 9, start + 7000));
    EXPECT_EQ(recorder.StopRecording(path), 3);
    EXPECT_FALSE(recorder.Busy());

    const auto read = ReadDesktopMacro(path);
    ASSERT_TRUE(read.ok());
    ASSERT_TRUE(recorder.StartPlayback(read.value()));
    const std::vector<DesktopEvent> replayed = Replayed(recorder);
    // Three events were written, but the third is the last one and is not replayed.
    ASSERT_EQ(replayed.size(), 2u);
    EXPECT_EQ(replayed[0], Key(kDesktopKeyPress, 38, 5000));
    EXPECT_EQ(replayed[1], Key(kDesktopKeyRelease, 38, 5120));
}

TEST(DesktopRecorder, OnlyOneRecordingOrPlaybackAtATime) {
    TempDir dir;
    DesktopRecorder recorder;
    // Stopping without a recording has an answer of its own, distinct from the 0 that an empty
    // recording gives.
    EXPECT_EQ(recorder.StopRecording(dir / "a.wmc"), DesktopRecorder::kNotRecording);
    EXPECT_FALSE(recorder.StartPlayback({}));

    ASSERT_TRUE(recorder.StartRecording(0));
    EXPECT_FALSE(recorder.StartRecording(0));
    EXPECT_FALSE(recorder.StartPlayback({Key(kDesktopKeyPress, 9, 0)}));
    // Nothing recorded: nothing is written.
    EXPECT_EQ(recorder.StopRecording(dir / "a.wmc"), 0);
    EXPECT_FALSE(FileExists(dir / "a.wmc"));

    ASSERT_TRUE(recorder.StartPlayback({Key(kDesktopKeyPress, 9, 0)}));
    EXPECT_FALSE(recorder.StartRecording(0));
    EXPECT_EQ(recorder.StopRecording(dir / "a.wmc"), DesktopRecorder::kNotRecording);
    recorder.EndPlayback();
    // An event outside a recording is not kept.
    recorder.Record(Key(kDesktopKeyPress, 9, 0));
    ASSERT_TRUE(recorder.StartRecording(0));
    // The count of 0 shows that the event sent between the playback and this recording was not
    // carried into it.
    EXPECT_EQ(recorder.StopRecording(dir / "a.wmc"), 0);
}

TEST(DesktopRecorder, AFullBufferDropsTheRestAndAFailedWriteCountsNothing) {
    TempDir dir;
    DesktopRecorder recorder;
    ASSERT_TRUE(recorder.StartRecording(100));
    // Sends ten events more than the buffer takes. Times begin at the recording's start of 100, so
    // event i is saved with time i, and the last one kept has code and time 6500.
    for (std::uint32_t i = 0; i < kDesktopEventCapacity + 10; ++i)
        recorder.Record(Key(kDesktopKeyPress, i, 100 + i));
    const std::string path = dir / "full.wmc";
    EXPECT_EQ(recorder.StopRecording(path), static_cast<int>(kDesktopEventCapacity));
    const auto read = ReadDesktopMacro(path);
    ASSERT_TRUE(read.ok());
    ASSERT_EQ(read.value().size(), kDesktopEventCapacity);
    EXPECT_EQ(read.value().back(), Key(kDesktopKeyPress, 6500, 6500));

    ASSERT_TRUE(recorder.StartRecording(0));
    recorder.Record(Key(kDesktopKeyPress, 9, 1));
    // The folder does not exist, so the write fails. The one recorded event is not counted, and
    // the recorder is free again all the same.
    EXPECT_EQ(recorder.StopRecording(dir / "missing/folder.wmc"), 0);
    EXPECT_FALSE(recorder.Busy());
}

TEST(DesktopRecorder, KeysAndButtonsLeftDownAreReleasedAtTheEnd) {
    const std::uint32_t press3 = DesktopButtonMessage(kDesktopButtonPress, 3);
    const std::uint32_t release3 = DesktopButtonMessage(kDesktopButtonRelease, 3);
    DesktopRecorder recorder;
    ASSERT_TRUE(recorder.StartPlayback({
        Key(kDesktopKeyPress, 37, 0),    // Control, left down
        Key(kDesktopKeyPress, 38, 1),    // a, released below
        {press3, 10, 20, 2, 0},          // right button, left down
        Key(kDesktopKeyRelease, 38, 3),  //
        Key(kDesktopKeyPress, 64, 4),    // Alt, left down
        Key(kDesktopKeyPress, 39, 5),    // the stopping key: not replayed
    }));
    // Six events are given and the last is held back, so key 39 is never pressed and needs no
    // release.
    EXPECT_EQ(Replayed(recorder).size(), 5u);
    const std::vector<DesktopEvent> releases = recorder.EndPlayback();
    // Releases come in the reverse order of the presses: Alt, the button, then Control. Key 38 is
    // absent because its release was replayed. The button keeps the position of its press, and the
    // times are all zero.
    const std::vector<DesktopEvent> expected{
        Key(kDesktopKeyRelease, 64, 0), {release3, 10, 20, 0, 0}, Key(kDesktopKeyRelease, 37, 0)};
    EXPECT_EQ(releases, expected);
    EXPECT_FALSE(recorder.Busy());

    // Cut short, only what was replayed so far is released.
    ASSERT_TRUE(recorder.StartPlayback({Key(kDesktopKeyPress, 50, 0), Key(kDesktopKeyPress, 37, 9),
                                        Key(kDesktopKeyRelease, 37, 9)}));
    // One Advance moves past the first press only. Key 37 has then become the current event but
    // was not replayed, so key 50 alone is released.
    ASSERT_TRUE(recorder.Advance());
    EXPECT_EQ(recorder.EndPlayback(), std::vector<DesktopEvent>{Key(kDesktopKeyRelease, 50, 0)});
}

TEST(DesktopRecorder, AStrangeFileIsDescribedBeforeItPlays) {
    std::vector<DesktopEvent> events;
    // Of 43 events 42 are replayed, and the last of those, number 41 counted from zero, has time
    // 41 * 300 + 1 = 12301 ms, shown as 12.3 seconds. Taking the time of the event left out, 12600
    // ms, would show 12.6.
    for (std::uint32_t i = 0; i < 43; ++i)
        events.push_back(Key(kDesktopMotion, i, i * 300 + (i == 41 ? 1 : 0)));
    EXPECT_EQ(UnknownMacroQuestion(events),
              "This macro was not recorded here: it replays 42 mouse and keyboard events over "
              "12.3 seconds. Play it?");
    EXPECT_EQ(UnknownMacroQuestion({Key(kDesktopKeyPress, 9, 1949)}),
              "This macro was not recorded here: it replays 1 mouse and keyboard event over "
              "1.9 seconds. Play it?");
}

TEST(DesktopRecorder, AKnownFileIsKnownOnlyAsItWasWritten) {
    TempDir dir;
    const std::string path = dir / "m.wmc";
    const std::string other = dir / "o.wmc";
    // Both files hold the same 40 bytes, so equal contents alone must not make the second one
    // known.
    WriteFile(path, std::string(40, 'a'));
    WriteFile(other, std::string(40, 'a'));
    KnownMacroFiles known;
    known.Remember(path);
    EXPECT_TRUE(known.Knows(path));
    EXPECT_FALSE(known.Knows(other));
    EXPECT_FALSE(known.Knows(dir / "none.wmc"));
    // Rewritten since (a new file in its place): unknown again.
    ASSERT_EQ(::unlink(path.c_str()), 0);
    WriteFile(path, std::string(60, 'b'));
    EXPECT_FALSE(known.Knows(path));
}

}  // namespace
}  // namespace quodex::testing
