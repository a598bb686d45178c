#include "assetedit/charpack.h"

#include <array>

#include "assetedit/chared.h"
#include "assetedit/charfile.h"
#include "assetedit/cja.h"
#include "assetedit/ckw.h"
#include "assetedit/gin.h"
#include "assetedit/inj.h"
#include "assetedit/mat.h"
#include "assetedit/sif.h"
#include "platform/file.h"
#include "platform/types.h"
#include "runtime/chp.h"
#include "runtime/regfile.h"
#include "shell/le_io.h"

namespace {

bool put(const std::string& stem, const char* ext, const std::string& bytes) {
    return regfile_write(charfile_path(stem, ext), bytes);
}

// Writes the file only for a plan that has its part; true when nothing was to be written.
bool put_optional(bool wanted, const std::string& stem, const char* ext, const std::string& bytes) {
    if (!wanted) {
        pf::file_delete(charfile_path(stem, ext));
        return true;
    }
    return put(stem, ext, bytes);
}

}  // namespace

int charpack_write(const char* path, const CharPackPlan& plan) {
    if (!path) return 0;
    std::array<char, 64> stem{};
    chared_name_from_package(path, stem.data(), static_cast<int>(stem.size()));
    const std::string name = stem.data();
    if (!charfile_name_is_safe(name) || plan.ability_count < 0 || plan.ability_count > CHAR_ABILITIES ||
        plan.keywords.size() > static_cast<std::size_t>(kCkwRows) || plan.equipment.size() > kCjaEntries ||
        plan.poses.size() > kCgsPoses)
        return 0;
    pf::file_create_folder(kCharDataFolder);

    CharProfile profile;
    profile.name = plan.name;
    profile.age = plan.age;
    profile.sex = plan.sex;
    profile.race = plan.race;
    profile.kind = plan.kind;
    profile.battle = 1;
    profile.attribute = plan.attribute;
    profile.job = plan.job;
    bool ok = inj_write_file(name.c_str(), profile) == 1;

    CharStatTable stats;
    stats.start_level = plan.start_level;
    for (std::size_t i = 0; i < plan.abilities.size() && i < static_cast<std::size_t>(CHAR_LEVELS * plan.ability_count); ++i)
        stats.values[i / static_cast<std::size_t>(plan.ability_count)][i % static_cast<std::size_t>(plan.ability_count)] =
            plan.abilities[i];
    ok = put(name, "sif", sif_file_bytes(stats, plan.ability_count)) && ok;

    CharKeywordTable keywords;
    for (std::size_t i = 0; i < plan.keywords.size(); ++i) {
        const CharPackKeyword& k = plan.keywords[i];
        keywords[i] = CharKeywordRow{k.keyword, k.key, k.control_key, k.chr};
    }
    ok = put(name, "ckw", ckw_file_bytes(keywords)) && ok;

    std::string face;
    le_put_str(face, plan.face);
    ok = put_optional(!plan.face.empty(), name, "mfc", face) && ok;

    MotionMatchTable matches = mat_default_rows();
    matches[0].clip = plan.base_clip;
    ok = put_optional(!plan.base_clip.empty(), name, "mat", mat_file_bytes(matches)) && ok;

    CharEquipment equipment;
    std::copy(plan.equipment.begin(), plan.equipment.end(), equipment.begin());
    ok = put_optional(!plan.equipment.empty(), name, "cja", cja_file_bytes(equipment)) && ok;

    std::array<std::string, kCgsPoses> poses;
    std::copy(plan.poses.begin(), plan.poses.end(), poses.begin());
    ok = put_optional(!plan.poses.empty(), name, "cgs", cgs_file_bytes(poses)) && ok;

    return ok && chp_write(pf::kNoWindow, name.c_str(), path, 0) == ChpWrite::written ? 1 : 0;
}
