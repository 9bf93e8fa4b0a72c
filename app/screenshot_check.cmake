# A screenshot of the real game under a virtual X server, checked: the run exits 0, logs no
# sprite missing from the sprite table, and saves a PNG that is not one flat colour.
# cmake -DGAME=game -DCHECK=image_check -DSHOT=out.png -DDATA=dir "-DARGS=--frames;40;--tap;X@3"
#       [-DSAVE=<saved record JSON>] -P screenshot_check.cmake
find_program(XVFB_RUN xvfb-run)
if(NOT XVFB_RUN)
  message("xvfb-run is not installed; no screenshot")
  return()
endif()
file(REMOVE "${SHOT}")
get_filename_component(folder "${SHOT}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
file(REMOVE_RECURSE "${DATA}")
if(SAVE)
  file(WRITE "${DATA}/SaveData/Data.PlayerData.json" "${SAVE}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy GAME_TIME_ENDPOINT=off
                        ${XVFB_RUN} -a "${GAME}" --seed 1 --data-dir "${DATA}" ${ARGS} --screenshot "${SHOT}"
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "game exited with ${result}")
endif()
if("${out}${err}" MATCHES "not in the sprite table")
  message(FATAL_ERROR "a sprite the screen shows is not in content/sprites.json")
endif()
if(NOT EXISTS "${SHOT}")
  message(FATAL_ERROR "no screenshot was saved to ${SHOT}")
endif()
execute_process(COMMAND "${CHECK}" "${SHOT}" RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the screenshot shows nothing")
endif()
