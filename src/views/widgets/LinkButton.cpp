#include "views/widgets/LinkButton.h"

#include "kit/widgets/Theme.h"
#include "kit/widgets/ThemeSignal.h"
#include "kit/widgets/UIType.h"

#include <QPushButton>

QPushButton* LinkButton::make(const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setFlat(true);
    button->setFont(UIType::note());
    button->setCursor(Qt::PointingHandCursor);
    // A style sheet, unlike a palette role, also takes the flat button's text colour on every style.
    ThemeSignal::follow(button, [button] {
        button->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 0 6px; color: %1; }")
                                  .arg(Theme::current().accent.name()));
    });
    return button;
}
