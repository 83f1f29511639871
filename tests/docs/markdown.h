#pragma once
// What the documentation checks read of a Markdown page: its headings, the
// anchors a browser of the repository gives them, and its links. Text in
// fenced code blocks and in inline code is neither a heading nor a link.

#include <string>
#include <vector>

namespace tavo {

// The text of every heading ("## Text"), in page order.
std::vector<std::string> HeadingsOf(const std::string& page);

// The anchor of a heading as the repository's web view makes it: lower
// case, punctuation dropped, blanks turned into hyphens ("Capacity: 27,000
// samples" -> "capacity-27000-samples").
std::string AnchorOf(const std::string& heading);

// Every anchor of the page; a heading repeated gets "-1", "-2"... as there.
std::vector<std::string> AnchorsOf(const std::string& page);

// The target of every link and picture ("[text](target)"), in page order.
std::vector<std::string> LinksOf(const std::string& page);

}  // namespace tavo
