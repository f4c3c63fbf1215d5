/*
 * Shows the needed permissions as numbered steps and keeps them current by throwing the steps away
 * and building them again. The constructor lays out the frame that stays; rebuild() fills m_steps
 * from the current states and sets up the close button, first from the constructor and later from
 * PermissionWatch. showSheet() wraps the view in a dialog that deletes itself when closed, and the
 * close button there runs the caller's function before it closes the dialog.
 */
#include "permissions/widgets/OnboardingView.h"

#include "core/AppInfo.h"
#include "core/L.h"
#include "kit/widgets/Theme.h"
#include "kit/widgets/ThemeSignal.h"
#include "kit/widgets/UIType.h"
#include "permissions/Permissions.h"
#include "permissions/widgets/PermissionActions.h"
#include "permissions/widgets/PermissionStatusMark.h"
#include "permissions/widgets/PermissionWatch.h"

#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel* label(const QString& text, const QFont& font, bool secondary, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setFont(font);
    l->setWordWrap(true);
    if (secondary)
        ThemeSignal::tint(l, QPalette::WindowText, &Theme::secondary);
    return l;
}

// The rounded box behind the steps.
class StepsBox : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 6, 6);
        // The colour is looked up on each paint, so a repaint after a theme change picks up the
        // new one.
        p.fillPath(path, Theme::withOpacity(Theme::current().primary, 0.05));
    }
};

} // namespace

OnboardingView::OnboardingView(Permissions& permissions, std::function<void()> onClose, QWidget* parent)
    : QWidget(parent), m_permissions(permissions), m_onClose(std::move(onClose))
{
    setObjectName(QStringLiteral("onboardingView"));
    setFixedWidth(560);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    auto* header = new QVBoxLayout;
    header->setSpacing(6);
    header->addWidget(label(L(QStringLiteral("%@を使う準備"), AppInfo::displayName()), UIType::heading(), false, this));
    header->addWidget(
        label(L(QStringLiteral("予定にはカレンダー、タスクの列にはリマインダーの許可を使います。片方だけ許可しても、"
                               "許可したほうは使えます。")),
              UIType::body(),
              true,
              this));
    column->addLayout(header);
    // The box stays for the life of the view. Steps and separators are its children, and rebuild()
    // empties only the layout inside it.
    m_stepsBox = new StepsBox(this);
    m_steps = new QVBoxLayout(m_stepsBox);
    m_steps->setContentsMargins(16, 16, 16, 16);
    m_steps->setSpacing(12);
    column->addWidget(m_stepsBox);
    column->addWidget(
        label(L(QStringLiteral("あとで許可するときは、「設定…」（%@）の「%@」のタブから同じことができます。"),
                QStringLiteral("Ctrl+,"),
                L(QStringLiteral("許可"))),
              UIType::note(),
              true,
              this));
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch(1);
    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("onboardingClose"));
    m_close->setFont(UIType::body());
    // The view does not close itself: the click only runs the given function, and with an empty
    // one it does nothing.
    connect(m_close, &QPushButton::clicked, this, [this] {
        if (m_onClose)
            m_onClose();
    });
    buttons->addWidget(m_close);
    column->addLayout(buttons);

    new PermissionWatch(m_permissions, this, [this] { rebuild(); });
    // The first fill comes last, because rebuild() writes to m_steps and m_close and both must
    // exist by then.
    rebuild();
}

void OnboardingView::rebuild()
{
    // takeAt() hands over the layout item but leaves the widget alive under its parent, so both
    // are deleted. Deleting a step takes its labels and buttons along as its children. Without
    // this, old steps would stay visible in the box beside the new ones.
    while (QLayoutItem* item = m_steps->takeAt(0)) {
        if (QWidget* w = item->widget())
            delete w;
        delete item;
    }
    const QList<PermissionKind> kinds = PermissionKinds::needed();
    for (qsizetype i = 0; i < kinds.size(); ++i) {
        const PermissionKind kind = kinds[i];
        // Separators stand only between steps: two kinds give one line, above step 2.
        if (i > 0) {
            auto* line = new QFrame(m_stepsBox);
            line->setFixedHeight(1);
            line->setAutoFillBackground(true);
            ThemeSignal::tint(line, QPalette::Window, &Theme::separator);
            m_steps->addWidget(line);
        }
        const PermissionState state = m_permissions.state(kind);
        auto* step = new QWidget(m_stepsBox);
        // Gives "step:calendars" and "step:reminders", so a step can be found by its kind.
        step->setObjectName(QStringLiteral("step:") + PermissionKinds::rawValue(kind));
        auto* stack = new QVBoxLayout(step);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(8);
        auto* top = new QHBoxLayout;
        top->setSpacing(8);
        QFont bold = UIType::bodyBold();
        top->addWidget(label(QString::number(i + 1) + QLatin1Char('.'), bold, true, step), 0, Qt::AlignTop);
        auto* names = new QVBoxLayout;
        names->setSpacing(2);
        names->addWidget(label(PermissionKinds::title(kind), bold, false, step));
        names->addWidget(label(PermissionKinds::purpose(kind), UIType::note(), true, step));
        top->addLayout(names, 1);
        top->addSpacing(8);
        top->addWidget(new PermissionStatusMark(state, true, step), 0, Qt::AlignTop);
        stack->addLayout(top);
        // A granted step needs nothing from the user and shows just its number, texts and mark.
        if (state != PermissionState::Granted) {
            auto* actions = new QHBoxLayout;
            actions->setContentsMargins(22, 0, 0, 0);
            actions->addWidget(new PermissionActions(kind, state, Permissions::shared(), step));
            stack->addLayout(actions);
        }
        m_steps->addWidget(step);
    }
    const bool ready = m_permissions.ready();
    m_close->setText(ready ? L(QStringLiteral("始める")) : L(QStringLiteral("あとで")));
    // Push buttons inside a dialog are auto-default unless told otherwise, so both flags are
    // cleared until everything needed is granted. This keeps the Enter key from putting the
    // permissions off through this button.
    m_close->setDefault(ready);
    m_close->setAutoDefault(ready);
}

QDialog* OnboardingView::showSheet(Permissions& permissions, QWidget* window, std::function<void()> onClose)
{
    auto* sheet = new QDialog(window);
    sheet->setObjectName(QStringLiteral("onboarding"));
    // Closing frees the sheet together with the view in it, so the returned pointer must not be
    // used after that.
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setWindowModality(Qt::WindowModal);
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    // The dialog follows the size hint of the view, so it can shrink when a granted step loses its
    // actions, and it cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* view = new OnboardingView(
        permissions,
        [sheet, onClose = std::move(onClose)] {
            if (onClose)
                onClose();
            sheet->close();
        },
        sheet);
    layout->addWidget(view);
    sheet->show();
    return sheet;
}
