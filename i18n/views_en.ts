<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Plenna</name>
    <message>
        <source>タスク: </source>
        <translation>Task: </translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>ほか%@件</source>
        <translation>%@ more</translation>
    </message>
    <message>
        <source>%@件</source>
        <translation>%@ items</translation>
    </message>
    <message>
        <source>前日から</source>
        <translation>From previous day</translation>
    </message>
    <message>
        <source>翌日へ</source>
        <translation>Into next day</translation>
    </message>
    <message>
        <source>、予定なし</source>
        <translation>, no events</translation>
    </message>
    <message>
        <source>、予定%@件</source>
        <translation>, %@ events</translation>
    </message>
    <message>
        <source>（ダブルクリックで日表示）</source>
        <translation> (double-click to show the day)</translation>
    </message>
    <message>
        <source>追加先</source>
        <translation>Target</translation>
    </message>
    <message>
        <source>1行入力・タスクの追加はここに入ります</source>
        <translation>Items from the one-line input and new tasks go here</translation>
    </message>
</context>
</TS>
