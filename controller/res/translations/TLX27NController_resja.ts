<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="en">
<context>
    <name>TLX27N</name>
    <message>
        <source>Mic setting</source>
        <translation>マイク設定</translation>
    </message>
    <message>
        <source>Mic level</source>
        <translation>マイクレベル</translation>
    </message>
    <message>
        <source>Attenuator</source>
        <translation>アッテネーター</translation>
    </message>
    <message>
        <source>Audio I/O status</source>
        <translation>オーディオ入出力の状態</translation>
    </message>
    <message>
        <source>Function setting</source>
        <translation>機能設定</translation>
    </message>
    <message>
        <source>Fix style</source>
        <translation>スタイル固定</translation>
    </message>
    <message>
        <source>Style-shift sound</source>
        <translation>スタイル切替音</translation>
    </message>
    <message>
        <source>Shake</source>
        <translation>シェイク</translation>
    </message>
    <message>
        <source>USB setting</source>
        <translation>USB設定</translation>
    </message>
    <message>
        <source>Bandwidth usage</source>
        <translation>帯域の使用</translation>
    </message>
    <message>
        <source>Product</source>
        <translation>製品</translation>
    </message>
    <message>
        <source>Firmware update</source>
        <translation>ファームウェアの更新</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>リセット</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>ヘルプ</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>バージョン</translation>
    </message>
    <message>
        <source>Main unit firmware:</source>
        <translation>本体ファームウェア:</translation>
    </message>
    <message>
        <source>TLX-27N Controller:</source>
        <translation>TLX-27N Controller:</translation>
    </message>
    <message>
        <source>Download from the network</source>
        <translation>ネットワークからダウンロード</translation>
    </message>
    <message>
        <source>Specify a local file</source>
        <translation>ローカルファイルを指定</translation>
    </message>
    <message>
        <source>Release note</source>
        <translation>リリースノート</translation>
    </message>
    <message>
        <source>Settings...</source>
        <translation>設定...</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>進行状況</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状態</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Accept all terms of the license agreement</source>
        <translation>使用許諾契約のすべての条項に同意する</translation>
    </message>
    <message>
        <source>Don&apos;t accept the license agreement</source>
        <translation>使用許諾契約に同意しない</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Server address</source>
        <translation>サーバーのアドレス</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>既定値</translation>
    </message>
    <message>
        <source>Mic is on mute.<byte value="xd"/>
Change the mic settings on PC to activate the mic input.</source>
        <translation>マイクがミュートになっています。<byte value="xd"/>
マイク入力を有効にするには、PCのマイク設定を変更してください。</translation>
    </message>
    <message>
        <source>Don&apos;t show this message again.</source>
        <translation>今後このメッセージを表示しない</translation>
    </message>
    <message>
        <source>TLX-27N Controller</source>
        <translation>TLX-27N Controller</translation>
    </message>
    <message>
        <source>Version 1.08</source>
        <translation>バージョン 1.08</translation>
    </message>
    <message>
        <source>Copyright (C) Morvane Corporation. All rights reserved.</source>
        <translation>Copyright (C) Morvane Corporation. 無断転載を禁じます。</translation>
    </message>
    <message>
        <source>Support information</source>
        <translation>サポート情報</translation>
    </message>
    <message>
        <source>TLX-27N Firmware update</source>
        <translation>TLX-27N ファームウェアの更新</translation>
    </message>
    <message>
        <source>TLX-27N License agreement</source>
        <translation>TLX-27N 使用許諾契約</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>View TLX-27N Controller(&amp;S)</source>
        <translation>TLX-27N Controllerを表示(&amp;S)</translation>
    </message>
    <message>
        <source>About TLX-27N Controller(&amp;A)</source>
        <translation>TLX-27N Controllerのバージョン情報(&amp;A)</translation>
    </message>
    <message>
        <source>Start TLX-27N Controller on PC start-up(&amp;R)</source>
        <translation>PCの起動時にTLX-27N Controllerを起動(&amp;R)</translation>
    </message>
    <message>
        <source>Audio device properties(&amp;D)</source>
        <translation>オーディオデバイスのプロパティ(&amp;D)</translation>
    </message>
    <message>
        <source>Exit(&amp;X)</source>
        <translation>終了(&amp;X)</translation>
    </message>
    <message>
        <source>About TLX-27N Controller(&amp;A)...</source>
        <translation>TLX-27N Controllerのバージョン情報(&amp;A)...</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>ホーム</translation>
    </message>
    <message>
        <source>General</source>
        <translation>全般</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>サウンド</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>オフ</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>オン</translation>
    </message>
    <message>
        <source>Maximize audio level</source>
        <translation>音量を最大にする</translation>
    </message>
    <message>
        <source>Open/close TLX-27N Controller</source>
        <translation>TLX-27N Controllerを開く/閉じる</translation>
    </message>
    <message>
        <source>Active style</source>
        <translation>アクティブスタイル</translation>
    </message>
    <message>
        <source>Relax style</source>
        <translation>リラックススタイル</translation>
    </message>
    <message>
        <source>Unfixed (auto)</source>
        <translation>固定しない（自動）</translation>
    </message>
    <message>
        <source>TLX-27N Controller: %s</source>
        <translation>TLX-27N Controller: %s</translation>
    </message>
    <message>
        <source>Main unit firmware: %s</source>
        <translation>本体ファームウェア: %s</translation>
    </message>
    <message>
        <source>https://www.morvane.com/support/tlx-27n/</source>
        <extracomment>An address: translate only to point at a page in the user&apos;s language.</extracomment>
        <translation>https://www.morvane.com/support/tlx-27n/</translation>
    </message>
    <message>
        <source>A PDF reader is required to view User&apos;s Manual.
Install a PDF reader.</source>
        <translation>取扱説明書を表示するには、PDFリーダーが必要です。
PDFリーダーをインストールしてください。</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>開く</translation>
    </message>
    <message>
        <source>Updating TLX-27N firmware. Close all related applications, and press the Start button.</source>
        <translation>TLX-27Nのファームウェアを更新します。本体を使用しているアプリケーションをすべて終了してから、[開始]ボタンを押してください。</translation>
    </message>
    <message>
        <source>Current Firmware Version : %.2f</source>
        <translation>現在のファームウェアのバージョン: %.2f</translation>
    </message>
    <message>
        <source>https://www.morvane.com/support/tlx-27n/release-notes/</source>
        <extracomment>An address: translate only to point at a page in the user&apos;s language.</extracomment>
        <translation>https://www.morvane.com/support/tlx-27n/release-notes/</translation>
    </message>
    <message>
        <source> Current Firmware Version : %.2f 
 New Firmware Version : %.2f 
 Start update?</source>
        <translation> 現在のファームウェアのバージョン: %.2f 
 新しいファームウェアのバージョン: %.2f 
 更新を開始しますか?</translation>
    </message>
    <message>
        <source>Failed to download firmware.</source>
        <translation>ファームウェアをダウンロードできませんでした。</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Firmware updated successfully.</source>
        <translation>ファームウェアを更新しました。</translation>
    </message>
    <message>
        <source>Writing firmware.<byte value="xd"/>
!!!DO NOT DISCONNECT FROM THE USB PORT!!!</source>
        <translation>ファームウェアを書き込んでいます。<byte value="xd"/>
!!!USBポートから取り外さないでください!!!</translation>
    </message>
    <message>
        <source>Failed to read firmware.</source>
        <translation>ファームウェアを読み込めませんでした。</translation>
    </message>
    <message>
        <source>Failed to write firmware.<byte value="xd"/>
Disconnect from PC and try again.</source>
        <translation>ファームウェアを書き込めませんでした。<byte value="xd"/>
本体をPCから取り外して、もう一度お試しください。</translation>
    </message>
    <message>
        <source>No update needed.<byte value="xd"/>
<byte value="xd"/>
Start update?</source>
        <translation>更新の必要はありません。<byte value="xd"/>
<byte value="xd"/>
それでも更新を開始しますか?</translation>
    </message>
    <message>
        <source>Update canceled by user.</source>
        <translation>更新はユーザーによってキャンセルされました。</translation>
    </message>
    <message>
        <source>Controller is already running.</source>
        <translation>TLX-27N Controllerはすでに起動しています。</translation>
    </message>
    <message>
        <source> New Firmware Version : %.2f 
 Start update?</source>
        <translation> 新しいファームウェアのバージョン: %.2f 
 更新を開始しますか?</translation>
    </message>
    <message>
        <source>Current Firmware Version : ---</source>
        <translation>現在のファームウェアのバージョン: ---</translation>
    </message>
    <message>
        <source>Narrow band (monaural)</source>
        <translation>ナローバンド（モノラル）</translation>
    </message>
    <message>
        <source>Standard (stereo)</source>
        <translation>標準（ステレオ）</translation>
    </message>
    <message>
        <source>TLX-27N_en.pdf</source>
        <extracomment>A file name: translate only when a manual in the user&apos;s language is installed.</extracomment>
        <translation>TLX-27N_en.pdf</translation>
    </message>
    <message>
        <source>The main unit will restart automatically when settings are changed.</source>
        <translation>設定を変更すると、本体は自動的に再起動します。</translation>
    </message>
    <message>
        <source>Wide band (dedicated recording)</source>
        <translation>ワイドバンド（録音専用）</translation>
    </message>
    <message>
        <source>Skype</source>
        <translation>Skype</translation>
    </message>
    <message>
        <source>Select application</source>
        <translation>アプリケーションを選択</translation>
    </message>
    <message>
        <source>Skype is not installed.

Install Skype.</source>
        <translation>Skypeがインストールされていません。

Skypeをインストールしてください。</translation>
    </message>
    <message>
        <source>Access to Skype denied.

Change Skype settings to allow access from &quot;TLX27NController.exe&quot;.</source>
        <translation>Skypeへのアクセスが拒否されました。

「TLX27NController.exe」からのアクセスを許可するように、Skypeの設定を変更してください。</translation>
    </message>
    <message>
        <source>Cannot detect TLX-27N.</source>
        <translation>TLX-27Nが見つかりません。</translation>
    </message>
    <message>
        <source>Cannot detect Skype.</source>
        <translation>Skypeが見つかりません。</translation>
    </message>
    <message>
        <source>Cannot access Skype.</source>
        <translation>Skypeにアクセスできません。</translation>
    </message>
    <message>
        <source>Ready to access Skype.</source>
        <translation>Skypeにアクセスできます。</translation>
    </message>
    <message>
        <source>Morvane TLX-27N</source>
        <extracomment>Do not translate: the name of the unit&apos;s audio device as the audio system reports it.</extracomment>
        <translation>Morvane TLX-27N</translation>
    </message>
    <message>
        <source>TLX-27N FIRMWARE LICENSE AGREEMENT</source>
        <translation>TLX-27N ファームウェア使用許諾契約</translation>
    </message>
    <message>
        <source>Please read this agreement carefully before you update the firmware of your TLX-27N speakerphone. By selecting &quot;Accept all terms of the license agreement&quot; and pressing OK you agree to the terms below. If you do not agree, press Cancel: the firmware of your unit is then left unchanged.</source>
        <translation>TLX-27N スピーカーフォンのファームウェアを更新する前に、この契約をよくお読みください。[使用許諾契約のすべての条項に同意する]を選択して[OK]を押すと、以下の条項に同意したことになります。同意しない場合は[キャンセル]を押してください。その場合、本体のファームウェアは変更されません。</translation>
    </message>
    <message>
        <source>1. License. Morvane Corporation (&quot;Morvane&quot;) grants you a non-exclusive, non-transferable license to install the firmware supplied with this program or obtained through it (the &quot;Firmware&quot;) on TLX-27N speakerphones that you own or are authorised to maintain, and to use it on those units only.</source>
        <translation>1. 使用許諾&#x3000;Morvane Corporation（以下「Morvane」）は、お客様に対し、本プログラムに付属する、または本プログラムを通じて入手したファームウェア（以下「本ファームウェア」）を、お客様が所有する、または保守を許可されている TLX-27N スピーカーフォンにインストールし、それらの機器でのみ使用する、非独占的かつ譲渡不能な権利を許諾します。</translation>
    </message>
    <message>
        <source>2. Restrictions. You may not copy, modify, translate, decompile or disassemble the Firmware, except where applicable law expressly permits it, and you may not install it on any device other than a TLX-27N.</source>
        <translation>2. 制限&#x3000;適用される法律で明示的に認められている場合を除き、お客様は本ファームウェアを複製、改変、翻訳、逆コンパイルまたは逆アセンブルすることはできません。また、TLX-27N 以外の機器に本ファームウェアをインストールすることはできません。</translation>
    </message>
    <message>
        <source>3. Ownership. The Firmware is licensed, not sold. Morvane and its suppliers keep all rights, title and interest in it, including all intellectual property rights.</source>
        <translation>3. 所有権&#x3000;本ファームウェアは使用を許諾されるものであり、販売されるものではありません。本ファームウェアに関するすべての権利、権原および利益（すべての知的財産権を含みます）は、Morvane およびそのサプライヤーに帰属します。</translation>
    </message>
    <message>
        <source>4. Updating safely. Writing the Firmware takes a few minutes. Keep the unit connected to the USB port and the computer switched on until the program reports the result. An interrupted update may leave the unit unusable until the update is repeated.</source>
        <translation>4. 安全な更新&#x3000;本ファームウェアの書き込みには数分かかります。プログラムが結果を表示するまで、本体を USB ポートに接続したまま、コンピューターの電源を入れたままにしてください。更新が中断されると、更新をやり直すまで本体を使用できなくなることがあります。</translation>
    </message>
    <message>
        <source>5. No warranty. The Firmware is provided &quot;as is&quot;. To the extent permitted by law, Morvane disclaims all warranties, express or implied, including warranties of merchantability, fitness for a particular purpose and non-infringement.</source>
        <translation>5. 無保証&#x3000;本ファームウェアは「現状のまま」提供されます。法律で認められる範囲において、Morvane は、商品性、特定目的への適合性および権利の非侵害の保証を含め、明示または黙示を問わず、一切の保証を否認します。</translation>
    </message>
    <message>
        <source>6. Limitation of liability. To the extent permitted by law, Morvane is not liable for any indirect, incidental, special or consequential damages, including loss of data or of business, arising from the use of or the inability to use the Firmware, even if advised of the possibility of such damages.</source>
        <translation>6. 責任の制限&#x3000;法律で認められる範囲において、Morvane は、本ファームウェアの使用または使用不能から生じる間接的、付随的、特別または結果的な損害（データの損失や事業上の損失を含みます）について、その損害の可能性を知らされていた場合であっても、一切の責任を負いません。</translation>
    </message>
    <message>
        <source>7. Termination. This license ends automatically if you fail to comply with any of its terms. You must then stop using the Firmware.</source>
        <translation>7. 終了&#x3000;お客様が本契約のいずれかの条項に違反した場合、本使用許諾は自動的に終了します。その場合、お客様は本ファームウェアの使用を中止しなければなりません。</translation>
    </message>
    <message>
        <source>8. General. This agreement is the entire agreement between you and Morvane concerning the Firmware. If any part of it is held unenforceable, the remaining parts stay in effect.</source>
        <translation>8. 一般条項&#x3000;本契約は、本ファームウェアに関するお客様と Morvane との間の完全な合意です。本契約の一部が執行不能と判断された場合でも、残りの部分は引き続き有効です。</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>すべてのファイル (*)</translation>
    </message>
    <message>
        <source>© Morvane Corp. All rights reserved.</source>
        <translation>© Morvane Corp. 無断転載を禁じます。</translation>
    </message>
    <message>
        <source>TLX-27N is connected, but this user may not open it: see the udev rule 70-tlx27n.rules.</source>
        <translation>TLX-27Nは接続されていますが、このユーザーは開くことができません（udevルール「70-tlx27n.rules」を参照）。</translation>
    </message>
    <message>
        <source>TLX-27N is connected, but another program is using it.</source>
        <translation>TLX-27Nは接続されていますが、ほかのプログラムが使用しています。</translation>
    </message>
    <message>
        <source>A TLX-27N is connected, but this user may not open it (%s).

The udev rule 70-tlx27n.rules that gives access to it is not installed. Run these commands, then plug the unit in again:

%s</source>
        <extracomment>The second %s: the commands that install the rule, one per line (not translated).</extracomment>
        <translation>TLX-27Nは接続されていますが、このユーザーは開くことができません (%s)。

アクセスを許可するudevルール「70-tlx27n.rules」がインストールされていません。次のコマンドを実行してから、本体を接続し直してください：

%s</translation>
    </message>
    <message>
        <source>A TLX-27N is connected, but this user may not open it (%s).

The udev rule 70-tlx27n.rules that gives access to it is not installed. In the top folder of the program&apos;s source code, run these commands, then plug the unit in again:

%s</source>
        <extracomment>The second %s: the commands that install the rule, one per line (not translated).</extracomment>
        <translation>TLX-27Nは接続されていますが、このユーザーは開くことができません (%s)。

アクセスを許可するudevルール「70-tlx27n.rules」がインストールされていません。プログラムのソースコードの最上位フォルダーで次のコマンドを実行してから、本体を接続し直してください：

%s</translation>
    </message>
    <message>
        <source>A TLX-27N is connected, but this user may not open it (%s).

The udev rule %s that gives access to it is installed, but it has not been applied to the unit yet. Plug the unit in again, or run this command:

%s

The rule gives access to the user at the computer itself, not to a remote login.</source>
        <extracomment>The second %s: the rule&apos;s file; the third: the command that applies it (not translated).</extracomment>
        <translation>TLX-27Nは接続されていますが、このユーザーは開くことができません (%s)。

アクセスを許可するudevルール %s はインストールされていますが、まだ本体に適用されていません。本体を接続し直すか、次のコマンドを実行してください：

%s

このルールがアクセスを許可するのはコンピューターの前にいるユーザーだけで、リモートログインには許可しません。</translation>
    </message>
    <message>
        <source>A TLX-27N is connected, but another program is using it (%s).

End the other program, or plug the unit in again.</source>
        <translation>TLX-27Nは接続されていますが、ほかのプログラムが使用しています (%s)。

ほかのプログラムを終了するか、本体を接続し直してください。</translation>
    </message>
    <message>
        <source>Programs and desktop entries (*.desktop)</source>
        <translation>プログラムとデスクトップ エントリ (*.desktop)</translation>
    </message>
    <message>
        <source>Binary Files (*.bin)</source>
        <translation>バイナリ ファイル (*.bin)</translation>
    </message>
    <message>
        <source>Enter no more than %1 characters.</source>
        <translation>%1 文字以内で入力してください。</translation>
    </message>
    <message>
        <source>Cannot connect to the softphone baresip.</source>
        <extracomment>baresip: the softphone&apos;s name, kept as it is.</extracomment>
        <translation>ソフトフォンbaresipに接続できません。</translation>
    </message>
    <message>
        <source>Ready to access the softphone baresip.</source>
        <extracomment>baresip: the softphone&apos;s name, kept as it is.</extracomment>
        <translation>ソフトフォンbaresipにアクセスできます。</translation>
    </message>
</context>
</TS>
