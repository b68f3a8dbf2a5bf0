#include "FiltroFuncionarios.h"

#include "platform/dataset/ClientDataSet.h"

namespace zuzaz {

ConsultaLista ConsultaListaFuncionarios(SituacaoLista situacao, const QString &unidade, int empresa)
{
    ConsultaLista c;
    c.sql = QStringLiteral("select * from funcionarios where EMP = :WEMP");
    c.params.insert(QStringLiteral("WEMP"), empresa);
    switch (situacao) {
    case SituacaoLista::Todos:
        break;
    case SituacaoLista::Ativos:
        c.sql += QStringLiteral(" and codaft = 0");
        break;
    case SituacaoLista::Desligados:
        c.sql += QStringLiteral(" and codaft > 0 and codaft < 100");
        break;
    case SituacaoLista::AfastadosFerias:
        c.sql += QStringLiteral(" and codaft > 100");
        break;
    }
    const QString unid = unidade.trimmed();
    if (!unid.isEmpty()) {
        c.sql += QStringLiteral(" and substring(setor from 1 for 3) = :WUNI");
        c.params.insert(QStringLiteral("WUNI"), unid);
    }
    return c;
}

ConsultaLista ConsultaPesquisaFuncionarios(PesquisaPor por, const QString &texto, int empresa)
{
    ConsultaLista c;
    const QString coluna = por == PesquisaPor::Codigo ? QStringLiteral("cast(codigo as varchar(12))")
                                                      : QStringLiteral("nome");
    c.sql = QStringLiteral("SELECT * FROM FUNCIONARIOS WHERE ") + coluna
            + QStringLiteral(" starting with :WTXT and EMP = :WEMP");
    c.params.insert(QStringLiteral("WTXT"), texto.toUpper());
    c.params.insert(QStringLiteral("WEMP"), empresa);
    return c;
}

int AplicaConsultaLista(ClientDataSet &lista, const ConsultaLista &consulta)
{
    lista.close();
    lista.setCommandText(consulta.sql);
    for (auto it = consulta.params.cbegin(); it != consulta.params.cend(); ++it)
        lista.paramByName(it.key()).setValue(it.value());
    lista.open();
    return lista.recordCount();
}

} // namespace zuzaz
