# Sets OUT to the sources in and below the given folders.
function(lumivane_sources out)
    list(TRANSFORM ARGN APPEND /*.cpp OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
    if(NOT sources)
        file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/empty.cpp CONTENT "")
        set(sources ${CMAKE_BINARY_DIR}/empty.cpp)
    endif()
    set(${out} ${sources} PARENT_SCOPE)
endfunction()

# Gives TARGET's users the headers of FOLDER as "PREFIX/...", and nothing that lies beside that folder. This is what
# keeps the product from including the host, and the host from including more of the product than its interfaces.
function(lumivane_offer_headers target scope folder prefix)
    set(root ${PROJECT_BINARY_DIR}/include/${target})
    cmake_path(GET prefix PARENT_PATH parent)
    file(MAKE_DIRECTORY ${root}/${parent})
    file(CREATE_LINK ${folder} ${root}/${prefix} SYMBOLIC)
    target_include_directories(${target} ${scope} ${root})
endfunction()

set(LUMIVANE_PRECOMPILED_HEADERS
    <qef/qef.h> <array> <deque> <functional> <map> <memory> <ranges> <set> <sstream> <unordered_map> <unordered_set>)
