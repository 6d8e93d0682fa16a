/*
 * Ties the registry's engine keys to eSpeak NG voices. An engine key or a dictionary's language
 * code is turned into a voice language, and the synthesizer is searched for a voice of it. The
 * report does this for each row of the language table and writes nothing to the registry;
 * registerEngine() does it for one key and records the engine once a voice is found. Both end in
 * text for the user, also when there is no usable synthesizer.
 */
#include "speechcomponents.h"

#include "paths.h"
#include "registry.h"
#include "speechinstall.h"
#include "speechlanguages.h"
#include "speechsynthesizer.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>

namespace {

const QString kKeyPrefix = QStringLiteral("eSpeakNG_");
QString howToAddVoices()
{
    return QCoreApplication::translate("SpeechComponents",
                                       "eSpeak NG voices come with Debian's espeak-ng-data package. To add or repair them, run\n"
                                       "    sudo apt-get install espeak-ng espeak-ng-data\n"
                                       "and start Morvala again.");
}

// The synthesizer's voice of a language: exact match first, then the first dialect of it.
const VoiceMode* voiceOfLanguage(const SpeechSynthesizer& synthesizer, const QString& language)
{
    for (const VoiceMode& voice : synthesizer.voices()) {
        if (voice.language.compare(language, Qt::CaseInsensitive) == 0)
            return &voice;
    }
    // The hyphen keeps the match to whole language parts: "en" finds "en-gb", but not a language
    // whose code merely begins with those letters. The exact pass has gone over the whole list by
    // now, so a dialect listed earlier does not win over the language itself.
    for (const VoiceMode& voice : synthesizer.voices()) {
        if (voice.language.startsWith(language + QLatin1Char('-'), Qt::CaseInsensitive))
            return &voice;
    }
    return nullptr;
}

} // namespace

QString engineKeyOfVoiceLanguage(const QString& voiceLanguage)
{
    return kKeyPrefix + voiceLanguage;
}

QString voiceLanguageOfEngineKey(const QString& keyName)
{
    if (keyName.compare(QStringLiteral("MSTTS"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("en-us");
    // The prefix has nine characters, so "eSpeakNG_de" leaves "de". The bare prefix names no
    // language and falls through to the empty result, which callers take as an unknown key.
    if (keyName.startsWith(kKeyPrefix, Qt::CaseInsensitive) && keyName.size() > kKeyPrefix.size())
        return keyName.mid(kKeyPrefix.size());
    return QString();
}

QString defaultEngineDisplayName(const QString& keyName)
{
    const QString language = voiceLanguageOfEngineKey(keyName);
    SpeechSynthesizer* synthesizer = SpeechSynthesizer::instance();
    const VoiceMode* voice = synthesizer && !language.isEmpty() ? voiceOfLanguage(*synthesizer, language) : nullptr;
    // Without a voice the language code takes the name's place, as in "eSpeak NG de voice".
    return QStringLiteral("eSpeak NG %1 voice").arg(voice ? voice->name : language);
}

QString voiceLanguageOfLanguageCode(const QString& code)
{
    static const QHash<QString, QString> languages = {
        {QStringLiteral("GER"), QStringLiteral("de")}, {QStringLiteral("DEU"), QStringLiteral("de")},
        {QStringLiteral("BIH"), QStringLiteral("bs")}, {QStringLiteral("BOS"), QStringLiteral("bs")},
        {QStringLiteral("CRO"), QStringLiteral("hr")}, {QStringLiteral("HRV"), QStringLiteral("hr")},
        {QStringLiteral("SRB"), QStringLiteral("sr")}, {QStringLiteral("SRP"), QStringLiteral("sr")},
        {QStringLiteral("ENG"), QStringLiteral("en-gb")}, {QStringLiteral("USA"), QStringLiteral("en-us")},
        {QStringLiteral("FRA"), QStringLiteral("fr")}, {QStringLiteral("FRE"), QStringLiteral("fr")},
        {QStringLiteral("ITA"), QStringLiteral("it")}, {QStringLiteral("SPA"), QStringLiteral("es")},
        {QStringLiteral("ESP"), QStringLiteral("es")}, {QStringLiteral("RUS"), QStringLiteral("ru")},
        {QStringLiteral("TUR"), QStringLiteral("tr")}, {QStringLiteral("POL"), QStringLiteral("pl")},
        {QStringLiteral("CZE"), QStringLiteral("cs")}, {QStringLiteral("SLK"), QStringLiteral("sk")},
        {QStringLiteral("HUN"), QStringLiteral("hu")}, {QStringLiteral("NLD"), QStringLiteral("nl")},
        {QStringLiteral("DUT"), QStringLiteral("nl")}, {QStringLiteral("POR"), QStringLiteral("pt")},
        {QStringLiteral("SWE"), QStringLiteral("sv")}, {QStringLiteral("FIN"), QStringLiteral("fi")},
        {QStringLiteral("GRE"), QStringLiteral("el")}, {QStringLiteral("ISL"), QStringLiteral("is")},
        {QStringLiteral("SLO"), QStringLiteral("sl")}, {QStringLiteral("MAC"), QStringLiteral("mk")},
    };
    // Only the first three letters count, in any case: "german" is looked up as "GER" and gives
    // "de". A code not in the table gives an empty string.
    return languages.value(code.left(3).toUpper());
}

QString speechComponentsReport()
{
    QString text;
    SpeechSynthesizer* synthesizer = SpeechSynthesizer::instance();
    // Everything below reads the synthesizer's voices, so without one the report ends here with
    // the advice on installing them.
    if (!synthesizer) {
        text += QCoreApplication::translate("SpeechComponents", "The speech synthesizer eSpeak NG is not usable: it found no voice data.\n\n");
        return text + howToAddVoices();
    }
    text += QCoreApplication::translate("SpeechComponents", "Speech synthesizer: eSpeak NG %1 with %2 voices (voice data in %3).\n")
                .arg(synthesizer->version())
                .arg(synthesizer->voices().size())
                .arg(synthesizer->dataPath());

    const QList<SpeechLanguageRow> rows = readLanguageTable();
    if (rows.isEmpty())
        text += QCoreApplication::translate("SpeechComponents", "No dictionary has registered a speech language yet.\n");
    for (const SpeechLanguageRow& row : rows) {
        // The engine key decides the language; the row's code is the fallback when the key is
        // empty or unknown. A "GER" row with an unknown key is thus still searched as "de".
        QString language = voiceLanguageOfEngineKey(row.keyName);
        if (language.isEmpty())
            language = voiceLanguageOfLanguageCode(row.code());
        const VoiceMode* voice = language.isEmpty() ? nullptr : voiceOfLanguage(*synthesizer, language);
        text += QStringLiteral("%1: ").arg(row.code());
        if (row.keyName.isEmpty()) {
            text += QCoreApplication::translate("SpeechComponents", "no speech engine is registered for this language");
        } else {
            text += voice ? QCoreApplication::translate("SpeechComponents", "voice \"%1\" (%2) present").arg(voice->name, voice->identifier)
                          : QCoreApplication::translate("SpeechComponents", "no eSpeak NG voice for this language");
            // Voice and registration are judged separately, so a row can show a voice and still
            // have its engine unregistered.
            text += engineStateOf(row, false) == EngineState::Installed
                        ? QCoreApplication::translate("SpeechComponents", ", engine %1 registered").arg(row.keyName)
                        : QCoreApplication::translate("SpeechComponents", ", engine %1 not registered (its setup program %2 registers it)")
                              .arg(row.keyName, programFileName(setupProgramName(row.keyName)));
        }
        text += QLatin1Char('\n');
    }
    return text + QLatin1Char('\n') + howToAddVoices();
}

// Works on the name alone: "/usr/bin/MSTTSM22L.exe" loses its folder and ending and becomes
// "MSTTS". Other names come back unchecked; registerEngine() refuses those it cannot map to a
// language.
QString engineKeyOfSetupProgram(const QString& programFileName)
{
    QString name = QFileInfo(programFileName).fileName();
    if (name.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive))
        name.chop(4);
    if (name.compare(QStringLiteral("msttsm22l"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("MSTTS");
    return name;
}

VoiceRegistration registerEngine(const QString& keyName)
{
    VoiceRegistration result;
    const QString language = voiceLanguageOfEngineKey(keyName);
    if (language.isEmpty()) {
        result.message = QCoreApplication::translate("SpeechComponents", "%1 is not a speech engine this program knows.").arg(keyName);
        return result;
    }
    SpeechSynthesizer* synthesizer = SpeechSynthesizer::instance();
    // Nothing is written to the registry until a voice has been found, so a refused engine leaves
    // no entry.
    const VoiceMode* voice = synthesizer ? voiceOfLanguage(*synthesizer, language) : nullptr;
    if (!voice) {
        result.message = QCoreApplication::translate("SpeechComponents", "eSpeak NG has no voice for the language \"%1\".\n\n").arg(language) + howToAddVoices();
        return result;
    }
    QString displayName;
    for (const SpeechLanguageRow& row : readLanguageTable()) {
        // The first row with this key and a non-empty name wins; if there is none, the name is
        // built from the voice.
        if (row.keyName.compare(keyName, Qt::CaseInsensitive) == 0 && !row.displayName.isEmpty()) {
            displayName = row.displayName;
            break;
        }
    }
    if (displayName.isEmpty())
        displayName = defaultEngineDisplayName(keyName);
    // Each engine has its own subkey, so registering one again sets the same two values instead of
    // adding a second entry.
    const QString key = kUninstallKey + QLatin1Char('\\') + keyName;
    Registry::setValue(RegistryHive::LocalMachine, key, QStringLiteral("DisplayName"), displayName);
    Registry::setValue(RegistryHive::LocalMachine, key, QStringLiteral("Publisher"), QStringLiteral("eSpeak NG"));
    // Set only once both writes have returned; the setup program takes its exit code from it.
    result.registered = true;
    // One arg() call fills all three places in a single pass, so a "%3" inside a voice name would
    // not be taken for a place to fill.
    result.message = QCoreApplication::translate("SpeechComponents", "The eSpeak NG voice \"%1\" (%2) is registered as \"%3\".\nStart Morvala again to use it.")
                         .arg(voice->name, voice->identifier, displayName);
    return result;
}
