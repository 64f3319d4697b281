#pragma once

#include <QString>
#include <QStringList>

// Every text typed into a diagram (element text, title, comment lines, case
// labels) passes through these functions before it reaches the diagram, so
// that what a window shows is exactly what the document file holds: a
// character without a code-page-1252 form becomes '?' (ToCp1252's rule) and
// a line longer than a counted string holds is cut.

// A counted string of the document file holds at most 255 characters.
inline constexpr int MaxStringLength = 255;

// What the conversion changed in a text.
struct TextLoss {
    QString Lost;      // the characters replaced by '?', each once, in the order they first appear
    bool Cut = false;  // a line was cut to MaxStringLength characters
    bool IsEmpty() const { return Lost.isEmpty() && !Cut; }
};

// One line as a document keeps it; loss, if given, collects what changed
// (over several calls).
QString StorableLine(const QString& line, TextLoss* loss = nullptr);
QStringList StorableLines(const QStringList& lines, TextLoss* loss = nullptr);

// The lines of a multi-line field's text, each as StorableLine: a final line
// break adds no empty line, an empty text gives no lines.
QStringList StorableFieldLines(const QString& text, TextLoss* loss = nullptr);
// The text a multi-line field shows for lines; StorableFieldLines gives the
// lines back (a last empty line gets a line break of its own).
QString FieldText(const QStringList& lines);

// What the user is told before a dialog hands the text on: the characters
// that become "?" and whether lines are cut. Empty when nothing changes.
QString TextLossMessage(const TextLoss& loss);
