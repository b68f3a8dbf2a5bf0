#include "ConferenciaCalculo.h"

#include "platform/db/FbConnection.h"

#include <QSet>
#include <algorithm>
#include <map>
#include <tuple>

namespace zuzaz {

namespace {

Currency moeda(const QVariant &v)
{
    return Currency::fromVariant(v).value_or(Currency());
}

QString texto(const QVariant &v)
{
    return v.toString().trimmed();
}

QString zeros(int n, int largura)
{
    return QStringLiteral("%1").arg(n, largura, 10, QLatin1Char('0'));
}

// The calculation screen's list: the month's headers of the company in the marked sectors
// and contract types (F: FOLMES, S: SETORES).
const char *const ListaDoMes =
    "FROM FOLMES F "
    "JOIN SETORES S ON S.CODIGO = F.CODSET AND S.EMPRESA = F.EMPRESA "
    "JOIN TIPOCONTRATO T ON T.CODIGO = F.CODCON AND T.EMPRESA = F.EMPRESA "
    "WHERE F.MESANO = ? AND F.EMPRESA = ? AND S.IMPRIM = 0 AND T.IMPRIM = 0 ";

QString sql(const char *inicio, const char *fim = "")
{
    return QString::fromLatin1(inicio) + QString::fromLatin1(ListaDoMes) + QString::fromLatin1(fim);
}

} // namespace

QString MensagemTodosLiberados()
{
    return QString::fromUtf8("Todos os calculos já foram liberados utilize a opção de relátorios para imprimir");
}

QString MensagemApenasUmSetor()
{
    return QString::fromUtf8("Função não disponivel para apenas um setor selecionado");
}

TotaisPrevia TotaisDaPrevia(db::Connection &c, int empresa, const QString &mesAno)
{
    const auto r = c.execute(sql("SELECT COUNT(*), SUM(F.BRUTO), SUM(F.DESCTO), SUM(F.LIQUIDO), SUM(F.BASINSS), "
                                 "SUM(F.BASIRRF), SUM(F.BASFGTS), SUM(F.BASEMP - F.BASINSS), SUM(F.BASEMP) ",
                                 "AND F.STATUS IN (0, 1)"),
                             {mesAno, empresa});
    TotaisPrevia t;
    if (r.rows.empty())
        return t;
    const auto &l = r.rows[0];
    t.quantidade = l[0].toInt();
    t.bruto = moeda(l[1]);
    t.descontos = moeda(l[2]);
    t.liquido = moeda(l[3]);
    t.baseInss = moeda(l[4]);
    t.baseIrrf = moeda(l[5]);
    t.baseFgts = moeda(l[6]);
    t.excessoInss = moeda(l[7]);
    t.baseEmpresa = moeda(l[8]);
    return t;
}

std::vector<ResumoCodigoPrevia> ResumoPorCodigoPrevia(db::Connection &c, int empresa, const QString &mesAno)
{
    const auto r = c.execute(
        QStringLiteral("SELECT R.CODRDE, MAX(D.DESCRICAO), SUM(R.VALREM), SUM(R.VALDES) FROM RDEMES R "
                       "JOIN FOLMES F ON F.MATFUN = R.MATFUN AND F.EMPRESA = R.EMPRESA AND F.MESANO = R.MESANO "
                       "JOIN SETORES S ON S.CODIGO = F.CODSET AND S.EMPRESA = F.EMPRESA "
                       "JOIN TIPOCONTRATO T ON T.CODIGO = F.CODCON AND T.EMPRESA = F.EMPRESA "
                       "LEFT JOIN TABREMDESC D ON D.CODIGO = R.CODRDE AND D.EMPRESA = R.EMPRESA "
                       "WHERE R.MESANO = ? AND R.EMPRESA = ? AND R.TIPORDE <> 9 AND S.IMPRIM = 0 "
                       "AND T.IMPRIM = 0 AND F.STATUS IN (0, 1) GROUP BY R.CODRDE ORDER BY R.CODRDE"),
        {mesAno, empresa});
    std::vector<ResumoCodigoPrevia> lista;
    lista.reserve(r.rows.size());
    for (const auto &l : r.rows)
        lista.push_back({texto(l[0]), texto(l[1]), moeda(l[2]), moeda(l[3])});
    return lista;
}

void SomaItemConferencia(LinhaConferencia &linha, const QString &codigo, const Currency &valor)
{
    if (codigo == QLatin1String("101"))
        linha.salario = valor;
    else if (codigo == QLatin1String("120"))
        linha.salarioFamilia = valor;
    else if (codigo < QLatin1String("501"))
        linha.outrosPagamentos += valor;
    else if (codigo == QLatin1String("501"))
        linha.inss = valor;
    else if (codigo == QLatin1String("502"))
        linha.irrf = valor;
    else
        linha.outrosDescontos += valor;
}

std::vector<LinhaConferencia> PlanilhaConferencia(db::Connection &c, int empresa, const QString &mesAno)
{
    const auto cab = c.execute(sql("SELECT F.MATFUN, F.NOMEFUN, S.LOTE, F.DIASTRAB, F.SALMES, F.BRUTO, F.DESCTO, "
                                   "F.LIQUIDO ",
                                   "ORDER BY S.LOTE, F.NOMEFUN, F.MATFUN"),
                               {mesAno, empresa});
    // the items of the month, one read, summed per employee and code (a code may come
    // as a calculated and a typed item)
    const auto itens = c.execute(
        QStringLiteral("SELECT R.MATFUN, R.CODRDE, SUM(R.VALREM + R.VALDES) FROM RDEMES R "
                       "WHERE R.MESANO = ? AND R.EMPRESA = ? AND R.TIPORDE <> 9 GROUP BY R.MATFUN, R.CODRDE"),
        {mesAno, empresa});
    QHash<qint64, std::vector<std::pair<QString, Currency>>> porFuncionario;
    for (const auto &l : itens.rows)
        porFuncionario[l[0].toLongLong()].push_back({texto(l[1]), moeda(l[2])});

    std::vector<LinhaConferencia> linhas;
    linhas.reserve(cab.rows.size());
    for (const auto &l : cab.rows) {
        LinhaConferencia p;
        p.matFun = l[0].toLongLong();
        p.nome = texto(l[1]);
        p.lote = l[2].toInt();
        p.dias = moeda(l[3]);
        p.salMes = moeda(l[4]);
        p.bruto = moeda(l[5]);
        p.descontos = moeda(l[6]);
        p.liquido = moeda(l[7]);
        for (const auto &[codigo, valor] : porFuncionario.value(p.matFun))
            SomaItemConferencia(p, codigo, valor);
        linhas.push_back(p);
    }
    return linhas;
}

std::vector<LinhaSintetica> FolhaSinteticaPrevia(db::Connection &c, int empresa, const QString &mesAno,
                                                 int tabelaSalarios)
{
    // the salary table is the first parameter: it sits in a join before the list's own
    const QString consulta = QStringLiteral(
        "SELECT F.MATFUN, F.NOMEFUN, F.CODSET, S.NOMESETOR, F.FUNCAO, C.NOMECARGO, E.ADMISSAO, E.SALARIO, "
        "E.FIXOS, E.SALTOTAL, F.BRUTO, F.DESCTO, F.LIQUIDO "
        "FROM FOLMES F "
        "JOIN SETORES S ON S.CODIGO = F.CODSET AND S.EMPRESA = F.EMPRESA "
        "JOIN TIPOCONTRATO T ON T.CODIGO = F.CODCON AND T.EMPRESA = F.EMPRESA "
        "LEFT JOIN FUNCIONARIOS E ON E.CODIGO = F.MATFUN AND E.EMP = F.EMPRESA "
        "LEFT JOIN CARGOSSALARIOS C ON C.CODIGO = F.FUNCAO AND C.EMPRESA = F.EMPRESA AND C.TABELA = ? "
        "WHERE F.MESANO = ? AND F.EMPRESA = ? AND S.IMPRIM = 0 AND T.IMPRIM = 0 AND F.STATUS IN (0, 1) "
        "ORDER BY F.CODSET, F.NOMEFUN, F.MATFUN");
    const auto r = c.execute(consulta, {tabelaSalarios, mesAno, empresa});
    std::vector<LinhaSintetica> linhas;
    linhas.reserve(r.rows.size());
    for (const auto &l : r.rows) {
        LinhaSintetica s;
        s.matFun = l[0].toLongLong();
        s.nome = texto(l[1]);
        s.codSet = texto(l[2]);
        s.nomeSetor = texto(l[3]);
        s.funcao = texto(l[4]);
        s.nomeCargo = texto(l[5]);
        s.admissao = l[6].toDate();
        s.salarioBase = moeda(l[7]);
        s.fixos = moeda(l[8]);
        s.total = moeda(l[9]);
        s.bruto = moeda(l[10]);
        s.descontos = moeda(l[11]);
        s.liquido = moeda(l[12]);
        linhas.push_back(s);
    }
    return linhas;
}

QString CabecalhoLote(int lote, const QHash<int, QString> &descricoes)
{
    const auto i = descricoes.find(lote);
    const QString descricao = i == descricoes.end() || i->isEmpty() ? QString::fromUtf8("Lote Não Cadastrado") : *i;
    return zeros(lote, 3) + QStringLiteral(" - ") + descricao;
}

QHash<int, QString> DescricoesLotes(db::Connection &c)
{
    QHash<int, QString> d;
    for (const auto &l : c.execute(QStringLiteral("SELECT LOTE, DESCRICAO FROM LOTES")).rows)
        d.insert(l[0].toInt(), texto(l[1]));
    return d;
}

QString MesAnteriorDe(const QString &mesAno)
{
    int mes = mesAno.left(2).toInt();
    int ano = mesAno.mid(2, 4).toInt();
    if (--mes < 1) {
        mes = 12;
        --ano;
    }
    return MesAnoDe(mes, ano);
}

QString MesAnoDe(int mes, int ano)
{
    return zeros(mes, 2) + zeros(ano, 4);
}

QStringList MovimentacaoMes::linhasResumo() const
{
    auto mmaaaa = [](const QString &m) { return m.left(2) + QLatin1Char('/') + m.mid(2, 4); };
    return {zeros(anteriores, 4) + QString::fromUtf8(" Funcionários Na folha do mês..: ") + mmaaaa(mesAnterior),
            zeros(atuais, 4) + QString::fromUtf8(" Funcionários Na folha do mês..: ") + mmaaaa(mesAno),
            QString::fromUtf8("Funcionários Inclusos...........: ") + zeros(inclusos, 4),
            QString::fromUtf8("Funcionários Retirados..........: ") + zeros(retirados, 4)};
}

QString MovimentacaoMes::titulo() const
{
    return QString::fromUtf8("Relatório Comparativo Folhas - ") + mesAnterior.left(2) + QLatin1Char('/') +
           mesAnterior.mid(2, 4) + QStringLiteral(" - ") + mesAno.left(2) + QLatin1Char('/') + mesAno.mid(2, 4);
}

MovimentacaoMes ComparaMesAnterior(db::Connection &c, int empresa, const QString &mesAno, int tabelaSalarios)
{
    MovimentacaoMes m;
    m.mesAno = mesAno;
    m.mesAnterior = MesAnteriorDe(mesAno);
    // the registry columns both sides print
    const char *const registro =
        "E.ADMISSAO, E.DESLIG, E.CODAFT, O.DESCRICAO, C.NOMECARGO, S.NOMESETOR, E.NOME ";
    const char *const juncoes =
        "LEFT JOIN FUNCIONARIOS E ON E.CODIGO = F.MATFUN AND E.EMP = F.EMPRESA "
        "LEFT JOIN TABOCO O ON O.CODIGO = E.CODAFT "
        "LEFT JOIN CARGOSSALARIOS C ON C.CODIGO = F.FUNCAO AND C.EMPRESA = F.EMPRESA AND C.TABELA = ? ";
    const auto atuais = c.execute(
        QStringLiteral("SELECT F.MATFUN, F.NOMEFUN, F.CODSET, F.FUNCAO, ") + QString::fromLatin1(registro) +
            QStringLiteral("FROM FOLMES F "
                           "JOIN SETORES S ON S.CODIGO = F.CODSET AND S.EMPRESA = F.EMPRESA "
                           "JOIN TIPOCONTRATO T ON T.CODIGO = F.CODCON AND T.EMPRESA = F.EMPRESA ") +
            QString::fromLatin1(juncoes) +
            QStringLiteral("WHERE F.MESANO = ? AND F.EMPRESA = ? AND S.IMPRIM = 0 AND T.IMPRIM = 0"),
        {tabelaSalarios, mesAno, empresa});
    const auto anteriores = c.execute(
        QStringLiteral("SELECT F.MATFUN, F.NOMEFUN, F.CODSET, F.FUNCAO, ") + QString::fromLatin1(registro) +
            QStringLiteral("FROM FOLGERAL F JOIN SETORES S ON S.CODIGO = F.CODSET AND S.EMPRESA = F.EMPRESA ") +
            QString::fromLatin1(juncoes) + QStringLiteral("WHERE F.MESANO = ? AND F.EMPRESA = ? AND S.IMPRIM = 0"),
        {tabelaSalarios, m.mesAnterior, empresa});

    QSet<qint64> noAtual, noAnterior;
    for (const auto &l : atuais.rows)
        noAtual.insert(l[0].toLongLong());
    for (const auto &l : anteriores.rows)
        noAnterior.insert(l[0].toLongLong());
    m.atuais = int(atuais.rows.size());
    m.anteriores = int(anteriores.rows.size());

    const int mes = mesAno.left(2).toInt(), ano = mesAno.mid(2, 4).toInt();
    auto doMes = [&](const QDate &d) { return d.isValid() && d.month() == mes && d.year() == ano; };
    auto linha = [&](const db::Row &l, bool atual) {
        MovimentoFolha f;
        f.matFun = l[0].toLongLong();
        const QString nomeRegistro = texto(l[10]);
        f.nome = atual || nomeRegistro.isEmpty() ? texto(l[1]) : nomeRegistro;
        f.codSet = texto(l[2]);
        f.funcao = texto(l[3]);
        f.admissao = l[4].toDate();
        f.codAft = l[6].toInt();
        f.descricaoOcorrencia = texto(l[7]);
        f.nomeFuncao = texto(l[8]);
        f.nomeSetor = texto(l[9]);
        if (atual) {
            f.tipoMovimento = doMes(f.admissao) ? QStringLiteral("ADMITIDOS")
                                                : QString::fromUtf8("CHECAR NÃO ESTAVAM NA ZUZAZ ANTERIOR");
        } else {
            f.desligamento = l[5].toDate();
            f.tipoMovimento = doMes(f.desligamento) ? QStringLiteral("DESLIGADOS")
                                                    : QString::fromUtf8("CHECAR ESTAVAM NÃO ZUZAZ ANTERIOR");
        }
        return f;
    };
    for (const auto &l : atuais.rows)
        if (!noAnterior.contains(l[0].toLongLong())) {
            m.linhas.push_back(linha(l, true));
            ++m.inclusos;
        }
    for (const auto &l : anteriores.rows)
        if (!noAtual.contains(l[0].toLongLong())) {
            m.linhas.push_back(linha(l, false));
            ++m.retirados;
        }
    std::stable_sort(m.linhas.begin(), m.linhas.end(), [](const MovimentoFolha &a, const MovimentoFolha &b) {
        return std::tie(a.tipoMovimento, a.nome) < std::tie(b.tipoMovimento, b.nome);
    });
    return m;
}

ComparacaoMeses ComparaMeses(db::Connection &c, int empresa, const QString &mesAtual, const QString &mesComparado,
                             int tabelaSalarios)
{
    ComparacaoMeses r;
    r.mesAtual = mesAtual;
    r.mesComparado = mesComparado;
    const auto atuais = c.execute(
        QStringLiteral("SELECT F.MATFUN, F.NOMEFUN, S.NOMESETOR, F.FUNCAO, F.SALMES, F.BRUTO, C.NOMECARGO, "
                       "T.DESCRICAO, E.ADMISSAO FROM FOLMES F "
                       "JOIN SETORES S ON S.CODIGO = F.CODSET AND S.EMPRESA = F.EMPRESA "
                       "JOIN TIPOCONTRATO T ON T.CODIGO = F.CODCON AND T.EMPRESA = F.EMPRESA "
                       "LEFT JOIN FUNCIONARIOS E ON E.CODIGO = F.MATFUN AND E.EMP = F.EMPRESA "
                       "LEFT JOIN CARGOSSALARIOS C ON C.CODIGO = F.FUNCAO AND C.EMPRESA = F.EMPRESA AND C.TABELA = ? "
                       "WHERE F.MESANO = ? AND F.EMPRESA = ? AND S.IMPRIM = 0 AND T.IMPRIM = 0 "
                       "ORDER BY F.NOMEFUN, F.MATFUN"),
        {tabelaSalarios, mesAtual, empresa});
    QHash<qint64, std::pair<Currency, Currency>> antes;  // employee -> (salary, gross)
    for (const auto &l : c.execute(QStringLiteral("SELECT MATFUN, SALMES, BRUTO FROM FOLGERAL "
                                                  "WHERE MESANO = ? AND EMPRESA = ?"),
                                   {mesComparado, empresa})
                             .rows)
        antes.insert(l[0].toLongLong(), {moeda(l[1]), moeda(l[2])});

    // the earnings of both months, per employee and code
    std::map<std::pair<qint64, QString>, std::pair<Currency, Currency>> porCodigo;  // (atual, anterior)
    QHash<QString, QString> descricoes;
    for (const auto &l : c.execute(QStringLiteral("SELECT R.MATFUN, R.CODRDE, SUM(R.VALREM) FROM RDEMES R "
                                                  "WHERE R.MESANO = ? AND R.EMPRESA = ? AND R.TIPORDE <> 9 "
                                                  "AND R.CODRDE < '501' GROUP BY R.MATFUN, R.CODRDE"),
                                   {mesAtual, empresa})
                             .rows)
        porCodigo[{l[0].toLongLong(), texto(l[1])}].first += moeda(l[2]);
    for (const auto &l : c.execute(QStringLiteral("SELECT R.MATFUN, R.CODRDE, SUM(R.VALREM) FROM RDEGERAL R "
                                                  "WHERE R.MESANO = ? AND R.EMPRESA = ? AND R.CODRDE < '501' "
                                                  "GROUP BY R.MATFUN, R.CODRDE"),
                                   {mesComparado, empresa})
                             .rows)
        porCodigo[{l[0].toLongLong(), texto(l[1])}].second += moeda(l[2]);
    for (const auto &l : c.execute(QStringLiteral("SELECT CODIGO, DESCRICAO FROM TABREMDESC WHERE EMPRESA = ?"),
                                   {empresa})
                             .rows)
        descricoes.insert(texto(l[0]), texto(l[1]));

    QSet<qint64> listados;
    for (const auto &l : atuais.rows) {
        ComparacaoFuncionario f;
        f.matFun = l[0].toLongLong();
        f.nome = texto(l[1]);
        f.setor = texto(l[2]);
        f.funcao = texto(l[3]);
        f.salarioAtual = moeda(l[4]);
        f.atual = moeda(l[5]);
        f.nomeCargo = texto(l[6]);
        f.contrato = texto(l[7]);
        f.admissao = l[8].toDate();
        const auto a = antes.value(f.matFun);
        f.salarioAnterior = a.first;
        f.anterior = a.second;
        f.diferenca = f.atual - f.anterior;
        r.totalAtual += f.atual;
        r.totalAnterior += f.anterior;
        r.totalDiferenca += f.diferenca;
        if (!f.diferenca.isZero())
            ++r.comDiferenca;
        listados.insert(f.matFun);
        r.funcionarios.push_back(f);
    }
    for (const auto &[chave, valores] : porCodigo) {
        if (!listados.contains(chave.first))
            continue;
        const Currency diferenca = valores.first - valores.second;
        if (diferenca.isZero())
            continue;
        r.codigos.push_back({chave.first, chave.second, descricoes.value(chave.second), valores.second, valores.first,
                             diferenca});
    }
    return r;
}

} // namespace zuzaz
