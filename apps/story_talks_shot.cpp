#include "apps/story_talks_shot.h"

// Only the sdl host takes screenshots.
#ifdef QV_HAVE_SDL_HOST

#include "apps/shot_run.h"
#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/wnd.h"
#include "shell/app.h"
#include "shell/app_dispatch.h"
#include "shell/edu.h"
#include "storyedit/vtked.h"
#include "storyedit/vtted.h"

namespace {

ShotRun state;

struct ShownLine {
    int speaker;
    const char* text;
    const char* face;
};

// A conversation with a face, a keyword line and a store line, shown as the rows hold it.
void fill_dialogue() {
    const pf::Hwnd d = vtked_get_hwnd();
    if (!d) {
        ++state.failures;
        return;
    }
    pf::move_window(d, 20, 80, pf::get_window_rect(d).width(), pf::get_window_rect(d).height());
    const ShownLine lines[] = {
        {1, "어서 오게, @OPPONENT_NAME.", "기본"},
        {0, "안녕하세요, 경비병님.", ""},
        {1, "이 물약을 가져가게.", "웃음"},
        {1, "ITEM_JUDA item\\potion.itm", ""},
        {0, "고맙습니다.", ""},
        {1, "@상점 item\\shop.stm talk\\merchant_bye.vtk", ""},
    };
    vtked_ed.opponent_speaker = "npc\\guard.chp";
    for (std::size_t i = 0; i < std::size(lines); ++i)
        vtked_ed.lines[i] = VtkLine{lines[i].speaker, lines[i].text, lines[i].face};
    vtked_show();
}

void fill_table() {
    const pf::Hwnd d = vtted_get_hwnd();
    if (!d) {
        ++state.failures;
        return;
    }
    pf::move_window(d, 20, 80, pf::get_window_rect(d).width(), pf::get_window_rect(d).height());
    VttRecord& r = vtted_ed.record;
    r.kind = kTalkKindStore;
    r.item_group = "item\\shop.stm";
    r.first_talk = "talk\\merchant1.vtk";
    r.random_count = 2;
    r.random_talks[0] = "talk\\merchant_bye.vtk";
    r.random_talks[1] = "talk\\merchant_thanks.vtk";
    r.curse_talk = "talk\\guard2.vtk";
    r.item_cond_item = "item\\potion.itm";
    r.item_cond_talk = "talk\\merchant_thanks.vtk";
    r.done_once = 0;
    vtted_show();
    edu_set_combo_sel(d, kVttedRandomList, 0);
}

void step(pf::Hwnd, std::uint32_t, std::uintptr_t id, std::uint32_t) {
    ShotRun& s = state;
    s.sdl->draw_frame();
    switch (++s.ticks) {
        case 2:
            ShotRun::open_from_strip(kCmdTalkContent);
            break;
        case 6: fill_dialogue(); break;
        case 10:
            s.save(s.with_suffix("-vtk"), "dialogue content editor");
            // The keyword picker over the seventh row.
            if (const pf::Hwnd d = vtked_get_hwnd())
                pf::post_message(d, pf::WM_COMMAND, static_cast<pf::Wparam>(kVtkedRowIds[6].keyword), 0);
            break;
        case 14:
            if (!vtkkw_page()) ++s.failures;
            s.save(s.with_suffix("-keywords"), "talk keyword picker");
            if (vtkkw_page()) pf::post_message(pf::get_parent(vtkkw_page()), pf::WM_CLOSE, 0, 0);
            break;
        case 16:
            if (const pf::Hwnd d = vtked_get_hwnd()) pf::act_click_id(d, kVtkedOk);
            pf::post_message(main_window, pf::WM_COMMAND, kCmdTalkTable, 0);
            break;
        case 20: fill_table(); break;
        case 24:
            s.save(s.path, "talk table editor");
            if (const pf::Hwnd d = vtted_get_hwnd()) pf::act_click_id(d, kVttedCancel);
            s.finish(id);
            break;
        default: break;
    }
}

}  // namespace

void arm_story_talks_shot(pf::SdlHost* sdl, const std::string& path) {
    state.start(sdl, path, 0x5150, step);
}

int story_talks_shot_saved() { return state.saved; }

#endif  // QV_HAVE_SDL_HOST
