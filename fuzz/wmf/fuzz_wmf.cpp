// Feeds arbitrary bytes to the metafile parser. What it accepts must hold together: every object a record
// selects or deletes lies inside the declared table.
#include "wmf_player.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const forms::wmf::ParseResult result = forms::wmf::parseMetafile(data, size);
    if (!result.ok) {
        if (result.error.empty() || !result.metafile.records.empty())
            std::abort();
        return 0;
    }
    const auto &file = result.metafile;
    if (file.width() <= 0 || file.height() <= 0 || file.unitsPerInch <= 0)
        std::abort();
    for (const auto &record : file.records) {
        int index = -1;
        if (const auto *select = std::get_if<forms::wmf::SelectObject>(&record))
            index = select->index;
        else if (const auto *remove = std::get_if<forms::wmf::DeleteObject>(&record))
            index = remove->index;
        else if (const auto *create = std::get_if<forms::wmf::CreateObject>(&record))
            index = create->index;
        if (index != -1 && (index < 0 || index >= file.objectCount))
            std::abort();
        if (const auto *text = std::get_if<forms::wmf::TextOut>(&record))
            (void)forms::wmf::cp1252ToUtf8(text->text);
    }
    return 0;
}
