<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Plenna</name>
    <message>
        <source>セットを保存できませんでした: %@</source>
        <translation>Could not save the sets: %@</translation>
    </message>
    <message>
        <source>Fantastical のカレンダーセットを、セットとして読み込めます（設定の「カレンダーとリスト」 → 「Fantastical から読み込む…」）</source>
        <translation>Your Fantastical calendar sets can be imported as sets (Settings › “Calendars and Lists” › “Import from Fantastical…”)</translation>
    </message>
</context>
</TS>
