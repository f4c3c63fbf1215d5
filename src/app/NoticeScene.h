#pragma once

#include <QMap>
#include <QString>

class AppModel;

/// The scene's change-notice steps: PLENNA_REMOTE changes the demo store as another device would, and a full
/// reload turns that into notices; PLENNA_SHEET=notices opens the notice list.
class NoticeScene {
public:
    static void run(AppModel& model, const QMap<QString, QString>& env);
    /// The dump's "notices: " line: title｜message｜date line per notice, joined with " / ".
    static QString dumpLine(const AppModel& model);
};
