<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Plenna</name>
    <message>
        <source>設定（%@）</source>
        <translation>Settings (%@)</translation>
    </message>
    <message>
        <source>並べ替え…</source>
        <translation>Reorder…</translation>
    </message>
    <message>
        <source>アカウントとカレンダーの順番を、広い画面で並べ替える</source>
        <translation>Reorder accounts and calendars in a larger sheet</translation>
    </message>
    <message>
        <source>すべてのカレンダー</source>
        <translation>All Calendars</translation>
    </message>
    <message>
        <source>元に戻す</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>クリックする前の選択に戻す（%@）</source>
        <translation>Go back to the choice before the click (%@)</translation>
    </message>
    <message>
        <source>すべてを選択</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>すべてを選択解除</source>
        <translation>Deselect All</translation>
    </message>
    <message>
        <source>「%@」をすべて表示する</source>
        <translation>Show all of “%@”</translation>
    </message>
    <message>
        <source>「%@」をすべて表示しない</source>
        <translation>Hide all of “%@”</translation>
    </message>
    <message>
        <source>ドラッグして、アカウントの順番を入れ替える</source>
        <translation>Drag to change the order of accounts</translation>
    </message>
    <message>
        <source>色を変更…</source>
        <translation>Change Color…</translation>
    </message>
    <message>
        <source>書き込めないカレンダー</source>
        <translation>Read-only calendar</translation>
    </message>
    <message>
        <source>表示するカレンダー</source>
        <translation>Shown Calendars</translation>
    </message>
    <message>
        <source>セット「%@」に入れるカレンダーを選択します。⋮⋮ をドラッグして並べ替えます</source>
        <translation>Choose the calendars of the set “%@”. Drag ⋮⋮ to reorder</translation>
    </message>
    <message>
        <source>「すべてのカレンダー」では並べ替えだけできます。表示の切り替えは、セットを選択してから行ってください</source>
        <translation>With “All Calendars” you can only reorder. Choose a set to switch calendars on and off</translation>
    </message>
    <message>
        <source>へ</source>
        <translation> →</translation>
    </message>
    <message>
        <source>前の月</source>
        <translation>Previous Month</translation>
    </message>
    <message>
        <source>次の月</source>
        <translation>Next Month</translation>
    </message>
    <message>
        <source>セットを切り替える（Alt+1〜Alt+9）</source>
        <translation>Switch the set (Alt+1 to Alt+9)</translation>
    </message>
    <message>
        <source>すべて</source>
        <translation>All</translation>
    </message>
    <message>
        <source>セット</source>
        <translation>Sets</translation>
    </message>
    <message>
        <source>表示するカレンダー…</source>
        <translation>Shown Calendars…</translation>
    </message>
    <message>
        <source>「%@」を編集…</source>
        <translation>Edit “%@”…</translation>
    </message>
    <message>
        <source>セットを追加…</source>
        <translation>Add Set…</translation>
    </message>
    <message>
        <source>予定</source>
        <translation>Events</translation>
    </message>
    <message>
        <source>この先%@日の予定はありません</source>
        <translation>No events in the next %@ days</translation>
    </message>
    <message>
        <source>予定なし</source>
        <translation>No events</translation>
    </message>
    <message>
        <source>カレンダーの並べ替え</source>
        <translation>Reorder Calendars</translation>
    </message>
    <message>
        <source>行をドラッグして並べ替えます。ここで決めた順が、左の列・設定・予定の画面のメニューのすべてに反映されます。</source>
        <translation>Drag rows to reorder them. The order set here applies to the sidebar, the settings and the menus of the event editor.</translation>
    </message>
    <message>
        <source>アカウントの順番</source>
        <translation>Order of accounts</translation>
    </message>
    <message>
        <source>カレンダーの順番（アカウントの中で）</source>
        <translation>Order of calendars (within an account)</translation>
    </message>
    <message>
        <source>この日を選ぶ</source>
        <translation>Select this day</translation>
    </message>
    <message>
        <source>明日</source>
        <translation>Tomorrow</translation>
    </message>
    <message>
        <source>今日</source>
        <translation>Today</translation>
    </message>
    <message>
        <source>完了</source>
        <translation>Done</translation>
    </message>
</context>
<context>
    <name>heading</name>
    <message>
        <source>タスクのリスト</source>
        <translation>Task Lists</translation>
    </message>
</context>
</TS>
