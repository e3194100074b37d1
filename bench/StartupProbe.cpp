// Starts a program on the X server in DISPLAY and reports, on one line, the
// milliseconds from the program's exec until it first draws into its mapped
// top-level window, its peak resident memory (VmHWM) in KiB once it has
// drawn, and the CPU milliseconds its threads had used by the first drawing
// (which a busy machine disturbs less than the time on the clock). Then it
// ends the program with SIGTERM.
//
// Every window created on the root is watched with a damage object from the
// moment it exists; a damage counts when the window is viewable and its
// _NET_WM_PID names the program, so the window manager's frames and the
// program's unmapped helper windows do not count. (The map state is asked at
// the damage: a MapNotify asked for after the window was created can come
// too late.)
// Usage: quorbit_startup_probe PROGRAM [ARGUMENTS...]

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int kPaintTimeoutMs = 20000;
constexpr auto kSettleTime = std::chrono::milliseconds(700);

double NowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

long PeakResidentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

// The CPU time of all of the process's threads so far, from the scheduler's
// nanosecond accounts.
double CpuMs(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (dir == nullptr) {
        return -1;
    }
    double ns = 0;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.') {
            continue;
        }
        std::ifstream schedstat(tasks + "/" + entry->d_name + "/schedstat");
        double running = 0;
        if (schedstat >> running) {
            ns += running;
        }
    }
    closedir(dir);
    return ns / 1e6;
}

// Windows vanish between the event and the request about them: not an error here.
int IgnoreErrors(Display*, XErrorEvent*) {
    return 0;
}

long WindowPid(Display* display, Window window) {
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success &&
        data != nullptr && format == 32 && count == 1) {
        pid = *reinterpret_cast<long*>(data);
    }
    if (data != nullptr) {
        XFree(data);
    }
    return pid;
}

// The time of the program's first drawing into a mapped window of its own,
// or a negative number on timeout.
double WaitForFirstPaint(Display* display, int damageEvent, pid_t pid) {
    pollfd watch{ConnectionNumber(display), POLLIN, 0};
    const double deadline = NowMs() + kPaintTimeoutMs;
    while (NowMs() < deadline) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            const double at = NowMs();
            if (event.type == CreateNotify && !event.xcreatewindow.override_redirect) {
                XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
            } else if (event.type == damageEvent + XDamageNotify) {
                const auto& damage = reinterpret_cast<XDamageNotifyEvent&>(event);
                XWindowAttributes attributes{};
                if (XGetWindowAttributes(display, damage.drawable, &attributes) != 0 &&
                    attributes.map_state == IsViewable &&
                    WindowPid(display, damage.drawable) == pid) {
                    return at;
                }
                // Not a drawing that counts: take it, so the next one is reported.
                XDamageSubtract(display, damage.damage, None, None);
            }
        }
        poll(&watch, 1, 50);
    }
    return -1;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [ARGUMENTS...]\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "cannot open the display\n");
        return 2;
    }
    int damageEvent = 0;
    int damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "the X server has no DAMAGE extension\n");
        return 2;
    }
    XSetErrorHandler(IgnoreErrors);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False); // the server watches before the program starts

    // The child reports the moment of its exec through a pipe that the exec closes.
    int timing[2];
    if (pipe2(timing, O_CLOEXEC) != 0) {
        return 2;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        const double start = NowMs();
        [[maybe_unused]] const ssize_t written = write(timing[1], &start, sizeof(start));
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    close(timing[1]);
    double start = 0;
    const bool started = read(timing[0], &start, sizeof(start)) == ssize_t(sizeof(start));
    close(timing[0]);

    const double painted = started ? WaitForFirstPaint(display, damageEvent, pid) : -1;
    const double cpu = CpuMs(pid);

    std::this_thread::sleep_for(kSettleTime);
    const long peak = PeakResidentKiB(pid);
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    XCloseDisplay(display);
    if (painted < 0) {
        std::fprintf(stderr, "%s drew into no window of its own\n", argv[1]);
        return 1;
    }
    std::printf("%.2f %ld %.2f\n", painted - start, peak, cpu);
    return 0;
}
