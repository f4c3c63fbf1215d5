<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Plenna</name>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>予定を追加</source>
        <translation>Add Event</translation>
    </message>
    <message>
        <source>この予定を削除</source>
        <translation>Delete Event</translation>
    </message>
    <message>
        <source>これ以降すべてを変更</source>
        <translation>Change All Future Events</translation>
    </message>
    <message>
        <source>繰り返し</source>
        <translation>Repeat</translation>
    </message>
    <message>
        <source>開始</source>
        <translation>Starts</translation>
    </message>
    <message>
        <source>終了</source>
        <translation>Ends</translation>
    </message>
    <message>
        <source>変更…</source>
        <translation>Change…</translation>
    </message>
    <message>
        <source>予定あり</source>
        <translation>Busy</translation>
    </message>
    <message>
        <source>空き</source>
        <translation>Free</translation>
    </message>
    <message>
        <source>状況表示</source>
        <translation>Show As</translation>
    </message>
    <message>
        <source>開く</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>タイトルを追加</source>
        <translation>Add Title</translation>
    </message>
    <message>
        <source>場所を追加</source>
        <translation>Add Location</translation>
    </message>
    <message>
        <source>URL を追加</source>
        <translation>Add URL</translation>
    </message>
    <message>
        <source>メモを追加</source>
        <translation>Add Notes</translation>
    </message>
    <message>
        <source>繰り返し終了</source>
        <translation>End Repeat</translation>
    </message>
    <message>
        <source>開く（%@）</source>
        <translation>Open (%@)</translation>
    </message>
    <message>
        <source>メモの中の URL を選んで開く</source>
        <translation>Choose a link in the notes to open</translation>
    </message>
    <message>
        <source>書き込めないカレンダーの予定なので、編集できません。</source>
        <translation>This event is in a calendar that can’t be written to, so it can’t be edited.</translation>
    </message>
    <message>
        <source>繰り返しの予定は、カレンダーを変更できません</source>
        <translation>The calendar of a repeating event can’t be changed</translation>
    </message>
    <message>
        <source>繰り返しの予定です。どこまで変更しますか？</source>
        <translation>This is a repeating event. Which events do you want to change?</translation>
    </message>
    <message>
        <source>繰り返しを変更すると、これ以降のすべての回が変更されます。</source>
        <translation>Changing the repeat changes all future events.</translation>
    </message>
    <message>
        <source>同期しているカレンダー（iCloud・Google など）からも削除されます。削除の直後なら %@ で元に戻せます（出席者のいる予定は、出席者は戻りません）。</source>
        <translation>It is also deleted from synced calendars (iCloud, Google and others). Right after deleting, %@ brings it back (attendees of an event with attendees are not restored).</translation>
    </message>
</context>
<context>
    <name>editor</name>
    <message>
        <source>カレンダー</source>
        <translation>Calendar</translation>
    </message>
    <message>
        <source>通知</source>
        <translation>Alert</translation>
    </message>
</context>
</TS>
