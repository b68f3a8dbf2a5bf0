#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace zuzaz {

// The client-database list "CONFVELMO.TXT" of the working folder: fixed columns,
// Windows-1252, read one line ahead (its last line is never interpreted).
struct ConfVelmo {
    struct Pasta {
        QString nome;   // columns 9-20, as written
        QString ip;     // 25-39
        QString alias;  // 47
        QString senha;  // 56-70 read, 12 kept
        QString pasta;  // 73-92
        QString usuario;  // 95-125: the Firebird user of a server's workstations (empty: SYSDBA)
    };

    QList<Pasta> pastas;          // one per "TOLV0" line, in file order
    QString codCliente;           // columns 15-19 of the last "TOLV0" line
    bool cadastroSimplificado = false;
    bool permiteIncDesligado = false;
    QString ipWeb, senhaWeb, pastaWeb;
    bool temWeb = false;
    QString cepHost, cepSenha, cepPasta;
    bool temCep = false;

    static inline const QString FileName = QStringLiteral("CONFVELMO.TXT");
    static inline const QString MissingMessage = QStringLiteral("Arquivo ConfVelmo.txt não Localizado");

    // What is wrong with a list that was read but cannot be used, as the message says
    // it; empty when it can. An empty file, a binary file (a NUL byte or other control
    // characters), a file saved as UTF-8 with a byte-order mark (the list is Windows-1252
    // text), a line longer than MaiorLinhaLista characters, and a list without any client
    // line ("TOLV0") each say so.
    static QString problema(const QString &path, const ConfVelmo &lida);
    static inline const QString TextoListaVazia = QStringLiteral(
        "O arquivo ConfVelmo.txt está vazio: não há banco de clientes para escolher.");
    static inline const QString TextoListaBinaria = QStringLiteral(
        "O arquivo ConfVelmo.txt não é um arquivo de texto (tem caracteres binários): confira o arquivo ou restaure "
        "uma cópia dele.");
    static inline const QString TextoListaComBom = QStringLiteral(
        "O arquivo ConfVelmo.txt foi gravado em UTF-8 com marca de ordem de bytes (BOM): grave-o de novo como texto "
        "ANSI (Windows-1252) para que as colunas sejam lidas certo.");
    static inline const QString TextoListaSemCliente = QStringLiteral(
        "O arquivo ConfVelmo.txt não tem nenhuma linha de banco de clientes (TOLV0): confira o arquivo.");
    // A line longer than any line of the list (a damaged or foreign file).
    static constexpr int MaiorLinhaLista = 1000;
    static QString textoLinhaLonga(int linha, qsizetype tamanho);

    // Reads the list; nullopt when the file does not exist.
    static std::optional<ConfVelmo> read(const QString &path);
    // Interprets lines that were already read (the read-ahead rule applied).
    static ConfVelmo parse(const QStringList &interpretedLines);
};

// Host and folder of the audit-log database as the audit viewer takes them: from
// every interpreted line whose columns 1-4 are "TOLV", the last one winning.
struct HostPasta {
    QString host;
    QString pasta;
};
std::optional<HostPasta> logHostFromConfVelmo(const QString &path);

// The database paths of a chosen client row.
struct CaminhosBanco {
    QString tolv, tolvOut, tolvLog, ccWeb;
    bool definidos = false;  // false: an ALIAS other than "P" or "A" leaves them as they were
};
CaminhosBanco caminhosDoCliente(const QString &host, const QString &pasta, const QString &alias, int ano,
                                const QString &ipWeb, const QString &pastaWeb, const QString &ccWebAtual);

} // namespace zuzaz
