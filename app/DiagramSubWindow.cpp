#include "DiagramSubWindow.h"

#include <QCloseEvent>

#include <utility>

TDiagramSubWindow::TDiagramSubWindow(std::function<void(QMdiSubWindow*)> going, QWidget* parent)
    : QMdiSubWindow(parent)
    , going_(std::move(going))
{
}

void TDiagramSubWindow::closeEvent(QCloseEvent* event)
{
    QMdiSubWindow::closeEvent(event);
    if (event->isAccepted() && testAttribute(Qt::WA_DeleteOnClose) && going_)
        going_(this);
}

TDiagramSubWindow::~TDiagramSubWindow()
{
    if (going_)
        going_(this);
}
