# Sourced by the build scripts: `generator DIR` gives the CMake options of the
# generator for a build in DIR: Ninja for a new build directory when ninja is
# there; nothing for one that exists (it keeps the generator it was made
# with, which CMake cannot change) or when ninja is missing (make).  With
# make, the build prints no line a file (CMAKE_RULE_MESSAGES, which only the
# Makefile generators read: given to Ninja, CMake warns that it is unused).
generator() {
  local made
  if [ -e "$1/CMakeCache.txt" ]; then
    made="$(sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' "$1/CMakeCache.txt")"
  elif command -v ninja >/dev/null; then
    made=Ninja
    echo "-G Ninja"
  fi
  if [[ "${made:-}" != *Ninja* ]]; then
    echo "-DCMAKE_RULE_MESSAGES=OFF"
  fi
}
