#include "core/ui/Grid.h"

#include "core/ui/Controls.h"
#include "core/ui/GridStore.h"
#include "core/ui/Windows.h"

#include <QAbstractTableModel>
#include <QBrush>
#include <QColor>
#include <QFont>
#include <QFontInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QList>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace {

// A rectangle of cells, both corners included, with the value laid on it (alignment, colour).
struct Block {
    int row1, column1, row2, column2;
    // An alignment code from 1 to 3 or a colour 0x00BBGGRR, depending on the list; merges store 0
    // and do not use it.
    quint32 value;
    bool Contains(int row, int column) const {
        return row >= row1 && row <= row2 && column >= column1 && column <= column2;
    }
};

// A row inserted inside a block widens it (it looks like its neighbours); one inserted at or
// above the block's top moves it down.
void ShiftForInsertedRow(QList<Block>& blocks, int row) {
    for (Block& b : blocks) {
        // For a block on rows 2 to 4, inserting at 2 gives 3 to 5, inserting at 3 or 4 gives 2 to
        // 5, and inserting at 5 leaves it as it is.
        if (b.row1 >= row) {
            ++b.row1;
            ++b.row2;
        } else if (b.row2 >= row) {
            ++b.row2;
        }
    }
}

// Blocks below the deleted row move up, and blocks containing it lose one row. A block on rows 2
// to 4 becomes 1 to 3 when row 1 goes, and 2 to 3 when row 2, 3 or 4 goes.
void ShiftForDeletedRow(QList<Block>& blocks, int row) {
    // Walked from the end, so that removing an entry does not shift the ones still to be visited.
    for (qsizetype i = blocks.size() - 1; i >= 0; --i) {
        Block& b = blocks[i];
        if (b.row1 > row) {
            --b.row1;
            --b.row2;
        } else if (b.row2 >= row) {
            --b.row2;
        }
        // A one-row block whose row was deleted now ends above its start (row 3 to row 2) and is
        // dropped.
        if (b.row2 < b.row1) blocks.removeAt(i);
    }
}

// Fits the blocks to a grid that has just shrunk: what starts past the new edge goes, what reaches
// over it is cut. With 5 rows left, a block on rows 3 to 8 becomes 3 to 4.
void ClipBlocks(QList<Block>& blocks, int rows, int columns) {
    for (qsizetype i = blocks.size() - 1; i >= 0; --i) {
        Block& b = blocks[i];
        if (b.row1 >= rows || b.column1 >= columns) {
            blocks.removeAt(i);
            continue;
        }
        b.row2 = qMin(b.row2, rows - 1);
        b.column2 = qMin(b.column2, columns - 1);
    }
}

// The last block laid on a cell wins.
const Block* BlockAt(const QList<Block>& blocks, int row, int column) {
    // The result points into the list, so it holds only until the list next changes.
    for (qsizetype i = blocks.size() - 1; i >= 0; --i)
        if (blocks[i].Contains(row, column)) return &blocks[i];
    return nullptr;
}

// Adds a formatting block. Blocks it covers are dropped, and a block that continues the last
// one downwards with the same value extends it, so that lists formatting row by row keep a short
// list.
void AddFormatBlock(QList<Block>& blocks, Block block) {
    for (qsizetype i = blocks.size() - 1; i >= 0; --i) {
        const Block& b = blocks[i];
        if (b.row1 >= block.row1 && b.row2 <= block.row2 && b.column1 >= block.column1 &&
            b.column2 <= block.column2)
            blocks.removeAt(i);
    }
    if (!blocks.isEmpty()) {
        Block& last = blocks.last();
        // Only the last block may grow, because it lies on top; an earlier one could have later
        // blocks over the added cells. With column 2 right-aligned on row 1, the same call for row
        // 2 turns the block into rows 1 to 2, while a call for row 3 would leave a gap and start a
        // new block.
        if (last.value == block.value && last.column1 == block.column1 && last.column2 == block.column2 &&
            block.row1 >= last.row1 && block.row1 <= last.row2 + 1) {
            last.row2 = qMax(last.row2, block.row2);
            return;
        }
    }
    blocks.append(block);
}

Qt::Alignment AlignmentFor(quint32 alignment) {
    switch (alignment) {
    case 2:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case 3:
        return Qt::AlignRight | Qt::AlignVCenter;
    default:
        // Covers code 1 and any unknown value.
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// The Windows virtual-key code of a key press, 0 when it has none worth reporting.
int WindowsKeyCode(const QKeyEvent* event) {
    const int key = event->key();
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    // Keypad 5 gives 96 + 5 = 101, while 5 on the main row gives 53, the ASCII code that Qt and
    // Windows share.
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return keypad ? 96 + (key - Qt::Key_0) : key;
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return key; // upper-case ASCII, as Windows
    // F5 gives 112 + 4 = 116.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 112 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as a key of its own; Windows has one code for both.
    case Qt::Key_Backtab:
        return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    default:
        return 0;
    }
}

// One path shared by every grid in the program; while it is empty, printing opens the dialogs.
QString& PrintToFilePath() {
    static QString path;
    return path;
}

constexpr int DefaultRowHeight = 22;
constexpr int DefaultColumnWidth = 80;

} // namespace

// The table model behind the view. Each change of size happens between Qt's begin and end calls,
// and the texts and the three block lists must fit the new size before the end call, because views
// may read cells again as soon as it is made.
class GridModel : public QAbstractTableModel {
  public:
    explicit GridModel(QObject* parent) : QAbstractTableModel(parent) {
        // A new grid is one row by one column, matching the initial columns_.
        store.Resize(1);
        boldFont_.setBold(true);
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        // Qt also asks for the children of a cell; a table has none, so a valid parent must give
        // 0.
        return parent.isValid() ? 0 : store.Rows();
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : columns_;
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        const int row = index.row(), column = index.column();
        switch (role) {
        case Qt::DisplayRole:
            // The cells of a merged block keep their own texts here; the span only hides them on
            // screen.
            return Text(row, column);
        case Qt::TextAlignmentRole:
            return Alignment(row, column).toInt();
        case Qt::ForegroundRole:
            if (const Block* b = BlockAt(colours, row, column)) return QBrush(WindowsColour(b->value));
            return {};
        case Qt::FontRole:
            if (row < fixedRows) return boldFont_;
            return {};
        case Qt::BackgroundRole:
            if (row < fixedRows) return QBrush(HeaderBackground());
            return {};
        default:
            return {};
        }
    }

    static QColor HeaderBackground() { return QColor(230, 230, 230); }

    QString Text(int row, int column) const { return store.Text(row, column); }
    bool SetText(int row, int column, const QString& text) { return store.SetText(row, column, text); }
    bool SetTexts(int row, int first, const QString* texts, int count) {
        return store.SetTexts(row, first, texts, count);
    }
    Qt::Alignment Alignment(int row, int column) const {
        const Block* b = BlockAt(alignments, row, column);
        // A cell under no block counts as 1, left-aligned.
        return AlignmentFor(b ? b->value : 1);
    }
    // Notice for the view after a burst of quiet writes.
    void AllChanged() {
        // Without a row and a column there are no corner cells to name in the notice.
        if (RowTotal() > 0 && columns_ > 0)
            emit dataChanged(index(0, 0), index(RowTotal() - 1, columns_ - 1));
    }

    int RowTotal() const { return store.Rows(); }
    int Columns() const { return columns_; }

    void SetRows(int rows) {
        const int now = RowTotal();
        if (rows > now) {
            // Qt wants the first and last new row, both included: going from 3 to 5 rows announces
            // 3 to 4.
            beginInsertRows(QModelIndex(), now, rows - 1);
            store.Resize(rows);
            endInsertRows();
        } else if (rows < now) {
            beginRemoveRows(QModelIndex(), rows, now - 1);
            store.Resize(rows);
            // Must come after the resize, since the clipping reads the new row total.
            ClipAll();
            endRemoveRows();
        }
    }
    void SetColumns(int columns) {
        // Growing only raises the count; the store is told about columns only when some are cut
        // off.
        if (columns > columns_) {
            beginInsertColumns(QModelIndex(), columns_, columns - 1);
            columns_ = columns;
            endInsertColumns();
        } else if (columns < columns_) {
            beginRemoveColumns(QModelIndex(), columns, columns_ - 1);
            columns_ = columns;
            store.KeepColumns(columns);
            ClipAll();
            endRemoveColumns();
        }
    }
    // Expects a row from 0 to the row total, which Grid::InsertRow checks. The three lists must
    // shift together with the texts, or formats would stay at the old row numbers while the texts
    // move down.
    void InsertRow(int row) {
        beginInsertRows(QModelIndex(), row, row);
        store.Insert(row);
        ShiftForInsertedRow(alignments, row);
        ShiftForInsertedRow(colours, row);
        ShiftForInsertedRow(merges, row);
        endInsertRows();
    }
    void DeleteRow(int row) {
        beginRemoveRows(QModelIndex(), row, row);
        store.Remove(row);
        ShiftForDeletedRow(alignments, row);
        ShiftForDeletedRow(colours, row);
        ShiftForDeletedRow(merges, row);
        endRemoveRows();
    }

    // Copy of Grid's fixedRows_ for data(); both start at 1 and SetFixedRows sets them together.
    int fixedRows = 1;
    QList<Block> alignments;
    QList<Block> colours;
    // Blocks here never overlap: MergeBlock removes those a new one touches, and row shifts and
    // clipping keep the rest apart.
    QList<Block> merges;
    GridStore store;

  private:
    void ClipAll() {
        ClipBlocks(alignments, RowTotal(), columns_);
        ClipBlocks(colours, RowTotal(), columns_);
        ClipBlocks(merges, RowTotal(), columns_);
    }

    int columns_ = 1;
    QFont boldFont_; // only the weight is set, so the view's own font fills in the rest
};

// The grid is the model's parent, so Qt deletes the model with it.
Grid::Grid(QWidget* parent) : QTableView(parent), model_(new GridModel(this)) {
    setModel(model_);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // Fixed heights: the view never measures rows, so a long list fills fast.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Lowers the style's own minimum size, which would otherwise stop rows, and the columns below,
    // from being made very small.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(DefaultRowHeight);
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setDefaultSectionSize(DefaultColumnWidth);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    // Tab leaves the grid instead of walking its cells.
    setTabKeyNavigation(false);
}

Grid::~Grid() = default;

int Grid::RowCount() const {
    return model_->RowTotal();
}

void Grid::SetRowCount(int rows) {
    rows = qMax(0, rows);
    // A list cut down to refill it leaves no current row, rather than one Qt picks from the old
    // rows before their new texts are written.
    if (CursorRow() >= rows) {
        clearSelection();
        setCurrentIndex(QModelIndex());
    }
    model_->SetRows(rows);
    ApplyMerges();
}

int Grid::ColumnCount() const {
    return model_->Columns();
}

void Grid::SetColumnCount(int columns) {
    model_->SetColumns(qMax(0, columns));
    ApplyMerges();
}

void Grid::SetHeaderRow(const QList<QPair<QString, int>>& columns) {
    SetColumnCount(int(columns.size()));
    // SetCell ignores rows that do not exist, so the header row has to be there before its texts
    // are written.
    if (RowCount() < 1) SetRowCount(1);
    for (int c = 0; c < columns.size(); ++c) {
        SetCell(0, c, columns[c].first);
        SetColumnWidth(c, columns[c].second);
    }
}

void Grid::SetFixedRows(int rows) {
    fixedRows_ = qMax(0, rows);
    model_->fixedRows = fixedRows_;
    // The header look comes from the model without a change notice, so the view must be told to
    // paint again.
    viewport()->update();
}

void Grid::SetCell(int row, int column, const QString& text) {
    if (row < 0 || row >= RowCount() || column < 0 || column >= ColumnCount()) return;
    if (model_->SetText(row, column, text)) ScheduleRepaint();
}

void Grid::SetRowCells(int row, int firstColumn, const QList<QString>& texts) {
    if (row < 0 || row >= RowCount() || firstColumn < 0 || firstColumn >= ColumnCount()) return;
    // With 5 columns and firstColumn 3, four texts give min(4, 2) = 2, and the last two are left
    // out.
    const int count = int(qMin<qsizetype>(texts.size(), ColumnCount() - firstColumn));
    if (count > 0 && model_->SetTexts(row, firstColumn, texts.constData(), count)) ScheduleRepaint();
}

QString Grid::GetCell(int row, int column) const {
    if (row < 0 || row >= RowCount() || column < 0 || column >= ColumnCount()) return QString();
    return model_->Text(row, column);
}

// Compares whole texts exactly, case included. A negative fromRow starts at row 0, and a column
// outside the grid finds nothing.
int Grid::FindRow(int column, const QString& text, int fromRow) const {
    if (column < 0 || column >= ColumnCount()) return -1;
    for (int row = qMax(0, fromRow); row < RowCount(); ++row)
        if (model_->Text(row, column) == text) return row;
    return -1;
}

void Grid::SetColumnWidth(int column, int width) {
    if (column < 0 || column >= ColumnCount()) return;
    // A negative width hides the column too.
    if (width <= 0) {
        setColumnHidden(column, true);
        return;
    }
    setColumnHidden(column, false);
    setColumnWidth(column, width);
}

int Grid::GetColumnWidth(int column) const {
    // A hidden column reads as 0 whatever width Qt remembers for it; Render relies on this to
    // leave it out.
    if (column < 0 || column >= ColumnCount() || isColumnHidden(column)) return 0;
    return columnWidth(column);
}

namespace {
// The block with its corners ordered and clipped to the existing cells; false when nothing is left.
bool ExistingBlock(int rows, int columns, int& row1, int& column1, int& row2, int& column2) {
    if (row1 > row2) std::swap(row1, row2);
    if (column1 > column2) std::swap(column1, column2);
    row1 = qMax(0, row1);
    column1 = qMax(0, column1);
    row2 = qMin(rows - 1, row2);
    column2 = qMin(columns - 1, column2);
    // A block wholly outside ends up reversed: rows 12 to 15 in a grid of 10 rows become 12 to 9,
    // which fails here. The corners are references, so callers go on with the corrected values.
    return row1 <= row2 && column1 <= column2;
}
} // namespace

void Grid::AlignBlock(int row1, int column1, int row2, int column2, int alignment) {
    if (alignment < 1 || alignment > 3) return;
    if (!ExistingBlock(RowCount(), ColumnCount(), row1, column1, row2, column2)) return;
    AddFormatBlock(model_->alignments, {row1, column1, row2, column2, quint32(alignment)});
    viewport()->update();
}

void Grid::ColourBlock(int row1, int column1, int row2, int column2, quint32 colour) {
    if (!ExistingBlock(RowCount(), ColumnCount(), row1, column1, row2, column2)) return;
    // Dropping the top byte lets equal colours compare equal when AddFormatBlock looks for a block
    // to extend.
    AddFormatBlock(model_->colours, {row1, column1, row2, column2, colour & 0xFFFFFF});
    viewport()->update();
}

void Grid::MergeBlock(int row1, int column1, int row2, int column2) {
    if (!ExistingBlock(RowCount(), ColumnCount(), row1, column1, row2, column2)) return;
    QList<Block>& merges = model_->merges;
    // A new merge replaces the ones it overlaps, as Qt allows no overlapping spans.
    for (qsizetype i = merges.size() - 1; i >= 0; --i) {
        const Block& m = merges[i];
        // Two blocks share a cell exactly when both their row ranges and their column ranges meet.
        if (m.row1 <= row2 && m.row2 >= row1 && m.column1 <= column2 && m.column2 >= column1)
            merges.removeAt(i);
    }
    // A single cell is not stored, so merging just one cell undoes the merge that covers it.
    if (row1 != row2 || column1 != column2) merges.append({row1, column1, row2, column2, 0});
    ApplyMerges();
}

// Rebuilds all spans from the list, since shifting and clipping change the list without touching
// Qt's spans. Any code that changes merges or the grid's size must call this afterwards.
void Grid::ApplyMerges() {
    clearSpans();
    // Deleting rows or clipping can shrink a merge to one cell, which needs no span.
    for (const Block& m : model_->merges)
        if (m.row1 != m.row2 || m.column1 != m.column2)
            setSpan(m.row1, m.column1, m.row2 - m.row1 + 1, m.column2 - m.column1 + 1);
}

void Grid::InsertRow(int row) {
    // A row equal to the row count is allowed and appends at the end.
    if (row < 0 || row > RowCount()) return;
    model_->InsertRow(row);
    ApplyMerges();
}

void Grid::DeleteRow(int row) {
    if (row < 0 || row >= RowCount()) return;
    model_->DeleteRow(row);
    ApplyMerges();
}

int Grid::CursorRow() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

int Grid::CurrentDataRow() const {
    const int row = CursorRow();
    return row >= fixedRows_ && row < RowCount() ? row : -1;
}

QString Grid::CurrentCell(int column) const {
    const int row = CurrentDataRow();
    return row >= 0 ? GetCell(row, column) : QString();
}

bool Grid::SetCursorOnKey(int keyColumn, const QString& key, int column) {
    // An empty key is not searched for, as it would match the first row with a blank cell.
    const int row = key.isEmpty() ? -1 : FindRow(keyColumn, key, fixedRows_);
    if (row < 0) {
        clearSelection();
        setCurrentIndex(QModelIndex());
        return false;
    }
    SetCursor(row, column);
    return true;
}

int Grid::CursorColumn() const {
    const QModelIndex current = currentIndex();
    // No current cell gives column 0, whereas CursorRow gives -1; test the row to tell whether
    // there is a cursor.
    return current.isValid() ? current.column() : 0;
}

void Grid::SetCursor(int row, int column) {
    if (row < 0 || row >= RowCount() || column < 0 || column >= ColumnCount()) {
        setCurrentIndex(QModelIndex());
        return;
    }
    const QModelIndex index = model_->index(row, column);
    setCurrentIndex(index);
    scrollTo(index);
}

// The first write of a burst queues the notice and the later ones find the flag set, so a thousand
// SetCell calls in a row cause one AllChanged when the event loop runs again.
void Grid::ScheduleRepaint() {
    if (repaintPending_) return;
    repaintPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the notice, so that a write made in response to it queues a new one.
            repaintPending_ = false;
            model_->AllChanged();
        },
        Qt::QueuedConnection);
}

// Writes through this reference bypass the range checks and ScheduleRepaint, so the caller has to
// see to both.
GridStore& Grid::Store() {
    return model_->store;
}

void Grid::keyPressEvent(QKeyEvent* event) {
    const int code = WindowsKeyCode(event);
    if (code != 0) {
        QPointer<Grid> self(this);
        emit gridKeyPressed(code);
        if (!self) return;
    }
    // Enter belongs to the grid's handler; passed on, it would press a dialog's default button.
    if (code == 13) {
        event->accept();
        const int row = CurrentDataRow();
        if (OpensRowOnEnter() && row >= 0) emit gridDoubleClicked(row, CursorColumn());
        return;
    }
    // Down into a list with no cursor starts at its first data row, not on the header.
    if (code == 40 && !currentIndex().isValid() && RowCount() > fixedRows_) {
        SetCursor(fixedRows_, 0);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

bool Grid::OpensRowOnEnter() const {
    return isSignalConnected(QMetaMethod::fromSignal(&Grid::gridDoubleClicked));
}

void Grid::mouseDoubleClickEvent(QMouseEvent* event) {
    // Found before the base class runs, because its handling may trigger signals that change or
    // delete the grid. Header rows are reported as well, so receivers must check the row.
    const QModelIndex index = indexAt(event->position().toPoint());
    QPointer<Grid> self(this);
    QTableView::mouseDoubleClickEvent(event);
    if (self && index.isValid()) emit gridDoubleClicked(index.row(), index.column());
}

// Qt calls this for moves made by the program as well as by the user, so filling a list or
// SetCursor can also emit the signal. No current cell is sent as row -1, column 0.
void Grid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    emit cursorMoved(current.isValid() ? current.row() : -1, current.isValid() ? current.column() : 0);
}

void Grid::keyboardSearch(const QString&) {}

void Grid::SetPrintToFile(const QString& pdfPath) {
    PrintToFilePath() = pdfPath;
}

namespace {
// With a print-to-file path set (tests), the grid goes into that PDF instead of to a printer.
bool PrintedToFile(const Grid& grid) {
    const QString& path = PrintToFilePath();
    if (path.isEmpty()) return false;
    QPdfWriter writer(path);
    writer.setResolution(300);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    writer.setTitle(grid.window()->windowTitle());
    grid.Render(&writer);
    return true;
}
} // namespace

void Grid::Print() {
    if (PrintedToFile(*this)) return;
    QPrinter printer(QPrinter::HighResolution);
    auto* dialog = new QPrintDialog(&printer, window());
    if (OpenModal(dialog) == QDialog::Accepted) Render(&printer);
}

void Grid::PrintPreview() {
    if (PrintedToFile(*this)) return;
    QPrinter printer(QPrinter::HighResolution);
    auto* dialog = new QPrintPreviewDialog(&printer, window());
    connect(dialog, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) { Render(p); });
    OpenModal(dialog);
}

void Grid::Render(QPagedPaintDevice* device) const {
    QPainter painter;
    // Fails when the device cannot be drawn on, such as a PDF path that cannot be written; nothing
    // is printed then.
    if (!painter.begin(device)) return;

    // Printed columns: those with a width, at their on-screen widths (96-dpi pixels).
    QList<int> columns;
    // Left edge of each printed column in unscaled pixels, in step with columns: widths 80, 0 and
    // 50 give the edges 0 and 80.
    QList<double> lefts;
    double totalWidth = 0;
    for (int c = 0; c < ColumnCount(); ++c) {
        const int width = GetColumnWidth(c);
        if (width <= 0) continue;
        columns.append(c);
        lefts.append(totalWidth);
        totalWidth += width;
    }
    if (columns.isEmpty() || RowCount() == 0) return;

    const double pageWidth = device->width(), pageHeight = device->height();
    // At 300 dpi the scale is 3.125, so a grid 800 pixels wide needs 2500 dots; on a page 2000
    // dots wide the scale drops to 2000 / 800 = 2.5.
    double scale = device->logicalDpiX() / 96.0;
    if (totalWidth * scale > pageWidth) scale = pageWidth / totalWidth; // shrink wide grids to the page
    // From here on all drawing is in screen pixels, and page sizes must be divided by the scale.
    painter.scale(scale, scale);

    const int rowHeight = verticalHeader()->defaultSectionSize();
    const int fixed = qMin(fixedRows_, RowCount());
    // A page 3000 dots high at scale 2.5 holds 3000 / 2.5 / 22 = 54 whole rows of the default
    // height, leaving 53 for data below one header row.
    const int rowsPerPage = int(pageHeight / scale / rowHeight);
    // At least one, or the page loop would never advance when the header rows fill a page.
    const int dataRowsPerPage = qMax(1, rowsPerPage - fixed);

    QFont textFont = font();
    textFont.setFamilies({textFont.family(), QStringLiteral("WenQuanYi Micro Hei")});
    // Set in pixels because the painter is already scaled; a size in points would be enlarged for
    // the device's resolution a second time.
    textFont.setPixelSize(qMax(8, QFontInfo(font()).pixelSize()));
    QFont headerFont = textFont;
    headerFont.setBold(true);
    const QPen linePen(QColor(128, 128, 128), 1.0);

    auto drawCell = [&](const QRectF& rect, int row, int column) {
        const bool header = row < fixedRows_;
        // Filled first, so that the text and the frame lie on top of the background.
        if (header) painter.fillRect(rect, GridModel::HeaderBackground());
        const Block* colour = BlockAt(model_->colours, row, column);
        painter.setPen(colour ? WindowsColour(colour->value) : QColor(Qt::black));
        painter.setFont(header ? headerFont : textFont);
        painter.drawText(rect.adjusted(3, 0, -3, 0),
                         model_->Alignment(row, column).toInt() | Qt::TextSingleLine,
                         model_->Text(row, column));
        painter.setPen(linePen);
        painter.drawRect(rect);
    };
    auto columnWidth = [&](int i) { return GetColumnWidth(columns[i]); };

    // One row of a section (the repeated header rows, or the data rows of one page). A merged
    // block is drawn once, from its first printed column and its first row in the section.
    auto drawRow = [&](int row, double top, int sectionFirst, int sectionLast) {
        for (int i = 0; i < columns.size(); ++i) {
            const int c = columns[i];
            const Block* merge = BlockAt(model_->merges, row, c);
            if (!merge) {
                drawCell(QRectF(lefts[i], top, columnWidth(i), rowHeight), row, c);
                continue;
            }
            // A merge running over a page break is drawn again at the top of the next page: for
            // rows 4 to 9 and a page starting at row 7, the row to draw from is max(4, 7) = 7.
            if (row != qMax(merge->row1, sectionFirst)) continue;
            // The merge's own first column may be hidden, so the test is whether the printed
            // column before this one already belongs to it.
            if (i > 0 && columns[i - 1] >= merge->column1) continue; // not its first printed column
            double width = 0;
            for (int j = i; j < columns.size() && columns[j] <= merge->column2; ++j)
                width += columnWidth(j);
            // Cut at the end of the section: rows 4 to 9 on a page ending at row 6 take 3 rows
            // there and the other 3 on the next page, both with the top-left cell's text.
            const int rows = qMin(merge->row2, sectionLast) - row + 1;
            drawCell(QRectF(lefts[i], top, width, double(rows) * rowHeight), merge->row1, merge->column1);
        }
    };

    int first = fixed;
    bool firstPage = true;
    // Runs at least once, so a grid with only header rows still prints them.
    do {
        // Not before the first page, which the device already has open; otherwise a blank sheet
        // would lead.
        if (!firstPage) device->newPage();
        firstPage = false;
        double top = 0;
        for (int r = 0; r < fixed; ++r, top += rowHeight)
            drawRow(r, top, 0, fixed - 1);
        const int last = qMin(RowCount() - 1, first + dataRowsPerPage - 1);
        for (int r = first; r <= last; ++r, top += rowHeight)
            drawRow(r, top, first, last);
        first = last + 1;
    } while (first < RowCount());
}
