#!/usr/bin/env bash
# The manual page, made from the program's own --help so the two never disagree.
# Usage: manpage.sh RAILBURY_BINARY VERSION OUT.6
set -euo pipefail
binary=$1 version=$2 out=$3
help=$("$binary" --help)
{
  echo ".TH RAILBURY 6 \"\" \"railbury $version\" \"Games\""
  echo ".SH NAME"
  echo "railbury \\- a railway town of games for young children"
  echo ".SH SYNOPSIS"
  echo ".B railbury"
  echo "[\\fIoptions\\fR]"
  echo ".SH DESCRIPTION"
  echo "Railbury is a railway town of games for children aged 3 to 7. With no options it opens"
  echo "in a window; \\fB\\-\\-headless\\fR runs it with no display, for scripts and tests."
  echo ".SH OPTIONS"
  # Each "  --flag ARG   text" line becomes a tagged paragraph; indented lines continue it.
  printf '%s\n' "$help" | sed -n '/^Options:/,$p' | tail -n +2 | while IFS= read -r line; do
    if [[ $line =~ ^\ \ (-[^ ]+( [A-Z][A-Za-z]*)?)\ +(.*)$ ]]; then
      flag=${BASH_REMATCH[1]//-/\\-}
      echo ".TP"
      echo ".B $flag"
      echo "${BASH_REMATCH[3]}"
    elif [[ $line =~ ^\ +(.+)$ ]]; then
      echo "${BASH_REMATCH[1]}"
    fi
  done
  echo ".SH FILES"
  echo ".TP"
  echo ".I ~/.local/share/railbury/Saves"
  echo "the child's record (tickets, cards, scores), with its backup"
  echo ".TP"
  echo ".I ~/.local/share/railbury/preferences.json"
  echo "the choices of the person at the computer, such as fullscreen"
  echo ".TP"
  echo ".I ~/Pictures/Railbury"
  echo "the paintings the child kept"
} > "$out.tmp"
mv "$out.tmp" "$out"
