<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Plenna</name>
    <message>
        <source>日時</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>タイトル</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>場所</source>
        <translation>Location</translation>
    </message>
    <message>
        <source>例: 明日15時 打ち合わせ @仙台 /仕事。時刻を書かなければ終日、日付を書かなければ今日。先頭に「タスク」と書くとタスクとして追加します</source>
        <translation>Example: tomorrow 3pm meeting @Sendai /Work. Without a time the event lasts all day; without a date it is today. Start with "task" to add a task</translation>
    </message>
    <message>
        <source>1行で追加（%@）</source>
        <translation>Add in one line (%@)</translation>
    </message>
    <message>
        <source>1行で追加</source>
        <translation>Add in One Line</translation>
    </message>
    <message>
        <source>期限</source>
        <translation>Due</translation>
    </message>
    <message>
        <source>%@まで</source>
        <translation>due %@</translation>
    </message>
    <message>
        <source>再読み込み</source>
        <translation>Reload</translation>
    </message>
    <message>
        <source>このセットにはタスクのリストが入っていません。左下のセットのメニュー → 「表示するカレンダー…」で選択できます</source>
        <translation>This set holds no task list. Choose some in the set menu at the bottom left → "Shown Calendars…"</translation>
    </message>
    <message>
        <source>未完了のタスクはありません</source>
        <translation>No open tasks</translation>
    </message>
    <message>
        <source>完了にする</source>
        <translation>Mark as Done</translation>
    </message>
    <message>
        <source>来週の月曜（%@）</source>
        <translation>Next Monday (%@)</translation>
    </message>
    <message>
        <source>期限なし</source>
        <translation>No Due Date</translation>
    </message>
    <message>
        <source>%@件を完了にする</source>
        <translation>Mark %@ as Done</translation>
    </message>
    <message>
        <source>%@件を削除…</source>
        <translation>Delete %@…</translation>
    </message>
    <message>
        <source>%@（いま）</source>
        <translation>%@ (current)</translation>
    </message>
    <message>
        <source>「%@」を削除しますか？</source>
        <translation>Delete “%@”?</translation>
    </message>
    <message>
        <source>%@件のタスクを削除しますか？</source>
        <translation>Delete %@ tasks?</translation>
    </message>
    <message>
        <source>%@ で元に戻せます（タイトル・メモ・期限だけを作り直します）</source>
        <translation>%@ undoes this (only the title, notes and due date are made again)</translation>
    </message>
</context>
</TS>
