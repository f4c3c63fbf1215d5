<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Plenna</name>
    <message>
        <source>%@を使う準備</source>
        <translation>Getting %@ ready</translation>
    </message>
    <message>
        <source>予定にはカレンダー、タスクの列にはリマインダーの許可を使います。片方だけ許可しても、許可したほうは使えます。</source>
        <translation>Events use the calendar permission and the task column uses the reminders permission. If you allow only one, that one still works.</translation>
    </message>
    <message>
        <source>あとで許可するときは、「設定…」（%@）の「%@」のタブから同じことができます。</source>
        <translation>To allow later, do the same from the “%2$@” tab of Settings… (%1$@).</translation>
    </message>
    <message>
        <source>許可</source>
        <translation>Permissions</translation>
    </message>
    <message>
        <source>始める</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>あとで</source>
        <translation>Later</translation>
    </message>
    <message>
        <source>カレンダーに接続できません</source>
        <translation>Cannot reach the calendars</translation>
    </message>
    <message>
        <source>カレンダーのデータを保管するサービスに接続できませんでした。設定のオンラインアカウントでカレンダーのアカウントを確かめてから、「再試行」をクリックしてください。</source>
        <translation>The service that keeps the calendar data could not be reached. Check the calendar accounts in the online accounts of Settings, then click “Try Again”.</translation>
    </message>
    <message>
        <source>システムの確認を表示中…</source>
        <translation>Showing the system prompt…</translation>
    </message>
    <message>
        <source>システムの確認が出たら、許可してください。</source>
        <translation>When the system asks, allow it.</translation>
    </message>
    <message>
        <source>システムの確認が出ませんでした。設定で許可してください。</source>
        <translation>The system did not ask. Allow it in Settings.</translation>
    </message>
    <message>
        <source>いまは追加だけが許可されています。タスクを表示するには、フルアクセスが必要です。</source>
        <translation>Only adding is allowed now. Showing tasks needs full access.</translation>
    </message>
    <message>
        <source>いまは追加だけが許可されています。予定を表示するには、フルアクセスが必要です。</source>
        <translation>Only adding is allowed now. Showing events needs full access.</translation>
    </message>
    <message>
        <source>以前に許可しなかったため、設定で許可してください。</source>
        <translation>It was not allowed before, so allow it in Settings.</translation>
    </message>
    <message>
        <source>オンラインアカウントで、タスクを使うアカウントをオンにする</source>
        <translation>In Online Accounts, switch on the account that holds your tasks</translation>
    </message>
    <message>
        <source>オンラインアカウントで、カレンダーを使うアカウントをオンにする</source>
        <translation>In Online Accounts, switch on the account that holds your calendars</translation>
    </message>
    <message>
        <source>「設定を開く」をクリックする</source>
        <translation>Click “Open Settings”</translation>
    </message>
    <message>
        <source>このウインドウに戻る（自動で再確認します）</source>
        <translation>Come back to this window (it checks again by itself)</translation>
    </message>
    <message>
        <source>許可されています</source>
        <translation>Allowed</translation>
    </message>
    <message>
        <source>まだ許可されていません</source>
        <translation>Not allowed yet</translation>
    </message>
    <message>
        <source>許可されていません</source>
        <translation>Not allowed</translation>
    </message>
    <message>
        <source>追加だけ許可されています</source>
        <translation>Only adding is allowed</translation>
    </message>
    <message>
        <source>手順を見る…</source>
        <translation>Show the Steps…</translation>
    </message>
</context>
</TS>
