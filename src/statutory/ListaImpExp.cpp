#include "ListaImpExp.h"

#include "data/RotinasTexto.h"
#include "platform/dataset/ClientDataSet.h"

namespace zuzaz {

void CriaListaImpExp(ClientDataSet &lista)
{
    lista.close();
    lista.clearFieldDefs();
    lista.addFieldDef(QStringLiteral("CODIGO"), FieldType::Integer);
    lista.addFieldDef(QStringLiteral("NOME"), FieldType::String, 40);
    lista.createDataSet();
    lista.setIndexFieldNames(QStringLiteral("CODIGO"));
}

bool IncluiFuncionarioImpExp(ClientDataSet &lista, int codigo, const QString &nome)
{
    if (lista.findKey({codigo}))
        return false;
    lista.append();
    lista.fieldByName(QStringLiteral("CODIGO")).setAsInteger(codigo);
    lista.fieldByName(QStringLiteral("NOME")).setAsString(nome.trimmed().left(40));
    lista.post();
    return true;
}

QString RotuloSelecionadosImpExp(int quantidade)
{
    return StrZero(quantidade, 3) + QStringLiteral(" - Funcionarios Selecionados");
}

} // namespace zuzaz
