#pragma once
// The cell texts of a Grid, kept compactly: each row is one run of bytes in large shared blocks,
// so a list of a million rows costs tens of megabytes, not hundreds. Texts are kept as UTF-8; a
// cell that is a plain integer, an amount with two decimals or a YYYY-MM-DD day is kept as its
// number and read back as the very same text. Only Grid uses it.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <memory>
#include <string>
#include <vector>

class GridStore {
  public:
    // Where a stored row lies; 0 is a row of empty cells.
    using RowRef = quint64;

    GridStore();
    ~GridStore();
    GridStore(const GridStore&) = delete;
    GridStore& operator=(const GridStore&) = delete;

    int Rows() const { return int(rows_.size()); }
    // Rows added at the end are empty; rows cut off are dropped.
    void Resize(int rows);
    void Insert(int row);
    void Remove(int row);
    // Every row keeps its first `columns` cells.
    void KeepColumns(int columns);

    QString Text(int row, int column) const;
    // Returns whether the text changed.
    bool SetText(int row, int column, QStringView text);
    // Cells `first` to first + count - 1 of a row in one rewrite of it; whether a text changed.
    bool SetTexts(int row, int first, const QString* texts, int count);

    // Builds one row from its cells in column order (texts as UTF-8), for Append.
    class RowBuilder {
      public:
        explicit RowBuilder(int columns);
        void Add(QByteArrayView utf8);
        // A text kept as text, never looked at as a number (it reads back the same either way).
        void AddText(QByteArrayView utf8);
        void Add(QStringView text);
        void Add(qint64 number);
        // An amount with two decimals, as its cents.
        void AddCents(qint64 cents);
        void Clear();

      private:
        friend class GridStore;
        static constexpr qsizetype Front = 2; // room for the cell count before the cells
        char* Room(qsizetype bytes);
        void AddCell(QByteArrayView utf8, bool asText);
        void AddNumber(uchar head, qint64 number);
        std::unique_ptr<char[]> buffer_;
        qsizetype capacity_ = 0;
        qsizetype size_ = 0;
        std::string utf8_;
        int columns_;
        int count_ = 0;
        int kept_ = 0;           // cells up to the last one that is not empty
        qsizetype keptSize_ = 0; // where they end
    };
    // Stores a built row apart from the grid's rows; Place puts it in.
    RowRef Append(RowBuilder& row);
    // Row `row` becomes the stored one; what it held is dropped.
    void Place(int row, RowRef ref);
    // Rows from `row` on become empty, their storage given back (their count stays).
    void Empty(int row);

  private:
    struct Chunk {
        std::unique_ptr<char[]> bytes;
        quint32 capacity = 0;
        quint32 used = 0;
        quint32 rows = 0;        // rows stored here still in use
        qsizetype deadBytes = 0; // bytes of rows replaced by a newer copy
    };

    const char* RowBytes(RowRef ref) const;
    RowRef Store(const char* bytes, qsizetype size);
    void Release(RowRef ref);
    // Whether the row (of `size` bytes) is the last one stored, so it can grow where it lies.
    bool IsLastStored(RowRef ref, qsizetype size) const;
    // Puts `size` bytes as the new content of the row at `row`, reusing its place when it can.
    void Rewrite(int row, const char* bytes, qsizetype size, qsizetype oldSize);
    void CompactIfWasteful();

    std::vector<RowRef> rows_;
    std::vector<Chunk> chunks_;
    std::vector<int> freeChunks_;
    int current_ = -1; // the chunk new rows go to
    qsizetype deadBytes_ = 0;
    qsizetype usedBytes_ = 0;
    // The row a cell was last appended to in place, with its cell count and size.
    struct {
        int row = -1;
        RowRef ref = 0;
        quint64 count = 0;
        qsizetype size = 0;
    } lastAppended_;
    int pending_ = 0; // rows appended and not yet placed: no compaction may move them
    std::string scratch_, utf8Scratch_, cellScratch_;
};
