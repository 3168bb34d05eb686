#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <vector>

#include "document/item_table.h"
#include "document/worksheet_content.h"
#include "settings/print_layout.h"
#include "settings/view_settings.h"
#include "shell/output/picture_file.h"
#include "view/plot/pass_control.h"

namespace zel {

// What a worksheet page shows: a copy of its own (it is written on a
// worker thread while the drawing may change).
struct WorksheetSource {
    QString title;
    ItemTable table;
    ViewSettings settings;
    QSize surface;  // the picture as on screen, logical pixels
    // Actual size: a centimetre of the grid is a centimetre on paper (the
    // picture cut to the page around its centre, the origin kept on it);
    // fit: the whole picture shrunk to the room it has.
    PrintScale scale = PrintScale::ActualSize;
    // The items (rows) whose key points and properties are tabled.
    std::vector<int> detailRows;
    ItemFacts facts;  // empty: key points only
};

// The worksheet as one A4 portrait PDF page: the title line, the picture
// drawn afresh as vectors (its text at least 8 pt), the item list in
// textbook form under it and the table of the chosen items' key points.
// All text is text (searchable, its fonts embedded). Empty when it could
// not be made. Safe on any thread.
QByteArray worksheetPdf(const WorksheetSource& source, PassControl& progress);

// Writes worksheetPdf to `path` atomically, as a picture file is written.
PictureWriteResult writeWorksheet(const QString& path, const WorksheetSource& source, PassControl& progress);

}  // namespace zel
