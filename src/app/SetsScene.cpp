/*
 * Imports sets into the model, opens two kinds of editor by title, and reports what is open by
 * searching the live widget tree. The import runs headless through the model and prints its own
 * line, while the dump reads the visible widgets themselves, so it shows what a user would see and
 * not what the model holds. No state is kept between the calls. A title that matches nothing opens
 * nothing and prints nothing.
 */
#include "app/SetsScene.h"

#include "model/AppModel.h"
#include "settings/import/FantasticalImport.h"
#include "settings/widgets/FantasticalImportSheet.h"
#include "settings/widgets/SetEditor.h"
#include "settings/widgets/SetsPane.h"
#include "settings/widgets/TemplateEditor.h"
#include "settings/widgets/TemplateList.h"
#include "settings/widgets/TemplateRow.h"
#include "shell/widgets/CalendarColorSheet.h"
#include "shell/widgets/MainWindow.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>

namespace {

// No mark gives "none", a negative index gives "original", and any other index is printed as it
// is, so 3 gives "3".
QString markText(const std::optional<int>& marked)
{
    if (!marked)
        return QStringLiteral("none");
    return *marked < 0 ? QStringLiteral("original") : QString::number(*marked);
}

// Opens the editor popover of the first template with that title in the settings window's list.
void openTemplateEditor(const AppModel& model, const QString& title)
{
    const QList<EventTemplate>& templates = model.templates();
    for (QWidget* top : QApplication::topLevelWidgets()) {
        for (auto* list : top->findChildren<TemplateList*>()) {
            // Rows are matched to templates by position, so a list whose row count differs from
            // the model's is rebuilt first; otherwise index i could point at another template's
            // row.
            if (list->rows().size() != templates.size())
                list->rebuild();
            // Bounded by both lengths, in case the rebuilt list still has fewer rows than there
            // are templates.
            for (int i = 0; i < templates.size() && i < list->rows().size(); ++i) {
                if (templates.at(i).title == title) {
                    list->rows().at(i)->showEditor();
                    // Leaves all the loops, so one popover opens even if several lists or
                    // templates carry the title.
                    return;
                }
            }
        }
    }
}

void print(const QString& line)
{
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

// name=A+B/タスク1 per set, joined with " | ".
QString setsText(const AppModel& model)
{
    QStringList entries;
    for (const CalendarSet& set : model.sets()) {
        QStringList titles;
        // A set without calendars and task lists still gets its entry, as "name=/タスク0".
        for (const CalendarRef& ref : set.calendars)
            titles << ref.title;
        entries << set.name + QLatin1Char('=') + titles.join(QLatin1Char('+')) + QStringLiteral("/タスク") +
                       QString::number(set.taskLists.size());
    }
    return entries.join(QStringLiteral(" | "));
}

void importAll(AppModel& model, FantasticalConflictChoice choice)
{
    const FantasticalImport::ReadResult read = FantasticalImport::readSets();
    // A failed read prints its reason and leaves the model untouched.
    if (read.error) {
        print(QStringLiteral("import: ") + read.error->description());
        return;
    }
    QList<AppModel::FantasticalImportItem> items;
    // Each source set is matched against the calendars the model has now, and the one conflict
    // choice is applied to all of them.
    for (const FantasticalImport::SourceSet& set : read.sets)
        items.append({set.name, FantasticalImport::match(set, model.calendars()).refs, choice});
    // No value means the import was not saved, which is printed differently from a count of 0.
    const std::optional<int> count = model.importFantasticalSets(items);
    // Built after the import, so the seeded flag and the sets show its outcome.
    print(QStringLiteral("import: n=") + (count ? QString::number(*count) : QStringLiteral("保存できず")) +
          QStringLiteral(" seeded=") + (model.settings().seeded ? QStringLiteral("true") : QStringLiteral("false")) +
          QStringLiteral(" sets=") + setsText(model));
}

} // namespace

namespace SetsScene {

void run(AppModel& model, const QMap<QString, QString>& env)
{
    if (env.value(QStringLiteral("PLENNA_REAL")) == QLatin1String("1"))
        return;
    // An absent variable is passed in as an empty string; the import runs only if the conversion
    // yields a choice.
    if (const auto choice = FantasticalConflictChoices::fromRaw(env.value(QStringLiteral("PLENNA_FANTASTICAL_IMPORT"))))
        importAll(model, *choice);
}

void openSheets(AppModel& model, MainWindow& window, const QMap<QString, QString>& env)
{
    // Independent of PLENNA_SHEET, and placed before the return below so that it runs whether or
    // not a colour sheet is asked for.
    if (env.contains(QStringLiteral("PLENNA_TEMPLATE_EDIT")))
        openTemplateEditor(model, env.value(QStringLiteral("PLENNA_TEMPLATE_EDIT")));
    const QString sheet = env.value(QStringLiteral("PLENNA_SHEET"));
    if (!sheet.startsWith(QLatin1String("color:")))
        return;
    // Skips the six characters of "color:", so "color:Work" looks for "Work".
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
        // findChildren() searches below `top` and leaves out `top` itself, so a sheet is found
        // through the window that owns it.
        for (auto* sheet : top->findChildren<CalendarColorSheet*>()) {
            // A closed sheet can live on as a hidden child, so existence alone does not mean it is
            // open.
            if (sheet->isVisible())
                lines << QStringLiteral("colorSheet: calendar=") + sheet->windowTitle() + QStringLiteral(" marked=") +
                             markText(sheet->markedIndex());
        }
        for (auto* sheet : top->findChildren<FantasticalImportSheet*>()) {
            if (!sheet->isVisible())
                continue;
            int checked = 0;
            for (const FantasticalImportSheet::Row& row : sheet->rows())
                checked += row.checked ? 1 : 0;
            // Indexed by the numeric value of the sheet's phase: the names must stay in the order
            // of that enum, and a new phase needs an entry here, or the index runs past the end.
            const char* phases[] = {"loading", "ready", "failed"};
            lines << QStringLiteral("importSheet: phase=") + QLatin1String(phases[static_cast<int>(sheet->phase())]) +
                         QStringLiteral(" rows=") + QString::number(sheet->rows().size()) +
                         QStringLiteral(" checked=") + QString::number(checked) + QStringLiteral(" import=") +
                         (sheet->importButton()->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled")) +
                         QStringLiteral(" error=") +
                         (sheet->error() ? sheet->error()->description() : QStringLiteral("-"));
        }
        for (auto* form : top->findChildren<TemplateEditor*>()) {
            // The popover is a window of its own that also sits among the settings window's children.
            if (form->isVisible() && form->window() == top)
                lines << QStringLiteral("templateEditor: title=") + form->titleField()->text() +
                             QStringLiteral(" save=") +
                             (form->saveButton()->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled"));
        }
        for (auto* pane : top->findChildren<SetsPane*>()) {
            if (!pane->isVisible())
                continue;
            // The pane may have no current set, no editor or no name field, and the editor may
            // have no missing-calendars label; each absent part is printed as "-", so the line
            // keeps its shape.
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
