/*
 * Checks date formatting through `DateText`, which keeps its formatters between calls. A formatter
 * holds on to the time zone it was made in, so each test sets a zone and then calls `reset` before
 * it formats anything.
 */
#include "core/DateText.h"
#include "core/AppCalendar.h"
#include "core/AppLocale.h"
#include "support/ZoneGuard.h"

#include <gtest/gtest.h>

#include <QThread>

TEST(DateText, JapaneseFormatsAreUsedAsWritten)
{
    ZoneGuard zone("Asia/Tokyo");
    DateText::reset();
    const AppCalendar cal(1);
    const Instant d = cal.date(2026, 12, 16, 9, 5);
    EXPECT_EQ(DateText::string(d, QStringLiteral("MM/dd（E）")), QStringLiteral("12/16（水）"));
    EXPECT_EQ(DateText::string(d, QStringLiteral("yyyy/MM/dd H:mm")), QStringLiteral("2026/12/16 9:05"));
    EXPECT_EQ(AppLocale::monthTitle(d, cal), QStringLiteral("2026年12月"));
}

TEST(DateText, NewZoneTakesEffectOnlyAfterReset)
{
    const char* format = "H:mm";
    Instant t;
    {
        ZoneGuard tokyo("Asia/Tokyo");
        DateText::reset();
        t = AppCalendar(1).date(2026, 7, 1, 12, 0);
        EXPECT_EQ(DateText::string(t, QString::fromLatin1(format)), QStringLiteral("12:00"));
        // The zone changes while the formatter made for Tokyo is still cached, so the next line
        // must keep showing Tokyo time.
        ZoneGuard berlin("Europe/Berlin");
        EXPECT_EQ(DateText::string(t, QString::fromLatin1(format)), QStringLiteral("12:00")) << "cached formatter";
        DateText::reset();
        // Noon in Tokyo is 03:00 UTC, which is 5:00 in Berlin's summer time.
        EXPECT_EQ(DateText::string(t, QString::fromLatin1(format)), QStringLiteral("5:00"));
    }
    // Both guards are gone by now, so this drops the Berlin formatter before another test can pick
    // it up.
    DateText::reset();
}

TEST(DateText, IsSafeFromSeveralThreads)
{
    ZoneGuard zone("Asia/Tokyo");
    DateText::reset();
    const Instant t = AppCalendar(1).date(2026, 1, 2, 3, 4);
    QList<QThread*> threads;
    std::atomic<int> wrong = 0;
    for (int i = 0; i < 8; ++i) {
        threads << QThread::create([&] {
            for (int k = 0; k < 300; ++k) {
                // Each thread resets six times in its 300 rounds, so the cache is emptied while
                // other threads are formatting.
                if (k % 50 == 0)
                    DateText::reset();
                if (DateText::string(t, QStringLiteral("M/d H:mm")) != QStringLiteral("1/2 3:04"))
                    ++wrong;
            }
        });
        threads.last()->start();
    }
    for (QThread* th : threads) {
        // The threads use `t` and `wrong` by reference, and a QThread must not be deleted while it
        // runs, so each one is waited for first.
        th->wait();
        delete th;
    }
    EXPECT_EQ(wrong, 0);
}
