<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Plenna</name>
    <message>
        <source>%@（%@）の時刻</source>
        <translation>Time in %@ (%@)</translation>
    </message>
    <message>
        <source>%@分</source>
        <translation>%@ min</translation>
    </message>
    <message>
        <source>1時間</source>
        <translation>1 hour</translation>
    </message>
    <message>
        <source>%@時間</source>
        <translation>%@ hours</translation>
    </message>
    <message>
        <source>%@時間%@分</source>
        <translation>%@ h %@ min</translation>
    </message>
    <message>
        <source>月曜日</source>
        <translation>Monday</translation>
    </message>
    <message>
        <source>日曜日</source>
        <translation>Sunday</translation>
    </message>
    <message>
        <source>土曜日</source>
        <translation>Saturday</translation>
    </message>
    <message>
        <source>標準（1時間を大きめに）</source>
        <translation>Standard (larger hours)</translation>
    </message>
    <message>
        <source>%@時間分</source>
        <translation>%@ hours</translation>
    </message>
    <message>
        <source>%@（見つからない）</source>
        <translation>%@ (not found)</translation>
    </message>
    <message>
        <source>ホノルル</source>
        <translation>Honolulu</translation>
    </message>
    <message>
        <source>ロサンゼルス</source>
        <translation>Los Angeles</translation>
    </message>
    <message>
        <source>デンバー</source>
        <translation>Denver</translation>
    </message>
    <message>
        <source>シカゴ</source>
        <translation>Chicago</translation>
    </message>
    <message>
        <source>ニューヨーク</source>
        <translation>New York</translation>
    </message>
    <message>
        <source>サンパウロ</source>
        <translation>São Paulo</translation>
    </message>
    <message>
        <source>ロンドン</source>
        <translation>London</translation>
    </message>
    <message>
        <source>パリ</source>
        <translation>Paris</translation>
    </message>
    <message>
        <source>ベルリン</source>
        <translation>Berlin</translation>
    </message>
    <message>
        <source>ドバイ</source>
        <translation>Dubai</translation>
    </message>
    <message>
        <source>インド</source>
        <translation>India</translation>
    </message>
    <message>
        <source>バンコク</source>
        <translation>Bangkok</translation>
    </message>
    <message>
        <source>シンガポール</source>
        <translation>Singapore</translation>
    </message>
    <message>
        <source>北京・上海</source>
        <translation>Beijing/Shanghai</translation>
    </message>
    <message>
        <source>香港</source>
        <translation>Hong Kong</translation>
    </message>
    <message>
        <source>台北</source>
        <translation>Taipei</translation>
    </message>
    <message>
        <source>ソウル</source>
        <translation>Seoul</translation>
    </message>
    <message>
        <source>東京</source>
        <translation>Tokyo</translation>
    </message>
    <message>
        <source>シドニー</source>
        <translation>Sydney</translation>
    </message>
    <message>
        <source>オークランド</source>
        <translation>Auckland</translation>
    </message>
    <message>
        <source>北京</source>
        <translation>BJS</translation>
    </message>
    <message>
        <source>一般</source>
        <translation>General</translation>
    </message>
    <message>
        <source>予定とタスク</source>
        <translation>Events &amp; Tasks</translation>
    </message>
    <message>
        <source>カレンダーとリスト</source>
        <translation>Calendars &amp; Lists</translation>
    </message>
    <message>
        <source>許可</source>
        <translation>Permissions</translation>
    </message>
    <message>
        <source>外観</source>
        <translation>Appearance</translation>
    </message>
    <message>
        <source>自動はデスクトップの設定（ライト・ダーク）に従います。このコンピュータだけの設定です</source>
        <translation>Automatic follows the desktop's light or dark setting. Applies to this computer only</translation>
    </message>
    <message>
        <source>文字の大きさ</source>
        <translation>Text size</translation>
    </message>
    <message>
        <source>このコンピュータだけの設定です</source>
        <translation>Applies to this computer only</translation>
    </message>
    <message>
        <source>カレンダーの色の雰囲気</source>
        <translation>Calendar colour mood</translation>
    </message>
    <message>
        <source>色を個別に変更するときは、設定の「カレンダーとリスト」でカレンダーを右クリックして「色を変更…」を選択してください</source>
        <translation>To change one calendar's colour, right-click it under “Calendars &amp; Lists” in Settings and choose “Change Colour…”</translation>
    </message>
    <message>
        <source>予定の追加先</source>
        <translation>New events go to</translation>
    </message>
    <message>
        <source>セットで「全体のデフォルト」にしているときに使います</source>
        <translation>Used when a set says “global default”</translation>
    </message>
    <message>
        <source>タスクの追加先</source>
        <translation>New tasks go to</translation>
    </message>
    <message>
        <source>予定の長さ</source>
        <translation>Event length</translation>
    </message>
    <message>
        <source>ダブルクリックで作る予定の長さ</source>
        <translation>Length of an event made by double-clicking</translation>
    </message>
    <message>
        <source>週の始まり</source>
        <translation>Week starts on</translation>
    </message>
    <message>
        <source>最初に表示する時刻</source>
        <translation>First hour shown</translation>
    </message>
    <message>
        <source>日・週表示を開いたときに、この時刻が上に来ます</source>
        <translation>The day and week views open scrolled to this hour</translation>
    </message>
    <message>
        <source>一度に表示する時間</source>
        <translation>Hours shown at once</translation>
    </message>
    <message>
        <source>日・週表示で、ウインドウの高さに何時間ぶんを表示するか。このコンピュータだけの設定です</source>
        <translation>How many hours the day and week views fit into the window's height. Applies to this computer only</translation>
    </message>
    <message>
        <source>もう1つのタイムゾーン</source>
        <translation>Second time zone</translation>
    </message>
    <message>
        <source>日・週表示の時刻の列に、その土地の時刻を並べて表示します</source>
        <translation>Shows that place's time beside the hours of the day and week views</translation>
    </message>
    <message>
        <source>選択してください</source>
        <translation>Choose…</translation>
    </message>
    <message>
        <source>%@（このコンピュータにない）</source>
        <translation>%@ (not on this computer)</translation>
    </message>
    <message>
        <source>新しく作る予定に、この通知を付けます（ダブルクリック・ドラッグ・1行で追加）。今ある予定は変更しません。</source>
        <translation>New events get these alerts (double-click, drag or one-line input). Existing events are not changed.</translation>
    </message>
    <message>
        <source>時刻のある予定</source>
        <translation>Timed events</translation>
    </message>
    <message>
        <source>終日の予定</source>
        <translation>All-day events</translation>
    </message>
    <message>
        <source>設定</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>新しいセット</source>
        <translation>New Set</translation>
    </message>
    <message>
        <source>セット・色・テンプレート・この画面の設定を1つのファイルに書き出します。%@非表示の予定は含まれません。読み込むと今の設定をすべて置き換えます（直後なら「取り消す」で元に戻せます）</source>
        <translation>Writes sets, colours, templates and these settings to one file. %@Hidden events are not included. Importing replaces all current settings (right afterwards “Undo” puts them back)</translation>
    </message>
    <message>
        <source>設定のファイル</source>
        <translation>Settings file</translation>
    </message>
    <message>
        <source>書き出す…</source>
        <translation>Export…</translation>
    </message>
    <message>
        <source>読み込む…</source>
        <translation>Import…</translation>
    </message>
    <message>
        <source>このコンピュータのカレンダーに入っているカレンダー（オンラインアカウントで追加したものを含みます）を読み込みます。</source>
        <translation>Reads the calendars of this computer, including those added with online accounts.</translation>
    </message>
    <message>
        <source>タスクの列には、このコンピュータのリマインダー（タスク）を表示します。</source>
        <translation>The task column shows this computer's reminders (tasks).</translation>
    </message>
    <message>
        <source>状態</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>月表示に終了時刻も表示</source>
        <translation>Show end times in the month view</translation>
    </message>
    <message>
        <source>週番号を表示</source>
        <translation>Show week numbers</translation>
    </message>
    <message>
        <source>終わった予定を薄く表示</source>
        <translation>Dim past events</translation>
    </message>
    <message>
        <source>同じ日・同じタイトルの終日予定を1つにまとめる（祝日・誕生日など）</source>
        <translation>Merge all-day events with the same day and title (holidays, birthdays…)</translation>
    </message>
</context>
<context>
    <name>tab</name>
    <message>
        <source>通知</source>
        <translation>Notifications</translation>
    </message>
</context>
</TS>
