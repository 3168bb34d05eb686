#pragma once

#include <QImage>
#include <QString>
#include <string>

#include "document/item_table.h"
#include "settings/view_settings.h"
#include "view/plot/pass_control.h"

namespace zel {

// The formats a picture is written in, told by the file name's ending.
enum class PictureFormat { Bmp, Png, Svg, Pdf };

// ".png", ".svg" and ".pdf" (in any case) give their formats; every other
// name, with or without an ending, is a Windows bitmap.
PictureFormat pictureFormatFor(const QString& path);

// What a picture file shows: the surface's image as it stands (for the
// bitmap formats) and the drawing with its settings at the surface's size
// (drawn afresh for the vector formats: curves as paths, text as text).
// A copy of its own: the file may be written on a worker thread while the
// drawing changes.
struct PictureSource {
    QImage image;  // one pixel per logical pixel of the surface; null: drawn afresh
    ItemTable table;
    ViewSettings settings;
    double width = 0;   // twips
    double height = 0;  // twips
};

struct PictureWriteResult {
    // Empty on success; else one sentence that names the file and why it
    // could not be written (in the words a failed save uses).
    std::string error;
    bool ok() const { return error.empty(); }
};

// Encodes the picture in the format its name asks for and writes it to
// `path` exactly as given (no ending appended), atomically: a failure
// leaves no file and an existing one as it was. A drawing drawn afresh
// tells its progress to `progress`. Safe on any thread.
PictureWriteResult writePictureFile(const QString& path, const PictureSource& source, PassControl& progress);

// The drawing of `source` drawn afresh as an SVG document of the surface's
// size (curves as paths, text as text); empty when it could not be made.
// Safe on any thread.
QByteArray pictureSvg(const PictureSource& source, PassControl& progress);
PictureWriteResult writePictureFile(const QString& path, const PictureSource& source);

}  // namespace zel
