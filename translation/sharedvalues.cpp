/*
 * Holds the one shared instance, built on the first call.
 */
#include "sharedvalues.h"

QuickDictionaryValues& quickDictionaryValues()
{
    static QuickDictionaryValues values;
    return values;
}
