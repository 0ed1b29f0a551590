#pragma once
// The advanced grid: rows and columns of text cells addressed from 0, row 0 usually the header.
// A QTableView over one model of its own that stores the texts, so long lists fill fast.
#include <QByteArrayView>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTableView>
#include <memory>

class QPagedPaintDevice;
class GridModel;
class GridStore;

class Grid : public QTableView {
    Q_OBJECT
  public:
    explicit Grid(QWidget* parent = nullptr);
    ~Grid() override;

    int RowCount() const;
    // Adds empty rows at the end or removes rows from the end.
    void SetRowCount(int rows);
    int ColumnCount() const;
    void SetColumnCount(int columns);
    // Row 0 as the header: one column per entry, with its text and width in pixels (0 hides it).
    void SetHeaderRow(const QList<QPair<QString, int>>& columns);
    // Rows drawn as header rows (default 1: row 0).
    void SetFixedRows(int rows);

    void SetCell(int row, int column, const QString& text);
    // Cells of one row from firstColumn on, in one write (texts past the last column are left
    // out): a list fills faster row by row than cell by cell.
    void SetRowCells(int row, int firstColumn, const QList<QString>& texts);
    // The cells of columns 0, 1, ... of a row at once (SetRowCells from column 0).
    void SetRow(int row, const QStringList& cells) { SetRowCells(row, 0, cells); }
    QString GetCell(int row, int column) const;
    // The first row from fromRow on whose cell in column holds text; -1 when there is none (a
    // list finds the row of a key again after it was filled anew).
    int FindRow(int column, const QString& text, int fromRow = 1) const;
    // Width in pixels; 0 hides the column, which keeps its texts.
    void SetColumnWidth(int column, int width);
    int GetColumnWidth(int column) const;

    // 1 left, 2 centre, 3 right, for every existing cell of the block, both corners included.
    void AlignBlock(int row1, int column1, int row2, int column2, int alignment);
    // Text colour of the block, a Windows colour value 0x00BBGGRR.
    void ColourBlock(int row1, int column1, int row2, int column2, quint32 colour);
    // Shows the block as one cell holding the top-left cell's text.
    void MergeBlock(int row1, int column1, int row2, int column2);

    void InsertRow(int row);
    void DeleteRow(int row);

    // Row of the current cell, a header row too; -1 when no cell is current.
    int CursorRow() const;
    // The current row when it is a data row (below the header rows); -1 when none is, so a
    // handler of the current row starts with `if (row < 0) return;`.
    int CurrentDataRow() const;
    // The cell in column of the current data row (below the header rows); empty when none is.
    QString CurrentCell(int column) const;
    // The cursor onto the first data row whose cell in keyColumn holds key (a list filled anew
    // keeps its row so); false, with no row current, when there is none.
    bool SetCursorOnKey(int keyColumn, const QString& key, int column);
    int CursorColumn() const;
    void SetCursor(int row, int column);

    // Print through the printer dialog, or show the print preview. Columns of width 0 are left
    // out, merged blocks are one cell, alignment and colours are kept, over as many pages as it
    // takes.
    void Print();
    void PrintPreview();
    // Draws the grid onto a paged device (a QPrinter, a QPdfWriter).
    void Render(QPagedPaintDevice* device) const;
    // Tests: while set, Print and PrintPreview write this PDF file instead of opening a dialog.
    static void SetPrintToFile(const QString& pdfPath);

    // A grid whose double-click opens something (a handler is connected) takes Enter as the same
    // event on its current data row, so the keyboard opens what the mouse does; with no data row
    // current Enter does nothing there. Other grids leave Enter to the window's Enter rule.
    bool OpensRowOnEnter() const;

  signals:
    // By the mouse on a cell, or by Enter on the current cell of a data row.
    void gridDoubleClicked(int row, int column);
    // Key pressed on the grid, with the Windows key code (Enter is 13).
    void gridKeyPressed(int keyCode);
    // After the current cell changed.
    void cursorMoved(int row, int column);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

  public:
    // Typing letters never jumps to a row (Qt's item search): letters belong to the window's keys.
    void keyboardSearch(const QString& search) override;

  private:
    friend class GridRowWriter;
    GridStore& Store();
    // Qt's spans follow our own list of merged blocks, which moves with inserted and deleted rows.
    void ApplyMerges();
    // One repaint for a burst of SetCell calls, instead of one change notice per cell.
    void ScheduleRepaint();

    GridModel* model_;
    int fixedRows_ = 1;
    bool repaintPending_ = false;
};

// Fills a long list fast: rows written one after the other, each one's cells in column order,
// replace the grid's rows from `firstRow` on. When the writer finishes (Finish, or when it goes
// out of scope) the grid has firstRow + the written rows, as after SetRowCount: rows past them are
// gone, the cursor stays where it was while its row exists, and the grid repaints once. Texts are
// UTF-8 bytes (as a record set reads them) or strings; whole numbers can be given as numbers. With
// Order::Reversed the first row written is shown last, so a list read oldest first is shown
// newest first. The rows being replaced read as empty while the writer works: nothing else should
// write to the grid meanwhile.
class GridRowWriter {
  public:
    enum class Order { AsWritten, Reversed };
    GridRowWriter(Grid& grid, int firstRow, Order order = Order::AsWritten);
    ~GridRowWriter();
    GridRowWriter(const GridRowWriter&) = delete;
    GridRowWriter& operator=(const GridRowWriter&) = delete;

    // The next cell of the row being written; cells past the grid's columns are left out.
    void Add(QByteArrayView utf8);
    // The cell of a column known to hold texts (names, addresses, codes): kept as it is, without
    // the look at whether it reads as a number (it reads back the same either way).
    void AddText(QByteArrayView utf8);
    void Add(const QString& text);
    void Add(qint64 number);
    // An amount with two decimals given as its cents: reads back as "%.2f" writes it (-1234 as
    // "-12.34"), without its text being made.
    void AddCents(qint64 cents);
    void EndRow();
    // Rows ended so far.
    int Rows() const;
    void Finish();

  private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
