#pragma once

#include <QString>
#include <QStringList>

// The comment lines of a diagram as the text of a memo and back. A memo's
// final empty line is no line of its own (text typed ending in a line break
// has no empty last line), so a list ending in an empty line gets one more
// line break; the two conversions undo each other.
QString CommentMemoText(const QStringList& lines);
QStringList CommentMemoLines(const QString& text);
