#include "FolhasPagamento.h"

#include "platform/db/FbConnection.h"

#include <QDate>

namespace zuzaz {

namespace {

QString data(const QVariant &v)
{
    return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

QString TextoComMascara(const QString &digitos, const char *mascara)
{
    const QString d = digitos.trimmed();
    const QString m = QString::fromLatin1(mascara);
    if (d.size() != m.count(QLatin1Char('9')))
        return d;
    QString r;
    int i = 0;
    for (QChar c : m)
        r += c == QLatin1Char('9') ? d.at(i++) : c;
    return r;
}

QHash<QString, CargoFolha> CargosDaTabela(db::Connection &conexao, int empresa, int tabela)
{
    QHash<QString, CargoFolha> r;
    const auto q = conexao.execute(
        QStringLiteral("SELECT CODIGO, NOMECARGO, COD_SIGA FROM CARGOSSALARIOS WHERE EMPRESA = ? AND TABELA = ?"),
        {empresa, tabela});
    for (const auto &row : q.rows)
        r.insert(row[0].toString().trimmed(), {row[1].toString().trimmed(), row[2].toString().trimmed()});
    return r;
}

QHash<QString, QString> NomesDosSetores(db::Connection &conexao, int empresa)
{
    QHash<QString, QString> r;
    const auto q = conexao.execute(QStringLiteral("SELECT CODIGO, NOMESETOR FROM SETORES WHERE EMPRESA = ?"), {empresa});
    for (const auto &row : q.rows)
        r.insert(row[0].toString().trimmed(), row[1].toString().trimmed());
    return r;
}

QHash<QString, QString> NomesDasSecretarias(db::Connection &conexao, int empresa)
{
    QHash<QString, QString> r;
    const auto q = conexao.execute(QStringLiteral("SELECT CODIGO, NOMESEC FROM SECRETARIAS WHERE EMPRESA = ?"), {empresa});
    for (const auto &row : q.rows)
        r.insert(row[0].toString().trimmed(), row[1].toString().trimmed());
    return r;
}

QHash<qint64, ValoresFolha> PagamentosComplementares(db::Connection &conexao, int empresa, const QString &mesAno,
                                                     const QDate &pagamento)
{
    QHash<qint64, ValoresFolha> r;
    const auto q = conexao.execute(QStringLiteral("SELECT MATFUN, BASINSS, BASFGTS, BASIRRF, BASEMP, BRUTO, DESCTO, LIQUIDO"
                                                  " FROM FOLCOMP WHERE EMPRESA = ? AND MESANO = ? AND DATPAG = ?"),
                                   {empresa, mesAno, pagamento});
    auto v = [](const QVariant &x) { return Currency::fromVariant(x).value_or(Currency()); };
    for (const auto &row : q.rows)
        r.insert(row[0].toLongLong(), {v(row[1]), v(row[2]), v(row[3]), v(row[4]), v(row[5]), v(row[6]), v(row[7])});
    return r;
}

QString ReferenciaFolhaSiga(const QString &mesAno, qint64 lote)
{
    return QString::fromUtf8("Referente ao Mês..: ") + mesAno.left(2) + QLatin1Char('/') + mesAno.mid(2, 4)
        + QStringLiteral(" Lote - ") + QString::number(lote);
}

QHash<qint64, Currency> SalariosDoMes(db::Connection &conexao, int empresa, const QString &mesAno)
{
    QHash<qint64, Currency> r;
    const auto q = conexao.execute(QStringLiteral("SELECT MATFUN, SUM(VALREM) FROM RDEGERAL WHERE EMPRESA = ?"
                                                  " AND MESANO = ? AND CODRDE = '101' AND TIPORDE <> 9 GROUP BY MATFUN"),
                                   {empresa, mesAno});
    for (const auto &row : q.rows)
        r.insert(row[0].toLongLong(), Currency::fromVariant(row[1]).value_or(Currency()));
    return r;
}

LinhaFolhaResumida LinhaResumida(qint64 matfun, const QString &nome, const Currency &salario, const Currency &bruto,
                                 const Currency &descto, const Currency &inss, const Currency &irrf,
                                 const Currency &liquido)
{
    LinhaFolhaResumida l;
    l.matfun = matfun;
    l.nome = nome.trimmed();
    l.salBase = salario;
    l.totRem = bruto;
    l.outRem = bruto - salario;
    l.inss = inss;
    l.irrf = irrf;
    l.totDes = descto;
    l.outDes = descto - inss - irrf;
    l.liquido = liquido;
    return l;
}

QString DescricaoItemFolha(const QString &descricao, qint64 tipoRde, const QString &observacao, bool comObservacao)
{
    QString t = descricao.trimmed();
    switch (tipoRde) {
    case 1:
        t += QString::fromUtf8("->Férias     ");
        break;
    case 2:
        t += QStringLiteral("->Maternidade");
        break;
    case 3:
        t += QStringLiteral("->Afastamento");
        break;
    default:
        break;
    }
    if (comObservacao)
        t += observacao.trimmed();
    return t.trimmed();
}

QString JornadaDaFolha(const QString &jornada, qint64 tipoSalario, const QString &codSiga)
{
    return tipoSalario == 5 ? codSiga : jornada.trimmed();
}

QHash<qint64, QString> LinhasFeriasAfastamento(db::Connection &conexao, int empresa, const QString &mesAno)
{
    QHash<qint64, QString> r;
    QHash<qint64, int> quantos;
    const auto fer = conexao.execute(QStringLiteral("SELECT MATFUN, INIG01, FIMG01 FROM RECFER WHERE EMPRESA = ?"
                                                    " AND (MESPER1 = ? OR MESPER2 = ?)"),
                                     {empresa, mesAno, mesAno});
    for (const auto &row : fer.rows) {
        const qint64 m = row[0].toLongLong();
        if (++quantos[m] == 1)
            r.insert(m, QString::fromUtf8("Férias - ") + data(row[1]) + QStringLiteral(" - ") + data(row[2]));
        else
            r.remove(m);
    }
    QHash<qint64, int> ocorrencias;
    QHash<qint64, QString> textoOcorrencia;
    const auto oco = conexao.execute(QStringLiteral("SELECT MATFUN, DESCRICAO, DATINI, DATFIM FROM OCORRENCIAS"
                                                    " WHERE STATUS = 0 AND CODIGO > 100 AND EMPRESA = ?"),
                                     {empresa});
    for (const auto &row : oco.rows) {
        const qint64 m = row[0].toLongLong();
        ++ocorrencias[m];
        textoOcorrencia.insert(m, row[1].toString().trimmed() + QStringLiteral(" - ") + data(row[2])
                                      + QStringLiteral(" - ") + data(row[3]));
    }
    for (auto it = ocorrencias.cbegin(); it != ocorrencias.cend(); ++it)
        if (it.value() == 1)
            r.insert(it.key(), textoOcorrencia.value(it.key()));
    return r;
}

QString RefItemComEncargos(const QString &codRde, const Currency &quant, qint64 jornada, int recibosFerias,
                           const QString &mesAno)
{
    const bool decimo = mesAno.left(2) > QStringLiteral("12");
    if (codRde.trimmed() == QStringLiteral("101") && !decimo && recibosFerias == 0)
        return quant.mulDiv(jornada, 30, Rounding::HalfAwayZero).toPlainText(0, Rounding::HalfAwayZero);
    return quant.toBrazilian(2);
}

QString TipoItemComEncargos(const QString &codRde, const QString &tipoLanc, int recibosFerias, const QString &mesAno)
{
    if (codRde.trimmed() == QStringLiteral("101")) {
        if (mesAno.left(2) > QStringLiteral("12"))
            return QStringLiteral("Avos");
        if (recibosFerias == 1)
            return QStringLiteral("Dias");
    }
    return tipoLanc.trimmed();
}

QHash<qint64, QString> DescricoesOcorrencias(db::Connection &conexao)
{
    QHash<qint64, QString> r;
    for (const auto &row : conexao.execute(QStringLiteral("SELECT CODIGO, DESCRICAO FROM TABOCO")).rows)
        r.insert(row[0].toLongLong(), row[1].toString().trimmed());
    return r;
}

QString SituacaoDoFuncionario(qint64 codAft, const QHash<qint64, QString> &ocorrencias, bool *emAfastamento)
{
    const bool afastado = codAft > 0 && ocorrencias.contains(codAft);
    if (emAfastamento)
        *emAfastamento = afastado;
    return QString::fromUtf8("Situação...: ") + (afastado ? ocorrencias.value(codAft) : QStringLiteral("Ativo"));
}

} // namespace zuzaz
