#pragma once

#include <QString>
#include <QStringList>

// The shortcut window's logic that needs no window: its list, which module an entry calls, and the
// place and list look it keeps in section "Main".

// The list's entries in order (index from 0); the eighth is an empty line.
QStringList startMenuEntries();

// What calling an entry runs.
enum class StartMenuModule {
    Nothing,
    MasterDictionary,
    QuickDictionary,
    BasicScreen,
    ApplicationSettings,
    SpeechOutputSettings,
    About,
    Help,
    Exit,
};

// The module the entry at index calls (-1: none selected), given `CurrentDictionary` as read. The
// two dictionaries are called only while a dictionary is current (the text is not empty).
StartMenuModule startMenuModuleFor(int index, const QString& currentDictionary);

// The window's place and size in twips.
struct StartMenuPlace
{
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

struct StoredStartMenuPlace
{
    StartMenuPlace place;
    // False on a first opening: the window then stays where the window manager puts it.
    bool positionStored = false;
};

// Reads `StartMenuLeft`, `StartMenuTop`, `StartMenuWidth` and `StartMenuHeight`; each absent one is
// the present value, which is saved.
StoredStartMenuPlace readStartMenuPlace(const StartMenuPlace& present);
void saveStartMenuPlace(const StartMenuPlace& place);

// The list's font and colours.
struct ListLook
{
    QString fontName;
    double fontSize = 0; // as stored; the list shows wholeFontSize() of it
    bool bold = false;
    bool italic = false;
    bool strikethru = false;
    bool underline = false;
    long foreColor = 0;        // stored form: red + green * 256 + blue * 65536
    long backColor = 0xFFFFFF;
};

// Reads the eight `List1...` keys; each absent one is the design value, which is saved. A value
// that cannot be read (a hand edit) is the design value for this opening and stays as it is.
ListLook readListLook(const ListLook& design);

// The size the list shows: the stored size rounded to a whole number of points; one that rounds
// below one point shows as the fallback.
int wholeFontSize(double size, int fallback);

// A font chosen in the font dialog: name, size, the four switches and the text colour.
void saveListFont(const ListLook& look);
void saveListBackColor(long color);
