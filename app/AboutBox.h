#pragma once

#include <QDialog>
#include <cstdint>

class PictureBox;
class QFrame;
class QLabel;
class QPushButton;
class QTimer;
class QWidget;

// "Info": the program's icon, name, version and a one-line description, and
// a small dog that, once clicked, runs across the panel until the box is
// closed. The main window creates one box at start-up and shows it modally
// with exec() whenever the user asks for it.
//
// Every position is the designed one in pixels of a 213 × 213 box, scaled by
// Scale() when the desktop's font needs more room.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    // The animation's step in milliseconds.
    static constexpr int DogInterval = 200;

    // The animation's state, kept for the whole run and shared by every box:
    // the number of the frame shown last (1 to 7) and the dog's left edge
    // relative to the panel in designed pixels.
    static int DogFrame() { return dogFrame_; }
    static int DogX() { return dogX_; }

    // The factor from designed to actual pixels (1 unless the font is larger).
    double Scale() const { return scale_; }

    QFrame* Panel = nullptr;
    PictureBox* ProgramIcon = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* Version = nullptr;
    QLabel* Comments = nullptr;
    PictureBox* Dog = nullptr;
    QPushButton* OkButton = nullptr;
    QTimer* DogTimer = nullptr;

public slots:
    // A click on the dog starts the animation; while it runs, nothing changes.
    void DogClick();
    // One step of the animation: next running frame, ten pixels to the left,
    // back to the right once the dog is far enough out on the left.
    void DogTimerTimer();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void FormShow();
    void FormHide();

    int Px(double designed) const;
    // Puts the dog's left edge at x (designed pixels, relative to the panel).
    void PlaceDog(int x);
    void ShowDogPicture(const QString& file);

    static inline std::uint16_t dogFrame_ = 1;
    static inline std::int16_t dogX_ = 300;

    double scale_ = 1.0;
    // The panel's inside, inside its bevel: the dog runs in it and is cut off
    // at its edges.
    QWidget* stage_ = nullptr;
};
