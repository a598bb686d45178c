#include "platform/rand.h"

#include <set>
#include <vector>

#include "tests/testkit/testkit.h"

namespace {

std::vector<int> draw(int n) {
    std::vector<int> v;
    for (int i = 0; i < n; ++i) v.push_back(pf::rand_next());
    return v;
}

TEST(RandTest, a_seed_gives_the_same_sequence_in_range) {
    pf::rand_seed(1234);
    const auto first = draw(1000);
    pf::rand_seed(1234);
    EXPECT_EQ(draw(1000), first);
    pf::rand_seed(1235);
    EXPECT_NE(draw(1000), first);
    std::set<int> distinct(first.begin(), first.end());
    EXPECT_GT(distinct.size(), 900u);
    for (int v : first) {
        ASSERT_GE(v, 0);
        ASSERT_LE(v, pf::kRandMax);
    }
    EXPECT_GT(*distinct.rbegin(), pf::kRandMax - 200);  // the whole range is used
}

}  // namespace
