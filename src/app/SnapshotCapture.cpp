/*
 * Turns the running app into a PNG and a list of text lines that describe its state. A run first
 * lets pending rebuilds finish, applies the last scene steps, picks the widget to draw and renders
 * it. It then prints the dump and writes the file, with an exit status of 0 or 1. The dump reads
 * the model, the permission store and the live widgets at the same moment as the picture, so the
 * two can be compared. Absent values are mostly printed as "-" so that the lines keep their shape.
 */
#include "app/SnapshotCapture.h"

#include "app/EditorScene.h"
#include "app/GridScene.h"
#include "app/MenuScene.h"
#include "app/MiniScene.h"
#include "app/NoticeScene.h"
#include "app/SetsScene.h"
#include "app/TaskScene.h"
#include "core/AppLocale.h"
#include "core/DateText.h"
#include "events/RepeatChoice.h"
#include "kit/widgets/Theme.h"
#include "model/AppModel.h"
#include "permissions/Permissions.h"
#include "shell/widgets/MainWindow.h"
#include "tasks/TasksModel.h"
#include "views/EventText.h"
#include "views/list/widgets/EventListView.h"
#include "views/month/widgets/MonthView.h"
#include "views/timegrid/widgets/TimeGridView.h"

#include <QApplication>
#include <QBuffer>
#include <QDateTime>
#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>
#include <QLayout>
#include <QMainWindow>
#include <QPainter>
#include <QSaveFile>
#include <QScreen>
#include <QSet>
#include <QTextStream>
#include <QTimeZone>
#include <cmath>
#include <cstdio>
#include <sys/stat.h>

namespace {

QString boolText(bool b)
{
    return b ? QStringLiteral("true") : QStringLiteral("false");
}

// The short day label of the dump: month and day whatever the year, so scripts read one form.
QString dayLabel(const AppModel&, Instant t)
{
    return DateText::string(t, QStringLiteral("MM/dd（E）"));
}

QString timeLabel(Instant t)
{
    return DateText::string(t, QStringLiteral("H:mm"));
}

// Always in UTC, so the text does not change with the computer's time zone: 0 ms gives "1970-01-01
// 00:00:00 +0000".
QString utcText(Instant t)
{
    return QDateTime::fromMSecsSinceEpoch(t.ms(), QTimeZone::utc()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
           QStringLiteral(" +0000");
}

// Escapes quotes, backslashes, line breaks and tabs, so that a title cannot split its dump line or
// end the quoted part early: a"b comes out as "a\"b".
QString quoted(const QString& s)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : s) {
        switch (c.unicode()) {
        case '"':
            out += QStringLiteral("\\\"");
            break;
        case '\\':
            out += QStringLiteral("\\\\");
            break;
        case '\n':
            out += QStringLiteral("\\n");
            break;
        case '\r':
            out += QStringLiteral("\\r");
            break;
        case '\t':
            out += QStringLiteral("\\t");
            break;
        default:
            out += c;
        }
    }
    return out + QLatin1Char('"');
}

// A window-modal dialog shown over a window plays the part of a sheet.
QDialog* attachedSheet(QWidget& window)
{
    // Only direct children are looked at, so a dialog opened from another dialog is not taken for
    // this window's sheet.
    for (QDialog* d : window.findChildren<QDialog*>(Qt::FindDirectChildrenOnly)) {
        if (d->isVisible() && d->windowModality() == Qt::WindowModal)
            return d;
    }
    return nullptr;
}

// The first top-level window with that identifier.
QWidget* topLevel(const QString& id)
{
    // Matches by object name alone, without asking whether the window is visible.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isWindow() && w->objectName() == id)
            return w;
    }
    return nullptr;
}

// The first window whose class name says it is a popover.
QWidget* popoverWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // Relies on the class name: a popover window is found only if its class has "Popover" in
        // its name.
        if (w->isWindow() && QString::fromLatin1(w->metaObject()->className()).contains(QLatin1String("Popover")))
            return w;
    }
    return nullptr;
}

// What a window shows below its title bar: a main window's central widget, else the window itself.
QWidget* contentView(QWidget* window)
{
    if (auto* main = qobject_cast<QMainWindow*>(window); main && main->centralWidget())
        return main->centralWidget();
    return window;
}

// No part of the window can be seen: hidden, minimised, or placed off every screen (as automation runs keep
// it).
bool isOccluded(const QWidget& window)
{
    if (!window.isVisible() || window.isMinimized())
        return true;
    // One overlapping pixel on any screen is enough to count as seen. Other windows lying on top
    // are not considered.
    const QRect frame = window.frameGeometry();
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen->geometry().intersects(frame))
            return false;
    }
    return true;
}

// The primary selected event first, then the further ones among the loaded events and after them the
// agenda's (all-day before timed, day by day), each once.
QList<EventInfo> selectedEvents(const AppModel& model)
{
    QList<EventInfo> out;
    QSet<QString> seen;
    if (const std::optional<EventInfo> primary = model.selectedEvent()) {
        // The primary event goes in without a look at the extra selection, and its id is
        // remembered so that the passes below do not add it again.
        out.append(*primary);
        seen.insert(primary->id());
    }
    // An event can be both among the loaded ones and in the agenda, so `seen` keeps its first
    // place only. With A primary, A and B as extras, and B in both lists, the result is A, B.
    const auto consider = [&](const EventInfo& e) {
        if (model.extraSelected().contains(e.id()) && !seen.contains(e.id())) {
            out.append(e);
            seen.insert(e.id());
        }
    };
    for (const EventInfo& e : model.events())
        consider(e);
    for (const AgendaDay& day : model.agendaDays()) {
        for (const EventInfo& e : day.allDay)
            consider(e);
        for (const EventInfo& e : day.timed)
            consider(e);
    }
    return out;
}

} // namespace

// The order of the tests decides: settings first, then the windows with their own name, then
// popovers, then attached sheets, and the main window last. nullptr means that the named window
// does not exist, which makes the run fail.
QWidget* SnapshotCapture::chooseView(MainWindow& window, const Env& env)
{
    const bool hasSheet = env.contains(QStringLiteral("PLENNA_SHEET"));
    const QString sheet = env.value(QStringLiteral("PLENNA_SHEET"));
    const QString capture = env.value(QStringLiteral("PLENNA_CAPTURE"));
    QWidget* content = contentView(&window);
    // A run that names a window the app has not made has nothing to render: it must fail, not show the
    // calendar window instead.
    if (sheet.startsWith(QLatin1String("settings"))) {
        QWidget* settings = topLevel(QStringLiteral("settings"));
        if (!settings)
            return nullptr;
        // With no sheet or popover on screen, both requests fall through to the settings window's
        // own content.
        if (capture == QLatin1String("sheet")) {
            if (QDialog* d = attachedSheet(*settings))
                return d;
        }
        if (capture == QLatin1String("popover")) {
            if (QWidget* popover = popoverWindow())
                return contentView(popover);
        }
        return contentView(settings);
    }
    if (sheet == QLatin1String("shortcuts") || sheet == QLatin1String("mini") || sheet == QLatin1String("dayicon")) {
        QWidget* w = topLevel(sheet);
        return w ? contentView(w) : nullptr;
    }
    // Unlike the named windows above, a missing popover is no failure: the main window's content
    // is drawn.
    if (sheet == QLatin1String("notices") || capture == QLatin1String("popover")) {
        QWidget* popover = popoverWindow();
        return popover ? contentView(popover) : content;
    }
    // Any other PLENNA_SHEET value draws the attached dialog if there is one. PLENNA_CAPTURE
    // "window" skips this and shows the window underneath.
    if (hasSheet && capture != QLatin1String("window")) {
        QDialog* d = attachedSheet(window);
        return d ? d : content;
    }
    // The whole main window widget, with whatever lies around its central widget.
    if (env.value(QStringLiteral("PLENNA_FRAME")) == QLatin1String("1"))
        return &window;
    return content;
}

// Returns a null image for a missing view, an empty one, or a size that cannot be allocated; the
// caller tests only for that.
QImage SnapshotCapture::render(QWidget* view)
{
    if (!view || view->size().isEmpty())
        return {};
    const qreal dpr = view->devicePixelRatioF();
    // Sized in device pixels: a view of 400x300 at a ratio of 2 gives 800x600.
    QImage image(view->size() * dpr, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    // Set before the painter is created, so that the view draws in its own logical coordinates and
    // fills the larger image.
    image.setDevicePixelRatio(dpr);
    // Transparent parts of the view show the window background of the current appearance.
    image.fill(Theme::current().windowBackground);
    QPainter painter(&image);
    // Leaving out DrawWindowBackground keeps the fill above as the background; DrawChildren is
    // needed because naming flags replaces the default ones.
    view->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    painter.end();
    return image;
}

namespace {

/// "tasks:" with the task model's state, "taskFlash:" with its own result line, then one "taskList:" line per
/// loaded list with its open tasks.
QStringList taskLines(const AppModel& model)
{
    // The writer is held weakly and may be gone or of another type. Both cases end in a null
    // pointer and in the two placeholder lines below.
    const auto tasks = std::dynamic_pointer_cast<TasksModel>(model.taskWriter().lock());
    const QString auth = PermissionStates::rawValue(Permissions::shared().state(PermissionKind::Reminders));
    if (!tasks)
        return {QStringLiteral("tasks: connection=- lists=- items=- reminderAuth=") + auth,
                QStringLiteral("taskFlash: -")};
    const TasksConnection& c = tasks->connection();
    // Stands for every state other than working and failed.
    QString connection = QStringLiteral("connected");
    if (c.state == TasksConnection::State::Working)
        connection = QStringLiteral("working");
    else if (c.state == TasksConnection::State::Failed)
        connection = QStringLiteral("failed(") + c.text + QLatin1Char(')');
    qsizetype items = 0;
    QStringList lists;
    for (const TaskList& list : tasks->lists()) {
        // The total runs over all the lists, while the titles are collected per list.
        items += list.tasks.size();
        QStringList shown;
        for (const TaskItem& t : list.tasks) {
            QString item = t.title;
            // The due date follows the title in full-width brackets, with the time only if the
            // task has one: "Milk" due on a day labelled D at 9:30 gives "Milk（D 9:30）", else
            // "Milk（D）".
            if (t.due)
                item += QStringLiteral("（") + dayLabel(model, *t.due) +
                        (t.dueHasTime ? QLatin1Char(' ') + timeLabel(*t.due) : QString()) + QStringLiteral("）");
            shown << item;
        }
        lists << QStringLiteral("taskList: ") + list.title + QStringLiteral("｜id=") + list.id +
                     QStringLiteral("｜reminders=") + boolText(list.fromReminders) + QStringLiteral("｜") +
                     shown.join(QStringLiteral("、"));
    }
    // The two summary lines come first and the list lines after them, as in the placeholder case,
    // which has no list lines.
    return QStringList{QStringLiteral("tasks: connection=") + connection + QStringLiteral(" lists=") +
                           QString::number(tasks->lists().size()) + QStringLiteral(" items=") + QString::number(items) +
                           QStringLiteral(" reminderAuth=") + auth,
                       QStringLiteral("taskFlash: ") + (tasks->flash() ? tasks->flash()->text : QStringLiteral("-"))} +
           lists;
}

} // namespace

QStringList SnapshotCapture::dumpLines(AppModel& model, MainWindow& window, const Env& env)
{
    QStringList lines;
    const AppCalendar& cal = model.calendar();

    QString state = QStringLiteral("state: view=") + ViewModes::rawValue(model.viewMode()) + QStringLiteral(" title=") +
                    model.periodTitle() + QStringLiteral(" selectedDay=") +
                    (model.selectedDay() ? dayLabel(model, *model.selectedDay()) : QStringLiteral("-")) +
                    QStringLiteral(" selectedEvent=");
    // Collected once here and printed further down; the state line names only the primary event.
    const QList<EventInfo> selected = selectedEvents(model);
    if (const std::optional<EventInfo> primary = model.selectedEvent()) {
        const EventInfo& e = *primary;
        state += e.title + QLatin1Char('@') + dayLabel(model, e.start) + QLatin1Char(' ') + timeLabel(e.start) +
                 QStringLiteral("〜") + timeLabel(e.end);
    } else {
        state += QLatin1Char('-');
    }
    lines << state;
    lines << QStringLiteral("flash: ") + (model.flash() ? model.flash()->text : QStringLiteral("-"));
    const Permissions& permissions = Permissions::shared();
    QStringList kinds;
    for (const PermissionKind kind : PermissionKinds::needed())
        kinds << PermissionKinds::rawValue(kind) + QLatin1Char('=') +
                     PermissionStates::rawValue(permissions.state(kind));
    QDialog* sheet = attachedSheet(window);
    // onboarding is true only if the first attached sheet is the onboarding one, since it is
    // recognised by that dialog's object name.
    lines << QStringLiteral("permissions: ") + kinds.join(QLatin1Char(' ')) + QStringLiteral(" ready=") +
                 boolText(permissions.ready()) + QStringLiteral(" onboarding=") +
                 boolText(sheet && sheet->objectName() == QLatin1String("onboarding"));

    QString repeat = QStringLiteral("repeatPreview: draft=");
    if (const auto& draft = model.repeatDraft())
        repeat += RepeatChoices::rawValue(draft->repeatChoice) + QLatin1Char(' ') + dayLabel(model, draft->start);
    else
        repeat += QLatin1Char('-');
    repeat += QStringLiteral(" count=") + QString::number(model.repeatPreview().size()) + QStringLiteral(" sheet=") +
              boolText(attachedSheet(window) != nullptr);
    lines << repeat;
    lines << EditorScene::dumpLine(window);
    lines << NoticeScene::dumpLine(model);
    lines << taskLines(model);
    lines << GridScene::dumpLines(model, window);
    lines << TaskScene::dumpLines();
    lines << SetsScene::dumpLines(model, window);
    lines << MiniScene::dumpLines(window);
    // Printed only while the model holds a parsed input, so this line can be missing from a dump.
    if (const std::optional<ParsedEvent> parsed = model.parsed()) {
        const auto when = [&](const std::optional<Instant>& t) {
            return t ? dayLabel(model, *t) + QLatin1Char(' ') + timeLabel(*t) : QStringLiteral("-");
        };
        lines << QStringLiteral("parsed: lang=") +
                     (AppLocale::parsesJapanese() ? QStringLiteral("japanese") : QStringLiteral("english")) +
                     QStringLiteral(" title=") + parsed->title + QStringLiteral(" start=") + when(parsed->start) +
                     QStringLiteral(" end=") + when(parsed->end) + QStringLiteral(" allDay=") +
                     boolText(parsed->isAllDay) + QStringLiteral(" location=") +
                     parsed->location.value_or(QStringLiteral("-"));
    }

    QStringList sel;
    for (const EventInfo& e : selected)
        sel << e.title + QLatin1Char('@') + dayLabel(model, e.start);
    lines << QStringLiteral("selected: ") + sel.join(QStringLiteral(" / "));

    if (env.contains(QStringLiteral("PLENNA_DUMP"))) {
        const QString filter = env.value(QStringLiteral("PLENNA_DUMP"));
        const TimeRange range = model.visibleRange();
        // Asks the source afresh for the visible period and the visible calendars instead of using
        // the events the model has loaded.
        const QList<EventInfo> events = model.source().events(range.start, range.end, model.visibleCalendarIDs());
        for (const EventInfo& e : events) {
            // The match is case-sensitive and finds the text anywhere in the title. An empty
            // PLENNA_DUMP lists everything in range, as every title contains the empty string.
            if (!e.title.contains(filter))
                continue;
            // The calendar's id stays as the label if the model has no such calendar; otherwise
            // the label is account/title.
            QString label = e.calendarID;
            for (const CalInfo& c : model.calendars()) {
                if (c.id == e.calendarID) {
                    label = c.ref.source + QLatin1Char('/') + c.ref.title;
                    break;
                }
            }
            lines << QStringLiteral("dump: ") + label + QStringLiteral("｜") + quoted(e.title) +
                         QStringLiteral("｜allDay=") + boolText(e.isAllDay) + QStringLiteral("｜") + utcText(e.start) +
                         QStringLiteral("〜") + utcText(e.end) + QStringLiteral("｜uid=") +
                         (e.externalID ? *e.externalID : QStringLiteral("-"));
        }
    }
    Q_UNUSED(cal);
    lines << MenuScene::dumpLines(model, window, env);

    const bool active = QGuiApplication::applicationState() == Qt::ApplicationActive;
    QString key = QStringLiteral("-");
    // Qt's active window comes first, but only if it has a name to print; otherwise the main
    // window is named if it counts itself as the key window, and "-" is left if neither applies.
    if (QWidget* w = QApplication::activeWindow(); w && !w->objectName().isEmpty())
        key = w->objectName();
    else if (window.isKeyWindow())
        key = window.objectName();
    lines << QStringLiteral("app: active=") + boolText(active) + QStringLiteral(" keyWindow=") + key +
                 QStringLiteral(" visible=") + boolText(window.isVisible()) + QStringLiteral(" occluded=") +
                 boolText(isOccluded(window));
    return lines;
}

// An empty result means success; any other text is the reason, ready to print.
QString SnapshotCapture::writePng(const QImage& image, const QString& path)
{
    if (path.isEmpty())
        return QStringLiteral("PLENNA_SNAPSHOT names no file");
    if (image.isNull())
        return QStringLiteral("nothing was drawn");
    // Only a regular file is replaced: a pipe, a device (/dev/null itself, for root) or a folder stays as it is.
    struct stat st {};
    // stat() follows symbolic links, so a link to a device is refused too. A path that does not
    // exist yet makes stat() fail and is let through to be created.
    if (::stat(QFile::encodeName(path).constData(), &st) == 0 && !S_ISREG(st.st_mode))
        return path + QStringLiteral(" exists and is not a regular file");
    // Encoded in memory first, so a failed encoding never touches the file on disk.
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image) || data.isEmpty())
        return QStringLiteral("the PNG could not be encoded: ") + writer.errorString();
    // QSaveFile writes to a temporary file and puts it in place on commit(). A short write or a
    // failed commit therefore leaves an existing picture as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
        return path + QStringLiteral(": ") + file.errorString();
    return {};
}

void SnapshotCapture::settle(MainWindow& window)
{
    // Views rebuild and layouts run on posted events; a capture right after the scene would otherwise draw
    // the state from before it.
    for (int i = 0; i < 3; ++i) {
        // Delivers what is already posted without entering the event loop, so no timers fire in
        // between.
        QCoreApplication::sendPostedEvents();
        for (TimeGridView* grid : window.findChildren<TimeGridView*>())
            grid->rebuildNow();
        for (MonthView* month : window.findChildren<MonthView*>())
            month->rebuildNow();
        for (EventListView* list : window.findChildren<EventListView*>())
            list->rebuildNow();
    }
}

// The calls depend on this order: settle, resize, scene steps, choice of view, picture, dump,
// file.
int SnapshotCapture::run(AppModel& model, MainWindow& window, const Env& env, QTextStream& out)
{
    const QString path = env.value(QStringLiteral("PLENNA_SNAPSHOT"));
    settle(window);
    bool tall = false;
    // `tall` becomes true only if the whole text is a number, so an absent or malformed height
    // leaves the window alone.
    const double height = env.value(QStringLiteral("PLENNA_SETTINGS_HEIGHT")).trimmed().toDouble(&tall);
    if (QWidget* settings = topLevel(QStringLiteral("settings")); settings && tall && height >= 1 && height <= 20000) {
        const int width = settings->width() > 0 ? settings->width() : 780;
        // Rounded to the nearest pixel, so 900.6 gives 901; the width is kept unless the window
        // has none yet.
        settings->resize(width, static_cast<int>(std::lround(height)));
        // Applies the layout for the new size at once; the picture is taken without returning to
        // the event loop, so waiting for it would draw the old arrangement.
        if (QLayout* layout = settings->layout())
            layout->activate();
        QCoreApplication::sendPostedEvents();
    }
    if (env.contains(QStringLiteral("PLENNA_TIMEDRAG"))) {
        for (TimeGridView* grid : window.findChildren<TimeGridView*>())
            grid->showPresetRange(env.value(QStringLiteral("PLENNA_TIMEDRAG")));
    }
    // Both run before the view is chosen, so that whatever they change or open is there to be
    // found and drawn.
    GridScene::beforeCapture(model, window, env);
    TaskScene::beforeCapture(model, window, env);
    QWidget* view = chooseView(window, env);
    // A missing view gives a null image here, and the message below uses `view` to tell that case
    // from a view without an area.
    const QImage image = TaskScene::withMenus(GridScene::withMenus(render(view), view), view);
    if (image.isNull()) {
        out << "snapshot failed: "
            << (view ? QStringLiteral("the view has no area") : QStringLiteral("no window of that name is open"))
            << '\n';
        out.flush();
        return 1;
    }
    // Printed and flushed before the file is written, so the state can still be read when saving
    // fails.
    for (const QString& line : dumpLines(model, window, env))
        out << line << '\n';
    out.flush();
    if (const QString failure = writePng(image, path); !failure.isEmpty()) {
        out << "snapshot failed: " << failure << '\n';
        out.flush();
        return 1;
    }
    // The size is in device pixels, so it can be larger than the view's own size on a scaled
    // screen.
    out << "snapshot: " << path << ' ' << image.width() << 'x' << image.height() << '\n';
    out.flush();
    return 0;
}

int SnapshotCapture::run(AppModel& model, MainWindow& window, const Env& env)
{
    // Writes through the C stream that the scene steps also print to, so their lines and these
    // come out in order.
    QTextStream out(stdout);
    const int status = run(model, window, env, out);
    // Flushing the text stream hands its data to the C stream, and this empties that buffer as
    // well.
    std::fflush(stdout);
    return status;
}
