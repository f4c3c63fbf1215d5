/*
 * Checks the context menu of an event, both as a list of entries and as something the event views
 * open. Most tests build the menu directly from the model and an event, then read its actions;
 * which entries appear depends on the event's calendar, its repetition and the model's selection.
 * The last two tests send a real context menu event to a view. There the menu blocks inside its
 * own event loop, so a timer queued beforehand has to do the work while it is open.
 */
#include "GridFixture.h"

#include "views/list/widgets/EventListRow.h"
#include "views/month/widgets/MonthTimedRow.h"
#include "views/widgets/BarView.h"
#include "views/widgets/EventContextMenu.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>
#include <QTimer>

namespace {

class ContextMenu : public GridFixture {
protected:
    /// The menu's entries as they read: separators as "-", disabled entries in brackets, submenus with ">".
    static QStringList items(const QMenu& menu)
    {
        QStringList out;
        for (const QAction* a : menu.actions()) {
            if (a->isSeparator()) {
                out << QStringLiteral("-");
                continue;
            }
            QString text = a->text();
            // The submenu mark is added before the brackets, so a disabled entry with a submenu
            // would read "[text >]".
            if (a->menu())
                text += QStringLiteral(" >");
            out << (a->isEnabled() ? text : QLatin1Char('[') + text + QLatin1Char(']'));
        }
        return out;
    }
    // Finds the first loaded event the model refuses to write. When there is none it records a
    // failure and returns an empty event, so the test goes on but is already marked as failed.
    EventInfo readOnly() const
    {
        for (const EventInfo& e : m_model->events()) {
            if (!m_model->isWritable(e))
                return e;
        }
        ADD_FAILURE() << "no read-only event";
        return {};
    }
    // The event must be writable as well as repeating: the menu of a read-only event has no
    // calendar entry at all, so it couldn't show the disabled one.
    EventInfo recurring() const
    {
        for (const EventInfo& e : m_model->events()) {
            if (e.isRecurring && m_model->isWritable(e))
                return e;
        }
        ADD_FAILURE() << "no repeating event";
        return {};
    }
};

TEST_F(ContextMenu, OneEventGetsTheEntriesItsCalendarAllows)
{
    const EventInfo writable = event(QStringLiteral("打ち合わせ"));
    EventContextMenu menu(model(), writable);
    EXPECT_EQ(items(menu),
              (QStringList{QStringLiteral("編集…"),
                           QStringLiteral("コピー"),
                           QStringLiteral("テンプレートにする"),
                           QStringLiteral("非表示"),
                           QStringLiteral("カット"),
                           QStringLiteral("複製"),
                           QStringLiteral("カレンダーを変更 >"),
                           QStringLiteral("-"),
                           QStringLiteral("削除…")}));
    EXPECT_EQ(menu.actions().last()->shortcut(), QKeySequence(Qt::Key_Delete));

    EventContextMenu locked(model(), readOnly());
    EXPECT_EQ(items(locked),
              (QStringList{QStringLiteral("開く…"),
                           QStringLiteral("コピー"),
                           QStringLiteral("テンプレートにする"),
                           QStringLiteral("非表示")}));

    // For a repeating event the calendar entry stays visible but disabled, gives its reason in the
    // text and has no submenu, hence no ">".
    EventContextMenu series(model(), recurring());
    EXPECT_TRUE(items(series).contains(QStringLiteral("[カレンダーを変更（繰り返しの予定は不可）]")));
}

TEST_F(ContextMenu, ASelectionOfSeveralIsActedOnAsAWhole)
{
    const EventInfo a = event(QStringLiteral("打ち合わせ"));
    const EventInfo locked = readOnly();
    // The selection is one primary plus one extra, so the entries count 2. The calendar change
    // counts 1, because the read-only event can't be moved. Duplicate is missing for a multiple
    // selection, and delete loses its shortcut.
    model().setSelectedEventID(a.id());
    model().setExtraSelected({locked.id()});
    EventContextMenu menu(model(), a);
    EXPECT_EQ(items(menu),
              (QStringList{QStringLiteral("編集…"),
                           QStringLiteral("コピー（2件）"),
                           QStringLiteral("テンプレートにする"),
                           QStringLiteral("非表示（2件）"),
                           QStringLiteral("カット（2件）"),
                           QStringLiteral("カレンダーを変更（1件。繰り返し・書き込めない予定を除く） >"),
                           QStringLiteral("-"),
                           QStringLiteral("削除…（2件）")}));
    EXPECT_TRUE(menu.actions().last()->shortcut().isEmpty());

    // A click outside the selection acts on the clicked event alone.
    EventContextMenu outside(model(), event(QStringLiteral("セミナー準備")));
    EXPECT_EQ(items(outside).at(1), QStringLiteral("コピー"));
}

TEST_F(ContextMenu, TheCalendarListMovesTheEventAndMarksItsCalendar)
{
    const EventInfo e = event(QStringLiteral("打ち合わせ"));
    EventContextMenu menu(model(), e);
    QMenu* calendars = nullptr;
    // The calendar entry is recognised by having a submenu, so the search doesn't depend on its
    // wording.
    for (QAction* a : menu.actions()) {
        if (a->menu())
            calendars = a->menu();
    }
    ASSERT_NE(calendars, nullptr);
    QAction* other = nullptr;
    for (QAction* a : calendars->actions()) {
        if (a->isCheckable()) {
            // The check mark has to sit on the event's own calendar and on no other. The first
            // unchecked entry becomes the target of the move.
            EXPECT_EQ(a->isChecked(), a->text() == model().calendarName(e)) << a->text().toStdString();
            if (!a->isChecked() && !other)
                other = a;
        }
    }
    ASSERT_NE(other, nullptr);
    // The name is copied before the trigger, so the comparison doesn't rely on the action
    // afterwards.
    const QString target = other->text();
    other->trigger();
    // The event is looked up again, since `e` is a copy from before the move and still holds the
    // old calendar.
    EXPECT_EQ(model().calendarName(event(QStringLiteral("打ち合わせ"))), target);
}

TEST_F(ContextMenu, EveryViewOfAnEventOpensItsMenu)
{
    const EventInfo e = event(QStringLiteral("打ち合わせ"));
    BarView barView(model(), WeekBar{DayItem::fromEvent(e)}, true);
    MonthTimedRow timedRow(model(), e, nullptr, 1, nullptr);
    EventListRow listRow(model(), e, model().calendar().startOfDay(e.start));
    // The casts give the braced list one element type; three different widget pointers would not
    // compile there.
    for (QWidget* view :
         {static_cast<QWidget*>(&barView), static_cast<QWidget*>(&timedRow), static_cast<QWidget*>(&listRow)}) {
        view->resize(160, 20);
        view->show();
        QStringList opened;
        // The menu runs its own loop; read it and close it from inside that loop.
        QTimer::singleShot(0, [&opened] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                opened << menu->objectName() << menu->actions().first()->text();
                menu->close();
            }
        });
        QContextMenuEvent press(QContextMenuEvent::Mouse, QPoint(10, 10), view->mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(view, &press);
        EXPECT_EQ(opened, (QStringList{QStringLiteral("eventContextMenu"), QStringLiteral("編集…")}))
            << view->metaObject()->className();
    }
}

// A store change rebuilds the views while a menu is open: the menu goes with its view, and nothing breaks.
TEST_F(ContextMenu, AViewRebuiltUnderItsOpenMenuTakesTheMenuAlong)
{
    // Created with plain `new` because `deleteLater` destroys it during the test; an owning
    // pointer would delete it a second time.
    auto* bar = new BarView(model(), WeekBar{DayItem::fromEvent(event(QStringLiteral("打ち合わせ")))}, true);
    bar->resize(160, 20);
    bar->show();
    QPointer<BarView> guard = bar;
    // The timer fires inside the menu's loop and the deferred deletion is carried out there too,
    // so the view dies while its handler is still on the stack. After `sendEvent` only `guard` may
    // be used.
    QTimer::singleShot(0, bar, &QObject::deleteLater);
    QContextMenuEvent press(QContextMenuEvent::Mouse, QPoint(10, 10), bar->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(bar, &press);
    EXPECT_TRUE(guard.isNull());
}

} // namespace
