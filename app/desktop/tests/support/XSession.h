// A client of the test's private X server that acts as the person in front of
// the screen: it finds the game's window, moves and presses the mouse and types
// through the XTest extension (the game cannot tell it from real input), asks
// the window to close as a window manager's close button does, and reads the
// window's pixels and properties back.
#pragma once

#include "Picture.h"

#include <functional>
#include <optional>
#include <string>

// Xlib's own header defines macros (None, Bool, Status) that clash with other
// headers; only the source file sees it.
struct _XDisplay;
using WindowId = unsigned long;

class XSession {
  public:
    XSession() = default;
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;
    ~XSession();

    // Connects to `display` (":N"); false with the reason in `error`.
    bool open(const std::string& display, std::string& error);

    // The top-level window whose title is `title`, if it is mapped.
    std::optional<WindowId> findWindow(const std::string& title);
    // Waits (a hang guard, not a measure) until such a window is mapped.
    std::optional<WindowId> waitForWindow(const std::string& title, double seconds);
    void useWindow(WindowId w) { window_ = w; }
    WindowId window() const { return window_; }
    void forgetWindow() {
        window_ = 0;
        title_.clear();
    }

    // The window's size and its place on the screen.
    PixelRect geometry();
    std::string title();
    // WM_CLASS's class part ("lexora"): what a desktop entry's StartupWMClass matches.
    std::string windowClass();
    // Width and height of the largest picture in _NET_WM_ICON; 0 x 0 when none.
    std::pair<int, int> iconSize();

    // Input, in window pixels (y down).
    void click(int x, int y);
    // Press at `from`, move in steps to `to`, release: a finger's drag.
    void drag(int fromX, int fromY, int toX, int toY, int steps = 12);
    void key(const std::string& keysym); // "Escape", "BackSpace", "Return", "a"
    // Types ASCII letters, digits and spaces (Shift for capitals).
    void type(const std::string& text);
    // What a window manager's close button sends: WM_DELETE_WINDOW.
    void requestClose();

    Picture capture();
    // Captures until two pictures in a row agree (animations have ended) or
    // `seconds` pass; returns the last one.
    Picture captureSettled(double seconds = 10);
    // Waits until the screen shows what `shows` looks for (a screen that builds
    // itself in a long frame looks settled before it is there), then settles.
    // An empty picture when it never does within `seconds`.
    Picture captureWhen(const std::function<bool(const Picture&)>& shows, double seconds = 30,
                        bool settle = true);

  private:
    void moveTo(int x, int y);
    void sync();

    _XDisplay* display_ = nullptr;
    WindowId window_ = 0;
    std::string title_;
};

// Sleeps for a short while between polls of the program under test.
void pause(double seconds);
