#pragma once

#include "kit/widgets/ArrowPopover.h"
#include "settings/EventTemplate.h"

#include <QPointer>
#include <QWidget>

class AppModel;

class QPushButton;

/// One template in the settings: its calendar's colour, title, time, place and calendar, its key when it has
/// one, and the edit and delete buttons. Tinted while the pointer is over it.
class TemplateRow : public QWidget {
    Q_OBJECT
public:
    TemplateRow(AppModel& model, const EventTemplate& tmpl, int index, QWidget* parent = nullptr);

    /// "Ctrl+Alt+" and the position for the first nine templates, else empty.
    static QString shortcutHint(int index);

    QPushButton* editButton() const { return m_edit; }
    QPushButton* deleteButton() const { return m_delete; }
    ArrowPopover* editor() const { return m_popover; }
    /// Opens the editor under the edit button.
    void showEditor();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    AppModel& m_model;
    EventTemplate m_template;
    QPushButton* m_edit;
    QPushButton* m_delete;
    QPointer<ArrowPopover> m_popover;
    bool m_hover = false;
};
