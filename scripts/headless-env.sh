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
# Temporary files too, so what a program leaves behind (a settings file or cache
# written at exit after its temporary home is gone) goes with the run's folder.
# Like /tmp, the folder is open to every user: the updater's tests enter it as
# "nobody", through the home folder, which others may pass but not list.
export TMPDIR="$TMS_TEST_HOME/tmp"
mkdir -p "$TMPDIR" && chmod 1777 "$TMPDIR" && chmod 711 "$TMS_TEST_HOME"
# The stand-ins a run starts take up one seeded demo store instead of each seeding its own.
export TMS_STANDIN_SEED_CACHE="$TMS_TEST_HOME/standin-seed"
