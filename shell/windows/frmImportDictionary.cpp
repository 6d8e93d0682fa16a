/*
 * Takes a dictionary file from choice to finished import in one dialog. chooseFile has the file
 * examined and keeps the outcome in m_source; cmdImport_Click passes that and the two languages to
 * m_import, whose progress and finished signals drive the rest. updateControls derives what is
 * enabled from m_source, the language texts and running(), so it must be called after a change to
 * any of them. While a build runs, each way of closing the window only asks for cancellation, and
 * importFinished settles the outcome.
 */
#include "frmImportDictionary.h"

#include "appglobals.h"
#include "errorlog.h"
#include "failure.h"
#include "failurepolicy.h"
#include "helpviewer.h"
#include "messagebox.h"
#include "openwindows.h"
#include "paths.h"
#include "twipsgeometry.h"
#include "windowopeners.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {
const QString kWindowName = QStringLiteral("frmImportDictionary");
const QString kHelpTopic = QStringLiteral("ImportDictionary.htm");

// "1:05" for 65 seconds, rounded up so that the last second shows "0:01", not "0:00".
QString minutesAndSeconds(qint64 milliseconds)
{
    // Adding 999 before the whole-number division rounds up: 1 ms gives 1 second and 64001 ms
    // gives 65, while 0 stays 0.
    const qint64 seconds = (milliseconds + 999) / 1000;
    // Seconds are padded to two digits, and minutes are not split into hours: 3600000 ms shows as
    // "60:00".
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}
} // namespace

frmImportDictionary::frmImportDictionary(QWidget* parent) : QDialog(parent)
{
    setObjectName(kWindowName);
    setWindowTitle(tr("Add a dictionary from a dictionary file"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto label = [this](const char* name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    auto languages = [this](const char* name) {
        auto* c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        c->setEditable(true);
        // A typed name stays in the edit field only; Enter does not add it to the list.
        c->setInsertPolicy(QComboBox::NoInsert);
        // Language names are data (the dictionary's description keeps them): English, not translated.
        c->addItems(DictionaryFileImport::knownLanguageNames());
        // Filling an empty combo box selects its first entry; clearing that keeps Import disabled
        // until the user has named a language.
        c->setCurrentIndex(-1);
        // The completer exists only because setEditable(true) was called above; without an edit
        // field completer() gives null.
        c->completer()->setCompletionMode(QCompleter::InlineCompletion);
        c->completer()->setCaseSensitivity(Qt::CaseInsensitive);
        c->setMinimumWidth(220);
        return c;
    };

    QLabel* lblFile = label("lblFile", tr("Dictionary file:"));
    txtFile = new QLineEdit(this);
    txtFile->setObjectName(QStringLiteral("txtFile"));
    txtFile->setReadOnly(true);
    txtFile->setMinimumWidth(360);
    lblFile->setBuddy(txtFile);
    cmdBrowse = button("cmdBrowse", tr("&Browse..."));
    lblFormat = label("lblFormat", tr("A StarDict (.ifo), FreeDict (.index) or word-pair (.tsv) file."));
    lblFormat->setWordWrap(true);
    QLabel* lblForeign = label("lblForeign", tr("Language of the &headwords:"));
    cboForeign = languages("cboForeign");
    lblForeign->setBuddy(cboForeign);
    QLabel* lblMother = label("lblMother", tr("Language of the &translations:"));
    cboMother = languages("cboMother");
    lblMother->setBuddy(cboMother);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // The range matches the per-mille value that showProgress receives, so it needs no conversion.
    ProgressBar1->setRange(0, 1000);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    lblProgress = label("lblProgress", QString());
    // A report names files and lines: it wraps rather than widen the window past the screen.
    lblProgress->setWordWrap(true);
    cmdImport = button("cmdImport", tr("&Import"));
    // Enter starts the import once the button is enabled; the other buttons are not auto-default
    // and do not compete for the key.
    cmdImport->setDefault(true);
    cmdCancel = button("cmdCancel", tr("Cancel"));
    cmdHelp = button("cmdHelp", tr("Help"));

    auto* grid = new QGridLayout;
    grid->addWidget(lblFile, 0, 0);
    grid->addWidget(txtFile, 0, 1);
    grid->addWidget(cmdBrowse, 0, 2);
    grid->addWidget(lblFormat, 1, 1, 1, 2);
    grid->addWidget(lblForeign, 2, 0);
    grid->addWidget(cboForeign, 2, 1);
    grid->addWidget(lblMother, 3, 0);
    grid->addWidget(cboMother, 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdImport);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(ProgressBar1);
    layout->addWidget(lblProgress);
    layout->addLayout(buttons);

    connect(cmdBrowse, &QPushButton::clicked, this, &frmImportDictionary::cmdBrowse_Click);
    connect(cmdImport, &QPushButton::clicked, this, &frmImportDictionary::cmdImport_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmImportDictionary::cmdCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmImportDictionary::cmdHelp_Click);
    connect(cboForeign, &QComboBox::currentTextChanged, this, &frmImportDictionary::updateControls);
    connect(cboMother, &QComboBox::currentTextChanged, this, &frmImportDictionary::updateControls);
    connect(&m_import, &DictionaryFileImport::progress, this, &frmImportDictionary::showProgress);
    connect(&m_import, &DictionaryFileImport::finished, this, &frmImportDictionary::importFinished);
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    help->setObjectName(QStringLiteral("helpKey"));
    connect(help, &QShortcut::activated, this, &frmImportDictionary::cmdHelp_Click);
    // Sets the first state: no file is chosen yet, so Import starts disabled.
    updateControls();
}

bool frmImportDictionary::running() const
{
    return m_import.isRunning();
}

// Locks the inputs during a build and offers Import only with an examined file and two language
// names that are not blank. Cancel and Help are left out on purpose of the locking, as both stay
// usable while a build runs.
void frmImportDictionary::updateControls()
{
    const bool busy = running();
    cmdBrowse->setEnabled(!busy);
    cboForeign->setEnabled(!busy);
    cboMother->setEnabled(!busy);
    cmdImport->setEnabled(!busy && m_source && !cboForeign->currentText().trimmed().isEmpty() &&
                          !cboMother->currentText().trimmed().isEmpty());
}

void frmImportDictionary::cmdBrowse_Click()
{
    // Browsing starts beside the file chosen last, or in the home folder when none is held.
    QFileDialog dialog(this, tr("Choose a dictionary file"),
                       m_source ? QFileInfo(m_source->file).absolutePath() : QDir::homePath());
    dialog.setObjectName(QStringLiteral("importFileDialog"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters({tr("Dictionary files (*.ifo *.index *.dict.dz *.dict *.tsv *.txt)"), tr("All files (*)")});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    chooseFile(dialog.selectedFiles().constFirst());
}

void frmImportDictionary::chooseFile(const QString& file)
{
    // The old choice is dropped before the new file is examined, so a file that fails leaves
    // m_source empty and Import disabled instead of importing the earlier file.
    m_source.reset();
    txtFile->clear();
    ProgressBar1->setValue(0);
    lblProgress->clear();
    const auto failure = attempt([&] { m_source = DictionaryFileImport::examine(file); });
    if (failure) {
        lblFormat->setText(tr("A StarDict (.ifo), FreeDict (.index) or word-pair (.tsv) file."));
        MsgBox(tr("This file cannot be imported:\n\n%1").arg(failure->description()), vbOKOnly | vbExclamation,
               windowTitle(), this);
        updateControls();
        return;
    }
    txtFile->setText(QDir::toNativeSeparators(m_source->file));
    switch (m_source->format) {
    case DictionaryFileImport::Format::StarDict:
        lblFormat->setText(tr("A StarDict dictionary. Name its two languages."));
        break;
    case DictionaryFileImport::Format::FreeDict:
        lblFormat->setText(m_source->languagesKnown() ? tr("A FreeDict dictionary; its name gives its languages.")
                                                      : tr("A FreeDict dictionary. Name its two languages."));
        break;
    case DictionaryFileImport::Format::WordPairs:
        lblFormat->setText(tr("Word pairs, translations first. Name their two languages."));
        break;
    }
    // Known languages replace whatever the fields held, and the user can still change them.
    // Otherwise the fields keep their texts, so names typed for one file serve the next.
    if (m_source->languagesKnown()) {
        cboForeign->setCurrentText(m_source->foreign.name);
        cboMother->setCurrentText(m_source->mother.name);
    }
    updateControls();
    // The focus goes to what is left to do: the headword language if it is empty, otherwise the
    // translation language, or straight to Import when the file gave both.
    if (!m_source->languagesKnown())
        (cboForeign->currentText().isEmpty() ? cboForeign : cboMother)->setFocus();
    else
        cmdImport->setFocus();
}

void frmImportDictionary::cmdImport_Click()
{
    if (!m_source || running())
        return;
    // updateControls only checks that the texts are not blank; here they are turned into
    // languages, and an empty result ends the call before anything on screen changes.
    const auto mother = DictionaryFileImport::languageNamed(cboMother->currentText());
    const auto foreign = DictionaryFileImport::languageNamed(cboForeign->currentText());
    if (mother.isEmpty() || foreign.isEmpty())
        return;
    ProgressBar1->setValue(0);
    lblProgress->setText(tr("Reading %1...").arg(QFileInfo(m_source->file).fileName()));
    // The mother language goes before the foreign one here, the reverse of their order in the
    // window; swapping them would exchange headword and translation languages.
    m_import.start(*m_source, mother, foreign);
    // Must follow start, because the locking depends on running().
    updateControls();
}

void frmImportDictionary::showProgress(qint64 entriesRead, qint64 entriesTotal, int perMille, qint64 millisecondsLeft)
{
    ProgressBar1->setValue(perMille);
    const QLocale locale;
    const QString read = tr("%1 of %2 entries read").arg(locale.toString(entriesRead), locale.toString(entriesTotal));
    // A negative time means there is no estimate, and the text then shows the counts alone. With
    // 65000 ms left it ends in ", 1:05 left".
    if (millisecondsLeft < 0)
        lblProgress->setText(read);
    else
        lblProgress->setText(tr("%1, %2 left").arg(read, minutesAndSeconds(millisecondsLeft)));
}

// Sorts out the three ways a build can end, and the order matters: cancellation first, then
// failure, and only then is a result read. After the first two the window stays open for another
// try; success closes it.
void frmImportDictionary::importFinished()
{
    updateControls();
    if (m_import.wasCancelled()) {
        ProgressBar1->setValue(0);
        lblProgress->setText(tr("Cancelled. Nothing was added."));
        return;
    }
    if (const auto& failure = m_import.failure()) {
        // A file that is no dictionary (or no dictionary of ours to add) is the user's to hear of;
        // anything else goes into the error log too.
        const long n = failure->number();
        if (n != FailureCode::InvalidProcedureCall && n != FailureCode::FileNotFound && n != FailureCode::FileAlreadyExists)
            WriteErrorLog(kWindowName + QStringLiteral(" importFinished"), *failure);
        ProgressBar1->setValue(0);
        lblProgress->setText(tr("Nothing was added."));
        MsgBox(tr("The dictionary could not be added. Nothing was written.\n\n%1").arg(failure->description()),
               vbOKOnly | vbExclamation, windowTitle(), this);
        return;
    }
    // Dereferenced without a check, which relies on the two returns above having ruled out a
    // cancelled or failed build.
    const DictionaryFileImport::Result& result = *m_import.result();
    const DictionaryDescription& d = result.description;
    // The dictionary is already added at this point, so trouble with reopening windows must not
    // keep the user from the success report.
    ignoreFailure([] { reopenDictionaryWindows(); });
    // Sent before the message box, so listeners do not wait for the user to dismiss it.
    emit dictionaryAdded(d.shortName);
    lblProgress->setText(tr("Added: %1").arg(result.report));
    MsgBox(tr("The dictionary %1 - %2 is added and is the dictionary in use.\n\n%3")
               .arg(d.foreignLanguage, d.motherLanguage, result.report),
           vbOKOnly | vbInformation, windowTitle(), this);
    accept();
}

void frmImportDictionary::reopenDictionaryWindows()
{
    // As after an installation, the windows open on the new dictionary in use: each closes (and
    // lets go of the old dictionary) and opens again. With none open, the Quick Dictionary shows
    // the new one.
    QWidget* master = findOpenWindow(QStringLiteral("frmDictionary"));
    QWidget* quick = findOpenWindow(QStringLiteral("frmMiniDictionary"));
    // Noted before closing, since a window may be deleted by its close and the pointer must not be
    // followed afterwards.
    const bool masterWasOpen = master != nullptr;
    if (master)
        master->close();
    if (quick)
        quick->close();
    if (masterWasOpen)
        openMasterDictionary();
    // Here quick only tells whether the window was open and is not dereferenced. Master alone open
    // reopens only the master, both open reopens both, and quick alone or neither gives the Quick
    // Dictionary.
    if (quick || !masterWasOpen)
        openQuickDictionary();
}

// During a build this only requests the end; the controls and the final text change later, in
// importFinished. With no build running it closes the dialog as rejected.
void frmImportDictionary::cmdCancel_Click()
{
    if (running()) {
        lblProgress->setText(tr("Cancelling..."));
        m_import.cancel();
        return;
    }
    QDialog::reject();
}

void frmImportDictionary::reject()
{
    // Escape and the close box cancel a running build first; the window stays until it has ended.
    if (running()) {
        cmdCancel_Click();
        return;
    }
    QDialog::reject();
}

void frmImportDictionary::closeEvent(QCloseEvent* event)
{
    if (running()) {
        // Ignoring the event keeps the window, and m_import inside it, alive until the build has
        // ended; the user then closes it again.
        event->ignore();
        cmdCancel_Click();
        return;
    }
    QDialog::closeEvent(event);
}

void frmImportDictionary::cmdHelp_Click()
{
    ShowHelpTopic(this, globals().helpFile, kHelpTopic);
}
