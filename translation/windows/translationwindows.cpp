/*
 * Lets one call register the openers of four translation windows, without the caller including
 * their headers.
 */
#include "translationwindows.h"

#include "frmAddNewWord.h"
#include "frmAutoComplete.h"
#include "frmDictionary.h"
#include "frmMiniDictionary.h"

void registerTranslationWindows()
{
    frmMiniDictionary::registerOpener();
    frmDictionary::registerOpener();
    frmAutoComplete::registerOpener();
    frmAddNewWord::registerOpener();
}
