#include "runtime/party_gold.h"

#include <algorithm>
#include <limits>

namespace {
std::int32_t g_gold = 0;
}

void party_gold_reset() { g_gold = 0; }

std::int32_t party_gold_add(std::int32_t amount) {
    const std::int64_t sum = static_cast<std::int64_t>(g_gold) + amount;
    g_gold = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                                std::numeric_limits<std::int32_t>::max()));
    return g_gold;
}

std::int32_t party_gold_get() { return g_gold; }
