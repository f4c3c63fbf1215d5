/*
 * Drives AppModel through creating, saving, deleting and drafting events, and checks after each
 * step the flash line, the undo and redo stacks, the selection and the clipboard. SetUp hands the
 * fixture a FlakySource and then starts the model, so a test can set a fail counter on m_flaky and
 * watch the next writes being refused with "busy". Events that a test doesn't create are looked up
 * by title among those the started model has loaded. The expected lines are the Japanese texts
 * themselves.
 */
#include "ModelFixture.h"

#include "editing/FlakySource.h"

class AppModelEvents : public ModelFixture {
public:
    void SetUp() override
    {
        // The source has to be swapped before startedModel() runs. A later swap would leave the
        // model on the source it started with, and the fail counters would do nothing.
        m_demo = m_flaky;
        m_model = startedModel();
    }
    // Gives an empty string when there is no flash, so a comparison with an expected line fails in
    // the normal way instead of dereferencing an empty value.
    QString flashText() const { return m_model->flash() ? m_model->flash()->text : QString(); }
    // Returns a copy of the first match, which keeps its old values after a save. A missing title
    // records a failure but doesn't stop the test, which goes on with a default EventInfo.
    EventInfo loaded(const QString& title) const
    {
        for (const EventInfo& e : m_model->events()) {
            if (e.title == title)
                return e;
        }
        ADD_FAILURE() << "not loaded: " << title.toStdString();
        return {};
    }
    // Adds no failure of its own, unlike loaded(), so it can also check that an event is absent.
    bool isLoaded(const QString& title) const
    {
        return std::any_of(
            m_model->events().cbegin(), m_model->events().cend(), [&](const EventInfo& e) { return e.title == title; });
    }
    // Uses the model's own calendar, so it works only after SetUp has created m_model.
    Instant at(int day, int hour, int minute = 0) const { return m_model->calendar().date(2026, 9, day, hour, minute); }

    std::shared_ptr<FlakySource> m_flaky = std::make_shared<FlakySource>();
    std::unique_ptr<AppModel> m_model;
};

TEST_F(AppModelEvents, CreateReportsTheNewEventAndUndoesIt)
{
    struct Row {
        EventDraft draft;
        const char* line;
    };
    // One timed event, one all-day event and one without a title. The all-day end is 23:59 plus
    // 59,000 ms, which is 23:59:59, and its line shows 終日 instead of times. Hours have no leading
    // zero, as in 9:00.
    const Row rows[] = {
        {EventDraft(QStringLiteral("会議"), at(30, 15), at(30, 16), false, QStringLiteral("c1")),
         "「仕事」に追加しました: 09/30（水） 15:00〜16:00 会議"},
        {EventDraft(QStringLiteral("研修"), at(30, 0), at(30, 23, 59).addMs(59'000), true, QStringLiteral("c3")),
         "「セミナー」に追加しました: 09/30（水） 終日 研修"},
        {EventDraft(QString(), at(30, 9), at(30, 10), false, QStringLiteral("c5")),
         "「家族」に追加しました: 09/30（水） 9:00〜10:00 （名称未設定）"},
    };
    for (const Row& r : rows) {
        ASSERT_TRUE(m_model->create(r.draft));
        EXPECT_EQ(flashText(), QString::fromUtf8(r.line));
        ASSERT_TRUE(m_model->flash()->undoEventID);
    }
    EXPECT_TRUE(isLoaded(QStringLiteral("会議")));
    // 会議 was created first, so it is the last of the three to be undone, and one undo fewer would
    // leave it loaded.
    m_model->undoLast();
    m_model->undoLast();
    m_model->undoLast();
    EXPECT_FALSE(isLoaded(QStringLiteral("会議")));

    // No calendar has the id "gone", so nothing is created and the flash asks for a calendar.
    EXPECT_FALSE(
        m_model->create(EventDraft(QStringLiteral("X"), at(30, 9), at(30, 10), false, QStringLiteral("gone"))));
    EXPECT_EQ(flashText(), QStringLiteral("追加先のカレンダーを選択してください"));
}

TEST_F(AppModelEvents, SaveWritesOnlyAChangeAndUndoesIt)
{
    const EventInfo event = loaded(QStringLiteral("見積の確認"));
    // A draft equal to its event counts as a successful save, but leaves no flash and no undo
    // entry.
    EXPECT_TRUE(m_model->save(event, EventDraft(event), EditSpan::ThisEvent));
    EXPECT_FALSE(m_model->flash());
    EXPECT_TRUE(m_model->undoStack().isEmpty());

    m_model->setSelectedEventID(event.id());
    EventDraft later(event);
    later.start = at(29, 15);
    later.end = at(29, 16);
    ASSERT_TRUE(m_model->save(event, later, EditSpan::ThisEvent));
    EXPECT_EQ(flashText(), QStringLiteral("変更しました: 見積の確認（09/29（火） 15:00〜16:00）"));
    ASSERT_TRUE(m_model->flash()->undoEventID);
    // An id carries the start in seconds, as the drag preview's id below shows, so moving an event
    // changes its id. The selection has to follow it to 15:00.
    EXPECT_EQ(m_model->selectedEvent()->start, at(29, 15));
    m_model->undo(*m_model->flash()->undoEventID);
    EXPECT_EQ(loaded(QStringLiteral("見積の確認")).start, at(29, 11));
}

TEST_F(AppModelEvents, ASaveThatLosesARuleEndsTheHistory)
{
    m_model->create(EventDraft(QStringLiteral("会議"), at(30, 15), at(30, 16), false, QStringLiteral("c1")));
    ASSERT_EQ(m_model->undoStack().size(), 1);
    EventInfo event = loaded(QStringLiteral("会議"));
    // Custom is set on this copy only. The draft made from it then differs in the repeat choice
    // alone, Custom to Weekly, and that loss of a custom rule can't be undone.
    event.repeatChoice = RepeatChoice::Custom;
    EventDraft draft(event);
    draft.repeatChoice = RepeatChoice::Weekly;
    ASSERT_TRUE(m_model->save(event, draft, EditSpan::ThisEvent));
    EXPECT_EQ(flashText(), QStringLiteral("変更しました: 会議（09/30（水） 15:00〜16:00）"));
    EXPECT_FALSE(m_model->flash()->undoEventID);
    // The entry left by the create goes too, not just the one for this save.
    EXPECT_TRUE(m_model->undoStack().isEmpty());
    EXPECT_TRUE(m_model->redoStack().isEmpty());
}

TEST_F(AppModelEvents, ARefusedSaveKeepsWhatWasTyped)
{
    const EventInfo event = loaded(QStringLiteral("見積の確認"));
    EventDraft draft(event);
    draft.title = QStringLiteral("見積の再確認");
    // One update fails, then the counter is used up, so the same save succeeds further down and
    // clears rejectedSave().
    m_flaky->failUpdates = 1;
    EXPECT_FALSE(m_model->save(event, draft, EditSpan::ThisEvent));
    EXPECT_EQ(flashText(), QStringLiteral("保存できませんでした: busy"));
    ASSERT_TRUE(m_model->rejectedSave());
    EXPECT_EQ(m_model->rejectedSave()->draft, draft);
    EXPECT_TRUE(m_model->undoStack().isEmpty());
    EXPECT_TRUE(m_model->save(event, draft, EditSpan::ThisEvent));
    EXPECT_FALSE(m_model->rejectedSave());
}

TEST_F(AppModelEvents, DeletePromotesAnotherSelectedEventAndDropsItFromTheClipboard)
{
    const EventInfo a = loaded(QStringLiteral("窓口相談"));
    const EventInfo b = loaded(QStringLiteral("見積の確認"));
    // a becomes the main selection and b an extra one. Deleting a must move b up and leave no
    // extras.
    m_model->selectOnly(a);
    m_model->toggleSelection(b);
    m_model->setClipboard(EventClipboard::of({a, b}, false));
    ASSERT_TRUE(m_model->deleteEvent(a, EditSpan::ThisEvent));
    EXPECT_EQ(flashText(), QStringLiteral("削除しました: 窓口相談"));
    EXPECT_EQ(m_model->selectedEventID(), b.id());
    EXPECT_TRUE(m_model->extraSelected().isEmpty());
    EXPECT_EQ(m_model->clipboard()->events, QList<EventInfo>{b});
    EXPECT_FALSE(isLoaded(QStringLiteral("窓口相談")));
    m_model->undo(*m_model->flash()->undoEventID);
    EXPECT_TRUE(isLoaded(QStringLiteral("窓口相談")));

    // A refused delete leaves the selection as it was.
    m_flaky->failRemoves = 1;
    EXPECT_FALSE(m_model->deleteEvent(b, EditSpan::ThisEvent));
    EXPECT_EQ(flashText(), QStringLiteral("削除できませんでした: busy"));
    EXPECT_EQ(m_model->selectedEventID(), b.id());
}

TEST_F(AppModelEvents, DeleteManyIsOneEntryAndReportsFailures)
{
    const EventInfo a = loaded(QStringLiteral("窓口相談"));
    const EventInfo b = loaded(QStringLiteral("見積の確認"));
    // Two failures cover both events of the first call. With nothing deleted there is no undo
    // entry, and the second call then succeeds.
    m_flaky->failRemoves = 2;
    m_model->deleteMany({a, b});
    EXPECT_EQ(flashText(), QStringLiteral("0件を削除しました。削除できなかったもの: 窓口相談、見積の確認"));
    EXPECT_TRUE(m_model->undoStack().isEmpty());

    m_model->deleteMany({a, b});
    EXPECT_EQ(flashText(), QStringLiteral("2件の予定を削除しました"));
    EXPECT_EQ(m_model->undoStack().size(), 1);
    m_model->undoLast();
    EXPECT_TRUE(isLoaded(QStringLiteral("窓口相談")));
    EXPECT_TRUE(isLoaded(QStringLiteral("見積の確認")));
}

TEST_F(AppModelEvents, DeleteRequestsRefuseReadOnlyCalendars)
{
    // loaded() sees only the range on screen, so the month is shown before the holiday is looked
    // up.
    m_model->setViewMode(ViewMode::Month);
    const EventInfo holiday = loaded(QStringLiteral("体育の日"));
    const EventInfo writable = loaded(QStringLiteral("窓口相談"));
    m_model->requestDelete(holiday);
    EXPECT_EQ(flashText(), QStringLiteral("「日本の祝日」は書き込めないカレンダーなので、削除できません"));
    EXPECT_FALSE(m_model->pendingDelete());

    // Nothing is selected yet, so there is nothing to ask about. With a mixed selection the
    // request goes ahead for the writable events alone.
    EXPECT_FALSE(m_model->requestDeleteSelected());
    m_model->selectOnly(holiday);
    m_model->toggleSelection(writable);
    EXPECT_TRUE(m_model->requestDeleteSelected());
    EXPECT_EQ(m_model->pendingBulkDelete(), QList<EventInfo>{writable});

    EventInfo gone = writable;
    gone.calendarID = QStringLiteral("gone");
    EXPECT_EQ(m_model->calendarName(gone), QStringLiteral("カレンダー"));
    EXPECT_FALSE(m_model->isWritable(gone));
}

TEST_F(AppModelEvents, GesturesOpenDraftsWithoutWriting)
{
    const AppCalendar& c = m_model->calendar();
    // For an all-day draft the time of day is dropped: 14:20 becomes 0:00 to 23:59:59.
    m_model->beginNew(at(30, 14, 20), true);
    ASSERT_TRUE(m_model->newEvent());
    EXPECT_EQ(m_model->newEvent()->draft.start, at(30, 0));
    EXPECT_EQ(m_model->newEvent()->draft.end, at(30, 23, 59).addMs(59'000));
    EXPECT_EQ(m_model->newEvent()->draft.calendarID, QStringLiteral("c1"));

    m_model->beginNew(at(30, 14), false);
    EXPECT_EQ(m_model->newEvent()->draft.end, at(30, 15));
    EXPECT_FALSE(m_model->newEvent()->draft.isAllDay);

    // The two minutes of the day may come in either order: 540 / 60 is 9:00 and 600 / 60 is 10:00.
    // The 8:00 of the first argument gives only the day.
    m_model->beginNew(at(30, 8), 600, 540);
    EXPECT_EQ(m_model->newEvent()->draft.start, at(30, 9));
    EXPECT_EQ(m_model->newEvent()->draft.end, at(30, 10));

    m_model->setNewEvent(std::nullopt);
    m_model->dragDays(at(30, 12), at(28, 9));
    ASSERT_TRUE(m_model->dragPreview());
    EXPECT_EQ(m_model->dragPreview()->start, at(28, 0));
    // Dragging backwards from the 30th to the 28th still puts the earlier day first. The preview
    // ends at the midnight after the last day, while the draft made from it ends at 23:59:59.
    EXPECT_EQ(m_model->dragPreview()->end, c.date(2026, 10, 1));
    EXPECT_EQ(m_model->dragPreview()->id(),
              QStringLiteral("plenna-drag-preview@") + QString::number(at(28, 0).wholeSecs()));
    m_model->finishDragDays();
    EXPECT_FALSE(m_model->dragPreview());
    ASSERT_TRUE(m_model->newEvent());
    EXPECT_TRUE(m_model->newEvent()->draft.isAllDay);
    EXPECT_EQ(m_model->newEvent()->draft.start, at(28, 0));
    EXPECT_EQ(m_model->newEvent()->draft.end, at(30, 23, 59).addMs(59'000));

    // A press and release within one day opens nothing.
    m_model->setNewEvent(std::nullopt);
    m_model->dragDays(at(29, 1), at(29, 20));
    m_model->finishDragDays();
    EXPECT_FALSE(m_model->newEvent());
    EXPECT_FALSE(m_model->dragDays());
}
