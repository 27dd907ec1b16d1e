# packaging/debian.cmake: what the install and the Debian package (cpack -G
# DEB) hold besides the program and its data: the manual page and the
# Debian changelog compressed as Debian has them (gzip -9n), the
# machine-readable copyright file, the systemd unit made for the prefix it is
# installed under, and the maintainer scripts that tell systemd of it. The
# package's programs are stripped, their debug symbols left out (the build
# folder keeps them).
find_program(GZIP_PROGRAM gzip REQUIRED)
set(packagingOut ${CMAKE_BINARY_DIR}/packaging)
set(packageDocDir ${CMAKE_INSTALL_DATADIR}/doc/quillmoor)

foreach(compressed "docs/quillmoor.1|quillmoor.1.gz" "packaging/debian/changelog|changelog.Debian.gz")
  string(REPLACE "|" ";" compressed ${compressed})
  list(GET compressed 0 source)
  list(GET compressed 1 target)
  add_custom_command(OUTPUT ${packagingOut}/${target}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${packagingOut}
                     COMMAND ${GZIP_PROGRAM} -9nc ${CMAKE_SOURCE_DIR}/${source} > ${packagingOut}/${target}
                     DEPENDS ${CMAKE_SOURCE_DIR}/${source} VERBATIM)
  list(APPEND compressedFiles ${packagingOut}/${target})
endforeach()
add_custom_target(compressed_documents ALL DEPENDS ${compressedFiles})

install(FILES ${packagingOut}/quillmoor.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${packagingOut}/changelog.Debian.gz packaging/debian/copyright DESTINATION ${packageDocDir})

# The server as a service of systemd, installed disabled, its ExecStart the
# command under the prefix of this install (cpack installs under /usr); each
# prefix's unit is made in a folder of its own, so that two installs at once
# do not share one.
install(CODE "
  string(MD5 prefixKey \"\${CMAKE_INSTALL_PREFIX}\")
  set(unitBinDir \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  configure_file(\"${CMAKE_SOURCE_DIR}/packaging/quillmoor-serve.service.in\"
                 \"${packagingOut}/unit-\${prefixKey}/quillmoor-serve.service\" @ONLY)
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/lib/systemd/system\" TYPE FILE
       FILES \"${packagingOut}/unit-\${prefixKey}/quillmoor-serve.service\")
")

set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_SOURCE_DIR}/packaging/debian/postinst
    ${CMAKE_SOURCE_DIR}/packaging/debian/prerm ${CMAKE_SOURCE_DIR}/packaging/debian/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# Not a native package: the packaging has a revision of its own.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
# The description as Debian lays it out, in lines of at most 80 characters.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Sunrise and sunset, moonrise, moonset and the moon's transits, the solunar
periods and moon marks in local clock time: an interactive terminal program,
a command line (quillmoor table) and a server (quillmoor serve) of a
subscribable calendar feed and a web page.")
