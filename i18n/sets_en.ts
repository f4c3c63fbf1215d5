<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Plenna</name>
    <message>
        <source>セットを追加</source>
        <translation>Add Set</translation>
    </message>
    <message>
        <source>今見えているカレンダーが入った状態で作ります</source>
        <translation>Starts with the calendars that are shown now</translation>
    </message>
    <message>
        <source>まだセットはありません</source>
        <translation>No sets yet</translation>
    </message>
    <message>
        <source>左下の「セットを追加」で作るか、Fantastical のカレンダーセットを読み込めます。</source>
        <translation>Make one with “Add Set” at the bottom left, or read the calendar sets of Fantastical.</translation>
    </message>
    <message>
        <source>名前</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>例: 仕事</source>
        <translation>e.g. Work</translation>
    </message>
    <message>
        <source>このセットを削除</source>
        <translation>Delete This Set</translation>
    </message>
    <message>
        <source>カレンダーと予定は削除されません。セットの組み合わせだけが削除されます。</source>
        <translation>Calendars and events are not deleted. Only the combination in the set is removed.</translation>
    </message>
    <message>
        <source>「%@」に入れるカレンダー</source>
        <translation>Calendars in “%@”</translation>
    </message>
    <message>
        <source>「%@」に入れるタスクのリスト（%@）</source>
        <translation>Task lists in “%@” (%@)</translation>
    </message>
    <message>
        <source>全体のデフォルト（%@）</source>
        <translation>Overall default (%@)</translation>
    </message>
    <message>
        <source>未設定</source>
        <translation>not set</translation>
    </message>
    <message>
        <source>このコンピュータにないカレンダーが%@件入っています（ほかのコンピュータのもの。削除せずに残します）: </source>
        <translation>The set holds %@ calendars that are not on this computer (from other computers; they are kept): </translation>
    </message>
    <message>
        <source>「%@」の色</source>
        <translation>Colour of “%@”</translation>
    </message>
    <message>
        <source>このアプリの中だけの色です。Google・iCloud のカレンダーの色は変わりません。</source>
        <translation>This colour is used in this app only. The colour of the Google or iCloud calendar does not change.</translation>
    </message>
    <message>
        <source>元の色にリセット</source>
        <translation>Reset to the original colour</translation>
    </message>
    <message>
        <source>元の色（色の雰囲気のプリセットが適用されます）</source>
        <translation>Original colour (the colour mood preset applies)</translation>
    </message>
    <message>
        <source>Fantastical から読み込む</source>
        <translation>Import from Fantastical</translation>
    </message>
    <message>
        <source>Fantastical から読み込む…</source>
        <translation>Import from Fantastical…</translation>
    </message>
    <message>
        <source>Fantastical のカレンダーセットを、セットとして読み込みます</source>
        <translation>Reads the calendar sets of Fantastical as sets</translation>
    </message>
    <message>
        <source>Fantastical のカレンダーセットを、セットとして読み込みます。カレンダーは名前で、このコンピュータのカレンダーと照らし合わせます。タスクのリストは読み込みません。</source>
        <translation>Reads the calendar sets of Fantastical as sets. Calendars are matched to the calendars of this computer by name. Task lists are not imported.</translation>
    </message>
    <message>
        <source>読み込む</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>カレンダー %@</source>
        <translation>Calendars %@</translation>
    </message>
    <message>
        <source>同じ名前のセットがあります</source>
        <translation>A set with this name exists</translation>
    </message>
    <message>
        <source>セットに入れられないカレンダー: %@</source>
        <translation>Calendars that cannot go into the set: %@</translation>
    </message>
    <message>
        <source>このファイルを読めるように、ファイルの権限を確認してください: %@</source>
        <translation>Check the file's permissions so that it can be read: %@</translation>
    </message>
    <message>
        <source>Fantastical の設定を読み込めませんでした: %@</source>
        <translation>Could not read the Fantastical settings: %@</translation>
    </message>
    <message>
        <source>Fantastical が見つかりません</source>
        <translation>Fantastical was not found</translation>
    </message>
    <message>
        <source>Fantastical のデータへのアクセスが許可されていません</source>
        <translation>Access to the Fantastical data is not allowed</translation>
    </message>
    <message>
        <source>Fantastical にカレンダーセットがありません</source>
        <translation>Fantastical has no calendar sets</translation>
    </message>
    <message>
        <source>ファイルが大きすぎます（%@ MiB まで）</source>
        <translation>the file is too large (up to %@ MiB)</translation>
    </message>
    <message>
        <source>形式が正しくありません</source>
        <translation>the format is not valid</translation>
    </message>
    <message>
        <source>%@（%@つある）</source>
        <translation>%@ (%@ found)</translation>
    </message>
    <message>
        <source>Fantastical からセットを%@つ読み込みました</source>
        <translation>Imported %@ sets from Fantastical</translation>
    </message>
    <message>
        <source>別の名前で追加</source>
        <translation>Add Under Another Name</translation>
    </message>
    <message>
        <source>読み込まない</source>
        <translation>Don't Import</translation>
    </message>
    <message>
        <source>テンプレートを編集</source>
        <translation>Edit Template</translation>
    </message>
    <message>
        <source>長さ</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>デフォルトのカレンダー</source>
        <translation>Default calendar</translation>
    </message>
    <message>
        <source>テンプレート</source>
        <translation>Templates</translation>
    </message>
    <message>
        <source>まだテンプレートはありません</source>
        <translation>No templates yet</translation>
    </message>
    <message>
        <source>このテンプレートのタイトル・時刻・場所・カレンダーを編集</source>
        <translation>Edit this template's title, time, place and calendar</translation>
    </message>
    <message>
        <source>このテンプレートを削除（追加済みの予定は削除されません）</source>
        <translation>Delete this template (events already made from it stay)</translation>
    </message>
    <message>
        <source>よく使う予定のテンプレートです。予定を右クリックして「テンプレートにする」で追加し、「ファイル」 → 「テンプレートから新規」（Ctrl+Alt+1〜9）で使います。</source>
        <translation>Templates of events you use often. Add one by right-clicking an event and choosing “Make Template”; use it with File → New from Template (Ctrl+Alt+1–9).</translation>
    </message>
</context>
</TS>
