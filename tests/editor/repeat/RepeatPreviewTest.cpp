/*
 * Checks when an editor sheet publishes its draft as a repeat preview to a sink that several
 * sheets share. Each RepeatPreview has a token and writes it as the owner when it publishes;
 * update() compares the draft with what was shown before, and release() gives the preview up.
 * Since the sink holds one draft and one owner, a sheet may clear them only while its own token is
 * there.
 */
#include "editor/RepeatPreview.h"
#include "editor/EditorState.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The model's three preview fields, counting how often the draft is published.
class FakeSink : public RepeatPreview::Sink {
public:
    const std::optional<EventDraft>& repeatDraft() const override { return m_draft; }
    void setRepeatDraft(const std::optional<EventDraft>& draft) override
    {
        m_draft = draft;
        // Only draft writes are counted, clearing ones included; owner and isNew writes are not.
        ++publishes;
    }
    const std::optional<QUuid>& repeatDraftOwner() const override { return m_owner; }
    void setRepeatDraftOwner(const std::optional<QUuid>& owner) override { m_owner = owner; }
    bool repeatDraftIsNew() const override { return m_isNew; }
    void setRepeatDraftIsNew(bool isNew) override { m_isNew = isNew; }

    int publishes = 0;
    std::optional<EventDraft> m_draft;
    std::optional<QUuid> m_owner;
    bool m_isNew = false;
};

const AppCalendar& tokyo()
{
    static const AppCalendar c(1, QStringLiteral("Asia/Tokyo"));
    return c;
}

EditorState newEvent(RepeatChoice choice = RepeatChoice::Weekly)
{
    EventDraft d(QStringLiteral("定例"),
                 tokyo().date(2026, 9, 29, 10),
                 tokyo().date(2026, 9, 29, 11),
                 false,
                 QStringLiteral("cal"));
    // The choice is set before the state is built, so the rule is part of the new event from the
    // start and not a later edit.
    d.repeatChoice = choice;
    return EditorState(d, tokyo(), -10, 540);
}

EditorState weeklyEvent()
{
    EventInfo e;
    e.eventID = QStringLiteral("e1");
    e.title = QStringLiteral("定例");
    e.start = tokyo().date(2026, 9, 29, 10);
    e.end = tokyo().date(2026, 9, 29, 11);
    e.calendarID = QStringLiteral("cal");
    // The event is read as already repeating weekly, which is the baseline the tests return to
    // when they expect no preview.
    e.isRecurring = true;
    e.repeatChoice = RepeatChoice::Weekly;
    return EditorState(e, tokyo(), -10, 540);
}

} // namespace

TEST(RepeatPreview, RepublishesOnlyWhenWhatTheGhostsShowChanges)
{
    FakeSink sink;
    RepeatPreview preview(sink, false);
    EditorState s = newEvent();
    preview.update(s);
    EXPECT_EQ(sink.publishes, 1);
    EXPECT_EQ(sink.m_owner, preview.token());
    EXPECT_TRUE(sink.m_isNew);

    // None of these five fields appears on a ghost, so changing them all must not cause another
    // publish.
    s.draft().notes = QStringLiteral("メモ");
    s.draft().alarmMinutes = -60;
    s.draft().busy = false;
    s.draft().url = QStringLiteral("https://example.com");
    s.draft().google = GoogleExtras();
    preview.update(s);
    EXPECT_EQ(sink.publishes, 1);

    // The changes pile up on one draft, so each step is compared with the state the step before it
    // left. The count is taken anew each time and must rise by exactly one.
    for (const auto& change : std::initializer_list<std::function<void(EventDraft&)>>{
             [](EventDraft& d) { d.title = QStringLiteral("定例会"); },
             [](EventDraft& d) { d.start = d.start.addSecs(3600); },
             [](EventDraft& d) { d.location = QStringLiteral("仙台"); },
             [](EventDraft& d) { d.repeatEnd = RepeatEnd::after(3); },
             [](EventDraft& d) { d.calendarID = QStringLiteral("other"); },
         }) {
        const int before = sink.publishes;
        change(s.draft());
        preview.update(s);
        EXPECT_EQ(sink.publishes, before + 1);
        EXPECT_EQ(sink.m_draft, s.draft());
    }
}

TEST(RepeatPreview, UnchangedOrUntouchedRulesAreNeverPreviewed)
{
    FakeSink sink;
    RepeatPreview preview(sink, false);
    EditorState existing = weeklyEvent();
    preview.update(existing);
    EXPECT_EQ(sink.publishes, 0);
    EXPECT_FALSE(sink.m_owner);

    // A changed recurrence of an existing event is previewed, without its own first occurrence.
    existing.draft().repeatChoice = RepeatChoice::Daily;
    // Daily differs from the weekly rule the event was read with, so a draft is published. isNew
    // stays false because the event itself is already on the calendar.
    preview.update(existing);
    ASSERT_TRUE(sink.m_draft);
    EXPECT_FALSE(sink.m_isNew);

    // Back to the rule as read: emptied, but still owned.
    existing.draft().repeatChoice = RepeatChoice::Weekly;
    // The empty draft removes the ghosts, while the token stays so that this sheet can still
    // release the preview later.
    preview.update(existing);
    EXPECT_FALSE(sink.m_draft);
    EXPECT_EQ(sink.m_owner, preview.token());

    // A new event with no repeat, or with a custom one, has no ghosts to show, so the sheet
    // neither publishes nor takes ownership.
    for (const RepeatChoice c : {RepeatChoice::None, RepeatChoice::Custom}) {
        FakeSink fresh;
        RepeatPreview p(fresh, false);
        p.update(newEvent(c));
        EXPECT_EQ(fresh.publishes, 0);
        EXPECT_FALSE(fresh.m_owner);
    }
}

TEST(RepeatPreview, SheetsTakeOverButNeverClearAnothersPreview)
{
    FakeSink sink;
    RepeatPreview first(sink, false);
    RepeatPreview second(sink, false);
    RepeatPreview prewarm(sink, true);
    EditorState a = newEvent(RepeatChoice::Daily);
    EditorState b = newEvent(RepeatChoice::Monthly);

    first.update(a);
    // The preview built with true stays passive: its update must not take over from the first
    // sheet, and its release must not clear what that sheet shows.
    prewarm.update(b);
    prewarm.release();
    EXPECT_EQ(sink.m_owner, first.token());
    EXPECT_EQ(sink.m_draft->repeatChoice, RepeatChoice::Daily);

    // The last active sheet to update with a drawable rule becomes the owner, with no release
    // needed from the one before.
    second.update(b);
    EXPECT_EQ(sink.m_owner, second.token());
    EXPECT_EQ(sink.m_draft->repeatChoice, RepeatChoice::Monthly);

    // The first sheet no longer owns it: neither an unwanted draft nor its closing touches the second's ghosts.
    a.draft().repeatChoice = RepeatChoice::None;
    first.update(a);
    first.release();
    EXPECT_EQ(sink.m_draft->repeatChoice, RepeatChoice::Monthly);

    // The owner's release empties both the draft and the owner, leaving the sink free for the next
    // sheet.
    second.release();
    EXPECT_FALSE(sink.m_draft);
    EXPECT_FALSE(sink.m_owner);
}
