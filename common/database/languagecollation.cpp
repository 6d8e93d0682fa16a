#include "languagecollation.h"

#include "database.h"
#include "databasefailure.h"
#include "dictionarybuilder.h"

#include <QHash>
#include <QMutex>
#include <QStringList>

#include <sqlite3.h>
#include <unicode/ucol.h>
#include <unicode/uloc.h>
#include <unicode/ustring.h>

#include <vector>

namespace {

constexpr char kPrefix[] = "LANG_";

QString displayLanguage(const char* locale, const char* inLocale)
{
    UChar name[128];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = uloc_getDisplayLanguage(locale, inLocale, name, 128, &status);
    if (U_FAILURE(status) || length <= 0)
        return QString();
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(name), std::min(length, int32_t(128)));
}

// The languages ICU has an order for, each once, in ICU's order.
const QList<QByteArray>& orderedLanguages()
{
    static const QList<QByteArray> languages = [] {
        QList<QByteArray> list;
        const int32_t count = ucol_countAvailable();
        for (int32_t i = 0; i < count; ++i) {
            char language[ULOC_LANG_CAPACITY];
            UErrorCode status = U_ZERO_ERROR;
            uloc_getLanguage(ucol_getAvailable(i), language, ULOC_LANG_CAPACITY, &status);
            if (U_SUCCESS(status) && *language && !list.contains(QByteArray(language)))
                list << QByteArray(language);
        }
        return list;
    }();
    return languages;
}

// The first language whose English name (lower case) is name, or an empty text. The languages
// are tried in order and the search stops at the first match: a dictionary's language is mostly
// named in English, and asking ICU for every name would cost a terminal look-up more than its
// whole look-up.
QString languageNamedInEnglish(const QString& name)
{
    // A window asks again for every search of a dictionary: each name is looked for once.
    static QMutex mutex;
    static QHash<QString, QString> answered;
    const QMutexLocker lock(&mutex);
    const auto known = answered.constFind(name);
    if (known != answered.constEnd())
        return known.value();
    QString found;
    for (const QByteArray& language : orderedLanguages()) {
        if (displayLanguage(language.constData(), "en").toLower() == name) {
            found = QString::fromLatin1(language);
            break;
        }
    }
    answered.insert(name, found);
    return found;
}

// Every language ICU has an order for, by its name in itself (lower case). This opens a table of
// ICU's for every language, so it is only gathered for a name that is no English one.
const QHash<QString, QString>& languagesByNativeName()
{
    static const QHash<QString, QString> names = [] {
        QHash<QString, QString> byName;
        for (const QByteArray& language : orderedLanguages()) {
            const QString name = displayLanguage(language.constData(), language.constData()).toLower();
            if (!name.isEmpty() && !byName.contains(name))
                byName.insert(name, QString::fromLatin1(language));
        }
        return byName;
    }();
    return names;
}

std::shared_ptr<UCollator> openCollator(const QString& locale)
{
    UErrorCode status = U_ZERO_ERROR;
    UCollator* collator = ucol_open(locale == QLatin1String("root") ? "" : locale.toLatin1().constData(), &status);
    if (U_FAILURE(status) || !collator) {
        ucol_close(collator);
        throw jetFailure(JetCode::ReservedError, QStringLiteral("No sort order for the language '%1'.").arg(locale));
    }
    return std::shared_ptr<UCollator>(collator, ucol_close);
}

int compareWith(void* collator, int aLength, const void* a, int bLength, const void* b)
{
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult result = ucol_strcollUTF8(static_cast<UCollator*>(collator), static_cast<const char*>(a),
                                                     aLength, static_cast<const char*>(b), bLength, &status);
    return result == UCOL_LESS ? -1 : result == UCOL_GREATER ? 1 : 0;
}

void destroyCollator(void* collator)
{
    ucol_close(static_cast<UCollator*>(collator));
}

// A statement names a collation the connection does not know: a "LANG_" one is made for it.
void collationNeeded(void*, sqlite3* db, int encoding, const char* name)
{
    if (encoding != SQLITE_UTF8 || sqlite3_strnicmp(name, kPrefix, int(sizeof kPrefix - 1)) != 0)
        return;
    const QString locale = QString::fromUtf8(name + sizeof kPrefix - 1);
    UErrorCode status = U_ZERO_ERROR;
    UCollator* collator =
        ucol_open(locale.compare(QLatin1String("root"), Qt::CaseInsensitive) == 0 ? "" : locale.toLatin1().constData(),
                  &status);
    if (U_FAILURE(status) || !collator) {
        // Left unknown, the statement fails with "no such collation sequence".
        ucol_close(collator);
        return;
    }
    sqlite3_create_collation_v2(db, name, SQLITE_UTF8, collator, compareWith, destroyCollator);
}

// The locale's name from a statement's literal ("bs"), as collationName() checks it.
QString checkedLocale(const QString& locale)
{
    return LanguageCollation::collationName(locale).mid(int(sizeof kPrefix - 1));
}

// LanguageSortKey(locale, text). The collator is found once per statement: SQLite keeps it beside
// the constant locale argument.
void languageSortKey(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    auto* collator = static_cast<LanguageCollation::Collator*>(sqlite3_get_auxdata(context, 0));
    const bool made = !collator;
    if (made) {
        const auto locale = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
        try {
            collator = new LanguageCollation::Collator(
                LanguageCollation::collatorOf(checkedLocale(QString::fromUtf8(locale ? locale : ""))));
        } catch (...) {
            sqlite3_result_error(context, "no sort order for the language", -1);
            return;
        }
    }
    std::string key;
    const void* text = sqlite3_value_text16(argv[1]);
    collator->appendSortKey(key, text, std::size_t(sqlite3_value_bytes16(argv[1])) / 2);
    sqlite3_result_blob(context, key.data(), int(key.size()), SQLITE_TRANSIENT);
    // Kept for the next row, or let go at once when the locale is not a constant.
    if (made)
        sqlite3_set_auxdata(context, 0, collator,
                            [](void* kept) { delete static_cast<LanguageCollation::Collator*>(kept); });
}

} // namespace

namespace LanguageCollation {

QString localeOfLanguage(const QString& languageName)
{
    const QString name = languageName.simplified().toLower();
    if (name.isEmpty())
        return QStringLiteral("root");
    // "Brazilian Portuguese", "Swiss German": the language is the last word.
    const QString lastWord = name.section(QLatin1Char(' '), -1);
    for (const QString& candidate : {name, lastWord}) {
        const QString language = languageNamedInEnglish(candidate);
        if (!language.isEmpty())
            return language;
    }
    const QHash<QString, QString>& byNativeName = languagesByNativeName();
    for (const QString& candidate : {name, lastWord}) {
        const auto found = byNativeName.constFind(candidate);
        if (found != byNativeName.constEnd())
            return found.value();
    }
    return QStringLiteral("root");
}

QString collationName(const QString& locale)
{
    // The name stands in statements: anything but a locale's letters, digits and "_" is no locale.
    for (const QChar c : locale)
        if (!(c.isLetterOrNumber() && c.unicode() < 0x80) && c != QLatin1Char('_'))
            return QLatin1String(kPrefix) + QStringLiteral("root");
    return QLatin1String(kPrefix) + (locale.isEmpty() ? QStringLiteral("root") : locale);
}

QString localeOfColumn(Database& dictionary, bool foreignColumn)
{
    const DictionaryDescription description = DictionaryBuilder::readDescription(dictionary);
    return localeOfLanguage(foreignColumn ? description.foreignLanguage : description.motherLanguage);
}

QString rulesVersion(const QString& locale)
{
    UVersionInfo version;
    ucol_getVersion(openCollator(locale).get(), version);
    QStringList parts;
    for (const uint8_t part : version)
        parts << QString::number(part);
    return parts.join(QLatin1Char('_'));
}

QString sortKeyExpression(bool foreignColumn, const QString& locale)
{
    return QStringLiteral("LanguageSortKey('%1', %2)")
        .arg(checkedLocale(locale), foreignColumn ? QStringLiteral("[Foreign Words]") : QStringLiteral("[Mother Words]"));
}

void install(sqlite3* db)
{
    sqlite3_collation_needed(db, nullptr, collationNeeded);
    // Innocuous: an index of a file may name it whatever the connection trusts.
    sqlite3_create_function_v2(db, "LanguageSortKey", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                               nullptr, languageSortKey, nullptr, nullptr, nullptr);
}

Collator collatorOf(const QString& locale)
{
    static QMutex mutex;
    static QHash<QString, Collator> made;
    const QMutexLocker lock(&mutex);
    auto found = made.constFind(locale);
    if (found == made.constEnd())
        found = made.insert(locale, Collator(locale));
    return found.value();
}

Collator::Collator(const QString& locale) : m_collator(openCollator(locale)) {}

int Collator::compare(const char* a, std::size_t aLength, const char* b, std::size_t bLength) const
{
    return compareWith(m_collator.get(), int(aLength), a, int(bLength), b);
}

int Collator::compare(const QString& a, const QString& b) const
{
    const UCollationResult result =
        ucol_strcoll(m_collator.get(), reinterpret_cast<const UChar*>(a.utf16()), int32_t(a.size()),
                     reinterpret_cast<const UChar*>(b.utf16()), int32_t(b.size()));
    return result == UCOL_LESS ? -1 : result == UCOL_GREATER ? 1 : 0;
}

void Collator::appendSortKey(std::string& out, const QString& text) const
{
    appendSortKey(out, text.utf16(), std::size_t(text.size()));
}

void Collator::appendSortKey(std::string& out, const void* utf16, std::size_t units) const
{
    const auto source = static_cast<const UChar*>(utf16);
    const std::size_t at = out.size();
    out.resize(at + units * 4 + 16);
    int32_t length = ucol_getSortKey(m_collator.get(), source, int32_t(units),
                                     reinterpret_cast<uint8_t*>(&out[at]), int32_t(out.size() - at));
    if (length > int32_t(out.size() - at)) {
        out.resize(at + std::size_t(length));
        length = ucol_getSortKey(m_collator.get(), source, int32_t(units), reinterpret_cast<uint8_t*>(&out[at]),
                                 length);
    }
    // The key ends with a zero byte, which keeps "ab" before "abc" when keys are joined to texts.
    out.resize(at + std::size_t(length));
}

} // namespace LanguageCollation
