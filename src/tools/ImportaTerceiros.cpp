#include "ImportaTerceiros.h"

#include "platform/db/FbConnection.h"
#include "platform/db/PreparedStatement.h"
#include "platform/office/Dbf.h"
#include "platform/textfile/TextFile.h"
#include "platform/textfile/TextoVerificado.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStringList>

namespace zuzaz {

namespace {

QString S(const char *t) { return QString::fromUtf8(t); }

QVariant dinheiro(const Currency &c) { return QVariant::fromValue(c); }

// The IBGE number of each state (the first two digits of its cities' codes).
const QHash<QString, QString> &ufsIbge()
{
    static const QHash<QString, QString> m = {
        {S("RO"), S("11")}, {S("AC"), S("12")}, {S("AM"), S("13")}, {S("RR"), S("14")}, {S("PA"), S("15")},
        {S("AP"), S("16")}, {S("TO"), S("17")}, {S("MA"), S("21")}, {S("PI"), S("22")}, {S("CE"), S("23")},
        {S("RN"), S("24")}, {S("PB"), S("25")}, {S("PE"), S("26")}, {S("AL"), S("27")}, {S("SE"), S("28")},
        {S("BA"), S("29")}, {S("MG"), S("31")}, {S("ES"), S("32")}, {S("RJ"), S("33")}, {S("SP"), S("35")},
        {S("PR"), S("41")}, {S("SC"), S("42")}, {S("RS"), S("43")}, {S("MS"), S("50")}, {S("MT"), S("51")},
        {S("GO"), S("52")}, {S("DF"), S("53")},
    };
    return m;
}

QSet<QString> chaves(db::Connection &con, const QString &sql, const std::vector<QVariant> &p = {})
{
    QSet<QString> s;
    for (const db::Row &r : con.execute(sql, p).rows) {
        QStringList partes;
        for (const QVariant &v : r)
            partes << v.toString().trimmed();
        s.insert(partes.join(QLatin1Char('|')));
    }
    return s;
}

} // namespace

QString GravaMes(const QString &texto)
{
    static const QStringList meses = {S("JAN"), S("FEV"), S("MAR"), S("ABR"), S("MAI"), S("JUN"),
                                      S("JUL"), S("AGO"), S("SET"), S("OUT"), S("NOV"), S("DEZ")};
    const int i = meses.indexOf(columns(texto, 1, 3));
    if (i < 0)
        return QString();
    const QString mes = QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
    if (columns(texto, 5, 6) == QLatin1String("20"))
        return mes + columns(texto, 5, 8);
    return mes + S("19") + columns(texto, 5, 6);
}

ResultadoImportacao ImportaCidadesIBGE(db::Connection &con, const QString &arquivo)
{
    ResultadoImportacao r;
    // Windows-era list: Windows-1252.
    const auto lido = LeTextoVerificado(arquivo, CodigoPagina::Windows1252);
    if (!lido.ok) {
        r.erro = lido.erro;
        return r;
    }
    struct Cidade {
        QString codigo, uf, nome;
    };
    QList<Cidade> cidades;
    QHash<QString, int> vistos;
    for (int i = 0; i < lido.linhas.size(); ++i) {
        const QString &l = lido.linhas[i];
        const int n = i + 1;
        if (l.trimmed().isEmpty())
            continue;
        const QString uf = columns(l, 3, 4);
        const QString codigo = columns(l, 8, 14);
        QString nome = l.mid(17, 50);
        nome.chop(1);
        nome = nome.trimmed();
        if (!importacao::textoLimpo(l)) {
            r.recusa(QString(), n, S("caractere de controle na linha"));
            continue;
        }
        if (!ufsIbge().contains(uf)) {
            r.recusa(QString(), n, S("UF \"%1\" desconhecida").arg(uf));
            continue;
        }
        if (!importacao::digitos(codigo, 7)) {
            r.recusa(QString(), n, S("código \"%1\" não tem 7 dígitos").arg(codigo));
            continue;
        }
        if (!codigo.startsWith(ufsIbge().value(uf))) {
            r.recusa(QString(), n, S("código %1 não é de %2").arg(codigo, uf));
            continue;
        }
        if (nome.isEmpty()) {
            r.recusa(QString(), n, S("cidade sem nome"));
            continue;
        }
        if (vistos.contains(codigo)) {
            r.recusa(QString(), n, S("código %1 repetido (linha %2)").arg(codigo).arg(vistos.value(codigo)));
            continue;
        }
        vistos.insert(codigo, n);
        cidades << Cidade{codigo, uf, nome};
    }
    if (!r.gravou())
        return r;
    const QSet<QString> existentes = chaves(con, S("SELECT CODIGO FROM CIDADES_IBGE"));
    db::TransactionScope tr(con);
    db::PreparedStatement ins(con, S("INSERT INTO CIDADES_IBGE (CODIGO, UF, CIDADE) VALUES (?, ?, ?)"));
    for (const Cidade &c : cidades) {
        if (existentes.contains(c.codigo)) {
            ++r.repetidas;
            continue;
        }
        ins.execute({c.codigo, c.uf, c.nome});
        ++r.incluidas[S("CIDADES_IBGE")];
    }
    tr.commit();
    return r;
}

ResultadoImportacao ImportaOcupacoesDIRF(db::Connection &con, const QString &arquivo)
{
    ResultadoImportacao r;
    // Windows-era list: Windows-1252.
    const auto lido = LeTextoVerificado(arquivo, CodigoPagina::Windows1252);
    if (!lido.ok) {
        r.erro = lido.erro;
        return r;
    }
    QList<std::pair<QString, QString>> ocupacoes;
    QHash<QString, int> vistos;
    for (int i = 0; i < lido.linhas.size(); ++i) {
        const QString &l = lido.linhas[i];
        const int n = i + 1;
        if (l.trimmed().isEmpty())
            continue;
        const QString codigo = columns(l, 1, 3);
        const QString descricao = columns(l, 5, 154).trimmed();
        if (!importacao::textoLimpo(l))
            r.recusa(QString(), n, S("caractere de controle na linha"));
        else if (!importacao::digitos(codigo, 3))
            r.recusa(QString(), n, S("código \"%1\" não tem 3 dígitos").arg(codigo));
        else if (descricao.isEmpty())
            r.recusa(QString(), n, S("ocupação sem descrição"));
        else if (vistos.contains(codigo))
            r.recusa(QString(), n, S("código %1 repetido (linha %2)").arg(codigo).arg(vistos.value(codigo)));
        else {
            vistos.insert(codigo, n);
            ocupacoes << std::pair{codigo, descricao};
        }
    }
    if (!r.gravou())
        return r;
    const QSet<QString> existentes = chaves(con, S("SELECT COD_OCUPACAO FROM DIRF_OCUPACAO"));
    db::TransactionScope tr(con);
    db::PreparedStatement ins(con, S("INSERT INTO DIRF_OCUPACAO (COD_OCUPACAO, DESCRICAO) VALUES (?, ?)"));
    for (const auto &[codigo, descricao] : ocupacoes) {
        if (existentes.contains(codigo)) {
            ++r.repetidas;
            continue;
        }
        ins.execute({codigo, descricao});
        ++r.incluidas[S("DIRF_OCUPACAO")];
    }
    tr.commit();
    return r;
}

namespace {

struct Funcionario {
    QString setor, nome, funcao;
    QVariant codcon;
};

// An employee table of the company, by code.
QHash<int, Funcionario> funcionarios(db::Connection &con, int empresa)
{
    QHash<int, Funcionario> m;
    for (const db::Row &r : con.execute(S("SELECT CODIGO, SETOR, NOME, FUNCAO, CODCON FROM FUNCIONARIOS WHERE EMP = ?"),
                                        {empresa})
                                .rows)
        m.insert(r[0].toInt(), Funcionario{r[1].toString(), r[2].toString(), r[3].toString(), r[4]});
    return m;
}

// "YYYYMM" of the DOS tables -> "MMYYYY"; empty when not a month.
QString mesAnoDos(const QString &t)
{
    if (!importacao::digitos(t, 6))
        return QString();
    const int mes = t.mid(4, 2).toInt();
    if (mes < 1 || mes > 12)
        return QString();
    return t.mid(4, 2) + t.left(4);
}

} // namespace

ResultadoImportacao ImportaFolhaDos(db::Connection &con, const QString &pasta, int ano, int empresa)
{
    ResultadoImportacao r;
    static const QStringList valoresFl = {S("SALARIO"), S("BINSS"), S("BIRRF"), S("BFGTS"), S("TBRUTO"), S("TDESC"),
                                          S("INSS"), S("FGTS"), S("IRRF"), S("SALMAT"), S("SALFAM"), S("LIQUIDO")};
    const QString nomeFl = S("FL%1.dbf").arg(ano);
    const QString nomeRd = S("RD%1.dbf").arg(ano);
    const auto fl = importacao::abreDbf(pasta, nomeFl, QStringList{S("MAT"), S("MESANO")} + valoresFl, r);
    if (!fl)
        return r;
    const auto rd = importacao::abreDbf(pasta, nomeRd, {S("MAT"), S("COD"), S("MESANO"), S("QUANT"), S("VALOR")}, r);
    if (!rd)
        return r;

    const QHash<int, Funcionario> funcs = funcionarios(con, empresa);
    struct ItemCatalogo {
        QString adc, extra, fgts, inss, ir, rsr, sindical;
    };
    QHash<QString, ItemCatalogo> catalogo;
    for (const db::Row &row : con.execute(S("SELECT CODIGO, ADC, EXTRA, FGTS, INSS, IR, RSR, SINDICAL FROM TABREMDESC "
                                            "WHERE EMPRESA = ?"),
                                          {empresa})
                                  .rows)
        catalogo.insert(row[0].toString().trimmed(),
                        ItemCatalogo{row[1].toString(), row[2].toString(), row[3].toString(), row[4].toString(),
                                     row[5].toString(), row[6].toString(), row[7].toString()});

    // Check both tables whole.
    struct Cabecalho {
        int mat;
        QString mesAno;
        int lote;
        std::map<QString, Currency> v;
    };
    struct Item {
        int mat;
        QString mesAno, cod;
        Currency quant, valor;
    };
    QList<Cabecalho> cabecalhos;
    QList<Item> itens;
    QHash<QString, int> vistos;
    auto matricula = [&](const QString &arq, int reg, const QString &t) -> std::optional<int> {
        const auto m = importacao::inteiro(t);
        if (!m || *m <= 0) {
            r.recusa(arq, reg, S("matrícula \"%1\" não é um número").arg(t));
            return std::nullopt;
        }
        if (!funcs.contains(*m)) {
            r.recusa(arq, reg, S("funcionário %1 não cadastrado na empresa %2").arg(*m).arg(empresa));
            return std::nullopt;
        }
        return m;
    };
    const QString arqFl = QFileInfo(fl->path).fileName();
    for (size_t i = 0; i < fl->rows.size(); ++i) {
        const QStringList &row = fl->rows[i];
        const int reg = fl->records[i];
        const auto mat = matricula(arqFl, reg, row[fl->column(S("MAT"))]);
        if (!mat)
            continue;
        const QString mesDos = row[fl->column(S("MESANO"))];
        const QString mesAno = mesAnoDos(mesDos);
        if (mesAno.isEmpty()) {
            r.recusa(arqFl, reg, S("mês \"%1\" não é ano e mês (AAAAMM)").arg(mesDos));
            continue;
        }
        Cabecalho c{*mat, mesAno, mesDos.left(2).toInt(), {}};
        bool ok = true;
        for (const QString &campo : valoresFl) {
            const QString t = row[fl->column(campo)];
            const auto v = importacao::numero(t);
            if (!v) {
                r.recusa(arqFl, reg, S("%1 \"%2\" não é um número").arg(campo, t));
                ok = false;
                break;
            }
            c.v[campo] = *v;
        }
        if (!ok)
            continue;
        const QString chave = S("%1|%2").arg(*mat).arg(mesAno);
        if (vistos.contains(chave)) {
            r.recusa(arqFl, reg, S("funcionário %1 repetido no mês %2 (registro %3)").arg(*mat).arg(mesDos).arg(vistos.value(chave)));
            continue;
        }
        vistos.insert(chave, reg);
        cabecalhos << c;
    }
    vistos.clear();
    const QString arqRd = QFileInfo(rd->path).fileName();
    for (size_t i = 0; i < rd->rows.size(); ++i) {
        const QStringList &row = rd->rows[i];
        const int reg = rd->records[i];
        const auto mat = matricula(arqRd, reg, row[rd->column(S("MAT"))]);
        if (!mat)
            continue;
        const QString mesDos = row[rd->column(S("MESANO"))];
        const QString mesAno = mesAnoDos(mesDos);
        const QString cod = row[rd->column(S("COD"))];
        const QString tq = row[rd->column(S("QUANT"))], tv = row[rd->column(S("VALOR"))];
        const auto quant = importacao::numero(tq);
        const auto valor = importacao::numero(tv);
        if (mesAno.isEmpty())
            r.recusa(arqRd, reg, S("mês \"%1\" não é ano e mês (AAAAMM)").arg(mesDos));
        else if (!importacao::digitos(cod, 3) || !catalogo.contains(cod))
            r.recusa(arqRd, reg, S("código %1 não cadastrado na tabela de proventos e descontos").arg(cod));
        else if (!quant)
            r.recusa(arqRd, reg, S("QUANT \"%1\" não é um número").arg(tq));
        else if (!valor)
            r.recusa(arqRd, reg, S("VALOR \"%1\" não é um número").arg(tv));
        else {
            const QString chave = S("%1|%2|%3").arg(*mat).arg(mesAno, cod);
            if (vistos.contains(chave)) {
                r.recusa(arqRd, reg, S("código %1 repetido do funcionário %2 no mês %3 (registro %4)")
                                         .arg(cod).arg(*mat).arg(mesDos).arg(vistos.value(chave)));
                continue;
            }
            vistos.insert(chave, reg);
            itens << Item{*mat, mesAno, cod, *quant, *valor};
        }
    }
    if (!r.gravou())
        return r;

    // Rows already in the history are recognised by their keys and kept.
    const QSet<QString> temCab = chaves(con, S("SELECT MATFUN, MESANO FROM FOLGERAL WHERE EMPRESA = ?"), {empresa});
    const QSet<QString> temItem = chaves(con, S("SELECT MATFUN, MESANO, CODRDE FROM RDEGERAL WHERE EMPRESA = ? AND TIPORDE = 0"),
                                         {empresa});
    db::TransactionScope tr(con);
    db::PreparedStatement insCab(
        con, S("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, BASEMP, BASEXT, BASINSS, BASSIND, BASFGTS, BASIRRF, "
               "BRUTO, DESCTO, INSS, IRRF, LIQUIDO, SALFAM, SALMAT, SALMES, CODSET, NOME, FUNCAO, CODCON, LOTE, STATUS) "
               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 2)"));
    for (const Cabecalho &c : cabecalhos) {
        if (temCab.contains(S("%1|%2").arg(c.mat).arg(c.mesAno))) {
            ++r.repetidas;
            continue;
        }
        const Funcionario &f = funcs[c.mat];
        auto v = [&](const char *campo) { return dinheiro(c.v.at(S(campo))); };
        insCab.execute({c.mat, empresa, c.mesAno, v("BINSS"), v("BINSS"), v("BINSS"), v("BINSS"), v("BFGTS"),
                        v("BIRRF"), v("TBRUTO"), v("TDESC"), v("INSS"), v("IRRF"), v("LIQUIDO"), v("SALFAM"),
                        v("SALMAT"), v("SALARIO"), f.setor, f.nome, f.funcao, f.codcon, c.lote});
        ++r.incluidas[S("FOLGERAL")];
    }
    db::PreparedStatement insItem(
        con, S("INSERT INTO RDEGERAL (MATFUN, CODRDE, EMPRESA, MESANO, TIPORDE, INCADC, INCEXTRA, INCFGTS, INCINSS, "
               "INCIRRF, INCRSR, INCSINDICAL, QUANT, TIPO, VALOR, VALREM, VALDES, CODSET) "
               "VALUES (?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?)"));
    for (const Item &it : itens) {
        if (temItem.contains(S("%1|%2|%3").arg(it.mat).arg(it.mesAno, it.cod))) {
            ++r.repetidas;
            continue;
        }
        const ItemCatalogo &t = catalogo[it.cod];
        // Earnings are the codes up to 500, deductions those above.
        const bool desconto = it.cod > QLatin1String("500");
        insItem.execute({it.mat, it.cod, empresa, it.mesAno, t.adc, t.extra, t.fgts, t.inss, t.ir, t.rsr, t.sindical,
                         dinheiro(it.quant), dinheiro(it.valor), dinheiro(desconto ? Currency() : it.valor),
                         dinheiro(desconto ? it.valor : Currency()), funcs[it.mat].setor});
        ++r.incluidas[S("RDEGERAL")];
    }
    tr.commit();
    return r;
}

} // namespace zuzaz
