# The game itself: the folders of the game's subsystems form one library that
# the window binary, the command-line tools and the tests link.
set(TESS_GAME_DIRS app state board effects hud boosters autoplay screens screens/popups menu consent modes game)
set(TESS_GAME_SOURCES)
foreach(dir ${TESS_GAME_DIRS})
  file(GLOB_RECURSE dir_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  list(APPEND TESS_GAME_SOURCES ${dir_sources})
endforeach()
add_library(tess_game STATIC ${TESS_GAME_SOURCES})
target_include_directories(tess_game PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(tess_game PUBLIC tess_engine Threads::Threads)
# Most of the game's files include the game layer and the standard containers:
# compiled once, they cost a build a good part less.
target_precompile_headers(tess_game PRIVATE <algorithm> <functional> <list> <map> <memory> <set> <string> <vector>
                          "${CMAKE_SOURCE_DIR}/board/game_layer.h")
