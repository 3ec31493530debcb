#!/usr/bin/env bash
# Every parameterised test case has a name from its generator ("LineCount/long_word_breaks"), never just an
# index ("LineCount/3"), which ctest would show with a dump of the parameter's bytes.
# usage: check_param_names.sh TEST_BINARY...
set -uo pipefail
status=0
for binary in "$@"; do
  unnamed=$("$binary" --gtest_list_tests | awk '/^[^ ]/ { suite = $1 } /^  [^ ]+\/[0-9]+( |$)/ { print suite $1 }')
  if [ -n "$unnamed" ]; then
    echo "$(basename "$binary"): parameterised cases without a name generator:" >&2
    echo "$unnamed" | sed 's/^/  /' >&2
    status=1
  fi
done
exit $status
