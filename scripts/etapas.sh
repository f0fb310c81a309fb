# Times the stages of a run: "etapa NOMBRE COMANDO..." runs the command and
# records its wall-clock time and the processor time of what it started;
# "etapa_en_fondo NOMBRE COMANDO..." starts one alongside the next stages and
# "esperar_etapas" waits for those. The table is printed when the run ends,
# the slowest stage first, whether the run passed or failed. Sourced by
# test.sh.

_ETAPAS_TABLA="$(mktemp)"
_ETAPAS_FONDO=()

# Processor time (user + system) of the finished children of the shell
# whose process id is given, in hundredths of a second.
_procesador_hijos() {
  local campos
  read -r -a campos < "/proc/$1/stat"
  echo $(( (campos[15] + campos[16]) * 100 / _ETAPAS_TICS ))
}
_ETAPAS_TICS="$(getconf CLK_TCK)"

# Hundredths of a second since the epoch.
_ahora() {
  local n
  n="$(date +%s%N)"
  echo $(( n / 10000000 ))
}
_ETAPAS_INICIO="$(_ahora)"

_anotar() {  # _anotar NOMBRE INICIO PROCESADOR_INICIO SHELL, in hundredths
  printf '%s\t%s\t%s\n' "$1" $(( $(_ahora) - $2 )) \
    $(( $(_procesador_hijos "$4") - $3 )) >> "$_ETAPAS_TABLA"
}

etapa() {
  local nombre="$1"; shift
  local inicio procesador shell="$BASHPID"
  inicio="$(_ahora)"
  procesador="$(_procesador_hijos "$shell")"
  "$@"
  _anotar "$nombre" "$inicio" "$procesador" "$shell"
}

etapa_en_fondo() {
  local nombre="$1"; shift
  ( etapa "$nombre" "$@" ) &
  _ETAPAS_FONDO+=("$!")
}

esperar_etapas() {
  local pid fallo=0
  for pid in "${_ETAPAS_FONDO[@]}"; do
    wait "$pid" || fallo=1
  done
  _ETAPAS_FONDO=()
  return "$fallo"
}

_minutos() {  # hundredths of a second -> m:ss
  printf '%d:%02d' $(( $1 / 6000 )) $(( $1 / 100 % 60 ))
}

imprimir_etapas() {
  local total nombre reloj procesador
  total=$(( $(_ahora) - _ETAPAS_INICIO ))
  echo
  echo "Tiempo de cada etapa (reloj, procesador), la más lenta primero:"
  sort -t $'\t' -k2,2 -g -r "$_ETAPAS_TABLA" |
    while IFS=$'\t' read -r nombre reloj procesador; do
      printf '  %-26s %7s %9s\n' "$nombre" "$(_minutos "$reloj")" "$(_minutos "$procesador")"
    done
  printf '  %-26s %7s\n' "total" "$(_minutos "$total")"
  rm -f "$_ETAPAS_TABLA"
}
