# The rules that every library of the project follows.

# quillon_library(Name Sources...): a static library of one folder, with the repository root on
# its include path and the project's warnings.
function(quillon_library Name)
  add_library(${Name} STATIC ${ARGN})
  target_include_directories(${Name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${Name} PRIVATE quillon_warnings)
  if(QUILLON_BUILD_TESTS)
    # Every object of the library linked on its own with what it declares it uses: a call into a
    # library that it does not link (a folder reaching back into another) is a link error here.
    add_executable(${Name}_dependencies ${PROJECT_SOURCE_DIR}/cmake/LinkCheck.cpp)
    target_link_libraries(${Name}_dependencies PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${Name}>")
    set_target_properties(${Name}_dependencies PROPERTIES AUTOMOC OFF)
  endif()
endfunction()
