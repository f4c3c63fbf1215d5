#pragma once

#include <QWidget>
#include <functional>

class QCheckBox;

/// One labelled check box, lined up with the controls of SettingRow. It keeps no value: it shows what it is
/// given and hands each click to its callback.
class SettingCheck : public QWidget {
    Q_OBJECT
public:
    SettingCheck(const QString& label, bool isOn, std::function<void(bool)> set, QWidget* parent = nullptr);

    void setOn(bool on);
    QCheckBox* box() const { return m_box; }

private:
    QCheckBox* m_box;
};
