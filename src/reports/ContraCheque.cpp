/*
 * Helpers behind printed payslips: they shape item text and units, work out the FGTS value and the
 * message, name the PDF, and choose which payroll rows get printed. Selection goes through the
 * IMPRIM field: one function resets it to '0' for a month, others set '1' on rows to be skipped,
 * and the batch filter can then ask for '0'. For months starting with "14", earnings can be
 * condensed into one inserted line, whose totals must be computed before it is inserted. The
 * dataset functions move the cursor of the dataset they receive.
 */
#include "ContraCheque.h"

#include "data/RotinasTexto.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/FbConnection.h"

#include <QDir>

namespace zuzaz {

const char *const TextoAniversario = "Parabéns pelo seu aniversário, desejamos a você muita saúde e paz";

// Compares as text, not as a number, so the split at "500" relies on three-character codes: "1000"
// would count as an earning and "99" would not.
bool ItemDeProvento(const QString &codRde)
{
    return codRde.trimmed() <= QStringLiteral("500");
}

// The launch kind is added only for a positive tipoRde: "Horas", 2, "Extra" and note "maio" give
// "Horas (Extra) maio".
QString DescricaoItemContraCheque(const QString &descricao, qint64 tipoRde, const QString &tipoLan,
                                  const QString &observacao)
{
    QString t = descricao.trimmed();
    if (tipoRde > 0)
        t += QStringLiteral(" (") + tipoLan.trimmed() + QLatin1Char(')');
    const QString obs = observacao.trimmed();
    if (!obs.isEmpty())
        t += QLatin1Char(' ') + obs;
    return t;
}

// Exactly one vacation receipt in the month turns item "101" into days; with none, or with two or
// more, the launch type stands.
QString UnidadeItemContraCheque(const QString &codRde, const QString &tipoLanc, int recibosFeriasDoMes)
{
    if (recibosFeriasDoMes == 1 && codRde.trimmed() == QStringLiteral("101"))
        return QStringLiteral("Dias");
    return tipoLanc.trimmed();
}

// Category "07" pays 2 percent, the others 8: a base of 1234.56 gives 98.7648, rounded to 98.76,
// or 24.69 for "07".
Currency FgtsDoMes(const Currency &basFgts, const QString &codCat)
{
    const Currency taxa = Currency::fromInt(codCat.trimmed() == QStringLiteral("07") ? 2 : 8);
    return basFgts.percent(taxa, Rounding::HalfAwayZero).rounded(2, Rounding::HalfAwayZero);
}

MensagemContraCheque MensagemDoContraCheque(const QString &menCC, const QString &lin1, const QString &lin2,
                                           const QDate &nascimento, const QString &mesAno)
{
    MensagemContraCheque m;
    const bool saudacao = menCC.trimmed() == QStringLiteral("S");
    m.visivel = saudacao || !lin1.trimmed().isEmpty();
    m.linha1 = lin1.trimmed();
    m.linha2 = lin2.trimmed();
    // Only the month is compared, so the greeting shows throughout the birthday month. A mesAno
    // starting with "13" or "14" matches no birth month and keeps the configured lines.
    if (saudacao && nascimento.isValid() && mesAno.left(2).toInt() == nascimento.month()) {
        m.linha1 = QString::fromUtf8(TextoAniversario);
        m.linha2.clear();
    }
    return m;
}

// With mesAno as MMYYYY, "032024" leads to the subfolder 2024/03 under pasta. Only the path is
// built; no folder is created here.
QString CaminhoPdfContraCheque(const QString &pasta, const QString &mesAno, qint64 matFun)
{
    return QDir(pasta).filePath(mesAno.mid(2, 4) + QLatin1Char('/') + mesAno.left(2) + QLatin1Char('/')
                                + StrZero(matFun, 5) + QStringLiteral(".pdf"));
}

// Employees without a receipt have no entry, so a lookup with value() yields 0 for them.
QHash<qint64, int> RecibosFeriasDoMes(db::Connection &conexao, int empresa, const QString &mesAno)
{
    QHash<qint64, int> r;
    const auto q = conexao.execute(QStringLiteral("SELECT MATFUN, COUNT(*) FROM RECFER WHERE EMPRESA = ? AND MESPER1 = ?"
                                                  " GROUP BY MATFUN"),
                                   {empresa, mesAno});
    for (const auto &row : q.rows)
        r.insert(row[0].toLongLong(), row[1].toInt());
    return r;
}

QHash<QString, QString> FuncoesDaEmpresa(db::Connection &conexao, int empresa)
{
    QHash<QString, QString> r;
    const auto q = conexao.execute(QStringLiteral("SELECT CODIGO, NOMECARGO FROM CARGOSSALARIOS WHERE EMPRESA = ?"
                                                  " ORDER BY CODIGO, TABELA"),
                                   {empresa});
    for (const auto &row : q.rows) {
        const QString codigo = row[0].toString().trimmed();
        // A code can occur in several salary tables; as rows come ordered by TABELA, the first one
        // kept is that of the lowest table.
        if (!r.contains(codigo))
            r.insert(codigo, codigo + QLatin1Char('-') + row[1].toString().trimmed());
    }
    return r;
}

// Adds up the items below "501" that the dataset currently shows and leaves the cursor at the end.
// If "101" occurs more than once, the last quantity wins while the values still accumulate.
ResumoDecimo ResumoDecimoDe(ClientDataSet &itens)
{
    ResumoDecimo r;
    for (itens.first(); !itens.eof(); itens.next()) {
        const QString cod = itens.fieldByName(QStringLiteral("CODRDE")).asString().trimmed();
        if (cod == QStringLiteral("101"))
            r.quant = itens.fieldByName(QStringLiteral("QUANT")).asCurrency();
        if (cod < QStringLiteral("501"))
            r.total += itens.fieldByName(QStringLiteral("VALOR")).asCurrency();
    }
    return r;
}

// Call this after ResumoDecimoDe, because the new "109" line is itself below "501" and would be
// summed again. The folha cursor must be on the employee's row, which supplies the key fields.
void InsereResumoDecimo(ClientDataSet &itens, ClientDataSet &folha, const ResumoDecimo &resumo)
{
    itens.first();
    itens.insert();
    auto f = [&](const char *nome) -> Field & { return itens.fieldByName(QString::fromLatin1(nome)); };
    f("CODRDE").setAsString(QStringLiteral("109"));
    for (const char *c : {"EMPRESA", "MATFUN", "MESANO", "CODSET"})
        f(c).setValue(folha.fieldByName(QString::fromLatin1(c)).value());
    f("QUANT").setAsCurrency(resumo.quant.rounded(0, Rounding::HalfAwayZero));
    f("VALOR").setAsCurrency(resumo.total);
    f("VALREM").setAsCurrency(resumo.total);
    f("VALDES").setAsCurrency(Currency());
    f("ORIGEM").setAsInteger(0);
    f("TIPORDE").setAsInteger(0);
    // STATUS 2 together with TIPORDE 0 lets the line through FiltroResumoDecimo.
    f("STATUS").setAsInteger(2);
    f("DESCRICAO").setAsString(QString::fromUtf8("Décimo Terceiro Parcela I"));
    itens.post();
    // Folds the insertion into the base data, so the line exists for printing only and is not
    // pending for a later applyUpdates.
    itens.mergeChangeLog();
}

// Zero is the value that turns the summary on.
bool ResumeDecimo(qint64 resumirDeci, const QString &mesAno)
{
    return resumirDeci == 0 && mesAno.startsWith(QStringLiteral("14"));
}

QString FiltroResumoDecimo(qint64 matFun)
{
    QString f = QStringLiteral("tiporde <> 9 and STATUS=2");
    // A negative matFun leaves out the employee condition.
    if (matFun >= 0)
        f += QStringLiteral(" AND MATFUN=") + QString::number(matFun);
    return f + QStringLiteral(" OR CODRDE>'500'");
}

void ZeraImpressaoMes(db::Connection &conexao, int empresa, const QString &mesAno)
{
    conexao.execute(QStringLiteral("UPDATE FOLGERAL SET IMPRIM = '0' WHERE MESANO = ? AND EMPRESA = ?"),
                    {mesAno, empresa});
}

namespace {

// Applies each mark at once, so the table already holds it when the caller moves to the next row.
void marca(ClientDataSet &folha, const char *valor)
{
    folha.edit();
    folha.fieldByName(QStringLiteral("IMPRIM")).setAsString(QString::fromLatin1(valor));
    folha.post();
    folha.applyUpdates(0);
}

} // namespace

// The comparison is strict, so the named employee is still printed, and it goes by character code,
// making case and accents count. The whole dataset is scanned, so it need not be sorted by name.
int PulaAntesDoNome(ClientDataSet &folha, const QString &nome)
{
    int n = 0;
    for (folha.first(); !folha.eof(); folha.next())
        if (folha.fieldByName(QStringLiteral("NOME")).asString() < nome) {
            marca(folha, "1");
            ++n;
        }
    folha.first();
    return n;
}

// Marks the half that is not wanted. With 5 rows, group 1 keeps rows 1 and 2 and group 2 keeps
// rows 3 to 5, so the odd row falls in the second half. Both runs need the same row order to
// complement each other; another group value marks nothing.
int MarcaMeiaFolha(ClientDataSet &folha, int grupo)
{
    const int n = folha.recordCount();
    int d = 0, pulados = 0;
    for (folha.first(); !folha.eof(); folha.next()) {
        ++d;
        // h = n / 2 unrounded: d > h is 2 * d > n
        const bool segundaMetade = 2 * d > n;
        if ((grupo == 1 && segundaMetade) || (grupo == 2 && !segundaMetade)) {
            marca(folha, "1");
            ++pulados;
        }
    }
    folha.first();
    return pulados;
}

// A nonzero impCCZero selects by batch alone, testing neither the net value nor IMPRIM.
QString FiltroContraChequesLote(qint64 lote, qint64 impCCZero)
{
    if (impCCZero == 0)
        return QStringLiteral("LIQUIDO>0 AND IMPRIM='0' AND LOTE=") + QString::number(lote);
    return QStringLiteral("LOTE=") + QString::number(lote);
}

int SelecionaContraChequesComplementares(ClientDataSet &complementar, bool funcionario, qint64 matFun)
{
    // Drops the filter of an earlier call first, so that a run for all employees is not limited to
    // the last one chosen.
    complementar.setFiltered(false);
    complementar.setFilter(QString());
    if (funcionario) {
        complementar.setFilter(QStringLiteral("MATFUN=") + QString::number(matFun));
        complementar.setFiltered(true);
    }
    if (!complementar.active())
        return 0;
    complementar.first();
    return complementar.recordCount();
}

QString ReferenciaComplementar(const QString &referenciaMes)
{
    return QStringLiteral(" Zuzaz Complementar") + referenciaMes;
}

} // namespace zuzaz
