<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Plenna</name>
    <message>
        <source>この日を日表示で見る</source>
        <translation>Show this day in the day view</translation>
    </message>
    <message>
        <source>クリックすると、この日の予定をすべて表示</source>
        <translation>Click to show every event of this day</translation>
    </message>
</context>
</TS>
