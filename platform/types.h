// Basic types shared by every module of the platform layer and by the code above it.
#pragma once
#include <cstdint>

namespace pf {

// A window handle: a small number the window model hands out; 0 is no window.
// A handle is never reused while the program runs, so a stale handle names nothing.
using Hwnd = std::uint32_t;
constexpr Hwnd kNoWindow = 0;

// Message parameters, as wide as a pointer so a message can carry one.
using Wparam = std::uintptr_t;
using Lparam = std::intptr_t;
using Lresult = std::intptr_t;

// A colour as 0x00BBGGRR (red in the low byte).
using ColorRef = std::uint32_t;
constexpr ColorRef rgb(int r, int g, int b) {
    return static_cast<ColorRef>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int colorref_r(ColorRef c) { return static_cast<int>(c & 0xFF); }
constexpr int colorref_g(ColorRef c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int colorref_b(ColorRef c) { return static_cast<int>((c >> 16) & 0xFF); }

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// A rectangle with exclusive right and bottom edges, in pixels.
struct Rect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    std::int32_t width() const { return right - left; }
    std::int32_t height() const { return bottom - top; }
    bool empty() const { return right <= left || bottom <= top; }
    bool contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Intersection of two rectangles; empty (all zero) when they do not meet.
inline Rect rect_intersect(const Rect& a, const Rect& b) {
    Rect r{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
           a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
    if (r.empty()) return Rect{};
    return r;
}

}  // namespace pf
