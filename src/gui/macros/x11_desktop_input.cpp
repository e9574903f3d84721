#include "macros/x11_desktop_input.h"

#include <poll.h>

#include <QElapsedTimer>
#include <QMetaObject>
#include <QSocketNotifier>
#include <algorithm>
#include <cstring>
#include <vector>

// Xlib last: its macros (None, Status, Bool, KeyPress, ...) would break the headers above.
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/record.h>
#include <X11/keysym.h>

namespace quodex::gui {

// The control connection creates the Record context and sends XTest's events; the data
// connection is given over to the context's stream of intercepted events, as the Record
// extension requires of an enabled context.
struct X11Connection {
    X11Connection() = default;
    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;
    ~X11Connection() {
        if (data)
            XCloseDisplay(data);
        if (control)
            XCloseDisplay(control);
    }

    Display* control = nullptr;
    Display* data = nullptr;
    XRecordContext context = 0;
    bool started = false;
    bool ended = false;
    std::uint32_t startTime = 0;
    int minKeyCode = 8;
    int maxKeyCode = 255;
    int buttons = 0;
    std::vector<DesktopEvent> pending;
};

namespace {

// Xlib's default handler ends the program on any protocol error. A server that refuses a Record
// context or a fake event must not take the editor down: the calls here check their results.
int IgnoreProtocolError(Display*, XErrorEvent*) {
    return 0;
}

// How long starting or stopping waits for the server before giving up on it.
constexpr qint64 kServerWaitMs = 2000;

std::uint32_t Coordinate(INT16 value) {
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(value));
}

int CoordinateOf(std::uint32_t stored) {
    return static_cast<std::int32_t>(stored);
}

std::optional<DesktopEvent> EventOf(const xEvent& e) {
    const auto type = static_cast<std::uint32_t>(e.u.u.type & 0x7F);
    const auto& p = e.u.keyButtonPointer;
    switch (type) {
        case KeyPress:
        case KeyRelease:
            return DesktopEvent{type, e.u.u.detail, p.state, p.time, p.event};
        case ButtonPress:
        case ButtonRelease:
            return DesktopEvent{DesktopButtonMessage(type, e.u.u.detail), Coordinate(p.rootX),
                                Coordinate(p.rootY), p.time, p.event};
        case MotionNotify:
            return DesktopEvent{kDesktopMotion, Coordinate(p.rootX), Coordinate(p.rootY), p.time,
                                p.event};
        default:
            return std::nullopt;
    }
}

// Called inside XRecordProcessReplies: only notes what came, for the window to handle after.
void Intercepted(XPointer closure, XRecordInterceptData* data) {
    auto* x = reinterpret_cast<X11Connection*>(closure);
    switch (data->category) {
        case XRecordStartOfData:
            x->started = true;
            x->startTime = static_cast<std::uint32_t>(data->server_time);
            break;
        case XRecordEndOfData:
            x->ended = true;
            break;
        case XRecordFromServer:
            if (data->data && data->data_len * 4 >= sizeof(xEvent)) {
                xEvent event;
                std::memcpy(&event, data->data, sizeof event);
                if (std::optional<DesktopEvent> e = EventOf(event))
                    x->pending.push_back(*e);
            }
            break;
        default:
            break;
    }
    XRecordFreeData(data);
}

// Reads the data connection until flag is set or the server kept us waiting too long.
bool Await(X11Connection& x, const bool& flag) {
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        XRecordProcessReplies(x.data);
        if (flag)
            return true;
        const qint64 left = kServerWaitMs - clock.elapsed();
        if (left <= 0)
            return false;
        pollfd readable{ConnectionNumber(x.data), POLLIN, 0};
        (void)::poll(&readable, 1, static_cast<int>(std::min<qint64>(left, 50)));
    }
}

// Disables and frees the context, after the server's last intercepted events were read: a data
// connection closed before its end of data leaves the server writing to it.
void EndContext(X11Connection& x) {
    XRecordDisableContext(x.control, x.context);
    XSync(x.control, False);
    Await(x, x.ended);
    XRecordFreeContext(x.control, x.context);
    XSync(x.control, False);
    x.context = 0;
}

}  // namespace

X11DesktopInput::X11DesktopInput(QObject* parent) : QObject(parent) {}

X11DesktopInput::~X11DesktopInput() {
    Close();
}

bool X11DesktopInput::Open() {
    if (x_)
        return true;
    XSetErrorHandler(IgnoreProtocolError);
    auto x = std::make_unique<X11Connection>();
    x->control = XOpenDisplay(nullptr);
    if (!x->control)
        return false;
    x->data = XOpenDisplay(nullptr);
    int major = 0;
    int minor = 0;
    int eventBase = 0;
    int errorBase = 0;
    if (!x->data || !XRecordQueryVersion(x->control, &major, &minor) ||
        !XTestQueryExtension(x->control, &eventBase, &errorBase, &major, &minor))
        return false;
    XDisplayKeycodes(x->control, &x->minKeyCode, &x->maxKeyCode);
    unsigned char map[256];
    x->buttons = XGetPointerMapping(x->control, map, static_cast<int>(sizeof map));
    x_ = std::move(x);
    return true;
}

void X11DesktopInput::Close() {
    StopWatching();
    x_.reset();
}

std::optional<std::uint32_t> X11DesktopInput::StartWatching(
    std::function<void(const DesktopEvent&)> onEvent) {
    if (!x_ || x_->context)
        return std::nullopt;
    XRecordClientSpec clients = XRecordAllClients;
    XRecordRange* range = XRecordAllocRange();
    if (!range)
        return std::nullopt;
    range->device_events.first = KeyPress;
    range->device_events.last = MotionNotify;
    x_->context = XRecordCreateContext(x_->control, XRecordFromServerTime, &clients, 1, &range, 1);
    XFree(range);
    if (!x_->context)
        return std::nullopt;
    XSync(x_->control, False);
    x_->started = false;
    x_->ended = false;
    x_->pending.clear();
    if (!XRecordEnableContextAsync(x_->data, x_->context, Intercepted,
                                   reinterpret_cast<XPointer>(x_.get()))) {
        XRecordFreeContext(x_->control, x_->context);
        x_->context = 0;
        return std::nullopt;
    }
    XFlush(x_->data);
    // Only once the server has begun is an event sure to be caught.
    if (!Await(*x_, x_->started)) {
        EndContext(*x_);
        x_->pending.clear();
        return std::nullopt;
    }
    onEvent_ = std::move(onEvent);
    watching_ = true;
    notifier_ = new QSocketNotifier(ConnectionNumber(x_->data), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &X11DesktopInput::ReadReplies);
    // What came with the start was read already, so the socket will not tell of it.
    if (!x_->pending.empty())
        QMetaObject::invokeMethod(this, &X11DesktopInput::Deliver, Qt::QueuedConnection);
    return x_->startTime;
}

void X11DesktopInput::StopWatching() {
    if (notifier_) {
        notifier_->setEnabled(false);
        notifier_->deleteLater();
        notifier_ = nullptr;
    }
    if (!x_ || !x_->context)
        return;
    EndContext(*x_);
    Deliver();
    watching_ = false;
    onEvent_ = nullptr;
}

void X11DesktopInput::ReadReplies() {
    if (!x_ || !watching_)
        return;
    XRecordProcessReplies(x_->data);
    Deliver();
}

void X11DesktopInput::Deliver() {
    if (!x_)
        return;
    const std::vector<DesktopEvent> events = std::move(x_->pending);
    x_->pending.clear();
    // The receiver may stop watching as it goes: it is kept alive here until the end.
    const std::function<void(const DesktopEvent&)> deliver = onEvent_;
    for (const DesktopEvent& e : events) {
        if (!watching_ || !deliver)
            break;
        deliver(e);
    }
}

void X11DesktopInput::Inject(const DesktopEvent& event) {
    if (!x_)
        return;
    Display* display = x_->control;
    const std::uint32_t type = DesktopTypeOf(event);
    switch (type) {
        case KeyPress:
        case KeyRelease:
            if (event.paramL < static_cast<std::uint32_t>(x_->minKeyCode) ||
                event.paramL > static_cast<std::uint32_t>(x_->maxKeyCode))
                return;
            XTestFakeKeyEvent(display, event.paramL, type == KeyPress ? True : False, CurrentTime);
            return;
        case ButtonPress:
        case ButtonRelease: {
            const std::uint32_t button = DesktopButtonOf(event);
            if (button < 1 || button > static_cast<std::uint32_t>(x_->buttons))
                return;
            // A press lands where it was made, even when the motion before it was not kept.
            if (type == ButtonPress)
                XTestFakeMotionEvent(display, -1, CoordinateOf(event.paramL),
                                     CoordinateOf(event.paramH), CurrentTime);
            XTestFakeButtonEvent(display, button, type == ButtonPress ? True : False, CurrentTime);
            return;
        }
        case MotionNotify:
            XTestFakeMotionEvent(display, -1, CoordinateOf(event.paramL),
                                 CoordinateOf(event.paramH), CurrentTime);
            return;
        default:
            return;
    }
}

void X11DesktopInput::Flush() {
    if (x_)
        XFlush(x_->control);
}

std::uint32_t X11DesktopInput::EscapeKeyCode() const {
    return x_ ? XKeysymToKeycode(x_->control, XK_Escape) : 0;
}

}  // namespace quodex::gui
