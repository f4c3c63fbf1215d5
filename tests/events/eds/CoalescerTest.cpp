#include "events/eds/Coalescer.h"

#include "support/WaitUntil.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

using Eds::Coalescer;

TEST(Coalescer, WaitsForQuietButNeverPastTheBound)
{
    const struct {
        qint64 sinceFirst;
        int expected;
    } cases[] = {{0, 300}, {1000, 300}, {1700, 300}, {1800, 200}, {1999, 1}, {2000, 0}, {9000, 0}, {-5, 300}};
    for (const auto& c : cases)
        EXPECT_EQ(Coalescer::delayMs(c.sinceFirst, 300, 2000), c.expected) << c.sinceFirst;
}

TEST(Coalescer, AnEndlessStreamOfSignalsStillFires)
{
    int fired = 0;
    Coalescer coalescer([&] { ++fired; }, 40, 150);
    // A signal every 10 ms would put a plain quiet timer off for as long as the stream lasts.
    QElapsedTimer stream;
    stream.start();
    int pokes = 0;
    while (stream.elapsed() < 1500 && fired == 0) {
        coalescer.poke();
        ++pokes;
        waitUntil([] { return false; }, 10);
    }
    EXPECT_GE(fired, 1) << pokes << " signals";

    // A lone signal fires once after the quiet time.
    fired = 0;
    waitUntil([&] { return !coalescer.pending(); });
    fired = 0;
    coalescer.poke();
    coalescer.poke();
    EXPECT_TRUE(waitUntil([&] { return fired > 0; }, 5000));
    waitUntil([] { return false; }, 100);
    EXPECT_EQ(fired, 1);
}
