#include "core/csv_fields.h"

#include <algorithm>

namespace tavo {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

// Bytes no text table holds; one of them means a binary file was chosen.
bool IsBinary(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (byte < 0x20 && c != '\t' && !IsLineEnd(c)) || byte == 0x7f;
}

bool IsBlankRecord(const CsvRecord& record) {
  return std::all_of(record.fields.begin(), record.fields.end(),
                     [](const CsvField& f) { return !f.quoted && f.text.empty(); });
}

}  // namespace

std::string_view WithoutByteOrderMark(std::string_view text) {
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
    text.remove_prefix(kByteOrderMark.size());
  return text;
}

char DetectDelimiter(std::string_view text) {
  bool inQuotes = false;
  bool afterBackslash = false;  // \" inside quotes is a quote, as R writes it
  bool seenText = false;
  bool semicolon = false;
  bool comma = false;
  bool blankAfterText = false;
  bool blankBetween = false;  // fields apart by blanks alone, as R's write.table writes them
  for (char c : text) {
    if (inQuotes) {
      inQuotes = c != '"' || afterBackslash;
      afterBackslash = !afterBackslash && c == '\\';
      continue;
    }
    inQuotes = c == '"';  // an opening quote is the start of a word
    if (IsLineEnd(c) && seenText) break;
    if (c == '\t') return '\t';
    semicolon = semicolon || c == ';';
    comma = comma || c == ',';
    const bool blank = c == ' ' || IsLineEnd(c);
    blankBetween = blankBetween || (blankAfterText && !blank);
    blankAfterText = seenText && (blankAfterText || c == ' ');
    seenText = seenText || !blank;
  }
  if (semicolon) return ';';
  return comma || !blankBetween ? ',' : ' ';
}

bool CsvReader::Next(CsvRecord& record) {
  while (!failed_ && pos_ < text_.size()) {
    if (!ReadRecord(record)) return false;
    if (!IsBlankRecord(record)) return true;
  }
  return false;
}

bool CsvReader::ReadRecord(CsvRecord& record) {
  record.line = line_;
  record.fields.clear();
  for (std::size_t column = 1;; ++column) {
    CsvField& field = record.fields.emplace_back();
    field.line = line_;
    if (!ReadField(field, column)) return false;
    if (delimiter_ == ' ') {
      while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
      if (!AtLineEnd()) continue;  // a run of blanks is one delimiter
    } else if (pos_ < text_.size() && text_[pos_] == delimiter_) {
      ++pos_;
      continue;
    }
    SkipLineEnd();
    return true;
  }
}

bool CsvReader::ReadField(CsvField& field, std::size_t column) {
  const auto isBlank = [this](char c) { return c == ' ' || (c == '\t' && delimiter_ != '\t'); };
  while (pos_ < text_.size() && isBlank(text_[pos_])) ++pos_;
  if (pos_ < text_.size() && text_[pos_] == '"') {
    field.quoted = true;
    if (!ReadQuoted(field, column)) return false;
  }
  // Text after a closing quote is kept rather than refused, as the usual
  // spreadsheet readers do.
  const std::size_t bareStart = pos_;
  ReadBare(field);
  return CheckText(bareStart, pos_, line_, column);
}

bool CsvReader::ReadQuoted(CsvField& field, std::size_t column) {
  const long long startLine = line_;
  ++pos_;  // the opening quote
  for (;;) {
    if (pos_ >= text_.size()) return Fail(startLine, column, "a quoted cell has no closing quote");
    const char c = text_[pos_];
    // R's write.table escapes a quote inside a name with a backslash
    // (qmethod "escape", its default); read.table reads it back as a quote.
    if (c == '\\' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '"') {
      field.text.push_back('"');
      pos_ += 2;
      continue;
    }
    if (c == '"') {
      const bool doubled = pos_ + 1 < text_.size() && text_[pos_ + 1] == '"';
      pos_ += doubled ? 2 : 1;
      if (!doubled) return true;
      field.text.push_back('"');
      continue;
    }
    if (IsBinary(c)) return Fail(line_, column, "the file holds binary data, not a text table");
    const bool crLf = c == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n';
    if (IsLineEnd(c) && !crLf) ++line_;
    field.text.push_back(c);
    ++pos_;
  }
}

void CsvReader::ReadBare(CsvField& field) {
  const std::size_t start = pos_;
  while (!AtLineEnd() && text_[pos_] != delimiter_) ++pos_;
  std::size_t end = pos_;
  while (end > start && (text_[end - 1] == ' ' || text_[end - 1] == '\t')) --end;
  field.text.append(text_.substr(start, end - start));
}

bool CsvReader::AtLineEnd() const { return pos_ >= text_.size() || IsLineEnd(text_[pos_]); }

void CsvReader::SkipLineEnd() {
  if (pos_ >= text_.size()) return;
  const bool cr = text_[pos_] == '\r';
  ++pos_;
  if (cr && pos_ < text_.size() && text_[pos_] == '\n') ++pos_;  // CR LF is one line end
  ++line_;
}

bool CsvReader::CheckText(std::size_t from, std::size_t to, long long line, std::size_t column) {
  for (std::size_t i = from; i < to; ++i) {
    if (IsBinary(text_[i]))
      return Fail(line, column, "the file holds binary data, not a text table");
  }
  return true;
}

bool CsvReader::Fail(long long line, std::size_t column, std::string reason) {
  failed_ = true;
  error_ = {line, column, std::move(reason)};
  return false;
}

}  // namespace tavo
