# Shared set-up of ./run and ./test: installs what is missing from Debian's
# packages and configures a CMake build directory.

# What building and running the program need (./run).
ZEL_PACKAGES=(
  cmake ninja-build g++ pkg-config ccache
  qt6-base-dev qt6-svg-dev libgl-dev qt6-translations-l10n
  libcups2-dev fonts-wqy-microhei
)

# What the tests and benchmarks need besides (./test): the test and
# benchmark libraries, clang for the sanitizer build and the fuzzers, a
# virtual display, a print server with a PDF queue, the desktop-file checks,
# the tools cpack uses to name the Debian package's library dependencies.
ZEL_TEST_PACKAGES=(
  libgtest-dev libgmock-dev libbenchmark-dev libmuparser-dev
  clang libclang-rt-14-dev
  xvfb xauth
  cups cups-client printer-driver-cups-pdf poppler-utils
  desktop-file-utils libxml2-utils appstream dpkg-dev file
)

# zel_install_missing [PACKAGE...]: installs those of the packages (by
# default the build and run packages) that are not installed yet.
zel_install_missing() {
  local wanted=("$@")
  [ ${#wanted[@]} -eq 0 ] && wanted=("${ZEL_PACKAGES[@]}")
  local missing=()
  local p
  for p in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# zel_build DIR BUILD_TYPE [CMAKE OPTIONS...]: configure (once) and build
# everything in DIR.
zel_build() {
  local dir=$1 type=$2
  shift 2
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@"
  fi
  cmake --build "$dir" -j "$(nproc)"
}
