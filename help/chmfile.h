#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

struct chmFile;

// One entry of a compiled help file's table of contents or index: its text, the topic it opens
// (a path inside the file, perhaps with "#anchor") and its place in the tree.
struct HelpSitemapEntry
{
    QString name;
    QString local;
    int parent = -1; // index of the parent entry, -1 at the top level
    int depth = 0;
};

// Where a help path points: "English.chm::/ApplicationSettings.htm#General" is the file, the topic
// "/ApplicationSettings.htm" and the anchor "General". A path without "::" names only the file.
struct HelpLocation
{
    QString file;
    QString topic;
    QString anchor;
};
HelpLocation splitHelpPath(const QString& path);

// The entries of an HTML Help sitemap (.hhc contents or .hhk index) in document order; children
// follow their parent. Text is read as UTF-8 unless the sitemap says otherwise.
QList<HelpSitemapEntry> parseHelpSitemap(const QByteArray& sitemap);

// A compiled HTML help file, read through chmlib.
class ChmFile
{
public:
    ChmFile() = default;
    ~ChmFile();
    ChmFile(const ChmFile&) = delete;
    ChmFile& operator=(const ChmFile&) = delete;

    // False when the file is missing or is no compiled help file.
    bool open(const QString& path);
    void close();
    bool isOpen() const { return m_handle != nullptr; }
    QString path() const { return m_path; }

    // Whether the file holds a topic or picture; names compare without regard to letter case.
    bool contains(const QString& name) const;
    // Its content, or an empty array when the file does not hold it.
    QByteArray read(const QString& name) const;

    // What the file's system record names: contents and index sitemaps, default topic, title.
    QString contentsFile() const { return m_contentsFile; }
    QString indexFile() const { return m_indexFile; }
    QString defaultTopic() const { return m_defaultTopic; }
    QString title() const { return m_title; }

    QList<HelpSitemapEntry> contents() const;
    QList<HelpSitemapEntry> index() const;

    // Every name the file holds, for finding the sitemaps when the system record is silent.
    QStringList names() const;

private:
    void readSystemRecord();

    chmFile* m_handle = nullptr;
    QString m_path;
    QString m_contentsFile;
    QString m_indexFile;
    QString m_defaultTopic;
    QString m_title;
};

// A topic name as the file stores it: one leading "/", no anchor.
QString normalizedTopicName(const QString& name);
