#pragma once

#include "notices/widgets/NoticePopover.h"

#include <QAbstractButton>
#include <QPointer>

class AppModel;
class ChangeWatcher;

/// The red capsule in the pane's header with the number of notices (99 at most; the help gives the real
/// number): a circle for one digit, wider for two. Hidden without notices. A click opens or closes the notice
/// list, which follows the watcher's open flag.
class NoticeBadge : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kSize = 26;

    NoticeBadge(ChangeWatcher& watcher, AppModel& model, QWidget* parent = nullptr);
    ~NoticeBadge() override;

    /// Puts a badge into the pane's slot (the child named "noticeBadgeSlot" of `pane`) when the model has a
    /// watcher; the slot widens for a two-digit capsule.
    static NoticeBadge* install(QWidget& pane, AppModel& model);

    QSize sizeHint() const override;
    NoticePopover* popover() const { return m_popover; }
    /// The label: the count up to 99.
    static QString label(qsizetype count);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    ChangeWatcher& m_watcher;
    AppModel& m_model;
    QPointer<NoticePopover> m_popover;
};
