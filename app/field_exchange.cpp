#include "app/field_exchange.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QStringList>
#include <QTabWidget>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace tavo {

bool ParseInt32(const QString& text, std::int32_t& value) {
  bool ok = false;
  const qlonglong parsed = text.trimmed().toLongLong(&ok, 10);
  if (!ok || parsed < std::numeric_limits<std::int32_t>::min() ||
      parsed > std::numeric_limits<std::int32_t>::max()) {
    return false;
  }
  value = static_cast<std::int32_t>(parsed);
  return true;
}

// strtod rather than QString::toDouble so that the forms C accepts ("1e-7",
// ".5", "1.") are the forms the pages accept; non-finite values are refused.
bool ParseDouble(const QString& text, double& value) {
  const QByteArray bytes = text.trimmed().toLatin1();
  if (bytes.isEmpty()) return false;
  char* end = nullptr;
  errno = 0;
  const double parsed = std::strtod(bytes.constData(), &end);
  if (end != bytes.constData() + bytes.size() || errno == ERANGE || !std::isfinite(parsed)) {
    return false;
  }
  value = parsed;
  return true;
}

QString IntegerMessage(std::int32_t low, std::int32_t high) {
  if (low == std::numeric_limits<std::int32_t>::min() &&
      high == std::numeric_limits<std::int32_t>::max()) {
    return QStringLiteral("Please enter an integer.");
  }
  return QStringLiteral("Please enter an integer between %1 and %2.").arg(low).arg(high);
}

QString NumberMessage(double low, double high) {
  return QStringLiteral("Please enter a number between %1 and %2.")
      .arg(QString::number(low, 'g', 15), QString::number(high, 'g', 15));
}

void FieldExchange::Int(QLineEdit* box, std::int32_t& value, std::int32_t low, std::int32_t high) {
  std::int32_t parsed = 0;
  if (!ParseInt32(box->text(), parsed) || parsed < low || parsed > high) {
    Fail(box, IntegerMessage(low, high));
    return;
  }
  value = parsed;
}

void FieldExchange::Double(QLineEdit* box, double& value, double low, double high) {
  double parsed = 0.0;
  if (!ParseDouble(box->text(), parsed) || parsed < low || parsed > high) {
    Fail(box, NumberMessage(low, high));
    return;
  }
  value = parsed;
}

void FieldExchange::Text(QLineEdit* box, std::string& value) { value = box->text().toStdString(); }

void FieldExchange::Require(QLineEdit* box, bool met, const QString& message) {
  if (!met) Fail(box, message);
}

// Name the field: the message alone does not say which box it refuses.
void FieldExchange::Fail(QLineEdit* box, const QString& message) {
  const QString field = box->accessibleName();
  problems_.push_back(
      {box, field.isEmpty() ? message : QStringLiteral("%1: %2").arg(field, message)});
}

QString FieldExchange::Message() const {
  QStringList lines;
  for (const Problem& p : problems_) lines << p.message;
  return lines.join(QLatin1Char('\n'));
}

// The first bad box may sit on a page that is not in front; bring it
// forward so that the focus the message leaves there is visible.
bool FieldExchange::Report(QWidget* parent) {
  if (Ok()) return true;
  QLineEdit* box = problems_.front().box;
  for (QWidget* w = box->parentWidget(); w; w = w->parentWidget()) {
    auto* tabs = qobject_cast<QTabWidget*>(w);
    if (!tabs) continue;
    // The tab may hold the page inside a scroll area.
    for (int i = 0; i < tabs->count(); ++i)
      if (tabs->widget(i)->isAncestorOf(box)) tabs->setCurrentIndex(i);
  }
  QMessageBox::warning(parent, QStringLiteral("tavo"), Message());
  box->setFocus();
  box->selectAll();
  return false;
}

}  // namespace tavo
