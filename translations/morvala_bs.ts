<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="bs_BA">
<context>
    <name>AppGlobals</name>
    <message>
        <source>%1 - version: %2.%3.%4.</source>
        <translation>%1 - verzija: %2.%3.%4.</translation>
    </message>
</context>
<context>
    <name>DatabaseConnection</name>
    <message>
        <source>Error Description: %1<byte value="xd"/>
Error Number: %2</source>
        <translation>Opis greške: %1<byte value="xd"/>
Broj greške: %2</translation>
    </message>
    <message>
        <source>Error number : %1Description : %2</source>
        <translation>Broj greške : %1
Opis : %2</translation>
    </message>
    <message>
        <source>Error connection on database.</source>
        <translation>Greška veze s bazom podataka.</translation>
    </message>
    <message>
        <source>SPCHAPI.EXE need to be in the application folder.</source>
        <translation>SPCHAPI.EXE mora biti u programskoj mapi.</translation>
    </message>
    <message>
        <source>Please reinstall the application Morvala.</source>
        <translation>Molimo, ponovo instalirajte aplikaciju Morvala.</translation>
    </message>
    <message>
        <source>Please, reinstall the application Morvala.</source>
        <translation>Molimo, ponovo instalirajte aplikaciju Morvala.</translation>
    </message>
    <message>
        <source>Database is wrong.</source>
        <translation>Baza podataka je neispravna.</translation>
    </message>
    <message>
        <source>Greska konekcije</source>
        <translation>Greška veze</translation>
    </message>
</context>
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
    <name>Form1</name>
    <message>
        <source>Exit</source>
        <translation>Izlaz</translation>
    </message>
    <message>
        <source>Dictionary name in the Internet pack:</source>
        <translation>Naziv rječnika u internet paketu:</translation>
    </message>
    <message>
        <source>Description: %1<byte value="xd"/>
Error number: %2</source>
        <translation>Opis: %1<byte value="xd"/>
Broj greške: %2</translation>
    </message>
    <message>
        <source>          Not installed basic components for dictionary: </source>
        <translation>          Nisu instalirane osnovne komponente za rječnik: </translation>
    </message>
    <message>
        <source>Action add new dictionary to the Morvala folder is denied because it already exsist in the folder.</source>
        <translation>Dodavanje novog rječnika u mapu Morvale je odbijeno jer on već postoji u toj mapi.</translation>
    </message>
    <message>
        <source>Install application is wrong.</source>
        <translation>Instalacijska aplikacija je neispravna.</translation>
    </message>
    <message>
        <source>%1 dictionary.</source>
        <translation>Rječnik %1.</translation>
    </message>
    <message>
        <source>Application is adding 1 new dictionary to the Morvala folder. Please wait.</source>
        <translation>Aplikacija dodaje 1 novi rječnik u mapu Morvale. Molimo, sačekajte.</translation>
    </message>
    <message>
        <source>Application is registering new components.</source>
        <translation>Aplikacija registruje nove komponente.</translation>
    </message>
    <message>
        <source>Congratulations.</source>
        <translation>Čestitamo.</translation>
    </message>
    <message>
        <source>You must close an apllication: Morvala before start this intallation process.!!<byte value="xd"/>
After that, you may start the installation process.</source>
        <translation>Morate zatvoriti aplikaciju Morvala prije pokretanja ove instalacije.!!<byte value="xd"/>
Nakon toga možete pokrenuti instalaciju.</translation>
    </message>
    <message>
        <source>The dictionary pack cannot be installed:
%1

Nothing was written to the program folder.</source>
        <translation>Paket rječnika se ne može instalirati:
%1

Ništa nije upisano u programsku mapu.</translation>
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
    <name>MDIForm1</name>
    <message>
        <source>File</source>
        <translation>Datoteka</translation>
    </message>
    <message>
        <source>Master Dictionary</source>
        <translation>Glavni rječnik</translation>
    </message>
    <message>
        <source>Quick Dictionary</source>
        <translation>Brzi rječnik</translation>
    </message>
    <message>
        <source>Text to Speech preview box</source>
        <translation>Prozor za pregled govora</translation>
    </message>
    <message>
        <source>Visible</source>
        <translation>Vidljivo</translation>
    </message>
    <message>
        <source>Add new dictionary</source>
        <translation>Dodaj novi rječnik</translation>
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
        <source>Application settings</source>
        <translation>Postavke aplikacije</translation>
    </message>
    <message>
        <source>Speech output settings</source>
        <translation>Postavke izlaza govora</translation>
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
        <source>About</source>
        <translation>O programu</translation>
    </message>
    <message>
        <source>Basic screen</source>
        <translation>Osnovni ekran</translation>
    </message>
    <message>
        <source>Wave sound recorder</source>
        <translation>Snimač zvuka</translation>
    </message>
    <message>
        <source>Exit.</source>
        <translation>Izlaz.</translation>
    </message>
    <message>
        <source>Application settings.</source>
        <translation>Postavke aplikacije.</translation>
    </message>
    <message>
        <source>Speech output settings.</source>
        <translation>Postavke izlaza govora.</translation>
    </message>
    <message>
        <source>Visible.</source>
        <translation>Vidljivo.</translation>
    </message>
    <message>
        <source>Master Dictionary.</source>
        <translation>Glavni rječnik.</translation>
    </message>
    <message>
        <source>Help.</source>
        <translation>Pomoć.</translation>
    </message>
    <message>
        <source>Microsoft Internet Explorer.</source>
        <translation>Web preglednik.</translation>
    </message>
    <message>
        <source>About the application.</source>
        <translation>O aplikaciji.</translation>
    </message>
</context>
<context>
    <name>Module1</name>
    <message>
        <source>Morvala cannot start.

%1

Error number: %2</source>
        <translation>Morvala se ne može pokrenuti.

%1

Broj greške: %2</translation>
    </message>
</context>
<context>
    <name>NoDictionary</name>
    <message>
        <source>        Before use the application &apos;Morvala&apos;
you have to add a dictionary and other required components on your hard disc.

Application: &apos;Morvala&apos; will start apropriate application for add a new dictionary and other required componenets.</source>
        <translation>        Prije upotrebe aplikacije &apos;Morvala&apos;
morate na tvrdi disk dodati rječnik i ostale potrebne komponente.

Aplikacija &apos;Morvala&apos; će pokrenuti odgovarajuću aplikaciju za dodavanje novog rječnika i ostalih potrebnih komponenti.</translation>
    </message>
</context>
<context>
    <name>PozivInterneta</name>
    <message>
        <source>           Not found application: Microsoft Internet Exproler.</source>
        <translation>           Nije pronađena aplikacija: web preglednik.</translation>
    </message>
    <message>
        <source>System error number : %1 = %2</source>
        <translation>Broj sistemske greške : %1 = %2</translation>
    </message>
    <message>
        <source>System message.</source>
        <translation>Sistemska poruka.</translation>
    </message>
</context>
<context>
    <name>PresenceRule</name>
    <message>
        <source>This desktop has no notification area, so the tray icon cannot be seen. &quot;Desktop&quot; stays checked, so that Morvala can always be found.</source>
        <translation>Ova radna površina nema područje obavještenja, pa se ikona u sistemskoj traci ne može vidjeti. &quot;Radna površina&quot; ostaje označena, tako da se Morvala uvijek može pronaći.</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>The settings file %1 cannot be read and could not be moved aside; it is left as it is.</source>
        <translation>Datoteka postavki %1 se ne može pročitati i nije se mogla skloniti; ostavljena je kakva jeste.</translation>
    </message>
    <message>
        <source>The settings file %1 could not be read. It was kept as %2, and the program starts with default settings.</source>
        <translation>Datoteka postavki %1 se nije mogla pročitati. Sačuvana je kao %2, a program počinje s početnim postavkama.</translation>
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
    <name>Startup</name>
    <message>
        <source>The program folder &quot;%1&quot; (setting TekuciPathPrograma) does not exist. Morvala uses its own folder &quot;%2&quot; instead; the setting is left as it is.</source>
        <translation>Programska mapa &quot;%1&quot; (postavka TekuciPathPrograma) ne postoji. Morvala umjesto nje koristi svoju mapu &quot;%2&quot;; postavka ostaje kakva jeste.</translation>
    </message>
    <message>
        <source>Morvala Current langs: %1 / %2</source>
        <translation>Morvala, jezici: %1 / %2</translation>
    </message>
</context>
<context>
    <name>Uninstallation</name>
    <message>
        <source>The settings do not name the program folder of Morvala, so no file was removed.<byte value="xd"/>
Remove the program folder yourself if it is still there.</source>
        <translation>Postavke ne navode programsku mapu Morvale, pa nijedna datoteka nije uklonjena.<byte value="xd"/>
Uklonite programsku mapu sami ako još postoji.</translation>
    </message>
    <message>
        <source>No file was removed: the settings name the program folder of Morvala as &quot;%1&quot;, which is not a full path, so it cannot be told from the folder you started in.</source>
        <translation>Nijedna datoteka nije uklonjena: postavke navode &quot;%1&quot; kao programsku mapu Morvale, a to nije puna putanja, pa se ne može razlikovati od mape iz koje ste pokrenuli program.</translation>
    </message>
    <message>
        <source>No file was removed from the folder &quot;%1&quot;: it is not the folder that this uninstaller was installed in (&quot;%2&quot;).</source>
        <translation>Iz mape &quot;%1&quot; nije uklonjena nijedna datoteka: to nije mapa u koju je instaliran ovaj program za deinstalaciju (&quot;%2&quot;).</translation>
    </message>
    <message>
        <source>No file was removed from the folder &quot;%1&quot;: it does not hold the list of installed files (%2), so it is not an installation of Morvala.</source>
        <translation>Iz mape &quot;%1&quot; nije uklonjena nijedna datoteka: ona nema listu instaliranih datoteka (%2), pa nije instalacija Morvale.</translation>
    </message>
    <message>
        <source>%1 is still running from the folder &quot;%2&quot;.<byte value="xd"/>
Close it and start the uninstallation again; nothing was removed.</source>
        <translation>%1 još radi iz mape &quot;%2&quot;.<byte value="xd"/>
Zatvorite ga i ponovo pokrenite deinstalaciju; ništa nije uklonjeno.</translation>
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
    <name>frmAbout</name>
    <message>
        <source>About application: Morvala.</source>
        <translation>O aplikaciji: Morvala.</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datoteka</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Izlaz</translation>
    </message>
    <message>
        <source>Application number: 14.28.1757</source>
        <translation>Broj aplikacije: 14.28.1757</translation>
    </message>
    <message>
        <source>Application working at all 32-bit and 64-bit Windows platforms.</source>
        <translation>Aplikacija radi na svim 32-bitnim i 64-bitnim platformama.</translation>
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
    <name>frmCheck1</name>
    <message>
        <source>Application settings.</source>
        <translation>Postavke aplikacije.</translation>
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
        <source>General</source>
        <translation>Opće</translation>
    </message>
    <message>
        <source>Word order</source>
        <translation>Redoslijed riječi</translation>
    </message>
    <message>
        <source>Dictionaries</source>
        <translation>Rječnici</translation>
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
        <source>Presence of the application</source>
        <translation>Prisutnost aplikacije</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation>Prečice</translation>
    </message>
    <message>
        <source>System trey</source>
        <translation>Sistemska traka</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>Radna površina</translation>
    </message>
    <message>
        <source>Autostart application</source>
        <translation>Pokreni pri prijavi</translation>
    </message>
    <message>
        <source>Autocomplete word</source>
        <translation>Dovršavanje riječi</translation>
    </message>
    <message>
        <source>Find inflected forms</source>
        <translation>Traži promijenjene oblike</translation>
    </message>
    <message>
        <source>Translate selected text</source>
        <translation>Prevodi označeni tekst</translation>
    </message>
    <message>
        <source>Set elapsed time in miliseconds for translate :</source>
        <translation>Vrijeme čekanja za prevođenje u milisekundama :</translation>
    </message>
    <message>
        <source>Start web page.</source>
        <translation>Početna web stranica.</translation>
    </message>
    <message>
        <source>Select language help.</source>
        <translation>Izaberite jezik pomoći.</translation>
    </message>
    <message>
        <source>Max. number of inverse words.</source>
        <translation>Najveći broj obrnutih riječi.</translation>
    </message>
    <message>
        <source>Down distance:</source>
        <translation>Razmak dolje:</translation>
    </message>
    <message>
        <source>Left distance:</source>
        <translation>Razmak lijevo:</translation>
    </message>
    <message>
        <source>Translate Bosnian word to German word</source>
        <translation>Prevodi riječ s bosanskog na njemački</translation>
    </message>
    <message>
        <source>Translate German word to Bosnian word</source>
        <translation>Prevodi riječ s njemačkog na bosanski</translation>
    </message>
    <message>
        <source>Display translated words sorted Ascending</source>
        <translation>Prikaži prevedene riječi uzlaznim redom</translation>
    </message>
    <message>
        <source>Display translated words sorted Descending</source>
        <translation>Prikaži prevedene riječi silaznim redom</translation>
    </message>
    <message>
        <source>CURRENT CHARSETS</source>
        <translation>TEKUĆA PISMA</translation>
    </message>
    <message>
        <source>Font script of %1 language.</source>
        <translation>Pismo fonta jezika %1.</translation>
    </message>
    <message>
        <source>List of avaliable dictionaries.</source>
        <translation>Lista dostupnih rječnika.</translation>
    </message>
    <message>
        <source>Dictionary in current use.</source>
        <translation>Rječnik u upotrebi.</translation>
    </message>
    <message>
        <source>Records:</source>
        <translation>Zapisi:</translation>
    </message>
    <message>
        <source>Icon:</source>
        <translation>Ikona:</translation>
    </message>
    <message>
        <source>DELETE</source>
        <translation>IZBRIŠI</translation>
    </message>
    <message>
        <source>Auto select TTS component</source>
        <translation>Automatski izaberi komponentu govora</translation>
    </message>
    <message>
        <source>Error number: %1<byte value="xd"/>
Error description: %2</source>
        <translation>Broj greške: %1<byte value="xd"/>
Opis greške: %2</translation>
    </message>
    <message>
        <source>Error description: %1<byte value="xd"/>
Error Number: %2</source>
        <translation>Opis greške: %1<byte value="xd"/>
Broj greške: %2</translation>
    </message>
    <message>
        <source>Translate %1 word to %2 word</source>
        <translation>Prevodi riječ s jezika %1 na jezik %2</translation>
    </message>
    <message>
        <source>Female</source>
        <translation>Ženski</translation>
    </message>
    <message>
        <source>Male</source>
        <translation>Muški</translation>
    </message>
    <message>
        <source>Are you sure you want to delete &apos;%1 / %2&apos; dictionary? </source>
        <translation>Jeste li sigurni da želite izbrisati rječnik &apos;%1 / %2&apos;? </translation>
    </message>
    <message>
        <source>The dictionary could not be deleted.

%1
Error Number: %2</source>
        <translation>Rječnik se ne može izbrisati.

%1
Broj greške: %2</translation>
    </message>
    <message>
        <source>MWC</source>
        <translation>Pismo maternjeg jezika</translation>
    </message>
    <message>
        <source>FWC</source>
        <translation>Pismo stranog jezika</translation>
    </message>
    <message>
        <source>LEFT</source>
        <translation>LIJEVO</translation>
    </message>
    <message>
        <source>RIGHT</source>
        <translation>DESNO</translation>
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
    <name>frmChois</name>
    <message>
        <source>Add dictionary from a dictionary file</source>
        <translation>Dodaj rječnik iz datoteke rječnika</translation>
    </message>
    <message>
        <source>Chois application for add new dictionary.</source>
        <translation>Izbor aplikacije za dodavanje novog rječnika.</translation>
    </message>
    <message>
        <source>Add dictionary from C.D.</source>
        <translation>Dodaj rječnik s CD-a</translation>
    </message>
    <message>
        <source>Add dictionary from INTERNET download pack</source>
        <translation>Dodaj rječnik iz paketa preuzetog s INTERNETA</translation>
    </message>
    <message>
        <source>EXIT</source>
        <translation>IZLAZ</translation>
    </message>
    <message>
        <source>Error number : %1 = %2</source>
        <translation>Broj greške : %1 = %2</translation>
    </message>
    <message>
        <source>Dialog for start downloaded Internet install application.</source>
        <translation>Pokretanje instalacijskog paketa preuzetog s interneta.</translation>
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
<context>
    <name>frmInstallDictionaryOnCD</name>
    <message>
        <source>        Please, select the CDROM drive that holds the C.D. Morvala.</source>
        <translation>        Molimo, izaberite CD jedinicu u kojoj je CD Morvala.</translation>
    </message>
    <message>
        <source>                                      C.D. is not in CDROM drive.</source>
        <translation>                                      CD nije u CD jedinici.</translation>
    </message>
    <message>
        <source>               Please, put the C.D. Morvala to the CDROM.</source>
        <translation>               Molimo, stavite CD Morvala u CD jedinicu.</translation>
    </message>
    <message>
        <source>        Please, select correct CDROM drive.</source>
        <translation>        Molimo, izaberite ispravnu CD jedinicu.</translation>
    </message>
    <message>
        <source>                                                   Congratulation!!</source>
        <translation>                                                   Čestitamo!!</translation>
    </message>
    <message>
        <source>                  Application successful installed new dictionary.</source>
        <translation>                  Aplikacija je uspješno instalirala novi rječnik.</translation>
    </message>
    <message>
        <source>        You have allready installed dictionary who exsist on the C.D.</source>
        <translation>        Rječnik koji je na CD-u već ste instalirali.</translation>
    </message>
    <message>
        <source>                                    Process instalation is denied.</source>
        <translation>                                    Instalacija je odbijena.</translation>
    </message>
    <message>
        <source>                              Please, push the &apos;Verify&apos; command button.</source>
        <translation>                              Molimo, pritisnite dugme &apos;PROVJERI&apos;.</translation>
    </message>
    <message>
        <source>        The chosen folder or image holds no dictionary in its folder &quot;InstallFiles&quot;.</source>
        <translation>        Izabrana mapa ili slika nema rječnik u svojoj mapi &quot;InstallFiles&quot;.</translation>
    </message>
    <message>
        <source>Available space: %1 KB. The installation needs: %2 KB.</source>
        <translation>Slobodan prostor: %1 KB. Instalaciji treba: %2 KB.</translation>
    </message>
    <message>
        <source>The installation is refused until that much space is free.</source>
        <translation>Instalacija se odbija dok toliko prostora ne bude slobodno.</translation>
    </message>
    <message>
        <source>Add a dictionary to the Morvala database.</source>
        <translation>Dodavanje rječnika u bazu podataka Morvale.</translation>
    </message>
    <message>
        <source>VERIFY</source>
        <translation>PROVJERI</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Izlaz</translation>
    </message>
    <message>
        <source>Folder...</source>
        <translation>Mapa...</translation>
    </message>
    <message>
        <source>A copy of the C.D. in a folder (the one that holds &quot;InstallFiles&quot;).</source>
        <translation>Kopija CD-a u mapi (onoj u kojoj je &quot;InstallFiles&quot;).</translation>
    </message>
    <message>
        <source>Image (.iso)...</source>
        <translation>Slika (.iso)...</translation>
    </message>
    <message>
        <source>An image of the C.D., an &quot;.iso&quot; file.</source>
        <translation>Slika CD-a, datoteka &quot;.iso&quot;.</translation>
    </message>
    <message>
        <source>Select CD-ROM:</source>
        <translation>Izaberite CD jedinicu:</translation>
    </message>
    <message>
        <source>Or a copy of the C.D.:</source>
        <translation>Ili kopiju CD-a:</translation>
    </message>
    <message>
        <source>Message for you.</source>
        <translation>Poruka za vas.</translation>
    </message>
    <message>
        <source>Dictionary name on the CD-ROM:</source>
        <translation>Naziv rječnika na CD-u:</translation>
    </message>
    <message>
        <source>Dictionary for installation:</source>
        <translation>Rječnik za instalaciju:</translation>
    </message>
    <message>
        <source>Description: %1<byte value="xd"/>
Error number: %2</source>
        <translation>Opis: %1<byte value="xd"/>
Broj greške: %2</translation>
    </message>
    <message>
        <source>Error description: %1<byte value="xd"/>
Error Number: %2</source>
        <translation>Opis greške: %1<byte value="xd"/>
Broj greške: %2</translation>
    </message>
    <message>
        <source>Folder with a copy of the C.D.</source>
        <translation>Mapa s kopijom CD-a</translation>
    </message>
    <message>
        <source>Image of the C.D.</source>
        <translation>Slika CD-a</translation>
    </message>
    <message>
        <source>C.D. images (*.iso *.ISO)</source>
        <translation>Slike CD-a (*.iso *.ISO)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Sve datoteke (*)</translation>
    </message>
    <message>
        <source>The copy of the C.D. cannot be read:<byte value="xd"/>
%1</source>
        <translation>Kopija CD-a se ne može pročitati:<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>       Allready installed:   <byte value="xd"/>
%1 dictionary.</source>
        <translation>       Već instaliran:   <byte value="xd"/>
rječnik %1.</translation>
    </message>
    <message>
        <source>      For installation:  <byte value="xd"/>
%1 dictionary.</source>
        <translation>      Za instalaciju:  <byte value="xd"/>
rječnik %1.</translation>
    </message>
    <message>
        <source>                 Please wait while the application add a new dictionary  <byte value="xd"/>
                              to the Morvala database.</source>
        <translation>                 Molimo, sačekajte dok aplikacija dodaje novi rječnik  <byte value="xd"/>
                              u bazu podataka Morvale.</translation>
    </message>
    <message>
        <source>Folder is wrong.</source>
        <translation>Mapa je neispravna.</translation>
    </message>
    <message>
        <source>Database is wrong.</source>
        <translation>Baza podataka je neispravna.</translation>
    </message>
    <message>
        <source>The dictionary on the C.D. cannot be installed; nothing was changed.<byte value="xd"/>
Error number : %1<byte value="xd"/>
Description : %2</source>
        <translation>Rječnik s CD-a se ne može instalirati; ništa nije promijenjeno.<byte value="xd"/>
Broj greške : %1<byte value="xd"/>
Opis : %2</translation>
    </message>
    <message>
        <source>Greska konekcije</source>
        <translation>Greška veze</translation>
    </message>
    <message>
        <source>Add the %1 dictionary to the Morvala database.</source>
        <translation>Dodavanje rječnika %1 u bazu podataka Morvale.</translation>
    </message>
    <message>
        <source>                    Application is registering new components.</source>
        <translation>                    Aplikacija registruje nove komponente.</translation>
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
    <name>frmStartMenu</name>
    <message>
        <source>Master Dictionary</source>
        <translation>Glavni rječnik</translation>
    </message>
    <message>
        <source>Quick Dictionary</source>
        <translation>Brzi rječnik</translation>
    </message>
    <message>
        <source>Basic sreen</source>
        <translation>Osnovni ekran</translation>
    </message>
    <message>
        <source>Application settings</source>
        <translation>Postavke aplikacije</translation>
    </message>
    <message>
        <source>Speech output settings</source>
        <translation>Postavke izlaza govora</translation>
    </message>
    <message>
        <source>About</source>
        <translation>O programu</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Pomoć</translation>
    </message>
    <message>
        <source>Exit application</source>
        <translation>Izlaz iz aplikacije</translation>
    </message>
    <message>
        <source>Before use Help for application &apos;Morvala&apos; you have to add a dictionary and other required components with application for it.
 Application: &apos;Morvala&apos; will start apropriate application for add new dictionary and other required componenets.</source>
        <translation>Prije upotrebe pomoći aplikacije &apos;Morvala&apos; morate aplikacijom za to dodati rječnik i ostale potrebne komponente.
 Aplikacija &apos;Morvala&apos; će pokrenuti odgovarajuću aplikaciju za dodavanje novog rječnika i ostalih potrebnih komponenti.</translation>
    </message>
    <message>
        <source>Morvala shortcut.</source>
        <translation>Prečice Morvale.</translation>
    </message>
    <message>
        <source>Call selected module</source>
        <translation>Pozovi izabrani modul</translation>
    </message>
    <message>
        <source>Hep</source>
        <translation>Pomoć</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimiziraj</translation>
    </message>
    <message>
        <source>Colors.</source>
        <translation>Boje.</translation>
    </message>
    <message>
        <source>Fonts.</source>
        <translation>Fontovi.</translation>
    </message>
    <message>
        <source>Fonts. Text color.</source>
        <translation>Fontovi. Boja teksta.</translation>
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
<context>
    <name>frmUninstall</name>
    <message>
        <source>Uninstall Morvala v.%1.%2.%3</source>
        <translation>Deinstalacija Morvale v.%1.%2.%3</translation>
    </message>
    <message>
        <source>Thank you for using Morvala.</source>
        <translation>Hvala vam što ste koristili Morvalu.</translation>
    </message>
    <message>
        <source>     Do you really want to uninstall Morvala and remove all dictionaries?</source>
        <translation>     Želite li zaista deinstalirati Morvalu i ukloniti sve rječnike?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Da</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Ne</translation>
    </message>
    <message>
        <source>Please confirm your command to uninstall the application.</source>
        <translation>Molimo, potvrdite da želite deinstalirati aplikaciju.</translation>
    </message>
    <message>
        <source>Uninstall Morvala and all dictionaries.</source>
        <translation>Uklanjanje Morvale i rječnika.</translation>
    </message>
</context>
</TS>
