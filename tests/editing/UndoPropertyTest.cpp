/*
 * Runs the random undo check against the demo store, with three fixed seeds of 1000 steps each,
 * and stops at the first seed that fails.
 */
#include "core/AppCalendar.h"
#include "events/DemoSource.h"

#include "editing/UndoProperty.h"

#include <iostream>

TEST(UndoProperty, DemoStoreEqualsTheReplayOfWhatSurvives)
{
    for (unsigned seed : {1u, 2u, 3u}) {
        DemoSource demo;
        QSet<QString> writable;
        for (const CalInfo& c : demo.calendars()) {
            if (c.writable)
                writable.insert(c.id);
        }
        const AppCalendar calendar;
        const Instant from = calendar.date(2026, 9, 1);
        UndoProperty property(demo, writable, QStringLiteral("c1"), from, calendar.date(2027, 1, 1));
        property.run(seed, 1000);
        if (::testing::Test::HasFailure())
            return;
        for (auto it = property.counts.cbegin(); it != property.counts.cend(); ++it)
            std::cout << it.key().toStdString() << "=" << it.value() << " ";
        std::cout << "\n";
        // These floors keep the run meaningful: with few undos or redos the replay comparison
        // could pass while testing little.
        EXPECT_GT(property.counts.value(QStringLiteral("undo")), 100);
        EXPECT_GT(property.counts.value(QStringLiteral("redo")), 50);
    }
}
