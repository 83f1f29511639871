/*
 * Builds a fixed-size dialog with the program icon, the version, a short description and an OK
 * button. The widgets are created without a parent; adding them to the dialog's layouts makes the
 * dialog their owner, and Qt deletes them with it.
 */
#include "app/about_box.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/program_icon.h"

namespace tavo {
namespace {

constexpr const char* kAboutText =
    "tavo estimates how many species a surveyed area holds from its samples: "
    "species-accumulation curves under randomized runs, nonparametric richness estimators, "
    "fitted saturation curves and Hill-number diversity with coverage.\n\n"
    "How to use it: README.md in tavo's source folder (the example surveys are in "
    "examples/); tavo-cli --help lists the same work for scripts.";

}  // namespace

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("About tavo"));
  auto* icon = new QLabel;
  icon->setPixmap(ProgramIcon().pixmap(32, 32));
  auto* text = new QLabel(QStringLiteral("tavo Version 3.2"));
  text->setObjectName(QStringLiteral("versionText"));
  // The text is converted as Latin-1, so a character outside that set would not show correctly.
  auto* about = new QLabel(QString::fromLatin1(kAboutText));
  about->setObjectName(QStringLiteral("aboutText"));
  about->setWordWrap(true);
  about->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* buttons = new QDialogButtonBox;
  // The accept role makes the button box emit accepted(), which closes the dialog.
  QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  ok->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

  auto* row = new QHBoxLayout;
  row->addWidget(icon);
  row->addSpacing(12);
  row->addWidget(text, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addWidget(about);
  layout->addWidget(buttons);
  // The window follows its layout's size and cannot be resized, so the minimum width set on the
  // buttons below widens the whole box. A title of 200 pixels asks for 200 * 3 / 2 + 150 = 450.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // Wide enough for the title bar to show the whole title beside the window
  // manager's buttons, not only for the text inside.
  buttons->setMinimumWidth(fontMetrics().horizontalAdvance(windowTitle()) * 3 / 2 + 150);
}

}  // namespace tavo
