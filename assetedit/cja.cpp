#include "assetedit/cja.h"

#include <vector>

#include "assetedit/charspr.h"
#include "runtime/regfile.h"

std::string cja_file_bytes(const CharEquipment& items) {
    std::string out;
    charspr_put_texts(out, std::vector<std::string>(items.begin(), items.end()));
    return out;
}

int cja_parse(const std::string& bytes, CharEquipment* items) {
    *items = {};
    media::ByteReader r = regfile_reader(bytes);
    std::vector<std::string> read;
    if (!charspr_read_texts(r, kCjaEntries, kCjaTextMax, false, &read)) return 0;
    std::copy(read.begin(), read.end(), items->begin());
    return 1;
}
