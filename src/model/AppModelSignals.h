#pragma once

#include <QObject>

/// The change signals of the app model's published fields, each emitted after its field changed.
class AppModelSignals : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

Q_SIGNALS:
    void undoHistoryChanged();
    void accessChanged();
    void calendarsChanged();
    void eventsChanged();
    void settingsChanged();
    void setsProblemChanged();
    void selectedSetIDChanged();
    void viewModeChanged();
    void anchorChanged();
    void monthScrollChanged();
    void miniMonthChanged();
    void miniDotsChanged();
    void yearCountsChanged();
    void agendaDaysChanged();
    void inputChanged();
    void bulkUndoChanged();
    void flashChanged();
    void editingEventChanged();
    void newEventChanged();
    void selectedEventIDChanged();
    void extraSelectedChanged();
    void selectedTaskIDsChanged();
    void selectedDayChanged();
    void agendaAnchorChanged();
    void dragDaysChanged();
    void searchTextChanged();
    void searchResultsChanged();
    void searchTruncatedChanged();
    void pendingDeleteChanged();
    void pendingBulkDeleteChanged();
    void hiddenChanged();
    void showsHiddenChanged();
    void localChanged();
    void clipboardChanged();
    void askingDateChanged();
    void dayMoveChanged();
    void pendingShiftChanged();
    void repeatDraftChanged();
    /// The whole model may look different (the minute tick fires it).
    void willChange();
};
