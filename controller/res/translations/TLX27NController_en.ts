<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>TLX27N</name>
    <message>
        <source>About TLX-27N Controller(&amp;A)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Home</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TLX-27N Controller</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OFF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ON</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximize audio level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open/close TLX-27N Controller</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Active style</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relax style</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unfixed (auto)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TLX-27N Controller: %s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Main unit firmware: %s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>https://www.morvane.com/support/tlx-27n/</source>
        <extracomment>An address: translate only to point at a page in the user&apos;s language.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A PDF reader is required to view User&apos;s Manual.
Install a PDF reader.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updating TLX-27N firmware. Close all related applications, and press the Start button.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current Firmware Version : %.2f</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>https://www.morvane.com/support/tlx-27n/release-notes/</source>
        <extracomment>An address: translate only to point at a page in the user&apos;s language.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Current Firmware Version : %.2f 
 New Firmware Version : %.2f 
 Start update?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to download firmware.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firmware updated successfully.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Writing firmware.<byte value="xd"/>
!!!DO NOT DISCONNECT FROM THE USB PORT!!!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to read firmware.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to write firmware.<byte value="xd"/>
Disconnect from PC and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No update needed.<byte value="xd"/>
<byte value="xd"/>
Start update?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update canceled by user.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Controller is already running.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> New Firmware Version : %.2f 
 Start update?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current Firmware Version : ---</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Narrow band (monaural)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Standard (stereo)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TLX-27N_en.pdf</source>
        <extracomment>A file name: translate only when a manual in the user&apos;s language is installed.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The main unit will restart automatically when settings are changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wide band (dedicated recording)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skype</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select application</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skype is not installed.

Install Skype.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Access to Skype denied.

Change Skype settings to allow access from &quot;TLX27NController.exe&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot detect TLX-27N.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot detect Skype.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot access Skype.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ready to access Skype.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Morvane TLX-27N</source>
        <extracomment>Do not translate: the name of the unit&apos;s audio device as the audio system reports it.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TLX-27N FIRMWARE LICENSE AGREEMENT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please read this agreement carefully before you update the firmware of your TLX-27N speakerphone. By selecting &quot;Accept all terms of the license agreement&quot; and pressing OK you agree to the terms below. If you do not agree, press Cancel: the firmware of your unit is then left unchanged.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1. License. Morvane Corporation (&quot;Morvane&quot;) grants you a non-exclusive, non-transferable license to install the firmware supplied with this program or obtained through it (the &quot;Firmware&quot;) on TLX-27N speakerphones that you own or are authorised to maintain, and to use it on those units only.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2. Restrictions. You may not copy, modify, translate, decompile or disassemble the Firmware, except where applicable law expressly permits it, and you may not install it on any device other than a TLX-27N.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3. Ownership. The Firmware is licensed, not sold. Morvane and its suppliers keep all rights, title and interest in it, including all intellectual property rights.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4. Updating safely. Writing the Firmware takes a few minutes. Keep the unit connected to the USB port and the computer switched on until the program reports the result. An interrupted update may leave the unit unusable until the update is repeated.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>5. No warranty. The Firmware is provided &quot;as is&quot;. To the extent permitted by law, Morvane disclaims all warranties, express or implied, including warranties of merchantability, fitness for a particular purpose and non-infringement.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>6. Limitation of liability. To the extent permitted by law, Morvane is not liable for any indirect, incidental, special or consequential damages, including loss of data or of business, arising from the use of or the inability to use the Firmware, even if advised of the possibility of such damages.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>7. Termination. This license ends automatically if you fail to comply with any of its terms. You must then stop using the Firmware.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>8. General. This agreement is the entire agreement between you and Morvane concerning the Firmware. If any part of it is held unenforceable, the remaining parts stay in effect.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copyright (C) Morvane Corporation. All rights reserved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mic setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mic level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attenuator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio I/O status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Function setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fix style</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Style-shift sound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shake</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>USB setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bandwidth usage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firmware update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Main unit firmware:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TLX-27N Controller:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download from the network</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Specify a local file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Release note</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accept all terms of the license agreement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t accept the license agreement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mic is on mute.<byte value="xd"/>
Change the mic settings on PC to activate the mic input.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t show this message again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version 1.08</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Support information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TLX-27N Firmware update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TLX-27N License agreement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View TLX-27N Controller(&amp;S)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About TLX-27N Controller(&amp;A)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start TLX-27N Controller on PC start-up(&amp;R)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio device properties(&amp;D)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit(&amp;X)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
