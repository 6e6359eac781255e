# Sourced by ./test: the environment headless test runs need.
export QT_QPA_PLATFORM=offscreen
export QML_DISABLE_DISK_CACHE=1
export QT_QUICK_CONTROLS_STYLE=Imagine
# Qt WebEngine refuses to start as root without this.
[[ $(id -u) -ne 0 ]] || export QTWEBENGINE_DISABLE_SANDBOX=1
# Tests never write into the real home folder.
TMS_TEST_HOME="$(mktemp -d -t velquor-test-home.XXXXXX)"
export HOME="$TMS_TEST_HOME"
export XDG_RUNTIME_DIR="$TMS_TEST_HOME/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
