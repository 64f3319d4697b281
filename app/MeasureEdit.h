#pragma once

#include <QLineEdit>

// A length field with the mask "!99,99 \cm;1; " (or mm): two digits, a comma,
// two digits, a blank and the unit. Only digits go into the number
// positions; unfilled positions show as blanks and the number stands right
// aligned before the comma, so the field's text is always eight characters
// with the comma and the unit.
class MeasureEdit : public QLineEdit {
    Q_OBJECT
public:
    // unit: "cm" or "mm".
    explicit MeasureEdit(const QString& unit, QWidget* parent = nullptr);

    // Shows a text like "3,00 cm" (as MeasureText makes it) in the mask: the
    // whole part right aligned, the decimals from the left. A whole part of
    // more than two digits does not fit and is cut to its last two.
    void SetMeasureText(const QString& text);
    // The field as the mask holds it, e.g. " 3,00 cm".
    QString MaskedText() const { return displayText(); }
};
