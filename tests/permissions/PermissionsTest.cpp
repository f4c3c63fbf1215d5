/*
 * Checks how permission states are read, published, requested and fixed, and when the first-run
 * guide is offered. A fake system holds the states in memory; Permissions reads it on refresh() or
 * request(), keeps the needed kinds in states() and reports later changes through a signal and the
 * onChange callback. Requests end only once the event loop has run, so the tests wait for
 * requesting() to become empty before they look at the outcome. The guide's rules are plain static
 * functions checked by tables, and the last test uses the real store, with expectations that
 * depend on whether a session bus is there.
 */
#include "permissions/Permissions.h"
#include "permissions/Onboarding.h"
#include "permissions/SystemPermissions.h"

#include "core/L.h"
#include "events/eds/EdsAccess.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

class FakeSystem : public PermissionSystem {
public:
    QHash<PermissionKind, PermissionState> states{{PermissionKind::Calendars, PermissionState::NotAsked},
                                                  {PermissionKind::Reminders, PermissionState::NotAsked},
                                                  {PermissionKind::Contacts, PermissionState::NotAsked}};
    // Keeps order and repetition, so a comparison with a one-element list also proves that nothing
    // was asked twice.
    QList<PermissionKind> asked;
    // Handed unchanged to done() on each ask; none means the ask ended without an error.
    std::optional<QString> failure;
    /// What the user answers to a prompt; none: no prompt was shown.
    std::optional<PermissionState> answer;

    PermissionState read(PermissionKind kind) override { return states.value(kind); }
    // Answers before it returns: the new state is stored first and done() runs after it, so
    // whoever reads the state from done() sees the user's answer. With no answer the state stays
    // as it was, just as when the desktop shows no prompt.
    void ask(PermissionKind kind, std::function<void(std::optional<QString>)> done) override
    {
        asked << kind;
        if (answer)
            states[kind] = *answer;
        done(failure);
    }
    bool openSettings(PermissionKind) override { return false; }
};

// Runs the event loop in slices of up to 10 ms until the condition holds, and gives up with false
// after about five seconds. The condition is tested first, so one that already holds returns true
// without processing any event.
bool waitUntil(const std::function<bool()>& done)
{
    QDeadlineTimer deadline(5000);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

} // namespace

TEST(PermissionKinds, RawValuesAndTexts)
{
    EXPECT_EQ(PermissionKinds::allCases().size(), 3);
    // Contacts is a known kind but not a needed one, which is why the tests below treat it apart.
    EXPECT_EQ(PermissionKinds::needed(), (QList<PermissionKind>{PermissionKind::Calendars, PermissionKind::Reminders}));
    for (PermissionKind k : PermissionKinds::allCases())
        EXPECT_EQ(PermissionKinds::fromRaw(PermissionKinds::rawValue(k)), k);
    // Raw texts are case-sensitive: "Calendars" and "Granted" match nothing and give no value
    // instead of a default.
    EXPECT_FALSE(PermissionKinds::fromRaw(QStringLiteral("Calendars")));
    EXPECT_EQ(PermissionKinds::title(PermissionKind::Contacts), QStringLiteral("連絡先"));
    EXPECT_EQ(PermissionStates::fromRaw(QStringLiteral("addOnly")), PermissionState::AddOnly);
    EXPECT_FALSE(PermissionStates::fromRaw(QStringLiteral("Granted")));
    // The Japanese text is itself the key for the lookup. The loaded translators belong to the
    // caller, which deletes them at the end.
    const QList<QTranslator*> en = loadTables(QStringLiteral("en"));
    EXPECT_EQ(translate(en, QStringLiteral("連絡先")), QStringLiteral("Contacts"));
    EXPECT_EQ(translate(en, QStringLiteral("（名称未設定）")), QStringLiteral("(Untitled)"));
    qDeleteAll(en);
}

TEST(Permissions, RefreshPublishesChangesAndCallsBackOnlyAfterTheFirst)
{
    FakeSystem system;
    Permissions p(system);
    // Counts the changes of states(): 1 after the first fill, 2 when Reminders is granted, 3 when
    // it goes back to not asked. The Contacts change at the end adds none.
    int published = 0;
    QList<PermissionKind> changed;
    QObject::connect(&p, &Permissions::statesChanged, [&] { ++published; });
    p.onChange = [&](PermissionKind k) { changed << k; };

    // The first refresh fills the needed kinds and calls back for none.
    p.refresh();
    EXPECT_EQ(published, 1);
    EXPECT_TRUE(changed.isEmpty());
    EXPECT_FALSE(p.states().contains(PermissionKind::Contacts));

    // A change is published once and reported once; nothing changed publishes nothing.
    system.states[PermissionKind::Reminders] = PermissionState::Granted;
    p.refresh();
    p.refresh();
    EXPECT_EQ(published, 2);
    EXPECT_EQ(changed, QList<PermissionKind>{PermissionKind::Reminders});

    // Back to not asked (a reset of the system's permissions) is reported too.
    system.states[PermissionKind::Reminders] = PermissionState::NotAsked;
    p.refresh();
    EXPECT_EQ(changed.size(), 2);

    // Contacts are reported when they change (the attendee suggestions are read again) but never published.
    system.states[PermissionKind::Contacts] = PermissionState::Granted;
    // Two refreshes after one change give one report. The last Contacts state therefore has to be
    // remembered outside states(), which never holds that kind here.
    p.refresh();
    p.refresh();
    EXPECT_EQ(changed.size(), 3);
    EXPECT_EQ(changed.last(), PermissionKind::Contacts);
    EXPECT_EQ(published, 3);
    EXPECT_FALSE(p.states().contains(PermissionKind::Contacts));
}

TEST(Permissions, RequestWithoutPromptEndsInNoPrompt)
{
    FakeSystem system;
    Permissions p(system);
    p.refresh();
    // held() is static and so shared by the whole process, not part of p; the test empties it at
    // the end for the tests that follow.
    Permissions::held() = {PermissionKind::Calendars, PermissionKind::Reminders};
    p.request(PermissionKind::Reminders);
    // The fake answers at once, yet the request is still running when request() returns: it ends
    // only when events are processed, as waitUntil() does below.
    EXPECT_EQ(p.requesting(), PermissionKind::Reminders);
    // Requesting a kind releases the hold on that kind alone. The ignored second request must
    // leave the hold on Calendars in place.
    EXPECT_FALSE(Permissions::held().contains(PermissionKind::Reminders));
    // A second request while one runs is ignored.
    p.request(PermissionKind::Calendars);
    EXPECT_TRUE(Permissions::held().contains(PermissionKind::Calendars));
    ASSERT_TRUE(waitUntil([&] { return !p.requesting(); }));
    EXPECT_EQ(system.asked, QList<PermissionKind>{PermissionKind::Reminders});
    // The fake has no answer set, so Reminders is still NotAsked once the ask is over, and that
    // puts the kind into noPrompt.
    EXPECT_TRUE(p.noPrompt().contains(PermissionKind::Reminders));

    // Granted later in the settings: the kind leaves noPrompt.
    int calls = 0;
    p.onChange = [&](PermissionKind) { ++calls; };
    system.states[PermissionKind::Reminders] = PermissionState::Granted;
    p.refresh();
    EXPECT_FALSE(p.noPrompt().contains(PermissionKind::Reminders));
    EXPECT_EQ(calls, 1);
    Permissions::held().clear();
}

TEST(Permissions, RequestUsesTheInstalledHandlerAndLogsFailures)
{
    FakeSystem system;
    Permissions p(system);
    int handled = 0;
    // An installed handler takes the place of the system's ask(), so asked stays empty. It changes
    // the state before calling done(), and the new state is what p reports once the request has
    // ended.
    p.requestHandlers.insert(PermissionKind::Calendars, [&](std::function<void()> done) {
        ++handled;
        system.states[PermissionKind::Calendars] = PermissionState::Granted;
        done();
    });
    p.request(PermissionKind::Calendars);
    ASSERT_TRUE(waitUntil([&] { return !p.requesting(); }));
    EXPECT_EQ(handled, 1);
    EXPECT_TRUE(system.asked.isEmpty());
    EXPECT_EQ(p.state(PermissionKind::Calendars), PermissionState::Granted);
    EXPECT_FALSE(p.noPrompt().contains(PermissionKind::Calendars));

    // The ask reports an error although the state moves to Denied. The request must end all the
    // same, and the outcome comes from the state that is read, not from the error.
    system.failure = QStringLiteral("no store");
    system.answer = PermissionState::Denied;
    p.request(PermissionKind::Contacts);
    ASSERT_TRUE(waitUntil([&] { return !p.requesting(); }));
    EXPECT_EQ(system.asked, QList<PermissionKind>{PermissionKind::Contacts});
    EXPECT_EQ(p.state(PermissionKind::Contacts), PermissionState::Denied); // read live, never published
    EXPECT_FALSE(p.states().contains(PermissionKind::Contacts));
}

TEST(Permissions, FixedStatesFromText)
{
    struct Case {
        const char* text;
        PermissionState calendars;
        PermissionState reminders;
        // None means that no Contacts state is expected from the text. The check below reads a
        // missing entry as Granted, so it does not tell those two apart.
        std::optional<PermissionState> contacts;
        bool remindersNoPrompt;
    };
    // Needed kinds start as Granted and comma-separated entries override them. Empty entries are
    // skipped, as are unknown names and states such as "calendar" or "Granted", and a doubled "="
    // counts as one. For a repeated kind the last entry wins: "calendars=denied,calendars=addOnly"
    // ends as AddOnly.
    const Case cases[] = {
        {"", PermissionState::Granted, PermissionState::Granted, std::nullopt, false},
        {"reminders=notAsked,noPrompt=reminders",
         PermissionState::Granted,
         PermissionState::NotAsked,
         std::nullopt,
         true},
        {"contacts=denied", PermissionState::Granted, PermissionState::Granted, PermissionState::Denied, false},
        {"calendars==denied", PermissionState::Denied, PermissionState::Granted, std::nullopt, false},
        {",,reminders=addOnly,", PermissionState::Granted, PermissionState::AddOnly, std::nullopt, false},
        {"calendars=granted=x,=denied,calendar=granted,calendars=Granted,noPrompt=x",
         PermissionState::Granted,
         PermissionState::Granted,
         std::nullopt,
         false},
        {"calendars=denied,calendars=addOnly", PermissionState::AddOnly, PermissionState::Granted, std::nullopt, false},
    };
    for (const Case& c : cases) {
        FakeSystem system;
        // Calendars and Reminders stay NotAsked in the fake, so a Granted for them below can only
        // come from the fixed states.
        system.states[PermissionKind::Contacts] = PermissionState::Granted;
        Permissions p(system);
        p.fixForSnapshot(QString::fromUtf8(c.text));
        EXPECT_EQ(p.state(PermissionKind::Calendars), c.calendars) << c.text;
        EXPECT_EQ(p.state(PermissionKind::Reminders), c.reminders) << c.text;
        EXPECT_EQ(p.states().value(PermissionKind::Contacts, PermissionState::Granted),
                  c.contacts.value_or(PermissionState::Granted))
            << c.text;
        EXPECT_EQ(p.noPrompt().contains(PermissionKind::Reminders), c.remindersNoPrompt) << c.text;
        // Contacts has no say in ready(): the row with "contacts=denied" is still ready.
        EXPECT_EQ(p.ready(), c.calendars == PermissionState::Granted && c.reminders == PermissionState::Granted);

        // Fixed: a request neither asks nor runs, a refresh never calls back.
        int calls = 0;
        p.onChange = [&](PermissionKind) { ++calls; };
        p.request(PermissionKind::Calendars);
        EXPECT_FALSE(p.requesting());
        // The system now says Denied, but a refresh must not carry that over into the fixed
        // states.
        system.states[PermissionKind::Calendars] = PermissionState::Denied;
        p.refresh();
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(p.state(PermissionKind::Calendars), c.calendars);
        // Gives an ask that was only queued the chance to run, so that the empty list proves there
        // was none.
        QCoreApplication::processEvents();
        EXPECT_TRUE(system.asked.isEmpty());
    }
}

TEST(Permissions, ReadyBeforeAnyRefreshReadsTheSystem)
{
    FakeSystem system;
    system.states[PermissionKind::Calendars] = PermissionState::Granted;
    system.states[PermissionKind::Reminders] = PermissionState::Granted;
    Permissions p(system);
    // With no refresh() before it, ready() has to read the system on each call: the change to
    // AddOnly shows at once. AddOnly is not enough to be ready.
    EXPECT_TRUE(p.ready());
    system.states[PermissionKind::Reminders] = PermissionState::AddOnly;
    EXPECT_FALSE(p.ready());
}

TEST(Onboarding, OfferAndHold)
{
    using S = PermissionState;
    struct Case {
        bool automation, loginItem, dismissed;
        S calendars, reminders;
        bool offered;
        int held;
    };
    // The guide is offered when at least one of the two kinds is not Granted, unless one of the
    // three flags is set. Only kinds still NotAsked are held, and only with an offer: Denied with
    // NotAsked holds 1, while Granted with AddOnly is offered but holds 0.
    const Case cases[] = {
        {false, false, false, S::NotAsked, S::NotAsked, true, 2},
        {false, false, false, S::Granted, S::AddOnly, true, 0},
        {false, false, false, S::Granted, S::Granted, false, 0},
        {false, false, false, S::Denied, S::NotAsked, true, 1},
        {true, false, false, S::NotAsked, S::NotAsked, false, 0},
        {false, true, false, S::NotAsked, S::NotAsked, false, 0},
        {false, false, true, S::NotAsked, S::NotAsked, false, 0},
    };
    for (const Case& c : cases) {
        const bool offered = Onboarding::shouldOffer(c.automation, c.loginItem, c.dismissed, c.calendars, c.reminders);
        EXPECT_EQ(offered, c.offered);
        EXPECT_EQ(Onboarding::kindsToHold(offered, c.calendars, c.reminders).size(), c.held);
    }
    // Only the exact argument counts; "--hidden=1" is not taken for "--hidden".
    EXPECT_TRUE(Onboarding::launchedAsLoginItem({QStringLiteral("plenna"), QStringLiteral("--hidden")}));
    EXPECT_FALSE(Onboarding::launchedAsLoginItem({QStringLiteral("plenna"), QStringLiteral("--hidden=1")}));
}

TEST(Onboarding, StampNamesVersionAndPlace)
{
    EXPECT_EQ(Onboarding::stamp(QStringLiteral("1.6.3"), QStringLiteral("/opt/plenna/bin/plenna")),
              QStringLiteral("1.6.3|/opt/plenna/bin/plenna"));
    const QString now = Onboarding::stamp();
    EXPECT_TRUE(now.endsWith(QLatin1Char('|') + QCoreApplication::applicationFilePath()));
    EXPECT_TRUE(Onboarding::dismissedHere(now));
    EXPECT_FALSE(Onboarding::dismissedHere(std::nullopt));
    // Same path but another version: a dismissal is valid only for the version and place in its
    // stamp.
    EXPECT_FALSE(Onboarding::dismissedHere(QStringLiteral("1.0.0|") + QCoreApplication::applicationFilePath()));
    // Gives back the current stamp for false and no value for true, and dismissedHere() accepts
    // just these results as dismissed and not dismissed.
    EXPECT_EQ(Onboarding::markDismissed(false), now);
    EXPECT_FALSE(Onboarding::markDismissed(true));
}

TEST(SystemPermissions, GrantedWhileTheStoreAnswers)
{
    SystemPermissions system;
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        // No session bus: the store cannot be reached, and that reads as denied, never as not asked.
        EXPECT_EQ(system.read(PermissionKind::Calendars), PermissionState::Denied);
        EXPECT_EQ(system.read(PermissionKind::Contacts), PermissionState::Denied);
        EXPECT_FALSE(EdsAccess::defaultTaskListTitle());
        return;
    }
    // With a session bus the store answers, and all three kinds read as Granted without anyone
    // having been asked.
    for (PermissionKind k : PermissionKinds::allCases())
        EXPECT_EQ(system.read(k), PermissionState::Granted) << PermissionKinds::rawValue(k).toStdString();
    Permissions p(system);
    // Asking for a kind that is already granted must still end, and must not count as a missing
    // prompt.
    p.request(PermissionKind::Calendars);
    ASSERT_TRUE(waitUntil([&] { return !p.requesting(); }));
    EXPECT_TRUE(p.ready());
    EXPECT_FALSE(p.noPrompt().contains(PermissionKind::Calendars));
    // A fresh store has its own task list, which seeding makes the default target.
    const auto taskList = EdsAccess::defaultTaskListTitle();
    ASSERT_TRUE(taskList);
    EXPECT_FALSE(taskList->isEmpty());
}
