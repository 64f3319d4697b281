#pragma once

#include "DiagramBuilder.h"

#include <QString>
#include <optional>

// The sources the editor reads besides its own ".STR" files, told apart by
// the file name's extension (case-insensitive).
enum class ForeignFormat {
    Python,   // ".py": a Python 3 program
    Nsd,      // ".nsd": Structorizer's XML diagram
    Struktog, // ".json": Struktog's JSON diagram
};

std::optional<ForeignFormat> ForeignFormatOf(const QString& path);

// Reads the file and makes its diagrams, named after the file: "prog.py"
// gives "prog.STR", further diagrams "prog_2.STR", "prog_3.STR" and so on,
// in the file's directory, without a file of their own yet (HasFileName
// false) and modified, so that closing asks to save them. Files over 16 MiB,
// devices and pipes are refused unread; a Python file must be UTF-8. Throws
// DocumentError whose message names the file and the line or element.
ImportedDiagrams ImportFile(const QString& path);

// The name of the n-th (0-based) diagram made from a file with the given
// base name: "prog.STR", "prog_2.STR", ...; with another extension for the
// command line's outputs.
QString ImportedName(const QString& baseName, int n, const QString& extension = QStringLiteral("STR"));
