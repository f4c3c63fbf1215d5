<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Plenna</name>
    <message>
        <source>（名称未設定）</source>
        <translation>(Untitled)</translation>
    </message>
    <message>
        <source>連絡先</source>
        <translation>Contacts</translation>
    </message>
    <message>
        <source>予定を表示し、予定を追加・編集します。</source>
        <translation>Shows your events and lets you add and edit them.</translation>
    </message>
    <message>
        <source>タスクの列に、リマインダーを表示し、追加・完了します。</source>
        <translation>Shows your reminders in the task column and lets you add and complete them.</translation>
    </message>
    <message>
        <source>予定に出席者を追加するとき、名前とメールアドレスの候補を表示します。</source>
        <translation>Suggests names and email addresses when you add attendees to an event.</translation>
    </message>
    <message>
        <source>一覧の「%@」で、フルアクセスを許可する</source>
        <translation>Allow full access for “%@” in the list</translation>
    </message>
    <message>
        <source>一覧の「%@」をオンにする</source>
        <translation>Turn on “%@” in the list</translation>
    </message>
    <message>
        <source>開始日時がない予定は保存できません</source>
        <translation>An event without a start cannot be saved</translation>
    </message>
</context>
<context>
    <name>heading</name>
    <message>
        <source>カレンダー</source>
        <translation>Calendars</translation>
    </message>
</context>
</TS>
