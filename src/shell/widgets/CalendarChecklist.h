#pragma once

#include "events/CalInfo.h"
#include "shell/widgets/ShellParts.h"

#include <QList>
#include <QMap>
#include <QUuid>
#include <QWidget>
#include <functional>
#include <optional>

class AppModel;
class ChecklistZone;
class QVBoxLayout;

/// Every calendar of the model grouped by account, each with a check box, with buttons that tick or untick a
/// whole account (or all calendars) and a one-step undo of the last such click, rows and account headers that
/// are dragged to reorder, and the calendar order sheet one click away. What a tick means is the host's: the
/// visible-calendars sheet edits the selected set, the settings window the set it shows.
class CalendarChecklist : public QWidget {
    Q_OBJECT
public:
    struct Options {
        /// Whether check boxes and bulk buttons can be used; reordering and recolouring work either way.
        bool enabled = true;
        std::function<bool(const CalInfo&)> isOn;
        std::function<void(const CalInfo&)> toggle;
        /// Bulk change; without it no bulk buttons are shown.
        std::function<void(const QList<CalInfo>&, bool on, const QString& scope)> setAll;
        /// The set being edited; none means the model's selected set (it decides where the undo shows).
        std::optional<QUuid> setID;
        /// Without it rows have no context menu.
        std::function<void(const CalInfo&)> recolor;
    };

    CalendarChecklist(AppModel& model, Options options, QWidget* parent = nullptr);

    /// For a text beginning with "src:", the account title after it; none for any other text.
    static std::optional<QString> sourceName(const QString& text);

    // The drop handlers: each takes the dropped plain texts (only the first counts) and answers whether the
    // drop is accepted.
    bool dropOnRow(const CalInfo& cal, const QStringList& texts);
    bool dropOnHeader(const QString& account, const QStringList& texts);
    bool dropOnEnd(const QString& account, const QStringList& texts);
    bool dropOnFinalEnd(const QStringList& texts);

    /// Drop-line bookkeeping: entering lights the target's line; leaving clears it only while it is still lit.
    void track(const QString& key, bool targeted);
    const std::optional<QString>& dropTarget() const { return m_dropTarget; }

    /// Whether the bulk group of `scope` shows the undo button.
    bool showsUndo(const QString& scope) const;
    /// The drop zones by key: calendar keys, "src:" + account, "end:" + account and "srcend".
    const QMap<QString, ChecklistZone*>& zones() const { return m_zones; }

    void rebuild();

private:
    QWidget* bulkButtons(const QList<CalInfo>& cals, const QString& scope, QWidget* parent);
    QWidget* sourceHeader(const QString& account, const QList<CalInfo>& cals, QWidget* parent);
    QWidget* row(const CalInfo& cal, QWidget* parent);
    QWidget* endZone(const QString& key, const std::optional<QString>& account, QWidget* parent);
    void scheduleRebuild();

    AppModel& m_model;
    Options m_options;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_body = nullptr;
    QMap<QString, ChecklistZone*> m_zones;
    std::optional<QString> m_dropTarget;
    ShellParts::LaterRebuild m_later{this, [this] { rebuild(); }};
};
