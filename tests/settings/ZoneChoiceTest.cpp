/*
 * Checks the texts and lists from which the settings offer time zones, durations, hours and week
 * starts. Zone labels take an instant because the offset of a zone can change with daylight saving
 * time, so the tests use two fixed instants half a year apart. ZoneChoice::all returns the fixed
 * table of cities and adds the stored zone when the table lacks it. GeneralChoices entries pair a
 * value with the text shown for it.
 */
#include "settings/ZoneChoice.h"
#include "settings/GeneralChoices.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// January is standard time and July daylight time in New York, so its label moves from 5 to 4
// hours behind UTC. Fixed instants keep the results the same on whatever day the tests run.
const Instant kJanuary = Instant::fromMs(1768478400000); // 2026-01-15 12:00 UTC
const Instant kJuly = Instant::fromMs(1784116800000);    // 2026-07-15 12:00 UTC

QString u(const char* text)
{
    return QString::fromUtf8(text);
}

} // namespace

TEST(ZoneChoice, OffsetLabels)
{
    struct Case {
        const char* id;
        Instant at;
        const char* label;
    };
    // Negative offsets use the minus sign U+2212, not a hyphen. The escape takes exactly four hex
    // digits, so the 5 after it is plain text. Minutes appear only when they are not zero, and an
    // unknown or empty id gives "?".
    const Case cases[] = {
        {"Asia/Tokyo", kJanuary, "UTC+9"},
        {"UTC", kJuly, "UTC+0"},
        {"Asia/Kolkata", kJanuary, "UTC+5:30"},
        {"Asia/Kathmandu", kJuly, "UTC+5:45"},
        {"America/New_York", kJanuary, "UTC\u22125"},
        {"America/New_York", kJuly, "UTC\u22124"},
        {"America/St_Johns", kJanuary, "UTC\u22123:30"},
        {"Europe/Rome", kJuly, "UTC+2"},
        {"Mars/Base", kJanuary, "?"},
        {"", kJanuary, "?"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZoneChoice::offsetLabel(u(c.id), c.at), u(c.label)) << c.id;
}

TEST(ZoneChoice, NamesAndMenuLabels)
{
    struct Case {
        const char* id;
        const char* label;
        const char* city;
        const char* shortName;
    };
    // A zone without a name of its own shows its whole id in the menu and the last part of the id
    // as its city: "Europe/Rome" and "Rome".
    const Case cases[] = {
        {"Asia/Kolkata", "インド（UTC+5:30）", "インド", "インド"},
        {"UTC", "UTC（UTC+0）", "UTC", "UTC"},
        {"America/New_York", "ニューヨーク（UTC\u22125）", "ニューヨーク", "NY"},
        {"Asia/Tokyo", "東京（UTC+9）", "東京", "東京"},
        {"Europe/Rome", "Europe/Rome（UTC+1）", "Rome", "Rome"},
        {"Mars/Base", "Mars/Base（?）", "Base", "Base"},
    };
    for (const Case& c : cases) {
        // Passing the id as the stored zone puts it on the list even when the table lacks it;
        // otherwise Mars/Base could not be found below.
        const QList<ZoneChoice> all = ZoneChoice::all(u(c.id));
        const auto it = std::find_if(all.begin(), all.end(), [&](const ZoneChoice& z) { return z.id == u(c.id); });
        ASSERT_NE(it, all.end()) << c.id;
        EXPECT_EQ(it->label(kJanuary), u(c.label)) << c.id;
        EXPECT_EQ(ZoneChoice::cityName(u(c.id)), u(c.city)) << c.id;
        EXPECT_EQ(ZoneChoice::shortName(u(c.id)), u(c.shortName)) << c.id;
    }
    EXPECT_EQ(ZoneChoice::cityName(u("America/Argentina/Buenos_Aires")), u("Buenos_Aires"));
    EXPECT_EQ(ZoneChoice::cityName(u("Etc/GMT+3")), u("GMT+3"));
    EXPECT_EQ(ZoneChoice::cityName(QString()), QString());
    // Nothing follows the last slash here, so the id itself is returned and not an empty name.
    EXPECT_EQ(ZoneChoice::cityName(u("//")), u("//"));
}

TEST(ZoneChoice, StoredZoneOutsideTheTableGoesLast)
{
    EXPECT_EQ(ZoneChoice::all(std::nullopt), ZoneChoice::cities());
    // Tokyo is in the table already, so storing it adds no second entry.
    EXPECT_EQ(ZoneChoice::all(u("Asia/Tokyo")), ZoneChoice::cities());
    ASSERT_EQ(ZoneChoice::cities().size(), 21);
    EXPECT_EQ(ZoneChoice::cities().first().id, u("Pacific/Honolulu"));
    EXPECT_EQ(ZoneChoice::cities().last().id, u("Pacific/Auckland"));
    const QList<ZoneChoice> more = ZoneChoice::all(u("America/Argentina/Buenos_Aires"));
    // The 21 cities and the stored zone, which comes last with its id as its name.
    ASSERT_EQ(more.size(), 22);
    EXPECT_EQ(more.last(), (ZoneChoice{u("America/Argentina/Buenos_Aires"), u("America/Argentina/Buenos_Aires")}));
}

TEST(GeneralChoices, Durations)
{
    // Minutes are split into hours and a rest, and a zero rest is dropped: 61 gives 1 hour 1
    // minute, 120 gives 2 hours. Values below 60, zero and negative ones included, stay in
    // minutes.
    const std::pair<int, const char*> cases[] = {{15, "15分"},
                                                 {45, "45分"},
                                                 {59, "59分"},
                                                 {60, "1時間"},
                                                 {61, "1時間1分"},
                                                 {90, "1時間30分"},
                                                 {120, "2時間"},
                                                 {180, "3時間"},
                                                 {0, "0分"},
                                                 {-5, "-5分"}};
    for (const auto& [minutes, text] : cases)
        EXPECT_EQ(GeneralChoices::duration(minutes), u(text)) << minutes;
    QStringList labels;
    for (const auto& entry : GeneralChoices::durations())
        labels << entry.second;
    EXPECT_EQ(labels, (QStringList{u("15分"), u("30分"), u("45分"), u("1時間"), u("1時間30分"), u("2時間")}));
}

TEST(GeneralChoices, MenuEntries)
{
    const auto hours = GeneralChoices::dayStartHours();
    ASSERT_EQ(hours.size(), 24);
    EXPECT_EQ(hours.first().second, u("0:00"));
    EXPECT_EQ(hours.last().second, u("23:00"));
    const auto visible = GeneralChoices::visibleHours();
    ASSERT_EQ(visible.size(), 7);
    // The first entry has no value and stands for leaving the number of hours unset; the numbered
    // entries begin with 6.
    EXPECT_FALSE(visible.first().first.has_value());
    EXPECT_EQ(visible[1], (GeneralChoices::Entry<std::optional<int>>{6, u("6時間分")}));
    const auto weeks = GeneralChoices::weekStarts();
    ASSERT_EQ(weeks.size(), 3);
    // Weekdays are numbered with Sunday as 1, which makes Monday 2 and Saturday 7.
    EXPECT_EQ(weeks[0], (GeneralChoices::Entry<int>{2, u("月曜日")}));
    EXPECT_EQ(weeks[2], (GeneralChoices::Entry<int>{7, u("土曜日")}));
}
