#pragma once

#include "DiagramBuilder.h"

#include <QByteArray>
#include <QString>

// A diagram from the JSON file Struktog's web editor saves: its chain of
// nodes, each followed by the next in "followElement". Task, input and output
// nodes become statements, branch, case, head, foot and count loops their
// counterparts; a try-catch node a case whose columns hold its parts, a
// function node a statement with its content below. The file holds no
// title: the diagram takes title. Throws DocumentError "Zeile N: ..." for a
// file that is no such diagram.
ImportedDiagrams ReadStruktog(const QByteArray& json, const QString& title);
