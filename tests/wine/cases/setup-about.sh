# "About Korvane" shows the home page address on its button, preceded by a blank; OK closes it. The button
# hands the address to the shell, which under Wine starts winebrowser and says it started, whatever
# winebrowser then finds: with a browser (here a script that keeps the address it is given), the browser
# gets the address and nothing is said; with none (winebrowser's list naming only a program that does not
# exist, as on a machine without a browser), winebrowser ends with a failure and a message gives the
# address on a line of its own; the About box stays open under it.

# winebrowser tries the programs that this value of the prefix lists, in order; the value goes again at
# the end, so that the cases after this one find the prefix as it was. Each change is made while no
# other Wine program starts: a wine command started with the program, before either has a wineserver,
# failed now and then.
browsers() {
  wine reg add 'HKCU\Software\Wine\WineBrowser' /v Browsers /t REG_SZ /d "$1" /f >>"$KV_OUT/wine.log" 2>&1 ||
    { echo "winebrowser's list could not be set to $1"; return 1; }
}
forget_browsers() { wine reg delete 'HKCU\Software\Wine\WineBrowser' /v Browsers /f >>"$KV_OUT/wine.log" 2>&1; }
trap 'forget_browsers || true' EXIT

cat >browser.sh <<END
#!/bin/sh
printf '%s\n' "\$@" >"$KV_WORK/opened.txt"
END
chmod +x browser.sh
printf 'https://korvane.example.org/\n' >address.txt
browsers "$KV_WORK/browser.sh"
start Korvane.exe
drive <<'END'
timeout 20
wait-window Korvane
command ID_APP_ABOUT
wait-dialog About Korvane
dialog-expect IDC_HOMEPAGE  https://korvane.example.org/
sleep 500
screenshot about
click IDC_HOMEPAGE
expect-file opened.txt address.txt
sleep 2000
click IDOK
wait-dialog-closed
expect-no-dialog 1000
END
echo "with a browser: it was given $(cat opened.txt), and nothing was said"

browsers korvane-no-such-browser
drive <<'END'
timeout 20
wait-window Korvane
command ID_APP_ABOUT
wait-dialog About Korvane
click IDC_HOMEPAGE
box-expect ホームページが開けません\nhttps://korvane.example.org/
expect-box-title Korvane
sleep 500
screenshot home-page-unopened
box-answer IDOK
dialog-expect IDC_HOMEPAGE  https://korvane.example.org/
click IDOK
wait-dialog-closed
END
echo "without a browser: the message gave the address"
forget_browsers
trap - EXIT
close_program
