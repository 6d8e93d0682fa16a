# MorvalaLookup's arguments and report, and the real program run on a dictionary made by the builder.
morvala_add_test(tst_lookupreport SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_lookupreport.cpp LIBS morvala_lookup)
morvala_add_test(tst_morvalalookup SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_morvalalookup.cpp
  LIBS morvala_database_testsupport morvala_database_connection)
add_dependencies(tst_morvalalookup MorvalaLookup Morvala SPCHAPI)
# The command-line programs run where there is no display: they link no widgets and no GUI.
add_test(NAME command_line_programs_link_no_widgets
  COMMAND sh -c "! ldd \"$1\" \"$2\" | grep -E 'libQt6(Widgets|Gui)'" sh $<TARGET_FILE:MorvalaLookup> $<TARGET_FILE:MorvalaDictBuilder>)
