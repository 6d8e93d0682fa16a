/*
 * Reads compiled help files through chmlib. ChmFile owns the handle: open() takes the sitemap
 * names, default topic and title from the system record and searches the file list for sitemaps
 * the record did not name. contents() and index() read those sitemaps and let parseHelpSitemap()
 * turn them into a flat list whose entries point to their parents by index. Topic names pass
 * through normalizedTopicName(), so different spellings of one topic reach the same object.
 * Without an open file the queries give empty results.
 */
#include "chmfile.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QtEndian>

#include <chm_lib.h>

// Splits a path such as "guide.chm::/intro.htm#top" into the file "guide.chm", the topic
// "/intro.htm" and the anchor "top". The "#" is looked for only behind the "::", so one in the
// file name stays there.
HelpLocation splitHelpPath(const QString& path)
{
    HelpLocation where;
    const int separator = path.indexOf(QLatin1String("::"));
    if (separator < 0) {
        where.file = path;
        return where;
    }
    where.file = path.left(separator);
    QString topic = path.mid(separator + 2);
    const int hash = topic.indexOf(QLatin1Char('#'));
    if (hash >= 0) {
        where.anchor = topic.mid(hash + 1);
        topic = topic.left(hash);
    }
    where.topic = normalizedTopicName(topic);
    // An empty topic is normalized to "/"; it is cleared again so that an empty topic means none
    // was given.
    if (where.topic == QLatin1String("/"))
        where.topic.clear();
    return where;
}

// Gives the form used for lookups: no anchor, forward slashes and exactly one slash in front.
// "\html\a.htm#x" becomes "/html/a.htm", and an empty name becomes "/".
QString normalizedTopicName(const QString& name)
{
    QString topic = name.trimmed();
    const int hash = topic.indexOf(QLatin1Char('#'));
    if (hash >= 0)
        topic = topic.left(hash);
    topic.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (topic.startsWith(QLatin1Char('/')))
        topic.remove(0, 1);
    return QLatin1Char('/') + topic;
}

namespace {
// Replaces entities in a single pass, so text that a replacement produces is not decoded again:
// "&amp;lt;" becomes "&lt;", not "<". An unknown name keeps its original text.
QString decodeEntities(QString text)
{
    static const QRegularExpression entity(QStringLiteral("&(#x[0-9a-fA-F]+|#[0-9]+|[a-zA-Z]+);"));
    QString out;
    int last = 0;
    auto it = entity.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += text.mid(last, m.capturedStart() - last);
        const QString name = m.captured(1);
        QString replacement = m.captured(0);
        if (name.startsWith(QLatin1String("#x")) || name.startsWith(QLatin1String("#X")))
            replacement = QString(QChar(char16_t(name.mid(2).toUInt(nullptr, 16))));
        else if (name.startsWith(QLatin1Char('#')))
            replacement = QString(QChar(char16_t(name.mid(1).toUInt())));
        else if (name == QLatin1String("amp"))
            replacement = QStringLiteral("&");
        else if (name == QLatin1String("lt"))
            replacement = QStringLiteral("<");
        else if (name == QLatin1String("gt"))
            replacement = QStringLiteral(">");
        else if (name == QLatin1String("quot"))
            replacement = QStringLiteral("\"");
        else if (name == QLatin1String("nbsp"))
            replacement = QStringLiteral(" ");
        out += replacement;
        last = m.capturedEnd();
    }
    out += text.mid(last);
    return out;
}

// Group 1 of the pattern is the value with its quotes; groups 2, 3 and 4 are the bare value in
// double quotes, in single quotes and without quotes.
QString attribute(const QString& tag, const QString& name)
{
    const QRegularExpression re(name + QStringLiteral("\\s*=\\s*(\"([^\"]*)\"|'([^']*)'|([^\\s>]+))"),
                                QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(tag);
    if (!m.hasMatch())
        return QString();
    for (int i = 2; i <= 4; ++i) {
        // A group that took no part in the match starts at -1. Testing the start rather than the
        // text lets an empty quoted value count as found.
        if (m.capturedStart(i) >= 0)
            return m.captured(i);
    }
    return QString();
}

QString decodeSitemap(const QByteArray& bytes)
{
    // Sitemaps written by hand or by other tools may carry a legacy code page; ours are UTF-8.
    static const QRegularExpression charset(QStringLiteral("charset\\s*=\\s*[\"']?([A-Za-z0-9_-]+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    // The declaration is plain ASCII, so Latin-1 is enough to find it before the real encoding is
    // known. An encoding the decoder does not support falls through to UTF-8.
    const QRegularExpressionMatch m = charset.match(QString::fromLatin1(bytes.left(2048)));
    if (m.hasMatch()) {
        QStringDecoder decoder(m.captured(1).toLatin1().constData());
        if (decoder.isValid())
            return decoder.decode(bytes);
    }
    return QString::fromUtf8(bytes);
}
} // namespace

// Walks the tags in order and keeps the nesting in parents and lastAtLevel. For a list with A, a
// nested list with B, then C, the entries are A (parent -1, depth 0), B (parent 0, depth 1) and C
// (parent -1, depth 0). A parent's index is always smaller than its child's, because an entry is
// added before the list below it opens.
QList<HelpSitemapEntry> parseHelpSitemap(const QByteArray& sitemap)
{
    const QString text = decodeSitemap(sitemap);
    static const QRegularExpression tagRe(QStringLiteral("<\\s*(/?)\\s*([A-Za-z]+)([^>]*)>"));

    QList<HelpSitemapEntry> entries;
    QList<int> parents;     // the parent of each open list
    int lastAtLevel = -1;   // the last entry added in the current list
    int listDepth = 0;
    bool inObject = false;
    HelpSitemapEntry current;

    auto it = tagRe.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const bool closing = !m.captured(1).isEmpty();
        const QString tag = m.captured(2).toLower();
        const QString attributes = m.captured(3);
        if (tag == QLatin1String("ul")) {
            if (!closing) {
                // The first list holds the top level; a nested one holds the children of the entry
                // just before it.
                parents << (listDepth == 0 ? -1 : lastAtLevel);
                ++listDepth;
                // No entry of the new list exists yet, so a list opened directly inside it gets
                // parent -1.
                lastAtLevel = -1;
            } else if (listDepth > 0) {
                --listDepth;
                // The value pushed when the list opened was the last entry of the outer list, so
                // taking it back restores that level. A second nested list right after the first
                // then belongs to the same entry.
                lastAtLevel = parents.takeLast();
            }
        } else if (tag == QLatin1String("object")) {
            if (!closing) {
                // Objects of another type do not describe entries; their parameters are skipped
                // because inObject stays false.
                inObject = attribute(attributes, QStringLiteral("type")).compare(QLatin1String("text/sitemap"), Qt::CaseInsensitive) == 0;
                current = HelpSitemapEntry();
            } else if (inObject) {
                inObject = false;
                // A dropped object leaves lastAtLevel alone, so a list that follows it goes to the
                // entry before it.
                if (listDepth == 0 || current.name.isEmpty())
                    continue;
                current.parent = parents.isEmpty() ? -1 : parents.last();
                current.depth = listDepth - 1;
                entries << current;
                lastAtLevel = entries.size() - 1;
            }
        } else if (tag == QLatin1String("param") && inObject) {
            const QString name = attribute(attributes, QStringLiteral("name"));
            const QString value = decodeEntities(attribute(attributes, QStringLiteral("value")));
            if (name.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0) {
                // An index entry may list several topics; the first name is the keyword.
                if (current.name.isEmpty())
                    current.name = value;
            } else if (name.compare(QLatin1String("Local"), Qt::CaseInsensitive) == 0) {
                // As with the name, the first topic wins when an entry lists several.
                if (current.local.isEmpty())
                    current.local = value;
            }
        }
    }
    return entries;
}

ChmFile::~ChmFile()
{
    close();
}

// Closes the file that was open before anything else, so after a failed open the object is empty
// and does not still show the old file.
bool ChmFile::open(const QString& path)
{
    close();
    if (path.isEmpty() || !QFile::exists(path))
        return false;
    m_handle = chm_open(QFile::encodeName(path).constData());
    if (!m_handle)
        return false;
    m_path = path;
    // This must come before the search below, which fills only the names the record left empty.
    readSystemRecord();
    // A file without a system record still has its sitemaps somewhere at the top.
    for (const QString& name : names()) {
        if (m_contentsFile.isEmpty() && name.endsWith(QLatin1String(".hhc"), Qt::CaseInsensitive))
            m_contentsFile = name;
        if (m_indexFile.isEmpty() && name.endsWith(QLatin1String(".hhk"), Qt::CaseInsensitive))
            m_indexFile = name;
    }
    return true;
}

void ChmFile::close()
{
    if (m_handle)
        chm_close(m_handle);
    // With the handle null, close() can run again without harm, as it does when open() or the
    // destructor follows an earlier close().
    m_handle = nullptr;
    m_path.clear();
    m_contentsFile.clear();
    m_indexFile.clear();
    m_defaultTopic.clear();
    m_title.clear();
}

bool ChmFile::contains(const QString& name) const
{
    if (!m_handle)
        return false;
    chmUnitInfo info;
    const QByteArray key = normalizedTopicName(name).toUtf8();
    return chm_resolve_object(m_handle, key.constData(), &info) == CHM_RESOLVE_SUCCESS;
}

QByteArray ChmFile::read(const QString& name) const
{
    if (!m_handle)
        return QByteArray();
    chmUnitInfo info;
    // Names that start with "#" are internal objects. normalizedTopicName() would cut them at the
    // "#" and leave only "/", so "#SYSTEM" is turned into "/#SYSTEM" here.
    const QByteArray key = name.startsWith(QLatin1Char('#')) ? ('/' + name.toUtf8()) : normalizedTopicName(name).toUtf8();
    if (chm_resolve_object(m_handle, key.constData(), &info) != CHM_RESOLVE_SUCCESS)
        return QByteArray();
    QByteArray content(static_cast<qsizetype>(info.length), Qt::Uninitialized);
    const LONGINT64 got = chm_retrieve_object(m_handle, &info, reinterpret_cast<unsigned char*>(content.data()), 0,
                                              static_cast<LONGINT64>(info.length));
    // The buffer starts uninitialized; cutting it to the bytes received keeps unread memory out of
    // the result. A failed read gives an empty array.
    content.resize(got > 0 ? static_cast<qsizetype>(got) : 0);
    return content;
}

void ChmFile::readSystemRecord()
{
    // "#SYSTEM": a version word, then records of (code, length, data). Code 0 names the contents
    // sitemap, 1 the index, 2 the default topic, 3 the title.
    const QByteArray system = read(QStringLiteral("#SYSTEM"));
    // Skips the version word. A missing record reads as an empty array, so the loop does not run
    // and the fields stay empty.
    qsizetype pos = 4;
    while (pos + 4 <= system.size()) {
        const quint16 code = qFromLittleEndian<quint16>(system.constData() + pos);
        const quint16 length = qFromLittleEndian<quint16>(system.constData() + pos + 2);
        pos += 4;
        // A record that claims more bytes than are left ends the walk; the values read before it
        // are kept.
        if (pos + length > system.size())
            break;
        QByteArray data = system.mid(pos, length);
        // Values can end in a zero byte within their length. A title record of length 6 at
        // position 4 has its data at 8; "Guide" and the zero byte fill it, the value is "Guide",
        // and the next record starts at 14.
        const int nul = data.indexOf('\0');
        if (nul >= 0)
            data.truncate(nul);
        const QString value = QString::fromUtf8(data);
        switch (code) {
        case 0: m_contentsFile = value; break;
        case 1: m_indexFile = value; break;
        case 2: m_defaultTopic = value; break;
        case 3: m_title = value; break;
        default: break;
        }
        pos += length;
    }
}

// Reads and parses the sitemap anew on each call; nothing is cached.
QList<HelpSitemapEntry> ChmFile::contents() const
{
    return m_contentsFile.isEmpty() ? QList<HelpSitemapEntry>() : parseHelpSitemap(read(m_contentsFile));
}

QList<HelpSitemapEntry> ChmFile::index() const
{
    return m_indexFile.isEmpty() ? QList<HelpSitemapEntry>() : parseHelpSitemap(read(m_indexFile));
}

namespace {
// Callback of chm_enumerate(); context is the QStringList of names(). It leaves out folders, which
// end in a slash, and internal objects, whose names begin with "/#" or "/$". The leading slash is
// removed, which read() and contains() put back when they normalize the name.
int collectName(chmFile*, chmUnitInfo* info, void* context)
{
    auto* names = static_cast<QStringList*>(context);
    const QString name = QString::fromUtf8(info->path);
    if (name.startsWith(QLatin1Char('/')) && !name.endsWith(QLatin1Char('/')) && !name.startsWith(QLatin1String("/#"))
        && !name.startsWith(QLatin1String("/$")))
        *names << name.mid(1);
    // Any other result would end the enumeration before all objects were seen.
    return CHM_ENUMERATOR_CONTINUE;
}
} // namespace

QStringList ChmFile::names() const
{
    QStringList result;
    if (m_handle)
        chm_enumerate(m_handle, CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_FILES, collectName, &result);
    return result;
}
