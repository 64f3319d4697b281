#pragma once

class QDialog;
class QPushButton;
class QVBoxLayout;

// The column of "&OK", "&Abbruch" and "&Hilfe" at the right-hand side of
// the program's dialogs. OK is the default button; Abbruch rejects the
// dialog; what OK and Hilfe do is the dialog's.
struct DialogButtons {
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Help = nullptr;
    QVBoxLayout* Column = nullptr;
};

DialogButtons MakeDialogButtons(QDialog* dialog);
