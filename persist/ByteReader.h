#pragma once

#include "model/FontRec.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

// Bounds-checked little-endian reader over a byte buffer (which must outlive
// it). Every read that would pass the end, and every value that cannot be
// right, ends the reading with a DocumentError carrying a German message.
class ByteReader {
public:
    explicit ByteReader(const QByteArray& data, qsizetype position = 0);

    qsizetype Position() const { return pos_; }
    qsizetype Remaining() const { return size_ - pos_; }

    std::uint8_t Byte();
    bool Bool() { return Byte() != 0; }
    std::int16_t Int16();
    std::int16_t PeekInt16();
    std::uint32_t UInt32();
    void Skip(qsizetype n) { Take(n); }
    // A count of records that need at least minBytesEach bytes each: refused
    // when negative or when the rest of the data cannot hold that many.
    int Count(qsizetype minBytesEach);
    // int16 length 0 to 255 and that many code-page-1252 bytes.
    QString CountedString();
    // An int16 count and that many counted strings.
    QStringList StringList();
    // The 259-byte font record.
    FontRec Font();
    // The 10-byte extended real, decoded (not checked).
    double Extended();
    // n bytes at the position; the pointer stays valid while the buffer does.
    const std::uint8_t* Take(qsizetype n);

private:
    const std::uint8_t* data_;
    qsizetype size_;
    qsizetype pos_;
};

// Refuses a child sequence more than limit levels below the top level.
void CheckNestingDepth(int depth, int limit);
