#include "ZoomSpinBox.h"

#include <algorithm>

namespace {
constexpr int kMaxDigits = 6;
}

ZoomSpinBox::ZoomSpinBox(QWidget* parent)
    : QSpinBox(parent)
{
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
}

QValidator::State ZoomSpinBox::validate(QString& input, int&) const
{
    if (input.isEmpty())
        return QValidator::Intermediate;
    if (input.size() > kMaxDigits)
        return QValidator::Invalid;
    for (QChar c : input)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return QValidator::Invalid;
    const int v = input.toInt();
    return v >= minimum() && v <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
}

void ZoomSpinBox::fixup(QString& input) const
{
    bool ok = false;
    int v = input.trimmed().toInt(&ok);
    if (!ok)
        v = minimum();
    input = QString::number(std::clamp(v, minimum(), maximum()));
}
