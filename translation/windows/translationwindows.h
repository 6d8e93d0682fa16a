#pragma once

// Plugs the openers of the translation windows into the window registry.
void registerTranslationWindows();
