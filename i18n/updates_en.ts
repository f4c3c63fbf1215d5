<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>StandardMenus</name>
    <message>
        <source>%@について</source>
        <translation>About %@</translation>
    </message>
    <message>
        <source>アップデートを確認…</source>
        <translation>Check for Updates…</translation>
    </message>
    <message>
        <source>設定…</source>
        <translation>Settings…</translation>
    </message>
    <message>
        <source>%@を終了</source>
        <translation>Quit %@</translation>
    </message>
    <message>
        <source>%@ヘルプ</source>
        <translation>%@ Help</translation>
    </message>
    <message>
        <source>改定履歴</source>
        <translation>Release Notes</translation>
    </message>
    <message>
        <source>不具合を報告</source>
        <translation>Report a Problem</translation>
    </message>
    <message>
        <source>%@のウェブサイト</source>
        <translation>%@ Website</translation>
    </message>
    <message>
        <source>ヘルプ</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>改定履歴を読み込めませんでした。</source>
        <translation>The release notes could not be read.</translation>
    </message>
    <message>
        <source>起きたこと・手順:</source>
        <translation>What happened, step by step:</translation>
    </message>
    <message>
        <source>お使いの環境:</source>
        <translation>Your environment:</translation>
    </message>
    <message>
        <source>%@の不具合の報告</source>
        <translation>Problem report for %@</translation>
    </message>
    <message>
        <source>お使いの環境をコピーしました</source>
        <translation>Your environment was copied</translation>
    </message>
    <message>
        <source>貼り付けたあと、起きたことと手順を書き足してください。</source>
        <translation>After pasting it, add what happened and the steps that led there.</translation>
    </message>
    <message>
        <source>バージョン %@</source>
        <translation>Version %@</translation>
    </message>
</context>
<context>
    <name>UpdatePrompt</name>
    <message>
        <source>%@ %@ があります（お使いのバージョンは %@ です）。</source>
        <translation>%@ %@ is available (you have %@).</translation>
    </message>
    <message>
        <source>ダウンロードページからインストールしてください。</source>
        <translation>Install it from the download page.</translation>
    </message>
    <message>
        <source>%@ からの変更もまとめて入ります。</source>
        <translation>The changes since %@ come with it.</translation>
    </message>
    <message>
        <source>新しいバージョンの%@があります</source>
        <translation>A new version of %@ is available</translation>
    </message>
    <message>
        <source>ダウンロード中…</source>
        <translation>Downloading…</translation>
    </message>
    <message>
        <source>インストール中…</source>
        <translation>Installing…</translation>
    </message>
    <message>
        <source>アップデートをインストールできませんでした</source>
        <translation>The update could not be installed</translation>
    </message>
    <message>
        <source>%@は最新です</source>
        <translation>%@ is up to date</translation>
    </message>
    <message>
        <source>アップデートを確認できませんでした</source>
        <translation>Could not check for updates</translation>
    </message>
    <message>
        <source>%@のアップデートは配信されていません</source>
        <translation>No updates of %@ are published</translation>
    </message>
    <message>
        <source>%@ %@ をダウンロードしています。</source>
        <translation>Downloading %@ %@.</translation>
    </message>
    <message>
        <source>署名を確認して、インストールしています。</source>
        <translation>Checking the signature and installing.</translation>
    </message>
    <message>
        <source>お使いの%@ %@ は、そのまま使えます。</source>
        <translation>Your %@ %@ keeps working as it is.</translation>
    </message>
    <message>
        <source>お使いのバージョンは %@ です。</source>
        <translation>You have version %@.</translation>
    </message>
    <message>
        <source>インターネットに接続できるかを確認して、しばらくしてから、もう一度お試しください。</source>
        <translation>Check that you are connected to the internet, then try again in a while.</translation>
    </message>
    <message>
        <source>配信先に、このアプリの新しいバージョンの情報がありません。お使いのバージョンは %@ です。</source>
        <translation>The update server has no newer version of this app. You have version %@.</translation>
    </message>
    <message>
        <source>終わると、%@を終了して、もう一度開きます。</source>
        <translation>When it is done, %@ quits and opens again.</translation>
    </message>
    <message>
        <source>このバージョンをスキップ</source>
        <translation>Skip This Version</translation>
    </message>
    <message>
        <source>あとで通知</source>
        <translation>Remind Me Later</translation>
    </message>
    <message>
        <source>アップデートをインストール</source>
        <translation>Install Update</translation>
    </message>
    <message>
        <source>ダウンロードページを開く</source>
        <translation>Open Download Page</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>改定履歴は、ダウンロードページで見られます。</source>
        <translation>The release notes are on the download page.</translation>
    </message>
    <message>
        <source>改定履歴を読み込み中…</source>
        <translation>Loading the release notes…</translation>
    </message>
    <message>
        <source>今後はアップデートを自動でインストールする</source>
        <translation>Install updates automatically from now on</translation>
    </message>
    <message>
        <source>進み具合</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>%@ のアップデート</source>
        <translation>%@ Update</translation>
    </message>
    <message>
        <source>署名を確認できませんでした。</source>
        <translation>The signature could not be verified.</translation>
    </message>
    <message>
        <source>ダウンロードしたものが、開発元の署名と一致しません。ダウンロードページから、もう一度インストールしてください。</source>
        <translation>The download does not match the developer's signature. Install it again from the download page.</translation>
    </message>
    <message>
        <source>ダウンロードできませんでした。</source>
        <translation>The download failed.</translation>
    </message>
    <message>
        <source>サーバーの応答: %@</source>
        <translation>Server response: %@</translation>
    </message>
    <message>
        <source>作業用のフォルダを作れませんでした。</source>
        <translation>The work folder could not be made.</translation>
    </message>
    <message>
        <source>アップデートのファイルが、まだこのコンピュータにありません。</source>
        <translation>The update file is not on this computer yet.</translation>
    </message>
    <message>
        <source>Dropbox の同期が終わってから、もう一度お試しください。</source>
        <translation>Try again once Dropbox has finished syncing.</translation>
    </message>
    <message>
        <source>アップデートのファイルを読み込めませんでした。</source>
        <translation>The update file could not be read.</translation>
    </message>
    <message>
        <source>ダウンロードしたファイルを展開できませんでした。</source>
        <translation>The downloaded file could not be unpacked.</translation>
    </message>
    <message>
        <source>ダウンロードしたファイルに、このアプリが入っていませんでした。</source>
        <translation>The downloaded file does not contain this app.</translation>
    </message>
    <message>
        <source>ダウンロードページから、もう一度インストールしてください。</source>
        <translation>Install it again from the download page.</translation>
    </message>
    <message>
        <source>ダウンロードしたものが、新しいバージョンではありませんでした。</source>
        <translation>The download is not a newer version.</translation>
    </message>
    <message>
        <source>中身のバージョン: %@</source>
        <translation>Version inside: %@</translation>
    </message>
    <message>
        <source>アプリを差し替えられませんでした。</source>
        <translation>The app could not be replaced.</translation>
    </message>
    <message>
        <source>アップデートが完了しました</source>
        <translation>The update is complete</translation>
    </message>
    <message>
        <source>%@はバージョン %@ になりました。</source>
        <translation>%@ is now version %@.</translation>
    </message>
</context>
</TS>
