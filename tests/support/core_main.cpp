#include <gtest/gtest.h>
#include <QCoreApplication>

#include "support/time_limit.h"

// Qt adapters under test need an application object and its event loop.
int main(int argc, char** argv) {
  zolt::watchTimeLimit(argc, argv);
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
