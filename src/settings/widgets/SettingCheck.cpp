#include "settings/widgets/SettingCheck.h"

#include "kit/widgets/UIType.h"
#include "settings/widgets/SettingRow.h"

#include <QCheckBox>
#include <QHBoxLayout>

SettingCheck::SettingCheck(const QString& label, bool isOn, std::function<void(bool)> set, QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    // Layouts add no spacing next to a spacer: the gap after the label column is part of it.
    row->addSpacing(SettingRow::kLabelWidth + 12);
    m_box = new QCheckBox(label);
    m_box->setFont(UIType::body());
    m_box->setChecked(isOn);
    row->addWidget(m_box);
    row->addStretch(1);
    // The box shows the model's value again after the write, refused or not.
    connect(m_box, &QCheckBox::clicked, this, [set = std::move(set)](bool on) { set(on); });
}

void SettingCheck::setOn(bool on)
{
    m_box->setChecked(on);
}
