<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Plenna</name>
    <message>
        <source>セットのファイルを読み込めませんでした: %@</source>
        <translation>Could not read the sets file: %@</translation>
    </message>
    <message>
        <source>セットのファイルが新しいバージョン（%@）で書かれています。このアプリをアップデートするまで保存しません</source>
        <translation>The sets file was written by a newer version (%@). It will not be saved until you update this app</translation>
    </message>
    <message>
        <source>標準</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>大</source>
        <translation>Large</translation>
    </message>
    <message>
        <source>特大</source>
        <translation>Extra Large</translation>
    </message>
    <message>
        <source>自動</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <source>ライト</source>
        <translation>Light</translation>
    </message>
    <message>
        <source>ダーク</source>
        <translation>Dark</translation>
    </message>
    <message>
        <source>終日</source>
        <translation>All day</translation>
    </message>
    <message>
        <source>終日（%@日）</source>
        <translation>All day (%@ days)</translation>
    </message>
    <message>
        <source>仕事</source>
        <translation>Work</translation>
    </message>
    <message>
        <source>商工会議所</source>
        <translation>Chamber of Commerce</translation>
    </message>
    <message>
        <source>セミナー</source>
        <translation>Seminars</translation>
    </message>
    <message>
        <source>日本の祝日</source>
        <translation>Holidays in Japan</translation>
    </message>
    <message>
        <source>家族</source>
        <translation>Family</translation>
    </message>
    <message>
        <source>定例ミーティング</source>
        <translation>Weekly Meeting</translation>
    </message>
    <message>
        <source>オンライン</source>
        <translation>Online</translation>
    </message>
    <message>
        <source>議事録は Quillet に</source>
        <translation>Minutes go in Quillet</translation>
    </message>
    <message>
        <source>窓口相談</source>
        <translation>Walk-in Consultation</translation>
    </message>
    <message>
        <source>ミナモ会館</source>
        <translation>Minamo Hall</translation>
    </message>
    <message>
        <source>見積の確認</source>
        <translation>Review the Estimate</translation>
    </message>
    <message>
        <source>資料 https://docs.example.com/a
控えは www.example.org/b</source>
        <translation>Documents https://docs.example.com/a
Copy at www.example.org/b</translation>
    </message>
    <message>
        <source>セミナー準備</source>
        <translation>Seminar Preparation</translation>
    </message>
    <message>
        <source>月次レポート</source>
        <translation>Monthly Report</translation>
    </message>
    <message>
        <source>専門家派遣（岩手）</source>
        <translation>Expert Visit (Iwate)</translation>
    </message>
    <message>
        <source>盛岡</source>
        <translation>Morioka</translation>
    </message>
    <message>
        <source>家族で夕食</source>
        <translation>Family Dinner</translation>
    </message>
    <message>
        <source>体育の日</source>
        <translation>Sports Day</translation>
    </message>
    <message>
        <source>打ち合わせ</source>
        <translation>Meeting</translation>
    </message>
    <message>
        <source>セミナー（仙台）</source>
        <translation>Seminar (Sendai)</translation>
    </message>
    <message>
        <source>仙台</source>
        <translation>Sendai</translation>
    </message>
    <message>
        <source>請求の締め</source>
        <translation>Billing Cutoff</translation>
    </message>
    <message>
        <source>移動</source>
        <translation>Travel</translation>
    </message>
    <message>
        <source>懇親会</source>
        <translation>Social Gathering</translation>
    </message>
    <message>
        <source>出張（東京）</source>
        <translation>Business Trip (Tokyo)</translation>
    </message>
    <message>
        <source>展示会</source>
        <translation>Trade Fair</translation>
    </message>
    <message>
        <source>Stay at ツキミホテル</source>
        <translation>Stay at Tsukimi Hotel</translation>
    </message>
    <message>
        <source>夜行バス</source>
        <translation>Night Bus</translation>
    </message>
    <message>
        <source>夜間作業</source>
        <translation>Night Work</translation>
    </message>
</context>
</TS>
