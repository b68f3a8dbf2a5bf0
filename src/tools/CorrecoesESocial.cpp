#include "CorrecoesESocial.h"
#include "platform/system/ListaRecusas.h"

#include "platform/currency/Currency.h"
#include "platform/db/FbConnection.h"

#include <QCryptographicHash>
#include <QDateTime>

namespace zuzaz {

namespace {
QString S(const char *t) { return QString::fromUtf8(t); }

long conta(db::Connection &con, const QString &sql, const std::vector<QVariant> &p)
{
    const db::QueryResult r = con.execute(sql, p);
    return r.rows.empty() ? 0 : long(r.rows[0][0].toLongLong());
}

void pergunta(const PerguntaPasse &p, const QString &texto)
{
    if (p && !p(texto))
        throw RecusaLancamento(TextoPasseCancelado());
}

QString linhas(long n) { return n == 1 ? S("1 linha") : S("%1 linhas").arg(n); }

QString mesLegivel(const QString &mesAno) { return mesAno.left(2) + QLatin1Char('/') + mesAno.mid(2); }

void exigeMes(const QString &mesAno)
{
    bool ok = false;
    const int mes = mesAno.left(2).toInt(&ok);
    if (mesAno.size() != 6 || !ok || mes < 1 || mes > 14 || mesAno.mid(2).toInt() < 1900)
        throw RecusaLancamento(S("Informe o mês no campo do mês como MMAAAA (por exemplo 122026); nada foi gravado."));
}

// What a pass that found nothing to change tells the clerk.
QString nadaAFazer(int empresa, const QString &tabelas)
{
    return S("Na empresa %1 nenhuma linha de %2 precisa mudar: nada a fazer.").arg(empresa).arg(tabelas);
}

// One UPDATE over the rows the condition selects, after the count and the question.
ResultadoLancamento atualiza(db::Connection &con, const QString &tabela, const QString &set, const QString &onde,
                             const std::vector<QVariant> &paramsSet, const std::vector<QVariant> &paramsOnde,
                             const QString &perguntaTexto, const PerguntaPasse &p, int empresa)
{
    ResultadoLancamento res;
    const long n = conta(con, S("SELECT COUNT(*) FROM %1 WHERE %2").arg(tabela, onde), paramsOnde);
    if (n == 0) {
        res.nadaAFazer = nadaAFazer(empresa, tabela);
        return res;
    }
    pergunta(p, perguntaTexto.arg(linhas(n)));
    std::vector<QVariant> todos = paramsSet;
    todos.insert(todos.end(), paramsOnde.begin(), paramsOnde.end());
    const db::QueryResult r = con.execute(S("UPDATE %1 SET %2 WHERE %3").arg(tabela, set, onde), todos);
    if (r.rowsAffected > 0)
        res.alteradas[tabela] += long(r.rowsAffected);
    return res;
}

// A worksheet's first row whose column A is not a number is its heading.
QList<QStringList> semTitulo(const QList<QStringList> &linhas)
{
    if (linhas.isEmpty())
        return linhas;
    bool numero = false;
    linhas.first().value(0).trimmed().toInt(&numero);
    return numero ? linhas : linhas.mid(1);
}
} // namespace

ResultadoLancamento SetorNasVerbasRescisao(db::Connection &con, int empresa, const PerguntaPasse &p)
{
    db::TransactionScope tr(con);
    ExigeEmpresa(con, empresa);
    const QString primeiro = S("(SELECT FIRST 1 G.CODSET FROM FOLGERAL G WHERE G.MATFUN = RDERES.CODIGO AND "
                               "G.EMPRESA = RDERES.EMPRESA AND TRIM(COALESCE(G.CODSET, '')) <> '' ORDER BY "
                               "SUBSTRING(G.MESANO FROM 3 FOR 4), SUBSTRING(G.MESANO FROM 1 FOR 2))");
    const QString cadastro = S("(SELECT F.SETOR FROM FUNCIONARIOS F WHERE F.CODIGO = RDERES.CODIGO AND F.EMP = RDERES.EMPRESA)");
    ResultadoLancamento res = atualiza(
        con, S("RDERES"), S("CODSET = COALESCE(%1, %2)").arg(primeiro, cadastro),
        S("EMPRESA = ? AND COALESCE(%1, %2) IS NOT NULL AND COALESCE(CODSET, '') <> COALESCE(%1, %2)").arg(primeiro, cadastro),
        {}, {empresa},
        S("Por Setor em RDERES: %1 das verbas de rescisão (RDERES) da empresa %2 recebem o setor do primeiro mês do "
          "funcionário na folha (ou o do cadastro). Confirma?").replace(S("%2"), QString::number(empresa)),
        p, empresa);
    tr.commit();
    return res;
}

ResultadoLancamento SetorDoCadastroNaFolha(db::Connection &con, int empresa, const PerguntaPasse &p)
{
    db::TransactionScope tr(con);
    ExigeEmpresa(con, empresa);
    ResultadoLancamento res;
    const QString setor = S("(SELECT F.SETOR FROM FUNCIONARIOS F WHERE F.CODIGO = %1.MATFUN AND F.EMP = %1.EMPRESA)");
    long total = 0;
    for (const char *tabela : {"FOLGERAL", "FOLMES"}) {
        const QString t = S(tabela);
        total += conta(con, S("SELECT COUNT(*) FROM %1 WHERE EMPRESA = ? AND COALESCE(CODSET, '') <> COALESCE(%2, '') "
                              "AND %2 IS NOT NULL").arg(t, setor.arg(t)),
                       {empresa});
    }
    if (total == 0) {
        res.nadaAFazer = nadaAFazer(empresa, S("FOLGERAL, FOLMES"));
        return res;
    }
    pergunta(p, S("Setor: %1 da folha (FOLGERAL, todos os meses, e FOLMES) da empresa %2 recebem o setor do cadastro "
                  "do funcionário. Confirma?")
                    .arg(linhas(total))
                    .arg(empresa));
    for (const char *tabela : {"FOLGERAL", "FOLMES"}) {
        const QString t = S(tabela);
        const db::QueryResult r = con.execute(
            S("UPDATE %1 SET CODSET = %2 WHERE EMPRESA = ? AND COALESCE(CODSET, '') <> COALESCE(%2, '') AND %2 IS NOT NULL")
                .arg(t, setor.arg(t)),
            {empresa});
        if (r.rowsAffected > 0)
            res.alteradas[t] += long(r.rowsAffected);
    }
    tr.commit();
    return res;
}

ResultadoLancamento CeiDosFuncionarios(db::Connection &con, int empresa, const QString &mesAno, const PerguntaPasse &p)
{
    exigeMes(mesAno);
    db::TransactionScope tr(con);
    ExigeEmpresa(con, empresa);
    const QString cei = S("COALESCE((SELECT FIRST 1 C.CODIGO FROM SEFIP_CADCEI C WHERE C.EMPRESA = ? AND C.CODIGO > 0 "
                          "AND C.SETOR = %1 ORDER BY C.CODIGO), 0)");
    const QString ceiFunc = cei.arg(S("FUNCIONARIOS.SETOR"));
    const QString ceiFolha = cei.arg(S("FOLGERAL.CODSET"));
    const long nFunc = conta(con, S("SELECT COUNT(*) FROM FUNCIONARIOS WHERE EMP = ? AND COALESCE(CODCEI, -1) <> ") + ceiFunc,
                             {empresa, empresa});
    const long nFolha = conta(con, S("SELECT COUNT(*) FROM FOLGERAL WHERE EMPRESA = ? AND MESANO = ? AND "
                                     "COALESCE(COD_CEI, -1) <> ") + ceiFolha,
                              {empresa, mesAno, empresa});
    ResultadoLancamento res;
    if (nFunc + nFolha == 0) {
        res.nadaAFazer = nadaAFazer(empresa, S("FUNCIONARIOS, FOLGERAL"));
        return res;
    }
    pergunta(p, S("Atz CEI Funcionarios: o estabelecimento de %1 do cadastro (FUNCIONARIOS) e de %2 da folha de %3 "
                  "(FOLGERAL) da empresa %4 passa a ser o do setor (SEFIP_CADCEI; 0 sem estabelecimento). Confirma?")
                    .arg(linhas(nFunc), linhas(nFolha), mesLegivel(mesAno))
                    .arg(empresa));
    const db::QueryResult f = con.execute(
        S("UPDATE FUNCIONARIOS SET CODCEI = %1 WHERE EMP = ? AND COALESCE(CODCEI, -1) <> %1").arg(ceiFunc),
        {empresa, empresa, empresa});
    if (f.rowsAffected > 0)
        res.alteradas[S("FUNCIONARIOS")] += long(f.rowsAffected);
    const db::QueryResult g = con.execute(
        S("UPDATE FOLGERAL SET COD_CEI = %1 WHERE EMPRESA = ? AND MESANO = ? AND COALESCE(COD_CEI, -1) <> %1").arg(ceiFolha),
        {empresa, empresa, mesAno, empresa});
    if (g.rowsAffected > 0)
        res.alteradas[S("FOLGERAL")] += long(g.rowsAffected);
    tr.commit();
    return res;
}

namespace {
ResultadoLancamento feriasNaFolha(db::Connection &con, int empresa, const QString &condicaoMes,
                                  const std::vector<QVariant> &paramsMes, const QString &periodo, const PerguntaPasse &p)
{
    db::TransactionScope tr(con);
    ExigeEmpresa(con, empresa);
    std::vector<QVariant> params{empresa};
    params.insert(params.end(), paramsMes.begin(), paramsMes.end());
    ResultadoLancamento res = atualiza(
        con, S("FOLGERAL"), S("CODAFT = 21"),
        S("EMPRESA = ? AND %1 AND COALESCE(CODAFT, 0) <> 21 AND EXISTS (SELECT 1 FROM RECFER R WHERE R.MATFUN = "
          "FOLGERAL.MATFUN AND R.EMPRESA = FOLGERAL.EMPRESA AND R.MESPER1 = FOLGERAL.MESANO)")
            .arg(condicaoMes),
        {}, params,
        S("Férias na folha: %1 do histórico (FOLGERAL) da empresa %2 em %3, meses em que o funcionário recebe férias, "
          "passam à ocorrência 21. Confirma?")
            .replace(S("%2"), QString::number(empresa))
            .replace(S("%3"), periodo),
        p, empresa);
    tr.commit();
    return res;
}
} // namespace

ResultadoLancamento FeriasNaFolhaDoAno(db::Connection &con, int empresa, int ano, const PerguntaPasse &p)
{
    if (ano < 1900 || ano > 2100)
        throw RecusaLancamento(S("Informe o ano; nada foi gravado."));
    return feriasNaFolha(con, empresa, S("SUBSTRING(MESANO FROM 3 FOR 4) = ?"), {QString::number(ano)},
                         QString::number(ano), p);
}

ResultadoLancamento FeriasNaFolhaDoMes(db::Connection &con, int empresa, const QString &mesAno, const PerguntaPasse &p)
{
    exigeMes(mesAno);
    return feriasNaFolha(con, empresa, S("MESANO = ?"), {mesAno}, mesLegivel(mesAno), p);
}

ResultadoLancamento IncidenciaInssDoAno(db::Connection &con, int empresa, int ano, const PerguntaPasse &p)
{
    if (ano < 1900 || ano > 2100)
        throw RecusaLancamento(S("Informe o ano; nada foi gravado."));
    db::TransactionScope tr(con);
    ExigeEmpresa(con, empresa);
    const QString flag = S("(SELECT T.INSS FROM TABREMDESC T WHERE T.CODIGO = RDEGERAL.CODRDE AND T.EMPRESA = RDEGERAL.EMPRESA)");
    ResultadoLancamento res = atualiza(
        con, S("RDEGERAL"), S("INCINSS = ") + flag,
        S("EMPRESA = ? AND SUBSTRING(MESANO FROM 3 FOR 4) = ? AND %1 IS NOT NULL AND COALESCE(INCINSS, '') <> %1").arg(flag),
        {}, {empresa, QString::number(ano)},
        S("Atz. IncINSS RDE: %1 do histórico (RDEGERAL) da empresa %2 em %3 recebem a incidência de INSS da tabela de "
          "verbas. Confirma?")
            .replace(S("%2"), QString::number(empresa))
            .replace(S("%3"), QString::number(ano)),
        p, empresa);
    tr.commit();
    return res;
}

ResultadoLancamento RemessasDaPlanilha(db::Connection &con, int empresa, const QString &mesAno,
                                       const QList<QStringList> &planilha, const PerguntaPasse &p)
{
    exigeMes(mesAno);
    db::TransactionScope tr(con);
    ExigeEmpresa(con, empresa);
    QStringList recusas;
    std::vector<std::pair<int, QString>> remessas;
    const QList<QStringList> linhasDados = semTitulo(planilha);
    const int primeira = linhasDados.size() == planilha.size() ? 1 : 2;
    for (int i = 0; i < linhasDados.size(); ++i) {
        const QStringList &l = linhasDados[i];
        const int n = primeira + i;
        bool ok = false;
        const int matFun = l.value(0).trimmed().toInt(&ok);
        const QString remessa = l.value(1).trimmed();
        if (!ok) {
            recusas << S("linha %1: funcionário \"%2\" não é um número").arg(n).arg(l.value(0));
            continue;
        }
        if (remessa.size() > 15) {
            recusas << S("linha %1: remessa \"%2\" tem mais de 15 caracteres").arg(n).arg(remessa);
            continue;
        }
        const db::QueryResult atual = con.execute(S("SELECT REMERSSA FROM FOLGERAL WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ?"),
                                                  {matFun, empresa, mesAno});
        if (atual.rows.empty()) {
            recusas << S("linha %1: o funcionário %2 não tem folha em %3").arg(n).arg(matFun).arg(mesLegivel(mesAno));
            continue;
        }
        // A header that already holds this number is left as it is: a second run changes nothing.
        if (atual.rows[0][0].isNull() || atual.rows[0][0].toString().trimmed() != remessa)
            remessas.emplace_back(matFun, remessa);
    }
    if (!recusas.isEmpty())
        throw RecusaLancamento(mensagemRecusas(S("A planilha tem linhas recusadas; nada foi gravado."), recusas, S("correcoes-esocial")));
    ResultadoLancamento res;
    if (remessas.empty()) {
        res.nadaAFazer = S("A folha de %1 (FOLGERAL) da empresa %2 já tem os números de remessa da planilha: nada a fazer.")
                             .arg(mesLegivel(mesAno))
                             .arg(empresa);
        return res;
    }
    pergunta(p, S("Remessas: %1 da folha de %2 (FOLGERAL) da empresa %3 recebem o número de remessa da planilha. Confirma?")
                    .arg(linhas(long(remessas.size())), mesLegivel(mesAno))
                    .arg(empresa));
    for (const auto &[matFun, remessa] : remessas) {
        const db::QueryResult r = con.execute(
            S("UPDATE FOLGERAL SET REMERSSA = ? WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ?"),
            {remessa, matFun, empresa, mesAno});
        if (r.rowsAffected > 0)
            res.alteradas[S("FOLGERAL")] += long(r.rowsAffected);
    }
    tr.commit();
    return res;
}

ResultadoLancamento ItensDaPlanilha(db::Connection &con, int empresa, const QList<QStringList> &planilha,
                                    const PerguntaPasse &p)
{
    db::TransactionScope tr(con);
    ExigeEmpresa(con, empresa);
    struct Item {
        int matFun;
        QString codigo;
        QString mesAno;
        Currency valor;
    };
    QStringList recusas;
    std::vector<Item> itens;
    const QList<QStringList> linhasDados = semTitulo(planilha);
    const int primeira = linhasDados.size() == planilha.size() ? 1 : 2;
    for (int i = 0; i < linhasDados.size(); ++i) {
        const QStringList &l = linhasDados[i];
        const int n = primeira + i;
        bool ok = false;
        const int matFun = l.value(0).trimmed().left(5).toInt(&ok);
        const QString codigo = l.value(1).trimmed().left(3);
        const QString anoMes = l.value(2).trimmed();
        const QString mesAno = anoMes.mid(4, 2) + anoMes.left(4);
        const std::optional<Currency> valor = Currency::parseBrazilian(l.value(4).trimmed());
        QStringList motivos;
        if (!ok)
            motivos << S("funcionário \"%1\" não é um número").arg(l.value(0));
        if (anoMes.size() != 6 || mesAno.left(2).toInt() < 1 || mesAno.left(2).toInt() > 14)
            motivos << S("mês \"%1\" não é AAAAMM").arg(anoMes);
        if (!valor)
            motivos << S("valor \"%1\" inválido").arg(l.value(4));
        if (motivos.isEmpty()) {
            if (conta(con, S("SELECT COUNT(*) FROM TABREMDESC WHERE CODIGO = ? AND EMPRESA = ?"), {codigo, empresa}) == 0)
                motivos << S("verba %1 não existe na tabela da empresa").arg(codigo);
            if (conta(con, S("SELECT COUNT(*) FROM FOLGERAL WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ?"),
                      {matFun, empresa, mesAno}) == 0)
                motivos << S("o funcionário %1 não tem folha em %2").arg(matFun).arg(mesLegivel(mesAno));
        }
        if (!motivos.isEmpty()) {
            recusas << S("linha %1: ").arg(n) + motivos.join(S("; "));
            continue;
        }
        itens.push_back({matFun, codigo, mesAno, *valor});
    }
    if (!recusas.isEmpty())
        throw RecusaLancamento(mensagemRecusas(S("A planilha tem linhas recusadas; nada foi gravado."), recusas, S("correcoes-esocial")));
    ResultadoLancamento res;
    if (itens.empty()) {
        res.nadaAFazer = S("A planilha não tem verbas para o histórico (RDEGERAL) da empresa %1: nada a fazer.").arg(empresa);
        return res;
    }
    // The worksheet known by its items: the same one run again adds nothing twice.
    QStringList chaves;
    for (const Item &it : itens)
        chaves << S("%1;%2;%3;%4").arg(it.matFun).arg(it.mesAno, it.codigo, it.valor.toSqlText());
    chaves.sort();
    const QString assinatura = QString::fromLatin1(
        QCryptographicHash::hash(chaves.join(QLatin1Char('\n')).toUtf8(), QCryptographicHash::Sha256).toHex());
    const db::QueryResult ja = con.execute(S("SELECT DATA FROM PLANILHAS_LANCADAS WHERE EMPRESA = ? AND ASSINATURA = ?"),
                                           {empresa, assinatura});
    if (!ja.rows.empty()) {
        res.nadaAFazer = S("Esta planilha (%1) já foi lançada no histórico da empresa %2 em %3: nada a fazer.")
                             .arg(linhas(long(itens.size())))
                             .arg(empresa)
                             .arg(ja.rows[0][0].toDateTime().toString(S("dd/MM/yyyy hh:mm")));
        return res;
    }
    pergunta(p, S("Verbas da planilha: %1 entram no histórico (RDEGERAL) da empresa %2; uma verba já lançada no mês "
                  "tem o valor somado. Confirma?")
                    .arg(linhas(long(itens.size())))
                    .arg(empresa));
    for (const Item &it : itens) {
        const db::QueryResult r = con.execute(
            S("UPDATE RDEGERAL SET VALOR = COALESCE(VALOR, 0) + ?, TIPO = 0 WHERE MATFUN = ? AND EMPRESA = ? AND "
              "MESANO = ? AND CODRDE = ? AND TIPORDE = 0"),
            {QVariant::fromValue(it.valor), it.matFun, empresa, it.mesAno, it.codigo});
        if (r.rowsAffected > 0) {
            res.alteradas[S("RDEGERAL")] += long(r.rowsAffected);
            continue;
        }
        con.execute(S("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR) "
                      "VALUES (?, ?, ?, ?, 0, 0, ?)"),
                    {it.matFun, empresa, it.mesAno, it.codigo, QVariant::fromValue(it.valor)});
        res.incluidas[S("RDEGERAL")] += 1;
    }
    con.execute(S("INSERT INTO PLANILHAS_LANCADAS (EMPRESA, ASSINATURA, DATA, ITENS) VALUES (?, ?, CURRENT_TIMESTAMP, ?)"),
                {empresa, assinatura, int(itens.size())});
    tr.commit();
    return res;
}

} // namespace zuzaz
