#include "runtime/jobreg.h"

#include "media/msg.h"
#include "shell/le_io.h"

namespace {

std::vector<JobDef> job_table;
bool job_table_loaded = false;

constexpr const char* kMissingText = "직업화일을 찿을 수없읍니다.";
constexpr const char* kRefusedText = "직업화일(jigup.dat)을 읽을 수 없읍니다.";

bool read_job(media::ByteReader& r, JobDef* job) {
    const std::size_t at = r.position();
    const std::int32_t name_length = r.i32();
    if (!r.ok()) return false;
    if (name_length <= 0) return true;  // a free row, nothing more stored
    r.seek(at);
    if (!regfile_read_str(r, 1, JOB_NAME_MAX, &job->name)) return false;
    job->armourClass = r.i32();
    const std::int32_t weapons = r.i32();
    if (!r.ok() || weapons < 0 || weapons > JOB_WEAPON_MAX) return false;
    job->weaponKind.resize(static_cast<std::size_t>(weapons));
    for (std::string& kind : job->weaponKind)
        if (!regfile_read_str(r, 1, JOB_NAME_MAX, &kind)) return false;
    return true;
}

int game_running() { return jobreg_hooks().game_is_running ? jobreg_hooks().game_is_running() : 0; }

}  // namespace

JobregHooks& jobreg_hooks() {
    static JobregHooks hooks;
    return hooks;
}

RegRead jobreg_read_file(std::vector<JobDef>* jobs) {
    jobs->clear();
    return regfile_read_counted(kJobFileName, JOBREG_MAX, [jobs](media::ByteReader& r, std::int32_t count) {
        std::vector<JobDef> read(static_cast<std::size_t>(count));
        for (JobDef& job : read)
            if (!read_job(r, &job)) return false;
        *jobs = std::move(read);
        return true;
    });
}

std::string jobreg_file_bytes(const std::vector<JobDef>& jobs) {
    std::string bytes;
    le_put_i32(bytes, static_cast<std::int32_t>(jobs.size()));
    for (const JobDef& job : jobs) {
        le_put_str(bytes, job.name);
        if (job.name.empty()) continue;
        le_put_i32(bytes, job.armourClass);
        regfile_put_str_list(bytes, job.weaponKind);
    }
    return bytes;
}

bool jobreg_save_file(const std::vector<JobDef>& jobs) { return regfile_write(kJobFileName, jobreg_file_bytes(jobs)); }

RegRead jobreg_load() {
    const RegRead got = jobreg_read_file(&job_table);
    job_table_loaded = true;
    if (got != RegRead::ok) {
        msg_beep();
        msg_show(got == RegRead::missing ? kMissingText : kRefusedText);
    }
    return got;
}

void jobreg_free() {
    job_table.clear();
    job_table_loaded = false;
}

int jobreg_is_loaded() { return job_table_loaded ? 1 : 0; }

int jobreg_count() { return static_cast<int>(job_table.size()); }

const JobDef* jobreg_get(int index) {
    if (index < 0 || index >= jobreg_count()) return nullptr;
    return &job_table[static_cast<std::size_t>(index)];
}

int jobreg_find(const char* name) {
    if (!name || !*name) return -1;
    for (int i = 0; i < jobreg_count(); ++i)
        if (job_table[static_cast<std::size_t>(i)].name == name) return i;
    return -1;
}

int jobreg_allows_weapon(const char* job, const char* kind) {
    const JobDef* j = jobreg_get(jobreg_find(job));
    if (!j || !kind) return 0;
    for (const std::string& k : j->weaponKind)
        if (k == kind) return 1;
    return 0;
}

int jobreg_allows_armour(const char* job, std::int32_t weight) {
    const JobDef* j = jobreg_get(jobreg_find(job));
    if (!j || j->armourClass == kArmourNone) return 0;
    const std::int32_t c = j->armourClass;
    switch (weight) {
        case kWeightLight: return c == kArmourLight || c == kArmourBoth ? 1 : 0;
        case kWeightHeavy: return c == kArmourHeavy || c == kArmourBoth ? 1 : 0;
        case kWeightCommon: return 1;
        default: return 0;
    }
}

void jobreg_collect_weapons(const char* job) {
    const bool load_here = !game_running() && !job_table_loaded;
    if (load_here) jobreg_load();
    if (const JobDef* j = jobreg_get(jobreg_find(job))) {
        if (jobreg_hooks().skill_weapons_add)
            for (const std::string& kind : j->weaponKind) jobreg_hooks().skill_weapons_add(kind.c_str());
    }
    if (load_here) jobreg_free();
}
