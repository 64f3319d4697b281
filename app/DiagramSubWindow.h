#pragma once

#include <QMdiSubWindow>
#include <functional>

// The MDI area's frame round one diagram window. It reports that it goes
// before any part of it is taken down, so that no list of the windows still
// holds it while it and the diagram window inside are half destroyed.
class TDiagramSubWindow final : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit TDiagramSubWindow(std::function<void(QMdiSubWindow*)> going, QWidget* parent = nullptr);
    ~TDiagramSubWindow() override;

protected:
    // A close the diagram window agreed to: the frame goes (as the MDI area
    // drops it from its list then), to be deleted later.
    void closeEvent(QCloseEvent* event) override;

private:
    std::function<void(QMdiSubWindow*)> going_;
};
