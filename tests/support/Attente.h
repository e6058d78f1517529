#pragma once

#include <QtTest>

// Qt Test's QTRY_VERIFY and QTRY_COMPARE, without the narrowing of the timeout to int that their
// Qt 6.8 form does inside the macro, and that -Wconversion reports at every use. They behave the
// same: the event loop runs until the condition holds, for five seconds at most, then the check
// runs and, when it fails, reports what QVERIFY and QCOMPARE report.
#define ATTEND_VERIFIE(condition)                                                                \
    do {                                                                                         \
        static_cast<void>(QTest::qWaitFor([&] { return static_cast<bool>(condition); }));        \
        QVERIFY(condition);                                                                      \
    } while (false)

#define ATTEND_COMPARE(actuel, attendu)                                                          \
    do {                                                                                         \
        static_cast<void>(QTest::qWaitFor([&] { return (actuel) == (attendu); }));               \
        QCOMPARE(actuel, attendu);                                                               \
    } while (false)
