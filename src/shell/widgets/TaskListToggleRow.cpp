/*
 * Composes a check box icon, a name and an optional target mark inside a flat button. The state is
 * fixed at construction and a click does not flip it: the owner handles the click and makes a new
 * row from the changed model.
 */
#include "shell/widgets/TaskListToggleRow.h"

#include "core/NameStyle.h"
#include "kit/widgets/MIcon.h"
#include "kit/widgets/TargetMark.h"
#include "kit/widgets/Theme.h"
#include "kit/widgets/ThemeSignal.h"
#include "kit/widgets/UIType.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>

TaskListToggleRow::TaskListToggleRow(
    const QString& title, bool on, bool clickable, bool faded, bool isTarget, QWidget* parent)
    : QPushButton(parent), m_on(on)
{
    // The object name carries the title as given, while the label below shows it after nameStyle.
    setObjectName(QStringLiteral("taskList:") + title);
    setFlat(true);
    // Not disabled, which would grey it out: it only lets the pointer through.
    setAttribute(Qt::WA_TransparentForMouseEvents, !clickable);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(22, 3, 0, 3);
    row->setSpacing(8);
    auto* check =
        new MIcon(on ? QStringLiteral("check_box") : QStringLiteral("check_box_outline_blank"), 18, on, 400, this);
    ThemeSignal::tint(check, QPalette::WindowText, &Theme::accent);
    ThemeSignal::tint(check, QPalette::ButtonText, &Theme::accent);
    row->addWidget(check);
    auto* name = new QLabel(nameStyle(title), this);
    name->setFont(UIType::body());
    ThemeSignal::tint(name, QPalette::WindowText, &Theme::primary);
    row->addWidget(name, 1);
    if (isTarget)
        row->addWidget(new TargetMark(this));
    // A push button works out its size from its own text and icon, which are empty here, so the
    // height has to come from the layout.
    setMinimumHeight(row->sizeHint().height());
    if (faded) {
        // The effect covers the button and its children together, so icon, name and mark fade
        // alike.
        auto* fade = new QGraphicsOpacityEffect(this);
        fade->setOpacity(0.5);
        setGraphicsEffect(fade);
    }
}
