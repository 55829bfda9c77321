// The face's tests need the face set up as a program would.
#include <gtest/gtest.h>

#include "ui/platform/application.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  velkora::initialize_face();
  return RUN_ALL_TESTS();
}
