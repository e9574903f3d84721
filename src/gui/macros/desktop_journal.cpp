#include "macros/desktop_journal.h"

#include <QCoreApplication>
#include <algorithm>
#include <utility>

namespace quodex::gui {

DesktopJournal& DesktopJournal::Instance() {
    static QPointer<DesktopJournal> journal;
    if (!journal)
        journal = new DesktopJournal(QCoreApplication::instance());
    return *journal;
}

DesktopJournal::DesktopJournal(QObject* parent) : QObject(parent) {
    setObjectName("desktopJournal");
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &DesktopJournal::PlayDue);
}

DesktopJournal::~DesktopJournal() {
    // Nothing may stay held down when the program ends mid-playback.
    finished_ = nullptr;
    StopPlayback();
    input_.Close();
}

bool DesktopJournal::StartRecording() {
    if (recorder_.Busy() || !input_.Open())
        return false;
    const std::optional<std::uint32_t> start =
        input_.StartWatching([this](const DesktopEvent& event) { recorder_.Record(event); });
    if (!start) {
        input_.Close();
        return false;
    }
    return recorder_.StartRecording(*start);
}

int DesktopJournal::StopRecording(const std::string& path) {
    if (!recorder_.Recording())
        return DesktopRecorder::kNotRecording;
    // The events the server caught up to now still go into the recording.
    input_.StopWatching();
    input_.Close();
    const int written = recorder_.StopRecording(path);
    if (written > 0)
        known_.Remember(path);
    return written;
}

bool DesktopJournal::StartPlayback(std::vector<DesktopEvent> events, QObject* receiver,
                                   std::function<void()> finished) {
    if (recorder_.Busy() || events.empty() || !input_.Open())
        return false;
    escape_ = input_.EscapeKeyCode();
    injectedEscapes_ = 0;
    // Escape is the only way out, so a playback that cannot watch for it does not start.
    if (!input_.StartWatching([this](const DesktopEvent& event) { WatchWhilePlaying(event); })) {
        input_.Close();
        return false;
    }
    recorder_.StartPlayback(std::move(events));
    ++playbacks_;
    receiver_ = receiver;
    finished_ = std::move(finished);
    sinceStart_.start();
    // From the event loop, so that finished never runs before this answers.
    timer_.start(0);
    return true;
}

void DesktopJournal::PlayDue() {
    while (const DesktopEvent* event = recorder_.Current()) {
        const qint64 wait = static_cast<qint64>(event->time) - sinceStart_.elapsed();
        if (wait > 0) {
            input_.Flush();
            timer_.start(static_cast<int>(std::min<qint64>(wait, 24 * 3600 * 1000)));
            return;
        }
        if (DesktopTypeOf(*event) == kDesktopKeyPress && event->paramL == escape_)
            ++injectedEscapes_;
        input_.Inject(*event);
        if (!recorder_.Advance())
            break;
    }
    StopPlayback();
}

void DesktopJournal::WatchWhilePlaying(const DesktopEvent& event) {
    if (!recorder_.Playing() || DesktopTypeOf(event) != kDesktopKeyPress || event.paramL != escape_)
        return;
    if (injectedEscapes_ > 0) {
        --injectedEscapes_;
        return;
    }
    // Not from inside the delivery of the desktop's events: stopping ends their watch. By then
    // this playback may have ended and another begun, which the Escape was not meant for.
    QMetaObject::invokeMethod(
        this,
        [this, playback = playbacks_] {
            if (playback == playbacks_)
                StopPlayback();
        },
        Qt::QueuedConnection);
}

void DesktopJournal::StopPlayback() {
    if (!recorder_.Playing())
        return;
    timer_.stop();
    for (const DesktopEvent& release : recorder_.EndPlayback())
        input_.Inject(release);
    input_.Flush();
    input_.Close();
    const std::function<void()> finished = std::exchange(finished_, nullptr);
    if (finished && receiver_)
        finished();
    receiver_ = nullptr;
}

}  // namespace quodex::gui
