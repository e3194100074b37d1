# Feeds the worked examples and a few thousand seeded random jobs to the
# native and the emscripten driver and requires the same output.
foreach(var NATIVE WASM NODE JOBS WORK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "CompareWasm.cmake needs -D${var}=...")
  endif()
endforeach()
if(NOT EXISTS "${WASM}")
  message(FATAL_ERROR "the emscripten driver ${WASM} is missing: run script/build-web first")
endif()

execute_process(COMMAND "${NATIVE}" --generate 20240613 5000 OUTPUT_FILE "${WORK}/random-jobs.tsv"
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "generating the jobs failed: ${rc}")
endif()
file(READ "${JOBS}" worked)
file(READ "${WORK}/random-jobs.tsv" random)
file(WRITE "${WORK}/jobs.tsv" "${worked}${random}")

# The old emscripten glue trips over Node's own fetch.
set(ENV{NODE_PATH} /usr/share/nodejs)
execute_process(COMMAND "${NATIVE}" INPUT_FILE "${WORK}/jobs.tsv" OUTPUT_FILE "${WORK}/native.out"
                RESULT_VARIABLE rc1)
execute_process(COMMAND "${NODE}" --no-experimental-fetch "${WASM}" INPUT_FILE "${WORK}/jobs.tsv"
                OUTPUT_FILE "${WORK}/wasm.out" RESULT_VARIABLE rc2)
if(NOT rc1 EQUAL 0 OR NOT rc2 EQUAL 0)
  message(FATAL_ERROR "a driver failed: native ${rc1}, emscripten ${rc2}")
endif()
file(STRINGS "${WORK}/jobs.tsv" job_lines)
file(STRINGS "${WORK}/native.out" native_lines)
list(LENGTH job_lines jobs)
list(LENGTH native_lines results)
if(NOT jobs EQUAL results)
  message(FATAL_ERROR "the native driver answered ${results} of ${jobs} jobs")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK}/native.out" "${WORK}/wasm.out"
                RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "the emscripten build differs from the native one: diff ${WORK}/native.out ${WORK}/wasm.out")
endif()
message(STATUS "${jobs} jobs: the emscripten build matches the native one")
