#pragma once

#include "dictionarybuilder.h"
#include "testsupport.h"

#include <QVector>
#include <QWidget>

#include <memory>

class QPlainTextEdit;
class QPushButton;

// What the autocomplete list and the add-new-word dialog find around them in the program: a
// Quick Dictionary window with its input box and direction button, the application database
// connected and a dictionary built by the project's builder open, named in the settings and the
// shared values as the one in use.
class QuickDictionaryStandIn
{
public:
    explicit QuickDictionaryStandIn(const QVector<WordPair>& pairs, const QString& displaySide = QStringLiteral("Foreign language"));
    ~QuickDictionaryStandIn();

    bool connected() const;
    QWidget* window() const { return m_window.get(); }
    QPlainTextEdit* txtPrebac() const { return m_txtPrebac; }
    QPushButton* cmdDirection() const { return m_cmdDirection; }
    const TestEnvironment& environment() const { return *m_env; }

    // Puts the text into the input box and selects characters from..from+length (all when -1).
    void select(const QString& text, int from = 0, int length = -1);

    // CountRecords, MaxLengthFL and MaxLengthML of the dictionary's row in the application database.
    long describedCount() const;
    long describedMaxLength(bool foreign) const;
    // The rows of the word table that hold the pair (the engine's equality).
    long pairsStored(const QString& mother, const QString& foreign) const;

    static const QString kTable;

private:
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<QWidget> m_window;
    QPlainTextEdit* m_txtPrebac = nullptr;
    QPushButton* m_cmdDirection = nullptr;
};

// The world the Quick Dictionary starts in: in the program folder the companion and the database
// configuration, a dictionary of the pairs built by the project's builder and registered in the
// application database, the credentials prepared, the dictionary named in the settings as the one
// in use with its words shown on the foreign side, nothing connected yet.
DictionaryDescription prepareQuickDictionaryWorld(const QString& programFolder, const QVector<WordPair>& pairs);

// A control of a window by its objectName; a warning names the one that is missing.
template <typename T>
T* namedChild(QWidget* parent, const char* name)
{
    T* w = parent->findChild<T*>(QLatin1String(name));
    if (!w)
        qWarning("no %s", name);
    return w;
}
