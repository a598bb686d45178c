#include "platform/sdl/sdl_host.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/testkit/testkit.h"

namespace {

class SdlHostTest : public testkit::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        pf::SdlHostOptions o;
        o.width = 800;
        o.height = 600;
        o.software = true;
        o.audio = false;
        std::string error;
        host_ = pf::sdl_host_install(o, &error);
        ASSERT_NE(host_, nullptr) << error;
        host_->keep_frames(true);
    }
    pf::SdlHost* host_ = nullptr;
};

TEST_F(SdlHostTest, starts_offscreen_and_draws_the_desktop) {
    host_->draw_frame();
    EXPECT_EQ(host_->output_size(), (pf::Point{800, 600}));
    EXPECT_EQ(host_->frame_pixel(10, 10), pf::rgb(0x3A, 0x6E, 0xA5));
    EXPECT_TRUE(host_->save_screenshot((project() / "shot.png").string()));
}

}  // namespace
