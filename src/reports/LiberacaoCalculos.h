#pragma once

// The report centre's "Pedir Liberação" and "Complemento" tabs without a screen: the month
// the comparison is made against, the comparison PDF's name, the rows still waiting for
// release and the printable lists built from them, the e-mail that asks for the release
// (through the monitor exchange), and the item summary of a complementary payroll.
#include <QString>
#include <optional>

namespace zuzaz {

class ClientDataSet;

namespace db {
class Connection;
}

inline const QString AssuntoPedidoLiberacao = QString::fromUtf8("Solicitação de Liberação de Calculos");
inline const QString TextoPedidoLiberacao =
    QString::fromUtf8("Solicito liberação dos calculos dos servidores constante na folha anexa");
// The request goes to the address of the system parameter EMAIL_LIB; without it
// nothing is sent (the comparison of people's pay never goes to an address nobody set).
inline const QString TextoSemDestinatarioLiberacao = QStringLiteral(
    "Informe nos parâmetros do sistema (EMAIL_LIB) o e-mail que recebe o pedido de liberação.");
inline const QString PastaPdfPadrao = QStringLiteral("C:\\Velmo\\PDF");

// The month before "MMYYYY": "12" of the year before for January.
QString MesAnteriorComparacao(const QString &mesAno);
// The comparison PDF of a month in a folder: folder + "\FLCOMPARATIVA_" + month + ".pdf".
QString ArquivoComparacao(const QString &pasta, const QString &mesAno);

// The comparison rows of the month (TDados2.FLCompara_CDS) of the company still waiting
// for release: status other than "S", rows never authorised (no status) included.
QString FiltroPedidoLiberacao(int empresa);
void AbrePedidoLiberacao(ClientDataSet &flCompara, const QString &mesAno, int empresa);

// The comparison form's lists for the rows waiting for release of the month and company (job
// names from the salary table given),
// one read each: employees (MATFUN, NOME, ADMISSAO, NOMCON, NOMESETOR, NOMECARGO, VL_ANT,
// VL_ATU, DIFERENCA, by name) and their codes (MATFUN, CODRDE, DESCRDE, VL_ANT, VL_ATU,
// DIFERENCA). Returns the number of employees.
int MontaComparacaoLiberacao(db::Connection &conexao, const QString &mesAno, int empresa, int tabela, ClientDataSet &lista,
                             ClientDataSet &itens);

// The comparison slip's lines (TFR_PrintCC_Compara) of the month and company, every stored
// comparison whatever its release: one line per compared code with the employee's name, job
// (salary table given) and sector, an employee without codes on one line without any;
// matFun 0 for every employee. Fields MATFUN, NOME, NOMECARGO, NOMESETOR, CODRDE, DESCRDE,
// VL_ANT, VL_ATU, DIFERENCA, by employee and code. Returns the number of employees.
int MontaComparacaoContraCheque(db::Connection &conexao, const QString &mesAno, int empresa, int tabela, qint64 matFun,
                                ClientDataSet &linhas);

// "Matricula/Nome" of the slip: the code in two digits at least + " - " + the name.
QString MatriculaNomeComparacao(qint64 matFun, const QString &nome);

} // namespace zuzaz
