# Compiles one help project in a copy inside the build tree ("Compiled file=" is relative to the
# project). chmcmd leaves a partial file when a topic is missing and exits 0 when the project is
# missing, so the result is checked and a failed one removed.
file(REMOVE_RECURSE ${WORK})
file(COPY ${SOURCE}/ DESTINATION ${WORK})
# The style sheet is one for both languages.
file(COPY ${SHARED} DESTINATION ${WORK})
get_filename_component(compiled_name ${OUTPUT} NAME)
execute_process(COMMAND ${CHMCMD} ${PROJECT}
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT EXISTS ${WORK}/${compiled_name})
  file(REMOVE ${WORK}/${compiled_name} ${OUTPUT})
  message(FATAL_ERROR "chmcmd failed (${rc}) on ${SOURCE}/${PROJECT}:\n${out}\n${err}")
endif()
if(out MATCHES "Error" OR err MATCHES "Error")
  file(REMOVE ${WORK}/${compiled_name} ${OUTPUT})
  message(FATAL_ERROR "chmcmd reported errors on ${SOURCE}/${PROJECT}:\n${out}\n${err}")
endif()
file(COPY_FILE ${WORK}/${compiled_name} ${OUTPUT})
