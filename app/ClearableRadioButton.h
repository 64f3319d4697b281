#pragma once

#include <QRadioButton>

// A radio button that reports a double click instead of taking it as a
// second click, so that the dialog can clear it and leave its group without
// a choice.
class ClearableRadioButton : public QRadioButton {
    Q_OBJECT
public:
    explicit ClearableRadioButton(const QString& text, QWidget* parent = nullptr);

    // Unticks the button even when its group is exclusive.
    void Clear();

signals:
    void DoubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};
