find_package(Threads REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc)
find_package(TBB REQUIRED)
find_package(fmt REQUIRED)
find_package(CLI11 REQUIRED)
find_package(GTest REQUIRED)

# Open CASCADE's own package file asks for its visualisation libraries too, which are not used here.
find_path(OCCT_INCLUDE_DIR Standard_Version.hxx PATH_SUFFIXES opencascade REQUIRED)
find_path(OCCT_DATA_DIR step/screw.step PATHS ${CMAKE_SYSTEM_PREFIX_PATH} PATH_SUFFIXES share/opencascade/data REQUIRED)
add_library(occt INTERFACE)
target_include_directories(occt SYSTEM INTERFACE ${OCCT_INCLUDE_DIR})
foreach(toolkit TKernel TKMath TKG2d TKG3d TKGeomBase TKBRep TKGeomAlgo TKTopAlgo TKPrim TKBO TKBool TKMesh TKShHealing
                TKCDF TKLCAF TKXCAF TKXSBase TKSTEPBase TKSTEPAttr TKSTEP TKXDESTEP)
    find_library(OCCT_${toolkit} ${toolkit} REQUIRED)
    target_link_libraries(occt INTERFACE ${OCCT_${toolkit}})
endforeach()

find_library(OSMESA_LIBRARY OSMesa REQUIRED)
find_path(STB_INCLUDE_DIR stb_image_write.h PATH_SUFFIXES stb REQUIRED)
find_library(STB_LIBRARY stb REQUIRED)
add_library(offscreen_gl INTERFACE)
target_include_directories(offscreen_gl SYSTEM INTERFACE ${STB_INCLUDE_DIR})
target_link_libraries(offscreen_gl INTERFACE ${OSMESA_LIBRARY} ${STB_LIBRARY})
