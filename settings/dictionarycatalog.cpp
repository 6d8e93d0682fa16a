/*
 * Reads and changes dictionary rows with SQL put together from numbered code texts and fixed
 * column names. A pair taken from a list row is the key for find, markInUse and remove, so rowText
 * and splitRowText must agree on the separator. The icon column doubles as a visibility mark: a
 * single space there takes a row out of listed and find, which remove uses before it deletes
 * anything.
 */
#include "dictionarycatalog.h"

#include "codetexttable.h"
#include "database.h"
#include "dbengine.h"
#include "recordset.h"

namespace DictionaryCatalog {

namespace {

// The spaces on both sides belong to the separator: splitRowText searches for the whole string and
// skips its full length.
const QString kSeparator = QStringLiteral("   <=>   ");
const QString kHidden = QStringLiteral(" ");

QString code(long number)
{
    return LookupCodeText(number);
}

// "ForeignLanguage = ? AND MotherLanguage = ?", bound in that order.
QString pairCondition()
{
    return QStringLiteral("ForeignLanguage = ? AND MotherLanguage = ?");
}

QString text(Recordset& rows, const QString& field)
{
    return rows.value(field).toString();
}

// Short names come back trimmed, while the languages, the icon and the flag keep their stored
// spacing. Code that compares those or builds a path from them trims them itself.
Row rowOf(Recordset& rows)
{
    Row row;
    row.mother = text(rows, QStringLiteral("MotherLanguage"));
    row.foreign = text(rows, QStringLiteral("ForeignLanguage"));
    row.shortName = text(rows, code(75555)).trimmed();
    row.lastSelected = text(rows, code(94));
    row.icon = text(rows, code(37));
    row.countRecords = text(rows, QStringLiteral("CountRecords"));
    row.motherShort = text(rows, QStringLiteral("SkraceniNazivML")).trimmed();
    row.foreignShort = text(rows, QStringLiteral("SkraceniNazivFL")).trimmed();
    row.fontScriptML = text(rows, QStringLiteral("FontScriptML"));
    row.fontScriptFL = text(rows, QStringLiteral("FontScriptFL"));
    return row;
}

long countOf(Database& database, const QString& sql, const QVariantList& params)
{
    auto rows = database.openRecordset(sql, dbOpenSnapshot, 0, params);
    // A result without rows counts as 0, so callers can test the number alone.
    return rows->eof() ? 0 : rows->value(0).toLongLong();
}

} // namespace

DictionaryDescription descriptionOf(const Row& row)
{
    DictionaryDescription d;
    d.shortName = row.shortName.trimmed();
    d.motherLanguage = row.mother.trimmed();
    d.foreignLanguage = row.foreign.trimmed();
    d.motherShort = row.motherShort.trimmed();
    d.foreignShort = row.foreignShort.trimmed();
    d.fontScriptML = row.fontScriptML.trimmed();
    d.fontScriptFL = row.fontScriptFL.trimmed();
    d.icon = row.icon.trimmed();
    return d;
}

QString rowText(const QString& mother, const QString& foreign)
{
    return QString(15, QLatin1Char(' ')) + mother.trimmed() + kSeparator + foreign.trimmed();
}

Pair splitRowText(const QString& text)
{
    // Trimming removes the 15 leading spaces of rowText. "Bosnian   <=>   German" has its
    // separator at 7, so the mother language is left(7) and the foreign one starts at 7 + 9 = 16.
    // Text without a separator comes back whole as the mother language.
    const QString trimmed = text.trimmed();
    const int at = trimmed.indexOf(kSeparator);
    if (at < 0)
        return {trimmed, QString()};
    return {trimmed.left(at), trimmed.mid(at + kSeparator.size())};
}

QVector<Row> listed(Database& database)
{
    // D1, then D2.
    const QString where = QLatin1Char(' ') + code(751) + QLatin1Char(' ') + code(37) + QStringLiteral(" <> ' '");
    QVector<Row> result;
    if (countOf(database, code(2) + QLatin1Char(' ') + code(8542) + where + QLatin1Char(';'), {}) <= 0)
        return result;
    auto rows = database.openRecordset(code(479) + where + QStringLiteral(" ORDER BY MotherLanguage Asc, ForeignLanguage Asc;"));
    for (; !rows->eof(); rows->moveNext())
        result.append(rowOf(*rows));
    return result;
}

// Pair holds the mother language first, but the condition asks for the foreign one first, hence
// the order of the bound values. Swapped, they would look for the opposite pair.
std::optional<Row> find(Database& database, const Pair& pair)
{
    // D3.
    auto rows = database.openRecordset(code(479) + QLatin1Char(' ') + code(751) + QLatin1Char(' ') + pairCondition() +
                                           QStringLiteral(" AND ") + code(37) + QStringLiteral(" <> ?"),
                                       dbOpenDynaset, 0, {pair.foreign, pair.mother, kHidden});
    if (rows->eof())
        return std::nullopt;
    return rowOf(*rows);
}

void markInUse(Database& database, const Pair& pair)
{
    // D4 and D5: the first six characters of the update head are "UPDATE".
    const QString head = code(200).left(6) + QLatin1Char(' ') + code(8542) + QStringLiteral(" SET ") + code(94) +
                         QStringLiteral(" = ?");
    // This statement has no condition and writes the same value to every row. It has to run before
    // the next one, or it would overwrite the flag just given to the pair.
    database.execute(head, dbFailOnError, {code(32177)});
    database.execute(head + QLatin1Char(' ') + code(751) + QLatin1Char(' ') + pairCondition(), dbFailOnError,
                     {code(478), pair.foreign, pair.mother});
}

Deletion remove(Database& database, const Pair& pair)
{
    Deletion deletion;
    // D6: the row is hidden before anything else, so that a failure on the way leaves it unlisted.
    auto rows = database.openRecordset(code(207) + QStringLiteral(" ? AND ForeignLanguage = ?"), dbOpenDynaset, 0,
                                       {pair.mother, pair.foreign});
    if (rows->eof())
        return deletion;
    // The short name and the flag are read while the row still exists: the steps below and the
    // caller need them after it is gone.
    deletion.shortName = text(*rows, code(75555)).trimmed();
    deletion.wasInUse = text(*rows, code(94)).trimmed() == code(478);
    rows->edit();
    rows->setValue(code(37), kHidden);
    rows->update();
    rows->close();

    if (deletion.wasInUse) {
        // D7 and D8: the first other dictionary becomes the one in use.
        const QString others = QLatin1Char(' ') + code(751) + QLatin1Char(' ') + code(75555) + QStringLiteral(" <> ?");
        if (countOf(database, code(2) + QLatin1Char(' ') + code(8542) + others, {deletion.shortName}) > 0) {
            auto next = database.openRecordset(code(479) + others, dbOpenDynaset, 0, {deletion.shortName});
            next->edit();
            next->setValue(code(94), code(478));
            next->update();
            deletion.nowInUse = rowOf(*next);
        }
    }
    // D9.
    database.execute(QStringLiteral("DELETE * FROM ") + code(44444) + QLatin1Char(' ') + code(751) + QLatin1Char(' ') +
                         code(75555) + QStringLiteral(" = ?"),
                     dbFailOnError, {deletion.shortName});
    DBEngine::instance().idle(dbRefreshCache);
    return deletion;
}

bool isPlainName(const QString& shortName)
{
    // The short name becomes part of a path whose file may be removed, so nothing that leads to
    // another folder passes: "Dict_a" is accepted, while "../a", ".." and a blank name are not.
    const QString name = shortName.trimmed();
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

} // namespace DictionaryCatalog
