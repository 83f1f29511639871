#pragma once
// Splitting delimited text into records and fields the way RFC 4180 reads
// them: a field in double quotes may hold the delimiter, line breaks and
// doubled quotes; blanks around a field are not part of it.
//
// Spreadsheets and R write such files with comma, semicolon or tab
// delimiters and with CR LF, LF or (old Macs) CR line ends; all of them read
// here. The reader walks the text record by record so that a large table is
// never held twice.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tavo {

struct CsvField {
  std::string text;     // without its quotes; blanks around it dropped
  bool quoted = false;  // written in double quotes (a name, even if it looks like a number)
  long long line = 0;   // line of the file (from 1) on which the field begins
};

struct CsvRecord {
  long long line = 0;  // line on which the record begins
  std::vector<CsvField> fields;
};

// Where and why the text cannot be split: the field's line and its number
// in the record (from 1), and the reason in words.
struct CsvError {
  long long line = 0;
  std::size_t column = 0;
  std::string reason;
};

// The delimiter of a table, decided from its first line (quoted parts
// aside): a tab if there is one, else a semicolon if there is one (so that a
// decimal comma of a semicolon file does not split a cell), else a comma if
// there is one, else a blank when blanks separate words (any run of blanks
// is then one delimiter), else a comma (a table of one column).
char DetectDelimiter(std::string_view text);

// The text without a leading UTF-8 byte-order mark.
std::string_view WithoutByteOrderMark(std::string_view text);

class CsvReader {
 public:
  CsvReader(std::string_view text, char delimiter) : text_(text), delimiter_(delimiter) {}

  // The next record that is not blank (a blank record is an empty line, or
  // a line of empty unquoted fields such as spreadsheets leave below a
  // table). False at the end of the text, or on an error (then error() says
  // what it is and Failed() is true).
  bool Next(CsvRecord& record);

  bool Failed() const { return failed_; }
  const CsvError& Error() const { return error_; }

 private:
  bool ReadRecord(CsvRecord& record);
  bool ReadField(CsvField& field, std::size_t column);
  bool ReadQuoted(CsvField& field, std::size_t column);
  void ReadBare(CsvField& field);
  bool AtLineEnd() const;
  void SkipLineEnd();
  bool CheckText(std::size_t from, std::size_t to, long long line, std::size_t column);
  bool Fail(long long line, std::size_t column, std::string reason);

  std::string_view text_;
  char delimiter_;
  std::size_t pos_ = 0;
  long long line_ = 1;
  bool failed_ = false;
  CsvError error_;
};

}  // namespace tavo
