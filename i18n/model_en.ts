<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Plenna</name>
    <message>
        <source>なし</source>
        <translation>None</translation>
    </message>
</context>
</TS>
