/*
 * Stores a new pair in the dictionary table in use, from a modal dialog. WordForAdding fills one
 * box with the proposed word and reads the rows held for it into the grid; the Add button then
 * checks the pair, writes it and selects it in the grid. Two record sets stay open: the word rows
 * from the dictionary database and the dictionary's own row from the application database. Closing
 * and destruction both end in unload(), which writes the pair count if a pair was stored.
 * WordForAdding has to run before exec(), since it sets the table name and the language side.
 */
#include "frmAddNewWord.h"

#include "appglobals.h"
#include "codetexttable.h"
#include "databaseconnection.h"
#include "databasefailure.h"
#include "dbengine.h"
#include "errorlog.h"
#include "failurepolicy.h"
#include "fontscript.h"
#include "helpviewer.h"
#include "messagebox.h"
#include "recordset.h"
#include "recordsetmodel.h"
#include "settings.h"
#include "sharedvalues.h"
#include "twips.h"
#include "windowopeners.h"
#include "windowparts.h"
#include "wordpairstore.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace {
constexpr int kWidthTwips = 6600;
constexpr int kHeightTwips = 5400;

// Gives an empty string for a setting that is not there, so the marker kAbsent does not reach a
// label or a column caption.
QString languageSetting(const QString& key)
{
    const QString name = GetSetting(kSectionMain, key, kAbsent);
    return name == kAbsent ? QString() : name;
}
} // namespace

frmAddNewWord::frmAddNewWord(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAddNewWord"));
    setWindowTitle(tr("Add new word."));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setFixedSize(twipsToPixels(kWidthTwips), twipsToPixels(kHeightTwips));

    m_label1 = new QLabel(tr("German word:"), this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_txtEnglishWord = new QLineEdit(this);
    m_txtEnglishWord->setObjectName(QStringLiteral("txtEnglishWord"));
    m_label2 = new QLabel(tr("Bosnian word:"), this);
    m_label2->setObjectName(QStringLiteral("Label2"));
    m_txtBosnianWord = new QLineEdit(this);
    m_txtBosnianWord->setObjectName(QStringLiteral("txtBosnianWord"));
    m_cmdAddNewWord = new QPushButton(tr("Add new word"), this);
    m_cmdAddNewWord->setObjectName(QStringLiteral("cmdAddNewWord"));
    m_cmdAddNewWord->setEnabled(false);
    // QDialog makes its buttons auto-default; with that off for each of the three, Enter in a word
    // box presses none of them.
    m_cmdAddNewWord->setAutoDefault(false);
    m_cmdCancel = new QPushButton(tr("Exit"), this);
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cmdCancel->setAutoDefault(false);
    m_cmdHelp = new QPushButton(tr("Help"), this);
    m_cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    m_cmdHelp->setAutoDefault(false);

    m_grid = createRecordsetGrid(this, m_model);

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_label1, 0, 0);
    layout->addWidget(m_txtEnglishWord, 0, 1);
    layout->addWidget(m_label2, 1, 0);
    layout->addWidget(m_txtBosnianWord, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_cmdAddNewWord);
    buttons->addStretch();
    buttons->addWidget(m_cmdHelp);
    buttons->addWidget(m_cmdCancel);
    layout->addLayout(buttons, 2, 0, 1, 2);
    layout->addWidget(m_grid, 3, 0, 1, 2);
    layout->setRowStretch(3, 1);

    connect(m_txtEnglishWord, &QLineEdit::textChanged, this,
            [this] { wordBoxChanged(m_txtEnglishWord, m_foreignText, m_foreignCaret); });
    connect(m_txtBosnianWord, &QLineEdit::textChanged, this,
            [this] { wordBoxChanged(m_txtBosnianWord, m_motherText, m_motherCaret); });
    connect(m_cmdAddNewWord, &QPushButton::clicked, this, &frmAddNewWord::cmdAddNewWord_Click);
    connect(m_cmdCancel, &QPushButton::clicked, this, [this] {
        hide();
        reject();
    });
    connect(m_cmdHelp, &QPushButton::clicked, this, &frmAddNewWord::cmdHelp_Click);

    m_timer1 = startOneShotTimer(this, QStringLiteral("Timer1"), 500, [this] { Timer1_Timer(); });
}

// After a normal close done() has unloaded already and m_unloaded makes this call return at once;
// it does the work only for a dialog destroyed without being closed.
frmAddNewWord::~frmAddNewWord()
{
    unload();
}

QString frmAddNewWord::tooLongText(const QString& word)
{
    return tr("\"%1\" has %2 characters; a word may have at most %3. Shorten it, then add it.")
        .arg(word)
        .arg(word.size())
        .arg(kMaxWordLength);
}

QLineEdit* frmAddNewWord::searchedBox() const
{
    return searchesForeign() ? m_txtEnglishWord : m_txtBosnianWord;
}

// Runs once, half a second after construction, and tags the boxes and the grid with the character
// sets chosen in the settings. The grid takes the one of the mother language. A changed dynamic
// property does not repaint a widget by itself, hence the update() calls.
void frmAddNewWord::Timer1_Timer()
{
    m_timer1->stop();
    const int mother = CharsetOfFontScript(settingOrDefault(QStringLiteral("FontScriptML"), QStringLiteral("CE")));
    const int foreign = CharsetOfFontScript(settingOrDefault(QStringLiteral("FontScriptFL"), QStringLiteral("CE")));
    m_txtBosnianWord->setProperty("charset", mother);
    m_txtEnglishWord->setProperty("charset", foreign);
    m_grid->setProperty("charset", mother);
    m_txtBosnianWord->update();
    m_txtEnglishWord->update();
    m_grid->viewport()->update();
}

// Prepares the dialog in steps that each run under attempt(), so a failure in one can be judged
// before the next starts. The labels are set even without the application database, but the rows
// and the dictionary row are then not opened.
void frmAddNewWord::WordForAdding(const QString& sTmpWord, int ojrJezik)
{
    m_foreignLanguage = languageSetting(QStringLiteral("LastUsedForeignLanguage"));
    m_motherLanguage = languageSetting(QStringLiteral("LastUsedMotherLanguage"));
    m_label1->setText(tr("%1 word:").arg(m_foreignLanguage));
    m_label2->setText(tr("%1 word:").arg(m_motherLanguage));
    m_word = sTmpWord.trimmed();
    if (globals().applicationDatabaseState != AppDatabaseState::Connected)
        return;
    m_table = quickDictionaryValues().tableName;

    const std::vector<std::function<void()>> steps = {
        [&] {
            // Set before the other steps, because searchedBox() and openWordRows() choose the
            // language side by it. A code other than 1 counts as the mother language.
            m_ojrJezik = ojrJezik == 1 ? 1 : 0;
            searchedBox()->setText(m_word);
        },
        [&] {
            openWordRows(m_word);
            populateWordRows();
        },
        [&] { m_dictionaryRow = WordPairStore::openDictionaryRow(openDatabaseOf(applicationDatabase()), m_table); },
        [&] {
            // A longer word is shown whole, never cut: the user shortens it, and Add says why.
            if (m_word.size() > kMaxWordLength)
                MsgBox(tooLongText(m_word), vbInformation, QString(), this);
        },
        [&] {
            // Rows already held for the word keep the button off here. It is also off after
            // dropProposedWord, as m_word is then empty; from there wordBoxChanged turns it on
            // when both boxes hold text.
            m_cmdAddNewWord->setEnabled(!(m_wordRows && m_wordRows->isOpen() && m_wordRows->recordCount() > 0));
            if (m_word.isEmpty())
                m_cmdAddNewWord->setEnabled(false);
        },
        [&] { applyGridLayout(); },
    };
    for (const auto& step : steps) {
        auto failure = attempt(step);
        if (!failure)
            continue;
        // A word the dictionary does not hold, or one no statement can take, is dropped and the
        // preparation goes on without it.
        if (failure->number() == FailureCode::NoCurrentRecord || failure->number() == JetCode::SyntaxInQuery) {
            // The inner attempt replaces the failure: if dropping the word fails too, that second
            // failure is the one logged and shown, and the remaining steps are not run.
            failure = attempt([&] { dropProposedWord(); });
            if (!failure)
                continue;
        }
        WriteErrorLog(objectName() + QStringLiteral(" Public Sub WordForAdding"), *failure);
        MsgBox(tr("Error description: %1\r\nError Number: %2").arg(failure->description(), QString::number(failure->number())),
               vbOKOnly, kProductName, this);
        return;
    }
}

// Replaces the rows behind the grid. A failure to close the old set is ignored, as that set is
// given up anyway.
void frmAddNewWord::openWordRows(const QString& word)
{
    if (m_wordRows)
        ignoreFailure([&] { m_wordRows->close(); });
    m_wordRows = WordPairStore::openWordRows(openDatabaseOf(dictionaryDatabase()), m_table, searchesForeign(), word);
    DBEngine::instance().idle();
    m_model->setRecordset(m_wordRows);
    DBEngine::instance().idle();
}

void frmAddNewWord::populateWordRows()
{
    m_wordRows->moveLast(); // no current row when the word has none: 3021
    m_wordRows->moveFirst();
    m_model->refresh();
}

// Leaves an empty word, an empty box and the rows of an empty word. populateWordRows() is not
// called, since moveLast() on a set without rows would raise the same failure again.
void frmAddNewWord::dropProposedWord()
{
    m_word.clear();
    searchedBox()->clear();
    openWordRows(QString());
}

// Column 0 is the mother language and column 1 the foreign one. The widths are kept in twips under
// the same keys as those of the Master Dictionary's grid, with 2200 as the fallback.
void frmAddNewWord::applyGridLayout()
{
    const int width1 = settingToInt(settingOrDefault(QStringLiteral("DBGridWidth1"), QStringLiteral("2200")).trimmed(), 2200);
    const int width2 = settingToInt(settingOrDefault(QStringLiteral("DBGridWidth2"), QStringLiteral("2200")).trimmed(), 2200);
    m_model->setColumnCaptions({tr("%1 Words").arg(m_motherLanguage), tr("%1 Words").arg(m_foreignLanguage)});
    m_grid->setColumnWidth(0, twipsToPixels(width1));
    m_grid->setColumnWidth(1, twipsToPixels(width2));
}

// Remembers the trimmed text of one box and sets the Add button by both. Three blanks count as
// empty, so blanks alone never enable it.
void frmAddNewWord::wordBoxChanged(QLineEdit* box, QString& remembered, int& caret)
{
    if (m_rewriting)
        return;
    logAndLeave(objectName() + QStringLiteral(" Public Sub WordForAdding"), [&] {
        const int position = box->cursorPosition();
        if (position > 0)
            caret = position;
        // What the user types stays as typed (blanks between words, capitals of nouns); the pair is
        // trimmed when it is stored.
        remembered = box->text().trimmed();
        m_cmdAddNewWord->setEnabled(!m_foreignText.isEmpty() && !m_motherText.isEmpty());
    });
}

// Checks the pair, then stores it in steps: look for a duplicate, add the row, raise the stored
// lengths, refresh, show the new pair. A missing current row is reported and the next step still
// runs; a failure other than that ends the work.
void frmAddNewWord::cmdAddNewWord_Click()
{
    const QString foreign = m_txtEnglishWord->text().trimmed();
    const QString mother = m_txtBosnianWord->text().trimmed();
    if (foreign.isEmpty() || mother.isEmpty())
        return;
    for (const QString& word : {foreign, mother}) {
        if (word.size() > kMaxWordLength) {
            MsgBox(tooLongText(word), vbInformation, QString(), this);
            return;
        }
    }
    const QString searched = searchesForeign() ? foreign : mother;
    bool stop = false;
    const std::vector<std::function<void()>> steps = {
        [&] {
            // The whole table is asked, not only the rows shown: the searched box may have been
            // changed since they were read.
            if (WordPairStore::pairExists(openDatabaseOf(dictionaryDatabase()), m_table, mother, foreign)) {
                MsgBox(tr("Operation of adding a new record is aborted.\r\n\r\nModule found record you typped."),
                       vbInformation, QString(), this);
                // The loop tests this before the next step, so a pair found here ends the work
                // with nothing written.
                stop = true;
            }
        },
        [&] {
            if (!m_wordRows || !m_wordRows->isOpen())
                openWordRows(searched);
            WordPairStore::addPair(*m_wordRows, mother, foreign);
            // The model lets go of the set before it is closed, so the grid is not left reading
            // closed rows.
            m_model->setRecordset(nullptr);
            m_wordRows->close();
            // unload() compares the mark with the same lookup and writes the new pair count only
            // when they agree.
            m_changedMark = LookupCodeText(478);
        },
        [&] {
            // The phrase length limit read at the next start must reach the new entry.
            if (m_dictionaryRow && m_dictionaryRow->isOpen())
                WordPairStore::raiseMaxLengths(*m_dictionaryRow, mother, foreign);
        },
        [&] { DBEngine::instance().idle(dbRefreshCache); },
        [&] {
            m_wordRows = WordPairStore::openWordRows(openDatabaseOf(dictionaryDatabase()), m_table, searchesForeign(),
                                                     searched, LookupCodeText(78921));
            m_wordRows->moveLast();
            m_wordRows->moveFirst();
            m_model->setRecordset(m_wordRows);
            if (WordPairStore::moveToPair(*m_wordRows, mother, foreign)) {
                const int row = int(m_wordRows->absolutePosition());
                m_grid->selectRow(row);
                m_grid->setCurrentIndex(m_model->index(row, 0));
                m_grid->scrollTo(m_model->index(row, 0));
            }
        },
    };
    for (const auto& step : steps) {
        if (stop)
            return;
        const auto failure = attempt(step);
        if (!failure)
            continue;
        if (failure->number() == JetCode::SyntaxInCriterion)
            return;
        if (failure->number() == FailureCode::NoCurrentRecord) {
            MsgBox(failure->description(), vbOKOnly, tr("Database Errors Collection."), this);
            continue;
        }
        WriteErrorLog(objectName() + QStringLiteral(" cmdFind_Click"), *failure);
        MsgBox(tr("Error number : %1 = %2").arg(failure->number()).arg(failure->description()),
               vbOKOnly, QStringLiteral("MorvalaBG."), this);
        return;
    }
}

void frmAddNewWord::cmdHelp_Click()
{
    ShowHelpTopic(this, globals().helpFile, QStringLiteral("ModuleAddNewWord.htm"));
}

void frmAddNewWord::done(int result)
{
    unload();
    QDialog::done(result);
}

// Runs its body once, from done() or the destructor. The count is written first, while the
// dictionary row is still open; then the model is detached, then the sets are closed. Each step
// has its own ignoreFailure, so one that fails does not keep the next from running.
void frmAddNewWord::unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    m_timer1->stop();
    // Closing goes through every step whatever fails.
    ignoreFailure([&] {
        const QString changed = LookupCodeText(478);
        // m_changedMark starts empty, so without the first test an empty lookup would match it and
        // the count would be written with no pair stored.
        if (!changed.isEmpty() && m_changedMark == changed && m_dictionaryRow)
            WordPairStore::storeCount(*m_dictionaryRow,
                                      WordPairStore::countPairs(openDatabaseOf(dictionaryDatabase()), m_table));
    });
    ignoreFailure([&] { m_model->setRecordset(nullptr); });
    ignoreFailure([&] {
        if (m_dictionaryRow)
            m_dictionaryRow->close();
    });
    ignoreFailure([&] {
        if (m_wordRows)
            m_wordRows->close();
    });
    ignoreFailure([&] { DBEngine::instance().idle(dbRefreshCache); });
    m_dictionaryRow.reset();
    m_wordRows.reset();
}

void frmAddNewWord::registerOpener()
{
    setWindowOpener(QStringLiteral("frmAddNewWord"), [](const QStringList& arguments) {
        frmAddNewWord dialog;
        // value() gives an empty string for a missing argument, so a call without a language code
        // prepares the mother side. The arguments haus and 1 put haus into the foreign box.
        dialog.WordForAdding(arguments.value(0), arguments.value(1).trimmed() == QLatin1String("1") ? 1 : 0);
        dialog.exec();
        return true;
    });
}
