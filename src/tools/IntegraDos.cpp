#include "IntegraDos.h"

#include "data/DigitosVerificadores.h"
#include "platform/db/FbConnection.h"
#include "platform/db/PreparedStatement.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <map>
#include <memory>

namespace zuzaz {

namespace {

QString S(const char *t) { return QString::fromUtf8(t); }

QVariant dinheiro(const Currency &c) { return QVariant::fromValue(c); }

QSet<int> funcionariosDaEmpresa(db::Connection &con, int empresa)
{
    QSet<int> s;
    for (const db::Row &r : con.execute(S("SELECT CODIGO FROM FUNCIONARIOS WHERE EMP = ?"), {empresa}).rows)
        s.insert(r[0].toInt());
    return s;
}

QSet<QString> codigosTabRde(db::Connection &con, int empresa)
{
    QSet<QString> s;
    for (const db::Row &r : con.execute(S("SELECT CODIGO FROM TABREMDESC WHERE EMPRESA = ?"), {empresa}).rows)
        s.insert(r[0].toString().trimmed());
    return s;
}

// One DOS row being checked: its values by field name, each refusal recorded with the
// table's name and the record's number; `ok()` false after the first.
class Registro {
public:
    Registro(const office::DbfTable &t, size_t i, ResultadoImportador &r)
        : m_t(t), m_i(i), m_r(r), m_arquivo(QFileInfo(t.path).fileName())
    {
    }
    bool tem(const QString &campo) const { return m_t.column(campo) >= 0; }
    QString texto(const QString &campo) const
    {
        const int c = m_t.column(campo);
        return c < 0 ? QString() : m_t.rows[m_i][c];
    }
    void recusa(const QString &motivo)
    {
        if (m_ok)
            m_r.recusa(m_arquivo, m_t.records[m_i], motivo);
        m_ok = false;
    }
    bool ok() const { return m_ok; }
    int numero() const { return m_t.records[m_i]; }

    // A text of at most `max` characters (an empty one refused when `exigido`).
    QString textoAte(const QString &campo, int max, bool exigido = false)
    {
        const QString t = texto(campo);
        if (exigido && t.isEmpty())
            recusa(S("%1 vazio").arg(campo));
        else if (t.size() > max)
            recusa(S("%1 com mais de %2 caracteres (\"%3\")").arg(campo).arg(max).arg(t));
        return t;
    }
    QVariant inteiro(const QString &campo)
    {
        const QString t = texto(campo);
        const auto v = importacao::inteiro(t);
        if (!v)
            recusa(S("%1 \"%2\" não é um número inteiro").arg(campo, t));
        return v ? QVariant(*v) : QVariant();
    }
    Currency valor(const QString &campo)
    {
        const QString t = texto(campo);
        const auto v = importacao::numero(t);
        if (!v)
            recusa(S("%1 \"%2\" não é um número").arg(campo, t));
        return v.value_or(Currency());
    }
    // A date, or a null value when empty.
    QVariant data(const QString &campo)
    {
        const QString t = texto(campo);
        bool vazia = false;
        const auto d = importacao::dataDbf(t, &vazia);
        if (vazia)
            return QVariant(QMetaType::fromType<QDate>());
        if (!d)
            recusa(S("%1 \"%2\" não é uma data").arg(campo, t));
        return d ? QVariant(*d) : QVariant(QMetaType::fromType<QDate>());
    }

private:
    const office::DbfTable &m_t;
    size_t m_i;
    ResultadoImportador &m_r;
    QString m_arquivo;
    bool m_ok = true;
};

} // namespace

QList<std::pair<QString, QString>> CodigosDos(const QString &pasta, const QString &tabela, QString *erro)
{
    ResultadoImportador r;
    QList<std::pair<QString, QString>> l;
    const auto t = importacao::abreDbf(pasta, tabela, {S("COD"), S("NOME")}, r);
    if (!t) {
        if (erro)
            *erro = r.erro;
        return l;
    }
    for (const QStringList &row : t->rows)
        l << std::pair{row[t->column(S("COD"))], row[t->column(S("NOME"))]};
    std::sort(l.begin(), l.end());
    return l;
}

ResultadoImportador MontaListaDos(db::Connection &con, const PastaDos &p, int apartirDe)
{
    ResultadoImportador r;
    const auto func = importacao::abreDbf(p.pasta, S("FUNC.DBF"),
                                          {S("COD"), S("NOME"), S("CSETOR"), S("CODF"), S("AFT"), S("SALARIO")}, r);
    if (!func)
        return r;
    const auto tabfun = importacao::abreDbf(p.pasta, S("TABFUN.DBF"), {S("COD"), S("CODCBO"), S("CODSEF")}, r);
    if (!tabfun)
        return r;
    struct Cbo {
        QString codcbo, codsef;
    };
    QHash<QString, Cbo> cargos;
    for (size_t i = 0; i < tabfun->rows.size(); ++i) {
        const QStringList &l = tabfun->rows[i];
        cargos.insert(l[tabfun->column(S("COD"))],
                      Cbo{l[tabfun->column(S("CODCBO"))].left(6), l[tabfun->column(S("CODSEF"))].left(5)});
    }
    struct Linha {
        int codigo;
        QString nome, setor, funcao;
        Currency salario;
        QVariant aft;
    };
    std::vector<Linha> linhas;
    QHash<int, int> vistos;
    for (size_t i = 0; i < func->rows.size(); ++i) {
        Registro reg(*func, i, r);
        const QString tCod = reg.texto(S("COD"));
        const auto cod = importacao::inteiro(tCod);
        if (!cod || *cod <= 0) {
            reg.recusa(S("código \"%1\" não é um número acima de 0").arg(tCod));
            continue;
        }
        if (apartirDe > 0 && *cod < apartirDe)
            continue;
        Linha l{*cod, reg.textoAte(S("NOME"), 40, true), reg.textoAte(S("CSETOR"), 4), reg.textoAte(S("CODF"), 3),
                reg.valor(S("SALARIO")), reg.inteiro(S("AFT"))};
        if (reg.ok() && !l.funcao.isEmpty() && !cargos.contains(l.funcao))
            reg.recusa(S("função %1 não cadastrada em TABFUN").arg(l.funcao));
        if (const QString x = importacao::caractereEstranhoEmNome(l.nome); reg.ok() && !x.isEmpty())
            reg.recusa(importacao::motivoNomeEstranho("nome", l.nome, x));
        if (reg.ok() && vistos.contains(*cod))
            reg.recusa(S("código %1 repetido (registro %2)").arg(*cod).arg(vistos.value(*cod)));
        if (!reg.ok())
            continue;
        vistos.insert(*cod, reg.numero());
        linhas.push_back(l);
    }
    if (!r.gravou())
        return r;
    std::sort(linhas.begin(), linhas.end(), [](const Linha &a, const Linha &b) { return a.codigo < b.codigo; });
    QSet<int> existentes;
    for (const db::Row &row : con.execute(S("SELECT CODIGO FROM INTEGDOSWIN WHERE EMPRESA = ?"), {p.empresa}).rows)
        existentes.insert(row[0].toInt());
    db::TransactionScope tr(con);
    db::PreparedStatement ins(con, S("INSERT INTO INTEGDOSWIN (CODIGO, EMPRESA, NOME, CODSET, CODFUN, CODAFT, SALARIO, "
                                     "CODCBO, CBOSEFIP) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const Linha &l : linhas) {
        if (existentes.contains(l.codigo)) {
            ++r.repetidas;
            continue;
        }
        const Cbo cbo = cargos.value(l.funcao);
        ins.execute({l.codigo, p.empresa, l.nome, l.setor, l.funcao, l.aft, dinheiro(l.salario), cbo.codcbo, cbo.codsef});
        ++r.incluidas[S("INTEGDOSWIN")];
    }
    tr.commit();
    return r;
}

long AtribuiSetorDos(db::Connection &con, int empresa, const QString &setorDos, const QString &novoSetor)
{
    if (con.execute(S("SELECT 1 FROM SETORES WHERE CODIGO = ? AND EMPRESA = ?"), {novoSetor, empresa}).rows.empty())
        throw RecusaIntegracao(S("Setor %1 não cadastrado na empresa %2.").arg(novoSetor).arg(empresa));
    return con.execute(S("UPDATE INTEGDOSWIN SET NOVSET = ? WHERE CODSET = ? AND EMPRESA = ?"),
                       {novoSetor, setorDos, empresa})
        .rowsAffected;
}

long AtribuiFuncaoDos(db::Connection &con, int empresa, const QString &funcaoDos, const Currency &salarioDos,
                      const QString &cargo, int tabela, int nivel)
{
    if (nivel < 1 || nivel > 6)
        throw RecusaIntegracao(S("Nível %1 inválido: escolha de 1 a 6.").arg(nivel));
    const QString coluna = S("SALARIO%1").arg(nivel, 2, 10, QLatin1Char('0'));  // a name of our own, never typed
    const db::QueryResult c = con.execute(S("SELECT %1 FROM CARGOSSALARIOS WHERE CODIGO = ? AND EMPRESA = ? AND TABELA = ?")
                                              .arg(coluna),
                                          {cargo, empresa, tabela});
    if (c.rows.empty())
        throw RecusaIntegracao(S("Função %1 não cadastrada na tabela %2 da empresa %3.").arg(cargo).arg(tabela).arg(empresa));
    const QVariant salario = c.rows.front()[0];
    const db::QueryResult dos = con.execute(S("SELECT FIRST 1 CODCBO, CBOSEFIP FROM INTEGDOSWIN "
                                              "WHERE CODFUN = ? AND SALARIO = ? AND EMPRESA = ?"),
                                            {funcaoDos, dinheiro(salarioDos), empresa});
    if (dos.rows.empty())
        return 0;
    db::TransactionScope tr(con);
    con.execute(S("UPDATE CARGOSSALARIOS SET CBOSEFIP = ?, CODCBO = ? WHERE CODIGO = ? AND EMPRESA = ? AND TABELA = ?"),
                {dos.rows.front()[1].toString().left(5), dos.rows.front()[0], cargo, empresa, tabela});
    const long n = con.execute(S("UPDATE INTEGDOSWIN SET NIVEL = ?, NOVFUN = ?, NOVSAL = ? "
                                 "WHERE CODFUN = ? AND SALARIO = ? AND EMPRESA = ?"),
                               {nivel, cargo, salario, funcaoDos, dinheiro(salarioDos), empresa})
                       .rowsAffected;
    tr.commit();
    return n;
}

namespace {

enum class Tipo { Texto, Inteiro, Data, Valor, Cpf, Pis };

struct Campo {
    const char *coluna;  // FUNCIONARIOS
    const char *dos;     // FUNC
    Tipo tipo;
    int tamanho = 0;  // texts: the column's width
};

// The employee's columns written from the DOS FUNC row as they stand.
const std::vector<Campo> &camposCadastro()
{
    static const std::vector<Campo> c = {
        {"ADMISSAO", "ADMISSAO", Tipo::Data},      {"NACIONALIDADE", "NAC", Tipo::Texto, 3},
        {"BAIRRO", "BAI", Tipo::Texto, 40},         {"NOMCID", "CID", Tipo::Texto, 40},
        {"CARTAO", "CARTAO", Tipo::Inteiro},        {"NUMCEP", "CEP", Tipo::Texto, 8},
        {"CODAFT", "AFT", Tipo::Inteiro},           {"NUMERO", "NUM", Tipo::Texto, 10},
        {"CODCAT", "CODCAT", Tipo::Texto, 2},       {"ORGEMI", "ORGEMI", Tipo::Texto, 10},
        {"CODCON", "CODCON", Tipo::Inteiro},        {"PAGDEC", "PAGDEC", Tipo::Texto, 1},
        {"CONJUGE", "CONJ", Tipo::Texto, 60},       {"PAI", "PAI", Tipo::Texto, 60},
        {"CPF", "CIC", Tipo::Cpf, 11},              {"PIS", "PIS", Tipo::Pis, 15},
        {"CTAFGTS", "CFGTS", Tipo::Texto, 14},      {"RACA", "RACCOR", Tipo::Inteiro},
        {"CTASAL", "CONT", Tipo::Texto, 14},        {"RG", "RG", Tipo::Texto, 15},
        {"CTPS", "CTPS", Tipo::Texto, 11},          {"DATACAD", "CADAST", Tipo::Data},
        {"SALCONT", "SALCONT", Tipo::Valor},        {"DATAFGTS", "FGTS", Tipo::Data},
        {"SECCAO", "SECCAO", Tipo::Texto, 4},       {"DEPIR", "DEPIR", Tipo::Inteiro},
        {"SERIE", "SERIE", Tipo::Texto, 5},         {"DEPSF", "DEP", Tipo::Inteiro},
        {"DIASVT", "DIASVT", Tipo::Inteiro},        {"DNASCTO", "DNASC", Tipo::Data},
        {"ENDERECO", "END", Tipo::Texto, 50},       {"FERIASPARA", "VENCFER", Tipo::Data},
        {"TEMPOSER", "QUINQ", Tipo::Valor},         {"FONE", "FONE", Tipo::Texto, 11},
        {"VENCATS", "VENCATS", Tipo::Data},         {"GRAU", "GI", Tipo::Texto, 2},
        {"HAPPROF", "HABPROF", Tipo::Texto, 20},    {"TITTULO", "TIT", Tipo::Texto, 13},
        {"INTERV", "INTERV", Tipo::Inteiro},        {"UF", "UF", Tipo::Texto, 2},
        {"UFCTPS", "UFCTPS", Tipo::Texto, 2},       {"JORNADA", "CARGAHOR", Tipo::Inteiro},
        {"MAE", "MAE", Tipo::Texto, 60},            {"VTRANSP", "VT", Tipo::Inteiro},
        {"ZONA", "ZONA", Tipo::Texto, 4},
    };
    return c;
}

// Writes a row only when a value differs from the stored one, so that importing the
// same data again changes nothing: "UPDATE t SET a = ?, ... WHERE key AND (a IS
// DISTINCT FROM ? OR ...)" with each value given twice.
QString updateSeDiferente(const QString &tabela, const QStringList &colunas, const QString &chave)
{
    QStringList set, dif;
    for (const QString &c : colunas) {
        set << S("%1 = ?").arg(c);
        dif << S("%1 IS DISTINCT FROM ?").arg(c);
    }
    return S("UPDATE %1 SET %2 WHERE %3 AND (%4)").arg(tabela, set.join(S(", ")), chave, dif.join(S(" OR ")));
}

std::vector<QVariant> duasVezes(const std::vector<QVariant> &valores, const std::vector<QVariant> &chave)
{
    std::vector<QVariant> p = valores;
    p.insert(p.end(), chave.begin(), chave.end());
    p.insert(p.end(), valores.begin(), valores.end());
    return p;
}

} // namespace

ResultadoImportador ImportaCadastroDos(db::Connection &con, const PastaDos &p, FiltroListaDos filtro, const QDate &hoje)
{
    ResultadoImportador r;
    const auto func = importacao::abreDbf(p.pasta, S("FUNC.DBF"), {S("COD")}, r);
    if (!func)
        return r;
    QHash<int, size_t> porCodigo;
    for (size_t i = 0; i < func->rows.size(); ++i)
        porCodigo.insert(func->rows[i][func->column(S("COD"))].toInt(), i);

    QString sql = S("SELECT CODIGO, NOME, NOVSET, NOVFUN, NIVEL, NOVSAL FROM INTEGDOSWIN WHERE EMPRESA = ?");
    if (filtro == FiltroListaDos::Ativos)
        sql += S(" AND CODAFT = 0");
    else if (filtro == FiltroListaDos::AImportar)
        sql += S(" AND DATAIMP IS NULL");
    const db::QueryResult lista = con.execute(sql + S(" ORDER BY CODIGO"), {p.empresa});
    QSet<QString> setores, cargos;
    for (const db::Row &row : con.execute(S("SELECT CODIGO FROM SETORES WHERE EMPRESA = ?"), {p.empresa}).rows)
        setores.insert(row[0].toString().trimmed());
    for (const db::Row &row : con.execute(S("SELECT CODIGO FROM CARGOSSALARIOS WHERE EMPRESA = ?"), {p.empresa}).rows)
        cargos.insert(row[0].toString().trimmed());

    struct Gravacao {
        int codigo;
        QStringList colunas;
        std::vector<QVariant> valores;
    };
    std::vector<Gravacao> gravacoes;
    for (const db::Row &w : lista.rows) {
        const int codigo = w[0].toInt();
        const QString novset = w[2].toString().trimmed(), novfun = w[3].toString().trimmed();
        if (!porCodigo.contains(codigo)) {
            r.recusa(S("INTEGDOSWIN"), codigo, S("funcionário %1 não está em FUNC").arg(codigo));
            continue;
        }
        Registro reg(*func, porCodigo.value(codigo), r);
        if (novset.isEmpty())
            reg.recusa(S("funcionário %1: setor do sistema não escolhido").arg(codigo));
        else if (!setores.contains(novset))
            reg.recusa(S("funcionário %1: setor %2 não cadastrado").arg(codigo).arg(novset));
        else if (novfun.isEmpty())
            reg.recusa(S("funcionário %1: função do sistema não escolhida").arg(codigo));
        else if (!cargos.contains(novfun))
            reg.recusa(S("funcionário %1: função %2 não cadastrada").arg(codigo).arg(novfun));
        Gravacao g{codigo, {S("NOME"), S("SALARIO"), S("SETOR"), S("NIVSAL"), S("FUNCAO"), S("SOCIO"), S("TIPOADMISSAO"),
                            S("INCSIN")},
                   {w[1], w[5], novset, w[4], novfun, 0, 0, S("1")}};
        for (const Campo &c : camposCadastro()) {
            const QString dos = QString::fromLatin1(c.dos);
            if (!reg.tem(dos))
                continue;  // a DOS release without the field: the column is left as it is
            QVariant v;
            switch (c.tipo) {
            case Tipo::Texto: v = reg.textoAte(dos, c.tamanho); break;
            case Tipo::Inteiro: v = reg.inteiro(dos); break;
            case Tipo::Data: v = reg.data(dos); break;
            case Tipo::Valor: v = dinheiro(reg.valor(dos)); break;
            case Tipo::Cpf: {
                const QString t = reg.textoAte(dos, c.tamanho);
                if (!t.isEmpty() && (!importacao::digitos(t, 11) || !DigitoCPF(t, DocumentoCPF)))
                    reg.recusa(TextoDigitoInvalido(S("CPF"), t));
                v = t;
                break;
            }
            case Tipo::Pis: {
                const QString t = reg.textoAte(dos, c.tamanho);
                if (!t.isEmpty() && (!importacao::digitos(t, 11) || !ValidaPIS(t)))
                    reg.recusa(TextoDigitoInvalido(S("PIS"), t));
                v = t;
                break;
            }
            }
            if (c.tipo == Tipo::Data && QLatin1String(c.coluna) == QLatin1String("FERIASPARA"))
                if (!v.isNull()) {  // VENCFER is written also to its own column, when not empty
                    g.colunas << S("VENCFER");
                    g.valores.push_back(v);
                }
            g.colunas << QString::fromLatin1(c.coluna);
            g.valores.push_back(v);
        }
        // Written only when the DOS value says so; otherwise the column keeps its value.
        if (!reg.texto(S("EC")).isEmpty() && reg.texto(S("EC")) != QLatin1String("01")) {
            g.colunas << S("ESTCIV");
            g.valores.push_back(2);
        }
        if (reg.texto(S("SEXO")) == QLatin1String("F")) {
            g.colunas << S("SEXO");
            g.valores.push_back(1);
        }
        if (reg.texto(S("FERIAS")) == QLatin1String("M")) {
            g.colunas << S("INCTEMPOSER");
            g.valores.push_back(1);
        }
        if (reg.ok())
            gravacoes.push_back(std::move(g));
    }
    if (!r.gravou())
        return r;

    QSet<int> existentes = funcionariosDaEmpresa(con, p.empresa);
    db::TransactionScope tr(con);
    // The rows of one table share their columns but for the few written on a condition:
    // one statement prepared per shape.
    std::map<QString, std::unique_ptr<db::PreparedStatement>> comandos;
    auto comando = [&](const QString &sql) -> db::PreparedStatement & {
        auto &c = comandos[sql];
        if (!c)
            c = std::make_unique<db::PreparedStatement>(con, sql);
        return *c;
    };
    db::PreparedStatement marca(con, S("UPDATE INTEGDOSWIN SET DATAIMP = ? WHERE CODIGO = ? AND EMPRESA = ? "
                                       "AND DATAIMP IS NULL"));
    for (const Gravacao &g : gravacoes) {
        if (existentes.contains(g.codigo)) {
            const long n = comando(updateSeDiferente(S("FUNCIONARIOS"), g.colunas, S("CODIGO = ? AND EMP = ?")))
                               .execute(duasVezes(g.valores, {g.codigo, p.empresa}));
            if (n > 0)
                ++r.alteradas[S("FUNCIONARIOS")];
            else
                ++r.repetidas;
        } else {
            QStringList marcas;
            for (int i = 0; i < g.colunas.size() + 2; ++i)
                marcas << S("?");
            std::vector<QVariant> v{g.codigo, p.empresa};
            v.insert(v.end(), g.valores.begin(), g.valores.end());
            comando(S("INSERT INTO FUNCIONARIOS (CODIGO, EMP, %1) VALUES (%2)").arg(g.colunas.join(S(", ")), marcas.join(S(", "))))
                .execute(v);
            ++r.incluidas[S("FUNCIONARIOS")];
        }
        marca.execute({hoje, g.codigo, p.empresa});
    }
    tr.commit();
    return r;
}

ResultadoImportador ImportaFixosDos(db::Connection &con, const PastaDos &p)
{
    ResultadoImportador r;
    const auto fix = importacao::abreDbf(p.pasta, S("rdefix.dbf"),
                                         {S("MATFUN"), S("CODRDE"), S("TIPRDE"), S("INCIDE"), S("RDEDEC"), S("RDEFER"),
                                          S("VALRDE"), S("OCORRE"), S("NUMVEZ")},
                                         r);
    if (!fix)
        return r;
    const QSet<int> funcs = funcionariosDaEmpresa(con, p.empresa);
    const QSet<QString> tabela = codigosTabRde(con, p.empresa);
    struct Fixo {
        int mat;
        QString cod;
        std::vector<QVariant> valores;  // INCIDE, NUMVEZ, OCORRE, TIPRDE, VALRDE, PAGDEC, PAGFER
    };
    std::vector<Fixo> fixos;
    QHash<QString, int> vistos;
    for (size_t i = 0; i < fix->rows.size(); ++i) {
        Registro reg(*fix, i, r);
        const QVariant mat = reg.inteiro(S("MATFUN"));
        const QString cod = reg.texto(S("CODRDE"));
        if (reg.ok() && !funcs.contains(mat.toInt()))
            reg.recusa(S("funcionário %1 não cadastrado na empresa %2").arg(mat.toInt()).arg(p.empresa));
        if (reg.ok() && !tabela.contains(cod))
            reg.recusa(S("Codigo %1 Nao cadastrado").arg(cod));
        Fixo f{mat.toInt(), cod,
               {reg.textoAte(S("INCIDE"), 1), reg.inteiro(S("NUMVEZ")), reg.inteiro(S("OCORRE")),
                reg.textoAte(S("TIPRDE"), 1), dinheiro(reg.valor(S("VALRDE"))), reg.textoAte(S("RDEDEC"), 1),
                reg.textoAte(S("RDEFER"), 1)}};
        const QString chave = S("%1|%2").arg(f.mat).arg(cod);
        if (reg.ok() && vistos.contains(chave))
            reg.recusa(S("item %1 do funcionário %2 repetido (registro %3)").arg(cod).arg(f.mat).arg(vistos.value(chave)));
        if (!reg.ok())
            continue;
        vistos.insert(chave, reg.numero());
        fixos.push_back(std::move(f));
    }
    if (!r.gravou())
        return r;
    QSet<QString> existentes;
    for (const db::Row &row : con.execute(S("SELECT MATFUN, CODRDE FROM RDEFIXAS WHERE EMPRESA = ?"), {p.empresa}).rows)
        existentes.insert(S("%1|%2").arg(row[0].toInt()).arg(row[1].toString().trimmed()));
    const QStringList colunas = {S("INCIDE"), S("NUMVEZ"), S("OCORRE"), S("TIPRDE"), S("VALRDE"), S("PAGDEC"), S("PAGFER")};
    db::TransactionScope tr(con);
    db::PreparedStatement ins(con, S("INSERT INTO RDEFIXAS (MATFUN, CODRDE, EMPRESA, INCIDE, NUMVEZ, OCORRE, TIPRDE, "
                                     "VALRDE, PAGDEC, PAGFER) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    db::PreparedStatement upd(con, updateSeDiferente(S("RDEFIXAS"), colunas, S("MATFUN = ? AND CODRDE = ? AND EMPRESA = ?")));
    for (const Fixo &f : fixos) {
        if (existentes.contains(S("%1|%2").arg(f.mat).arg(f.cod))) {
            if (upd.execute(duasVezes(f.valores, {f.mat, f.cod, p.empresa})) > 0)
                ++r.alteradas[S("RDEFIXAS")];
            else
                ++r.repetidas;
            continue;
        }
        std::vector<QVariant> v{f.mat, f.cod, p.empresa};
        v.insert(v.end(), f.valores.begin(), f.valores.end());
        ins.execute(v);
        ++r.incluidas[S("RDEFIXAS")];
    }
    tr.commit();
    return r;
}

ResultadoImportador ImportaTabRdeDos(db::Connection &con, const PastaDos &p)
{
    ResultadoImportador r;
    static const QStringList flags = {S("INSS"), S("IR"), S("FGTS"), S("RSR"), S("ADC"), S("PROD"),
                                      S("C_SINDICAL"), S("DEC_TERC"), S("EXTR")};
    const auto tab = importacao::abreDbf(p.pasta, S("TABRDE.DBF"), QStringList{S("COD"), S("DESCRICAO"), S("SIGLA")} + flags, r);
    if (!tab)
        return r;
    std::vector<std::vector<QVariant>> novos;
    std::vector<QString> codigos;
    QHash<QString, int> vistos;
    for (size_t i = 0; i < tab->rows.size(); ++i) {
        Registro reg(*tab, i, r);
        const QString cod = reg.texto(S("COD"));
        if (!importacao::digitos(cod, 3))
            reg.recusa(S("código \"%1\" não tem 3 dígitos").arg(cod));
        std::vector<QVariant> v{cod, reg.textoAte(S("DESCRICAO"), 40, true)};
        for (const QString &f : flags)
            v.push_back(reg.textoAte(f, 1));
        v.push_back(reg.textoAte(S("SIGLA"), 10));
        if (reg.ok() && vistos.contains(cod))
            reg.recusa(S("código %1 repetido (registro %2)").arg(cod).arg(vistos.value(cod)));
        if (!reg.ok())
            continue;
        vistos.insert(cod, reg.numero());
        novos.push_back(std::move(v));
        codigos.push_back(cod);
    }
    if (!r.gravou())
        return r;
    const QSet<QString> existentes = codigosTabRde(con, p.empresa);
    db::TransactionScope tr(con);
    db::PreparedStatement ins(con, S("INSERT INTO TABREMDESC (CODIGO, DESCRICAO, INSS, IR, FGTS, RSR, ADC, PROD, SINDICAL, "
                                     "DECIMO, EXTRA, SIGLA, FERIAS, EMPRESA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'S', ?)"));
    for (size_t i = 0; i < novos.size(); ++i) {
        if (existentes.contains(codigos[i])) {
            ++r.repetidas;
            continue;
        }
        std::vector<QVariant> v = novos[i];
        v.push_back(p.empresa);
        ins.execute(v);
        ++r.incluidas[S("TABREMDESC")];
    }
    tr.commit();
    return r;
}

ResultadoImportador ImportaDependentesDos(db::Connection &con, const PastaDos &p, const QDate &hoje)
{
    ResultadoImportador r;
    if (!con.execute(S("SELECT FIRST 1 1 FROM DEPENDENTES WHERE EMP = ?"), {p.empresa}).rows.empty()) {
        r.erro = S("Cadastro já foi importado");
        return r;
    }
    const auto dep = importacao::abreDbf(p.pasta, S("CADDEP.DBF"),
                                         {S("MAT"), S("NOME"), S("DAT"), S("LOCAL"), S("CART"), S("REG"), S("LIVRO"),
                                          S("ZUZAZ"), S("BAIXA")},
                                         r);
    if (!dep)
        return r;
    const QSet<int> funcs = funcionariosDaEmpresa(con, p.empresa);
    std::vector<std::vector<QVariant>> linhas;
    for (size_t i = 0; i < dep->rows.size(); ++i) {
        Registro reg(*dep, i, r);
        const QVariant mat = reg.inteiro(S("MAT"));
        if (reg.ok() && !funcs.contains(mat.toInt()))
            reg.recusa(S("funcionário %1 não cadastrado na empresa %2").arg(mat.toInt()).arg(p.empresa));
        const QVariant baixa = reg.data(S("BAIXA"));
        // Past the cut-off date the dependant counts for neither allowance nor tax.
        const int fora = (!baixa.isNull() && baixa.toDate() < hoje) ? 1 : 0;
        const QString nome = reg.textoAte(S("NOME"), 50, true);
        if (const QString x = importacao::caractereEstranhoEmNome(nome); reg.ok() && !x.isEmpty())
            reg.recusa(importacao::motivoNomeEstranho("dependente", nome, x));
        std::vector<QVariant> v{mat, p.empresa, nome, reg.data(S("DAT")),
                                reg.textoAte(S("LOCAL"), 30), reg.textoAte(S("CART"), 30), reg.textoAte(S("REG"), 10),
                                reg.textoAte(S("LIVRO"), 10), reg.textoAte(S("ZUZAZ"), 10), baixa, fora, fora};
        if (reg.ok())
            linhas.push_back(std::move(v));
    }
    if (!r.gravou())
        return r;
    db::TransactionScope tr(con);
    db::PreparedStatement ins(con, S("INSERT INTO DEPENDENTES (MATFUN, EMP, NOME, NASCTO, LOCAL, CARTORIO, REGISTRO, LIVRO, "
                                     "ZUZAZ, BAIXA, DEPIR, DEPSF) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const auto &v : linhas) {
        ins.execute(v);
        ++r.incluidas[S("DEPENDENTES")];
    }
    tr.commit();
    return r;
}

ResultadoImportador AtualizaDos(db::Connection &con, const PastaDos &p)
{
    ResultadoImportador r;
    const auto func = importacao::abreDbf(p.pasta, S("FUNC.DBF"), {S("COD"), S("AFT"), S("DESLIG"), S("MENSIN")}, r);
    if (!func)
        return r;
    const QSet<int> funcs = funcionariosDaEmpresa(con, p.empresa);
    struct Atz {
        int codigo;
        QStringList colunas;
        std::vector<QVariant> valores;
    };
    std::vector<Atz> atz;
    for (size_t i = 0; i < func->rows.size(); ++i) {
        Registro reg(*func, i, r);
        const QVariant cod = reg.inteiro(S("COD"));
        if (!reg.ok() || !funcs.contains(cod.toInt()))
            continue;  // DOS employees not in the system are not this pass's business
        const QVariant aft = reg.inteiro(S("AFT"));
        const QVariant deslig = reg.data(S("DESLIG"));
        const Currency mensin = reg.valor(S("MENSIN"));
        if (!reg.ok())
            continue;
        Atz a{cod.toInt(), {S("MENSIN")}, {dinheiro(mensin)}};
        if (aft.toInt() >= 1 && aft.toInt() <= 8) {
            a.colunas << S("CODAFT") << S("DESLIG");
            a.valores.push_back(aft);
            a.valores.push_back(deslig);
        }
        if (mensin > Currency()) {
            a.colunas << S("INCSIN");
            a.valores.push_back(S("3"));
        }
        atz.push_back(std::move(a));
    }
    if (!r.gravou())
        return r;
    db::TransactionScope tr(con);
    for (const Atz &a : atz) {
        if (con.execute(updateSeDiferente(S("FUNCIONARIOS"), a.colunas, S("CODIGO = ? AND EMP = ?")),
                        duasVezes(a.valores, {a.codigo, p.empresa}))
                .rowsAffected
            > 0)
            ++r.alteradas[S("FUNCIONARIOS")];
        else
            ++r.repetidas;
    }
    tr.commit();
    return r;
}

ResultadoImportador ImportaCreditosDos(db::Connection &con, const PastaDos &p)
{
    ResultadoImportador r;
    const auto cred = importacao::abreDbf(p.pasta, S("CREDCTA.DBF"), {S("NOME"), S("AGENC"), S("CONTA"), S("VALOR")}, r);
    if (!cred)
        return r;
    struct Credito {
        QString agencia, conta, digito, nome;
        Currency valor;
    };
    std::vector<Credito> creditos;
    QHash<QString, int> vistos;
    for (size_t i = 0; i < cred->rows.size(); ++i) {
        Registro reg(*cred, i, r);
        Credito c;
        c.nome = reg.textoAte(S("NOME"), 40, true);
        c.agencia = reg.textoAte(S("AGENC"), 4, true);
        const QString conta = reg.textoAte(S("CONTA"), 10, true);
        c.conta = conta.left(7);
        c.digito = conta.mid(7, 1);
        c.valor = reg.valor(S("VALOR"));
        if (reg.ok() && !importacao::digitos(c.agencia, c.agencia.size()))
            reg.recusa(S("agência \"%1\" não é numérica").arg(c.agencia));
        // Bank 237's account check digit (the eighth character of the DOS account).
        if (reg.ok() && (!importacao::digitos(c.conta, 7) || !DigitoConta(c.conta, c.digito)))
            reg.recusa(S("conta \"%1\" com dígito verificador inválido").arg(conta));
        const QString chave = c.agencia + QLatin1Char('|') + c.conta + c.digito;
        if (reg.ok() && vistos.contains(chave))
            reg.recusa(S("conta %1 repetida (registro %2)").arg(conta).arg(vistos.value(chave)));
        if (!reg.ok())
            continue;
        vistos.insert(chave, reg.numero());
        creditos.push_back(c);
    }
    if (!r.gravou())
        return r;
    QSet<QString> existentes;
    for (const db::Row &row : con.execute(S("SELECT AGENCIA, CONTA, CONTA_DIG FROM CRED_CONTA WHERE EMPRESA = ? AND BANCO = '0237'"),
                                          {p.empresa})
                                  .rows)
        existentes.insert(row[0].toString().trimmed() + QLatin1Char('|') + row[1].toString().trimmed()
                          + row[2].toString().trimmed());
    db::TransactionScope tr(con);
    db::PreparedStatement ins(con, S("INSERT INTO CRED_CONTA (EMPRESA, BANCO, AGENCIA, CONTA, CONTA_DIG, NOME, TIPO, VALOR) "
                                     "VALUES (?, '0237', ?, ?, ?, ?, '01051', ?)"));
    for (const Credito &c : creditos) {
        if (existentes.contains(c.agencia + QLatin1Char('|') + c.conta + c.digito)) {
            ++r.repetidas;
            continue;
        }
        ins.execute({p.empresa, c.agencia, c.conta, c.digito, c.nome, dinheiro(c.valor)});
        ++r.incluidas[S("CRED_CONTA")];
    }
    tr.commit();
    return r;
}

int LinhaMaisProxima(const QList<QVariant> &valores, const QString &texto, const QString &titulo, QString *erro)
{
    if (valores.isEmpty())
        return -1;
    QVariant amostra;
    for (const QVariant &v : valores)
        if (!v.isNull()) {
            amostra = v;
            break;
        }
    const bool data = amostra.typeId() == QMetaType::QDate;
    const bool numero = !data && amostra.isValid() && amostra.typeId() != QMetaType::QString && Currency::fromVariant(amostra);
    const QString t = texto.trimmed();
    std::optional<Currency> n;
    QDate d;
    if (numero && !t.isEmpty()) {
        n = t.contains(QLatin1Char(',')) ? Currency::parseBrazilian(t) : Currency::parse(t);
        if (!n) {
            if (erro)
                *erro = QStringLiteral("'%1' não é um valor válido para %2.").arg(texto, titulo);
            return -1;
        }
    } else if (data && !t.isEmpty()) {
        d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
        if (!d.isValid()) {
            if (erro)
                *erro = QStringLiteral("'%1' não é um valor válido para %2.").arg(texto, titulo);
            return -1;
        }
    }
    if (t.isEmpty())
        return 0;
    for (int i = 0; i < valores.size(); ++i) {
        const QVariant &v = valores[i];
        if (v.isNull())
            continue;
        const bool chegou = numero ? !(Currency::fromVariant(v).value_or(Currency()) < *n)
            : data                 ? v.toDate() >= d
                                   : v.toString().trimmed() >= t;
        if (chegou)
            return i;
    }
    return int(valores.size()) - 1;
}

} // namespace zuzaz
