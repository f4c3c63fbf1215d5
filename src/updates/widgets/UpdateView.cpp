/*
 * Turns the state of an UpdateModel into widgets. The model's changed signal leads to rebuild(),
 * which compares the state with what is shown and, if they differ, discards the content and lays
 * out a header, the phase's body and its buttons. Clicks go back to the model through guarded
 * pointers, and the resulting change of phase comes round again as a rebuild. The buttons for
 * Return and Escape are recorded on the way for the window's key handling. The text functions are
 * static and depend only on their arguments.
 */
#include "updates/widgets/UpdateView.h"

#include "kit/widgets/UIType.h"
#include "updates/UpdateModel.h"
#include "updates/UpdatePrompt.h"
#include "updates/widgets/UpdateButton.h"
#include "updates/widgets/UpdateProgressBar.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

using Kind = UpdatePhase::Kind;

// Writes a colour for a style sheet with its alpha as a fraction: 0xE59292 at 0.14 becomes
// rgba(229,146,146,0.14), give or take rounding of the alpha.
QString css(const QColor& c)
{
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alphaF());
}

// The tick of the up-to-date headline, 16 points square: a filled circle with the tick cut out, in `color`. Drawn
// on a 32-point grid with the origin at the top left.
QPixmap checkImage(const QColor& color)
{
    // 32 pixels at a ratio of 2 make 16 logical points. The painter works in those points, so the
    // scale of 0.5 below turns them back into 32 units, one for each pixel.
    QPixmap pixmap(32, 32);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(0.5, 0.5);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(QRectF(2, 2, 28, 28));
    // Clear mode erases what the stroke covers, so the window's ground shows through the tick. The
    // pen's colour therefore has no effect; only its width and round ends do.
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.setPen(QPen(Qt::black, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath tick;
    // The heights are measured from the bottom and subtracted from 32, as the painter's y runs
    // downwards: 16.5, 11.5 and 21 become 15.5, 20.5 and 11, so the middle point is the lowest.
    tick.moveTo(9, 32 - 16.5);
    tick.lineTo(14, 32 - 11.5);
    tick.lineTo(23, 32 - 21);
    p.drawPath(tick);
    return pixmap;
}

// The app's icon, or a plain tile with its initial when the app has none.
QPixmap appIcon(const QString& appName, const UpdatePalette& p)
{
    const QIcon icon = QApplication::windowIcon();
    if (!icon.isNull())
        return icon.pixmap(52, 52);
    // 104 pixels at a ratio of 2 are 52 points, the size of the icon label in header(). The tile
    // leaves 2 points free on each side. An empty name gives a tile without a letter.
    QPixmap pixmap(104, 104);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath tile;
    tile.addRoundedRect(QRectF(2, 2, 48, 48), 11, 11);
    painter.fillPath(tile, p.accent);
    painter.setPen(p.accentInk);
    painter.setFont(UIType::systemFont(26, QFont::DemiBold));
    painter.drawText(QRectF(2, 2, 48, 48), Qt::AlignCenter, appName.left(1));
    return pixmap;
}

} // namespace

// Connects before the first rebuild(), which runs here directly so that the view has content at
// once. That first rebuilt() signal is sent inside the constructor, before a caller can connect to
// it.
UpdateView::UpdateView(UpdateModel* model, bool dark, QWidget* parent)
    : QWidget(parent), m_model(model), m_dark(dark), m_p(UpdatePalette::of(dark))
{
    // The width is fixed so that only the height varies with the content: wrapped labels grow
    // downwards.
    setFixedWidth(kWidth);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, m_p.ground);
    setPalette(pal);
    connect(model, &UpdateModel::changed, this, &UpdateView::rebuild);
    rebuild();
}

QString UpdateView::size(qint64 bytes)
{
    return QLocale::system().formattedDataSize(bytes, 1, QLocale::DataSizeSIFormat);
}

QString UpdateView::offerSubtitle(const UpdateModel& m)
{
    return offerSubtitle(m.appName(), m.feed().version, m.currentVersion(), m.canInstall(), m.notes());
}

QString UpdateView::offerSubtitle(const QString& appName,
                                  const QString& offered,
                                  const QString& current,
                                  bool canInstall,
                                  const QList<UpdateReleaseNote>& notes)
{
    const QString start = UpdatePrompt::format(QStringLiteral("%@ %@ があります（お使いのバージョンは %@ です）。"),
                                               {appName, offered, current});
    // At most one sentence is added, and the hint to the download page goes before the one about
    // the notes. With notes for 1.4, 1.3 and 1.2, in that order, the second names 1.2, the last
    // entry, so it relies on the list running from newest to oldest. A single note, or none, adds
    // nothing, which is also the state before the notes have loaded.
    QString addition;
    if (!canInstall)
        addition = UpdatePrompt::L(QStringLiteral("ダウンロードページからインストールしてください。"));
    else if (notes.size() >= 2)
        addition = UpdatePrompt::format(QStringLiteral("%@ からの変更もまとめて入ります。"), {notes.last().version});
    return addition.isEmpty() ? start : UpdatePrompt::join(start, addition);
}

QString UpdateView::headline(const UpdateModel& m)
{
    // There is no default case, so a compiler that warns about unhandled enum values can point
    // here when a phase is added. The empty return below serves values outside the cases.
    // subtitle() is built the same way and needs the same addition.
    switch (m.phase().kind) {
    case Kind::Offer:
        return UpdatePrompt::format(QStringLiteral("新しいバージョンの%@があります"), {m.appName()});
    case Kind::Downloading:
        return UpdatePrompt::L(QStringLiteral("ダウンロード中…"));
    case Kind::Installing:
        return UpdatePrompt::L(QStringLiteral("インストール中…"));
    case Kind::Failed:
        return UpdatePrompt::L(QStringLiteral("アップデートをインストールできませんでした"));
    case Kind::UpToDate:
        return UpdatePrompt::format(QStringLiteral("%@は最新です"), {m.appName()});
    case Kind::CheckFailed:
        return UpdatePrompt::L(QStringLiteral("アップデートを確認できませんでした"));
    case Kind::NotPublished:
        return UpdatePrompt::format(QStringLiteral("%@のアップデートは配信されていません"), {m.appName()});
    }
    return {};
}

QString UpdateView::subtitle(const UpdateModel& m)
{
    switch (m.phase().kind) {
    case Kind::Offer:
        return offerSubtitle(m);
    case Kind::Downloading:
        return UpdatePrompt::format(QStringLiteral("%@ %@ をダウンロードしています。"),
                                    {m.appName(), m.feed().version});
    case Kind::Installing:
        return UpdatePrompt::L(QStringLiteral("署名を確認して、インストールしています。"));
    // After a failure the running version is named, not the offered one as during the download:
    // the sentence says that the installed copy remains usable.
    case Kind::Failed:
        return UpdatePrompt::format(QStringLiteral("お使いの%@ %@ は、そのまま使えます。"),
                                    {m.appName(), m.currentVersion()});
    case Kind::UpToDate:
        return UpdatePrompt::format(QStringLiteral("お使いのバージョンは %@ です。"), {m.currentVersion()});
    case Kind::CheckFailed:
        return UpdatePrompt::L(
            QStringLiteral("インターネットに接続できるかを確認して、しばらくしてから、もう一度お試しください。"));
    case Kind::NotPublished:
        return UpdatePrompt::format(
            QStringLiteral("配信先に、このアプリの新しいバージョンの情報がありません。お使いのバージョンは %@ です。"),
            {m.currentVersion()});
    }
    return {};
}

// Makes a label without a parent; the layout it is added to gives it one. Callers must therefore
// add it to a layout, or it leaks.
QLabel* UpdateView::label(const QString& text, double size, const QColor& color, QFont::Weight weight)
{
    auto* l = new QLabel;
    // Texts can come from the network (notes, error details): never read them as markup.
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    l->setFont(UIType::systemFont(size, weight));
    // The transparent background lets the box behind the label show through, such as the error
    // box's tint.
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(css(color)));
    // Wrapping keeps long text inside the fixed width. The bullets in notesBox() switch it off
    // again.
    l->setWordWrap(true);
    return l;
}

// The kind is passed as an int because the header only forward-declares UpdateButton and so cannot
// name its nested enum. The text goes through UpdatePrompt::L here, so callers pass the raw key
// and not a text already looked up.
UpdateButton* UpdateView::button(const QString& text, int kind, void (UpdateModel::*action)())
{
    auto* b = new UpdateButton(UpdatePrompt::L(text), UpdateButton::Kind(kind), m_p);
    // The lambda holds its own guarded pointer, so a click that arrives after the model is gone
    // does nothing.
    QPointer<UpdateModel> model = m_model;
    connect(b, &QAbstractButton::clicked, this, [model, action] {
        if (model)
            (model.data()->*action)();
    });
    return b;
}

void UpdateView::rebuild()
{
    if (!m_model)
        return;
    const UpdateModel& m = *m_model;
    // Every changed signal arrives here, including those that alter nothing on show. Rebuilding
    // for them would throw away the scroll position and keyboard focus. Notes are compared by
    // their count and the loaded flag, not by their text. The test of layout() makes the first
    // call build even if the other values happen to match.
    if (m.phase() == m_shownPhase && m.notesLoaded() == m_shownNotesLoaded && m.notes().size() == m_shownNotes &&
        layout())
        return;
    m_shownPhase = m.phase();
    m_shownNotesLoaded = m.notesLoaded();
    m_shownNotes = m.notes().size();

    // The old content may hold the widget whose signal led here: it goes on the next turn of the loop.
    if (QLayout* old = layout()) {
        for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // Deletion is put off, so the old widgets would otherwise stay visible over the new
            // content until the event loop runs.
            child->hide();
            child->deleteLater();
        }
        // The layout itself must go at once: a widget holds one layout, and Qt refuses a second
        // while the first is installed. Deleting it removes nested layouts but leaves the widgets,
        // which belong to the view and are handled above.
        delete old;
    }
    // Both point to buttons just marked for deletion. They are cleared before addPhaseContent()
    // because that sets only those its phase has, and the window's key handler would otherwise
    // click a button of the previous phase.
    m_default = nullptr;
    m_escape = nullptr;

    auto* column = new QVBoxLayout(this);
    // With a width of 560, the margins leave 520 for the content.
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(12);
    column->addWidget(header());
    addPhaseContent(column);
    // Resizes before the signal, so that a receiver already sees the new height.
    adjustSize();
    Q_EMIT rebuilt();
}

// Builds the icon and the two texts afresh from the model; needs m_model to be set, which
// rebuild() has checked.
QWidget* UpdateView::header()
{
    const UpdateModel& m = *m_model;
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto* icon = new QLabel;
    icon->setPixmap(appIcon(m.appName(), m_p));
    icon->setFixedSize(52, 52);
    row->addWidget(icon, 0, Qt::AlignTop);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* headlineRow = new QHBoxLayout;
    headlineRow->setSpacing(6);
    if (m.phase().kind == Kind::UpToDate) {
        auto* tick = new QLabel;
        tick->setPixmap(checkImage(m_p.ok));
        tick->setFixedSize(16, 16);
        headlineRow->addWidget(tick, 0, Qt::AlignVCenter);
    }
    // The stretch gives the headline the width left over by the tick, so that it wraps only when
    // it has to.
    headlineRow->addWidget(label(headline(m), 14, m_p.ink, QFont::Bold), 1);
    texts->addLayout(headlineRow);
    texts->addWidget(label(subtitle(m), 13, m_p.sub));
    // Takes up the spare height when the texts are shorter than the icon, keeping them at the top.
    texts->addStretch(1);
    row->addLayout(texts, 1);
    return box;
}

// Adds the phase's body and then its row of buttons, and records which of them answer Return and
// Escape. A phase that sets neither leaves both null, as rebuild() cleared them.
void UpdateView::addPhaseContent(QBoxLayout* column)
{
    const UpdateModel& m = *m_model;
    // Created without a parent and owned by nobody until the addLayout() at the end; a branch that
    // returns early has to delete it.
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    switch (m.phase().kind) {
    case Kind::Offer: {
        column->addWidget(notesBox());
        // The switch is offered only where the app can install by itself; otherwise the main
        // button below opens the download page instead of installing.
        if (m.canInstall())
            column->addWidget(autoInstallBox());
        // Neither Return nor Escape reaches this button, so a version is skipped only by using the
        // button itself.
        buttons->addWidget(
            button(QStringLiteral("このバージョンをスキップ"), int(UpdateButton::Kind::Text), &UpdateModel::skip));
        buttons->addStretch(1);
        m_escape = button(QStringLiteral("あとで通知"), int(UpdateButton::Kind::Sub), &UpdateModel::close);
        buttons->addWidget(m_escape);
        m_default = m.canInstall() ? button(QStringLiteral("アップデートをインストール"),
                                            int(UpdateButton::Kind::Main),
                                            &UpdateModel::install)
                                   : button(QStringLiteral("ダウンロードページを開く"),
                                            int(UpdateButton::Kind::Main),
                                            &UpdateModel::openPage);
        buttons->addWidget(m_default);
        break;
    }
    case Kind::Downloading: {
        const UpdatePhase& ph = m.phase();
        // Without a known total there is no fraction to show: the bar is drawn full and the text
        // gives only the bytes received. With a total, the text reads like "3.1 MB / 12.4 MB".
        column->addWidget(new UpdateProgressBar(ph.total > 0 ? ph.fraction : 1.0, m_p));
        const QString bytes =
            ph.total > 0 ? size(ph.received) + QStringLiteral(" / ") + size(ph.total) : size(ph.received);
        column->addWidget(label(bytes, 13, m_p.sub));
        buttons->addStretch(1);
        // Only Escape has a button here, so Return does not affect a running download.
        m_escape = button(QStringLiteral("キャンセル"), int(UpdateButton::Kind::Sub), &UpdateModel::cancelDownload);
        buttons->addWidget(m_escape);
        break;
    }
    case Kind::Installing:
        // This phase has no measured progress, so the bar is full, and no buttons, so both keys
        // are without a target.
        column->addWidget(new UpdateProgressBar(1.0, m_p));
        column->addWidget(
            label(UpdatePrompt::format(QStringLiteral("終わると、%@を終了して、もう一度開きます。"), {m.appName()}),
                  13,
                  m_p.sub));
        delete buttons;
        return;
    case Kind::Failed:
        column->addWidget(errorBox());
        buttons->addStretch(1);
        m_escape = button(QStringLiteral("キャンセル"), int(UpdateButton::Kind::Sub), &UpdateModel::close);
        buttons->addWidget(m_escape);
        m_default =
            button(QStringLiteral("ダウンロードページを開く"), int(UpdateButton::Kind::Main), &UpdateModel::openPage);
        buttons->addWidget(m_default);
        break;
    case Kind::UpToDate:
    case Kind::CheckFailed:
    case Kind::NotPublished:
        // These three phases share one layout. The switch appears only after a successful check,
        // and here the condition comes from UpdatePrompt and not from the model's canInstall().
        if (m.phase().kind == Kind::UpToDate && UpdatePrompt::canReplaceRunningApp())
            column->addWidget(autoInstallBox());
        buttons->addStretch(1);
        // Built directly and not through button(), so "OK" is not looked up as a text key.
        // m_escape stays null: only Return has a button in these phases.
        m_default = new UpdateButton(QStringLiteral("OK"), UpdateButton::Kind::Main, m_p);
        connect(m_default, &QAbstractButton::clicked, this, [model = m_model] {
            if (model)
                model->close();
        });
        buttons->addWidget(m_default);
        break;
    }
    column->addLayout(buttons);
}

// Builds the scrolling list of notes, at a fixed height so that long notes do not enlarge the
// window. While there are none it holds one line of text instead.
QWidget* UpdateView::notesBox()
{
    const UpdateModel& m = *m_model;
    auto* scroll = new QScrollArea;
    scroll->setFixedHeight(190);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setObjectName(QStringLiteral("updateNotes"));
    // The object name limits the frame's rules to this scroll area. The second rule reaches the
    // content widget, two levels down through the viewport, and makes it transparent so that the
    // rounded surface colour shows.
    scroll->setStyleSheet(
        QStringLiteral("QScrollArea#updateNotes { background: %1; border-radius: 6px; }"
                       "QScrollArea#updateNotes > QWidget > QWidget { background: transparent; }"
                       "QScrollBar:vertical { background: transparent; width: 10px; margin: 6px 2px; }"
                       "QScrollBar::handle:vertical { background: %2; border-radius: 3px; "
                       "min-height: 24px; }"
                       "QScrollBar::add-line, QScrollBar::sub-line { height: 0; }"
                       "QScrollBar::add-page, QScrollBar::sub-page { background: none; }")
            .arg(css(m_p.surface), css(m_p.sub)));
    auto* inner = new QWidget;
    auto* col = new QVBoxLayout(inner);
    col->setContentsMargins(16, 12, 16, 12);
    col->setSpacing(0);
    // Returns the label it was given, so that it can wrap label() inside an addWidget() call.
    const auto selectable = [](QLabel* l) {
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return l;
    };
    if (m.notes().isEmpty()) {
        // An empty list has two meanings: still loading, or loaded with nothing to show. When
        // loading ends, the changed flag alone is enough for rebuild() to replace the first text
        // by the second.
        const QString text = m.notesLoaded() ? QStringLiteral("改定履歴は、ダウンロードページで見られます。")
                                             : QStringLiteral("改定履歴を読み込み中…");
        col->addWidget(selectable(label(UpdatePrompt::L(text), 13, m_p.sub)));
    }
    for (qsizetype i = 0; i < m.notes().size(); ++i) {
        const UpdateReleaseNote& note = m.notes().at(i);
        // The dividing line goes before each note except the first, so none is left over at the
        // top or the end.
        if (i > 0) {
            col->addSpacing(10);
            auto* rule = new QWidget;
            rule->setFixedHeight(1);
            rule->setStyleSheet(QStringLiteral("background: %1;").arg(css(m_p.line)));
            col->addWidget(rule);
            col->addSpacing(10);
        }
        col->addWidget(selectable(label(m.appName() + QLatin1Char(' ') + note.version, 16, m_p.ink, QFont::DemiBold)));
        if (!note.date.isEmpty()) {
            col->addSpacing(4);
            col->addWidget(selectable(label(note.date, 13, m_p.sub)));
        }
        col->addSpacing(4);
        for (qsizetype k = 0; k < note.items.size(); ++k) {
            if (k > 0)
                col->addSpacing(2);
            auto* row = new QHBoxLayout;
            row->setSpacing(6);
            QLabel* bullet = label(QStringLiteral("•"), 13, m_p.sub);
            // Without wrapping the bullet keeps its natural width and the item's text takes the
            // rest. Aligned to the top, it stays beside the first line of an item that wraps.
            bullet->setWordWrap(false);
            row->addWidget(bullet, 0, Qt::AlignTop);
            row->addWidget(selectable(label(note.items.at(k), 13, m_p.ink)), 1);
            col->addLayout(row);
        }
    }
    // The content is stretched to at least the height of the viewport; this takes the excess, so
    // that short notes stay together at the top.
    col->addStretch(1);
    // The scroll area takes ownership of the content. This comes after its layout is filled, as Qt
    // requires the layout to be set before setWidget() for the content to show.
    scroll->setWidget(inner);
    return scroll;
}

// Shows the phase's own headline and detail, which are separate from the general failure headline
// at the top of the window.
QWidget* UpdateView::errorBox()
{
    const UpdatePhase& ph = m_model->phase();
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("updateError"));
    // Has the style sheet's background painted on this plain container; the object name keeps that
    // background off the labels inside.
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(
        QStringLiteral("QWidget#updateError { background: %1; border-radius: 6px; }").arg(css(m_p.dangerSoft)));
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(12, 10, 12, 10);
    col->setSpacing(2);
    col->addWidget(label(ph.headline, 13, m_p.danger, QFont::DemiBold));
    QLabel* detail = label(ph.detail, 13, m_p.ink);
    // Makes the detail selectable, so that the user can copy it, for instance into a report.
    detail->setTextInteractionFlags(Qt::TextSelectableByMouse);
    col->addWidget(detail);
    return box;
}

QWidget* UpdateView::autoInstallBox()
{
    auto* check = new QCheckBox(UpdatePrompt::L(QStringLiteral("今後はアップデートを自動でインストールする")));
    check->setFont(UIType::systemFont(13));
    // The desktop's palette may be the other appearance: the box and its tick take the window's own colours.
    QPalette pal = check->palette();
    pal.setColor(QPalette::WindowText, m_p.ink);
    pal.setColor(QPalette::Text, m_p.ink);
    pal.setColor(QPalette::Base, m_p.surface);
    pal.setColor(QPalette::Window, m_p.ground);
    check->setPalette(pal);
    // Set before the signal is connected, so that showing the stored value does not write it back
    // to the model.
    check->setChecked(m_model->autoInstall());
    QPointer<UpdateModel> model = m_model;
    connect(check, &QCheckBox::toggled, this, [model](bool on) {
        if (model)
            model->setAutoInstall(on);
    });
    return check;
}
