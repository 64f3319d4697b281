#include "FieldWidth.h"

#include <QLineEdit>

void FitFieldWidth(QLineEdit& edit, const QString& sample)
{
    const QFontMetrics metrics = edit.fontMetrics();
    edit.setFixedWidth(metrics.horizontalAdvance(sample) + 4 * metrics.averageCharWidth());
}
