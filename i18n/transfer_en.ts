<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Plenna</name>
    <message>
        <source>設定のファイルを読み込めませんでした: %@</source>
        <translation>Could not read the settings file: %@</translation>
    </message>
    <message>
        <source>新しいバージョン（%@）のアプリで書き出したファイルです。このアプリをアップデートしてから読み込んでください</source>
        <translation>This file was exported by a newer version (%@) of the app. Update this app, then import it</translation>
    </message>
    <message>
        <source>Plennaの設定のファイルではありません（「設定を書き出す…」で作ったファイルを選択してください）</source>
        <translation>This is not a Plenna settings file (choose a file made with “Export Settings…”)</translation>
    </message>
    <message>
        <source>セット %@件</source>
        <translation>%@ sets</translation>
    </message>
    <message>
        <source>テンプレート %@件</source>
        <translation>%@ templates</translation>
    </message>
    <message>
        <source>色を変更したカレンダー %@件</source>
        <translation>%@ recoloured calendars</translation>
    </message>
    <message>
        <source>Plenna 設定 %@.json</source>
        <translation>Plenna Settings %@.json</translation>
    </message>
    <message>
        <source>このコンピュータ</source>
        <translation>this computer</translation>
    </message>
    <message>
        <source>設定を書き出しました: %@</source>
        <translation>Settings exported: %@</translation>
    </message>
    <message>
        <source>設定を書き出せませんでした: %@</source>
        <translation>Could not export the settings: %@</translation>
    </message>
    <message>
        <source>読み込めませんでした（今のセットのファイルに問題があります）: %@</source>
        <translation>Could not import (the current sets file has a problem): %@</translation>
    </message>
    <message>
        <source>設定を読み込めませんでした: %@</source>
        <translation>Could not import the settings: %@</translation>
    </message>
    <message>
        <source>設定を読み込みました（%@）</source>
        <translation>Settings imported (%@)</translation>
    </message>
    <message>
        <source>設定を書き出す…</source>
        <translation>Export Settings…</translation>
    </message>
    <message>
        <source>設定を読み込む…</source>
        <translation>Import Settings…</translation>
    </message>
    <message>
        <source>設定を書き出す</source>
        <translation>Export Settings</translation>
    </message>
    <message>
        <source>設定を読み込む</source>
        <translation>Import Settings</translation>
    </message>
    <message>
        <source>書き出す</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>選択</source>
        <translation>Choose</translation>
    </message>
    <message>
        <source>設定のファイルを開けませんでした: %@</source>
        <translation>Could not open the settings file: %@</translation>
    </message>
    <message>
        <source>ファイルが大きすぎます</source>
        <translation>the file is too large</translation>
    </message>
    <message>
        <source>今の設定を、このファイルの中身にまるごと置き換えますか？</source>
        <translation>Replace all current settings with the contents of this file?</translation>
    </message>
    <message>
        <source>%@ で %@ に書き出したもの（%@）。</source>
        <translation>Exported on %@ at %@ (%@).</translation>
    </message>
    <message>
        <source>%@。</source>
        <translation>%@.</translation>
    </message>
    <message>
        <source>読み込んだ直後は Ctrl+Z で元に戻せます。</source>
        <translation>Right after the import, Ctrl+Z puts the previous settings back.</translation>
    </message>
    <message>
        <source>置き換え</source>
        <translation>Replace</translation>
    </message>
</context>
</TS>
