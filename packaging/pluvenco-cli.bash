# SPDX-License-Identifier: GPL-3.0-or-later
# Bash completion of pluvenco-cli: the options, the values of --curve and
# --order, and file names after the options that take a file. The options
# and the values are read from 'pluvenco-cli --help', so they follow the
# program that is being completed.

# The options a text names: --name standing alone, in brackets, in a list
# or before '=', not the '--opción=TEXTO' placeholder.
_pluvenco_cli_opciones() {
    LC_ALL=C grep -oE -- '(^|[][ (,|*])--[a-z0-9][a-z0-9-]*([][ =,|)*]|$)' |
        LC_ALL=C sed -E 's/^[^-]*//; s/[^a-z0-9]$//' | LC_ALL=C sort -u
}

# The values a text first gives an option as 'OPTION a|b|c' (the manual
# page writes '*OPTION* a|b|c').
_pluvenco_cli_valores() {
    LC_ALL=C grep -oE -- "$1\\*? [a-z0-9|-]+" | head -n 1 | sed 's/^[^ ]* //' | tr '|' ' '
}

_pluvenco_cli_archivos() {
    # $1: the word; $2: 'dir' for folders, or an extended pattern of the
    # extensions to offer ('' for any file). Folders are always offered.
    if declare -F _filedir > /dev/null; then
        if [[ $2 == dir ]]; then _filedir -d; else _filedir "$2"; fi
        return
    fi
    compopt -o filenames 2> /dev/null
    local patron='*'
    [[ -n $2 ]] && patron="*.$2"
    mapfile -t COMPREPLY < <({
        compgen -d -- "$1"
        if [[ $2 != dir ]]; then
            shopt -s extglob
            compgen -f -X "!$patron" -- "$1"
        fi
    } | LC_ALL=C sort -u)
}

_pluvenco_cli() {
    local actual=${COMP_WORDS[COMP_CWORD]} anterior=${COMP_WORDS[COMP_CWORD - 1]}
    local igual=
    # '--option=text' arrives as three words when '=' breaks words.
    if [[ $anterior == = && $COMP_CWORD -ge 2 ]]; then
        anterior=${COMP_WORDS[COMP_CWORD - 2]}
        igual=1
    elif [[ $actual == --*=* ]]; then
        anterior=${actual%%=*}
        actual=${actual#*=}
        igual=1
    fi
    COMPREPLY=()

    local ayuda lote=
    ayuda=$("${COMP_WORDS[0]}" --help 2> /dev/null) || ayuda=
    [[ " ${COMP_WORDS[*]} " == *" --batch "* || " ${COMP_WORDS[*]} " == *" --batch="* ]] && lote=1

    case $anterior in
        --curve | --order | --encoding)
            mapfile -t COMPREPLY < <(compgen -W "$(_pluvenco_cli_valores "$anterior" <<< "$ayuda")" -- "$actual")
            return ;;
        --batch)
            _pluvenco_cli_archivos "$actual" '@(csv|CSV|txt|TXT)'
            return ;;
        --out-dir)
            _pluvenco_cli_archivos "$actual" dir
            return ;;
        --summary)
            _pluvenco_cli_archivos "$actual" '@(csv|CSV)'
            return ;;
        --report | --swmm | --swmm-inp | --csv | --json | --chart | --hecras)
            # In a batch these name kinds of output and take no file.
            if [[ -z $lote ]]; then
                _pluvenco_cli_archivos "$actual" ''
                return
            fi
            if [[ -n $igual ]]; then
                case $anterior in
                    --chart) mapfile -t COMPREPLY < <(compgen -W 'svg png png,svg' -- "$actual") ;;
                    --json) COMPREPLY=(-) ;;
                esac
                return
            fi ;;
        --help | -h | --version | --quiet | --strict | --force) ;;
        --*)
            # Any other option takes a text that cannot be guessed.
            [[ -n $igual || $actual != -* ]] && return ;;
    esac
    mapfile -t COMPREPLY < <(compgen -W "$(_pluvenco_cli_opciones <<< "$ayuda")" -- "$actual")
}

complete -F _pluvenco_cli pluvenco-cli
