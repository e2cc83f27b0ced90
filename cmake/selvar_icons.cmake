# The window's icon as PNG files in every size the desktop draws it in. They are drawn from the
# SVG at build time rather than committed: the SVG stays the only picture to edit, and no size can
# fall behind it. The window embeds them (ui/desktop), the install rules install them (packaging).
#   selvar_icon_pngs(<variable>): the files, under <this folder's build dir>/hicolor/<size>x<size>/apps
set(SELVAR_APP_ID pt.selvar.QRCode)

function(selvar_icon_pngs out)
  find_program(RSVG_CONVERT rsvg-convert REQUIRED)  # librsvg2-bin
  set(icon_svg ${PROJECT_SOURCE_DIR}/packaging/${SELVAR_APP_ID}.svg)
  set(pngs)
  foreach(size 16 24 32 48 64 128 256)
    set(folder ${CMAKE_CURRENT_BINARY_DIR}/hicolor/${size}x${size}/apps)
    set(png ${folder}/${SELVAR_APP_ID}.png)
    add_custom_command(
      OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
      COMMAND ${RSVG_CONVERT} --width=${size} --height=${size} --format=png --output=${png} ${icon_svg}
      DEPENDS ${icon_svg}
      VERBATIM)
    list(APPEND pngs ${png})
  endforeach()
  set(${out} ${pngs} PARENT_SCOPE)
endfunction()
