// Writes the hostile metafiles of the tests into a folder, as seeds of the fuzz run: the most objects a
// header can declare, and texts in a font of 32767 units that move the current position.
// Run by the build: make_hostile_seeds <folder>
#include "wmf_bytes.h"

#include <cstdio>
#include <string>

namespace {

bool write(const std::string &path, const testing::WmfBytes &file)
{
    return forms::wmf::writeFile(path.c_str(), file.bytes());
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_hostile_seeds <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    const bool ok = write(folder + "/many_objects.wmf", testing::manyObjects(false)) &&
                    write(folder + "/many_objects_selected.wmf", testing::manyObjects(true)) &&
                    write(folder + "/huge_font_texts.wmf", testing::hugeFontTexts());
    return ok ? 0 : 1;
}
