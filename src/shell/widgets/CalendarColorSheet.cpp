/*
 * Builds the dialog that stores one calendar's own colour. The constructor lays out the fixed
 * parts once and rebuild() then fills in the tiles, so m_grid and m_reset must exist before it
 * first runs. A click only writes to the model; the tiles change when the model's signals ask
 * m_later for a rebuild, in which markedIndex() reads the stored text again.
 */
#include "shell/widgets/CalendarColorSheet.h"

#include "core/L.h"
#include "events/CalendarPalette.h"
#include "kit/widgets/Theme.h"
#include "kit/widgets/ThemeSignal.h"
#include "kit/widgets/UIType.h"
#include "model/AppModel.h"
#include "shell/widgets/ColorTile.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int kColumns = 8;

} // namespace

CalendarColorSheet::CalendarColorSheet(AppModel& model, const CalInfo& cal, QWidget* parent)
    : QDialog(parent), m_model(model), m_cal(cal)
{
    setObjectName(QStringLiteral("calendarColor"));
    setWindowTitle(L(QStringLiteral("「%@」の色"), cal.ref.title));
    setFixedWidth(kWidth);
    setAutoFillBackground(true);
    // The sheet follows a switch between light and dark while it is open.
    ThemeSignal::tint(this, QPalette::Window, &Theme::windowBackground);
    ThemeSignal::tint(this, QPalette::WindowText, &Theme::primary);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    column->setSizeConstraint(QLayout::SetFixedSize);
    auto* title = new QLabel(L(QStringLiteral("「%@」の色"), cal.ref.title), this);
    title->setFont(UIType::heading());
    column->addWidget(title);
    auto* note = new QLabel(
        L(QStringLiteral("このアプリの中だけの色です。Google・iCloud のカレンダーの色は変わりません。")), this);
    note->setFont(UIType::note());
    note->setWordWrap(true);
    // The width inside the two 24-point side margins: 460 - 48 = 412. Fixing it gives the wrapped
    // text a definite height.
    note->setFixedWidth(kWidth - 48);
    ThemeSignal::tint(note, QPalette::WindowText, &Theme::secondary);
    column->addWidget(note);

    m_grid = new QGridLayout;
    m_grid->setHorizontalSpacing(10);
    m_grid->setVerticalSpacing(10);
    m_grid->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_grid);

    m_reset = new QHBoxLayout;
    m_reset->setSpacing(10);
    column->addLayout(m_reset);
    auto* caption = new QLabel(L(QStringLiteral("元の色にリセット")), this);
    caption->setFont(UIType::body());
    auto* close = new QPushButton(L(QStringLiteral("閉じる")), this);
    close->setFont(UIType::body());
    // Return closes the sheet. The colour tiles take no keyboard focus, so they do not compete for
    // the key.
    close->setDefault(true);
    close->setAutoDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // The original colour's tile goes first; rebuild() puts it in place.
    m_reset->addWidget(caption);
    m_reset->addStretch(1);
    m_reset->addWidget(close);

    connect(&m_model, &AppModel::settingsChanged, this, [this] { m_later.request(); });
    connect(&m_model, &AppModel::calendarsChanged, this, [this] {
        // A calendar deleted elsewhere while its sheet is open: a click would store a colour for nothing.
        const QList<CalInfo>& here = m_model.calendars();
        if (std::none_of(here.cbegin(), here.cend(), [this](const CalInfo& c) { return c.ref == m_cal.ref; })) {
            reject();
            return;
        }
        m_later.request();
    });
    rebuild();
}

CalendarColorSheet* CalendarColorSheet::open(AppModel& model, const CalInfo& cal, QWidget* window)
{
    // Nobody has to delete the sheet, but the returned pointer is dead once the sheet has closed.
    // show() returns at once, so the caller goes on while the sheet is open.
    auto* sheet = new CalendarColorSheet(model, cal, window);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setWindowModality(Qt::WindowModal);
    sheet->show();
    return sheet;
}

std::optional<int> CalendarColorSheet::markedIndex() const
{
    const auto stored = m_model.settings().calendarColors.constFind(m_cal.ref.key());
    if (stored == m_model.settings().calendarColors.cend())
        return -1;
    const QList<CalendarPalette::Choice> palette = CalendarPalette::colors();
    for (int i = 0; i < palette.size(); ++i) {
        // Exact text: a hand-written lower-case text marks no tile although it shows that colour.
        if (palette.at(i).hex == stored.value())
            return i;
    }
    return std::nullopt;
}

void CalendarColorSheet::rebuild()
{
    // Deleting a widget also takes it out of its layout, so the grid and the bottom row need no
    // clearing. Because the tiles go at once, this must not run while one of them is still
    // emitting clicked.
    for (ColorTile* tile : std::as_const(m_tiles))
        delete tile;
    m_tiles.clear();
    const std::optional<int> marked = markedIndex();
    const QList<CalendarPalette::Choice> palette = CalendarPalette::colors();
    const CalendarRef ref = m_cal.ref;
    AppModel* model = &m_model;
    for (int i = 0; i < palette.size(); ++i) {
        const CalendarPalette::Choice& choice = palette.at(i);
        // An empty `marked` equals no index and not -1 either, so a stored text outside the
        // palette leaves every tile without a ring.
        auto* tile = new ColorTile(QColor(choice.hex), marked == i, this);
        tile->setToolTip(choice.name);
        // The handler outlives the local palette list, so it keeps its own copy of the text.
        const QString hex = choice.hex;
        connect(tile, &ColorTile::clicked, this, [model, ref, hex] { model->setCalendarColor(ref, hex); });
        // Rows fill from the left: index 11 lands in row 1, column 3.
        m_grid->addWidget(tile, i / kColumns, i % kColumns, Qt::AlignLeft);
        m_tiles.append(tile);
    }
    const Color base = m_model.baseColor(m_cal);
    auto* original = new ColorTile(QColor::fromRgbF(base.r, base.g, base.b), marked == -1, this);
    original->setObjectName(QStringLiteral("originalColor"));
    original->setToolTip(L(QStringLiteral("元の色（色の雰囲気のプリセットが適用されます）")));
    // Storing no colour removes the calendar's own one, after which markedIndex() gives -1 and
    // this tile gets the ring.
    connect(original, &ColorTile::clicked, this, [model, ref] { model->setCalendarColor(ref, std::nullopt); });
    // The previous tile left the layout when it was deleted, so index 0 is again the place before
    // the caption.
    m_reset->insertWidget(0, original);
    m_tiles.append(original);
}
