#pragma once

#include "failure.h"

#include <QDateTime>
#include <QString>

inline const QString kErrorLogFileName = QStringLiteral("ErrorLog.txt");

// One line of the error log, CR LF included:
// #2026-12-15 01:42:18#,"frmX Private Sub Y",3447,"description","; LastDllError=0"
QByteArray formatErrorLogLine(const QDateTime& moment, const QString& location, const Failure& failure);

// Appends one line for the failure to "ErrorLog.txt" in the program folder, opening and closing the
// file for the entry. Gives false when the log cannot be written; the program goes on regardless.
bool WriteErrorLog(const QString& location, const Failure& failure);
