/*
 * Checks how calendars and accounts are put in order and how moves change that order. The
 * preferences hold two lists, one of calendar keys and one of account names; ordering and grouping
 * rank by them, and what is not listed follows behind. Moves come in two forms: pointed ones,
 * which name the item to go before or the account to end up in, and list ones, which give row
 * offsets and a destination. After a move the settings are read back from storage, so a change
 * made only in memory would fail. The tests write short ids and turn them into keys just before
 * comparing.
 */
#include "ModelFixture.h"

namespace {

CalInfo calendar(const QString& id, const QString& account, const QString& title)
{
    return CalInfo{id, CalendarRef{account, title}, Color(), true};
}

// Reduces the calendars to their ids in the same order, which keeps expectations and failure
// messages short.
QStringList ids(const QList<CalInfo>& cals)
{
    QStringList out;
    for (const CalInfo& c : cals)
        out << c.id;
    return out;
}

} // namespace

class AppModelOrder : public ModelFixture {
public:
    // The cases below are worked out from this starting order. A fatal failure here keeps the test
    // body from running on a wrong basis.
    void SetUp() override
    {
        m_model = startedModel();
        // Display order before any move: Google (セミナー, 仕事, 商工会議所, 日本の祝日), then iCloud (家族).
        ASSERT_EQ(ids(m_model->calendars()), (QStringList{"c3", "c1", "c2", "c4", "c5"}));
    }
    // The stored order identifies a calendar by its account and title and not by its id, so ids
    // have to be translated first.
    QString key(const QString& id) const { return cal(*m_model, id).ref.key(); }
    QStringList keys(const QStringList& calendarIDs) const
    {
        QStringList out;
        for (const QString& id : calendarIDs)
            out << key(id);
        return out;
    }
    // Reads the saved settings and not the model's copy, which proves that the move was written.
    QStringList storedOrder() const { return readSettings().prefs.calendarOrder; }

    std::unique_ptr<AppModel> m_model;
};

TEST_F(AppModelOrder, OrderedRanksByFirstListedPlace)
{
    EXPECT_EQ(ids(m_model->ordered(m_model->calendars())), (QStringList{"c3", "c1", "c2", "c4", "c5"}))
        << "no stored order keeps the input";
    // c4 is listed twice and counts at its first place, and the key that matches no calendar is
    // passed over. The unlisted c3, c2 and c5 follow in the order they came in.
    m_model->setPrefs([&](Prefs& p) { p.calendarOrder = keys({"c4", "c1", "c4"}) << QStringLiteral("gone"); });
    EXPECT_EQ(ids(m_model->ordered(m_model->calendars())), (QStringList{"c4", "c1", "c3", "c2", "c5"}));
}

TEST_F(AppModelOrder, GroupsRankListedAccountsFirstThenByTitle)
{
    const QList<CalInfo> cals = {
        calendar("1", "b", "x"), calendar("2", "Exchange", "y"), calendar("3", "a", "z"), calendar("4", "b", "w")};
    struct Case {
        QStringList order;
        QStringList accounts;
    };
    // With no order the names sort with capitals first, so Exchange comes before a. A listed
    // account goes ahead of the unlisted ones, as b does in the second case. In the third, zzz has
    // no calendars and gives no group, and the second a changes nothing.
    const Case cases[] = {
        {{}, {"Exchange", "a", "b"}},
        {{"b"}, {"b", "Exchange", "a"}},
        {{"a", "zzz", "Exchange", "a"}, {"a", "Exchange", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order.join(',').toStdString());
        QStringList accounts;
        for (const AppModel::CalendarGroup& g : AppModel::grouped(cals, c.order))
            accounts << g.account;
        EXPECT_EQ(accounts, c.accounts);
    }
    // Without an order b is the last group. Its calendars are titled x and w and still come out as
    // 1, 4, so titles sort the accounts but not the calendars within them.
    const QList<AppModel::CalendarGroup> groups = AppModel::grouped(cals, {});
    EXPECT_EQ(ids(groups.last().calendars), (QStringList{"1", "4"})) << "calendars keep their input order";
}

TEST_F(AppModelOrder, PointedMoves)
{
    struct Case {
        const char* name;
        // Gets the fixture as well as the model, because the table's functions capture nothing and
        // need key() and cal() to name calendars.
        std::function<void(AppModel&, AppModelOrder&)> move;
        QStringList expected; // calendar ids of the stored order; empty = nothing written
    };
    // Each case starts from c3, c1, c2, c4, c5. Moving c3 to the end of its account puts it behind
    // c4 but still ahead of c5, which belongs to the other account. c5 is alone in its account and
    // stays in place, yet the full order is written; only a move before itself or an unknown key
    // writes nothing.
    const Case cases[] = {
        {"first move lists every shown calendar",
         [](AppModel& m, AppModelOrder& t) { m.moveCalendar(t.key("c5"), t.cal(m, "c3").ref); },
         {"c5", "c3", "c1", "c2", "c4"}},
        {"before itself writes nothing",
         [](AppModel& m, AppModelOrder& t) { m.moveCalendar(t.key("c1"), t.cal(m, "c1").ref); },
         {}},
        {"before an unknown target goes to the end",
         [](AppModel& m, AppModelOrder& t) {
             m.moveCalendar(t.key("c3"), CalendarRef{QStringLiteral("Exchange"), QStringLiteral("会議室")});
         },
         {"c1", "c2", "c4", "c5", "c3"}},
        {"an unknown key writes nothing",
         [](AppModel& m, AppModelOrder& t) { m.moveCalendar(QStringLiteral("nope"), t.cal(m, "c1").ref); },
         {}},
        {"to the end of its account",
         [](AppModel& m, AppModelOrder& t) { m.moveCalendarToEndOf(t.key("c3"), QStringLiteral("Google")); },
         {"c1", "c2", "c4", "c3", "c5"}},
        {"to the end of an account of its own",
         [](AppModel& m, AppModelOrder& t) { m.moveCalendarToEndOf(t.key("c5"), QStringLiteral("iCloud")); },
         {"c3", "c1", "c2", "c4", "c5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case stored, so that an empty list afterwards really means
        // nothing was written.
        m_model->setPrefs([](Prefs& p) { p.calendarOrder.clear(); });
        c.move(*m_model, *this);
        EXPECT_EQ(storedOrder(), keys(c.expected));
        // The model's own preferences must agree with the saved ones.
        EXPECT_EQ(m_model->prefs().calendarOrder, keys(c.expected));
    }
}

TEST_F(AppModelOrder, AccountMoves)
{
    // The first account goes in front of the second. Without a second account, as further down, it
    // goes to the end.
    m_model->moveSource(QStringLiteral("iCloud"), QStringLiteral("Google"));
    EXPECT_EQ(readSettings().prefs.sourceOrder, (QStringList{"iCloud", "Google"}));
    const QList<AppModel::CalendarGroup> groups = m_model->groupedCalendars(m_model->calendars());
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups.first().account, QStringLiteral("iCloud"));
    m_model->moveSource(QStringLiteral("iCloud"), std::nullopt);
    EXPECT_EQ(readSettings().prefs.sourceOrder, (QStringList{"Google", "iCloud"}));
    // The same kind of move by position: row 1, now iCloud, goes to row 0.
    m_model->moveSources({1}, 0);
    EXPECT_EQ(readSettings().prefs.sourceOrder, (QStringList{"iCloud", "Google"}));
}

TEST_F(AppModelOrder, ListMovesWithinAnAccount)
{
    struct Case {
        QSet<int> offsets;
        // A gap between rows, counted before anything is taken out, so 4 means behind the last of
        // four rows. With offsets 0 and 2, c3 and c2 leave c1, c4 behind and go after them in
        // their old order: c1, c4, c3, c2.
        int destination;
        QStringList google; // Google's calendars after the move, by id
    };
    const Case cases[] = {
        {{0}, 4, {"c1", "c2", "c4", "c3"}},
        {{3}, 0, {"c4", "c3", "c1", "c2"}},
        {{0, 2}, 4, {"c1", "c4", "c3", "c2"}},
        {{1, 2}, 1, {"c3", "c1", "c2", "c4"}},
        {{1}, 1, {"c3", "c1", "c2", "c4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.destination);
        m_model->setPrefs([](Prefs& p) { p.calendarOrder.clear(); });
        m_model->moveCalendars(QStringLiteral("Google"), c.offsets, c.destination);
        // The stored list covers the other account too, so c5 follows Google's calendars in every
        // case.
        EXPECT_EQ(storedOrder(), keys(QStringList(c.google) << QStringLiteral("c5")))
            << "a move onto its own place still stores the order";
    }
}

TEST_F(AppModelOrder, ListMovesKeepOtherComputersEntriesBehind)
{
    // The key of a calendar that is in the stored order but not among those the model shows.
    const QString foreign = CalendarRef{QStringLiteral("Exchange"), QStringLiteral("会議室")}.key();
    m_model->setPrefs([&](Prefs& p) { p.calendarOrder = QStringList{foreign} << keys({"c5", "c1"}); });
    // Moves nothing by itself, but the list is written anew account by account: Google first with
    // c1 ahead, as it was listed, then c5. The foreign key is kept and goes to the end.
    m_model->moveCalendars(QStringLiteral("iCloud"), {0}, 1);
    EXPECT_EQ(storedOrder(), keys({"c1", "c3", "c2", "c4", "c5"}) << foreign);

    const AppSettings before = readSettings();
    m_model->moveCalendars(QStringLiteral("Exchange"), {0}, 1);
    EXPECT_EQ(readSettings(), before) << "an account not shown here is left alone";
}
