#pragma once

#include <QCursor>
#include <QGuiApplication>

namespace pf {

// Shows the busy cursor over the whole program while it lives: for picture
// and print work that can take a while.
class BusyCursor {
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace pf
