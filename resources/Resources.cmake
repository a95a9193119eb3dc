# Every resource the program carries, compiled in with Qt's resource compiler under ":/<TYPE>/<NAME>",
# which is where the layer's FindResourceA looks: layouts are RCDATA, pictures are found by file name.
set(TAVELIN_RESOURCE_FILES)
function(tavelin_resource type name file)
    if(EXISTS ${CMAKE_SOURCE_DIR}/resources/${file})
        set_source_files_properties(${CMAKE_SOURCE_DIR}/resources/${file}
            PROPERTIES QT_RESOURCE_ALIAS "${type}/${name}")
        set(TAVELIN_RESOURCE_FILES ${TAVELIN_RESOURCE_FILES} ${CMAKE_SOURCE_DIR}/resources/${file} PARENT_SCOPE)
    endif()
endfunction()

tavelin_resource(RCDATA TFRMBACK frmBack.layout)
tavelin_resource(RCDATA TFRMMAIN frmMain.layout)
tavelin_resource(ICON MAINICON tavelin.ico)
foreach(picture banner.jpg closebox.bmp speaker_off.bmp speaker_on.bmp)
    tavelin_resource(PICTURE ${picture} ${picture})
endforeach()

# Stored uncompressed too: they are read at every start, where unpacking them cost more than their
# few kilobytes are worth.
add_library(tavelin_resources OBJECT)
qt_add_resources(tavelin_resources tavelin_layouts_and_pictures
    PREFIX "/" BASE ${CMAKE_SOURCE_DIR}/resources OPTIONS -no-compress FILES ${TAVELIN_RESOURCE_FILES})
target_link_libraries(tavelin_resources PRIVATE Qt6::Core)

# The recording is stored uncompressed, so LockResource can hand out its bytes in place.
if(EXISTS ${CMAKE_SOURCE_DIR}/resources/komentar.wav)
    set_source_files_properties(${CMAKE_SOURCE_DIR}/resources/komentar.wav
        PROPERTIES QT_RESOURCE_ALIAS "WAVE/SND_KOMENT")
    qt_add_resources(tavelin_resources tavelin_commentary BIG_RESOURCES
        PREFIX "/" BASE ${CMAKE_SOURCE_DIR}/resources OPTIONS -no-compress
        FILES ${CMAKE_SOURCE_DIR}/resources/komentar.wav)
endif()
