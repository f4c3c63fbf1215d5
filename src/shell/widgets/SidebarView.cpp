/*
 * Stacks the parts of the sidebar in one column and connects them to the model and the settings
 * window. The mini month and the agenda get the model and look after themselves; this class
 * handles the problem notice, the bottom bar and the sheet of visible calendars. Settings are
 * reached through two replaceable functions, which the constructor first points at
 * SettingsRequests and a host may swap later.
 */
#include "shell/widgets/SidebarView.h"

#include "core/L.h"
#include "kit/widgets/MIcon.h"
#include "kit/widgets/SegmentButton.h"
#include "kit/widgets/Theme.h"
#include "kit/widgets/ThemeSignal.h"
#include "kit/widgets/UIType.h"
#include "model/AppModel.h"
#include "settings/SettingsRequests.h"
#include "settings/SettingsRoute.h"
#include "shell/widgets/AgendaListView.h"
#include "shell/widgets/MiniMonthView.h"
#include "shell/widgets/ShellParts.h"
#include "shell/widgets/VisibleCalendarsSheet.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Orange, as the warnings of the app are.
const QColor kWarning(0xFF, 0x95, 0x00);

} // namespace

SidebarView::SidebarView(AppModel& model, QWidget* parent) : SidebarBackground(parent), m_model(model)
{
    setObjectName(QStringLiteral("sidebar"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* miniBox = new QVBoxLayout;
    miniBox->setContentsMargins(12, 12, 12, 10);
    m_mini = new MiniMonthView(m_model, this);
    miniBox->addWidget(m_mini);
    column->addLayout(miniBox);
    column->addWidget(ShellParts::dividerLine(this));
    m_agenda = new AgendaListView(m_model, this);
    // The agenda alone has a stretch, so it takes the height the other parts leave; when the
    // notice below appears, the agenda gives up the room.
    column->addWidget(m_agenda, 1);
    column->addWidget(ShellParts::dividerLine(this));

    // Icon and text share one container, so hiding it removes the notice together with its
    // margins.
    m_problem = new QWidget(this);
    auto* problemRow = new QHBoxLayout(m_problem);
    problemRow->setContentsMargins(16, 8, 16, 0);
    problemRow->setSpacing(6);
    auto* warning = new MIcon(QStringLiteral("warning"), 16, false, 400, m_problem);
    m_problemText = new QLabel(m_problem);
    m_problemText->setObjectName(QStringLiteral("setsProblem"));
    m_problemText->setWordWrap(true);
    m_problemText->setFont(UIType::note());
    // The orange is the same in every appearance, so it is written into the palettes once and not
    // tied to the theme. The casts give the list one element type.
    for (QWidget* w : {static_cast<QWidget*>(warning), static_cast<QWidget*>(m_problemText)}) {
        QPalette p = w->palette();
        p.setColor(QPalette::WindowText, kWarning);
        w->setPalette(p);
    }
    problemRow->addWidget(warning, 0, Qt::AlignTop);
    problemRow->addWidget(m_problemText, 1);
    column->addWidget(m_problem);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(10, 8, 10, 8);
    bar->setSpacing(8);
    // The picker starts without an opener; the call at the end of the constructor supplies it.
    m_picker = new SetPicker(
        m_model, [this] { showCalendars(); }, {}, this);
    bar->addWidget(m_picker, 1);
    m_settings = SegmentButton::icon(QStringLiteral("settings"), 20, QSize(30, 30), this);
    m_settings->setObjectName(QStringLiteral("settingsButton"));
    m_settings->setToolTip(
        L(QStringLiteral("設定（%@）"), QKeySequence(Qt::CTRL | Qt::Key_Comma).toString(QKeySequence::NativeText)));
    ThemeSignal::tint(m_settings, QPalette::ButtonText, &Theme::secondary);
    ThemeSignal::tint(m_settings, QPalette::WindowText, &Theme::secondary);
    m_settings->hide();
    // The function is looked up at the time of the click, so replacing the opener later needs no
    // new connection.
    connect(m_settings, &QAbstractButton::clicked, this, [this] {
        if (m_openGeneral)
            m_openGeneral();
    });
    bar->addWidget(m_settings);
    column->addLayout(bar);

    connect(&m_model, &AppModel::setsProblemChanged, this, &SidebarView::showProblem);
    // The signal reports later changes; this call covers a problem the model already had, and
    // hides the notice when there is none.
    showProblem();

    // Must come after the button and the picker are made, since it uses both.
    setSettingsOpeners([] { SettingsRequests::open(SettingsRoute{SettingsTab::General}); },
                       [](std::optional<QUuid> setID, bool newSet) {
                           SettingsRequests::open(SettingsRoute{SettingsTab::Sets, setID, newSet});
                       });
}

void SidebarView::setSettingsOpeners(std::function<void()> general, SetPicker::OpenSets sets)
{
    m_openGeneral = std::move(general);
    // An empty function turns into false here, so passing one hides the button. The test follows
    // the move into the member because the parameter may be empty by then.
    m_settings->setVisible(static_cast<bool>(m_openGeneral));
    m_picker->setOpenSets(std::move(sets));
}

// Text and visibility are both taken from the model's optional: no value clears the text and hides
// the notice, while an empty string would still show the icon.
void SidebarView::showProblem()
{
    const std::optional<QString>& problem = m_model.setsProblem();
    m_problemText->setText(problem.value_or(QString()));
    m_problem->setVisible(problem.has_value());
}

void SidebarView::showCalendars()
{
    // Opened on the top-level window and not on the sidebar, so the sheet is modal to the whole
    // window.
    VisibleCalendarsSheet::open(m_model, window());
}
