/*
 * Registers the openers through which the two dictionary windows are shown.
 */
#include "translationwindows.h"

#include "frmDictionary.h"
#include "frmMiniDictionary.h"

void registerTranslationWindows()
{
    frmMiniDictionary::registerOpener();
    frmDictionary::registerOpener();
}
