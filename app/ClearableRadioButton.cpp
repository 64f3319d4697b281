#include "ClearableRadioButton.h"

#include <QButtonGroup>
#include <QMouseEvent>

ClearableRadioButton::ClearableRadioButton(const QString& text, QWidget* parent)
    : QRadioButton(text, parent)
{
}

void ClearableRadioButton::Clear()
{
    QButtonGroup* g = group();
    const bool groupExclusive = g && g->exclusive();
    const bool ownExclusive = autoExclusive();
    if (groupExclusive)
        g->setExclusive(false);
    setAutoExclusive(false);
    setChecked(false);
    setAutoExclusive(ownExclusive);
    if (groupExclusive)
        g->setExclusive(true);
}

void ClearableRadioButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QRadioButton::mouseDoubleClickEvent(event);
        return;
    }
    // Not passed on as a press: the release that follows must not tick the
    // button again. Should a platform have delivered the second press as
    // well, its release is cancelled here too.
    setDown(false);
    event->accept();
    emit DoubleClicked();
}
