#include "settings/widgets/SettingRow.h"

#include "kit/widgets/UIType.h"
#include "settings/widgets/SettingsText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

SettingRow::SettingRow(const QString& label, const std::optional<QString>& note, QWidget* control, QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    QLabel* title = SettingsText::label(label, UIType::body(), SettingsText::Tone::Secondary);
    title->setFixedWidth(kLabelWidth);
    title->setAlignment(Qt::AlignRight | Qt::AlignTop);
    row->addWidget(title, 0, Qt::AlignTop);

    auto* column = new QWidget;
    column->setFixedWidth(kControlWidth);
    auto* stack = new QVBoxLayout(column);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(4);
    // A plain container of several parts takes the column's width, so its wrapping texts know their width.
    const bool composite = control->metaObject() == &QWidget::staticMetaObject;
    if (composite)
        stack->addWidget(control);
    else
        stack->addWidget(control, 0, Qt::AlignLeft);
    m_note = SettingsText::label(QString(), UIType::note(), SettingsText::Tone::Tertiary);
    stack->addWidget(m_note);
    row->addWidget(column, 0, Qt::AlignTop);
    row->addStretch(1);
    // The label's first line sits level with the control's first line (a button or menu at most 28 high).
    const int controlText = std::min(control->sizeHint().height(), 28);
    const int labelLine = title->fontMetrics().height();
    title->setContentsMargins(0, std::max(0, (controlText - labelLine) / 2), 0, 0);
    setNote(note);
}

void SettingRow::setNote(const std::optional<QString>& note)
{
    m_note->setText(note.value_or(QString()));
    m_note->setVisible(note.has_value());
}
