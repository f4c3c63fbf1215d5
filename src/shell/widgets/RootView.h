#pragma once

#include "shell/widgets/SidebarView.h"

#include <QWidget>

class AppModel;
class CalendarView;
class HoverTipLayer;
class PrefsStore;
class QHBoxLayout;
class ResizeDivider;

/// The whole content of the main window, in three columns: the sidebar with its resize divider, the centre
/// (the calendar pane once access is granted, otherwise a note or the access notice) and the task column. The
/// three layout values live in the preferences store, so a change made anywhere shows at once.
class RootView : public QWidget {
    Q_OBJECT
public:
    RootView(AppModel& model, PrefsStore& prefs, QWidget* parent = nullptr);

    static constexpr double kDefaultSidebarWidth = 232;
    static constexpr double kMinSidebarWidth = 200;
    static constexpr double kMaxSidebarWidth = 400;
    static constexpr int kCentreMinWidth = 776;
    static constexpr int kTasksWidth = 248;
    static constexpr int kTasksCollapsedWidth = 44;
    static constexpr int kMinHeight = 680;

    double sidebarWidth() const;
    void setSidebarWidth(double width);
    bool sidebarHidden() const;
    bool tasksCollapsed() const;
    /// Re-reads the three stored values and lays the columns out again (the shell's menu commands call it
    /// after writing the store).
    void applyLayout();
    /// (sidebar hidden ? 0 : width + 1) + 776 + 1 + (collapsed ? 44 : 248) by 680.
    QSize minimumLayoutSize() const;

    SidebarView* sidebar() const { return m_sidebar; }
    QWidget* centre() const { return m_centre; }
    QWidget* taskColumn() const { return m_tasks; }
    /// The calendar pane while access is granted, else null.
    CalendarView* calendarView() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyGround();
    void showCentre();

    AppModel& m_model;
    PrefsStore& m_prefs;
    QHBoxLayout* m_row = nullptr;
    SidebarView* m_sidebar = nullptr;
    ResizeDivider* m_divider = nullptr;
    QWidget* m_centre = nullptr;
    QWidget* m_centreContent = nullptr;
    QWidget* m_tasks = nullptr;
    HoverTipLayer* m_tips = nullptr;
};
