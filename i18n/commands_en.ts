<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Plenna</name>
    <message>
        <source>%@ 終日</source>
        <translation>%@ all day</translation>
    </message>
    <message>
        <source>%@〜%@ 終日</source>
        <translation>%@–%@ all day</translation>
    </message>
    <message>
        <source>「%@」という名前のカレンダーが%@つあります（%@）。設定の「一般」の「予定の追加先」で選択してください</source>
        <translation>There are %2$@ calendars named “%1$@” (%3$@). Choose one under “Add events to” in Settings › General</translation>
    </message>
    <message>
        <source>「%@」に追加しました%@: %@</source>
        <translation>Added to “%@”%@: %@</translation>
    </message>
    <message>
        <source>「/%@」に合う、書き込めるカレンダーがありません</source>
        <translation>No writable calendar matches “/%@”</translation>
    </message>
    <message>
        <source>「/%@」に合うカレンダーが%@つあります（%@）。カレンダーの名前をもう少し長く入力してください</source>
        <translation>%2$@ calendars match “/%1$@” (%3$@). Type more of the calendar’s name</translation>
    </message>
    <message>
        <source>タスク</source>
        <translation>Task</translation>
    </message>
    <message>
        <source>タスクのリスト</source>
        <translation>task list</translation>
    </message>
    <message>
        <source>追加先が決まっていません</source>
        <translation>No calendar to add to</translation>
    </message>
    <message>
        <source>（このセットでは表示されません）</source>
        <translation> (not shown in this set)</translation>
    </message>
</context>
</TS>
