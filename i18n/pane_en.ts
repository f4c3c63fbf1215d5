<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Plenna</name>
    <message>
        <source>この月の予定はありません</source>
        <translation>No events this month</translation>
    </message>
    <message>
        <source>クリックするとこの日を選択。ダブルクリックで終日の予定を追加</source>
        <translation>Click to select this day. Double-click to add an all-day event</translation>
    </message>
    <message>
        <source>今日</source>
        <translation>Today</translation>
    </message>
    <message>
        <source>この月を月表示で見る</source>
        <translation>Show this month in the month view</translation>
    </message>
    <message>
        <source>今日へ（%@）。長押しで日付へ移動（%@）</source>
        <translation>Go to today (%@). Press and hold to go to a date (%@)</translation>
    </message>
    <message>
        <source>この回だけ削除</source>
        <translation>Delete Only This Event</translation>
    </message>
    <message>
        <source>これ以降をすべて削除</source>
        <translation>Delete All Future Events</translation>
    </message>
    <message>
        <source>削除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>選択した%@件の予定を削除しますか？</source>
        <translation>Delete the %@ selected events?</translation>
    </message>
    <message>
        <source>%@件を削除</source>
        <translation>Delete %@ Events</translation>
    </message>
    <message>
        <source> ほか</source>
        <translation> and more</translation>
    </message>
    <message>
        <source>。同期しているカレンダー（iCloud・Google など）からも削除されます。繰り返しの予定は、選んだ回だけを削除します。削除の直後なら %@ で元に戻せます。</source>
        <translation>. They are also deleted from synced calendars (iCloud, Google and others). For a repeating event only the chosen occurrence is deleted. Right after deleting you can undo with %@.</translation>
    </message>
    <message>
        <source>この予定を削除しますか？</source>
        <translation>Delete this event?</translation>
    </message>
    <message>
        <source>「%@」から「%@」を削除しますか？同期しているカレンダー（iCloud・Google など）からも削除されます。削除の直後なら %@ で元に戻せます（出席者のいる予定は、出席者は戻りません）。</source>
        <translation>From “%@”, delete “%@”? It is also deleted from synced calendars (iCloud, Google and others). Right after deleting you can undo with %@ (attendees of an event with attendees are not restored).</translation>
    </message>
    <message>
        <source>繰り返しの予定です。どこまで移動しますか？</source>
        <translation>This is a repeating event. Which events do you want to move?</translation>
    </message>
    <message>
        <source>この回だけ</source>
        <translation>Only This Event</translation>
    </message>
    <message>
        <source>これ以降すべて</source>
        <translation>All Future Events</translation>
    </message>
</context>
</TS>
