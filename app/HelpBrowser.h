#pragma once

#include <QTextBrowser>

class QHelpEngineCore;

// Shows the pages of the help: addresses of the form qthelp://… (pages,
// style sheet, pictures) are read from the help engine.
class HelpBrowser : public QTextBrowser
{
    Q_OBJECT
public:
    explicit HelpBrowser(QHelpEngineCore* engine, QWidget* parent = nullptr);

    QVariant loadResource(int type, const QUrl& name) override;

private:
    QHelpEngineCore* Engine;
};
