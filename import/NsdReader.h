#pragma once

#include "DiagramBuilder.h"

#include <QByteArray>

// A diagram from Structorizer's XML file (".nsd"): the root's text as the
// title, its comment as the comment; instruction, alternative, case, for,
// while, repeat, forever, call and jump become their counterparts here,
// parallel and try sections a case whose columns hold their parts. Throws
// DocumentError "Zeile N: ..." for a file that is no such diagram.
ImportedDiagrams ReadNsd(const QByteArray& xml);

// The lines of one of the format's text attributes: a comma-separated list
// of quoted lines ("a","b"), or plain text.
QStringList NsdTextLines(const QString& attribute);
