<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>CatalogMessages</name>
    <message>
        <source>The date %1 in the name of &quot;%2&quot; cannot be shown: the date box holds dates from %3 to %4.</source>
        <translation>Das Datum %1 im Namen von „%2“ kann nicht angezeigt werden: Das Datumsfeld fasst Daten vom %3 bis zum %4.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was not saved: its name holds bytes that are not UTF-8 text, so its record cannot be read or written faithfully. Give it a new name in a file manager first.</source>
        <translation>„%1“ wurde nicht gespeichert: Sein Name enthält Bytes, die kein UTF-8-Text sind, daher kann sein Eintrag nicht originalgetreu gelesen oder geschrieben werden. Geben Sie ihm zuerst in einem Dateimanager einen neuen Namen.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was not saved: its record could not be read completely, so saving it now could lose what its name holds.</source>
        <translation>„%1“ wurde nicht gespeichert: Sein Eintrag konnte nicht vollständig gelesen werden; ihn jetzt zu speichern, könnte verlieren, was sein Name enthält.</translation>
    </message>
    <message>
        <source>The picture &quot;%1&quot; cannot be opened: there is no such file.</source>
        <translation>Das Bild „%1“ kann nicht geöffnet werden: Diese Datei gibt es nicht.</translation>
    </message>
    <message>
        <source>The name &quot;%1&quot; holds text that the record&apos;s fields cannot show: %2.

Saving gives the file the name &quot;%3&quot;, and that text is lost.</source>
        <translation>Der Name „%1“ enthält Text, den die Felder des Eintrags nicht anzeigen können: %2.

Beim Speichern erhält die Datei den Namen „%3“, und dieser Text geht verloren.</translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source>Save anyway</source>
        <translation>Trotzdem speichern</translation>
    </message>
    <message>
        <source>Keep the name</source>
        <translation>Namen behalten</translation>
    </message>
    <message>
        <source>Saves the record into the picture&apos;s file name and moves to the next picture (Enter).
Ctrl+Z undoes a save; Ctrl+Shift+Z or Ctrl+Y redoes it.</source>
        <translation>Speichert den Eintrag im Dateinamen des Bildes und geht zum nächsten Bild (Eingabetaste).
Strg+Z macht ein Speichern rückgängig; Strg+Umschalt+Z oder Strg+Y stellt es wieder her.</translation>
    </message>
    <message>
        <source>%1 — %2</source>
        <translation>%1 — %2</translation>
    </message>
    <message>
        <source>undone: %1</source>
        <translation>rückgängig gemacht: %1</translation>
    </message>
    <message>
        <source>redone: %1</source>
        <translation>wiederhergestellt: %1</translation>
    </message>
    <message>
        <source>undone: 1 picture renamed</source>
        <translation>rückgängig gemacht: 1 Bild umbenannt</translation>
    </message>
    <message>
        <source>undone: %1 pictures renamed</source>
        <translation>rückgängig gemacht: %1 Bilder umbenannt</translation>
    </message>
    <message>
        <source>redone: 1 picture renamed</source>
        <translation>wiederhergestellt: 1 Bild umbenannt</translation>
    </message>
    <message>
        <source>redone: %1 pictures renamed</source>
        <translation>wiederhergestellt: %1 Bilder umbenannt</translation>
    </message>
    <message>
        <source>1 picture</source>
        <translation>1 Bild</translation>
    </message>
    <message>
        <source>%1 pictures</source>
        <translation>%1 Bilder</translation>
    </message>
    <message>
        <source>

Left as they are, because their names hold text the record cannot keep:
%1</source>
        <translation>

Unverändert gelassen, weil ihre Namen Text enthalten, den der Eintrag nicht halten kann:
%1</translation>
    </message>
    <message>
        <source>Filter (Ctrl+F)</source>
        <translation>Filter (Strg+F)</translation>
    </message>
    <message>
        <source>Shows only the pictures that match: words of the title or description, subject:sea, location:&quot;North Bay&quot;, or several at once (Ctrl+F). Escape shows all again.</source>
        <translation>Zeigt nur die passenden Bilder: Wörter aus Titel oder Notiz, subject:Meer, location:&quot;Nordbucht&quot; oder mehreres zugleich (Strg+F). Escape zeigt wieder alle.</translation>
    </message>
    <message>
        <source>%1 of %2 pictures</source>
        <translation>%1 von %2 Bildern</translation>
    </message>
    <message>
        <source>Show only pictures with this subject</source>
        <translation>Nur Bilder mit diesem Stichwort zeigen</translation>
    </message>
    <message>
        <source>Show only pictures with this location</source>
        <translation>Nur Bilder mit diesem Ort zeigen</translation>
    </message>
    <message>
        <source>Rename &quot;%1&quot; in every picture…</source>
        <translation>„%1“ in allen Bildern umbenennen…</translation>
    </message>
    <message>
        <source>Remove &quot;%1&quot; from every picture</source>
        <translation>„%1“ aus allen Bildern entfernen</translation>
    </message>
    <message>
        <source>Rename %1 in every picture of the folder to (an existing value merges the two):</source>
        <translation>%1 in allen Bildern des Ordners umbenennen in (ein vorhandener Wert führt beide zusammen):</translation>
    </message>
    <message>
        <source>%1 renames %2 of the folder. Ctrl+Z undoes it.%3</source>
        <translation>%1 benennt %2 des Ordners um. Strg+Z macht es rückgängig.%3</translation>
    </message>
    <message>
        <source>Rename %1</source>
        <translation>%1 umbenennen</translation>
    </message>
    <message>
        <source>Keep the names</source>
        <translation>Namen behalten</translation>
    </message>
    <message>
        <source>%1…</source>
        <translation>%1…</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>No picture was renamed: none of the folder can have %1 changed.%2</source>
        <translation>Kein Bild wurde umbenannt: Bei keinem Bild des Ordners lässt sich %1 ändern.%2</translation>
    </message>
    <message>
        <source>%1: %2 renamed.</source>
        <translation>%1: %2 umbenannt.</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: %2</source>
        <translation>„%1“: %2</translation>
    </message>
    <message>
        <source>

Not renamed:
%1</source>
        <translation>

Nicht umbenannt:
%1</translation>
    </message>
    <message>
        <source>

Stopped before %1, which keep their names.</source>
        <translation>

Angehalten vor %1, die ihre Namen behalten.</translation>
    </message>
    <message>
        <source>renamed: %1</source>
        <translation>umbenannt: %1</translation>
    </message>
    <message>
        <source>The record of &quot;%1&quot; has changes that are not saved yet.

Save them before going on?</source>
        <translation>Der Eintrag von „%1“ hat Änderungen, die noch nicht gespeichert sind.

Vor dem Weitermachen speichern?</translation>
    </message>
    <message>
        <source>edited</source>
        <translation>offen</translation>
    </message>
    <message>
        <source>The record shown has changes that are not saved yet: &quot;Save Changes&quot; (Enter) saves them.</source>
        <translation>Der angezeigte Eintrag hat Änderungen, die noch nicht gespeichert sind: „Speichern“ (Eingabetaste) speichert sie.</translation>
    </message>
    <message>
        <source>The picture&apos;s title, saved with its record:</source>
        <translation>Der Titel des Bildes, mit seinem Eintrag gespeichert:</translation>
    </message>
    <message>
        <source>Edit Title...</source>
        <translation>Titel bearbeiten...</translation>
    </message>
    <message>
        <source>Steps of many renames cannot be written down: %1. Renaming in many pictures at once is refused until they can be; a save, and its undo, work as before.</source>
        <translation>Schritte mit vielen Umbenennungen können nicht festgehalten werden: %1. Das Umbenennen in vielen Bildern auf einmal wird verweigert, bis sie es können; ein Speichern und sein Rückgängigmachen gehen wie bisher.</translation>
    </message>
    <message>
        <source>

The rest is offered again at the next start.</source>
        <translation>

Der Rest wird beim nächsten Start wieder angeboten.</translation>
    </message>
    <message>
        <source>Take Subjects from the Picture</source>
        <translation>Stichwörter aus dem Bild übernehmen</translation>
    </message>
    <message>
        <source>The picture&apos;s date, from its name.</source>
        <translation>Das Datum des Bildes, aus seinem Namen.</translation>
    </message>
    <message>
        <source>Taken: the name holds no date yet, so this is the date the camera took the picture. &quot;Save Changes&quot; writes it into the name.</source>
        <translation>Aufgenommen: Der Name enthält noch kein Datum, daher ist dies das Datum, an dem die Kamera das Bild aufnahm. „Save Changes“ schreibt es in den Namen.</translation>
    </message>
    <message>
        <source>File time: the name holds no date yet and the camera gave none, so this is the date the file was last changed, for many copies the day they were copied. Check it before saving.</source>
        <translation>Dateizeit: Der Name enthält noch kein Datum und die Kamera gab keines an, daher ist dies das Datum der letzten Änderung der Datei, bei vielen Kopien der Tag des Kopierens. Vor dem Speichern prüfen.</translation>
    </message>
    <message>
        <source>Camera: %1</source>
        <translation>Kamera: %1</translation>
    </message>
    <message>
        <source>Lens: %1</source>
        <translation>Objektiv: %1</translation>
    </message>
    <message>
        <source>Exposure: %1</source>
        <translation>Belichtung: %1</translation>
    </message>
    <message>
        <source>%1 × %2 pixels</source>
        <translation>%1 × %2 Pixel</translation>
    </message>
    <message>
        <source>The picture says nothing of the camera that took it.</source>
        <translation>Das Bild sagt nichts über die Kamera, die es aufnahm.</translation>
    </message>
    <message>
        <source>What the camera wrote into the picture cannot be read: %1.</source>
        <translation>Was die Kamera in das Bild schrieb, kann nicht gelesen werden: %1.</translation>
    </message>
    <message>
        <source>The keywords of &quot;%1&quot; cannot be read: %2.</source>
        <translation>Die Stichwörter von „%1“ können nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>the picture holds no keywords</source>
        <translation>das Bild enthält keine Stichwörter</translation>
    </message>
    <message>
        <source>the record holds every keyword of the picture</source>
        <translation>der Eintrag enthält jedes Stichwort des Bildes</translation>
    </message>
    <message>
        <source>keywords added: check the date, then Save Changes</source>
        <translation>Stichwörter hinzugefügt: Datum prüfen, dann Save Changes</translation>
    </message>
    <message>
        <source>various</source>
        <translation>verschieden</translation>
    </message>
    <message>
        <source>%1 selected</source>
        <translation>%1 ausgewählt</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 von %2</translation>
    </message>
    <message>
        <source>The pictures selected have different dates: a date set here is given to all of them.</source>
        <translation>Die ausgewählten Bilder haben verschiedene Daten: ein hier gesetztes Datum erhalten alle.</translation>
    </message>
    <message>
        <source>The names of the pictures selected hold no date: a date set here is given to all of them.</source>
        <translation>Die Namen der ausgewählten Bilder enthalten kein Datum: ein hier gesetztes Datum erhalten alle.</translation>
    </message>
    <message>
        <source>The date the names of all the pictures selected hold.</source>
        <translation>Das Datum, das die Namen aller ausgewählten Bilder enthalten.</translation>
    </message>
    <message>
        <source>The records of the %1 selected have changes that are not saved yet.

Save them before going on?</source>
        <translation>Die Einträge der %1 ausgewählten haben Änderungen, die noch nicht gespeichert sind.

Vor dem Weitermachen speichern?</translation>
    </message>
    <message>
        <source>Saving the records of %1</source>
        <translation>Die Einträge von %1 werden gespeichert</translation>
    </message>
    <message>
        <source>saved: %1</source>
        <translation>gespeichert: %1</translation>
    </message>
    <message>
        <source>Copy Record</source>
        <translation>Eintrag kopieren</translation>
    </message>
    <message>
        <source>Paste Record Fields...</source>
        <translation>Felder des Eintrags einfügen...</translation>
    </message>
    <message>
        <source>copied: the record of &quot;%1&quot;</source>
        <translation>kopiert: der Eintrag von „%1“</translation>
    </message>
    <message>
        <source>nothing to paste: Ctrl+Shift+C copies a picture&apos;s record</source>
        <translation>nichts einzufügen: Strg+Umschalt+C kopiert den Eintrag eines Bildes</translation>
    </message>
    <message>
        <source>Paste which fields of the record &quot;%1&quot; onto %2? Ctrl+Z undoes it.</source>
        <translation>Welche Felder des Eintrags „%1“ in %2 einfügen? Strg+Z macht es rückgängig.</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Ort</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Subjects (added to theirs)</source>
        <translation>Stichwörter (zu ihren hinzugefügt)</translation>
    </message>
    <message>
        <source>The folder&apos;s pictures: the arrow keys choose one; Shift or Ctrl with a click or the arrows, or Ctrl+A, choose several, whose records are then edited and saved together. Ctrl+Shift+C copies the record of the picture with the focus, Ctrl+Shift+V pastes fields of it onto those selected. Ctrl+T shows the pictures as a contact sheet of thumbnails. The context menu (Menu key or Shift+F10) edits the title.</source>
        <translation>Die Bilder des Ordners: die Pfeiltasten wählen eines; Umschalt oder Strg mit einem Klick oder den Pfeiltasten, oder Strg+A, wählen mehrere, deren Einträge dann zusammen bearbeitet und gespeichert werden. Strg+Umschalt+C kopiert den Eintrag des Bildes mit dem Fokus, Strg+Umschalt+V fügt Felder davon in die ausgewählten ein. Strg+T zeigt die Bilder als Kontaktbogen aus Miniaturen. Das Kontextmenü (Menütaste oder Umschalt+F10) bearbeitet den Titel.</translation>
    </message>
    <message>
        <source>Contact Sheet</source>
        <translation>Kontaktbogen</translation>
    </message>
</context>
<context>
    <name>CommandLineTexts</name>
    <message>
        <source>Catalogues photographs in their own file names.</source>
        <translation>Katalogisiert Fotos in ihren eigenen Dateinamen.</translation>
    </message>
    <message>
        <source>Shows this help.</source>
        <translation>Zeigt diese Hilfe.</translation>
    </message>
    <message>
        <source>Shows the program&apos;s version.</source>
        <translation>Zeigt die Version des Programms.</translation>
    </message>
    <message>
        <source>folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>[folder | picture]</source>
        <translation>[Ordner | Bild]</translation>
    </message>
    <message>
        <source>The folder to open; or a picture, to open its folder with it selected.</source>
        <translation>Der zu öffnende Ordner; oder ein Bild, um seinen Ordner mit ihm ausgewählt zu öffnen.</translation>
    </message>
    <message>
        <source>Give one folder or picture, not several.</source>
        <translation>Geben Sie einen Ordner oder ein Bild an, nicht mehrere.</translation>
    </message>
    <message>
        <source>Writes the catalogue of &lt;folder&gt; to standard output, one picture a row, in the order the window lists them; opens no window.</source>
        <translation>Schreibt den Katalog von &lt;Ordner&gt; auf die Standardausgabe, ein Bild je Zeile, in der Reihenfolge der Liste im Fenster; öffnet kein Fenster.</translation>
    </message>
    <message>
        <source>format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>The format of --export: csv (the default) or json.</source>
        <translation>Das Format von --export: csv (die Vorgabe) oder json.</translation>
    </message>
    <message>
        <source>There is no export format &quot;%1&quot;; give csv or json.</source>
        <translation>Es gibt kein Exportformat „%1“; geben Sie csv oder json an.</translation>
    </message>
    <message>
        <source>--export needs the folder to export.</source>
        <translation>--export braucht den Ordner, der exportiert werden soll.</translation>
    </message>
    <message>
        <source>--format goes with --export.</source>
        <translation>--format gehört zu --export.</translation>
    </message>
    <message>
        <source>--export takes its folder as its value; give no other folder or picture.</source>
        <translation>--export nimmt seinen Ordner als Wert; geben Sie keinen weiteren Ordner und kein Bild an.</translation>
    </message>
    <message>
        <source>With --export: writes every CSV cell exactly as the record has it, for other programs: no apostrophe before a cell a spreadsheet would take for a formula, and no byte-order mark. JSON is always exact.</source>
        <translation>Mit --export: schreibt jede CSV-Zelle genau so, wie der Eintrag sie hat, für andere Programme: kein Apostroph vor einer Zelle, die eine Tabellenkalkulation für eine Formel hielte, und keine Bytereihenfolge-Markierung. JSON ist immer genau.</translation>
    </message>
    <message>
        <source>--raw goes with --export.</source>
        <translation>--raw gehört zu --export.</translation>
    </message>
    <message>
        <source>Renames the subject &lt;old&gt; to &lt;new&gt; in every picture of &lt;folder&gt;: tarvik --rename-subject &lt;old&gt; &lt;new&gt; &lt;folder&gt;. Opens no window.</source>
        <translation>Benennt das Stichwort &lt;old&gt; in jedem Bild von &lt;folder&gt; in &lt;new&gt; um: tarvik --rename-subject &lt;old&gt; &lt;new&gt; &lt;folder&gt;. Öffnet kein Fenster.</translation>
    </message>
    <message>
        <source>Removes the subject &lt;subject&gt; from every picture of &lt;folder&gt;: tarvik --remove-subject &lt;subject&gt; &lt;folder&gt;. Opens no window.</source>
        <translation>Entfernt das Stichwort &lt;subject&gt; aus jedem Bild von &lt;folder&gt;: tarvik --remove-subject &lt;subject&gt; &lt;folder&gt;. Öffnet kein Fenster.</translation>
    </message>
    <message>
        <source>Renames the location &lt;old&gt; to &lt;new&gt; in every picture of &lt;folder&gt;: tarvik --rename-location &lt;old&gt; &lt;new&gt; &lt;folder&gt;. Opens no window.</source>
        <translation>Benennt den Ort &lt;old&gt; in jedem Bild von &lt;folder&gt; in &lt;new&gt; um: tarvik --rename-location &lt;old&gt; &lt;new&gt; &lt;folder&gt;. Öffnet kein Fenster.</translation>
    </message>
    <message>
        <source>Finishes the steps of many renames that were cut off (the program killed, the power lost). Opens no window.</source>
        <translation>Beendet abgebrochene Schritte mit vielen Umbenennungen (Programm beendet, Strom weg). Öffnet kein Fenster.</translation>
    </message>
    <message>
        <source>Gives back their old names to the files renamed by steps of many renames that were cut off. Opens no window.</source>
        <translation>Gibt den Dateien, die abgebrochene Schritte mit vielen Umbenennungen umbenannt haben, ihre alten Namen zurück. Öffnet kein Fenster.</translation>
    </message>
    <message>
        <source>%1 needs %2.</source>
        <translation>%1 braucht %2.</translation>
    </message>
    <message>
        <source>Give one of --export, --rename-subject, --remove-subject, --rename-location, --finish-interrupted and --put-back-interrupted at a time.</source>
        <translation>Geben Sie nur eine der Optionen --export, --rename-subject, --remove-subject, --rename-location, --finish-interrupted und --put-back-interrupted auf einmal an.</translation>
    </message>
    <message>
        <source>%1 takes no folder or picture.</source>
        <translation>%1 nimmt keinen Ordner und kein Bild.</translation>
    </message>
    <message>
        <source>A subject or location cannot be empty.</source>
        <translation>Ein Stichwort oder Ort kann nicht leer sein.</translation>
    </message>
</context>
<context>
    <name>ControlMessages</name>
    <message>
        <source>No folder was given to open.</source>
        <translation>Es wurde kein Ordner zum Öffnen angegeben.</translation>
    </message>
</context>
<context>
    <name>DisplayMessages</name>
    <message>
        <source>picture size unknown</source>
        <translation>Bildgröße unbekannt</translation>
    </message>
    <message>
        <source>its decoding failed</source>
        <translation>seine Dekodierung ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>Cannot show this picture: %1.</source>
        <translation>Dieses Bild kann nicht angezeigt werden: %1.</translation>
    </message>
    <message>
        <source>Shown in part: %1.</source>
        <translation>Nur teilweise angezeigt: %1.</translation>
    </message>
    <message>
        <source>Only the thumbnail can be shown: %1.</source>
        <translation>Nur das Vorschaubild kann angezeigt werden: %1.</translation>
    </message>
    <message>
        <source>Contact Sheet</source>
        <translation>Kontaktbogen</translation>
    </message>
    <message>
        <source>no record</source>
        <translation>kein Eintrag</translation>
    </message>
</context>
<context>
    <name>Form2</name>
    <message>
        <source>Click on image to close</source>
        <translation>Zum Schließen Bild anklicken</translation>
    </message>
    <message>
        <source>Zoom view</source>
        <translation>Vergrößerte Ansicht</translation>
    </message>
    <message>
        <source>The picture, enlarged. A click on the picture, Escape, Enter or Space closes the view.</source>
        <translation>Das Bild, vergrößert. Ein Klick auf das Bild, Escape, die Eingabetaste oder die Leertaste schließt die Ansicht.</translation>
    </message>
</context>
<context>
    <name>ModelMessages</name>
    <message>
        <source>No folder was given to list.</source>
        <translation>Es wurde kein Ordner zum Auflisten angegeben.</translation>
    </message>
    <message>
        <source>No folder is listed, so there is nothing to read again.</source>
        <translation>Es ist kein Ordner aufgelistet, also gibt es nichts neu zu lesen.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is named &quot;%2&quot; now: another program renamed it.</source>
        <translation>Die Datei „%1“ heißt jetzt „%2“: Ein anderes Programm hat sie umbenannt.</translation>
    </message>
    <message>
        <source>Another file is named &quot;%1&quot; now.</source>
        <translation>Eine andere Datei heißt jetzt „%1“.</translation>
    </message>
    <message>
        <source>The renaming was not undone, and nothing was changed. %1</source>
        <translation>Das Umbenennen wurde nicht rückgängig gemacht; es wurde nichts geändert. %1</translation>
    </message>
    <message>
        <source>The renaming was not redone, and nothing was changed. %1</source>
        <translation>Das Umbenennen wurde nicht wiederhergestellt; es wurde nichts geändert. %1</translation>
    </message>
    <message>
        <source>The save was not undone, and nothing was changed. %1</source>
        <translation>Das Speichern wurde nicht rückgängig gemacht; es wurde nichts geändert. %1</translation>
    </message>
    <message>
        <source>The save was not redone, and nothing was changed. %1</source>
        <translation>Das Speichern wurde nicht wiederhergestellt; es wurde nichts geändert. %1</translation>
    </message>
    <message>
        <source>nothing to undo</source>
        <translation>nichts rückgängig zu machen</translation>
    </message>
    <message>
        <source>nothing to redo</source>
        <translation>nichts wiederherzustellen</translation>
    </message>
    <message>
        <source>the subject &quot;%1&quot;</source>
        <translation>das Stichwort „%1“</translation>
    </message>
    <message>
        <source>the location &quot;%1&quot;</source>
        <translation>den Ort „%1“</translation>
    </message>
    <message>
        <source>Renaming %1 to &quot;%2&quot;</source>
        <translation>%1 wird in „%2“ umbenannt</translation>
    </message>
    <message>
        <source>Removing %1</source>
        <translation>%1 wird entfernt</translation>
    </message>
    <message>
        <source>Undoing a renaming</source>
        <translation>Eine Umbenennung wird rückgängig gemacht</translation>
    </message>
    <message>
        <source>Redoing a renaming</source>
        <translation>Eine Umbenennung wird wiederholt</translation>
    </message>
    <message>
        <source>Nothing was renamed: %1.</source>
        <translation>Nichts wurde umbenannt: %1.</translation>
    </message>
    <message>
        <source>The step could not be written down first: %1.</source>
        <translation>Der Schritt konnte nicht zuerst festgehalten werden: %1.</translation>
    </message>
    <message>
        <source>another file is named &quot;%1&quot; now</source>
        <translation>eine andere Datei heißt jetzt „%1“</translation>
    </message>
    <message>
        <source>the file is gone, under its old name and under &quot;%1&quot;</source>
        <translation>die Datei ist fort, unter ihrem alten Namen und unter „%1“</translation>
    </message>
    <message>
        <source>%1 in %2 pictures of &quot;%3&quot; stopped after %4.</source>
        <translation>%1 in %2 Bildern von „%3“ wurde nach %4 abgebrochen.</translation>
    </message>
    <message>
        <source>Finish it</source>
        <translation>Zu Ende führen</translation>
    </message>
    <message>
        <source>Put them back</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Leave as is</source>
        <translation>So lassen</translation>
    </message>
    <message>
        <source>%1 in &quot;%2&quot; is being finished by another copy of the program.</source>
        <translation>%1 in „%2“ wird von einer anderen Kopie des Programms zu Ende geführt.</translation>
    </message>
    <message>
        <source>%1 in &quot;%2&quot; cannot be finished now: %3 It is kept, and offered again at the next start.</source>
        <translation>%1 in „%2“ kann jetzt nicht zu Ende geführt werden: %3 Der Schritt wird aufbewahrt und beim nächsten Start wieder angeboten.</translation>
    </message>
    <message>
        <source>Ask again later</source>
        <translation>Später wieder fragen</translation>
    </message>
</context>
<context>
    <name>NameCheck</name>
    <message>
        <source>the name contains &quot;%1&quot;</source>
        <translation>der Name enthält „%1“</translation>
    </message>
    <message>
        <source>the name contains a control character</source>
        <translation>der Name enthält ein Steuerzeichen</translation>
    </message>
    <message>
        <source>the name contains a broken character (a lone surrogate)</source>
        <translation>der Name enthält ein defektes Zeichen (ein einzelnes Surrogat)</translation>
    </message>
    <message>
        <source>the name is empty</source>
        <translation>der Name ist leer</translation>
    </message>
    <message>
        <source>the name &quot;%1&quot; stands for a folder</source>
        <translation>der Name „%1“ steht für einen Ordner</translation>
    </message>
    <message>
        <source>the name ends with a blank</source>
        <translation>der Name endet mit einem Leerzeichen</translation>
    </message>
    <message>
        <source>the name ends with a dot</source>
        <translation>der Name endet mit einem Punkt</translation>
    </message>
    <message>
        <source>the name &quot;%1&quot; is reserved by Windows for a device</source>
        <translation>der Name „%1“ ist unter Windows einem Gerät vorbehalten</translation>
    </message>
    <message>
        <source>the name is longer than %1 bytes</source>
        <translation>der Name ist länger als %1 Bytes</translation>
    </message>
    <message>
        <source>the name holds characters that this system cannot store in a file name</source>
        <translation>der Name enthält Zeichen, die dieses System nicht in einem Dateinamen speichern kann</translation>
    </message>
</context>
<context>
    <name>PictureMessages</name>
    <message>
        <source>the file cannot be opened</source>
        <translation>die Datei kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>the file cannot be opened (%1)</source>
        <translation>die Datei kann nicht geöffnet werden (%1)</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>die Datei ist leer</translation>
    </message>
    <message>
        <source>the file ends before the picture does</source>
        <translation>die Datei bricht vor dem Ende des Bildes ab</translation>
    </message>
    <message>
        <source>the file holds no picture data</source>
        <translation>die Datei enthält keine Bilddaten</translation>
    </message>
    <message>
        <source>the picture&apos;s header is damaged</source>
        <translation>der Dateikopf des Bildes ist beschädigt</translation>
    </message>
    <message>
        <source>the picture is larger than %1 megapixels</source>
        <translation>das Bild ist größer als %1 Megapixel</translation>
    </message>
    <message>
        <source>the picture data is damaged</source>
        <translation>die Bilddaten sind beschädigt</translation>
    </message>
    <message>
        <source>the file is not a JPEG, GIF, BMP or TIFF picture</source>
        <translation>die Datei ist kein JPEG-, GIF-, BMP- oder TIFF-Bild</translation>
    </message>
    <message>
        <source>the file cannot be read (%1)</source>
        <translation>die Datei kann nicht gelesen werden (%1)</translation>
    </message>
</context>
<context>
    <name>StoreMessages</name>
    <message>
        <source>the journal &quot;%1&quot; cannot be used: %2</source>
        <translation>das Journal „%1“ kann nicht benutzt werden: %2</translation>
    </message>
    <message>
        <source>The journal &quot;%1&quot; could not be read (%2). It was set aside as &quot;%3&quot; and a new one begun: the undo history of before is gone, and a step cut off before cannot be finished from it. No picture was touched.</source>
        <translation>Das Journal „%1“ konnte nicht gelesen werden (%2). Es wurde als „%3“ beiseitegelegt und ein neues begonnen: Der bisherige Verlauf zum Rückgängigmachen ist fort, und ein früher abgebrochener Schritt kann damit nicht zu Ende geführt werden. Kein Bild wurde angerührt.</translation>
    </message>
    <message>
        <source>it was written by a newer version of the program</source>
        <translation>es wurde von einer neueren Version des Programms geschrieben</translation>
    </message>
    <message>
        <source>an entry of it is damaged</source>
        <translation>ein Eintrag darin ist beschädigt</translation>
    </message>
    <message>
        <source>its folder &quot;%1&quot; cannot be made</source>
        <translation>sein Ordner „%1“ kann nicht angelegt werden</translation>
    </message>
</context>
<context>
    <name>SystemMessages</name>
    <message>
        <source>the disk is full</source>
        <translation>der Datenträger ist voll</translation>
    </message>
    <message>
        <source>the disk quota is used up</source>
        <translation>das Speicherkontingent ist aufgebraucht</translation>
    </message>
    <message>
        <source>the disk reported a read or write error</source>
        <translation>der Datenträger meldete einen Lese- oder Schreibfehler</translation>
    </message>
    <message>
        <source>the drive is not ready</source>
        <translation>das Laufwerk ist nicht bereit</translation>
    </message>
    <message>
        <source>its path holds too many symbolic links</source>
        <translation>der Pfad enthält zu viele symbolische Verknüpfungen</translation>
    </message>
    <message>
        <source>the path is too long</source>
        <translation>der Pfad ist zu lang</translation>
    </message>
    <message>
        <source>too many files are open</source>
        <translation>es sind zu viele Dateien geöffnet</translation>
    </message>
    <message>
        <source>there is not enough memory</source>
        <translation>es ist nicht genug Arbeitsspeicher frei</translation>
    </message>
    <message>
        <source>the network drive does not answer</source>
        <translation>das Netzlaufwerk antwortet nicht</translation>
    </message>
    <message>
        <source>the folder is read-only</source>
        <translation>der Ordner ist schreibgeschützt</translation>
    </message>
    <message>
        <source>the name is too long</source>
        <translation>der Name ist zu lang</translation>
    </message>
    <message>
        <source>the system is using it</source>
        <translation>vom System belegt</translation>
    </message>
    <message>
        <source>the file system does not accept the name</source>
        <translation>das Dateisystem nimmt den Namen nicht an</translation>
    </message>
    <message>
        <source>another program is using it</source>
        <translation>von einem anderen Programm belegt</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; cannot be read: %2.</source>
        <translation>Der Ordner „%1“ kann nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; could not be read to the end: %2.</source>
        <translation>Der Ordner „%1“ konnte nicht bis zum Ende gelesen werden: %2.</translation>
    </message>
    <message>
        <source>The modification time of the file &quot;%1&quot; cannot be read: %2.</source>
        <translation>Die Änderungszeit der Datei „%1“ kann nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; cannot be found: %2.</source>
        <translation>Die Datei „%1“ kann nicht gefunden werden: %2.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; cannot be renamed to &quot;%2&quot;: %3.</source>
        <translation>Die Datei „%1“ kann nicht in „%2“ umbenannt werden: %3.</translation>
    </message>
    <message>
        <source>it does not exist</source>
        <translation>nicht vorhanden</translation>
    </message>
    <message>
        <source>it is not a folder</source>
        <translation>kein Ordner</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>Zugriff verweigert</translation>
    </message>
    <message>
        <source>a file named &quot;%1&quot; already exists</source>
        <translation>eine Datei namens „%1“ ist schon vorhanden</translation>
    </message>
    <message>
        <source>it was deleted or renamed by another program</source>
        <translation>von einem anderen Programm gelöscht oder umbenannt</translation>
    </message>
    <message>
        <source>its folder was deleted or renamed by another program</source>
        <translation>ihr Ordner wurde von einem anderen Programm gelöscht oder umbenannt</translation>
    </message>
    <message>
        <source>its folder cannot be opened: %1</source>
        <translation>ihr Ordner kann nicht geöffnet werden: %1</translation>
    </message>
    <message>
        <source>the name is not that of a file in the folder</source>
        <translation>der Name ist nicht der einer Datei im Ordner</translation>
    </message>
    <message>
        <source>%1, and the file was left under the name &quot;%2&quot;</source>
        <translation>%1, und die Datei blieb unter dem Namen „%2“</translation>
    </message>
    <message>
        <source>The settings in &quot;%1&quot; cannot be read: %2.</source>
        <translation>Die Einstellungen in „%1“ können nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>The settings in &quot;%1&quot; cannot be saved: %2.</source>
        <translation>Die Einstellungen in „%1“ können nicht gespeichert werden: %2.</translation>
    </message>
    <message>
        <source>the file is damaged</source>
        <translation>die Datei ist beschädigt</translation>
    </message>
    <message>
        <source>access was denied</source>
        <translation>der Zugriff wurde verweigert</translation>
    </message>
    <message>
        <source>No program was named to start.</source>
        <translation>Es wurde kein Programm zum Starten genannt.</translation>
    </message>
    <message>
        <source>The program &quot;%1&quot; cannot be started: %2.</source>
        <translation>Das Programm „%1“ kann nicht gestartet werden: %2.</translation>
    </message>
    <message>
        <source>it is a folder, not a program</source>
        <translation>es ist ein Ordner, kein Programm</translation>
    </message>
    <message>
        <source>it is not a program</source>
        <translation>es ist kein Programm</translation>
    </message>
    <message>
        <source>the system refused to run it</source>
        <translation>das System hat die Ausführung verweigert</translation>
    </message>
    <message>
        <source>the folder&apos;s file system does not take these characters in a name: %1</source>
        <translation>das Dateisystem des Ordners nimmt diese Zeichen in einem Namen nicht an: %1</translation>
    </message>
    <message>
        <source>the name is too long for the file system: %1 bytes, where it takes at most %2</source>
        <translation>der Name ist zu lang für das Dateisystem: %1 Bytes, wo es höchstens %2 annimmt</translation>
    </message>
    <message>
        <source>The thumbnail folder &quot;%1&quot; cannot be created: %2.</source>
        <translation>Der Miniaturenordner „%1“ kann nicht angelegt werden: %2.</translation>
    </message>
    <message>
        <source>The thumbnail of &quot;%1&quot; cannot be saved in the folder &quot;%2&quot;: %3.</source>
        <translation>Die Miniatur von „%1“ kann nicht im Ordner „%2“ gespeichert werden: %3.</translation>
    </message>
    <message>
        <source>The thumbnail that &quot;%1&quot; had under its old name cannot be removed from the folder &quot;%2&quot;: %3.</source>
        <translation>Die Miniatur, die „%1“ unter seinem alten Namen hatte, kann nicht aus dem Ordner „%2“ entfernt werden: %3.</translation>
    </message>
</context>
<context>
    <name>TidyTexts</name>
    <message>
        <source>%1: %2 of %3</source>
        <translation>%1: %2 von %3</translation>
    </message>
    <message>
        <source>&quot;%1&quot; -&gt; &quot;%2&quot;</source>
        <translation>„%1“ -&gt; „%2“</translation>
    </message>
    <message>
        <source>skipped &quot;%1&quot;: %2</source>
        <translation>übersprungen „%1“: %2</translation>
    </message>
    <message>
        <source>left alone &quot;%1&quot;: its name holds text the record cannot keep</source>
        <translation>unverändert „%1“: sein Name enthält Text, den der Eintrag nicht halten kann</translation>
    </message>
    <message>
        <source>%1: %2 of %3 pictures renamed, %4 skipped.</source>
        <translation>%1: %2 von %3 Bildern umbenannt, %4 übersprungen.</translation>
    </message>
    <message>
        <source>Stopped: %1 pictures were not tried.</source>
        <translation>Angehalten: %1 Bilder wurden nicht versucht.</translation>
    </message>
    <message>
        <source>No picture of &quot;%1&quot; was renamed: none carries the value.</source>
        <translation>Kein Bild von „%1“ wurde umbenannt: Keines trägt den Wert.</translation>
    </message>
    <message>
        <source>tarvik --finish-interrupted finishes it, tarvik --put-back-interrupted puts its files back.</source>
        <translation>tarvik --finish-interrupted führt ihn zu Ende, tarvik --put-back-interrupted setzt seine Dateien zurück.</translation>
    </message>
    <message>
        <source>No step was cut off.</source>
        <translation>Kein Schritt wurde abgebrochen.</translation>
    </message>
</context>
<context>
    <name>frmAbout</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;System Info...</source>
        <translation>&amp;Systeminfo...</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>Über %1</translation>
    </message>
    <message>
        <source>Version %1.%2.%3</source>
        <translation>Version %1.%2.%3</translation>
    </message>
    <message>
        <source>Tarvik Catalog tool facilitates embedding of extended photo information in the names of your files.  Its companion viewer by the same maker shows the catalogued pictures with their records; more about both comes with the program&apos;s documentation.</source>
        <translation>Tarvik Catalog bettet erweiterte Fotoinformationen in die Namen Ihrer Dateien ein. Sein Begleitprogramm desselben Herstellers zeigt die katalogisierten Bilder mit ihren Einträgen; mehr über beide steht in der Dokumentation des Programms.</translation>
    </message>
    <message>
        <source>All rights reserved by the maker. You may copy and give away this program freely, whole and unchanged. Suggestions are welcome at the address given in the documentation.</source>
        <translation>Alle Rechte beim Hersteller. Sie dürfen dieses Programm frei kopieren und weitergeben, vollständig und unverändert. Vorschläge sind willkommen unter der Adresse, die in der Dokumentation steht.</translation>
    </message>
    <message>
        <source>System Information Is Unavailable At This Time</source>
        <translation>Systeminformationen sind zurzeit nicht verfügbar</translation>
    </message>
</context>
<context>
    <name>tarvik</name>
    <message>
        <source>Tarvik tool</source>
        <translation>Tarvik-Werkzeug</translation>
    </message>
    <message>
        <source>browse...</source>
        <translation>Ordner...</translation>
    </message>
    <message>
        <source>Click on image to zoom view</source>
        <translation>Bild anklicken zum Vergrößern</translation>
    </message>
    <message>
        <source>picture size</source>
        <translation>Bildgröße</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>File type</source>
        <translation>Dateityp</translation>
    </message>
    <message>
        <source>date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Ort</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Notiz</translation>
    </message>
    <message>
        <source>Available Subjects</source>
        <translation>Verfügbare Stichwörter</translation>
    </message>
    <message>
        <source>Picture Subjects</source>
        <translation>Stichwörter des Bildes</translation>
    </message>
    <message>
        <source>Add &gt;&gt;</source>
        <translation>Hinzu &gt;&gt;</translation>
    </message>
    <message>
        <source>&lt;&lt;Remove</source>
        <translation>&lt;&lt;Entfernen</translation>
    </message>
    <message>
        <source> Add New</source>
        <translation> Neu</translation>
    </message>
    <message>
        <source>Save Changes</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>About?</source>
        <translation>Info?</translation>
    </message>
    <message>
        <source>Alt+D</source>
        <comment>date</comment>
        <translation>Alt+D</translation>
    </message>
    <message>
        <source>Alt+L</source>
        <comment>Location</comment>
        <translation>Alt+R</translation>
    </message>
    <message>
        <source>Alt+E</source>
        <comment>Description</comment>
        <translation>Alt+N</translation>
    </message>
    <message>
        <source>Alt+V</source>
        <comment>Available Subjects</comment>
        <translation>Alt+V</translation>
    </message>
    <message>
        <source>Alt+P</source>
        <comment>Picture Subjects</comment>
        <translation>Alt+B</translation>
    </message>
    <message>
        <source>Browse folders</source>
        <translation>Ordner durchsuchen</translation>
    </message>
    <message>
        <source>Alt+B</source>
        <comment>browse...</comment>
        <translation>Alt+O</translation>
    </message>
    <message>
        <source>Add subject</source>
        <translation>Stichwort hinzufügen</translation>
    </message>
    <message>
        <source>Alt+A</source>
        <comment>Add &gt;&gt;</comment>
        <translation>Alt+H</translation>
    </message>
    <message>
        <source>Remove subject</source>
        <translation>Stichwort entfernen</translation>
    </message>
    <message>
        <source>Alt+R</source>
        <comment>&lt;&lt;Remove</comment>
        <translation>Alt+E</translation>
    </message>
    <message>
        <source>Add new subject</source>
        <translation>Neues Stichwort hinzufügen</translation>
    </message>
    <message>
        <source>Alt+N</source>
        <comment> Add New</comment>
        <translation>Alt+U</translation>
    </message>
    <message>
        <source>Alt+S</source>
        <comment>Save Changes</comment>
        <translation>Alt+S</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Drives</source>
        <translation>Laufwerke</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Ordnerliste</translation>
    </message>
    <message>
        <source>Pictures</source>
        <translation>Bilder</translation>
    </message>
    <message>
        <source>Thumbnail</source>
        <translation>Vorschaubild</translation>
    </message>
    <message>
        <source>New subject</source>
        <translation>Neues Stichwort</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Choose another folder: the arrow keys move in the folder list, Enter opens the folder chosen.</source>
        <translation>Einen anderen Ordner wählen: Die Pfeiltasten bewegen sich in der Ordnerliste, die Eingabetaste öffnet den gewählten Ordner.</translation>
    </message>
    <message>
        <source>About this program (F1)</source>
        <translation>Über dieses Programm (F1)</translation>
    </message>
    <message>
        <source>The picture&apos;s title: F2, or &quot;Edit Title...&quot; in the context menu of the pictures or of the thumbnail, changes it.</source>
        <translation>Der Titel des Bildes: F2 oder „Titel bearbeiten...“ im Kontextmenü der Bilder oder des Vorschaubilds ändert ihn.</translation>
    </message>
    <message>
        <source>A new subject for the picture: Enter adds it and leaves the box ready for the next; Enter in the empty box saves. Leaving the box adds what it holds. Known subjects are listed under the box as you type: Enter, Tab or a click takes the one chosen.</source>
        <translation>Ein neues Stichwort für das Bild: Die Eingabetaste fügt es hinzu und macht das Feld für das nächste bereit; die Eingabetaste im leeren Feld speichert. Beim Verlassen des Feldes wird hinzugefügt, was es enthält. Bekannte Stichwörter erscheinen beim Tippen unter dem Feld: Die Eingabetaste, Tab oder ein Klick übernimmt das gewählte.</translation>
    </message>
    <message>
        <source>The picture&apos;s location. Typing offers the locations of the folder&apos;s pictures; Enter or Tab accepts the one offered. The list shows first, above a line, the locations of pictures taken near this one, by the GPS positions their cameras wrote.</source>
        <translation>Der Ort des Bildes. Beim Tippen werden die Orte der Bilder des Ordners angeboten; die Eingabetaste oder Tab übernimmt den angebotenen. Die Liste zeigt zuerst, über einer Linie, die Orte von Bildern, die in der Nähe dieses Bildes aufgenommen wurden, nach den GPS-Positionen, die ihre Kameras schrieben.</translation>
    </message>
</context>
</TS>
