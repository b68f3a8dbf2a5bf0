#include "ItensManuais.h"
#include "platform/system/ListaRecusas.h"

#include "data/ItemMes.h"
#include "payroll/TotaisPorLote.h"
#include "platform/db/EscritasAdiadas.h"
#include "platform/db/FbConnection.h"
#include "platform/office/Spreadsheet.h"

#include <QSet>
#include <algorithm>
#include <optional>

namespace zuzaz {

namespace {

template <typename F>
auto emTransacao(db::Connection &c, F &&f)
{
    const bool propria = !c.inTransaction();
    if (propria)
        c.startTransaction();
    try {
        auto r = f();
        if (propria)
            c.commit();
        return r;
    } catch (...) {
        if (propria && c.inTransaction())
            c.rollback();
        throw;
    }
}

// A number of a spreadsheet cell: the grid gives numbers with a decimal comma; a text
// cell may hold "1.234,56" or "1234.56".
std::optional<Currency> numeroDaCelula(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    return t.contains(QLatin1Char(',')) ? Currency::parseBrazilian(t) : Currency::parse(t);
}

bool tipoValido(int tipo)
{
    static const QSet<int> tipos{RdeSalario,     RdeFerias, RdeMaternidade, RdeAfastamento,
                                 RdeMesAnterior, RdeDecimo, RdeComplementar, RdeAcordo};
    return tipos.contains(tipo);
}

QString celula(const QStringList &linha, int coluna)
{
    return coluna < linha.size() ? linha[coluna].trimmed() : QString();
}

} // namespace

void GravaItemManual(db::Connection &c, int empresa, const QString &mesAno, const ItemManual &item)
{
    // One row, always (INSERT ... VALUES): under a db::AdiaEscritas it is held and goes with
    // the next statement, so a run of items costs a round trip per block, not per item.
    // The header's sector and each flag are read by the statement itself, when it runs.
    static const QString sql = [] {
        QString flags;
        for (const char *coluna : {"ADC", "EXTRA", "FGTS", "INSS", "IR", "RSR", "SINDICAL", "DECIMO", "FERIAS"})
            flags += QStringLiteral(", COALESCE((SELECT T.%1 FROM TABREMDESC T WHERE T.CODIGO = ? AND T.EMPRESA = ?), 'N')")
                         .arg(QString::fromLatin1(coluna));
        return QStringLiteral("INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, QUANT, VALOR, TOTPARC, "
                              "OBSERVACAO, CODSET, INCADC, INCEXTRA, INCFGTS, INCINSS, INCIRRF, INCRSR, INCSINDICAL, "
                              "DECIMO, FERIAS) "
                              "VALUES (?, ?, ?, ?, ?, 1, ?, ?, '000000', ?, "
                              "(SELECT FIRST 1 CODSET FROM FOLMES WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ?)")
               + flags + QStringLiteral(")");
    }();
    std::vector<QVariant> params{item.matFun,
                                 empresa,
                                 mesAno,
                                 item.codigo,
                                 TipoRdeDoCodigo(item.codigo, item.tipoRde),
                                 QVariant::fromValue(item.quant),
                                 QVariant::fromValue(item.valor),
                                 item.observacao.isEmpty() ? QVariant() : QVariant(item.observacao.left(40)),
                                 item.matFun,
                                 empresa,
                                 mesAno};
    for (int i = 0; i < 9; ++i) {
        params.push_back(item.codigo);
        params.push_back(empresa);
    }
    emTransacao(c, [&] {
        c.execute(sql, params);
        return 0;
    });
}

QString ResultadoImportacao::mensagem() const
{
    if (!erroArquivo.isEmpty())
        return erroArquivo;
    QStringList linhas;
    for (const LinhaRecusada &r : recusadas)
        linhas << QStringLiteral("Linha ") + QString::number(r.linha) + QStringLiteral(": ") + r.motivo;
    return mensagemRecusas(QStringLiteral("A planilha não foi gravada: corrija as linhas abaixo e grave de novo."), linhas,
                           QStringLiteral("itens-planilha"));
}

ResultadoImportacao ImportaItensGrade(db::Connection &c, int empresa, const QString &mesAno,
                                      const QList<QStringList> &grade)
{
    ResultadoImportacao r;
    // What the checks need, read once: the month's headers, the catalogue, the items.
    QHash<int, int> statusCabecalho;
    for (const auto &l : c.execute(QStringLiteral("SELECT MATFUN, STATUS FROM FOLMES WHERE EMPRESA = ? AND MESANO = ?"),
                                   {empresa, mesAno})
                             .rows)
        statusCabecalho.insert(l[0].toInt(), l[1].toInt());
    QSet<QString> catalogo;
    for (const auto &l : c.execute(QStringLiteral("SELECT CODIGO FROM TABREMDESC WHERE EMPRESA = ?"), {empresa}).rows)
        catalogo.insert(l[0].toString().trimmed());
    QSet<QString> existentes;  // "matfun|code|kind"
    auto chave = [](int m, const QString &cod, int t) {
        return QString::number(m) + QLatin1Char('|') + cod + QLatin1Char('|') + QString::number(t);
    };
    for (const auto &l : c.execute(QStringLiteral("SELECT MATFUN, CODRDE, TIPORDE FROM RDEMES WHERE EMPRESA = ? "
                                                  "AND MESANO = ?"),
                                   {empresa, mesAno})
                             .rows)
        existentes.insert(chave(l[0].toInt(), l[1].toString().trimmed(), l[2].toInt()));

    std::vector<ItemManual> itens;
    QHash<QString, int> daPlanilha;  // key -> its line
    for (int i = 2; i < grade.size(); ++i) {
        const QStringList &linha = grade[i];
        bool vazia = true;
        for (const QString &t : linha)
            vazia = vazia && t.trimmed().isEmpty();
        if (vazia)
            continue;
        QStringList motivos;
        bool okMat = false;
        const int matFun = celula(linha, 0).toInt(&okMat);
        const QString nome = celula(linha, 1);
        const QString codigo = celula(linha, 2);
        bool okTipo = false;
        const int tipo = celula(linha, 3).toInt(&okTipo);
        const std::optional<Currency> quant = numeroDaCelula(celula(linha, 4));
        const std::optional<Currency> valor = numeroDaCelula(celula(linha, 5));
        if (!okMat || matFun <= 0)
            motivos << QStringLiteral("matrícula \"") + celula(linha, 0) + QStringLiteral("\" inválida");
        else if (!statusCabecalho.contains(matFun))
            motivos << QStringLiteral("funcionário ") + QString::number(matFun) +
                           QStringLiteral(" não consta na folha deste mês");
        else if (statusCabecalho.value(matFun) != 0)
            motivos << QStringLiteral("cálculo do funcionário ") + QString::number(matFun) +
                           QStringLiteral(" já liberado");
        if (codigo.size() != 3 || !catalogo.contains(codigo))
            motivos << QStringLiteral("código \"") + codigo + QStringLiteral("\" não existe na tabela de Rem/Desc");
        if (!okTipo || !tipoValido(tipo))
            motivos << QStringLiteral("tipo \"") + celula(linha, 3) + QStringLiteral("\" inválido");
        if (!quant)
            motivos << QStringLiteral("quantidade \"") + celula(linha, 4) + QStringLiteral("\" não é um número");
        else if (quant->rounded(0, Rounding::HalfEven) != *quant)
            motivos << QStringLiteral("quantidade \"") + celula(linha, 4) +
                           QStringLiteral("\" deve ser um número inteiro");
        if (!valor)
            motivos << QStringLiteral("valor \"") + celula(linha, 5) + QStringLiteral("\" não é um número");
        else if (*valor <= Currency())
            motivos << QStringLiteral("valor deve ser maior que zero");
        if (motivos.isEmpty()) {
            const int tipoGravado = TipoRdeDoCodigo(codigo, tipo);
            const QString k = chave(matFun, codigo, tipoGravado);
            if (existentes.contains(k))
                motivos << QStringLiteral("Código - ") + codigo + QStringLiteral(" Já lançado para ") +
                               (nome.isEmpty() ? QString::number(matFun) : nome);
            else if (daPlanilha.contains(k))
                motivos << QStringLiteral("repete a linha ") + QString::number(daPlanilha.value(k));
            else
                daPlanilha.insert(k, i);
        }
        if (!motivos.isEmpty()) {
            r.recusadas.push_back({i, motivos.join(QStringLiteral("; "))});
            continue;
        }
        itens.push_back({matFun, codigo, tipo, *quant, *valor, QString()});
    }
    if (!r.recusadas.empty())
        return r;
    // Each employee's items one after the other, so that his header's totals are
    // recomputed once for them (the rows written are the same in any order).
    std::stable_sort(itens.begin(), itens.end(),
                     [](const ItemManual &a, const ItemManual &b) { return a.matFun < b.matFun; });
    emTransacao(c, [&] {
        db::AdiaEscritas adia(c, totaisDoCabecalhoPorLote());
        for (const ItemManual &item : itens)
            GravaItemManual(c, empresa, mesAno, item);
        // sent here, so that a refusal of the database comes from this call in a caller's transaction too
        db::enviaEscritasRetidas(c);
        return 0;
    });
    r.gravados = int(itens.size());
    return r;
}

ResultadoImportacao ImportaItensPlanilha(db::Connection &c, int empresa, const QString &mesAno,
                                         const QString &arquivo)
{
    const office::ReadResult lido = office::readFirstSheet(arquivo);
    if (!lido.ok) {
        ResultadoImportacao r;
        r.erroArquivo = lido.error;
        return r;
    }
    return ImportaItensGrade(c, empresa, mesAno, office::toImportGrid(lido.sheet));
}

QString RecusaRemocaoDoMes(db::Connection &c, int empresa, const QString &mesAno, int matFun)
{
    const auto h = c.execute(QStringLiteral("SELECT STATUS FROM FOLGERAL WHERE MESANO = ? AND EMPRESA = ? AND MATFUN = ?"),
                             {mesAno, empresa, matFun});
    for (const auto &l : h.rows) {
        if (l[0].toInt() == 9)
            return QStringLiteral("Guias, Pagamento, ou informações sociais já foram efetuado<s>...");
    }
    for (const auto &l : h.rows) {
        if (l[0].toInt() == 2)
            return QStringLiteral("Registro liberado recalcule antes de excluir");
    }
    return QString();
}

bool RemoveFuncionarioDoMes(db::Connection &c, int empresa, const QString &mesAno, int matFun)
{
    return emTransacao(c, [&] {
        if (!RecusaRemocaoDoMes(c, empresa, mesAno, matFun).isEmpty())
            return false;
        c.execute(QStringLiteral("DELETE FROM RDEMES WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ?"),
                  {matFun, empresa, mesAno});
        c.execute(QStringLiteral("DELETE FROM FOLMES WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ?"),
                  {matFun, empresa, mesAno});
        return true;
    });
}

QString RecusaInclusaoNoMes(db::Connection &c, int empresa, const QString &mesAno, int matFun)
{
    const auto f = c.execute(QStringLiteral("SELECT COUNT(*) FROM FOLMES WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ?"),
                             {matFun, empresa, mesAno});
    if (!f.rows.empty() && f.rows[0][0].toInt() > 0)
        return QStringLiteral("Funcionário já consta nesta folha");
    const auto g = c.execute(QStringLiteral("SELECT COUNT(*) FROM FOLGERAL WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ?"),
                             {matFun, empresa, mesAno});
    if (!g.rows.empty() && g.rows[0][0].toInt() > 0)
        return QStringLiteral("Funcionário Já lançado e liberado na folha do mês");
    return QString();
}

bool MarcaDiferencaImportacao(db::Connection &c, int empresa, int matFun, const QString &mesAno, const QString &codigo,
                              const Currency &nossoValor)
{
    return emTransacao(c, [&] {
        // a row written before the rows carried their company counts as this company's
        const auto ja = c.execute(QStringLiteral("SELECT COUNT(*) FROM ERROS_IMPFOL WHERE MATFUN = ? AND MESANO = ? "
                                                 "AND CODRDE = ? AND (EMPRESA = ? OR EMPRESA IS NULL)"),
                                  {matFun, mesAno, codigo, empresa});
        if (ja.rows.at(0).at(0).toInt() > 0)
            return false;
        // the difference is the other system's value less ours, as the dataset's rule sets it
        c.execute(QStringLiteral("INSERT INTO ERROS_IMPFOL (EMPRESA, CODRDE, MATFUN, MESANO, NOSSO_VAL, VALOR_OUT, DIFERENCA) "
                                 "VALUES (?, ?, ?, ?, ?, 0, ?)"),
                  {empresa, codigo, matFun, mesAno, QVariant::fromValue(nossoValor), QVariant::fromValue(Currency() - nossoValor)});
        return true;
    });
}

std::vector<TotalCodigo> TotaisPorCodigo(db::Connection &c, int empresa, const QString &mesAno)
{
    std::vector<TotalCodigo> lista;
    const auto r = c.execute(
        QStringLiteral("SELECT R.CODRDE, MAX(T.DESCRICAO), MAX(T.IMPRIM), SUM(R.VALOR) FROM RDEMES R "
                       "LEFT JOIN TABREMDESC T ON T.CODIGO = R.CODRDE AND T.EMPRESA = R.EMPRESA "
                       "WHERE R.EMPRESA = ? AND R.MESANO = ? GROUP BY R.CODRDE ORDER BY R.CODRDE"),
        {empresa, mesAno});
    for (const auto &l : r.rows) {
        TotalCodigo t;
        t.codigo = l[0].toString().trimmed();
        t.descricao = l[1].toString().trimmed();
        t.imprim = l[2].toInt();
        t.valor = Currency::fromVariant(l[3]).value_or(Currency());
        lista.push_back(t);
    }
    return lista;
}

std::vector<FuncionarioCodigo> FuncionariosDoCodigo(db::Connection &c, int empresa, const QString &mesAno,
                                                    const QString &codigo)
{
    std::vector<FuncionarioCodigo> lista;
    const auto r = c.execute(
        QStringLiteral("SELECT R.MATFUN, MAX(F.NOME), SUM(R.VALOR) FROM RDEMES R "
                       "LEFT JOIN FUNCIONARIOS F ON F.CODIGO = R.MATFUN AND F.EMP = R.EMPRESA "
                       "WHERE R.EMPRESA = ? AND R.MESANO = ? AND R.CODRDE = ? "
                       "GROUP BY R.MATFUN ORDER BY 2, R.MATFUN"),
        {empresa, mesAno, codigo});
    for (const auto &l : r.rows) {
        FuncionarioCodigo f;
        f.matFun = l[0].toInt();
        f.nome = l[1].toString().trimmed();
        f.valor = Currency::fromVariant(l[2]).value_or(Currency());
        lista.push_back(f);
    }
    return lista;
}

} // namespace zuzaz
