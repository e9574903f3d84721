#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "macros/desktop_recorder.h"
#include "macros/x11_desktop_input.h"

namespace quodex::gui {

// The program's one recorder and player of desktop macros: the core's event buffer, filled
// from and replayed on the X desktop. Every window with Window Macros shares it, so only one
// recording or playback runs at a time in the whole program.
//
// Playback replays each event at its offset from the start of playback, on a timer, so the
// window stays live meanwhile. X has no system key that cancels a playback, so the real
// keyboard's Escape does: the desktop is watched while it plays, and Escape presses the macro
// makes itself are counted off.
class DesktopJournal : public QObject {
    Q_OBJECT
  public:
    // The one journal, made on first use as a child of the application.
    static DesktopJournal& Instance();
    ~DesktopJournal() override;

    bool Busy() const { return recorder_.Busy(); }
    // False when busy or when the desktop cannot be recorded (no X display, no RECORD).
    bool StartRecording();
    // DesktopRecorder::StopRecording over the desktop's events; a file written is known.
    int StopRecording(const std::string& path);
    // False when busy, when there is no event or the desktop cannot be played on. finished
    // runs when playback ends, at its end or by Escape, unless receiver is gone by then.
    bool StartPlayback(std::vector<DesktopEvent> events, QObject* receiver,
                       std::function<void()> finished);
    // Ends playback now, as its end does.
    void StopPlayback();

    // The macro files recorded or saved in this run, which play without a question.
    KnownMacroFiles& Known() { return known_; }

  private:
    explicit DesktopJournal(QObject* parent);
    void PlayDue();
    void WatchWhilePlaying(const DesktopEvent& event);

    DesktopRecorder recorder_;
    X11DesktopInput input_;
    KnownMacroFiles known_;
    QTimer timer_;
    QElapsedTimer sinceStart_;
    std::uint32_t escape_ = 0;
    int injectedEscapes_ = 0;
    // Counts the playbacks started, to tell them apart.
    unsigned playbacks_ = 0;
    QPointer<QObject> receiver_;
    std::function<void()> finished_;
};

}  // namespace quodex::gui
