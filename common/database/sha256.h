#pragma once

#include <QByteArray>
#include <QByteArrayView>

// SHA-256 for the password check. Every open of a database hashes a few hundred rounds, and a
// terminal look-up opens one per run, so the processor's SHA instructions are used where it has
// them; elsewhere Qt's own implementation gives the same digest.
namespace Sha256 {

// The SHA-256 digest of data (32 bytes).
QByteArray hash(QByteArrayView data);

// True when hash() uses the processor's SHA instructions.
bool usesProcessorInstructions();

// Qt's implementation alone, for comparing the two.
QByteArray portableHash(QByteArrayView data);

} // namespace Sha256
