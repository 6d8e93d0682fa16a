# Every command-line program answers --help with its usage on standard output and exit code 0.
add_test(NAME command_line_help
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/help.sh
    $<TARGET_FILE:MorvalaDictBuilder> $<TARGET_FILE:MorvalaSetup> $<TARGET_FILE:MorvalaLookup>
    $<TARGET_FILE:SPCHAPI> $<TARGET_FILE:SpeechEngineSetup>)
set_tests_properties(command_line_help PROPERTIES TIMEOUT 60)
