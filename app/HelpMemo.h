#pragma once

#include <QStringList>

class QPlainTextEdit;
class QWidget;

// The grey, disabled text field at the foot of a dialog page that explains
// the page. Each string is one line; long lines wrap.
QPlainTextEdit* MakeHelpMemo(const QStringList& lines, QWidget* parent = nullptr);
