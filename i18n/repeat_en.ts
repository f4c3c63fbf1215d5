<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Plenna</name>
    <message>
        <source>分前</source>
        <translation>minutes before</translation>
    </message>
    <message>
        <source>時間前</source>
        <translation>hours before</translation>
    </message>
    <message>
        <source>日前</source>
        <translation>days before</translation>
    </message>
    <message>
        <source>頻度</source>
        <translation>Frequency</translation>
    </message>
    <message>
        <source>%@ごと</source>
        <translation>%@</translation>
    </message>
    <message>
        <source>時刻</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>指定回数</source>
        <translation>After</translation>
    </message>
    <message>
        <source>日付で指定</source>
        <translation>On Date</translation>
    </message>
    <message>
        <source>回</source>
        <translation>times</translation>
    </message>
    <message>
        <source>まで</source>
        <translation>until</translation>
    </message>
</context>
</TS>
