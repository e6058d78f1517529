; Kelvane's installer for Windows, for a machine of a school: installed once for every user in
; Program Files by an administrator, or silently by a deployment tool (/S). The uninstaller
; removes the program and its Start-menu entry only: the working folders (%APPDATA%\Kelvane, a
; class's folder on a share) hold the pupils' scores and are never touched.
; With -DPAR_UTILISATEUR, the variant a person installs for themself, without administrator
; rights, in %LOCALAPPDATA%\Programs.
; Made by scripts/windows/construit-et-teste.sh: makensis -DSOURCE=<installed tree>
; -DVERSION=<version> -DSORTIE=<installer> [-DPAR_UTILISATEUR] kelvane.nsi
; A 64-bit installer, like the program: it runs where no 32-bit layer is (a Wine without it).
Target amd64-unicode
!include "MUI2.nsh"

Name "Kelvane"
OutFile "${SORTIE}"
!ifdef PAR_UTILISATEUR
  InstallDir "$LOCALAPPDATA\Programs\Kelvane"
  RequestExecutionLevel user
  !define PORTEE current
  !define RACINE HKCU
!else
  InstallDir "$PROGRAMFILES64\Kelvane"
  RequestExecutionLevel admin
  !define PORTEE all
  !define RACINE HKLM
!endif
SetCompressor /SOLID lzma
!define CLE_DESINSTALLATION "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kelvane"

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "French"

Function .onInit
  SetRegView 64
  SetShellVarContext ${PORTEE}
FunctionEnd

Function un.onInit
  SetRegView 64
  SetShellVarContext ${PORTEE}
FunctionEnd

Section "Kelvane"
  SetOutPath "$INSTDIR"
  File /r "${SOURCE}\*.*"
  WriteUninstaller "$INSTDIR\desinstaller.exe"
  CreateShortcut "$SMPROGRAMS\Kelvane.lnk" "$INSTDIR\kelvane.exe"
  WriteRegStr ${RACINE} "${CLE_DESINSTALLATION}" "DisplayName" "Kelvane"
  WriteRegStr ${RACINE} "${CLE_DESINSTALLATION}" "DisplayVersion" "${VERSION}"
  WriteRegStr ${RACINE} "${CLE_DESINSTALLATION}" "Publisher" "Kelvane"
  WriteRegStr ${RACINE} "${CLE_DESINSTALLATION}" "UninstallString" '"$INSTDIR\desinstaller.exe"'
  WriteRegStr ${RACINE} "${CLE_DESINSTALLATION}" "QuietUninstallString" '"$INSTDIR\desinstaller.exe" /S'
  WriteRegDWORD ${RACINE} "${CLE_DESINSTALLATION}" "NoModify" 1
  WriteRegDWORD ${RACINE} "${CLE_DESINSTALLATION}" "NoRepair" 1
SectionEnd

; Only what the installer put in its folder goes: the folder holds no user's file.
Section "Uninstall"
  Delete "$SMPROGRAMS\Kelvane.lnk"
  RMDir /r "$INSTDIR\plugins"
  RMDir /r "$INSTDIR\traductions"
  RMDir /r "$INSTDIR\verbes"
  Delete "$INSTDIR\*.dll"
  Delete "$INSTDIR\kelvane.exe"
  Delete "$INSTDIR\qt.conf"
  Delete "$INSTDIR\desinstaller.exe"
  RMDir "$INSTDIR"
  DeleteRegKey ${RACINE} "${CLE_DESINSTALLATION}"
SectionEnd
