<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>TLX27N</name>
    <message>
        <source>Mic setting</source>
        <translation>Micrófono</translation>
    </message>
    <message>
        <source>Mic level</source>
        <translation>Nivel del micrófono</translation>
    </message>
    <message>
        <source>Attenuator</source>
        <translation>Atenuador</translation>
    </message>
    <message>
        <source>Audio I/O status</source>
        <translation>Estado de audio E/S</translation>
    </message>
    <message>
        <source>Function setting</source>
        <translation>Funciones</translation>
    </message>
    <message>
        <source>Fix style</source>
        <translation>Fijar modo</translation>
    </message>
    <message>
        <source>Style-shift sound</source>
        <translation>Sonido al cambiar</translation>
    </message>
    <message>
        <source>Shake</source>
        <translation>Agitar</translation>
    </message>
    <message>
        <source>USB setting</source>
        <translation>Ajustes USB</translation>
    </message>
    <message>
        <source>Bandwidth usage</source>
        <translation>Ancho de banda</translation>
    </message>
    <message>
        <source>Product</source>
        <translation>Producto</translation>
    </message>
    <message>
        <source>Firmware update</source>
        <translation>Actualización del firmware</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Restablecer</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versión</translation>
    </message>
    <message>
        <source>Main unit firmware:</source>
        <translation>Firmware de la unidad:</translation>
    </message>
    <message>
        <source>TLX-27N Controller:</source>
        <translation>TLX-27N Controller:</translation>
    </message>
    <message>
        <source>Download from the network</source>
        <translation>Descargar de Internet</translation>
    </message>
    <message>
        <source>Specify a local file</source>
        <translation>Elegir un archivo local</translation>
    </message>
    <message>
        <source>Release note</source>
        <translation>Novedades</translation>
    </message>
    <message>
        <source>Settings...</source>
        <translation>Ajustes...</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progreso</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Iniciar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Accept all terms of the license agreement</source>
        <translation>Acepto todos los términos del contrato de licencia</translation>
    </message>
    <message>
        <source>Don&apos;t accept the license agreement</source>
        <translation>No acepto el contrato de licencia</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Server address</source>
        <translation>Dirección del servidor</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Restaurar</translation>
    </message>
    <message>
        <source>Mic is on mute.<byte value="xd"/>
Change the mic settings on PC to activate the mic input.</source>
        <translation>El micrófono está silenciado.<byte value="xd"/>
Cambie los ajustes del micrófono en el PC para activar la entrada del micrófono.</translation>
    </message>
    <message>
        <source>Don&apos;t show this message again.</source>
        <translation>No volver a mostrar este mensaje.</translation>
    </message>
    <message>
        <source>TLX-27N Controller</source>
        <translation>TLX-27N Controller</translation>
    </message>
    <message>
        <source>Version 1.08</source>
        <translation>Versión 1.08</translation>
    </message>
    <message>
        <source>Copyright (C) Morvane Corporation. All rights reserved.</source>
        <translation>Copyright (C) Morvane Corporation. Todos los derechos reservados.</translation>
    </message>
    <message>
        <source>Support information</source>
        <translation>Asistencia técnica</translation>
    </message>
    <message>
        <source>TLX-27N Firmware update</source>
        <translation>Actualización del firmware del TLX-27N</translation>
    </message>
    <message>
        <source>TLX-27N License agreement</source>
        <translation>Contrato de licencia del TLX-27N</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>View TLX-27N Controller(&amp;S)</source>
        <translation>Mostrar TLX-27N Controller(&amp;S)</translation>
    </message>
    <message>
        <source>About TLX-27N Controller(&amp;A)</source>
        <translation>Acerca de TLX-27N Controller(&amp;A)</translation>
    </message>
    <message>
        <source>Start TLX-27N Controller on PC start-up(&amp;R)</source>
        <translation>Iniciar TLX-27N Controller al arrancar el PC(&amp;R)</translation>
    </message>
    <message>
        <source>Audio device properties(&amp;D)</source>
        <translation>Propiedades del dispositivo de audio(&amp;D)</translation>
    </message>
    <message>
        <source>Exit(&amp;X)</source>
        <translation>Salir(&amp;X)</translation>
    </message>
    <message>
        <source>About TLX-27N Controller(&amp;A)...</source>
        <translation>Acerca de TLX-27N Controller(&amp;A)...</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Sonido</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>Desactivado</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>Activado</translation>
    </message>
    <message>
        <source>Maximize audio level</source>
        <translation>Subir el volumen al máximo</translation>
    </message>
    <message>
        <source>Open/close TLX-27N Controller</source>
        <translation>Abrir/cerrar TLX-27N Controller</translation>
    </message>
    <message>
        <source>Active style</source>
        <translation>Modo activo</translation>
    </message>
    <message>
        <source>Relax style</source>
        <translation>Modo relax</translation>
    </message>
    <message>
        <source>Unfixed (auto)</source>
        <translation>Sin fijar (automático)</translation>
    </message>
    <message>
        <source>TLX-27N Controller: %s</source>
        <translation>TLX-27N Controller: %s</translation>
    </message>
    <message>
        <source>Main unit firmware: %s</source>
        <translation>Firmware de la unidad: %s</translation>
    </message>
    <message>
        <source>https://www.morvane.com/support/tlx-27n/</source>
        <extracomment>An address: translate only to point at a page in the user&apos;s language.</extracomment>
        <translation>https://www.morvane.com/support/tlx-27n/</translation>
    </message>
    <message>
        <source>A PDF reader is required to view User&apos;s Manual.
Install a PDF reader.</source>
        <translation>Se necesita un lector de PDF para ver el manual del usuario.
Instale un lector de PDF.</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Updating TLX-27N firmware. Close all related applications, and press the Start button.</source>
        <translation>Actualización del firmware del TLX-27N. Cierre todas las aplicaciones que usen la unidad y pulse el botón Iniciar.</translation>
    </message>
    <message>
        <source>Current Firmware Version : %.2f</source>
        <translation>Versión actual del firmware: %.2f</translation>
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
        <translation> Versión actual del firmware: %.2f 
 Versión nueva del firmware: %.2f 
 ¿Iniciar la actualización?</translation>
    </message>
    <message>
        <source>Failed to download firmware.</source>
        <translation>No se pudo descargar el firmware.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Firmware updated successfully.</source>
        <translation>El firmware se actualizó correctamente.</translation>
    </message>
    <message>
        <source>Writing firmware.<byte value="xd"/>
!!!DO NOT DISCONNECT FROM THE USB PORT!!!</source>
        <translation>Escribiendo el firmware.<byte value="xd"/>
¡¡¡NO LO DESCONECTE DEL PUERTO USB!!!</translation>
    </message>
    <message>
        <source>Failed to read firmware.</source>
        <translation>No se pudo leer el firmware.</translation>
    </message>
    <message>
        <source>Failed to write firmware.<byte value="xd"/>
Disconnect from PC and try again.</source>
        <translation>No se pudo escribir el firmware.<byte value="xd"/>
Desconecte la unidad del PC y vuelva a intentarlo.</translation>
    </message>
    <message>
        <source>No update needed.<byte value="xd"/>
<byte value="xd"/>
Start update?</source>
        <translation>No es necesario actualizar.<byte value="xd"/>
<byte value="xd"/>
¿Iniciar la actualización de todos modos?</translation>
    </message>
    <message>
        <source>Update canceled by user.</source>
        <translation>El usuario canceló la actualización.</translation>
    </message>
    <message>
        <source>Controller is already running.</source>
        <translation>TLX-27N Controller ya se está ejecutando.</translation>
    </message>
    <message>
        <source> New Firmware Version : %.2f 
 Start update?</source>
        <translation> Versión nueva del firmware: %.2f 
 ¿Iniciar la actualización?</translation>
    </message>
    <message>
        <source>Current Firmware Version : ---</source>
        <translation>Versión actual del firmware: ---</translation>
    </message>
    <message>
        <source>Narrow band (monaural)</source>
        <translation>Banda estrecha (mono)</translation>
    </message>
    <message>
        <source>Standard (stereo)</source>
        <translation>Estándar (estéreo)</translation>
    </message>
    <message>
        <source>TLX-27N_en.pdf</source>
        <extracomment>A file name: translate only when a manual in the user&apos;s language is installed.</extracomment>
        <translation>TLX-27N_en.pdf</translation>
    </message>
    <message>
        <source>The main unit will restart automatically when settings are changed.</source>
        <translation>La unidad se reiniciará automáticamente al cambiar los ajustes.</translation>
    </message>
    <message>
        <source>Wide band (dedicated recording)</source>
        <translation>Banda ancha (solo grabación)</translation>
    </message>
    <message>
        <source>Skype</source>
        <translation>Skype</translation>
    </message>
    <message>
        <source>Select application</source>
        <translation>Elegir aplicación</translation>
    </message>
    <message>
        <source>Skype is not installed.

Install Skype.</source>
        <translation>Skype no está instalado.

Instale Skype.</translation>
    </message>
    <message>
        <source>Access to Skype denied.

Change Skype settings to allow access from &quot;TLX27NController.exe&quot;.</source>
        <translation>Se ha denegado el acceso a Skype.

Cambie los ajustes de Skype para permitir el acceso de «TLX27NController.exe».</translation>
    </message>
    <message>
        <source>Cannot detect TLX-27N.</source>
        <translation>No se detecta el TLX-27N.</translation>
    </message>
    <message>
        <source>Cannot detect Skype.</source>
        <translation>No se detecta Skype.</translation>
    </message>
    <message>
        <source>Cannot access Skype.</source>
        <translation>No se puede acceder a Skype.</translation>
    </message>
    <message>
        <source>Ready to access Skype.</source>
        <translation>Listo para acceder a Skype.</translation>
    </message>
    <message>
        <source>Morvane TLX-27N</source>
        <extracomment>Do not translate: the name of the unit&apos;s audio device as the audio system reports it.</extracomment>
        <translation>Morvane TLX-27N</translation>
    </message>
    <message>
        <source>TLX-27N FIRMWARE LICENSE AGREEMENT</source>
        <translation>CONTRATO DE LICENCIA DEL FIRMWARE DEL TLX-27N</translation>
    </message>
    <message>
        <source>Please read this agreement carefully before you update the firmware of your TLX-27N speakerphone. By selecting &quot;Accept all terms of the license agreement&quot; and pressing OK you agree to the terms below. If you do not agree, press Cancel: the firmware of your unit is then left unchanged.</source>
        <translation>Lea atentamente este contrato antes de actualizar el firmware de su altavoz manos libres TLX-27N. Al seleccionar «Acepto todos los términos del contrato de licencia» y pulsar Aceptar, usted acepta los términos que se indican a continuación. Si no está de acuerdo, pulse Cancelar: el firmware de su unidad no se modificará.</translation>
    </message>
    <message>
        <source>1. License. Morvane Corporation (&quot;Morvane&quot;) grants you a non-exclusive, non-transferable license to install the firmware supplied with this program or obtained through it (the &quot;Firmware&quot;) on TLX-27N speakerphones that you own or are authorised to maintain, and to use it on those units only.</source>
        <translation>1. Licencia. Morvane Corporation («Morvane») le concede una licencia no exclusiva e intransferible para instalar el firmware suministrado con este programa u obtenido a través de él (el «Firmware») en altavoces manos libres TLX-27N de su propiedad o cuyo mantenimiento tenga autorizado, y para utilizarlo únicamente en esas unidades.</translation>
    </message>
    <message>
        <source>2. Restrictions. You may not copy, modify, translate, decompile or disassemble the Firmware, except where applicable law expressly permits it, and you may not install it on any device other than a TLX-27N.</source>
        <translation>2. Restricciones. No puede copiar, modificar, traducir, descompilar ni desensamblar el Firmware, salvo en la medida en que la legislación aplicable lo permita expresamente, ni instalarlo en ningún dispositivo que no sea un TLX-27N.</translation>
    </message>
    <message>
        <source>3. Ownership. The Firmware is licensed, not sold. Morvane and its suppliers keep all rights, title and interest in it, including all intellectual property rights.</source>
        <translation>3. Propiedad. El Firmware se concede bajo licencia, no se vende. Morvane y sus proveedores conservan todos los derechos, la titularidad y los intereses sobre él, incluidos todos los derechos de propiedad intelectual.</translation>
    </message>
    <message>
        <source>4. Updating safely. Writing the Firmware takes a few minutes. Keep the unit connected to the USB port and the computer switched on until the program reports the result. An interrupted update may leave the unit unusable until the update is repeated.</source>
        <translation>4. Actualización segura. La escritura del Firmware dura unos minutos. Mantenga la unidad conectada al puerto USB y el ordenador encendido hasta que el programa muestre el resultado. Si la actualización se interrumpe, es posible que la unidad no pueda utilizarse hasta que se repita la actualización.</translation>
    </message>
    <message>
        <source>5. No warranty. The Firmware is provided &quot;as is&quot;. To the extent permitted by law, Morvane disclaims all warranties, express or implied, including warranties of merchantability, fitness for a particular purpose and non-infringement.</source>
        <translation>5. Sin garantía. El Firmware se proporciona «tal cual». En la medida en que lo permita la ley, Morvane rechaza toda garantía, expresa o implícita, incluidas las garantías de comerciabilidad, de idoneidad para un fin determinado y de no infracción.</translation>
    </message>
    <message>
        <source>6. Limitation of liability. To the extent permitted by law, Morvane is not liable for any indirect, incidental, special or consequential damages, including loss of data or of business, arising from the use of or the inability to use the Firmware, even if advised of the possibility of such damages.</source>
        <translation>6. Limitación de responsabilidad. En la medida en que lo permita la ley, Morvane no será responsable de ningún daño indirecto, incidental, especial o consecuente, incluida la pérdida de datos o de negocio, que se derive del uso o de la imposibilidad de usar el Firmware, aunque se le haya advertido de la posibilidad de tales daños.</translation>
    </message>
    <message>
        <source>7. Termination. This license ends automatically if you fail to comply with any of its terms. You must then stop using the Firmware.</source>
        <translation>7. Rescisión. Esta licencia finaliza automáticamente si usted incumple cualquiera de sus términos. En ese caso, deberá dejar de utilizar el Firmware.</translation>
    </message>
    <message>
        <source>8. General. This agreement is the entire agreement between you and Morvane concerning the Firmware. If any part of it is held unenforceable, the remaining parts stay in effect.</source>
        <translation>8. Disposiciones generales. Este contrato constituye el acuerdo completo entre usted y Morvane en relación con el Firmware. Si alguna de sus partes se considera inaplicable, las demás seguirán en vigor.</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Todos los archivos (*)</translation>
    </message>
    <message>
        <source>© Morvane Corp. All rights reserved.</source>
        <translation>© Morvane Corp. Derechos reservados.</translation>
    </message>
    <message>
        <source>TLX-27N is connected, but this user may not open it: see the udev rule 70-tlx27n.rules.</source>
        <translation>TLX-27N está conectado, pero este usuario no puede abrirlo: vea la regla de udev 70-tlx27n.rules.</translation>
    </message>
    <message>
        <source>TLX-27N is connected, but another program is using it.</source>
        <translation>TLX-27N está conectado, pero otro programa lo está usando.</translation>
    </message>
    <message>
        <source>A TLX-27N is connected, but this user may not open it (%s).

The udev rule 70-tlx27n.rules that gives access to it is not installed. Run these commands, then plug the unit in again:

%s</source>
        <extracomment>The second %s: the commands that install the rule, one per line (not translated).</extracomment>
        <translation>Hay un TLX-27N conectado, pero este usuario no puede abrirlo (%s).

La regla de udev 70-tlx27n.rules que da acceso a la unidad no está instalada. Ejecute estos comandos y vuelva a conectar la unidad:

%s</translation>
    </message>
    <message>
        <source>A TLX-27N is connected, but this user may not open it (%s).

The udev rule 70-tlx27n.rules that gives access to it is not installed. In the top folder of the program&apos;s source code, run these commands, then plug the unit in again:

%s</source>
        <extracomment>The second %s: the commands that install the rule, one per line (not translated).</extracomment>
        <translation>Hay un TLX-27N conectado, pero este usuario no puede abrirlo (%s).

La regla de udev 70-tlx27n.rules que da acceso a la unidad no está instalada. En la carpeta superior del código fuente del programa, ejecute estos comandos y vuelva a conectar la unidad:

%s</translation>
    </message>
    <message>
        <source>A TLX-27N is connected, but this user may not open it (%s).

The udev rule %s that gives access to it is installed, but it has not been applied to the unit yet. Plug the unit in again, or run this command:

%s

The rule gives access to the user at the computer itself, not to a remote login.</source>
        <extracomment>The second %s: the rule&apos;s file; the third: the command that applies it (not translated).</extracomment>
        <translation>Hay un TLX-27N conectado, pero este usuario no puede abrirlo (%s).

La regla de udev %s que da acceso a la unidad está instalada, pero todavía no se ha aplicado a la unidad. Vuelva a conectar la unidad o ejecute este comando:

%s

La regla da acceso al usuario que está en el propio ordenador, no a un inicio de sesión remoto.</translation>
    </message>
    <message>
        <source>A TLX-27N is connected, but another program is using it (%s).

End the other program, or plug the unit in again.</source>
        <translation>Hay un TLX-27N conectado, pero otro programa lo está usando (%s).

Cierre el otro programa o vuelva a conectar la unidad.</translation>
    </message>
    <message>
        <source>Programs and desktop entries (*.desktop)</source>
        <translation>Programas y entradas de escritorio (*.desktop)</translation>
    </message>
    <message>
        <source>Binary Files (*.bin)</source>
        <translation>Archivos binarios (*.bin)</translation>
    </message>
    <message>
        <source>Enter no more than %1 characters.</source>
        <translation>Introduzca %1 caracteres como máximo.</translation>
    </message>
    <message>
        <source>Cannot connect to the softphone baresip.</source>
        <extracomment>baresip: the softphone&apos;s name, kept as it is.</extracomment>
        <translation>No se puede conectar con el softphone baresip.</translation>
    </message>
    <message>
        <source>Ready to access the softphone baresip.</source>
        <extracomment>baresip: the softphone&apos;s name, kept as it is.</extracomment>
        <translation>Listo para acceder al softphone baresip.</translation>
    </message>
</context>
</TS>
