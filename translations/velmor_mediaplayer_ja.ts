<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>Copy_Setup_dialog</name>
    <message>
        <source>Copy Setup</source>
        <translation>コピー設定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>コピー</translation>
    </message>
    <message>
        <source>Rear</source>
        <translation>後方</translation>
    </message>
    <message>
        <source>Front</source>
        <translation>前方</translation>
    </message>
    <message>
        <source>GPS Data</source>
        <translation>GPSデータ</translation>
    </message>
</context>
<context>
    <name>QuarnixClass</name>
    <message>
        <source>Velmor Player</source>
        <translation>Velmor Player</translation>
    </message>
    <message>
        <source>00:00:00</source>
        <translation>00:00:00</translation>
    </message>
    <message>
        <source>tool test</source>
        <translation>ツールテスト</translation>
    </message>
    <message>
        <source>한국어</source>
        <translation>한국어</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>日本語</source>
        <translation>日本語</translation>
    </message>
    <message>
        <source>열기</source>
        <translation>開く</translation>
    </message>
</context>
<context>
    <name>Velmor_MediaPlayer</name>
    <message>
        <source>Velmor Player</source>
        <translation>Velmor Player</translation>
    </message>
    <message>
        <source>please check
if Velmor Player is already launched.</source>
        <translation>Velmor Playerがすでに起動していないか
確認してください。</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>ファイル名</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>サイズ</translation>
    </message>
    <message>
        <source>file not exist!!!</source>
        <translation>ファイルが見つかりません。</translation>
    </message>
    <message>
        <source>Save Complete!!!</source>
        <translation>保存が完了しました。</translation>
    </message>
    <message>
        <source>Select recording directory of SD Memory</source>
        <translation>SDメモリーのrecordingフォルダーを選択してください</translation>
    </message>
    <message>
        <source>Only recording directory is available!!</source>
        <translation>recordingフォルダーのみ選択できます。</translation>
    </message>
    <message>
        <source>please check Directory</source>
        <translation>フォルダーを確認してください。</translation>
    </message>
    <message>
        <source>Check your SD card,please. 
 &apos;bbox.cfg&apos; file must be 
 in SD-Card&apos;s &apos;conf&apos; folder. 
 Reference the manual, please</source>
        <translation>SDカードを確認してください。
&apos;bbox.cfg&apos; はSDカードの &apos;conf&apos; フォルダーに
必要です。取扱説明書をご覧ください。</translation>
    </message>
    <message>
        <source>This Setting Value cannot be written 
 Check your SD Card, please</source>
        <translation>設定値を書き込めません。
 SDカードを確認してください。</translation>
    </message>
    <message>
        <source>This File cannot be written. 
 check your SD Card, please</source>
        <translation>ファイルを書き込めません。
 SDカードを確認してください。</translation>
    </message>
    <message>
        <source>Please select the backup directory</source>
        <translation>バックアップ先のフォルダーを選択してください</translation>
    </message>
    <message>
        <source>This recording cannot be played:
%1</source>
        <translation>この録画は再生できません:
%1</translation>
    </message>
    <message>
        <source>The file name is too long.</source>
        <translation>ファイル名が長すぎます。</translation>
    </message>
    <message>
        <source>This File cannot be written.</source>
        <translation>ファイルを書き込めません。</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>ファイルの保存</translation>
    </message>
    <message>
        <source>Images (*.jpg)</source>
        <translation>画像 (*.jpg)</translation>
    </message>
    <message>
        <source>X axis</source>
        <translation>X軸</translation>
    </message>
    <message>
        <source>Y axis</source>
        <translation>Y軸</translation>
    </message>
    <message>
        <source>Z axis</source>
        <translation>Z軸</translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation>緯度</translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation>経度</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>速度</translation>
    </message>
    <message>
        <source>Accident Report</source>
        <translation>事故報告書</translation>
    </message>
    <message>
        <source>Car No.</source>
        <translation>車両番号</translation>
    </message>
    <message>
        <source>Driver</source>
        <translation>運転者</translation>
    </message>
    <message>
        <source>Accident Date</source>
        <translation>事故日時</translation>
    </message>
    <message>
        <source>Report Date</source>
        <translation>作成日時</translation>
    </message>
    <message>
        <source>File Copy Failed - Source File does not exists.</source>
        <translation>ファイルのコピーに失敗しました - コピー元のファイルがありません。</translation>
    </message>
    <message>
        <source>File Copy Failed - Source is not a file.</source>
        <translation>ファイルのコピーに失敗しました - コピー元がファイルではありません。</translation>
    </message>
    <message>
        <source>File Copy Failed - Destination cannot be found.</source>
        <translation>ファイルのコピーに失敗しました - コピー先のフォルダーが見つかりません。</translation>
    </message>
    <message>
        <source>File Copy failed - Destination is neither a file or directory.</source>
        <translation>ファイルのコピーに失敗しました - コピー先がファイルでもフォルダーでもありません。</translation>
    </message>
    <message>
        <source>File Copy failed - Source or destination file could not be opened.</source>
        <translation>ファイルのコピーに失敗しました - コピー元またはコピー先のファイルを開けません。</translation>
    </message>
    <message>
        <source>File Copy</source>
        <translation>ファイルコピー</translation>
    </message>
    <message>
        <source>Abort Copy</source>
        <translation>コピー中止</translation>
    </message>
    <message>
        <source>Velmor Player cannot start:
another program uses
its report ports (%1).</source>
        <translation>Velmor Playerを起動できません:
他のプログラムが報告用ポート(%1)を
使用しています。</translation>
    </message>
    <message>
        <source>The recording cannot be copied:
the disk of the temporary folder
is full.</source>
        <translation>録画をコピーできません:
一時フォルダーのディスクが
いっぱいです。</translation>
    </message>
    <message>
        <source>The recording cannot be copied
to the temporary folder.</source>
        <translation>録画を一時フォルダーに
コピーできません。</translation>
    </message>
    <message>
        <source>The rear recording cannot be copied:
the disk of the temporary folder
is full. The front plays alone.</source>
        <translation>後方の録画をコピーできません:
一時フォルダーのディスクがいっぱいです。
前方のみ再生します。</translation>
    </message>
    <message>
        <source>The rear recording cannot be copied
to the temporary folder.
The front plays alone.</source>
        <translation>後方の録画を一時フォルダーに
コピーできません。
前方のみ再生します。</translation>
    </message>
    <message>
        <source>Another user&apos;s program holds
port %1: the recording
cannot be played.</source>
        <translation>他のユーザーのプログラムが
ポート%1を使用しているため、
録画を再生できません。</translation>
    </message>
    <message>
        <source>Recordings that cannot be opened: %1
Their file names are not valid text.</source>
        <translation>開けない録画: %1件
ファイル名が正しい文字ではありません。</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 は既に存在します。
置き換えますか?</translation>
    </message>
    <message>
        <source>%1 and %2 already exist.
Do you want to replace them?</source>
        <translation>%1 と %2 は既に存在します。
置き換えますか?</translation>
    </message>
    <message>
        <source>Open a recording folder to play its videos</source>
        <translation>録画フォルダを開くと映像を再生します</translation>
    </message>
</context>
<context>
    <name>adjustVideo_dialog</name>
    <message>
        <source>Adjust Video Quality</source>
        <translation>画質調整</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>コントラスト</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>明るさ</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>初期値</translation>
    </message>
</context>
<context>
    <name>gps_view</name>
    <message>
        <source>gps_view</source>
        <translation>速度計</translation>
    </message>
</context>
<context>
    <name>gsensor_view</name>
    <message>
        <source>gsensor_view</source>
        <translation>Gセンサー</translation>
    </message>
</context>
<context>
    <name>helpDialog</name>
    <message>
        <source>About</source>
        <translation>バージョン情報</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Velmor Player Ver. 1.3.7</source>
        <translation>Velmor Player バージョン 1.3.7</translation>
    </message>
    <message>
        <source>Firmware Ver. </source>
        <translation>ファームウェア バージョン </translation>
    </message>
    <message>
        <source>Velmor Player Guide</source>
        <translation>Velmor Player ガイド</translation>
    </message>
</context>
<context>
    <name>loading_popup</name>
    <message>
        <source>Information</source>
        <translation>お知らせ</translation>
    </message>
    <message>
        <source>&lt;!DOCTYPE HTML PUBLIC &quot;-//W3C//DTD HTML 4.0//EN&quot; &quot;http://www.w3.org/TR/REC-html40/strict.dtd&quot;&gt;
&lt;html&gt;&lt;head&gt;&lt;meta name=&quot;qrichtext&quot; content=&quot;1&quot; /&gt;&lt;style type=&quot;text/css&quot;&gt;
p, li { white-space: pre-wrap; }
&lt;/style&gt;&lt;/head&gt;&lt;body style=&quot; font-family:&apos;굴림&apos;; font-size:9pt; font-weight:400; font-style:normal;&quot;&gt;
&lt;p align=&quot;center&quot; style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:11pt; font-weight:600;&quot;&gt;Video File is being loaded from SD Memory.&lt;/span&gt;&lt;/p&gt;
&lt;p align=&quot;center&quot; style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:11pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;
&lt;p align=&quot;center&quot; style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:18pt; font-weight:600;&quot;&gt;Waiting!!&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;!DOCTYPE HTML PUBLIC &quot;-//W3C//DTD HTML 4.0//EN&quot; &quot;http://www.w3.org/TR/REC-html40/strict.dtd&quot;&gt;
&lt;html&gt;&lt;head&gt;&lt;meta name=&quot;qrichtext&quot; content=&quot;1&quot; /&gt;&lt;style type=&quot;text/css&quot;&gt;
p, li { white-space: pre-wrap; }
&lt;/style&gt;&lt;/head&gt;&lt;body style=&quot; font-family:&apos;Meiryo UI&apos;; font-size:9pt; font-weight:400; font-style:normal;&quot;&gt;
&lt;p align=&quot;center&quot; style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:11pt; font-weight:600;&quot;&gt;SDメモリーから動画を読み込んでいます。&lt;/span&gt;&lt;/p&gt;
&lt;p align=&quot;center&quot; style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:11pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;
&lt;p align=&quot;center&quot; style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-size:18pt; font-weight:600;&quot;&gt;お待ちください&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
</context>
<context>
    <name>map_viewer</name>
    <message>
        <source>map_viewer</source>
        <translation>地図</translation>
    </message>
    <message>
        <source>about:blank</source>
        <translation>about:blank</translation>
    </message>
</context>
<context>
    <name>msg_popup</name>
    <message>
        <source>msg_popup</source>
        <translation>メッセージ</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>テキスト</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Critical Error</source>
        <translation>重大なエラー</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>情報</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>確認</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
</context>
<context>
    <name>report_viewer</name>
    <message>
        <source>report_viewer</source>
        <translation>事故報告書</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>再読み込み</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>印刷</translation>
    </message>
    <message>
        <source>about:blank</source>
        <translation>about:blank</translation>
    </message>
</context>
<context>
    <name>setup_viewer_velmor2_dialog</name>
    <message>
        <source>Setup Viewer</source>
        <translation>カメラ設定</translation>
    </message>
    <message>
        <source>GPS</source>
        <translation>GPS</translation>
    </message>
    <message>
        <source>Set Time</source>
        <translation>時刻設定</translation>
    </message>
    <message>
        <source>On</source>
        <translation>オン</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>オフ</translation>
    </message>
    <message>
        <source>5 Min</source>
        <translation>5分</translation>
    </message>
    <message>
        <source>4 Min</source>
        <translation>4分</translation>
    </message>
    <message>
        <source>3 Min</source>
        <translation>3分</translation>
    </message>
    <message>
        <source>2 Min</source>
        <translation>2分</translation>
    </message>
    <message>
        <source>Record Time</source>
        <translation>録画時間</translation>
    </message>
    <message>
        <source>(-12:00)Midway</source>
        <translation>(-12:00)ミッドウェー</translation>
    </message>
    <message>
        <source>(-11:00)Samoa</source>
        <translation>(-11:00)サモア</translation>
    </message>
    <message>
        <source>(-10:00)Hawaii</source>
        <translation>(-10:00)ハワイ</translation>
    </message>
    <message>
        <source>(-09:00)Alaska</source>
        <translation>(-09:00)アラスカ</translation>
    </message>
    <message>
        <source>(-08:00)Pacific Time Zone</source>
        <translation>(-08:00)太平洋標準時</translation>
    </message>
    <message>
        <source>(-07:00)Arizona</source>
        <translation>(-07:00)アリゾナ</translation>
    </message>
    <message>
        <source>(-07:00)Chihuahua</source>
        <translation>(-07:00)チワワ</translation>
    </message>
    <message>
        <source>(-07:00)Mountain Time (Pacific Daylight Time)</source>
        <translation>(-07:00)山地標準時(太平洋夏時間)</translation>
    </message>
    <message>
        <source>(-06:00)Central America</source>
        <translation>(-06:00)中米</translation>
    </message>
    <message>
        <source>(-06:00)Central Standard Time</source>
        <translation>(-06:00)中部標準時</translation>
    </message>
    <message>
        <source>(-06:00)Guadalajara</source>
        <translation>(-06:00)グアダラハラ</translation>
    </message>
    <message>
        <source>(-06:00)Mazatlan</source>
        <translation>(-06:00)マサトラン</translation>
    </message>
    <message>
        <source>(-06:00)Mexico City</source>
        <translation>(-06:00)メキシコシティ</translation>
    </message>
    <message>
        <source>(-06:00)Monterey</source>
        <translation>(-06:00)モンテレイ</translation>
    </message>
    <message>
        <source>(-06:00)Saskatchewan (Canada)</source>
        <translation>(-06:00)サスカチュワン(カナダ)</translation>
    </message>
    <message>
        <source>(-05:00)Bogota</source>
        <translation>(-05:00)ボゴタ</translation>
    </message>
    <message>
        <source>(-05:00)Eastern Standard Time</source>
        <translation>(-05:00)東部標準時</translation>
    </message>
    <message>
        <source>(-05:00)Indiana</source>
        <translation>(-05:00)インディアナ</translation>
    </message>
    <message>
        <source>(-05:00)Lima</source>
        <translation>(-05:00)リマ</translation>
    </message>
    <message>
        <source>(-05:00)Quito</source>
        <translation>(-05:00)キト</translation>
    </message>
    <message>
        <source>(-04:30)Caracas</source>
        <translation>(-04:30)カラカス</translation>
    </message>
    <message>
        <source>(-04:00)Atlantic Standard Time</source>
        <translation>(-04:00)大西洋標準時</translation>
    </message>
    <message>
        <source>(-04:00)La Paz</source>
        <translation>(-04:00)ラパス</translation>
    </message>
    <message>
        <source>(-04:00)Lapaz</source>
        <translation>(-04:00)ラパス</translation>
    </message>
    <message>
        <source>(-04:00)Santiago</source>
        <translation>(-04:00)サンティアゴ</translation>
    </message>
    <message>
        <source>(-03:00)Brasilia</source>
        <translation>(-03:00)ブラジリア</translation>
    </message>
    <message>
        <source>(-03:00)Buenos Aires</source>
        <translation>(-03:00)ブエノスアイレス</translation>
    </message>
    <message>
        <source>(-03:00)Georgetown</source>
        <translation>(-03:00)ジョージタウン</translation>
    </message>
    <message>
        <source>(-03:00)Greenland</source>
        <translation>(-03:00)グリーンランド</translation>
    </message>
    <message>
        <source>(-02:00)Middle Atlantic States</source>
        <translation>(-02:00)中部大西洋</translation>
    </message>
    <message>
        <source>(-02:00)Newfoundland</source>
        <translation>(-02:00)ニューファンドランド</translation>
    </message>
    <message>
        <source>(-01:00)Azores</source>
        <translation>(-01:00)アゾレス諸島</translation>
    </message>
    <message>
        <source>(-01:00)Republic of Cape Verde</source>
        <translation>(-01:00)カーボベルデ共和国</translation>
    </message>
    <message>
        <source>(+00:00)Casablanca</source>
        <translation>(+00:00)カサブランカ</translation>
    </message>
    <message>
        <source>(+00:00)Edinburgh</source>
        <translation>(+00:00)エディンバラ</translation>
    </message>
    <message>
        <source>(+00:00)Greenwich Mean Time</source>
        <translation>(+00:00)グリニッジ標準時</translation>
    </message>
    <message>
        <source>(+00:00)Ireland</source>
        <translation>(+00:00)アイルランド</translation>
    </message>
    <message>
        <source>(+00:00)Lisbon</source>
        <translation>(+00:00)リスボン</translation>
    </message>
    <message>
        <source>(+00:00)London</source>
        <translation>(+00:00)ロンドン</translation>
    </message>
    <message>
        <source>(+00:00)Monrovia</source>
        <translation>(+00:00)モンロビア</translation>
    </message>
    <message>
        <source>(+01:00)Amsterdam</source>
        <translation>(+01:00)アムステルダム</translation>
    </message>
    <message>
        <source>(+01:00)Belgrade</source>
        <translation>(+01:00)ベオグラード</translation>
    </message>
    <message>
        <source>(+01:00)Beograd</source>
        <translation>(+01:00)ベオグラード</translation>
    </message>
    <message>
        <source>(+01:00)Berlin</source>
        <translation>(+01:00)ベルリン</translation>
    </message>
    <message>
        <source>(+01:00)Bern</source>
        <translation>(+01:00)ベルン</translation>
    </message>
    <message>
        <source>(+01:00)Bratislava</source>
        <translation>(+01:00)ブラチスラバ</translation>
    </message>
    <message>
        <source>(+01:00)Brussels</source>
        <translation>(+01:00)ブリュッセル</translation>
    </message>
    <message>
        <source>(+01:00)Budapest</source>
        <translation>(+01:00)ブダペスト</translation>
    </message>
    <message>
        <source>(+01:00)Copenhagen</source>
        <translation>(+01:00)コペンハーゲン</translation>
    </message>
    <message>
        <source>(+01:00)Ljubljana</source>
        <translation>(+01:00)リュブリャナ</translation>
    </message>
    <message>
        <source>(+01:00)Madrid</source>
        <translation>(+01:00)マドリード</translation>
    </message>
    <message>
        <source>(+01:00)Paris</source>
        <translation>(+01:00)パリ</translation>
    </message>
    <message>
        <source>(+01:00)Prague</source>
        <translation>(+01:00)プラハ</translation>
    </message>
    <message>
        <source>(+01:00)Rome</source>
        <translation>(+01:00)ローマ</translation>
    </message>
    <message>
        <source>(+01:00)Sarajevo</source>
        <translation>(+01:00)サラエボ</translation>
    </message>
    <message>
        <source>(+01:00)Skopje</source>
        <translation>(+01:00)スコピエ</translation>
    </message>
    <message>
        <source>(+01:00)Stockholm</source>
        <translation>(+01:00)ストックホルム</translation>
    </message>
    <message>
        <source>(+01:00)Vienna (Wien)</source>
        <translation>(+01:00)ウィーン</translation>
    </message>
    <message>
        <source>(+01:00)Warszawa</source>
        <translation>(+01:00)ワルシャワ</translation>
    </message>
    <message>
        <source>(+01:00)Zagreb</source>
        <translation>(+01:00)ザグレブ</translation>
    </message>
    <message>
        <source>(+02:00)Athens</source>
        <translation>(+02:00)アテネ</translation>
    </message>
    <message>
        <source>(+02:00)Beirut</source>
        <translation>(+02:00)ベイルート</translation>
    </message>
    <message>
        <source>(+02:00)Bucharest</source>
        <translation>(+02:00)ブカレスト</translation>
    </message>
    <message>
        <source>(+02:00)Cairo</source>
        <translation>(+02:00)カイロ</translation>
    </message>
    <message>
        <source>(+02:00)Harare</source>
        <translation>(+02:00)ハラレ</translation>
    </message>
    <message>
        <source>(+02:00)Helsinki</source>
        <translation>(+02:00)ヘルシンキ</translation>
    </message>
    <message>
        <source>(+02:00)Istanbul</source>
        <translation>(+02:00)イスタンブール</translation>
    </message>
    <message>
        <source>(+02:00)Jerusalem</source>
        <translation>(+02:00)エルサレム</translation>
    </message>
    <message>
        <source>(+02:00)Kiev</source>
        <translation>(+02:00)キーウ</translation>
    </message>
    <message>
        <source>(+02:00)Minsk</source>
        <translation>(+02:00)ミンスク</translation>
    </message>
    <message>
        <source>(+02:00)Pretoria</source>
        <translation>(+02:00)プレトリア</translation>
    </message>
    <message>
        <source>(+02:00)Riga</source>
        <translation>(+02:00)リガ</translation>
    </message>
    <message>
        <source>(+02:00)Sofia</source>
        <translation>(+02:00)ソフィア</translation>
    </message>
    <message>
        <source>(+02:00)Tallinn</source>
        <translation>(+02:00)タリン</translation>
    </message>
    <message>
        <source>(+02:00)Vilnius</source>
        <translation>(+02:00)ビリニュス</translation>
    </message>
    <message>
        <source>(+03:00)Kuwait</source>
        <translation>(+03:00)クウェート</translation>
    </message>
    <message>
        <source>(+03:00)Baghdad</source>
        <translation>(+03:00)バグダッド</translation>
    </message>
    <message>
        <source>(+03:00)Moscow (Moskva)</source>
        <translation>(+03:00)モスクワ</translation>
    </message>
    <message>
        <source>(+03:00)Nairobi</source>
        <translation>(+03:00)ナイロビ</translation>
    </message>
    <message>
        <source>(+03:00)Riyadh</source>
        <translation>(+03:00)リヤド</translation>
    </message>
    <message>
        <source>(+03:00)Saint Petersburg</source>
        <translation>(+03:00)サンクトペテルブルク</translation>
    </message>
    <message>
        <source>(+03:00)Volgograd</source>
        <translation>(+03:00)ボルゴグラード</translation>
    </message>
    <message>
        <source>(+03:30)Tehran</source>
        <translation>(+03:30)テヘラン</translation>
    </message>
    <message>
        <source>(+04:00)Abu Dhabi</source>
        <translation>(+04:00)アブダビ</translation>
    </message>
    <message>
        <source>(+04:00)Baku</source>
        <translation>(+04:00)バクー</translation>
    </message>
    <message>
        <source>(+04:00)Muscat</source>
        <translation>(+04:00)マスカット</translation>
    </message>
    <message>
        <source>(+04:00)Tbilisi</source>
        <translation>(+04:00)トビリシ</translation>
    </message>
    <message>
        <source>(+04:00)Yerevan</source>
        <translation>(+04:00)エレバン</translation>
    </message>
    <message>
        <source>(+04:30)Kabul</source>
        <translation>(+04:30)カブール</translation>
    </message>
    <message>
        <source>(+05:00)Islamabad</source>
        <translation>(+05:00)イスラマバード</translation>
    </message>
    <message>
        <source>(+05:00)Karachi</source>
        <translation>(+05:00)カラチ</translation>
    </message>
    <message>
        <source>(+05:00)Tashkent</source>
        <translation>(+05:00)タシケント</translation>
    </message>
    <message>
        <source>(+05:00)Yekaterinburg</source>
        <translation>(+05:00)エカテリンブルク</translation>
    </message>
    <message>
        <source>(+05:30)Kolkata</source>
        <translation>(+05:30)コルカタ</translation>
    </message>
    <message>
        <source>(+05:30)Mumbai</source>
        <translation>(+05:30)ムンバイ</translation>
    </message>
    <message>
        <source>(+05:30)New Delhi</source>
        <translation>(+05:30)ニューデリー</translation>
    </message>
    <message>
        <source>(+05:45)Kathmandu</source>
        <translation>(+05:45)カトマンズ</translation>
    </message>
    <message>
        <source>(+06:00)Almaty</source>
        <translation>(+06:00)アルマトイ</translation>
    </message>
    <message>
        <source>(+06:00)Astana</source>
        <translation>(+06:00)アスタナ</translation>
    </message>
    <message>
        <source>(+06:00)Dhaka (Dacca)</source>
        <translation>(+06:00)ダッカ</translation>
    </message>
    <message>
        <source>(+06:00)Novosibirsk</source>
        <translation>(+06:00)ノボシビルスク</translation>
    </message>
    <message>
        <source>(+06:00)Sri Hayewardenepura, Kotte</source>
        <translation>(+06:00)スリジャヤワルダナプラコッテ</translation>
    </message>
    <message>
        <source>(+06:30)Yangon</source>
        <translation>(+06:30)ヤンゴン</translation>
    </message>
    <message>
        <source>(+07:00)Bangkok</source>
        <translation>(+07:00)バンコク</translation>
    </message>
    <message>
        <source>(+07:00)Jakarta</source>
        <translation>(+07:00)ジャカルタ</translation>
    </message>
    <message>
        <source>(+07:00)Hanoi</source>
        <translation>(+07:00)ハノイ</translation>
    </message>
    <message>
        <source>(+07:00)Krasnoyarsk</source>
        <translation>(+07:00)クラスノヤルスク</translation>
    </message>
    <message>
        <source>(+08:00)Beijing</source>
        <translation>(+08:00)北京</translation>
    </message>
    <message>
        <source>(+08:00)Chongqing</source>
        <translation>(+08:00)重慶</translation>
    </message>
    <message>
        <source>(+08:00)Hong Kong</source>
        <translation>(+08:00)香港</translation>
    </message>
    <message>
        <source>(+08:00)Irkutsk</source>
        <translation>(+08:00)イルクーツク</translation>
    </message>
    <message>
        <source>(+08:00)Kuala Lumpur</source>
        <translation>(+08:00)クアラルンプール</translation>
    </message>
    <message>
        <source>(+08:00)Perth (Australia)</source>
        <translation>(+08:00)パース(オーストラリア)</translation>
    </message>
    <message>
        <source>(+08:00)Singapore</source>
        <translation>(+08:00)シンガポール</translation>
    </message>
    <message>
        <source>(+08:00)Taipei</source>
        <translation>(+08:00)台北</translation>
    </message>
    <message>
        <source>(+08:00)Ulaanbaatar</source>
        <translation>(+08:00)ウランバートル</translation>
    </message>
    <message>
        <source>(+08:00)Urumqi</source>
        <translation>(+08:00)ウルムチ</translation>
    </message>
    <message>
        <source>(+09:00)Osaka</source>
        <translation>(+09:00)大阪</translation>
    </message>
    <message>
        <source>(+09:00)Sapporo</source>
        <translation>(+09:00)札幌</translation>
    </message>
    <message>
        <source>(+09:00)Seoul</source>
        <translation>(+09:00)ソウル</translation>
    </message>
    <message>
        <source>(+09:00)Tokyo</source>
        <translation>(+09:00)東京</translation>
    </message>
    <message>
        <source>(+09:00)Yakutsk</source>
        <translation>(+09:00)ヤクーツク</translation>
    </message>
    <message>
        <source>(+09:30)Adelaide</source>
        <translation>(+09:30)アデレード</translation>
    </message>
    <message>
        <source>(+09:30)Darwin</source>
        <translation>(+09:30)ダーウィン</translation>
    </message>
    <message>
        <source>(+10:00)Brisbane</source>
        <translation>(+10:00)ブリスベン</translation>
    </message>
    <message>
        <source>(+10:00)Canberra</source>
        <translation>(+10:00)キャンベラ</translation>
    </message>
    <message>
        <source>(+10:00)Guam</source>
        <translation>(+10:00)グアム</translation>
    </message>
    <message>
        <source>(+10:00)Hobart</source>
        <translation>(+10:00)ホバート</translation>
    </message>
    <message>
        <source>(+10:00)Melbourne</source>
        <translation>(+10:00)メルボルン</translation>
    </message>
    <message>
        <source>(+10:00)Port Moresby</source>
        <translation>(+10:00)ポートモレスビー</translation>
    </message>
    <message>
        <source>(+10:00)Sydney</source>
        <translation>(+10:00)シドニー</translation>
    </message>
    <message>
        <source>(+10:00)Vladivostok</source>
        <translation>(+10:00)ウラジオストク</translation>
    </message>
    <message>
        <source>(+11:00)Magadan</source>
        <translation>(+11:00)マガダン</translation>
    </message>
    <message>
        <source>(+11:00)New Caledonia</source>
        <translation>(+11:00)ニューカレドニア</translation>
    </message>
    <message>
        <source>(+11:00)Solomon Islands</source>
        <translation>(+11:00)ソロモン諸島</translation>
    </message>
    <message>
        <source>(+12:00)Auckland</source>
        <translation>(+12:00)オークランド</translation>
    </message>
    <message>
        <source>(+12:00)Fiji</source>
        <translation>(+12:00)フィジー</translation>
    </message>
    <message>
        <source>(+12:00)Kamchatka Peninsula</source>
        <translation>(+12:00)カムチャツカ半島</translation>
    </message>
    <message>
        <source>(+12:00)Marshall Islands</source>
        <translation>(+12:00)マーシャル諸島</translation>
    </message>
    <message>
        <source>(+12:00)Wellington</source>
        <translation>(+12:00)ウェリントン</translation>
    </message>
    <message>
        <source>(+13:00)Nukualofa</source>
        <translation>(+13:00)ヌクアロファ</translation>
    </message>
    <message>
        <source>High</source>
        <translation>高い</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>普通</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>低い</translation>
    </message>
    <message>
        <source>Mirror mode</source>
        <translation>ミラーモード</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>画質</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>音声録音</translation>
    </message>
    <message>
        <source>yyyy-MM-dd  hh:mm:ss</source>
        <translation>yyyy-MM-dd  hh:mm:ss</translation>
    </message>
    <message>
        <source>OSD Time</source>
        <translation>OSD時刻表示</translation>
    </message>
    <message>
        <source>City</source>
        <translation>都市</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Very Low</source>
        <translation>とても低い</translation>
    </message>
    <message>
        <source>Very High</source>
        <translation>とても高い</translation>
    </message>
    <message>
        <source>Sensitivity</source>
        <translation>衝撃感度</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>バージョン</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>黄</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>オレンジ</translation>
    </message>
    <message>
        <source>Pink</source>
        <translation>ピンク</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>赤</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>緑</translation>
    </message>
    <message>
        <source>Sky Blue</source>
        <translation>水色</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>青</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>紫</translation>
    </message>
    <message>
        <source>OSD Color</source>
        <translation>OSD表示色</translation>
    </message>
    <message>
        <source>Motion</source>
        <translation>動体検知</translation>
    </message>
    <message>
        <source>Speaker Setting</source>
        <translation>スピーカー設定</translation>
    </message>
    <message>
        <source>All Alarm Outputs</source>
        <translation>すべての通知音</translation>
    </message>
    <message>
        <source>Event Only</source>
        <translation>イベントのみ</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>フォーマット</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自動</translation>
    </message>
    <message>
        <source>Fix 1(1, 15 day)</source>
        <translation>固定1(1日、15日)</translation>
    </message>
    <message>
        <source>Fix 2(15 day)</source>
        <translation>固定2(15日)</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>音量</translation>
    </message>
    <message>
        <source>MM-dd hh:mm</source>
        <translation>MM-dd hh:mm</translation>
    </message>
    <message>
        <source>DST</source>
        <translation>サマータイム</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>End</source>
        <translation>終了</translation>
    </message>
</context>
</TS>
