<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name>DmgWndwModule</name>
    <message>
        <source>DmgWndwTitleText</source>
        <extracomment>Started from a disk image</extracomment>
        <translation>Von einem Disk-Image gestartet</translation>
    </message>
    <message>
        <source>DmgWndwDescrText</source>
        <extracomment>Currently, this program was started from a disk image. If you want to use it regularly, please consider copying it into a folder on your computer.</extracomment>
        <translation>Dieses Programm wurde von einem Disk-Image gestartet. Wenn Sie es regelmäßig nutzen möchten, kopieren Sie es bitte in einen Ordner auf Ihrem Computer.</translation>
    </message>
    <message>
        <source>DmgWhileRunningText</source>
        <extracomment>While running from the disk image:</extracomment>
        <translation>Beim Betrieb vom Disk-Image:</translation>
    </message>
    <message>
        <source>DmgWndwChbText</source>
        <extracomment>Don&apos;t save preferences</extracomment>
        <translation>Einstellungen nicht speichern</translation>
    </message>
</context>
<context>
    <name>Languages</name>
    <message>
        <source>Cancelbutton</source>
        <extracomment>Cancel</extracomment>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>FileMenuText</source>
        <extracomment>&amp;File</extracomment>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>FileNewText</source>
        <extracomment>New Game</extracomment>
        <translation>Neues Spiel</translation>
    </message>
    <message>
        <source>FileQuitText</source>
        <extracomment>Quit</extracomment>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>EditUndoText</source>
        <extracomment>&amp;Undo</extracomment>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>EditCutText</source>
        <extracomment>&amp;Cut</extracomment>
        <translation>&amp;Ausschneiden</translation>
    </message>
    <message>
        <source>EditCopyText</source>
        <extracomment>&amp;Copy</extracomment>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>EditPasteText</source>
        <extracomment>&amp;Paste</extracomment>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>EditDeleteText</source>
        <extracomment>&amp;Delete</extracomment>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>AppleAboutText</source>
        <extracomment>About &apos;Plumdrop&apos;</extracomment>
        <translation>Über „Plumdrop“</translation>
    </message>
    <message>
        <source>EditMenuText</source>
        <extracomment>&amp;Edit</extracomment>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>EditPrefsText</source>
        <extracomment>Preferences...</extracomment>
        <translation>Einstellungen...</translation>
    </message>
    <message>
        <source>EditMenuShortText</source>
        <extracomment>&amp;Edit</extracomment>
        <translation>&amp;Bearb.</translation>
    </message>
    <message>
        <source>ViewMenuText</source>
        <extracomment>&amp;View</extracomment>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>ViewMenuShortText</source>
        <extracomment>&amp;View</extracomment>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>ViewLargeWndwText</source>
        <extracomment>Large window</extracomment>
        <translation>Großes Fenster</translation>
    </message>
    <message>
        <source>ViewMiddleWndwText</source>
        <extracomment>Middle size</extracomment>
        <translation>Mittlere Größe</translation>
    </message>
    <message>
        <source>ViewSmallWndwText</source>
        <extracomment>Small window</extracomment>
        <translation>Kleines Fenster</translation>
    </message>
    <message>
        <source>WndwMenuText</source>
        <extracomment>Window</extracomment>
        <translation>Fenster</translation>
    </message>
    <message>
        <source>WndwMainText</source>
        <extracomment>Main window</extracomment>
        <translation>Hauptfenster</translation>
    </message>
</context>
<context>
    <name>Sprachmodul</name>
    <message>
        <source>NameOfGameText</source>
        <extracomment>Plumdrop</extracomment>
        <translation>Plumdrop</translation>
    </message>
    <message>
        <source>PrefsTitleText</source>
        <extracomment>Plumdrop Preferences</extracomment>
        <translation>Plumdrop-Einstellungen</translation>
    </message>
    <message>
        <source>PrefsNoPictureText</source>
        <extracomment>No Picture</extracomment>
        <translation>Kein Bild</translation>
    </message>
    <message>
        <source>RotGewinntText</source>
        <extracomment>Red has Plumdrop!</extracomment>
        <translation>Plumdrop für Rot!</translation>
    </message>
    <message>
        <source>BlauGewinntText</source>
        <extracomment>Blue has Plumdrop!</extracomment>
        <translation>Plumdrop für Blau!</translation>
    </message>
    <message>
        <source>TurnIsReadyText1</source>
        <extracomment>This turn is ready.</extracomment>
        <translation>Diese Runde ist beendet.</translation>
    </message>
    <message>
        <source>TurnIsReadyText2</source>
        <extracomment>Choose &apos;New Game&apos; under the File Menu to play again.</extracomment>
        <translation>Wählen Sie „Neues Spiel“ im Menü „Datei“, um noch einmal zu spielen.</translation>
    </message>
    <message>
        <source>Versionstring</source>
        <extracomment>Version 11.0</extracomment>
        <translation>Version 11.0</translation>
    </message>
    <message>
        <source>PrefsComputerPlaysRed</source>
        <extracomment>Computer plays red color</extracomment>
        <translation>Computer spielt Rot</translation>
    </message>
    <message>
        <source>TurnBlueText</source>
        <extracomment>Blue&apos;s Turn</extracomment>
        <translation>Blau ist am Zug</translation>
    </message>
    <message>
        <source>TurnRedText</source>
        <extracomment>Red&apos;s Turn</extracomment>
        <translation>Rot ist am Zug</translation>
    </message>
    <message>
        <source>GewinnerTitel</source>
        <extracomment>And the winner is...</extracomment>
        <translation>Und der Gewinner ist...</translation>
    </message>
    <message>
        <source>Statusfenstertitel</source>
        <extracomment>Number of figures on board</extracomment>
        <translation>Anzahl der Steine auf dem Brett</translation>
    </message>
    <message>
        <source>PrefsShowStatusText</source>
        <extracomment>Show game status</extracomment>
        <translation>Spielstand anzeigen</translation>
    </message>
    <message>
        <source>HideGameStatusText</source>
        <extracomment>Hide Game Status</extracomment>
        <translation>Spielstand ausblenden</translation>
    </message>
    <message>
        <source>HelpmenuText</source>
        <extracomment>&amp;Help</extracomment>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Help1Text</source>
        <extracomment>Two players act on a game board with 7 x 6 fields.</extracomment>
        <translation>Zwei Spieler spielen auf einem Spielbrett mit 7 x 6 Feldern.</translation>
    </message>
    <message>
        <source>Help2Text</source>
        <extracomment>The beginning player sets the blue figure, the other the red one.</extracomment>
        <translation>Wer beginnt, setzt die blauen Steine, der andere die roten.</translation>
    </message>
    <message>
        <source>Help3Text</source>
        <extracomment>Both players act by turns.</extracomment>
        <translation>Die Spieler ziehen abwechselnd.</translation>
    </message>
    <message>
        <source>Help4Text</source>
        <extracomment>The first player who set 4 fields together wins the game, either horizontally, vertically or diagonally.</extracomment>
        <translation>Wer als Erster 4 Steine in eine Reihe bringt, gewinnt das Spiel – waagerecht, senkrecht oder diagonal.</translation>
    </message>
    <message>
        <source>HelpTitleText</source>
        <extracomment>Game rules of &apos;Plumdrop&apos;</extracomment>
        <translation>Spielregeln von „Plumdrop“</translation>
    </message>
    <message>
        <source>GamePrefsText</source>
        <extracomment>Game settings</extracomment>
        <translation>Spieleinstellungen</translation>
    </message>
    <message>
        <source>PrefsWndwText</source>
        <extracomment>Window size</extracomment>
        <translation>Fenstergröße</translation>
    </message>
    <message>
        <source>PrefsBgPictText</source>
        <extracomment>Background Pict</extracomment>
        <translation>Hintergrundbild</translation>
    </message>
    <message>
        <source>BackgrMenuText</source>
        <extracomment>Background</extracomment>
        <translation>Hintergrund</translation>
    </message>
    <message>
        <source>BackgrMenuShortText</source>
        <extracomment>Backgr.</extracomment>
        <translation>Hintergr.</translation>
    </message>
    <message>
        <source>PrefsFileDescr</source>
        <extracomment>Orvanel &apos;Plumdrop&apos; Preferences File</extracomment>
        <translation>Einstellungsdatei von Orvanel „Plumdrop“</translation>
    </message>
    <message>
        <source>ZtbHelpText</source>
        <extracomment>Plumdrop Help</extracomment>
        <translation>Plumdrop-Hilfe</translation>
    </message>
    <message>
        <source>PrefsMeadowText</source>
        <extracomment>Meadow</extracomment>
        <translation>Wiese</translation>
    </message>
    <message>
        <source>PrefsLakeText</source>
        <extracomment>Winter Lake</extracomment>
        <translation>Wintersee</translation>
    </message>
    <message>
        <source>HasBeenMovedText</source>
        <extracomment>Older Preferences files has been moved to the Trash. It is save to empty now.</extracomment>
        <translation>Ältere Einstellungsdateien wurden in den Papierkorb verschoben. Er kann jetzt gefahrlos geleert werden.</translation>
    </message>
    <message>
        <source>HelpNotOpenedText</source>
        <extracomment>The help page could not be opened. You can open it in a web browser:</extracomment>
        <translation>Die Hilfeseite konnte nicht geöffnet werden. Sie können sie in einem Webbrowser öffnen:</translation>
    </message>
</context>
</TS>
