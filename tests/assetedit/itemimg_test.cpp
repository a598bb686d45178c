// The item editor with its image window: bands cut into the item's picture, the item
// files it writes and reads, and its enabling rules and refusals.
#include "assetedit/itemimg.h"

#include <gtest/gtest.h>

#include "assetedit/asset_install.h"
#include "media/surf.h"
#include "platform/ctl.h"
#include "platform/dlg.h"
#include "registry/curitem.h"
#include "registry/itemmk.h"
#include "runtime/chr.h"
#include "tests/assetedit/editor_fixture.h"
#include "tests/runtime/chp_fixture.h"

namespace {

constexpr const char* kCaption = "아이템 만들기";

class ItemEditorTest : public assettest::EditorTest {
protected:
    void TearDown() override {
        uninstall();
        EditorTest::TearDown();
    }
    void with_editor(const std::function<void(pf::Hwnd)>& body) {
        run_editor(kCaption, [] { itemimg_open(pf::kNoWindow); return 0; }, body, [](pf::Hwnd d) {
            if (pf::is_window(d)) pf::act_click_id(d, kItemmkOk);
        });
        EXPECT_EQ(itemimg_get_hwnd(), pf::kNoWindow);
        EXPECT_EQ(itemmk_get_hwnd(), pf::kNoWindow);
    }
    static void click(pf::Hwnd d, int id) { EXPECT_TRUE(pf::act_click_id(d, id)) << id; }
    static void type(pf::Hwnd d, int id, const std::string& t) {
        pf::set_dlg_item_text(d, id, "");
        if (!t.empty()) EXPECT_TRUE(pf::act_type(pf::get_dlg_item(d, id), t)) << id;
    }
    static bool enabled(pf::Hwnd d, int id) { return pf::is_window_enabled(pf::get_dlg_item(d, id)); }
    // The picture pixel (x, y) of the item, not 0 where the cut picture lies.
    static std::uint16_t at(int x, int y) { return itemmk_picture_pixels().at(static_cast<std::size_t>(y * 72 + x)); }
    static int band(int i) { return itemimg_band()[i]; }
    // A w x h surface filled with colour, made outside the editor.
    static pf::SurfaceRef filled(pf::DdDisplay* dd, int w, int h, std::uint16_t colour) {
        pf::SurfaceRef s = surf_create_cleared(dd, w, h);
        SurfLock lock(s.get());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) lock.view().row(y)[x] = colour;
        return s;
    }
    static std::string bytes_of(const char* path) { return pf::file_read_all(path).value_or(""); }
    static std::int32_t last_word(const std::string& b) {
        std::int32_t v = 0;
        std::memcpy(&v, b.data() + b.size() - 4, 4);
        return v;
    }
};

TEST_F(ItemEditorTest, the_drag_spans_at_most_72_pixels_and_cuts_the_trimmed_band) {
    write_bmp("sheet.bmp", 300, 100, {{0, 0, 300, 100}});
    with_editor([&](pf::Hwnd d) {
        ASSERT_EQ(itemimg_set_picture("sheet.bmp"), 1);
        const pf::Hwnd w = itemimg_get_hwnd();
        drag_left(w, {5, 5}, {5, 5});  // a click cuts nothing
        EXPECT_EQ(band(0), MOTION_NO_RECT);
        EXPECT_EQ(at(36, 36), 0);
        drag_left(w, {10, 10}, {210, 20});
        EXPECT_EQ(band(2), 81);
        EXPECT_NE(at(0, 30), 0);  // 72 wide: the whole width
        EXPECT_EQ(at(0, 29), 0);
        testkit::answer_message(pf::IDNO);
        drag_left(w, {100, 10}, {0, 15});
        EXPECT_EQ(band(0), 29);
        EXPECT_EQ(testkit::boxes().back().text, "Item이 이미존재합니다\n복사할까요?");
        EXPECT_EQ(testkit::boxes().back().caption, "Item 메세지");
        EXPECT_NE(at(0, 30), 0);  // No keeps the picture
        (void)d;
    });
}

TEST_F(ItemEditorTest, bands_are_clamped_to_the_picture_and_trimmed_to_its_pixels) {
    struct Case {
        const char* what;
        Block block;
        pf::Point from, to;
        int w, h;  // 0: nothing cut
    };
    const Case cases[] = {
        {"a 2-pixel transparent border", {2, 2, 8, 8}, {0, 0}, {9, 9}, 6, 6},
        {"one vertical line", {4, 0, 5, 10}, {0, 0}, {9, 9}, 0, 0},
        {"past the right edge", {0, 0, 20, 10}, {15, 2}, {40, 7}, 5, 6},
    };
    for (const Case& c : cases) {
        write_bmp("pic.bmp", 20, 10, {c.block});
        with_editor([&](pf::Hwnd) {
            ASSERT_EQ(itemimg_set_picture("pic.bmp"), 1);
            drag_left(itemimg_get_hwnd(), c.from, c.to);
            if (c.w == 0) {
                EXPECT_EQ(at(36, 36), 0) << c.what;
                return;
            }
            const int x0 = (72 - c.w) >> 1, y0 = (72 - c.h) >> 1;
            EXPECT_NE(at(x0, y0), 0) << c.what;
            EXPECT_NE(at(x0 + c.w - 1, y0 + c.h - 1), 0) << c.what;
            EXPECT_EQ(at(x0 - 1, y0), 0) << c.what;
            EXPECT_EQ(at(x0 + c.w, y0 + c.h - 1), 0) << c.what;
        });
    }
}

TEST_F(ItemEditorTest, a_cut_picture_is_centred_with_halves_rounded_down) {
    pf::DisplayRef dd = make_display();
    with_editor([&](pf::Hwnd d) {
        struct Case {
            int size, at;
        };
        for (const Case c : {Case{1, 35}, Case{71, 0}, Case{72, 0}}) {
            pf::SurfaceRef s = filled(dd.get(), c.size, c.size, 0x1234);
            if (c.size != 1) testkit::answer_message(pf::IDYES);  // replaces the earlier one
            ASSERT_EQ(itemmk_set_picture(d, s.get(), c.size, c.size), 1) << c.size;
            EXPECT_EQ(at(c.at, c.at), 0x1234) << c.size;
            EXPECT_EQ(at(c.at + c.size - 1, c.at + c.size - 1), 0x1234) << c.size;
            if (c.size == 1) EXPECT_EQ(at(36, 36), 0);
            if (c.size == 71) EXPECT_EQ(at(71, 71), 0);
        }
        pf::SurfaceRef wide = filled(dd.get(), 73, 10, 1);
        testkit::answer_message(pf::IDOK);
        EXPECT_EQ(itemmk_set_picture(d, wide.get(), 73, 10), 0);
        EXPECT_EQ(testkit::boxes().back().text, "가로크기가 제한범위를 벗어났읍니다.");
    });
}

TEST_F(ItemEditorTest, an_item_that_cannot_be_written_is_named_in_a_box_and_nothing_is_written) {
    ASSERT_TRUE(pf::file_write_replace("kept.itm", "kept"));
    ASSERT_TRUE(pf::file_set_attributes("kept.itm", pf::kFileAttrReadOnly));
    with_editor([&](pf::Hwnd d) {
        type(d, kItemmkName, "약초");
        for (const char* path : {"nowhere\\herb.itm", "kept.itm"}) {
            SCOPED_TRACE(path);
            testkit::answer_message(pf::IDOK);
            EXPECT_EQ(itemmk_write_file(path), 0);
            EXPECT_EQ(testkit::boxes().back().text, std::string(path) + " 화일을 저장하지 못했읍니다.");
        }
    });
    EXPECT_FALSE(pf::file_exists("nowhere\\herb.itm"));
    EXPECT_EQ(pf::file_read_all("kept.itm").value_or(""), "kept");
}

TEST_F(ItemEditorTest, files_end_where_their_class_and_effect_kind_say) {
    pf::DisplayRef dd = make_display();
    pf::SurfaceRef pic = filled(dd.get(), 4, 4, 0x0F0F);
    with_editor([&](pf::Hwnd d) {
        testkit::answer_message(pf::IDYES);
        ASSERT_EQ(itemmk_set_picture(d, pic.get(), 4, 4), 1);
        type(d, kItemmkName, "약초");
        type(d, kItemmkPercent + 1, "-15");  // typed values outlive a class change
        type(d, kItemmkPrice, "120");
        // A general item: the file ends after the has-effect word 0.
        click(d, kItemmkClass + 2);
        EXPECT_EQ(pf::get_dlg_item_text(d, kItemmkPercent + 1), "-15");
        EXPECT_EQ(pf::get_dlg_item_text(d, kItemmkPrice), "120");
        ASSERT_EQ(itemmk_write_file("general.itm"), 1);
        const std::string general = bytes_of("general.itm");
        EXPECT_EQ(last_word(general), 0);
        EXPECT_EQ(general.substr(general.size() - 4 - 4 - 6, 4 + 6), std::string("\x06\0\0\0", 4) + "무속성");
        // A special item of kind 16 ends after its kind; kind 0 with no target writes -1.
        click(d, kItemmkClass + 3);
        EXPECT_TRUE(enabled(d, kItemmkEffectKind));
        EXPECT_FALSE(enabled(d, kItemmkOneHand));
        EXPECT_TRUE(pf::act_pick(pf::get_dlg_item(d, kItemmkEffectKind), 16));
        ASSERT_EQ(itemmk_write_file("lift.itm"), 1);
        EXPECT_EQ(last_word(bytes_of("lift.itm")), 16);
        EXPECT_TRUE(pf::act_pick(pf::get_dlg_item(d, kItemmkEffectKind), 0));
        for (int t = 0; t < 4; ++t) pf::check_dlg_button(d, kItemmkTarget + t, 0);
        ASSERT_EQ(itemmk_write_file("attack.itm"), 1);
        EXPECT_EQ(last_word(bytes_of("attack.itm")), -1);
    });
    ItemRecord r;
    ASSERT_EQ(item_parse(bytes_of("general.itm"), r), ItemParse::ok);
    EXPECT_EQ(r.name, "약초");
    EXPECT_EQ(r.fixed_value, -1);
    EXPECT_EQ(r.weapon_kind, "");
    EXPECT_EQ(r.picture_w, 72);
    EXPECT_EQ(r.has_effect, 0);
    EXPECT_EQ(r.rows[1].percent, -15);
    EXPECT_EQ(r.price, 120);
}

TEST_F(ItemEditorTest, loading_keeps_the_spare_word_and_the_list_written_without_its_limit) {
    ItemRecord r;
    r.name = "검";
    r.fixed_value = 7;
    r.item_class = kClassWeapon;
    r.weapon_kind = "검(劍)";
    r.hands = 2;
    r.allowed_count = 2;
    r.allowed[0] = "주인공";
    r.allowed[1] = "동료";
    r.picture_w = r.picture_h = 3;
    ASSERT_TRUE(item_save("sword.itm", r, std::vector<std::uint16_t>(9, 0x7777)));
    with_editor([&](pf::Hwnd d) {
        ASSERT_EQ(itemmk_read_file("sword.itm"), 1);
        EXPECT_EQ(pf::get_dlg_item_text(d, kItemmkName), "검");
        EXPECT_EQ(pf::get_dlg_item_text(d, kItemmkWeaponKind), "검(劍)");
        EXPECT_EQ(at(34, 34), 0x7777);  // 3 x 3 at (34, 34)
        EXPECT_FALSE(enabled(d, kItemmkCharList));  // not limited
        ASSERT_EQ(itemmk_write_file("again.itm"), 1);
    });
    ItemRecord back;
    ASSERT_EQ(item_parse(bytes_of("again.itm"), back), ItemParse::ok);
    EXPECT_EQ(back.fixed_value, 7);
    EXPECT_EQ(back.hands, 2);
    EXPECT_EQ(back.restricted, 0);
    EXPECT_EQ(back.allowed_count, 2);
    EXPECT_EQ(back.allowed[1], "동료");
    ASSERT_EQ(curitem_load("again.itm"), 1);
    EXPECT_EQ(curitem_allows_char("아무나"), 1);
}

TEST_F(ItemEditorTest, refusals_leave_the_dialog_as_it_was) {
    ItemRecord big;
    big.name = "큰그림";
    big.picture_w = 80;
    big.picture_h = 2;
    ASSERT_TRUE(item_save("big.itm", big, {}));
    pf::file_write_replace("other.itm", "ITEM1.0 and more");
    with_editor([&](pf::Hwnd d) {
        type(d, kItemmkName, "그대로");
        for (const char* bad : {"big.itm", "other.itm", "missing.itm"}) {
            testkit::answer_message(pf::IDOK);
            EXPECT_EQ(itemmk_read_file(bad), 0) << bad;
            EXPECT_EQ(pf::get_dlg_item_text(d, kItemmkName), "그대로") << bad;
        }
        // Without a picture "저장" does nothing; without a name nothing is written.
        const std::size_t boxes = testkit::boxes().size();
        click(d, kItemmkSave);
        EXPECT_EQ(testkit::boxes().size(), boxes);
        type(d, kItemmkName, "");
        testkit::answer_message(pf::IDOK);
        EXPECT_EQ(itemmk_write_file("noname.itm"), 0);
        EXPECT_EQ(testkit::boxes().back().text, "아이템이름을 입력하세요");
        EXPECT_FALSE(pf::file_exists("noname.itm"));
        // The weapon-only pickers on another class.
        click(d, kItemmkClass + 1);
        testkit::answer_message(pf::IDOK);
        click(d, kItemmkWeaponPick);
        EXPECT_EQ(testkit::boxes().back().text, "무기에만 사용가능합니다");
        // For sale: the kind controls off; the character list follows its box.
        click(d, kItemmkForSale);
        EXPECT_FALSE(enabled(d, kItemmkClass));
        click(d, kItemmkForSale);
        EXPECT_TRUE(enabled(d, kItemmkClass));
        click(d, kItemmkCharLimit);
        EXPECT_TRUE(enabled(d, kItemmkCharList));
    });
}

TEST_F(ItemEditorTest, characters_are_added_by_their_package_name_once_and_removed_in_place) {
    for (const char* who : {"홍길동", "임꺽정"}) {
        chptest::Package p;
        p.name = who;
        pf::file_write_replace(std::string(who == std::string("홍길동") ? "hong" : "lim") + ".chp", chptest::bytes_of(p));
    }
    with_editor([&](pf::Hwnd d) {
        click(d, kItemmkCharLimit);
        for (const char* file : {"hong.chp", "lim.chp"}) {
            testkit::answer_open(full(file));
            click(d, kItemmkCharPick);
        }
        testkit::answer_open(full("hong.chp"));
        testkit::answer_message(pf::IDOK);
        click(d, kItemmkCharPick);
        EXPECT_EQ(testkit::boxes().back().text, "이미 등록되어 있읍니다.");
        EXPECT_EQ(pf::send_message(pf::get_dlg_item(d, kItemmkCharList), pf::CB_GETCOUNT, 0, 0), 2);
        pf::act_pick(pf::get_dlg_item(d, kItemmkCharList), 0);
        click(d, kItemmkCharRemove);
        EXPECT_EQ(pf::get_dlg_item_text(d, kItemmkCharList), "임꺽정");
    });
    // A list of 50 takes no 51st: the readers refuse files with more.
    ItemRecord full_list;
    full_list.name = "만원";
    full_list.restricted = 1;
    full_list.picture_w = full_list.picture_h = 1;
    full_list.allowed_count = 50;
    for (int i = 0; i < 50; ++i) full_list.allowed[static_cast<std::size_t>(i)] = "c" + std::to_string(i);
    ASSERT_TRUE(item_save("full.itm", full_list, {}));
    with_editor([&](pf::Hwnd d) {
        ASSERT_EQ(itemmk_read_file("full.itm"), 1);
        testkit::answer_open(full("hong.chp"));
        testkit::answer_message(pf::IDOK);
        click(d, kItemmkCharPick);
        EXPECT_EQ(testkit::boxes().back().text, "더 이상 캐릭터를 등록할 수 없읍니다.");
        EXPECT_EQ(pf::send_message(pf::get_dlg_item(d, kItemmkCharList), pf::CB_GETCOUNT, 0, 0), 50);
    });
}

}  // namespace
