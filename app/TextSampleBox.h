#pragma once

#include <QWidget>

// A white box showing the italic word "Text" at one alignment: the picture
// beside an alignment choice.
class TextSampleBox : public QWidget {
    Q_OBJECT
public:
    TextSampleBox(Qt::Alignment alignment, QSize size, QWidget* parent = nullptr);

    Qt::Alignment SampleAlignment() const { return alignment_; }
    QSize sizeHint() const override { return size_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::Alignment alignment_;
    QSize size_;
};
