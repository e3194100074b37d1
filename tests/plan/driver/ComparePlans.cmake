# Plans a generated collection with the native and the emscripten driver,
# with several sets of options, and requires the same plans.
foreach(var NATIVE WASM NODE WORK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "ComparePlans.cmake needs -D${var}=...")
  endif()
endforeach()
if(NOT EXISTS "${WASM}")
  message(FATAL_ERROR "the emscripten driver ${WASM} is missing: run script/build-web first")
endif()
execute_process(COMMAND "${NATIVE}" --generate 20261213 3000 OUTPUT_FILE "${WORK}/collection.csv"
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "generating the collection failed: ${rc}")
endif()

set(ENV{NODE_PATH} /usr/share/nodejs)
set(runs "--chunk-bytes;64" "--json;--group-by;box;--copies;3" "--long-side;4000;--group-by;box")
set(n 0)
foreach(run IN LISTS runs)
  string(REPLACE ";" " " args "${run}")
  separate_arguments(args UNIX_COMMAND "${args}")
  math(EXPR n "${n} + 1")
  execute_process(COMMAND "${NATIVE}" ${args} INPUT_FILE "${WORK}/collection.csv"
                  OUTPUT_FILE "${WORK}/native-${n}.out" RESULT_VARIABLE rc1)
  execute_process(COMMAND "${NODE}" --no-experimental-fetch "${WASM}" ${args}
                  INPUT_FILE "${WORK}/collection.csv" OUTPUT_FILE "${WORK}/wasm-${n}.out"
                  RESULT_VARIABLE rc2)
  if(NOT rc1 EQUAL 0 OR NOT rc2 EQUAL 0)
    message(FATAL_ERROR "a driver failed: native ${rc1}, emscripten ${rc2}")
  endif()
  file(STRINGS "${WORK}/native-${n}.out" lines)
  list(LENGTH lines count)
  if(count LESS 3000)
    message(FATAL_ERROR "the native plan with ${args} has only ${count} lines")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK}/native-${n}.out"
                          "${WORK}/wasm-${n}.out" RESULT_VARIABLE differ)
  if(NOT differ EQUAL 0)
    message(FATAL_ERROR "the emscripten plan differs with ${args}: diff ${WORK}/native-${n}.out ${WORK}/wasm-${n}.out")
  endif()
endforeach()
message(STATUS "the emscripten planner matches the native one")
