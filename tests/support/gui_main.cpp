/*
 * Runs the GoogleTest tests under a QGuiApplication, so that they can open windows.
 */
#include <gtest/gtest.h>
#include <QGuiApplication>

#include "support/time_limit.h"

int main(int argc, char** argv) {
  zolt::watchTimeLimit(argc, argv);
  // Must precede QGuiApplication, which reads it; a platform already set in the environment wins.
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
