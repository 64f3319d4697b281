#pragma once

#include <QString>
#include <QUrl>

// The help pages are compiled into one file (quelbrix.qch) that is embedded
// in the program. Qt's help engine needs it as a file, together with a
// writable collection file that registers it and keeps the search index:
// both live in a folder of the user's cache, one folder per version of the
// pages, so that every build finds its own help wherever it runs from.
struct HelpCollection
{
    QString CollectionFile; // the .qhc to open with QHelpEngine; empty on failure
    QString Error;          // why there is none, in German
    bool Ok() const { return !CollectionFile.isEmpty(); }
};

// Copies the embedded pages into the cache (once per version) and registers
// them in the collection file there.
HelpCollection PrepareHelpCollection();

// The address of one page of Quelbrix's help, e.g. "index.html".
QUrl HelpPageUrl(const QString& page);
