#include "input/widgets/FlashLine.h"

#include "core/L.h"
#include "kit/widgets/MIcon.h"
#include "kit/widgets/Theme.h"
#include "kit/widgets/UIType.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

FlashLine::FlashLine(const Flash& flash, std::function<void(const QString&)> undo, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("flashLine"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    const bool error = flash.kind == Flash::Kind::Error;
    const Theme& theme = Theme::current();

    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("flashText"));
    m_text->setFont(UIType::note());
    QPalette tp = m_text->palette();
    tp.setColor(QPalette::WindowText, error ? theme.red : theme.secondary);
    m_text->setPalette(tp);
    m_text->setToolTip(flash.text);
    m_text->setTextFormat(Qt::PlainText);
    if (error) {
        // An error may say more; four lines at most, the rest cut.
        m_text->setWordWrap(true);
        const QFontMetrics fm(m_text->font());
        m_text->setMaximumHeight(fm.lineSpacing() * 4);
        m_text->setText(flash.text);
    } else {
        m_text->setText(QFontMetrics(m_text->font()).elidedText(flash.text.simplified(), Qt::ElideRight, 2000));
        m_text->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    row->addWidget(m_text, 1, Qt::AlignVCenter);

    if (flash.undoEventID) {
        m_undo = new QPushButton(this);
        m_undo->setObjectName(QStringLiteral("undoButton"));
        m_undo->setFlat(true);
        m_undo->setCursor(Qt::PointingHandCursor);
        auto* inner = new QHBoxLayout(m_undo);
        inner->setContentsMargins(0, 0, 0, 0);
        inner->setSpacing(4);
        auto* icon = new MIcon(QStringLiteral("undo"), UIType::scaled(16), false, 400, m_undo);
        auto* word = new QLabel(L(QStringLiteral("取り消す")), m_undo);
        word->setFont(UIType::note());
        for (QWidget* w : {static_cast<QWidget*>(icon), static_cast<QWidget*>(word)}) {
            QPalette p = w->palette();
            p.setColor(QPalette::WindowText, theme.accent);
            w->setPalette(p);
            w->setAttribute(Qt::WA_TransparentForMouseEvents);
            inner->addWidget(w);
        }
        m_undo->setFixedSize(inner->sizeHint());
        m_undo->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
        const QString key = *flash.undoEventID;
        connect(m_undo, &QPushButton::clicked, this, [undo = std::move(undo), key] {
            if (undo)
                undo(key);
        });
        row->addWidget(m_undo, 0, Qt::AlignVCenter);
    }
}
