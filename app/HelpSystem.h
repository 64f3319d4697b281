#pragma once

#include <QString>

class QWidget;
class HelpWindow;

// Quelbrix's own help, in German, built into the program. One help window
// serves the whole program; each call brings it up again. parent is the
// window asking (it parents the message box should the help fail to load).

// The contents of the help.
void ShowHelpContents(QWidget* parent);
// The search by keyword.
void ShowHelpSearch(QWidget* parent);
// Help on using the help.
void ShowHelpOnHelp(QWidget* parent);
// The topic with this context string ("format_strukt", "format_block",
// "case_block", "text_eingeben"); false when there is no such topic.
bool ShowHelpTopic(QWidget* parent, const QString& contextString);

// The help window, or nullptr while none has been opened.
HelpWindow* ExistingHelpWindow();
// Closes and destroys the help window; the program does this on its own
// when the application quits.
void CloseHelp();
