# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the tests: the options a text (the help, the manual page) names.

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
