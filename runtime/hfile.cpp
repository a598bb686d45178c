#include "runtime/hfile.h"

#include "shell/le_io.h"

RegRead hfile_read(std::vector<std::string>* names) {
    std::vector<std::string> read;
    const RegRead got = regfile_read_counted(kHelpFileName, kHelpFileMax, [&](media::ByteReader& in, std::int32_t count) {
        read.resize(static_cast<std::size_t>(count));
        for (std::string& n : read)
            if (!regfile_read_str(in, 0, kHelpFilePathMax, &n)) return false;
        return true;
    });
    if (got == RegRead::ok) *names = std::move(read);
    return got;
}

bool hfile_write(const std::vector<std::string>& names) {
    std::vector<std::string> kept;
    for (const std::string& n : names) {
        if (n.empty()) continue;
        if (n.size() > static_cast<std::size_t>(kHelpFilePathMax)) return false;
        kept.push_back(n);
    }
    if (kept.size() > static_cast<std::size_t>(kHelpFileMax)) return false;
    std::string bytes;
    regfile_put_str_list(bytes, kept);
    return regfile_write(kHelpFileName, bytes);
}

const std::string& hfile_pick(const std::vector<std::string>& names, unsigned random) {
    static const std::string none;
    return names.empty() ? none : names[random % names.size()];
}
