#pragma once
// Fonts, images and the clipboard need an application object; the plot tests
// share one for the whole test program (offscreen platform).

#include <gtest/gtest.h>

#include <QApplication>

namespace tavo::testing {

inline void EnsureGuiApplication() {
  if (QApplication::instance() != nullptr) return;
  static int argc = 1;
  static char name[] = "plot_tests";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);  // lives as long as the test program
}

// A base for fixtures whose members already need the application.
class GuiTest : public ::testing::Test {
 protected:
  GuiTest() { EnsureGuiApplication(); }
};

}  // namespace tavo::testing
