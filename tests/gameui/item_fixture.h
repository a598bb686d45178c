// The inventory as the item windows and the status screen see it: a display, the six
// ability names, one job that wears both armours and swords, an item folder, and the
// status screen's equipment code asked for when an item is worn.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "gameui/itemwnd.h"
#include "gameui/status.h"
#include "media/fx16.h"
#include "media/surf.h"
#include "platform/file.h"
#include "runtime/inv.h"
#include "runtime/inv_use.h"
#include "runtime/item.h"
#include "runtime/sinreg.h"
#include "tests/runtime/inv_fixture.h"

namespace uitest {

constexpr std::uint16_t kCarriedPictureColour = 0x7BEF;  // every picture carry() writes

class ItemScreenTest : public invtest::InvTest {
protected:
    void SetUp() override {
        InvTest::SetUp();
        fx16_init();
        dd = surf_create_dd(pf::kNoWindow);
        ASSERT_TRUE(dd);
        ASSERT_TRUE(sinreg_save({{"체력", 0}, {"마력", 1}, {"기", 2}, {"공격", 3}, {"방어", 4}, {"민첩", 5}}));
        sinreg_load();
        jobs(kArmourBoth, {"검(劍)"});
        pf::file_create_folder("item");
        status_set_equip_code(30);
        inv_use_hooks().status_get_equip_slot = status_get_equip_slot;
    }
    void TearDown() override {
        inv_use_hooks() = InvUseHooks{};
        status_set_equip_code(30);
        dd.reset();
        InvTest::TearDown();
    }
    // Writes file (project folder) with a cell-sized picture of kCarriedPictureColour and
    // carries units of it; its slot.
    int carry(const std::string& file, ItemRecord r, int units = 1) {
        r.picture_w = r.picture_h = kItemwndCellSize;
        const std::vector<std::uint16_t> pixels(kItemwndCellSize * kItemwndCellSize, kCarriedPictureColour);
        EXPECT_TRUE(item_save(file.c_str(), r, pixels));
        for (int u = 0; u < units; ++u) inv_add_item(file.c_str());
        return inv_find_file(file.c_str());
    }
    pf::DisplayRef dd;
};

}  // namespace uitest
