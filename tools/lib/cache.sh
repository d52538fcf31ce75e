# Sourced: the machine's cache folder in `cache`, and each of its parts in the
# variable cmake/CacheFolder.cmake names it by (VIZITKA_WINDOWS_QT...), the
# folder made writable for this user; a lock per part, so that two runs on
# one machine neither build the same part twice nor read it half made; and
# where Debian's sources are, as tools/setup.sh fetched them (source_of).
while IFS='=' read -r name value; do
  printf -v "$name" '%s' "$value"
done < <(cmake -P "$(dirname "${BASH_SOURCE[0]}")/../../cmake/CacheFolder.cmake")
[[ -n ${VIZITKA_CACHE:-} ]] || { echo "cmake/CacheFolder.cmake named no cache folder" >&2; exit 1; }
cache=$VIZITKA_CACHE
if ! mkdir -p "$cache" 2>/dev/null || [[ ! -w $cache ]]; then
  sudo install -d -o "$(id -u)" -g "$(id -g)" "$cache"
fi

# with_cache_lock NAME COMMAND...: COMMAND while holding NAME's lock; a run
# that holds it already does not take it again.
with_cache_lock() {
  local name=$1 held_var
  shift
  held_var=VIZITKA_LOCK_${name//[^A-Za-z0-9]/_}
  if [[ -n ${!held_var:-} ]]; then
    "$@"
    return
  fi
  mkdir -p "$VIZITKA_CACHE_LOCKS"
  (
    flock 9
    export "$held_var=1"
    "$@"
  ) 9>"$VIZITKA_CACHE_LOCKS/$name.lock"
}

# source_of PACKAGE: the folder of Debian's source of PACKAGE.
source_of() {
  local dir
  dir=$(find "$VIZITKA_SOURCES/$1" -mindepth 1 -maxdepth 1 -type d 2>/dev/null | head -n 1)
  [[ -n $dir ]] || { echo "no source of $1 in $VIZITKA_SOURCES: run tools/setup.sh" >&2; return 1; }
  echo "$dir"
}
