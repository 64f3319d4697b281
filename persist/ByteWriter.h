#pragma once

#include "model/FontRec.h"
#include "platform/Geometry.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

// Little-endian writer of the document file's and the transfer stream's
// fields into a growing buffer.
class ByteWriter {
public:
    void Byte(std::uint8_t v) { buffer_.append(static_cast<char>(v)); }
    void Bool(bool v) { Byte(v ? 1 : 0); }
    void Int16(std::int16_t v);
    void UInt32(std::uint32_t v);
    // Geometry is 32-bit inside the program but 16-bit in the file; a value
    // outside the int16 range is written saturated. Nothing is lost by it:
    // every opening lays the diagram out again and recomputes the geometry.
    void Coord16(pf::Coord v);
    // An int16 count; more than MaxCount entries cannot be stored and end the
    // writing with a DocumentError.
    void Count(qsizetype n);
    void Bytes(const void* data, qsizetype n) { buffer_.append(static_cast<const char*>(data), n); }
    // int16 length and at most 255 code-page-1252 bytes; a longer text is cut.
    void CountedString(const QString& text);
    // An int16 count and that many counted strings.
    void StringList(const QStringList& list);
    // The 259-byte font record.
    void Font(const FontRec& font);
    void Extended(double v);

    void Reserve(qsizetype n) { buffer_.reserve(n); }
    const QByteArray& Data() const { return buffer_; }

private:
    QByteArray buffer_;
};
