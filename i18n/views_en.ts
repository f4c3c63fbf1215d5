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
    <message>
        <source>日付を入力（11/3、来週の金曜、2027/1/15）</source>
        <translation>Enter a date (11/3, next Friday, 2027/1/15)</translation>
    </message>
    <message>
        <source>来週</source>
        <translation>Next week</translation>
    </message>
    <message>
        <source>来月</source>
        <translation>Next month</translation>
    </message>
    <message>
        <source>3か月後</source>
        <translation>In 3 months</translation>
    </message>
    <message>
        <source>1年前</source>
        <translation>A year ago</translation>
    </message>
    <message>
        <source>前の年</source>
        <translation>Previous Year</translation>
    </message>
    <message>
        <source>次の年</source>
        <translation>Next Year</translation>
    </message>
    <message>
        <source>入力欄が空のときは ←→↑↓ で日を選んで return</source>
        <translation>With the field empty, pick a day with ←→↑↓ and press return</translation>
    </message>
</context>
</TS>
