<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Plenna</name>
    <message>
        <source>なし</source>
        <translation>None</translation>
    </message>
    <message>
        <source>元の色</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>落ち着いた</source>
        <translation>Calm</translation>
    </message>
    <message>
        <source>くっきり</source>
        <translation>Vivid</translation>
    </message>
    <message>
        <source>パステル</source>
        <translation>Pastel</translation>
    </message>
    <message>
        <source>トマト</source>
        <translation>Tomato</translation>
    </message>
    <message>
        <source>フラミンゴ</source>
        <translation>Flamingo</translation>
    </message>
    <message>
        <source>ミカン</source>
        <translation>Tangerine</translation>
    </message>
    <message>
        <source>バナナ</source>
        <translation>Banana</translation>
    </message>
    <message>
        <source>セージ</source>
        <translation>Sage</translation>
    </message>
    <message>
        <source>バジル</source>
        <translation>Basil</translation>
    </message>
    <message>
        <source>ピーコック</source>
        <translation>Peacock</translation>
    </message>
    <message>
        <source>ブルーベリー</source>
        <translation>Blueberry</translation>
    </message>
    <message>
        <source>ラベンダー</source>
        <translation>Lavender</translation>
    </message>
    <message>
        <source>ブドウ</source>
        <translation>Grape</translation>
    </message>
    <message>
        <source>グラファイト</source>
        <translation>Graphite</translation>
    </message>
    <message>
        <source>ココア</source>
        <translation>Cocoa</translation>
    </message>
    <message>
        <source>チェリー</source>
        <translation>Cherry</translation>
    </message>
    <message>
        <source>アボカド</source>
        <translation>Avocado</translation>
    </message>
    <message>
        <source>ユーカリ</source>
        <translation>Eucalyptus</translation>
    </message>
    <message>
        <source>コバルト</source>
        <translation>Cobalt</translation>
    </message>
    <message>
        <source>リマインダー</source>
        <translation>Reminders</translation>
    </message>
    <message>
        <source>タスクを追加するには、リマインダーへのアクセスを許可してください（設定 → 「プライバシーとセキュリティ」 → 「リマインダー」）</source>
        <translation>To add tasks, allow access to Reminders (Settings → “Privacy &amp; Security” → “Reminders”)</translation>
    </message>
    <message>
        <source>設定はこのコンピュータの中に保存します。ほかのコンピュータへは「設定を書き出す…」と「設定を読み込む…」で移せます</source>
        <translation>Settings are kept on this computer. To move them to another computer, use “Export Settings…” and “Import Settings…”</translation>
    </message>
    <message>
        <source>セットのファイルが0バイトです。壊れている可能性があるので、上書きしないように保存しません</source>
        <translation>The sets file is 0 bytes long. It may be damaged, so nothing is saved over it</translation>
    </message>
    <message>
        <source>リマインダーへのアクセスを許可すると選べます</source>
        <translation>Available once access to Reminders is allowed</translation>
    </message>
    <message>
        <source>リマインダーを読み込めていません</source>
        <translation>Reminders could not be loaded</translation>
    </message>
    <message>
        <source>（設定の「許可」）</source>
        <translation>(“Permissions” in Settings)</translation>
    </message>
    <message>
        <source>リマインダーへのアクセスがまだ許可されていません。設定の「許可」で「許可する」をクリックしてください</source>
        <translation>Access to Reminders has not been allowed yet. Click “Allow” under “Permissions” in Settings</translation>
    </message>
    <message>
        <source>デフォルトの%@が決まっていません（左下の「設定」から選択してください）</source>
        <translation>No default %@ is set (choose one under “Settings” at the bottom left)</translation>
    </message>
    <message>
        <source>デフォルトの%@「%@」は書き込めません</source>
        <translation>The default %@ “%@” cannot be written to</translation>
    </message>
    <message>
        <source>デフォルトの%@「%@」がこのコンピュータで見つかりません</source>
        <translation>The default %@ “%@” was not found on this computer</translation>
    </message>
    <message>
        <source>「%@」という%@が%@つあり、どれにするか決められません</source>
        <translation>There are %3$@ %2$@s named “%1$@”, so none can be chosen</translation>
    </message>
    <message>
        <source>%@日%@</source>
        <translation>%@ day(s) %@</translation>
    </message>
    <message>
        <source>%@時間%@</source>
        <translation>%@ hour(s) %@</translation>
    </message>
    <message>
        <source>%@分%@</source>
        <translation>%@ min %@</translation>
    </message>
    <message>
        <source>前</source>
        <translation>before</translation>
    </message>
    <message>
        <source>後</source>
        <translation>after</translation>
    </message>
    <message>
        <source>5分前</source>
        <translation>5 minutes before</translation>
    </message>
    <message>
        <source>10分前</source>
        <translation>10 minutes before</translation>
    </message>
    <message>
        <source>15分前</source>
        <translation>15 minutes before</translation>
    </message>
    <message>
        <source>30分前</source>
        <translation>30 minutes before</translation>
    </message>
    <message>
        <source>1時間前</source>
        <translation>1 hour before</translation>
    </message>
    <message>
        <source>1日前</source>
        <translation>1 day before</translation>
    </message>
    <message>
        <source>予定の時刻</source>
        <translation>At time of event</translation>
    </message>
    <message>
        <source>当日 9:00</source>
        <translation>On the day at 9:00</translation>
    </message>
    <message>
        <source>前日 9:00</source>
        <translation>The day before at 9:00</translation>
    </message>
    <message>
        <source>2日前 9:00</source>
        <translation>2 days before at 9:00</translation>
    </message>
    <message>
        <source>当日 %@</source>
        <translation>On the day at %@</translation>
    </message>
    <message>
        <source>前日 %@</source>
        <translation>The day before at %@</translation>
    </message>
    <message>
        <source>%@日前 %@</source>
        <translation>%@ days before at %@</translation>
    </message>
    <message>
        <source>%@日後 %@</source>
        <translation>%@ days after at %@</translation>
    </message>
    <message>
        <source>そのまま（細かい設定）</source>
        <translation>Keep as is (detailed settings)</translation>
    </message>
    <message>
        <source>出席者・招待は戻りません</source>
        <translation>Attendees and invitations are not restored</translation>
    </message>
    <message>
        <source>繰り返しの外の、1回だけの予定として復元しました</source>
        <translation>Restored as a one-time event outside the series</translation>
    </message>
    <message>
        <source>%@ %@ごと</source>
        <translation>Every %@ %@</translation>
    </message>
    <message>
        <source>カスタム…</source>
        <translation>Custom…</translation>
    </message>
    <message>
        <source>隔週</source>
        <translation>Every 2 weeks</translation>
    </message>
    <message>
        <source>毎日</source>
        <translation>Daily</translation>
    </message>
    <message>
        <source>毎週</source>
        <translation>Weekly</translation>
    </message>
    <message>
        <source>毎月</source>
        <translation>Monthly</translation>
    </message>
    <message>
        <source>毎年</source>
        <translation>Yearly</translation>
    </message>
    <message>
        <source>日</source>
        <translation>Day</translation>
    </message>
    <message>
        <source>週</source>
        <translation>Week</translation>
    </message>
    <message>
        <source>月</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>年</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>週間</source>
        <translation>weeks</translation>
    </message>
    <message>
        <source>か月</source>
        <translation>months</translation>
    </message>
    <message>
        <source>四半期</source>
        <translation>Quarter</translation>
    </message>
    <message>
        <source>リスト</source>
        <translation>List</translation>
    </message>
    <message>
        <source>「%@」は書き込めないカレンダーです</source>
        <translation>“%@” is a read-only calendar</translation>
    </message>
    <message>
        <source>終了が開始より前になっています</source>
        <translation>The end is before the start</translation>
    </message>
    <message>
        <source>予定が見つかりません（ほかで削除されたか、移動された可能性があります）</source>
        <translation>Event not found (it may have been deleted or moved elsewhere)</translation>
    </message>
    <message>
        <source>追加先のカレンダーが見つかりません</source>
        <translation>The calendar to add to was not found</translation>
    </message>
</context>
</TS>
