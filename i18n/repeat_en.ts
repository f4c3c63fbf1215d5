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
    <message>
        <source>デフォルト</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>公開</source>
        <translation>Public</translation>
    </message>
    <message>
        <source>非公開</source>
        <translation>Private</translation>
    </message>
    <message>
        <source>参加</source>
        <translation>Accepted</translation>
    </message>
    <message>
        <source>不参加</source>
        <translation>Declined</translation>
    </message>
    <message>
        <source>未定</source>
        <translation>Maybe</translation>
    </message>
    <message>
        <source>未回答</source>
        <translation>No reply</translation>
    </message>
    <message>
        <source>出席者の「%@」は、メールアドレスの形式が正しくありません</source>
        <translation>The attendee “%@” is not a valid email address</translation>
    </message>
    <message>
        <source>Google で「%@」のカレンダーが見つかりませんでした（共有が解除されたか、まだ同期されていない可能性があります）</source>
        <translation>The calendar “%@” was not found on Google (it may have been unshared or not synced yet)</translation>
    </message>
    <message>
        <source>Google からエラーが返りました（%@）: %@</source>
        <translation>Google returned an error (%@): %@</translation>
    </message>
    <message>
        <source>Google カレンダーへのアクセスが許可されていません。設定の「アカウント」で「再連携」をクリックしてください</source>
        <translation>Access to Google Calendar is not allowed. Click “Reconnect” under Accounts in Settings</translation>
    </message>
    <message>
        <source>Google 側でこの予定が見つかりません（同期がまだかもしれません。少し待ってから、もう一度開いてください）</source>
        <translation>This event was not found on Google (it may not have synced yet; wait a moment and open it again)</translation>
    </message>
    <message>
        <source>佐藤</source>
        <translation>Sato</translation>
    </message>
    <message>
        <source>見積書.pdf</source>
        <translation>Quote.pdf</translation>
    </message>
    <message>
        <source>見積書_v2.pdf</source>
        <translation>Quote_v2.pdf</translation>
    </message>
    <message>
        <source>当日の資料.pptx</source>
        <translation>Handout.pptx</translation>
    </message>
    <message>
        <source>株式会社ミナト 打ち合わせ</source>
        <translation>Meeting with Minato Inc.</translation>
    </message>
    <message>
        <source>Google Meet のリンクを付ける</source>
        <translation>Add a Google Meet link</translation>
    </message>
    <message>
        <source>Google の項目を変更すると、繰り返しのすべての回が変更されます</source>
        <translation>Changing the Google items changes every occurrence of the series</translation>
    </message>
    <message>
        <source>return でも追加できます</source>
        <translation>Return adds it too</translation>
    </message>
    <message>
        <source>この出席者はすでに追加されています</source>
        <translation>This attendee has already been added</translation>
    </message>
    <message>
        <source>予定から削除（ドライブのファイルは残ります）</source>
        <translation>Remove from the event (the file stays in Drive)</translation>
    </message>
    <message>
        <source>保存するときにアップロードします</source>
        <translation>Uploaded when you save</translation>
    </message>
    <message>
        <source>保存するとリンクができます</source>
        <translation>The link is made when you save</translation>
    </message>
    <message>
        <source>公開設定</source>
        <translation>Visibility</translation>
    </message>
    <message>
        <source>出席者</source>
        <translation>Attendees</translation>
    </message>
    <message>
        <source>出席者から削除</source>
        <translation>Remove attendee</translation>
    </message>
    <message>
        <source>名前かメールアドレスを入力</source>
        <translation>Enter a name or email address</translation>
    </message>
    <message>
        <source>添付</source>
        <translation>Attachments</translation>
    </message>
    <message>
        <source>添付する</source>
        <translation>Attach</translation>
    </message>
    <message>
        <source>添付ファイルを追加…</source>
        <translation>Add Attachment…</translation>
    </message>
    <message>
        <source>追加 ⏎</source>
        <translation>Add ⏎</translation>
    </message>
    <message>
        <source>公開設定・出席者・Google Meet・添付ファイルは、設定の「アカウント」で Google と再連携すると使えます</source>
        <translation>Visibility, attendees, Google Meet and attachments are available after you reconnect Google under Accounts in Settings</translation>
    </message>
</context>
</TS>
