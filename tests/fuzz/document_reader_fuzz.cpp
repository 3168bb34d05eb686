// Reads arbitrary bytes as a document. Beyond "no crash, no sanitizer
// report" it checks what callers rely on: a failed read leaves the table as
// it was and reports a line; a successful read gives one list line per item
// and a document that writes and reads back to the same text.
#include "document/document_file.h"
#include "document/item_views.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

void check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "document reader: %s\n", what);
        std::abort();
    }
}

const zel::ItemTable& sentinel()
{
    static const zel::ItemTable t = [] {
        zel::ItemTable s;
        s.setUsed(1, 1);
        s.setHidden(1, false);
        s.setKind(1, zel::ItemKind::Polyline);
        s.setText(1, "sentinel");
        s.appendItemLine();
        return s;
    }();
    return t;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    zel::ItemTable table = sentinel();
    const zel::DocumentResult r = zel::readDocument(bytes, table);
    if (!r.ok()) {
        check(table == sentinel(), "a failed read changed the table");
        check(r.line >= 1 && !r.message.empty(), "a failure without its line or message");
        return 0;
    }
    check(table.count() >= 0 && table.count() <= zel::kRows, "item count out of range");
    for (int row = 1; row <= table.count(); ++row) {
        check(table.lines()[static_cast<std::size_t>(row - 1)] == table.listLine(row), "list line out of step");
        check(zel::isKnownKind(table.kind(row)), "an item of unknown kind");
        check(table.color(row) == zel::ItemView(table, row).storedColor().number(), "a colour that is no colour");
    }
    for (int row = table.count() + 1; row <= zel::kRows; ++row)
        for (int f = 1; f <= zel::kFields; ++f) check(table.at(row, f).noValue(), "a row beyond the items holds a value");

    // Written and read again, the document stays the same.
    const std::string first = zel::documentText(table);
    zel::ItemTable again;
    check(zel::readDocument(first, again).ok(), "a written document does not read back");
    check(zel::documentText(again) == first, "a written document reads back differently");
    return 0;
}
