<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="bs_BA">
<context>
    <name>HistorySaveCommand</name>
    <message>
        <source>Save history as a TSV file...</source>
        <translation>Sačuvaj historiju kao TSV datoteku...</translation>
    </message>
    <message>
        <source>The history is empty: there is nothing to save.</source>
        <translation>Historija je prazna: nema ništa za sačuvati.</translation>
    </message>
    <message>
        <source>Save the history as a TSV file</source>
        <translation>Sačuvaj historiju kao TSV datoteku</translation>
    </message>
    <message>
        <source>TSV files (*.tsv)</source>
        <translation>TSV datoteke (*.tsv)</translation>
    </message>
    <message>
        <source>The history could not be saved.

%1</source>
        <translation>Historija se nije mogla sačuvati.

%1</translation>
    </message>
</context>
<context>
    <name>frmChois</name>
    <message>
        <source>Add dictionary from a dictionary file</source>
        <translation>Dodaj rječnik iz datoteke rječnika</translation>
    </message>
</context>
<context>
    <name>frmImportDictionary</name>
    <message>
        <source>Add a dictionary from a dictionary file</source>
        <translation>Dodavanje rječnika iz datoteke rječnika</translation>
    </message>
    <message>
        <source>Dictionary file:</source>
        <translation>Datoteka rječnika:</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Pregledaj...</translation>
    </message>
    <message>
        <source>A StarDict (.ifo), FreeDict (.index) or word-pair (.tsv) file.</source>
        <translation>Datoteka StarDict (.ifo), FreeDict (.index) ili parova riječi (.tsv).</translation>
    </message>
    <message>
        <source>Language of the &amp;headwords:</source>
        <translation>Jezik &amp;natuknica:</translation>
    </message>
    <message>
        <source>Language of the &amp;translations:</source>
        <translation>Jezik p&amp;rijevoda:</translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation>&amp;Uvezi</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Odustani</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Pomoć</translation>
    </message>
    <message>
        <source>Choose a dictionary file</source>
        <translation>Izaberite datoteku rječnika</translation>
    </message>
    <message>
        <source>Dictionary files (*.ifo *.index *.dict.dz *.dict *.tsv *.txt)</source>
        <translation>Datoteke rječnika (*.ifo *.index *.dict.dz *.dict *.tsv *.txt)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Sve datoteke (*)</translation>
    </message>
    <message>
        <source>This file cannot be imported:

%1</source>
        <translation>Ova datoteka se ne može uvesti:

%1</translation>
    </message>
    <message>
        <source>A StarDict dictionary. Name its two languages.</source>
        <translation>Rječnik StarDict. Navedite njegova dva jezika.</translation>
    </message>
    <message>
        <source>A FreeDict dictionary; its name gives its languages.</source>
        <translation>Rječnik FreeDict; njegovo ime navodi njegove jezike.</translation>
    </message>
    <message>
        <source>A FreeDict dictionary. Name its two languages.</source>
        <translation>Rječnik FreeDict. Navedite njegova dva jezika.</translation>
    </message>
    <message>
        <source>Word pairs, translations first. Name their two languages.</source>
        <translation>Parovi riječi, prvo prijevod. Navedite njihova dva jezika.</translation>
    </message>
    <message>
        <source>Reading %1...</source>
        <translation>Čitam %1...</translation>
    </message>
    <message>
        <source>%1 of %2 entries read</source>
        <translation>Pročitano %1 od %2 unosa</translation>
    </message>
    <message>
        <source>%1, %2 left</source>
        <translation>%1, preostalo %2</translation>
    </message>
    <message>
        <source>Cancelled. Nothing was added.</source>
        <translation>Prekinuto. Ništa nije dodano.</translation>
    </message>
    <message>
        <source>Nothing was added.</source>
        <translation>Ništa nije dodano.</translation>
    </message>
    <message>
        <source>The dictionary could not be added. Nothing was written.

%1</source>
        <translation>Rječnik se nije mogao dodati. Ništa nije upisano.

%1</translation>
    </message>
    <message>
        <source>Added: %1</source>
        <translation>Dodano: %1</translation>
    </message>
    <message>
        <source>The dictionary %1 - %2 is added and is the dictionary in use.

%3</source>
        <translation>Rječnik %1 - %2 je dodan i sada je rječnik u upotrebi.

%3</translation>
    </message>
    <message>
        <source>Cancelling...</source>
        <translation>Prekidam...</translation>
    </message>
</context>
</TS>
