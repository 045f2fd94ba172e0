# A start-up that fails: a document named on the command line that does not exist is reported in a box,
# then the program ends with its window gone. The executable's path comes back whole.
start KorvaneDemo.exe no-such-document.dat
drive <<'END'
box-expect no-such-document.dat が見つかりません。
box-answer IDOK
expect-no-dialog 1000
END
ended "$KV_PID"
expect_status 0
start KorvaneDemo.exe
drive <<'END'
wait-window ﾃﾞﾓ 開始
command ID_DEMO_PATH
expect-title-containing \work\KorvaneDemo.exe
close
wait-exit 0
END
