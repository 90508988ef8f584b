// Preloaded into a program (LD_PRELOAD) to time its start: on the first picture that one of its windows sends to the
// display, it prints the milliseconds since FIRST_FRAME_PROBE_START, the launcher's clock in nanoseconds since the
// epoch, and the processor time that it has used. A window drawn by OpenGL sends it with a buffer swap, one painted by
// Qt's raster engine as an image.
#include <GL/glx.h>
#include <dlfcn.h>
#include <sys/resource.h>
#include <xcb/xcb.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

void ReportFirstFrame() {
    static std::atomic_flag reported;
    const char* start = std::getenv("FIRST_FRAME_PROBE_START");
    if (!start || reported.test_and_set()) return;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const double milliseconds = double(std::chrono::nanoseconds(now).count() - std::atoll(start)) / 1e6;
    // The processor time of every thread, which the load of a shared machine changes less than the time on the wall.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& time) { return double(time.tv_sec) * 1e3 + double(time.tv_usec) / 1e3; };
    std::fprintf(stderr, "first frame: %.0f ms, processor %.0f ms\n", milliseconds,
                 ms(usage.ru_utime) + ms(usage.ru_stime));
}

/// Calls the library's own `name` with `arguments`, then reports.
template <class Function, class... Arguments>
auto Forward(const char* name, Arguments... arguments) {
    static const auto next = reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
    struct AfterTheCall {
        ~AfterTheCall() { ReportFirstFrame(); }
    } report;
    return next(arguments...);
}

}  // namespace

extern "C" {

// As the shared-memory extension declares it: a segment is a plain id.
using xcb_shm_seg_t = uint32_t;
xcb_void_cookie_t xcb_shm_put_image(xcb_connection_t*, xcb_drawable_t, xcb_gcontext_t, uint16_t, uint16_t, uint16_t,
                                    uint16_t, uint16_t, uint16_t, int16_t, int16_t, uint8_t, uint8_t, uint8_t,
                                    xcb_shm_seg_t, uint32_t);

void glXSwapBuffers(Display* display, GLXDrawable drawable) {
    Forward<decltype(glXSwapBuffers)>("glXSwapBuffers", display, drawable);
}

xcb_void_cookie_t xcb_shm_put_image(xcb_connection_t* c, xcb_drawable_t drawable, xcb_gcontext_t gc,
                                    uint16_t total_width, uint16_t total_height, uint16_t src_x, uint16_t src_y,
                                    uint16_t src_width, uint16_t src_height, int16_t dst_x, int16_t dst_y,
                                    uint8_t depth, uint8_t format, uint8_t send_event, xcb_shm_seg_t shmseg,
                                    uint32_t offset) {
    return Forward<decltype(xcb_shm_put_image)>("xcb_shm_put_image", c, drawable, gc, total_width, total_height, src_x,
                                                src_y, src_width, src_height, dst_x, dst_y, depth, format, send_event,
                                                shmseg, offset);
}

xcb_void_cookie_t xcb_put_image(xcb_connection_t* c, uint8_t format, xcb_drawable_t drawable, xcb_gcontext_t gc,
                                uint16_t width, uint16_t height, int16_t dst_x, int16_t dst_y, uint8_t left_pad,
                                uint8_t depth, uint32_t data_len, const uint8_t* data) {
    return Forward<decltype(xcb_put_image)>("xcb_put_image", c, format, drawable, gc, width, height, dst_x, dst_y,
                                            left_pad, depth, data_len, data);
}
}
