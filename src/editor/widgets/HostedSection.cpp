/*
 * Builds and edits the part of an event draft that Google keeps: visibility, attendees, the Meet
 * link and attachments. The draft stays behind the m_extras binding; handlers edit a fresh copy
 * and set it back, and when the set of rows changes the whole body is torn down and built again
 * from the draft. With no access, after a failed load or during loading, a note or dimmed rows
 * replace the live controls. Typing an attendee goes through the draft first, then typed(), which
 * clears the error and redraws a suggestion list that floats over the window. Return takes the
 * highlighted suggestion if there is one, otherwise the typed text itself.
 */
#include "editor/widgets/HostedSection.h"

#include "core/L.h"
#include "events/AttendeeDirectory.h"
#include "kit/widgets/MIcon.h"
#include "kit/widgets/Theme.h"
#include "kit/widgets/UIType.h"
#include "settings/SettingsRequests.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

constexpr int kFieldWidth = 220;
constexpr int kListWidth = 300;
// Measured from the top of the attendee field, so it has to exceed the field's height for the list
// to appear below it.
constexpr int kListOffset = 30;
constexpr double kLoadingOpacity = 0.45;
constexpr int kAutomationDelayMs = 300;

// One string for the whole process, shared by all sections. Empty means that no text is typed
// automatically.
QString& automationAttendee()
{
    static QString text;
    return text;
}

// The colour is set through the palette, which a style sheet reaching the label overrides;
// showSuggestions() therefore adds its own style sheets on top.
QLabel* label(const QString& text, const QFont& font, const QColor& color, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setFont(font);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, color);
    l->setPalette(p);
    return l;
}

// Installs the row as the layout of `box`, which must not have a layout yet: Qt refuses a second
// one.
QHBoxLayout* line(QWidget* box, int spacing)
{
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    return row;
}

QVBoxLayout* stack(QWidget* box, int spacing)
{
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    return column;
}

QToolButton* iconButton(const QString& icon, double size, const QString& help, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setToolTip(help);
    auto* mark = new MIcon(icon, size, false, 400, button);
    QPalette p = mark->palette();
    p.setColor(QPalette::WindowText, Theme::current().secondary);
    mark->setPalette(p);
    line(button, 0)->addWidget(mark);
    // A tool button's own size hint ignores a layout placed inside it, so the size is taken from
    // the mark, with 4 extra pixels in each direction.
    button->setFixedSize(mark->sizeHint() + QSize(4, 4));
    return button;
}

// A text with a note beside it and a button: the no-access and the failed states.
QWidget* noteWithButton(const QString& note, const QString& button, std::function<void()> action, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* row = line(box, 10);
    QLabel* text = label(note, UIType::note(), Theme::current().secondary, box);
    text->setWordWrap(true);
    row->addWidget(text, 1);
    auto* b = new QPushButton(button, box);
    b->setFont(UIType::body());
    // With `box` as the context, the connection ends when the note is destroyed. The action is
    // owned by the connection and so may outlive the caller's copy.
    QObject::connect(b, &QPushButton::clicked, box, std::move(action));
    row->addWidget(b, 0, Qt::AlignTop);
    return box;
}

// Decides whether an address is shown as a clickable link, since clicking hands it to the desktop.
// It needs the scheme http or https and a host: a file or mailto address fails, and so does
// "https:" alone. Strict parsing also turns down malformed text instead of repairing it.
bool isWebAddress(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http")) &&
           !url.host().isEmpty();
}

} // namespace

// `row` is called with a title and a control and returns the widget to lay out, so it must be
// callable whenever rows are shown. `retry` runs from the button of the failed state. The rebuild
// comes last because it reads the members set before it.
HostedSection::HostedSection(Binding extras,
                             GoogleLoadState state,
                             bool hasAccess,
                             bool isRecurring,
                             std::function<void()> retry,
                             Row row,
                             QWidget* parent)
    : QWidget(parent), m_extras(std::move(extras)), m_state(std::move(state)), m_hasAccess(hasAccess),
      m_isRecurring(isRecurring), m_retry(std::move(retry)), m_row(std::move(row))
{
    m_column = stack(this, 10);
    // If the directory changes while a name is being typed, the list is redrawn without waiting
    // for another key.
    connect(&AttendeeDirectory::shared(), &AttendeeDirectory::changed, this, &HostedSection::showSuggestions);
    rebuild();
}

// The suggestion list is a child of the window, not of this section, so it would stay on screen if
// it were not deleted here.
HostedSection::~HostedSection()
{
    delete m_list;
}

// Read each time the attendee block is built, so it takes effect at the next rebuild and repeats
// on later ones until an empty text is set.
void HostedSection::setAutomationAttendee(const QString& text)
{
    automationAttendee() = text;
}

// Redraws everything for the new state. Half-typed attendee text survives because it lives in the
// draft, and the error line survives in m_error.
void HostedSection::setState(const GoogleLoadState& state)
{
    m_state = state;
    rebuild();
}

// For reading only: without a draft it returns default extras, and changing the result does not
// reach the binding.
GoogleExtras HostedSection::current() const
{
    return m_extras.get().value_or(GoogleExtras());
}

// Reads the draft, edits a copy and writes it back whole; without a draft nothing happens. Widgets
// are not updated, so a caller whose edit adds or removes rows must call rebuild() afterwards.
void HostedSection::change(const std::function<void(GoogleExtras&)>& edit)
{
    std::optional<GoogleExtras> extras = m_extras.get();
    if (!extras)
        return;
    edit(*extras);
    m_extras.set(*extras);
}

void HostedSection::rebuild()
{
    // Asked before the old body is hidden, because hiding a widget takes the focus away from it.
    const bool hadFocus = m_field && m_field->hasFocus();
    if (m_list)
        m_list->hide();
    // Rebuilding often starts in a handler of a control inside the old body: it goes once that handler returns.
    if (m_body) {
        m_body->hide();
        // Detaching removes the old body from the layout and the child tree at once, so a lookup
        // by object name cannot find its controls while it waits for deletion.
        m_body->setParent(nullptr);
        m_body->deleteLater();
    }
    // These point into the old body. The no-access and failed states create no replacements, so
    // typed(), showError() and showSuggestions() test for null.
    m_field = nullptr;
    m_add = nullptr;
    m_errorLine = nullptr;
    m_body = new QWidget(this);
    auto* column = stack(m_body, 10);
    m_column->addWidget(m_body);
    // Missing access comes before the load state: whatever m_state says, only the note and the
    // settings button are shown.
    if (!m_hasAccess) {
        column->addWidget(noteWithButton(
            L(QStringLiteral(
                "公開設定・出席者・Google Meet・添付ファイルは、設定の「アカウント」で Google と再連携すると使えます")),
            L(QStringLiteral("設定を開く")),
            [] {
                SettingsRequests::open(SettingsRoute{SettingsTab::Account, std::nullopt, false, false});
            },
            m_body));
        return;
    }
    switch (m_state.kind) {
    case GoogleLoadState::Kind::Failed:
        column->addWidget(noteWithButton(m_state.message, L(QStringLiteral("再読み込み")), m_retry, m_body));
        return;
    case GoogleLoadState::Kind::Loading: {
        // The empty rows, dimmed, with the note over their top trailing corner: one grid cell holds both.
        auto* overlay = new QWidget(m_body);
        auto* grid = new QGridLayout(overlay);
        grid->setContentsMargins(0, 0, 0, 0);
        // Built from default extras, not from the draft, so no values appear before they have
        // loaded. Disabling the container disables the controls inside it, which keeps the user
        // from editing these placeholders.
        QWidget* rows = content(GoogleExtras());
        rows->setEnabled(false);
        auto* dim = new QGraphicsOpacityEffect(rows);
        dim->setOpacity(kLoadingOpacity);
        rows->setGraphicsEffect(dim);
        grid->addWidget(rows, 0, 0);
        auto* busy = label(L(QStringLiteral("読み込み中…")), UIType::note(), Theme::current().secondary, overlay);
        busy->setObjectName(QStringLiteral("hostedLoading"));
        grid->addWidget(busy, 0, 0, Qt::AlignTop | Qt::AlignRight);
        column->addWidget(overlay);
        return;
    }
    case GoogleLoadState::Kind::Idle:
        // Without a draft the body stays empty and m_field stays null.
        if (const std::optional<GoogleExtras> extras = m_extras.get())
            column->addWidget(content(*extras));
        break;
    }
    // Lets several attendees be added in a row without clicking the field again. The resulting
    // FocusIn passes through eventFilter(), which sets m_focused. The other states return earlier
    // and do not restore the focus.
    if (hadFocus && m_field)
        m_field->setFocus(Qt::OtherFocusReason);
}

// `extras` only supplies the values shown at first. The handlers read the draft again through
// change(), so they do not write back this older copy.
QWidget* HostedSection::content(const GoogleExtras& extras)
{
    auto* box = new QWidget(m_body);
    auto* column = stack(box, 10);

    auto* visibility = new QComboBox(box);
    visibility->setObjectName(QStringLiteral("hostedVisibility"));
    visibility->setFont(UIType::body());
    visibility->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    visibility->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    for (const GoogleExtras::Visibility v : GoogleExtras::visibilities())
        visibility->addItem(GoogleExtras::label(v), int(v));
    // A value that is not among the listed visibilities gives index -1, which leaves the box
    // without a selection.
    visibility->setCurrentIndex(visibility->findData(int(extras.visibility)));
    // `activated` is emitted for the user's choice and not for setCurrentIndex(), so filling the
    // box writes nothing. No other row depends on the visibility, so no rebuild is needed.
    connect(visibility, &QComboBox::activated, this, [this, visibility](int index) {
        change([&](GoogleExtras& e) { e.visibility = GoogleExtras::Visibility(visibility->itemData(index).toInt()); });
    });
    column->addWidget(m_row(L(QStringLiteral("公開設定")), visibility));
    column->addWidget(m_row(L(QStringLiteral("出席者")), attendeeBlock(extras)));
    column->addWidget(m_row(QStringLiteral("Meet"), meetBlock(extras)));
    column->addWidget(m_row(L(QStringLiteral("添付")), attachmentBlock(extras)));
    if (m_isRecurring)
        column->addWidget(label(L(QStringLiteral("Google の項目を変更すると、繰り返しのすべての回が変更されます")),
                                UIType::note(),
                                Theme::current().secondary,
                                box));
    return box;
}

// Lays out one line per attendee, then the input field with its add button and the error line. It
// also replaces m_field, m_add and m_errorLine, which the typing methods use until the next
// rebuild.
QWidget* HostedSection::attendeeBlock(const GoogleExtras& extras)
{
    auto* box = new QWidget(m_body);
    auto* column = stack(box, 6);
    for (const GoogleExtras::Attendee& a : extras.attendees) {
        auto* entry = new QWidget(box);
        auto* row = line(entry, 6);
        const QString text = a.name ? *a.name + QStringLiteral("（") + a.email + QStringLiteral("）") : a.email;
        row->addWidget(label(text, UIType::body(), Theme::current().primary, entry));
        if (const std::optional<QString> answer = GoogleExtras::responseLabel(a.response))
            row->addWidget(label(*answer, UIType::note(), Theme::current().secondary, entry));
        QToolButton* remove = iconButton(QStringLiteral("close"), 14, L(QStringLiteral("出席者から削除")), entry);
        // The address is captured by value because `extras` may be gone by the time of the click.
        // Matching by address instead of position stays right if the draft has changed since, and
        // removes all entries with exactly that address.
        connect(remove, &QToolButton::clicked, this, [this, email = a.email] {
            change([&](GoogleExtras& e) {
                e.attendees.removeIf([&](const GoogleExtras::Attendee& x) { return x.email == email; });
            });
            rebuild();
        });
        row->addWidget(remove);
        row->addStretch();
        column->addWidget(entry);
    }

    auto* entry = new QWidget(box);
    auto* row = line(entry, 8);
    m_field = new QLineEdit(extras.typingAttendee, entry);
    m_field->setObjectName(QStringLiteral("attendeeField"));
    m_field->setPlaceholderText(L(QStringLiteral("名前かメールアドレスを入力")));
    m_field->setFont(UIType::body());
    m_field->setFixedWidth(kFieldWidth);
    m_field->installEventFilter(this);
    // `textEdited` reports only the user's edits. Code that calls setText() or clear() must update
    // the draft and call typed() itself. The draft is written first because typed() reads the text
    // from there.
    connect(m_field, &QLineEdit::textEdited, this, [this](const QString& text) {
        change([&](GoogleExtras& e) { e.typingAttendee = text; });
        typed();
    });
    row->addWidget(m_field);
    m_add = new QPushButton(L(QStringLiteral("追加 ⏎")), entry);
    m_add->setToolTip(L(QStringLiteral("return でも追加できます")));
    m_add->setFont(UIType::body());
    // Push buttons in a dialog are auto-default, so Return could press this one; the field handles
    // Return itself.
    m_add->setAutoDefault(false);
    m_add->setVisible(!extras.typingAttendee.trimmed().isEmpty());
    connect(m_add, &QPushButton::clicked, this, &HostedSection::submitAttendee);
    row->addWidget(m_add);
    row->addStretch();
    column->addWidget(entry);

    // Created even when there is no error, so showError() can show it later without a rebuild that
    // would replace the field being typed in.
    m_errorLine = label(m_error.value_or(QString()), UIType::note(), Theme::current().red, box);
    m_errorLine->setObjectName(QStringLiteral("attendeeError"));
    m_errorLine->setVisible(m_error.has_value());
    column->addWidget(m_errorLine);

    if (!automationAttendee().isEmpty()) {
        // The field is the timer's context, so the call is dropped if a rebuild has destroyed that
        // field before the delay is over.
        QTimer::singleShot(kAutomationDelayMs, m_field, [this] {
            m_field->setFocus(Qt::OtherFocusReason);
            // Set by hand because a window that is not active delivers no FocusIn, and
            // suggestions() returns nothing while this is false.
            m_focused = true;
            change([](GoogleExtras& e) { e.typingAttendee = automationAttendee(); });
            m_field->setText(current().typingAttendee);
            typed();
        });
    }
    return box;
}

QWidget* HostedSection::meetBlock(const GoogleExtras& extras)
{
    auto* box = new QWidget(m_body);
    auto* column = stack(box, 4);
    auto* meet = new QCheckBox(L(QStringLiteral("Google Meet のリンクを付ける")), box);
    meet->setObjectName(QStringLiteral("hostedMeet"));
    meet->setFont(UIType::body());
    meet->setChecked(extras.meet);
    // Connected after setChecked(), so showing the stored value does not count as a change. The
    // rebuild is needed because the line under the box depends on this flag.
    connect(meet, &QCheckBox::toggled, this, [this](bool on) {
        change([&](GoogleExtras& e) { e.meet = on; });
        rebuild();
    });
    column->addWidget(meet);
    if (extras.meet) {
        if (extras.meetLink && isWebAddress(*extras.meetLink)) {
            // The address is escaped because the label reads it as HTML. Both values go into one
            // arg() call, so percent codes such as %20 in the address are not taken for
            // placeholders, as they could be in chained calls.
            QLabel* link = label(QStringLiteral("<a href=\"%1\">%2</a>")
                                     .arg(extras.meetLink->toHtmlEscaped(), extras.meetLink->toHtmlEscaped()),
                                 UIType::note(),
                                 Theme::current().accent,
                                 box);
            link->setTextFormat(Qt::RichText);
            link->setOpenExternalLinks(true);
            column->addWidget(link);
        } else {
            column->addWidget(label(
                L(QStringLiteral("保存するとリンクができます")), UIType::note(), Theme::current().secondary, box));
        }
    }
    return box;
}

// Shows two kinds of entry: attachments already on the event, identified by their address, and
// files chosen here, which wait in the draft's pendingFiles. Both get a button that only removes
// them from the draft.
QWidget* HostedSection::attachmentBlock(const GoogleExtras& extras)
{
    auto* box = new QWidget(m_body);
    auto* column = stack(box, 6);
    // Adds a line with its icon to the column and returns the row, so each loop only appends its
    // own text and button.
    const auto fileLine = [&](const QString& icon) {
        auto* entry = new QWidget(box);
        auto* row = line(entry, 6);
        auto* mark = new MIcon(icon, 16, false, 400, entry);
        QPalette p = mark->palette();
        p.setColor(QPalette::WindowText, Theme::current().secondary);
        mark->setPalette(p);
        row->addWidget(mark);
        column->addWidget(entry);
        return row;
    };
    for (const GoogleExtras::Attachment& a : extras.attachments) {
        QHBoxLayout* row = fileLine(QStringLiteral("attach_file"));
        if (isWebAddress(a.url)) {
            QLabel* link =
                label(QStringLiteral("<a href=\"%1\">%2</a>").arg(a.url.toHtmlEscaped(), a.title.toHtmlEscaped()),
                      UIType::body(),
                      Theme::current().accent,
                      box);
            link->setTextFormat(Qt::RichText);
            link->setOpenExternalLinks(true);
            row->addWidget(link);
        }
        QToolButton* remove = iconButton(
            QStringLiteral("close"), 14, L(QStringLiteral("予定から削除（ドライブのファイルは残ります）")), box);
        connect(remove, &QToolButton::clicked, this, [this, url = a.url] {
            change([&](GoogleExtras& e) {
                e.attachments.removeIf([&](const GoogleExtras::Attachment& x) { return x.url == url; });
            });
            rebuild();
        });
        row->addWidget(remove);
        row->addStretch();
    }
    for (const QString& file : extras.pendingFiles) {
        QHBoxLayout* row = fileLine(QStringLiteral("upload_file"));
        // Pending files are stored as URL strings, so the name is taken from the parsed URL: one
        // ending in "docs/plan.pdf" shows "plan.pdf".
        row->addWidget(label(QUrl(file).fileName(), UIType::body(), Theme::current().primary, box));
        row->addWidget(label(
            L(QStringLiteral("保存するときにアップロードします")), UIType::note(), Theme::current().secondary, box));
        QToolButton* remove = iconButton(QStringLiteral("close"), 14, QString(), box);
        connect(remove, &QToolButton::clicked, this, [this, file] {
            // Choosing the same file twice lists it twice, and removing either line drops both.
            change([&](GoogleExtras& e) { e.pendingFiles.removeAll(file); });
            rebuild();
        });
        row->addWidget(remove);
        row->addStretch();
    }
    auto* add = new QPushButton(L(QStringLiteral("添付ファイルを追加…")), box);
    add->setFont(UIType::body());
    add->setAutoDefault(false);
    connect(add, &QPushButton::clicked, this, [this] {
        QFileDialog dialog(window());
        dialog.setFileMode(QFileDialog::ExistingFiles);
        dialog.setLabelText(QFileDialog::Accept, L(QStringLiteral("添付する")));
        if (dialog.exec() != QDialog::Accepted)
            return;
        const QList<QUrl> chosen = dialog.selectedUrls();
        // The dialog runs its own event loop, so the draft may change while it is open. change()
        // reads it only now and appends to its present content.
        change([&](GoogleExtras& e) {
            for (const QUrl& url : chosen)
                e.pendingFiles.append(url.toString());
        });
        rebuild();
    });
    column->addWidget(add, 0, Qt::AlignLeft);
    return box;
}

// Follows each change of the typed text: by the user, by Escape or by automation. The draft must
// already hold the new text. The pick returns to the first row because the old index belonged to
// the previous results.
void HostedSection::typed()
{
    m_pick = 0;
    showError(std::nullopt);
    AttendeeDirectory::shared().loadIfNeeded();
    if (m_add)
        m_add->setVisible(!current().typingAttendee.trimmed().isEmpty());
    showSuggestions();
}

// Keeps the error in m_error as well as in the label, so a rebuild, or a call made while there is
// no label, still shows it afterwards.
void HostedSection::showError(const std::optional<QString>& error)
{
    m_error = error;
    if (m_errorLine) {
        m_errorLine->setText(error.value_or(QString()));
        m_errorLine->setVisible(error.has_value());
    }
}

// Computed anew on each call from the draft, not from the field. It is empty without focus or
// without a draft. Addresses already listed are passed to the search in lower case, so `present`
// does not depend on how they were written.
QList<AttendeeCandidate> HostedSection::suggestions() const
{
    const std::optional<GoogleExtras> extras = m_extras.get();
    if (!m_focused || !extras)
        return {};
    QSet<QString> present;
    for (const GoogleExtras::Attendee& a : extras->attendees)
        present.insert(a.email.toLower());
    return AttendeeDirectory::shared().search(extras->typingAttendee, present);
}

// A suggestion wins over the raw text: with three matches on screen and the first one lit, Return
// adds that person and not the letters typed. Without matches the text itself is checked and
// committed.
void HostedSection::submitAttendee()
{
    const QList<AttendeeCandidate> list = suggestions();
    if (!list.isEmpty()) {
        // The results may have shrunk since the pick was made, for example after a directory
        // change: pick 4 with 3 results uses index 2.
        addCandidate(list[std::min<qsizetype>(m_pick, list.size() - 1)]);
        return;
    }
    const std::optional<GoogleExtras> extras = m_extras.get();
    if (!extras)
        return;
    const QString text = extras->typingAttendee.trimmed();
    if (text.isEmpty())
        return;
    // Compared without regard to case, so the same address in capitals is reported as already
    // added.
    const bool listed = std::any_of(extras->attendees.cbegin(), extras->attendees.cend(), [&](const auto& a) {
        return a.email.compare(text, Qt::CaseInsensitive) == 0;
    });
    if (listed) {
        showError(L(QStringLiteral("この出席者はすでに追加されています")));
        return;
    }
    // commitTyping() works on a copy and returns a message when it refuses. The draft is then left
    // as it was, with the text still there to correct.
    GoogleExtras copy = *extras;
    if (const std::optional<QString> message = copy.commitTyping()) {
        showError(message);
        return;
    }
    m_extras.set(copy);
    m_error.reset();
    rebuild();
}

// Appends without a duplicate check of its own, as its candidates come from suggestions().
// Clearing the typed text in the same edit makes the rebuilt field start empty.
void HostedSection::addCandidate(const AttendeeCandidate& candidate)
{
    change([&](GoogleExtras& e) {
        e.attendees.append({candidate.email, candidate.name, std::nullopt});
        e.typingAttendee.clear();
    });
    m_error.reset();
    m_pick = 0;
    rebuild();
}

// Draws the list from scratch after typing, a focus change, an arrow key or a directory change, so
// rows and highlight match the current results. With no results or no field it only hides the old
// list.
void HostedSection::showSuggestions()
{
    const QList<AttendeeCandidate> list = suggestions();
    if (list.isEmpty() || !m_field) {
        if (m_list)
            m_list->hide();
        return;
    }
    // A raised child of the window rather than a pop-up, so the field keeps the keyboard.
    QWidget* host = window();
    delete m_list;
    m_list = new QFrame(host);
    m_list->setObjectName(QStringLiteral("attendeeSuggestions"));
    m_list->setFixedWidth(kListWidth);
    const Theme& theme = Theme::current();
    // The selector names the frame, so the border and background do not spread to the buttons and
    // labels inside.
    m_list->setStyleSheet(QStringLiteral("#attendeeSuggestions { background: %1; border: 1px solid %2; "
                                         "border-radius: 10px; }")
                              .arg(theme.windowBackground.name(), theme.separator.name()));
    auto* shadow = new QGraphicsDropShadowEffect(m_list);
    shadow->setBlurRadius(10);
    shadow->setOffset(0, 4);
    shadow->setColor(QColor(0, 0, 0, 64));
    m_list->setGraphicsEffect(shadow);
    auto* column = stack(m_list, 2);
    column->setContentsMargins(6, 6, 6, 6);
    for (qsizetype i = 0; i < list.size(); ++i) {
        const AttendeeCandidate& c = list[i];
        const bool lit = i == m_pick;
        auto* button = new QPushButton(m_list);
        button->setFlat(true);
        // If a row could take the focus, pressing it would send FocusOut to the field, which hides
        // the list before the click is complete.
        button->setFocusPolicy(Qt::NoFocus);
        button->setStyleSheet(
            lit ? QStringLiteral("QPushButton { background: %1; border-radius: 6px; }").arg(theme.accent.name())
                : QStringLiteral("QPushButton { border: none; }"));
        auto* row = line(button, 10);
        row->setContentsMargins(8, 5, 8, 5);
        QLabel* initials = label(c.initials(), UIType::systemFont(12, QFont::DemiBold), Qt::white, button);
        initials->setAlignment(Qt::AlignCenter);
        initials->setFixedSize(30, 30);
        QColor circle = theme.secondary;
        // The colour is written with its alpha part below, which the plain colour name would drop.
        // A radius of 15 on a 30 by 30 label makes a full circle.
        circle.setAlphaF(0.6);
        initials->setStyleSheet(
            QStringLiteral("color: white; background: %1; border-radius: 15px;").arg(circle.name(QColor::HexArgb)));
        row->addWidget(initials);
        auto* texts = new QWidget(button);
        auto* lines = stack(texts, 1);
        const QColor primary = lit ? QColor(Qt::white) : theme.primary;
        QColor secondary = lit ? QColor(Qt::white) : theme.secondary;
        if (lit)
            secondary.setAlphaF(0.85);
        // The button's style sheet reaches its labels, so their colours are style sheets too.
        const auto text = [texts](const QString& s, const QFont& font, const QColor& color) {
            QLabel* l = label(s, font, color, texts);
            l->setStyleSheet(QStringLiteral("color: %1;").arg(color.name(QColor::HexArgb)));
            return l;
        };
        if (c.name)
            lines->addWidget(text(*c.name, UIType::bodyBold(), primary));
        lines->addWidget(text(c.email, UIType::note(), secondary));
        row->addWidget(texts, 1);
        // The button's size hint does not count the layout inside it, so without this the row
        // could be too low for its two lines of text.
        button->setMinimumHeight(row->sizeHint().height());
        // The candidate is captured by value because `list` ends with this call while the button
        // stays.
        connect(button, &QPushButton::clicked, this, [this, c] { addCandidate(c); });
        column->addWidget(button);
    }
    m_list->adjustSize();
    // The list belongs to the window, so the field's position is converted to window coordinates.
    // It is worked out once per call and does not follow the field if the layout moves later.
    m_list->move(m_field->mapTo(host, QPoint(0, kListOffset)));
    m_list->raise();
    m_list->show();
}

// Watches only the attendee field. Returning true stops a key there; other keys reach the field as
// usual.
bool HostedSection::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_field)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        m_focused = event->type() == QEvent::FocusIn;
        showSuggestions();
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const qsizetype count = suggestions().size();
        // Return is consumed even if nothing was added, so it does not go on to the dialog's
        // default button. submitAttendee() may have replaced m_field, so nothing after it uses the
        // field.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            submitAttendee();
            return true;
        }
        if (count > 0 && (key == Qt::Key_Down || key == Qt::Key_Up)) {
            // Wraps at both ends. With 3 rows, Up from 0 gives (0 + 2) % 3 = 2, and Down from 2
            // gives 3 % 3 = 0. Adding count - 1 instead of subtracting 1 avoids a negative
            // remainder.
            m_pick = static_cast<int>((m_pick + (key == Qt::Key_Down ? 1 : count - 1)) % count);
            showSuggestions();
            return true;
        }
        // Escape is taken only while there are suggestions, and then clears the text. Otherwise it
        // passes on and can still close the dialog.
        if (count > 0 && key == Qt::Key_Escape) {
            change([](GoogleExtras& e) { e.typingAttendee.clear(); });
            m_field->clear();
            typed();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
