// A second program for the tests of the layer's process and window-registry calls.
//   xreg_peer serve <registry folder> <title>   publish the title, serve requests until
//                                               asked to close it (exit 0) or 20 s pass (3)
//   xreg_peer args <out file>                   write the working folder and arguments
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>

#include "platform/cp949.h"
#include "platform/xreg.h"

namespace {

int serve(const char* folder, const std::string& title) {
    if (!pf::xreg_set_folder(folder) || !pf::xreg_publish({"other window", title})) return 2;
    bool closed = false;
    pf::xreg_set_handler([&](pf::XregRequest r, const std::string& t) {
        if (r == pf::XregRequest::close && t == title) closed = true;
        return true;
    });
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!closed && std::chrono::steady_clock::now() < give_up) {
        pf::xreg_poll();
        ::usleep(2000);
    }
    pf::xreg_withdraw();
    return closed ? 0 : 3;
}

int write_args(int argc, char** argv) {
    std::ofstream out(argv[2], std::ios::binary);
    char cwd[4096] = {};
    if (!::getcwd(cwd, sizeof cwd)) return 2;
    out << cwd << "\n";
    for (int i = 0; i < argc; ++i) out << argv[i] << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "serve" && argc == 4) return serve(argv[2], pf::utf8_to_cp949(argv[3]).value_or(""));  // argv is UTF-8
    if (mode == "args" && argc >= 3) return write_args(argc, argv);
    return 1;
}
