<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>TLX27N</name>
    <message>
        <source>Mic setting</source>
        <translation>Micro</translation>
    </message>
    <message>
        <source>Mic level</source>
        <translation>Niveau du micro</translation>
    </message>
    <message>
        <source>Attenuator</source>
        <translation>Atténuateur</translation>
    </message>
    <message>
        <source>Audio I/O status</source>
        <translation>État audio E/S</translation>
    </message>
    <message>
        <source>Function setting</source>
        <translation>Fonctions</translation>
    </message>
    <message>
        <source>Fix style</source>
        <translation>Fixer le mode</translation>
    </message>
    <message>
        <source>Style-shift sound</source>
        <translation>Son au changement</translation>
    </message>
    <message>
        <source>Shake</source>
        <translation>Secouer</translation>
    </message>
    <message>
        <source>USB setting</source>
        <translation>Réglage USB</translation>
    </message>
    <message>
        <source>Bandwidth usage</source>
        <translation>Bande passante</translation>
    </message>
    <message>
        <source>Product</source>
        <translation>Produit</translation>
    </message>
    <message>
        <source>Firmware update</source>
        <translation>Mise à jour du micrologiciel</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Réinitialisation</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Main unit firmware:</source>
        <translation>Micrologiciel de l&apos;appareil&#xa0;:</translation>
    </message>
    <message>
        <source>TLX-27N Controller:</source>
        <translation>TLX-27N Controller&#xa0;:</translation>
    </message>
    <message>
        <source>Download from the network</source>
        <translation>Télécharger depuis Internet</translation>
    </message>
    <message>
        <source>Specify a local file</source>
        <translation>Choisir un fichier local</translation>
    </message>
    <message>
        <source>Release note</source>
        <translation>Nouveautés</translation>
    </message>
    <message>
        <source>Settings...</source>
        <translation>Paramètres...</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progression</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>État</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Démarrer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Accept all terms of the license agreement</source>
        <translation>J&apos;accepte toutes les conditions du contrat de licence</translation>
    </message>
    <message>
        <source>Don&apos;t accept the license agreement</source>
        <translation>Je n&apos;accepte pas le contrat de licence</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Server address</source>
        <translation>Adresse du serveur</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Par défaut</translation>
    </message>
    <message>
        <source>Mic is on mute.<byte value="xd"/>
Change the mic settings on PC to activate the mic input.</source>
        <translation>Le micro est coupé.<byte value="xd"/>
Modifiez les réglages du micro sur le PC pour activer l&apos;entrée micro.</translation>
    </message>
    <message>
        <source>Don&apos;t show this message again.</source>
        <translation>Ne plus afficher ce message.</translation>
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
        <translation>Copyright (C) Morvane Corporation. Tous droits réservés.</translation>
    </message>
    <message>
        <source>Support information</source>
        <translation>Assistance</translation>
    </message>
    <message>
        <source>TLX-27N Firmware update</source>
        <translation>Mise à jour du micrologiciel TLX-27N</translation>
    </message>
    <message>
        <source>TLX-27N License agreement</source>
        <translation>Contrat de licence TLX-27N</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>View TLX-27N Controller(&amp;S)</source>
        <translation>Afficher TLX-27N Controller(&amp;S)</translation>
    </message>
    <message>
        <source>About TLX-27N Controller(&amp;A)</source>
        <translation>À propos de TLX-27N Controller(&amp;A)</translation>
    </message>
    <message>
        <source>Start TLX-27N Controller on PC start-up(&amp;R)</source>
        <translation>Lancer TLX-27N Controller au démarrage du PC(&amp;R)</translation>
    </message>
    <message>
        <source>Audio device properties(&amp;D)</source>
        <translation>Propriétés du périphérique audio(&amp;D)</translation>
    </message>
    <message>
        <source>Exit(&amp;X)</source>
        <translation>Quitter(&amp;X)</translation>
    </message>
    <message>
        <source>About TLX-27N Controller(&amp;A)...</source>
        <translation>À propos de TLX-27N Controller(&amp;A)...</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Accueil</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Son</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>Désactivé</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>Activé</translation>
    </message>
    <message>
        <source>Maximize audio level</source>
        <translation>Volume au maximum</translation>
    </message>
    <message>
        <source>Open/close TLX-27N Controller</source>
        <translation>Ouvrir/fermer TLX-27N Controller</translation>
    </message>
    <message>
        <source>Active style</source>
        <translation>Mode actif</translation>
    </message>
    <message>
        <source>Relax style</source>
        <translation>Mode détente</translation>
    </message>
    <message>
        <source>Unfixed (auto)</source>
        <translation>Non fixé (automatique)</translation>
    </message>
    <message>
        <source>TLX-27N Controller: %s</source>
        <translation>TLX-27N Controller&#xa0;: %s</translation>
    </message>
    <message>
        <source>Main unit firmware: %s</source>
        <translation>Micrologiciel de l&apos;appareil&#xa0;: %s</translation>
    </message>
    <message>
        <source>https://www.morvane.com/support/tlx-27n/</source>
        <extracomment>An address: translate only to point at a page in the user&apos;s language.</extracomment>
        <translation>https://www.morvane.com/support/tlx-27n/</translation>
    </message>
    <message>
        <source>A PDF reader is required to view User&apos;s Manual.
Install a PDF reader.</source>
        <translation>Un lecteur PDF est nécessaire pour afficher le manuel d&apos;utilisation.
Installez un lecteur PDF.</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Updating TLX-27N firmware. Close all related applications, and press the Start button.</source>
        <translation>Mise à jour du micrologiciel du TLX-27N. Fermez toutes les applications qui utilisent l&apos;appareil, puis cliquez sur le bouton Démarrer.</translation>
    </message>
    <message>
        <source>Current Firmware Version : %.2f</source>
        <translation>Version actuelle du micrologiciel&#xa0;: %.2f</translation>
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
        <translation> Version actuelle du micrologiciel&#xa0;: %.2f 
 Nouvelle version du micrologiciel&#xa0;: %.2f 
 Lancer la mise à jour&#xa0;?</translation>
    </message>
    <message>
        <source>Failed to download firmware.</source>
        <translation>Impossible de télécharger le micrologiciel.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Firmware updated successfully.</source>
        <translation>Le micrologiciel a été mis à jour.</translation>
    </message>
    <message>
        <source>Writing firmware.<byte value="xd"/>
!!!DO NOT DISCONNECT FROM THE USB PORT!!!</source>
        <translation>Écriture du micrologiciel.<byte value="xd"/>
NE DÉBRANCHEZ PAS L&apos;APPAREIL DU PORT USB&#xa0;!!!</translation>
    </message>
    <message>
        <source>Failed to read firmware.</source>
        <translation>Impossible de lire le micrologiciel.</translation>
    </message>
    <message>
        <source>Failed to write firmware.<byte value="xd"/>
Disconnect from PC and try again.</source>
        <translation>Impossible d&apos;écrire le micrologiciel.<byte value="xd"/>
Débranchez l&apos;appareil du PC et réessayez.</translation>
    </message>
    <message>
        <source>No update needed.<byte value="xd"/>
<byte value="xd"/>
Start update?</source>
        <translation>Aucune mise à jour n&apos;est nécessaire.<byte value="xd"/>
<byte value="xd"/>
Lancer quand même la mise à jour&#xa0;?</translation>
    </message>
    <message>
        <source>Update canceled by user.</source>
        <translation>Mise à jour annulée par l&apos;utilisateur.</translation>
    </message>
    <message>
        <source>Controller is already running.</source>
        <translation>TLX-27N Controller est déjà en cours d&apos;exécution.</translation>
    </message>
    <message>
        <source> New Firmware Version : %.2f 
 Start update?</source>
        <translation> Nouvelle version du micrologiciel&#xa0;: %.2f 
 Lancer la mise à jour&#xa0;?</translation>
    </message>
    <message>
        <source>Current Firmware Version : ---</source>
        <translation>Version actuelle du micrologiciel&#xa0;: ---</translation>
    </message>
    <message>
        <source>Narrow band (monaural)</source>
        <translation>Bande étroite (mono)</translation>
    </message>
    <message>
        <source>Standard (stereo)</source>
        <translation>Standard (stéréo)</translation>
    </message>
    <message>
        <source>TLX-27N_en.pdf</source>
        <extracomment>A file name: translate only when a manual in the user&apos;s language is installed.</extracomment>
        <translation>TLX-27N_en.pdf</translation>
    </message>
    <message>
        <source>The main unit will restart automatically when settings are changed.</source>
        <translation>L&apos;appareil redémarre automatiquement lorsque les réglages sont modifiés.</translation>
    </message>
    <message>
        <source>Wide band (dedicated recording)</source>
        <translation>Large bande (enregistrement seul)</translation>
    </message>
    <message>
        <source>Skype</source>
        <translation>Skype</translation>
    </message>
    <message>
        <source>Select application</source>
        <translation>Choisir une application</translation>
    </message>
    <message>
        <source>Skype is not installed.

Install Skype.</source>
        <translation>Skype n&apos;est pas installé.

Installez Skype.</translation>
    </message>
    <message>
        <source>Access to Skype denied.

Change Skype settings to allow access from &quot;TLX27NController.exe&quot;.</source>
        <translation>L&apos;accès à Skype a été refusé.

Modifiez les paramètres de Skype pour autoriser l&apos;accès de «&#xa0;TLX27NController.exe&#xa0;».</translation>
    </message>
    <message>
        <source>Cannot detect TLX-27N.</source>
        <translation>TLX-27N non détecté.</translation>
    </message>
    <message>
        <source>Cannot detect Skype.</source>
        <translation>Skype non détecté.</translation>
    </message>
    <message>
        <source>Cannot access Skype.</source>
        <translation>Impossible d&apos;accéder à Skype.</translation>
    </message>
    <message>
        <source>Ready to access Skype.</source>
        <translation>Prêt à accéder à Skype.</translation>
    </message>
    <message>
        <source>Morvane TLX-27N</source>
        <extracomment>Do not translate: the name of the unit&apos;s audio device as the audio system reports it.</extracomment>
        <translation>Morvane TLX-27N</translation>
    </message>
    <message>
        <source>TLX-27N FIRMWARE LICENSE AGREEMENT</source>
        <translation>CONTRAT DE LICENCE DU MICROLOGICIEL TLX-27N</translation>
    </message>
    <message>
        <source>Please read this agreement carefully before you update the firmware of your TLX-27N speakerphone. By selecting &quot;Accept all terms of the license agreement&quot; and pressing OK you agree to the terms below. If you do not agree, press Cancel: the firmware of your unit is then left unchanged.</source>
        <translation>Veuillez lire attentivement ce contrat avant de mettre à jour le micrologiciel de votre haut-parleur mains libres TLX-27N. En sélectionnant «&#xa0;J&apos;accepte toutes les conditions du contrat de licence&#xa0;» et en cliquant sur OK, vous acceptez les conditions ci-dessous. Si vous ne les acceptez pas, cliquez sur Annuler&#xa0;: le micrologiciel de votre appareil reste alors inchangé.</translation>
    </message>
    <message>
        <source>1. License. Morvane Corporation (&quot;Morvane&quot;) grants you a non-exclusive, non-transferable license to install the firmware supplied with this program or obtained through it (the &quot;Firmware&quot;) on TLX-27N speakerphones that you own or are authorised to maintain, and to use it on those units only.</source>
        <translation>1. Licence. Morvane Corporation («&#xa0;Morvane&#xa0;») vous accorde une licence non exclusive et non transférable pour installer le micrologiciel fourni avec ce programme ou obtenu par son intermédiaire (le «&#xa0;Micrologiciel&#xa0;») sur les haut-parleurs mains libres TLX-27N dont vous êtes propriétaire ou dont vous êtes autorisé à assurer la maintenance, et pour l&apos;utiliser uniquement sur ces appareils.</translation>
    </message>
    <message>
        <source>2. Restrictions. You may not copy, modify, translate, decompile or disassemble the Firmware, except where applicable law expressly permits it, and you may not install it on any device other than a TLX-27N.</source>
        <translation>2. Restrictions. Vous ne pouvez pas copier, modifier, traduire, décompiler ni désassembler le Micrologiciel, sauf si la loi applicable l&apos;autorise expressément, ni l&apos;installer sur un autre appareil qu&apos;un TLX-27N.</translation>
    </message>
    <message>
        <source>3. Ownership. The Firmware is licensed, not sold. Morvane and its suppliers keep all rights, title and interest in it, including all intellectual property rights.</source>
        <translation>3. Propriété. Le Micrologiciel est concédé sous licence, et non vendu. Morvane et ses fournisseurs conservent tous les droits, titres et intérêts qui s&apos;y rapportent, y compris tous les droits de propriété intellectuelle.</translation>
    </message>
    <message>
        <source>4. Updating safely. Writing the Firmware takes a few minutes. Keep the unit connected to the USB port and the computer switched on until the program reports the result. An interrupted update may leave the unit unusable until the update is repeated.</source>
        <translation>4. Mise à jour en toute sécurité. L&apos;écriture du Micrologiciel prend quelques minutes. Laissez l&apos;appareil branché sur le port USB et l&apos;ordinateur allumé jusqu&apos;à ce que le programme affiche le résultat. Une mise à jour interrompue peut rendre l&apos;appareil inutilisable tant qu&apos;elle n&apos;a pas été recommencée.</translation>
    </message>
    <message>
        <source>5. No warranty. The Firmware is provided &quot;as is&quot;. To the extent permitted by law, Morvane disclaims all warranties, express or implied, including warranties of merchantability, fitness for a particular purpose and non-infringement.</source>
        <translation>5. Absence de garantie. Le Micrologiciel est fourni «&#xa0;en l&apos;état&#xa0;». Dans les limites permises par la loi, Morvane exclut toute garantie, expresse ou implicite, y compris les garanties de qualité marchande, d&apos;adéquation à un usage particulier et d&apos;absence de contrefaçon.</translation>
    </message>
    <message>
        <source>6. Limitation of liability. To the extent permitted by law, Morvane is not liable for any indirect, incidental, special or consequential damages, including loss of data or of business, arising from the use of or the inability to use the Firmware, even if advised of the possibility of such damages.</source>
        <translation>6. Limitation de responsabilité. Dans les limites permises par la loi, Morvane ne saurait être tenue responsable des dommages indirects, accessoires, spéciaux ou consécutifs, y compris la perte de données ou d&apos;activité, résultant de l&apos;utilisation ou de l&apos;impossibilité d&apos;utiliser le Micrologiciel, même si elle a été informée de la possibilité de tels dommages.</translation>
    </message>
    <message>
        <source>7. Termination. This license ends automatically if you fail to comply with any of its terms. You must then stop using the Firmware.</source>
        <translation>7. Résiliation. Cette licence prend fin automatiquement si vous ne respectez pas l&apos;une de ses conditions. Vous devez alors cesser d&apos;utiliser le Micrologiciel.</translation>
    </message>
    <message>
        <source>8. General. This agreement is the entire agreement between you and Morvane concerning the Firmware. If any part of it is held unenforceable, the remaining parts stay in effect.</source>
        <translation>8. Dispositions générales. Le présent contrat constitue l&apos;intégralité de l&apos;accord entre vous et Morvane concernant le Micrologiciel. Si l&apos;une de ses clauses est jugée inapplicable, les autres clauses restent en vigueur.</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>© Morvane Corp. All rights reserved.</source>
        <translation>© Morvane Corp. Tous droits réservés.</translation>
    </message>
    <message>
        <source>TLX-27N is connected, but this user may not open it: see the udev rule 70-tlx27n.rules.</source>
        <translation>Le TLX-27N est connecté, mais cet utilisateur ne peut pas l&apos;ouvrir&#xa0;: voir la règle udev 70-tlx27n.rules.</translation>
    </message>
    <message>
        <source>TLX-27N is connected, but another program is using it.</source>
        <translation>Le TLX-27N est connecté, mais un autre programme l&apos;utilise.</translation>
    </message>
    <message>
        <source>A TLX-27N is connected, but this user may not open it (%s).

The udev rule 70-tlx27n.rules that gives access to it is not installed. Run these commands, then plug the unit in again:

%s</source>
        <extracomment>The second %s: the commands that install the rule, one per line (not translated).</extracomment>
        <translation>Un TLX-27N est connecté, mais cet utilisateur ne peut pas l&apos;ouvrir (%s).

La règle udev 70-tlx27n.rules qui en donne l&apos;accès n&apos;est pas installée. Exécutez ces commandes, puis rebranchez l&apos;appareil&#xa0;:

%s</translation>
    </message>
    <message>
        <source>A TLX-27N is connected, but this user may not open it (%s).

The udev rule 70-tlx27n.rules that gives access to it is not installed. In the top folder of the program&apos;s source code, run these commands, then plug the unit in again:

%s</source>
        <extracomment>The second %s: the commands that install the rule, one per line (not translated).</extracomment>
        <translation>Un TLX-27N est connecté, mais cet utilisateur ne peut pas l&apos;ouvrir (%s).

La règle udev 70-tlx27n.rules qui en donne l&apos;accès n&apos;est pas installée. Dans le dossier principal du code source du programme, exécutez ces commandes, puis rebranchez l&apos;appareil&#xa0;:

%s</translation>
    </message>
    <message>
        <source>A TLX-27N is connected, but this user may not open it (%s).

The udev rule %s that gives access to it is installed, but it has not been applied to the unit yet. Plug the unit in again, or run this command:

%s

The rule gives access to the user at the computer itself, not to a remote login.</source>
        <extracomment>The second %s: the rule&apos;s file; the third: the command that applies it (not translated).</extracomment>
        <translation>Un TLX-27N est connecté, mais cet utilisateur ne peut pas l&apos;ouvrir (%s).

La règle udev %s qui en donne l&apos;accès est installée, mais elle n&apos;a pas encore été appliquée à l&apos;appareil. Rebranchez l&apos;appareil ou exécutez cette commande&#xa0;:

%s

La règle donne l&apos;accès à l&apos;utilisateur installé devant l&apos;ordinateur, pas à une connexion à distance.</translation>
    </message>
    <message>
        <source>A TLX-27N is connected, but another program is using it (%s).

End the other program, or plug the unit in again.</source>
        <translation>Un TLX-27N est connecté, mais un autre programme l&apos;utilise (%s).

Quittez l&apos;autre programme ou rebranchez l&apos;appareil.</translation>
    </message>
    <message>
        <source>Programs and desktop entries (*.desktop)</source>
        <translation>Programmes et entrées de bureau (*.desktop)</translation>
    </message>
    <message>
        <source>Binary Files (*.bin)</source>
        <translation>Fichiers binaires (*.bin)</translation>
    </message>
    <message>
        <source>Enter no more than %1 characters.</source>
        <translation>Saisissez %1 caractères au maximum.</translation>
    </message>
    <message>
        <source>Cannot connect to the softphone baresip.</source>
        <extracomment>baresip: the softphone&apos;s name, kept as it is.</extracomment>
        <translation>Impossible de se connecter au softphone baresip.</translation>
    </message>
    <message>
        <source>Ready to access the softphone baresip.</source>
        <extracomment>baresip: the softphone&apos;s name, kept as it is.</extracomment>
        <translation>Prêt à accéder au softphone baresip.</translation>
    </message>
</context>
</TS>
