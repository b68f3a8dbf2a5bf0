#pragma once

#include "platform/currency/Currency.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QObject>
#include <functional>
#include <optional>

// The import of employees from another payroll system: its employee table
// funcionario_dados, read on the import connection (TDMDados.IMP_OUT), becomes employees
// of this system, one at a time. Each value of the other system's row is read and checked
// here first; a row with a value that cannot be read is refused whole, naming its line and
// the column, and nothing of it is written.
namespace zuzaz {

class ClientDataSet;
class DataSource;
class TDMDados;
namespace db {
class Connection;
} // namespace db

// The import connection IMP_OUT and the other system's employees CDS_OutFunc
// ("select * from funcionario_dados", read only) with its data source, kept by the main
// data module for the run: the list screen fills it, the employee record reads its current
// row after the list closes. The dates are read as stored and checked row by row when a
// row is imported: one bad date must not keep the whole list from opening.
class ImportacaoOutroSistema : public QObject {
public:
    explicit ImportacaoOutroSistema(QObject *parent = nullptr);
    ~ImportacaoOutroSistema() override;

    db::Database IMP_OUT{QStringLiteral("IMP_OUT")};
    ClientDataSet *CDS_OutFunc;
    DataSource *DS_OutFunc;
};
// The module's import source, made on first use.
ImportacaoOutroSistema &OutroSistema(TDMDados &dados);

// The switch file of the import, "C:\VELMO\IMPORTA.TXT": while it exists the employee
// record offers "Importar". It also holds the installation's settings of the import:
//   line 1  the other system's database ("host:path" or a local file);
//   line 2  the city the imported employees live in (missing or blank: the city of the
//           company they are written into).
inline const QString ArquivoImportacao = QStringLiteral("C:\\VELMO\\IMPORTA.TXT");

struct ConfiguracaoImportacao {
    QString banco;
    QString cidade;
};
// The settings of the switch file's lines (blanks around each value left out).
ConfiguracaoImportacao LeConfiguracaoImportacao(const QStringList &linhas);
// The settings of the switch file (its path as the system names it); empty when unreadable.
ConfiguracaoImportacao LeArquivoImportacao(const QString &arquivo = ArquivoImportacao);

// The company, job, sector, bank and agency every imported employee gets.
inline constexpr int EmpresaImportacao = 1;

// Readers of the other system's values. Empty text and null are "no value" (nullopt with
// ok true); a value that cannot be read sets ok to false.
// Dates: a date or timestamp column, or text "dd/mm/yyyy", "dd.mm.yyyy", "yyyy-mm-dd"
// (a time after it is ignored); years 1900 to 2100.
std::optional<QDate> LeDataOutroSistema(const QVariant &valor, bool &ok);
// Whole numbers (a numeric column with no fraction, or digits).
std::optional<int> LeInteiroOutroSistema(const QVariant &valor, bool &ok);
// Money: a numeric column, or text with a decimal comma ("1.518,50") or point ("1518.50");
// never negative.
std::optional<Currency> LeMoedaOutroSistema(const QVariant &valor, bool &ok);
// Document numbers: the digits, punctuation (". - / ( )" and blanks) left out; any other
// character is not read.
std::optional<QString> LeDigitosOutroSistema(const QVariant &valor, bool &ok);

// One employee of the other system, read and checked.
struct FuncionarioOutroSistema {
    QString id;  // ID_FUNCIONARIO, for messages
    QString nome;
    QDate admissao, nascimento;
    QString endereco, bairro, cep, fone, celular;
    QString cpf, rg, pis, ctps, serie, titulo, secao, zona;
    QString pai, mae, grau;
    std::optional<int> estadoCivil, raca;
    Currency salario;
};

struct LeituraOutroSistema {
    FuncionarioOutroSistema funcionario;
    QString erro;  // empty when the row was read whole
    bool ok() const { return erro.isEmpty(); }
};

// Reads the row of the other system whose columns coluna(name) gives (line = its position
// in the list, from 1). Required: FU_NOME, FU_CPF (11 digits with valid check digits) and
// FU_DTADMISSAO. A text longer than this system's column is refused too (never cut).
LeituraOutroSistema LeFuncionarioOutroSistema(const std::function<QVariant(const QString &)> &coluna, int linha);

// Fills the new employee row (appended, CODIGO already set) from the row read, with the
// fixed values of the import: DATACAD today, EMP 1, FUNCAO "01001", SETOR "001001001",
// BCOSAL "001", AGESAL "1111", CODCAT "01", CODCON 1, JORNADA 220, NACIONALIDADE "10",
// RAIS_VINC 10, NOMCID the city given.
void PreencheFuncionarioImportado(ClientDataSet &func, const FuncionarioOutroSistema &f, const QString &cidade,
                                  const QDate &hoje);

// The city the imported employees get: the setting's, else the import company's city.
QString CidadeImportacao(db::Connection &con, const ConfiguracaoImportacao &config);
// Why the city cannot go into the register (longer than its 40 characters, a control
// character in it); empty when it can. Checked before each employee is written.
QString RecusaCidadeImportacao(const QString &cidade);

// Points the import connection at the other system's database, with the main
// connection's user and password, and connects it. Empty when connected, otherwise the
// reason for the clerk.
QString ConectaBancoImportacao(db::Database &importacao, const db::Database &principal,
                               const ConfiguracaoImportacao &config);

struct ResultadoImportacao {
    int codigo = 0;  // the new employee's code; 0 when refused
    QString recusa;  // why nothing was written
};

// Creates one employee from the row read: refused when an employee with that CPF is
// already registered ("CPF já Cadastrado..."); otherwise appended to the employee list
// with the next code, posted (the record rules run) and applied with its audit record in
// one transaction. A refused write leaves nothing behind, neither in the database nor in
// the list.
ResultadoImportacao ImportaFuncionarioOutroSistema(TDMDados &dados, ClientDataSet &func,
                                                   const FuncionarioOutroSistema &f, const QString &cidade,
                                                   const QDate &hoje);

// The current row of the other system's list (its line: the row's position) read and, when
// read whole, imported: the reading's refusal, the CPF's, or the new employee's code.
ResultadoImportacao ImportaLinhaOutroSistema(TDMDados &dados, ClientDataSet &func, ClientDataSet &outros,
                                             const QString &cidade, const QDate &hoje);

inline const QString TextoCPFJaCadastradoImportacao = QStringLiteral("CPF já Cadastrado...");

} // namespace zuzaz
