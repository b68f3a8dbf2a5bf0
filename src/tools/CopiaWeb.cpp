#include "CopiaWeb.h"

#include "ParametrosConsole.h"
#include "banking/EspelhoWeb.h"
#include "data/TraduzErro.h"
#include "platform/db/FbConnection.h"
#include "platform/db/Schema.h"

#include <QDate>

#include <vector>

namespace zuzaz {

namespace {
QString S(const char *t) { return QString::fromUtf8(t); }
const QString Parametro = QStringLiteral("BANCO_WEB");

QVariant texto(const QVariant &v)
{
    return v.isNull() ? QVariant() : QVariant(v.toString().trimmed());
}

// Runs one row's copy in its own transaction on the mirror; a failure is kept with the
// row named and stops the copy.
template <typename F>
bool umaLinha(db::Connection &web, CopiaWeb &r, const QString &linha, F &&copia)
{
    try {
        db::TransactionScope tr(web);
        copia();
        tr.commit();
        return true;
    } catch (const db::DbError &e) {
        r.falha = linha + S(": ") + TraduzMensagemErro(e);
        return false;
    }
}
} // namespace

QString BancoEspelhoWeb(db::Connection &principal)
{
    return ParametroTexto(principal, Parametro);
}

void DefineBancoEspelhoWeb(db::Connection &principal, const QString &banco)
{
    DefineParametroTexto(principal, Parametro, S("Banco do espelho web"), banco);
}

QString CopiaWeb::resumo(const QString &oque) const
{
    if (!aviso.isEmpty() && copiados == 0 && atualizados == 0 && falha.isEmpty())
        return S("%1: %2").arg(oque, aviso);
    QString t = S("%1: %2 lidos, %3 copiados").arg(oque).arg(lidos).arg(copiados);
    if (atualizados > 0)
        t += S(", %1 atualizados").arg(atualizados);
    if (copiados == 0 && atualizados == 0 && falha.isEmpty())
        return t + S("; o espelho web já tem todos: nada a fazer.");
    t += QLatin1Char('.');
    if (!falha.isEmpty())
        t += S("\nA cópia parou em ") + falha + S(" (o que foi copiado antes fica no espelho).");
    return t;
}

CopiaWeb CopiaSetoresWeb(db::Connection &principal, db::Connection &web, int empresa)
{
    CopiaWeb r;
    const auto setores = principal.execute(
        S("SELECT CODIGO, NOMESETOR FROM SETORES WHERE EMPRESA = ? ORDER BY CODIGO"), {empresa});
    for (const auto &s : setores.rows) {
        ++r.lidos;
        const QString codigo = s[0].toString().trimmed();
        if (!web.execute(S("SELECT FIRST 1 1 FROM SETORES WHERE CODANT = ?"), {codigo}).rows.empty())
            continue;
        if (!umaLinha(web, r, S("setor ") + codigo, [&] {
                web.execute(S("INSERT INTO SETORES (CODANT, DESC_SETOR, EMPRESA) VALUES (?, ?, ?)"),
                            {codigo, texto(s[1]), empresa});
            }))
            break;
        ++r.copiados;
    }
    return r;
}

CopiaWeb CopiaCargosWeb(db::Connection &principal, db::Connection &web, int empresa, int tabSalarios)
{
    CopiaWeb r;
    const auto cargos = principal.execute(S("SELECT CODIGO, NOMECARGO FROM CARGOSSALARIOS WHERE EMPRESA = ? "
                                            "AND TABELA = ? ORDER BY CODIGO"),
                                          {empresa, tabSalarios});
    for (const auto &c : cargos.rows) {
        ++r.lidos;
        const QString codigo = c[0].toString().trimmed();
        if (!web.execute(S("SELECT FIRST 1 1 FROM FUNCIONARIOS_FUNCOES WHERE CODANT = ?"), {codigo}).rows.empty())
            continue;
        if (!umaLinha(web, r, S("cargo ") + codigo, [&] {
                web.execute(S("INSERT INTO FUNCIONARIOS_FUNCOES (CODANT, DATA, EMPRESA, NOME_FUNCAO, CLASSE) "
                              "VALUES (?, ?, ?, ?, 'A')"),
                            {codigo, QDate::currentDate(), empresa, texto(c[1])});
            }))
            break;
        ++r.copiados;
    }
    return r;
}

CopiaWeb CopiaRemDescWeb(db::Connection &principal, db::Connection &web, int empresa)
{
    CopiaWeb r;
    const auto itens = principal.execute(S("SELECT CODIGO, DECIMO, DESCRICAO, EXTRA, FERIAS, FGTS, INSS, IR, SINDICAL "
                                           "FROM TABREMDESC WHERE EMPRESA = ? ORDER BY CODIGO"),
                                         {empresa});
    for (const auto &i : itens.rows) {
        ++r.lidos;
        const QString codigo = i[0].toString().trimmed();
        if (!web.execute(S("SELECT FIRST 1 1 FROM TABREMDESC WHERE CODRDE = ?"), {codigo}).rows.empty())
            continue;
        if (!umaLinha(web, r, S("item ") + codigo, [&] {
                web.execute(S("INSERT INTO TABREMDESC (CODRDE, DECIMO, DESCRICAO, EXTRA, FERIAS, FGTS, INSS, IR, "
                              "SINDICAL) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                            {codigo, texto(i[1]), texto(i[2]), texto(i[3]), texto(i[4]), texto(i[5]), texto(i[6]),
                             texto(i[7]), texto(i[8])});
            }))
            break;
        ++r.copiados;
    }
    return r;
}

CopiaWeb CopiaFuncionariosWeb(db::Connection &principal, db::Connection &web, int empresa)
{
    CopiaWeb r;
    const auto funcs = principal.execute(S("SELECT CODIGO, NOME FROM FUNCIONARIOS WHERE EMP = ? ORDER BY NOME"), {empresa});
    for (const auto &f : funcs.rows) {
        ++r.lidos;
        const int codigo = f[0].toInt();
        const bool tinha = !web.execute(S("SELECT FIRST 1 1 FROM FUNCIONARIOS WHERE CODIGO = ?"), {codigo}).rows.empty();
        try {
            // One transaction of its own on the mirror.
            ImportaFuncionarioEspelho(principal, web, empresa, codigo);
        } catch (const db::DbError &e) {
            r.falha = S("funcionário %1 - %2: ").arg(codigo).arg(f[1].toString().trimmed()) + TraduzMensagemErro(e);
            break;
        }
        ++(tinha ? r.atualizados : r.copiados);
    }
    return r;
}

CopiaWeb ImportaFolhasWeb(db::Connection &principal, db::Connection &web, int empresa, const QString &mesAno)
{
    CopiaWeb r;
    const auto folha = principal.execute(S("SELECT MATFUN FROM FOLGERAL WHERE EMPRESA = ? AND STATUS = 9 AND MESANO = ? "
                                           "ORDER BY MATFUN"),
                                         {empresa, mesAno});
    for (const auto &f : folha.rows) {
        ++r.lidos;
        const int matFun = f[0].toInt();
        try {
            // The month with its items in one transaction of its own, when the mirror lacks it.
            if (ImportaFolhaEspelho(principal, web, empresa, matFun, mesAno))
                ++r.copiados;
        } catch (const db::DbError &e) {
            r.falha = S("funcionário %1: ").arg(matFun) + TraduzMensagemErro(e);
            break;
        }
    }
    return r;
}

void PreparaEspelhoWeb(db::Connection &web)
{
    const db::QueryResult r = web.execute(QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TABREMDESC'), "
        "(SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME IN ('GEN_TABREMDESC', 'GEN_SETORES', "
        "'GEN_FUNCIONARIOS_FUNCOES')) FROM RDB$DATABASE"));
    if (r.rows[0][0].toInt() == 1 && r.rows[0][1].toInt() == 3)
        return;
    db::schema::applyScripts(web, QStringLiteral("espelho"), {QStringLiteral("0020_tabelas_copiadas.sql")});
}

QString MesAnoEscolhaWeb(int indice, int ano)
{
    // "13-I" is the first instalment of the 13th salary, kept under month 14 by this system,
    // and "13-II" the second, under 13: the key follows what the choice says.
    int mes = indice + 1;
    if (indice == 12)
        mes = 14;
    else if (indice == 13)
        mes = 13;
    return QStringLiteral("%1%2").arg(mes, 2, 10, QLatin1Char('0')).arg(ano, 4, 10, QLatin1Char('0'));
}

CopiaWeb GeraSenhasWeb(db::Connection &web, int empresa, const std::function<bool(const QString &)> &pergunta)
{
    CopiaWeb r;
    // A password the employee chose on the web is his: only an empty one is given.
    const auto funcs = web.execute(S("SELECT CODIGO, CPF FROM FUNCIONARIOS WHERE EMPRESA = ? "
                                     "AND (SENHA IS NULL OR TRIM(SENHA) = '') ORDER BY CODIGO"),
                                   {empresa});
    struct Senha {
        QVariant codigo;
        QString senha;
    };
    std::vector<Senha> senhas;
    int semCpf = 0;
    for (const auto &f : funcs.rows) {
        QString digitos;
        for (const QChar c : f[1].toString())
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                digitos += c;
        if (digitos.size() < 6)
            ++semCpf;
        else
            senhas.push_back({f[0], digitos.left(6)});
    }
    r.lidos = int(funcs.rows.size());
    const QString semCpfTexto = semCpf == 0 ? QString()
                                            : S(" (%1 sem CPF de seis dígitos ficam sem senha)").arg(semCpf);
    if (senhas.empty()) {
        r.aviso = S("nenhum funcionário da empresa %1 sem senha no espelho web%2: nada a fazer.").arg(empresa).arg(semCpfTexto);
        return r;
    }
    if (pergunta && !pergunta(S("Gerar Senha: %1 funcionário(s) da empresa %2 sem senha no espelho web (FUNCIONARIOS) "
                                "receberão a senha inicial, os seis primeiros dígitos do CPF%3. Confirma?")
                                  .arg(senhas.size())
                                  .arg(empresa)
                                  .arg(semCpfTexto))) {
        r.aviso = S("Operação cancelada; nada foi gravado.");
        return r;
    }
    for (const Senha &s : senhas) {
        if (!umaLinha(web, r, S("funcionário %1").arg(s.codigo.toInt()), [&] {
                web.execute(S("UPDATE FUNCIONARIOS SET SENHA = ? WHERE CODIGO = ? AND EMPRESA = ?"), {s.senha, s.codigo, empresa});
            }))
            break;
        ++r.copiados;
    }
    return r;
}

} // namespace zuzaz
