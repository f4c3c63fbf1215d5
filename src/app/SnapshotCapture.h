#pragma once

#include <QImage>
#include <QMap>
#include <QString>
#include <QStringList>

class AppModel;
class MainWindow;
class QTextStream;
class QWidget;

/// The last step of an automation run: renders the calendar window into a bitmap, prints the state dump,
/// writes the PNG to the path of PLENNA_SNAPSHOT and prints "snapshot: <path> <w>x<h>" once the file is
/// written. Every failure (no window, no bitmap, no PNG data, an empty path, a target that is not a regular file,
/// a failed write) prints "snapshot failed: <reason>" and gives status 1, so a run never reports a capture that
/// did not happen.
class SnapshotCapture {
public:
    using Env = QMap<QString, QString>;

    /// The view to capture, chosen by PLENNA_SHEET and PLENNA_CAPTURE: a sheet, a popover, an auxiliary window's
    /// content or the calendar window's (the whole window with PLENNA_FRAME "1"). Null when the window the
    /// script names does not exist.
    static QWidget* chooseView(MainWindow& window, const Env& env);
    /// The view drawn over the window background at the window's pixel ratio; a null image when the view has
    /// no area.
    static QImage render(QWidget* view);
    /// The state dump, one line per entry, in the order the automation tools read them.
    static QStringList dumpLines(AppModel& model, MainWindow& window, const Env& env);
    /// Writes `image` as PNG to `path`, replacing only a regular file; the reason when it does not (an empty path,
    /// no image, something else at the path, a failed encoding or write), empty once the file is written.
    static QString writePng(const QImage& image, const QString& path);

    /// Lets pending rebuilds and layouts run, so the capture shows the state the scene left.
    static void settle(MainWindow& window);

    /// The whole capture; prints to `out` and returns the exit status.
    static int run(AppModel& model, MainWindow& window, const Env& env, QTextStream& out);
    /// The same, printing to standard output.
    static int run(AppModel& model, MainWindow& window, const Env& env);
};
