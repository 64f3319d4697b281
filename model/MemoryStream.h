#pragma once

#include <QByteArray>
#include <cstdint>
#include <cstring>

// A growable in-memory byte buffer with a read/write position.
class MemoryStream {
public:
    bool IsEmpty() const { return data_.isEmpty(); }
    qsizetype Size() const { return data_.size(); }
    qsizetype Position() const { return pos_; }
    void Seek(qsizetype pos) { pos_ = pos < 0 ? 0 : (pos > data_.size() ? data_.size() : pos); }
    // Sets size and position to 0 and releases the memory.
    void Clear()
    {
        data_ = QByteArray();
        pos_ = 0;
    }
    // Writes at the position, growing the buffer as needed.
    void Write(const void* bytes, qsizetype n)
    {
        const qsizetype end = pos_ + n;
        if (end > data_.size())
            data_.resize(end);
        std::memcpy(data_.data() + pos_, bytes, static_cast<std::size_t>(n));
        pos_ = end;
    }
    // Reads n bytes at the position; false (and nothing read) past the end.
    bool Read(void* bytes, qsizetype n)
    {
        if (n < 0 || n > data_.size() - pos_)
            return false;
        std::memcpy(bytes, data_.constData() + pos_, static_cast<std::size_t>(n));
        pos_ += n;
        return true;
    }
    const QByteArray& Data() const { return data_; }

private:
    QByteArray data_;
    qsizetype pos_ = 0;
};
