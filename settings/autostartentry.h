#pragma once

#include <QString>

// The program's entry among the programs that start with the desktop session.
namespace AutostartEntry {

// The entry's name: the program's own name ("Morvala" for "Morvala.Exe").
QString name(const QString& appExeName);

// Whether the desktop starts this program for every user already: a system-wide entry of that name
// in an autostart folder of $XDG_CONFIG_DIRS (default /etc/xdg). The user's own entry then stays
// untouched.
bool existsForAllUsers(const QString& entryName);

// Writes the user's entry: the program's full path when on, otherwise the text "help", which makes
// an entry that starts nothing (kept rather than deleted).
void write(const QString& entryName, bool on, const QString& programPath);

} // namespace AutostartEntry
