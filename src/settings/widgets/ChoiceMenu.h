#pragma once

#include <QComboBox>
#include <QVariant>
#include <functional>

/// A pop-up menu whose entries carry values. It shows the entry whose value equals the one it is given, or no
/// entry at all when none does (a stored value the menu does not offer); only the user's picks are reported.
class ChoiceMenu : public QComboBox {
    Q_OBJECT
public:
    explicit ChoiceMenu(std::function<void(const QVariant&)> pick, QWidget* parent = nullptr);

    /// Replaces the entries; an invalid QVariant stands for "none".
    void setEntries(const QList<std::pair<QVariant, QString>>& entries);
    /// Shows the entry with that value; none matching shows no entry.
    void select(const QVariant& value);
    QVariant selectedValue() const { return currentIndex() < 0 ? QVariant() : itemData(currentIndex()); }

private:
    std::function<void(const QVariant&)> m_pick;
};
