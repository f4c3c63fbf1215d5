#pragma once

#include "core/Instant.h"

#include <QList>
#include <QWidget>
#include <optional>

class AppModel;
class CenterNote;
class EventListHeader;
class EventListRow;
class QScrollArea;
class QVariantAnimation;

/// The list mode of the calendar pane: the events of the shown month as a scrolling list of days, each under
/// a header that stays pinned at the top while its events scroll past. It keeps the selected day (or today)
/// in view: it jumps when shown, when another month is shown, and when a day is selected without an event.
class EventListView : public QWidget {
    Q_OBJECT
public:
    explicit EventListView(AppModel& model, QWidget* parent = nullptr);

    /// The listed days, in order.
    QList<Instant> listedDays() const;
    /// The header of each listed day, in order.
    const QList<EventListHeader*>& headers() const { return m_headers; }
    QList<EventListRow*> rows() const;
    /// The note shown instead of the list when the month has no events.
    CenterNote* emptyNote() const { return m_note; }
    QScrollArea* scrollArea() const { return m_scroll; }
    /// The header pinned at the top of the scroll area (the day whose section is under it).
    EventListHeader* pinnedHeader() const { return m_pinned; }
    /// The listed day whose section is at the top of the scroll area, or none.
    std::optional<Instant> topDay() const;

    /// Runs a pending rebuild and a pending jump now (tests and the capture call it).
    void rebuildNow();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void scheduleRebuild();
    /// Scrolls to the day in focus on the next turn, after the new content is laid out.
    void requestJump(bool animated);
    void jumpNow();
    void placePinned();

    AppModel& m_model;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_content = nullptr;
    CenterNote* m_note = nullptr;
    EventListHeader* m_pinned = nullptr;
    QVariantAnimation* m_scrollAnimation = nullptr;
    QList<EventListHeader*> m_headers;
    std::optional<Instant> m_rangeStart;
    bool m_rebuildPending = false;
    std::optional<bool> m_jump;
    /// The top a jump wants while the content is too short for it yet.
    std::optional<int> m_pendingTop;
};
