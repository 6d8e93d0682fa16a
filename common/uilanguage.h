#pragma once

#include <QLocale>
#include <QStringList>

class QCoreApplication;

// The language Morvala speaks to its user. Its texts are written in English and translated into
// Bosnian; a user whose first interface language is Bosnian, Croatian or Serbian gets the Bosnian
// texts and help, every other user the English ones. uiLanguages are the user's interface
// languages, most wanted first (QLocale::uiLanguages() form: "bs-BA", "hr", "en-US").
bool prefersBosnian(const QStringList& uiLanguages = QLocale::system().uiLanguages());

// The file of the Bosnian texts, kept in the program folder beside the programs.
inline constexpr char kBosnianTranslationFile[] = "morvala_bs.qm";

// Installs the translation of the interface into app when the user prefers Bosnian: Morvala's own
// texts from folder (the programs' folder) and Qt's texts of its standard buttons and dialogs. A
// missing or unreadable file leaves those texts English. Gives whether Morvala's texts were loaded.
bool installInterfaceTranslation(QCoreApplication& app, const QString& folder,
                                 const QStringList& uiLanguages = QLocale::system().uiLanguages());
