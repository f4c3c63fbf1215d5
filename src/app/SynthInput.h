#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <map>
#include <optional>

class QWidget;
class QWindow;

/// The timed part of an automation scene: keys (PLENNA_KEYS from PLENNA_KEYS_AT), a hover (PLENNA_HOVER) and a
/// mouse drag (PLENNA_SYNTH_DRAG with _TARGET and _UP), built as ordinary Qt input events and delivered to the
/// app's windows, and the capture after them. Everything runs from one clock started when the scene starts, in
/// deadline order; work with equal deadlines runs in the order it was scheduled, so keys come before the
/// hover, the hover before the drag and all of them before a capture due at the same moment.
///
/// Key codes are those scene scripts have always used (36 Return, 53 Escape, 123–126 the arrows, the letter
/// keys of a US layout…); modifier names "cmd" (Ctrl), "opt" (Alt), "ctrl" (Meta) and "shift".
class SynthInput : public QObject {
public:
    using Env = QMap<QString, QString>;
    /// The mouse events a scene sends: the left button going down or up, the pointer moving with the button
    /// held (dragged) or without (moved).
    enum class Mouse { Down, Up, Moved, Dragged };

    /// One key entry of PLENNA_KEYS: the script's key code, its Qt key, modifiers and characters; the raw
    /// entry is its label.
    struct KeyEntry {
        quint16 code = 0;
        int key = 0;
        Qt::KeyboardModifiers modifiers;
        QString text;
        QString label;
        bool operator==(const KeyEntry&) const = default;
    };

    /// The entries of a key list, one slot per non-empty entry; an entry whose code is no 16-bit decimal
    /// number keeps its slot empty.
    static QList<std::optional<KeyEntry>> parseKeys(const QString& list);
    /// PLENNA_KEYS_AT in seconds, 0.8 when absent or not a number, 0 when before the scene's start.
    static double keysStart(const Env& env);
    /// The numbers of a comma-separated value; pieces that are not numbers are dropped.
    static QList<double> numbers(const QString& value);
    /// The Qt key of a script key code (0 when the code names no key here) and its characters when an entry
    /// gives none.
    static int qtKey(quint16 code);
    static QString defaultText(quint16 code);

    /// Starts the scene's clock. `window` is the calendar window; the work lives no longer than it.
    SynthInput(QWidget& window, Env env);

    /// Runs `work` `seconds` after the scene's start; `label` names it in plan().
    void at(double seconds, const QString& label, std::function<void()> work);
    /// Schedules the keys, the hover and the drag the scene's variables ask for. A value that cannot be used as
    /// given is reported on standard output, one "scene: " line each, and left out or replaced as the line says.
    void scheduleInput();
    /// The lines reported so far.
    const QStringList& problems() const { return m_problems; }
    /// What is still to run: the deadline in seconds and the label, in running order.
    QList<std::pair<double, QString>> plan() const;

    /// Delivers one key-down (and its release) to an open popover, else to the sheet over the calendar window,
    /// else to the calendar window.
    void sendKey(const KeyEntry& entry);
    /// Delivers one mouse event at a point of the target's content (y downward); `toSheet` aims at a sheet
    /// shown over the calendar window when there is one.
    void sendMouse(Mouse kind, QPointF point, bool toSheet);

    /// Keys past this many are not typed: at 0.4 s each they would come long after any capture.
    static constexpr qsizetype kMaxKeys = 1000;
    /// Scene points further than this from the window's corner reach nothing.
    static constexpr double kFarthest = 100000;

private:
    struct Work {
        QString label;
        std::function<void()> run;
    };
    void runDue();
    void arm();
    void scheduleKeys();
    /// The numbers of a point variable when it has exactly `count` of them within reach, else nothing, reported.
    std::optional<QList<double>> point(const QString& variable, qsizetype count);
    void refuse(const QString& variable, const QString& value, const QString& why);

    QPointer<QWidget> m_window;
    Env m_env;
    QElapsedTimer m_clock;
    QTimer m_timer;
    /// Keyed by deadline in ms and a sequence number, so equal deadlines keep their order.
    std::map<std::pair<qint64, quint64>, Work> m_work;
    quint64 m_sequence = 0;
    /// The widget that took the last mouse-down when events go straight to widgets.
    QPointer<QWidget> m_mouseTarget;
    /// The window the pointer is in.
    QPointer<QWindow> m_entered;
    QStringList m_problems;
};
