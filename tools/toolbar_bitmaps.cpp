// Rewrites the toolbar pictures resources/bitmaps/<id>.bmp from the code that draws them;
// run from the source folder (or pass the bitmaps folder) after changing an icon.
#include <cstdio>
#include <fstream>
#include <string>

#include "shell/toolbar.h"
#include "shell/toolbar_art.h"

namespace {

// Writes through a temporary file so a failed run leaves the old picture in place.
bool write_file(const std::string& path, const std::string& bytes) {
    const std::string tmp = path + ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        if (!f.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !f.flush()) {
            std::remove(tmp.c_str());
            return false;
        }
    }
    return std::rename(tmp.c_str(), path.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : "resources/bitmaps";
    int failures = 0;
    for (int id : {kBar1Bitmap, kBar2Bitmap, kBar3Bitmap, kFieldBarBitmap}) {
        const std::string path = dir + "/" + std::to_string(id) + ".bmp";
        if (!write_file(path, toolbar_art_bmp(id))) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            ++failures;
        }
    }
    return failures ? 1 : 0;
}
