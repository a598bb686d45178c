// The sample project's fields in the field editor: each passes the field check, and the
// check and a save afterwards change nothing of what the sample maker wrote.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fieldedit/fieldedit.h"
#include "runtime/sinreg.h"
#include "tests/fieldedit/fe_fixture.h"
#include "tests/runtime/sample_fixture.h"

namespace {

class SampleFieldCheckTest : public fetest::FieldEditTest {
protected:
    void SetUp() override {
        FieldEditTest::SetUp();
        rttest::make_sample_project(project());
        fieldedit_install();
    }
    void TearDown() override {
        sinreg_clear();
        FieldEditTest::TearDown();
    }
    std::string bytes_of(const char* name) const {
        std::ifstream in(project() / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(SampleFieldCheckTest, every_sample_field_passes_the_check_and_saves_as_it_was_written) {
    const pf::Hwnd w = open();
    for (const char* field : {"field1.mad", "field2.mad"}) {
        SCOPED_TRACE(field);
        const std::string written = bytes_of(field);
        ASSERT_FALSE(written.empty());
        ASSERT_EQ(maded_load_path(field), 1);
        const FieldModel loaded = field_model;
        const std::size_t boxes_before = box_texts().size();
        testkit::answer_message(pf::IDOK);
        maded_dispatch_command(w, kMadCmdCheck);
        const std::vector<std::string> texts = box_texts();
        ASSERT_EQ(texts.size(), boxes_before + 1);
        EXPECT_EQ(texts.back(), "검사 완료") << testkit::utf8(texts.back());
        for (std::size_t i = 0; i < loaded.arrivals.size(); ++i)
            EXPECT_EQ(field_model.arrivals[i].used, loaded.arrivals[i].used) << "arrival point " << i;
        EXPECT_EQ(field_model.arrivals[0].name, "start");
        for (std::size_t i = 0; i < loaded.moves.size(); ++i)
            EXPECT_EQ(field_model.moves[i].used, loaded.moves[i].used) << "move point " << i;
        maded_set_dirty(1);
        ASSERT_EQ(maded_save(), 1);
        EXPECT_TRUE(bytes_of(field) == written) << "the check and a save changed the field";
    }
}

}  // namespace
