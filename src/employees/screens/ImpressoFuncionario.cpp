#include "ImpressoFuncionario.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/db/FbConnection.h"
#include "platform/report/Report.h"
#include "platform/report/StandardPageHeader.h"

#include <QFont>

namespace zuzaz {

namespace {

ClientDataSet *consulta(QObject *owner, db::Connection &conexao, const char *nome, const char *sql)
{
    auto *c = new ClientDataSet(QString::fromLatin1(nome), owner);
    c->setConnection(&conexao);
    c->setCommandText(QString::fromLatin1(sql));
    return c;
}

void parametros(ClientDataSet &c, int empresa, int matfun)
{
    c.close();
    c.paramByName(QStringLiteral("WEMP")).setAsInteger(empresa);
    if (matfun >= 0)
        c.paramByName(QStringLiteral("WMAT")).setAsInteger(matfun);
    c.open();
}

} // namespace

ClientDataSet *consultaFuncionario(QObject *owner, db::Connection &conexao)
{
    return consulta(owner, conexao, "Funcionario_CDS",
                    "SELECT * FROM FUNCIONARIOS WHERE CODIGO = :WMAT AND EMP = :WEMP");
}

ClientDataSet *consultaEmpresa(QObject *owner, db::Connection &conexao)
{
    return consulta(owner, conexao, "Empresa_CDS", "SELECT * FROM EMPRESA WHERE CODIGO = :WEMP");
}

ClientDataSet *consultaDependentes(QObject *owner, db::Connection &conexao)
{
    return consulta(owner, conexao, "Depend_CDS",
                    "SELECT * FROM DEPENDENTES WHERE MATFUN = :WMAT AND EMP = :WEMP ORDER BY CODIGO");
}

bool abreFuncionario(ClientDataSet &funcionario, ClientDataSet &empresa, int empresaCodigo, int matfun)
{
    parametros(empresa, empresaCodigo, -1);
    parametros(funcionario, empresaCodigo, matfun);
    return !funcionario.isEmpty();
}

void abreEmpresa(ClientDataSet &empresa, int empresaCodigo)
{
    parametros(empresa, empresaCodigo, -1);
}

void abreDependentes(ClientDataSet &dependentes, int empresaCodigo, int matfun)
{
    parametros(dependentes, empresaCodigo, matfun);
}

report::Report *novoRelatorio(QObject *owner, const QString &titulo, ClientDataSet *mestre, double pontos,
                              bool paisagem)
{
    auto *r = new report::Report(owner);
    r->setObjectName(QStringLiteral("RLReport1"));
    r->setTitle(titulo);
    if (paisagem)
        r->setPageSetup(report::PageSetup::a4(report::poLandscape));
    r->setDataSource(mestre);
    r->setFont(QFont(QStringLiteral("Liberation Sans"), pontos));
    return r;
}

report::StandardPageHeader cabecalhoPadrao(report::Report &relatorio, ClientDataSet *empresa, const QString &titulo,
                                           double alturaTitulos)
{
    report::StandardHeaderOptions o;
    o.title = titulo;
    o.company = empresa ? relatorio.source(empresa) : nullptr;
    o.referenceLines = 0;
    o.captionHeight = alturaTitulos;
    return report::addStandardPageHeader(relatorio, o);
}

} // namespace zuzaz
