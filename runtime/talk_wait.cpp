#include "runtime/talk_wait.h"

#include <algorithm>

namespace {

std::int32_t talk_wait_value = 0;
std::int32_t talk_timeout_ms = 15000;

}  // namespace

std::int32_t talk_wait_default() { return 100; }

void talk_wait_set(std::int32_t value) {
    talk_wait_value = std::clamp(value, 0, 100);
    talk_timeout_ms = talk_wait_value >= 100 ? 1 : (100 - talk_wait_value) * 15000 / 100;
}

std::int32_t talk_wait_get() { return talk_wait_value; }
std::int32_t talk_wait_ms() { return talk_timeout_ms; }
