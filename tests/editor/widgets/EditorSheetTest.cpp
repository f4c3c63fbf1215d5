/*
 * Runs the editor sheet as a user would, on a demo model with a real window. A test opens a sheet
 * through the model, either on an existing event or on a new draft; the presenter reacts by
 * showing it, and edits made in the form's widgets flow into the sheet's draft. Committing writes
 * through the model to a source that counts updates and can refuse them, after a dialog where a
 * series needs a span. The tests then look at the sheet, the model and the source, since closing
 * has to leave the three in agreement.
 */
#include "EditorFixture.h"

#include "editor/widgets/CalendarMenu.h"
#include "editor/widgets/EditorForm.h"
#include "editor/widgets/NotesLinks.h"
#include "kit/widgets/Theme.h"
#include "views/widgets/EventGestures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>

namespace {

// Adds nothing; it gives these tests a suite name of their own on the shared fixture.
class Sheet : public EditorFixture {};

// Typing as the keyboard does (the test helpers take ASCII only).
void type(QWidget* field, const QString& text)
{
    // The text travels inside the key event, so the field inserts it at its cursor as real input
    // and the edit signals fire. The key code itself is of no use to the field.
    QTest::sendKeyEvent(QTest::Press, field, Qt::Key_unknown, text, Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, field, Qt::Key_unknown, text, Qt::NoModifier);
}

TEST_F(Sheet, DoubleClickOpensTheEditorAndClosingClearsTheModel)
{
    EventGestures::eventDoubleClicked(model(), event(QStringLiteral("見積の確認")));
    ASSERT_NE(sheet(), nullptr);
    EXPECT_EQ(sheet()->parentWidget(), &m_window);
    EXPECT_EQ(sheet()->windowModality(), Qt::WindowModal);
    EXPECT_EQ(sheet()->form()->titleField()->text(), QStringLiteral("見積の確認"));
    EXPECT_EQ(sheet()->width(), 420);
    // Closing removes the sheet from the presenter at once but only schedules its deletion.
    // QPointer shows when the object is really gone, which is after the deferred deletes are
    // delivered by hand below.
    QPointer<EditorSheet> shown = sheet();
    QTest::keyClick(sheet(), Qt::Key_Escape);
    EXPECT_EQ(sheet(), nullptr);
    EXPECT_EQ(model().editingEvent(), std::nullopt);
    // The closed sheet goes away with its widgets.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shown.isNull());
}

TEST_F(Sheet, ANewSheetFocusesTheTitleAndReturnCreatesTheEvent)
{
    model().beginNew(at(30, 14), false);
    ASSERT_NE(sheet(), nullptr);
    EditorSheet* s = sheet();
    // focusWidget() names the child that would take the focus within the sheet, so the check holds
    // even when the test window is not the active one.
    EXPECT_EQ(s->focusWidget(), s->form()->titleField());
    EXPECT_EQ(s->commitButton()->text(), QStringLiteral("予定を追加"));
    EXPECT_EQ(s->deleteSection(), nullptr);
    EXPECT_EQ(s->cancelButton()->text(), QStringLiteral("キャンセル"));
    type(s->form()->titleField(), QStringLiteral("新しい会議"));
    // Return in the title field acts as the commit button: it writes the event, closes the sheet
    // and clears newEvent().
    QTest::keyClick(s->form()->titleField(), Qt::Key_Return);
    EXPECT_EQ(sheet(), nullptr);
    EXPECT_EQ(model().newEvent(), std::nullopt);
    bool found = false;
    for (const EventInfo& e : model().events())
        found |= e.title == QStringLiteral("新しい会議") && e.start == at(30, 14);
    EXPECT_TRUE(found);
    ASSERT_TRUE(model().flash());
    // The message shown after creating carries the new event's id, which is what undo needs to
    // find it.
    EXPECT_TRUE(model().flash()->undoEventID.has_value());
}

TEST_F(Sheet, EscapeDropsANewEventWithoutWriting)
{
    const qsizetype before = model().events().size();
    model().beginNew(at(30, 14), false);
    type(sheet()->form()->titleField(), QStringLiteral("書かない"));
    QTest::keyClick(sheet(), Qt::Key_Escape);
    EXPECT_EQ(sheet(), nullptr);
    EXPECT_EQ(model().newEvent(), std::nullopt);
    EXPECT_EQ(model().events().size(), before);
}

TEST_F(Sheet, ANewEventWithoutACalendarCannotBeAdded)
{
    EventDraft draft(QStringLiteral("行き先なし"), at(30, 14), at(30, 15), false, QString());
    // The draft is put into the model directly, because beginNew() would build one of its own. The
    // presenter opens a sheet for it all the same.
    model().setNewEvent(NewEvent(draft));
    EditorSheet* s = sheet();
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->commitButton()->isEnabled());
    CalendarMenu* menu = s->form()->calendarMenu();
    EXPECT_EQ(menu->text(), QStringLiteral("選択してください"));
    EXPECT_TRUE(menu->icon().isNull());
    EXPECT_EQ(menu->palette().color(QPalette::ButtonText), QColor(0xFF, 0x95, 0x00));
    const std::optional<QString> problem = model().target().problem();
    // The problem line follows what the model's target reports, so the test compares the two and
    // does not demand that a problem exists.
    EXPECT_EQ(s->form()->targetProblem()->isVisibleTo(s), problem.has_value());
    QTest::keyClick(s->form()->titleField(), Qt::Key_Return);
    EXPECT_EQ(sheet(), s) << "Return does nothing while the calendar is missing";

    // Choosing a calendar enables the commit and hides the problem.
    const QList<QAction*> actions = menu->menu()->actions();
    for (QAction* a : actions) {
        // The actions carry the calendar id as data, so the entry is found without relying on its
        // title. The search stops right after the trigger.
        if (a->data().toString() == QStringLiteral("c1")) {
            a->trigger();
            break;
        }
    }
    EXPECT_EQ(s->state().draft().calendarID, QStringLiteral("c1"));
    EXPECT_TRUE(s->commitButton()->isEnabled());
    EXPECT_FALSE(s->form()->targetProblem()->isVisibleTo(s));
}

TEST_F(Sheet, AnEndAtTheStartIsRefusedWithTheRedLine)
{
    model().beginNew(at(30, 14), false);
    EditorSheet* s = sheet();
    EXPECT_FALSE(s->invalidLine()->isVisibleTo(s));
    // The end now equals the start at 14:00. A length of zero counts as invalid, just like an end
    // before the start.
    s->form()->endTime()->setTime(QTime(14, 0));
    // The draft takes the invalid end as entered. The red line and the disabled commit button hold
    // the error back, not a silent correction.
    EXPECT_EQ(s->state().draft().end, at(30, 14));
    EXPECT_TRUE(s->invalidLine()->isVisibleTo(s));
    EXPECT_EQ(s->invalidLine()->text(), QStringLiteral("終了が開始より前になっています"));
    EXPECT_FALSE(s->commitButton()->isEnabled());
    // Moving the start keeps the length, never an inverted event: still invalid until the end moves.
    s->form()->endTime()->setTime(QTime(14, 30));
    EXPECT_FALSE(s->invalidLine()->isVisibleTo(s));
    EXPECT_TRUE(s->commitButton()->isEnabled());
}

TEST_F(Sheet, AllDayHidesTheTimesAndSwitchesTheAlertTable)
{
    model().beginNew(at(30, 14), false);
    EditorSheet* s = sheet();
    EditorForm* f = s->form();
    EXPECT_TRUE(f->startTime()->isVisibleTo(s));
    // The table's eight entries, a separator and "カスタム…" of the custom alert.
    EXPECT_EQ(f->alertMenu()->count(), 10);
    // click() is used and not setChecked(), so the box reports the change as a user's action.
    f->allDayBox()->click();
    EXPECT_TRUE(s->state().draft().isAllDay);
    EXPECT_FALSE(f->startTime()->isVisibleTo(s));
    EXPECT_FALSE(f->endTime()->isVisibleTo(s));
    // All-day events have an alert table with times of day, so the same menu position means
    // something else after the switch.
    EXPECT_EQ(f->alertMenu()->itemText(1), QStringLiteral("当日 9:00"));
    f->allDayBox()->click();
    // The draft keeps its time of day while all-day is on, so switching back brings 14:00 again.
    EXPECT_EQ(s->state().draft().start, at(30, 14));
    EXPECT_TRUE(f->endTime()->isVisibleTo(s));

    // A value outside the table is listed after the table's last entry, and shown as chosen.
    s->state().draft().alarmMinutes = -45;
    s->refresh();
    // Eight table entries, the extra -45, the separator and "カスタム…" make 11. The table fills
    // positions 0 to 7, so the extra value sits at 8.
    ASSERT_EQ(f->alertMenu()->count(), 11);
    EXPECT_EQ(f->alertMenu()->itemText(7), QStringLiteral("1日前"));
    EXPECT_EQ(f->alertMenu()->currentIndex(), 8);
    EXPECT_EQ(f->alertMenu()->currentText(), AlarmChoice::label(-45, false));
    // Emitting the signal alone is enough here, as the handler works from the index it is given.
    // Once -5 is chosen nothing needs the extra row, and the menu is back to 10 entries.
    Q_EMIT f->alertMenu()->activated(2);
    EXPECT_EQ(s->state().draft().alarmMinutes, -5);
    EXPECT_EQ(f->alertMenu()->count(), 10);
}

TEST_F(Sheet, AnUnchangedSaveClosesWithoutWritingEvenForASeries)
{
    // One single event and one series. For the series, an unchanged draft has to be noticed before
    // the span question is asked.
    for (const QString& title : {QStringLiteral("見積の確認"), QStringLiteral("定例ミーティング")}) {
        EditorSheet* s = edit(title);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->commitButton()->text(), QStringLiteral("保存"));
        s->commit();
        EXPECT_EQ(s->dialog(), nullptr) << "no span dialog";
        EXPECT_EQ(sheet(), nullptr);
        // The source counts calls to update(), so zero shows that the save was skipped, not that
        // it wrote the same values again.
        EXPECT_EQ(m_refusing->updates, 0);
        EXPECT_EQ(model().flash(), std::nullopt);
    }
}

TEST_F(Sheet, ARefusedSaveKeepsTheSheetOpenWithTheModelsLine)
{
    EditorSheet* s = edit(QStringLiteral("見積の確認"));
    // From here on the source throws in update(). The sheet must turn that into its error line and
    // keep the typed draft.
    m_refusing->refuse = true;
    type(s->form()->titleField(), QStringLiteral("（改）"));
    s->commit();
    EXPECT_EQ(sheet(), s);
    EXPECT_FALSE(s->isClosed());
    ASSERT_TRUE(s->error());
    EXPECT_TRUE(s->error()->startsWith(QStringLiteral("保存できませんでした: "))) << s->error()->toStdString();
    EXPECT_TRUE(s->errorLine()->isVisibleTo(s));
    EXPECT_EQ(s->errorLine()->palette().color(QPalette::WindowText), Theme::current().red);
    EXPECT_EQ(s->state().draft().title, QStringLiteral("見積の確認（改）"));

    // Once the store takes it, the same sheet saves and closes; the change can be undone.
    m_refusing->refuse = false;
    // The same draft is sent again without being typed anew, so a failed save must not leave the
    // sheet closed or locked.
    s->commit();
    EXPECT_EQ(sheet(), nullptr);
    EXPECT_EQ(event(QStringLiteral("見積の確認（改）")).title, QStringLiteral("見積の確認（改）"));
    model().undoLast();
    EXPECT_EQ(event(QStringLiteral("見積の確認")).title, QStringLiteral("見積の確認"));
}

TEST_F(Sheet, ASeriesAsksForTheSpanOfATitleChange)
{
    EditorSheet* s = edit(QStringLiteral("定例ミーティング"));
    EditorForm* f = s->form();
    ASSERT_NE(f->recurringBadge(), nullptr);
    // A series cannot move to another calendar, so the menu is disabled and a note beside it gives
    // the reason.
    EXPECT_FALSE(f->calendarMenu()->isEnabled());
    ASSERT_NE(f->calendarNote(), nullptr);
    EXPECT_EQ(f->calendarNote()->text(), QStringLiteral("繰り返しの予定は、カレンダーを変更できません"));
    // The digit is added at the end of the title, which is enough of a change to make commit() ask
    // for the span.
    type(f->titleField(), QStringLiteral("2"));
    s->commit();
    ASSERT_NE(s->dialog(), nullptr);
    EXPECT_EQ(s->dialog()->text(), QStringLiteral("繰り返しの予定です。どこまで変更しますか？"));
    EXPECT_EQ(buttons(s->dialog()),
              sorted({QStringLiteral("この回だけ"), QStringLiteral("これ以降すべて"), QStringLiteral("キャンセル")}));
    // Cancel leaves the sheet open with the draft as it was.
    s->dialog()->escapeButton()->click();
    EXPECT_EQ(sheet(), s);
    EXPECT_EQ(s->state().draft().title, QStringLiteral("定例ミーティング2"));

    // With the rule itself changed, "この回だけ" is no longer offered, because a new rule cannot apply
    // to a single occurrence. Title and buttons are worked out from the draft, so they can be
    // checked without opening the dialog again.
    s->state().draft().repeatChoice = RepeatChoice::Daily;
    EXPECT_EQ(s->spanTitle(), QStringLiteral("繰り返しを変更すると、これ以降のすべての回が変更されます。"));
    EXPECT_EQ(s->spanButtons(), (QStringList{QStringLiteral("これ以降すべてを変更"), QStringLiteral("キャンセル")}));
}

TEST_F(Sheet, DeleteAsksWithTwoButtonsOrThreeForASeries)
{
    EditorSheet* s = edit(QStringLiteral("定例ミーティング"));
    s->deleteButton()->click();
    ASSERT_NE(s->dialog(), nullptr);
    EXPECT_EQ(s->dialog()->text(), QStringLiteral("「定例ミーティング」を削除しますか？"));
    EXPECT_EQ(
        buttons(s->dialog()),
        sorted(
            {QStringLiteral("この回だけ削除"), QStringLiteral("これ以降をすべて削除"), QStringLiteral("キャンセル")}));
    s->dialog()->escapeButton()->click();
    EXPECT_EQ(sheet(), s);
    // The first sheet is closed before the next event is opened, so the second part starts from a
    // fresh one.
    s->cancel();

    s = edit(QStringLiteral("見積の確認"));
    EXPECT_EQ(s->deleteButton()->text(), QStringLiteral("この予定を削除"));
    s->deleteButton()->click();
    ASSERT_NE(s->dialog(), nullptr);
    EXPECT_EQ(buttons(s->dialog()), sorted({QStringLiteral("削除"), QStringLiteral("キャンセル")}));
    // A single event gets a plain confirmation that mentions undo, and undoLast() below shows that
    // the event does come back.
    EXPECT_TRUE(s->dialog()->informativeText().contains(QStringLiteral("Ctrl+Z")));
    button(s->dialog(), QStringLiteral("削除"))->click();
    EXPECT_EQ(sheet(), nullptr);
    for (const EventInfo& e : model().events())
        EXPECT_NE(e.title, QStringLiteral("見積の確認"));
    model().undoLast();
    EXPECT_EQ(event(QStringLiteral("見積の確認")).title, QStringLiteral("見積の確認"));
}

TEST_F(Sheet, AReadOnlyEventOnlyClosesButItsLinksStillOpen)
{
    // The event is added to the source and not to the model, so reloadEvents() is needed before
    // edit() can find it. Its calendar, c4, is one the editor may not write to.
    EventInfo holiday = allDay(QStringLiteral("h1"), QStringLiteral("文化の日"), 30);
    holiday.calendarID = QStringLiteral("c4");
    holiday.url = QStringLiteral("www.example.org/holiday");
    holiday.notes = QStringLiteral("https://a.jp/1 https://a.jp/2 https://a.jp/3");
    m_refusing->extra.append(holiday);
    model().reloadEvents();
    QStringList opened;
    // The opener is static and shared by the link widgets. Replacing it records the links in a
    // list and keeps a real browser from starting.
    NotesLinks::setOpener([&opened](const QString& link) { opened << link; });

    EditorSheet* s = edit(QStringLiteral("文化の日"));
    EditorForm* f = s->form();
    EXPECT_TRUE(s->readOnly());
    ASSERT_NE(f->readOnlyNotice(), nullptr);
    EXPECT_EQ(f->readOnlyNotice()->text(), QStringLiteral("書き込めないカレンダーの予定なので、編集できません。"));
    EXPECT_EQ(s->commitButton()->text(), QStringLiteral("閉じる"));
    // With nothing to save, the commit button becomes "閉じる" and a separate Cancel would do the
    // same, so there is none.
    EXPECT_EQ(s->cancelButton(), nullptr);
    EXPECT_EQ(s->deleteSection(), nullptr);
    const QList<QWidget*> fields = {
        f->titleField(), f->locationField(), f->allDayBox(), f->alertMenu(), f->urlField(), f->notesField()};
    for (QWidget* w : fields)
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_EQ(f->calendarNote(), nullptr);

    ASSERT_TRUE(f->urlOpen()->isEnabled());
    EXPECT_EQ(f->urlOpen()->toolTip(), QStringLiteral("https://www.example.org/holiday"));
    f->urlOpen()->click();
    EXPECT_EQ(opened, QStringList{QStringLiteral("https://www.example.org/holiday")});
    NotesLinks* links = f->notesLinks();
    // The notes field is disabled, but the link button beside it must stay usable, since reading
    // is still allowed.
    EXPECT_TRUE(links->isEnabled());
    EXPECT_EQ(links->text(), QStringLiteral("開く（3）"));
    ASSERT_NE(links->linkMenu(), nullptr);
    ASSERT_EQ(links->linkMenu()->actions().size(), 3);
    links->linkMenu()->actions()[2]->trigger();
    EXPECT_EQ(opened.last(), QStringLiteral("https://a.jp/3"));
    // The opener holds a reference to the local list, so it must be taken out before the test
    // returns.
    NotesLinks::setOpener({});

    QTest::keyClick(s, Qt::Key_Return);
    EXPECT_EQ(sheet(), nullptr);
    EXPECT_EQ(m_refusing->updates, 0);
}

TEST_F(Sheet, RowLabelsShareAColumnWideEnoughForTheLongest)
{
    // English words ("End Repeat") and rows plugged in later are wider than the 84-point column.
    EditorSheet* s = edit(QStringLiteral("見積の確認"));
    EditorForm* f = s->form();
    // The row is added after the sheet is already showing, so the label column has to widen later
    // and not just once at construction.
    QWidget* later = f->row(QStringLiteral("A label far wider than the column"), new QCheckBox);
    // The box's parent is its row, so the first label found there is that row's own label.
    const QList<QLabel*> labels = {f->allDayBox()->parentWidget()->findChild<QLabel*>(), later->findChild<QLabel*>()};
    for (QLabel* label : labels) {
        ASSERT_NE(label, nullptr);
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
        // The comparison is with the long label, so the older row has to widen along with it;
        // being wide enough for its own text is not sufficient.
        EXPECT_EQ(label->width(), labels[1]->width()) << label->text().toStdString();
    }
    delete later;
}

TEST_F(Sheet, NotesShowOneOpenButtonPerLinkCount)
{
    EditorSheet* s = edit(QStringLiteral("見積の確認"));
    NotesLinks* links = s->form()->notesLinks();
    EXPECT_EQ(links->text(), QStringLiteral("開く（2）"));
    EXPECT_EQ(links->toolTip(), QStringLiteral("メモの中の URL を選んで開く"));
    ASSERT_NE(links->linkMenu(), nullptr);
    EXPECT_EQ(links->linkMenu()->actions().size(), 2);
    // setPlainText() makes the field report a change, so the draft and the button follow without
    // further help.
    s->form()->notesField()->setPlainText(QStringLiteral("https://a.jp/only"));
    EXPECT_EQ(s->state().draft().notes, QStringLiteral("https://a.jp/only"));
    EXPECT_EQ(links->text(), QStringLiteral("開く"));
    EXPECT_EQ(links->toolTip(), QStringLiteral("https://a.jp/only"));
    // A single link opens directly and is named in the tooltip, so the menu must be removed and
    // not left over from the two links before.
    EXPECT_EQ(links->linkMenu(), nullptr);
    s->form()->notesField()->setPlainText(QString());
    EXPECT_FALSE(links->isVisibleTo(s));
    // A URL field without an openable link shows no "開く".
    for (const QString& url : {QStringLiteral("ftp://a.jp"), QStringLiteral("a b.com"), QString()}) {
        s->form()->urlField()->setText(url);
        // QLineEdit::setText() does not emit textEdited(), so the signal is sent by hand to stand
        // for typing.
        Q_EMIT s->form()->urlField()->textEdited(url);
        EXPECT_FALSE(s->form()->urlOpen()->isVisibleTo(s)) << url.toStdString();
    }
}

TEST_F(Sheet, ALateAnswerNeverReachesAClosedSheet)
{
    EditorSheet* s = edit(QStringLiteral("見積の確認"));
    int answered = 0;
    // The callbacks wait for the event loop, and cancel() comes before it runs. Both must be
    // dropped, above all the second, which would write an error into a closed sheet.
    s->later(0, [&answered](EditorSheet&) { ++answered; });
    s->later(0, [&answered](EditorSheet& open) {
        ++answered;
        open.setError(QStringLiteral("遅れた答え"));
    });
    s->cancel();
    // Runs the event loop long enough for pending callbacks to arrive; without it the count would
    // be zero whatever happened.
    QTest::qWait(20);
    EXPECT_EQ(answered, 0);

    // Replacing the edited event elsewhere closes the old sheet before the new one opens.
    QPointer<EditorSheet> first = edit(QStringLiteral("見積の確認"));
    first->later(0, [&answered](EditorSheet&) { ++answered; });
    EditorSheet* second = edit(QStringLiteral("窓口相談"));
    EXPECT_NE(second, first.data());
    EXPECT_TRUE(!first || first->isClosed());
    QTest::qWait(20);
    EXPECT_EQ(answered, 0);
    // Closing a sheet normally clears the edited event in the model. Here the old sheet closes
    // while the new event is already set, so it must leave that one alone.
    EXPECT_EQ(model().editingEvent()->title, QStringLiteral("窓口相談"));
    // The old sheet's close did not clear the new value.
    EXPECT_EQ(sheet(), second);
}

TEST_F(Sheet, ColoursFollowASwitchOfAppearanceWhileOpen)
{
    EditorSheet* s = edit(QStringLiteral("見積の確認"));
    s->setError(QStringLiteral("保存できませんでした: 例"));
    // The colours are read straight after the switch, with no refresh() from the test, so the open
    // sheet has to react to the theme by itself.
    Theme::setScheme(Theme::Scheme::Dark);
    EXPECT_EQ(s->errorLine()->palette().color(QPalette::WindowText), Theme::dark().red);
    EXPECT_EQ(s->deleteButton()->palette().color(QPalette::ButtonText), Theme::dark().red);
    EXPECT_EQ(s->form()->urlOpen()->palette().color(QPalette::ButtonText), Theme::dark().accent);
    // Besides checking the way back, this returns the shared theme to light for the tests that
    // follow.
    Theme::setScheme(Theme::Scheme::Light);
    EXPECT_EQ(s->errorLine()->palette().color(QPalette::WindowText), Theme::light().red);
}

} // namespace
