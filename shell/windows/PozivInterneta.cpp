/*
 * Works out a web address from the settings and the web configuration and hands it to the opener.
 * The whole job runs inside one attempt, so a failure in reading, saving or opening lands in the
 * same reporting code below it.
 */
#include "PozivInterneta.h"

#include "errorlog.h"
#include "failure.h"
#include "messagebox.h"
#include "settings.h"
#include "webconfig.h"
#include "webopener.h"

#include <QCoreApplication>
#include <QUrl>

void PozivInterneta()
{
    const auto failure = attempt([] {
        const QString product = readWebConfiguration().productAddress;
        QString address = GetSetting(kSectionMain, QStringLiteral("InternetURL"), kAbsent);
        // The first call stores the product's address under InternetURL, so later calls find the
        // key there.
        if (address == kAbsent) {
            SaveSetting(kSectionMain, QStringLiteral("InternetURL"), product);
            address = product;
        }
        address = address.trimmed();
        // `LokalniHost` is never written by the program: only where a user or administrator set
        // it does the start page of the settings count; otherwise the product's page opens.
        if (!hasSetting(QStringLiteral("LokalniHost")))
            address = fullWebAddress(product);
        openWebAddress(address.isEmpty() ? QUrl() : QUrl(fullWebAddress(address)));
    });
    if (!failure)
        return;
    // This one code is told as a missing browser and leaves no log entry; other failures are
    // logged and shown with number and description.
    if (failure->number() == FailureCode::ObjectVariableNotSet) {
        MsgBox(QCoreApplication::translate("PozivInterneta",
                                           "           Not found application: Microsoft Internet Exproler."),
               vbExclamation, QStringLiteral("Morvala."));
        return;
    }
    WriteErrorLog(QStringLiteral("MDIForm1 PozivInterneta"), *failure);
    MsgBox(QCoreApplication::translate("PozivInterneta", "System error number : %1 = %2")
               .arg(failure->number())
               .arg(failure->description()),
           vbCritical, QCoreApplication::translate("PozivInterneta", "System message."));
}
