/*
 * Plays scripted keys, hover and drag into the application's own windows at set times.
 * scheduleInput() reads the variables, reports values it cannot use, and queues one work item per
 * key or mouse step through at(). The queue is ordered by time and then by order of scheduling,
 * and a single-shot timer wakes runDue() for the earliest item. When their time comes, sendKey()
 * and sendMouse() choose the target window afresh, so an item reaches a sheet or popover that an
 * earlier one opened. sendMouse() also remembers the pressed widget and the last entered window
 * between calls.
 */
#include "app/SynthInput.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>

// QtGui's own entry for synthetic keys: offers the key to the focus object as a shortcut override, then to the
// application's shortcuts (menu keys among them); true when a shortcut took it.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(
    QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods, const QString& text, bool autorep, ushort count);

namespace {

// One row of the table below. qtKey() takes the first match, so a code listed twice would keep its
// first key.
struct KeyName {
    quint16 code;
    int key;
};

// The key codes of scene scripts (a US layout) and the keys they stand for.
constexpr KeyName kKeys[] = {
    {0, Qt::Key_A},        {1, Qt::Key_S},          {2, Qt::Key_D},
    {3, Qt::Key_F},        {4, Qt::Key_H},          {5, Qt::Key_G},
    {6, Qt::Key_Z},        {7, Qt::Key_X},          {8, Qt::Key_C},
    {9, Qt::Key_V},        {11, Qt::Key_B},         {12, Qt::Key_Q},
    {13, Qt::Key_W},       {14, Qt::Key_E},         {15, Qt::Key_R},
    {16, Qt::Key_Y},       {17, Qt::Key_T},         {18, Qt::Key_1},
    {19, Qt::Key_2},       {20, Qt::Key_3},         {21, Qt::Key_4},
    {22, Qt::Key_6},       {23, Qt::Key_5},         {24, Qt::Key_Equal},
    {25, Qt::Key_9},       {26, Qt::Key_7},         {27, Qt::Key_Minus},
    {28, Qt::Key_8},       {29, Qt::Key_0},         {30, Qt::Key_BracketRight},
    {31, Qt::Key_O},       {32, Qt::Key_U},         {33, Qt::Key_BracketLeft},
    {34, Qt::Key_I},       {35, Qt::Key_P},         {36, Qt::Key_Return},
    {37, Qt::Key_L},       {38, Qt::Key_J},         {39, Qt::Key_Apostrophe},
    {40, Qt::Key_K},       {41, Qt::Key_Semicolon}, {42, Qt::Key_Backslash},
    {43, Qt::Key_Comma},   {44, Qt::Key_Slash},     {45, Qt::Key_N},
    {46, Qt::Key_M},       {47, Qt::Key_Period},    {48, Qt::Key_Tab},
    {49, Qt::Key_Space},   {50, Qt::Key_QuoteLeft}, {51, Qt::Key_Backspace},
    {53, Qt::Key_Escape},  {76, Qt::Key_Enter},     {96, Qt::Key_F5},
    {97, Qt::Key_F6},      {98, Qt::Key_F7},        {99, Qt::Key_F3},
    {100, Qt::Key_F8},     {101, Qt::Key_F9},       {103, Qt::Key_F11},
    {109, Qt::Key_F10},    {111, Qt::Key_F12},      {115, Qt::Key_Home},
    {116, Qt::Key_PageUp}, {117, Qt::Key_Delete},   {118, Qt::Key_F4},
    {119, Qt::Key_End},    {120, Qt::Key_F2},       {121, Qt::Key_PageDown},
    {122, Qt::Key_F1},     {123, Qt::Key_Left},     {124, Qt::Key_Right},
    {125, Qt::Key_Down},   {126, Qt::Key_Up},
};

constexpr double kDefaultKeysAt = 0.8;
// Seconds between two keys: with the default start the third key comes at 0.8 + 2 × 0.4 = 1.6.
constexpr double kKeyStep = 0.4;
constexpr double kHoverAt = 0.8;
constexpr double kHoverSecond = 0.1;
constexpr double kDownAt = 1.0;
constexpr double kDragStep = 0.08;
constexpr int kDragSteps = 10;
// Must stay after the last drag step, which falls at 1.0 + 10 × 0.08 = 1.8.
constexpr double kUpAt = 2.2;
// A value quoted in a report shows this many characters at most.
constexpr qsizetype kShownChars = 60;
// Bad key entries reported one by one before the rest are counted.
constexpr int kReportedEntries = 3;

// Goes by class name, so a popover class needs "Popover" in its name and its own Q_OBJECT; without
// the macro the meta object reports the base class.
QWidget* popoverWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isWindow() && w->isVisible() &&
            QString::fromLatin1(w->metaObject()->className()).contains(QLatin1String("Popover")))
            return w;
    }
    return nullptr;
}

QDialog* sheetOver(QWidget& window)
{
    // Direct children only: a dialog opened from within a sheet belongs to that sheet and is not
    // found here.
    for (QDialog* d : window.findChildren<QDialog*>(Qt::FindDirectChildrenOnly)) {
        if (d->isVisible() && d->windowModality() == Qt::WindowModal)
            return d;
    }
    return nullptr;
}

// The widget whose top left corner is the origin of scripted points. A window that is no
// QMainWindow, such as a sheet, is its own content.
QWidget* contentOf(QWidget* window)
{
    if (auto* main = qobject_cast<QMainWindow*>(window); main && main->centralWidget())
        return main->centralWidget();
    return window;
}

void print(const QString& line)
{
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
    // A redirected stdout is buffered in blocks; the flush gets each line out even if the process
    // ends abruptly.
    std::fflush(stdout);
}

} // namespace

// Zero means unknown, and no key in the table has that value. Code 0 itself is a valid entry, so
// callers must test the result, not the code.
int SynthInput::qtKey(quint16 code)
{
    for (const KeyName& k : kKeys) {
        if (k.code == code)
            return k.key;
    }
    return 0;
}

QString SynthInput::defaultText(quint16 code)
{
    // The characters Qt gives these keys; every other key types nothing unless the entry says what.
    switch (code) {
    case 36:
        return QStringLiteral("\r");
    case 51:
        return QStringLiteral("\x7f");
    default:
        return {};
    }
}

// The result has one slot per non-empty entry, and a bad one stays as an empty slot, so positions
// match the entries of the text. "0:cmd;x;36" gives A with a modifier, an empty slot, and Return
// with the text "\r".
QList<std::optional<SynthInput::KeyEntry>> SynthInput::parseKeys(const QString& list)
{
    QList<std::optional<KeyEntry>> out;
    for (const QString& raw : list.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList pieces = raw.split(QLatin1Char(':'));
        const QString& codeText = pieces[0];
        bool ok = !codeText.isEmpty() &&
                  std::all_of(codeText.begin(), codeText.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        // toUInt() clears ok when the digits overflow, and the next test refuses what does not fit
        // 16 bits, such as 70000, before the cast could cut it down.
        const uint code = ok ? codeText.toUInt(&ok) : 0;
        if (!ok || code > 0xFFFF) {
            out.append(std::nullopt);
            continue;
        }
        KeyEntry e;
        e.code = static_cast<quint16>(code);
        e.key = qtKey(e.code);
        e.label = raw;
        if (pieces.size() > 1) {
            for (const QString& name : pieces[1].split(QLatin1Char('+'), Qt::SkipEmptyParts)) {
                // The names follow Qt's macOS convention, where ControlModifier is the Command key
                // and MetaModifier the Control key. Unknown names are ignored.
                if (name == QLatin1String("cmd"))
                    e.modifiers |= Qt::ControlModifier;
                else if (name == QLatin1String("shift"))
                    e.modifiers |= Qt::ShiftModifier;
                else if (name == QLatin1String("opt"))
                    e.modifiers |= Qt::AltModifier;
                else if (name == QLatin1String("ctrl"))
                    e.modifiers |= Qt::MetaModifier;
            }
        }
        // Letters have no default text: "0" sends the key A with no characters, while "0::a" also
        // types an "a". A third piece that is present but empty overrides the default of Return
        // and Backspace.
        e.text = pieces.size() >= 3 ? pieces[2] : defaultText(e.code);
        out.append(e);
    }
    return out;
}

// An absent or unreadable value gives 0.8, a negative one 0. scheduleKeys() words its reports
// after these results, so the two must change together.
double SynthInput::keysStart(const Env& env)
{
    bool ok = false;
    const double at = env.value(QStringLiteral("PLENNA_KEYS_AT")).trimmed().toDouble(&ok);
    return ok && std::isfinite(at) ? std::max(at, 0.0) : kDefaultKeysAt;
}

// Unreadable pieces are dropped, not replaced, so "10,x" yields one number and point() then
// refuses it by its count.
QList<double> SynthInput::numbers(const QString& value)
{
    QList<double> out;
    for (const QString& piece : value.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const double n = piece.trimmed().toDouble(&ok);
        if (ok && std::isfinite(n))
            out.append(n);
    }
    return out;
}

SynthInput::SynthInput(QWidget& window, Env env) : QObject(&window), m_window(&window), m_env(std::move(env))
{
    // Zero for all times given to at(); creating the object later shifts the whole script.
    m_clock.start();
    m_timer.setSingleShot(true);
    // The default coarse timer may be off by about five percent, too much for drag steps 80 ms
    // apart.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &SynthInput::runDue);
}

// The time counts from construction, not from this call, so work given a time already past runs at
// the next chance. The work never runs inside this call, even at 0 seconds.
void SynthInput::at(double seconds, const QString& label, std::function<void()> work)
{
    // Bounded before rounding: a time past what the clock counts waits as long as one can.
    const qint64 ms = std::llround(std::clamp(seconds, 0.0, 2e9) * 1000);
    // The sequence number makes each key unique and keeps items of equal time in the order they
    // were scheduled.
    m_work.emplace(std::pair(ms, m_sequence++), Work{label, std::move(work)});
    // Restarts the timer, since the new item may be due before the one it was waiting for.
    arm();
}

// Lists only what is still waiting, in running order, because runDue() takes items out as it runs
// them.
QList<std::pair<double, QString>> SynthInput::plan() const
{
    QList<std::pair<double, QString>> out;
    for (const auto& [key, work] : m_work)
        out.append({static_cast<double>(key.first) / 1000.0, work.label});
    return out;
}

void SynthInput::arm()
{
    if (m_work.empty())
        return;
    const qint64 wait = m_work.begin()->first.first - m_clock.elapsed();
    // An overdue item gives a negative wait, raised to 0. A wait beyond the range of int, about
    // 24.8 days in milliseconds, is cut short; runDue() then finds nothing due and arms the timer
    // again.
    m_timer.start(static_cast<int>(std::clamp<qint64>(wait, 0, std::numeric_limits<int>::max())));
}

// Reads the clock again for each item, so when a slow item delays the queue, the ones that fell
// due meanwhile follow at once in their order.
void SynthInput::runDue()
{
    // One item at a time: a work item may schedule more, or end the process.
    while (!m_work.empty() && m_work.begin()->first.first <= m_clock.elapsed()) {
        // Taken out before it runs: the work may call at() and change the map, and the extracted
        // node stays valid throughout.
        auto node = m_work.extract(m_work.begin());
        node.mapped().run();
    }
    arm();
}

// Each report is both printed and kept in m_problems. A value of 70 characters is shown as its
// first 60 and an ellipsis.
void SynthInput::refuse(const QString& variable, const QString& value, const QString& why)
{
    const QString shown = value.size() > kShownChars ? value.left(kShownChars) + QChar(0x2026) : value;
    const QString line = QStringLiteral("scene: %1 \"%2\" refused: %3").arg(variable, shown, why);
    m_problems << line;
    print(line);
}

// Reports come out now, while the keys themselves are only queued.
void SynthInput::scheduleKeys()
{
    const QString list = m_env.value(QStringLiteral("PLENNA_KEYS"));
    const QString start = m_env.value(QStringLiteral("PLENNA_KEYS_AT"));
    // A bad start time matters only when there are keys to type, so without them it goes
    // unreported.
    if (!list.isEmpty() && m_env.contains(QStringLiteral("PLENNA_KEYS_AT"))) {
        bool ok = false;
        const double at = start.trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(at))
            refuse(QStringLiteral("PLENNA_KEYS_AT"),
                   start,
                   QStringLiteral("not a number of seconds; the keys start at 0.8"));
        else if (at < 0)
            refuse(QStringLiteral("PLENNA_KEYS_AT"),
                   start,
                   QStringLiteral("before the scene's start; the keys start at 0"));
    }
    const double keysAt = keysStart(m_env);
    QList<std::optional<KeyEntry>> keys = parseKeys(list);
    if (keys.size() > kMaxKeys) {
        refuse(QStringLiteral("PLENNA_KEYS"),
               list,
               QStringLiteral("%1 entries; only the first %2 are typed").arg(keys.size()).arg(kMaxKeys));
        keys.resize(kMaxKeys);
    }
    // Must split exactly as parseKeys() does, so that raw[i] is the text behind keys[i]. After the
    // cut above, the extra texts at the end are simply not read.
    const QStringList raw = list.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    int bad = 0;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const std::optional<KeyEntry>& entry = keys[i];
        if (!entry || entry->key == 0) {
            // With five bad entries, three are quoted one by one and the line after the loop says
            // "2 more entries like these".
            if (++bad <= kReportedEntries)
                refuse(QStringLiteral("PLENNA_KEYS"),
                       raw.value(i),
                       entry ? QStringLiteral("the key code names no key; only its characters are typed")
                             : QStringLiteral("not a key code from 0 to 65535"));
            if (!entry)
                continue;
        }
        // The position counts bad entries too, so leaving one out does not move the keys behind
        // it. The entry is copied into the work because the list is gone by the time it runs.
        at(keysAt + kKeyStep * static_cast<double>(i), QStringLiteral("key ") + entry->label, [this, e = *entry] {
            sendKey(e);
        });
    }
    if (bad > kReportedEntries)
        refuse(QStringLiteral("PLENNA_KEYS"),
               list,
               QStringLiteral("%1 more entries like these").arg(bad - kReportedEntries));
}

// An absent variable gives nothing silently; a present one, even if empty, must hold exactly
// `count` numbers within kFarthest or it is reported and dropped.
std::optional<QList<double>> SynthInput::point(const QString& variable, qsizetype count)
{
    if (!m_env.contains(variable))
        return std::nullopt;
    const QString value = m_env.value(variable);
    const QList<double> n = numbers(value);
    if (n.size() != count) {
        refuse(variable, value, QStringLiteral("needs %1 numbers, separated by commas").arg(count));
        return std::nullopt;
    }
    if (std::any_of(n.begin(), n.end(), [](double v) { return std::abs(v) > kFarthest; })) {
        refuse(variable, value, QStringLiteral("a point far outside the window"));
        return std::nullopt;
    }
    return n;
}

void SynthInput::scheduleInput()
{
    // Keys are queued before the mouse, so a key due at 0.8 runs before the hover move of the same
    // time.
    scheduleKeys();

    if (const auto hover = point(QStringLiteral("PLENNA_HOVER"), 2)) {
        const QPointF point((*hover)[0], (*hover)[1]);
        // For "100,50" the pointer goes to (98, 50) at 0.8 and to (100, 50) at 0.9, so the second
        // event is a real movement. The second move is queued only when the first runs; a capture
        // set for exactly 0.9 is already in the queue and comes first.
        at(kHoverAt, QStringLiteral("hover"), [this, point] {
            sendMouse(Mouse::Moved, point - QPointF(2, 0), false);
            at(kHoverAt + kHoverSecond, QStringLiteral("hover"), [this, point] {
                sendMouse(Mouse::Moved, point, false);
            });
        });
    }

    // Four numbers: the start point, then the end point. Without them no press, drag or release is
    // queued.
    const auto drag = point(QStringLiteral("PLENNA_SYNTH_DRAG"), 4);
    if (!drag)
        return;
    const bool toSheet = m_env.value(QStringLiteral("PLENNA_SYNTH_TARGET")) == QLatin1String("sheet");
    const QPointF from((*drag)[0], (*drag)[1]);
    const QPointF to((*drag)[2], (*drag)[3]);
    at(kDownAt, QStringLiteral("down"), [this, from, toSheet] { sendMouse(Mouse::Down, from, toSheet); });
    for (int i = 1; i <= kDragSteps; ++i) {
        // The last step lands exactly on the end point.
        const QPointF p = i == kDragSteps ? to : from + (to - from) * i / kDragSteps;
        // From (0, 0) to (100, 50), step 3 reaches (30, 15) at 1.24. A capture needs a delay of at
        // least 1.8 to show the finished drag.
        at(kDownAt + kDragStep * i, QStringLiteral("drag"), [this, p, toSheet] {
            sendMouse(Mouse::Dragged, p, toSheet);
        });
    }
    // Without PLENNA_SYNTH_UP "1" no release follows, so a capture can show the drag still in
    // progress.
    if (m_env.value(QStringLiteral("PLENNA_SYNTH_UP")) == QLatin1String("1"))
        at(kUpAt, QStringLiteral("up"), [this, to, toSheet] { sendMouse(Mouse::Up, to, toSheet); });
}

// The target is the first of these that exists: a visible popover, the window's sheet, the window
// itself. The key goes to the focus widget inside that target, first as a shortcut and, if none
// takes it, as a press and release.
void SynthInput::sendKey(const KeyEntry& entry)
{
    if (!m_window)
        return;
    // A sheet belongs to its window: keys typed at the window reach the sheet.
    QWidget* target = popoverWindow();
    if (!target)
        target = sheetOver(*m_window);
    if (!target)
        target = m_window;
    // The windows of an automation run are never activated by the desktop; a key typed at one makes it the
    // active window first, so its focus and window shortcuts answer as they would for a person.
    if (QApplication::activeWindow() != target)
        QApplication::setActiveWindow(target);
    QWidget* receiver = QApplication::focusWidget();
    // The application's focus may still lie in another window. Then the widget that last had the
    // focus in the target is used, or the target itself if none did.
    if (!receiver || receiver->window() != target)
        receiver = target->focusWidget() ? target->focusWidget() : target;

    const bool perf = m_env.value(QStringLiteral("PLENNA_PERF")) == QLatin1String("1");
    QElapsedTimer sent;
    if (perf)
        sent.start();
    const auto timestamp = static_cast<ulong>(m_clock.elapsed());
    // A key taken by a shortcut must not arrive as a press too, or one entry would act twice.
    if (!qt_sendShortcutOverrideEvent(receiver, timestamp, entry.key, entry.modifiers, entry.text, false, 1)) {
        QKeyEvent press(QEvent::KeyPress, entry.key, entry.modifiers, entry.text);
        press.setTimestamp(timestamp);
        QApplication::sendEvent(receiver, &press);
        QKeyEvent release(QEvent::KeyRelease, entry.key, entry.modifiers, entry.text);
        release.setTimestamp(timestamp);
        if (receiver)
            QApplication::sendEvent(receiver, &release);
    }
    if (!perf)
        return;
    // The time from the key to the event loop's next idle moment.
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    // The connection exists only once connect() returns, but its own slot has to cut it. The
    // shared holder is filled afterwards and read when the slot runs.
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [once, sent, label = entry.label] {
        // aboutToBlock fires each time the loop goes idle; cutting the connection at the first one
        // gives one line per key.
        QObject::disconnect(*once);
        print(QStringLiteral("perf: %1 %2 ms").arg(label).arg(std::llround(sent.nsecsElapsed() / 1e6)));
    });
}

// `point` is relative to the content of the target. PLENNA_SYNTH_SEND picks the way in: "view"
// sends to the widget under the press, "queue" posts to the window, and other values send to the
// window at once.
void SynthInput::sendMouse(Mouse kind, QPointF point, bool toSheet)
{
    if (!m_window)
        return;
    QWidget* target = m_window;
    if (QDialog* sheet = toSheet ? sheetOver(*m_window) : nullptr)
        target = sheet;
    QWidget* content = contentOf(target);
    // A widget has no window handle until its native window exists, and the event could not be
    // routed without one.
    if (!content || !target->windowHandle())
        return;
    // With content placed 30 below the top of its window, the point (10, 10) becomes (10, 40)
    // here.
    const QPointF inWindow = content->mapTo(target, point);
    const QPointF global = target->mapToGlobal(inWindow);
    // Qt names a button only for the event that changes it. A drag is therefore a move with no
    // button of its own but the left one held, and a release no longer counts the left button as
    // held.
    const bool button = kind == Mouse::Down || kind == Mouse::Up;
    const QEvent::Type type = kind == Mouse::Down ? QEvent::MouseButtonPress
                              : kind == Mouse::Up ? QEvent::MouseButtonRelease
                                                  : QEvent::MouseMove;
    const Qt::MouseButtons held = kind == Mouse::Down || kind == Mouse::Dragged ? Qt::LeftButton : Qt::NoButton;
    // Only the local position differs between receivers; the window and global positions stay the
    // same.
    const auto make = [&](QPointF local) {
        auto event = std::make_unique<QMouseEvent>(
            type, local, inWindow, global, button ? Qt::LeftButton : Qt::NoButton, held, Qt::NoModifier);
        event->setTimestamp(static_cast<ulong>(m_clock.elapsed()));
        return event;
    };

    const QString mode = m_env.value(QStringLiteral("PLENNA_SYNTH_SEND"));
    if (mode == QLatin1String("view") && kind != Mouse::Moved) {
        // Straight to the widget under the press, bypassing the window's routing; drags and the release go to
        // that widget, and reach none without a press.
        if (kind == Mouse::Down) {
            // childAt() gives nothing where no child lies under the point, and the content itself
            // then takes the press.
            QWidget* hit = content->childAt(content->mapFrom(target, inWindow.toPoint()));
            m_mouseTarget = hit ? hit : content;
            if (m_env.value(QStringLiteral("PLENNA_SYNTH_DEBUG")) == QLatin1String("1")) {
                const QRect frame = target->frameGeometry();
                print(QStringLiteral("synth: down at (%1, %2) → %3 window=(%4, %5, %6, %7)")
                          .arg(inWindow.x())
                          .arg(inWindow.y())
                          .arg(QString::fromLatin1(m_mouseTarget->metaObject()->className()))
                          .arg(frame.x())
                          .arg(frame.y())
                          .arg(frame.width())
                          .arg(frame.height()));
            }
        }
        if (QWidget* receiver = m_mouseTarget) {
            auto event = make(receiver->mapFrom(target, inWindow));
            QApplication::sendEvent(receiver, event.get());
        }
        // Ends the gesture, so later drags reach no widget until the next press.
        if (kind == Mouse::Up)
            m_mouseTarget = nullptr;
        return;
    }
    if (mode == QLatin1String("queue")) {
        // The event queue takes ownership of a posted event, hence release(). It is delivered on a
        // later pass of the event loop, after this work item has returned.
        QCoreApplication::postEvent(target->windowHandle(), make(inWindow).release());
        return;
    }
    // The window's own routing: the widget under the pointer, the press's widget keeping the drag, enter and
    // leave as the pointer crosses widgets. The pointer first enters the window, as a person's would.
    if (m_entered != target->windowHandle()) {
        // Remembered so that moves within the same window do not enter it again.
        m_entered = target->windowHandle();
        QEnterEvent enter(inWindow, inWindow, global);
        QApplication::sendEvent(target->windowHandle(), &enter);
    }
    auto event = make(inWindow);
    QApplication::sendEvent(target->windowHandle(), event.get());
}
