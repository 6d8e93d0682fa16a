/*
 * Relates languages to Windows identifiers, example sentences and font scripts, and judges from
 * the registry whether each language's speech engine is present. The start-up check runs every row
 * of the language table through engineStateOf, which compares the registered display name with the
 * expected one, and saves the outcome in the settings. The remaining functions work on a
 * TextToSpeech engine: one finds a mode by identifier, one creates an engine with that mode
 * selected, and one probes the volume setters to tell stereo from mono. The lookup tables are
 * function-local statics, built once on first use.
 */
#include "speechlanguages.h"

#include "failurepolicy.h"
#include "registry.h"
#include "settings.h"
#include "texttospeech.h"

#include <QCoreApplication>
#include <QHash>

#include <memory>

namespace {

// The trailing blanks keep the module apart from the procedure text that is appended to form a log
// location.
const QString kModule = QStringLiteral("Module1    ");

} // namespace

int GetLanguageIDofLangName(const QString& name)
{
    static const QHash<QString, int> ids = {
        {QStringLiteral("German"), 1031},    {QStringLiteral("English"), 1033},   {QStringLiteral("Spanish"), 1034},
        {QStringLiteral("French"), 1036},    {QStringLiteral("Italiano"), 1040},  {QStringLiteral("Dutch"), 1043},
        {QStringLiteral("Portuguese"), 1046}, {QStringLiteral("Finnish"), 1035},  {QStringLiteral("Icelandic"), 1039},
        {QStringLiteral("Swedish"), 1053},   {QStringLiteral("Turkish"), 1055},   {QStringLiteral("Polish"), 1045},
        {QStringLiteral("Czech"), 1029},     {QStringLiteral("Slovak"), 1051},    {QStringLiteral("Hungarian"), 1038},
        {QStringLiteral("Russian"), 1049},   {QStringLiteral("Greek"), 1032},
        // Brazilian Portuguese is the language that 1046 names ("Portuguese (Brazilian)").
        {QStringLiteral("Brazilian Portuguese"), 1046},
    };
    // Names count exactly as spelled in the table: "Italiano" gives 1040, but "Italian" gives
    // 9999.
    return ids.value(name, 9999);
}

QString GetTtsNameLanguageOfLangID(int languageId)
{
    static const QHash<int, QString> names = {
        {1031, QStringLiteral("German")},
        {1032, QStringLiteral("Greek")},
        {1033, QStringLiteral("U.S.A. English")},
        {1034, QStringLiteral("Spanish")},
        {1036, QStringLiteral("French")},
        {1038, QStringLiteral("Hungarian")},
        {1040, QStringLiteral("Italian")},
        {1046, QStringLiteral("Portuguese (Brazilian)")},
        {1049, QStringLiteral("Russian")},
        {2057, QStringLiteral("British English")},
        {2067, QStringLiteral("Dutch Belgian (Flemish)")},
        {2070, QStringLiteral("Portuguese (Standard)")},
        {4105, QStringLiteral("English Canadian")},
        {6153, QStringLiteral("English Ireland")},
        {1043, QStringLiteral("Belgian (Flemish)")},
    };
    // This table is not the inverse of GetLanguageIDofLangName: 1040 gives "Italian", which that
    // function does not know, and 1035, its value for "Finnish", has no name here.
    return names.value(languageId, QStringLiteral("Any other language"));
}

QString GetProperExampleText(int languageId)
{
    // Whole identifiers are compared, without falling back to a related dialect: 1046 has a
    // sentence, while 2070, also Portuguese, gets the empty string.
    switch (languageId) {
    case 1031:
        return QStringLiteral("Die Sprachparameter des Sprachsynthese-Systems können individuell eingestellt werden.");
    case 1033:
    case 2057:
        return QStringLiteral("Text-to-Speech parameters can be set according to your preferences.");
    case 1034:
        return QStringLiteral("Los parámetros de voz de este sistema pueden ajustarse según las preferencias del usuario.");
    case 1036:
        return QStringLiteral("Vous pouvez attribuer aux paramètres vocaux du système de synthèse de la parole les "
                              "valeurs de votre choix.");
    case 1040:
        return QStringLiteral("I parametri vocali del sistema TTS possono essere impostati in base alle preferenze dei "
                              "singoli utenti.");
    case 1043:
        return QStringLiteral("U kunt de spraakparameters voor het Tekst-naar-spraaksysteem naar eigen wens instellen.");
    case 1046:
        return QStringLiteral("Os parâmetros de fala do sistema Texto-para-fala podem ser definidos de acordo com as "
                              "suas preferências.");
    case 1049:
        return QStringLiteral("Параметры озвучивания синтезатора речи могут быть приведены в соответствие с "
                              "требованиями пользователя.");
    default:
        return QString();
    }
}

int languageIdOfVoiceLanguage(const QString& voiceLanguage)
{
    static const QHash<QString, int> ids = {
        {QStringLiteral("de"), 1031},    {QStringLiteral("en-us"), 1033}, {QStringLiteral("en-gb"), 2057},
        {QStringLiteral("en"), 2057},    {QStringLiteral("es"), 1034},    {QStringLiteral("fr"), 1036},
        {QStringLiteral("fr-fr"), 1036}, {QStringLiteral("fr-be"), 2060}, {QStringLiteral("fr-ch"), 4108},
        {QStringLiteral("it"), 1040},    {QStringLiteral("nl"), 1043},    {QStringLiteral("pt-br"), 1046},
        {QStringLiteral("pt"), 2070},    {QStringLiteral("ru"), 1049},    {QStringLiteral("el"), 1032},
        {QStringLiteral("hu"), 1038},    {QStringLiteral("fi"), 1035},    {QStringLiteral("is"), 1039},
        {QStringLiteral("sv"), 1053},    {QStringLiteral("tr"), 1055},    {QStringLiteral("pl"), 1045},
        {QStringLiteral("cs"), 1029},    {QStringLiteral("sk"), 1051},    {QStringLiteral("hr"), 1050},
        {QStringLiteral("bs"), 5146},    {QStringLiteral("sr"), 2074},    {QStringLiteral("sl"), 1060},
        {QStringLiteral("mk"), 1071},    {QStringLiteral("bg"), 1026},    {QStringLiteral("uk"), 1058},
        {QStringLiteral("ro"), 1048},    {QStringLiteral("da"), 1030},    {QStringLiteral("nb"), 1044},
        {QStringLiteral("et"), 1061},    {QStringLiteral("lv"), 1062},    {QStringLiteral("lt"), 1063},
        {QStringLiteral("sq"), 1052},    {QStringLiteral("ca"), 1027},    {QStringLiteral("eu"), 1069},
        {QStringLiteral("ga"), 2108},    {QStringLiteral("cy"), 1106},    {QStringLiteral("af"), 1078},
        {QStringLiteral("ar"), 1025},    {QStringLiteral("he"), 1037},    {QStringLiteral("fa"), 1065},
        {QStringLiteral("hi"), 1081},    {QStringLiteral("vi"), 1066},    {QStringLiteral("ja"), 1041},
        {QStringLiteral("ko"), 1042},    {QStringLiteral("cmn"), 2052},   {QStringLiteral("yue"), 3076},
        {QStringLiteral("id"), 1057},    {QStringLiteral("ms"), 1086},    {QStringLiteral("ka"), 1079},
        {QStringLiteral("hy"), 1067},    {QStringLiteral("az"), 1068},    {QStringLiteral("kk"), 1087},
        {QStringLiteral("es-419"), 22538}, {QStringLiteral("en-029"), 9225},
    };
    // The keys are lower case, so "en-US" has to become "en-us" to be found as 1033.
    QString language = voiceLanguage.toLower();
    // The full tag is tried first and then loses its last part on each pass, so the most specific
    // entry wins: "pt-br" is 1046 and not the 2070 of "pt", while "en-gb-scotland" is cut to
    // "en-gb" and gives 2057. Each pass shortens the text, so the loop ends.
    for (;;) {
        const auto found = ids.constFind(language);
        if (found != ids.constEnd())
            return found.value();
        const auto dash = language.lastIndexOf(QLatin1Char('-'));
        // No dash gives -1, which also covers an empty language; a dash at 0 would leave nothing
        // to look up.
        if (dash <= 0)
            return 0;
        language.truncate(dash);
    }
}

const QList<FontScriptEntry>& fontScriptList()
{
    // The names double as translation keys. QT_TRANSLATE_NOOP only marks them for the translation
    // tools, and fontScriptName looks them up under the same context, so a changed spelling no
    // longer matches its existing translation.
    static const QList<FontScriptEntry> list = {
        {QStringLiteral("CE"), QStringLiteral(QT_TRANSLATE_NOOP("FontScript", "Central European"))},
        {QStringLiteral("WE"), QStringLiteral(QT_TRANSLATE_NOOP("FontScript", "Western"))},
        {QStringLiteral("BL"), QStringLiteral(QT_TRANSLATE_NOOP("FontScript", "Baltic"))},
        {QStringLiteral("TR"), QStringLiteral(QT_TRANSLATE_NOOP("FontScript", "Turkish"))},
        {QStringLiteral("HB"), QStringLiteral(QT_TRANSLATE_NOOP("FontScript", "Hebrew"))},
        {QStringLiteral("GR"), QStringLiteral(QT_TRANSLATE_NOOP("FontScript", "Greek"))},
        {QStringLiteral("AR"), QStringLiteral(QT_TRANSLATE_NOOP("FontScript", "Arabic"))},
        {QStringLiteral("CY"), QStringLiteral(QT_TRANSLATE_NOOP("FontScript", "Cyrilic"))},
        {QStringLiteral("VI"), QStringLiteral(QT_TRANSLATE_NOOP("FontScript", "Vitnamese"))},
    };
    return list;
}

QString fontScriptName(const QString& code)
{
    for (const FontScriptEntry& entry : fontScriptList()) {
        // Translated on each call, because the list is built once and must keep the English text
        // when the user's language changes.
        if (entry.code == code)
            return QCoreApplication::translate("FontScript", entry.name.toUtf8().constData());
    }
    return QString();
}

std::optional<QString> registeredEngineName(const QString& keyName)
{
    return Registry::queryValue(RegistryHive::LocalMachine, kUninstallKey + QLatin1Char('\\') + keyName,
                                QStringLiteral("DisplayName"));
}

EngineState engineStateOf(const SpeechLanguageRow& row, bool acceptByNameAlone)
{
    // A missing or empty key name would query the uninstall key itself.
    const std::optional<QString> value =
        row.keyName.trimmed().isEmpty() ? std::nullopt : registeredEngineName(row.keyName);
    if (value) {
        // For these two engines the registered name may differ from the table's. With
        // acceptByNameAlone any non-empty registered name counts as installed; without it they
        // need the exact match below like the others.
        const bool ownName = row.displayName == QStringLiteral("L&H TTS3000 Espanol") ||
                             row.displayName == QStringLiteral("L&H TTS3000 Portugues (Brasil)");
        if (acceptByNameAlone && ownName && !value->isEmpty())
            return EngineState::Installed;
        // A key that is registered under another display name counts as not installed.
        return *value == row.displayName ? EngineState::Installed : EngineState::NotInstalled;
    }
    // Only a truly empty key means that the language has no engine. A key of blanks skips the
    // registry query above but still comes out as NotInstalled.
    return row.keyName.isEmpty() ? EngineState::NotExsist : EngineState::NotInstalled;
}

bool IsTextToSpeechEngineInstalled()
{
    bool anyInstalled = false;
    bool anyMissing = false;
    bool noTable = false;
    logAndLeave(kModule + QStringLiteral("Public Function IsTextToSpeechEngineInstalled"), [&] {
        // Lang1 stands for the whole table: without it no row is read or saved. The return leaves
        // only the lambda, and noTable then makes the result true.
        if (!hasSetting(QStringLiteral("Lang1"))) {
            noTable = true;
            return;
        }
        for (const SpeechLanguageRow& row : readLanguageTable()) {
            const EngineState state = engineStateOf(row, true);
            QString suffix;
            switch (state) {
            case EngineState::Installed:
                anyInstalled = true;
                suffix = QStringLiteral("_Installed");
                break;
            case EngineState::NotInstalled:
                anyMissing = true;
                suffix = QStringLiteral("_NotInstalled");
                break;
            case EngineState::NotExsist:
                // Sets neither flag, so a language without an engine does not spoil the result. A
                // table of such rows alone still gives false, because nothing is installed.
                suffix = QStringLiteral("_NotExsist");
                break;
            }
            // A row with index 1 and code "GER" whose engine is present is saved as Lang1 =
            // "GER_Installed".
            SaveSetting(kSectionMain, QStringLiteral("Lang%1").arg(row.index), row.code() + suffix);
        }
    });
    // One installed and one missing engine give false; one installed engine beside a language
    // without an engine gives true.
    return noTable || (anyInstalled && !anyMissing);
}

int modeForLanguage(const TextToSpeech& engine, int languageId)
{
    // Modes count from 1, which leaves 0 free to mean none. Voices without a Windows identifier
    // carry the language 0, so asking for 0 finds the first of those.
    for (int i = 1; i <= engine.ModeCount(); ++i) {
        if (engine.LanguageID(i) == languageId)
            return i;
    }
    return 0;
}

std::unique_ptr<TextToSpeech> createEngineForLanguage(int languageId)
{
    std::unique_ptr<TextToSpeech> engine = TextToSpeech::create();
    if (engine) {
        // A result of 0 skips the selection and leaves the mode the constructor chose. SelectMode
        // also resets speed and pitch to their defaults, so callers set those afterwards.
        if (const int mode = modeForLanguage(*engine, languageId))
            engine->SelectMode(mode);
    }
    return engine;
}

// Relies on the volume setters: with fewer than two output channels each setter writes both sides.
// Setting right to 500 and left to 100 then reads back as 100 and 100, which means mono; with two
// channels the values stay 500 and 100. Without a synthesizer the answer is false.
bool JeLiZvucnaKarticaStereo()
{
    bool stereo = false;
    logAndLeave(kModule + QStringLiteral("Public Function JeLiZvucnaKarticaStereo"), [&] {
        std::unique_ptr<TextToSpeech> engine = TextToSpeech::create();
        if (!engine)
            return;
        // Both volumes are read before the probe overwrites them, so that they can be put back.
        const int a = engine->RightVolume();
        const int b = engine->LeftVolume();
        engine->setRightVolume(500);
        engine->setLeftVolume(100);
        if (engine->RightVolume() == engine->LeftVolume()) {
            // The sides are coupled here, so one old value serves for both.
            engine->setLeftVolume(b);
            engine->setRightVolume(b);
        } else {
            stereo = true;
            engine->setLeftVolume(b);
            engine->setRightVolume(a);
        }
        // Nothing was spoken on this engine, so there is no queued text to drop and no thread to
        // wait for.
        engine->StopSpeaking();
    });
    return stereo;
}
