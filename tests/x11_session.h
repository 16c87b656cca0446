// A private X server (Xvfb, which picks a free display itself) with a real
// EWMH window manager (openbox), started for a test and stopped after it,
// and a client that opens real windows on it. Where Xvfb or the window
// manager is not installed, or does not come up, the session says why and
// the tests skip.

#pragma once

#include <QImage>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

#include <xcb/xcb.h>

class X11Session {
public:
    X11Session();
    ~X11Session();
    X11Session(const X11Session&) = delete;
    X11Session& operator=(const X11Session&) = delete;

    bool Ready() const { return failure_.isEmpty(); }
    QString Failure() const { return failure_; }
    // ":N" of the private server.
    QString Display() const { return display_; }

private:
    bool StartServer();
    bool StartWindowManager();
    void Stop(std::unique_ptr<QProcess>& process);

    QTemporaryDir home_;
    std::unique_ptr<QProcess> server_;
    std::unique_ptr<QProcess> windowManager_;
    QString display_;
    QString failure_;
};

// What a test window is made with.
struct TestWindowSpec {
    QString title;              // empty: no name at all
    QByteArray compoundTitle;   // when set: WM_NAME in compound text only
    QString className = "TestApp";
    QString windowType;         // e.g. "_NET_WM_WINDOW_TYPE_DOCK"; empty: none
    std::vector<QImage> icons;  // the sizes of _NET_WM_ICON
    bool mapped = true;
    bool takesDelete = true;    // closes on WM_DELETE_WINDOW
};

// One X client with its own connection; it closes a window that is asked to
// close politely (when made so) and counts right-button presses.
class X11Client {
public:
    explicit X11Client(const QString& display);
    ~X11Client();
    bool Connected() const { return connection_ && !xcb_connection_has_error(connection_); }

    xcb_window_t Create(const TestWindowSpec& spec);
    void Map(xcb_window_t window);
    void Unmap(xcb_window_t window);
    void Destroy(xcb_window_t window);
    // Sets a 32-bit property and waits until the server has it.
    void SetProperty(xcb_window_t window, xcb_atom_t property, xcb_atom_t type, const quint32* words, int count);
    // Sets _NET_WM_NAME and WM_NAME, or the icon's sizes, and waits until the server has them.
    void SetTitle(xcb_window_t window, const QString& title);
    void SetIcons(xcb_window_t window, const std::vector<QImage>& icons);
    // Handles what has arrived; returns at once.
    void Pump();
    // Pumps until the condition holds or a few seconds pass (the window
    // manager answers asynchronously).
    bool WaitFor(const std::function<bool()>& condition);

    bool Exists(xcb_window_t window) const;
    bool IsViewable(xcb_window_t window);
    std::vector<xcb_window_t> ClientList();
    xcb_window_t ActiveWindow();
    std::vector<xcb_atom_t> WmState(xcb_window_t window);
    xcb_atom_t Atom(const char* name);
    bool RootHasProperty(xcb_atom_t property);
    int RightButtonPresses(xcb_window_t window) const;

private:
    std::vector<quint32> Words(xcb_window_t window, xcb_atom_t property, xcb_atom_t type);

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = XCB_NONE;
    xcb_atom_t wmProtocols_ = XCB_NONE;
    xcb_atom_t wmDelete_ = XCB_NONE;
    std::vector<xcb_window_t> windows_;
    std::vector<std::pair<xcb_window_t, int>> presses_;
};
