/*
 * Builds the lists that show how each employee's pay of a month differs from the compared month,
 * and the texts and filters around them. The two Monta functions follow one path: a joined query
 * on the stored comparison rows, then preencheLista, which turns the result into an in-memory
 * dataset ready for a grid or a report. The release lists leave out rows already released with
 * "S", while the slip takes every stored row. The database is only read here; the caller owns the
 * datasets, whose previous contents and fields are replaced on each call.
 */
#include "LiberacaoCalculos.h"

#include "data/RotinasTexto.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/FbConnection.h"

#include <QSet>

namespace zuzaz {

namespace {

// A row still waiting for release: never authorised (no status) or sent back ("A").
const QString AguardaLiberacao = QStringLiteral("(f.STATUS is null or f.STATUS <> 'S')");

// Values are matched to fields by position, not by name, so the order of campos must follow the
// select list of the query; changing one without the other puts values under the wrong field. A
// field beyond the columns of the row is left unset.
void preencheLista(ClientDataSet &cds, const std::vector<std::pair<const char *, FieldType>> &campos,
                   const db::QueryResult &linhas)
{
    // The old definitions can only be replaced while the dataset is closed, and createDataSet
    // needs the new ones in place, hence close, clear, define, create.
    cds.close();
    cds.clearFieldDefs();
    for (const auto &[nome, tipo] : campos)
        cds.addFieldDef(QString::fromLatin1(nome), tipo, tipo == FieldType::String ? 100 : 0);
    cds.createDataSet();
    for (const auto &linha : linhas.rows) {
        cds.append();
        for (size_t i = 0; i < campos.size() && i < linha.size(); ++i)
            cds.field(int(i)).setValue(linha[i]);
        cds.post();
    }
    // The appended rows count as pending inserts until the log is merged; after this the list
    // starts with no changes of its own.
    cds.mergeChangeLog();
    cds.first();
}

} // namespace

// "052024" gives "042024" and "012024" gives "122023". The 13th salary "132024" is above 1 as
// well, so it is compared with December, "122024".
QString MesAnteriorComparacao(const QString &mesAno)
{
    const int mes = mesAno.left(2).toInt();
    const int ano = mesAno.mid(2, 4).toInt();
    if (mes > 1)
        return StrZero(mes - 1, 2) + mesAno.mid(2, 4);
    return QStringLiteral("12") + StrZero(ano - 1, 4);
}

// The separator is added here, so pasta comes without a trailing backslash.
QString ArquivoComparacao(const QString &pasta, const QString &mesAno)
{
    return pasta + QStringLiteral("\\FLCOMPARATIVA_") + mesAno + QStringLiteral(".pdf");
}

// Only company and status are tested; the month has to be chosen by the dataset's own query, as
// AbrePedidoLiberacao does with wmes.
QString FiltroPedidoLiberacao(int empresa)
{
    return QStringLiteral("EMPRESA = %1 and (STATUS <> 'S' or STATUS is null)").arg(empresa);
}

void AbrePedidoLiberacao(ClientDataSet &flCompara, const QString &mesAno, int empresa)
{
    // A dataset that is already open would keep the rows of the previous month, so it is closed
    // before the parameter changes and the query runs again on open.
    flCompara.close();
    flCompara.paramByName(QStringLiteral("wmes")).setAsString(mesAno);
    flCompara.setFilter(FiltroPedidoLiberacao(empresa));
    flCompara.setFiltered(true);
    flCompara.open();
    flCompara.first();
}

// Both queries use the same month, company and release condition, so the codes in itens belong to
// employees in lista and can be tied to them by MATFUN.
int MontaComparacaoLiberacao(db::Connection &conexao, const QString &mesAno, int empresa, int tabela, ClientDataSet &lista,
                             ClientDataSet &itens)
{
    // The parameters are bound in the order of the question marks: tabela comes first because its
    // mark stands in the join, ahead of the where. The left joins keep an employee whose
    // registration, contract type, sector or job is not found, with those columns null.
    // AguardaLiberacao names the alias f, so FLCOMP must keep it in both queries.
    const auto funcionarios = conexao.execute(
        QStringLiteral("select f.MATFUN, fu.NOME, fu.ADMISSAO, tc.DESCRICAO, st.NOMESETOR, c.NOMECARGO,"
                       " f.VL_ANT, f.VL_ATU, f.DIFERENCA from FLCOMP f"
                       " left join FUNCIONARIOS fu on (fu.CODIGO = f.MATFUN and fu.EMP = f.EMPRESA)"
                       " left join TIPOCONTRATO tc on (tc.CODIGO = f.CODCON and tc.EMPRESA = f.EMPRESA)"
                       " left join SETORES st on (st.CODIGO = f.CODSET and st.EMPRESA = f.EMPRESA)"
                       " left join CARGOSSALARIOS c on (c.CODIGO = f.FUNCAO and c.EMPRESA = f.EMPRESA and c.TABELA = ?)"
                       " where f.MESANO = ? and f.EMPRESA = ? and ")
            + AguardaLiberacao + QStringLiteral(" order by fu.NOME, f.MATFUN"),
        {tabela, mesAno, empresa});
    preencheLista(lista,
                  {{"MATFUN", FieldType::Integer},
                   {"NOME", FieldType::String},
                   {"ADMISSAO", FieldType::Date},
                   {"NOMCON", FieldType::String},
                   {"NOMESETOR", FieldType::String},
                   {"NOMECARGO", FieldType::String},
                   {"VL_ANT", FieldType::Currency},
                   {"VL_ATU", FieldType::Currency},
                   {"DIFERENCA", FieldType::Currency}},
                  funcionarios);
    // The status tested is that of FLCOMP, so the inner join is what lets a code row inherit the
    // release state of its employee.
    const auto codigos = conexao.execute(
        QStringLiteral("select r.MATFUN, r.CODRDE, t.DESCRICAO, r.VL_ANT, r.VL_ATU, r.DIFERENCA from RDCOMP r"
                       " inner join FLCOMP f on (f.MATFUN = r.MATFUN and f.MESANO = r.MESANO and f.EMPRESA = r.EMPRESA)"
                       " left join TABREMDESC t on (t.CODIGO = r.CODRDE and t.EMPRESA = r.EMPRESA)"
                       " where r.MESANO = ? and r.EMPRESA = ? and ")
            + AguardaLiberacao + QStringLiteral(" order by r.MATFUN, r.CODRDE"),
        {mesAno, empresa});
    preencheLista(itens,
                  {{"MATFUN", FieldType::Integer},
                   {"CODRDE", FieldType::String},
                   {"DESCRDE", FieldType::String},
                   {"VL_ANT", FieldType::Currency},
                   {"VL_ATU", FieldType::Currency},
                   {"DIFERENCA", FieldType::Currency}},
                  codigos);
    return lista.recordCount();
}

// The left join on RDCOMP keeps an employee who has no compared codes, on one line with the code
// columns null; an inner join would drop him from the slip.
int MontaComparacaoContraCheque(db::Connection &conexao, const QString &mesAno, int empresa, int tabela, qint64 matFun,
                                ClientDataSet &linhas)
{
    QString consulta = QStringLiteral(
        "select f.MATFUN, fu.NOME, c.NOMECARGO, st.NOMESETOR, r.CODRDE, t.DESCRICAO, r.VL_ANT, r.VL_ATU, r.DIFERENCA"
        " from FLCOMP f"
        " left join FUNCIONARIOS fu on (fu.CODIGO = f.MATFUN and fu.EMP = f.EMPRESA)"
        " left join SETORES st on (st.CODIGO = f.CODSET and st.EMPRESA = f.EMPRESA)"
        " left join CARGOSSALARIOS c on (c.CODIGO = f.FUNCAO and c.EMPRESA = f.EMPRESA and c.TABELA = ?)"
        " left join RDCOMP r on (r.MATFUN = f.MATFUN and r.MESANO = f.MESANO and r.EMPRESA = f.EMPRESA)"
        " left join TABREMDESC t on (t.CODIGO = r.CODRDE and t.EMPRESA = r.EMPRESA)"
        " where f.MESANO = ? and f.EMPRESA = ?");
    std::vector<QVariant> parametros{tabela, mesAno, empresa};
    // The extra condition is appended after the other marks, so its value must also be the last
    // parameter. Zero or a negative matFun keeps all employees.
    if (matFun > 0) {
        consulta += QStringLiteral(" and f.MATFUN = ?");
        parametros.push_back(matFun);
    }
    consulta += QStringLiteral(" order by f.MATFUN, r.CODRDE");
    preencheLista(linhas,
                  {{"MATFUN", FieldType::Integer},
                   {"NOME", FieldType::String},
                   {"NOMECARGO", FieldType::String},
                   {"NOMESETOR", FieldType::String},
                   {"CODRDE", FieldType::String},
                   {"DESCRDE", FieldType::String},
                   {"VL_ANT", FieldType::Currency},
                   {"VL_ATU", FieldType::Currency},
                   {"DIFERENCA", FieldType::Currency}},
                  conexao.execute(consulta, parametros));
    // There is one line per code, so the record count would be too high: an employee with 12 codes
    // fills 12 lines but enters the set once.
    QSet<qint64> funcionarios;
    for (linhas.first(); !linhas.eof(); linhas.next())
        funcionarios.insert(linhas.fieldByName(QStringLiteral("MATFUN")).asInteger());
    linhas.first();
    return int(funcionarios.size());
}

// Employee 7 becomes "07 - " and the name; trimming removes the padding around it.
QString MatriculaNomeComparacao(qint64 matFun, const QString &nome)
{
    return StrZero(matFun, 2) + QStringLiteral(" - ") + nome.trimmed();
}

} // namespace zuzaz
