// iCalendar text in, occurrences out: every file of data/ is expanded as the store's mirror expands it, over
// the range and in the zone that its .txt names, and compared with the occurrences written below them there.
// PLENNA_UPDATE_GOLDEN=1 rewrites the .txt files from what the code gives now (review the diff).

#include "support/IcsSeries.h"
#include "support/ZoneGuard.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct Case {
    QString zone;
    QString from;
    QString to;
    QStringList expected;
};

Case readCase(const QString& path)
{
    QFile f(path);
    Case c;
    if (!f.open(QIODevice::ReadOnly))
        return c;
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1String("zone ")))
            c.zone = line.mid(5).trimmed();
        else if (line.startsWith(QLatin1String("range "))) {
            const QStringList parts = line.mid(6).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            c.from = parts.value(0);
            c.to = parts.value(1);
        } else
            c.expected << line;
    }
    return c;
}

Instant dayStart(const QString& isoDay, const AppCalendar& cal)
{
    const QStringList p = isoDay.split(QLatin1Char('-'));
    return cal.date(p.value(0).toInt(), p.value(1).toInt(), p.value(2).toInt());
}

QString wall(Instant t, const AppCalendar& cal, bool withTime)
{
    const DateParts p = cal.parts(t);
    QString s = QStringLiteral("%1-%2-%3")
                    .arg(p.year, 4, 10, QLatin1Char('0'))
                    .arg(p.month, 2, 10, QLatin1Char('0'))
                    .arg(p.day, 2, 10, QLatin1Char('0'));
    if (withTime)
        s += QStringLiteral(" %1:%2").arg(p.hour, 2, 10, QLatin1Char('0')).arg(p.minute, 2, 10, QLatin1Char('0'));
    return s;
}

QStringList occurrences(const QString& ics, const Case& c, bool keepComponents)
{
    // The mirror reads in the process's zone, as the app does.
    const QByteArray zone = c.zone.toUtf8();
    const ZoneGuard guard(zone.constData());
    const AppCalendar cal;
    const QString id = QStringLiteral("corpus");
    const Eds::Snapshot snap = IcsSeries::snapshotOf(id, IcsSeries::read(ics, id, cal, keepComponents));
    QList<EventInfo> events = Eds::Mirror::events(snap, dayStart(c.from, cal), dayStart(c.to, cal), {id});
    std::sort(events.begin(), events.end(), [](const EventInfo& a, const EventInfo& b) {
        return a.start != b.start ? a.start < b.start : a.title < b.title;
    });
    QStringList out;
    for (const EventInfo& e : events) {
        out << wall(e.start, cal, !e.isAllDay) + QStringLiteral(" → ") + wall(e.end, cal, !e.isAllDay) +
                   (e.isAllDay ? QStringLiteral(" all day") : QString()) + QStringLiteral("  ") + e.title;
    }
    return out;
}

} // namespace

TEST(GoldenCorpus, EveryFileExpandsToItsOccurrences)
{
    const QDir data(QStringLiteral(PLENNA_TEST_DATA));
    const QStringList files = data.entryList({QStringLiteral("*.ics")}, QDir::Files, QDir::Name);
    ASSERT_GE(files.size(), 7);
    const bool update = qEnvironmentVariableIsSet("PLENNA_UPDATE_GOLDEN");
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        QFile ics(data.filePath(name));
        ASSERT_TRUE(ics.open(QIODevice::ReadOnly));
        const QString txtPath = data.filePath(name.chopped(4) + QStringLiteral(".txt"));
        const Case c = readCase(txtPath);
        ASSERT_FALSE(c.zone.isEmpty());
        const QString text = QString::fromUtf8(ics.readAll());
        // As the mirror keeps a calendar (without components) and as a write reads one UID (with them).
        const QStringList got = occurrences(text, c, false);
        EXPECT_EQ(occurrences(text, c, true), got);
        if (update) {
            QFile out(txtPath);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            const QString head = QStringLiteral("zone %1\nrange %2 %3\n").arg(c.zone, c.from, c.to);
            out.write((head + got.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
            continue;
        }
        EXPECT_EQ(got.join(QLatin1Char('\n')).toStdString(), c.expected.join(QLatin1Char('\n')).toStdString());
    }
}
