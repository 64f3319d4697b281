#pragma once

#include "model/FontRec.h"

#include <QDialog>
#include <QFont>
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QListWidget;
class QSpinBox;

// The sizes a font chooser offers, in points.
inline constexpr int SmallestChosenSize = 1;
inline constexpr int LargestChosenSize = 200;

// The font chooser of the dialogs: takes the font record to start from and
// the largest size to offer, gives the chosen record, nothing when the user
// cancels. Tests put their own in place of the dialog.
using FontChooser = std::function<std::optional<FontRec>(const FontRec& initial, int largestSize, QWidget* parent)>;

// "Schriftart": a name from the fonts installed, or the name the record
// already holds even where it is only an alias of an installed font
// ("Arial"), a size and the four style flags, with a sample. It opens on the
// record as it is; what the user leaves untouched comes back unchanged, so
// OK without a change returns the record byte for byte (a size of 0 or one
// beyond the offered range included).
class FontChooserDialog : public QDialog {
    Q_OBJECT
public:
    FontChooserDialog(const FontRec& initial, int largestSize, QWidget* parent = nullptr);

    // The record as the controls have it now.
    FontRec Chosen() const;

    QListWidget* NameList = nullptr;
    QSpinBox* SizeEdit = nullptr;
    QCheckBox* BoldBox = nullptr;
    QCheckBox* ItalicBox = nullptr;
    QCheckBox* UnderlineBox = nullptr;
    QCheckBox* StrikeOutBox = nullptr;
    QLabel* Sample = nullptr;

private:
    void ShowSample();
    FontRec initial_;
    bool nameChanged_ = false;
    bool sizeChanged_ = false;
};

// Runs FontChooserDialog modally.
std::optional<FontRec> ChooseFontWithDialog(const FontRec& initial, int largestSize, QWidget* parent);

// Name, size in points and the four style flags of a font record as a Qt
// font, for the fields that show text in it; a size of 0 or less leaves the
// default size.
QFont FontRecToQFont(const FontRec& rec);
