#include "core/AppCalendar.h"
#include "events/eds/EdsSource.h"
#include "support/EdsAdmin.h"
#include "support/EdsWait.h"

#include "editing/UndoProperty.h"

#include <QUuid>
#include <iostream>

// The same random runs as over the demo store, over a calendar of a private store: there every restore brings an
// event back under a new id, so every entry left on the stacks has to follow it.
TEST(UndoPropertyEds, StoreEqualsTheReplayOfWhatSurvives)
{
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        GTEST_SKIP() << "needs the store on a private session bus (scripts/test.sh)";
    EdsSource source;
    if (source.accessNow() != AccessState::Granted)
        GTEST_SKIP() << "needs the store on a private session bus (scripts/test.sh)";
    const QString title = QStringLiteral("取り消し ") + QUuid::createUuid().toString(QUuid::Id128).left(8);
    const QString id = EdsAdmin::createLocalCalendar(title);
    ASSERT_FALSE(id.isEmpty());
    struct Cleanup {
        QString id;
        ~Cleanup() { EdsAdmin::removeCalendar(id); }
    } cleanup{id};
    ASSERT_TRUE(waitForCalendar(source, id));

    const AppCalendar calendar;
    const Instant from = calendar.date(2026, 9, 1);
    for (int day = 0; day < 6; ++day) {
        const Instant start = calendar.date(2026, 9, 2 + 3 * day, 9 + day, 0);
        source.create(EventDraft(QStringLiteral("S%1").arg(day), start, start.addSecs(3600), false, id));
    }
    source.create(EventDraft(QStringLiteral("終日"), calendar.date(2026, 9, 10), calendar.date(2026, 9, 11), true, id));
    EventDraft weekly(
        QStringLiteral("定例"), calendar.date(2026, 9, 3, 10, 0), calendar.date(2026, 9, 3, 11, 0), false, id);
    weekly.repeatChoice = RepeatChoice::Weekly;
    weekly.repeatEnd = RepeatEnd::after(8);
    source.create(weekly);

    UndoProperty property(source, {id}, id, from, calendar.date(2026, 11, 1));
    property.run(7, 1000);
    for (auto it = property.counts.cbegin(); it != property.counts.cend(); ++it)
        std::cout << it.key().toStdString() << "=" << it.value() << " ";
    std::cout << "\n";
}
