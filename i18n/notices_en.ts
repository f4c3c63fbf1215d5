<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Plenna</name>
    <message>
        <source>%@ に追加されました</source>
        <translation>Added to %@</translation>
    </message>
    <message>
        <source>%@ から削除されました</source>
        <translation>Deleted from %@</translation>
    </message>
    <message>
        <source>%@ で日時が変更されました</source>
        <translation>Rescheduled in %@</translation>
    </message>
    <message>
        <source>%@ でタイトルが変更されました（変更前: 「%@」）</source>
        <translation>Renamed in %@ (was “%@”)</translation>
    </message>
    <message>
        <source>ほかで変わった予定（%@件）</source>
        <translation>Changed elsewhere (%@)</translation>
    </message>
    <message>
        <source>通知</source>
        <translation>Notices</translation>
    </message>
    <message>
        <source>変更した人は表示できません</source>
        <translation>Who made a change cannot be shown</translation>
    </message>
    <message>
        <source>この日を開く</source>
        <translation>Open this day</translation>
    </message>
    <message>
        <source>検索（Ctrl+F）</source>
        <translation>Search (Ctrl+F)</translation>
    </message>
    <message>
        <source>検索を閉じる</source>
        <translation>Close search</translation>
    </message>
    <message>
        <source>タイトル・場所・メモから検索します（1年前〜2年後、すべてのカレンダー）</source>
        <translation>Searches titles, places and notes (one year back to two years ahead, every calendar)</translation>
    </message>
    <message>
        <source>結果なし</source>
        <translation>No results</translation>
    </message>
    <message>
        <source>件以上</source>
        <translation>+ results</translation>
    </message>
    <message>
        <source>件</source>
        <translation> results</translation>
    </message>
    <message>
        <source>検索</source>
        <translation>Search</translation>
    </message>
</context>
</TS>
