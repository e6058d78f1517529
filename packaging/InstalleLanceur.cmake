# Install-time step (cmake_install.cmake includes it): writes the launcher with the absolute
# path of the program under the prefix being installed to.
# The KELVANE_* variables come from packaging/CMakeLists.txt.

# A GNUInstallDirs directory is relative to the prefix unless it was set absolute.
function(kelvane_chemin_installe repertoire resultat)
  if(IS_ABSOLUTE "${repertoire}")
    set(${resultat} "${repertoire}" PARENT_SCOPE)
  else()
    set(${resultat} "${CMAKE_INSTALL_PREFIX}/${repertoire}" PARENT_SCOPE)
  endif()
endfunction()

kelvane_chemin_installe("${KELVANE_REPERTOIRE_PROGRAMME}" repertoire_programme)
kelvane_chemin_installe("${KELVANE_REPERTOIRE_BIN}" repertoire_bin)
set(KELVANE_PROGRAMME "${repertoire_programme}/kelvane")

configure_file("${KELVANE_LANCEUR_MODELE}" "${KELVANE_LANCEUR_CONFIGURE}" @ONLY)
file(INSTALL DESTINATION "${repertoire_bin}" TYPE PROGRAM FILES "${KELVANE_LANCEUR_CONFIGURE}")
