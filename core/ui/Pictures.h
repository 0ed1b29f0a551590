#pragma once
// The program's own pictures, drawn at run time: window backgrounds and the main window's task
// buttons.
#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QSize>

QPixmap LoginBackground(const QSize& size);
QPixmap MainBackground(const QSize& size);
// A rounded tile with one character on it; greyed when its button is disabled.
QIcon TaskIcon(const QString& glyph, const QColor& colour, int size);
