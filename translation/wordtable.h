#pragma once

#include <QString>

namespace WordTable {

// The word table's name for a statement, in brackets. A table name cannot be bound; one that could
// close its brackets names no table (failure 3078).
QString bracketed(const QString& table);

} // namespace WordTable
