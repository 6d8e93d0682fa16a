#pragma once

#include <QStringList>

// The builder's commands; each gives the process's exit code and writes its complaints to stderr.
namespace BuilderCommands {

int run(const QStringList& arguments);

} // namespace BuilderCommands
