// The documentation against the tree it describes: docs/api.md has a
// section for every header a program gets from `cmake --install` (those of
// include/tavo/ and the generated ones) and none for a header that is gone;
// and every relative link and picture of the pages reaches its file and,
// for a page, its heading.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "markdown.h"

namespace tavo {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = TAVO_SOURCE_DIR;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// "tavo/x.h" for every x.h of the folders, as the install lays them out.
std::set<std::string> PublicHeaders(const std::vector<fs::path>& folders) {
  std::set<std::string> headers;
  for (const fs::path& folder : folders)
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.is_regular_file() && entry.path().extension() == ".h")
        headers.insert("tavo/" + entry.path().filename().string());
  return headers;
}

// The headers that a heading of the page names.
std::set<std::string> HeadersWithASection(const std::string& page) {
  static const std::regex named(R"(tavo/[A-Za-z0-9_]+\.h)");
  std::set<std::string> named_headers;
  for (const std::string& heading : HeadingsOf(page))
    for (std::sregex_iterator it(heading.begin(), heading.end(), named), end; it != end; ++it)
      named_headers.insert(it->str());
  return named_headers;
}

std::vector<std::string> Difference(const std::set<std::string>& a,
                                    const std::set<std::string>& b) {
  std::vector<std::string> rest;
  std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(rest));
  return rest;
}

TEST(ApiDoc, HasASectionForEveryInstalledHeaderAndNoneForAHeaderThatIsGone) {
  const std::set<std::string> headers =
      PublicHeaders({kSource / "include" / "tavo", fs::path(TAVO_GENERATED_HEADERS)});
  ASSERT_TRUE(headers.count("tavo/version.h")) << "the generated headers were not found";
  const std::set<std::string> sections = HeadersWithASection(ReadText(kSource / "docs/api.md"));
  for (const std::string& header : Difference(headers, sections))
    ADD_FAILURE() << header << " is installed but docs/api.md has no section (\"### `" << header
                  << "`\") for it";
  for (const std::string& header : Difference(sections, headers))
    ADD_FAILURE() << "docs/api.md has a section for " << header << ", which is not installed";
}

// Where a link of the page at `page` (relative to the source root) fails
// to lead, one message each; external links are not followed.
std::vector<std::string> BrokenLinks(const fs::path& page) {
  std::vector<std::string> broken;
  const std::string text = ReadText(kSource / page);
  for (const std::string& link : LinksOf(text)) {
    if (link.find("://") != std::string::npos || link.rfind("mailto:", 0) == 0) continue;
    const std::size_t hash = link.find('#');
    const std::string file = link.substr(0, hash);
    const fs::path target = file.empty() ? kSource / page : kSource / page.parent_path() / file;
    if (!fs::exists(target)) {
      broken.push_back(page.string() + ": " + link + ": no such file");
      continue;
    }
    if (hash == std::string::npos) continue;
    const std::vector<std::string> anchors = AnchorsOf(ReadText(target));
    if (std::find(anchors.begin(), anchors.end(), link.substr(hash + 1)) == anchors.end())
      broken.push_back(page.string() + ": " + link + ": no such heading");
  }
  return broken;
}

std::vector<fs::path> DocsPages() {
  std::vector<fs::path> pages;
  for (const auto& entry : fs::directory_iterator(kSource / "docs"))
    if (entry.path().extension() == ".md")
      pages.push_back(fs::path("docs") / entry.path().filename());
  std::sort(pages.begin(), pages.end());
  return pages;
}

TEST(DocLinks, EveryLinkOfThePagesReachesItsFileAndHeading) {
  std::vector<fs::path> pages = DocsPages();
  pages.insert(pages.begin(), {"README.md", "python/README.md"});
  for (const fs::path& page : pages)
    for (const std::string& message : BrokenLinks(page)) ADD_FAILURE() << message;
}

TEST(DocLinks, TheReadmeLeadsToEveryPageOfDocs) {
  std::set<std::string> linked;
  for (const std::string& link : LinksOf(ReadText(kSource / "README.md")))
    linked.insert(link.substr(0, link.find('#')));
  for (const fs::path& page : DocsPages())
    EXPECT_TRUE(linked.count(page.string())) << "README.md has no link to " << page.string();
}

// The reading of the pages, on small texts, so that the checks above
// cannot pass by reading nothing.
TEST(Markdown, ReadsHeadingsAnchorsAndLinksOutsideCode) {
  const std::string page =
      "# Title\n"
      "Text with [a page](docs/a.md#its-part), `[not](a link)` and ![a picture](b.png).\n"
      "```sh\n"
      "# not a heading, [nor](a link)\n"
      "```\n"
      "#not a heading either\n"
      "## `tavo/run.h`\n"
      "### Capacity: 27,000 samples\n"
      "### The reports of a Run: .out, .sum and _curve.csv\n"
      "## Title\n";
  EXPECT_EQ(HeadingsOf(page),
            (std::vector<std::string>{"Title", "`tavo/run.h`", "Capacity: 27,000 samples",
                                      "The reports of a Run: .out, .sum and _curve.csv", "Title"}));
  EXPECT_EQ(AnchorsOf(page),
            (std::vector<std::string>{"title", "tavorunh", "capacity-27000-samples",
                                      "the-reports-of-a-run-out-sum-and-_curvecsv", "title-1"}));
  EXPECT_EQ(LinksOf(page), (std::vector<std::string>{"docs/a.md#its-part", "b.png"}));
  EXPECT_EQ(HeadersWithASection(page), (std::set<std::string>{"tavo/run.h"}));
}

struct AnchorCase {
  const char* heading;
  const char* anchor;
};

TEST(Markdown, AnchorsDropPunctuationAndKeepLettersBeyondAscii) {
  const AnchorCase cases[] = {
      {"Options, threads, Ctrl+C and errors", "options-threads-ctrlc-and-errors"},
      {"diversity()", "diversity"},
      {"A Run: tavo-cli run", "a-run-tavo-cli-run"},
      {"Sørensen's index", "sørensens-index"},
  };
  for (const AnchorCase& c : cases) EXPECT_EQ(AnchorOf(c.heading), c.anchor) << c.heading;
}

}  // namespace
}  // namespace tavo
