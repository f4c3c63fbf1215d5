/*
 * Shows one template on a single line, with a dot in its calendar's colour, its texts, and buttons
 * to edit and delete it. Deleting goes straight to the model by id, while editing opens a
 * TemplateEditor in a popover that m_popover keeps track of. The pointer entering or leaving only
 * flips a flag and requests a repaint; paintEvent() then draws or omits the hover tint.
 */
#include "settings/widgets/TemplateRow.h"

#include "core/L.h"
#include "kit/widgets/ArrowPopover.h"
#include "kit/widgets/Theme.h"
#include "kit/widgets/ThemeSignal.h"
#include "kit/widgets/UIType.h"
#include "model/AppModel.h"
#include "settings/widgets/SettingsText.h"
#include "settings/widgets/TemplateEditor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <memory>

namespace {

QLabel* oneLine(const QString& text, const QFont& font, SettingsText::Tone tone)
{
    QLabel* label = SettingsText::label(text, font, tone);
    // Wrapping is turned off so that a long title or place cannot make the row taller.
    label->setWordWrap(false);
    return label;
}

// A plain button: the note-sized text on a lightly tinted rounded ground.
QPushButton* tinted(const QString& text, bool destructive)
{
    auto* button = new QPushButton(text);
    button->setFont(UIType::note());
    button->setFixedHeight(24);
    button->setCursor(Qt::PointingHandCursor);
    // The colours are written into the style sheet as text, so the whole sheet has to be composed
    // again for another theme.
    ThemeSignal::follow(button, [button, destructive] {
        const Theme& theme = Theme::current();
        const QColor ground = Theme::withOpacity(destructive ? theme.red : theme.secondary, 0.12);
        const QColor text = destructive ? theme.red : theme.primary;
        // HexArgb keeps the ground's 0.12 opacity, which a plain name() would drop; the text
        // colour is written without alpha.
        button->setStyleSheet(QStringLiteral("QPushButton { border: none; border-radius: 5px; padding: 0 8px; "
                                             "background: %1; color: %2; }")
                                  .arg(ground.name(QColor::HexArgb), text.name()));
    });
    return button;
}

} // namespace

TemplateRow::TemplateRow(AppModel& model, const EventTemplate& tmpl, int index, QWidget* parent)
    : QWidget(parent), m_model(model), m_template(tmpl)
{
    setObjectName(QStringLiteral("template:") + tmpl.id.toString(QUuid::WithoutBraces));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 6, 8, 6);
    row->setSpacing(10);

    // Stays in effect when the template names no calendar or the model does not have the one it
    // names.
    QColor dot = Theme::current().secondary;
    for (const CalInfo& c : m_model.calendars()) {
        if (tmpl.calendar && c.ref == *tmpl.calendar) {
            dot = QColor::fromRgbF(c.color.r, c.color.g, c.color.b);
            break;
        }
    }
    auto* mark = new QWidget;
    mark->setFixedSize(8, 8);
    // A radius of half the 8-pixel side turns the square into a circle.
    mark->setStyleSheet(QStringLiteral("background: %1; border-radius: 4px;").arg(dot.name()));
    row->addWidget(mark);
    row->addWidget(oneLine(tmpl.title.isEmpty() ? L(QStringLiteral("（名称未設定）")) : tmpl.title,
                           UIType::body(),
                           SettingsText::Tone::Primary));
    row->addWidget(oneLine(tmpl.whenLabel(), UIType::note(), SettingsText::Tone::Secondary));
    if (!tmpl.location.isEmpty())
        row->addWidget(oneLine(tmpl.location, UIType::note(), SettingsText::Tone::Secondary));
    row->addStretch(1);
    row->addWidget(oneLine(tmpl.calendar ? tmpl.calendar->title : L(QStringLiteral("デフォルトのカレンダー")),
                           UIType::note(),
                           SettingsText::Tone::Tertiary));
    if (const QString hint = shortcutHint(index); !hint.isEmpty()) {
        QLabel* key = oneLine(hint, UIType::note(), SettingsText::Tone::Tertiary);
        key->setObjectName(QStringLiteral("shortcut"));
        row->addWidget(key);
    }
    m_edit = tinted(L(QStringLiteral("編集…")), false);
    m_edit->setToolTip(L(QStringLiteral("このテンプレートのタイトル・時刻・場所・カレンダーを編集")));
    connect(m_edit, &QPushButton::clicked, this, &TemplateRow::showEditor);
    row->addWidget(m_edit);
    m_delete = tinted(L(QStringLiteral("削除")), true);
    m_delete->setToolTip(L(QStringLiteral("このテンプレートを削除（追加済みの予定は削除されません）")));
    // Id and model pointer are captured by value, so the handler reads no member of the row while
    // the removal, and any list rebuild it causes, is under way.
    const QUuid id = tmpl.id;
    AppModel* owner = &m_model;
    // At once, without a confirmation: events made from the template stay.
    connect(m_delete, &QPushButton::clicked, this, [owner, id] { owner->removeTemplate(id); });
    row->addWidget(m_delete);
}

QString TemplateRow::shortcutHint(int index)
{
    // The index counts from 0: 0 gives "Ctrl+Alt+1", 8 gives "Ctrl+Alt+9", and from 9 on the hint
    // is empty and the row adds no label for it.
    return index >= 0 && index < 9 ? QStringLiteral("Ctrl+Alt+") + QString::number(index + 1) : QString();
}

void TemplateRow::showEditor()
{
    // Keeps a second click from opening another form with its own draft over the first.
    if (m_popover)
        return;
    // The form's own buttons close it; so does any other dismissal, which drops the draft.
    auto holder = std::make_shared<QPointer<ArrowPopover>>();
    // The popover takes the finished form, yet the form's close callback needs the popover. The
    // shared holder settles this: the callback captures it while empty, and it is filled once the
    // popover exists. Its QPointer turns null when the popover is destroyed, so a later call does
    // nothing.
    auto* form = new TemplateEditor(m_model, m_template, [holder] {
        if (*holder)
            (*holder)->close();
    });
    m_popover = new ArrowPopover(form, this, QStringLiteral("templateEditor"), QMargins(16, 16, 16, 16));
    *holder = m_popover;
    // The popover may close from inside a click on one of the form's buttons, so its deletion
    // waits until that handler has returned.
    connect(m_popover, &ArrowPopover::closed, m_popover, &QObject::deleteLater);
    m_popover->showUnder(m_edit);
}

void TemplateRow::enterEvent(QEnterEvent* event)
{
    m_hover = true;
    update();
    QWidget::enterEvent(event);
}

void TemplateRow::leaveEvent(QEvent* event)
{
    m_hover = false;
    update();
    QWidget::leaveEvent(event);
}

void TemplateRow::paintEvent(QPaintEvent*)
{
    if (!m_hover)
        return;
    QPainter p(this);
    // Drawn on the row itself, so the child labels and buttons appear on top of the tint.
    p.fillRect(rect(), Theme::withOpacity(Theme::current().accent, 0.05));
}
