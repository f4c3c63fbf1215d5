<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Plenna</name>
    <message>
        <source>%@週</source>
        <translation>Week %@</translation>
    </message>
    <message>
        <source>週番号</source>
        <translation>Week number</translation>
    </message>
    <message>
        <source>この日を日表示で見る</source>
        <translation>Show this day in the day view</translation>
    </message>
    <message>
        <source>ダブルクリックで終日の予定を追加。横にドラッグで何日かにまたがる予定</source>
        <translation>Double-click to add an all-day event. Drag sideways for an event over several days</translation>
    </message>
    <message>
        <source>前へ（%@）</source>
        <translation>Previous (%@)</translation>
    </message>
    <message>
        <source>次へ（%@）</source>
        <translation>Next (%@)</translation>
    </message>
    <message>
        <source>%@で見る（%@）</source>
        <translation>View by %@ (%@)</translation>
    </message>
    <message>
        <source>いま %@ %@</source>
        <translation>Now %@ %@</translation>
    </message>
    <message>
        <source>カレンダーへのアクセスを確認中…</source>
        <translation>Checking calendar access…</translation>
    </message>
    <message>
        <source>カレンダーへのアクセスを許可してください</source>
        <translation>Please allow access to your calendars</translation>
    </message>
    <message>
        <source>カレンダーへのアクセスが許可されていません</source>
        <translation>Calendar access is not allowed</translation>
    </message>
    <message>
        <source>予定を表示するには、%@ にカレンダーへのフルアクセスが必要です。</source>
        <translation>To show your events, %@ needs full access to your calendars.</translation>
    </message>
    <message>
        <source>設定の「プライバシーとセキュリティ」 → 「カレンダー」で、%@ に「フルアクセス」を許可してください。</source>
        <translation>In Settings, under “Privacy &amp; Security” → “Calendars”, allow %@ “Full Access”.</translation>
    </message>
    <message>
        <source>許可する</source>
        <translation>Allow</translation>
    </message>
    <message>
        <source>設定を開く</source>
        <translation>Open Settings</translation>
    </message>
    <message>
        <source>再試行</source>
        <translation>Try Again</translation>
    </message>
    <message>
        <source>ドラッグで幅を変更</source>
        <translation>Drag to change the width</translation>
    </message>
</context>
</TS>
