#include "Version.h"

QString ProgramVersion() { return QStringLiteral(QB_VERSION); }
