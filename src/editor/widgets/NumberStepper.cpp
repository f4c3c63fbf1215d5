/*
 * Keeps a stored number and the text of its field in step. Typed text arrives through commit, the
 * arrows and the Up and Down keys through stepBy, which commits first. Both end in store, the one
 * place that clamps and emits valueChanged(). setValue goes around it, so the stored number may
 * lie outside the range until an edit.
 */
#include "editor/widgets/NumberStepper.h"

#include "kit/widgets/UIType.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int kArrowWidth = 16;
constexpr int kArrowHeight = 12;
// More digits than any range here needs: a pasted line of any length is cut, not parsed.
constexpr int kMaxDigits = 12;

QToolButton* arrow(Qt::ArrowType type, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setArrowType(type);
    button->setAutoRaise(true);
    button->setAutoRepeat(true);
    button->setFixedSize(kArrowWidth, kArrowHeight);
    // Clicking an arrow leaves the keyboard focus where it is, so typing can go on in the field.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

// Bounds given in the wrong order are swapped, because std::clamp needs the lower one first.
NumberStepper::NumberStepper(int value, int minimum, int maximum, QWidget* parent)
    : QWidget(parent), m_value(value), m_minimum(std::min(minimum, maximum)), m_maximum(std::max(minimum, maximum))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("numberField"));
    m_field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_field->setFont(UIType::body());
    m_field->setFixedWidth(kFieldWidth);
    m_field->setMaxLength(kMaxDigits);
    m_field->installEventFilter(this);
    row->addWidget(m_field, 0, Qt::AlignVCenter);

    auto* arrows = new QVBoxLayout;
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    m_up = arrow(Qt::UpArrow, this);
    m_down = arrow(Qt::DownArrow, this);
    arrows->addWidget(m_up);
    arrows->addWidget(m_down);
    row->addLayout(arrows);

    connect(m_field, &QLineEdit::editingFinished, this, &NumberStepper::commit);
    connect(m_up, &QToolButton::clicked, this, [this] { stepBy(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { stepBy(-1); });
    show(m_value);
}

void NumberStepper::setValue(int value)
{
    m_value = value;
    show(value);
}

// Writes a number into the field; it does not make the widget visible as QWidget::show() does.
void NumberStepper::show(int value)
{
    m_field->setText(QLocale().toString(value));
}

void NumberStepper::stepBy(int steps)
{
    // The step starts from the typed number: with 5 stored and 12 typed, one step up gives 13, and
    // valueChanged() reports 12 and then 13.
    commit();
    // Widened before adding, so a sum beyond int is clamped instead of overflowing.
    store(static_cast<long long>(m_value) + steps);
}

void NumberStepper::store(long long value)
{
    const int clamped = static_cast<int>(std::clamp<long long>(value, m_minimum, m_maximum));
    const bool changed = clamped != m_value;
    m_value = clamped;
    show(clamped);
    if (changed)
        Q_EMIT valueChanged(clamped);
}

void NumberStepper::commit()
{
    const QString text = m_field->text().trimmed();
    // Unedited text is left alone, so merely leaving the field does not clamp a number set from
    // outside.
    if (text == QLocale().toString(m_value))
        return;
    bool ok = false;
    // The locale's form comes first, since show writes it, group separators included; plain digits
    // are the fallback. Empty or unreadable text brings the stored number back.
    long long typed = QLocale().toLongLong(text, &ok);
    if (!ok)
        typed = text.toLongLong(&ok);
    if (ok)
        store(typed);
    else
        show(m_value);
}

bool NumberStepper::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_field && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            stepBy(key == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
