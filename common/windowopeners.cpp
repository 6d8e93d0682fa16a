/*
 * Maps window names to the functions that open them, so that callers and windows meet only in this
 * table. setWindowOpener() fills it; the other public functions pass a fixed name and their
 * arguments, as strings, to openWindow(). A name with a slash stands for an action on a window and
 * needs an opener of its own.
 */
#include "windowopeners.h"

#include <QHash>

namespace {
QHash<QString, WindowOpener>& openers()
{
    static QHash<QString, WindowOpener> instance;
    return instance;
}

bool openWindow(const QString& name, const QStringList& arguments = {})
{
    // value() gives an empty function for an unknown name. It returns a copy, so an opener may
    // replace or remove its own entry while it runs.
    const WindowOpener opener = openers().value(name);
    return opener ? opener(arguments) : false;
}
} // namespace

void setWindowOpener(const QString& windowName, WindowOpener opener)
{
    if (opener)
        openers().insert(windowName, std::move(opener));
    else
        openers().remove(windowName);
}

void openShortcutWindow()
{
    openWindow(QStringLiteral("frmStartMenu"));
}

void hideShortcutWindow()
{
    openWindow(QStringLiteral("frmStartMenu/Hide"));
}

bool openQuickDictionary()
{
    return openWindow(QStringLiteral("frmMiniDictionary"));
}

bool openMasterDictionary()
{
    return openWindow(QStringLiteral("frmDictionary"));
}

bool openTextToSpeechPreview(const QString& tag, const QString& text)
{
    // The opener gets an empty argument list in this case, otherwise two arguments.
    if (tag.isEmpty() && text.isEmpty())
        return openWindow(QStringLiteral("frmTextToSpeech"));
    return openWindow(QStringLiteral("frmTextToSpeech"), {tag, text});
}

bool openSpeechOutputSettings()
{
    return openWindow(QStringLiteral("frmCheckVoice"));
}

bool openSettingsDialog()
{
    return openWindow(QStringLiteral("frmCheck1"));
}

bool openWaveSoundRecorder(const QString& soundFolder, const QString& fileName, bool modal)
{
    // The third argument is "modal" or empty, so the opener gets three items either way.
    return openWindow(QStringLiteral("frmSoundRecorder"),
                      {soundFolder, fileName, modal ? QStringLiteral("modal") : QString()});
}

void clearQuickDictionaryText()
{
    openWindow(QStringLiteral("frmMiniDictionary/ClearText"));
}

bool openAutoComplete()
{
    return openWindow(QStringLiteral("frmAutoComplete"));
}

bool openAddNewWord(const QString& word, int languageCode)
{
    return openWindow(QStringLiteral("frmAddNewWord"), {word, QString::number(languageCode)});
}

void refreshQuickDictionary()
{
    openWindow(QStringLiteral("frmMiniDictionary/Refresh"));
}
