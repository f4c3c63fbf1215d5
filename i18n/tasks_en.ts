<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Plenna</name>
    <message>
        <source>読み込み中…</source>
        <translation>Loading…</translation>
    </message>
    <message>
        <source>リマインダーへのアクセスが許可されていません。設定の「プライバシーとセキュリティ」 → 「リマインダー」で許可してください</source>
        <translation>Access to reminders is not allowed. Allow it in Settings under Privacy &amp; Security → Reminders</translation>
    </message>
    <message>
        <source>リマインダーが見つかりません（ほかで削除された可能性があります）</source>
        <translation>The reminder was not found (it may have been deleted elsewhere)</translation>
    </message>
    <message>
        <source>リマインダーのリストが見つかりません</source>
        <translation>The reminder list was not found</translation>
    </message>
    <message>
        <source>マイタスク</source>
        <translation>My Tasks</translation>
    </message>
    <message>
        <source>見積書を送る</source>
        <translation>Send the quote</translation>
    </message>
    <message>
        <source>請求書の確認</source>
        <translation>Check the invoice</translation>
    </message>
    <message>
        <source>スライドの差し替え</source>
        <translation>Replace the slides</translation>
    </message>
    <message>
        <source>p12 と p18</source>
        <translation>p12 and p18</translation>
    </message>
    <message>
        <source>北村商事</source>
        <translation>Kitamura Trading</translation>
    </message>
    <message>
        <source>報告書を提出</source>
        <translation>Hand in the report</translation>
    </message>
    <message>
        <source>買い物</source>
        <translation>Shopping</translation>
    </message>
    <message>
        <source>%@ を%@に</source>
        <translation>%@ back to %@</translation>
    </message>
    <message>
        <source>未完了</source>
        <translation>not completed</translation>
    </message>
    <message>
        <source>%@ の変更</source>
        <translation>changes to %@</translation>
    </message>
    <message>
        <source>%@ を「%@」へ</source>
        <translation>%@ to “%@”</translation>
    </message>
    <message>
        <source>%@ の削除</source>
        <translation>deleting %@</translation>
    </message>
    <message>
        <source>追加できませんでした: %@</source>
        <translation>Could not add: %@</translation>
    </message>
    <message>
        <source>「%@」に追加しました: %@</source>
        <translation>Added to “%@”: %@</translation>
    </message>
    <message>
        <source>元に戻せませんでした: %@</source>
        <translation>Could not undo: %@</translation>
    </message>
    <message>
        <source>追加を取り消しました</source>
        <translation>Undid the add</translation>
    </message>
    <message>
        <source>完了にしました: %@</source>
        <translation>Completed: %@</translation>
    </message>
    <message>
        <source>期限を%@にしました: %@</source>
        <translation>Due %@: %@</translation>
    </message>
    <message>
        <source>期限をなくしました: %@</source>
        <translation>Removed the due date: %@</translation>
    </message>
    <message>
        <source>削除しました: %@</source>
        <translation>Deleted: %@</translation>
    </message>
    <message>
        <source>「%@」へ移動しました: %@</source>
        <translation>Moved to “%@”: %@</translation>
    </message>
    <message>
        <source>%@件を完了にしました</source>
        <translation>Completed %@ tasks</translation>
    </message>
    <message>
        <source>%@件の期限を%@にしました</source>
        <translation>Set %@ tasks due %@</translation>
    </message>
    <message>
        <source>%@件の期限をなくしました</source>
        <translation>Removed the due date of %@ tasks</translation>
    </message>
    <message>
        <source>%@件を削除しました</source>
        <translation>Deleted %@ tasks</translation>
    </message>
    <message>
        <source>%@件を「%@」へ移動しました</source>
        <translation>Moved %@ tasks to “%@”</translation>
    </message>
    <message>
        <source>変更しました: %@</source>
        <translation>Changed: %@</translation>
    </message>
    <message>
        <source>%@件を変更しました。「%@」は変更できませんでした: %@</source>
        <translation>Changed %@ tasks. Could not change “%@”: %@</translation>
    </message>
    <message>
        <source>「%@」は書き込めないリストです</source>
        <translation>“%@” is a list that cannot be written</translation>
    </message>
    <message>
        <source>タスク: %@</source>
        <translation>Task: %@</translation>
    </message>
    <message>
        <source>タスク: %@（期限 %@）</source>
        <translation>Task: %@ (due %@)</translation>
    </message>
</context>
<context>
    <name>task state</name>
    <message>
        <source>完了</source>
        <translation>completed</translation>
    </message>
</context>
<context>
    <name>Plenna</name>
    <message>
        <source>タスクを追加</source>
        <translation>Add Task</translation>
    </message>
    <message>
        <source>例: 見積書を送る</source>
        <translation>e.g. Send the quote</translation>
    </message>
    <message>
        <source>時刻</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>メモ</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>日付を選択</source>
        <translation>Choose a date</translation>
    </message>
    <message>
        <source>時刻あり</source>
        <translation>With time</translation>
    </message>
    <message>
        <source>追加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>期限あり</source>
        <translation>Due date</translation>
    </message>
    <message>
        <source>期限超過</source>
        <translation>Overdue</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>日付を選択…</source>
        <translation>Choose a Date…</translation>
    </message>
</context>
</TS>
