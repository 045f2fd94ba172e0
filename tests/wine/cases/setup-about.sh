# "About Korvane" shows the home page address on its button, preceded by a blank; OK closes it.
start Korvane.exe
drive <<'END'
timeout 20
wait-window Korvane
command ID_APP_ABOUT
wait-dialog About Korvane
dialog-expect IDC_HOMEPAGE  https://korvane.example.org/
sleep 500
screenshot about
click IDOK
wait-dialog-closed
END
close_program
