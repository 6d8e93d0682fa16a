/*
 * Looks a code up in a small table; 0 answers both "WE" and any unknown code, so callers cannot
 * tell the two apart.
 */
#include "fontscript.h"

int CharsetOfFontScript(const QString& code)
{
    static const struct {
        const char* code;
        int charset;
    } table[] = {
        {"CE", 238}, {"WE", 0}, {"CY", 204}, {"BL", 186}, {"HB", 177},
        {"AR", 178}, {"GR", 161}, {"TR", 162}, {"VI", 163},
    };
    for (const auto& row : table) {
        if (code == QLatin1String(row.code))
            return row.charset;
    }
    return 0;
}
