/*
 * Reads headings, anchors and links out of Markdown with regular expressions, one line at a time.
 * Headings and links both come from the lines ProseLines keeps, so a fence hides its contents from
 * both; anchors are then derived from the headings in page order, which decides how repeats are
 * numbered.
 */
#include "markdown.h"

#include <cctype>
#include <map>
#include <regex>
#include <sstream>

namespace tavo {
namespace {

// The lines outside fenced code blocks.
std::vector<std::string> ProseLines(const std::string& page) {
  std::vector<std::string> lines;
  std::istringstream in(page);
  bool fenced = false;
  for (std::string line; std::getline(in, line);) {
    // A fence counts only at the very start of a line, and a language after it, as in "```sh",
    // makes no difference.
    if (line.rfind("```", 0) == 0) {
      fenced = !fenced;
      continue;
    }
    if (!fenced) lines.push_back(line);
  }
  return lines;
}

}  // namespace

std::vector<std::string> HeadingsOf(const std::string& page) {
  // The blank after the hashes is required, and the captured text ends in a non-blank, so trailing
  // blanks never reach the anchor.
  static const std::regex heading("^#{1,6} +(.*[^ ])\\s*$");
  std::vector<std::string> headings;
  for (const std::string& line : ProseLines(page)) {
    std::smatch m;
    if (std::regex_match(line, m, heading)) headings.push_back(m[1]);
  }
  return headings;
}

std::string AnchorOf(const std::string& heading) {
  std::string anchor;
  for (const char c : heading) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte))
      anchor += static_cast<char>(std::tolower(byte));
    else if (c == '-' || c == '_' || byte >= 0x80)  // letters beyond ASCII stay
      anchor += c;
    else if (c == ' ')
      anchor += '-';
  }
  return anchor;
}

std::vector<std::string> AnchorsOf(const std::string& page) {
  std::vector<std::string> anchors;
  std::map<std::string, int> seen;
  for (const std::string& heading : HeadingsOf(page)) {
    const std::string anchor = AnchorOf(heading);
    // The count is kept per anchor, not per heading text, so headings that differ only in case or
    // punctuation are numbered together. For two "Title" headings it reads 0, then 1, giving
    // "title" and "title-1".
    const int earlier = seen[anchor]++;
    anchors.push_back(earlier == 0 ? anchor : anchor + "-" + std::to_string(earlier));
  }
  return anchors;
}

std::vector<std::string> LinksOf(const std::string& page) {
  static const std::regex inlineCode("`[^`]*`");
  static const std::regex link(R"re(\]\(([^)\s]+)(\s+"[^"]*")?\))re");
  std::vector<std::string> links;
  for (const std::string& line : ProseLines(page)) {
    // Code spans go before the search, so a link inside backticks is not collected. A link whose
    // text is code still is, because the pattern starts at the closing bracket.
    const std::string prose = std::regex_replace(line, inlineCode, "");
    for (std::sregex_iterator it(prose.begin(), prose.end(), link), end; it != end; ++it)
      links.push_back((*it)[1]);
  }
  return links;
}

}  // namespace tavo
