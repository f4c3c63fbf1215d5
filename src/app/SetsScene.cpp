#include "app/SetsScene.h"

#include "model/AppModel.h"
#include "settings/widgets/SetEditor.h"
#include "settings/widgets/SetsPane.h"
#include "shell/widgets/CalendarColorSheet.h"
#include "shell/widgets/MainWindow.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

namespace {

QString markText(const std::optional<int>& marked)
{
    if (!marked)
        return QStringLiteral("none");
    return *marked < 0 ? QStringLiteral("original") : QString::number(*marked);
}

} // namespace

namespace SetsScene {

void openSheets(AppModel& model, MainWindow& window, const QMap<QString, QString>& env)
{
    const QString sheet = env.value(QStringLiteral("PLENNA_SHEET"));
    if (!sheet.startsWith(QLatin1String("color:")))
        return;
    const QString title = sheet.mid(6);
    for (const CalInfo& cal : model.calendars()) {
        if (cal.ref.title == title) {
            CalendarColorSheet::open(model, cal, &window);
            return;
        }
    }
}

QStringList dumpLines(const AppModel& model, MainWindow&)
{
    Q_UNUSED(model);
    QStringList lines;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        for (auto* sheet : top->findChildren<CalendarColorSheet*>()) {
            if (sheet->isVisible())
                lines << QStringLiteral("colorSheet: calendar=") + sheet->windowTitle() + QStringLiteral(" marked=") +
                             markText(sheet->markedIndex());
        }
        for (auto* pane : top->findChildren<SetsPane*>()) {
            if (!pane->isVisible())
                continue;
            const std::optional<CalendarSet> set = pane->current();
            const SetEditor* editor = pane->editor();
            const QLabel* missing = editor ? editor->missingLabel() : nullptr;
            lines << QStringLiteral("setsPane: rows=") + QString::number(pane->rows().size()) +
                         QStringLiteral(" set=") + (set ? set->name : QStringLiteral("-")) +
                         QStringLiteral(" detail=") + pane->detailState() + QStringLiteral(" name=") +
                         (pane->nameField() ? pane->nameField()->text() : QStringLiteral("-")) +
                         QStringLiteral(" missing=") + (missing ? missing->text() : QStringLiteral("-"));
        }
    }
    return lines;
}

} // namespace SetsScene
