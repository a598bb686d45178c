// The effect blits' rules written once over a vector of 16-bit lanes, for every instruction
// set. V supplies the lane type and its operations (see fx16_simd_sse2.cpp). Each kernel
// file includes this header after its own includes and inside its instruction-set region,
// and instantiates the templates with a V of its own; the header therefore holds templates
// only and includes nothing, so no code of it is shared between instruction sets.
//
// How the tables' values come out exactly:
// - alpha level l shows a = 5 (l + 1) % of the first colour: (a i + (100 - a) j) / 100 is
//   (k i + (20 - k) j) / 20 with k = l + 1, whose numerator n is at most 1260, and n / 20 is
//   (n * 3277) >> 16 for every n up to 16398; green is blended where it lies (32 n fits a
//   lane), and (32 n * 3277) >> 16 with its low five bits cleared is (n / 20) << 5;
// - darkening takes 3 l + 3 from a 5-bit channel and 7 l + 6 from green, held at 0: an
//   unsigned saturating subtraction on the channel left in place;
// - brightening adds the same amounts, held at 31 and 63;
// - a colour's alpha-step level is (s (m + 1)) >> 6, m = max(2 R, G, 2 B), s = 6, 12, 18;
//   with M = 32 m that is ((M + 32) * 32 s) >> 16;
// - every blend (alpha, cellophane, alpha step, smoke) shows a colour o with weight w over d:
//   (w o + (20 - w) d) / 20, which is d + floor(w (o - d) / 20) since 20 d divides evenly.
//   With t = o - d + 80 (never below 0) that floor is floor(w t / 20) - 4 w, and w t is at
//   most 19 * 143, so floor(w t / 20) is one multiplication: (t * 3277 w) >> 16 (3277 w fits
//   a lane). Each channel's change is added to d where the channel lies: every result
//   stays inside its channel's bits, so the wrapping 16-bit sum carries nothing across;
// - at half strength (w = 10) that is (o + d) / 2 on each channel: (o & d) plus half of
//   o ^ d, whose halving must not shift a channel's lowest bit into the channel below, so
//   those bits are cleared first (each channel's own lowest bit is what the floor drops).
#pragma once

namespace fx16_simd_detail {

// The rule of an effect, with the key and shape tests applied around it.
enum class Rule { dark, bright, alpha, alpha_half, cellophane, cellophane_half, alpha_step, smoke, red };

// The effect's constants spread over the lanes once per blit.
template <class V>
struct Consts {
    using R = typename V::reg;
    R zero, key, red_bits, green_bits, blue_bits, low_cut;
    R amount_r, amount_g, amount_b;  // dark and bright, in place on each channel
    R weight_lift, scale;      // alpha step and smoke: a lane's weight from its brightness
    R offset_rb, offset_g;     // the blends' 80 added to each channel's difference (green in place)
    R over_r, over_g, over_b;  // cellophane and smoke: the colour's channels plus the offset
    R by20_w, fixed_back;      // alpha and cellophane: 3277 k and 8324 k (the offsets, all channels)
    R by20_one, back_of_by20;  // alpha step and smoke: 3277, and what turns 3277 w into 8324 w
    R colour, half_cut;        // cellophane's colour as a pixel; what halving may keep of o ^ d

    explicit Consts(const Fx16SimdArgs& a)
        : zero(V::set1(0)), key(V::set1(a.key)), red_bits(V::set1(0xF800)), green_bits(V::set1(0x07E0)),
           blue_bits(V::set1(0x001F)), low_cut(V::set1(0xFFE0)), amount_r(V::set1(a.sub5 << 11)), amount_g(V::set1(a.sub6 << 5)),
          amount_b(V::set1(a.sub5)),
          weight_lift(V::set1(lift(a.scale))), scale(V::set1(32 * a.scale)), offset_rb(V::set1(kOffset)), offset_g(V::set1(kOffset << 5)), over_r(V::set1(a.cr + kOffset)), over_g(V::set1((a.cg + kOffset) << 5)),
          over_b(V::set1(a.cb + kOffset)), by20_w(V::set1(3277 * a.weight)), fixed_back(V::set1(kBack * a.weight)),
          by20_one(V::set1(3277)), back_of_by20(V::set1(kBackOfBy20)),
          colour(V::set1((a.cr << 11) | (a.cg << 5) | a.cb)), half_cut(V::set1(0xF7DE)) {}

    // The weight (twentieths) that the half-strength rules stand for.
    static constexpr int kHalf = 10;

    // The blends' offset on each channel's difference, and what it adds to a pixel for a
    // weight of 1: 4 on each channel (80 / 20), in place.
    static constexpr int kOffset = 80;
    static constexpr int kBack = 4 * ((1 << 11) + (1 << 5) + 1);
    // 8324 / 3277 in lanes' arithmetic (3277 is odd, so it has an inverse modulo 65536): one
    // multiplication, which the compiler keeps, where 8324 w itself it would spell out in
    // shifts and adds that cost more.
    static constexpr int kBackOfBy20 = 0xA294;
    static_assert((3277 * kBackOfBy20) % 65536 == kBack);
    // What step_weight adds to M: 32 and ceil(65536 / S) (0 for the kinds without a scale).
    static int lift(int scale) { return scale > 0 ? 32 + (65536 + 32 * scale - 1) / (32 * scale) : 0; }
};

// A colour's channels: red and blue as numbers, green where it lies in the pixel.
template <class V>
struct Channels {
    typename V::reg r, g, b;
};

template <class V>
Channels<V> split(const Consts<V>& k, typename V::reg p) {
    return {V::srl(p, 11), V::and_(p, k.green_bits), V::and_(p, k.blue_bits)};
}

template <class V>
typename V::reg darken(const Consts<V>& k, typename V::reg d) {
    const auto r = V::subs(V::and_(d, k.red_bits), k.amount_r);
    const auto g = V::subs(V::and_(d, k.green_bits), k.amount_g);
    const auto b = V::subs(V::and_(d, k.blue_bits), k.amount_b);
    return V::or_(V::or_(r, g), b);
}

template <class V>
typename V::reg brighten(const Consts<V>& k, typename V::reg d) {
    // Red overflows the lane exactly when it passes 31; the saturated lane masks to 31.
    const auto r = V::and_(V::adds(V::and_(d, k.red_bits), k.amount_r), k.red_bits);
    const auto g = V::min(V::add(V::and_(d, k.green_bits), k.amount_g), k.green_bits);
    const auto b = V::min(V::add(V::and_(d, k.blue_bits), k.amount_b), k.blue_bits);
    return V::or_(V::or_(r, g), b);
}

// The alpha-step weight of each lane's source colour: its level 0..18, plus 1. With S = 32 s
// the level is ((M + 32) S) >> 16, and (M + 32) S is a multiple of 1024 (M = 32 m); adding
// ceil(65536 / S) to M + 32 adds 65536 and less than S < 1024 to the product, so it adds
// exactly 1 to the quotient. In shape mode a source of 0 (M = 0, and only then) gets weight
// 0, which changes nothing: every other M is at least 32, above any weight.
template <class V, bool Shape>
typename V::reg step_weight(const Consts<V>& k, const Channels<V>& s) {
    const auto m = V::max(V::sll(V::max(s.r, s.b), 6), s.g);
    const auto w = V::mulhi(V::add(m, k.weight_lift), k.scale);
    if constexpr (Shape)
        return V::min(w, m);
    else
        return w;
}

// The blends' rules add to d what a blend changes; the others give the pixel itself.
template <Rule Kind>
constexpr bool kBlends = Kind == Rule::alpha || Kind == Rule::alpha_half || Kind == Rule::cellophane ||
                         Kind == Rule::cellophane_half || Kind == Rule::alpha_step || Kind == Rule::smoke;

// (o + d) / 2 on every channel at once.
template <class V>
typename V::reg half_blend(const Consts<V>& k, typename V::reg o, typename V::reg d) {
    return V::add(V::and_(o, d), V::srl(V::and_(V::xor_(o, d), k.half_cut), 1));
}

// A blend's change of d: t holds each channel's o - d + 80 (green in place), by20 is 3277 w
// and back 8324 w (four times w on every channel) for each lane's weight w.
template <class V>
typename V::reg blend_change(const Consts<V>& k, const Channels<V>& t, typename V::reg by20, typename V::reg back) {
    const auto r = V::sll(V::mulhi(t.r, by20), 11);
    const auto g = V::and_(V::mulhi(t.g, by20), k.low_cut);
    const auto b = V::mulhi(t.b, by20);
    return V::sub(V::add(V::add(r, g), b), back);
}

// Each channel's o - d + 80 for a source colour o.
template <class V>
Channels<V> blend_span(const Consts<V>& k, const Channels<V>& o, const Channels<V>& d) {
    return {V::add(V::sub(o.r, d.r), k.offset_rb), V::add(V::sub(o.g, d.g), k.offset_g),
            V::add(V::sub(o.b, d.b), k.offset_rb)};
}

// The same for the rule's fixed colour (its offset already added).
template <class V>
Channels<V> blend_span_fixed(const Consts<V>& k, const Channels<V>& d) {
    return {V::sub(k.over_r, d.r), V::sub(k.over_g, d.g), V::sub(k.over_b, d.b)};
}

// The blends whose weight comes from each source pixel (and so is 0 outside the shape).
template <Rule Kind>
constexpr bool kWeighsSource = Kind == Rule::alpha_step || Kind == Rule::smoke;

template <class V, Rule Kind, bool Shape>
typename V::reg blend_rule(const Consts<V>& k, typename V::reg s, typename V::reg d) {
    if constexpr (Kind == Rule::alpha_half) {
        return V::sub(half_blend(k, s, d), d);
    } else if constexpr (Kind == Rule::cellophane_half) {
        return V::sub(half_blend(k, k.colour, d), d);
    }
    const Channels<V> cd = split(k, d);
    if constexpr (Kind == Rule::cellophane) {
        return blend_change(k, blend_span_fixed(k, cd), k.by20_w, k.fixed_back);
    } else if constexpr (Kind == Rule::alpha) {
        return blend_change(k, blend_span(k, split(k, s), cd), k.by20_w, k.fixed_back);
    } else {
        // Alpha step and smoke: each lane's weight comes from its source colour's brightness.
        const Channels<V> cs = split(k, s);
        const auto w = step_weight<V, Shape>(k, cs);
        const Channels<V> t = Kind == Rule::alpha_step ? blend_span(k, cs, cd) : blend_span_fixed(k, cd);
        const auto by20 = V::mullo(w, k.by20_one);
        return blend_change(k, t, by20, V::mullo(by20, k.back_of_by20));
    }
}

template <class V, Rule Kind>
typename V::reg apply_rule(const Consts<V>& k, typename V::reg s, typename V::reg d) {
    if constexpr (Kind == Rule::dark) {
        return darken(k, d);
    } else if constexpr (Kind == Rule::bright) {
        return brighten(k, d);
    } else if constexpr (Kind == Rule::red) {
        return V::and_(s, k.red_bits);
    } else if constexpr (Kind == Rule::alpha_half) {
        return half_blend(k, s, d);
    } else if constexpr (Kind == Rule::cellophane_half) {
        return half_blend(k, k.colour, d);
    } else {
        return V::add(d, blend_rule<V, Kind, false>(k, s, d));
    }
}

// The rule under the key: where no lane of s is the key (most of a one-colour frame), s
// itself with no arithmetic.
template <class V, Rule Kind, bool Keyed>
typename V::reg keyed_rule(const Consts<V>& k, typename V::reg s, typename V::reg d) {
    if constexpr (!Keyed) {
        return apply_rule<V, Kind>(k, s, d);
    } else {
        const auto under_key = V::eq(s, k.key);
        if (V::bits(under_key) == 0) return s;
        return V::select(under_key, apply_rule<V, Kind>(k, s, d), s);
    }
}

// What V::bits gives for a mask set on every lane (a bit a byte).
template <class V>
constexpr unsigned all_lane_bits() {
    return 2 * V::kLanes >= 32 ? 0xFFFFFFFFu : (1u << (2 * V::kLanes)) - 1;
}

// Whether V's blends in shape mode leave a vector whose source pixels are all 0 untouched
// without computing it (V::kSkipsBlank; off where V does not say).
template <class V>
constexpr bool skips_blank() {
    if constexpr (requires { V::kSkipsBlank; })
        return V::kSkipsBlank;
    else
        return false;
}

// a where mask is set and b elsewhere, for a b that is 0 wherever mask is set: V::lay_in
// where V has a form cheaper than its select, V::select elsewhere.
template <class V, class Mask>
typename V::reg lay_in(Mask mask, typename V::reg a, typename V::reg b) {
    if constexpr (requires { V::lay_in(mask, a, b); })
        return V::lay_in(mask, a, b);
    else
        return V::select(mask, a, b);
}

// One vector of a row: in shape mode lanes whose source is 0 keep d. (No branch on the
// shape within a vector: a select costs less than the mispredictions of sprites' ragged
// edges.)
template <class V, Rule Kind, bool Shape, bool Keyed>
void apply_vector(const Consts<V>& k, const typename V::lane* s, typename V::lane* d) {
    const auto sv = V::load(s);
    if constexpr (Shape && !Keyed && kBlends<Kind>) {
        // Lanes whose source is 0 add nothing: their change is cleared, or their weight is 0.
        if constexpr (skips_blank<V>())
            if (V::bits(V::eq(sv, k.zero)) == all_lane_bits<V>()) return;
        const auto dv = V::load(d);
        auto change = blend_rule<V, Kind, true>(k, sv, dv);
        if constexpr (!kWeighsSource<Kind>) change = V::clear(V::eq(sv, k.zero), change);
        V::store(d, V::add(dv, change));
    } else if constexpr (Shape && Keyed) {
        const auto blank = V::eq(sv, k.zero);
        const auto dv = V::load(d);
        const auto under_key = V::eq(sv, k.key);
        // Where no lane is the key the vector is a keyed copy, and s is 0 in its blank lanes.
        if (V::bits(under_key) == 0)
            V::store(d, lay_in<V>(blank, dv, sv));
        else
            V::store(d, V::select(blank, dv, V::select(under_key, apply_rule<V, Kind>(k, sv, dv), sv)));
    } else if constexpr (Shape) {
        const auto blank = V::eq(sv, k.zero);
        const auto dv = V::load(d);
        V::store(d, V::select(blank, dv, apply_rule<V, Kind>(k, sv, dv)));
    } else {
        V::store(d, keyed_rule<V, Kind, Keyed>(k, sv, V::load(d)));
    }
}

template <class T>
T* row_at(T* first, std::ptrdiff_t pitch, int y) {
    using Byte = std::conditional_t<std::is_const_v<T>, const unsigned char, unsigned char>;
    return reinterpret_cast<T*>(reinterpret_cast<Byte*>(first) + pitch * y);
}

// Runs step(s, d, up) over whole vectors of a row, then over its last pixels through a
// vector-wide copy, so the last pixels get the same arithmetic and nothing past the row is
// touched. up is the row the step writes (d itself but for the shimmer).
template <class V, class Step>
void each_vector(const typename V::lane* s, typename V::lane* d, typename V::lane* up, int width, Step step) {
    int x = 0;
    for (; x + V::kLanes <= width; x += V::kLanes) step(s + x, d + x, up + x);
    const int left = width - x;
    if (left == 0) return;
    typename V::lane ts[V::kLanes] = {}, td[V::kLanes] = {}, tu[V::kLanes] = {};
    for (int i = 0; i < left; ++i) {
        ts[i] = s[x + i];
        td[i] = d[x + i];
        tu[i] = up[x + i];
    }
    step(ts, td, up == d ? td : tu);
    typename V::lane* out = up == d ? td : tu;
    for (int i = 0; i < left; ++i) up[x + i] = out[i];
}

// Flattened: every rule is inlined into its row loop, so the constants stay in registers.
template <class V, Rule Kind, bool Shape, bool Keyed>
[[gnu::flatten]] void run_rows(const Fx16SimdArgs& a) {
    const Consts<V> k(a);
    auto step = [&k](const typename V::lane* s, typename V::lane* d, typename V::lane*) {
        apply_vector<V, Kind, Shape, Keyed>(k, s, d);
    };
    for (int y = 0; y < a.rows; ++y) {
        auto* d = row_at(a.dst, a.dst_pitch, y);
        each_vector<V>(row_at(a.src, a.src_pitch, y), d, d, a.width, step);
    }
}

// The shimmer: the destination pixel goes two rows up where the source darkened is not 0.
// Rows run top to bottom, as the table loop runs them.
template <class V>
[[gnu::flatten]] void run_shimmer(const Fx16SimdArgs& a) {
    const Consts<V> k(a);
    auto step = [&k](const typename V::lane* s, typename V::lane* d, typename V::lane* up) {
        const auto still = V::eq(darken(k, V::load(s)), k.zero);
        V::store(up, V::select(still, V::load(up), V::load(d)));
    };
    for (int y = 0; y < a.rows; ++y) {
        auto* d = row_at(a.dst, a.dst_pitch, y);
        each_vector<V>(row_at(a.src, a.src_pitch, y), d, row_at(d, a.dst_pitch, -2), a.width, step);
    }
}

template <class V, Rule Kind, bool Keyed>
void run_mode(const Fx16SimdArgs& a) {
    if (a.shape)
        run_rows<V, Kind, true, Keyed>(a);
    else
        run_rows<V, Kind, false, Keyed>(a);
}

template <class V>
void run(const Fx16SimdArgs& a) {
    const bool half = a.weight == Consts<V>::kHalf;
    switch (a.kind) {
    case Fx16Kind::dark: run_mode<V, Rule::dark, false>(a); break;
    case Fx16Kind::dark_onecolor: run_mode<V, Rule::dark, true>(a); break;
    case Fx16Kind::bright: run_mode<V, Rule::bright, false>(a); break;
    case Fx16Kind::bright_onecolor: run_mode<V, Rule::bright, true>(a); break;
    case Fx16Kind::alpha: half ? run_mode<V, Rule::alpha_half, false>(a) : run_mode<V, Rule::alpha, false>(a); break;
    case Fx16Kind::alpha_onecolor:
        half ? run_mode<V, Rule::alpha_half, true>(a) : run_mode<V, Rule::alpha, true>(a);
        break;
    case Fx16Kind::cellophane:
        half ? run_mode<V, Rule::cellophane_half, false>(a) : run_mode<V, Rule::cellophane, false>(a);
        break;
    case Fx16Kind::cellophane_onecolor:
        half ? run_mode<V, Rule::cellophane_half, true>(a) : run_mode<V, Rule::cellophane, true>(a);
        break;
    case Fx16Kind::alpha_step: run_mode<V, Rule::alpha_step, false>(a); break;
    case Fx16Kind::smoke: run_mode<V, Rule::smoke, false>(a); break;
    case Fx16Kind::red_channel: run_mode<V, Rule::red, false>(a); break;
    case Fx16Kind::transparent: run_shimmer<V>(a); break;
    }
}

// ---- the field drawing's rows

// 2 kLanes lanes: the first kLanes set, the rest clear. Loaded from kLanes - n, the first n
// lanes are set.
template <class V>
struct LeadingLanes {
    static constexpr auto table = [] {
        std::array<typename V::lane, 2 * V::kLanes> t{};
        for (int i = 0; i < V::kLanes; ++i) t[i] = 0xFFFF;
        return t;
    }();
};

// Rows of src over dst with colour 0 left out. A keyed copy gives the same pixel however
// often it is done, so a row's last pixels are done by one more vector that ends at the
// row's end; rows narrower than a vector go pixel by pixel.
template <class V>
[[gnu::flatten]] void keyed_rows(typename V::lane* dst, std::ptrdiff_t dst_pitch, const typename V::lane* src,
                                 std::ptrdiff_t src_pitch, int width, int rows) {
    const auto zero = V::set1(0);
    const auto step = [zero](const typename V::lane* s, typename V::lane* d) {
        const auto sv = V::load(s);
        V::store(d, lay_in<V>(V::eq(sv, zero), V::load(d), sv));
    };
    for (int y = 0; y < rows; ++y) {
        const typename V::lane* s = row_at(src, src_pitch, y);
        typename V::lane* d = row_at(dst, dst_pitch, y);
        if (width < V::kLanes) {
            for (int x = 0; x < width; ++x)
                if (s[x]) d[x] = s[x];
            continue;
        }
        int x = 0;
        for (; x + V::kLanes <= width; x += V::kLanes) step(s + x, d + x);
        if (x < width) step(s + width - V::kLanes, d + width - V::kLanes);
    }
}

// The shadow table's rule at a level, on vectors: a saturating subtraction on each channel.
template <class V>
struct ShadowConsts {
    typename V::reg red, green, blue, take_r, take_g, take_b, zero;
    explicit ShadowConsts(int level)
        : red(V::set1(0xF800)), green(V::set1(0x07E0)), blue(V::set1(0x001F)), take_r(V::set1((3 * level + 3) << 11)),
          take_g(V::set1((7 * level + 6) << 5)), take_b(V::set1(3 * level + 3)), zero(V::set1(0)) {}
};

// Darkens one vector of d where the shape is not 0 and keep (lanes to leave) is not set.
// A vector left whole (no shape) is neither read nor written.
template <class V>
void shadow_vector(const ShadowConsts<V>& k, typename V::lane* d, const typename V::lane* s, typename V::reg keep) {
    const auto blank = V::or_(V::eq(V::load(s), k.zero), keep);
    if (V::bits(blank) == all_lane_bits<V>()) return;
    const auto under = V::load(d);
    const auto dark = V::or_(V::or_(V::subs(V::and_(under, k.red), k.take_r), V::subs(V::and_(under, k.green), k.take_g)),
                             V::subs(V::and_(under, k.blue), k.take_b));
    V::store(d, V::select(blank, under, dark));
}

// Darkens d[x] for x from x0 while a whole vector fits before x1, where s[x] is not 0;
// returns the first x left.
template <class V>
std::int64_t shadow_vectors(const ShadowConsts<V>& k, typename V::lane* d, const typename V::lane* s,
                            std::int64_t x0, std::int64_t x1) {
    std::int64_t x = x0;
    for (; x + V::kLanes <= x1; x += V::kLanes) shadow_vector(k, d + x, s + x, k.zero);
    return x;
}

// Darkens d[x] for x from x0 to x1 (at least a vector apart): whole vectors, then one
// vector ending at x1 whose lanes already done are kept, so no pixel is darkened twice.
template <class V>
void shadow_span(const ShadowConsts<V>& k, typename V::lane* d, const typename V::lane* s, std::int64_t x0,
                 std::int64_t x1) {
    const std::int64_t x = shadow_vectors<V>(k, d, s, x0, x1);
    if (x == x1) return;
    const std::int64_t last = x1 - V::kLanes;
    const auto done = V::load(LeadingLanes<V>::table.data() + V::kLanes - (x - last));
    shadow_vector(k, d + last, s + last, done);
}

// A shadow whose rows all lie inside the destination and the source, from its first row:
// every row is as wide as the shadow, starts at its own shift and reads the source from
// the rectangle's left edge, so the row's set-up is two pointer steps and the lanes kept in
// its last vector are the same in every row. False (nothing drawn) for any other shadow,
// and for one narrower than a vector.
template <class V>
bool shadow_rows_uncut(const ShadowConsts<V>& k, const Fx16ShadowArgs& a) {
    const std::int64_t w = static_cast<std::int64_t>(a.shadow.right) - a.shadow.left;
    if (a.rows <= 0 || w < V::kLanes || a.dst.pitch % 2 != 0 || a.src.pitch % 2 != 0 || a.oy < 0 || a.ox < 0 || a.oy + 2 * (static_cast<std::int64_t>(a.rows) - 1) >= a.src.height ||
        w > a.src.width - a.ox)
        return false;
    // The shift of row j is first - j (field and right) or j - first (left).
    const std::int64_t first = a.lean == Fx16Lean::field ? a.rows - 2 : a.rows - 1;
    const std::int64_t lowest = a.lean == Fx16Lean::left ? -first : first - (a.rows - 1);
    const std::int64_t highest = a.lean == Fx16Lean::left ? -first + (a.rows - 1) : first;
    if (a.shadow.left + lowest < 0 || a.shadow.right + highest > a.dst.width) return false;
    const std::int64_t step = a.lean == Fx16Lean::left ? 1 : -1;
    const std::int64_t whole = w - w % V::kLanes;
    const std::int64_t last = w - V::kLanes;
    const auto done = V::load(LeadingLanes<V>::table.data() + V::kLanes - (whole - last));
    std::uint16_t* d = a.dst.row(a.top) + a.shadow.left + (a.lean == Fx16Lean::left ? -first : first);
    const std::uint16_t* s = a.src.row(static_cast<int>(a.oy)) + a.ox;
    const std::ptrdiff_t d_step = a.dst.pitch / 2 + step, s_step = a.src.pitch;  // s: two rows down
    for (int j = 0; j < a.rows; ++j, d += d_step, s += s_step) {
        for (std::int64_t x = 0; x < whole; x += V::kLanes) shadow_vector(k, d + x, s + x, k.zero);
        if (whole != w) shadow_vector(k, d + last, s + last, done);
    }
    return true;
}

// A whole slanted shadow (the rows fx16_buf_shadow describes): each row's whole vectors
// on V, what is left on Half (a narrower vector, or V again), the last pixels through the
// table.
template <class V, class Half>
[[gnu::flatten]] void shadow_rows(const Fx16ShadowArgs& a) {
    const ShadowConsts<V> wide(a.level);
    const ShadowConsts<Half> half(a.level);
    if (shadow_rows_uncut<V>(wide, a)) return;
    for (int k = 0; k < a.rows; ++k) {
        const std::int64_t sy = a.oy + 2 * static_cast<std::int64_t>(k);
        if (sy < 0) continue;
        if (sy >= a.src.height) break;  // the shadow is as tall as the picture allows, no taller
        std::int64_t shift = a.rows - 1 - k;
        if (a.lean == Fx16Lean::field) shift = a.rows - 2 - k;
        if (a.lean == Fx16Lean::left) shift = -shift;
        const std::int64_t left = a.shadow.left + shift;
        // Columns whose source column falls outside the source are not drawn.
        const std::int64_t x0 = std::max({left, std::int64_t{0}, left - a.ox});
        const std::int64_t x1 = std::min({static_cast<std::int64_t>(a.shadow.right) + shift,
                                          static_cast<std::int64_t>(a.dst.width), left - a.ox + a.src.width});
        std::uint16_t* d = a.dst.row(a.top + k);
        const std::uint16_t* s = a.src.row(static_cast<int>(sy)) + a.ox - left;  // s[x] lies under d[x]
        if (x1 - x0 >= V::kLanes) {
            shadow_span<V>(wide, d, s, x0, x1);
            continue;
        }
        std::int64_t x = shadow_vectors<Half>(half, d, s, x0, x1);
        for (; x < x1; ++x)
            if (s[x] != 0) d[x] = a.table[d[x]];
    }
}

}  // namespace fx16_simd_detail
