/*
 * Finds a window, sends it input and reads its pixels, all over one Xlib connection. open() has to
 * succeed first, and then waitForWindow() or useWindow() chooses the window the other calls work
 * on. Input and capture both ask geometry() for the window's current place, which turns window
 * pixels into screen pixels. captureWhen() builds on captureSettled(), which compares pictures
 * from capture() until they stop changing.
 */
#include "XSession.h"

#include <X11/Xlib.h>

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <thread>
#include <vector>

void pause(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

namespace {

double since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Xlib allocates the name, so it is copied and then freed. A window without a name, or one already
// gone, gives an empty string.
std::string nameOf(Display* d, Window w) {
    char* name = nullptr;
    std::string result;
    if (XFetchName(d, w, &name) && name) result = name;
    if (name) XFree(name);
    return result;
}

} // namespace

XSession::~XSession() {
    if (display_) XCloseDisplay(display_);
}

// A window may go between listing it and asking about it (the game makes and
// drops helper windows as it starts); Xlib's default handler would end the test
// for that, so errors only make the call fail.
int ignoreXError(Display*, XErrorEvent*) {
    return 0;
}

bool XSession::open(const std::string& display, std::string& error) {
    // The handler holds for the whole process, not just this connection.
    XSetErrorHandler(ignoreXError);
    display_ = XOpenDisplay(display.c_str());
    if (!display_) {
        error = "cannot connect to the X server " + display;
        return false;
    }
    int event, errorBase, major, minor;
    if (!XTestQueryExtension(display_, &event, &errorBase, &major, &minor)) {
        error = "the X server has no XTest extension";
        return false;
    }
    return true;
}

std::optional<WindowId> XSession::findWindow(const std::string& title) {
    // Only direct children of the root are searched. A window manager that puts a frame around the
    // window would move it one level down, out of reach of this search.
    Window root = DefaultRootWindow(display_), parent, *children = nullptr;
    unsigned count = 0;
    std::optional<WindowId> found;
    if (!XQueryTree(display_, root, &root, &parent, &children, &count)) return found;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes a;
        if (XGetWindowAttributes(display_, children[i], &a) && a.map_state == IsViewable &&
            nameOf(display_, children[i]) == title)
            found = children[i];
    }
    if (children) XFree(children);
    return found;
}

// Looks at least once, even when `seconds` is 0. The title is kept with the id so that geometry()
// can find the window again if it is replaced.
std::optional<WindowId> XSession::waitForWindow(const std::string& title, double seconds) {
    auto start = std::chrono::steady_clock::now();
    while (true) {
        if (auto w = findWindow(title)) {
            window_ = *w;
            title_ = title;
            return w;
        }
        if (since(start) > seconds) return std::nullopt;
        pause(0.02);
    }
}

PixelRect XSession::geometry() {
    XWindowAttributes a;
    // SDL may make the window again when it sets up its renderer: the title
    // finds the new one.
    if ((!window_ || !XGetWindowAttributes(display_, window_, &a)) && !title_.empty())
        if (auto again = findWindow(title_)) window_ = *again;
    // Asks again because window_ may just have changed. The empty rectangle makes capture() return
    // an empty picture.
    if (!window_ || !XGetWindowAttributes(display_, window_, &a)) return {};
    Window child;
    int x = 0, y = 0;
    // The attributes give x and y relative to the parent window, so the window's own corner (0, 0)
    // is translated to the root instead.
    XTranslateCoordinates(display_, window_, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
    return {x, y, a.width, a.height};
}

std::string XSession::title() {
    return window_ ? nameOf(display_, window_) : std::string();
}

std::string XSession::windowClass() {
    XClassHint hint{};
    std::string result;
    if (window_ && XGetClassHint(display_, window_, &hint)) {
        if (hint.res_class) result = hint.res_class;
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
    return result;
}

std::pair<int, int> XSession::iconSize() {
    Atom icon = XInternAtom(display_, "_NET_WM_ICON", False), type;
    int format;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::pair<int, int> best{0, 0};
    // The length counts 32-bit units, so 1 << 22 asks for up to 16 MiB of icon data.
    if (!window_ || XGetWindowProperty(display_, window_, icon, 0, 1 << 22, False, XA_CARDINAL, &type,
                                       &format, &count, &after, &data) != Success)
        return best;
    // Each picture is its width, its height, then width x height pixels; Xlib
    // hands 32-bit items back as longs.
    auto* items = reinterpret_cast<unsigned long*>(data);
    // With a 16x16 picture before a 32x32 one, the first takes items 0 to 257 (2 + 256) and the
    // second starts at 258. The largest area wins, and i + 2 <= count keeps both size items inside
    // the data.
    for (unsigned long i = 0; data && format == 32 && i + 2 <= count;) {
        unsigned long w = items[i], h = items[i + 1];
        if (w * h > (unsigned long)(best.first) * best.second) best = {int(w), int(h)};
        i += 2 + w * h;
    }
    if (data) XFree(data);
    return best;
}

// Waits until the server has handled every request sent so far, so that the pauses between input
// events start after the event has arrived. False keeps queued events.
void XSession::sync() {
    XSync(display_, False);
}

void XSession::moveTo(int x, int y) {
    PixelRect g = geometry();
    // XTest counts from the screen's corner, so the window's place is added. It is read afresh on
    // each move, since the window may have moved or been made again.
    XTestFakeMotionEvent(display_, DefaultScreen(display_), g.x + x, g.y + y, CurrentTime);
    sync();
}

void XSession::click(int x, int y) {
    moveTo(x, y);
    // The pauses keep move, press and release apart, so that a program reading its input once a
    // frame can meet them one at a time.
    pause(0.03);
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    sync();
    pause(0.05);
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    sync();
}

void XSession::drag(int fromX, int fromY, int toX, int toY, int steps) {
    moveTo(fromX, fromY);
    pause(0.03);
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    sync();
    // One step a frame or so, as a hand moves; the game follows the finger.
    for (int i = 1; i <= steps; ++i) {
        pause(0.02);
        // Multiplying before dividing spreads the rounding and ends exactly on the target: 0 to
        // 100 in 12 steps gives 8, 16, 25 and at last 100.
        moveTo(fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps);
    }
    pause(0.05);
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    sync();
}

void XSession::key(const std::string& keysym) {
    KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(keysym.c_str()));
    // Code 0 means that the name is unknown or that no key on this keyboard carries it; nothing is
    // pressed then.
    if (!code) return;
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    sync();
    pause(0.02);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    sync();
    pause(0.02);
}

void XSession::type(const std::string& text) {
    KeyCode shift = XKeysymToKeycode(display_, XK_Shift_L);
    for (char c : text) {
        // Keys are named by their lower-case letter because Shift is pressed separately: 'A'
        // becomes Shift down, "a" down and up, Shift up.
        std::string name = c == ' ' ? "space" : std::string(1, char(std::tolower((unsigned char)c)));
        bool upper = std::isupper((unsigned char)c);
        if (upper) {
            XTestFakeKeyEvent(display_, shift, True, CurrentTime);
            sync();
        }
        key(name);
        if (upper) {
            XTestFakeKeyEvent(display_, shift, False, CurrentTime);
            sync();
        }
    }
}

void XSession::requestClose() {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window_;
    e.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server sends the message to the client that created the window,
    // whatever events it has selected. The program then decides itself how to close.
    XSendEvent(display_, window_, False, NoEventMask, &e);
    sync();
}

Picture XSession::capture() {
    Picture p;
    PixelRect g = geometry();
    // Only what lies on the screen can be read back.
    int screenW = DisplayWidth(display_, DefaultScreen(display_)),
        screenH = DisplayHeight(display_, DefaultScreen(display_));
    // Cuts at the right and bottom edges, so that picture and window pixels still match: a window
    // 640 wide at x = 1000 on a 1280 screen gives 280 columns. A window that starts left of or
    // above the screen gives an empty picture.
    g.width = std::min(g.width, screenW - g.x);
    g.height = std::min(g.height, screenH - g.y);
    if (g.width <= 0 || g.height <= 0 || g.x < 0 || g.y < 0) return p;
    // From the root window: what is on the screen, as a person sees it.
    XImage* image = XGetImage(display_, DefaultRootWindow(display_), g.x, g.y, unsigned(g.width),
                              unsigned(g.height), AllPlanes, ZPixmap);
    if (!image) return p;
    p.width = g.width;
    p.height = g.height;
    p.pixels.resize(size_t(g.width) * size_t(g.height));
    // A 24-bit screen hands back 32-bit pixels, 0xXXRRGGBB in the client's byte
    // order: copied row by row; any other layout goes pixel by pixel.
    bool direct = image->bits_per_pixel == 32 && image->red_mask == 0xFF0000 && image->blue_mask == 0xFF &&
                  image->byte_order == LSBFirst;
    for (int y = 0; y < g.height; ++y) {
        uint32_t* row = p.pixels.data() + size_t(y) * size_t(g.width);
        if (direct) {
            // Rows may end in padding, so bytes_per_line finds each one. The mask clears the
            // unused top byte, which would otherwise upset comparisons of whole pixels.
            const auto* from =
                reinterpret_cast<const uint32_t*>(image->data + size_t(y) * size_t(image->bytes_per_line));
            for (int x = 0; x < g.width; ++x)
                row[x] = from[x] & 0xFFFFFF;
        } else {
            for (int x = 0; x < g.width; ++x)
                row[x] = uint32_t(XGetPixel(image, x, y)) & 0xFFFFFF;
        }
    }
    XDestroyImage(image);
    return p;
}

Picture XSession::captureSettled(double seconds) {
    auto start = std::chrono::steady_clock::now();
    Picture last = capture();
    while (since(start) < seconds) {
        pause(0.12);
        Picture next = capture();
        // An empty picture never counts as settled, so a window that is missing for a moment does
        // not end the wait. A change of size counts as a full difference, so it also keeps the
        // loop going.
        bool same = !next.empty() && next.differenceFrom(last, next.whole(), 2) == 0;
        last = std::move(next);
        if (same) break;
    }
    return last;
}

Picture XSession::captureWhen(const std::function<bool(const Picture&)>& shows, double seconds, bool settle) {
    auto start = std::chrono::steady_clock::now();
    while (since(start) < seconds) {
        Picture p = capture();
        if (!p.empty() && shows(p)) {
            if (!settle) return p;
            // Settling has its own limit of 10 seconds, which can run past `seconds`. The picture
            // is checked again afterwards because the screen may have moved on; if it has, the
            // waiting resumes.
            Picture settled = captureSettled();
            if (shows(settled)) return settled;
        }
        pause(0.05);
    }
    return {};
}
