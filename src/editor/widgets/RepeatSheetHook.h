#pragma once

#include "editor/RepeatPreview.h"
#include "editor/widgets/AlertCustomPopover.h"
#include "editor/widgets/RepeatCustomPopover.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class EditorSheet;
class RepeatEndRow;
class QWidget;

/// Plugs the repeat pieces into one editor sheet: the custom repeat and alert popovers behind the form's
/// "カスタム…" entries, the "繰り返し終了" row, the hosted-calendar section for a hosted calendar, and the sheet's
/// share of the live repeat preview, which follows every change of the draft and is released when the sheet closes.
class RepeatSheetHook : public QObject {
    Q_OBJECT
public:
    /// The automation values a sheet applies when it first comes on screen (PLENNA_EDITOR_REPEAT and
    /// PLENNA_EDITOR_POPOVER); the app sets them only in automation mode.
    struct Automation {
        QString repeat;
        QString popover;
    };
    static void setAutomation(const Automation& automation);

    /// The hook lives as long as the sheet.
    static RepeatSheetHook* attach(EditorSheet& sheet);

    RepeatEndRow* endRow() const { return m_endRow; }
    RepeatCustomPopover* repeatPopover() const { return m_repeatPopover; }
    AlertCustomPopover* alertPopover() const { return m_alertPopover; }
    const RepeatPreview& preview() const { return *m_preview; }

    /// The form's openers: the state has already run openRepeat() / set editAlarm.
    void openRepeat(QWidget* anchor);
    void openAlert(QWidget* anchor);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit RepeatSheetHook(EditorSheet& sheet);
    void follow();
    void addHostedSection();
    void appeared();
    /// The sheet leaves the screen: popovers closed and cut off, the preview released.
    void letGo();

    EditorSheet& m_sheet;
    std::unique_ptr<RepeatPreview::ModelSink> m_sink;
    std::unique_ptr<RepeatPreview> m_preview;
    RepeatEndRow* m_endRow = nullptr;
    QPointer<RepeatCustomPopover> m_repeatPopover;
    QPointer<AlertCustomPopover> m_alertPopover;
    bool m_appeared = false;
    bool m_gone = false;
};
