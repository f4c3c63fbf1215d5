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
    <message>
        <source>カレンダー</source>
        <translation>calendar</translation>
    </message>
    <message>
        <source>%@件の予定</source>
        <translation>%@ events</translation>
    </message>
    <message>
        <source>表示に戻しました: %@</source>
        <translation>Shown again: %@</translation>
    </message>
    <message>
        <source>非表示にしました: %@（カレンダーからは削除していません。「表示」 → 「非表示の予定も表示」（Ctrl+Shift+H）で表示できます）</source>
        <translation>Hidden: %@ (not deleted from the calendar; “View” › “Show Hidden Events” (Ctrl+Shift+H) shows it)</translation>
    </message>
    <message>
        <source>非表示の予定も薄く表示しています（右クリック → 「表示に戻す」で解除できます）</source>
        <translation>Hidden events are shown faded (right-click › “Show Again” to unhide one)</translation>
    </message>
    <message>
        <source>非表示の予定はありません</source>
        <translation>There are no hidden events</translation>
    </message>
    <message>
        <source>非表示の予定を表示しないようにしました</source>
        <translation>Hidden events are no longer shown</translation>
    </message>
    <message>
        <source>このテンプレートはすでに登録されています: %@（%@）</source>
        <translation>This template already exists: %@ (%@)</translation>
    </message>
    <message>
        <source>テンプレートにできませんでした: %@</source>
        <translation>Could not make a template: %@</translation>
    </message>
    <message>
        <source>テンプレートにしました: %@（%@）。「ファイル」 → 「テンプレートから新規」%@で使えます</source>
        <translation>Made a template: %@ (%@). Use it with “File” › “New from Template”%@</translation>
    </message>
    <message>
        <source>events %@ %@件</source>
        <translation>events %@ %@</translation>
    </message>
    <message>
        <source>events year（裏） %@件</source>
        <translation>events year (background) %@</translation>
    </message>
</context>
</TS>
