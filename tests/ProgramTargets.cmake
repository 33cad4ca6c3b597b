# Checks that building the program (the target quillon, which scripts/run.sh builds) compiles
# nothing of the tests, benchmarks, fuzzers, the demo or the fake search service.
# Run with -DBUILD_DIR=... -DSOURCE_DIR=... -DNINJA=...
execute_process(COMMAND "${NINJA}" -C "${BUILD_DIR}" -t commands quillon
                OUTPUT_VARIABLE Commands RESULT_VARIABLE Failed)
if(Failed)
  message(FATAL_ERROR "ninja cannot list the commands that build quillon")
endif()
string(FIND "${Commands}" "${SOURCE_DIR}/app/main.cpp" Main)
if(Main EQUAL -1)
  message(FATAL_ERROR "the commands that build quillon do not compile app/main.cpp")
endif()
foreach(Folder tests bench fuzz demo fakeservice)
  string(FIND "${Commands}" "${SOURCE_DIR}/${Folder}/" Found)
  if(NOT Found EQUAL -1)
    message(FATAL_ERROR "building quillon compiles files of ${Folder}/")
  endif()
endforeach()
