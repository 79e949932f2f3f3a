; The Windows installer: the program folder of the cross build, installed for the current user
; into a folder that user can write, since the program keeps its database beside itself.
; makensis -DVERSION=<x.y> -DSOURCE=<program folder> -DICON=<program icon> -DOUTFILE=<setup.exe>
; A 64-bit installer, like the program it installs.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarvo"

Name "Tarvo"
OutFile "${OUTFILE}"
Icon "${ICON}"
UninstallIcon "${ICON}"
InstallDir "$LOCALAPPDATA\Programs\Tarvo"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
ShowInstDetails show
ShowUninstDetails show

Page directory
Page instfiles
UninstPage components
UninstPage instfiles

Section "Tarvo"
  SetOutPath "$INSTDIR"
  File "${SOURCE}\Tarvo.exe"
  File "${SOURCE}\tarvo-cli.exe"
  File "${SOURCE}\*.dll"
  File /r "${SOURCE}\help"
  File /r "${SOURCE}\platforms"
  File /r "${SOURCE}\styles"
  File /r "${SOURCE}\imageformats"
  File /r "${SOURCE}\share"
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  CreateShortcut "$SMPROGRAMS\Tarvo.lnk" "$INSTDIR\Tarvo.exe" "" "$INSTDIR\Tarvo.exe" 0
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Tarvo"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Tarvo.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; What the installer put there, and the report pages the program writes while it shows them.
Section "-un.Tarvo"
  Delete "$SMPROGRAMS\Tarvo.lnk"
  Delete "$INSTDIR\Tarvo.exe"
  Delete "$INSTDIR\tarvo-cli.exe"
  Delete "$INSTDIR\*.dll"
  Delete "$INSTDIR\Report*.html"
  Delete "$INSTDIR\TarvoDb.xml.lock"
  RMDir /r "$INSTDIR\help"
  RMDir /r "$INSTDIR\platforms"
  RMDir /r "$INSTDIR\styles"
  RMDir /r "$INSTDIR\imageformats"
  RMDir /r "$INSTDIR\share"
  Delete "$INSTDIR\Uninstall.exe"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd

; The database and its backup copies stay unless the person ticks this (off in a silent uninstall).
Section /o "un.Remove the database TarvoDb.xml and its backup copies"
  Delete "$INSTDIR\TarvoDb.xml"
  RMDir /r "$INSTDIR\backup"
SectionEnd

; The folder goes only once it is empty: with the database kept, it stays.
Section "-un.Folder"
  RMDir "$INSTDIR"
SectionEnd
