// Fills a grid the way the big lists do: row count first, then the column formatting, then
// 200,000 rows x 12 columns of texts, one SetCell each. Prints the fill time and the peak memory.
//   bench_grid [rows]
#include "core/ui/Grid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QList>
#include <QStringList>
#include <cstdio>
#include <sys/resource.h>

namespace {
long PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024; // kilobytes on Linux
}

const QStringList Names = {"张伟", "王芳", "李娜", "刘洋", "陈静", "杨帆", "赵磊", "黄敏", "周杰", "吴琼"};
const QStringList Drugs = {"阿莫西林胶囊", "布洛芬缓释胶囊", "复方甘草片",   "头孢克肟分散片",
                           "板蓝根颗粒",   "维生素C片",      "葡萄糖注射液", "氯雷他定片"};
const QStringList Usages = {"口服", "饭后服", "睡前服", "外用", "静脉滴注"};

// The texts of one visit row, as a record set hands them over (each a new string).
QString CellText(int row, int column) {
    switch (column) {
    case 0:
        return QString::number(row);
    case 1:
        return QString::number(100000 + row * 7);
    case 2:
        return Names[row % Names.size()];
    case 3:
        return row % 2 ? QStringLiteral("男") : QStringLiteral("女");
    case 4:
        return QString::number(18 + row % 60);
    case 5:
        return QStringLiteral("2024-%1-%2 09:%3:00")
            .arg(1 + row % 12, 2, 10, QChar('0'))
            .arg(1 + row % 28, 2, 10, QChar('0'))
            .arg(row % 60, 2, 10, QChar('0'));
    case 6:
        return Drugs[row % Drugs.size()];
    case 7:
        return Usages[row % Usages.size()];
    case 8:
        return QString::number((row % 5000) / 100.0 + 3.5, 'f', 2);
    case 9:
        return row % 7 ? QString() : QString::number((row % 300) / 10.0, 'f', 2);
    case 10:
        return QStringLiteral("城关镇第%1村").arg(row % 40 + 1);
    default:
        return QStringLiteral("医生");
    }
}
} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rows = argc > 1 ? QString(argv[1]).toInt() : 200000;
    const int columns = 12;

    // The grid's own share: SetCell with texts made beforehand (a pool of distinct rows, cycled, so
    // the pool itself stays small).
    const int poolRows = 4096;
    QList<QStringList> pool;
    for (int r = 0; r < poolRows; ++r) {
        QStringList texts;
        for (int c = 0; c < columns; ++c)
            texts.append(CellText(r, c));
        pool.append(texts);
    }

    Grid grid;
    grid.resize(1000, 700);
    grid.show();
    grid.SetColumnCount(columns);
    grid.SetRowCount(1);
    for (int c = 0; c < columns; ++c)
        grid.SetCell(0, c, QStringLiteral("列%1").arg(c));
    app.processEvents();

    QElapsedTimer timer;
    timer.start();
    grid.SetRowCount(rows + 1);
    grid.AlignBlock(1, 1, rows, 2, 1);
    grid.AlignBlock(1, 8, rows, 9, 3);
    grid.ColourBlock(1, 9, rows, 9, 0x0000FF);
    for (int r = 1; r <= rows; ++r) {
        const QStringList& texts = pool[r % poolRows];
        for (int c = 0; c < columns; ++c)
            grid.SetCell(r, c, texts[c]);
    }
    const double gridSeconds = timer.nsecsElapsed() / 1e9;
    app.processEvents();

    // The whole fill as a list does it, each text made as it is written (as a record set hands it
    // over): cut the list back to its header row and fill it again.
    timer.restart();
    grid.SetRowCount(1);
    grid.SetRowCount(rows + 1);
    grid.AlignBlock(1, 1, rows, 2, 1);
    grid.AlignBlock(1, 8, rows, 9, 3);
    grid.ColourBlock(1, 9, rows, 9, 0x0000FF);
    qsizetype characters = 0;
    for (int r = 1; r <= rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const QString text = CellText(r, c);
            characters += text.size();
            grid.SetCell(r, c, text);
        }
    const double fillSeconds = timer.nsecsElapsed() / 1e9;

    timer.restart();
    app.processEvents(); // the one repaint after the fill
    const double paintSeconds = timer.nsecsElapsed() / 1e9;

    if (grid.GetCell(rows, 2) != CellText(rows, 2)) {
        std::fprintf(stderr, "wrong text in the last row\n");
        return 1;
    }
    std::printf("grid fill: %d rows x %d columns (%lld characters)\n", rows, columns,
                static_cast<long long>(characters));
    std::printf("  SetCell only   %.3f s (texts made beforehand; aim under 0.5 s)\n", gridSeconds);
    std::printf("  whole fill     %.3f s (texts made while filling)\n", fillSeconds);
    std::printf("  first repaint  %.3f s\n", paintSeconds);
    std::printf("  peak memory    %ld MB (aim under 200 MB)\n", PeakMegabytes());
    return 0;
}
