#include "translationwindows.h"

#include "frmMiniDictionary.h"

void registerTranslationWindows()
{
    frmMiniDictionary::registerOpener();
}
