#pragma once

#include <QIcon>
#include <QWidget>

// A picture stretched to the box, drawn for the pixel ratio of the screen it
// is on (an SVG icon stays sharp at any scale). A click on it is reported.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    const QIcon& icon() const { return icon_; }
    void setIcon(const QIcon& icon);

signals:
    // The left button was pressed and released on the picture.
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QIcon icon_;
};
