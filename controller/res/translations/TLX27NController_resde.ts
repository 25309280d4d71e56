<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>TLX27N</name>
    <message>
        <source>Mic setting</source>
        <translation>Mikrofon</translation>
    </message>
    <message>
        <source>Mic level</source>
        <translation>Mikrofonpegel</translation>
    </message>
    <message>
        <source>Attenuator</source>
        <translation>Dämpfung</translation>
    </message>
    <message>
        <source>Audio I/O status</source>
        <translation>Audio-Ein-/Ausgang</translation>
    </message>
    <message>
        <source>Function setting</source>
        <translation>Funktionen</translation>
    </message>
    <message>
        <source>Fix style</source>
        <translation>Modus festlegen</translation>
    </message>
    <message>
        <source>Style-shift sound</source>
        <translation>Ton bei Moduswechsel</translation>
    </message>
    <message>
        <source>Shake</source>
        <translation>Schütteln</translation>
    </message>
    <message>
        <source>USB setting</source>
        <translation>USB-Einstellung</translation>
    </message>
    <message>
        <source>Bandwidth usage</source>
        <translation>Bandbreite</translation>
    </message>
    <message>
        <source>Product</source>
        <translation>Produkt</translation>
    </message>
    <message>
        <source>Firmware update</source>
        <translation>Firmware-Update</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Main unit firmware:</source>
        <translation>Firmware des Geräts:</translation>
    </message>
    <message>
        <source>TLX-27N Controller:</source>
        <translation>TLX-27N Controller:</translation>
    </message>
    <message>
        <source>Download from the network</source>
        <translation>Aus dem Internet herunterladen</translation>
    </message>
    <message>
        <source>Specify a local file</source>
        <translation>Lokale Datei angeben</translation>
    </message>
    <message>
        <source>Release note</source>
        <translation>Neuerungen</translation>
    </message>
    <message>
        <source>Settings...</source>
        <translation>Einstellungen...</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Accept all terms of the license agreement</source>
        <translation>Ich akzeptiere alle Bedingungen des Lizenzvertrags</translation>
    </message>
    <message>
        <source>Don&apos;t accept the license agreement</source>
        <translation>Ich akzeptiere den Lizenzvertrag nicht</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Server address</source>
        <translation>Serveradresse</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Mic is on mute.<byte value="xd"/>
Change the mic settings on PC to activate the mic input.</source>
        <translation>Das Mikrofon ist stummgeschaltet.<byte value="xd"/>
Ändern Sie die Mikrofoneinstellungen am PC, um den Mikrofoneingang zu aktivieren.</translation>
    </message>
    <message>
        <source>Don&apos;t show this message again.</source>
        <translation>Diese Meldung nicht mehr anzeigen.</translation>
    </message>
    <message>
        <source>TLX-27N Controller</source>
        <translation>TLX-27N Controller</translation>
    </message>
    <message>
        <source>Version 1.08</source>
        <translation>Version 1.08</translation>
    </message>
    <message>
        <source>Copyright (C) Morvane Corporation. All rights reserved.</source>
        <translation>Copyright (C) Morvane Corporation. Alle Rechte vorbehalten.</translation>
    </message>
    <message>
        <source>Support information</source>
        <translation>Support</translation>
    </message>
    <message>
        <source>TLX-27N Firmware update</source>
        <translation>TLX-27N Firmware-Update</translation>
    </message>
    <message>
        <source>TLX-27N License agreement</source>
        <translation>TLX-27N Lizenzvertrag</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>View TLX-27N Controller(&amp;S)</source>
        <translation>TLX-27N Controller anzeigen(&amp;S)</translation>
    </message>
    <message>
        <source>About TLX-27N Controller(&amp;A)</source>
        <translation>Über TLX-27N Controller(&amp;A)</translation>
    </message>
    <message>
        <source>Start TLX-27N Controller on PC start-up(&amp;R)</source>
        <translation>TLX-27N Controller beim Start des PCs starten(&amp;R)</translation>
    </message>
    <message>
        <source>Audio device properties(&amp;D)</source>
        <translation>Eigenschaften des Audiogeräts(&amp;D)</translation>
    </message>
    <message>
        <source>Exit(&amp;X)</source>
        <translation>Beenden(&amp;X)</translation>
    </message>
    <message>
        <source>About TLX-27N Controller(&amp;A)...</source>
        <translation>Über TLX-27N Controller(&amp;A)...</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Ton</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>Ein</translation>
    </message>
    <message>
        <source>Maximize audio level</source>
        <translation>Lautstärke maximieren</translation>
    </message>
    <message>
        <source>Open/close TLX-27N Controller</source>
        <translation>TLX-27N Controller öffnen/schließen</translation>
    </message>
    <message>
        <source>Active style</source>
        <translation>Aktiv-Modus</translation>
    </message>
    <message>
        <source>Relax style</source>
        <translation>Relax-Modus</translation>
    </message>
    <message>
        <source>Unfixed (auto)</source>
        <translation>Nicht festgelegt (automatisch)</translation>
    </message>
    <message>
        <source>TLX-27N Controller: %s</source>
        <translation>TLX-27N Controller: %s</translation>
    </message>
    <message>
        <source>Main unit firmware: %s</source>
        <translation>Firmware des Geräts: %s</translation>
    </message>
    <message>
        <source>https://www.morvane.com/support/tlx-27n/</source>
        <extracomment>An address: translate only to point at a page in the user&apos;s language.</extracomment>
        <translation>https://www.morvane.com/support/tlx-27n/</translation>
    </message>
    <message>
        <source>A PDF reader is required to view User&apos;s Manual.
Install a PDF reader.</source>
        <translation>Zum Anzeigen des Benutzerhandbuchs wird ein PDF-Viewer benötigt.
Installieren Sie einen PDF-Viewer.</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Updating TLX-27N firmware. Close all related applications, and press the Start button.</source>
        <translation>Die Firmware des TLX-27N wird aktualisiert. Schließen Sie alle Anwendungen, die das Gerät verwenden, und klicken Sie auf „Starten“.</translation>
    </message>
    <message>
        <source>Current Firmware Version : %.2f</source>
        <translation>Aktuelle Firmware-Version: %.2f</translation>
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
        <translation> Aktuelle Firmware-Version: %.2f 
 Neue Firmware-Version: %.2f 
 Update starten?</translation>
    </message>
    <message>
        <source>Failed to download firmware.</source>
        <translation>Die Firmware konnte nicht heruntergeladen werden.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Firmware updated successfully.</source>
        <translation>Die Firmware wurde erfolgreich aktualisiert.</translation>
    </message>
    <message>
        <source>Writing firmware.<byte value="xd"/>
!!!DO NOT DISCONNECT FROM THE USB PORT!!!</source>
        <translation>Die Firmware wird geschrieben.<byte value="xd"/>
!!!NICHT VOM USB-ANSCHLUSS TRENNEN!!!</translation>
    </message>
    <message>
        <source>Failed to read firmware.</source>
        <translation>Die Firmware konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Failed to write firmware.<byte value="xd"/>
Disconnect from PC and try again.</source>
        <translation>Die Firmware konnte nicht geschrieben werden.<byte value="xd"/>
Trennen Sie das Gerät vom PC und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>No update needed.<byte value="xd"/>
<byte value="xd"/>
Start update?</source>
        <translation>Ein Update ist nicht erforderlich.<byte value="xd"/>
<byte value="xd"/>
Update trotzdem starten?</translation>
    </message>
    <message>
        <source>Update canceled by user.</source>
        <translation>Das Update wurde vom Benutzer abgebrochen.</translation>
    </message>
    <message>
        <source>Controller is already running.</source>
        <translation>TLX-27N Controller wird bereits ausgeführt.</translation>
    </message>
    <message>
        <source> New Firmware Version : %.2f 
 Start update?</source>
        <translation> Neue Firmware-Version: %.2f 
 Update starten?</translation>
    </message>
    <message>
        <source>Current Firmware Version : ---</source>
        <translation>Aktuelle Firmware-Version: ---</translation>
    </message>
    <message>
        <source>Narrow band (monaural)</source>
        <translation>Schmalband (mono)</translation>
    </message>
    <message>
        <source>Standard (stereo)</source>
        <translation>Standard (stereo)</translation>
    </message>
    <message>
        <source>TLX-27N_en.pdf</source>
        <extracomment>A file name: translate only when a manual in the user&apos;s language is installed.</extracomment>
        <translation>TLX-27N_en.pdf</translation>
    </message>
    <message>
        <source>The main unit will restart automatically when settings are changed.</source>
        <translation>Das Gerät startet nach einer Änderung der Einstellungen automatisch neu.</translation>
    </message>
    <message>
        <source>Wide band (dedicated recording)</source>
        <translation>Breitband (nur Aufnahme)</translation>
    </message>
    <message>
        <source>Skype</source>
        <translation>Skype</translation>
    </message>
    <message>
        <source>Select application</source>
        <translation>Anwendung auswählen</translation>
    </message>
    <message>
        <source>Skype is not installed.

Install Skype.</source>
        <translation>Skype ist nicht installiert.

Installieren Sie Skype.</translation>
    </message>
    <message>
        <source>Access to Skype denied.

Change Skype settings to allow access from &quot;TLX27NController.exe&quot;.</source>
        <translation>Der Zugriff auf Skype wurde verweigert.

Ändern Sie die Einstellungen von Skype so, dass „TLX27NController.exe“ darauf zugreifen darf.</translation>
    </message>
    <message>
        <source>Cannot detect TLX-27N.</source>
        <translation>TLX-27N wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>Cannot detect Skype.</source>
        <translation>Skype wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>Cannot access Skype.</source>
        <translation>Kein Zugriff auf Skype.</translation>
    </message>
    <message>
        <source>Ready to access Skype.</source>
        <translation>Bereit für den Zugriff auf Skype.</translation>
    </message>
    <message>
        <source>Morvane TLX-27N</source>
        <extracomment>Do not translate: the name of the unit&apos;s audio device as the audio system reports it.</extracomment>
        <translation>Morvane TLX-27N</translation>
    </message>
    <message>
        <source>TLX-27N FIRMWARE LICENSE AGREEMENT</source>
        <translation>LIZENZVERTRAG FÜR DIE TLX-27N-FIRMWARE</translation>
    </message>
    <message>
        <source>Please read this agreement carefully before you update the firmware of your TLX-27N speakerphone. By selecting &quot;Accept all terms of the license agreement&quot; and pressing OK you agree to the terms below. If you do not agree, press Cancel: the firmware of your unit is then left unchanged.</source>
        <translation>Bitte lesen Sie diesen Vertrag sorgfältig, bevor Sie die Firmware Ihres TLX-27N-Freisprechgeräts aktualisieren. Wenn Sie „Ich akzeptiere alle Bedingungen des Lizenzvertrags“ wählen und auf „OK“ klicken, stimmen Sie den folgenden Bedingungen zu. Wenn Sie nicht zustimmen, klicken Sie auf „Abbrechen“: Die Firmware Ihres Geräts bleibt dann unverändert.</translation>
    </message>
    <message>
        <source>1. License. Morvane Corporation (&quot;Morvane&quot;) grants you a non-exclusive, non-transferable license to install the firmware supplied with this program or obtained through it (the &quot;Firmware&quot;) on TLX-27N speakerphones that you own or are authorised to maintain, and to use it on those units only.</source>
        <translation>1. Lizenz. Die Morvane Corporation („Morvane“) gewährt Ihnen eine nicht ausschließliche, nicht übertragbare Lizenz, die mit diesem Programm gelieferte oder über dieses Programm bezogene Firmware (die „Firmware“) auf TLX-27N-Freisprechgeräten zu installieren, die Ihnen gehören oder deren Wartung Ihnen gestattet ist, und sie ausschließlich auf diesen Geräten zu verwenden.</translation>
    </message>
    <message>
        <source>2. Restrictions. You may not copy, modify, translate, decompile or disassemble the Firmware, except where applicable law expressly permits it, and you may not install it on any device other than a TLX-27N.</source>
        <translation>2. Einschränkungen. Sie dürfen die Firmware weder kopieren, verändern, übersetzen, dekompilieren noch disassemblieren, soweit das geltende Recht dies nicht ausdrücklich erlaubt, und Sie dürfen sie auf keinem anderen Gerät als einem TLX-27N installieren.</translation>
    </message>
    <message>
        <source>3. Ownership. The Firmware is licensed, not sold. Morvane and its suppliers keep all rights, title and interest in it, including all intellectual property rights.</source>
        <translation>3. Eigentum. Die Firmware wird lizenziert, nicht verkauft. Alle Rechte, Titel und Ansprüche an der Firmware, einschließlich aller Rechte an geistigem Eigentum, verbleiben bei Morvane und seinen Zulieferern.</translation>
    </message>
    <message>
        <source>4. Updating safely. Writing the Firmware takes a few minutes. Keep the unit connected to the USB port and the computer switched on until the program reports the result. An interrupted update may leave the unit unusable until the update is repeated.</source>
        <translation>4. Sicheres Aktualisieren. Das Schreiben der Firmware dauert einige Minuten. Lassen Sie das Gerät mit dem USB-Anschluss verbunden und den Computer eingeschaltet, bis das Programm das Ergebnis meldet. Nach einem unterbrochenen Update ist das Gerät möglicherweise nicht nutzbar, bis das Update wiederholt wird.</translation>
    </message>
    <message>
        <source>5. No warranty. The Firmware is provided &quot;as is&quot;. To the extent permitted by law, Morvane disclaims all warranties, express or implied, including warranties of merchantability, fitness for a particular purpose and non-infringement.</source>
        <translation>5. Keine Gewährleistung. Die Firmware wird „wie besehen“ bereitgestellt. Soweit gesetzlich zulässig, schließt Morvane jede ausdrückliche oder stillschweigende Gewährleistung aus, einschließlich der Gewährleistung der Marktgängigkeit, der Eignung für einen bestimmten Zweck und der Nichtverletzung von Rechten Dritter.</translation>
    </message>
    <message>
        <source>6. Limitation of liability. To the extent permitted by law, Morvane is not liable for any indirect, incidental, special or consequential damages, including loss of data or of business, arising from the use of or the inability to use the Firmware, even if advised of the possibility of such damages.</source>
        <translation>6. Haftungsbeschränkung. Soweit gesetzlich zulässig, haftet Morvane nicht für mittelbare, zufällige, besondere oder Folgeschäden, einschließlich Daten- oder Geschäftsverlusten, die aus der Nutzung oder der Unmöglichkeit der Nutzung der Firmware entstehen, selbst wenn Morvane auf die Möglichkeit solcher Schäden hingewiesen wurde.</translation>
    </message>
    <message>
        <source>7. Termination. This license ends automatically if you fail to comply with any of its terms. You must then stop using the Firmware.</source>
        <translation>7. Beendigung. Diese Lizenz endet automatisch, wenn Sie gegen eine ihrer Bedingungen verstoßen. Sie müssen die Nutzung der Firmware dann einstellen.</translation>
    </message>
    <message>
        <source>8. General. This agreement is the entire agreement between you and Morvane concerning the Firmware. If any part of it is held unenforceable, the remaining parts stay in effect.</source>
        <translation>8. Allgemeines. Dieser Vertrag ist die gesamte Vereinbarung zwischen Ihnen und Morvane über die Firmware. Sollte ein Teil davon unwirksam sein, bleiben die übrigen Teile in Kraft.</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>© Morvane Corp. All rights reserved.</source>
        <translation>© Morvane Corp. Alle Rechte vorbehalten.</translation>
    </message>
    <message>
        <source>TLX-27N is connected, but this user may not open it: see the udev rule 70-tlx27n.rules.</source>
        <translation>TLX-27N ist angeschlossen, aber dieser Benutzer darf es nicht öffnen: siehe udev-Regel 70-tlx27n.rules.</translation>
    </message>
    <message>
        <source>TLX-27N is connected, but another program is using it.</source>
        <translation>TLX-27N ist angeschlossen, wird aber von einem anderen Programm verwendet.</translation>
    </message>
    <message>
        <source>A TLX-27N is connected, but this user may not open it (%s).

The udev rule 70-tlx27n.rules that gives access to it is not installed. Run these commands, then plug the unit in again:

%s</source>
        <extracomment>The second %s: the commands that install the rule, one per line (not translated).</extracomment>
        <translation>Ein TLX-27N ist angeschlossen, aber dieser Benutzer darf es nicht öffnen (%s).

Die udev-Regel 70-tlx27n.rules, die den Zugriff darauf erlaubt, ist nicht installiert. Führen Sie diese Befehle aus und schließen Sie das Gerät dann erneut an:

%s</translation>
    </message>
    <message>
        <source>A TLX-27N is connected, but this user may not open it (%s).

The udev rule 70-tlx27n.rules that gives access to it is not installed. In the top folder of the program&apos;s source code, run these commands, then plug the unit in again:

%s</source>
        <extracomment>The second %s: the commands that install the rule, one per line (not translated).</extracomment>
        <translation>Ein TLX-27N ist angeschlossen, aber dieser Benutzer darf es nicht öffnen (%s).

Die udev-Regel 70-tlx27n.rules, die den Zugriff darauf erlaubt, ist nicht installiert. Führen Sie im obersten Ordner des Quellcodes des Programms diese Befehle aus und schließen Sie das Gerät dann erneut an:

%s</translation>
    </message>
    <message>
        <source>A TLX-27N is connected, but this user may not open it (%s).

The udev rule %s that gives access to it is installed, but it has not been applied to the unit yet. Plug the unit in again, or run this command:

%s

The rule gives access to the user at the computer itself, not to a remote login.</source>
        <extracomment>The second %s: the rule&apos;s file; the third: the command that applies it (not translated).</extracomment>
        <translation>Ein TLX-27N ist angeschlossen, aber dieser Benutzer darf es nicht öffnen (%s).

Die udev-Regel %s, die den Zugriff darauf erlaubt, ist installiert, wurde aber noch nicht auf das Gerät angewendet. Schließen Sie das Gerät erneut an oder führen Sie diesen Befehl aus:

%s

Die Regel erlaubt den Zugriff nur dem Benutzer am Computer selbst, nicht einer Fernanmeldung.</translation>
    </message>
    <message>
        <source>A TLX-27N is connected, but another program is using it (%s).

End the other program, or plug the unit in again.</source>
        <translation>Ein TLX-27N ist angeschlossen, wird aber von einem anderen Programm verwendet (%s).

Beenden Sie das andere Programm oder schließen Sie das Gerät erneut an.</translation>
    </message>
    <message>
        <source>Programs and desktop entries (*.desktop)</source>
        <translation>Programme und Desktop-Einträge (*.desktop)</translation>
    </message>
    <message>
        <source>Binary Files (*.bin)</source>
        <translation>Binärdateien (*.bin)</translation>
    </message>
    <message>
        <source>Enter no more than %1 characters.</source>
        <translation>Geben Sie höchstens %1 Zeichen ein.</translation>
    </message>
    <message>
        <source>Cannot connect to the softphone baresip.</source>
        <extracomment>baresip: the softphone&apos;s name, kept as it is.</extracomment>
        <translation>Keine Verbindung zum Softphone baresip.</translation>
    </message>
    <message>
        <source>Ready to access the softphone baresip.</source>
        <extracomment>baresip: the softphone&apos;s name, kept as it is.</extracomment>
        <translation>Bereit für den Zugriff auf das Softphone baresip.</translation>
    </message>
</context>
</TS>
