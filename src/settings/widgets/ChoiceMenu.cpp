/*
 * Keeps the shown entry tied to its value instead of its position, so the entries can be replaced
 * without losing the selection.
 */
#include "settings/widgets/ChoiceMenu.h"

#include "kit/widgets/UIType.h"

ChoiceMenu::ChoiceMenu(std::function<void(const QVariant&)> pick, QWidget* parent)
    : QComboBox(parent), m_pick(std::move(pick))
{
    setFont(UIType::body());
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // activated comes only from the user; currentIndexChanged would also report select() and
    // setEntries().
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (m_pick && index >= 0)
            m_pick(itemData(index));
    });
}

void ChoiceMenu::setEntries(const QList<std::pair<QVariant, QString>>& entries)
{
    const QVariant shown = selectedValue();
    // selectedValue() is invalid both for a chosen "none" entry and for no entry, so the index
    // tells them apart.
    const bool hadSelection = currentIndex() >= 0;
    clear();
    for (const auto& [value, label] : entries)
        addItem(label, value);
    if (hadSelection)
        select(shown);
    else
        setCurrentIndex(-1);
}

void ChoiceMenu::select(const QVariant& value)
{
    for (int i = 0; i < count(); ++i) {
        const QVariant data = itemData(i);
        if (data.isValid() == value.isValid() && (!value.isValid() || data == value)) {
            setCurrentIndex(i);
            return;
        }
    }
    setCurrentIndex(-1);
}
