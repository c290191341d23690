// Test entry point for the suites that need a display: a QApplication on the X server given by
// DISPLAY (Xvfb under `make test`), with Mesa's defaults as the viewer runs with them.
// Listing the tests needs no display, so that the build can discover them without one.

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
// The suppressions of reports raised inside the system libraries; the test environment's
// ASAN_OPTIONS set other flags and keep these. No leak check in the display suites: with Mesa's
// and Qt's threads alive at exit, LeakSanitizer's tracer now and then crashes after the tests have
// passed (seen under parallel runs). Memory that grows with use is caught by the soak's check of
// resident memory instead, and the headless suites keep the leak check.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0:suppressions=" NUBRIK_ASAN_SUPPRESSIONS;
}
#endif

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    // The settings the window keeps go to a scratch folder of this run, never to the user's own;
    // a viewer run as a child process inherits it.
    const QTemporaryDir reglages;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(reglages.path()));
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
