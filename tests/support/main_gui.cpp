// Test entry point for the suites that need a display: a QApplication on the X server given by
// DISPLAY (Xvfb under `make test`), with Mesa's threaded dispatch off as the viewer runs it.
// Listing the tests needs no display, so that the build can discover them without one.

#include <QApplication>
#include <dlfcn.h>
#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
// The suppressions of reports raised inside the system libraries; the test environment's
// ASAN_OPTIONS set other flags and keep this one.
extern "C" const char* __asan_default_options() {
    return "suppressions=" NUBRIK_ASAN_SUPPRESSIONS;
}
#endif

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }
    // Mesa unloads its software driver when the display closes, before LeakSanitizer looks: the
    // driver's own once-per-process allocations would then be reported from an unnamed module,
    // past the suppressions. Keeping it mapped lets the suppressions name it (absent: harmless).
    dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE);
    qputenv("mesa_glthread", "false");
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
