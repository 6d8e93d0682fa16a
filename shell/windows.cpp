/*
 * Holds a table of opening functions keyed by window name, and walks the application's top-level
 * widgets to find the tray window or close the others. A window registers its opener through
 * setWindowOpener; the open functions look it up at each call and pass on its answer. A name with
 * no entry yields an empty function, so the call answers false. Passing an empty opener removes
 * the entry.
 */
#include "windows.h"

#include "frmFormIcon.h"

#include <QApplication>
#include <QHash>
#include <QMenu>
#include <QTimer>
#include <QWidget>

frmFormIcon* trayWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* tray = qobject_cast<frmFormIcon*>(w))
            return tray;
    }
    return nullptr;
}

void closeOtherWindows(QWidget* except)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // A top-level widget with a parent, such as a dialog, is left to that parent.
        if (w == except || qobject_cast<QMenu*>(w) || w->parentWidget())
            continue;
        if (w->objectName() == QLatin1String("frmMiniDictionary")) {
            for (const char* name : {"Timer1", "Timer2"}) {
                if (auto* timer = w->findChild<QTimer*>(QLatin1String(name))) {
                    timer->stop();
                    timer->setInterval(0);
                }
            }
            w->close();
            w->deleteLater();
            continue;
        }
        w->close();
    }
}

namespace {
QHash<QString, WindowOpener>& openers()
{
    static QHash<QString, WindowOpener> instance;
    return instance;
}

bool openWindow(const QString& name, const QStringList& arguments = {})
{
    // The opener is copied out of the table, so it may replace or remove its own entry while it
    // runs.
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

bool openQuickDictionary()
{
    return openWindow(QStringLiteral("frmMiniDictionary"));
}

bool openMasterDictionary()
{
    return openWindow(QStringLiteral("frmDictionary"));
}

bool openTextToSpeechPreview()
{
    return openWindow(QStringLiteral("frmTextToSpeech"));
}

bool openSpeechOutputSettings()
{
    return openWindow(QStringLiteral("frmCheckVoice"));
}

bool openSettingsDialog()
{
    return openWindow(QStringLiteral("frmCheck1"));
}

bool openWaveSoundRecorder(const QString& soundFolder, const QString& fileName)
{
    return openWindow(QStringLiteral("frmSoundRecorder"), {soundFolder, fileName});
}

void clearQuickDictionaryText()
{
    openWindow(QStringLiteral("frmMiniDictionary/ClearText"));
}
