# Language, warnings, sanitizers, and the tools that speed a build up when they are present.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -fno-semantic-interposition)
# A program exports each inline function of Open CASCADE's headers that it compiles out of line, and Open CASCADE's
# libraries then call that copy in place of their own: its checks are compiled in here and left out there, so that
# the kernel would read a file otherwise in each build, as the inlining decides (a circle whose axis has a component of
# 1e300 was not made under AddressSanitizer, and made with a direction of no length in a release build). Hidden, the
# copies stay the program's own, and the kernel runs as it was built.
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
# With optimisation, g++ 12 mistakes counted references for uses after free, and string joins for overlapping copies.
add_compile_options($<$<CXX_COMPILER_ID:GNU>:-Wno-use-after-free> $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)

set(LUMIVANE_SANITIZERS "" CACHE STRING "What to pass to -fsanitize")
if(LUMIVANE_SANITIZERS)
    add_compile_options(-fsanitize=${LUMIVANE_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${LUMIVANE_SANITIZERS})
    # Through the sanitizers' checks, g++ 12 takes the states that the standard library's regex copies for maybe
    # uninitialized; the release build keeps the warning.
    add_compile_options($<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized>)
endif()

find_program(CCACHE ccache)
if(CCACHE)
    # These settings let checkouts in different folders share one cache, precompiled headers included.
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
    if(CMAKE_CXX_COMPILER_ID STREQUAL GNU)
        add_compile_options(-fpch-preprocess)
        # Otherwise ccache knows a precompiled header by its previous build alone, and misses an edit of what it holds.
        list(APPEND CMAKE_CXX_COMPILE_OPTIONS_CREATE_PCH -fno-pch-preprocess)
    endif()
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()
