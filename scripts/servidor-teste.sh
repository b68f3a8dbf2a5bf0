#!/usr/bin/env bash
# A private Firebird server for the tests, run as a process of the test run:
# its own folder (configuration, security database, data, lock files), its own
# port on 127.0.0.1, never the system's service.
#
#   servidor-teste.sh iniciar PASTA   starts it (creating PASTA the first time; a
#                                     second start reuses its port and password)
#                                     and prints the variables the tests read
#   servidor-teste.sh parar PASTA     stops it
#
# The variables: ZUZAZ_TESTE_SERVIDOR (host/port), ZUZAZ_TESTE_SERVIDOR_DADOS
# (the folder where the server may create databases), ZUZAZ_TESTE_SERVIDOR_SENHA
# (SYSDBA's password), ZUZAZ_TESTE_SERVIDOR_SCRIPT (this script, for the tests
# that stop and start a server of their own), and ZUZAZ_TESTE_SERVIDOR_TEMPORARIOS
# (the bytes the server's temporary folder holds at most) when that folder is a
# volume of its own of a fixed size, as the README asks of the office's server: a
# tmpfs, mounted when the script runs as root and the system lets it.
set -euo pipefail

acao="${1:-}"
pasta="${2:-}"
if [ -z "$acao" ] || [ -z "$pasta" ]; then
  echo "uso: $0 iniciar|parar PASTA" >&2
  exit 2
fi

fbroot=""
for d in /usr/lib/x86_64-linux-gnu/firebird/3.0 /usr/lib/aarch64-linux-gnu/firebird/3.0 /usr/lib/firebird/3.0; do
  if [ -d "$d/plugins" ]; then fbroot="$d"; break; fi
done
servidor=/usr/sbin/firebird

ambiente() {
  export FIREBIRD="$pasta/raiz" FIREBIRD_LOCK="$pasta/trava" FIREBIRD_TMP="$pasta/tmp"
}

porta_livre() {
  # Below the range the kernel hands to outgoing connections: a port from inside it
  # can be taken, between the test and the bind, by any client's own end of a
  # connection (the tests' clients among them), and the server then cannot listen.
  local baixo p
  baixo=$(cut -f1 /proc/sys/net/ipv4/ip_local_port_range 2>/dev/null || echo 32768)
  [ "$baixo" -gt 11024 ] 2>/dev/null || baixo=32768
  for _ in $(seq 1 200); do
    p=$(( baixo - 10000 + RANDOM % 10000 ))
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null; then
      echo "$p"
      return 0
    fi
  done
  return 1
}

prepara() {
  mkdir -p "$pasta"
  pasta="$(cd "$pasta" && pwd)"
  if [ -f "$pasta/porta" ]; then return 0; fi
  if [ -z "$fbroot" ] || [ ! -x "$servidor" ]; then
    echo "servidor Firebird não instalado (pacote firebird3.0-server)" >&2
    exit 1
  fi
  mkdir -p "$pasta/raiz" "$pasta/dados" "$pasta/trava" "$pasta/tmp"
  # The engine's own files are copied, not linked: the server looks for its
  # modules (the character sets among them) under its root, symbolic links resolved.
  for f in plugins intl firebird.msg plugins.conf; do
    [ -e "$fbroot/$f" ] && cp -rL "$fbroot/$f" "$pasta/raiz/"
  done
  local porta senha
  porta="$(porta_livre)"
  senha="t$(head -c 6 /dev/urandom | od -An -tx1 | tr -d ' \n')"
  cat > "$pasta/raiz/firebird.conf" <<EOF
RemoteServicePort = $porta
RemoteBindAddress = 127.0.0.1
SecurityDatabase = $pasta/security3.fdb
DatabaseAccess = Restrict $pasta/dados
ServerMode = Super
EOF
  : > "$pasta/raiz/databases.conf"
  (
    ambiente
    export LANG=C
    echo "create database '$pasta/security3.fdb';" | isql-fb -q
    isql-fb -q -user SYSDBA -i /usr/share/firebird/3.0/security.sql "$pasta/security3.fdb"
    echo "create user SYSDBA password '$senha' using plugin Srp; commit;" \
      | isql-fb -q -user SYSDBA "$pasta/security3.fdb"
  ) > "$pasta/criacao.log" 2>&1 || { cat "$pasta/criacao.log" >&2; exit 1; }
  echo "$porta" > "$pasta/porta"
  echo "$senha" > "$pasta/senha"
  chmod 600 "$pasta/senha"
}

temporarios_mb=128

monta_temporarios() {
  mountpoint -q "$pasta/tmp" 2>/dev/null && return 0
  [ "$(id -u)" = 0 ] || return 0
  mount -t tmpfs -o "size=${temporarios_mb}m,mode=0700" tmpfs "$pasta/tmp" 2>/dev/null || true
}

ativo() {
  [ -f "$pasta/pid" ] && kill -0 "$(cat "$pasta/pid")" 2>/dev/null
}

case "$acao" in
  iniciar)
    nova=0
    [ -f "$pasta/porta" ] || nova=1
    prepara
    porta="$(cat "$pasta/porta")"
    monta_temporarios
    tentativa=0
    while ! ativo; do
      (
        ambiente
        cd "$pasta"
        # As the README asks of the office's server: what the server writes (the copy
        # made before an upgrade) is readable by its owner alone.
        umask 077
        setsid "$servidor" > "$pasta/servidor.log" 2>&1 < /dev/null &
        echo $! > "$pasta/pid"
      )
      # Ready when the port answers: on a loaded machine the start can take many seconds,
      # and a server that never answers is said, not handed on.
      pronto=0
      for _ in $(seq 1 900); do
        if (exec 3<>"/dev/tcp/127.0.0.1/$porta") 2>/dev/null; then pronto=1; break; fi
        ativo || break
        sleep 0.1
      done
      [ "$pronto" = 1 ] && break
      if ativo; then
        cat "$pasta/servidor.log" >&2
        echo "o servidor não respondeu na porta $porta em 90 s" >&2
        exit 1
      fi
      # A port another test run's server took between the choice and the bind: a first
      # start chooses again; a restart keeps its port, since its clients reconnect to it.
      tentativa=$((tentativa + 1))
      if [ "$nova" = 1 ] && [ "$tentativa" -lt 4 ] && grep -q "Address already in use" "$pasta/servidor.log"; then
        porta="$(porta_livre)"
        sed -i "s/^RemoteServicePort = .*/RemoteServicePort = $porta/" "$pasta/raiz/firebird.conf"
        echo "$porta" > "$pasta/porta"
        continue
      fi
      cat "$pasta/servidor.log" >&2
      echo "o servidor não iniciou" >&2
      exit 1
    done
    echo "ZUZAZ_TESTE_SERVIDOR=127.0.0.1/$porta"
    echo "ZUZAZ_TESTE_SERVIDOR_DADOS=$pasta/dados"
    echo "ZUZAZ_TESTE_SERVIDOR_SENHA=$(cat "$pasta/senha")"
    echo "ZUZAZ_TESTE_SERVIDOR_SCRIPT=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/$(basename "${BASH_SOURCE[0]}")"
    if mountpoint -q "$pasta/tmp" 2>/dev/null; then
      echo "ZUZAZ_TESTE_SERVIDOR_TEMPORARIOS=$((temporarios_mb * 1024 * 1024))"
    fi
    ;;
  parar)
    [ -d "$pasta" ] || exit 0
    pasta="$(cd "$pasta" && pwd)"
    if ativo; then
      pid="$(cat "$pasta/pid")"
      kill -TERM "$pid" 2>/dev/null || true
      for _ in $(seq 1 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
      done
      kill -0 "$pid" 2>/dev/null && kill -KILL "$pid" 2>/dev/null || true
    fi
    rm -f "$pasta/pid"
    if mountpoint -q "$pasta/tmp" 2>/dev/null; then umount "$pasta/tmp" 2>/dev/null || true; fi
    ;;
  *)
    echo "uso: $0 iniciar|parar PASTA" >&2
    exit 2
    ;;
esac
