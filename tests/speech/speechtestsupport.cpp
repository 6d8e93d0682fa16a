/*
 * Builds the world a speech test runs in and watches what the engine does there. The table helpers
 * write settings and registry values, which have to be in place before the tested code reads them.
 * EngineEvents turns signals into strings in order of arrival, and its waiting and parsing both
 * work on that one list.
 */
#include "speechtestsupport.h"

#include "paths.h"
#include "registry.h"
#include "settings.h"
#include "texttospeech.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QTimer>
#include <QTest>

void writeAlsaConfig(const TestEnvironment& env, const QByteArray& config)
{
    QFile file(joinPath(env.configHome(), QStringLiteral("alsa/asoundrc")));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(config);
}

EngineEvents::EngineEvents(TextToSpeech& engine)
{
    connect(&engine, &TextToSpeech::AudioStart, this, [this] { events << QStringLiteral("AudioStart"); });
    connect(&engine, &TextToSpeech::AudioStop, this, [this] { events << QStringLiteral("AudioStop"); });
    connect(&engine, &TextToSpeech::TextDataDone, this, [this] { events << QStringLiteral("TextDataDone"); });
    connect(&engine, &TextToSpeech::WordPosition, this,
            [this](int position, int length) { events << QStringLiteral("Word:%1:%2").arg(position).arg(length); });
}

// Counts from construction, not from the call, so a second Speak watched by the same object needs
// a count of 2.
bool EngineEvents::waitDone(int count, int timeoutMs)
{
    return QTest::qWaitFor([&] { return doneCount() >= count; }, timeoutMs);
}

QList<QPair<int, int>> EngineEvents::words() const
{
    QList<QPair<int, int>> result;
    for (const QString& e : events) {
        if (e.startsWith(QStringLiteral("Word:"))) {
            // "Word:3:5" splits into Word, 3 and 5, the position and the length.
            const QStringList parts = e.split(QLatin1Char(':'));
            result.append({parts[1].toInt(), parts[2].toInt()});
        }
    }
    return result;
}

// Has to be called before the window opens, because a modal exec() blocks the caller; the timer
// then fires inside the window's event loop.
void clickInModalWindow(const QString& buttonName)
{
    auto* timer = new QTimer(qApp);
    timer->setInterval(50);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, buttonName] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* button = modal ? modal->findChild<QAbstractButton*>(buttonName) : nullptr;
        if (button && modal->isVisible()) {
            timer->deleteLater();
            // Stopped before the click, since the click may run an event loop of its own in which
            // another tick would click again.
            timer->stop();
            button->click();
        }
    });
    timer->start();
}

void writeLanguageRow(int n, const QString& lang, const QString& keyName, const QString& displayName)
{
    SaveSetting(kSectionMain, QStringLiteral("Lang%1").arg(n), lang);
    SaveSetting(kSectionMain, QStringLiteral("LangKeyName%1").arg(n), keyName);
    SaveSetting(kSectionMain, QStringLiteral("LangDisplayName%1").arg(n), displayName);
}

void writeLanguageRows(const QStringList& rows)
{
    int n = 1;
    for (const QString& row : rows) {
        // Needs four fields at least: "BIH|||-" gives an empty key name and display name and
        // registers nothing, while an empty fourth field registers an empty name.
        const QStringList f = row.split(QLatin1Char('|'));
        writeLanguageRow(n++, f[0], f[1], f[2]);
        if (f[3] != QStringLiteral("-"))
            registerEngineName(f.size() > 4 ? f[4] : f[1], f[3]);
    }
}

void registerEngineName(const QString& keyName, const QString& displayName)
{
    Registry::setValue(RegistryHive::LocalMachine, kUninstallKey + QLatin1Char('\\') + keyName,
                       QStringLiteral("DisplayName"), displayName);
}
