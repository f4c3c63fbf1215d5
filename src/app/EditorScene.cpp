/*
 * Opens the event editor as a scene asks and later describes the visible editor in text. Opening
 * goes through the model alone, while the dump finds the sheet among the window's direct children
 * and reads its state, its form and its buttons. A message box open over the sheet adds a second
 * line to the result.
 */
#include "app/EditorScene.h"

#include "app/SnapshotScene.h"
#include "core/DateText.h"
#include "editor/widgets/CalendarMenu.h"
#include "editor/widgets/EditorForm.h"
#include "editor/widgets/EditorSheet.h"
#include "events/DemoSource.h"
#include "model/AppModel.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>

namespace {

constexpr int kNewHour = 14;

QString yesNo(bool b)
{
    return b ? QStringLiteral("true") : QStringLiteral("false");
}

QString when(Instant t, bool allDay)
{
    return DateText::string(t, allDay ? QStringLiteral("MM/dd（E）") : QStringLiteral("MM/dd（E） H:mm"));
}

} // namespace

void EditorScene::run(AppModel& model, const QMap<QString, QString>& env)
{
    const QString sheet = env.value(QStringLiteral("PLENNA_SHEET"));
    if (sheet.startsWith(QLatin1String("event:"))) {
        // The prefix "event:" is 6 characters long, so "event:Lunch" looks up "Lunch".
        model.setEditingEvent(SnapshotScene::findEvent(model, sheet.mid(6)));
    } else if (sheet == QLatin1String("new")) {
        const AppCalendar& cal = model.calendar();
        // Going back to the start of the day first drops the demo clock's own time, so 09:37 and
        // 18:05 both lead to 14:00.
        model.beginNew(cal.atTime(cal.startOfDay(DemoSource::now()), kNewHour, 0), false);
    }
}

QString EditorScene::dumpLine(QWidget& window)
{
    EditorSheet* sheet = nullptr;
    // Hidden or closed sheets may still be children of the window, so both are passed over. When
    // several remain, the last in child order is described.
    for (EditorSheet* s : window.findChildren<EditorSheet*>(Qt::FindDirectChildrenOnly)) {
        if (s->isVisible() && !s->isClosed())
            sheet = s;
    }
    if (!sheet)
        return QStringLiteral("editor: -");
    const EditorState& state = sheet->state();
    const EventDraft& d = state.draft();
    // A span or delete question open over the sheet: its title and buttons, on a line of its own.
    QString dialog;
    for (QMessageBox* box : sheet->findChildren<QMessageBox*>()) {
        if (!box->isVisible())
            continue;
        QStringList buttons;
        for (QAbstractButton* b : box->buttons())
            buttons << b->text();
        // Assigned, not appended: with several visible boxes only the last one is written. The
        // leading line break is needed because this text is joined to the end of the editor's
        // line.
        dialog = QStringLiteral("\neditorDialog: title=") + box->text() + QStringLiteral(" buttons=") +
                 buttons.join(QLatin1Char('|'));
    }
    const EditorForm* form = sheet->form();
    const std::optional<CalInfo> cal = form->calendarMenu()->current();
    // The end of an all-day event is taken from the state's endDay(), that of a timed one from the
    // draft itself. Missing values, such as no current calendar or no error, are written as "-" so
    // that each field keeps its place.
    return QStringLiteral("editor: open=") + (state.isNew() ? QStringLiteral("new") : QStringLiteral("event")) +
           QStringLiteral(" title=") + d.title + QStringLiteral(" start=") + when(d.start, d.isAllDay) +
           QStringLiteral(" end=") + when(d.isAllDay ? state.endDay() : d.end, d.isAllDay) +
           QStringLiteral(" allDay=") + yesNo(d.isAllDay) + QStringLiteral(" calendar=") +
           (cal ? cal->ref.title : QStringLiteral("-")) + QStringLiteral(" alert=") + form->alertMenu()->currentText() +
           QStringLiteral(" readOnly=") + yesNo(sheet->readOnly()) + QStringLiteral(" commit=") +
           sheet->commitButton()->text() +
           (sheet->commitButton()->isEnabled() ? QString() : QStringLiteral("(disabled)")) +
           QStringLiteral(" invalid=") + yesNo(state.invalid()) + QStringLiteral(" delete=") +
           yesNo(sheet->deleteSection() != nullptr) + QStringLiteral(" error=") +
           sheet->error().value_or(QStringLiteral("-")) + dialog;
}
