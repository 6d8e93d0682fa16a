#pragma once

#include "MDIForm1.h"
#include "Module1.h"
#include "registry.h"
#include "settings.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QtTest>

// The main program started in the environment's program folder, as its entry point does it.
// The companion file is in place, as in every installation, so that start-up shows no message.
struct Program
{
    Module1 module;
    bool running;
    explicit Program(const TestEnvironment& env) : module(prepare(env)), running(module.Main()) {}
    static QString prepare(const TestEnvironment& env)
    {
        QFile::copy(QString(qgetenv("MORVALA_BIN_DIR")) + "/SPCHAPI", env.programFolder() + "/SPCHAPI");
        QDir::setCurrent(env.programFolder());
        return env.programFolder() + "/Morvala";
    }
    MDIForm1* main() const { return module.mainForm(); }
};

// A dictionary in use: `Lang1` names a speech language, `CurrentDictionary` the dictionary.
inline void addDictionary(bool withLang1, const QString& current = "Dict_BosDeu")
{
    if (withLang1) {
        // The language's engine is installed, so start-up's speech check passes.
        SaveSetting(kSectionMain, "Lang1", "German");
        SaveSetting(kSectionMain, "LangKeyName1", "eSpeakNG_de");
        SaveSetting(kSectionMain, "LangDisplayName1", "eSpeak NG German voice");
        Registry::setValue(RegistryHive::LocalMachine, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\eSpeakNG_de",
                           "DisplayName", "eSpeak NG German voice");
    }
    SaveSetting(kSectionMain, "CurrentDictionary", current);
}

// The compiled help file the build made, in the program folder.
inline void copyCompiledHelp(const TestEnvironment& env, const QString& name)
{
    QFile f(QDir(QStringLiteral(MORVALA_HELP_DIR)).filePath(name));
    QVERIFY(f.open(QIODevice::ReadOnly));
    env.writeProgramFile(name, f.readAll());
}

// What a command that needs a dictionary says while none has been added.
inline const QString kNoDictionaryText = "        Before use the application 'Morvala'\n"
                                          "you have to add a dictionary and other required components on your hard disc.\n\n"
                                          "Application: 'Morvala' will start apropriate application for add a new "
                                          "dictionary and other required componenets.";
