#pragma once

#include "Export.h"

#include <QString>
#include <QStringList>

// The command line's export of a Python program or another editor's diagram
// (see ForeignFormatOf): every diagram the file gives is written in the
// format of out's extension, the first to out, the n-th to out's name with
// "_n" before the extension ("prog.STR", "prog_2.STR", ...). notes receives
// what the import could only approximate.
ExportResult ExportImported(const QString& in, const QString& out, int dpi, QStringList& notes);

// The path of the n-th (0-based) output for out.
QString NumberedOutput(const QString& out, int n);
