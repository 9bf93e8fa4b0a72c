# Runs the game headless and checks both its exit status and that it logged the data folder.
# cmake -DGAME=path/to/game -DDATA=dir -P headless_check.cmake
execute_process(COMMAND "${GAME}" --headless --frames 3 --seed 1 --data-dir "${DATA}"
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "game exited with ${result}")
endif()
if(NOT "${out}${err}" MATCHES "data folder: [^\n]*e2e-data")
  message(FATAL_ERROR "game did not log the data folder in use")
endif()
