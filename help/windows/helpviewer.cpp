/*
 * Shows compiled help in a single window that is reused while it stays open. The two entry points
 * at the top build a help path and hand it to openViewer(), which tests the file before it touches
 * any window. openPath() then loads the file and both lists, and showTopic() turns a name into a
 * "chm:" address for the browser pane. The pane fetches that address through loadResource(), which
 * reads from the same ChmFile the viewer opened. When the address changes, by link, list or
 * history, the tree selection follows.
 */
#include "helpviewer.h"

#include "failurepolicy.h"
#include "messagebox.h"
#include "twipsgeometry.h"
#include "webopener.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QSplitter>
#include <QStyle>
#include <QDialog>
#include <QScreen>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace {
// The scheme of topics inside the open help file; links between topics resolve against it.
const QString kScheme = QStringLiteral("chm");
// Tree items keep a complete "chm:" address under this role, while index items keep the sitemap's
// own text; each click handler relies on its own form.
constexpr int kLocalRole = Qt::UserRole;

QPointer<HelpViewer>& viewerPointer()
{
    // The pointer turns null by itself when the window is deleted, so closing the viewer needs no
    // reset here and the next request builds a new one.
    static QPointer<HelpViewer> viewer;
    return viewer;
}

// A modal dialog blocks every other window, so help asked for from one would stay behind it and
// take no clicks until it closed: the viewer becomes a window of that dialog while it runs, and a
// window of its own again when the dialog is done.
void belongToModalDialog(HelpViewer* viewer)
{
    QWidget* modal = QApplication::activeModalWidget();
    // A viewer that already belongs to this dialog is left alone, which also keeps the finished
    // signal from being connected twice.
    if (!modal || modal == viewer || viewer->parentWidget() == modal)
        return;
    // setParent() hides a window and may move it, so the geometry is taken before and put back
    // after.
    const QRect place = viewer->geometry();
    viewer->setParent(modal, Qt::Window);
    viewer->setGeometry(place);
    if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        // The viewer is the connection's context object, so closing it before the dialog drops the
        // connection. Visibility has to be read before setParent(), which hides the window. Taking
        // the viewer out of the dialog also keeps it from being deleted as the dialog's child.
        QObject::connect(dialog, &QDialog::finished, viewer, [viewer] {
            const bool shown = viewer->isVisible();
            const QRect place = viewer->geometry();
            viewer->setParent(nullptr, Qt::Window);
            viewer->setGeometry(place);
            if (shown)
                viewer->show();
        });
    }
}

QString openViewer(QWidget* owner, const QString& helpPath)
{
    const HelpLocation where = splitHelpPath(helpPath);
    if (where.file.isEmpty() || !QFileInfo(where.file).isFile())
        return QStringLiteral("BAD");
    // The file is tried in an object of its own because openPath() empties the browser before it
    // opens anything: an unusable file is turned down while the viewer still shows its present
    // page, or before a viewer exists.
    ChmFile probe;
    if (!probe.open(where.file))
        return QStringLiteral("BAD");
    probe.close();

    HelpViewer* viewer = HelpViewer::instance();
    if (!viewer) {
        viewer = new HelpViewer;
        viewerPointer() = viewer;
        // Only a new viewer is placed, 40 pixels right of and below the owner's corner; one
        // already open stays where the user put it.
        if (owner) {
            const QRect area = owner->window()->frameGeometry();
            viewer->move(area.topLeft() + QPoint(40, 40));
        }
    }
    if (!viewer->openPath(helpPath))
        return QStringLiteral("BAD");
    // This comes before show() because changing the parent hides the window.
    belongToModalDialog(viewer);
    viewer->show();
    keepOnScreen(viewer, owner);
    viewer->raise();
    viewer->activateWindow();
    return QStringLiteral("OK");
}
} // namespace

QString ShowHelpContents(QWidget* owner, const QString& helpFile)
{
    return openViewer(owner, helpFile);
}

QString ShowHelpTopic(QWidget* owner, const QString& helpFile, const QString& topic)
{
    if (helpFile.isEmpty())
        return QStringLiteral("BAD");
    // "English.chm" and "Morvala.htm#General" become "English.chm::/Morvala.htm#General".
    return openViewer(owner, helpFile + QStringLiteral("::/") + topic);
}

// The pane holds a reference, so it reads from whichever file the viewer opens next without being
// told.
HelpBrowser::HelpBrowser(const ChmFile& file, QWidget* parent) : QTextBrowser(parent), m_file(file) {}

// QTextBrowser calls this for the page and for each picture in it. Only the address's path is
// looked up, so "chm:/Morvala.htm#General" reads "/Morvala.htm". An address with another scheme,
// or a name the file lacks, gives an empty value.
QVariant HelpBrowser::loadResource(int type, const QUrl& name)
{
    if (name.scheme() != kScheme)
        return QVariant();
    const QByteArray data = m_file.read(name.path());
    if (data.isEmpty())
        return QVariant();
    if (type == QTextDocument::ImageResource)
        return QImage::fromData(data);
    // Our topics are UTF-8; setHtml() would honour another charset named in the page too, but the
    // resource path needs text.
    return QString::fromUtf8(data);
}

HelpViewer::HelpViewer(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpViewer"));
    // Closing deletes the object, so a viewer must be created with new and callers should reach it
    // through instance() instead of keeping a pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(860, 600);

    auto* buttons = new QHBoxLayout;
    auto button = [&](const char* name, QStyle::StandardPixmap picture, const QString& tip) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setIcon(style()->standardIcon(picture));
        b->setToolTip(tip);
        b->setAutoRaise(true);
        buttons->addWidget(b);
        return b;
    };
    m_back = button("cmdBack", QStyle::SP_ArrowBack, tr("Back"));
    m_forward = button("cmdForward", QStyle::SP_ArrowForward, tr("Forward"));
    m_home = button("cmdHome", QStyle::SP_DirHomeIcon, tr("Home"));
    buttons->addStretch();

    m_contents = new QTreeWidget;
    m_contents->setObjectName(QStringLiteral("treeContents"));
    m_contents->setHeaderHidden(true);
    m_contents->setColumnCount(1);

    auto* indexPage = new QWidget;
    auto* indexLayout = new QVBoxLayout(indexPage);
    indexLayout->setContentsMargins(0, 0, 0, 0);
    m_indexFind = new QLineEdit;
    m_indexFind->setObjectName(QStringLiteral("txtIndexFind"));
    m_indexFind->setClearButtonEnabled(true);
    m_index = new QListWidget;
    m_index->setObjectName(QStringLiteral("lstIndex"));
    indexLayout->addWidget(m_indexFind);
    indexLayout->addWidget(m_index);

    m_tabs = new QTabWidget;
    m_tabs->setObjectName(QStringLiteral("tabNavigation"));
    m_tabs->addTab(m_contents, tr("Contents"));
    m_tabs->addTab(indexPage, tr("Index"));

    m_browser = new HelpBrowser(m_file);
    m_browser->setObjectName(QStringLiteral("txtTopic"));
    // With its own link handling off, the browser only reports a click, and onLinkClicked()
    // decides between a topic and an outside address.
    m_browser->setOpenLinks(false);

    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->setObjectName(QStringLiteral("splitter"));
    splitter->addWidget(m_tabs);
    splitter->addWidget(m_browser);
    splitter->setStretchFactor(1, 3);
    // The two widths add up to the 860 pixels the window starts with.
    splitter->setSizes({240, 620});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(buttons);
    layout->addWidget(splitter);

    connect(m_back, &QToolButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QToolButton::clicked, m_browser, &QTextBrowser::forward);
    connect(m_home, &QToolButton::clicked, this, [this] { showTopic(m_file.defaultTopic()); });
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QToolButton::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QToolButton::setEnabled);
    connect(m_browser, &QTextBrowser::anchorClicked, this, &HelpViewer::onLinkClicked);
    connect(m_browser, &QTextBrowser::sourceChanged, this, &HelpViewer::onSourceChanged);
    // A heading without a page carries no address, so clicking it leaves the topic as it is.
    connect(m_contents, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        const QUrl local(item->data(0, kLocalRole).toString());
        if (!local.isEmpty())
            showTopic(local.path(), local.fragment());
    });
    // Activation, such as the Enter key, is passed on as a click so that both run the handler
    // above.
    connect(m_contents, &QTreeWidget::itemActivated, m_contents, &QTreeWidget::itemClicked);
    connect(m_index, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        const QString local = item->data(kLocalRole).toString();
        // "Morvala.htm#General" is split into "Morvala.htm" and "General". Without a "#" the whole
        // text is the topic and the anchor is empty.
        const int hash = local.indexOf(QLatin1Char('#'));
        showTopic(local.left(hash < 0 ? local.size() : hash), hash < 0 ? QString() : local.mid(hash + 1));
    });
    connect(m_index, &QListWidget::itemClicked, m_index, &QListWidget::itemActivated);
    connect(m_indexFind, &QLineEdit::textChanged, this, &HelpViewer::filterIndex);
    // The browser reports history only when it changes, so both buttons have to start out
    // disabled.
    m_back->setEnabled(false);
    m_forward->setEnabled(false);
}

HelpViewer::~HelpViewer() = default;

HelpViewer* HelpViewer::instance()
{
    return viewerPointer().data();
}

// The anchor must be passed separately because normalizedTopicName() removes it from the name:
// "Morvala.htm" with "General" gives "chm:/Morvala.htm#General".
QUrl HelpViewer::topicUrl(const QString& topic, const QString& anchor)
{
    QUrl url;
    url.setScheme(kScheme);
    url.setPath(normalizedTopicName(topic));
    if (!anchor.isEmpty())
        url.setFragment(anchor);
    return url;
}

bool HelpViewer::openPath(const QString& helpPath)
{
    const HelpLocation where = splitHelpPath(helpPath);
    // QFileInfo compares the files themselves, so another spelling of the same path keeps the
    // lists and the history.
    const bool sameFile = m_file.isOpen() && QFileInfo(m_file.path()) == QFileInfo(where.file);
    if (!sameFile) {
        // Topic addresses do not name their help file, so a Back step to a page of the previous
        // file would be looked up in the new one. The history therefore goes before the file is
        // changed.
        m_browser->clear();
        m_browser->clearHistory();
        if (!m_file.open(where.file))
            return false;
        setWindowTitle(m_file.title().isEmpty() ? QFileInfo(where.file).completeBaseName() : m_file.title());
        fillContents();
        fillIndex();
    }
    if (where.topic.isEmpty()) {
        // The contents view: the table of contents in front, the first page beside it.
        m_tabs->setCurrentWidget(m_contents);
        // When this file is already open on a page, asking for the contents only brings the tab
        // forward and keeps the page.
        if (!sameFile || m_browser->source().isEmpty())
            showTopic(m_file.defaultTopic());
    } else {
        showTopic(where.topic, where.anchor);
    }
    return true;
}

// Each request for a page, whether from a list, a link, Home or a help path, comes through here,
// so a missing topic ends in the same notice. An empty name, such as a default topic the file does
// not give, gets the notice too.
void HelpViewer::showTopic(const QString& topic, const QString& anchor)
{
    if (!topic.isEmpty() && m_file.contains(topic)) {
        const QUrl url = topicUrl(topic, anchor);
        // Setting the address already shown need not load the page again, so it is read anew
        // first.
        if (url == m_browser->source())
            m_browser->reload();
        m_browser->setSource(url);
        // The user may have scrolled away while the address stayed the same; this brings the
        // anchor back into view.
        if (!anchor.isEmpty())
            m_browser->scrollToAnchor(anchor);
        return;
    }
    // The title and topic go into HTML, so they are escaped to keep a "<" from being read as
    // markup. Filling both places in one arg() call leaves a "%2" inside the title untouched.
    m_browser->setHtml(QStringLiteral("<h3>%1</h3><p>%2</p>")
                           .arg(m_file.title().toHtmlEscaped(),
                                tr("This help file has no page \"%1\".").arg(topic.toHtmlEscaped())));
}

QString HelpViewer::currentTopic() const
{
    const QUrl source = m_browser->source();
    return source.scheme() == kScheme ? source.path() : QString();
}

QString HelpViewer::currentAnchor() const
{
    return m_browser->source().fragment();
}

void HelpViewer::fillContents()
{
    m_contents->clear();
    const QList<HelpSitemapEntry> entries = m_file.contents();
    QList<QTreeWidgetItem*> items;
    for (const HelpSitemapEntry& e : entries) {
        // items grows in step with entries, so a parent's index finds its tree item, and this
        // works because parents come first. Entry 0 with parent -1 goes to the top level; entry 1
        // with parent 0 goes below it. An index outside the items made so far also means the top
        // level.
        QTreeWidgetItem* parent = e.parent >= 0 && e.parent < items.size() ? items.at(e.parent) : nullptr;
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_contents);
        item->setText(0, e.name);
        // topicUrl() drops the anchor from the name, so it is taken out of the entry and passed on
        // its own.
        if (!e.local.isEmpty())
            item->setData(0, kLocalRole, topicUrl(e.local, QUrl(e.local).fragment()).toString());
        items << item;
    }
    m_contents->expandAll();
}

void HelpViewer::fillIndex()
{
    m_index->clear();
    // Clearing the box can run filterIndex(), which finds the list already empty and does nothing.
    m_indexFind->clear();
    for (const HelpSitemapEntry& e : m_file.index()) {
        // Entries below the top level get the same four spaces whatever their depth; filterIndex()
        // trims them before it compares.
        auto* item = new QListWidgetItem(e.depth > 0 ? QStringLiteral("    ") + e.name : e.name, m_index);
        item->setData(kLocalRole, e.local);
    }
}

void HelpViewer::filterIndex(const QString& text)
{
    // Typing in the index box jumps to the first keyword that begins with the text.
    const QString wanted = text.trimmed();
    // Empty text matches the first row, so clearing the box returns to the top; text without a
    // match leaves the selection alone. Making a row current does not activate it, so typing never
    // opens a page.
    for (int i = 0; i < m_index->count(); ++i) {
        if (m_index->item(i)->text().trimmed().startsWith(wanted, Qt::CaseInsensitive)) {
            m_index->setCurrentRow(i);
            m_index->scrollToItem(m_index->item(i), QAbstractItemView::PositionAtTop);
            return;
        }
    }
}

void HelpViewer::onLinkClicked(const QUrl& url)
{
    // A link of "#General" on "chm:/Morvala.htm" resolves to "chm:/Morvala.htm#General" and stays
    // in the viewer.
    const QUrl target = url.isRelative() ? m_browser->source().resolved(url) : url;
    if (target.scheme() == kScheme) {
        showTopic(target.path(), target.fragment());
        return;
    }
    // Addresses outside the help file belong to the desktop's browser. This runs from a click, so
    // a failure must end here: logged, and told once for this click.
    if (logAndLeave(QStringLiteral("HelpViewer onLinkClicked"), [&] { openWebAddress(target); }) != 0)
        MsgBox(tr("No web browser could open the address %1").arg(target.toString()), vbExclamation);
}

void HelpViewer::onSourceChanged(const QUrl& url)
{
    selectContentsEntry(url.path());
}

void HelpViewer::selectContentsEntry(const QString& topic)
{
    // Anchors are ignored, so of several entries for one page the first in tree order is selected.
    // setCurrentItem() sends no click, so this cannot lead back into showTopic(). A page without
    // an entry leaves the selection unchanged.
    for (QTreeWidgetItemIterator it(m_contents); *it; ++it) {
        if (QUrl((*it)->data(0, kLocalRole).toString()).path().compare(topic, Qt::CaseInsensitive) == 0) {
            m_contents->setCurrentItem(*it);
            return;
        }
    }
}
