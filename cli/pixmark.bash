# SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# bash completion for pixmark: commands, kinds, fields, options and formats. The kinds,
# fields and formats come from the program's own --help (in English, whatever the user
# speaks, since the help is parsed), so they are never listed twice.

_pixmark_help_options() { # the options that a help text lists, "--name" words
  LANG=C "$1" "${@:2}" --help 2>/dev/null | grep -oE '^ +(-[a-z], )?--[a-z-]+' | grep -oE -- '--[a-z-]+'
}

_pixmark() {
  local cur prev prog=${COMP_WORDS[0]} command="" kind="" i
  cur=${COMP_WORDS[COMP_CWORD]}
  prev=${COMP_WORDS[COMP_CWORD-1]}
  for ((i = 1; i < COMP_CWORD; i++)); do
    case ${COMP_WORDS[i]} in
      --lang|-l|--LANG) ((i++)) ;;
      -*) ;;
      *) if [[ -z $command ]]; then command=${COMP_WORDS[i]}
         elif [[ $command == make && -z $kind ]]; then kind=${COMP_WORDS[i]}; fi ;;
    esac
  done
  case $prev in
    -o|--output) COMPREPLY=($(compgen -f -- "$cur")); return ;;
    --format)
      local formats
      formats=$(LANG=C "$prog" make --help 2>/dev/null | sed -n 's/^ *--format NAME *//p' | cut -d';' -f1 |
                tr -d , | sed 's/ or / /')
      COMPREPLY=($(compgen -W "$formats" -- "$cur")); return ;;
    --level) COMPREPLY=($(compgen -W "auto L M Q H" -- "$cur")); return ;;
    --modules) COMPREPLY=($(compgen -W "square dots rounded" -- "$cur")); return ;;
    --finders) COMPREPLY=($(compgen -W "square rounded circle" -- "$cur")); return ;;
    --light) COMPREPLY=($(compgen -W "transparent" -- "$cur")); return ;;
    --logo) COMPREPLY=($(compgen -f -X '!*.@(png|PNG|jpg|JPG|jpeg|JPEG|svg|SVG)' -- "$cur") $(compgen -d -- "$cur")); return ;;
    --caption) [[ $command == make ]] && COMPREPLY=($(compgen -W "auto" -- "$cur")); return ;;
    --sheet) COMPREPLY=($(compgen -W "A4 A3 A5 Letter Legal" -- "$cur")); return ;;
    --encoding) COMPREPLY=($(compgen -W "utf-8 windows-1252 iso-8859-1 iso-8859-15 utf-16le utf-16be" -- "$cur")); return ;;
    --stock)
      COMPREPLY=($(compgen -W "list $(LANG=C "$prog" batch --stock list 2>/dev/null | cut -d' ' -f1)" -- "$cur"))
      return ;;
    --order) COMPREPLY=($(compgen -W "across down" -- "$cur")); return ;;
    --kind)
      COMPREPLY=($(compgen -W "$(LANG=C "$prog" make --help 2>/dev/null | sed -n '/Kinds:/,/^$/s/^  \([a-z]*\) .*/\1/p')" -- "$cur"))
      return ;;
    --numbers|--step|--template|--field) return ;; # values of the user's own, no files
    --lang|-l) return ;;
  esac
  if [[ -z $command ]]; then
    COMPREPLY=($(compgen -W "make batch read --help --version --lang" -- "$cur"))
    return
  fi
  case $command in
    make)
      if [[ -z $kind ]]; then
        COMPREPLY=($(compgen -W "$(LANG=C "$prog" make --help 2>/dev/null | sed -n '/Kinds:/,/^$/s/^  \([a-z]*\) .*/\1/p')" -- "$cur"))
      elif [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$(_pixmark_help_options "$prog" make "$kind") -o" -- "$cur"))
      else
        local choices
        choices=$(LANG=C "$prog" make "$kind" --help 2>/dev/null | sed -n "s/^ *$prev \([a-z0-9|]*|[a-z0-9|]*\) .*/\1/p" | tr '|' ' ')
        [[ -n $choices ]] && COMPREPLY=($(compgen -W "$choices" -- "$cur"))
      fi ;;
    batch)
      if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$(_pixmark_help_options "$prog" batch) -o" -- "$cur"))
      else
        COMPREPLY=($(compgen -f -X '!*.[cC][sS][vV]' -- "$cur") $(compgen -d -- "$cur"))
      fi ;;
    read)
      if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$(_pixmark_help_options "$prog" read)" -- "$cur"))
      else
        COMPREPLY=($(compgen -f -- "$cur"))
      fi ;;
  esac
}
complete -F _pixmark pixmark
