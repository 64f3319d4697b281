#include "MeasureEdit.h"

#include "FieldWidth.h"

MeasureEdit::MeasureEdit(const QString& unit, QWidget* parent)
    : QLineEdit(parent)
{
    QString mask = QStringLiteral("99,99 ");
    for (QChar c : unit)
        mask += QLatin1Char('\\') + c;
    setInputMask(mask + QStringLiteral("; "));
    FitFieldWidth(*this, QStringLiteral("00,00 ") + unit);
}

void MeasureEdit::SetMeasureText(const QString& text)
{
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    QString whole = comma < 0 ? text : text.left(comma);
    QString decimals = comma < 0 ? QString() : text.mid(comma + 1, 2);
    whole.remove(QLatin1Char(' '));
    if (whole.size() > 2)
        whole = whole.right(2);
    clear();
    setCursorPosition(static_cast<int>(2 - whole.size()));
    insert(whole + QLatin1Char(',') + decimals);
    setCursorPosition(0);
}
