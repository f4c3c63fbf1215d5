/*
 * Checks the repeat and alert rows of a complete editor sheet, from the menu pick through the
 * popover to the sheet's draft and the model's repeat preview. The tests pick menu entries, reach
 * the open popover through the sheet's hook, and compare the draft before and after OK, Cancel or
 * hiding. While a rule is being edited the sheet publishes it to the model under its own token,
 * and closing or destroying the sheet has to withdraw it. The source used here refuses changes to
 * future events, so the error path can be reached too.
 */
#include "editor/widgets/RepeatSheetHook.h"
#include "editor/widgets/AlertCustomPopover.h"
#include "editor/widgets/DayButton.h"
#include "editor/widgets/EditorFixture.h"
#include "editor/widgets/EditorForm.h"
#include "editor/widgets/NumberStepper.h"
#include "editor/widgets/RepeatCustomPopover.h"
#include "editor/widgets/RepeatEndRow.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// The demo store refusing to change a series from an occurrence on, as some calendar backends do.
class FutureRefusingSource : public RefusingSource {
public:
    EventInfo update(const EventInfo& event, const EventDraft& draft, EditSpan span) override
    {
        // Thrown before the base class runs, so a refused call is not counted in updates. Other
        // spans pass through and still obey the refuse flag.
        if (span == EditSpan::FutureEvents)
            throw StoreError(QStringLiteral("この操作はサポートされていません"));
        return RefusingSource::update(event, draft, span);
    }
};

class RepeatSheet : public EditorFixture {
protected:
    void SetUp() override
    {
        // The source must be replaced before the base SetUp(), which copies m_refusing into
        // m_source and starts the model on it. Swapped later, the model would keep the ordinary
        // source.
        m_refusing = std::make_shared<FutureRefusingSource>();
        EditorFixture::SetUp();
    }
    // Looked up anew at each call, because a new sheet brings its own hook. A sheet must be open,
    // since the pointer is used unchecked.
    RepeatSheetHook* hook() const { return sheet()->findChild<RepeatSheetHook*>(); }
    EditorForm* form() const { return sheet()->form(); }
    // Picks the repeat menu's entry with that text, as a click in the open menu does.
    void pickRepeat(const QString& text)
    {
        QComboBox* menu = form()->repeatMenu();
        const int index = menu->findText(text);
        // A failed assertion leaves this helper but not the test that called it, so later failures
        // in that test may stem from this one.
        ASSERT_GE(index, 0) << text.toStdString();
        menu->setCurrentIndex(index);
        Q_EMIT menu->activated(index);
    }
    // For menus whose entry is known by position. As in pickRepeat(), activated() is emitted by
    // hand because setting the index does not do it.
    void pick(QComboBox* menu, int index)
    {
        menu->setCurrentIndex(index);
        Q_EMIT menu->activated(index);
    }
};

} // namespace

TEST_F(RepeatSheet, TheCustomRuleOpensOnTheChoiceAndCancelOrAClickOutsideRestoresIt)
{
    model().beginNew(at(30, 14), false);
    ASSERT_NE(hook(), nullptr);
    // Both rounds use the same sheet, so the second also shows that the first left nothing behind.
    for (const bool outside : {false, true}) {
        pickRepeat(QStringLiteral("隔週"));
        pickRepeat(QStringLiteral("カスタム…"));
        RepeatCustomPopover* popover = hook()->repeatPopover();
        ASSERT_NE(popover, nullptr);
        EXPECT_TRUE(popover->isVisible());
        // The popover takes over the choice that was set before "カスタム…": every other week opens as
        // weekly with interval 2.
        EXPECT_EQ(popover->freq(), RepeatFreq::Weekly);
        EXPECT_EQ(popover->interval(), 2);
        popover->stepper()->field()->setText(QStringLiteral("5"));
        popover->stepper()->commit();
        // The 5 reaches the draft at commit(), before OK. This is what Cancel or hiding has to
        // undo, so the sheet must remember the earlier choice.
        EXPECT_EQ(sheet()->state().draft().repeatInterval, 5);
        if (outside)
            popover->hide();
        else
            popover->cancelButton()->click();
        EXPECT_EQ(sheet()->state().draft().repeatChoice, RepeatChoice::Biweekly);
        EXPECT_EQ(form()->repeatMenu()->currentText(), QStringLiteral("隔週"));
        EXPECT_FALSE(sheet()->state().editRepeat());
    }
}

TEST_F(RepeatSheet, OkStoresThePresetOrTheCustomRuleWithItsChangeButton)
{
    model().beginNew(at(30, 14), false);
    pickRepeat(QStringLiteral("隔週"));
    pickRepeat(QStringLiteral("カスタム…"));
    hook()->repeatPopover()->okButton()->click();
    // An untouched OK gives weekly with interval 2, which equals a preset and is stored as that
    // preset, not as a custom rule.
    EXPECT_EQ(sheet()->state().draft().repeatChoice, RepeatChoice::Biweekly);

    pickRepeat(QStringLiteral("カスタム…"));
    RepeatCustomPopover* popover = hook()->repeatPopover();
    popover->stepper()->field()->setText(QStringLiteral("150"));
    QTest::keyClick(popover, Qt::Key_Return);
    // 150 is clamped to 99, and no preset means every 99 weeks, so the choice becomes Every and
    // the menu shows a text built from the rule.
    EXPECT_EQ(sheet()->state().draft().repeatChoice, RepeatChoice::Every);
    EXPECT_EQ(sheet()->state().draft().repeatInterval, 99);
    EXPECT_EQ(form()->repeatMenu()->currentText(), QStringLiteral("99 週間ごと"));

    // "変更…" opens the popover on the rule as it is.
    QToolButton* change = form()->findChild<QToolButton*>();
    // The form holds several kinds of tool button, so the wanted one is found by its text.
    for (QToolButton* b : form()->findChildren<QToolButton*>()) {
        if (b->text() == QStringLiteral("変更…"))
            change = b;
    }
    ASSERT_TRUE(change && change->isVisibleTo(form()));
    change->click();
    EXPECT_EQ(hook()->repeatPopover()->interval(), 99);
    // Index 0 is daily. The uncommitted 0 is raised to 1 by OK, and every 1 day folds back into
    // the Daily preset.
    pick(hook()->repeatPopover()->freqMenu(), 0);
    hook()->repeatPopover()->stepper()->field()->setText(QStringLiteral("0"));
    hook()->repeatPopover()->okButton()->click();
    EXPECT_EQ(sheet()->state().draft().repeatChoice, RepeatChoice::Daily);
}

TEST_F(RepeatSheet, TheEndRowFollowsTheRuleAndKeepsAnEditedCount)
{
    model().beginNew(at(30, 14), false);
    QWidget* row = form()->repeatEndRow();
    RepeatEndRow* end = hook()->endRow();
    // isVisibleTo() asks whether the widget would show if the given ancestor did, so the answer
    // does not depend on the window being on screen.
    EXPECT_FALSE(row->isVisibleTo(sheet()));
    pickRepeat(QStringLiteral("毎週"));
    EXPECT_TRUE(row->isVisibleTo(sheet()));
    EXPECT_FALSE(end->countStepper()->isVisibleTo(end));

    // Entry 1 ends the series after a count and starts from 10.
    pick(end->kindMenu(), 1);
    EXPECT_EQ(sheet()->state().draft().repeatEnd, RepeatEnd::after(10));
    EXPECT_TRUE(end->countStepper()->isVisibleTo(end));
    EXPECT_EQ(end->countLabel()->text(), QStringLiteral("回"));
    end->countStepper()->field()->setText(QStringLiteral("1500"));
    end->countStepper()->commit();
    // The count has its own upper bound, 999, where the interval stops at 99.
    EXPECT_EQ(sheet()->state().draft().repeatEnd, RepeatEnd::after(999));
    // Picking the kind that is already chosen must keep the edited 999 and not go back to the
    // starting 10.
    pick(end->kindMenu(), 1);
    EXPECT_EQ(sheet()->state().draft().repeatEnd, RepeatEnd::after(999));

    // Entry 2 ends the series on a date. It fills in a date at once, so the draft never holds this
    // kind without one, and the date button takes the stepper's place.
    pick(end->kindMenu(), 2);
    EXPECT_EQ(sheet()->state().draft().repeatEnd, RepeatEnd::upTo(model().calendar().date(2026, 12, 30)));
    EXPECT_TRUE(end->untilButton()->isVisibleTo(end));
    EXPECT_FALSE(end->countStepper()->isVisibleTo(end));
    EXPECT_EQ(end->untilLabel()->text(), QStringLiteral("まで"));
    EXPECT_EQ(end->untilButton()->date(), model().calendar().date(2026, 12, 30));

    pickRepeat(QStringLiteral("なし"));
    EXPECT_FALSE(row->isVisibleTo(sheet()));
}

TEST_F(RepeatSheet, TheCustomAlertIsStoredAndListedOrLeftAloneOnCancel)
{
    model().beginNew(at(30, 14), false);
    QComboBox* menu = form()->alertMenu();
    pick(menu, menu->findText(QStringLiteral("カスタム…")));
    AlertCustomPopover* popover = hook()->alertPopover();
    ASSERT_NE(popover, nullptr);
    // The state is marked as editing the alert while the popover is open, and both OK and Cancel
    // must clear the mark.
    EXPECT_TRUE(sheet()->state().editAlarm());
    popover->stepper()->field()->setText(QStringLiteral("45"));
    popover->okButton()->click();
    // The popover shows a positive "before" number, while the draft stores minutes relative to the
    // start: 45 before is -45.
    EXPECT_EQ(sheet()->state().draft().alarmMinutes, -45);
    EXPECT_FALSE(sheet()->state().editAlarm());
    EXPECT_EQ(menu->currentText(), QStringLiteral("45分前"));

    pick(menu, menu->findText(QStringLiteral("カスタム…")));
    EXPECT_EQ(hook()->alertPopover()->stepper()->value(), 45);
    QTest::keyClick(hook()->alertPopover(), Qt::Key_Escape);
    EXPECT_EQ(sheet()->state().draft().alarmMinutes, -45);
    EXPECT_FALSE(sheet()->state().editAlarm());
}

TEST_F(RepeatSheet, TheOpenSheetOwnsThePreviewUntilItCloses)
{
    model().beginNew(at(30, 14), false);
    // An event without a repeat publishes nothing; the first rule picked makes the sheet the owner
    // of the preview.
    EXPECT_FALSE(model().repeatDraft());
    pickRepeat(QStringLiteral("毎週"));
    ASSERT_TRUE(model().repeatDraft());
    EXPECT_EQ(model().repeatDraftOwner(), sheet()->previewToken());
    EXPECT_TRUE(model().repeatDraftIsNew());
    EXPECT_FALSE(model().repeatPreview().isEmpty());

    // Notes do not republish; a new start does.
    int published = 0;
    QObject::connect(&model(), &AppModel::repeatDraftChanged, sheet(), [&published] { ++published; });
    sheet()->form()->notesField()->setPlainText(QStringLiteral("メモ"));
    EXPECT_EQ(published, 0);
    // The state is changed directly here, without a widget, so refresh() is what lets the sheet
    // notice the new start and publish it.
    sheet()->state().setStart(at(30, 15));
    sheet()->refresh();
    EXPECT_EQ(published, 1);

    sheet()->cancel();
    EXPECT_FALSE(model().repeatDraft());
    // The owner token has to go together with the draft, or the model would still name a closed
    // sheet as owner.
    EXPECT_FALSE(model().repeatDraftOwner());
    EXPECT_TRUE(model().repeatPreview().isEmpty());
}

TEST_F(RepeatSheet, AnUnchangedSeriesShowsNoGhostsAndARefusedChangeShowsTheStoresLine)
{
    EditorSheet* s = edit(QStringLiteral("定例ミーティング"));
    ASSERT_NE(s, nullptr);
    // Opening a series is not a change, so its stored rule is not published as a draft. A
    // different rule is, marked as belonging to an existing event.
    EXPECT_FALSE(model().repeatDraft());
    pickRepeat(QStringLiteral("毎日"));
    EXPECT_TRUE(model().repeatDraft());
    EXPECT_FALSE(model().repeatDraftIsNew());

    s->commit();
    ASSERT_NE(s->dialog(), nullptr);
    // A changed rule makes commit() ask for the span. This button saves with FutureEvents, the one
    // span the source of these tests refuses.
    QAbstractButton* future = button(s->dialog(), QStringLiteral("これ以降すべてを変更"));
    ASSERT_NE(future, nullptr);
    future->click();
    // The refusal must leave the same sheet open, with the store's message appended to the
    // editor's own prefix.
    EXPECT_EQ(sheet(), s);
    EXPECT_EQ(s->errorLine()->text(), QStringLiteral("保存できませんでした: この操作はサポートされていません"));
    EXPECT_TRUE(s->errorLine()->isVisibleTo(s));
}

TEST_F(RepeatSheet, AutomationSetsTheRuleAndOpensThePopoverLater)
{
    // The automation setting is static and outlives the sheet. The destructor clears it even when
    // an ASSERT returns early, so it cannot leak into the next test.
    struct Reset {
        ~Reset() { RepeatSheetHook::setAutomation({}); }
    } reset;
    // The first string is the rule with its count, the second names the popover to open. A count
    // of 0 is raised to 1, so the preview below has a single occurrence.
    RepeatSheetHook::setAutomation({QStringLiteral("weekly:0"), QStringLiteral("repeat")});
    model().beginNew(at(30, 14), false);
    // A reference, so the checks further down read the live draft. It belongs to this sheet and
    // must not be used once the sheet is cancelled.
    const EventDraft& d = sheet()->state().draft();
    EXPECT_EQ(d.repeatChoice, RepeatChoice::Weekly);
    EXPECT_EQ(d.repeatEnd, RepeatEnd::after(1));
    ASSERT_TRUE(model().repeatDraft());
    EXPECT_EQ(model().repeatPreview().size(), 1);
    EXPECT_EQ(hook()->repeatPopover(), nullptr);
    // The rule is applied while the sheet opens, but the popover follows later from the event
    // loop. It is therefore null just before this line, and the test has to wait for it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return hook()->repeatPopover() && hook()->repeatPopover()->isVisible(); }, 3000));
    // While the popover is open the draft holds the custom form of the rule, although weekly has a
    // preset. Hiding it restores the preset.
    EXPECT_EQ(d.repeatChoice, RepeatChoice::Every);
    EXPECT_EQ(hook()->repeatPopover()->freq(), RepeatFreq::Weekly);
    hook()->repeatPopover()->hide();
    EXPECT_EQ(d.repeatChoice, RepeatChoice::Weekly);

    RepeatSheetHook::setAutomation({QString(), QStringLiteral("alarm")});
    sheet()->cancel();
    model().beginNew(at(30, 14), false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return hook()->alertPopover() && hook()->alertPopover()->isVisible(); }, 3000));
    EXPECT_TRUE(sheet()->state().editAlarm());
    EXPECT_EQ(hook()->alertPopover()->stepper()->value(), 30);
}

TEST_F(RepeatSheet, ASheetDestroyedWithAPopoverOpenLetsGoOfEverything)
{
    model().beginNew(at(30, 14), false);
    pickRepeat(QStringLiteral("毎月"));
    pickRepeat(QStringLiteral("カスタム…"));
    // QPointer turns null when the popover is destroyed, which a plain pointer could not show.
    QPointer<RepeatCustomPopover> popover = hook()->repeatPopover();
    ASSERT_TRUE(popover && popover->isVisible());
    ASSERT_TRUE(model().repeatDraft());
    // Deleted directly, without cancel(), so destruction alone has to take the popover along and
    // withdraw the draft and its owner from the model.
    delete sheet();
    EXPECT_FALSE(popover);
    EXPECT_FALSE(model().repeatDraft());
    EXPECT_FALSE(model().repeatDraftOwner());
}
