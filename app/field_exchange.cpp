#include "app/field_exchange.h"

#include <QLineEdit>
#include <QMessageBox>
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
  if (!ok_) return;
  std::int32_t parsed = 0;
  if (!ParseInt32(box->text(), parsed) || parsed < low || parsed > high) {
    Fail(box, IntegerMessage(low, high));
    return;
  }
  value = parsed;
}

void FieldExchange::Double(QLineEdit* box, double& value, double low, double high) {
  if (!ok_) return;
  double parsed = 0.0;
  if (!ParseDouble(box->text(), parsed) || parsed < low || parsed > high) {
    Fail(box, NumberMessage(low, high));
    return;
  }
  value = parsed;
}

void FieldExchange::Text(QLineEdit* box, std::string& value) {
  if (!ok_) return;
  value = box->text().toStdString();
}

// The bad box may sit on a page that is not in front; bring it forward so
// that the focus the message leaves there is visible.
void FieldExchange::Fail(QLineEdit* box, const QString& message) {
  ok_ = false;
  for (QWidget* w = page_ ? page_->parentWidget() : nullptr; w; w = w->parentWidget()) {
    if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
      // The tab may hold the page inside a scroll area.
      for (int i = 0; i < tabs->count(); ++i)
        if (tabs->widget(i) == page_ || tabs->widget(i)->isAncestorOf(page_))
          tabs->setCurrentIndex(i);
      break;
    }
  }
  // Name the field: the message alone does not say which box it refuses.
  const QString field = box->accessibleName();
  QMessageBox::warning(page_, QStringLiteral("tavo"),
                       field.isEmpty() ? message : QStringLiteral("%1: %2").arg(field, message));
  box->setFocus();
  box->selectAll();
}

}  // namespace tavo
