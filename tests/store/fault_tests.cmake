# Corruption, crash and fault tests of the data file, and process hardening.
velkora_test(store_fault_tests
  SOURCES fault_corruption_test.cpp fault_crash_test.cpp fault_disk_test.cpp
          fault_secrets_test.cpp
  LIBS store_test_support)
