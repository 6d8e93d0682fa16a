#include "bosnianforms.h"


namespace {
void addForm(QStringList& forms, const QString& form)
{
    if (form.size() >= 2 && !forms.contains(form, Qt::CaseInsensitive))
        forms << form;
}

bool isVowel(QChar c)
{
    return QStringLiteral("aeiou").contains(c.toLower());
}

// The stem's dictionary forms: as it stands and with the endings of the nominative.
void addNominatives(QStringList& forms, const QString& stem)
{
    for (const char* ending : {"", "a", "o", "e"})
        addForm(forms, stem + QLatin1String(ending));
    // The fleeting "a" between the last two consonants ("momk" momak, "ps" pas).
    const int n = int(stem.size());
    if (n >= 2 && !isVowel(stem.at(n - 1)) && !isVowel(stem.at(n - 2)))
        addForm(forms, stem.left(n - 1) + QLatin1Char('a') + stem.right(1));
}
} // namespace

QStringList BosnianForms::ruleForms(const QString& word)
{
    QStringList forms;
    const QString lower = word.toLower();
    // Case endings of nouns and adjectives, longest first so that "-ima" goes before "-a".
    static const char* const kEndings[] = {"ovima", "evima", "ima", "ama", "ovi", "evi", "ove", "eve", "ova", "eva",
                                           "om",    "em",    "oj",  "og",  "ome", "oga", "u",   "a",   "e",   "i",   "o"};
    for (const char* ending : kEndings) {
        const QString e = QString::fromUtf8(ending);
        if (lower.size() <= e.size() + 1 || !lower.endsWith(e))
            continue;
        QString stem = word.left(word.size() - e.size());
        addNominatives(forms, stem);
        // Sibilarization before -i and -ima: c, z, s were k, g, h ("ruci" ruka, "nozi" noga).
        if (e == QLatin1String("i") || e == QLatin1String("ima")) {
            const QChar last = stem.at(stem.size() - 1).toLower();
            const QChar was = last == u'c' ? u'k' : last == u'z' ? u'g' : last == u's' ? u'h' : QChar();
            if (!was.isNull())
                addNominatives(forms, stem.left(stem.size() - 1) + was);
        }
    }
    // Verbs: present and past forms to the infinitive.
    static const char* const kVerbEndings[][2] = {
        {"ila", "iti"}, {"ilo", "iti"}, {"ili", "iti"}, {"io", "iti"},   {"jela", "jeti"}, {"jeli", "jeti"},
        {"ala", "ati"}, {"alo", "ati"}, {"ali", "ati"}, {"ao", "ati"},   {"imo", "iti"},   {"ite", "iti"},
        {"im", "iti"},  {"iš", "iti"},  {"amo", "ati"}, {"ate", "ati"},  {"am", "ati"},    {"aš", "ati"},
        {"ju", "ti"},   {"emo", "ati"}, {"ete", "ati"}, {"em", "ati"},   {"eš", "ati"},    {"im", "jeti"}};
    for (const auto& pair : kVerbEndings) {
        const QString e = QString::fromUtf8(pair[0]);
        if (lower.size() > e.size() + 1 && lower.endsWith(e))
            addForm(forms, word.left(word.size() - e.size()) + QString::fromUtf8(pair[1]));
    }
    return forms;
}

BosnianForms::BosnianForms(AnalyserMaker analyser, Report report) : m_analyser(std::move(analyser), std::move(report)) {}

BosnianForms::~BosnianForms() = default;

std::optional<QStringList> BosnianForms::dictionaryForms(const QString& word, int round)
{
    if (round == 0) {
        WordStems* analyser = m_analyser.get();
        return analyser ? analyser->stems(word) : QStringList();
    }
    if (round == 1)
        return ruleForms(word);
    return std::nullopt;
}
