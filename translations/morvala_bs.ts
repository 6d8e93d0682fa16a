<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="bs_BA">
<context>
    <name>FontScript</name>
    <message>
        <source>Central European</source>
        <translation>Srednjoevropsko</translation>
    </message>
    <message>
        <source>Western</source>
        <translation>Zapadno</translation>
    </message>
    <message>
        <source>Baltic</source>
        <translation>Baltičko</translation>
    </message>
    <message>
        <source>Turkish</source>
        <translation>Tursko</translation>
    </message>
    <message>
        <source>Hebrew</source>
        <translation>Hebrejsko</translation>
    </message>
    <message>
        <source>Greek</source>
        <translation>Grčko</translation>
    </message>
    <message>
        <source>Arabic</source>
        <translation>Arapsko</translation>
    </message>
    <message>
        <source>Cyrilic</source>
        <translation>Ćirilično</translation>
    </message>
    <message>
        <source>Vitnamese</source>
        <translation>Vijetnamsko</translation>
    </message>
</context>
<context>
    <name>HelpViewer</name>
    <message>
        <source>Back</source>
        <translation>Nazad</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Naprijed</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Početna</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Sadržaj</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>Indeks</translation>
    </message>
    <message>
        <source>This help file has no page &quot;%1&quot;.</source>
        <translation>Ova datoteka pomoći nema stranicu „%1“.</translation>
    </message>
    <message>
        <source>No web browser could open the address %1</source>
        <translation>Nijedan web preglednik nije mogao otvoriti adresu %1</translation>
    </message>
</context>
<context>
    <name>SpeechComponents</name>
    <message>
        <source>Speech components</source>
        <translation>Komponente za govor</translation>
    </message>
    <message>
        <source>eSpeak NG voices come with Debian&apos;s espeak-ng-data package. To add or repair them, run
    sudo apt-get install espeak-ng espeak-ng-data
and start Morvala again.</source>
        <translation>Glasovi za eSpeak NG dolaze s Debianovim paketom espeak-ng-data. Da ih dodate ili popravite, pokrenite
    sudo apt-get install espeak-ng espeak-ng-data
i ponovo pokrenite Morvalu.</translation>
    </message>
    <message>
        <source>The speech synthesizer eSpeak NG is not usable: it found no voice data.

</source>
        <translation>Sintetizator govora eSpeak NG nije upotrebljiv: nije našao podatke o glasovima.

</translation>
    </message>
    <message>
        <source>Speech synthesizer: eSpeak NG %1 with %2 voices (voice data in %3).
</source>
        <translation>Sintetizator govora: eSpeak NG %1 s glasovima: %2 (podaci o glasovima u %3).
</translation>
    </message>
    <message>
        <source>No dictionary has registered a speech language yet.
</source>
        <translation>Nijedan rječnik još nije registrovao jezik govora.
</translation>
    </message>
    <message>
        <source>no speech engine is registered for this language</source>
        <translation>za ovaj jezik nije registrovan nijedan mehanizam govora</translation>
    </message>
    <message>
        <source>voice &quot;%1&quot; (%2) present</source>
        <translation>glas „%1“ (%2) je prisutan</translation>
    </message>
    <message>
        <source>no eSpeak NG voice for this language</source>
        <translation>nema eSpeak NG glasa za ovaj jezik</translation>
    </message>
    <message>
        <source>, engine %1 registered</source>
        <translation>, mehanizam %1 je registrovan</translation>
    </message>
    <message>
        <source>, engine %1 not registered (its setup program %2 registers it)</source>
        <translation>, mehanizam %1 nije registrovan (registruje ga njegov instalacijski program %2)</translation>
    </message>
    <message>
        <source>%1 is not a speech engine this program knows.</source>
        <translation>%1 nije mehanizam govora koji ovaj program poznaje.</translation>
    </message>
    <message>
        <source>eSpeak NG has no voice for the language &quot;%1&quot;.

</source>
        <translation>eSpeak NG nema glas za jezik „%1“.

</translation>
    </message>
    <message>
        <source>The eSpeak NG voice &quot;%1&quot; (%2) is registered as &quot;%3&quot;.
Start Morvala again to use it.</source>
        <translation>Glas „%1“ (%2) sintetizatora eSpeak NG registrovan je kao „%3“.
Ponovo pokrenite Morvalu da biste ga koristili.</translation>
    </message>
</context>
<context>
    <name>SpeechEngineSetup</name>
    <message>
        <source>Error description: %1
Error Number: %2</source>
        <translation>Opis greške: %1
Broj greške: %2</translation>
    </message>
    <message>
        <source>Speech engine setup</source>
        <translation>Postavljanje mehanizma govora</translation>
    </message>
</context>
<context>
    <name>SpeechInstall</name>
    <message>
        <source>These speech installation programs could not be started:</source>
        <translation>Ovi instalacijski programi za govor nisu se mogli pokrenuti:</translation>
    </message>
    <message>
        <source>%1 (Error Number: %2)</source>
        <translation>%1 (Broj greške: %2)</translation>
    </message>
    <message>
        <source>They belong in the program folder %1.</source>
        <translation>Njihovo mjesto je programska mapa %1.</translation>
    </message>
</context>
<context>
    <name>VoiceSettings</name>
    <message>
        <source>Error number: %1
Error description: %2</source>
        <translation>Broj greške: %1
Opis greške: %2</translation>
    </message>
</context>
<context>
    <name>frmAddNewWord</name>
    <message>
        <source>Add new word.</source>
        <translation>Dodavanje nove riječi.</translation>
    </message>
    <message>
        <source>German word:</source>
        <translation>Njemačka riječ:</translation>
    </message>
    <message>
        <source>Bosnian word:</source>
        <translation>Bosanska riječ:</translation>
    </message>
    <message>
        <source>Add new word</source>
        <translation>Dodaj novu riječ</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Izlaz</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Pomoć</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has %2 characters; a word may have at most %3. Shorten it, then add it.</source>
        <translation>„%1“ ima %2 znakova; riječ smije imati najviše %3. Skratite je, pa je onda dodajte.</translation>
    </message>
    <message>
        <source>%1 word:</source>
        <translation>Riječ (%1):</translation>
    </message>
    <message>
        <source>Error description: %1<byte value="xd"/>
Error Number: %2</source>
        <translation>Opis greške: %1<byte value="xd"/>
Broj greške: %2</translation>
    </message>
    <message>
        <source>%1 Words</source>
        <translation>Riječi: %1</translation>
    </message>
    <message>
        <source>Operation of adding a new record is aborted.<byte value="xd"/>
<byte value="xd"/>
Module found record you typped.</source>
        <translation>Dodavanje novog zapisa je prekinuto.<byte value="xd"/>
<byte value="xd"/>
Rječnik već ima zapis koji ste upisali.</translation>
    </message>
    <message>
        <source>Database Errors Collection.</source>
        <translation>Greške baze podataka.</translation>
    </message>
    <message>
        <source>Error number : %1 = %2</source>
        <translation>Broj greške : %1 = %2</translation>
    </message>
</context>
<context>
    <name>frmAutoComplete</name>
    <message>
        <source>Autocomplete word.</source>
        <translation>Dovršavanje riječi.</translation>
    </message>
    <message>
        <source>Founded words:</source>
        <translation>Pronađene riječi:</translation>
    </message>
    <message>
        <source>          
Not found 
record for 
autocomplete 
operation.
</source>
        <translation>          
Nije pronađen 
nijedan zapis 
za dovršavanje 
riječi.
</translation>
    </message>
    <message>
        <source>%1 Words</source>
        <translation>Riječi: %1</translation>
    </message>
    <message>
        <source>Error number : %1 = Error description : %2</source>
        <translation>Broj greške : %1 = Opis greške : %2</translation>
    </message>
</context>
<context>
    <name>frmCheckVoice</name>
    <message>
        <source>Speech output settings.</source>
        <translation>Postavke izlaza govora.</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datoteka</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Odustani</translation>
    </message>
    <message>
        <source>To view  this example, you must push this button.
</source>
        <translation>Da vidite ovaj primjer, pritisnite ovo dugme.
</translation>
    </message>
    <message>
        <source>Speak the example</source>
        <translation>Izgovori primjer</translation>
    </message>
    <message>
        <source>Stop speaking</source>
        <translation>Zaustavi govor</translation>
    </message>
    <message>
        <source>Settings volume loudspeakers</source>
        <translation>Jačina zvučnika</translation>
    </message>
    <message>
        <source>A font script of text to speech box.</source>
        <translation>Pismo fonta u prozoru za pregled govora.</translation>
    </message>
    <message>
        <source>Voice speed</source>
        <translation>Brzina glasa</translation>
    </message>
    <message>
        <source>Voice tension</source>
        <translation>Visina glasa</translation>
    </message>
    <message>
        <source>Voice speed.</source>
        <translation>Brzina glasa.</translation>
    </message>
    <message>
        <source>Voice tension.</source>
        <translation>Visina glasa.</translation>
    </message>
    <message>
        <source>Current speed.</source>
        <translation>Tekuća brzina.</translation>
    </message>
    <message>
        <source>Min.speed.</source>
        <translation>Najmanja:</translation>
    </message>
    <message>
        <source>Max speed.</source>
        <translation>Najveća:</translation>
    </message>
    <message>
        <source>Current tension</source>
        <translation>Tekuća visina</translation>
    </message>
    <message>
        <source>Min.tension</source>
        <translation>Najmanja:</translation>
    </message>
    <message>
        <source>Max. tension</source>
        <translation>Najveća:</translation>
    </message>
    <message>
        <source>Avr.</source>
        <translation>Sred.</translation>
    </message>
    <message>
        <source>Def.</source>
        <translation>Zad.</translation>
    </message>
    <message>
        <source>Min.</source>
        <translation>Min.</translation>
    </message>
    <message>
        <source>Max.</source>
        <translation>Maks.</translation>
    </message>
    <message>
        <source>Avr</source>
        <translation>Sred.</translation>
    </message>
    <message>
        <source>Def</source>
        <translation>Zad.</translation>
    </message>
    <message>
        <source>Voices mode(s).</source>
        <translation>Načini glasa.</translation>
    </message>
    <message>
        <source>List of alvaliable voice(s):</source>
        <translation>Lista dostupnih glasova:</translation>
    </message>
    <message>
        <source>Current name of voice:</source>
        <translation>Tekuće ime glasa:</translation>
    </message>
    <message>
        <source>Current language:</source>
        <translation>Tekući jezik:</translation>
    </message>
    <message>
        <source>Speaker:</source>
        <translation>Govornik:</translation>
    </message>
    <message>
        <source>Age:</source>
        <translation>Dob:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>U redu</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Pomoć</translation>
    </message>
    <message>
        <source>Error description: %1
Error Number: %2</source>
        <translation>Opis greške: %1
Broj greške: %2</translation>
    </message>
    <message>
        <source>Error number: %1
Error description: %2</source>
        <translation>Broj greške: %1
Opis greške: %2</translation>
    </message>
    <message>
        <source>No voice can be chosen: the speech synthesizer found no voice data or no sound device. Install the speech components (eSpeak NG) and check the sound card, then open this window again.</source>
        <translation>Nijedan glas se ne može izabrati: sintetizator govora nije našao podatke o glasovima ili zvučni uređaj. Instalirajte komponente za govor (eSpeak NG) i provjerite zvučnu karticu, pa ponovo otvorite ovaj prozor.</translation>
    </message>
    <message>
        <source>Mode name: %1</source>
        <translation>Ime načina: %1</translation>
    </message>
</context>
<context>
    <name>frmDictionary</name>
    <message>
        <source>Database Errors Collection</source>
        <translation>Greške baze podataka</translation>
    </message>
    <message>
        <source>It&apos;s last founded record.</source>
        <translation>To je posljednji pronađeni zapis.</translation>
    </message>
    <message>
        <source>The field is too small to accept the amount of data you attempted to add. Try inserting or pasting less data.</source>
        <translation>Polje je premalo za količinu podataka koju ste pokušali dodati. Pokušajte umetnuti ili zalijepiti manje podataka.</translation>
    </message>
    <message>
        <source>Error number : %1 = %2</source>
        <translation>Broj greške : %1 = %2</translation>
    </message>
    <message>
        <source>Master Dictionary</source>
        <translation>Glavni rječnik</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datoteka</translation>
    </message>
    <message>
        <source>Export to a TSV file…</source>
        <translation>Izvezi u TSV datoteku…</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Izlaz</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Postavke</translation>
    </message>
    <message>
        <source>Colors</source>
        <translation>Boje</translation>
    </message>
    <message>
        <source>Back color</source>
        <translation>Boja pozadine</translation>
    </message>
    <message>
        <source>Fore color</source>
        <translation>Boja teksta</translation>
    </message>
    <message>
        <source>Fonts</source>
        <translation>Fontovi</translation>
    </message>
    <message>
        <source>Tool tip text: On / Off</source>
        <translation>Opisi alata: uključeni / isključeni</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Uključeno</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Isključeno</translation>
    </message>
    <message>
        <source>Sorting finded words</source>
        <translation>Sortiranje pronađenih riječi</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Pomoć</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Sadržaj</translation>
    </message>
    <message>
        <source>Search on Help</source>
        <translation>Pretraži pomoć</translation>
    </message>
    <message>
        <source>Export to a TSV file</source>
        <translation>Izvoz u TSV datoteku</translation>
    </message>
    <message>
        <source>Tab-separated text (*.tsv)</source>
        <translation>Tekst odvojen tabulatorima (*.tsv)</translation>
    </message>
    <message>
        <source>Find what :</source>
        <translation>Traži :</translation>
    </message>
    <message>
        <source>Find record.</source>
        <translation>Traži zapis.</translation>
    </message>
    <message>
        <source>Text to speech</source>
        <translation>Izgovori tekst</translation>
    </message>
    <message>
        <source>Sorted by</source>
        <translation>Sortirano po</translation>
    </message>
    <message>
        <source>Undo record</source>
        <translation>Poništi izmjenu zapisa</translation>
    </message>
    <message>
        <source>Add blank new record</source>
        <translation>Dodaj novi prazan zapis</translation>
    </message>
    <message>
        <source>Delete current record</source>
        <translation>Izbriši tekući zapis</translation>
    </message>
    <message>
        <source>First record</source>
        <translation>Prvi zapis</translation>
    </message>
    <message>
        <source>Previous record</source>
        <translation>Prethodni zapis</translation>
    </message>
    <message>
        <source>Next record</source>
        <translation>Sljedeći zapis</translation>
    </message>
    <message>
        <source>Last record</source>
        <translation>Posljednji zapis</translation>
    </message>
    <message>
        <source>Master Dictionary &gt;&gt;    %1 / %2    language.</source>
        <translation>Glavni rječnik &gt;&gt;    %1 / %2    jezik.</translation>
    </message>
    <message>
        <source>%1 words</source>
        <translation>Riječi: %1</translation>
    </message>
    <message>
        <source>Error on Collection.</source>
        <translation>Greška u zbirci.</translation>
    </message>
    <message>
        <source>Error on Collection</source>
        <translation>Greška u zbirci</translation>
    </message>
    <message>
        <source>Error Collection</source>
        <translation>Greška zbirke</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this record ?</source>
        <translation>Jeste li sigurni da želite izbrisati ovaj zapis ?</translation>
    </message>
</context>
<context>
    <name>frmHELP</name>
    <message>
        <source>Help</source>
        <translation>Pomoć</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>U redu</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Odustani</translation>
    </message>
    <message>
        <source>Chois language of help.</source>
        <translation>Izaberite jezik pomoći.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is not a help file that Morvala can read. Please choose another one.</source>
        <translation>Datoteka „%1“ nije datoteka pomoći koju Morvala može čitati. Molimo izaberite drugu.</translation>
    </message>
</context>
<context>
    <name>frmInstallSpeech</name>
    <message>
        <source>Install: Microsoft Text to speech engine and other required speech components.</source>
        <translation>Instalacija: Microsoft Text to speech mehanizam i ostale potrebne komponente za govor.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>U redu</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Odustani</translation>
    </message>
    <message>
        <source>Error description: %1<byte value="xd"/>
Error Number: %2</source>
        <translation>Opis greške: %1<byte value="xd"/>
Broj greške: %2</translation>
    </message>
</context>
<context>
    <name>frmLoudVolume</name>
    <message>
        <source>Settings volume loudspeakers.</source>
        <translation>Jačina zvučnika.</translation>
    </message>
    <message>
        <source>To view  this example, you must push this button.
</source>
        <translation>Da vidite ovaj primjer, pritisnite ovo dugme.
</translation>
    </message>
    <message>
        <source>Speak the example</source>
        <translation>Izgovori primjer</translation>
    </message>
    <message>
        <source>Stop speaking</source>
        <translation>Zaustavi govor</translation>
    </message>
    <message>
        <source>Volume left.</source>
        <translation>Jačina lijevo.</translation>
    </message>
    <message>
        <source>Volume right.</source>
        <translation>Jačina desno.</translation>
    </message>
    <message>
        <source>Current volume left</source>
        <translation>Tekuća jačina lijevo</translation>
    </message>
    <message>
        <source>Min.volume left</source>
        <translation>Min. jačina lijevo</translation>
    </message>
    <message>
        <source>Max. volume left</source>
        <translation>Maks. jačina lijevo</translation>
    </message>
    <message>
        <source>Current volume right</source>
        <translation>Tekuća jačina desno</translation>
    </message>
    <message>
        <source>Min.volume right</source>
        <translation>Min. jačina desno</translation>
    </message>
    <message>
        <source>Max.volume right</source>
        <translation>Maks. jačina desno</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>U redu</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Pomoć</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Odustani</translation>
    </message>
    <message>
        <source>Error description: %1
Error Number: %2</source>
        <translation>Opis greške: %1
Broj greške: %2</translation>
    </message>
    <message>
        <source>The example cannot be spoken: the speech synthesizer found no voice data. Install the speech components (eSpeak NG) to hear it.</source>
        <translation>Primjer se ne može izgovoriti: sintetizator govora nije našao podatke o glasovima. Instalirajte komponente za govor (eSpeak NG) da biste ga čuli.</translation>
    </message>
    <message>
        <source>Because your music card isn&apos;t stereo you don&apos;t need custom volume right !!</source>
        <translation>Pošto vaša zvučna kartica nije stereo, posebna jačina desno vam nije potrebna !!</translation>
    </message>
</context>
<context>
    <name>frmMiniDictionary</name>
    <message>
        <source>Wayland: text copied in other programs is seen only while this window is active.</source>
        <translation>Wayland: tekst kopiran u drugim programima vidi se samo dok je ovaj prozor aktivan.</translation>
    </message>
    <message>
        <source>Autocomplete lists words that contain the text (M). Click to change how it matches.</source>
        <translation>Dovršavanje navodi riječi koje sadrže tekst (M). Kliknite da promijenite način poređenja.</translation>
    </message>
    <message>
        <source>Autocomplete lists words that end with the text (R). Click to change how it matches.</source>
        <translation>Dovršavanje navodi riječi koje završavaju tekstom (R). Kliknite da promijenite način poređenja.</translation>
    </message>
    <message>
        <source>Autocomplete lists words that begin with the text (L). Click to change how it matches.</source>
        <translation>Dovršavanje navodi riječi koje počinju tekstom (L). Kliknite da promijenite način poređenja.</translation>
    </message>
    <message>
        <source>Error number : %1 = Error description : %2</source>
        <translation>Broj greške : %1 = Opis greške : %2</translation>
    </message>
    <message>
        <source>Quick Dictionary</source>
        <translation>Brzi rječnik</translation>
    </message>
    <message>
        <source>Translate Bosnian word</source>
        <translation>Prevedi bosansku riječ</translation>
    </message>
    <message>
        <source>Translate German word</source>
        <translation>Prevedi njemačku riječ</translation>
    </message>
    <message>
        <source>Unsorted</source>
        <translation>Nesortirano</translation>
    </message>
    <message>
        <source>Display unsorted History finded words.</source>
        <translation>Prikaži nesortiranu historiju pronađenih riječi.</translation>
    </message>
    <message>
        <source>Preview: open the text-to-speech box with this text.</source>
        <translation>Pregled: otvori prozor za pregled govora s ovim tekstom.</translation>
    </message>
    <message>
        <source>Autocomplete: list the dictionary&apos;s words for the selected text (or press End, or double-click the text).</source>
        <translation>Dovršavanje: navedi riječi rječnika za označeni tekst (ili pritisnite End, ili dvaput kliknite tekst).</translation>
    </message>
    <message>
        <source>Copy text context from Clipboard to left upper textbox (or press CTRL key).</source>
        <translation>Kopiraj sadržaj međuspremnika u gornje lijevo polje (ili pritisnite tipku CTRL).</translation>
    </message>
    <message>
        <source>Translate the word before this one in the copied text.</source>
        <translation>Prevedi riječ ispred ove u kopiranom tekstu.</translation>
    </message>
    <message>
        <source>Translate the word after this one in the copied text.</source>
        <translation>Prevedi riječ iza ove u kopiranom tekstu.</translation>
    </message>
    <message>
        <source>Speak the text (or tap Shift in the text box).</source>
        <translation>Izgovori tekst (ili kratko pritisnite Shift u polju teksta).</translation>
    </message>
    <message>
        <source>Stop speaking.</source>
        <translation>Zaustavi govor.</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Nazad</translation>
    </message>
    <message>
        <source>Forwar</source>
        <translation>Naprijed</translation>
    </message>
    <message>
        <source>Inverse</source>
        <translation>Obrnuto</translation>
    </message>
    <message>
        <source>Add a new word to the dictionary.</source>
        <translation>Dodaj novu riječ u rječnik.</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Očisti</translation>
    </message>
    <message>
        <source>Stay</source>
        <translation>Ostani</translation>
    </message>
    <message>
        <source>Dont Copy</source>
        <translation>Ne kopiraj</translation>
    </message>
    <message>
        <source>Speak</source>
        <translation>Govori</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Tekst</translation>
    </message>
    <message>
        <source>Close the Quick Dictionary.</source>
        <translation>Zatvori Brzi rječnik.</translation>
    </message>
    <message>
        <source>Chois</source>
        <translation>Izbor</translation>
    </message>
    <message>
        <source>Choose from the words looked up so far (or press Ctrl+Shift in the text box).</source>
        <translation>Izaberite među dosad traženim riječima (ili pritisnite Ctrl+Shift u polju teksta).</translation>
    </message>
    <message>
        <source>Decr.</source>
        <translation>Smanji</translation>
    </message>
    <message>
        <source>Make the window small.</source>
        <translation>Smanji prozor.</translation>
    </message>
    <message>
        <source>Incrase</source>
        <translation>Povećaj</translation>
    </message>
    <message>
        <source>Make the window full size again.</source>
        <translation>Vrati prozor na punu veličinu.</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Pomoć</translation>
    </message>
    <message>
        <source>Help on the Quick Dictionary (F1).</source>
        <translation>Pomoć za Brzi rječnik (F1).</translation>
    </message>
    <message>
        <source>Translate %1 word</source>
        <translation>Prevedi riječ: %1</translation>
    </message>
    <message>
        <source>Quick Dictionary &gt;&gt;     %1 / %2</source>
        <translation>Brzi rječnik &gt;&gt;     %1 / %2</translation>
    </message>
    <message>
        <source>Voice languge: %1</source>
        <translation>Jezik glasa: %1</translation>
    </message>
    <message>
        <source>not found</source>
        <translation>nije pronađeno</translation>
    </message>
    <message>
        <source>Click a word below &quot;not found&quot; to translate it.</source>
        <translation>Kliknite riječ ispod „nije pronađeno“ da je prevedete.</translation>
    </message>
    <message>
        <source>Are you sure to want to delete that selected word ?</source>
        <translation>Jeste li sigurni da želite izbrisati označenu riječ ?</translation>
    </message>
    <message>
        <source>Sorted</source>
        <translation>Sortirano</translation>
    </message>
    <message>
        <source>Display sorted History finded words when press button Chois.</source>
        <translation>Dugme Izbor prikazuje sortiranu historiju pronađenih riječi.</translation>
    </message>
    <message>
        <source>Display unsorted History finded words when press button Chois.</source>
        <translation>Dugme Izbor prikazuje nesortiranu historiju pronađenih riječi.</translation>
    </message>
</context>
<context>
    <name>frmSoundRecorder</name>
    <message>
        <source>Wave Sound Recorder.</source>
        <translation>Snimač zvuka.</translation>
    </message>
    <message>
        <source>Soundname(s):</source>
        <translation>Zvučne datoteke:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Sačuvaj</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Spremi kao</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Izbriši</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Otvori</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nova</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Izlaz</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Pomoć</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Osvježi</translation>
    </message>
    <message>
        <source>Win SR</source>
        <translation>Snimač</translation>
    </message>
    <message>
        <source>Factor of the length for playing and recording</source>
        <translation>Faktor dužine za reprodukciju i snimanje</translation>
    </message>
    <message>
        <source>Position:</source>
        <translation>Položaj:</translation>
    </message>
    <message>
        <source>sec.</source>
        <translation>sek.</translation>
    </message>
    <message>
        <source>Length:</source>
        <translation>Dužina:</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Prethodna</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Sljedeća</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Reproduciraj</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Zaustavi</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Snimaj</translation>
    </message>
    <message>
        <source>Rec</source>
        <translation>Snimi</translation>
    </message>
    <message>
        <source>Incrase</source>
        <translation>Povećaj</translation>
    </message>
    <message>
        <source>Derase</source>
        <translation>Smanji</translation>
    </message>
    <message>
        <source>Error description: %1
Error Number: %2</source>
        <translation>Opis greške: %1
Broj greške: %2</translation>
    </message>
    <message>
        <source>Device is not open.</source>
        <translation>Uređaj nije otvoren.</translation>
    </message>
    <message>
        <source>Device is stopped.</source>
        <translation>Uređaj je zaustavljen.</translation>
    </message>
    <message>
        <source>Device is playing.</source>
        <translation>Uređaj reproducira.</translation>
    </message>
    <message>
        <source>Device is recording.</source>
        <translation>Uređaj snima.</translation>
    </message>
    <message>
        <source>Device is seeking.</source>
        <translation>Uređaj traži položaj.</translation>
    </message>
    <message>
        <source>Device is paused.</source>
        <translation>Uređaj je pauziran.</translation>
    </message>
    <message>
        <source>Device is ready.</source>
        <translation>Uređaj je spreman.</translation>
    </message>
    <message>
        <source>%1 - Wave Sound Recorder</source>
        <translation>%1 - Snimač zvuka</translation>
    </message>
    <message>
        <source>You are changed current sound file.
Will you to save changed sound file ?</source>
        <translation>Promijenili ste tekuću zvučnu datoteku.
Želite li sačuvati promijenjenu zvučnu datoteku ?</translation>
    </message>
    <message>
        <source>Open wave sound file.</source>
        <translation>Otvaranje wave zvučne datoteke.</translation>
    </message>
    <message>
        <source>Wave Sound File (*.wav)</source>
        <translation>Wave zvučna datoteka (*.wav)</translation>
    </message>
    <message>
        <source>Save wave sound file.</source>
        <translation>Spremanje wave zvučne datoteke.</translation>
    </message>
    <message>
        <source>Wave Sound File (*.wav);;MP3 Sound File (*.mp3)</source>
        <translation>Wave zvučna datoteka (*.wav);;MP3 zvučna datoteka (*.mp3)</translation>
    </message>
    <message>
        <source>No sound recorder of the desktop is installed (looked for %1).</source>
        <translation>Nije instaliran nijedan snimač zvuka radne površine (traženi su %1).</translation>
    </message>
</context>
<context>
    <name>frmTextToSpeech</name>
    <message>
        <source>Text to Speech preview box.</source>
        <translation>Prozor za pregled govora.</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Izlaz</translation>
    </message>
    <message>
        <source>Text to speech</source>
        <translation>Izgovori tekst</translation>
    </message>
    <message>
        <source>Cut speech</source>
        <translation>Prekini govor</translation>
    </message>
    <message>
        <source>Help contents</source>
        <translation>Sadržaj pomoći</translation>
    </message>
    <message>
        <source>Wave sound recorder</source>
        <translation>Snimač zvuka</translation>
    </message>
    <message>
        <source>Save speech to audio file</source>
        <translation>Sačuvaj govor u audio datoteku</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datoteka</translation>
    </message>
    <message>
        <source>Speech</source>
        <translation>Govor</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Pomoć</translation>
    </message>
    <message>
        <source>Text to Speech preview box. Voice language: %1</source>
        <translation>Prozor za pregled govora. Jezik glasa: %1</translation>
    </message>
    <message numerus="yes">
        <source>Count wav audio file(s) in folder AudioText: %n</source>
        <translation>
            <numerusform>Broj wav audio datoteka u mapi AudioText: %n</numerusform>
            <numerusform>Broj wav audio datoteka u mapi AudioText: %n</numerusform>
            <numerusform>Broj wav audio datoteka u mapi AudioText: %n</numerusform>
        </translation>
    </message>
    <message>
        <source>Error description: %1
Err number: %2</source>
        <translation>Opis greške: %1
Broj greške: %2</translation>
    </message>
    <message>
        <source>Error description: %1
Error Number: %2</source>
        <translation>Opis greške: %1
Broj greške: %2</translation>
    </message>
</context>
</TS>
