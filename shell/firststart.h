#pragma once

#include "dictionaryregistration.h"

// A first start: no dictionary has been in use yet (`CurrentDictionary` was never written: no
// installer and no `MorvalaDictBuilder register` ran) and the application database is there. The
// dictionaries lying in the program folder are registered, checked as every installation checks
// them, and the first by name becomes the one in use. Gives what was registered and refused.
DictionaryRegistration::FolderRegistration registerDictionariesOfFirstStart();
