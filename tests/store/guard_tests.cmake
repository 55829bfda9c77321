# Included from tests/store/CMakeLists.txt: what a save checks before it
# replaces the data file (backups of unloaded files, no lost updates).
velkora_test(store_guard_tests
  SOURCES guard_support.h guard_backup_test.cpp guard_lost_update_test.cpp edge_save_test.cpp
  LIBS store_test_support)
