/* The HTML editor's messages in German. */
(function () {
  if (!window.elRTE) return;
  elRTE.i18n.de = {
    save: "Speichern", copy: "Kopieren", cut: "Ausschneiden", paste: "Einfügen", pastetext: "Nur Text einfügen",
    pasteformattext: "Formatierten Text einfügen", removeformat: "Formatierung entfernen",
    docstructure: "Dokumentstruktur zeigen", undo: "Rückgängig", redo: "Wiederholen", bold: "Fett", italic: "Kursiv",
    underline: "Unterstrichen", strikethrough: "Durchgestrichen", subscript: "Tiefgestellt", superscript: "Hochgestellt",
    forecolor: "Schriftfarbe", hilitecolor: "Hintergrundfarbe", justifyleft: "Linksbündig", justifycenter: "Zentriert",
    justifyright: "Rechtsbündig", justifyfull: "Blocksatz", outdent: "Einzug verkleinern", indent: "Einzug vergrößern",
    formatblock: "Format", fontsize: "Schriftgröße", fontname: "Schriftart", insertorderedlist: "Nummerierte Liste",
    insertunorderedlist: "Aufzählung", horizontalrule: "Horizontale Linie", blockquote: "Zitat",
    div: "Blockelement (DIV)", stopfloat: "Umfließen beenden", css: "CSS-Stil und -Klasse", nbsp: "Geschütztes Leerzeichen",
    smiley: "Smiley", pagebreak: "Seitenumbruch", ltr: "Links nach rechts", rtl: "Rechts nach links", link: "Link",
    unlink: "Link entfernen", anchor: "Lesezeichen", image: "Bild", flash: "Flash", table: "Tabelle",
    tableprops: "Tabelleneigenschaften", tablerm: "Tabelle löschen", tbrowbefore: "Zeile davor einfügen",
    tbrowafter: "Zeile danach einfügen", tbrowrm: "Zeile löschen", tbcolbefore: "Spalte davor einfügen",
    tbcolafter: "Spalte danach einfügen", tbcolrm: "Spalte löschen", tbcellprops: "Zelleneigenschaften",
    tbcellsmerge: "Zellen verbinden", tbcellsplit: "Zelle teilen", fullscreen: "Vollbild", about: "Über diese Software",
    Editor: "Editor", Source: "Quelltext", OK: "OK", Cancel: "Abbrechen", URL: "Adresse", Name: "Name", Rows: "Zeilen",
    Columns: "Spalten", Color: "Farbe", Text: "Text", "Css class": "CSS-Klasse", Width: "Breite", Border: "Rahmen",
    Alignment: "Ausrichtung", "Font size": "Schriftgröße", Font: "Schriftart", Format: "Format"
  };
})();
