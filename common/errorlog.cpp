/*
 * Turns a failure into one line of five comma-separated fields and appends it to the log in the
 * program folder, stamped with the local time of logging rather than of the failure.
 */
#include "errorlog.h"

#include "appglobals.h"

#include <QFile>

namespace {
// A double quote inside a text is doubled, so that every line still splits into its five fields.
QString quoted(const QString& text)
{
    QString inner = text;
    // The text a "b" is written as "a ""b""".
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}
} // namespace

QByteArray formatErrorLogLine(const QDateTime& moment, const QString& location, const Failure& failure)
{
    const QString line = QLatin1Char('#') + moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
                         QStringLiteral("#,") + quoted(location) + QLatin1Char(',') +
                         QString::number(failure.number()) + QLatin1Char(',') + quoted(failure.description()) +
                         QLatin1Char(',') + quoted(QStringLiteral("; LastDllError=%1").arg(failure.osError())) +
                         QStringLiteral("\r\n");
    return line.toUtf8();
}

bool WriteErrorLog(const QString& location, const Failure& failure)
{
    QFile log(inProgramFolder(kErrorLogFileName));
    // Append keeps the earlier entries and creates a missing file. Text mode is left out, so the
    // line's own CR LF is written unchanged.
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const QByteArray line = formatErrorLogLine(QDateTime::currentDateTime(), location, failure);
    const bool written = log.write(line) == line.size();
    // write() may only have filled the buffer; the bytes go out at close(), so the error state is
    // read after it.
    log.close();
    return written && log.error() == QFileDevice::NoError;
}
