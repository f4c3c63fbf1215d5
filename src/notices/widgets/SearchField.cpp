/*
 * Edits the model's search text and turns keys into search actions. Typing goes to the model,
 * whose change signal comes back to textChanged(), which updates the field and restarts the pause
 * timer; the search runs when the timer ends. Return, Escape and the close button skip the pause
 * and run the search directly. The text lives in the model, so a change made elsewhere, such as by
 * the results panel, reaches the field by the same path. An event filter on the line edit catches
 * its keys before the window's shortcuts do.
 */
#include "notices/widgets/SearchField.h"

#include "core/L.h"
#include "kit/widgets/MIcon.h"
#include "kit/widgets/Theme.h"
#include "kit/widgets/ThemeSignal.h"
#include "kit/widgets/UIType.h"
#include "model/AppModel.h"
#include "notices/widgets/SearchPanel.h"
#include "settings/AppHub.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>

SearchField::SearchField(AppModel& model, QWidget* parent) : QWidget(parent), m_model(model)
{
    setObjectName(QStringLiteral("searchField"));
    setFixedSize(200, 30);
    setToolTip(L(QStringLiteral("タイトル・場所・メモから検索します（1年前〜2年後、すべてのカレンダー）")));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(6);
    auto* glyph = new MIcon(QStringLiteral("search"), 16, false, 400, this);
    ThemeSignal::tint(glyph, QPalette::WindowText, &Theme::secondary);
    row->addWidget(glyph);

    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("searchEdit"));
    m_edit->setFrame(false);
    // Focused by a click or Ctrl+F, never just because it is the window's first field: a view without a focusable
    // part (the month) would otherwise start with the keys going into the search.
    m_edit->setFocusPolicy(Qt::ClickFocus);
    m_edit->setFont(UIType::body());
    m_edit->setPlaceholderText(L(QStringLiteral("検索（Ctrl+F）")));
    m_edit->setStyleSheet(QStringLiteral("background: transparent;"));
    // Set before the signals are connected, so taking over the model's text starts no search.
    m_edit->setText(m_model.searchText());
    m_edit->installEventFilter(this);
    row->addWidget(m_edit, 1);

    m_clear = new QToolButton(this);
    m_clear->setObjectName(QStringLiteral("searchClear"));
    m_clear->setAutoRaise(true);
    m_clear->setToolTip(L(QStringLiteral("検索を閉じる")));
    auto* cross = new MIcon(QStringLiteral("close"), 14, false, 400, m_clear);
    ThemeSignal::tint(cross, QPalette::WindowText, &Theme::secondary);
    m_clear->setFixedSize(16, 16);
    m_clear->setVisible(!m_model.searchText().isEmpty());
    connect(m_clear, &QToolButton::clicked, this, &SearchField::clear);
    row->addWidget(m_clear);

    m_pending.setSingleShot(true);
    m_pending.setInterval(kPauseMs);
    connect(&m_pending, &QTimer::timeout, this, [this] { m_model.runSearch(); });
    // textEdited fires for the user's typing but not for setText(), so the update in textChanged()
    // does not come back to the model as a new edit.
    connect(m_edit, &QLineEdit::textEdited, this, [this](const QString& text) { m_model.setSearchText(text); });
    connect(&m_model, &AppModel::searchTextChanged, this, &SearchField::textChanged);
    connect(m_edit, &QLineEdit::returnPressed, this, &SearchField::submit);
    connect(&AppHub::instance(), &AppHub::focusSearchRequested, this, [this] {
        // Keyboard input goes to the active window, so focus alone would not be enough while
        // another window is in front.
        window()->activateWindow();
        focusField();
    });
}

// Returns null when the pane has no slot, and then makes no panel either. The slot must not have a
// layout yet. The field belongs to the slot and the panel to the pane, so neither needs deleting
// by the caller.
SearchField* SearchField::install(QWidget& pane, AppModel& model, SearchPanel::MenuFactory menu)
{
    QWidget* slot = pane.findChild<QWidget*>(QStringLiteral("searchSlot"));
    if (!slot)
        return nullptr;
    auto* layout = new QHBoxLayout(slot);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* field = new SearchField(model, slot);
    layout->addWidget(field);
    new SearchPanel(model, field, pane, std::move(menu));
    return field;
}

void SearchField::textChanged()
{
    // Skipped when the texts agree: setText() moves the cursor to the end, which would disturb
    // typing in the middle of a word.
    if (m_edit->text() != m_model.searchText())
        m_edit->setText(m_model.searchText());
    m_clear->setVisible(!m_model.searchText().isEmpty());
    // Starting a running timer restarts it. Two letters typed 100 ms apart give one search, 250 ms
    // after the second.
    m_pending.start();
}

void SearchField::focusField()
{
    m_edit->setFocus(Qt::ShortcutFocusReason);
    update();
}

void SearchField::submit()
{
    const QList<EventInfo>& results = m_model.searchResults();
    const std::optional<QString> selected = m_model.selectedEventID();
    // True when the selected event is one of the current results, which is how a Return after a
    // shown result is told from the first one.
    const bool shown = selected && std::any_of(results.begin(), results.end(), [&](const EventInfo& e) {
                           return e.id() == *selected;
                       });
    if (shown) {
        m_model.setSearchText(QString());
        m_model.runSearch();
        m_edit->clearFocus();
        return;
    }
    // Searches now instead of waiting for the pause, so a Return straight after typing works on
    // the text as it stands.
    m_model.runSearch();
    if (!m_model.searchResults().isEmpty())
        m_model.showSearchResult(m_model.searchResults().first());
}

bool SearchField::step(int by)
{
    // Kept by value, so the chosen event stays valid even if showing it changes the model's list.
    const QList<EventInfo> results = m_model.searchResults();
    if (results.isEmpty())
        return false;
    const std::optional<QString> selected = m_model.selectedEventID();
    // Stays -1 when nothing is selected or the selected event is not among the results.
    qsizetype at = -1;
    for (qsizetype i = 0; selected && i < results.size() && at < 0; ++i)
        if (results[i].id() == *selected)
            at = i;
    // With five results and none selected, down starts at 0 and up at 4. From 4, down gives 5,
    // which is clamped back to 4: the ends do not wrap.
    const qsizetype target =
        at < 0 ? (by > 0 ? 0 : results.size() - 1) : std::clamp<qsizetype>(at + by, 0, results.size() - 1);
    m_model.showSearchResult(results[target]);
    return true;
}

// Runs the search at once so that the results go together with the text, then gives up the focus
// so that keys reach the window again.
void SearchField::clear()
{
    m_model.setSearchText(QString());
    m_model.runSearch();
    m_edit->clearFocus();
    update();
}

bool SearchField::eventFilter(QObject* watched, QEvent* event)
{
    // The focus ring is painted by this widget, not by the line edit, so the edit's focus changes
    // must repaint it here.
    if (watched == m_edit && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    // The field's own keys reach it before the window's keys of the same name (Return opens the selected event,
    // the arrows step through events, Escape lets the selection go).
    if (watched == m_edit && event->type() == QEvent::ShortcutOverride) {
        // The keypad's Enter carries the keypad modifier, so that one is ignored. With Ctrl, Shift
        // or Alt the key stays available as a shortcut.
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool bare = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (bare && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape ||
                     key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            // Accepting the override makes Qt send the key as an ordinary press instead of firing
            // the shortcut.
            event->accept();
            return true;
        }
    }
    // Return is not handled here: it goes on to the line edit, whose returnPressed signal runs
    // submit(). The arrows also go on when step() finds no results.
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape) {
            clear();
            return true;
        }
        if ((key == Qt::Key_Down || key == Qt::Key_Up) && step(key == Qt::Key_Down ? 1 : -1))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void SearchField::paintEvent(QPaintEvent*)
{
    const Theme& theme = Theme::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by 1 because the ring's pen is 2 wide and centred on the edge; without it the outer
    // half would be cut off.
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(Qt::NoPen);
    p.setBrush(Theme::withOpacity(theme.secondary, 0.14));
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    if (m_edit->hasFocus()) {
        p.setPen(QPen(theme.accent, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    }
}
