/*
 * Builds the small widgets that several sheets and the sidebar share, and puts off rebuilds to a
 * later turn of the event loop. The colours of the line and the note go through ThemeSignal
 * instead of being set once here.
 */
#include "shell/widgets/ShellParts.h"

#include "core/L.h"
#include "kit/widgets/Theme.h"
#include "kit/widgets/ThemeSignal.h"
#include "kit/widgets/UIType.h"

#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace ShellParts {

QColor toQColor(const Color& c)
{
    return QColor::fromRgbF(
        static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b), static_cast<float>(c.a));
}

QFrame* dividerLine(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    ThemeSignal::tint(line, QPalette::Window, &Theme::separator);
    return line;
}

QLabel* noteLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(UIType::note());
    label->setWordWrap(true);
    ThemeSignal::tint(label, QPalette::WindowText, &Theme::secondary);
    return label;
}

QHBoxLayout* doneRow(QDialog* sheet)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* done = new QPushButton(L(QStringLiteral("完了")), sheet);
    done->setDefault(true);
    QObject::connect(done, &QPushButton::clicked, sheet, &QDialog::accept);
    row->addWidget(done);
    return row;
}

LaterRebuild::LaterRebuild(QObject* owner, std::function<void()> rebuild)
    : m_owner(owner), m_rebuild(std::move(rebuild))
{
}

void LaterRebuild::request()
{
    if (m_pending)
        return;
    m_pending = true;
    // The owner is the timer's context object: if it is destroyed first, the call is dropped. The
    // lambda also holds this, so the LaterRebuild must live as long as its owner, for instance as
    // its member.
    QTimer::singleShot(0, m_owner, [this] {
        // Cleared before the rebuild runs, so a request made during it schedules another turn
        // instead of being lost.
        m_pending = false;
        m_rebuild();
    });
}

} // namespace ShellParts
