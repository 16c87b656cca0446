/*
 * Runs a private X server with a window manager and gives tests a client that makes windows on it
 * and reads back what the window manager did with them. X11Session starts Xvfb, learns its display
 * number, starts openbox there and uses an X11Client of its own to find out when windows are
 * really managed; a step that fails leaves its reason in failure_. X11Client sends its requests
 * over one xcb connection. Its records of windows and presses follow incoming events only when
 * Pump runs, which WaitFor does repeatedly.
 */
#include "x11_session.h"

#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTest>
#include <algorithm>
#include <cstring>
#include <poll.h>

namespace {

// Bounds each wait by itself, so a start that is slow at several steps can take longer in all.
constexpr int kStartMs = 10000;
constexpr int kAnswerMs = 5000;

} // namespace

// ---- session ---------------------------------------------------------------

X11Session::X11Session()
{
    if (StartServer())
        StartWindowManager();
}

X11Session::~X11Session()
{
    // The window manager is a client of the server, so it is stopped while its display still
    // exists.
    Stop(windowManager_);
    Stop(server_);
}

// Asks the process to end, and kills it if it is still running after three seconds. A null pointer
// is accepted, because a session that failed early has not created both processes.
void X11Session::Stop(std::unique_ptr<QProcess>& process)
{
    if (!process)
        return;
    process->terminate();
    if (!process->waitForFinished(3000)) {
        process->kill();
        process->waitForFinished(3000);
    }
    process.reset();
}

bool X11Session::StartServer()
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) {
        failure_ = QStringLiteral("Xvfb is not installed (scripts/deps.sh installs it)");
        return false;
    }
    server_ = std::make_unique<QProcess>();
    server_->setStandardErrorFile(QProcess::nullDevice());
    // Xvfb chooses a free display and writes its number to the given
    // descriptor, here its standard output.
    server_->start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                          QStringLiteral("0"), QStringLiteral("800x480x24"), QStringLiteral("-nolisten"),
                          QStringLiteral("tcp")});
    // The number can arrive in pieces, and only the newline proves it complete: "1" followed by
    // "2\n" must become display ":12", not ":1". A wait that times out, or a server that exits,
    // ends the loop without a newline.
    QByteArray number;
    while (!number.contains('\n') && server_->waitForReadyRead(kStartMs))
        number += server_->readAllStandardOutput();
    if (!number.contains('\n')) {
        failure_ = QStringLiteral("Xvfb did not start");
        return false;
    }
    display_ = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
    return true;
}

bool X11Session::StartWindowManager()
{
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (openbox.isEmpty()) {
        failure_ = QStringLiteral("openbox is not installed (scripts/deps.sh installs it)");
        return false;
    }
    // The window manager's settings and caches stay in the session's folder.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Only the child's environment gets the private display; the test process keeps its own
    // DISPLAY.
    environment.insert(QStringLiteral("DISPLAY"), display_);
    environment.insert(QStringLiteral("HOME"), home_.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.path() + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home_.path() + QStringLiteral("/cache"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home_.path() + QStringLiteral("/data"));
    windowManager_ = std::make_unique<QProcess>();
    windowManager_->setProcessEnvironment(environment);
    windowManager_->setStandardOutputFile(QProcess::nullDevice());
    windowManager_->setStandardErrorFile(QProcess::nullDevice());
    windowManager_->start(openbox, {QStringLiteral("--sm-disable")});
    if (!windowManager_->waitForStarted(kStartMs)) {
        failure_ = QStringLiteral("openbox did not start");
        return false;
    }
    // Ready once it announces itself on the root window.
    X11Client probe(display_);
    if (!probe.Connected()) {
        failure_ = QStringLiteral("the private display cannot be opened");
        return false;
    }
    const xcb_atom_t check = probe.Atom("_NET_SUPPORTING_WM_CHECK");
    // The atom exists even if openbox has not asked for it yet, since Atom creates missing names,
    // so polling can begin right after the process has started.
    if (!QTest::qWaitFor([&] { return probe.RootHasProperty(check); }, kStartMs)) {
        failure_ = QStringLiteral("openbox did not take over the display");
        return false;
    }
    // It announces itself before it has finished starting, and a window
    // mapped meanwhile may be missed: ready once a probe window is taken on
    // (a new probe each time one is missed) and let go again.
    constexpr int kProbeMs = 300;
    xcb_window_t taken = XCB_NONE;
    const auto managed = [&probe](xcb_window_t w) {
        const std::vector<xcb_window_t> clients = probe.ClientList();
        return std::find(clients.begin(), clients.end(), w) != clients.end();
    };
    // At most 10000 / 300 = 33 probes are tried, which keeps the whole search near kStartMs. A
    // missed probe is destroyed before the next is made, so none are left behind.
    for (int tries = 0; taken == XCB_NONE && tries < kStartMs / kProbeMs; ++tries) {
        const xcb_window_t w = probe.Create({.title = QStringLiteral("probe")});
        if (QTest::qWaitFor([&] { return managed(w); }, kProbeMs))
            taken = w;
        else
            probe.Destroy(w);
    }
    if (taken == XCB_NONE) {
        failure_ = QStringLiteral("openbox does not manage windows");
        return false;
    }
    // Waiting until the probe has left the client list keeps it from turning up in a list that a
    // test reads later.
    probe.Destroy(taken);
    if (!QTest::qWaitFor([&] { return !managed(taken); }, kStartMs)) {
        failure_ = QStringLiteral("openbox does not let windows go");
        return false;
    }
    return true;
}

// ---- client ----------------------------------------------------------------

X11Client::X11Client(const QString& display)
{
    const QByteArray name = display.toLatin1();
    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(name.constData(), &screenNumber);
    // xcb_connect returns an object even when it fails, and that object must still be released.
    // connection_ is not assigned in this case.
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return;
    }
    connection_ = c;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    // The display name selects the screen: ":5.1" gives screenNumber 1, so the iterator advances
    // once before the root is taken.
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    root_ = screens.data->root;
    // Kept as members because Create and Pump both compare or send them.
    wmProtocols_ = Atom("WM_PROTOCOLS");
    wmDelete_ = Atom("WM_DELETE_WINDOW");
}

X11Client::~X11Client()
{
    // The server destroys this client's remaining windows when the connection closes.
    if (connection_)
        xcb_disconnect(connection_);
}

// Makes a round trip to the server for every call. The 0 asks the server to create a name it does
// not know yet; an error yields XCB_NONE. xcb replies are allocated with malloc and belong to the
// caller, hence the free here and in the other methods.
xcb_atom_t X11Client::Atom(const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : XCB_NONE;
    free(reply);
    return atom;
}

namespace {

// _NET_WM_ICON's words: each size's width, height and ARGB pixels.
std::vector<quint32> IconWords(const std::vector<QImage>& icons)
{
    // The sizes follow one another without a separator, so width and height tell a reader where
    // the next begins. An image 2 wide and 1 high gives four words: 2, 1 and its two pixels. A
    // null image adds just 0 and 0.
    std::vector<quint32> words;
    for (const QImage& image : icons) {
        const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
        words.push_back(static_cast<quint32>(argb.width()));
        words.push_back(static_cast<quint32>(argb.height()));
        for (int y = 0; y < argb.height(); ++y) {
            for (int x = 0; x < argb.width(); ++x)
                words.push_back(argb.pixel(x, y));
        }
    }
    return words;
}

} // namespace

xcb_window_t X11Client::Create(const TestWindowSpec& spec)
{
    const xcb_window_t w = xcb_generate_id(connection_);
    const uint32_t events = XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, w, root_, 10, 10, 200, 120, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    // count is in units of format: bytes for 8, whole 32-bit words for 32.
    const auto set = [&](xcb_atom_t property, xcb_atom_t type, int format, const void* data, size_t count) {
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, w, property, type, static_cast<uint8_t>(format),
                            static_cast<uint32_t>(count), data);
    };
    if (!spec.title.isEmpty()) {
        const QByteArray utf8 = spec.title.toUtf8();
        set(Atom("_NET_WM_NAME"), Atom("UTF8_STRING"), 8, utf8.constData(), utf8.size());
        set(XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, utf8.constData(), utf8.size());
    }
    // Replaces the WM_NAME that the plain title may have set just above, while _NET_WM_NAME stays.
    // A spec with only a compound title therefore has no _NET_WM_NAME at all.
    if (!spec.compoundTitle.isEmpty())
        set(XCB_ATOM_WM_NAME, Atom("COMPOUND_TEXT"), 8, spec.compoundTitle.constData(), spec.compoundTitle.size());
    // WM_CLASS holds two strings, instance and class, each ended by a zero byte: "Editor" becomes
    // "editor", zero, "Editor", zero, 14 bytes in all.
    const QByteArray wmClass = spec.className.toLatin1().toLower() + '\0' + spec.className.toLatin1() + '\0';
    set(XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, wmClass.constData(), wmClass.size());
    if (!spec.windowType.isEmpty()) {
        const xcb_atom_t type = Atom(spec.windowType.toLatin1().constData());
        set(Atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, &type, 1);
    }
    // Announces that the window wants to be asked to close. The window manager's answer to that is
    // the client message that Pump handles.
    if (spec.takesDelete)
        set(wmProtocols_, XCB_ATOM_ATOM, 32, &wmDelete_, 1);
    const std::vector<quint32> icon = IconWords(spec.icons);
    if (!icon.empty())
        set(Atom("_NET_WM_ICON"), XCB_ATOM_CARDINAL, 32, icon.data(), icon.size());
    // Mapping comes after all properties, so that the window manager finds them complete when it
    // takes the window on.
    if (spec.mapped)
        xcb_map_window(connection_, w);
    // xcb only buffers requests; without the flush the window could stay unsent until some later
    // call. The id is returned without waiting for the server to confirm the window.
    xcb_flush(connection_);
    windows_.push_back(w);
    return w;
}

void X11Client::Map(xcb_window_t window)
{
    xcb_map_window(connection_, window);
    xcb_flush(connection_);
}

void X11Client::SetTitle(xcb_window_t window, const QString& title)
{
    const QByteArray utf8 = title.toUtf8();
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, Atom("_NET_WM_NAME"), Atom("UTF8_STRING"), 8,
                        static_cast<uint32_t>(utf8.size()), utf8.constData());
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        static_cast<uint32_t>(utf8.size()), utf8.constData());
    // The focus itself is of no interest. The server handles one connection's requests in order,
    // so once this reply is here the new title is in place and other clients can read it.
    free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
}

// An empty list leaves the property present with no words, whereas Create sets no icon property at
// all for one.
void X11Client::SetIcons(xcb_window_t window, const std::vector<QImage>& icons)
{
    const std::vector<quint32> words = IconWords(icons);
    SetProperty(window, Atom("_NET_WM_ICON"), XCB_ATOM_CARDINAL, words.data(), int(words.size()));
}

void X11Client::Unmap(xcb_window_t window)
{
    xcb_unmap_window(connection_, window);
    // ICCCM: a client withdraws a window with a synthetic unmap to the root.
    xcb_unmap_notify_event_t event{};
    event.response_type = XCB_UNMAP_NOTIFY;
    event.event = root_;
    event.window = window;
    // Sent to the root with both substructure masks, where a window manager listens. A window that
    // is already unmapped, such as a minimized one, causes no real unmap event, so this one is the
    // only sign of its withdrawal.
    xcb_send_event(connection_, 0, root_,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection_);
}

void X11Client::Destroy(xcb_window_t window)
{
    xcb_destroy_window(connection_, window);
    xcb_flush(connection_);
    windows_.erase(std::remove(windows_.begin(), windows_.end(), window), windows_.end());
}

void X11Client::SetProperty(xcb_window_t window, xcb_atom_t property, xcb_atom_t type, const quint32* words,
                            int count)
{
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, property, type, 32,
                        static_cast<uint32_t>(count), words);
    // Waits for a reply as SetTitle does, so the property is set on the server when the call
    // returns.
    free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
}

// Handles whatever events have arrived and returns without blocking. Events other than close
// requests and right button presses are dropped.
void X11Client::Pump()
{
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        // The top bit marks events sent by another client. A close request is such an event: its
        // type 33 arrives as 161, and the mask brings it back to 33.
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CLIENT_MESSAGE) {
            const auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
            if (message->type == wmProtocols_ && message->data.data32[0] == wmDelete_) {
                // Plays the part of an application that closes when asked, and forgets the window
                // so that Exists turns false.
                xcb_destroy_window(connection_, message->window);
                windows_.erase(std::remove(windows_.begin(), windows_.end(), message->window), windows_.end());
                xcb_flush(connection_);
            }
        } else if (type == XCB_BUTTON_PRESS) {
            const auto* press = reinterpret_cast<xcb_button_press_event_t*>(event);
            if (press->detail == 3) {
                // Each window has one entry, made at its first right press with count 1 and raised
                // by later ones.
                auto it = std::find_if(presses_.begin(), presses_.end(),
                                       [&](const auto& p) { return p.first == press->event; });
                if (it == presses_.end())
                    presses_.push_back({press->event, 1});
                else
                    ++it->second;
            }
        }
        free(event);
    }
}

bool X11Client::WaitFor(const std::function<bool()>& condition)
{
    const int fd = xcb_get_file_descriptor(connection_);
    return QTest::qWaitFor(
        [&] {
            // Wait on the connection itself, a little at a time.
            pollfd ready{fd, POLLIN, 0};
            // Pump runs even when poll times out, because xcb may have queued events while it was
            // reading a reply. Those no longer make the descriptor readable and would otherwise go
            // unseen.
            poll(&ready, 1, 5);
            Pump();
            return condition();
        },
        kAnswerMs);
}

// Answers from this client's own record, not from the server. An unmapped window still exists, and
// one closed by the window manager disappears only once Pump has handled the request.
bool X11Client::Exists(xcb_window_t window) const
{
    return std::find(windows_.begin(), windows_.end(), window) != windows_.end();
}

std::vector<quint32> X11Client::Words(xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    std::vector<quint32> words;
    // Reads at most 1024 words; the rest of a longer property is not fetched. A missing property,
    // or one of another type, gives an empty result.
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, property, type, 0, 1024), nullptr);
    if (reply && reply->format == 32) {
        const auto* data = static_cast<const quint32*>(xcb_get_property_value(reply));
        // The length is in bytes, so 12 bytes are three words.
        words.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    free(reply);
    return words;
}

bool X11Client::RootHasProperty(xcb_atom_t property)
{
    // One word is enough to ask for, since only the type is looked at: the server answers with
    // type none if the property is missing.
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, root_, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1), nullptr);
    const bool has = reply && reply->type != XCB_NONE;
    free(reply);
    return has;
}

bool X11Client::IsViewable(xcb_window_t window)
{
    xcb_get_window_attributes_reply_t* reply =
        xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, window), nullptr);
    // Viewable requires every ancestor to be mapped too, so a mapped window inside an unmapped
    // frame counts as not viewable. A window that is gone gives no reply and false.
    const bool viewable = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    free(reply);
    return viewable;
}

std::vector<xcb_window_t> X11Client::ClientList()
{
    // The window manager keeps this list on the root, so it covers other clients' windows as well
    // as this one's.
    const std::vector<quint32> words = Words(root_, Atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW);
    return std::vector<xcb_window_t>(words.begin(), words.end());
}

xcb_window_t X11Client::ActiveWindow()
{
    const std::vector<quint32> words = Words(root_, Atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW);
    // A missing property and a stored zero both come out as XCB_NONE.
    return words.empty() ? XCB_NONE : words[0];
}

std::vector<xcb_atom_t> X11Client::WmState(xcb_window_t window)
{
    const std::vector<quint32> words = Words(window, Atom("_NET_WM_STATE"), XCB_ATOM_ATOM);
    return std::vector<xcb_atom_t>(words.begin(), words.end());
}

// Counts only presses that Pump has already taken in, so a test should let WaitFor poll this
// rather than read it once right after a click. A window without any has no entry and gives 0.
int X11Client::RightButtonPresses(xcb_window_t window) const
{
    for (const auto& [w, count] : presses_) {
        if (w == window)
            return count;
    }
    return 0;
}
