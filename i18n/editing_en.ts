<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Plenna</name>
    <message>
        <source>取り消しました</source>
        <translation>Undone</translation>
    </message>
    <message>
        <source>やり直しました</source>
        <translation>Redone</translation>
    </message>
    <message>
        <source>取り消せませんでした: %@</source>
        <translation>Could not undo: %@</translation>
    </message>
    <message>
        <source>やり直せませんでした: %@</source>
        <translation>Could not redo: %@</translation>
    </message>
    <message>
        <source>%@予定があります: %@</source>
        <translation>%@: %@</translation>
    </message>
    <message>
        <source>元に戻せなかった</source>
        <translation>Events that could not be undone</translation>
    </message>
    <message>
        <source>やり直せなかった</source>
        <translation>Events that could not be redone</translation>
    </message>
    <message>
        <source>追加した予定</source>
        <translation>the added event</translation>
    </message>
    <message>
        <source>%@を削除しました</source>
        <translation>Deleted %@</translation>
    </message>
    <message>
        <source>%@を復元しました%@</source>
        <translation>Restored %@%@</translation>
    </message>
    <message>
        <source>設定の読み込み</source>
        <translation>settings import</translation>
    </message>
    <message>
        <source>今のセットのファイルに問題があります: %@</source>
        <translation>The current sets file has a problem: %@</translation>
    </message>
    <message>
        <source>タスクを変更できませんでした: %@</source>
        <translation>Could not change the task: %@</translation>
    </message>
    <message>
        <source>ファイル</source>
        <translation>File</translation>
    </message>
    <message>
        <source>編集</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>取り消す</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>やり直す</source>
        <translation>Redo</translation>
    </message>
</context>
</TS>
