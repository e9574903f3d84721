#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "macros/desktop_macro_file.h"

class QSocketNotifier;

namespace quodex::gui {

struct X11Connection;

// The mouse and keyboard of the whole X desktop: watched with the Record extension and made
// with XTest, over connections of its own to the display DISPLAY names (Qt's connection is
// never touched). Xlib stays inside the .cpp: its macros (None, Status, KeyPress, ...) clash
// with Qt and with our own names.
class X11DesktopInput : public QObject {
    Q_OBJECT
  public:
    explicit X11DesktopInput(QObject* parent = nullptr);
    ~X11DesktopInput() override;

    // Connects to the display; false when there is none (no DISPLAY, Wayland without X) or
    // it lacks the RECORD or XTEST extension.
    bool Open();
    // Stops watching and disconnects.
    void Close();
    bool IsOpen() const { return x_ != nullptr; }

    // Starts handing every key, button and motion event of the desktop, from every client,
    // to onEvent, its time on the server's millisecond clock; the events arrive as the window
    // gets to them, never from inside Xlib. Waits until the server has begun and answers its
    // time then; nullopt when the server refused.
    std::optional<std::uint32_t> StartWatching(std::function<void(const DesktopEvent&)> onEvent);
    // Stops watching; the events the server caught before are handed on first.
    void StopWatching();

    // Makes event happen on the desktop now (sent at the next Flush). An event this display
    // cannot make (a key code or button it does not have, an unknown type) is skipped: X would
    // end the program over it.
    void Inject(const DesktopEvent& event);
    void Flush();
    // The key code of Escape on this display's keyboard (0 when it has none).
    std::uint32_t EscapeKeyCode() const;

  private:
    void ReadReplies();
    void Deliver();

    std::unique_ptr<X11Connection> x_;
    QSocketNotifier* notifier_ = nullptr;
    std::function<void(const DesktopEvent&)> onEvent_;
    bool watching_ = false;
};

}  // namespace quodex::gui
