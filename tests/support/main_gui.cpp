// Test entry point for the suites that need a display: a QApplication on the X server given by
// DISPLAY (Xvfb under `make test`), with Mesa's threaded dispatch off as the viewer runs it.

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("mesa_glthread", "false");
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
