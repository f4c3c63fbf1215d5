/*
 * Shows the mini window or a board of day icons for a scene, and describes the mini window, tray
 * and hot key as text. Both steps depend on the controller found under the main window: without it
 * the run step does nothing and the dump is empty. The sheet value picks one of the two paths,
 * while the dump reads the controller's present state whichever was taken.
 */
#include "app/MiniScene.h"

#include "input/widgets/QuickInputField.h"
#include "kit/widgets/Theme.h"
#include "settings/HotKeyChoice.h"
#include "shell/HotKeyRegistrar.h"
#include "shell/widgets/DayIcon.h"
#include "shell/widgets/MainWindow.h"
#include "shell/widgets/MiniStatus.h"
#include "shell/widgets/MiniWindow.h"
#include "shell/widgets/MiniWindowController.h"
#include "shell/widgets/MiniWindowView.h"
#include "shell/widgets/TrayIcon.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>

namespace {

QString boolText(bool b)
{
    return b ? QStringLiteral("true") : QStringLiteral("false");
}

QString stateText(const HotKeyRegistrar* registrar)
{
    // No registrar at all is written as "none", apart from a registrar whose state is
    // "unavailable".
    if (!registrar)
        return QStringLiteral("none");
    QString state;
    // There is no default branch, so a state added to the enum needs a case here or its brackets
    // stay empty.
    switch (registrar->state()) {
    case HotKeyRegistrar::State::Off:
        state = QStringLiteral("off");
        break;
    case HotKeyRegistrar::State::Registered:
        state = QStringLiteral("registered");
        break;
    case HotKeyRegistrar::State::Failed:
        state = QStringLiteral("failed");
        break;
    case HotKeyRegistrar::State::Unavailable:
        state = QStringLiteral("unavailable");
        break;
    }
    return HotKeyChoices::rawValue(registrar->choice()) + QLatin1Char('(') + state + QLatin1Char(')');
}

// The status rows as label=value, joined with "｜".
QString rowsText(MiniStatus* status)
{
    QStringList rows;
    const QList<QLabel*> labels = status->findChildren<QLabel*>(QStringLiteral("miniLabel"));
    const QList<QLabel*> values = status->findChildren<QLabel*>(QStringLiteral("miniValue"));
    // Labels and values are matched by their order among the children, and the shorter list ends
    // the loop. The value comes from the tool tip, not from the label's text.
    for (qsizetype i = 0; i < labels.size() && i < values.size(); ++i)
        rows << labels[i]->text() + QLatin1Char('=') + values[i]->toolTip();
    if (const auto* flash = status->findChild<QLabel*>(QStringLiteral("flashText")))
        rows << flash->toolTip();
    return rows.isEmpty() ? QStringLiteral("-") : rows.join(QStringLiteral("｜"));
}

// The day icons of the capture: the app's icon at half size on the window background, and beside it the tray's
// page at 1, 2 and 4 times.
class DayIconBoard : public QWidget {
public:
    DayIconBoard(int month, int day) : m_icon(DayIcon::image(month, day)), m_day(day)
    {
        setObjectName(QStringLiteral("dayicon"));
        // 512 for the app icon, a gap of 24, 76 for the widest tray page (19 times 4) and a margin
        // of 24 make 636 across.
        resize(512 + 24 + 19 * 4 + 24, 512);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.fillRect(rect(), Theme::current().windowBackground);
        p.drawImage(QRectF(0, 0, 512, 512), m_icon);
        double y = 24;
        // The pages stand below one another with 16 between them: they start at 24, 57 and 107,
        // and the last ends at 175, well within the height of 512.
        for (const double scale : {1.0, 2.0, 4.0}) {
            // Asked for at twice the scale it is drawn at. The x of 536 below is the icon's 512
            // plus the gap of 24.
            const QImage tray = DayIcon::trayImage(m_day, Theme::current().primary, scale * 2);
            p.drawImage(QRectF(536, y, 19 * scale, 17 * scale), tray);
            y += 17 * scale + 16;
        }
    }

private:
    QImage m_icon;
    int m_day;
};

} // namespace

void MiniScene::run(const QMap<QString, QString>& env, MainWindow& window)
{
    auto* controller = window.findChild<MiniWindowController*>();
    if (controller && env.value(QStringLiteral("PLENNA_SHEET")) == QLatin1String("dayicon")) {
        auto* board = new DayIconBoard(controller->iconMonth(), controller->iconDay());
        board->setAttribute(Qt::WA_DeleteOnClose);
        board->setAttribute(Qt::WA_ShowWithoutActivating);
        // setParent() resets the position and hides the widget, so move() and show() have to
        // follow it. The main window now owns the board, which is also deleted when closed.
        board->setParent(&window, Qt::Tool);
        // Far outside the usual screens, so the board can be captured without covering anything.
        board->move(-8000, -6000);
        board->show();
        return;
    }
    if (!controller || env.value(QStringLiteral("PLENNA_SHEET")) != QLatin1String("mini"))
        return;
    controller->show();
    // Submits whatever the input already holds; no text is typed here. The window is checked after
    // show() because the pointer may be null.
    if (env.value(QStringLiteral("PLENNA_MINI")) == QLatin1String("submit") && controller->window())
        controller->window()->view()->input()->submit();
}

QStringList MiniScene::dumpLines(MainWindow& window)
{
    auto* controller = window.findChild<MiniWindowController*>();
    if (!controller)
        return {};
    QString mini = QStringLiteral("mini: shown=") + boolText(controller->isShown());
    // Without a window the status, rows and input fields are left out, while the tray and hot key
    // fields still follow.
    if (MiniWindow* w = controller->window()) {
        MiniStatus* status = w->view()->status();
        mini += QStringLiteral(" status=") + (status->showing().isEmpty() ? QStringLiteral("-") : status->showing()) +
                QStringLiteral(" rows=") + rowsText(status) + QStringLiteral(" input=\"") +
                w->view()->input()->edit()->text() + QLatin1Char('"');
    }
    mini += QStringLiteral(" tray=") + (controller->tray() ? QStringLiteral("present") : QStringLiteral("absent")) +
            QStringLiteral(" hotKey=") + stateText(controller->hotKeys());
    return {mini,
            QStringLiteral("dayIcon: month=") + QString::number(controller->iconMonth()) + QStringLiteral(" day=") +
                QString::number(controller->iconDay())};
}
