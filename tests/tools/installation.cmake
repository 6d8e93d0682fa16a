# The installation command and the uninstall command it records, into a temporary home.
add_test(NAME installation
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/installation.sh ${PROJECT_SOURCE_DIR} ${CMAKE_BINARY_DIR})
set_tests_properties(installation PROPERTIES TIMEOUT 300 RESOURCE_LOCK build_dir)
