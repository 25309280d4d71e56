<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it" sourcelanguage="en">
<context>
    <name>TLX27N</name>
    <message>
        <source>Mic setting</source>
        <translation>Microfono</translation>
    </message>
    <message>
        <source>Mic level</source>
        <translation>Livello microfono</translation>
    </message>
    <message>
        <source>Attenuator</source>
        <translation>Attenuatore</translation>
    </message>
    <message>
        <source>Audio I/O status</source>
        <translation>Stato audio I/O</translation>
    </message>
    <message>
        <source>Function setting</source>
        <translation>Funzioni</translation>
    </message>
    <message>
        <source>Fix style</source>
        <translation>Blocca modalità</translation>
    </message>
    <message>
        <source>Style-shift sound</source>
        <translation>Suono al cambio</translation>
    </message>
    <message>
        <source>Shake</source>
        <translation>Scuotimento</translation>
    </message>
    <message>
        <source>USB setting</source>
        <translation>Impostazioni USB</translation>
    </message>
    <message>
        <source>Bandwidth usage</source>
        <translation>Uso della banda</translation>
    </message>
    <message>
        <source>Product</source>
        <translation>Prodotto</translation>
    </message>
    <message>
        <source>Firmware update</source>
        <translation>Aggiornamento firmware</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Ripristino</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Guida</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versione</translation>
    </message>
    <message>
        <source>Main unit firmware:</source>
        <translation>Firmware del dispositivo:</translation>
    </message>
    <message>
        <source>TLX-27N Controller:</source>
        <translation>TLX-27N Controller:</translation>
    </message>
    <message>
        <source>Download from the network</source>
        <translation>Scarica da Internet</translation>
    </message>
    <message>
        <source>Specify a local file</source>
        <translation>Scegli un file locale</translation>
    </message>
    <message>
        <source>Release note</source>
        <translation>Novità</translation>
    </message>
    <message>
        <source>Settings...</source>
        <translation>Impostazioni...</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Avanzamento</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Stato</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Avvia</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Accept all terms of the license agreement</source>
        <translation>Accetto tutti i termini del contratto di licenza</translation>
    </message>
    <message>
        <source>Don&apos;t accept the license agreement</source>
        <translation>Non accetto il contratto di licenza</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Server address</source>
        <translation>Indirizzo del server</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Predefinito</translation>
    </message>
    <message>
        <source>Mic is on mute.<byte value="xd"/>
Change the mic settings on PC to activate the mic input.</source>
        <translation>Il microfono è disattivato.<byte value="xd"/>
Modificare le impostazioni del microfono sul PC per attivare l&apos;ingresso del microfono.</translation>
    </message>
    <message>
        <source>Don&apos;t show this message again.</source>
        <translation>Non mostrare più questo messaggio.</translation>
    </message>
    <message>
        <source>TLX-27N Controller</source>
        <translation>TLX-27N Controller</translation>
    </message>
    <message>
        <source>Version 1.08</source>
        <translation>Versione 1.08</translation>
    </message>
    <message>
        <source>Copyright (C) Morvane Corporation. All rights reserved.</source>
        <translation>Copyright (C) Morvane Corporation. Tutti i diritti riservati.</translation>
    </message>
    <message>
        <source>Support information</source>
        <translation>Assistenza</translation>
    </message>
    <message>
        <source>TLX-27N Firmware update</source>
        <translation>Aggiornamento firmware TLX-27N</translation>
    </message>
    <message>
        <source>TLX-27N License agreement</source>
        <translation>Contratto di licenza TLX-27N</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Impostazioni</translation>
    </message>
    <message>
        <source>View TLX-27N Controller(&amp;S)</source>
        <translation>Mostra TLX-27N Controller(&amp;S)</translation>
    </message>
    <message>
        <source>About TLX-27N Controller(&amp;A)</source>
        <translation>Informazioni su TLX-27N Controller(&amp;A)</translation>
    </message>
    <message>
        <source>Start TLX-27N Controller on PC start-up(&amp;R)</source>
        <translation>Avvia TLX-27N Controller all&apos;avvio del PC(&amp;R)</translation>
    </message>
    <message>
        <source>Audio device properties(&amp;D)</source>
        <translation>Proprietà del dispositivo audio(&amp;D)</translation>
    </message>
    <message>
        <source>Exit(&amp;X)</source>
        <translation>Esci(&amp;X)</translation>
    </message>
    <message>
        <source>About TLX-27N Controller(&amp;A)...</source>
        <translation>Informazioni su TLX-27N Controller(&amp;A)...</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Generale</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>Disattivato</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>Attivato</translation>
    </message>
    <message>
        <source>Maximize audio level</source>
        <translation>Volume al massimo</translation>
    </message>
    <message>
        <source>Open/close TLX-27N Controller</source>
        <translation>Apri/chiudi TLX-27N Controller</translation>
    </message>
    <message>
        <source>Active style</source>
        <translation>Modalità attiva</translation>
    </message>
    <message>
        <source>Relax style</source>
        <translation>Modalità relax</translation>
    </message>
    <message>
        <source>Unfixed (auto)</source>
        <translation>Non bloccata (automatica)</translation>
    </message>
    <message>
        <source>TLX-27N Controller: %s</source>
        <translation>TLX-27N Controller: %s</translation>
    </message>
    <message>
        <source>Main unit firmware: %s</source>
        <translation>Firmware del dispositivo: %s</translation>
    </message>
    <message>
        <source>https://www.morvane.com/support/tlx-27n/</source>
        <extracomment>An address: translate only to point at a page in the user&apos;s language.</extracomment>
        <translation>https://www.morvane.com/support/tlx-27n/</translation>
    </message>
    <message>
        <source>A PDF reader is required to view User&apos;s Manual.
Install a PDF reader.</source>
        <translation>Per visualizzare il manuale utente è necessario un lettore PDF.
Installare un lettore PDF.</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Apri</translation>
    </message>
    <message>
        <source>Updating TLX-27N firmware. Close all related applications, and press the Start button.</source>
        <translation>Aggiornamento del firmware del TLX-27N. Chiudere tutte le applicazioni che usano il dispositivo e premere il pulsante Avvia.</translation>
    </message>
    <message>
        <source>Current Firmware Version : %.2f</source>
        <translation>Versione firmware attuale: %.2f</translation>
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
        <translation> Versione firmware attuale: %.2f 
 Nuova versione firmware: %.2f 
 Avviare l&apos;aggiornamento?</translation>
    </message>
    <message>
        <source>Failed to download firmware.</source>
        <translation>Impossibile scaricare il firmware.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>Firmware updated successfully.</source>
        <translation>Firmware aggiornato correttamente.</translation>
    </message>
    <message>
        <source>Writing firmware.<byte value="xd"/>
!!!DO NOT DISCONNECT FROM THE USB PORT!!!</source>
        <translation>Scrittura del firmware in corso.<byte value="xd"/>
!!!NON SCOLLEGARE DALLA PORTA USB!!!</translation>
    </message>
    <message>
        <source>Failed to read firmware.</source>
        <translation>Impossibile leggere il firmware.</translation>
    </message>
    <message>
        <source>Failed to write firmware.<byte value="xd"/>
Disconnect from PC and try again.</source>
        <translation>Impossibile scrivere il firmware.<byte value="xd"/>
Scollegare il dispositivo dal PC e riprovare.</translation>
    </message>
    <message>
        <source>No update needed.<byte value="xd"/>
<byte value="xd"/>
Start update?</source>
        <translation>Nessun aggiornamento necessario.<byte value="xd"/>
<byte value="xd"/>
Avviare comunque l&apos;aggiornamento?</translation>
    </message>
    <message>
        <source>Update canceled by user.</source>
        <translation>Aggiornamento annullato dall&apos;utente.</translation>
    </message>
    <message>
        <source>Controller is already running.</source>
        <translation>TLX-27N Controller è già in esecuzione.</translation>
    </message>
    <message>
        <source> New Firmware Version : %.2f 
 Start update?</source>
        <translation> Nuova versione firmware: %.2f 
 Avviare l&apos;aggiornamento?</translation>
    </message>
    <message>
        <source>Current Firmware Version : ---</source>
        <translation>Versione firmware attuale: ---</translation>
    </message>
    <message>
        <source>Narrow band (monaural)</source>
        <translation>Banda stretta (mono)</translation>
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
        <translation>Il dispositivo si riavvia automaticamente quando si modificano le impostazioni.</translation>
    </message>
    <message>
        <source>Wide band (dedicated recording)</source>
        <translation>Banda larga (solo registrazione)</translation>
    </message>
    <message>
        <source>Skype</source>
        <translation>Skype</translation>
    </message>
    <message>
        <source>Select application</source>
        <translation>Scegli applicazione</translation>
    </message>
    <message>
        <source>Skype is not installed.

Install Skype.</source>
        <translation>Skype non è installato.

Installare Skype.</translation>
    </message>
    <message>
        <source>Access to Skype denied.

Change Skype settings to allow access from &quot;TLX27NController.exe&quot;.</source>
        <translation>Accesso a Skype negato.

Modificare le impostazioni di Skype per consentire l&apos;accesso a &quot;TLX27NController.exe&quot;.</translation>
    </message>
    <message>
        <source>Cannot detect TLX-27N.</source>
        <translation>TLX-27N non rilevato.</translation>
    </message>
    <message>
        <source>Cannot detect Skype.</source>
        <translation>Skype non rilevato.</translation>
    </message>
    <message>
        <source>Cannot access Skype.</source>
        <translation>Impossibile accedere a Skype.</translation>
    </message>
    <message>
        <source>Ready to access Skype.</source>
        <translation>Pronto per l&apos;accesso a Skype.</translation>
    </message>
    <message>
        <source>Morvane TLX-27N</source>
        <extracomment>Do not translate: the name of the unit&apos;s audio device as the audio system reports it.</extracomment>
        <translation>Morvane TLX-27N</translation>
    </message>
    <message>
        <source>TLX-27N FIRMWARE LICENSE AGREEMENT</source>
        <translation>CONTRATTO DI LICENZA DEL FIRMWARE TLX-27N</translation>
    </message>
    <message>
        <source>Please read this agreement carefully before you update the firmware of your TLX-27N speakerphone. By selecting &quot;Accept all terms of the license agreement&quot; and pressing OK you agree to the terms below. If you do not agree, press Cancel: the firmware of your unit is then left unchanged.</source>
        <translation>Leggere attentamente il presente contratto prima di aggiornare il firmware del vivavoce TLX-27N. Selezionando &quot;Accetto tutti i termini del contratto di licenza&quot; e premendo OK, si accettano i termini riportati di seguito. In caso contrario, premere Annulla: il firmware del dispositivo resterà invariato.</translation>
    </message>
    <message>
        <source>1. License. Morvane Corporation (&quot;Morvane&quot;) grants you a non-exclusive, non-transferable license to install the firmware supplied with this program or obtained through it (the &quot;Firmware&quot;) on TLX-27N speakerphones that you own or are authorised to maintain, and to use it on those units only.</source>
        <translation>1. Licenza. Morvane Corporation (&quot;Morvane&quot;) concede all&apos;utente una licenza non esclusiva e non trasferibile per installare il firmware fornito con questo programma o ottenuto tramite esso (il &quot;Firmware&quot;) sui vivavoce TLX-27N di sua proprietà o di cui è autorizzato a curare la manutenzione, e per utilizzarlo esclusivamente su tali dispositivi.</translation>
    </message>
    <message>
        <source>2. Restrictions. You may not copy, modify, translate, decompile or disassemble the Firmware, except where applicable law expressly permits it, and you may not install it on any device other than a TLX-27N.</source>
        <translation>2. Limitazioni. Non è consentito copiare, modificare, tradurre, decompilare o disassemblare il Firmware, salvo quanto espressamente consentito dalla legge applicabile, né installarlo su dispositivi diversi da un TLX-27N.</translation>
    </message>
    <message>
        <source>3. Ownership. The Firmware is licensed, not sold. Morvane and its suppliers keep all rights, title and interest in it, including all intellectual property rights.</source>
        <translation>3. Proprietà. Il Firmware viene concesso in licenza, non venduto. Morvane e i suoi fornitori mantengono tutti i diritti, i titoli e gli interessi relativi al Firmware, compresi tutti i diritti di proprietà intellettuale.</translation>
    </message>
    <message>
        <source>4. Updating safely. Writing the Firmware takes a few minutes. Keep the unit connected to the USB port and the computer switched on until the program reports the result. An interrupted update may leave the unit unusable until the update is repeated.</source>
        <translation>4. Aggiornamento sicuro. La scrittura del Firmware richiede alcuni minuti. Tenere il dispositivo collegato alla porta USB e il computer acceso finché il programma non mostra il risultato. Un aggiornamento interrotto può rendere il dispositivo inutilizzabile finché l&apos;aggiornamento non viene ripetuto.</translation>
    </message>
    <message>
        <source>5. No warranty. The Firmware is provided &quot;as is&quot;. To the extent permitted by law, Morvane disclaims all warranties, express or implied, including warranties of merchantability, fitness for a particular purpose and non-infringement.</source>
        <translation>5. Esclusione di garanzia. Il Firmware viene fornito &quot;così com&apos;è&quot;. Nei limiti consentiti dalla legge, Morvane esclude qualsiasi garanzia, espressa o implicita, comprese le garanzie di commerciabilità, di idoneità a uno scopo particolare e di non violazione dei diritti di terzi.</translation>
    </message>
    <message>
        <source>6. Limitation of liability. To the extent permitted by law, Morvane is not liable for any indirect, incidental, special or consequential damages, including loss of data or of business, arising from the use of or the inability to use the Firmware, even if advised of the possibility of such damages.</source>
        <translation>6. Limitazione di responsabilità. Nei limiti consentiti dalla legge, Morvane non è responsabile di danni indiretti, incidentali, speciali o consequenziali, compresa la perdita di dati o di affari, derivanti dall&apos;uso o dall&apos;impossibilità di usare il Firmware, anche se informata della possibilità di tali danni.</translation>
    </message>
    <message>
        <source>7. Termination. This license ends automatically if you fail to comply with any of its terms. You must then stop using the Firmware.</source>
        <translation>7. Risoluzione. La presente licenza termina automaticamente in caso di mancato rispetto di uno qualsiasi dei suoi termini. In tal caso l&apos;utente deve cessare di utilizzare il Firmware.</translation>
    </message>
    <message>
        <source>8. General. This agreement is the entire agreement between you and Morvane concerning the Firmware. If any part of it is held unenforceable, the remaining parts stay in effect.</source>
        <translation>8. Disposizioni generali. Il presente contratto costituisce l&apos;intero accordo tra l&apos;utente e Morvane relativo al Firmware. Se una qualsiasi parte del contratto viene ritenuta inapplicabile, le restanti parti rimangono in vigore.</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Tutti i file (*)</translation>
    </message>
    <message>
        <source>© Morvane Corp. All rights reserved.</source>
        <translation>© Morvane Corp. Tutti i diritti riservati.</translation>
    </message>
    <message>
        <source>TLX-27N is connected, but this user may not open it: see the udev rule 70-tlx27n.rules.</source>
        <translation>TLX-27N è collegato, ma questo utente non può aprirlo: vedere la regola udev 70-tlx27n.rules.</translation>
    </message>
    <message>
        <source>TLX-27N is connected, but another program is using it.</source>
        <translation>TLX-27N è collegato, ma un altro programma lo sta usando.</translation>
    </message>
    <message>
        <source>A TLX-27N is connected, but this user may not open it (%s).

The udev rule 70-tlx27n.rules that gives access to it is not installed. Run these commands, then plug the unit in again:

%s</source>
        <extracomment>The second %s: the commands that install the rule, one per line (not translated).</extracomment>
        <translation>Un TLX-27N è collegato, ma questo utente non può aprirlo (%s).

La regola udev 70-tlx27n.rules che ne consente l&apos;accesso non è installata. Eseguire questi comandi, quindi ricollegare il dispositivo:

%s</translation>
    </message>
    <message>
        <source>A TLX-27N is connected, but this user may not open it (%s).

The udev rule 70-tlx27n.rules that gives access to it is not installed. In the top folder of the program&apos;s source code, run these commands, then plug the unit in again:

%s</source>
        <extracomment>The second %s: the commands that install the rule, one per line (not translated).</extracomment>
        <translation>Un TLX-27N è collegato, ma questo utente non può aprirlo (%s).

La regola udev 70-tlx27n.rules che ne consente l&apos;accesso non è installata. Nella cartella principale del codice sorgente del programma, eseguire questi comandi, quindi ricollegare il dispositivo:

%s</translation>
    </message>
    <message>
        <source>A TLX-27N is connected, but this user may not open it (%s).

The udev rule %s that gives access to it is installed, but it has not been applied to the unit yet. Plug the unit in again, or run this command:

%s

The rule gives access to the user at the computer itself, not to a remote login.</source>
        <extracomment>The second %s: the rule&apos;s file; the third: the command that applies it (not translated).</extracomment>
        <translation>Un TLX-27N è collegato, ma questo utente non può aprirlo (%s).

La regola udev %s che ne consente l&apos;accesso è installata, ma non è ancora stata applicata al dispositivo. Ricollegare il dispositivo oppure eseguire questo comando:

%s

La regola consente l&apos;accesso all&apos;utente che si trova davanti al computer, non a un accesso remoto.</translation>
    </message>
    <message>
        <source>A TLX-27N is connected, but another program is using it (%s).

End the other program, or plug the unit in again.</source>
        <translation>Un TLX-27N è collegato, ma un altro programma lo sta usando (%s).

Chiudere l&apos;altro programma oppure ricollegare il dispositivo.</translation>
    </message>
    <message>
        <source>Programs and desktop entries (*.desktop)</source>
        <translation>Programmi e voci del desktop (*.desktop)</translation>
    </message>
    <message>
        <source>Binary Files (*.bin)</source>
        <translation>File binari (*.bin)</translation>
    </message>
    <message>
        <source>Enter no more than %1 characters.</source>
        <translation>Immettere al massimo %1 caratteri.</translation>
    </message>
    <message>
        <source>Cannot connect to the softphone baresip.</source>
        <extracomment>baresip: the softphone&apos;s name, kept as it is.</extracomment>
        <translation>Impossibile connettersi al softphone baresip.</translation>
    </message>
    <message>
        <source>Ready to access the softphone baresip.</source>
        <extracomment>baresip: the softphone&apos;s name, kept as it is.</extracomment>
        <translation>Pronto per l&apos;accesso al softphone baresip.</translation>
    </message>
</context>
</TS>
