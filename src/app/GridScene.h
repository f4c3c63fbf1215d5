#pragma once

#include <QImage>
#include <QMap>
#include <QString>
#include <QStringList>

class AppModel;
class QWidget;

/// The automation steps and dump lines of the calendar grids.
///
/// Steps run with the scene: PLENNA_SHEET=gotodate opens the go-to-date sheet under the today button and
/// PLENNA_GOTODATE types its text. Steps run at capture time, once the views are built: PLENNA_EXPAND=<date>
/// opens the month grid's expanded day; PLENNA_BLOCKDRAG=<title>:<move|top|bottom>:<dx>,<dy> holds the
/// time-grid block of that event dragged by that many points (top and bottom resize from that edge, dx
/// ignored); PLENNA_CONTEXT_MENU=<title> opens the context menu of the first view showing that event, drawn
/// over the capture.
class GridScene {
public:
    using Env = QMap<QString, QString>;

    static void run(AppModel& model, QWidget& window, const Env& env);
    static void beforeCapture(AppModel& model, QWidget& window, const Env& env);
    /// The capture with the open pop-up menus drawn over it where they stand.
    static QImage withMenus(const QImage& image, const QWidget* view);
    /// "goToDate:", "contextMenu:", "blockDrag:", "dayMove:" and "expandedDay:" lines, each only while that
    /// state is there.
    static QStringList dumpLines(const AppModel& model, const QWidget& window);
};
