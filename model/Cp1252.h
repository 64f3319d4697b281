#pragma once

#include <QByteArray>
#include <QString>

// Texts are kept as QString inside the program; the document file and the
// transfer stream hold them as code-page-1252 bytes. These two functions are
// the only place where the two forms meet.

// A character without a code-page-1252 form becomes '?'.
QByteArray ToCp1252(const QString& text);
QString FromCp1252(const char* bytes, qsizetype length);
inline QString FromCp1252(const QByteArray& bytes) { return FromCp1252(bytes.constData(), bytes.size()); }
// Whether every character of the text has a code-page-1252 form.
bool IsCp1252(const QString& text);
