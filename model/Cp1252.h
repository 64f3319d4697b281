#pragma once

#include <QByteArray>
#include <QString>

// Texts are kept as QString inside the program; the document file and the
// transfer stream hold them as code-page-1252 bytes. These two functions are
// the only place where the two forms meet.

// The text composed first (a letter followed by a combining mark becomes the
// one character that has a code-page-1252 form, "a" + U+0308 becomes "ä");
// then a character without such a form becomes one '?', also where it takes
// two UTF-16 units.
QByteArray ToCp1252(const QString& text);
// The text as the code page keeps it, by the same rule, as a string. lost, if
// given, receives every character that was replaced, each once, in the order
// they first appear.
QString KeepableInCp1252(const QString& text, QString* lost = nullptr);
QString FromCp1252(const char* bytes, qsizetype length);
inline QString FromCp1252(const QByteArray& bytes) { return FromCp1252(bytes.constData(), bytes.size()); }
// Whether every character of the text has a code-page-1252 form.
bool IsCp1252(const QString& text);
