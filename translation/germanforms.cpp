/*
 * Proposes dictionary forms for an inflected German word, first by rules and then by a speller.
 * The rules look the word up in a table of irregular verbs, with and without a prefix, then undo
 * umlauts, strip endings and rebuild infinitives. They check nothing against a dictionary, so the
 * result is a list of guesses, many of them no real words, in the order in which they should be
 * tried. Every guess passes through addForm(), which keeps the first of equal ones. The rules need
 * no data beyond the tables here, and the speller is fetched only when the second round is asked
 * for.
 */
#include "germanforms.h"

#include "failure.h"

#include <string_view>

namespace {

// The strong and irregular verbs: infinitive, preterite (first person singular), past participle,
// then irregular present forms. The list is closed: German makes no new strong verbs.
const char* const kIrregularVerbs[] = {
    "backen backte gebacken bäckt bäckst",
    "befehlen befahl befohlen befiehlt befiehlst",
    "beginnen begann begonnen",
    "beißen biss gebissen",
    "bergen barg geborgen birgt birgst",
    "betrügen betrog betrogen",
    "biegen bog gebogen",
    "bieten bot geboten",
    "binden band gebunden",
    "bitten bat gebeten",
    "blasen blies geblasen bläst",
    "bleiben blieb geblieben",
    "braten briet gebraten brät brätst",
    "brechen brach gebrochen bricht brichst",
    "brennen brannte gebrannt",
    "bringen brachte gebracht",
    "denken dachte gedacht",
    "dringen drang gedrungen",
    "dürfen durfte gedurft darf darfst",
    "empfehlen empfahl empfohlen empfiehlt empfiehlst",
    "erschrecken erschrak erschrocken erschrickt",
    "essen aß gegessen isst",
    "fahren fuhr gefahren fährt fährst",
    "fallen fiel gefallen fällt fällst",
    "fangen fing gefangen fängt fängst",
    "finden fand gefunden",
    "fliegen flog geflogen",
    "fliehen floh geflohen",
    "fließen floss geflossen",
    "fressen fraß gefressen frisst",
    "frieren fror gefroren",
    "gebären gebar geboren",
    "geben gab gegeben gibt gibst",
    "gehen ging gegangen",
    "gelingen gelang gelungen",
    "gelten galt gegolten gilt",
    "genießen genoss genossen",
    "geschehen geschah geschehen geschieht",
    "gewinnen gewann gewonnen",
    "gießen goss gegossen",
    "gleichen glich geglichen",
    "gleiten glitt geglitten",
    "graben grub gegraben gräbt",
    "greifen griff gegriffen",
    "haben hatte gehabt hat hast",
    "halten hielt gehalten hält hältst",
    "hängen hing gehangen",
    "heben hob gehoben",
    "heißen hieß geheißen",
    "helfen half geholfen hilft hilfst",
    "kennen kannte gekannt",
    "klingen klang geklungen",
    "kommen kam gekommen",
    "können konnte gekonnt kann kannst",
    "kriechen kroch gekrochen",
    "laden lud geladen lädt lädst",
    "lassen ließ gelassen lässt",
    "laufen lief gelaufen läuft läufst",
    "leiden litt gelitten",
    "leihen lieh geliehen",
    "lesen las gelesen liest",
    "liegen lag gelegen",
    "lügen log gelogen",
    "meiden mied gemieden",
    "messen maß gemessen misst",
    "mögen mochte gemocht mag magst",
    "müssen musste gemusst muss musst",
    "nehmen nahm genommen nimmt nimmst",
    "nennen nannte genannt",
    "pfeifen pfiff gepfiffen",
    "raten riet geraten rät rätst",
    "reiben rieb gerieben",
    "reißen riss gerissen",
    "reiten ritt geritten",
    "rennen rannte gerannt",
    "riechen roch gerochen",
    "rufen rief gerufen",
    "saufen soff gesoffen säuft",
    "schaffen schuf geschaffen",
    "scheiden schied geschieden",
    "scheinen schien geschienen",
    "schieben schob geschoben",
    "schießen schoss geschossen",
    "schlafen schlief geschlafen schläft schläfst",
    "schlagen schlug geschlagen schlägt schlägst",
    "schleichen schlich geschlichen",
    "schließen schloss geschlossen",
    "schmeißen schmiss geschmissen",
    "schmelzen schmolz geschmolzen schmilzt",
    "schneiden schnitt geschnitten",
    "schreiben schrieb geschrieben",
    "schreien schrie geschrien",
    "schweigen schwieg geschwiegen",
    "schwimmen schwamm geschwommen",
    "schwören schwor geschworen",
    "sehen sah gesehen sieht siehst",
    "sein war gewesen ist bin bist sind seid",
    "senden sandte gesandt",
    "singen sang gesungen",
    "sinken sank gesunken",
    "sitzen saß gesessen",
    "sollen sollte gesollt soll sollst",
    "sprechen sprach gesprochen spricht sprichst",
    "springen sprang gesprungen",
    "stechen stach gestochen sticht",
    "stehen stand gestanden",
    "stehlen stahl gestohlen stiehlt stiehlst",
    "steigen stieg gestiegen",
    "sterben starb gestorben stirbt stirbst",
    "stinken stank gestunken",
    "stoßen stieß gestoßen stößt",
    "streichen strich gestrichen",
    "streiten stritt gestritten",
    "tragen trug getragen trägt trägst",
    "treffen traf getroffen trifft triffst",
    "treiben trieb getrieben",
    "treten trat getreten tritt trittst",
    "trinken trank getrunken",
    "tun tat getan tut tust",
    "verderben verdarb verdorben verdirbt",
    "vergessen vergaß vergessen vergisst",
    "verlieren verlor verloren",
    "verzeihen verzieh verziehen",
    "wachsen wuchs gewachsen wächst",
    "waschen wusch gewaschen wäscht wäschst",
    "weisen wies gewiesen",
    "wenden wandte gewandt",
    "werben warb geworben wirbt",
    "werden wurde geworden wird wirst",
    "werfen warf geworfen wirft wirfst",
    "wiegen wog gewogen",
    "wissen wusste gewusst weiß weißt",
    "wollen wollte gewollt will willst",
    "ziehen zog gezogen",
    "zwingen zwang gezwungen",
};

// Prefixes that make new verbs of the strong ones ("verstand", "angekommen", "bekam").
const char* const kVerbPrefixes[] = {"ab",   "an",   "auf",  "aus",   "be",   "bei",  "dar", "durch", "ein",
                                     "ent",  "er",   "fort", "her",   "hin",  "los",  "mit", "miss",  "nach",
                                     "um",   "unter", "über", "ver",  "vor",  "weg",  "zer", "zu",    "zurück",
                                     "zusammen", "wieder", "fest", "statt", "hinaus", "heraus", "herein", "vorbei"};

// The infinitives of the irregular verbs that have form (lower case) among their forms, in the
// table's order. The table is scanned in place: a terminal look-up asks for one or two forms, and
// building a map of every form would cost it more than its whole look-up.
QStringList irregularInfinitives(const QString& form)
{
    // The table is compared byte by byte in UTF-8, so the form must be converted once and must
    // already be in lower case.
    const QByteArray utf8 = form.toUtf8();
    const std::string_view wanted(utf8.constData(), std::size_t(utf8.size()));
    // Tells whether the wanted form is exactly stem plus ending without building the joined
    // string. The length is compared first, so that a longer word that merely begins the same way
    // does not match.
    auto is = [&](std::string_view stem, std::string_view ending) {
        return wanted.size() == stem.size() + ending.size() && wanted.compare(0, stem.size(), stem) == 0 &&
               wanted.compare(stem.size(), ending.size(), ending) == 0;
    };
    QStringList infinitives;
    // A match ends the work on its own line only; the scan goes on, because one form may belong to
    // several verbs.
    for (const char* line : kIrregularVerbs) {
        std::string_view rest(line);
        std::string_view infinitive;
        bool found = false;
        for (int part = 0; !rest.empty() && !found; ++part) {
            const std::size_t blank = rest.find(' ');
            // At the last word of a line blank is npos: substr then takes all that is left, and
            // rest becomes empty, which ends the loop.
            const std::string_view word = rest.substr(0, blank);
            rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
            if (part == 0) {
                // The infinitive is remembered but not compared, so an infinitive finds itself
                // only when another form in its line is spelled alike, as with "vergessen".
                infinitive = word;
            } else if (part == 1) { // the preterite, with the endings of its persons
                found = is(word, "");
                static constexpr std::string_view kWeakEndings[] = {"st", "n", "t"};
                static constexpr std::string_view kStrongEndings[] = {"st", "en", "t", "est", "et"};
                // A preterite in -e takes the short endings, "hatte" giving "hattest" and
                // "hatten". The others take the strong ones: "ging" gives "gingen", and "fand"
                // gives "fandet".
                if (!word.empty() && word.back() == 'e') {
                    for (const std::string_view ending : kWeakEndings)
                        found = found || is(word, ending);
                } else {
                    for (const std::string_view ending : kStrongEndings)
                        found = found || is(word, ending);
                }
            } else if (part == 2) { // the participle, also as an adjective
                found = is(word, "");
                // Covers the declined participle, so that "gebrochenen" is "gebrochen" plus "en"
                // and leads to "brechen".
                for (const char* ending : {"e", "en", "er", "es", "em"})
                    found = found || is(word, ending);
            } else {
                // Irregular present forms must match whole; each person that differs has its own
                // word in the line.
                found = is(word, "");
            }
        }
        const QString infinitiveText = QString::fromUtf8(infinitive.data(), qsizetype(infinitive.size()));
        if (found && !infinitives.contains(infinitiveText))
            infinitives << infinitiveText;
    }
    return infinitives;
}

void addForm(QStringList& forms, const QString& form)
{
    // Guesses of one letter are dropped, and letter case does not make a new guess: once "Macht"
    // is listed, "macht" is not added. The order of the calls is therefore the order of
    // preference.
    if (form.size() >= 2 && !forms.contains(form, Qt::CaseInsensitive))
        forms << form;
}

// The word with its last umlaut made the plain vowel again ("Bücher" "Bucher", "Häus" "Haus").
QString withoutLastUmlaut(const QString& word)
{
    // The search runs from the end and changes one umlaut only, since in a compound the last part
    // is the one inflected. A word without an umlaut gives an empty string, which ruleForms() uses
    // as its test.
    for (int i = int(word.size()) - 1; i >= 0; --i) {
        const QChar c = word.at(i);
        const char16_t plain = c == u'ä' ? u'a' : c == u'ö' ? u'o' : c == u'ü' ? u'u' : c == u'Ä' ? u'A'
                               : c == u'Ö' ? u'O' : c == u'Ü' ? u'U' : 0;
        if (plain) {
            QString out = word;
            out[i] = QChar(plain);
            return out;
        }
    }
    return QString();
}

} // namespace

QStringList GermanForms::ruleForms(const QString& word)
{
    QStringList forms;
    // Endings are compared in lower case but cut from the word as written, so that a noun keeps
    // its capital: "Katzen" gives "Katze".
    const QString lower = word.toLower();

    // Strong and irregular verbs, also behind a prefix.
    for (const QString& infinitive : irregularInfinitives(lower))
        addForm(forms, infinitive);
    // At least two letters must follow the prefix. "verstand" leaves "stand", which leads to
    // "stehen" and so to "verstehen". Every prefix that fits is tried, so "zurückging" fails
    // behind "zu" but gives "zurückgehen" behind "zurück".
    for (const char* prefix : kVerbPrefixes) {
        const QString p = QString::fromUtf8(prefix);
        if (lower.size() > p.size() + 1 && lower.startsWith(p))
            for (const QString& infinitive : irregularInfinitives(lower.mid(p.size())))
                addForm(forms, p + infinitive);
    }

    // Nouns and adjectives: the shortest ending first ("Katzen" Katze before Katz).
    static const char* const kEndings[] = {"n", "s", "e", "en", "es", "er", "em", "ern", "nen", "ns", "ens",
                                           "ste", "sten", "ster", "stes", "stem", "este", "esten", "ere", "eren"};
    // Umlaut plurals: the plain vowel with the plural ending, or none ("Mütter", "Äpfel").
    if (!withoutLastUmlaut(word).isEmpty()) {
        // First the whole word, for plurals marked by the umlaut alone: "Mütter" gives "Mutter".
        addForm(forms, withoutLastUmlaut(word));
        // Then with the ending off as well: "Bücher" loses "er" and becomes "Buch". The endings
        // hold no umlaut, so the one found above is still in the stem.
        for (const char* ending : {"e", "er", "en", "n", "ern"}) {
            const QString e = QString::fromUtf8(ending);
            if (word.size() > e.size() + 1 && lower.endsWith(e))
                addForm(forms, withoutLastUmlaut(word.left(word.size() - e.size())));
        }
    }
    // Every ending that fits adds a guess, not just the first. The size test leaves a stem of two
    // letters or more.
    for (const char* ending : kEndings) {
        const QString e = QString::fromUtf8(ending);
        if (word.size() > e.size() + 1 && lower.endsWith(e))
            addForm(forms, word.left(word.size() - e.size()));
    }

    // Verbs: present and past endings back to the infinitive ("arbeitete" arbeiten, "macht" machen).
    static const char* const kVerbEndings[] = {"e", "st", "t", "et", "est", "te", "test", "ten", "tet", "ete",
                                               "etest", "eten", "etet", "end", "ende", "enden", "ender"};
    // Both infinitive endings are tried because verbs in -ern and -eln take a bare "n": "wanderte"
    // without "te" gives "wanderen" and then the right "wandern".
    for (const char* ending : kVerbEndings) {
        const QString e = QString::fromUtf8(ending);
        if (word.size() > e.size() + 1 && lower.endsWith(e)) {
            const QString stem = word.left(word.size() - e.size());
            addForm(forms, stem + QStringLiteral("en"));
            addForm(forms, stem + QStringLiteral("n"));
        }
    }
    // Weak participles: "gemacht" machen, "gearbeitet" arbeiten, "aufgemacht" aufmachen.
    const int ge = int(lower.indexOf(QStringLiteral("ge")));
    // The first "ge" may stand at the start or behind a separable prefix; position 6 still admits
    // "zurück", as in "zurückgemacht". Only the first "ge" in the word is looked at.
    if (ge >= 0 && ge <= 6 && (lower.endsWith(QLatin1Char('t')) || lower.endsWith(QStringLiteral("et")))) {
        // For "gearbeitet" the "ge" goes, leaving "arbeitet"; "et" is cut and "en" added, which
        // makes "arbeiten". "gemacht" does not end in "et" and loses just its "t".
        QString stem = word.left(ge) + word.mid(ge + 2);
        stem.chop(lower.endsWith(QStringLiteral("et")) ? 2 : 1);
        addForm(forms, stem + QStringLiteral("en"));
        addForm(forms, stem + QStringLiteral("n"));
    }
    // Weak participles used as adjectives: "gemachte", "gekochten".
    for (const char* ending : {"e", "en", "er", "es", "em"}) {
        // The "t" of the participle must stand before the adjective ending, and both are cut
        // together: "gekochten" becomes "kochten", loses three letters and gives "kochen".
        const QString e = QString::fromUtf8(ending);
        if (ge >= 0 && ge <= 6 && lower.endsWith(QLatin1Char('t') + e)) {
            QString stem = word.left(ge) + word.mid(ge + 2);
            stem.chop(e.size() + 1);
            addForm(forms, stem + QStringLiteral("en"));
        }
    }
    return forms;
}

GermanForms::GermanForms(SpellerMaker speller, Report report) : m_speller(std::move(speller), std::move(report)) {}

GermanForms::~GermanForms() = default;

std::optional<QStringList> GermanForms::dictionaryForms(const QString& word, int round)
{
    // The rules come first, so a word they solve never asks for the speller.
    if (round == 0)
        return ruleForms(word);
    // No value means that there is no such round, whereas an empty list means that the round
    // exists but found nothing.
    if (round > 1)
        return std::nullopt;
    WordStems* speller = m_speller.get();
    // Without a speller the second round is simply empty, and the guesses of the first still
    // stand.
    return speller ? speller->stems(word) : QStringList();
}
