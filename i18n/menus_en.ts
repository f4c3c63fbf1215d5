<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Plenna</name>
    <message>
        <source>新規予定…</source>
        <translation>New Event…</translation>
    </message>
    <message>
        <source>新規タスク…</source>
        <translation>New Task…</translation>
    </message>
    <message>
        <source>テンプレートから新規</source>
        <translation>New from Template</translation>
    </message>
    <message>
        <source>選んだ予定をテンプレートにする</source>
        <translation>Make Template from Selected Event</translation>
    </message>
    <message>
        <source>新規ウインドウ</source>
        <translation>New Window</translation>
    </message>
    <message>
        <source>プリント…</source>
        <translation>Print…</translation>
    </message>
    <message>
        <source>ペースト</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>この日の予定をテキストでコピー</source>
        <translation>Copy This Day's Events as Text</translation>
    </message>
    <message>
        <source>この週の予定をテキストでコピー</source>
        <translation>Copy This Week's Events as Text</translation>
    </message>
    <message>
        <source>予定を開く</source>
        <translation>Open Event</translation>
    </message>
    <message>
        <source>情報を見る</source>
        <translation>Get Info</translation>
    </message>
    <message>
        <source>タスクとして複製</source>
        <translation>Duplicate as Task</translation>
    </message>
    <message>
        <source>非表示／表示に戻す</source>
        <translation>Hide / Unhide</translation>
    </message>
    <message>
        <source>選んだ予定を移動</source>
        <translation>Move Selected Event</translation>
    </message>
    <message>
        <source>前日へ</source>
        <translation>To Previous Day</translation>
    </message>
    <message>
        <source>15分あとへ</source>
        <translation>15 Minutes Later</translation>
    </message>
    <message>
        <source>15分前へ</source>
        <translation>15 Minutes Earlier</translation>
    </message>
    <message>
        <source>終了を15分あとへ</source>
        <translation>End 15 Minutes Later</translation>
    </message>
    <message>
        <source>終了を15分前へ</source>
        <translation>End 15 Minutes Earlier</translation>
    </message>
    <message>
        <source>前へ</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>次へ</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>日付へ移動…</source>
        <translation>Go to Date…</translation>
    </message>
    <message>
        <source>繰り返しの前の回へ</source>
        <translation>Previous Occurrence</translation>
    </message>
    <message>
        <source>繰り返しの次の回へ</source>
        <translation>Next Occurrence</translation>
    </message>
    <message>
        <source>非表示の予定も表示</source>
        <translation>Show Hidden Events</translation>
    </message>
    <message>
        <source>非表示の予定も表示（%@件）</source>
        <translation>Show Hidden Events (%@)</translation>
    </message>
    <message>
        <source>サイドバーを非表示</source>
        <translation>Hide Sidebar</translation>
    </message>
    <message>
        <source>サイドバーを表示</source>
        <translation>Show Sidebar</translation>
    </message>
    <message>
        <source>タスクを非表示</source>
        <translation>Hide Tasks</translation>
    </message>
    <message>
        <source>タスクを表示</source>
        <translation>Show Tasks</translation>
    </message>
    <message>
        <source>文字を大きく</source>
        <translation>Bigger Text</translation>
    </message>
    <message>
        <source>文字を小さく</source>
        <translation>Smaller Text</translation>
    </message>
    <message>
        <source>すべて再読み込み</source>
        <translation>Reload All</translation>
    </message>
    <message>
        <source>フルスクリーンにする</source>
        <translation>Enter Full Screen</translation>
    </message>
    <message>
        <source>しまう</source>
        <translation>Minimize</translation>
    </message>
    <message>
        <source>カレンダーのウインドウ</source>
        <translation>Calendar Window</translation>
    </message>
    <message>
        <source>ミニウインドウを表示</source>
        <translation>Show Mini Window</translation>
    </message>
    <message>
        <source>ミニウインドウを非表示</source>
        <translation>Hide Mini Window</translation>
    </message>
    <message>
        <source>表示</source>
        <translation>View</translation>
    </message>
    <message>
        <source>ウインドウ</source>
        <translation>Window</translation>
    </message>
    <message>
        <source>まだテンプレートはありません（予定を右クリック → 「テンプレートにする」）</source>
        <translation>No templates yet (right-click an event → “Make Template”)</translation>
    </message>
    <message>
        <source>テンプレートを整理…</source>
        <translation>Manage Templates…</translation>
    </message>
    <message>
        <source>キーボードショートカット</source>
        <translation>Keyboard Shortcuts</translation>
    </message>
    <message>
        <source>キーだけで使えるもの（文字を入力していないとき）</source>
        <translation>Keys on their own (when not typing)</translation>
    </message>
    <message>
        <source>前の期間へ・次の期間へ（月の表示なら前の月・次の月）</source>
        <translation>Previous / next period (previous / next month in the month view)</translation>
    </message>
    <message>
        <source>前の日・次の日を選ぶ</source>
        <translation>Select the previous / next day</translation>
    </message>
    <message>
        <source>前の週・次の週の同じ曜日を選ぶ</source>
        <translation>Select the same weekday of the previous / next week</translation>
    </message>
    <message>
        <source>前の予定・次の予定を選ぶ</source>
        <translation>Select the previous / next event</translation>
    </message>
    <message>
        <source>選んだ予定を開く（選んでいなければ、選んだ日に新しい予定）</source>
        <translation>Open the selected event (without one, a new event on the selected day)</translation>
    </message>
    <message>
        <source>選んだ予定を削除（確認が出ます）</source>
        <translation>Delete the selected event (asks first)</translation>
    </message>
    <message>
        <source>選択を外す</source>
        <translation>Deselect</translation>
    </message>
    <message>
        <source>2つ以上選んでいるとき: まとめて削除／まとめて移動／まとめて非表示</source>
        <translation>With two or more selected: delete / move / hide them together</translation>
    </message>
    <message>
        <source>Backspace / Meta+Ctrl+矢印 / Meta+Ctrl+H</source>
        <translation>Backspace / Meta+Ctrl+arrows / Meta+Ctrl+H</translation>
    </message>
    <message>
        <source>ミニウインドウ（メニューバーの日付）</source>
        <translation>Mini window (the date in the panel)</translation>
    </message>
    <message>
        <source>表示／非表示（設定の「一般」で、どこからでも開くキーも選択できます）</source>
        <translation>Show / hide (a key that opens it from anywhere can be chosen under General in Settings)</translation>
    </message>
    <message>
        <source>1行入力へ／カレンダーのウインドウへ</source>
        <translation>To the one-line input / to the calendar window</translation>
    </message>
    <message>
        <source>入力欄・検索</source>
        <translation>Input and search</translation>
    </message>
    <message>
        <source>1行入力・検索を閉じる</source>
        <translation>Close the one-line input or the search</translation>
    </message>
    <message>
        <source>検索の欄から、最初の結果へ移動</source>
        <translation>From the search field to the first result</translation>
    </message>
    <message>
        <source>予定の追加・編集の画面: 保存／キャンセル</source>
        <translation>Event editor: save / cancel</translation>
    </message>
    <message>
        <source>日付・時刻の欄: 区切りを移動／値を変更</source>
        <translation>Date and time fields: move between parts / change the value</translation>
    </message>
    <message>
        <source>←→ / ↑↓・数字</source>
        <translation>←→ / ↑↓ and digits</translation>
    </message>
    <message>
        <source>マウスと組み合わせるキー</source>
        <translation>Keys with the mouse</translation>
    </message>
    <message>
        <source>予定を選択に追加・選択から外す（2つ以上をまとめて扱う）</source>
        <translation>Add an event to the selection or take it out (to handle several at once)</translation>
    </message>
    <message>
        <source>Ctrlクリック・Shiftクリック</source>
        <translation>Ctrl+click, Shift+click</translation>
    </message>
    <message>
        <source>予定をドラッグ: 別の日・別の時刻へ移動</source>
        <translation>Drag an event: move it to another day or time</translation>
    </message>
    <message>
        <source>ドラッグ</source>
        <translation>Drag</translation>
    </message>
    <message>
        <source>移動せずに複製する</source>
        <translation>Duplicate instead of moving</translation>
    </message>
    <message>
        <source>Altドラッグ</source>
        <translation>Alt+drag</translation>
    </message>
    <message>
        <source>15分刻みにそろえずに移動（日・週の表示）</source>
        <translation>Move without snapping to 15 minutes (day and week views)</translation>
    </message>
    <message>
        <source>Shiftドラッグ</source>
        <translation>Shift+drag</translation>
    </message>
    <message>
        <source>空いているところをドラッグ: その範囲で新しい予定</source>
        <translation>Drag over free space: a new event for that span</translation>
    </message>
    <message>
        <source>空いているところ: 新しい予定／予定: 編集を開く</source>
        <translation>On free space: a new event / on an event: open the editor</translation>
    </message>
    <message>
        <source>ダブルクリック</source>
        <translation>Double-click</translation>
    </message>
    <message>
        <source>予定のメニュー（編集・コピー・複製・テンプレートにする・非表示・カレンダーを変更・削除）</source>
        <translation>The event's menu (edit, copy, duplicate, make template, hide, change calendar, delete)</translation>
    </message>
    <message>
        <source>右クリック</source>
        <translation>Right-click</translation>
    </message>
    <message>
        <source>%@件の予定を選びました（Backspace で削除、Meta+Ctrl+矢印で移動、Meta+Ctrl+H で非表示、Esc で選択を外す）</source>
        <translation>Selected %@ events (Backspace deletes, Meta+Ctrl+arrows move, Meta+Ctrl+H hides, Esc deselects)</translation>
    </message>
    <message>
        <source>タスクを「%@」に追加しました: %@（期限 %@）</source>
        <translation>Added a task to “%@”: %@ (due %@)</translation>
    </message>
</context>
<context>
    <name>menu</name>
    <message>
        <source>翌日へ</source>
        <translation>To Next Day</translation>
    </message>
</context>
</TS>
