/*
 * Turns a word into candidate dictionary forms with the rules of the language its column is
 * written in. A call goes through side(), which asks for the column's locale once, builds the
 * language object through forLocale() and keeps it; the word and the round are then handed to that
 * object. The data folders are shared by the whole process and are read while a language object is
 * built, so they have to be set before the first word of a side is looked up.
 */
#include "wordforms.h"

#include "bosnianforms.h"
#include "failure.h"
#include "germanforms.h"
#include "languagedata.h"

#include <QDir>

namespace {
// Returns a reference so that setDataFolders() can assign through it; the static is built on first
// use, whatever the order of other initialisers.
QString& apertiumFolder()
{
    static QString folder = QStringLiteral("/usr/share/apertium/apertium-hbs-eng");
    return folder;
}

QString& hunspellFolder()
{
    static QString folder = QStringLiteral("/usr/share/hunspell");
    return folder;
}
} // namespace

void InflectedForms::setDataFolders(const QString& apertium, const QString& hunspell)
{
    apertiumFolder() = apertium;
    hunspellFolder() = hunspell;
}

std::unique_ptr<WordForms> InflectedForms::forLocale(const QString& locale, QString& why, Report report)
{
    // Bosnian, Croatian and Serbian are one language to the analyser (Latin script). A missing
    // analyser is said when it is first needed; the grammar's endings still work.
    if (locale == QLatin1String("bs") || locale == QLatin1String("hr") || locale == QLatin1String("sr") ||
        locale == QLatin1String("sh")) {
        // The path is fixed now, but the file is opened only when this callback runs. A later
        // setDataFolders() does not reach an object already made.
        return std::make_unique<BosnianForms>(
            [file = QDir(apertiumFolder()).filePath(QStringLiteral("hbs-eng.automorf.bin"))] {
                return openApertiumAnalyser(file);
            },
            [report](const Failure& failure) {
                // Report defaults to nullptr, and calling an empty std::function throws, so it is
                // tested first. The failure keeps its number and gains the package to install.
                if (report)
                    report(Failure(failure.number(),
                                   failure.description() + QStringLiteral(" (Debian package apertium-hbs-eng); "
                                                                          "Bosnian words are found by the grammar's "
                                                                          "endings alone")));
            });
    }
    if (locale == QLatin1String("de")) {
        // The speller is read only when the rules gave no entry; a missing one is said then.
        return std::make_unique<GermanForms>(
            [folder = hunspellFolder()] {
                return openHunspellStems(QDir(folder).filePath(QStringLiteral("de_DE.aff")),
                                         QDir(folder).filePath(QStringLiteral("de_DE.dic")));
            },
            [report](const Failure& failure) {
                if (report)
                    report(Failure(failure.number(),
                                   failure.description() + QStringLiteral(" (Debian package hunspell-de-de); German "
                                                                          "words are found by the grammar's rules alone")));
            });
    }
    // Set only together with the nullptr result; for a known language the caller's text stays
    // untouched.
    why = QStringLiteral("Morvala has no data for the inflected forms of the language '%1'").arg(locale);
    return nullptr;
}

InflectedForms::InflectedForms(LocaleOf localeOf, Report report, LanguageWithoutData withoutData)
    : m_localeOf(std::move(localeOf)), m_report(std::move(report)), m_withoutData(withoutData)
{
}

InflectedForms::~InflectedForms() = default;

InflectedForms::Side& InflectedForms::side(Direction direction)
{
    Side& side = direction == Direction::ForeignToMother ? m_foreign : m_mother;
    if (side.tried)
        return side;
    // Set before the locale is asked for, so a failure below still counts as the one try: the side
    // stays without forms, and later words do not repeat the report.
    side.tried = true;
    const bool foreignColumn = direction == Direction::ForeignToMother;
    QString locale;
    if (const auto failure = attempt([&] { locale = m_localeOf(foreignColumn); })) {
        if (m_report)
            m_report(Failure(failure->number(), QStringLiteral("Inflected forms are off for the %1 words: %2")
                                                    .arg(foreignColumn ? QStringLiteral("foreign")
                                                                       : QStringLiteral("mother"),
                                                         failure->description())));
        return side;
    }
    QString why;
    side.forms = forLocale(locale, why, m_report);
    // Quiet silences only a language without data; a locale that could not be read is reported
    // above in either mode.
    if (!side.forms && m_report && m_withoutData == LanguageWithoutData::Reported)
        m_report(Failure(FailureCode::FileNotFound,
                         QStringLiteral("Inflected forms are off for the %1 words: %2")
                             .arg(foreignColumn ? QStringLiteral("foreign") : QStringLiteral("mother"), why)));
    return side;
}

std::optional<QStringList> InflectedForms::operator()(Direction direction, const QString& word, int round)
{
    Side& s = side(direction);
    // No value already in round 0 tells the caller that there are no candidates to try.
    if (!s.forms)
        return std::nullopt;
    return s.forms->dictionaryForms(word, round);
}

DictionaryForms InflectedForms::source()
{
    // The function captures this, so the object must outlive whoever keeps the function.
    return [this](Direction direction, const QString& word, int round) { return (*this)(direction, word, round); };
}
