# The search engines. Each has a folder of its own at the top of the tree holding a file
# SearchEngine.cmake, whose one line lists it:
#   quillon_search_engine(LIBRARY CLASS HEADER)
# its library, the class that implements TSearchEngine (search/SearchEngine.h) and the header
# that declares it. The folders are found here; app/SearchEngines.cpp.in becomes the program's
# list of them, and QUILLON_SEARCH_ENGINE chooses the one it searches with.

set(QUILLON_ENGINE_LIBRARIES)
set(QUILLON_ENGINE_CLASSES)
set(QUILLON_ENGINE_HEADERS)
macro(quillon_search_engine Library Class Header)
  list(APPEND QUILLON_ENGINE_LIBRARIES ${Library})
  list(APPEND QUILLON_ENGINE_CLASSES ${Class})
  list(APPEND QUILLON_ENGINE_HEADERS ${Header})
endmacro()

file(GLOB QUILLON_ENGINE_FILES RELATIVE ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/*/SearchEngine.cmake)
set(QUILLON_ENGINE_FOLDERS)
foreach(File IN LISTS QUILLON_ENGINE_FILES)
  include(${PROJECT_SOURCE_DIR}/${File})
  get_filename_component(Folder ${File} DIRECTORY)
  list(APPEND QUILLON_ENGINE_FOLDERS ${Folder})
endforeach()

list(LENGTH QUILLON_ENGINE_CLASSES EngineCount)
if(EngineCount EQUAL 0)
  message(FATAL_ERROR "No search engine: no folder holds a SearchEngine.cmake.")
endif()
if(EngineCount EQUAL 1)
  set(QUILLON_SEARCH_ENGINE ${QUILLON_ENGINE_CLASSES} CACHE STRING
      "The class of the search engine the program searches with")
elseif(NOT QUILLON_SEARCH_ENGINE IN_LIST QUILLON_ENGINE_CLASSES)
  message(FATAL_ERROR "Choose the search engine with -DQUILLON_SEARCH_ENGINE=CLASS, one of: "
                      "${QUILLON_ENGINE_CLASSES}")
endif()
