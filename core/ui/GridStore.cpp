#include "core/ui/GridStore.h"
#include "core/ui/Grid.h"

#include <QStringEncoder>
#include <QVarLengthArray>
#include <cstring>
#include <string>

// A row is the number of its cells, then the cells one after the other; cells past the last one
// that is not empty are left out. A cell starts with one byte:
//   0x00-0xEF  a text of that many UTF-8 bytes, which follow;
//   0xF0       a longer text: its length, then its bytes;
//   0xF1       a plain integer (no sign but '-', no leading zero);
//   0xF2       an amount with exactly two decimals, as its cents;
//   0xF3       a YYYY-MM-DD day, as days from 1970-01-01.
// Counts, lengths and numbers are unsigned LEB128, signed numbers zigzagged first.
namespace {
constexpr uchar MaxShortText = 0xEF;
constexpr uchar LongText = 0xF0;
constexpr uchar IntegerCell = 0xF1;
constexpr uchar CentsCell = 0xF2;
constexpr uchar DayCell = 0xF3;
constexpr quint32 ChunkSize = 1 << 20;

char* PutVarint(char* out, quint64 value) {
    while (value >= 0x80) {
        *out++ = char(uchar(value) | 0x80);
        value >>= 7;
    }
    *out++ = char(value);
    return out;
}

void PutVarint(std::string& out, quint64 value) {
    char bytes[10];
    out.append(bytes, size_t(PutVarint(bytes, value) - bytes));
}

// The most bytes a cell of a text of `size` bytes takes.
qsizetype CellRoom(qsizetype size) {
    return 11 + size;
}

quint64 GetVarint(const char*& p) {
    quint64 value = 0;
    int shift = 0;
    uchar byte;
    do {
        byte = uchar(*p++);
        value |= quint64(byte & 0x7F) << shift;
        shift += 7;
    } while (byte & 0x80);
    return value;
}

quint64 ZigZag(qint64 value) {
    return (quint64(value) << 1) ^ quint64(value >> 63);
}
qint64 UnZigZag(quint64 value) {
    return qint64(value >> 1) ^ -qint64(value & 1);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Digits [from, to) as a number: 1 to 18 digits, no leading zero unless the number is 0.
bool ReadDigits(QByteArrayView text, qsizetype from, qsizetype to, qint64& value) {
    const qsizetype digits = to - from;
    if (digits < 1 || digits > 18 || (digits > 1 && text[from] == '0')) return false;
    value = 0;
    for (qsizetype i = from; i < to; ++i) {
        if (!IsDigit(text[i])) return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

bool ReadInteger(QByteArrayView text, qint64& value) {
    const bool negative = !text.isEmpty() && text[0] == '-';
    if (!ReadDigits(text, negative ? 1 : 0, text.size(), value)) return false;
    if (negative) {
        if (value == 0) return false; // "-0" is no plain integer text
        value = -value;
    }
    return true;
}

bool ReadCents(QByteArrayView text, qint64& cents) {
    const qsizetype n = text.size();
    if (n < 4 || text[n - 3] != '.' || !IsDigit(text[n - 2]) || !IsDigit(text[n - 1])) return false;
    const bool negative = text[0] == '-';
    qint64 whole = 0;
    if (n - 3 - (negative ? 1 : 0) > 15 || !ReadDigits(text, negative ? 1 : 0, n - 3, whole)) return false;
    cents = whole * 100 + (text[n - 2] - '0') * 10 + (text[n - 1] - '0');
    if (negative) {
        if (cents == 0) return false; // "-0.00"
        cents = -cents;
    }
    return true;
}

// Days of the proleptic Gregorian calendar from 1970-01-01 (H. Hinnant's civil-day formulas),
// for the years 1000 to 9999 that day texts have: all unsigned, so no division is a real one.
qint64 DaysFromCivil(unsigned y, unsigned m, unsigned d) {
    y -= m <= 2;
    const unsigned era = y / 400;
    const unsigned yearOfEra = y - era * 400;
    const unsigned dayOfYear = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return qint64(era) * 146097 + qint64(dayOfEra) - 719468;
}

void CivilFromDays(qint64 days, int& y, int& m, int& d) {
    days += 719468;
    const qint64 era = (days >= 0 ? days : days - 146096) / 146097;
    const int dayOfEra = int(days - era * 146097);
    const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int mp = (5 * dayOfYear + 2) / 153;
    d = dayOfYear - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = int(yearOfEra + era * 400) + (m <= 2);
}

bool ReadDay(QByteArrayView text, qint64& days) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' || text[0] == '0') return false;
    if (!IsDigit(text[0]) || !IsDigit(text[1]) || !IsDigit(text[2]) || !IsDigit(text[3]) ||
        !IsDigit(text[5]) || !IsDigit(text[6]) || !IsDigit(text[8]) || !IsDigit(text[9]))
        return false;
    auto digit = [&text](int at) { return unsigned(text[at] - '0'); };
    const unsigned y = digit(0) * 1000 + digit(1) * 100 + digit(2) * 10 + digit(3);
    const unsigned m = digit(5) * 10 + digit(6), d = digit(8) * 10 + digit(9);
    static constexpr unsigned MonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12 || d < 1) return false;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (d > MonthDays[m - 1] + (m == 2 && leap ? 1 : 0)) return false;
    days = DaysFromCivil(y, m, d);
    return true;
}

// A text that reads as a plain integer, an amount with two decimals or a day, kept as its number;
// null when it is none of them.
char* EncodeNumber(char* out, QByteArrayView text) {
    if (text.size() > 19 || !IsDigit(text.back()) || !(IsDigit(text[0]) || text[0] == '-')) return nullptr;
    qint64 number = 0;
    if (ReadInteger(text, number))
        *out = char(IntegerCell);
    else if (ReadCents(text, number))
        *out = char(CentsCell);
    else if (ReadDay(text, number))
        *out = char(DayCell);
    else
        return nullptr;
    return PutVarint(out + 1, ZigZag(number));
}

// Writes the cell of a text at out, which has CellRoom(text.size()) bytes, as text: never looked
// at as a number; returns its end.
char* EncodeTextCell(char* out, QByteArrayView text) {
    if (text.size() <= MaxShortText) {
        *out++ = char(text.size());
    } else {
        *out++ = char(LongText);
        out = PutVarint(out, quint64(text.size()));
    }
    std::memcpy(out, text.data(), size_t(text.size()));
    return out + text.size();
}

// Writes the cell of a text at out, which has CellRoom(text.size()) bytes; returns its end.
char* EncodeCell(char* out, QByteArrayView text) {
    if (text.isEmpty()) {
        *out = 0;
        return out + 1;
    }
    if (char* end = EncodeNumber(out, text)) return end;
    return EncodeTextCell(out, text);
}

const char* SkipCell(const char* p) {
    const uchar head = uchar(*p++);
    if (head <= MaxShortText) return p + head;
    if (head == LongText) {
        const quint64 length = GetVarint(p);
        return p + length;
    }
    GetVarint(p);
    return p;
}

QString DecodeCell(const char* p) {
    const uchar head = uchar(*p++);
    if (head <= MaxShortText) return QString::fromUtf8(p, head);
    if (head == LongText) {
        const qsizetype length = qsizetype(GetVarint(p));
        return QString::fromUtf8(p, length);
    }
    const qint64 value = UnZigZag(GetVarint(p));
    if (head == IntegerCell) return QString::number(value);
    char text[32];
    int n = 0;
    if (head == CentsCell) {
        const quint64 magnitude = value < 0 ? quint64(-value) : quint64(value);
        if (value < 0) text[n++] = '-';
        char digits[24];
        int d = 0;
        quint64 whole = magnitude / 100;
        do {
            digits[d++] = char('0' + whole % 10);
            whole /= 10;
        } while (whole);
        while (d)
            text[n++] = digits[--d];
        text[n++] = '.';
        text[n++] = char('0' + magnitude % 100 / 10);
        text[n++] = char('0' + magnitude % 10);
        return QString::fromLatin1(text, n);
    }
    int y, m, d;
    CivilFromDays(value, y, m, d);
    for (int divisor = 1000; divisor; divisor /= 10)
        text[n++] = char('0' + y / divisor % 10);
    text[n++] = '-';
    text[n++] = char('0' + m / 10);
    text[n++] = char('0' + m % 10);
    text[n++] = '-';
    text[n++] = char('0' + d / 10);
    text[n++] = char('0' + d % 10);
    return QString::fromLatin1(text, n);
}

// The UTF-8 of a text, in a buffer kept between calls so it is not allocated each time.
QByteArrayView ToUtf8(std::string& buffer, QStringView text) {
    const size_t need = 3 * size_t(text.size());
    if (buffer.size() < need) buffer.resize(need);
    // Short texts without surrogates, as cells are, are converted here.
    if (text.size() <= 64) {
        char* out = buffer.data();
        qsizetype i = 0;
        for (; i < text.size(); ++i) {
            const char16_t u = text[i].unicode();
            if (u < 0x80) {
                *out++ = char(u);
            } else if (u < 0x800) {
                *out++ = char(0xC0 | (u >> 6));
                *out++ = char(0x80 | (u & 0x3F));
            } else if (u < 0xD800 || u > 0xDFFF) {
                *out++ = char(0xE0 | (u >> 12));
                *out++ = char(0x80 | ((u >> 6) & 0x3F));
                *out++ = char(0x80 | (u & 0x3F));
            } else {
                break;
            }
        }
        if (i == text.size()) return QByteArrayView(buffer.data(), out - buffer.data());
    }
    QStringEncoder encoder(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    const char* end = encoder.appendToBuffer(buffer.data(), text);
    return QByteArrayView(buffer.data(), end - buffer.data());
}

bool IsEmptyCell(QByteArrayView cell) {
    return cell.size() == 1 && cell[0] == 0;
}

// The cells of a row as views of their encoded bytes.
using Cells = QVarLengthArray<QByteArrayView, 32>;
qsizetype ReadCells(const char* row, Cells* cells) {
    if (!row) return 0;
    const char* p = row;
    const quint64 count = GetVarint(p);
    for (quint64 i = 0; i < count; ++i) {
        const char* next = SkipCell(p);
        if (cells) cells->append(QByteArrayView(p, next - p));
        p = next;
    }
    return p - row;
}

// Writes a row of the given cells into out, leaving out the empty cells at its end.
void WriteRow(std::string& out, const Cells& cells, qsizetype count) {
    out.resize(0);
    while (count > 0 && IsEmptyCell(cells[count - 1]))
        --count;
    if (count == 0) return;
    PutVarint(out, quint64(count));
    for (qsizetype i = 0; i < count; ++i)
        out.append(cells[i].data(), size_t(cells[i].size()));
}
} // namespace

GridStore::GridStore() = default;
GridStore::~GridStore() = default;

const char* GridStore::RowBytes(RowRef ref) const {
    if (!ref) return nullptr;
    return chunks_[(ref >> 32) - 1].bytes.get() + (ref & 0xFFFFFFFFu);
}

GridStore::RowRef GridStore::Store(const char* bytes, qsizetype size) {
    if (size == 0) return 0;
    if (current_ < 0 || chunks_[current_].capacity - chunks_[current_].used < size) {
        if (current_ >= 0 && chunks_[current_].rows == 0) {
            chunks_[current_] = Chunk{};
            freeChunks_.push_back(current_);
        }
        int id;
        if (!freeChunks_.empty()) {
            id = freeChunks_.back();
            freeChunks_.pop_back();
        } else {
            id = int(chunks_.size());
            chunks_.emplace_back();
        }
        const quint32 capacity = quint32(qMax<qsizetype>(ChunkSize, size));
        chunks_[id].bytes.reset(new char[capacity]);
        chunks_[id].capacity = capacity;
        current_ = id;
    }
    Chunk& chunk = chunks_[current_];
    const quint32 offset = chunk.used;
    std::memcpy(chunk.bytes.get() + offset, bytes, size_t(size));
    chunk.used += quint32(size);
    ++chunk.rows;
    usedBytes_ += size;
    return (quint64(current_ + 1) << 32) | offset;
}

void GridStore::Release(RowRef ref) {
    if (!ref) return;
    lastAppended_ = {}; // its place may be reused
    const int id = int(ref >> 32) - 1;
    Chunk& chunk = chunks_[id];
    if (--chunk.rows > 0) return;
    usedBytes_ -= chunk.used;
    deadBytes_ -= chunk.deadBytes;
    if (id == current_) {
        chunk.used = 0;
        chunk.deadBytes = 0;
    } else {
        chunk = Chunk{};
        freeChunks_.push_back(id);
    }
}

bool GridStore::IsLastStored(RowRef ref, qsizetype size) const {
    if (!ref || int(ref >> 32) - 1 != current_) return false;
    return (ref & 0xFFFFFFFFu) + size == chunks_[current_].used;
}

void GridStore::Rewrite(int row, const char* bytes, qsizetype size, qsizetype oldSize) {
    lastAppended_ = {};
    const RowRef old = rows_[row];
    if (old && size > 0) {
        Chunk& chunk = chunks_[(old >> 32) - 1];
        const quint32 offset = quint32(old & 0xFFFFFFFFu);
        // The row stored last grows or shrinks where it is.
        if (size == oldSize || (IsLastStored(old, oldSize) && offset + size <= chunk.capacity)) {
            std::memcpy(chunk.bytes.get() + offset, bytes, size_t(size));
            if (size != oldSize) {
                chunk.used = quint32(offset + size);
                usedBytes_ += size - oldSize;
            }
            return;
        }
    }
    const RowRef ref = Store(bytes, size);
    if (old) {
        Chunk& chunk = chunks_[(old >> 32) - 1];
        chunk.deadBytes += oldSize;
        deadBytes_ += oldSize;
        Release(old);
    }
    rows_[row] = ref;
    CompactIfWasteful();
}

void GridStore::CompactIfWasteful() {
    // Rows rewritten elsewhere leave their old copies behind; when those outweigh the rows in use,
    // every row is copied afresh.
    if (pending_ > 0 || deadBytes_ < qsizetype(4 * ChunkSize) || deadBytes_ * 2 < usedBytes_) return;
    std::vector<Chunk> old;
    old.swap(chunks_);
    freeChunks_.clear();
    current_ = -1;
    usedBytes_ = deadBytes_ = 0;
    for (RowRef& ref : rows_) {
        if (!ref) continue;
        const char* bytes = old[(ref >> 32) - 1].bytes.get() + (ref & 0xFFFFFFFFu);
        ref = Store(bytes, ReadCells(bytes, nullptr));
    }
}

void GridStore::Resize(int rows) {
    rows = qMax(0, rows);
    for (size_t r = size_t(rows); r < rows_.size(); ++r)
        Release(rows_[r]);
    rows_.resize(size_t(rows), 0);
    if (rows == 0) rows_.shrink_to_fit();
}

void GridStore::Insert(int row) {
    lastAppended_ = {};
    rows_.insert(rows_.begin() + row, 0);
}

void GridStore::Remove(int row) {
    lastAppended_ = {};
    Release(rows_[row]);
    rows_.erase(rows_.begin() + row);
}

void GridStore::KeepColumns(int columns) {
    for (int r = 0; r < Rows(); ++r) {
        Cells cells;
        const qsizetype size = ReadCells(RowBytes(rows_[r]), &cells);
        if (cells.size() <= columns) continue;
        WriteRow(scratch_, cells, columns);
        Rewrite(r, scratch_.data(), qsizetype(scratch_.size()), size);
    }
}

void GridStore::Empty(int row) {
    for (size_t r = size_t(qMax(0, row)); r < rows_.size(); ++r) {
        Release(rows_[r]);
        rows_[r] = 0;
    }
}

QString GridStore::Text(int row, int column) const {
    const char* p = RowBytes(rows_[row]);
    if (!p) return QString();
    const quint64 count = GetVarint(p);
    if (quint64(column) >= count) return QString();
    for (int i = 0; i < column; ++i)
        p = SkipCell(p);
    return DecodeCell(p);
}

bool GridStore::SetText(int row, int column, QStringView text) {
    const QByteArrayView utf8 = ToUtf8(utf8Scratch_, text);
    if (cellScratch_.size() < size_t(CellRoom(utf8.size())))
        cellScratch_.resize(size_t(CellRoom(utf8.size())));
    const char* cell = cellScratch_.data();
    const qsizetype cellSize = EncodeCell(cellScratch_.data(), utf8) - cell;

    const RowRef ref = rows_[row];
    const char* bytes = RowBytes(ref);
    quint64 count = 0;
    qsizetype size = 0;
    const char* start = nullptr; // of the cell being written, when the row has it
    const char* end = nullptr;
    if (ref && ref == lastAppended_.ref && row == lastAppended_.row &&
        quint64(column) >= lastAppended_.count) {
        // The row being filled cell after cell: no need to read it again.
        count = lastAppended_.count;
        size = lastAppended_.size;
    } else if (bytes) {
        const char* p = bytes;
        count = GetVarint(p);
        for (quint64 i = 0; i < count; ++i) {
            const char* next = SkipCell(p);
            if (i == quint64(column)) {
                start = p;
                end = next;
            }
            p = next;
        }
        size = p - bytes;
    }
    lastAppended_ = {};

    if (start) {
        if (end - start == cellSize && std::memcmp(start, cell, size_t(cellSize)) == 0) return false;
        // Same size: written over in place (a cell of a filled list set again, a number patched).
        if (end - start == cellSize && !(cellSize == 1 && cell[0] == 0 && quint64(column) + 1 == count)) {
            std::memcpy(const_cast<char*>(start), cell, size_t(cellSize));
            return true;
        }
    } else if (text.isEmpty()) {
        return false;
    } else if (count > 0 && column < 127 && IsLastStored(ref, size)) {
        // A cell after the last one of the row stored last, as lists fill: appended where it is.
        Chunk& chunk = chunks_[current_];
        const qsizetype gaps = column - qsizetype(count);
        if (chunk.used + gaps + cellSize <= chunk.capacity) {
            char* at = chunk.bytes.get() + chunk.used;
            for (qsizetype i = 0; i < gaps; ++i)
                *at++ = 0;
            std::memcpy(at, cell, size_t(cellSize));
            chunk.used += quint32(gaps + cellSize);
            usedBytes_ += gaps + cellSize;
            *const_cast<char*>(bytes) = char(column + 1); // the count, one byte below 128
            lastAppended_ = {row, ref, quint64(column + 1), size + gaps + cellSize};
            return true;
        }
    }

    Cells cells;
    ReadCells(bytes, &cells);
    if (start) {
        cells[column] = QByteArrayView(cell, cellSize);
    } else {
        while (cells.size() < column)
            cells.append(QByteArrayView("\0", 1));
        cells.append(QByteArrayView(cell, cellSize));
    }
    WriteRow(scratch_, cells, cells.size());
    Rewrite(row, scratch_.data(), qsizetype(scratch_.size()), size);
    return true;
}

bool GridStore::SetTexts(int row, int first, const QString* texts, int count) {
    // The new cells encoded side by side first, so the row is read and written once.
    qsizetype room = 0;
    for (int i = 0; i < count; ++i)
        room += CellRoom(3 * texts[i].size());
    if (cellScratch_.size() < size_t(room)) cellScratch_.resize(size_t(room));
    Cells written;
    char* at = cellScratch_.data();
    for (int i = 0; i < count; ++i) {
        char* end = EncodeCell(at, ToUtf8(utf8Scratch_, texts[i]));
        written.append(QByteArrayView(at, end - at));
        at = end;
    }

    Cells cells;
    const qsizetype size = ReadCells(RowBytes(rows_[row]), &cells);
    const QByteArrayView empty("\0", 1);
    bool changed = false;
    for (int i = 0; i < count; ++i) {
        const int column = first + i;
        const QByteArrayView old = column < cells.size() ? cells[column] : empty;
        changed = changed || old != written[i];
    }
    if (!changed) return false;
    while (cells.size() < first + count)
        cells.append(empty);
    for (int i = 0; i < count; ++i)
        cells[first + i] = written[i];
    WriteRow(scratch_, cells, cells.size());
    Rewrite(row, scratch_.data(), qsizetype(scratch_.size()), size);
    return true;
}

GridStore::RowBuilder::RowBuilder(int columns) : columns_(columns) {
    Clear();
}

char* GridStore::RowBuilder::Room(qsizetype bytes) {
    if (size_ + bytes > capacity_) {
        const qsizetype capacity = qMax<qsizetype>(256, 2 * (size_ + bytes));
        std::unique_ptr<char[]> grown(new char[size_t(capacity)]);
        if (buffer_) std::memcpy(grown.get(), buffer_.get(), size_t(size_));
        buffer_ = std::move(grown);
        capacity_ = capacity;
    }
    return buffer_.get() + size_;
}

void GridStore::RowBuilder::Add(QByteArrayView utf8) {
    AddCell(utf8, false);
}

void GridStore::RowBuilder::AddText(QByteArrayView utf8) {
    AddCell(utf8, true);
}

void GridStore::RowBuilder::AddCell(QByteArrayView utf8, bool asText) {
    if (count_ >= columns_) return;
    char* at = Room(CellRoom(utf8.size()));
    size_ = (asText && !utf8.isEmpty() ? EncodeTextCell(at, utf8) : EncodeCell(at, utf8)) - buffer_.get();
    ++count_;
    if (!utf8.isEmpty()) {
        kept_ = count_;
        keptSize_ = size_;
    }
}

void GridStore::RowBuilder::Add(QStringView text) {
    Add(ToUtf8(utf8_, text));
}

void GridStore::RowBuilder::Add(qint64 number) {
    // Longer numbers are texts, as EncodeCell keeps them.
    if (number <= -1000000000000000000LL || number >= 1000000000000000000LL)
        Add(QByteArrayView(QByteArray::number(number)));
    else
        AddNumber(IntegerCell, number);
}

void GridStore::RowBuilder::AddCents(qint64 cents) {
    // Amounts whose whole part EncodeCell keeps as a number; a larger one as its text.
    if (cents <= -100000000000000000LL || cents >= 100000000000000000LL)
        Add(QByteArrayView(QByteArray::number(cents / 100) + '.' +
                           QByteArray::number(qAbs(cents % 100)).rightJustified(2, '0')));
    else
        AddNumber(CentsCell, cents);
}

void GridStore::RowBuilder::AddNumber(uchar head, qint64 number) {
    if (count_ >= columns_) return;
    char* at = Room(11);
    *at = char(head);
    size_ = PutVarint(at + 1, ZigZag(number)) - buffer_.get();
    kept_ = ++count_;
    keptSize_ = size_;
}

void GridStore::RowBuilder::Clear() {
    // The cell count goes in front of the cells when the row is stored: room for two bytes.
    size_ = keptSize_ = Front;
    count_ = kept_ = 0;
}

GridStore::RowRef GridStore::Append(RowBuilder& row) {
    if (row.kept_ == 0) return 0;
    char count[10];
    const qsizetype countSize = PutVarint(count, quint64(row.kept_)) - count;
    RowRef ref;
    if (countSize <= RowBuilder::Front) {
        char* start = row.buffer_.get() + RowBuilder::Front - countSize;
        std::memcpy(start, count, size_t(countSize));
        ref = Store(start, row.keptSize_ - (RowBuilder::Front - countSize));
    } else {
        scratch_.assign(count, size_t(countSize));
        scratch_.append(row.buffer_.get() + RowBuilder::Front, size_t(row.keptSize_ - RowBuilder::Front));
        ref = Store(scratch_.data(), qsizetype(scratch_.size()));
    }
    ++pending_;
    return ref;
}

void GridStore::Place(int row, RowRef ref) {
    if (ref) --pending_;
    Release(rows_[row]);
    rows_[row] = ref;
}

// The writer lives here, beside the encoding, so that its cells are encoded without a call each.
struct GridRowWriter::Impl {
    Impl(Grid& g, int first, Order o)
        : grid(g), store(g.Store()), firstRow(qMax(0, first)), order(o), row(g.ColumnCount()) {}
    Grid& grid;
    GridStore& store;
    int firstRow;
    Order order;
    GridStore::RowBuilder row;
    std::vector<GridStore::RowRef> rows;
    bool finished = false;
};

GridRowWriter::GridRowWriter(Grid& grid, int firstRow, Order order)
    : d(std::make_unique<Impl>(grid, firstRow, order)) {
    // What the rows held is given back first, so a long list refilled never needs room for two.
    d->store.Empty(d->firstRow);
}

GridRowWriter::~GridRowWriter() {
    Finish();
}

void GridRowWriter::Add(QByteArrayView utf8) {
    d->row.Add(utf8);
}

void GridRowWriter::AddText(QByteArrayView utf8) {
    d->row.AddText(utf8);
}

void GridRowWriter::Add(const QString& text) {
    d->row.Add(QStringView(text));
}

void GridRowWriter::Add(qint64 number) {
    d->row.Add(number);
}

void GridRowWriter::AddCents(qint64 cents) {
    d->row.AddCents(cents);
}

void GridRowWriter::EndRow() {
    d->rows.push_back(d->store.Append(d->row));
    d->row.Clear();
}

int GridRowWriter::Rows() const {
    return int(d->rows.size());
}

void GridRowWriter::Finish() {
    if (d->finished) return;
    d->finished = true;
    const int n = int(d->rows.size());
    d->grid.SetRowCount(d->firstRow + n);
    for (int i = 0; i < n; ++i)
        d->store.Place(d->firstRow + i,
                       d->order == Order::Reversed ? d->rows[size_t(n - 1 - i)] : d->rows[size_t(i)]);
    d->rows = {};
    d->grid.ScheduleRepaint();
}
