// Watches the X screen until a pixel in the given region is not black, then prints the moment
// (CLOCK_MONOTONIC, milliseconds) and exits; exits with 1 when the deadline passes first.
//   screen_probe X Y WIDTH HEIGHT DEADLINE_SECONDS

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

namespace {
double NowMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

bool AnyLit(XImage* image) {
    for (int y = 0; y < image->height; y += 2)
        for (int x = 0; x < image->width; x += 2)
            if ((XGetPixel(image, x, y) & 0xFFFFFF) != 0)
                return true;
    return false;
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: screen_probe X Y WIDTH HEIGHT DEADLINE_SECONDS\n");
        return 2;
    }
    const int x = std::atoi(argv[1]), y = std::atoi(argv[2]);
    const unsigned width = std::atoi(argv[3]), height = std::atoi(argv[4]);
    const double deadline = NowMilliseconds() + std::atof(argv[5]) * 1e3;
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "screen_probe: cannot open the display\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    while (NowMilliseconds() < deadline) {
        XImage* image = XGetImage(display, root, x, y, width, height, AllPlanes, ZPixmap);
        const double seen = NowMilliseconds();
        const bool lit = image && AnyLit(image);
        if (image)
            XDestroyImage(image);
        if (lit) {
            std::printf("%.1f\n", seen);
            return 0;
        }
        usleep(2000);
    }
    return 1;
}
