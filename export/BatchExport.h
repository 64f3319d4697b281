#pragma once

#include <QString>
#include <QStringList>

class QTextStream;

// Writes each input file into dir as NAME.EXT (NAME the input's name without
// its last extension) in one run, at dpi for pictures. Before anything is
// written, inputs whose outputs would share a name and inputs whose output
// would be one of the inputs are refused; a file that cannot be read or
// written is named with its reason on err, and the others are still written.
// True when every file was written. dir is made if it does not exist.
bool ExportBatch(const QStringList& inputs, const QString& dir, const QString& extension, int dpi, QTextStream& err);
