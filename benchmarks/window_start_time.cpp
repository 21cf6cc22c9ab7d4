// window_start_time PROGRAM [ARGS...]: starts the program and polls the X window tree every
// millisecond until a viewable top-level window of that process appears (with the title in
// $WINDOW_TITLE, when set); prints the milliseconds from the start, then ends the program.
// Exit 1: no display; 2: the program ended first; 3: no window within 20 s.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double nowMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

long processOf(Display* display, Window window, Atom pidAtom)
{
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data)
            == Success
        && data && count == 1)
        pid = *reinterpret_cast<long*>(data);
    if (data)
        XFree(data);
    return pid;
}

bool titled(Display* display, Window window, const char* title)
{
    if (!title)
        return true;
    char* name = nullptr;
    const bool same = XFetchName(display, window, &name) && name && std::strcmp(name, title) == 0;
    if (name)
        XFree(name);
    return same;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: window_start_time PROGRAM [ARGS...]\n");
        return 1;
    }
    // A server busy with the clients of the last run may refuse a connection for a moment.
    Display* display = nullptr;
    for (int attempt = 0; attempt < 200 && !display; ++attempt)
        if (!(display = XOpenDisplay(nullptr)))
            usleep(10000);
    if (!display) {
        std::fprintf(stderr, "window_start_time: no display\n");
        return 1;
    }
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    const char* title = std::getenv("WINDOW_TITLE");
    const double start = nowMs();
    const pid_t child = fork();
    if (child == 0) {
        execv(argv[1], argv + 1);
        _exit(127);
    }
    for (;;) {
        Window root, parent, *children = nullptr;
        unsigned count = 0;
        if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
            for (unsigned i = 0; i < count; ++i) {
                XWindowAttributes a;
                if (XGetWindowAttributes(display, children[i], &a) && a.map_state == IsViewable
                    && processOf(display, children[i], pidAtom) == child && titled(display, children[i], title)) {
                    std::printf("%.1f\n", nowMs() - start);
                    XFree(children);
                    kill(child, SIGKILL);
                    waitpid(child, nullptr, 0);
                    return 0;
                }
            }
            if (children)
                XFree(children);
        }
        if (waitpid(child, nullptr, WNOHANG) == child) {
            std::fprintf(stderr, "window_start_time: %s ended before its window appeared\n", argv[1]);
            return 2;
        }
        if (nowMs() - start > 20000) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
            return 3;
        }
        usleep(1000);
    }
}
