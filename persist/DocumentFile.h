#pragma once

#include <QByteArray>
#include <QString>
#include <exception>
#include <string>

class TDocument;

// A document that cannot be read or written. The message is German, for the user.
class DocumentError : public std::exception {
public:
    // What was wrong, for callers that react to the kind of damage.
    enum class Reason {
        Io,            // the file could not be opened, read or written
        EndOfFile,     // a record is cut off
        UnknownClass,  // an element class tag outside 2 to 9
        LongString,    // a string length outside 0 to 255
        BadCount,      // a count that is negative or cannot fit in the rest of the data
        TooDeep,       // child sequences nested deeper than MaxNestingDepth
        BadScale,      // a scale that is not a finite positive number of sane size
    };

    explicit DocumentError(QString message, Reason reason = Reason::Io)
        : message_(std::move(message))
        , utf8_(message_.toStdString())
        , reason_(reason)
    {
    }
    const QString& Message() const { return message_; }
    Reason Why() const { return reason_; }
    const char* what() const noexcept override { return utf8_.c_str(); }

private:
    QString message_;
    std::string utf8_;
    Reason reason_;
};

// The document as the ".STR" file holds it. Clears the diagram's Modified
// flag. Geometry beyond the 16-bit fields is written saturated (the next
// layout recomputes it). Throws DocumentError for what the file cannot hold:
// a list of more than 32767 entries or a diagram nested deeper than
// MaxNestingDepth (persist/FieldLimits.h).
QByteArray WriteDocument(TDocument& doc);
// Reads a whole document into doc. On failure throws DocumentError and leaves
// doc as it was. Does not lay the diagram out. A stored scale is brought into
// 5 % to 400 %; one that is not finite, not positive or above 10,000 % refuses
// the file, as do unknown element classes, strings over 255 characters,
// counts the rest of the file cannot hold and nesting deeper than
// MaxNestingDepth. Bytes after the diagram are ignored.
void ReadDocument(const QByteArray& bytes, TDocument& doc);

// The bytes of a file from outside (at most largest of them): refuses
// folders, devices and pipes unread, and larger files with tooLarge (its %1
// the file's path). Throws DocumentError with a message naming the file.
QByteArray ReadInputFile(const QString& path, qint64 largest, const QString& tooLarge);

// Reads the file, lays the diagram out and clears Modified; sets FileDir
// (absolute, ending with '/'), FileName and HasFileName. Files over 64 MiB,
// devices and pipes are refused unread. Error messages name the file.
void LoadDocumentFile(const QString& path, TDocument& doc);
// Writes through a temporary file that replaces the old one only once it is
// complete; where no temporary file can be made beside it (a folder the user
// may not write to) but the file itself is writable, overwrites the file in
// place, putting its old bytes back if that fails. Sets FileDir, FileName and
// HasFileName and clears Modified. On failure the old file and Modified stay
// as they were.
void SaveDocumentFile(const QString& path, TDocument& doc);
