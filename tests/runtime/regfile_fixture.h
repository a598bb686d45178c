// A project folder that the file layer and start_folder both point at, and small writers
// of registry file bytes for the runtime's tests.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/file.h"
#include "shell/app_state.h"
#include "shell/le_io.h"
#include "tests/testkit/testkit.h"

namespace regtest {

class RegFileTest : public testkit::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        pf::file_set_project_folder(project().string());
        pf::file_set_current_folder(project().string());
        app_fill_start_folder();
    }
    void put(const std::string& name, const std::string& bytes) { pf::file_write_replace(name, bytes); }
    std::string get(const std::string& name) { return pf::file_read_all(name).value_or("<missing>"); }
};

inline std::string i32(std::int32_t v) {
    std::string b;
    le_put_i32(b, v);
    return b;
}

inline std::string str(std::string_view s) {
    std::string b;
    le_put_str(b, s);
    return b;
}

}  // namespace regtest
