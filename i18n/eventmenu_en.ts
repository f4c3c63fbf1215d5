<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Plenna</name>
    <message>
        <source>（%@件）</source>
        <translation> (%@)</translation>
    </message>
    <message>
        <source>編集…</source>
        <translation>Edit…</translation>
    </message>
    <message>
        <source>開く…</source>
        <translation>Open…</translation>
    </message>
    <message>
        <source>コピー</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>テンプレートにする</source>
        <translation>Make Template</translation>
    </message>
    <message>
        <source>表示に戻す</source>
        <translation>Show Again</translation>
    </message>
    <message>
        <source>非表示</source>
        <translation>Hide</translation>
    </message>
    <message>
        <source>カット</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>複製</source>
        <translation>Duplicate</translation>
    </message>
    <message>
        <source>カレンダーを変更（繰り返しの予定は不可）</source>
        <translation>Change Calendar (not for repeating events)</translation>
    </message>
    <message>
        <source>カレンダーを変更</source>
        <translation>Change Calendar</translation>
    </message>
    <message>
        <source>削除…</source>
        <translation>Delete…</translation>
    </message>
    <message>
        <source>（%@件。繰り返し・書き込めない予定を除く）</source>
        <translation> (%@, without repeating and read-only events)</translation>
    </message>
    <message>
        <source>ほかのカレンダー</source>
        <translation>Other Calendars</translation>
    </message>
</context>
</TS>
