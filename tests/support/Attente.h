#pragma once
// Waiting for what the window does in its own time, with GoogleTest's failures: Qt Test's QTRY_*
// macros report to Qt Test, which a GoogleTest test never hears of, so they could not fail here.

#include <QTest>
#include <gtest/gtest.h>

// Lets events run until the condition holds, five seconds at most; otherwise the test fails and
// the calling function returns, as an ASSERT does.
#define ATTEND_QUE(condition)                                                                                \
    ASSERT_TRUE(QTest::qWaitFor([&] { return static_cast<bool>(condition); }, 5000))                         \
        << "still false after 5 s: " #condition

// The same for an equality, showing both values when it never holds.
#define ATTEND_EGAL(valeur, attendu)                                                                         \
    do {                                                                                                     \
        static_cast<void>(QTest::qWaitFor([&] { return (valeur) == (attendu); }, 5000));                     \
        ASSERT_EQ(valeur, attendu);                                                                          \
    } while (false)
