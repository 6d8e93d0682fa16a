#pragma once

#include "chmfile.h"

#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

class QLineEdit;
class QListWidget;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

// Opens the help viewer on a compiled help file with its table of contents shown. "OK" when the
// viewer window shows the file; "BAD" (and nothing shown, no message) when there is no usable file.
QString ShowHelpContents(QWidget* owner, const QString& helpFile);

// The same at a topic: the viewer opens helpFile + "::/" + topic, which may end in "#anchor".
QString ShowHelpTopic(QWidget* owner, const QString& helpFile, const QString& topic);

// The browser pane: reads topics and pictures from the open help file.
class HelpBrowser : public QTextBrowser
{
    Q_OBJECT
public:
    explicit HelpBrowser(const ChmFile& file, QWidget* parent = nullptr);
    QVariant loadResource(int type, const QUrl& name) override;

private:
    const ChmFile& m_file;
};

// The help viewer: the table of contents and the index beside the topic. One viewer serves the
// whole program; each call brings it forward on the file and topic asked for.
class HelpViewer : public QWidget
{
    Q_OBJECT
public:
    explicit HelpViewer(QWidget* parent = nullptr);
    ~HelpViewer() override;

    // The viewer while it is open, or nullptr.
    static HelpViewer* instance();

    // Opens a help path ("file", "file::/topic" or "file::/topic#anchor"); false when the file
    // cannot be read as compiled help.
    bool openPath(const QString& helpPath);

    QString helpFile() const { return m_file.path(); }
    // The topic shown, as a name inside the file ("/Morvala.htm"), and its anchor.
    QString currentTopic() const;
    QString currentAnchor() const;
    QTextBrowser* browser() const { return m_browser; }

    // Shows a topic of the open file; a topic the file lacks shows a short notice instead.
    void showTopic(const QString& topic, const QString& anchor = QString());

    static QUrl topicUrl(const QString& topic, const QString& anchor = QString());

private:
    void fillContents();
    void fillIndex();
    void filterIndex(const QString& text);
    void onLinkClicked(const QUrl& url);
    void onSourceChanged(const QUrl& url);
    void selectContentsEntry(const QString& topic);

    ChmFile m_file;
    QTabWidget* m_tabs = nullptr;
    QTreeWidget* m_contents = nullptr;
    QLineEdit* m_indexFind = nullptr;
    QListWidget* m_index = nullptr;
    HelpBrowser* m_browser = nullptr;
    QToolButton* m_back = nullptr;
    QToolButton* m_forward = nullptr;
    QToolButton* m_home = nullptr;
};
