# MorvalaLookup's arguments and report, and the real program run on a dictionary made by the builder.
morvala_add_test(tst_lookupreport SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_lookupreport.cpp LIBS morvala_lookup)
morvala_add_test(tst_morvalalookup SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_morvalalookup.cpp
  LIBS morvala_database_testsupport morvala_database_connection)
add_dependencies(tst_morvalalookup MorvalaLookup)
