#pragma once

#include "ArquivoSIGA.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace zuzaz {

namespace db {
class Connection;
}

// The SIGA salary table of a closed month (SIGA_SALARIO, one row per employee of the
// company and month) and its submission status: "A" to send, "E" sent, "C" accepted
// with the court's protocol. Every statement is bound and carries the company; each
// step a clerk calls one thing is one transaction.

// A client database made before the SIGA tables gets them (created only when missing,
// rows kept) the first time the SIGA screen opens.
void GaranteTabelasSIGA(db::Connection &con);

inline const QString SigaAEnviar = QStringLiteral("A");
inline const QString SigaEnviado = QStringLiteral("E");
inline const QString SigaAceito = QStringLiteral("C");

// The status as the grid shows it: "A Enviar", "Enviado ", "Aceito  ".
QString TextoSituacaoSIGA(const QString &status);

// "Executar": the month must not be the processing month and must be closed in
// MES_PROC. The refusal's message, or empty.
QString VerificaMesSIGA(db::Connection &con, const QString &mesAno, const QString &mesProcessamento);

// Builds the month's rows once, from the released headers of the employees whose SIGA
// job type, function and class are in the court's lists and whose job is in the salary
// table; a month that already has rows is left as it is. Every sector of the company is
// selected first. One transaction; returns the number of rows built.
int MontaTabelaSIGA(db::Connection &con, int empresa, int tabela, const QString &mesAno);

// The amounts of one row as the build computes them from the employee's month.
struct ValoresLinhaSIGA {
    Currency bruto, descto;              // history header
    Currency inss, irrf, salfam;         // history header
    Currency decimo;                     // items of kind 8
    Currency ferias;                     // items of kind 1
    std::map<QString, Currency> itens;   // the month's items summed per code
    QString codPensao;                   // EMPRESA.COD_PENSAO
    std::vector<std::pair<QString, Currency>> consignados;  // per bank, in the database's order
};
struct LinhaCalculadaSIGA {
    Currency salBase, salBruto, gratif, salfam, ferias, extras, decimo, descontos;
    Currency inssDec, pensao, planoSaude;
    Currency consig[3];
    QString banco[3];
};
LinhaCalculadaSIGA CalculaLinhaSIGA(const ValoresLinhaSIGA &v);

// A row of the month as the screen lists it (the sector selected), by employee number.
struct LinhaSIGA {
    int codigo = 0;  // SIGA_SALARIO.CODIGO
    int matfun = 0;
    QString nome, cpf;
    QString status, imprim, protocolo;
    int tipoCargo = 0, tipoFuncao = 0, funcaoTmp = 0;
    QString classe, cargoSiga, orgaoSiga, funcao;
    Currency liquido;
    int jornada = 0;
};
std::vector<LinhaSIGA> LeLinhasSIGA(db::Connection &con, int empresa, const QString &mesAno);

// Sectors: 0 selected, 1 not; the actions of the "Setores" group on the company's
// sectors: all, one, or those of the current one's secretariat (first 3 characters).
enum class AcaoSetorSIGA { MarcarTodos, DesmarcarTodos, Marcar1, Desmarcar1, MarcaSec, DesmarcaSec };
void MarcaSetoresSIGA(db::Connection &con, int empresa, AcaoSetorSIGA acao, const QString &setor);

// The rows' selection flag ("S"/"N") for the rows given, in one transaction.
void MarcaLinhasSIGA(db::Connection &con, int empresa, const std::vector<int> &codigos, bool marca);

// "Aceitos": every row given becomes "C" with the protocol. An empty protocol refuses
// with "Informe o nr do protocolo fornecedo pelo SIGA" and changes nothing.
QString AceitaLinhasSIGA(db::Connection &con, int empresa, const std::vector<int> &codigos,
                         const QString &protocolo);

// "Reenviar" and the double click: the row's status (and, for the double click, the
// protocol field, empty allowed).
void MudaSituacaoSIGA(db::Connection &con, int empresa, int codigo, const QString &status);
void MudaSituacaoSIGA(db::Connection &con, int empresa, int codigo, const QString &status,
                      const QString &protocolo);

// "Comparar": every line after the first whose first character is "1" names an employee
// in columns 75 to 84; his row of the month becomes "E". The whole file is checked first:
// a line whose columns are not a number refuses it, naming the line, and nothing is
// marked. Returns the refusal or empty; *marcados counts the rows changed.
QString ComparaArquivoSIGA(db::Connection &con, int empresa, const QString &mesAno, const QStringList &linhas,
                           int *marcados = nullptr);

// "Salvar" of the row's classification: a temporary job (4) needs its temporary
// function ("Informe o cargo temporario"); the employee's SIGA fields, the row, the SIGA
// code of his job in the salary table and the temporary function of every row of the
// month with the same job are written in one transaction.
struct EdicaoLinhaSIGA {
    int codigo = 0;
    int tipoCargo = 0, tipoFuncao = 0, funcaoTmp = 0;
    QString classe, cargoSiga;
};
QString SalvaLinhaSIGA(db::Connection &con, int empresa, int tabela, const EdicaoLinhaSIGA &e);

// The 2017 file: the selected rows ("IMPRIM" "S", not accepted, sector selected) with
// the employee's month summary by SIGA item type. A temporary-job row without its
// temporary function refuses the file ("Funcionário - " name " Falta definir função
// temporária"). The file is written whole, then the written rows become "E" in one
// transaction; a refusal writes nothing and changes no status.
struct ResultadoSIGA2017 {
    bool ok = false;
    QString mensagem;
    int linhas = 0;
};
// The detail the 2017 file writes for a row: its classification and its amounts by SIGA
// item type (the month summary below) with the row's net pay. The file and the screen's
// "Inf SIGA" page both take it from here, so the page shows what the file sends.
Salario2SIGA DetalheSIGA2017(const LinhaSIGA &l, const std::map<QString, SomaTipoSIGA> &porTipo);
// The detail of the month's row `codigo` (SIGA_SALARIO.CODIGO) as the file would write it;
// none when the row is not one the screen lists (another company, a sector not selected).
std::optional<Salario2SIGA> DetalheLinhaSIGA2017(db::Connection &con, int empresa, const QString &mesAno,
                                                 int codigo);

ResultadoSIGA2017 GeraArquivoSIGA2017(db::Connection &con, int empresa, const QString &mesAno,
                                      const QString &caminho, const QDateTime &agora);

// The employee's month summary by SIGA item type (TABREMDESC.CODOUT with a SIGA_TIPORDE
// row), for the screen's "Inf. Zuzaz" page and the 2017 file.
struct ResumoTipoSIGA {
    QString tipo, descricao;
    Currency remuneracao, desconto;
};
std::vector<ResumoTipoSIGA> ResumoSIGA(db::Connection &con, int empresa, const QString &mesAno, int matfun);

} // namespace zuzaz
