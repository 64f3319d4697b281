#pragma once

#include <QString>

class QWidget;

// Quelbrix's own help, in German, built into the program.
void ShowHelpContents(QWidget* parent);
// The search by keyword.
void ShowHelpSearch(QWidget* parent);
// Help on using the help.
void ShowHelpOnHelp(QWidget* parent);
// The topic with this context string ("format_strukt", "format_block",
// "case_block", "text_eingeben"); false when there is no such topic.
bool ShowHelpTopic(QWidget* parent, const QString& contextString);
