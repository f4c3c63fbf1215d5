#pragma once

#include "events/EditSpan.h"
#include "events/EventInfo.h"
#include "model/AppModel.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>

#include <QMessageBox>
class QWidget;

/// The three confirmation dialogs of the calendar pane, each shown while the model holds its pending value
/// (a move of a repeating event, a delete of several events, a delete of one) and cleared by every button and
/// by every other way of closing it.
class PaneDialogs : public QObject {
    Q_OBJECT
public:
    PaneDialogs(AppModel& model, QWidget* pane);

    /// The dialog on screen, or null.
    QMessageBox* dialog() const { return m_dialog; }

    /// The message of the bulk delete: the first eight titles joined by "、", " ほか" when there are more, then
    /// the closing sentence.
    static QString bulkDeleteMessage(const QList<EventInfo>& events);
    /// The buttons of the single delete, cancel last: two for a plain event, three for a repeating one.
    static QStringList deleteButtons(const EventInfo& event);

private:
    void follow();
    void showShift(const AppModel::ShiftRequest& request);
    void showBulkDelete(const QList<EventInfo>& events);
    void showDelete(const EventInfo& event);
    /// Opens `box`; `clear` sets its pending value back to none.
    void present(QMessageBox* box, std::function<void()> clear);
    void closeDialog();

    AppModel& m_model;
    QWidget* m_pane;
    QPointer<QMessageBox> m_dialog;
    /// Which pending value the dialog on screen belongs to: 1 shift, 2 bulk delete, 3 delete.
    int m_kind = 0;
};
