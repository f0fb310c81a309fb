/*
 * Builds the bash completion script as text from the table of options. The fixed header defines a
 * file-name helper and opens a case on the word before the cursor. GuionCompletado then appends
 * one branch per visible option that is not an output option (Rama), one branch shared by every
 * output option (RamaSalidas), and an empty branch for the switches. The fixed footer follows and
 * closes the function and registers it. The array of all long option names comes last; bash reads
 * it only when completion runs, so defining it after the function works.
 */
#include "completado.h"

#include "opciones.h"

namespace pluvenco::cli {
namespace {

// What stays the same whatever the options are: file names offered with or
// without bash-completion's helpers.
constexpr std::string_view kCabecera = R"BASH(# SPDX-License-Identifier: GPL-3.0-or-later
# Bash completion of pluvenco-cli, written by its build from the tool's table
# of options: the options, the values of --curve and --order, and file names
# after the options that take a file.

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

    local lote=
    [[ " ${COMP_WORDS[*]} " == *" --batch "* || " ${COMP_WORDS[*]} " == *" --batch="* ]] && lote=1

    case $anterior in
)BASH";

// The footer closes the case. An unlisted --option stops completion when its value is being typed
// after '=' or the current word is not an option; otherwise the word is completed from every
// option name.
constexpr std::string_view kPie = R"BASH(        --*)
            # Any other option takes a text that cannot be guessed.
            [[ -n $igual || $actual != -* ]] && return ;;
    esac
    mapfile -t COMPREPLY < <(compgen -W "${_pluvenco_cli_todas[*]}" -- "$actual")
}

complete -F _pluvenco_cli pluvenco-cli
)BASH";

// Joins the long names, and any short names, of the matching options with " | " into one bash case
// pattern.
std::string Nombres(TipoOpcion tipo, Completado completado) {
    std::string lista;
    for (const Opcion& o : Opciones()) {
        if (o.tipo != tipo || o.completado != completado) continue;
        if (!lista.empty()) lista += " | ";
        lista += "--" + std::string(o.largo);
        if (!o.corto.empty()) lista += " | -" + std::string(o.corto);
    }
    return lista;
}

// Wraps the text in single quotes without escaping, so the text must contain no single quote.
std::string Entre(std::string_view texto) { return "'" + std::string(texto) + "'"; }

// The branch of the case for one option that offers names or files.
std::string Rama(const Opcion& o) {
    const std::string nombre = "        --" + std::string(o.largo) + ")\n";
    std::string palabras;
    // The words offered come from ValoresDe, separated by spaces, as compgen -W expects.
    for (const std::string& v : ValoresDe(o)) palabras += (palabras.empty() ? "" : " ") + v;
    switch (o.completado) {
        case Completado::Curvas:
        case Completado::Ordenes:
        case Completado::Codificaciones:
            return nombre + "            mapfile -t COMPREPLY < <(compgen -W " + Entre(palabras) +
                   " -- \"$actual\")\n            return ;;\n";
        case Completado::Archivos:
            return nombre + "            _pluvenco_cli_archivos \"$actual\" " + Entre(o.patron) + "\n            return ;;\n";
        case Completado::Carpetas:
            return nombre + "            _pluvenco_cli_archivos \"$actual\" dir\n            return ;;\n";
        // Options with Completado::Nada get no branch and fall through to the footer's generic --*
        // case.
        case Completado::Nada: break;
    }
    return {};
}

// One storm's chart: FILE.png,svg names the same file in the other format too.
constexpr std::string_view kOtroFormato =
    "                    --chart)\n"
    "                        case ${actual,,} in\n"
    "                            *.png,*) mapfile -t COMPREPLY < <(compgen -W \"${actual%%,*},svg\" -- \"$actual\") ;;\n"
    "                            *.svg,*) mapfile -t COMPREPLY < <(compgen -W \"${actual%%,*},png\" -- \"$actual\") ;;\n"
    "                            *) _pluvenco_cli_archivos \"$actual\" '@(svg|png|SVG|PNG)' ;;\n"
    "                        esac ;;\n";

// The output switches: a file for one storm; in a batch, the values they
// take after '=' and nothing else.
std::string RamaSalidas() {
    // Outside a batch, each output option completes a file name. --chart is limited to svg/png,
    // and once a name with a comma is typed it is offered the other format. In a batch, only
    // values after '=' are completed, from each option's valoresLote, and nothing is offered as a
    // separate word.
    std::string r = "        " + Nombres(TipoOpcion::Salida, Completado::Archivos) + ")\n" +
                    "            # In a batch these name kinds of output and take no file.\n"
                    "            if [[ -z $lote ]]; then\n"
                    "                case $anterior in\n" +
                    std::string(kOtroFormato) +
                    "                    *) _pluvenco_cli_archivos \"$actual\" '' ;;\n"
                    "                esac\n"
                    "                return\n"
                    "            fi\n"
                    "            if [[ -n $igual ]]; then\n"
                    "                case $anterior in\n";
    for (const Opcion& o : Opciones()) {
        // Output options without batch values get no branch here, so after '=' in a batch nothing
        // is offered for them.
        if (o.tipo != TipoOpcion::Salida || o.valoresLote.empty()) continue;
        r += "                    --" + std::string(o.largo) + ") mapfile -t COMPREPLY < <(compgen -W " +
             Entre(o.valoresLote) + " -- \"$actual\") ;;\n";
    }
    return r + "                esac\n                return\n            fi ;;\n";
}

}  // namespace

std::string GuionCompletado() {
    std::string guion(kCabecera);
    for (const Opcion& o : Opciones()) {
        // Hidden options get no branch and are left out of the offered names; output options are
        // all handled together by RamaSalidas.
        if (!o.oculta && o.tipo != TipoOpcion::Salida) guion += Rama(o);
    }
    guion += RamaSalidas();
    // Switches take no value, so their empty branch falls through to offering every option name
    // for the next word.
    guion += "        " + Nombres(TipoOpcion::Interruptor, Completado::Nada) + ") ;;\n";
    guion += kPie;
    // Every option the help names, long names only.
    std::string opciones = "\n# The options offered where an option may stand.\n_pluvenco_cli_todas=(";
    for (const Opcion& o : Opciones()) {
        // The first name follows '(' with no space before it.
        if (!o.oculta) opciones += (opciones.back() == '(' ? "--" : " --") + std::string(o.largo);
    }
    return guion + opciones + ")\n";
}

}  // namespace pluvenco::cli
