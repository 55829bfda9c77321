// The face's tests need the face set up as a program would.
#include <gtest/gtest.h>

#include <cstring>

#include "exit_child.h"
#include "ui/win32/win32_face.h"

int main(int argc, char** argv) {
  velkora::initialize_face();
  if (argc == 2 && std::strncmp(argv[1], velkora::exit_child_flag, std::strlen(velkora::exit_child_flag)) == 0)
    return velkora::run_exit_child(argv[1] + std::strlen(velkora::exit_child_flag));
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
