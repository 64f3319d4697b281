#pragma once

class QCoreApplication;

// Qt's standard dialogs (file, print, page set-up) format sizes and dates
// with the system locale, which Qt reads from the locale environment once.
// Makes that locale German for Qt alone, also where no German locale is
// installed: the environment is German only while Qt reads it, so the C
// library's number formatting and child processes keep the user's locale.
// Before the application object; a German system locale is left as it is.
void MakeSystemLocaleGermanForQt();

// Qt's own texts (standard dialogs, buttons, key names) in German, and German
// number and date formats. Before the first window.
void InstallGermanTranslations(QCoreApplication& app);
