#pragma once

class QCoreApplication;

// Qt's own texts (standard dialogs, buttons, key names) in German, and German
// number and date formats. Before the first window.
void InstallGermanTranslations(QCoreApplication& app);
