#pragma once
// The pages' data exchange: reads edit boxes into numbers and checks their
// entry ranges. A bad entry is reported in the standard message box, led by
// the box's accessible name (its label), the box gets the focus with its text
// selected, and the exchange stops there: the boxes after the bad one are not
// taken, and the caller drops the command.

#include <QString>
#include <cstdint>
#include <limits>
#include <string>

class QLineEdit;
class QWidget;

namespace tavo {

class FieldExchange {
 public:
  explicit FieldExchange(QWidget* page) : page_(page) {}

  void Int(QLineEdit* box, std::int32_t& value,
           std::int32_t low = std::numeric_limits<std::int32_t>::min(),
           std::int32_t high = std::numeric_limits<std::int32_t>::max());
  void Double(QLineEdit* box, double& value, double low, double high);
  void Text(QLineEdit* box, std::string& value);

  bool Ok() const { return ok_; }

 private:
  void Fail(QLineEdit* box, const QString& message);

  QWidget* page_;
  bool ok_ = true;
};

// Number parsing of the exchange: optional blanks, the number, optional
// blanks, nothing else. Integers must fit in 32 bits.
bool ParseInt32(const QString& text, std::int32_t& value);
bool ParseDouble(const QString& text, double& value);

// The texts of the standard range messages.
QString IntegerMessage(std::int32_t low, std::int32_t high);
QString NumberMessage(double low, double high);

}  // namespace tavo
