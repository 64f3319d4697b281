#pragma once

#include <QString>

// The program's version, as "--version", the about box and the window's
// icon text show it.
QString ProgramVersion();
