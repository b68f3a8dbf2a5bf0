#include "ListasFuncionario.h"

#include "RegrasFuncionarios.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/FbConnection.h"
#include "platform/db/Schema.h"

#include <QThread>

namespace zuzaz {

namespace {

QString S(const char *s)
{
    return QString::fromUtf8(s);
}

bool tabelaExiste(db::Connection &con, const QString &tabela)
{
    return !con.execute(QStringLiteral("select 1 from RDB$RELATIONS where RDB$RELATION_NAME = ?"), {tabela})
                .rows.empty();
}

bool temLinhas(db::Connection &con, const QString &tabela)
{
    // The table name comes from the fixed list above, never from typed text.
    return !con.execute(QStringLiteral("select first 1 1 from %1").arg(tabela)).rows.empty();
}

bool contem(db::Connection &con, const QString &tabela, const QString &coluna, const QVariant &codigo)
{
    return !con.execute(QStringLiteral("select first 1 1 from %1 where %2 = ?").arg(tabela, coluna), {codigo})
                .rows.empty();
}

bool empresaTemLinhas(db::Connection &con, const QString &tabela, const QVariant &empresa)
{
    return !con.execute(QStringLiteral("select first 1 1 from %1 where EMPRESA = ?").arg(tabela), {empresa})
                .rows.empty();
}

bool empresaContem(db::Connection &con, const ListaFuncionario &lista, const QVariant &empresa, const QVariant &codigo)
{
    return !con.execute(QStringLiteral("select first 1 1 from %1 where EMPRESA = ? and %2 = ?")
                            .arg(lista.tabela, lista.colunaCodigo),
                        {empresa, codigo})
                .rows.empty();
}

// The tabs of the eSocial complement, where its columns are edited.
const QString AbaComplementoTrabalhador = QStringLiteral("TabTrabalhador");
const QString AbaComplementoInformacoes = QStringLiteral("TabInformacoes");

} // namespace

const QList<ListaFuncionario> &ListasFuncionario()
{
    static const QList<ListaFuncionario> listas{
        {QStringLiteral("GRAU"), S("Grau de Instrução"), AbaIdentificacao, QStringLiteral("GRAUINSTRUCAO"),
         S("lista de graus de instrução"), false, {}, {}, QStringLiteral("0445_grauinstrucao.sql")},
        {QStringLiteral("NACIONALIDADE"), S("Nacionalidade"), AbaIdentificacao, QStringLiteral("TABNACION"),
         S("lista de nacionalidades (países da tabela 06 do eSocial)"), false, QStringLiteral("TB06_PAISES"),
         QStringLiteral("TB06_COD"), QStringLiteral("0446_tabnacion.sql")},
        {QStringLiteral("TIPODEFIC"), S("Tipo de Deficiência"), AbaIdentificacao, QStringLiteral("TIPO_DEFICIENTE"),
         S("lista de tipos de deficiência"), true, {}, {}, QStringLiteral("0447_tipo_deficiente.sql")},
        {QStringLiteral("TIPOADMISSAO"), S("Tipo Admissão"), AbaDadosFuncionais, QStringLiteral("TIPO_ADMISSAO"),
         S("lista de tipos de admissão"), true, {}, {}, QStringLiteral("0433_tipo_admissao.sql")},
        {QStringLiteral("CODOCO"), S("Ocorrência"), AbaDocumentos, QStringLiteral("SEFIPTABOCO"),
         S("lista de ocorrências da SEFIP"), false, {}, {}, QStringLiteral("0448_sefiptaboco.sql")},
        {QStringLiteral("CODCAT"), S("Categoria(SEFIP)"), AbaDocumentos, QStringLiteral("SEFIPTABCAT"),
         S("lista de categorias da SEFIP"), false, {}, {}, QStringLiteral("1397_sefiptabcat.sql")},
        {QStringLiteral("RAIS_VINC"), S("Vinculo"), AbaDadosFuncionais, QStringLiteral("RAIS_VINCULO"),
         S("lista de vínculos da RAIS"), true, {}, {}, QStringLiteral("1398_rais_vinculo.sql")},
        {QStringLiteral("ES2200_56"), S("56-UF"), AbaComplementoTrabalhador, QStringLiteral("ESTADOS"),
         S("lista de estados"), false, {}, {}, QStringLiteral("1460_estados.sql"), QStringLiteral("UF")},
        {QStringLiteral("ES2200_80"), S("80-Ingresso no Brasil"), AbaComplementoTrabalhador,
         QStringLiteral("TB_ESTRANG"), S("lista de condições do trabalhador estrangeiro"), false, {}, {},
         QStringLiteral("1399_tb_estrang.sql")},
        {QStringLiteral("ES1200_47"), S("Lotação Tributária"), AbaComplementoInformacoes,
         QStringLiteral("TAB_LOTTRIB"), S("lista de lotações tributárias da empresa"), true, {}, {}, QString(),
         QStringLiteral("CODIGO"), true},
    };
    return listas;
}

QString TextoCodigoForaDaLista(const ListaFuncionario &lista, const QString &codigo)
{
    return S("O código \"%1\" informado em \"%2\" não consta da %3. Escolha um código da lista.")
        .arg(codigo, lista.rotulo, lista.nomeLista);
}

QString TextoListaVazia(const ListaFuncionario &lista)
{
    if (lista.daEmpresa)
        return S("A %1 está vazia, e o código informado em \"%2\" não pode ser conferido. "
                 "Cadastre-as antes de informá-las no funcionário.")
            .arg(lista.nomeLista, lista.rotulo);
    return S("A %1 está vazia neste banco de dados, e o código informado em \"%2\" não pode ser conferido. "
             "Saia e entre de novo no sistema para que as listas sejam atualizadas.")
        .arg(lista.nomeLista, lista.rotulo);
}

Checagem ChecaListasFuncionario(db::Connection &con, ClientDataSet &func, const QStringList &campos)
{
    for (const ListaFuncionario &lista : ListasFuncionario()) {
        if (!campos.isEmpty() && !campos.contains(lista.campo))
            continue;
        const Field *f = func.findField(lista.campo);
        if (!f || f->isNull())
            continue;
        const QString codigo = f->asString().trimmed();
        if (codigo.isEmpty())
            continue;
        QVariant chave = codigo;
        if (lista.numerica) {
            bool ok = false;
            const qlonglong n = codigo.toLongLong(&ok);
            if (!ok)
                return Recusa{TextoCodigoForaDaLista(lista, codigo), lista.aba, lista.campo};
            chave = n;
        }
        if (lista.daEmpresa) {
            const Field *emp = func.findField(QStringLiteral("EMP"));
            const QVariant empresa = emp ? emp->value() : QVariant();
            if (!tabelaExiste(con, lista.tabela) || !empresaTemLinhas(con, lista.tabela, empresa))
                return Recusa{TextoListaVazia(lista), lista.aba, lista.campo};
            if (empresaContem(con, lista, empresa, chave))
                continue;
            return Recusa{TextoCodigoForaDaLista(lista, codigo), lista.aba, lista.campo};
        }
        if (!tabelaExiste(con, lista.tabela) || !temLinhas(con, lista.tabela))
            return Recusa{TextoListaVazia(lista), lista.aba, lista.campo};
        if (contem(con, lista.tabela, lista.colunaCodigo, chave))
            continue;
        if (!lista.outraTabela.isEmpty() && tabelaExiste(con, lista.outraTabela) &&
            contem(con, lista.outraTabela, lista.outraColuna, chave))
            continue;
        return Recusa{TextoCodigoForaDaLista(lista, codigo), lista.aba, lista.campo};
    }
    return std::nullopt;
}

void AtualizaListasFuncionario(db::Connection &con)
{
    QStringList scripts;
    for (const ListaFuncionario &lista : ListasFuncionario())
        if (!lista.script.isEmpty() && !scripts.contains(lista.script))
            scripts << lista.script;
    // Each statement commits on its own and every one may run again: a workstation that
    // collides with another one doing the same (the table created, a code added a moment
    // ago) runs them again once the other has committed.
    for (int tentativa = 0;; ++tentativa) {
        try {
            db::schema::applyScripts(con, db::schema::MainDatabase, scripts);
            return;
        } catch (const db::DbError &) {
            if (tentativa >= 5)
                throw;
            QThread::msleep(200);
        }
    }
}

} // namespace zuzaz
