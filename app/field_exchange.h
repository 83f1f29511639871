#pragma once
// The pages' data exchange: reads edit boxes into numbers and checks their
// entry ranges. Every box is checked, so that a refused command names all
// its bad entries at once: Report shows them in one standard message box,
// each led by its box's accessible name (its label) and saying the range it
// wants, and gives the first bad box the focus with its text selected. A bad
// box's value is not taken; callers drop the command when Report refuses.

#include <QString>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

class QLineEdit;
class QWidget;

namespace tavo {

class FieldExchange {
 public:
  void Int(QLineEdit* box, std::int32_t& value,
           std::int32_t low = std::numeric_limits<std::int32_t>::min(),
           std::int32_t high = std::numeric_limits<std::int32_t>::max());
  void Double(QLineEdit* box, double& value, double low, double high);
  void Text(QLineEdit* box, std::string& value);
  // A rule of the box's text beyond a number range (a seed, a file name).
  void Require(QLineEdit* box, bool met, const QString& message);

  bool Ok() const { return problems_.empty(); }
  // "Field: message" per bad box, one a line.
  QString Message() const;
  // True when every box was good; otherwise the message box over parent.
  bool Report(QWidget* parent);

 private:
  struct Problem {
    QLineEdit* box;
    QString message;
  };
  void Fail(QLineEdit* box, const QString& message);

  std::vector<Problem> problems_;
};

// A page's exchange alone, taken whole or not at all: false (after the
// message box) when a box holds a bad entry, values then unchanged.
template <typename Page, typename Values>
bool TakePageValues(Page& page, Values& values) {
  Values taken = values;
  FieldExchange exchange;
  page.Exchange(taken, exchange);
  if (!exchange.Report(&page)) return false;
  values = taken;
  return true;
}

// Number parsing of the exchange: optional blanks, the number, optional
// blanks, nothing else. Integers must fit in 32 bits.
bool ParseInt32(const QString& text, std::int32_t& value);
bool ParseDouble(const QString& text, double& value);

// The texts of the standard range messages.
QString IntegerMessage(std::int32_t low, std::int32_t high);
QString NumberMessage(double low, double high);

}  // namespace tavo
