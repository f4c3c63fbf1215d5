<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Plenna</name>
    <message>
        <source>カレンダーを開く</source>
        <translation>Open Calendar</translation>
    </message>
    <message>
        <source>カレンダーのウインドウを手前に表示（%@）</source>
        <translation>Bring the calendar window to the front (%@)</translation>
    </message>
    <message>
        <source>%@ のミニウインドウ（%@）</source>
        <translation>%@ mini window (%@)</translation>
    </message>
    <message>
        <source>「%@」は、ほかで使われていて登録できませんでした（設定の「一般」で別のキーを選択してください）</source>
        <translation>“%@” is used elsewhere and could not be registered (choose another key under General in Settings)</translation>
    </message>
</context>
</TS>
