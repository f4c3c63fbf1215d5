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
</context>
</TS>
