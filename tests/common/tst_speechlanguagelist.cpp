/*
 * Checks how installing a dictionary extends the numbered list of speech languages in the
 * settings. Each row writes a starting list key by key, registers a mother and a foreign language,
 * and reads the whole list back as "short|key|display" texts. Registration is then repeated and
 * must leave the list alone.
 */
#include "settings.h"
#include "speechlanguagelist.h"
#include "testsupport.h"

#include <QtTest>

// The speech-language list an installation extends, read back from the settings file.
class tst_speechlanguagelist : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init and cleanup around each data row, so a row starts with a fresh
    // environment and not with the entries of the row before.
    void init() { m_env = std::make_unique<TestEnvironment>(); }
    void cleanup() { m_env.reset(); }
    void registering_data();
    void registering();

private:
    std::unique_ptr<TestEnvironment> m_env;
};

namespace {
// "short|key|display" per entry.
QStringList entries()
{
    QStringList result;
    for (const SpeechLanguageRow& row : readLanguageTable())
        result << row.lang + '|' + row.keyName + '|' + row.displayName;
    return result;
}

DictionaryLanguage language(const QString& text)
{
    const QStringList parts = text.split('|');
    // value() gives an empty text for a part that is not there, where indexing would be out of
    // range.
    return {parts.value(0), parts.value(1), parts.value(2)};
}

// The extra entry that comes with ENG. It directly follows ENG whether English is the mother or
// the foreign language.
const QString kUsa = "USA|MSTTS|Microsoft Text-to-Speech Engine 4.0 (English)";
} // namespace

void tst_speechlanguagelist::registering_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("mother");
    QTest::addColumn<QString>("foreign");
    QTest::addColumn<QStringList>("after");

    // A key of "-" stands for no voice: "DEU|-|" is listed as "DEU||", with key and display name
    // both empty.
    QTest::newRow("both new") << QStringList{} << "BOS|eSpeakNG_bs|eSpeak NG Bosnian voice" << "DEU|-|"
                              << QStringList{"BOS|eSpeakNG_bs|eSpeak NG Bosnian voice", "DEU||"};
    QTest::newRow("English mother brings USA")
        << QStringList{} << "ENG|eSpeakNG_en|eSpeak NG English voice" << "DEU|eSpeakNG_de|eSpeak NG German voice"
        << QStringList{"ENG|eSpeakNG_en|eSpeak NG English voice", kUsa, "DEU|eSpeakNG_de|eSpeak NG German voice"};
    QTest::newRow("English foreign brings USA last")
        << QStringList{"GER_Installed|eSpeakNG_de|eSpeak NG German voice"} << "BOS|-|" << "ENG|-|"
        << QStringList{"GER_Installed|eSpeakNG_de|eSpeak NG German voice", "BOS||", "ENG||", kUsa};
    // "BOS_Installed" is cut to "BOS" and so matches the new language. The old entry keeps its
    // display name "x"; the "y" offered is not taken over.
    QTest::newRow("a listed language adds nothing, compared by its first three letters")
        << QStringList{"BOS_Installed|eSpeakNG_bs|x", "DEU||"} << "BOS|eSpeakNG_bs|y" << "DEU|eSpeakNG_de|z"
        << QStringList{"BOS_Installed|eSpeakNG_bs|x", "DEU||"};
    QTest::newRow("one new after a listed one")
        << QStringList{"BOS||"} << "BOS|-|" << "HRV|eSpeakNG_hr|eSpeak NG Croatian voice"
        << QStringList{"BOS||", "HRV|eSpeakNG_hr|eSpeak NG Croatian voice"};
}

void tst_speechlanguagelist::registering()
{
    QFETCH(QStringList, before);
    QFETCH(QString, mother);
    QFETCH(QString, foreign);
    QFETCH(QStringList, after);
    for (int n = 0; n < before.size(); ++n) {
        const QStringList parts = before[n].split('|');
        // The list counts from 1, so element 0 goes to Lang1, LangKeyName1 and LangDisplayName1.
        // The three keys of one number form one entry.
        SaveSetting(kSectionMain, QString("Lang%1").arg(n + 1), parts[0]);
        SaveSetting(kSectionMain, QString("LangKeyName%1").arg(n + 1), parts[1]);
        SaveSetting(kSectionMain, QString("LangDisplayName%1").arg(n + 1), parts[2]);
    }
    registerDictionaryLanguages(language(mother), language(foreign));
    QCOMPARE(entries(), after);
    // A second installation of the same pair changes nothing.
    registerDictionaryLanguages(language(mother), language(foreign));
    QCOMPARE(entries(), after);
}

QTEST_GUILESS_MAIN(tst_speechlanguagelist)
#include "tst_speechlanguagelist.moc"
