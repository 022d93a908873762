# Sourced by the build scripts: `generator DIR` gives the CMake generator
# option for a build in DIR: Ninja for a new build directory when ninja is
# there, nothing for one that exists (it keeps the generator it was made
# with, which CMake cannot change) or when ninja is missing (make).
generator() {
  if [ ! -e "$1/CMakeCache.txt" ] && command -v ninja >/dev/null; then
    echo "-G Ninja"
  fi
}
