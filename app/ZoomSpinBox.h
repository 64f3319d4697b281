#pragma once

#include <QSpinBox>

// The scale field: whole numbers, any number of digits may be typed; when the
// field is left (or its text is interpreted) a value outside the range is
// brought to the nearer limit and a text that is no number reads as the
// minimum.
class ZoomSpinBox : public QSpinBox {
    Q_OBJECT
public:
    explicit ZoomSpinBox(QWidget* parent = nullptr);

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
};
