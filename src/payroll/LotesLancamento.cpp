#include "LotesLancamento.h"

#include "payroll/ItensManuais.h"
#include "platform/db/FbConnection.h"

#include <QDateTime>

namespace zuzaz {

namespace {

bool existe(db::Connection &c, const QString &sql, const std::vector<QVariant> &params)
{
    const auto r = c.execute(sql, params);
    return !r.rows.empty() && r.rows[0][0].toInt() > 0;
}

// Writes one waiting entry into the month and marks it released; the reason when it
// cannot. In the open transaction.
QString liberaNaTransacao(db::Connection &c, const QVariantList &e, int codUsu)
{
    // CODIGO, MATFUN, EMPRESA, MESANO, CODRDE, QUANT, VALOR, NOME, OBSERVACAO
    const int matFun = e[1].toInt();
    const int empresa = e[2].toInt();
    const QString mesAno = e[3].toString().trimmed();
    const QString codigo = e[4].toString().trimmed();
    const QString quem = QString::number(matFun) + QStringLiteral(" - ") + e[7].toString().trimmed() +
                         QStringLiteral(", código ") + codigo + QStringLiteral(": ");
    const auto cab = c.execute(QStringLiteral("SELECT STATUS FROM FOLMES WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ?"),
                               {matFun, empresa, mesAno});
    if (cab.rows.empty())
        return quem + QStringLiteral("funcionário não consta na folha deste mês");
    if (cab.rows[0][0].toInt() != 0)
        return quem + QStringLiteral("Calculo deste funcionário já liberado");
    if (existe(c,
               QStringLiteral("SELECT COUNT(*) FROM RDEMES WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ? "
                              "AND CODRDE = ? AND TIPO = 1"),
               {matFun, empresa, mesAno, codigo}))
        return quem + QStringLiteral("Já existe um lançamento na folha deste mês com este mesmo código");
    ItemManual item;
    item.matFun = matFun;
    item.codigo = codigo;
    item.tipoRde = 0;
    item.quant = Currency::fromInt(e[5].toInt());
    item.valor = Currency::fromVariant(e[6]).value_or(Currency());
    item.observacao = e[8].toString();
    GravaItemManual(c, empresa, mesAno, item);
    const QDateTime agora = QDateTime::currentDateTime();
    c.execute(QStringLiteral("UPDATE LOTE_LANCTO SET STATUS = 9, LIBERADO_POR = ?, DATA_LIBERA = ?, HORA_LIBERA = ? "
                             "WHERE CODIGO = ?"),
              {codUsu, agora.date(), agora.time(), e[0]});
    return QString();
}

const QString SelecionaLote = QStringLiteral(
    "SELECT CODIGO, MATFUN, EMPRESA, MESANO, CODRDE, QUANT, VALOR, NOME, OBSERVACAO FROM LOTE_LANCTO ");

} // namespace

QString RecusaLote(db::Connection &c, const EntradaLote &e, bool naFolha)
{
    if (naFolha && existe(c,
                          QStringLiteral("SELECT COUNT(*) FROM RDEMES WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ? "
                                         "AND CODRDE = ?"),
                          {e.matFun, e.empresa, e.mesAno, e.codigo}))
        return QStringLiteral("Já existe um lançamento na folha deste mês com este mesmo código");
    if (existe(c,
               QStringLiteral("SELECT COUNT(*) FROM LOTE_LANCTO WHERE MATFUN = ? AND MESANO = ? AND CODRDE = ? "
                              "AND EMPRESA = ?"),
               {e.matFun, e.mesAno, e.codigo, e.empresa}))
        return QStringLiteral("Já existe um lançamento com este código para este funcionário");
    if (e.parcelas > 1 && existe(c,
                                 QStringLiteral("SELECT COUNT(*) FROM RDEFIXAS WHERE MATFUN = ? AND CODRDE = ? "
                                                "AND EMPRESA = ? AND NUMVEZ < OCORRE"),
                                 {e.matFun, e.codigo, e.empresa}))
        return QStringLiteral("Já existe um lançamento fixo com este código para este funcionário");
    return QString();
}

int GravaLote(db::Connection &c, const EntradaLote &e)
{
    const auto r = c.execute(
        QStringLiteral("INSERT INTO LOTE_LANCTO (MATFUN, EMPRESA, MESANO, NOME, TIPO, CODRDE, DESCRDE, QUANT, VALOR, "
                       "PARCELAS, STATUS, CODUSU, OBSERVACAO) "
                       "VALUES (?, ?, ?, ?, ?, ?, (SELECT FIRST 1 DESCRICAO FROM TABREMDESC WHERE CODIGO = ? "
                       "AND EMPRESA = ?), ?, ?, ?, 0, ?, ?) RETURNING CODIGO"),
        {e.matFun, e.empresa, e.mesAno, e.nome.left(50), e.tipo, e.codigo, e.codigo, e.empresa, e.quant,
         QVariant::fromValue(e.valor), e.parcelas, e.codUsu, e.observacao.isEmpty() ? QVariant() : QVariant(e.observacao)});
    return r.rows.empty() ? 0 : r.rows[0][0].toInt();
}

QString RecusaExclusaoLote(db::Connection &c, int codigo)
{
    return existe(c, QStringLiteral("SELECT COUNT(*) FROM LOTE_LANCTO WHERE CODIGO = ? AND STATUS = 9"), {codigo})
               ? QStringLiteral("Lançamento liberado...")
               : QString();
}

QString NomeMesLote(int mes)
{
    static const char *const nomes[] = {"Janeiro", "Fevereiro", "Março",    "Abril",    "Maio",
                                        "Junho",   "Julho",     "Agosto",   "Setembro", "Outubro",
                                        "Novembro", "Dezembro"};
    if (mes >= 1 && mes <= 12)
        return QString::fromUtf8(nomes[mes - 1]);
    if (mes == 13)
        return QStringLiteral("Décimo Parcela II");
    if (mes == 14)
        return QStringLiteral("Décimo Parcela I");
    return QString();
}

QString LiberaLote(db::Connection &c, int codigo, int codUsu)
{
    c.startTransaction();
    try {
        const auto e = c.execute(SelecionaLote + QStringLiteral("WHERE CODIGO = ? AND COALESCE(STATUS, 0) < 9"), {codigo});
        QString recusa = e.rows.empty() ? QStringLiteral("Lançamento liberado...")
                                        : liberaNaTransacao(c, QVariantList(e.rows[0].begin(), e.rows[0].end()), codUsu);
        if (recusa.isEmpty())
            c.commit();
        else
            c.rollback();
        return recusa;
    } catch (...) {
        if (c.inTransaction())
            c.rollback();
        throw;
    }
}

ResultadoLiberacao LiberaLotes(db::Connection &c, int empresa, const QString &mesAno, int codUsu,
                               const std::function<void(int matFun)> &calcula,
                               const std::function<void(int feitos, int total)> &progresso)
{
    ResultadoLiberacao r;
    const auto espera = c.execute(SelecionaLote + QStringLiteral("WHERE EMPRESA = ? AND MESANO = ? "
                                                                 "AND COALESCE(STATUS, 0) < 9 ORDER BY NOME, CODIGO"),
                                  {empresa, mesAno});
    const int total = int(espera.rows.size());
    int feitos = 0;
    for (const auto &linha : espera.rows) {
        const QString recusa = LiberaLote(c, linha[0].toInt(), codUsu);
        if (recusa.isEmpty()) {
            ++r.liberados;
            if (calcula)
                calcula(linha[1].toInt());
        } else {
            r.recusas << recusa;
        }
        if (progresso)
            progresso(++feitos, total);
    }
    return r;
}

QString RecusaFixo(const FixoGerado &f)
{
    if (f.tipo != QLatin1String("V") && f.tipo != QLatin1String("P"))
        return QStringLiteral("Obrigatório preencher o campo Tipo");
    if (f.valor <= Currency())
        return QStringLiteral("Valor deve ser maior que zero");
    if (f.codigo.trimmed().isEmpty())
        return QStringLiteral("Código de Rem/Descto não informado");
    return QString();
}

ResultadoFixos GeraFixos(db::Connection &c, int empresa, const QString &mesAno, const FixoGerado &f,
                         const std::vector<int> &funcionarios)
{
    ResultadoFixos r;
    if (!RecusaFixo(f).isEmpty())
        return r;
    c.startTransaction();
    try {
        for (int matFun : funcionarios) {
            const auto cab = c.execute(QStringLiteral("SELECT STATUS, NOMEFUN FROM FOLMES WHERE MATFUN = ? "
                                                      "AND EMPRESA = ? AND MESANO = ?"),
                                       {matFun, empresa, mesAno});
            if (cab.rows.empty() || cab.rows[0][0].toInt() != 0)
                continue;
            if (existe(c,
                       QStringLiteral("SELECT COUNT(*) FROM RDEFIXAS WHERE MATFUN = ? AND CODRDE = ? AND EMPRESA = ?"),
                       {matFun, f.codigo, empresa})) {
                r.jaTinham << QStringLiteral("Já existe um código lançado para - ") + cab.rows[0][1].toString().trimmed();
                continue;
            }
            c.execute(QStringLiteral("INSERT INTO RDEFIXAS (MATFUN, EMPRESA, CODRDE, TIPRDE, INCIDE, OCORRE, VALRDE, "
                                     "NAADMISSAO, NARESCISAO, PAGDEC, PAGFER, NUMVEZ) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                      {matFun, empresa, f.codigo, f.tipo, f.tipo == QLatin1String("P") ? f.incide : QStringLiteral(" "),
                       f.ocorre > 0 ? f.ocorre : 999, QVariant::fromValue(f.valor), f.naAdmissao, f.naRescisao,
                       f.decimo, f.ferias});
            ++r.gravados;
        }
        c.commit();
    } catch (...) {
        if (c.inTransaction())
            c.rollback();
        throw;
    }
    return r;
}

} // namespace zuzaz
