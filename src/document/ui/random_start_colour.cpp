/*
 * Gathers the picture's colours, when the context supplies a source for them, and the colours of
 * the visible items, then passes both with the context's random source to pickStartColour.
 */
#include "document/ui/random_start_colour.h"

#include <vector>

#include "document/drawing_document.h"
#include "document/start_colour.h"
#include "document/ui/document_context.h"

namespace zel {

Rgb randomStartColour(const DocumentContext& context)
{
    // Without a picture-colour callback, an empty set is used, so only the drawn items are
    // avoided.
    const PictureColours picture = context.pictureColours ? context.pictureColours() : PictureColours{};
    std::vector<Rgb> drawn;
    const DrawingDocument& document = context.document;
    // Items are numbered from 1, so the loop runs from 1 to count inclusive.
    for (int i = 1; i <= document.count(); ++i)
        if (!document.item(i).hidden()) drawn.push_back(document.item(i).color());
    return pickStartColour(context.random, picture, drawn);
}

}  // namespace zel
