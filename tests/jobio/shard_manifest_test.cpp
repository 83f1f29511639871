#include <gtest/gtest.h>

#include <string>

#include "jobio/diversity_shard.h"

namespace tavo {
namespace {

ShardManifest TwoSamples() {
  ShardManifest m;
  m.table = "00ff00ff00ff00ff";
  m.samples = 9;
  m.options = "orders=0,1 endpoint=- knots=40 seed=3 common=0.98";
  m.coverage = true;
  m.rows = {{3, true, 120, 40, 33, "plot 4"}, {4, false, 0, 0, 0, "plot5"}};
  return m;
}

// What a shard writes is what the merge reads back, labels with spaces and
// samples without rows included.
TEST(ShardManifest, ReadsBackWhatItWrites) {
  const ShardManifest m = TwoSamples();
  const std::optional<ShardManifest> read = ParseManifest(ManifestText(m));
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->table, m.table);
  EXPECT_EQ(read->samples, m.samples);
  EXPECT_EQ(read->options, m.options);
  EXPECT_EQ(read->coverage, m.coverage);
  ASSERT_EQ(read->rows.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(read->rows[i].sample, m.rows[i].sample);
    EXPECT_EQ(read->rows[i].analysed, m.rows[i].analysed);
    EXPECT_EQ(read->rows[i].curves, m.rows[i].curves);
    EXPECT_EQ(read->rows[i].asymptotic, m.rows[i].asymptotic);
    EXPECT_EQ(read->rows[i].coverage, m.rows[i].coverage);
    EXPECT_EQ(read->rows[i].label, m.rows[i].label);
  }
}

// A file that is no manifest, or one cut or changed by hand, is refused
// rather than read as some other job.
TEST(ShardManifest, RefusesTextThatIsNoManifest) {
  const std::string text = ManifestText(TwoSamples());
  const std::size_t second = text.find('\n') + 1;
  struct Case {
    const char* name;
    std::string text;
  } const cases[] = {
      {"empty", ""},
      {"another title", std::string("tavo shards\n").append(text, second)},
      {"no table line", text.substr(0, second)},
      {"a sample line cut", text.substr(0, text.rfind(" 0 0 0 "))},
      {"a word for a number",
       [&] {
         std::string t = text;
         t.replace(t.find("sample 4 1"), 10, "sample x 1");
         return t;
       }()},
  };
  for (const Case& c : cases) EXPECT_FALSE(ParseManifest(c.text).has_value()) << c.name;
}

}  // namespace
}  // namespace tavo
