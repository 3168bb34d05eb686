#include "document/ui/random_start_colour.h"

#include <utility>
#include <vector>

#include "document/drawing_document.h"
#include "document/start_colour.h"
#include "document/ui/document_context.h"

namespace zel {

Rgb randomStartColour(const DocumentContext& context)
{
    const auto [background, grid] =
        context.pictureColours ? context.pictureColours() : std::pair<Rgb, Rgb>{rgb(255, 255, 255), rgb(0, 128, 255)};
    std::vector<Rgb> drawn;
    const DrawingDocument& document = context.document;
    for (int i = 1; i <= document.count(); ++i)
        if (!document.item(i).hidden()) drawn.push_back(document.item(i).color());
    return pickStartColour(context.random, background, grid, drawn);
}

}  // namespace zel
