// The window list of an X11 display through EWMH: the window manager's
// client list, names, classes, types and icons read as window properties,
// and activation, closing and the "above" state asked of the window manager
// by client messages. Property values come from other programs, so every
// length is checked before it is used.
//
// What the lists of many windows read of a window is kept until the window
// tells of a change: the list selects the property and structure events of
// every window it has read, on its own connection, and a refresh asks again
// only about the windows whose events came.

#include "platform/WindowList.h"

#include "platform/CompoundText.h"
#include "platform/SharedLibrary.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <unordered_map>

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

namespace platform {

namespace {

// The functions of libxcb-ewmh this file calls. The library is opened when
// the first window list is, not at every start.
#define VORNDEK_EWMH_FUNCTIONS(F) \
    F(xcb_ewmh_init_atoms) \
    F(xcb_ewmh_init_atoms_replies) \
    F(xcb_ewmh_request_change_active_window) \
    F(xcb_ewmh_request_change_wm_state) \
    F(xcb_ewmh_request_close_window)

struct EwmhFunctions {
    VORNDEK_EWMH_FUNCTIONS(VORNDEK_LIBRARY_MEMBER)
    bool ready = false;
};

// Without the library no X11 window list opens.
const EwmhFunctions& Ewmh()
{
    return BindOnce<EwmhFunctions>("libxcb-ewmh.so.2", "no X11 window list", [](SharedLibrary& library, EwmhFunctions& f) {
        bool all = true;
        VORNDEK_EWMH_FUNCTIONS(VORNDEK_LIBRARY_BIND)
        return all;
    });
}

// ICCCM WM_STATE values.
constexpr quint32 kWithdrawnState = 0;
// At most this many bytes of a property are read (a 256 x 256 icon and its
// smaller sizes fit).
constexpr quint32 kMaxPropertyWords = 512 * 1024 / 4;

struct PropertyData {
    xcb_atom_t type = XCB_NONE;
    int format = 0;
    QByteArray bytes;
    bool present = false;

    std::vector<quint32> Words() const
    {
        std::vector<quint32> words;
        if (format != 32)
            return words;
        words.resize(static_cast<size_t>(bytes.size()) / 4);
        if (!words.empty())
            std::memcpy(words.data(), bytes.constData(), words.size() * 4);
        return words;
    }
};

bool Contains(const std::vector<quint32>& words, quint32 word)
{
    return std::find(words.begin(), words.end(), word) != words.end();
}

// A managed window carries WM_STATE: normal and iconic (minimised) both
// count as shown. nullopt without it: then the window must be mapped and
// viewable.
std::optional<bool> ShownByState(const PropertyData& state)
{
    const std::vector<quint32> words = state.Words();
    if (words.empty())
        return std::nullopt;
    return words[0] != kWithdrawnState;
}

// The title in _NET_WM_NAME; nullopt when the window gives none there.
std::optional<QString> TitleByName(const PropertyData& name)
{
    if (name.present && name.format == 8)
        return QString::fromUtf8(name.bytes);
    return std::nullopt;
}

// WM_CLASS holds the instance name and the class name, each ending in NUL.
QString ClassByProperty(const PropertyData& wmClass)
{
    if (wmClass.format != 8)
        return QString();
    const QList<QByteArray> parts = wmClass.bytes.split('\0');
    return parts.size() >= 2 ? QString::fromLatin1(parts[1]) : QString();
}

// _NET_WM_ICON: width, height, then width x height ARGB words, for one or
// more sizes. Takes the smallest at least as large as wanted, else the
// largest, at size x size pixels.
QImage IconByProperty(const std::vector<quint32>& words, int size)
{
    size_t best = 0;
    quint64 bestWidth = 0;
    quint64 bestHeight = 0;
    const auto fits = [size](quint64 width, quint64 height) {
        return width >= quint64(size) && height >= quint64(size);
    };
    for (size_t at = 0; at + 2 <= words.size();) {
        const quint64 width = words[at];
        const quint64 height = words[at + 1];
        const quint64 pixels = width * height;
        if (width == 0 || height == 0 || pixels > words.size() - at - 2)
            break; // a torn or lying entry ends the list
        const quint64 bestPixels = bestWidth * bestHeight;
        bool better = bestWidth == 0;
        if (!better && fits(width, height) != fits(bestWidth, bestHeight))
            better = fits(width, height);
        else if (!better)
            better = fits(width, height) ? pixels < bestPixels : pixels > bestPixels;
        if (better) {
            best = at;
            bestWidth = width;
            bestHeight = height;
        }
        at += 2 + pixels;
    }
    if (bestWidth == 0)
        return QImage();
    QImage image(static_cast<int>(bestWidth), static_cast<int>(bestHeight), QImage::Format_ARGB32);
    const quint32* pixel = words.data() + best + 2;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = *pixel++;
    }
    if (image.size() == QSize(size, size))
        return image;
    return image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Many windows are asked about in batches of this many: every question of
// a batch is sent before the first answer is awaited, and the answers of
// one batch at most are held at once (a property may be 512 KiB).
constexpr size_t kWindowsPerBatch = 32;

void InBatches(size_t count, const std::function<void(size_t begin, size_t end)>& batch)
{
    for (size_t begin = 0; begin < count; begin += kWindowsPerBatch)
        batch(begin, std::min(count, begin + kWindowsPerBatch));
}

class WindowListX11 : public WindowList {
public:
    WindowListX11(xcb_connection_t* connection, int screenNumber);
    ~WindowListX11() override;
    bool Init();

    std::vector<WindowId> TopLevelWindows() override;
    bool IsVisible(WindowId window) override;
    QString Title(WindowId window) override;
    QString ClassName(WindowId window) override;
    bool IsDesktop(WindowId window) override;
    QImage Icon(WindowId window, int size) override;
    std::vector<WindowFacts> Facts(const std::vector<WindowId>& windows) override;
    std::vector<QImage> Icons(const std::vector<WindowId>& windows, int size) override;
    bool Activate(WindowId window) override;
    bool Close(WindowId window) override;
    bool SetAlwaysOnTop(WindowId window, bool onTop) override;
    WindowId FindTaskBar() override;
    bool ShowAndRaise(WindowId window) override;
    bool SendRightButtonDown(WindowId window) override;

private:
    PropertyData Property(xcb_window_t window, xcb_atom_t property, xcb_atom_t type = XCB_GET_PROPERTY_TYPE_ANY);
    xcb_get_property_cookie_t AskProperty(xcb_window_t window, xcb_atom_t property,
                                          xcb_atom_t type = XCB_GET_PROPERTY_TYPE_ANY);
    PropertyData PropertyReply(xcb_get_property_cookie_t cookie, xcb_atom_t type = XCB_GET_PROPERTY_TYPE_ANY);
    QString TitleByLegacyName(const PropertyData& legacy) const;
    bool ViewableReply(xcb_get_window_attributes_cookie_t cookie);
    xcb_atom_t Atom(const char* name);
    bool HasType(xcb_window_t window, xcb_atom_t type);
    bool IsViewable(xcb_window_t window);
    bool BypassesManager(xcb_window_t window);
    bool Supports(xcb_atom_t hint);
    std::vector<xcb_window_t> Children(xcb_window_t parent);
    std::vector<WindowId> TaskBarCandidates();
    bool Exists(xcb_window_t window);
    bool Sent(xcb_void_cookie_t cookie);

    // What was last read of a window, until its events say it changed.
    struct Known {
        std::optional<WindowFacts> facts;
        std::optional<QImage> icon;
        int iconSize = 0;
    };
    Known& Watch(xcb_window_t window);
    void Forget(xcb_window_t window);
    void ForgetAllBut(const std::vector<WindowId>& windows);
    void TakeChanges(bool waitForServer);
    void TakeChange(const xcb_generic_event_t& event);
    bool ReadsFacts(xcb_atom_t property) const;
    void AskFacts(const std::vector<WindowId>& windows, std::vector<WindowFacts>& facts);

    xcb_connection_t* connection_;
    int screenNumber_;
    xcb_ewmh_connection_t ewmh_{};
    bool ewmhReady_ = false;
    xcb_window_t root_ = XCB_NONE;
    xcb_atom_t wmState_ = XCB_NONE;
    xcb_atom_t wmProtocols_ = XCB_NONE;
    xcb_atom_t wmDeleteWindow_ = XCB_NONE;
    xcb_atom_t compoundText_ = XCB_NONE;
    std::unordered_map<xcb_window_t, Known> known_;
    // Takes the windows' events as they come, so that they never pile up
    // while no list is asked for (the task manager may stay closed for days).
    std::unique_ptr<QSocketNotifier> events_;
};

WindowListX11::WindowListX11(xcb_connection_t* connection, int screenNumber)
    : connection_(connection), screenNumber_(screenNumber)
{
}

WindowListX11::~WindowListX11()
{
    events_.reset(); // before its socket closes
    if (ewmhReady_)
        xcb_ewmh_connection_wipe(&ewmh_);
    xcb_disconnect(connection_);
}

bool WindowListX11::Init()
{
    xcb_intern_atom_cookie_t* cookies = Ewmh().xcb_ewmh_init_atoms(connection_, &ewmh_);
    if (!cookies || !Ewmh().xcb_ewmh_init_atoms_replies(&ewmh_, cookies, nullptr))
        return false;
    ewmhReady_ = true;
    if (screenNumber_ < 0 || screenNumber_ >= ewmh_.nb_screens)
        return false;
    root_ = ewmh_.screens[screenNumber_]->root;
    wmState_ = Atom("WM_STATE");
    wmProtocols_ = Atom("WM_PROTOCOLS");
    wmDeleteWindow_ = Atom("WM_DELETE_WINDOW");
    compoundText_ = Atom("COMPOUND_TEXT");
    if (QCoreApplication::instance()) {
        events_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(connection_), QSocketNotifier::Read);
        QObject::connect(events_.get(), &QSocketNotifier::activated, events_.get(), [this] {
            TakeChanges(false);
            // A display that has gone keeps its socket readable for ever.
            if (xcb_connection_has_error(connection_))
                events_->setEnabled(false);
        });
    }
    return true;
}

xcb_atom_t WindowListX11::Atom(const char* name)
{
    const auto cookie = xcb_intern_atom(connection_, 0, static_cast<uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection_, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : XCB_NONE;
    free(reply);
    return atom;
}

xcb_get_property_cookie_t WindowListX11::AskProperty(xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    return xcb_get_property(connection_, 0, window, property, type, 0, kMaxPropertyWords);
}

PropertyData WindowListX11::Property(xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    return PropertyReply(AskProperty(window, property, type), type);
}

PropertyData WindowListX11::PropertyReply(xcb_get_property_cookie_t cookie, xcb_atom_t type)
{
    PropertyData data;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection_, cookie, nullptr);
    if (!reply)
        return data;
    // A property of another type than the one asked for counts as missing.
    if (reply->type != XCB_NONE && (type == XCB_GET_PROPERTY_TYPE_ANY || reply->type == type)) {
        data.present = true;
        data.type = reply->type;
        data.format = reply->format;
        const int length = xcb_get_property_value_length(reply);
        if (length > 0)
            data.bytes = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)), length);
    }
    free(reply);
    return data;
}

bool WindowListX11::Exists(xcb_window_t window)
{
    xcb_get_window_attributes_reply_t* reply =
        xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, window), nullptr);
    const bool exists = reply != nullptr;
    free(reply);
    return exists;
}

bool WindowListX11::Sent(xcb_void_cookie_t)
{
    return xcb_flush(connection_) > 0;
}

std::vector<xcb_window_t> WindowListX11::Children(xcb_window_t parent)
{
    std::vector<xcb_window_t> children;
    xcb_query_tree_reply_t* reply = xcb_query_tree_reply(connection_, xcb_query_tree(connection_, parent), nullptr);
    if (!reply)
        return children;
    const xcb_window_t* first = xcb_query_tree_children(reply);
    children.assign(first, first + xcb_query_tree_children_length(reply));
    free(reply);
    return children;
}

std::vector<WindowId> WindowListX11::TopLevelWindows()
{
    // The window manager's list of the windows it manages; without a window
    // manager, the children of the root window.
    std::vector<WindowId> ids;
    const PropertyData clients = Property(root_, ewmh_._NET_CLIENT_LIST, XCB_ATOM_WINDOW);
    if (clients.present) {
        for (quint32 w : clients.Words())
            ids.push_back(w);
        // What was read of a window the manager let go of is not kept.
        ForgetAllBut(ids);
        return ids;
    }
    for (xcb_window_t w : Children(root_))
        ids.push_back(w);
    return ids;
}

bool WindowListX11::BypassesManager(xcb_window_t window)
{
    xcb_get_window_attributes_reply_t* reply =
        xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, window), nullptr);
    const bool bypasses = !reply || reply->override_redirect;
    free(reply);
    return bypasses;
}

bool WindowListX11::ViewableReply(xcb_get_window_attributes_cookie_t cookie)
{
    xcb_get_window_attributes_reply_t* reply = xcb_get_window_attributes_reply(connection_, cookie, nullptr);
    const bool viewable = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    free(reply);
    return viewable;
}

bool WindowListX11::IsViewable(xcb_window_t window)
{
    return ViewableReply(xcb_get_window_attributes(connection_, window));
}

bool WindowListX11::IsVisible(WindowId window)
{
    const auto w = static_cast<xcb_window_t>(window);
    if (const std::optional<bool> shown = ShownByState(Property(w, wmState_, wmState_)))
        return *shown;
    return IsViewable(w);
}

QString WindowListX11::TitleByLegacyName(const PropertyData& legacy) const
{
    if (!legacy.present || legacy.format != 8)
        return QString();
    if (legacy.type == ewmh_.UTF8_STRING)
        return QString::fromUtf8(legacy.bytes);
    // Older programs (xterm among them) give a title beyond Latin-1 as
    // compound text.
    if (legacy.type == compoundText_)
        return DecodeCompoundText(legacy.bytes);
    return QString::fromLatin1(legacy.bytes);
}

QString WindowListX11::Title(WindowId window)
{
    const auto w = static_cast<xcb_window_t>(window);
    if (const std::optional<QString> title = TitleByName(Property(w, ewmh_._NET_WM_NAME, ewmh_.UTF8_STRING)))
        return *title;
    return TitleByLegacyName(Property(w, XCB_ATOM_WM_NAME));
}

QString WindowListX11::ClassName(WindowId window)
{
    return ClassByProperty(Property(static_cast<xcb_window_t>(window), XCB_ATOM_WM_CLASS, XCB_ATOM_STRING));
}

bool WindowListX11::HasType(xcb_window_t window, xcb_atom_t type)
{
    return Contains(Property(window, ewmh_._NET_WM_WINDOW_TYPE, XCB_ATOM_ATOM).Words(), type);
}

bool WindowListX11::IsDesktop(WindowId window)
{
    return ClassName(window) == QLatin1String(kDesktopClass)
        || HasType(static_cast<xcb_window_t>(window), ewmh_._NET_WM_WINDOW_TYPE_DESKTOP);
}

QImage WindowListX11::Icon(WindowId window, int size)
{
    return IconByProperty(Property(static_cast<xcb_window_t>(window), ewmh_._NET_WM_ICON, XCB_ATOM_CARDINAL).Words(),
                          size);
}

WindowListX11::Known& WindowListX11::Watch(xcb_window_t window)
{
    const auto [at, added] = known_.try_emplace(window);
    if (added) {
        // Selected before the window's properties are asked for: a change
        // after the answer was made always comes as an event.
        const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, window, XCB_CW_EVENT_MASK, &events);
    }
    return at->second;
}

void WindowListX11::Forget(xcb_window_t window)
{
    known_.erase(window);
}

void WindowListX11::ForgetAllBut(const std::vector<WindowId>& windows)
{
    std::vector<WindowId> kept = windows;
    std::sort(kept.begin(), kept.end());
    std::vector<xcb_window_t> gone;
    for (const auto& [window, known] : known_) {
        if (!std::binary_search(kept.begin(), kept.end(), WindowId(window)))
            gone.push_back(window);
    }
    const uint32_t none = XCB_EVENT_MASK_NO_EVENT;
    for (xcb_window_t window : gone) {
        xcb_change_window_attributes(connection_, window, XCB_CW_EVENT_MASK, &none);
        Forget(window);
    }
}

bool WindowListX11::ReadsFacts(xcb_atom_t property) const
{
    return property == wmState_ || property == ewmh_._NET_WM_NAME || property == XCB_ATOM_WM_NAME
        || property == XCB_ATOM_WM_CLASS || property == ewmh_._NET_WM_WINDOW_TYPE;
}

void WindowListX11::TakeChange(const xcb_generic_event_t& event)
{
    const auto knownOf = [this](xcb_window_t window) -> Known* {
        const auto at = known_.find(window);
        return at == known_.end() ? nullptr : &at->second;
    };
    switch (event.response_type & 0x7f) {
    case 0: {
        // A window that went before its events were selected, or before a
        // question about it reached the server, is asked about afresh.
        const auto& error = reinterpret_cast<const xcb_generic_error_t&>(event);
        if (error.error_code == XCB_WINDOW)
            Forget(error.resource_id);
        break;
    }
    case XCB_PROPERTY_NOTIFY: {
        const auto& change = reinterpret_cast<const xcb_property_notify_event_t&>(event);
        if (Known* known = knownOf(change.window)) {
            if (change.atom == ewmh_._NET_WM_ICON)
                known->icon.reset();
            else if (ReadsFacts(change.atom))
                known->facts.reset();
        }
        break;
    }
    case XCB_MAP_NOTIFY:
        if (Known* known = knownOf(reinterpret_cast<const xcb_map_notify_event_t&>(event).window))
            known->facts.reset();
        break;
    case XCB_UNMAP_NOTIFY:
        if (Known* known = knownOf(reinterpret_cast<const xcb_unmap_notify_event_t&>(event).window))
            known->facts.reset();
        break;
    case XCB_DESTROY_NOTIFY:
        // Its id may be given to a new window.
        Forget(reinterpret_cast<const xcb_destroy_notify_event_t&>(event).window);
        break;
    default:
        break;
    }
}

void WindowListX11::TakeChanges(bool waitForServer)
{
    // One round trip first: every event of a change the server made before
    // this call has then arrived.
    if (waitForServer && !known_.empty())
        free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        TakeChange(*event);
        free(event);
    }
}

void WindowListX11::AskFacts(const std::vector<WindowId>& windows, std::vector<WindowFacts>& facts)
{
    InBatches(windows.size(), [&](size_t begin, size_t end) {
        struct Asked {
            xcb_get_property_cookie_t state, name, wmClass, types;
            // Asked in a second round, of the windows that lack what the
            // first one read.
            std::optional<xcb_get_window_attributes_cookie_t> attributes;
            std::optional<xcb_get_property_cookie_t> legacyName;
        };
        std::vector<Asked> asked;
        asked.reserve(end - begin);
        for (size_t i = begin; i < end; ++i) {
            const auto w = static_cast<xcb_window_t>(windows[i]);
            Watch(w);
            asked.push_back({AskProperty(w, wmState_, wmState_), AskProperty(w, ewmh_._NET_WM_NAME, ewmh_.UTF8_STRING),
                             AskProperty(w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING),
                             AskProperty(w, ewmh_._NET_WM_WINDOW_TYPE, XCB_ATOM_ATOM), std::nullopt, std::nullopt});
        }
        for (size_t i = begin; i < end; ++i) {
            Asked& a = asked[i - begin];
            WindowFacts& f = facts[i];
            const auto w = static_cast<xcb_window_t>(windows[i]);
            if (const std::optional<bool> shown = ShownByState(PropertyReply(a.state, wmState_)))
                f.visible = *shown;
            else
                a.attributes = xcb_get_window_attributes(connection_, w);
            if (std::optional<QString> title = TitleByName(PropertyReply(a.name, ewmh_.UTF8_STRING)))
                f.title = std::move(*title);
            else
                a.legacyName = AskProperty(w, XCB_ATOM_WM_NAME);
            const QString className = ClassByProperty(PropertyReply(a.wmClass, XCB_ATOM_STRING));
            const std::vector<quint32> types = PropertyReply(a.types, XCB_ATOM_ATOM).Words();
            f.desktop = className == QLatin1String(kDesktopClass) || Contains(types, ewmh_._NET_WM_WINDOW_TYPE_DESKTOP);
        }
        for (size_t i = begin; i < end; ++i) {
            const Asked& a = asked[i - begin];
            if (a.attributes)
                facts[i].visible = ViewableReply(*a.attributes);
            if (a.legacyName)
                facts[i].title = TitleByLegacyName(PropertyReply(*a.legacyName));
            // Whether a window without WM_STATE is viewable also depends on
            // its ancestors, whose changes send it no event: it is asked
            // about every time.
            if (!a.attributes)
                known_[static_cast<xcb_window_t>(windows[i])].facts = facts[i];
        }
    });
}

std::vector<WindowFacts> WindowListX11::Facts(const std::vector<WindowId>& windows)
{
    TakeChanges(true);
    std::vector<WindowFacts> facts(windows.size());
    std::vector<WindowId> unknown;
    std::vector<size_t> unknownAt;
    for (size_t i = 0; i < windows.size(); ++i) {
        const auto at = known_.find(static_cast<xcb_window_t>(windows[i]));
        if (at != known_.end() && at->second.facts) {
            facts[i] = *at->second.facts;
        } else {
            unknown.push_back(windows[i]);
            unknownAt.push_back(i);
        }
    }
    std::vector<WindowFacts> asked(unknown.size());
    AskFacts(unknown, asked);
    for (size_t i = 0; i < unknown.size(); ++i)
        facts[unknownAt[i]] = std::move(asked[i]);
    // The errors of windows that went while they were asked about.
    TakeChanges(false);
    return facts;
}

std::vector<QImage> WindowListX11::Icons(const std::vector<WindowId>& windows, int size)
{
    TakeChanges(true);
    std::vector<QImage> icons(windows.size());
    std::vector<size_t> unknown;
    for (size_t i = 0; i < windows.size(); ++i) {
        const auto at = known_.find(static_cast<xcb_window_t>(windows[i]));
        if (at != known_.end() && at->second.icon && at->second.iconSize == size)
            icons[i] = *at->second.icon;
        else
            unknown.push_back(i);
    }
    InBatches(unknown.size(), [&](size_t begin, size_t end) {
        std::vector<xcb_get_property_cookie_t> asked;
        asked.reserve(end - begin);
        for (size_t i = begin; i < end; ++i) {
            const auto w = static_cast<xcb_window_t>(windows[unknown[i]]);
            Watch(w);
            asked.push_back(AskProperty(w, ewmh_._NET_WM_ICON, XCB_ATOM_CARDINAL));
        }
        for (size_t i = begin; i < end; ++i) {
            QImage& icon = icons[unknown[i]];
            icon = IconByProperty(PropertyReply(asked[i - begin], XCB_ATOM_CARDINAL).Words(), size);
            Known& known = known_[static_cast<xcb_window_t>(windows[unknown[i]])];
            known.icon = icon;
            known.iconSize = size;
        }
    });
    TakeChanges(false);
    return icons;
}

bool WindowListX11::Supports(xcb_atom_t hint)
{
    return Contains(Property(root_, ewmh_._NET_SUPPORTED, XCB_ATOM_ATOM).Words(), hint);
}

bool WindowListX11::Activate(WindowId window)
{
    const auto w = static_cast<xcb_window_t>(window);
    if (!Exists(w))
        return false;
    return Sent(Ewmh().xcb_ewmh_request_change_active_window(&ewmh_, screenNumber_, w, XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER,
                                                             XCB_CURRENT_TIME, XCB_NONE));
}

bool WindowListX11::Close(WindowId window)
{
    const auto w = static_cast<xcb_window_t>(window);
    if (!Exists(w))
        return false;
    // Only a window that takes WM_DELETE_WINDOW is asked: one that does not
    // would be killed by the window manager, where on the device a window
    // may simply ignore the request and stay. The window manager passes the
    // request on when it can (it knows the window best).
    const std::vector<quint32> protocols = Property(w, wmProtocols_, XCB_ATOM_ATOM).Words();
    if (std::find(protocols.begin(), protocols.end(), wmDeleteWindow_) == protocols.end())
        return false;
    if (Supports(ewmh_._NET_CLOSE_WINDOW))
        return Sent(Ewmh().xcb_ewmh_request_close_window(&ewmh_, screenNumber_, w, XCB_CURRENT_TIME,
                                                         XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER));
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = w;
    event.type = wmProtocols_;
    event.data.data32[0] = wmDeleteWindow_;
    event.data.data32[1] = XCB_CURRENT_TIME;
    return Sent(xcb_send_event(connection_, 0, w, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event)));
}

bool WindowListX11::SetAlwaysOnTop(WindowId window, bool onTop)
{
    const auto w = static_cast<xcb_window_t>(window);
    if (!Exists(w))
        return false;
    return Sent(Ewmh().xcb_ewmh_request_change_wm_state(&ewmh_, screenNumber_, w,
                                                        onTop ? XCB_EWMH_WM_STATE_ADD : XCB_EWMH_WM_STATE_REMOVE,
                                                        ewmh_._NET_WM_STATE_ABOVE, XCB_NONE,
                                                        XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER));
}

std::vector<WindowId> WindowListX11::TaskBarCandidates()
{
    // Managed windows first, then the rest of the window tree a few levels
    // down: a hidden (withdrawn) task bar waits among the root's children,
    // and one being taken on again sits in its new frame for a moment before
    // the window manager lists it. Windows that bypass the window manager
    // (its own among them) are no program's task bar.
    constexpr int kFrameDepth = 3;
    std::vector<WindowId> candidates = TopLevelWindows();
    std::vector<xcb_window_t> level = Children(root_);
    for (int depth = 0; depth < kFrameDepth && !level.empty(); ++depth) {
        std::vector<xcb_window_t> next;
        for (xcb_window_t w : level) {
            if (BypassesManager(w))
                continue;
            if (std::find(candidates.begin(), candidates.end(), WindowId(w)) == candidates.end())
                candidates.push_back(w);
            const std::vector<xcb_window_t> children = Children(w);
            next.insert(next.end(), children.begin(), children.end());
        }
        level = std::move(next);
    }
    return candidates;
}

WindowId WindowListX11::FindTaskBar()
{
    const std::vector<WindowId> candidates = TaskBarCandidates();
    for (WindowId w : candidates) {
        if (ClassName(w) == QLatin1String(kTaskBarClass))
            return w;
    }
    for (WindowId w : candidates) {
        if (HasType(static_cast<xcb_window_t>(w), ewmh_._NET_WM_WINDOW_TYPE_DOCK))
            return w;
    }
    return 0;
}

bool WindowListX11::ShowAndRaise(WindowId window)
{
    const auto w = static_cast<xcb_window_t>(window);
    if (!Exists(w))
        return false;
    const PropertyData state = Property(w, wmState_, wmState_);
    const std::vector<quint32> words = state.Words();
    const bool managed = !words.empty() && words[0] != kWithdrawnState;
    if (managed) {
        Ewmh().xcb_ewmh_request_change_wm_state(&ewmh_, screenNumber_, w, XCB_EWMH_WM_STATE_ADD,
                                                ewmh_._NET_WM_STATE_ABOVE, XCB_NONE, XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER);
    } else {
        // A withdrawn window states its own wishes before it is mapped: the
        // window manager reads them when it takes the window on.
        std::vector<quint32> wanted = Property(w, ewmh_._NET_WM_STATE, XCB_ATOM_ATOM).Words();
        if (std::find(wanted.begin(), wanted.end(), ewmh_._NET_WM_STATE_ABOVE) == wanted.end())
            wanted.push_back(ewmh_._NET_WM_STATE_ABOVE);
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, w, ewmh_._NET_WM_STATE, XCB_ATOM_ATOM, 32,
                            static_cast<uint32_t>(wanted.size()), wanted.data());
    }
    xcb_map_window(connection_, w);
    const uint32_t above = XCB_STACK_MODE_ABOVE;
    return Sent(xcb_configure_window(connection_, w, XCB_CONFIG_WINDOW_STACK_MODE, &above));
}

bool WindowListX11::SendRightButtonDown(WindowId window)
{
    const auto w = static_cast<xcb_window_t>(window);
    if (!Exists(w))
        return false;
    xcb_button_press_event_t event{};
    event.response_type = XCB_BUTTON_PRESS;
    event.detail = 3; // the right button
    event.time = XCB_CURRENT_TIME;
    event.root = root_;
    event.event = w;
    event.child = XCB_NONE;
    event.same_screen = 1;
    return Sent(xcb_send_event(connection_, 0, w, XCB_EVENT_MASK_BUTTON_PRESS, reinterpret_cast<const char*>(&event)));
}

} // namespace

std::unique_ptr<WindowList> OpenX11WindowList(const QString& displayName)
{
    if (!Ewmh().ready)
        return nullptr;
    const QByteArray name = displayName.toLocal8Bit();
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(name.isEmpty() ? nullptr : name.constData(), &screenNumber);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return nullptr;
    }
    auto list = std::make_unique<WindowListX11>(connection, screenNumber);
    if (!list->Init())
        return nullptr;
    return list;
}

} // namespace platform
