#pragma once

#include <QCoreApplication>
#include <QString>

class QWidget;

// What a command that needs a dictionary says while none has been added.
inline QString noDictionaryMessage()
{
    return QCoreApplication::translate(
        "NoDictionary",
        "        Before use the application 'Morvala'\n"
        "you have to add a dictionary and other required components on your hard disc.\n\n"
        "Application: 'Morvala' will start apropriate application for add a new dictionary and other "
        "required componenets.");
}

// How the installer used last starts.
enum class InstallerStart {
    BesideTheProgram, // the program keeps running
    HandOver,         // the program ends soon after (startInstallerForHandOff())
};

// The no-dictionary branch: tells the user (warning icon, application title) and starts the program
// named by `LastUsedInstallater` from the program folder. The message promised an installer: when
// the last one is unknown or gone, the user is offered the installer chooser instead of waiting for
// nothing, and the failure is raised for the caller to log.
void NoDictionaryBranch(QWidget* owner, const QString& message, InstallerStart start);
