#pragma once

#include <QString>

#include <functional>

// The per-user settings store that all programs of the system share: an INI file in the user's
// configuration folder, application "MorvalaV14M28R17", sections "Main" and "ToolTipText".
// All values are text.

inline const QString kApplicationName = QStringLiteral("MorvalaV14M28R17");
inline const QString kSectionMain = QStringLiteral("Main");
inline const QString kSectionToolTipText = QStringLiteral("ToolTipText");

// The absent-markers: no real value takes them, so a stored marker reads as an absent key.
inline const QString kAbsent = QStringLiteral("XXX");
inline const QString kAbsentXX = QStringLiteral("XX");
inline const QString kAbsentX = QStringLiteral("X");

// Where the store lives; follows $XDG_CONFIG_HOME each time it is asked.
QString settingsFilePath();

// A store file that cannot be read (not openable, not UTF-8 text such as a UTF-16 file or random
// bytes, or lines the INI reader rejects) is never written over: on first use it is renamed to
// "<file>.unreadable-<yyyyMMdd-HHmmss>" and the program goes on with an empty store, so with
// defaults. The user is told once through the notice handler; without one the notice goes to
// standard error, which is what the command-line programs want. Windowed programs set a handler
// that shows a message box (showMessagesInWindows() in messagebox.h).
using SettingsNoticeHandler = std::function<void(const QString& text)>;

// For a program that only reads (MorvalaLookup): the store is never written, nor an unreadable
// file moved aside; such a file reads as empty, and settingsFileUnreadable() says so. A save is
// failure 75.
void useSettingsForReadingOnly();
bool settingsFileUnreadable();

void setSettingsNoticeHandler(SettingsNoticeHandler handler);

// The stored text, or absentMarker when the key does not exist. Sees what other programs saved.
QString GetSetting(const QString& section, const QString& key, const QString& absentMarker);

// Creates or overwrites the key and writes the store at once, so that the other programs see it.
// Raises failure 75 when the store cannot be written.
void SaveSetting(const QString& section, const QString& key, const QString& value);

// Removes the key; a missing key is no failure.
void DeleteSetting(const QString& section, const QString& key);

// Removes the whole section with all its keys; a missing section is no failure.
void DeleteSection(const QString& section);

// The default idiom of section "Main": read with the marker; when it comes back, save the default
// under the key and go on with it.
QString settingOrDefault(const QString& key, const QString& defaultValue, const QString& absentMarker = kAbsent);

// True when the key of section "Main" holds something other than the marker.
bool hasSetting(const QString& key, const QString& absentMarker = kAbsent);

// Numbers are stored as text. These read one trimmed; a text that is no number (a hand edit) gives
// the fallback, so that a bad value cannot stop a program.
int settingToInt(const QString& text, int fallback);
float settingToSingle(const QString& text, float fallback);

// The ranges the settings dialog allows for its numbers. A hand-edited value outside its range is
// read as the nearer end of it, so that no window runs on a value the dialog could never give.
struct SettingRange
{
    int low;
    int high;
};
inline constexpr SettingRange kMyTimeRange{4, 20};            // poll interval, tenths of a second
inline constexpr SettingRange kInverseWordsCountRange{5, 20}; // tens of words
inline constexpr SettingRange kExtraFrameRange{0, 2000};      // HeightOBP, WidthOBP, twips
int settingToInt(const QString& text, int fallback, SettingRange range);
float settingToSingle(const QString& text, float fallback, SettingRange range);
// The text form a single-precision number (a place or size in twips) is stored in.
QString singleToSetting(double value);

// Switches such as a font's bold are stored as "True" or "False".
QString boolToSetting(bool value);

// Colours are stored as the system always stored them: red + green * 256 + blue * 65536, in
// decimal. A text that is no such number (a hand edit, a system colour code) gives the fallback.
long settingToColor(const QString& text, long fallback);
