/*
 * Lists the dictionary entries that match the text selected in an input box and puts the chosen
 * one in its place. The constructor takes a copy of the selection and starts a one-shot timer;
 * Timer1_Timer runs search() under attempt(), and either the list model fills the grid or a notice
 * covers it. Entries may go on arriving while the list is shown, and the model's completed signal
 * then sets the count. Choosing accepts the dialog, a click elsewhere rejects it, and both go
 * through done(), which releases the list's read of the dictionary.
 */
#include "frmAutoComplete.h"

#include "appglobals.h"
#include "autocompletelist.h"
#include "autocompletesearch.h"
#include "databaseconnection.h"
#include "databasefailure.h"
#include "dbengine.h"
#include "errorlog.h"
#include "failure.h"
#include "failurepolicy.h"
#include "messagebox.h"
#include "settings.h"
#include "sharedvalues.h"
#include "twips.h"
#include "windowopeners.h"
#include "windowparts.h"

#include <QApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>

namespace {
constexpr int kWidthTwips = 4200;
constexpr int kHeightTwips = 5400;

// The wait pointer for as long as the search runs, whatever way it ends.
class WaitPointer
{
public:
    WaitPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitPointer() { QApplication::restoreOverrideCursor(); }
    // A copy would restore the pointer a second time.
    WaitPointer(const WaitPointer&) = delete;
    WaitPointer& operator=(const WaitPointer&) = delete;
};

// Finds the owner by object name among the top-level windows, so nothing here depends on its
// class; null when it is not open.
QWidget* quickDictionary()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmMiniDictionary"))
            return w;
    return nullptr;
}
} // namespace

frmAutoComplete::frmAutoComplete(QPlainTextEdit* txtPrebac, const QString& directionCaption, QWidget* parent)
    : QDialog(parent), m_txtPrebac(txtPrebac), m_directionCaption(directionCaption)
{
    setObjectName(QStringLiteral("frmAutoComplete"));
    setWindowTitle(tr("Autocomplete word."));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setFixedSize(twipsToPixels(kWidthTwips), twipsToPixels(kHeightTwips));

    m_model = new AutoCompleteList();
    m_grid = createGrid(this, m_model);
    connect(m_model, &AutoCompleteList::completed, this, &frmAutoComplete::showCount);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    connect(m_grid, &QTableView::clicked, this, &frmAutoComplete::DBGrid1_Click);

    m_label2 = new QLabel(tr("Founded words:"), this);
    m_label2->setObjectName(QStringLiteral("Label2"));
    m_lblCount = new QLabel(QStringLiteral("0"), this);
    m_lblCount->setObjectName(QStringLiteral("lblCount"));

    m_text1 = new QTextEdit(this);
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text1->setReadOnly(true);
    QFont big = m_text1->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    m_text1->setFont(big);
    m_text1->setPlainText(tr("          \nNot found \nrecord for \nautocomplete \noperation.\n"));
    QTextCursor all(m_text1->document());
    all.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    all.mergeBlockFormat(centred);
    m_text1->hide();

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_grid, 0, 0, 1, 2);
    layout->addWidget(m_text1, 0, 0, 1, 2); // lies over the grid when shown
    layout->addWidget(m_label2, 1, 0, Qt::AlignRight);
    layout->addWidget(m_lblCount, 1, 1, Qt::AlignLeft);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);

    // Presses on a read-only text edit arrive at its viewport, so the filter goes there and not on
    // m_text1 itself.
    for (QWidget* w : {static_cast<QWidget*>(m_label2), static_cast<QWidget*>(m_lblCount), m_text1->viewport()})
        w->installEventFilter(this);
    m_grid->installEventFilter(this);

    // Taken once here; the search uses this copy even if the box's selection changes before the
    // timer fires.
    m_selectedText = selectedTextOf(m_txtPrebac);
    m_searchText = m_selectedText.toLower();

    m_timer1 = startOneShotTimer(this, QStringLiteral("Timer1"), 400, [this] { Timer1_Timer(); });
}

frmAutoComplete::~frmAutoComplete()
{
    releaseResult();
}

QString frmAutoComplete::selectedTextOf(const QPlainTextEdit* box)
{
    if (!box)
        return QString();
    QString text = box->textCursor().selectedText();
    // Qt separates the lines of a selection with U+2029, not with a line feed.
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

// Chooses the searched side from the settings, runs the search and sorts its failures: no record
// shows the notice, an invalid call only the caption, and the rest are logged and shown.
void frmAutoComplete::Timer1_Timer()
{
    m_timer1->stop();
    const bool motherSide = GetSetting(kSectionMain, QStringLiteral("JezikZaPrikaz"), kAbsent).trimmed() == kMotherLanguageSide;
    const QString language = GetSetting(kSectionMain, motherSide ? QStringLiteral("LastUsedMotherLanguage")
                                                                 : QStringLiteral("LastUsedForeignLanguage"),
                                        kAbsent);
    m_caption = tr("%1 Words").arg(language == kAbsent ? QString() : language);
    std::optional<Failure> failure;
    {
        // The block ends before a failure is handled, so the normal pointer is back when a message
        // box waits for the user.
        WaitPointer wait;
        failure = attempt([&] { search(motherSide); });
    }
    if (!failure)
        return;
    switch (failure->number()) {
    case FailureCode::NoCurrentRecord: // nothing found
        showCaption();
        m_text1->show();
        m_text1->raise();
        break;
    case FailureCode::InvalidProcedureCall:
        showCaption();
        break;
    default:
        WriteErrorLog(objectName() + (motherSide ? QStringLiteral(" AutoCompleteBosnian") : QStringLiteral(" AutocompleteEnglish")),
                      *failure);
        MsgBox(tr("Error number : %1 = Error description : %2").arg(failure->number()).arg(failure->description()),
               vbOKOnly, globals().applicationTitle, this);
        break;
    }
}

// Starts the model's read and does not wait for every entry. A missing dictionary and an empty
// result leave as thrown failures, which Timer1_Timer sorts.
void frmAutoComplete::search(bool motherSide)
{
    const QString pattern = AutoCompleteSearch::pattern(m_searchText, m_directionCaption);
    m_grid->setProperty("charset", quickDictionaryValues().inputCharset);
    m_grid->viewport()->update();
    const auto dictionary = dictionaryDatabase();
    if (!dictionary)
        throw objectVariableNotSet();
    const QString table = quickDictionaryValues().tableName;
    // The first screenful is read now; the rest follows while the list is shown, and the count
    // when every entry is in.
    m_lblCount->clear();
    showCaption();
    m_model->start(dictionary, table, !motherSide, pattern, motherSide ? nullptr : &m_searchText);
    DBEngine::instance().idle();
    // No entries yet proves nothing while the read goes on; only a complete and empty list counts
    // as not found.
    if (m_model->complete() && m_model->count() == 0)
        throw jetFailure(JetCode::NoCurrentRecord);
}

void frmAutoComplete::showCount()
{
    m_lblCount->setText(QString::number(m_model->count()));
}

void frmAutoComplete::showCaption()
{
    m_model->setCaption(m_caption);
    m_grid->setProperty("caption", m_caption);
}

// An invalid index or a blank entry still closes the list but leaves the input box alone.
// Otherwise insertText replaces the selection the cursor holds; the QPointer test covers a box
// that was destroyed meanwhile.
void frmAutoComplete::DBGrid1_Click(const QModelIndex& index)
{
    QString chosen;
    if (index.isValid())
        chosen = m_model->entry(index.row()).trimmed();
    if (!chosen.isEmpty() && m_txtPrebac) {
        QTextCursor cursor = m_txtPrebac->textCursor();
        cursor.insertText(chosen);
        m_txtPrebac->setTextCursor(cursor);
    }
    accept();
}

void frmAutoComplete::mousePressEvent(QMouseEvent* event)
{
    QDialog::mousePressEvent(event);
    reject();
}

// Enter is taken from the grid before the view or the dialog handles it. Mouse presses on the
// labels and the notice close the list, as presses on the bare dialog do in mousePressEvent;
// presses on the grid are left to its clicked signal.
bool frmAutoComplete::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid) {
        // Enter chooses the word the arrows went to, as a click does.
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_grid->currentIndex().isValid()) {
                DBGrid1_Click(m_grid->currentIndex());
                return true;
            }
        }
        return QDialog::eventFilter(watched, event);
    }
    if (event->type() == QEvent::MouseButtonPress) {
        reject();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmAutoComplete::done(int result)
{
    m_timer1->stop();
    releaseResult();
    QDialog::done(result);
}

// Runs from done() and once more from the destructor, so it may meet a list that is already
// cleared.
void frmAutoComplete::releaseResult()
{
    // Closing lets go of the list and its read of the dictionary whatever state they are in.
    ignoreFailure([&] {
        m_model->clear();
        DBEngine::instance().idle();
    });
}

void frmAutoComplete::registerOpener()
{
    // Shows nothing and returns false when the Quick Dictionary, its input box or its direction
    // button is not found, or when the selection is under three characters: ab is refused, abc
    // opens the list.
    setWindowOpener(QStringLiteral("frmAutoComplete"), [](const QStringList&) {
        QWidget* owner = quickDictionary();
        auto* box = owner ? owner->findChild<QPlainTextEdit*>(QStringLiteral("txtPrebac")) : nullptr;
        auto* direction = owner ? owner->findChild<QPushButton*>(QStringLiteral("cmdDirection")) : nullptr;
        if (!box || !direction)
            return false;
        // A text this short would list a great part of the dictionary; the list does not open for it.
        if (selectedTextOf(box).size() < kShortestSelection)
            return false;
        frmAutoComplete list(box, direction->text(), owner);
        list.exec();
        return true;
    });
}
