/*
 * Checks the lookups between language numbers, names, voice codes and font scripts, and the check
 * that decides whether the engines of the language table are installed. The lookups are plain
 * calls compared with fixed results. The engine check works on stored state: the helpers write
 * rows and registered names, the check runs, and the rows are read back afterwards, because the
 * check writes its finding into each row's code.
 */
#include "speechtestsupport.h"

#include "fontscript.h"
#include "settings.h"
#include "speechlanguages.h"

#include <QTest>

#include <memory>

class TestSpeechLanguages : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_env = std::make_unique<TestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    void identifierOfName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("id");
        QTest::newRow("German") << "German" << 1031;
        QTest::newRow("Italiano") << "Italiano" << 1040;
        QTest::newRow("Greek") << "Greek" << 1032;
        // Both Portuguese names lead to 1046; neither gives 2070, which the next table calls
        // Portuguese (Standard).
        QTest::newRow("Portuguese") << "Portuguese" << 1046;
        QTest::newRow("Brazilian Portuguese") << "Brazilian Portuguese" << 1046;
        // 9999 is the answer for a name that matches no key exactly, letter case included.
        QTest::newRow("case counts") << "german" << 9999;
        QTest::newRow("Italian is not the key") << "Italian" << 9999;
        QTest::newRow("Bosnian") << "Bosnian" << 9999;
        QTest::newRow("empty") << "" << 9999;
    }
    void identifierOfName()
    {
        QFETCH(QString, name);
        QFETCH(int, id);
        QCOMPARE(GetLanguageIDofLangName(name), id);
    }

    void nameOfIdentifier_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("name");
        QTest::newRow("1031") << 1031 << "German";
        QTest::newRow("1033") << 1033 << "U.S.A. English";
        QTest::newRow("2070") << 2070 << "Portuguese (Standard)";
        QTest::newRow("1043") << 1043 << "Belgian (Flemish)";
        QTest::newRow("6153") << 6153 << "English Ireland";
        // voiceLanguages expects 5146 for bs, but the number has no name of its own here and gets
        // the general one.
        QTest::newRow("other") << 5146 << "Any other language";
    }
    void nameOfIdentifier()
    {
        QFETCH(int, id);
        QFETCH(QString, name);
        QCOMPARE(GetTtsNameLanguageOfLangID(id), name);
    }

    void exampleTexts()
    {
        QCOMPARE(GetProperExampleText(1031),
                 QStringLiteral("Die Sprachparameter des Sprachsynthese-Systems können individuell eingestellt werden."));
        QCOMPARE(GetProperExampleText(2057), GetProperExampleText(1033));
        QCOMPARE(GetProperExampleText(1033), QStringLiteral("Text-to-Speech parameters can be set according to your preferences."));
        QVERIFY(GetProperExampleText(1049).startsWith(QStringLiteral("Параметры озвучивания")));
        // Greek has a number but no example text, and the result is then an empty string.
        QCOMPARE(GetProperExampleText(1032), QString());
    }

    void voiceLanguages_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("id");
        QTest::newRow("de") << "de" << 1031;
        QTest::newRow("bs") << "bs" << 5146;
        QTest::newRow("en-us") << "en-us" << 1033;
        QTest::newRow("en-gb") << "en-gb" << 2057;
        QTest::newRow("pt-br") << "pt-br" << 1046;
        QTest::newRow("pt") << "pt" << 2070;
        // The dialect gets 2057, the number of en-gb, which is the code without its last part.
        QTest::newRow("dialect falls back") << "en-gb-scotland" << 2057;
        // No match is 0 here, whereas the lookup by name answers 9999.
        QTest::newRow("unknown") << "qya" << 0;
    }
    void voiceLanguages()
    {
        QFETCH(QString, language);
        QFETCH(int, id);
        QCOMPARE(languageIdOfVoiceLanguage(language), id);
    }

    void fontScripts()
    {
        QStringList codes;
        for (const FontScriptEntry& e : fontScriptList())
            codes << e.code;
        // The lists are compared element by element, so the order of the scripts counts too.
        QCOMPARE(codes, QStringList({"CE", "WE", "BL", "TR", "HB", "GR", "AR", "CY", "VI"}));
        // Names are compared letter for letter, so a respelling in the table fails here.
        QCOMPARE(fontScriptName(QStringLiteral("CY")), QStringLiteral("Cyrilic"));
        QCOMPARE(fontScriptName(QStringLiteral("VI")), QStringLiteral("Vitnamese"));
        QCOMPARE(fontScriptName(QStringLiteral("XX")), QString());
        // A charset of 0 is accepted for WE alone.
        for (const FontScriptEntry& e : fontScriptList())
            QVERIFY(e.code == QStringLiteral("WE") || CharsetOfFontScript(e.code) != 0);
    }

    // Rows as "code|key|display name|registered name or - for none"; states after the check.
    void engineCheck_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("passes");
        QTest::addColumn<QStringList>("stored");
        const QString de = QStringLiteral("eSpeak NG German voice");
        // Without a table there is no engine to miss, so the check passes.
        QTest::newRow("no table") << QStringList() << true << QStringList();
        QTest::newRow("installed") << QStringList{"GER|eSpeakNG_de|" + de + "|" + de} << true
                                   << QStringList{"GER_Installed"};
        QTest::newRow("not registered") << QStringList{"GER|eSpeakNG_de|" + de + "|-"} << false
                                        << QStringList{"GER_NotInstalled"};
        QTest::newRow("other name") << QStringList{"GER|eSpeakNG_de|" + de + "|eSpeak NG Deutsch"} << false
                                    << QStringList{"GER_NotInstalled"};
        // A row without a key name is marked _NotExsist and does not fail the check by itself; the
        // installed German row lets it pass.
        QTest::newRow("no key name beside an installed one")
            << QStringList{"BIH|||-", "GER|eSpeakNG_de|" + de + "|" + de} << true
            << QStringList{"BIH_NotExsist", "GER_Installed"};
        // The same marks with no installed row beside them make the check fail.
        QTest::newRow("only rows without key names") << QStringList{"BIH|||-", "CRO|||-"} << false
                                                     << QStringList{"BIH_NotExsist", "CRO_NotExsist"};
        QTest::newRow("one missing fails all")
            << QStringList{"GER|eSpeakNG_de|" + de + "|" + de, "USA|MSTTS|Microsoft Text-to-Speech Engine 4.0 (English)|-"}
            << false << QStringList{"GER_Installed", "USA_NotInstalled"};
        // The engine is registered as "Something else" and still counts as installed, while the
        // German row with a different name above does not.
        QTest::newRow("Espanol by name alone") << QStringList{"SPA|LHTTS3000ES|L&H TTS3000 Espanol|Something else"}
                                               << true << QStringList{"SPA_Installed"};
        QTest::newRow("Portugues by name alone")
            << QStringList{"POR|LHTTS3000PT|L&H TTS3000 Portugues (Brasil)|x"} << true << QStringList{"POR_Installed"};
        // The trailing bar gives an empty fourth field, which is not the dash, so an empty
        // DisplayName is registered; that does not count as installed.
        QTest::newRow("by name alone needs a value")
            << QStringList{"SPA|LHTTS3000ES|L&H TTS3000 Espanol|"} << false << QStringList{"SPA_NotInstalled"};
        // The old state is dropped before the new one is added, so the result is not
        // GER_NotInstalled_Installed.
        QTest::newRow("stored suffix is replaced") << QStringList{"GER_NotInstalled|eSpeakNG_de|" + de + "|" + de}
                                                   << true << QStringList{"GER_Installed"};
        // The fifth field registers the engine under eSpeakNG_de while the row asks for
        // ESPEAKNG_DE.
        QTest::newRow("key names compare without case") << QStringList{"GER|ESPEAKNG_DE|" + de + "|" + de + "|eSpeakNG_de"} << true
                                                        << QStringList{"GER_Installed"};
    }
    void engineCheck()
    {
        QFETCH(QStringList, rows);
        QFETCH(bool, passes);
        QFETCH(QStringList, stored);
        writeLanguageRows(rows);
        QCOMPARE(IsTextToSpeechEngineInstalled(), passes);
        QStringList after;
        // Rows are numbered from 1, as writeLanguageRows writes them; with no rows the list stays
        // empty.
        for (int i = 1; i <= rows.size(); ++i)
            after << GetSetting(kSectionMain, QStringLiteral("Lang%1").arg(i), kAbsent);
        QCOMPARE(after, stored);
        // A missing engine is an ordinary result and must leave no line in the error log.
        QVERIFY(m_env->errorLogLines().isEmpty());
    }

    // Rows 1 and 3 exist but row 2 does not, so reading ends after GER and the BIH row is left
    // out.
    void tableEndsAtFirstGap()
    {
        writeLanguageRow(1, QStringLiteral("GER"), QStringLiteral("eSpeakNG_de"), QStringLiteral("x"));
        writeLanguageRow(3, QStringLiteral("BIH"), QStringLiteral("eSpeakNG_bs"), QStringLiteral("y"));
        const auto rows = readLanguageTable();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].code(), QStringLiteral("GER"));
    }

private:
    std::unique_ptr<TestEnvironment> m_env;
};

QTEST_GUILESS_MAIN(TestSpeechLanguages)
#include "tst_speechlanguages.moc"
