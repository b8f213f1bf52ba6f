# Runs one libFuzzer target for a bounded time, each input for at most
# TIMEOUT seconds (10 when not given). Seeds: each line of SEEDS names
# a folder or file, relative to TESTDATA (prefix "testdata:") or to SOURCE.
# The seeds are copied into a fresh working corpus so the fuzzer never writes
# into the source tree or the shared test data.
file(REMOVE_RECURSE "${CORPUS}")
file(MAKE_DIRECTORY "${CORPUS}")
if(EXISTS "${SEEDS}")
  file(STRINGS "${SEEDS}" lines)
  foreach(line ${lines})
    string(STRIP "${line}" line)
    if(line STREQUAL "" OR line MATCHES "^#")
      continue()
    endif()
    if(line MATCHES "^testdata:(.*)$")
      set(path "${TESTDATA}/${CMAKE_MATCH_1}")
    else()
      set(path "${SOURCE}/${line}")
    endif()
    if(IS_DIRECTORY "${path}")
      file(GLOB_RECURSE files "${path}/*")
    else()
      file(GLOB files "${path}")
    endif()
    set(n 0)
    foreach(f ${files})
      math(EXPR n "${n} + 1")
      get_filename_component(base "${f}" NAME)
      file(COPY_FILE "${f}" "${CORPUS}/${n}-${base}")
    endforeach()
  endforeach()
endif()
if(NOT DEFINED TIMEOUT)
  set(TIMEOUT 10)
endif()
execute_process(
  COMMAND "${FUZZER}" "${CORPUS}" -max_total_time=${SECONDS} -timeout=${TIMEOUT}
          -rss_limit_mb=2048 -print_final_stats=1
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "fuzzer ${FUZZER} failed with ${rc}")
endif()
