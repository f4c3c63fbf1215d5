<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Plenna</name>
    <message>
        <source>%@ 終日</source>
        <translation>%@ all day</translation>
    </message>
    <message>
        <source>%@〜%@ 終日</source>
        <translation>%@–%@ all day</translation>
    </message>
    <message>
        <source>「%@」という名前のカレンダーが%@つあります（%@）。設定の「一般」の「予定の追加先」で選択してください</source>
        <translation>There are %2$@ calendars named “%1$@” (%3$@). Choose one under “Add events to” in Settings › General</translation>
    </message>
    <message>
        <source>「%@」に追加しました%@: %@</source>
        <translation>Added to “%@”%@: %@</translation>
    </message>
    <message>
        <source>「/%@」に合う、書き込めるカレンダーがありません</source>
        <translation>No writable calendar matches “/%@”</translation>
    </message>
    <message>
        <source>「/%@」に合うカレンダーが%@つあります（%@）。カレンダーの名前をもう少し長く入力してください</source>
        <translation>%2$@ calendars match “/%1$@” (%3$@). Type more of the calendar’s name</translation>
    </message>
    <message>
        <source>タスク</source>
        <translation>Task</translation>
    </message>
    <message>
        <source>タスクのリスト</source>
        <translation>task list</translation>
    </message>
    <message>
        <source>追加先が決まっていません</source>
        <translation>No calendar to add to</translation>
    </message>
    <message>
        <source>（このセットでは表示されません）</source>
        <translation> (not shown in this set)</translation>
    </message>
    <message>
        <source>%@の予定をテキストでコピーしました</source>
        <translation>Copied the events of %@ as text</translation>
    </message>
    <message>
        <source>%@予定を選択してください</source>
        <translation>Select an event to %@</translation>
    </message>
    <message>
        <source>%@件の予定を「%@」に移動しました%@</source>
        <translation>Moved %@ events to “%@”%@</translation>
    </message>
    <message>
        <source>%@件の予定をカットしました（貼り付ける日を選んで Ctrl+V。いちばん早い予定がその日に入ります）</source>
        <translation>Cut %@ events (choose a day and press Ctrl+V; the earliest event goes on that day)</translation>
    </message>
    <message>
        <source>%@件の予定をコピーしました（貼り付ける日を選んで Ctrl+V。いちばん早い予定がその日に入ります）</source>
        <translation>Copied %@ events (choose a day and press Ctrl+V; the earliest event goes on that day)</translation>
    </message>
    <message>
        <source>%@件の予定を削除しました</source>
        <translation>Deleted %@ events</translation>
    </message>
    <message>
        <source>%@件の予定を移動しました%@</source>
        <translation>Moved %@ events%@</translation>
    </message>
    <message>
        <source>%@件の予定を複製しました</source>
        <translation>Duplicated %@ events</translation>
    </message>
    <message>
        <source>%@件の予定を貼り付けました</source>
        <translation>Pasted %@ events</translation>
    </message>
    <message>
        <source>%@件を削除しました。削除できなかったもの: %@</source>
        <translation>Deleted %@. Could not delete: %@</translation>
    </message>
    <message>
        <source>「%@」に追加しました%@: %@ %@</source>
        <translation>Added to “%@”%@: %@ %@</translation>
    </message>
    <message>
        <source>「%@」は書き込めないカレンダーなので、%@ことができません</source>
        <translation>“%@” is a read-only calendar, so you cannot %@ the event</translation>
    </message>
    <message>
        <source>「%@」は書き込めないカレンダーなので、カットできません</source>
        <translation>“%@” is a read-only calendar, so the event cannot be cut</translation>
    </message>
    <message>
        <source>「%@」は書き込めないカレンダーなので、削除できません</source>
        <translation>“%@” is a read-only calendar, so the event cannot be deleted</translation>
    </message>
    <message>
        <source>この先1年に、次の回はありません</source>
        <translation>No next occurrence within the coming year</translation>
    </message>
    <message>
        <source>この週の予定をテキストでコピーしました</source>
        <translation>Copied this week’s events as text</translation>
    </message>
    <message>
        <source>カットしました: %@（貼り付ける日を選んで Ctrl+V）</source>
        <translation>Cut: %@ (choose a day and press Ctrl+V)</translation>
    </message>
    <message>
        <source>カットする</source>
        <translation>cut</translation>
    </message>
    <message>
        <source>カレンダーを変更しました</source>
        <translation>Changed the calendar</translation>
    </message>
    <message>
        <source>コピーしました: %@（貼り付ける日を選んで Ctrl+V）</source>
        <translation>Copied: %@ (choose a day and press Ctrl+V)</translation>
    </message>
    <message>
        <source>予定なし</source>
        <translation>No events</translation>
    </message>
    <message>
        <source>保存できませんでした: %@</source>
        <translation>Could not save: %@</translation>
    </message>
    <message>
        <source>削除できませんでした: %@</source>
        <translation>Could not delete: %@</translation>
    </message>
    <message>
        <source>変更しました</source>
        <translation>Changed</translation>
    </message>
    <message>
        <source>新規予定</source>
        <translation>New Event</translation>
    </message>
    <message>
        <source>移動しました</source>
        <translation>Moved</translation>
    </message>
    <message>
        <source>移動する</source>
        <translation>move</translation>
    </message>
    <message>
        <source>繰り返しの予定を選択してください</source>
        <translation>Select a repeating event</translation>
    </message>
    <message>
        <source>複製しました: %@</source>
        <translation>Duplicated: %@</translation>
    </message>
    <message>
        <source>複製する</source>
        <translation>duplicate</translation>
    </message>
    <message>
        <source>貼り付けました: %@</source>
        <translation>Pasted: %@</translation>
    </message>
    <message>
        <source>追加先のカレンダーを選択してください</source>
        <translation>Choose a calendar to add to</translation>
    </message>
    <message>
        <source>過去1年に、前の回はありません</source>
        <translation>No previous occurrence within the past year</translation>
    </message>
    <message>
        <source>選んだ予定は、どれも書き込めないカレンダーにあるので削除できません</source>
        <translation>None of the selected events can be deleted: they are all in read-only calendars</translation>
    </message>
    <message>
        <source>長さを変更しました</source>
        <translation>Changed the length</translation>
    </message>
    <message>
        <source>長さを変更する</source>
        <translation>change the length of</translation>
    </message>
    <message>
        <source>（作成できなかったもの: %@）</source>
        <translation> (could not create: %@)</translation>
    </message>
    <message>
        <source>（書き込めない予定%@件は除きました）</source>
        <translation> (%@ read-only events left out)</translation>
    </message>
    <message>
        <source>（繰り返しの予定・書き込めない予定など%@件はそのまま）</source>
        <translation> (%@ repeating or read-only events left as they were)</translation>
    </message>
    <message>
        <source>（今日）</source>
        <translation> (today)</translation>
    </message>
    <message>
        <source>タスクを追加できませんでした</source>
        <translation>Could not add the task</translation>
    </message>
    <message>
        <source>（期限 %@）</source>
        <translation> (due %@)</translation>
    </message>
    <message>
        <source>タスクを「%@」に追加しました: %@%@</source>
        <translation>Added a task to “%@”: %@%@</translation>
    </message>
    <message>
        <source>タスクの追加先が決まっていません</source>
        <translation>No task list to add to</translation>
    </message>
    <message>
        <source>移動しましたが、変更は保存できませんでした: %@</source>
        <translation>Moved, but the changes could not be saved: %@</translation>
    </message>
    <message>
        <source>日付の形式が正しくありません</source>
        <translation>Not a date</translation>
    </message>
    <message>
        <source>return で%@へ</source>
        <translation>Press Return to go to %@</translation>
    </message>
</context>
</TS>
