/*
 * Checks how the settings records turn into JSON and back without touching a file. Each test feeds
 * JSON text through object() to a record's fromJson, or takes toJson output and reads it again.
 * Missing optional members take defaults, while a member of the wrong kind throws JsonReadError.
 * Equality is tested as well, since the round trips rely on it.
 */
#include "settings/AppSettings.h"
#include "settings/JsonReader.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// Broken test data is reported here with its text; otherwise it would reach the reader as an empty
// object and look like a record with missing members.
QJsonObject object(const char* json)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray(json), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << json;
    return doc.object();
}

// The same id as in the first record below, which has it in lower case, so the comparison shows
// the change of case.
const char* const kSetId = "0E5C2A4B-7D1F-4E8A-9B3C-5A6D7E8F9012";

} // namespace

TEST(CalendarSet, OptionalListsReadAndWriteBack)
{
    const CalendarSet plain = CalendarSet::fromJson(
        object(
            R"({"id":"0e5c2a4b-7d1f-4e8a-9b3c-5a6d7e8f9012","name":"仕事","calendars":[{"source":"Google","title":"仕事","x":1}]})"),
        QStringLiteral("sets[0]"));
    // The two lists treat absence differently: a missing taskLists becomes an empty list, while a
    // missing reminderLists stays unset and is left out again on writing.
    EXPECT_TRUE(plain.taskLists.isEmpty());
    EXPECT_FALSE(plain.reminderLists.has_value());
    EXPECT_EQ(plain.calendars, QList<CalendarRef>({{QStringLiteral("Google"), QStringLiteral("仕事")}}));

    const QJsonObject written = plain.toJson();
    EXPECT_EQ(written.value(QStringLiteral("id")).toString(), QString::fromLatin1(kSetId))
        << "ids are written upper case";
    EXPECT_TRUE(written.value(QStringLiteral("taskLists")).isArray()) << "taskLists is always written";
    EXPECT_FALSE(written.contains(QStringLiteral("reminderLists")));
    EXPECT_FALSE(written.contains(QStringLiteral("defaultCalendar")));
    EXPECT_FALSE(written.value(QStringLiteral("calendars")).toArray().at(0).toObject().contains(QStringLiteral("x")));

    // An explicit null for taskLists is accepted like a missing member, although a text or a list
    // of numbers in its place is refused.
    const CalendarSet withLists = CalendarSet::fromJson(
        object(R"({"id":"0E5C2A4B-7D1F-4E8A-9B3C-5A6D7E8F9012","name":"n","calendars":[],"taskLists":null,
                   "reminderLists":["買い物"],"defaultTaskList":"買い物"})"),
        QString());
    EXPECT_EQ(withLists.reminderLists, QStringList{QStringLiteral("買い物")});
    EXPECT_EQ(CalendarSet::fromJson(withLists.toJson(), QString()), withLists);
}

TEST(CalendarSet, BrokenRecordsFail)
{
    // Each record has one fault. The id in braces is among them because QUuid itself would accept
    // that form, so the reader needs a stricter check of its own.
    const char* const cases[] = {
        R"({"name":"n","calendars":[]})",
        R"({"id":"0E5C2A4B-7D1F-4E8A-9B3C-5A6D7E8F9012","calendars":[]})",
        R"({"id":"0E5C2A4B-7D1F-4E8A-9B3C-5A6D7E8F9012","name":"n"})",
        R"({"id":"not-a-uuid","name":"n","calendars":[]})",
        R"({"id":"{0E5C2A4B-7D1F-4E8A-9B3C-5A6D7E8F9012}","name":"n","calendars":[]})",
        R"({"id":"0E5C2A4B-7D1F-4E8A-9B3C-5A6D7E8F9012","name":"n","calendars":[{"source":"Google"}]})",
        R"({"id":"0E5C2A4B-7D1F-4E8A-9B3C-5A6D7E8F9012","name":"n","calendars":[],"taskLists":"a"})",
        R"({"id":"0E5C2A4B-7D1F-4E8A-9B3C-5A6D7E8F9012","name":"n","calendars":[],"taskLists":[1]})",
        R"({"id":"0E5C2A4B-7D1F-4E8A-9B3C-5A6D7E8F9012","name":7,"calendars":[]})",
    };
    for (const char* json : cases)
        EXPECT_THROW(CalendarSet::fromJson(object(json), QStringLiteral("sets[0]")), JsonReadError) << json;
}

TEST(Prefs, PartialRecordsTakeDefaults)
{
    EXPECT_EQ(Prefs::fromJson(QJsonObject(), QString()), Prefs());
    Prefs seven;
    seven.weekStart = 7;
    // The null for alarmTimed leaves it unset, so the result differs from the defaults in
    // weekStart alone.
    EXPECT_EQ(Prefs::fromJson(object(R"({"weekStart":7,"alarmTimed":null})"), QString()), seven);
    EXPECT_EQ(Prefs::fromJson(object(R"({"dayStartHour":99,"defaultDuration":-5})"), QString()).dayStartHour, 99)
        << "no range limits on reading";

    // Nothing is converted: the text "7" is no number, 1 is no boolean, and 1.5 is not cut to an
    // integer.
    for (const char* json : {R"({"weekStart":"7"})",
                             R"({"dimPast":1})",
                             R"({"defaultDuration":1.5})",
                             R"({"calendarOrder":"a"})",
                             R"({"secondTimeZone":9})",
                             R"({"alarmTimed":true})"})
        EXPECT_THROW(Prefs::fromJson(object(json), QString()), JsonReadError) << json;
}

TEST(Prefs, WritesAlwaysWrittenMembersOnly)
{
    const QJsonObject o = Prefs().toJson();
    QStringList keys = o.keys();
    // QJsonObject returns its keys sorted, so the list is alphabetical. alarmTimed and
    // secondTimeZone are absent because they are unset by default.
    EXPECT_EQ(keys,
              QStringList({"calendarOrder",
                           "dayStartHour",
                           "defaultDuration",
                           "dimPast",
                           "mergeDuplicates",
                           "showEndTime",
                           "showWeekNumbers",
                           "sourceOrder",
                           "weekStart"}));
    // With both optional members set, the round trip shows that they are written and read as well.
    Prefs p;
    p.alarmTimed = -10;
    p.secondTimeZone = QStringLiteral("Europe/Berlin");
    EXPECT_EQ(Prefs::fromJson(p.toJson(), QString()), p);
}

TEST(AppSettings, EqualityFollowsOrderOnlyWhereOrderMatters)
{
    AppSettings a;
    // The same two colours go in in opposite order, and the settings must still be equal.
    a.calendarColors.insert(QStringLiteral("A"), QStringLiteral("#111111"));
    a.calendarColors.insert(QStringLiteral("B"), QStringLiteral("#222222"));
    AppSettings b;
    b.calendarColors.insert(QStringLiteral("B"), QStringLiteral("#222222"));
    b.calendarColors.insert(QStringLiteral("A"), QStringLiteral("#111111"));
    EXPECT_EQ(a, b);

    CalendarSet s1{QUuid::createUuid(), QStringLiteral("1"), {}, {}, {}, {}, {}};
    CalendarSet s2{QUuid::createUuid(), QStringLiteral("2"), {}, {}, {}, {}, {}};
    // For sets the order is part of the value, so swapping two of them makes the settings differ.
    a.sets = {s1, s2};
    b.sets = {s2, s1};
    EXPECT_NE(a, b);
    EXPECT_NE(qHash(s1), qHash(s2));
}
