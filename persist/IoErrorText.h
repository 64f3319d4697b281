#pragma once

#include <QString>

// The German text the user reads for a failed file operation, from the
// system's error number: "Datei nicht gefunden", "Dateizugriff verweigert",
// "Kapazität des Datenträgers erschöpft", otherwise "I/O-Fehler" and the number.
QString IoErrorText(int errorNumber);
