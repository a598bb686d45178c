# Dear ImGui for the sdl host: Debian's library carries the SDL2 platform back end and the
# FreeType font builder; the SDL_Renderer back end ships only as source among its examples.
pkg_check_modules(PF_IMGUI REQUIRED IMPORTED_TARGET imgui stb)
set(PF_IMGUI_BACKENDS /usr/share/doc/libimgui-dev/examples/backends)
find_file(PF_IMGUI_SDLRENDERER_SRC imgui_impl_sdlrenderer.cpp PATHS ${PF_IMGUI_BACKENDS} NO_DEFAULT_PATH REQUIRED)
target_sources(platform_sdl PRIVATE ${PF_IMGUI_SDLRENDERER_SRC})
set_source_files_properties(${PF_IMGUI_SDLRENDERER_SRC} PROPERTIES COMPILE_OPTIONS "-w;-I/usr/include/imgui/backends")
# libimgui.a calls FreeType, so FreeType must follow it on the link line (CMake keeps
# only the first mention of the same library file).
target_link_libraries(platform_sdl PRIVATE PkgConfig::PF_IMGUI -lfreetype)
# The headers and the SDL2 library travel with the host's users (tests, programs).
target_link_libraries(platform_sdl PUBLIC PkgConfig::PF_SDL)
# The host's own handler of a lost X display, and the full-screen state of the game's window.
pkg_check_modules(PF_X11 IMPORTED_TARGET x11)
if(PF_X11_FOUND)
  target_link_libraries(platform_sdl PRIVATE PkgConfig::PF_X11)
  target_compile_definitions(platform_sdl PRIVATE QV_HAVE_X11=1)
endif()
