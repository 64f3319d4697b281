#pragma once

#include <QString>

// The folder of the example diagrams: beside an installed program
// (BIN/../share/quelbrix/examples); the source tree's examples/ for a program
// run from its build folder; empty when neither exists.
QString ExamplesFolder();
// The same, as seen from a program in programDir (for tests).
QString ExamplesFolderFor(const QString& programDir);
