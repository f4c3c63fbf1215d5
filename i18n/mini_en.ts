<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Plenna</name>
    <message>
        <source>カレンダーを開く</source>
        <translation>Open Calendar</translation>
    </message>
    <message>
        <source>カレンダーのウインドウを手前に表示（%@）</source>
        <translation>Bring the calendar window to the front (%@)</translation>
    </message>
    <message>
        <source>%@ のミニウインドウ（%@）</source>
        <translation>%@ mini window (%@)</translation>
    </message>
    <message>
        <source>「%@」は、ほかで使われていて登録できませんでした（設定の「一般」で別のキーを選択してください）</source>
        <translation>“%@” is used elsewhere and could not be registered (choose another key under General in Settings)</translation>
    </message>
    <message>
        <source>メニューバーに表示</source>
        <translation>Show in the tray</translation>
    </message>
    <message>
        <source>ミニウインドウ</source>
        <translation>Mini window</translation>
    </message>
    <message>
        <source>メニューバーの日付をクリックするか %@ で、予定一覧と1行入力だけの小さなウインドウが表示されます。このコンピュータだけの設定です</source>
        <translation>Click the date in the tray or press %@ for a small window with only the agenda and the one-line input. A setting of this computer only</translation>
    </message>
    <message>
        <source>どこからでも開くキー</source>
        <translation>Key to open from anywhere</translation>
    </message>
    <message>
        <source>ほかのアプリを使っているときも、このキーでミニウインドウが表示されます。ほかのアプリやシステムが同じキーを使っていると使えません</source>
        <translation>Shows the mini window with this key while you use other apps. It does not work when another app or the system uses the same key</translation>
    </message>
    <message>
        <source>このデスクトップでは、どこからでも開くキーを使えません（X11 のセッションでのみ使えます）</source>
        <translation>This desktop has no key to open from anywhere (it works in X11 sessions only)</translation>
    </message>
</context>
</TS>
