#include "storyedit/men.h"

#include <optional>
#include <string_view>

#include "media/dd.h"
#include "media/le_bytes.h"
#include "media/pic_file.h"
#include "platform/file.h"
#include "runtime/chr.h"

namespace {

constexpr std::size_t kPagePixels = static_cast<std::size_t>(MEN_W) * MEN_H;

bool read_text(media::ByteReader& r, std::string& out) {
    const std::int32_t n = r.i32();
    if (!r.ok() || n < 0 || n > MEN_MAX_TEXT) return false;
    const std::uint8_t* p = n > 0 ? r.take(static_cast<std::size_t>(n)) : nullptr;
    if (n > 0 && !p) return false;
    out.assign(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n));
    return true;
}

void write_text(media::ByteWriter& w, const std::string& s) {
    const std::size_t n = s.size() > static_cast<std::size_t>(MEN_MAX_TEXT) ? MEN_MAX_TEXT : s.size();
    w.i32(static_cast<std::int32_t>(n));
    w.bytes(s.data(), n);
}

void write_pixels(media::ByteWriter& w, const std::uint16_t* p, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) w.u16(p[i]);
}

bool read_pixels(media::ByteReader& r, std::vector<std::uint16_t>& out, std::size_t n) {
    if (n * 2 > r.remaining()) return false;
    out.resize(n);
    for (std::uint16_t& v : out) v = r.u16();
    return r.ok();
}

void write_rect(media::ByteWriter& w, const MenuBox& b) {
    w.i32(b.left);
    w.i32(b.top);
    w.i32(b.right);
    w.i32(b.bottom);
}

// The pixels under a box, rows from the top; false when it does not lie on the page.
bool box_pixels(const MenuPage& page, const MenuBox& b, media::ByteWriter& w) {
    if (b.left < 0 || b.top < 0 || b.right > MEN_W || b.bottom > MEN_H || b.right <= b.left || b.bottom <= b.top ||
        page.pixels.size() != kPagePixels)
        return false;
    for (int y = b.top; y < b.bottom; ++y)
        write_pixels(w, page.pixels.data() + static_cast<std::size_t>(y) * MEN_W + b.left,
                     static_cast<std::size_t>(b.right - b.left));
    return true;
}

}  // namespace

std::int32_t men_start_kind(int page) { return page == 0 ? kMenuBackground : kMenuSelection; }

void men_clear_page(MenuBook& book, int page) {
    if (page < 0 || page >= MEN_PAGES) return;
    MenuPage& p = book.pages[static_cast<std::size_t>(page)];
    p = MenuPage{};
    p.kind = men_start_kind(page);
}

void men_clear(MenuBook& book) {
    book.cd_track = MEN_CD_NONE;
    book.fps = MEN_FPS;
    for (int i = 0; i < MEN_PAGES; ++i) men_clear_page(book, i);
}

bool men_any_used(const MenuBook& book) {
    for (const MenuPage& p : book.pages)
        if (p.used) return true;
    return false;
}

std::vector<std::uint8_t> men_encode(const MenuBook& book) {
    media::ByteWriter w;
    w.i32(book.cd_track);
    w.i32(book.fps);
    w.i32(0);
    std::int32_t pages = 0;
    for (const MenuPage& p : book.pages) {
        if (!p.used || p.pixels.size() != kPagePixels) continue;
        ++pages;
        w.i32(p.kind);
        w.i32(MEN_W);
        w.i32(MEN_H);
        write_pixels(w, p.pixels.data(), kPagePixels);
        std::int32_t boxes = 0;
        for (const MenuBox& b : p.boxes) boxes += b.used ? 1 : 0;
        w.i32(boxes);
        for (const MenuBox& b : p.boxes) {
            if (!b.used) continue;
            write_rect(w, b);
            if (p.kind == kMenuAnimation) continue;
            w.i32(b.exit_flag);
            write_text(w, b.sound);
            write_text(w, b.menu);
        }
    }
    w.patch_i32(8, pages);
    return std::move(w.data());
}

MenError men_decode(std::span<const std::uint8_t> bytes, MenuBook& book) {
    media::ByteReader r(bytes);
    MenuBook read;
    men_clear(read);
    read.cd_track = r.i32();
    read.fps = r.i32();
    const std::int32_t pages = r.i32();
    if (!r.ok() || pages < 0 || pages > MEN_PAGES) return MenError::damaged;
    for (int i = 0; i < pages; ++i) {
        MenuPage& p = read.pages[static_cast<std::size_t>(i)];
        p.used = 1;
        p.kind = r.i32();
        // Pages 2 to 15 animate or select; only the first record may be the background.
        if (p.kind != kMenuAnimation && p.kind != kMenuSelection && !(i == 0 && p.kind == kMenuBackground))
            return MenError::damaged;
        r.i32();  // the stored size; pages are always 640 x 480
        r.i32();
        if (!r.ok() || !read_pixels(r, p.pixels, kPagePixels)) return MenError::damaged;
        const std::int32_t boxes = r.i32();
        if (!r.ok() || boxes < 0 || boxes > MEN_BOXES) return MenError::damaged;
        for (int j = 0; j < boxes; ++j) {
            MenuBox& b = p.boxes[static_cast<std::size_t>(j)];
            b.used = 1;
            b.left = r.i32();
            b.top = r.i32();
            b.right = r.i32();
            b.bottom = r.i32();
            if (p.kind != kMenuAnimation) {
                b.exit_flag = r.i32();
                if (!read_text(r, b.sound) || !read_text(r, b.menu)) return MenError::damaged;
            }
            if (!r.ok()) return MenError::damaged;
        }
    }
    book = std::move(read);
    return MenError::none;
}

int men_write(const char* path, const MenuBook& book) {
    return path && *path && media::pic_write_replace(path, men_encode(book)) ? 1 : 0;
}

MenError men_read(const char* path, MenuBook& book) {
    std::vector<std::uint8_t> bytes;
    if (!path || !media::pic_read_whole(path, bytes)) return MenError::missing;
    return men_decode(bytes, book);
}

std::vector<std::uint8_t> mnu_encode(const MenuBook& book, MnuError* error) {
    auto fail = [&](MnuError e) {
        if (error) *error = e;
        return std::vector<std::uint8_t>{};
    };
    const MenuPage& background = book.pages[0];
    if (!background.used || background.pixels.size() != kPagePixels) return fail(MnuError::no_background);
    media::ByteWriter w;
    w.i32(book.cd_track);
    w.i32(book.fps);
    w.i32(MEN_W);
    w.i32(MEN_H);
    write_pixels(w, background.pixels.data(), kPagePixels);
    for (std::int32_t kind : {kMenuAnimation, kMenuSelection}) {
        std::int32_t count = 0;
        for (const MenuPage& p : book.pages)
            if (p.used && p.kind == kind)
                for (const MenuBox& b : p.boxes) count += b.used ? 1 : 0;
        w.i32(count);
        for (const MenuPage& p : book.pages) {
            if (!p.used || p.kind != kind) continue;
            for (const MenuBox& b : p.boxes) {
                if (!b.used) continue;
                write_rect(w, b);
                if (kind == kMenuSelection) {
                    w.i32(b.exit_flag);
                    write_text(w, b.sound);
                    write_text(w, b.menu);
                }
                if (!box_pixels(p, b, w)) return fail(MnuError::bad_box);
            }
        }
    }
    if (error) *error = MnuError::none;
    return std::move(w.data());
}

pf::SurfaceRef menued_load_mnu_preview(pf::DdDisplay* dd, const char* path) {
    const std::optional<std::string> bytes = pf::file_read_all(path ? path : "");
    if (!dd || !bytes) return nullptr;
    media::ByteReader r(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
    r.skip(8);
    const std::int32_t w = r.i32(), h = r.i32();
    std::vector<std::uint16_t> pixels;
    if (!r.ok() || w != MEN_W || h != MEN_H || !read_pixels(r, pixels, kPagePixels)) return nullptr;
    pf::SurfaceRef s = dd_create_offscreen(dd, w, h);
    if (!s || !chr_pixels_to_surface(pixels.data(), w, h, s.get())) return nullptr;
    return s;
}
