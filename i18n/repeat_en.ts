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
</context>
</TS>
