#pragma once
// Tab-separated text, the clipboard format of spreadsheets: one line per row
// ending in CR LF, values separated by tabs; a value holding a tab, a line
// break or a double quote is quoted with its quotes doubled.
#include <QList>
#include <QStringList>

namespace cv {

QString toTabText(const QList<QStringList>& rows);
// Reads lines ending in LF, CR LF or CR (the last one may lack it).
QList<QStringList> fromTabText(const QString& text);

} // namespace cv
