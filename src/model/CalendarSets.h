#pragma once

#include "events/CalInfo.h"
#include "model/ChangeBatch.h"
#include "settings/AppSettings.h"

#include <QFlags>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <functional>
#include <optional>

/// The calendar sets and the calendar order: which set is chosen, the one-step undo of a bulk change, and the
/// rules that say what a set shows and how an edit of a set or of the order reads. The settings themselves
/// are the file's; edits come back as new values for the owner to commit. Changing the chosen set or the bulk
/// undo sends one `changed` naming what changed.
class CalendarSets : public QObject {
    Q_OBJECT

public:
    enum class Field { SelectedSet = 1 << 0, BulkUndo = 1 << 1 };
    Q_DECLARE_FLAGS(Fields, Field)

    /// The one-step undo of the last bulk change of a set's calendars.
    struct BulkUndo {
        QUuid setID;
        /// The caller's label for the group of calendars the change covered.
        QString scope;
        /// The set's calendars before the change.
        QList<CalendarRef> calendars;
        bool operator==(const BulkUndo&) const = default;
    };
    /// An account and its calendars, in display order.
    struct CalendarGroup {
        QString account;
        QList<CalInfo> calendars;
        bool operator==(const CalendarGroup&) const = default;
    };
    /// What the owner reads at the moment of the call: the settings in use and the shown calendars.
    struct Context {
        std::function<const AppSettings&()> settings;
        std::function<const QList<CalInfo>&()> calendars;
    };

    explicit CalendarSets(Context context, QObject* parent = nullptr);

    const std::optional<QUuid>& selectedSetID() const { return m_selectedSetID; }
    const std::optional<BulkUndo>& bulkUndo() const { return m_bulkUndo; }
    void setSelectedSetID(const std::optional<QUuid>& id);
    void setBulkUndo(const std::optional<BulkUndo>& undo);

    std::optional<CalendarSet> selectedSet() const;
    /// The set named, else the chosen one.
    std::optional<QUuid> resolve(const std::optional<QUuid>& id) const;
    /// The calendars the chosen set shows; all without a chosen set.
    QSet<QString> visibleCalendarIDs() const;
    bool showsTaskList(const QString& listTitle, const std::optional<CalendarSet>& set) const;

    /// The calendar in the set when it was not, out of it when it was.
    static void toggle(CalendarSet& set, const CalendarRef& calendar);
    static void setCalendars(CalendarSet& set, const QList<CalInfo>& calendars, bool on);
    /// Task lists are named by title; a list's title is all this reads of it.
    static void toggleTaskList(CalendarSet& set, const QString& listTitle);

    /// The calendars in the stored calendar order; unlisted ones last, in their order.
    QList<CalInfo> ordered(const QList<CalInfo>& calendars) const;
    /// Groups by account: accounts ranked by `order`, unlisted ones last by title; calendars keep their order.
    static QList<CalendarGroup> grouped(const QList<CalInfo>& calendars, const QStringList& order);
    QList<CalendarGroup> groupedCalendars(const QList<CalInfo>& calendars) const;
    /// Each calendar's position in the calendar order.
    QHash<QString, int> rank() const;

    /// The calendar order after a move; none when the move changes nothing.
    std::optional<QStringList> movingCalendar(const QString& key, const CalendarRef& before) const;
    std::optional<QStringList> movingCalendarToEndOf(const QString& key, const QString& account) const;
    std::optional<QStringList> movingSource(const QString& account, const std::optional<QString>& before) const;
    /// The shown calendars' order after moving some of one account's; none for an unknown account. The stored
    /// entries it does not hold follow it (see withRest).
    std::optional<QStringList> movingCalendars(const QString& account, const QSet<int>& offsets, int destination) const;
    QStringList movingSources(const QSet<int>& offsets, int destination) const;
    /// `head` followed by the entries of `stored` that it does not hold, in their stored order.
    static QStringList withRest(QStringList head, const QStringList& stored);

Q_SIGNALS:
    void changed(CalendarSets::Fields fields);

private:
    using Batch = ChangeBatch<Fields>;
    auto operation()
    {
        return Batch::Scope(m_batch, [this](Fields fields) { Q_EMIT changed(fields); });
    }
    const Prefs& prefs() const { return m_context.settings().prefs; }
    QStringList completedCalendarOrder() const;
    QStringList completedSourceOrder() const;

    Context m_context;
    Batch m_batch;
    std::optional<QUuid> m_selectedSetID;
    std::optional<BulkUndo> m_bulkUndo;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(CalendarSets::Fields)
