#include "translationwindows.h"

void registerTranslationWindows()
{
}
