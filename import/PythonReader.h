#pragma once

#include "DiagramBuilder.h"

#include <QString>

// Diagrams from a Python 3 program: one for each function (its signature as
// title, its docstring as comment), methods titled "Klasse.methode(...)",
// and first one for the module's own statements when it has any besides
// definitions and imports, titled moduleName. Throws DocumentError
// "Zeile N: ..." for a source the interpreter would refuse as far as the
// reader can tell, and for what a diagram cannot hold.
ImportedDiagrams ReadPython(const QString& source, const QString& moduleName);
