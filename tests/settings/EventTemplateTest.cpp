/*
 * Checks how an event template is labelled, read from JSON and written back. Reading is lenient
 * about missing members, which take defaults, but strict about members of the wrong kind, which
 * throw JsonReadError. A template stored without an id gets one derived from its content and
 * position, so that repeated reads agree. Equality includes the id, so the round trips also prove
 * that the id survives.
 */
#include "settings/EventTemplate.h"
#include "settings/JsonReader.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// Gives an empty object for text that is an array or does not parse. The "[]" case at the end is
// therefore passed on as an array value of its own.
QJsonObject object(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

EventTemplate timed(int start, int duration, bool allDay = false)
{
    return EventTemplate(QStringLiteral("t"), allDay, start, duration, {}, {}, std::nullopt, std::nullopt, {});
}

} // namespace

TEST(EventTemplate, WhenLabel)
{
    struct Case {
        int start;
        int duration;
        bool allDay;
        const char* label;
    };
    // Start and duration are in minutes, with 540 being 9:00. The end wraps at midnight: 1410 + 60
    // = 1470, less 1440 leaves 30, so "0:30". All-day labels count whole days, so 2879 still gives
    // 1 and 2880 gives 2, but durations of 0 and exactly 1440 show no count.
    const Case cases[] = {
        {540, 60, false, "9:00〜10:00"},
        {1380, 120, false, "23:00〜1:00"},
        {870, 45, false, "14:30〜15:15"},
        {1410, 60, false, "23:30〜0:30"},
        {0, 5, false, "0:00〜0:05"},
        {0, 1440, true, "終日"},
        {0, 1441, true, "終日（1日）"},
        {0, 2879, true, "終日（1日）"},
        {0, 2880, true, "終日（2日）"},
        {0, 0, true, "終日"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(timed(c.start, c.duration, c.allDay).whenLabel(), QString::fromUtf8(c.label))
            << c.start << " " << c.duration;
}

TEST(EventTemplate, MissingMembersTakeDefaults)
{
    const EventTemplate t = EventTemplate::fromJson(object(R"({"title":"朝会"})"), 0, QString());
    EXPECT_EQ(t.title, QStringLiteral("朝会"));
    EXPECT_FALSE(t.isAllDay);
    EXPECT_EQ(t.startMinute, 540);
    EXPECT_EQ(t.duration, 60);
    EXPECT_TRUE(t.location.isEmpty() && t.notes.isEmpty() && t.url.isEmpty());
    EXPECT_FALSE(t.calendar.has_value());
    EXPECT_FALSE(t.alarmMinutes.has_value());
    EXPECT_FALSE(t.id.isNull());
}

TEST(EventTemplate, StoredWithoutIdKeepsOneIdAcrossReads)
{
    const QJsonObject record = object(R"({"title":"朝会","duration":30})");
    // With no id in the record, the same content at the same index gives the same id, while index
    // 1 or a duration of 45 gives another.
    const EventTemplate first = EventTemplate::fromJson(record, 0, QString());
    EXPECT_EQ(EventTemplate::fromJson(record, 0, QString()).id, first.id);
    EXPECT_NE(EventTemplate::fromJson(record, 1, QString()).id, first.id) << "two copies in one list stay apart";
    EXPECT_NE(EventTemplate::fromJson(object(R"({"title":"朝会","duration":45})"), 0, QString()).id, first.id);
}

TEST(EventTemplate, RoundTripAndEquality)
{
    EventTemplate full(QStringLiteral("相談 / 面談"),
                       false,
                       600,
                       90,
                       QStringLiteral("会議室"),
                       QStringLiteral("メモ"),
                       CalendarRef{QStringLiteral("Google"), QStringLiteral("仕事")},
                       -15,
                       QStringLiteral("https://example.org/a"));
    EXPECT_EQ(EventTemplate::fromJson(full.toJson(), 0, QString()), full);

    const EventTemplate bare = timed(540, 60);
    const QJsonObject written = bare.toJson();
    // Unset optional members are left out of the JSON, and reading takes their absence as unset
    // again.
    EXPECT_FALSE(written.contains(QStringLiteral("calendar")));
    EXPECT_FALSE(written.contains(QStringLiteral("alarmMinutes")));
    // The id is stored in upper case without braces.
    EXPECT_EQ(written.value(QStringLiteral("id")).toString(), bare.id.toString(QUuid::WithoutBraces).toUpper());
    EXPECT_EQ(EventTemplate::fromJson(written, 0, QString()), bare);

    EventTemplate otherId = bare;
    otherId.id = QUuid::createUuid();
    EXPECT_NE(otherId, bare);
}

TEST(EventTemplate, WrongKindsFail)
{
    // Nothing is converted: 1 is not a bool, "540" is not a number and 2.5 is not a whole minute.
    // A calendar needs more than its title, unlike the template itself, where missing members are
    // filled in.
    for (const char* json : {R"({"isAllDay":1})",
                             R"({"startMinute":"540"})",
                             R"({"id":"x"})",
                             R"({"calendar":{"title":"a"}})",
                             R"({"alarmMinutes":2.5})",
                             R"({"url":false})",
                             "[]"})
        EXPECT_THROW(EventTemplate::fromJson(QJsonDocument::fromJson(QByteArray(json)).isArray()
                                                 ? QJsonValue(QJsonArray())
                                                 : QJsonValue(object(json)),
                                             0,
                                             QString()),
                     JsonReadError)
            << json;
}
