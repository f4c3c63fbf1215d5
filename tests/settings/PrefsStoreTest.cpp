#include "settings/AppDefaults.h"
#include "settings/HiddenStore.h"
#include "settings/JsonPrefsStore.h"
#include "settings/LocalPrefs.h"
#include "settings/PrefKeys.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(JsonPrefsStore, ValueKindsSurviveAReopen)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p/prefs.json"));
    {
        JsonPrefsStore store(path);
        store.setValue(QStringLiteral("b"), true);
        store.setValue(QStringLiteral("n"), 10);
        store.setValue(QStringLiteral("d"), 1.25);
        store.setValue(QStringLiteral("s"), QStringLiteral("10"));
        store.setValue(QStringLiteral("o"), QJsonObject{{QStringLiteral("k"), 2.5}});
        store.setValue(QStringLiteral("gone"), 1);
        store.remove(QStringLiteral("gone"));
    }
    JsonPrefsStore again(path);
    EXPECT_TRUE(again.value(QStringLiteral("b")).isBool());
    EXPECT_EQ(again.value(QStringLiteral("n")).toInt(), 10);
    EXPECT_EQ(again.value(QStringLiteral("d")).toDouble(), 1.25);
    EXPECT_TRUE(again.value(QStringLiteral("s")).isString());
    EXPECT_EQ(again.value(QStringLiteral("o")).toObject().value(QStringLiteral("k")).toDouble(), 2.5);
    EXPECT_FALSE(again.contains(QStringLiteral("gone")));
}

TEST(PrefsStore, TypedReadings)
{
    struct Case {
        QJsonValue stored;
        qint64 integer;
        bool boolean;
    };
    const Case cases[] = {
        {QJsonValue(QJsonValue::Undefined), 0, false},
        {10, 10, true},
        {10.9, 10, true},
        {-3.5, -3, true},
        {0, 0, false},
        {true, 1, true},
        {false, 0, false},
        {QStringLiteral("12abc"), 12, true},
        {QStringLiteral(" -4"), -4, true},
        {QStringLiteral("0"), 0, false},
        {QStringLiteral("YES"), 0, true},
        {QStringLiteral("true"), 0, true},
        {QStringLiteral("no"), 0, false},
        {QStringLiteral("007"), 7, true},
        {QJsonArray{1}, 0, false},
    };
    JsonPrefsStore store{QString()};
    for (const Case& c : cases) {
        store.setValue(QStringLiteral("k"), c.stored);
        EXPECT_EQ(store.integer(QStringLiteral("k")), c.integer)
            << QJsonValue(c.stored).toVariant().toString().toStdString();
        EXPECT_EQ(store.boolean(QStringLiteral("k")), c.boolean)
            << QJsonValue(c.stored).toVariant().toString().toStdString();
    }
}

TEST(AppDefaults, AutomationStoreStartsEmptyAndLeavesTheUsersAlone)
{
    QTemporaryDir config;
    {
        auto user = AppDefaults::open({}, config.path());
        user->setValue(PrefKeys::theme, QStringLiteral("dark"));
    }
    const QByteArray userBytes = [&] {
        QFile f(AppDefaults::standardPath(config.path()));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }();
    const QMap<QString, QString> automation{{QStringLiteral("PLENNA_SNAPSHOT"), QStringLiteral("/tmp/x.png")}};
    {
        auto run = AppDefaults::open(automation, config.path());
        EXPECT_FALSE(run->contains(PrefKeys::theme)) << "the user's values are not seen";
        run->setValue(PrefKeys::textSize, QStringLiteral("large"));
    }
    auto next = AppDefaults::open(automation, config.path());
    EXPECT_FALSE(next->contains(PrefKeys::textSize)) << "an earlier run's values are gone";

    QFile f(AppDefaults::standardPath(config.path()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), userBytes);
}

TEST(LocalPrefs, DefaultsAndStoredForms)
{
    JsonPrefsStore store{QString()};
    EXPECT_EQ(LocalPrefs::load(store), LocalPrefs());
    EXPECT_TRUE(LocalPrefs::load(store).menuBarItem);

    LocalPrefs p;
    p.textSize = LocalPrefs::TextSize::XLarge;
    p.theme = LocalPrefs::Theme::Dark;
    p.visibleHours = 10;
    p.menuBarItem = false;
    p.hotKey = HotKeyChoice::CtrlOptC;
    p.save(store);
    EXPECT_EQ(store.value(PrefKeys::hotKey).toString(), QStringLiteral("ctrlOptC"));
    EXPECT_EQ(LocalPrefs::load(store), p);

    p.visibleHours.reset();
    p.save(store);
    EXPECT_EQ(store.value(PrefKeys::visibleHours).toInt(-1), 0);
    EXPECT_FALSE(LocalPrefs::load(store).visibleHours.has_value());

    store.remove(PrefKeys::menuBarItem);
    EXPECT_TRUE(LocalPrefs::load(store).menuBarItem);

    store.setValue(PrefKeys::textSize, QStringLiteral("huge"));
    store.setValue(PrefKeys::theme, 3);
    store.setValue(PrefKeys::hotKey, QStringLiteral("ctrlAltSpace"));
    store.setValue(PrefKeys::visibleHours, -2);
    const LocalPrefs odd = LocalPrefs::load(store);
    EXPECT_EQ(odd.textSize, LocalPrefs::TextSize::Standard);
    EXPECT_EQ(odd.theme, LocalPrefs::Theme::Auto);
    EXPECT_EQ(odd.hotKey, HotKeyChoice::None);
    EXPECT_FALSE(odd.visibleHours.has_value());

    EXPECT_EQ(LocalPrefs::scale(LocalPrefs::TextSize::Large), 1.1);
    EXPECT_EQ(LocalPrefs::label(LocalPrefs::TextSize::XLarge), QStringLiteral("特大"));
    EXPECT_EQ(LocalPrefs::label(LocalPrefs::Theme::Light), QStringLiteral("ライト"));
}

TEST(HiddenStore, EntriesExpireSixtyDaysAfterTheirEnd)
{
    JsonPrefsStore store{QString()};
    const Instant now = Instant::fromSecs(1'790'000'000);
    const double bound = now.secs() - 5'184'000;
    HiddenStore::save({{QStringLiteral("at-bound"), bound},
                       {QStringLiteral("one-second-older"), bound - 1},
                       {QStringLiteral("fraction"), bound + 0.25}},
                      store);
    const QMap<QString, double> loaded = HiddenStore::load(now, store);
    EXPECT_EQ(loaded,
              (QMap<QString, double>{{QStringLiteral("at-bound"), bound}, {QStringLiteral("fraction"), bound + 0.25}}));
    EXPECT_EQ(store.value(PrefKeys::hiddenEvents).toObject().size(), 3) << "loading writes nothing back";
}

TEST(HiddenStore, MalformedValuesLoadEmpty)
{
    JsonPrefsStore store{QString()};
    const Instant now = Instant::fromSecs(1'790'000'000);
    for (const QJsonValue& v : {QJsonValue(QJsonValue::Undefined),
                                QJsonValue(QStringLiteral("x")),
                                QJsonValue(QJsonArray{1.0}),
                                QJsonValue(QJsonObject{{QStringLiteral("a"), 1.8e9}, {QStringLiteral("b"), true}})}) {
        store.setValue(PrefKeys::hiddenEvents, v);
        EXPECT_TRUE(HiddenStore::load(now, store).isEmpty());
    }
}

TEST(HiddenStore, HideKeyNamesOneOccurrenceOfASeries)
{
    EventInfo e;
    e.eventID = QStringLiteral("rec");
    e.start = Instant::fromSecs(1000.5);
    EXPECT_EQ(HiddenStore::hideKey(e), QStringLiteral("rec"));
    e.isRecurring = true;
    EXPECT_EQ(HiddenStore::hideKey(e), QStringLiteral("rec@1000"));
}
