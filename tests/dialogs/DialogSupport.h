#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>

// Shows a dialog without a modal loop and makes it the active window, so
// that focus changes reach its fields.
inline bool ShowActive(QWidget& dialog)
{
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    return QTest::qWaitForWindowActive(&dialog);
}

// Replaces the whole text of a focused field by typed keys.
inline void TypeInto(QWidget* field, const QString& keys)
{
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    if (!keys.isEmpty())
        QTest::keyClicks(field, keys);
}
