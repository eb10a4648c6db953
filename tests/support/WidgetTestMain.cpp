// The widget test programs need one QApplication for the whole run. ctest runs them on the offscreen
// platform with a fixed font resolution; the same is the default here, so that listing the tests (which ctest
// does without the test environment) and running them by hand work without a display.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  if (!qEnvironmentVariableIsSet("QT_FONT_DPI"))
    qputenv("QT_FONT_DPI", "96");
  QApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
