/*
 * Stacks the input, an empty strip, the month, the agenda and a button bar in one column, and
 * floats the status above them outside the layout. The strip only reserves height and lends its y
 * to placeStatus(), which sets the status geometry by hand. That makes placeStatus() necessary
 * after whatever moves the strip or alters the status: construction, a rebuilt status, changed
 * local preferences and each resize. The buttons do no work of their own but run the two functions
 * given to the constructor.
 */
#include "shell/widgets/MiniWindowView.h"

#include "core/L.h"
#include "input/widgets/InputStatusLine.h"
#include "input/widgets/QuickInputField.h"
#include "kit/widgets/HoverTipLayer.h"
#include "kit/widgets/MIcon.h"
#include "kit/widgets/SegmentButton.h"
#include "kit/widgets/Theme.h"
#include "kit/widgets/ThemeSignal.h"
#include "kit/widgets/UIType.h"
#include "model/AppModel.h"
#include "shell/widgets/AgendaListView.h"
#include "shell/widgets/MiniMonthView.h"
#include "shell/widgets/MiniStatus.h"
#include "shell/widgets/ShellParts.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Spells the keys as the platform does, so Ctrl with 0 reads "Ctrl+0" on Linux and Windows.
QString keyText(QKeyCombination keys)
{
    return QKeySequence(keys).toString(QKeySequence::NativeText);
}

} // namespace

MiniWindowView::MiniWindowView(AppModel& model,
                               TasksModel* tasks,
                               std::function<void()> openMain,
                               std::function<void()> openSettings,
                               QWidget* parent)
    : SidebarBackground(parent), m_model(model), m_openMainAction(std::move(openMain)),
      m_openSettingsAction(std::move(openSettings))
{
    setObjectName(QStringLiteral("miniView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* inputBox = new QHBoxLayout;
    inputBox->setContentsMargins(12, 12, 12, 8);
    m_input = new QuickInputField(m_model, tasks, QuickInputField::kMiniWidth, QStringLiteral("mini"), this);
    inputBox->addWidget(m_input, 0, Qt::AlignLeft);
    column->addLayout(inputBox);

    m_strip = new QWidget(this);
    m_strip->setObjectName(QStringLiteral("miniStrip"));
    m_strip->setFixedHeight(InputStatusLine::height());
    column->addWidget(m_strip);
    column->addWidget(ShellParts::dividerLine(this));

    auto* miniBox = new QVBoxLayout;
    miniBox->setContentsMargins(12, 10, 12, 8);
    m_mini = new MiniMonthView(m_model, this);
    // Clicking in the month leaves the keyboard focus where it is, so typing can go on in the
    // input.
    m_mini->setFocusPolicy(Qt::NoFocus);
    miniBox->addWidget(m_mini);
    column->addLayout(miniBox);
    column->addWidget(ShellParts::dividerLine(this));
    m_agenda = new AgendaListView(m_model, this);
    // The only stretching row: spare height goes to the agenda while the rows around it keep
    // theirs.
    column->addWidget(m_agenda, 1);
    column->addWidget(ShellParts::dividerLine(this));
    column->addWidget(bottomBar());

    // The status lies over the rows below the strip instead of pushing them down.
    m_status = new MiniStatus(m_model, tasks, this);
    connect(m_status, &MiniStatus::rebuilt, this, &MiniWindowView::placeStatus);
    // setFixedHeight() stored a plain number, so a height that depends on the preferences has to
    // be read again here, before the status is placed by the strip.
    connect(&m_model, &AppModel::localChanged, this, [this] {
        m_strip->setFixedHeight(InputStatusLine::height());
        placeStatus();
    });
    // Not kept in a member, as placeStatus() looks it up among the direct children. It has to stay
    // a direct child of this view for that search to find it.
    new HoverTipLayer(this);
    placeStatus();
}

QWidget* MiniWindowView::bottomBar()
{
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(10, 8, 10, 8);
    row->setSpacing(8);
    auto* icon = new MIcon(QStringLiteral("open_in_new"), 16, false, 400);
    auto* word = new QLabel(L(QStringLiteral("カレンダーを開く")));
    word->setFont(UIType::body());
    // Repeats the inner layout's measures: margin 10, icon 16, gap 6, text, margin 10. A text 100
    // wide gives 142. A change to the margins or spacing below has to be made here too, or the
    // text is cut or sits off balance.
    const int width = 10 + 16 + 6 + QFontMetrics(word->font()).horizontalAdvance(word->text()) + 10;
    auto* open = new SegmentButton(QString(), QSize(width, 30), bar);
    open->setObjectName(QStringLiteral("openMainButton"));
    auto* inside = new QHBoxLayout(open);
    inside->setContentsMargins(10, 0, 10, 0);
    inside->setSpacing(6);
    // Both parts were created without a parent, so setParent() is what hands them to the button.
    // They let mouse events through, so a click on the icon or the word reaches the button
    // underneath.
    for (QWidget* w : {static_cast<QWidget*>(icon), static_cast<QWidget*>(word)}) {
        w->setParent(open);
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
        ThemeSignal::tint(w, QPalette::WindowText, &Theme::primary);
        inside->addWidget(w, 0, Qt::AlignVCenter);
    }
    open->setToolTip(L(QStringLiteral("カレンダーのウインドウを手前に表示（%@）"), keyText(Qt::CTRL | Qt::Key_0)));
    connect(open, &QAbstractButton::clicked, this, [this] {
        if (m_openMainAction)
            m_openMainAction();
    });
    m_openMain = open;
    row->addWidget(open);
    // Takes up the spare width, which keeps the settings button at the right edge.
    row->addStretch(1);

    m_settings = SegmentButton::icon(QStringLiteral("settings"), 20, QSize(30, 30), bar);
    m_settings->setObjectName(QStringLiteral("settingsButton"));
    m_settings->setToolTip(L(QStringLiteral("設定（%@）"), keyText(Qt::CTRL | Qt::Key_Comma)));
    ThemeSignal::tint(m_settings, QPalette::ButtonText, &Theme::secondary);
    ThemeSignal::tint(m_settings, QPalette::WindowText, &Theme::secondary);
    connect(m_settings, &QAbstractButton::clicked, this, [this] {
        if (m_openSettingsAction)
            m_openSettingsAction();
    });
    row->addWidget(m_settings);
    return bar;
}

// Lays the status from the top of the strip across the full width. It may be taller than the strip
// and then covers part of the rows below.
void MiniWindowView::placeStatus()
{
    if (!m_status)
        return;
    // heightForWidth() answers -1 for a widget whose height does not depend on its width; that,
    // and 0, fall back to the size hint.
    const int height =
        m_status->heightForWidth(width()) > 0 ? m_status->heightForWidth(width()) : m_status->sizeHint().height();
    m_status->setGeometry(0, m_strip->y(), width(), height);
    m_status->raise();
    // The tips stay above everything.
    if (auto* tips = findChild<HoverTipLayer*>(QString(), Qt::FindDirectChildrenOnly))
        tips->raise();
}

// Activating the layout carries it out now instead of at a later event, so the strip's y that
// placeStatus() reads belongs to the new size.
void MiniWindowView::resizeEvent(QResizeEvent* event)
{
    SidebarBackground::resizeEvent(event);
    // The strip has its place once the column is laid out.
    if (layout())
        layout()->activate();
    placeStatus();
}
