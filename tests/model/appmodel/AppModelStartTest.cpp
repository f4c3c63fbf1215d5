/*
 * Exercises a model's life from construction through its first load to later reloads. A model
 * starts empty; start loads calendars and events and seeds defaults, reloadAll looks again at the
 * file and at an access not yet granted, and commits go through the settings file. Marks in the
 * shared preferences make the seeding and the import hint happen once, so tests that need them
 * afresh clear the preferences between rounds. ScriptedSource and CountingWatcher replace the
 * event store and the change watcher where a test must steer or count them, and EnvGuard holds a
 * run option for one scope.
 */
#include "ModelFixture.h"

#include "core/TextScale.h"
#include "events/ColorPreset.h"
#include "notices/ChangeWatcher.h"
#include "notices/WatchedSource.h"
#include "settings/PrefKeys.h"
#include "settings/UuidText.h"
#include "support/RunOptionsReload.h"
#include "support/ZoneGuard.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <sys/stat.h>

namespace {

/// The demo data with the access state and default calendar a test needs.
class ScriptedSource : public DemoSource {
public:
    // access is what the source reports now; answer is what a request turns it into. Setting them
    // apart lets a test refuse first and grant on asking.
    AccessState access = AccessState::Granted;
    AccessState answer = AccessState::Granted;
    std::optional<CalendarRef> storeDefault;
    // Needed beside storeDefault because a source may truly have no default calendar: with this
    // set, an empty storeDefault is returned as it is and not replaced by the demo's.
    bool useStoreDefault = false;
    std::optional<QList<CalInfo>> storeCalendars;

    AccessState requestAccess() override
    {
        access = answer;
        return access;
    }
    AccessState accessNow() override { return access; }
    QList<CalInfo> calendars() override { return storeCalendars.value_or(DemoSource::calendars()); }
    std::optional<CalendarRef> defaultCalendar() override
    {
        return useStoreDefault ? storeDefault : DemoSource::defaultCalendar();
    }
};

QStringList ids(const QList<CalInfo>& cals)
{
    QStringList out;
    for (const CalInfo& c : cals)
        out << c.id;
    return out;
}

/// The file's inode: an atomic save replaces the file, so a write shows as a new one.
ino_t inode(const QString& path)
{
    struct stat st {};
    // A path that cannot be read gives 0, which the caller rules out before comparing.
    return ::stat(path.toLocal8Bit().constData(), &st) == 0 ? st.st_ino : 0;
}

// Sets an environment variable and has the run options read again, in the constructor and once
// more after the variable is removed. It must be made before the model it is to affect. Only the
// name's pointer is kept, so the name has to outlive the guard; the callers pass literals.
class EnvGuard {
public:
    EnvGuard(const char* name, const QByteArray& value) : m_name(name)
    {
        qputenv(name, value);
        reloadRunOptions();
    }
    ~EnvGuard()
    {
        qunsetenv(m_name);
        reloadRunOptions();
    }

private:
    const char* m_name;
};

} // namespace

class AppModelStart : public ModelFixture {
public:
    // Builds a model over a given source with a clock that stands still: the time is taken once
    // and captured by value. It shares m_prefs and the settings path with other models of the same
    // test, so what one stores the next one finds.
    std::unique_ptr<AppModel> modelOver(std::shared_ptr<EventSource> source, bool persist = false)
    {
        const Instant t = DemoSource::now();
        return std::make_unique<AppModel>(
            source, setsPath(), [t] { return t; }, persist, true, &m_prefs);
    }
};

TEST_F(AppModelStart, ConstructedModelLoadsNothing)
{
    auto model = makeModel();
    EXPECT_EQ(model->access(), AccessState::Unknown);
    EXPECT_TRUE(model->calendars().isEmpty());
    EXPECT_TRUE(model->events().isEmpty());
    EXPECT_EQ(model->viewMode(), ViewMode::Week);
    EXPECT_EQ(model->settings(), AppSettings());
    EXPECT_FALSE(QFileInfo::exists(setsPath()));
}

TEST_F(AppModelStart, StartListsCalendarsByAccountThenTitleAndLoadsTheWeek)
{
    auto model = startedModel();
    EXPECT_EQ(model->access(), AccessState::Granted);
    // Plain character order: katakana before kanji, "Google" before "iCloud".
    EXPECT_EQ(ids(model->calendars()), (QStringList{"c3", "c1", "c2", "c4", "c5"}));
    EXPECT_EQ(ids(model->rawCalendars()), ids(model->calendars()));
    ASSERT_FALSE(model->events().isEmpty());
    const TimeRange week = model->visibleRange();
    // Overlap, not containment: an event that began before the week is accepted too, while one
    // ending exactly at its start is not.
    for (const EventInfo& e : model->events())
        EXPECT_TRUE(e.start < week.end && e.end > week.start) << e.title.toStdString();
}

TEST_F(AppModelStart, AccessMovesOnlyForward)
{
    auto source = std::make_shared<ScriptedSource>();
    source->access = AccessState::Unknown;
    auto model = modelOver(source);
    // The false keeps start from asking, so the source's Unknown is merely looked at and recorded
    // as NotAsked.
    model->start(false);
    EXPECT_EQ(model->access(), AccessState::NotAsked) << "an undecided source counts as not asked";
    EXPECT_TRUE(model->calendars().isEmpty());

    // Granted later in the desktop's settings: the next full reload finds it and loads.
    source->access = AccessState::Granted;
    model->reloadAll();
    EXPECT_EQ(model->access(), AccessState::Granted);
    EXPECT_EQ(model->calendars().size(), 5);

    // A granted model keeps its state whatever the source says afterwards.
    source->access = AccessState::Denied;
    model->reloadAll();
    EXPECT_EQ(model->access(), AccessState::Granted);
}

TEST_F(AppModelStart, TheStoreIsResetOnlyAfterANewGrant)
{
    auto source = std::make_shared<ScriptedSource>();
    int resets = 0;
    auto model = modelOver(source);
    model->setStoreReset([&] { ++resets; });
    model->start(true);
    EXPECT_EQ(model->access(), AccessState::Granted);
    EXPECT_EQ(resets, 0) << "start asks but does not reset";
    // The reset runs on asking even though the model already holds the grant.
    model->requestCalendarAccess();
    EXPECT_EQ(resets, 1);
    model->reloadAll();
    EXPECT_EQ(resets, 1) << "a model that holds the grant has nothing to forget";

    // The source is shared and was left Granted, so it is set back for a second model; the counter
    // carries on from 1.
    source->access = AccessState::NotAsked;
    auto later = modelOver(source);
    later->setStoreReset([&] { ++resets; });
    later->start(false);
    source->access = AccessState::Granted;
    later->reloadAll();
    EXPECT_EQ(resets, 2) << "a grant found by a full reload resets too";
}

TEST_F(AppModelStart, RefusalIsLearnedFromTheSource)
{
    auto source = std::make_shared<ScriptedSource>();
    source->access = AccessState::NotAsked;
    auto model = modelOver(source);
    model->start(false);
    EXPECT_EQ(model->access(), AccessState::NotAsked);
    source->access = AccessState::Denied;
    model->reloadAll();
    EXPECT_EQ(model->access(), AccessState::Denied);
    EXPECT_TRUE(model->calendars().isEmpty());

    // Asking again after a refusal is allowed: requestAccess moves the source to answer, and the
    // calendars load in the same call.
    source->answer = AccessState::Granted;
    model->requestCalendarAccess();
    EXPECT_EQ(model->access(), AccessState::Granted);
    EXPECT_EQ(model->calendars().size(), 5);
}

TEST_F(AppModelStart, CalendarsAreColouredByOwnColourElsePreset)
{
    const AppModel probe(
        m_demo, setsPath(), [] { return DemoSource::now(); }, false, true, &m_prefs);
    const QList<CalInfo> store = m_demo->calendars();
    const auto storeColor = [&](const QString& id) {
        for (const CalInfo& c : store) {
            if (c.id == id)
                return c.color;
        }
        return Color();
    };
    const auto key = [&](const QString& id) {
        for (const CalInfo& c : store) {
            if (c.id == id)
                return c.ref.key();
        }
        return QString();
    };
    AppSettings s;
    s.colorPreset = QStringLiteral("pastel");
    // The key is the calendar's reference text, not its id, and the value is in lower case while
    // hexString gives upper case.
    s.calendarColors.insert(key("c1"), QStringLiteral("#d50000"));
    s.calendarColors.insert(key("c2"), QStringLiteral("not a colour"));
    writeSettings(s);

    auto model = startedModel();
    EXPECT_EQ(model->colorPreset(), ColorPreset::Pastel);
    EXPECT_EQ(cal(*model, "c1").color.hexString(), "#D50000") << "an own colour takes no preset";
    EXPECT_EQ(cal(*model, "c2").color, ColorPresets::apply(ColorPreset::Pastel, storeColor("c2")))
        << "an unreadable own colour falls back to the preset";
    EXPECT_EQ(cal(*model, "c5").color, ColorPresets::apply(ColorPreset::Pastel, storeColor("c5")));
    // baseColor leaves the own colour out: c1 would look like this if its entry were removed.
    EXPECT_EQ(model->baseColor(cal(*model, "c1")), ColorPresets::apply(ColorPreset::Pastel, storeColor("c1")));

    model->setColorPreset(ColorPreset::Original);
    EXPECT_FALSE(readSettings().colorPreset.has_value()) << "the first preset is stored as none";
    EXPECT_EQ(cal(*model, "c5").color, storeColor("c5"));

    // With the entry gone c1 falls back to the preset, which is Original by now and leaves the
    // store's colour as it is.
    model->setCalendarColor(cal(*model, "c1").ref, std::nullopt);
    EXPECT_FALSE(readSettings().calendarColors.contains(key("c1")));
    EXPECT_EQ(cal(*model, "c1").color, storeColor("c1"));
    model->setCalendarColor(cal(*model, "c3").ref, QStringLiteral("#0B8043"));
    EXPECT_EQ(cal(*model, "c3").color.hexString(), "#0B8043");
}

TEST_F(AppModelStart, SampleColorsAreTheDistinctStoreColours)
{
    auto model = startedModel();
    const QList<Color> samples = model->sampleColors();
    QStringList texts;
    for (const Color& c : samples)
        texts << c.hexString();
    // A set drops repeats, so equal sizes prove that no two samples share a text.
    EXPECT_EQ(texts.size(), QSet<QString>(texts.cbegin(), texts.cend()).size());
    EXPECT_EQ(samples.first(), model->rawCalendars().first().color);
}

TEST_F(AppModelStart, CalendarsOfOneColourGiveOneSample)
{
    auto source = std::make_shared<ScriptedSource>();
    const Color grey = Color::rgb(0.5, 0.5, 0.5);
    // Scaled to 255, 0.5 gives 127.5 and 0.5001 gives about 127.53, which end up as the same pair
    // of hex digits; the second calendar therefore adds no sample, although its colour differs.
    source->storeCalendars = QList<CalInfo>{{"a", {"x", "1"}, grey, true},
                                            {"b", {"x", "2"}, Color::rgb(0.5, 0.5, 0.5001), true},
                                            {"c", {"y", "3"}, grey, false}};
    auto model = modelOver(source);
    model->start(false);
    EXPECT_EQ(model->sampleColors(), QList<Color>{grey}) << "colours with one colour text count once";
}

TEST_F(AppModelStart, DefaultCalendarIsSeededOnce)
{
    auto model = startedModel();
    ASSERT_TRUE(readSettings().defaultCalendar.has_value());
    EXPECT_EQ(*readSettings().defaultCalendar, m_demo->defaultCalendar());
    EXPECT_TRUE(m_prefs.boolean(PrefKeys::seededDefaultCalendar));

    // Cleared by the user: never seeded again on this computer.
    model->setGlobalDefaults(std::nullopt, std::nullopt);
    // Both ways to come by the default again are tried: a full reload of this model, and a new
    // model over the same preferences, which still carry the mark.
    model->reloadAll();
    auto again = startedModel();
    EXPECT_FALSE(readSettings().defaultCalendar.has_value());
}

TEST_F(AppModelStart, DefaultTaskListIsSeededOnceTheTaskStoreAnswers)
{
    auto model = makeModel();
    // The outer optional tells whether the task store can answer at all, the inner one which list
    // it names, if any. While the outer is empty no mark is set, so a later call may still seed.
    // The lambda captures it by reference and sees each new value.
    std::optional<std::optional<QString>> answer; // reminders not usable yet
    model->setTaskListSeed([&] { return answer; });
    model->start(false);
    EXPECT_FALSE(m_prefs.boolean(PrefKeys::seededDefaultTaskList)) << "tried again at the next call";

    answer = std::optional<QString>(QStringLiteral("買い物"));
    model->seedDefaultTargetsIfNeeded();
    EXPECT_TRUE(m_prefs.boolean(PrefKeys::seededDefaultTaskList));
    EXPECT_EQ(readSettings().defaultTaskList, QStringLiteral("買い物"));
    EXPECT_EQ(readSettings().defaultCalendar, m_demo->defaultCalendar()) << "the calendar stays as it was";

    // Never again on this computer, even after the user cleared it.
    model->setGlobalDefaults(readSettings().defaultCalendar, std::nullopt);
    // A different list is offered now, so a second seeding would show up in the file.
    answer = std::optional<QString>(QStringLiteral("仕事"));
    model->seedDefaultTargetsIfNeeded();
    EXPECT_FALSE(readSettings().defaultTaskList.has_value());
}

TEST_F(AppModelStart, ReadOnlyStoreDefaultIsNotSeededAndNotTriedAgain)
{
    auto source = std::make_shared<ScriptedSource>();
    source->useStoreDefault = true;
    // Picks a calendar that cannot be written to as the store's default; the assertion after the
    // loop makes sure the demo data has one.
    for (const CalInfo& c : source->calendars()) {
        if (!c.writable)
            source->storeDefault = c.ref;
    }
    ASSERT_TRUE(source->storeDefault);
    auto model = modelOver(source);
    model->start(false);
    EXPECT_FALSE(readSettings().defaultCalendar.has_value());
    // The mark is set although nothing was stored, so the refused default is not looked at again.
    EXPECT_TRUE(m_prefs.boolean(PrefKeys::seededDefaultCalendar));
}

TEST_F(AppModelStart, ImporterHintIsShownOnceWhenTheOtherAppIsThere)
{
    const QString plist = m_dir.filePath(QStringLiteral("other.plist"));
    QFile f(plist);
    // An empty file is enough, since the hint depends on the file being there and not on what it
    // holds.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const EnvGuard env("PLENNA_FANTASTICAL_PLIST", plist.toUtf8());

    auto first = startedModel();
    ASSERT_TRUE(first->flash().has_value());
    EXPECT_EQ(first->flash()->kind, Flash::Kind::Done);
    EXPECT_EQ(
        first->flash()->text,
        QStringLiteral("Fantastical のカレンダーセットを、セットとして読み込めます（設定の「カレンダーとリスト」 → "
                       "「Fantastical から読み込む…」）"));
    EXPECT_FALSE(first->flash()->undoEventID.has_value());

    auto second = startedModel();
    EXPECT_FALSE(second->flash().has_value()) << "offered once per computer";
}

TEST_F(AppModelStart, ImporterHintNeedsEveryCondition)
{
    const QString plist = m_dir.filePath(QStringLiteral("other.plist"));
    QFile f(plist);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    struct Case {
        const char* name;
        QByteArray envValue;
        bool seedSets;
        bool withSet;
    };
    // Each row breaks one condition and keeps the others: no file at the path, seeding switched
    // off, or a set already in the settings.
    const Case cases[] = {
        {"missing preferences file", m_dir.filePath(QStringLiteral("absent.plist")).toUtf8(), true, false},
        {"seeding off", plist.toUtf8(), false, false},
        {"sets exist", plist.toUtf8(), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_prefs.clear();
        AppSettings s;
        if (c.withSet)
            s.sets << CalendarSet{QUuid::createUuid(), QStringLiteral("仕事"), {}, {}, {}, {}, {}};
        writeSettings(s);
        const EnvGuard env("PLENNA_FANTASTICAL_PLIST", c.envValue);
        auto model = makeModel(std::nullopt, false, c.seedSets);
        model->start(false);
        EXPECT_FALSE(model->flash().has_value());
        // No mark is set when the hint is withheld, so it can still appear once the conditions
        // hold.
        EXPECT_FALSE(m_prefs.boolean(PrefKeys::offeredFantasticalImport));
    }
}

TEST_F(AppModelStart, EveryCommitIsRefusedWhileTheFileHasAProblem)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QString problem; // exact text, or the prefix of a text with the reader's detail
        bool prefix;
    };
    const Case cases[] = {
        {"empty file",
         QByteArray(),
         QStringLiteral("セットのファイルが0バイトです。壊れている可能性があるので、上書きしないように保存しません"),
         false},
        {"not JSON",
         QByteArray("{\"version\": 6, \"sets\": ["),
         QStringLiteral("セットのファイルを読み込めませんでした: "),
         true},
        {"newer version",
         QByteArray("{\"version\": 7, \"sets\": []}"),
         QStringLiteral(
             "セットのファイルが新しいバージョン（7）で書かれています。このアプリをアップデートするまで保存しません"),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the preferences lets each round try its seeding again, which must leave the
        // file alone as well.
        m_prefs.clear();
        writeRaw(c.bytes);
        auto model = startedModel();
        ASSERT_TRUE(model->setsProblem().has_value());
        if (c.prefix)
            EXPECT_TRUE(model->setsProblem()->startsWith(c.problem)) << model->setsProblem()->toStdString();
        else
            EXPECT_EQ(*model->setsProblem(), c.problem);
        EXPECT_EQ(model->calendars().size(), 5) << "calendars and events still load";
        EXPECT_FALSE(model->events().isEmpty());

        // commitSettings reports the refusal by returning false; the calls after it are judged
        // together, by the file's bytes and the settings in memory.
        EXPECT_FALSE(model->commitSettings([](AppSettings& s) { s.seeded = true; }));
        model->addSet(QStringLiteral("新しいセット"), std::nullopt, std::nullopt, {}, std::nullopt);
        model->setColorPreset(ColorPreset::Vivid);
        model->setCalendarColor(cal(*model, "c1").ref, QStringLiteral("#D50000"));
        model->setPrefs([](Prefs& p) { p.weekStart = 7; });
        model->setGlobalDefaults(cal(*model, "c1").ref, QStringLiteral("買い物"));
        model->moveSources({0}, 2);

        QFile f(setsPath());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), c.bytes) << "the file is never written over";
        EXPECT_EQ(model->settings(), AppSettings()) << "the last good settings stay";
        // addSet normally selects the set it makes; after a refusal there is no such set to
        // select.
        EXPECT_FALSE(model->selectedSetID().has_value());
    }
}

TEST_F(AppModelStart, AFileThatReadsWellAgainLiftsTheProblem)
{
    writeRaw(QByteArray());
    auto model = startedModel();
    ASSERT_TRUE(model->setsProblem().has_value());
    AppSettings s;
    s.seeded = true;
    writeSettings(s);
    // A commit reads the file again before it applies the change. That lifts the problem and makes
    // the base the new file with seeded true, not the defaults the model has held since the failed
    // start.
    EXPECT_TRUE(model->commitSettings([](AppSettings& x) { x.prefs.weekStart = 1; }));
    EXPECT_FALSE(model->setsProblem().has_value());
    EXPECT_TRUE(readSettings().seeded) << "the file's own change survives";
    EXPECT_EQ(readSettings().prefs.weekStart, 1);
}

TEST_F(AppModelStart, FailedWriteIsReportedUntilTheNextGoodRead)
{
    // The settings file's folder cannot be made: a plain file stands where it should be.
    const QString blocker = m_dir.filePath(QStringLiteral("blocker"));
    QFile f(blocker);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const QString path = blocker + QStringLiteral("/calendar-sets.json");
    const Instant t = DemoSource::now();
    // Built by hand, since the settings path must differ from setsPath.
    AppModel model(
        m_demo, path, [t] { return t; }, false, true, &m_prefs);
    model.start(false);
    EXPECT_FALSE(model.commitSettings([](AppSettings& s) { s.seeded = true; }));
    ASSERT_TRUE(model.setsProblem().has_value());
    EXPECT_TRUE(model.setsProblem()->startsWith(QStringLiteral("セットを保存できませんでした: ")))
        << model.setsProblem()->toStdString();
    // A change that could not be written is not taken into memory either, so memory and file stay
    // in step.
    EXPECT_FALSE(model.settings().seeded);

    // Nothing was written, yet the next full reload reads (no file: the defaults) and so clears the problem.
    model.reloadAll();
    EXPECT_FALSE(model.setsProblem().has_value());
}

TEST_F(AppModelStart, AnUnchangedCommitWritesNothing)
{
    AppSettings s;
    s.sets << CalendarSet{QUuid::createUuid(), QStringLiteral("仕事"), {}, {}, {}, {}, {}};
    writeSettings(s);
    auto model = startedModel();
    model->setGlobalDefaults(std::nullopt, std::nullopt); // undo the seeding's write
    // Taken after the seeding and its undoing, which both write; from here on an equal inode means
    // that no save took place.
    const ino_t before = inode(setsPath());
    ASSERT_NE(before, ino_t(0));
    model->renameSet(s.sets.first().id, QStringLiteral("仕事"));
    EXPECT_TRUE(model->commitSettings([](AppSettings&) {}));
    EXPECT_FALSE(model->setsProblem().has_value());
    EXPECT_EQ(inode(setsPath()), before);
}

TEST_F(AppModelStart, SetPrefsReloadsWithTheNewWeekStart)
{
    auto model = startedModel();
    model->setViewMode(ViewMode::Week);
    model->setPrefs([](Prefs& p) { p.weekStart = 1; });
    EXPECT_EQ(readSettings().prefs.weekStart, 1);
    EXPECT_EQ(model->calendar().firstWeekday(), 1);
    const TimeRange week = model->visibleRange();
    // With the week starting on weekday 1, the visible range has to begin on that day, which shows
    // that the range follows the new preference.
    EXPECT_EQ(model->calendar().weekday(week.start), 1);
    for (const EventInfo& e : model->events())
        EXPECT_TRUE(e.start < week.end && e.end > week.start) << e.title.toStdString();
}

TEST_F(AppModelStart, SelectionAndModeSurviveARestartWhenPersisted)
{
    AppSettings s;
    const QUuid id = QUuid::createUuid();
    s.sets << CalendarSet{id, QStringLiteral("仕事"), {}, {}, {}, {}, {}};
    writeSettings(s);
    m_prefs.setValue(PrefKeys::selectedSetID, UuidText::write(id));
    m_prefs.setValue(PrefKeys::viewMode, QStringLiteral("month"));
    auto model = makeModel(std::nullopt, true);
    // Both values are there before start: a persisting model reads them while it is constructed.
    EXPECT_EQ(model->selectedSetID(), id);
    EXPECT_EQ(model->viewMode(), ViewMode::Month);

    m_prefs.clear();
    m_prefs.setValue(PrefKeys::viewMode, QStringLiteral("month"));
    m_prefs.setValue(PrefKeys::textSize, QStringLiteral("xlarge"));
    auto fresh = makeModel(std::nullopt, false);
    EXPECT_EQ(fresh->viewMode(), ViewMode::Week) << "without persistence nothing is read";
    EXPECT_EQ(fresh->local(), LocalPrefs());
    fresh->start(false);
    fresh->selectSet(1);
    EXPECT_EQ(fresh->selectedSetID(), id);
    EXPECT_FALSE(m_prefs.contains(PrefKeys::selectedSetID)) << "nor written";
}

TEST_F(AppModelStart, UnreadableStoredSelectionIsDropped)
{
    m_prefs.setValue(PrefKeys::selectedSetID, QStringLiteral("not-an-id"));
    m_prefs.setValue(PrefKeys::viewMode, QStringLiteral("agenda"));
    auto model = makeModel(std::nullopt, true);
    EXPECT_FALSE(model->selectedSetID().has_value());
    EXPECT_FALSE(m_prefs.contains(PrefKeys::selectedSetID)) << "the reaction removes the key";
    EXPECT_EQ(model->viewMode(), ViewMode::Week);
}

TEST_F(AppModelStart, SelectedSetGoneFromTheFileIsDeselected)
{
    AppSettings s;
    s.sets << CalendarSet{QUuid::createUuid(), QStringLiteral("仕事"), {}, {}, {}, {}, {}};
    writeSettings(s);
    auto model = makeModel(std::nullopt, true);
    model->start(false);
    model->selectSet(1);
    ASSERT_EQ(model->selectedSetID(), s.sets.first().id);
    // Imitates a change made outside the model: the set vanishes from the file, and the model
    // notices at the next reload and clears both its selection and the stored key.
    writeSettings(AppSettings());
    model->reloadAll();
    EXPECT_FALSE(model->selectedSetID().has_value());
    EXPECT_FALSE(m_prefs.contains(PrefKeys::selectedSetID));
}

TEST_F(AppModelStart, AnchorIsTodayByTheClock)
{
    ZoneGuard zone("Asia/Tokyo");
    const AppCalendar system;
    // 23:59 of 31 March by the model's clock, whatever the computer's own time.
    auto model = makeModel(system.date(2025, 3, 31, 23, 59));
    // The anchor drops the time of day, so 31 March 23:59 becomes 31 March; miniMonth goes on to
    // the first of that month.
    EXPECT_EQ(model->anchor(), system.date(2025, 3, 31));
    EXPECT_EQ(model->miniMonth(), system.date(2025, 3, 1));
}

TEST_F(AppModelStart, LocalPrefsApplyAtOnceAndAreStoredOnlyWhenPersisted)
{
    for (const bool persist : {false, true}) {
        SCOPED_TRACE(persist);
        m_prefs.clear();
        auto model = makeModel(std::nullopt, persist);
        // The factor is shared by the whole process, not held by a model, so the expectation of
        // 1.0 relies on the reset at the end of the previous round.
        EXPECT_DOUBLE_EQ(TextScale::factor(), 1.0);
        SignalCount spy(model.get(), &AppModel::localChanged);
        model->setLocal([](LocalPrefs& l) { l.textSize = LocalPrefs::TextSize::XLarge; });
        EXPECT_EQ(spy.count(), 1);
        EXPECT_DOUBLE_EQ(TextScale::factor(), 1.2);
        EXPECT_EQ(m_prefs.contains(PrefKeys::textSize), persist);
        model->setLocal([](LocalPrefs& l) { l.textSize = LocalPrefs::TextSize::Standard; });
    }
}

TEST_F(AppModelStart, SelectingAnEventEndsATaskSelection)
{
    auto model = makeModel();
    model->setSelectedTaskIDs({"t1", "t2"});
    model->setSelectedEventID(std::nullopt);
    EXPECT_EQ(model->selectedTaskIDs().size(), 2) << "clearing the event selection keeps the tasks";
    model->setSelectedEventID(QStringLiteral("e2@1"));
    EXPECT_TRUE(model->selectedTaskIDs().isEmpty());
}

namespace {

// Counts the calls and reads nothing, so a test sees when the model asks for a check or a new
// baseline without any real comparison taking place.
class CountingWatcher : public ChangeWatcher {
public:
    bool enabled() const override { return m_enabled; }
    void setEnabled(bool enabled) override { m_enabled = enabled; }
    void check() override { ++checks; }
    void rebase() override { ++rebases; }

    int checks = 0;
    int rebases = 0;

private:
    bool m_enabled = false;
};

} // namespace

TEST_F(AppModelStart, OwnWritesRetakeTheWatchersBaseline)
{
    // The model owns the watcher; this plain pointer is for reading the counters and is valid as
    // long as the model lives.
    CountingWatcher* watcher = nullptr;
    std::shared_ptr<EventSource> given;
    const Instant t = DemoSource::now();
    AppModel model(
        m_demo,
        setsPath(),
        [t] { return t; },
        false,
        true,
        &m_prefs,
        [&](std::shared_ptr<EventSource> source, AppModel::Clock clock) {
            given = source;
            EXPECT_EQ(clock(), t);
            auto w = std::make_unique<CountingWatcher>();
            watcher = w.get();
            return std::unique_ptr<ChangeWatcher>(std::move(w));
        });
    ASSERT_NE(watcher, nullptr);
    EXPECT_EQ(given, m_demo) << "the watcher reads the store itself, not through the wrapper";
    EXPECT_EQ(&model.watchedSource().base(), m_demo.get());
    EXPECT_FALSE(watcher->enabled());

    model.start(false);
    EXPECT_TRUE(watcher->enabled());
    EXPECT_EQ(watcher->checks, 1);

    ParsedEvent parsed;
    parsed.title = QStringLiteral("打ち合わせ");
    model.source().add(parsed, QStringLiteral("c1"), std::nullopt);
    EXPECT_EQ(watcher->rebases, 1);
    // An empty record cannot be restored, so the store throws; the exception passes through the
    // wrapper to the caller, yet the baseline is still taken again.
    EXPECT_THROW(model.source().restore(DeletedEvent{}), std::exception);
    EXPECT_EQ(watcher->rebases, 2) << "a failed write re-takes it too";
    m_demo->add(parsed, QStringLiteral("c1"), std::nullopt);
    EXPECT_EQ(watcher->rebases, 2) << "writes past the wrapper are changes made elsewhere";
}

TEST_F(AppModelStart, AResultLineClearsItselfAfterItsLife)
{
    // A life of zero makes the line due at once; the guard comes first so that the option is in
    // force when the flash is set.
    const EnvGuard life("PLENNA_FLASH_LIFE", "0");
    auto model = makeModel();
    model->setFlash(Flash(Flash::Kind::Done, QStringLiteral("追加しました")));
    ASSERT_TRUE(model->flash().has_value());
    // Clearing happens through the event loop, so events have to be processed here. The loop ends
    // as soon as the line is gone, and the five-second limit keeps a failure from hanging the test
    // run.
    QDeadlineTimer bound(5000);
    while (model->flash() && !bound.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_FALSE(model->flash().has_value());
}
