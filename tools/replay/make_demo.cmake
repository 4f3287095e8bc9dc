# Plays tools/replay/demo.txt through the replay runner in a game folder of
# its own and keeps the recording of its game as the game's demo.vxr.
#   cmake -DRUNNER=... -DGAME_DIR=... -DSCRIPT=... -DWORK=... -P make_demo.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)
file(CREATE_LINK ${GAME_DIR}/pics ${WORK}/pics SYMBOLIC COPY_ON_ERROR)
file(CREATE_LINK ${GAME_DIR}/sounds ${WORK}/sounds SYMBOLIC COPY_ON_ERROR)
file(COPY_FILE ${GAME_DIR}/starter-settings.qsv ${WORK}/data/gameinfo.qsv)
execute_process(COMMAND ${RUNNER} --dir ${WORK} --seed 9 --script ${SCRIPT} --frames 2900
                OUTPUT_QUIET RESULT_VARIABLE result)
file(GLOB made ${WORK}/data/replays/*.vxr)
list(LENGTH made count)
if(NOT result EQUAL 0 OR NOT count EQUAL 1)
  message(FATAL_ERROR "the demo game was not recorded (${result}: ${made})")
endif()
file(COPY_FILE ${made} ${GAME_DIR}/demo.vxr)
file(REMOVE_RECURSE ${WORK})
