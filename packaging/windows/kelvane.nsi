; Kelvane's installer for Windows, for a machine of a school: installed once for every user in
; Program Files by an administrator, or silently by a deployment tool (/S). The uninstaller
; removes the program and its Start-menu entry only: the working folders (%APPDATA%\Kelvane, a
; class's folder on a share) hold the pupils' scores and are never touched.
; Made by scripts/windows/construit-et-teste.sh: makensis -DSOURCE=<installed tree>
; -DVERSION=<version> -DSORTIE=<installer> kelvane.nsi
Unicode true
!include "MUI2.nsh"
!include "x64.nsh"

Name "Kelvane"
OutFile "${SORTIE}"
InstallDir "$PROGRAMFILES64\Kelvane"
RequestExecutionLevel admin
SetCompressor /SOLID lzma
!define CLE_DESINSTALLATION "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kelvane"

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "French"

Function .onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Function un.onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Section "Kelvane"
  SetOutPath "$INSTDIR"
  File /r "${SOURCE}\*.*"
  WriteUninstaller "$INSTDIR\desinstaller.exe"
  CreateShortcut "$SMPROGRAMS\Kelvane.lnk" "$INSTDIR\kelvane.exe"
  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "DisplayName" "Kelvane"
  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "Publisher" "Kelvane"
  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "UninstallString" '"$INSTDIR\desinstaller.exe"'
  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "QuietUninstallString" '"$INSTDIR\desinstaller.exe" /S'
  WriteRegDWORD HKLM "${CLE_DESINSTALLATION}" "NoModify" 1
  WriteRegDWORD HKLM "${CLE_DESINSTALLATION}" "NoRepair" 1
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
  DeleteRegKey HKLM "${CLE_DESINSTALLATION}"
SectionEnd
