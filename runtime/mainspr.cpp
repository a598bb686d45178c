#include "runtime/mainspr.h"

#include "shell/le_io.h"

RegRead mainspr_read_file(MainSprNames* names) {
    std::string bytes;
    const RegRead got = regfile_load(kMainSprFileName, &bytes);
    if (got != RegRead::ok) return got;
    media::ByteReader in = regfile_reader(bytes);
    MainSprNames read;
    for (std::string& n : read)
        if (!regfile_read_str(in, 0, kMainSprPathMax, &n)) return RegRead::refused;
    *names = std::move(read);
    return RegRead::ok;
}

bool mainspr_write_file(const MainSprNames& names) {
    std::string bytes;
    for (const std::string& n : names) {
        if (n.size() > static_cast<std::size_t>(kMainSprPathMax)) return false;
        le_put_str(bytes, n);
    }
    return regfile_write(kMainSprFileName, bytes);
}
