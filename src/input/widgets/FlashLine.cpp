#include "input/widgets/FlashLine.h"

#include "core/L.h"
#include "kit/widgets/MIcon.h"
#include "kit/widgets/Theme.h"
#include "kit/widgets/UIType.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QTextLayout>
#include <algorithm>

namespace {

// Between the text and the undo button.
constexpr int kSpacing = 10;

} // namespace

FlashLine::FlashLine(const Flash& flash, std::function<void(const QString&)> undo, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("flashLine"));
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
    // The label shows what fit() leaves of the text; the line's own hints speak for the whole text.
    m_text->installEventFilter(this);
    m_full = flash.text.simplified();
    // An error may say more: four lines at most.
    m_maxLines = error ? 4 : 1;
    m_text->setText(m_full);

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
    }
}

QStringList FlashLine::fitted(const QString& text, const QFont& font, int width, int maxLines)
{
    const QFontMetrics fm(font);
    if (maxLines <= 1 || width <= 0)
        return {fm.elidedText(text, Qt::ElideRight, std::max(width, 0))};
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (lines.size() == maxLines - 1) {
            // The last line that shows takes the rest of the text, cut to fit.
            lines << fm.elidedText(text.mid(line.textStart()).trimmed(), Qt::ElideRight, width);
            break;
        }
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

int FlashLine::buttonRoom() const
{
    return m_undo ? m_undo->width() + kSpacing : 0;
}

QSize FlashLine::sizeHint() const
{
    const QFontMetrics fm(m_text->font());
    const int button = m_undo ? m_undo->height() : 0;
    return {fm.horizontalAdvance(m_full) + 1 + buttonRoom(), std::max(fm.lineSpacing(), button)};
}

QSize FlashLine::minimumSizeHint() const
{
    return {buttonRoom(), sizeHint().height()};
}

bool FlashLine::hasHeightForWidth() const
{
    return m_maxLines > 1;
}

int FlashLine::heightForWidth(int width) const
{
    const QFontMetrics fm(m_text->font());
    const auto lines = static_cast<int>(fitted(m_full, m_text->font(), width - buttonRoom(), m_maxLines).size());
    const int button = m_undo ? m_undo->height() : 0;
    return std::max(fm.lineSpacing() * std::max(lines, 1), button);
}

void FlashLine::resizeEvent(QResizeEvent* /*event*/)
{
    // Placed by hand: a layout would answer for the line's height from the label's current text, not from
    // the whole text.
    m_text->setGeometry(0, 0, std::max(width() - buttonRoom(), 0), height());
    if (m_undo)
        m_undo->move(width() - m_undo->width(), (height() - m_undo->height()) / 2);
}

bool FlashLine::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_text && event->type() == QEvent::Resize)
        fit();
    return QWidget::eventFilter(watched, event);
}

void FlashLine::fit()
{
    // As many lines as the label's height holds, never fewer than one: a line cut through its middle reads as
    // nothing at all.
    const int lineSpacing = QFontMetrics(m_text->font()).lineSpacing();
    const int room = std::clamp(m_text->height() / std::max(lineSpacing, 1), 1, m_maxLines);
    m_text->setText(fitted(m_full, m_text->font(), m_text->width(), room).join(QLatin1Char('\n')));
}
