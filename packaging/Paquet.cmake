# The Debian package, built by cpack from a build directory: kelvane_<version>_<arch>.deb,
# installing under /usr. Included by the top-level CMakeLists.txt just before CPack.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kelvane)
set(CPACK_PACKAGE_VENDOR "L’équipe Kelvane")
set(CPACK_PACKAGE_CONTACT "L’équipe Kelvane <${KELVANE_ADRESSE_AUTEUR}>")
# Debian's descriptions are in English; the French one is in the AppStream metadata.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "drill program for English and German irregular verbs")
set(CPACK_PACKAGE_DESCRIPTION [[
Kelvane trains French-speaking pupils in the irregular verbs of English and
German. It shows one form of a verb (the French translation or the
infinitive) and the pupil types the three others; each answer is marked at
once and the mark out of 20 is kept up to date. The verbs come in
alphabetical order or are drawn at random, and the results can be recorded
in a ranked score table, which a class can share and a teacher can export
to a spreadsheet.
.
The program and its texts are in French.
]])

set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Directories get the usual modes whatever the umask of the person who builds the package.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps finds the libraries the program links to; libqt6gui6 brings the X11 display
# plugin with it. What else it loads at run time is listed in one file.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/dependances-execution.txt dependances_execution
     REGEX "^[^#]")
list(JOIN dependances_execution ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${CMAKE_CURRENT_LIST_DIR}/dependances-execution.txt)
# Without it, a Wayland session runs the program through XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The keeper's group and set-group-ID mode, given at installation and taken back at purge.
foreach(script postinst postrm)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/${script}.in ${PROJECT_BINARY_DIR}/paquet/${script} @ONLY)
  list(APPEND CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_BINARY_DIR}/paquet/${script})
endforeach()
