#pragma once
// The About box: the program icon, the name and version, and OK.

#include <QDialog>

namespace tavo {

class AboutBox : public QDialog {
  Q_OBJECT

 public:
  explicit AboutBox(QWidget* parent = nullptr);
};

}  // namespace tavo
