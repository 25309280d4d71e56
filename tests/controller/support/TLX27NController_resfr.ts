<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- A small French language file for the tests: two texts of the controller translated. -->
<TS version="2.1" language="fr_FR">
<context>
    <name>TLX27N</name>
    <message>
        <source>Controller is already running.</source>
        <translation>Le contrôleur est déjà lancé.</translation>
    </message>
    <message>
        <source>Exit(&amp;X)</source>
        <translation>Quitter(&amp;X)</translation>
    </message>
</context>
</TS>
